#include "ui/about_form.h"

#include <QGuiApplication>
#include <QWindow>

#include "ui/rurllabel.h"
#include "ui_about_form.h"

namespace stadedit {

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TAboutForm>()) {
    ui->setupUi(this);
    // A dialog frame: a caption with only the close button, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Closing the main window ends the program even while this window is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(350, 232);  // where it was designed, not where the window manager chooses
    ui->RUrllabel1->resize(ui->RUrllabel1->sizeHint().width(), ui->RUrllabel1->height());
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TAboutForm::focusMovedTo);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::FormDeactivate() {
    hide();
}

// The focus leaving for another application gives no focus window here: the window stays
// shown until the user comes back into another window of this program.
void TAboutForm::focusMovedTo(QWindow* focused) {
    if (isVisible() && focused != nullptr && focused != windowHandle()) {
        FormDeactivate();
    }
}

}  // namespace stadedit

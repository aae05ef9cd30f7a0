#include "ui/about_form.h"

#include <QGuiApplication>
#include <QWindow>

#include "ui/designed_fonts.h"
#include "ui/form_texts.h"
#include "ui/rurllabel.h"
#include "ui_about_form.h"
#include "ui_common/about_form_texts.h"

namespace stadedit {

namespace {

// The pixel height of the window font and of the link's: the credit line's two lines of it
// fill the label's 26 pixels.
constexpr int kFontPixels = 11;

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TAboutForm>()) {
    ui->setupUi(this);
    ApplyFormTexts(*this, kAboutFormTexts);
    // The form makes the link a mail link, so it takes a subject.
    ui->RUrllabel1->setURL(FromUtf8(kAuthorMail));
    ui->RUrllabel1->setMailSubject(FromUtf8(kMailSubject));
    // A dialog frame: a caption with only the close button, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Closing the main window ends the program even while this window is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(350, 232);  // where it was designed, not where the window manager chooses
    SetFontPixelHeight(this, kFontPixels);
    SetFontPixelHeight(ui->RUrllabel1, kFontPixels);
    ui->RUrllabel1->resize(ui->RUrllabel1->sizeHint().width(), ui->RUrllabel1->height());
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TAboutForm::focusMovedTo);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void TAboutForm::FormDeactivate() {
    hide();
}

// Hides only when the focus leaves this window for another window of the program. The focus
// going to another application gives no focus window here, so the window stays until the user
// comes back into the program; and the focus the closing Help menu hands back to the main
// window just after "About..." showed this window is not this window losing it.
void TAboutForm::focusMovedTo(QWindow* focused) {
    if (focused == windowHandle()) {
        hadFocus_ = true;
        return;
    }
    if (focused == nullptr) {
        return;
    }
    if (hadFocus_ && isVisible()) {
        FormDeactivate();
    }
    hadFocus_ = false;
}

}  // namespace stadedit

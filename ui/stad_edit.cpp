#include "ui/stad_edit.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

#include "ui/designed_fonts.h"
#include "ui/failure_convention.h"
#include "ui/form_texts.h"
#include "ui/rurllabel.h"
#include "ui_common/stad_edit_layout.h"
#include "ui_common/stad_edit_texts.h"
#include "ui_stad_edit.h"

namespace stadedit {

namespace {

constexpr int kWindowFontPixels = 9;
constexpr int kFieldFontPixels = 11;
constexpr char kFieldFontFamily[] = "MS Sans Serif";

}  // namespace

TStadEdit::TStadEdit(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TStadEdit>()), fields_(*this), editor_(fields_) {
    ui->setupUi(this);
    ApplyFormTexts(*this, kStadEditTexts);
    ui->RUrllabel1->setURL(FromUtf8(kDownloadPage));
    move(192, 107);  // where it was designed, not where the window manager chooses
    useTheDesignedFontHeights();
    fitTheLabelsToTheirTexts();
    fitTheClientAreaToTheLayout();
    // A line edit shows the end of a text it is given, a Windows text field its
    // beginning: the folder is read from its drive letter on.
    ui->Path->setCursorPosition(0);

    QFile notes(":/release_notes.txt");
    notes.open(QIODevice::ReadOnly | QIODevice::Text);
    ui->RichTextb->setPlainText(QString::fromUtf8(notes.readAll()).trimmed());

    // "Stadiums" is the editor's one mode, so its check mark stays on. Not through an
    // exclusive action group: a menu draws the entries of one as radio items.
    connect(ui->Stadiums1, &QAction::toggled, this, [this] { ui->Stadiums1->setChecked(true); });

    connect(ui->SearchButton, &QPushButton::clicked, this, &TStadEdit::SearchButtonClick);
    connect(ui->Save, &QPushButton::clicked, this, &TStadEdit::SaveClick);
    connect(ui->StadName, &QLineEdit::textChanged, this, &TStadEdit::StadNameChange);
    connect(ui->Capacity, &QLineEdit::textChanged, this, &TStadEdit::CapacityChange);
    connect(ui->StadSeat, &QLineEdit::textChanged, this, &TStadEdit::StadSeatChange);
    connect(ui->Exit1, &QAction::triggered, this, &TStadEdit::Exit1Click);
    connect(ui->About1, &QAction::triggered, this, &TStadEdit::About1Click);
    for (auto* radio : {ui->Stadrad, ui->userrad, ui->idrad}) {
        connect(radio, &QRadioButton::toggled, this,
                &TStadEdit::keepOnlyTheSelectedRadioButtonInTheTabOrder);
    }
    keepOnlyTheSelectedRadioButtonInTheTabOrder();
    ui->SearchButton->setFocus();
}

TStadEdit::~TStadEdit() = default;

void TStadEdit::SearchButtonClick() {
    RunHandler([this] { editor_.SearchButtonClick(); });
}

void TStadEdit::SaveClick() {
    RunHandler([this] { editor_.SaveClick(); });
}

void TStadEdit::StadNameChange() {
    RunHandler([this] { editor_.StadNameChange(); });
}

void TStadEdit::CapacityChange() {
    RunHandler([this] { editor_.CapacityChange(); });
}

void TStadEdit::StadSeatChange() {
    RunHandler([this] { editor_.StadSeatChange(); });
}

// Queued, so the menu command finishes before the event loop stops; nothing is asked.
void TStadEdit::Exit1Click() {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// The form names the families, the heights are set here: the window font's on the client
// area, where every control without a font of its own takes it, and the field font's on the
// controls that the form gives the field family.
void TStadEdit::useTheDesignedFontHeights() {
    SetFontPixelHeight(ui->Client, kWindowFontPixels);
    for (auto* control : ui->Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->font().family() == kFieldFontFamily) {
            SetFontPixelHeight(control, kFieldFontPixels);
        }
    }
}

// Labels take the size of their text, whatever the font, and end where the design ends them.
void TStadEdit::fitTheLabelsToTheirTexts() {
    for (const DesignedControl& designed : kStadEditLayout) {
        if (designed.kind == ControlKind::Label) {
            auto* label = ui->Client->findChild<QLabel*>(FromUtf8(designed.name));
            label->adjustSize();
            label->move(designed.end - label->width(), label->y());
        }
    }
    ui->RUrllabel1->adjustSize();
}

// The layout needs its whole client area below the menu bar. The menu bar's height comes from
// the platform's font and style, the frame from the window manager, so the window asks for
// that client size rather than for the outer size it was drawn with. Until it is polished,
// the menu bar measures itself in a font it may not keep.
void TStadEdit::fitTheClientAreaToTheLayout() {
    ensurePolished();
    const QSize layout = ui->Client->size();
    resize(layout.width(), layout.height() + menuBar()->heightForWidth(layout.width()));
}

// Tab reaches the search modes only through the selected one, and passes over the group while
// none is selected; a click still selects and focuses any of them.
void TStadEdit::keepOnlyTheSelectedRadioButtonInTheTabOrder() {
    for (auto* radio : {ui->Stadrad, ui->userrad, ui->idrad}) {
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace stadedit

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/editor_fields_contract.h"
#include "support/messages.h"
#include "support/modal_catcher.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "ui/about_form.h"
#include "ui/application_title.h"
#include "ui/designed_fonts.h"
#include "ui/form_texts.h"
#include "ui/rurllabel.h"
#include "ui/stad_edit.h"
#include "ui/window_fields.h"
#include "ui_common/editor_field_names.h"
#include "ui_common/stad_edit_layout.h"

using stadedit::TAboutForm;
using stadedit::TStadEdit;
using stadedit::testing::BytesOf;
using stadedit::testing::ClippedText;
using stadedit::testing::CannotBeHeld;
using stadedit::testing::InBox;
using stadedit::testing::kFileNotFound;
using stadedit::testing::kReadBeyondEnd;
using stadedit::testing::ModalCatcher;
using stadedit::testing::NotAnInteger;
using stadedit::testing::FixtureStadiums;
using stadedit::testing::TempFolder;
using stadedit::testing::WriteFixtureFolder;

namespace {

// Each on a line of its own.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

const QString kLongName = "Upper Wexbridge Vale Memorial Municipal Stadium Ltd";

const QStringList kTabOrderWithoutRadioButtons = {
    "SearchButton", "SearchStad", "StadName",  "Capacity",    "StadId",      "StadSeat",
    "Path",         "NearbyStad", "StadCity",  "StadHeating", "StadCovered", "RichTextb",
    "Capcheck",     "Save",       "NameCheck", "SeatCheck",   "SearchButton"};

}  // namespace

class StadEditTest : public QObject {
    Q_OBJECT

private slots:
    // As the program does before it makes its windows.
    void initTestCase() { stadedit::SubstituteMissingDesignedFonts(); }

    void init() {
        folder = std::make_unique<TempFolder>();
        WriteFixtureFolder(*folder);
        window = std::make_unique<TStadEdit>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() {
        window.reset();
        folder.reset();
    }

    void startsEmptyWithTheDefaultDataFolderAndTheFocusOnSearch() {
        QCOMPARE(window->windowTitle(), QString("Brenmoor Quillet Editor - V1.3"));
        QCOMPARE(edit("Path")->text(), QString("c:\\brenmoor9900\\data"));
        for (const auto* name : {"SearchStad", "StadName", "Capacity", "StadId", "StadSeat",
                                 "NearbyStad", "StadCity", "StadHeating", "StadCovered"}) {
            QVERIFY2(edit(name)->text().isEmpty(), name);
        }
        for (const auto* name : {"Stadrad", "userrad", "idrad"}) {
            QVERIFY2(!child<QRadioButton>(name)->isChecked(), name);
        }
        QVERIFY(!anyMarkTicked());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("SearchButton"));
    }

    // The form is drawn in the designer; the layout table is what the Windows window is built
    // from. Each control of the form stands where the table places it.
    void placesEachControlAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        for (const auto& control : stadedit::kStadEditLayout) {
            if (control.kind != stadedit::ControlKind::Label &&
                control.kind != stadedit::ControlKind::LinkLabel) {
                QTest::newRow(std::string(control.name).c_str())
                    << stadedit::FromUtf8(control.name)
                    << QRect(control.left, control.top, control.width, control.height);
            }
        }
    }

    void placesEachControlAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(child<QWidget>(name)->geometry(), geometry);
    }

    // Each label ends where its field begins, whatever the font: Label2 to Label8 and Label10
    // at the right end of the rectangles they were drawn with, Label1 at its field, a pixel
    // short of its drawn rectangle, which ran under the field, and Label9 just short of Path.
    void keepsEachLabelsEndAgainstItsField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topRightEnd");
        for (const auto& control : stadedit::kStadEditLayout) {
            if (control.kind == stadedit::ControlKind::Label) {
                QTest::newRow(std::string(control.name).c_str())
                    << stadedit::FromUtf8(control.name)
                    << QPoint(control.end, control.top);
            }
        }
    }

    void keepsEachLabelsEndAgainstItsField() {
        QFETCH(QString, name);
        QFETCH(QPoint, topRightEnd);
        const QRect label = child(name)->geometry();
        QCOMPARE(QPoint(label.x() + label.width(), label.y()), topRightEnd);
        QVERIFY(label.x() >= 0);
    }

    void startsTheDownloadLinkAtItsPlaceAndEndsItInsideTheLayout() {
        const auto* designed = stadedit::DesignedControlNamed(stadedit::kStadEditLayout, "RUrllabel1");
        int layoutEnd = 0;
        for (const auto& control : stadedit::kStadEditLayout) {
            layoutEnd = std::max(layoutEnd, control.left + control.width);
        }
        const QRect link = child("RUrllabel1")->geometry();
        QCOMPARE(link.topLeft(), QPoint(designed->left, designed->top));
        QVERIFY2(link.x() + link.width() <= layoutEnd, qPrintable(QString::number(link.width())));
    }

    void overlapsNoOtherControlWithALabel_data() {
        QTest::addColumn<QString>("name");
        for (const auto* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                                 "Label7", "Label8", "Label9", "Label10", "RUrllabel1"}) {
            QTest::newRow(name) << QString(name);
        }
    }

    void overlapsNoOtherControlWithALabel() {
        QFETCH(QString, name);
        auto* label = child(name);
        for (auto* other :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The link was drawn with its top row on the banner's bottom row.
            const bool designedOverlap = name == "RUrllabel1" && other->objectName() == "Image1";
            if (other != label && !designedOverlap) {
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(other->objectName()));
            }
        }
    }

    void showsEachTextWholeInItsControl_data() {
        QTest::addColumn<QString>("name");
        for (const auto* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
              "Label9", "Label10", "RUrllabel1", "Stadrad", "userrad", "idrad", "NameCheck",
              "Capcheck", "SeatCheck", "SearchButton", "Save"}) {
            QTest::newRow(name) << QString(name);
        }
    }

    void showsEachTextWholeInItsControl() {
        QFETCH(QString, name);
        QCOMPARE(ClippedText(*child(name)), QString());
    }

    // Where the designed families are missing, as on the offscreen platform and most Linux
    // desktops, the texts must be measured in the stand-ins, not in whatever Qt falls back to.
    void drawsInTheDesignedFontsOrTheirStandInsAtTheDesignedHeights_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<int>("pixels");
        const QStringList window{"Verdana", "DejaVu Sans"};
        const QStringList field{"MS Sans Serif", "Liberation Sans"};
        QTest::newRow("label") << "Label7" << window << 9;
        QTest::newRow("radio button") << "userrad" << window << 9;
        QTest::newRow("push button") << "SearchButton" << window << 9;
        QTest::newRow("text field") << "Path" << field << 11;
        QTest::newRow("release notes") << "RichTextb" << field << 11;
        QTest::newRow("link") << "RUrllabel1" << field << 11;
    }

    void drawsInTheDesignedFontsOrTheirStandInsAtTheDesignedHeights() {
        QFETCH(QString, name);
        QFETCH(QStringList, families);
        QFETCH(int, pixels);
        auto* control = child(name);
        const QFontInfo actual(control->font());
        QVERIFY2(families.contains(actual.family()), qPrintable(actual.family()));
        QCOMPARE(actual.pixelSize(), pixels);
        // Asked for in pixels: on this screen of 96 dots per inch the nearest point size gives
        // the same font, but it grows on a screen of more, and the layout does not.
        QCOMPARE(control->font().pixelSize(), pixels);
    }

    // A taller menu bar, from a larger menu font or another style, must not push the layout
    // under scroll bars: the window asks for the room the layout needs below it.
    void showsTheWholeLayoutWithoutScrollBarsWhateverTheMenuBarsHeight_data() {
        QTest::addColumn<int>("menuFontPixels");
        QTest::newRow("small menu font") << 9;
        QTest::newRow("large menu font") << 30;
    }

    void showsTheWholeLayoutWithoutScrollBarsWhateverTheMenuBarsHeight() {
        QFETCH(int, menuFontPixels);
        const QFont usual = QApplication::font("QMenuBar");
        const auto restore = qScopeGuard([&] { QApplication::setFont(usual, "QMenuBar"); });
        QFont menuFont = usual;
        menuFont.setPixelSize(menuFontPixels);
        QApplication::setFont(menuFont, "QMenuBar");
        TStadEdit sized;
        sized.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sized));
        auto* area = sized.findChild<QScrollArea*>("ClientArea");
        QTRY_COMPARE(area->viewport()->size(), QSize(529, 345));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    void startsWithTheDataFolderShownFromItsFirstCharacter() {
        QCOMPARE(edit("Path")->cursorPosition(), 0);
    }

    // A line edit given a text would show its end: the long name below is wider than its
    // field, so only the cursor at 0 shows its first character.
    void showsEachTextTheProgramSetsFromItsFirstCharacter_data() {
        QTest::addColumn<QString>("name");
        for (const auto* name : {"SearchStad", "StadName", "Capacity", "StadId", "StadSeat",
                                 "NearbyStad", "StadCity", "StadHeating", "StadCovered"}) {
            QTest::newRow(name) << QString(name);
        }
    }

    void showsEachTextTheProgramSetsFromItsFirstCharacter() {
        QFETCH(QString, name);
        search("Stadrad", kLongName.toLower());
        QCOMPARE(edit("StadName")->text(), kLongName);
        QVERIFY(edit("StadName")->fontMetrics().horizontalAdvance(kLongName) >
                edit("StadName")->width());
        QCOMPARE(edit(name)->cursorPosition(), 0);
    }

    void leavesTheCursorWhereTheUserLeftItWhenTheTextIsTheSame() {
        search("Stadrad", "Harbour Park");
        QCOMPARE(edit("SearchStad")->cursorPosition(), QString("Harbour Park").size());
    }

    void leavesTheCursorAfterWhatTheUserTypes() {
        search("Stadrad", "harbour park");
        type("Capacity", "31000");
        QCOMPARE(edit("Capacity")->cursorPosition(), 5);
    }

    void drawsAquaOnBlackWithBlackOnWhiteFieldsAndABlueLink() {
        auto* label = child<QLabel>("Label1");
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(child<QRadioButton>("Stadrad")->palette().color(QPalette::WindowText),
                 QColor(0, 255, 255));
        QCOMPARE(label->font().family(), QString("Verdana"));
        QCOMPARE(edit("StadName")->font().family(), QString("MS Sans Serif"));
        auto* link = child<stadedit::TRUrllabel>("RUrllabel1");
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->text(), QString("Click Here to go to Brenmoor Quillet Downloads"));
        QCOMPARE(link->UrlType(), stadedit::TRUrllabel::Http);
        QVERIFY(link->targetText().startsWith("http://www.example.org/"));
    }

    void holdsSixtySevenLinesOfReleaseNotes() {
        const QStringList lines = child<QTextEdit>("RichTextb")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 67);
        for (int i = 2; i < lines.size(); ++i) {
            QVERIFY2(lines[i].size() <= 39, qPrintable(lines[i]));
        }
    }

    void scrollsToTheRestWhenMadeSmallerThanItsContents() {
        auto* area = child<QScrollArea>("ClientArea");
        window->resize(300, 200);
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }

    void tabsThroughTheFieldsInOrderPassingOverUnselectedSearchModes() {
        QCOMPARE(tabOrderFrom("SearchButton"), kTabOrderWithoutRadioButtons);
    }

    void tabsToTheSelectedSearchModeOnly() {
        QTest::mouseClick(child<QRadioButton>("userrad"), Qt::LeftButton);
        QStringList expected = kTabOrderWithoutRadioButtons;
        expected.insert(expected.indexOf("Capcheck"), "userrad");
        QCOMPARE(tabOrderFrom("SearchButton"), expected);
    }

    void findsAndShowsAStadiumInEachMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("name") << "Stadrad"
                              << "harbour park"
                              << QStringList{"Harbour Park", "30000",   "10", "25000",
                                             "Park, Lower",  "Ashbury", "No", "Yes"};
        QTest::newRow("team") << "userrad"
                              << "fürstenau"
                              << QStringList{
                                     "Fürstenau Waldstadion", "45000",         "18",  "44000",
                                     "Fürstenau Waldstadion", "Sankt Ömmerby", "Yes", "No"};
        QTest::newRow("id") << "idrad"
                            << "16" << QStringList{"Twin Oaks Ground", "8000", "16", "6000", "None",
                                                   "Dunmere",          "Yes",  "No"};
    }

    void findsAndShowsAStadiumInEachMode() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        search(mode, typed);
        QCOMPARE(shownFields(), shown);
        QVERIFY(!anyMarkTicked());
    }

    void anEditTicksItsMarkAndSaveChangesExactlyThoseBytes() {
        search("Stadrad", "harbour park");
        auto expected = folder->snapshot();
        type("Capacity", "31000");
        QVERIFY(child<QCheckBox>("Capcheck")->isChecked());
        QVERIFY(!child<QCheckBox>("NameCheck")->isChecked());
        QTest::mouseClick(child<QPushButton>("Save"), Qt::LeftButton);

        auto record = FixtureStadiums()[0];
        record.Capacity.set(31000);
        expected["stadium.dat"].replace(0, 78, BytesOf(record));
        QCOMPARE(folder->snapshot(), expected);
    }

    // Some input methods and pasted text give "ü" as "u" and a combining diaeresis.
    void savesANameWithWindows1252LettersAsItsBytes_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("composed") << QString("Kühlbrook Arena");
        QTest::newRow("decomposed") << QString("Ku\u0308hlbrook Arena");
    }

    void savesANameWithWindows1252LettersAsItsBytes() {
        QFETCH(QString, typed);
        search("idrad", "16");
        type("StadName", typed);
        QTest::mouseClick(child<QPushButton>("Save"), Qt::LeftButton);
        QCOMPARE(folder->read("stadium.dat").substr(6 * 78 + 4, 16),
                 std::string("K\xFChlbrook Arena\0", 16));
        search("Stadrad", "kühlbrook arena");
        QCOMPARE(edit("StadId")->text(), QString("16"));
    }

    void showsEachFailureInAnErrorBoxAndGoesOn_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("missingFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "Stadrad"
                                      << "harbour park"
                                      << "club.dat" << stadedit::FromUtf8(InBox(kFileNotFound));
        QTest::newRow("no such name") << "Stadrad"
                                      << "nowhere"
                                      << "" << stadedit::FromUtf8(InBox(kReadBeyondEnd));
        QTest::newRow("not a number") << "idrad"
                                      << "abc"
                                      << "" << stadedit::FromUtf8(InBox(NotAnInteger("abc")));
        QTest::newRow("not in the code page") << "Stadrad"
                                              << "Łódź"
                                              << "" << stadedit::FromUtf8(InBox(CannotBeHeld("Łódź")));
    }

    void showsEachFailureInAnErrorBoxAndGoesOn() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, missingFile);
        QFETCH(QString, message);
        if (!missingFile.isEmpty()) {
            QVERIFY(QFile::remove(QString::fromStdString(folder->file(missingFile.toStdString()))));
        }
        ModalCatcher catcher;
        catcher.arm();
        search(mode, typed);
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.last().title, stadedit::ApplicationTitle());
        QCOMPARE(catcher.last().text, message);
        QCOMPARE(catcher.last().icon, QMessageBox::Critical);
        QVERIFY(edit("StadName")->text().isEmpty());
    }

    // Invisible characters are characters: a converter that passed over them would save a
    // name other than the one typed or pasted.
    void refusesToSaveANameTheDataFilesCannotHold_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter outside the code page") << QString("Łódź Park");
        QTest::newRow("zero-width space") << QString("Gro\u200Bund");
        // Made from its code: a QString made from UTF-8 drops a byte-order mark at its start.
        QTest::newRow("byte-order mark") << QChar(0xFEFF) + QString("Ground");
    }

    void refusesToSaveANameTheDataFilesCannotHold() {
        QFETCH(QString, typed);
        search("idrad", "16");
        const auto before = folder->snapshot();
        paste("StadName", typed);
        ModalCatcher catcher;
        catcher.arm();
        QTest::mouseClick(child<QPushButton>("Save"), Qt::LeftButton);
        QCOMPARE(catcher.last().text, stadedit::FromUtf8(InBox(CannotBeHeld(typed.toStdString()))));
        QCOMPARE(folder->snapshot(), before);
    }

    // A folder typed with a zero-width space at its end is another folder than the one
    // without, though both look alike; the search must not open the other one.
    void refusesAFolderTextWithAnInvisibleCharacter() {
        const QString plain = QString::fromStdString(folder->path());
        const QString invisible = plain + QChar(0x200B);
        const std::filesystem::path invisiblePath(invisible.toStdString());
        std::filesystem::copy(folder->path(), invisiblePath);
        const auto cleanUp = qScopeGuard([&] { std::filesystem::remove_all(invisiblePath); });
        const auto before = folder->snapshot();

        type("Path", invisible);
        QTest::mouseClick(child<QRadioButton>("idrad"), Qt::LeftButton);
        type("SearchStad", "16");
        ModalCatcher catcher;
        catcher.arm();
        QTest::mouseClick(child<QPushButton>("SearchButton"), Qt::LeftButton);
        QCOMPARE(catcher.last().text, stadedit::FromUtf8(InBox(CannotBeHeld(invisible.toStdString()))));
        QVERIFY(edit("StadName")->text().isEmpty());
        QCOMPARE(folder->snapshot(), before);
    }

    void enterInAFieldPressesNoButtonButEnterOnAButtonDoes() {
        selectAndType("idrad", "18");
        QTest::keyClick(edit("SearchStad"), Qt::Key_Return);
        QVERIFY(edit("StadName")->text().isEmpty());
        child<QPushButton>("SearchButton")->setFocus();
        QTest::keyClick(child<QPushButton>("SearchButton"), Qt::Key_Return);
        QCOMPARE(edit("StadName")->text(), QString("Fürstenau Waldstadion"));
    }

    // The fields the editor is given: every promise of EditorFields kept by this window.
    void keepsThePromisesOfTheEditorsFields() {
        search("Stadrad", "harbour park");
        stadedit::WindowFields fields(*window);
        const auto broken =
            stadedit::testing::BrokenEditorFieldsPromises(fields, [&](stadedit::SearchMode mode) {
                QTest::mouseClick(child<QRadioButton>(stadedit::FromUtf8(stadedit::ControlNameOf(mode))),
                                  Qt::LeftButton);
            });
        QVERIFY2(broken.empty(), qPrintable(QString::fromStdString(Joined(broken))));
    }

    void theEditMenuChangesNothing() {
        auto* stadiums = child<QAction>("Stadiums1");
        QVERIFY(stadiums->isChecked());
        stadiums->trigger();
        QVERIFY(stadiums->isChecked());
        child<QAction>("ClubsV201")->trigger();
        QVERIFY(window->isVisible());
    }

    // A menu draws the checked entry of an exclusive group as a radio item.
    void drawsStadiumsWithACheckMarkThatStaysOn() {
        auto* stadiums = child<QAction>("Stadiums1");
        QVERIFY(stadiums->actionGroup() == nullptr || !stadiums->actionGroup()->isExclusive());
        stadiums->setChecked(false);
        QVERIFY(stadiums->isChecked());
    }

    void helpAboutShowsTheAboutWindowInFront() {
        TAboutForm about;
        connect(window.get(), &TStadEdit::About1Click, &about, &TAboutForm::ShowInFront);
        child<QAction>("About1")->trigger();
        QVERIFY(about.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &about);
    }

    void exitEndsTheProgramWithCodeZero() {
        QTimer::singleShot(0, window.get(), [this] { child<QAction>("Exit1")->trigger(); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void closingTheMainWindowEndsTheProgramEvenWithAboutShown() {
        TAboutForm about;
        QTimer::singleShot(0, window.get(), [&] {
            about.ShowInFront();
            window->close();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    }

private:
    template <typename Widget = QWidget>
    Widget* child(const QString& name) const {
        auto* found = window->findChild<Widget*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }

    void type(const QString& name, const QString& text) {
        auto* field = edit(name);
        field->setFocus();
        field->selectAll();
        for (const QChar c : text) {
            // QTest knows keys only for ASCII; other letters arrive as typed text.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // As the clipboard gives it: characters that no key types arrive too.
    void paste(const QString& name, const QString& text) {
        auto* field = edit(name);
        field->setFocus();
        field->selectAll();
        field->insert(text);
    }

    void selectAndType(const QString& mode, const QString& typed) {
        type("Path", QString::fromStdString(folder->path()));
        QTest::mouseClick(child<QRadioButton>(mode), Qt::LeftButton);
        type("SearchStad", typed);
    }

    void search(const QString& mode, const QString& typed) {
        selectAndType(mode, typed);
        QTest::mouseClick(child<QPushButton>("SearchButton"), Qt::LeftButton);
    }

    QStringList shownFields() const {
        QStringList texts;
        for (const auto* name : {"StadName", "Capacity", "StadId", "StadSeat", "NearbyStad",
                                 "StadCity", "StadHeating", "StadCovered"}) {
            texts << edit(name)->text();
        }
        return texts;
    }

    bool anyMarkTicked() const {
        return child<QCheckBox>("NameCheck")->isChecked() ||
               child<QCheckBox>("Capcheck")->isChecked() ||
               child<QCheckBox>("SeatCheck")->isChecked();
    }

    QStringList tabOrderFrom(const QString& first) {
        child<QWidget>(first)->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < kTabOrderWithoutRadioButtons.size() + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
            if (order.back() == first) {
                break;
            }
        }
        return order;
    }

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<TStadEdit> window;
};

QTEST_MAIN(StadEditTest)
#include "stad_edit_test.moc"

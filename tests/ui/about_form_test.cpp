#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "support/text_fit.h"
#include "ui/about_form.h"
#include "ui/designed_fonts.h"
#include "ui/rurllabel.h"

using stadedit::TAboutForm;
using stadedit::TRUrllabel;
using stadedit::testing::ClippedText;

class AboutFormTest : public QObject {
    Q_OBJECT

private slots:
    // As the program does before it makes its windows.
    void initTestCase() { stadedit::SubstituteMissingDesignedFonts(); }

    void isASmallFixedBlackWindowAtItsDesignedPlace() {
        TAboutForm about;
        QCOMPARE(about.windowTitle(), QString("About..."));
        QCOMPARE(about.size(), QSize(193, 111));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.pos(), QPoint(350, 232));
        QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(about.palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(about.font().family(), QString("Verdana"));
        QVERIFY(!about.isVisible());
    }

    void showsTheCreditLineWrappedInItsWidth() {
        TAboutForm about;
        auto* credit = about.findChild<QLabel*>("Label1");
        QVERIFY(credit != nullptr);
        QCOMPARE(credit->text(), QString("This Editor was designed and coded by Tarnwick"));
        QVERIFY(credit->wordWrap());
        QCOMPARE(credit->geometry(), QRect(8, 16, 180, 26));
    }

    // The credit line in two lines of the window font, the link in the field font; on the
    // offscreen platform, as on most Linux desktops, in their stand-ins.
    void showsEachTextWholeInTheDesignedFontOrItsStandIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("credit line") << "Label1" << QStringList{"Verdana", "DejaVu Sans"};
        QTest::newRow("mail link")
            << "RUrllabel1" << QStringList{"MS Sans Serif", "Liberation Sans"};
    }

    void showsEachTextWholeInTheDesignedFontOrItsStandIn() {
        QFETCH(QString, name);
        QFETCH(QStringList, families);
        TAboutForm about;
        auto* label = about.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        const QFontInfo actual(label->font());
        QVERIFY2(families.contains(actual.family()), qPrintable(actual.family()));
        QCOMPARE(actual.pixelSize(), 11);
        // Asked for in pixels, so that it keeps to the layout on a screen of more dots per inch.
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(ClippedText(*label), QString());
    }

    void hasAMailLinkToTheAuthorWithTheSubjectEditor() {
        TAboutForm about;
        auto* link = about.findChild<TRUrllabel*>("RUrllabel1");
        QVERIFY(link != nullptr);
        QCOMPARE(link->text(), QString("E-Mail Me"));
        QCOMPARE(link->pos(), QPoint(72, 64));
        QCOMPARE(link->UrlType(), TRUrllabel::Mail);
        QCOMPARE(link->MailSubject(), QString("Editor"));
        QVERIFY(link->URL().endsWith("@example.com"));
        QCOMPARE(link->targetText(), "mailto:" + link->URL() + "?Subject=Editor");
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->ActiveColor(), QColor(255, 0, 0));
        QVERIFY(link->font().underline());
    }

    void hidesWhenAnotherWindowOfTheProgramTakesTheFocus() {
        QWidget mainWindow;
        mainWindow.show();
        TAboutForm about;
        showAndActivate(about);

        mainWindow.activateWindow();
        QTRY_VERIFY(!about.isVisible());
    }

    void staysWhenTheClosingMenuHandsTheFocusBackToTheMainWindow() {
        QWidget mainWindow;
        mainWindow.show();
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        TAboutForm about;
        about.ShowInFront();
        emit qGuiApp->focusWindowChanged(mainWindow.windowHandle());
        QVERIFY(about.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&about));
    }

    void hidesWhenTheUserComesBackFromAnotherApplicationIntoTheMainWindow() {
        QWidget mainWindow;
        mainWindow.show();
        TAboutForm about;
        showAndActivate(about);
        emit qGuiApp->focusWindowChanged(nullptr);
        QVERIFY(about.isVisible());
        emit qGuiApp->focusWindowChanged(mainWindow.windowHandle());
        QVERIFY(!about.isVisible());
    }

    void staysWhenTheUserSwitchesToAnotherApplication() {
        TAboutForm about;
        showAndActivate(about);
        // What the platform reports when the focus leaves for another program.
        emit qGuiApp->focusWindowChanged(nullptr);
        QVERIFY(about.isVisible());
    }

    void closingOnlyHidesItAndShowingBringsBackTheSameWindow() {
        TAboutForm about;
        showAndActivate(about);
        QVERIFY(about.close());
        QVERIFY(!about.isVisible());
        QVERIFY(!about.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!about.testAttribute(Qt::WA_QuitOnClose));
        showAndActivate(about);
        QCOMPARE(about.pos(), QPoint(350, 232));
    }

    void escapeAndEnterDoNothing() {
        TAboutForm about;
        showAndActivate(about);
        QTest::keyClick(&about, Qt::Key_Escape);
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(about.isVisible());
    }

private:
    static void showAndActivate(QWidget& window) {
        window.show();
        window.raise();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

QTEST_MAIN(AboutFormTest)
#include "about_form_test.moc"

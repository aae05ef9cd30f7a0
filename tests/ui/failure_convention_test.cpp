#include <QStyle>
#include <QTest>

#include "datafiles/in_out_error.h"
#include "support/messages.h"
#include "support/modal_catcher.h"
#include "ui/application_title.h"
#include "ui/failure_convention.h"

using stadedit::FailureText;
using stadedit::RunHandler;
using stadedit::testing::InBox;
using stadedit::testing::kDiskFull;
using stadedit::testing::kFileNotFound;
using stadedit::testing::ModalCatcher;
using stadedit::testing::NotAnInteger;

class FailureConventionTest : public QObject {
    Q_OBJECT

private slots:
    // The rule itself is the shared one's; here, that no character is lost on the way to it
    // and back, in or beyond the Basic Multilingual Plane.
    void passesTheMessageWholeToTheSharedRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter outside ASCII") << "Estádio"
                                              << "Estádio.";
        QTest::newRow("quote after one") << "'Łódź'"
                                         << "'Łódź'";
        QTest::newRow("surrogate pair") << "Kick-off \U0001F3DF"
                                        << "Kick-off \U0001F3DF.";
    }

    void passesTheMessageWholeToTheSharedRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(FailureText(message), shown);
    }

    void showsAFailureInAnErrorBoxCaptionedWithTheProgramsTitle() {
        ModalCatcher catcher;
        catcher.arm();
        bool rest = false;
        RunHandler([&] {
            throw stadedit::EInOutError(2);
            rest = true;
        });
        QVERIFY(!rest);
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.last().title, stadedit::ApplicationTitle());
        QCOMPARE(catcher.last().text, QString::fromStdString(InBox(kFileNotFound)));
        QCOMPARE(catcher.last().icon, QMessageBox::Critical);
        QCOMPARE(catcher.last().buttons, QStringList{"OK"});
    }

    // A window manager shortens a caption that does not fit beside the frame's window-menu
    // icon and its three buttons with the spaces between them; QMessageBox leaves room for one
    // button only. The short message makes the box no wider than the caption needs.
    void makesTheBoxWideEnoughForItsCaptionBesideTheFramesButtons() {
        ModalCatcher catcher;
        catcher.arm();
        RunHandler([] { throw stadedit::EInOutError(101); });
        QCOMPARE(catcher.last().text, QString::fromStdString(InBox(kDiskFull)));
        QFont captionFont = catcher.last().font;
        captionFont.setBold(true);
        const int caption = QFontMetrics(captionFont).horizontalAdvance(catcher.last().title);
        const int buttonWidth = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        QVERIFY2(catcher.last().size.width() >= caption + 5 * buttonWidth,
                 qPrintable(QString("%1 < %2 + 5 * %3")
                                .arg(catcher.last().size.width())
                                .arg(caption)
                                .arg(buttonWidth)));
    }

    void showsMessagesInTheDataFilesCodePage() {
        ModalCatcher catcher;
        catcher.arm();
        RunHandler([] {
            throw stadedit::Exception(NotAnInteger("Est\xE1"
                                                   "dio"));
        });
        QCOMPARE(catcher.last().text, QString::fromStdString(InBox(NotAnInteger("Estádio"))));
    }

    void dropsAnAbortWithoutAWord() {
        ModalCatcher catcher;
        catcher.arm();
        RunHandler([] { throw stadedit::EAbort(); });
        QTest::qWait(10);
        QCOMPARE(catcher.count(), 0);
    }
};

QTEST_MAIN(FailureConventionTest)
#include "failure_convention_test.moc"

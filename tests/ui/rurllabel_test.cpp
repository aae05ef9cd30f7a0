#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "support/modal_catcher.h"
#include "ui/application_title.h"
#include "ui/rurllabel.h"

using stadedit::TRUrllabel;
using stadedit::testing::ModalCatcher;

// Takes the place of the desktop's browser and mail program.
class LinkRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QColor FontColor(const TRUrllabel& label) {
    return label.palette().color(QPalette::WindowText);
}

void PointerEnters(TRUrllabel& label) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&label, &enter);
}

void PointerLeaves(TRUrllabel& label) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
}

}  // namespace

class RUrllabelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        for (const auto* scheme : {"http", "mailto", "ftp", "news"}) {
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        }
        recorder.opened.clear();
    }

    void cleanup() {
        for (const auto* scheme : {"http", "mailto", "ftp", "news"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }

    void startsAsABlueUnderlinedLinkUnderAPointingHand() {
        TRUrllabel label;
        QCOMPARE(FontColor(label), kBlue);
        QVERIFY(label.font().underline());
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(label.DetectMouse());
        QCOMPARE(label.ActiveColor(), kRed);
        QCOMPARE(label.UrlType(), TRUrllabel::Http);
        QVERIFY(label.URL().isEmpty() && label.CustomUrlType().isEmpty() &&
                label.MailSubject().isEmpty());
    }

    void buildsTheTargetTextFromItsKind_data() {
        QTest::addColumn<TRUrllabel::TUrlType>("type");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        QTest::newRow("http") << TRUrllabel::Http << ""
                              << ""
                              << "www.example.org/dl"
                              << "http://www.example.org/dl";
        QTest::newRow("mail") << TRUrllabel::Mail << ""
                              << "Editor"
                              << "me@example.com"
                              << "mailto:me@example.com?Subject=Editor";
        QTest::newRow("mail, empty subject") << TRUrllabel::Mail << ""
                                             << ""
                                             << "me@example.com"
                                             << "mailto:me@example.com?Subject=";
        QTest::newRow("ftp") << TRUrllabel::Ftp << ""
                             << ""
                             << "ftp.example.org/pub"
                             << "ftp://ftp.example.org/pub";
        QTest::newRow("custom") << TRUrllabel::Custom << "news:"
                                << ""
                                << "example.group"
                                << "news:example.group";
        QTest::newRow("custom, empty prefix") << TRUrllabel::Custom << ""
                                              << ""
                                              << "example.org"
                                              << "example.org";
        QTest::newRow("nothing trimmed") << TRUrllabel::Http << ""
                                         << ""
                                         << " a b "
                                         << "http:// a b ";
    }

    void buildsTheTargetTextFromItsKind() {
        QFETCH(TRUrllabel::TUrlType, type);
        QFETCH(QString, prefix);
        QFETCH(QString, subject);
        QFETCH(QString, url);
        QFETCH(QString, target);
        TRUrllabel label;
        label.setUrlType(type);
        label.setCustomUrlType(prefix);
        if (type == TRUrllabel::Mail) {
            label.setMailSubject(subject);
        }
        label.setURL(url);
        QCOMPARE(label.targetText(), target);
    }

    void aClickOpensTheTargetOnTheDesktop_data() {
        QTest::addColumn<TRUrllabel::TUrlType>("type");
        QTest::newRow("http") << TRUrllabel::Http;
        QTest::newRow("mail") << TRUrllabel::Mail;
        QTest::newRow("ftp") << TRUrllabel::Ftp;
    }

    void aClickOpensTheTargetOnTheDesktop() {
        QFETCH(TRUrllabel::TUrlType, type);
        TRUrllabel label;
        label.resize(100, 20);
        label.setUrlType(type);
        label.setURL(type == TRUrllabel::Mail ? "me@example.com" : "example.org/x");
        if (type == TRUrllabel::Mail) {
            label.setMailSubject("Editor");
        }
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(label.targetText())});
    }

    void aPressReleasedOutsideOpensNothing() {
        TRUrllabel label;
        label.resize(100, 20);
        label.setURL("example.org");
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 10));
        QTest::mouseClick(&label, Qt::RightButton);
        QVERIFY(recorder.opened.isEmpty());
    }

    void takesItsActiveColourUnderThePointerAndBlueWhenItLeaves() {
        TRUrllabel label;
        label.setActiveColor(Qt::magenta);
        QColor colourSeenByListener;
        connect(&label, &TRUrllabel::OnMouseEnter, this,
                [&](TRUrllabel* sender) { colourSeenByListener = FontColor(*sender); });
        PointerEnters(label);
        QCOMPARE(FontColor(label), QColor(Qt::magenta));
        QCOMPARE(colourSeenByListener, QColor(Qt::magenta));
        PointerLeaves(label);
        QCOMPARE(FontColor(label), kBlue);
    }

    void aColourSetByHandLastsUntilThePointerFirstLeaves() {
        TRUrllabel label;
        QPalette green = label.palette();
        green.setColor(QPalette::WindowText, Qt::green);
        label.setPalette(green);
        QCOMPARE(FontColor(label), QColor(Qt::green));
        PointerEnters(label);
        PointerLeaves(label);
        QCOMPARE(FontColor(label), kBlue);
    }

    void withoutDetectMouseKeepsItsColourButStillTellsListeners() {
        TRUrllabel label;
        label.setDetectMouse(false);
        QSignalSpy entered(&label, &TRUrllabel::OnMouseEnter);
        QSignalSpy left(&label, &TRUrllabel::OnMouseLeave);
        PointerEnters(label);
        QCOMPARE(FontColor(label), kBlue);
        PointerLeaves(label);
        QCOMPARE(FontColor(label), kBlue);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.first().first().value<TRUrllabel*>(), &label);
    }

    void refusesASubjectOnALinkThatIsNoMailAndSaysSo() {
        TRUrllabel label;
        ModalCatcher catcher;
        catcher.arm();
        label.setMailSubject("Hello");
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.last().title, stadedit::ApplicationTitle());
        QCOMPARE(catcher.last().text, QString("Must be only on MAIL type"));
        QCOMPARE(catcher.last().icon, QMessageBox::NoIcon);
        QCOMPARE(catcher.last().buttons, QStringList{"OK"});
        QVERIFY(label.MailSubject().isEmpty());

        label.setUrlType(TRUrllabel::Mail);
        QVERIFY2(label.MailSubject().isEmpty(), "a refused subject does not come back");
    }

    void keepsItsSubjectWhileItIsAnotherKindForAWhile() {
        TRUrllabel label;
        label.setUrlType(TRUrllabel::Mail);
        label.setMailSubject("Editor");
        label.setUrlType(TRUrllabel::Http);
        QCOMPARE(label.targetText(), QString("http://"));
        label.setUrlType(TRUrllabel::Mail);
        QCOMPARE(label.targetText(), QString("mailto:?Subject=Editor"));
    }

private:
    LinkRecorder recorder;
};

QTEST_MAIN(RUrllabelTest)
#include "rurllabel_test.moc"

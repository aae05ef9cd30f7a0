#include <QTest>

#include "ui/application_title.h"

using stadedit::ApplicationTitle;

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void comesFromTheExecutablesName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "C:\\Games\\EDITOR.EXE"
                                                   << "Editor";
        QTest::newRow("cut at the first dot") << "/opt/tools/My.Tool.exe"
                                              << "My";
        QTest::newRow("no dot") << "/usr/bin/STADEDIT"
                                << "Stadedit";
        QTest::newRow("lower case keeps its first letter") << "/usr/bin/stadedit"
                                                           << "stadedit";
        QTest::newRow("bare name") << "TOOL.EXE"
                                   << "Tool";
        QTest::newRow("folder with a dot") << "/home/me.you/Stadedit"
                                           << "Stadedit";
    }

    void comesFromTheExecutablesName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    void ofTheRunningProgram() { QCOMPARE(ApplicationTitle(), QString("application_title_test")); }
};

QTEST_GUILESS_MAIN(ApplicationTitleTest)
#include "application_title_test.moc"

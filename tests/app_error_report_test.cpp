// The application title, the closing point and the one error report.

#include <QCoreApplication>
#include <QTest>
#include <new>

#include "error_report.h"
#include "support/fake_desktop.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitleRule_data();
    void applicationTitleRule();
    void closingPoint_data();
    void closingPoint();
    void reportShowsStopBoxWithTitle();
    void commandErrorsAreReportedOnce();
};

// Rows show the rule: the name up to its first point, first character kept as it is and the rest
// lower-cased, so "NormaProfil.exe" gives "Normaprofil" and ".hidden" gives an empty title.
void ErrorReportTest::applicationTitleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/normaprofil" << "normaprofil";
    QTest::newRow("extension") << "/opt/NormaProfil.exe" << "Normaprofil";
    QTest::newRow("first point cuts") << "/x/NORMA.PROFIL.EXE" << "Norma";
    QTest::newRow("first letter kept as it is") << "/x/nORMA" << "norma";
    QTest::newRow("accented") << "/x/\u00C9LAN" << "\u00C9lan";
    QTest::newRow("digit first") << "/x/2ABC.bin" << "2abc";
    QTest::newRow("point first") << "/x/.hidden" << "";
    QTest::newRow("no folder") << "Prog" << "Prog";
}

void ErrorReportTest::applicationTitleRule() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

// A point is appended only when the last character sorts after '.': '/' does, '-' and space do
// not, an accented letter does, and an empty message stays empty.
void ErrorReportTest::closingPoint_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Ne peut ouvrir le fichier /tmp/a.dat" << "Ne peut ouvrir le fichier /tmp/a.dat.";
    QTest::newRow("point") << "Fin." << "Fin.";
    QTest::newRow("slash sorts after the point") << "/tmp/" << "/tmp/.";
    QTest::newRow("hyphen sorts before") << "a-" << "a-";
    QTest::newRow("space sorts before") << "a " << "a ";
    QTest::newRow("accented letter") << "capacit\u00E9" << "capacit\u00E9.";
    QTest::newRow("empty") << "" << "";
}

void ErrorReportTest::closingPoint() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withClosingPoint(message), shown);
}

void ErrorReportTest::reportShowsStopBoxWithTitle() {
    FakeDesktop desktop;
    reportError(desktop, nullptr, QStringLiteral("Erreur d'\u00E9criture dans le flux"));
    QCOMPARE(desktop.messages.size(), std::size_t{1});
    const auto& box = desktop.messages.front();
    QCOMPARE(box.icon, Desktop::Icon::Stop);
    // The caption is the title derived from this test program's own file name.
    QCOMPARE(box.caption, QStringLiteral("app_error_report_test"));
    QCOMPARE(box.text, QStringLiteral("Erreur d'\u00E9criture dans le flux."));
}

void ErrorReportTest::commandErrorsAreReportedOnce() {
    FakeDesktop desktop;
    // A command error and an allocation failure each give one stop box with a closing point; the
    // command that throws nothing adds no message.
    runCommand(desktop, nullptr, [] { throw CommandError(QStringLiteral("Ne peut cr\u00E9er le fichier /x/y.dat")); });
    runCommand(desktop, nullptr, [] { throw std::bad_alloc(); });
    runCommand(desktop, nullptr, [] {});
    QCOMPARE(desktop.messages.size(), std::size_t{2});
    QCOMPARE(desktop.messages[0].text, QStringLiteral("Ne peut cr\u00E9er le fichier /x/y.dat."));
    QCOMPARE(desktop.messages[1].text, QStringLiteral("M\u00E9moire insuffisante."));
    QCOMPARE(desktop.messages[1].icon, Desktop::Icon::Stop);
}

QTEST_MAIN(ErrorReportTest)
#include "app_error_report_test.moc"

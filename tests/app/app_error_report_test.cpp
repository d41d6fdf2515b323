// The error report of the Qt window: the box of a failed command carries the
// running program's title, the stop icon and the message with its closing
// point; the rules themselves are the window commands' (window_test).

#include <QCoreApplication>
#include <QTest>

#include "form1.h"
#include "support/fake_desktop.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void failureShowsStopBoxWithProgramTitle();
};

void ErrorReportTest::failureShowsStopBoxWithProgramTitle() {
    FakeDesktop desktop;
    TForm1 form(desktop);
    form.openListingFile(QStringLiteral("/nonexistent folder/\u00E9l\u00E9ment.dat"));
    QCOMPARE(desktop.messages.size(), std::size_t{1});
    const auto& box = desktop.messages.front();
    QCOMPARE(box.icon, Desktop::Icon::Stop);
    QCOMPARE(box.caption, QStringLiteral("app_error_report_test"));
    QCOMPARE(box.text, QStringLiteral("Ne peut ouvrir le fichier /nonexistent folder/\u00E9l\u00E9ment.dat."));
}

QTEST_MAIN(ErrorReportTest)
#include "app_error_report_test.moc"

#pragma once
// Runs one Qt Test function again in a child process, under conditions
// that a test cannot set for itself (child_process.h): the test program is
// started again for that function alone, as a Qt program must not go on
// after a fork. Use as the first line of the test function:
//
//     if (!normaprofil::testing::inChild()) return normaprofil::testing::runInChild({.ordinaryUser = true});

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <unistd.h>

#include "child_process.h"

namespace normaprofil::testing {

inline constexpr char childVariable[] = "NORMAPROFIL_TEST_CHILD";

// True in the child, which then runs the test's own body.
inline bool inChild() { return qEnvironmentVariable(childVariable) == QLatin1String(QTest::currentTestFunction()); }

inline void runInChild(const ChildConditions& conditions) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childVariable), QLatin1String(QTest::currentTestFunction()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([conditions] {
        if (!takeConditions(conditions)) _exit(cannotSetUp);
    });
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(QTest::currentTestFunction())});
    QVERIFY2(child.waitForStarted(30000), "the test's child process does not start");
    // On a timeout the QProcess ends the child as it goes out of scope.
    QVERIFY2(child.waitForFinished(120000), "the test's child process did not end within 2 minutes");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() != QProcess::NormalExit || child.exitCode() != cannotSetUp,
             "the test's child process cannot take the conditions of this test");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

}  // namespace normaprofil::testing

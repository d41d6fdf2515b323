#pragma once
// Runs one test function again in a child process, under conditions that a
// test cannot set for itself: without root's power to pass over file
// permissions, or with a small limit on the size of files (a disk that fills
// up). Use as the first line of the test function:
//
//     if (!normaprofil::testing::inChild()) return normaprofil::testing::runInChild({.unprivileged = true});

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "permission_bypass.h"

namespace normaprofil::testing {

inline constexpr char childVariable[] = "NORMAPROFIL_TEST_CHILD";

struct ChildConditions {
    // File permissions hold for the child as for an ordinary user. As root it
    // stays root but loses the capabilities that pass over them, so it still
    // reaches the test program wherever the checkout lies.
    bool unprivileged = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// True in the child, which then runs the test's own body.
inline bool inChild() { return qEnvironmentVariable(childVariable) == QLatin1String(QTest::currentTestFunction()); }

inline void runInChild(ChildConditions conditions) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childVariable), QLatin1String(QTest::currentTestFunction()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([conditions] {
        if (conditions.fileSizeLimit != RLIM_INFINITY) {
            // Writing past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        if (conditions.unprivileged && !dropPermissionBypass()) _exit(126);
    });
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(QTest::currentTestFunction())});
    QVERIFY2(child.waitForStarted(30000), "the test's child process does not start");
    // On a timeout the QProcess ends the child as it goes out of scope.
    QVERIFY2(child.waitForFinished(120000), "the test's child process did not end within 2 minutes");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() != QProcess::NormalExit || child.exitCode() != 126,
             "the test's child process cannot take the conditions of this test");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

}  // namespace normaprofil::testing

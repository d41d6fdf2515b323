#pragma once
// Runs one test function again in a child process, under conditions that a
// test cannot set for itself: as an unprivileged user (root ignores file
// permissions) or with a small limit on the size of files (a disk that fills
// up). Use as the first line of the test function:
//
//     if (!normaprofil::testing::inChild()) return normaprofil::testing::runInChild({.unprivileged = true});

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace normaprofil::testing {

inline constexpr char childVariable[] = "NORMAPROFIL_TEST_CHILD";

struct ChildConditions {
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
    const bool dropRoot = conditions.unprivileged && geteuid() == 0;
    if (dropRoot) {
        // The user "nobody" has no home; Qt's run-time folder goes to /tmp.
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([conditions, dropRoot] {
        if (conditions.fileSizeLimit != RLIM_INFINITY) {
            // Writing past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        if (dropRoot) {
            constexpr gid_t nobodyGroup = 65534;
            constexpr uid_t nobodyUser = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobodyGroup) != 0 || setuid(nobodyUser) != 0) _exit(126);
        }
    });
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(QTest::currentTestFunction())});
    // An unprivileged user may be unable to reach the test program at all.
    if (!child.waitForStarted(30000)) QSKIP("the test's child process does not start");
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    if (child.exitCode() == 126) QSKIP("the child process cannot take the conditions of this test");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

}  // namespace normaprofil::testing

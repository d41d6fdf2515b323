// The window commands on files that could stop the window (POSIX): a pipe
// or a device is refused at once, whatever waits behind it, and a file size
// limit is a failed save, never the window's end.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "form_commands.h"
#include "line_list.h"
#include "profile_figures.h"
#include "rib_commands.h"
#include "support/scratch_folder.h"
#include "support/scripted_port.h"
#include "template_commands.h"

namespace normaprofil::window {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using normaprofil::testing::ScriptedPort;

class WindowFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A write to a pipe whose reader has gone fails, as in the window.
        std::signal(SIGPIPE, SIG_IGN);
    }

    // The messages that the commands showed, one a line.
    std::string messages() const {
        std::string shown;
        for (const auto& message : port.messages) shown += message.text + "\n";
        return shown;
    }

    normaprofil::testing::ScratchFolder scratch{"window-files"};
    const fs::path dir = scratch.path();
    ScriptedPort port;
    FormCommands commands{port, "/usr/bin/normaprofil"};
};

// Opens the other end of a FIFO if the command has not ended after a
// while, then closes it, so that a command that waits on the FIFO goes on
// (and the test fails rather than hangs).
class OtherEndLater {
public:
    OtherEndLater(const fs::path& fifo, int flags)
        : thread_([fifo, flags, ended = ended_.get_future()] {
              if (ended.wait_for(1500ms) == std::future_status::ready) return;
              const int end = ::open(fifo.c_str(), flags | O_NONBLOCK);
              if (end >= 0) ::close(end);
          }) {}
    OtherEndLater(const OtherEndLater&) = delete;
    OtherEndLater& operator=(const OtherEndLater&) = delete;
    ~OtherEndLater() {
        ended_.set_value();
        thread_.join();
    }

private:
    std::promise<void> ended_;
    std::thread thread_;
};

TEST_F(WindowFiles, APipeOrADeviceIsRefusedWithoutWaiting) {
    const fs::path fifo = dir / "p.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string openFailed = "Ne peut ouvrir le fichier " + fifo.string() + ".\n";
    const std::string createFailed = "Ne peut cr\u00E9er le fichier " + fifo.string() + ".\n";
    struct Case {
        const char* what;
        std::function<void()> command;
        int otherEnd;  // how the other end opens, should the command wait
        std::string message;
    };
    TemplateCommands templates(port, commands);
    RibCommands ribs(port, commands);
    const Case cases[] = {
        {"the file named at start", [&] { commands.openListingFile(fifo.string()); }, O_WRONLY, openFailed},
        {"Lecture",
         [&] {
             port.dialogAnswers = {fifo.string()};
             commands.BtlecClick();
         },
         O_WRONLY, openFailed},
        {"Enregistrer",
         [&] {
             port.dialogAnswers = {fifo.string()};
             commands.BtenrClick();
         },
         O_RDONLY, createFailed},
        {"a template's Enregistrer",
         [&] {
             port.dialogAnswers = {(dir / "t.svg").string()};
             fs::remove(dir / "t.svg");
             ASSERT_EQ(::mkfifo((dir / "t.svg").c_str(), 0600), 0);
             const ProfileShape shape = readProfile(LineList("P\r\n1 0\r\n0.5 0.1\r\n0 0\r\n0.5 -0.1\r\n1 0"));
             templates.saveClick(shape, "P", "100", Paper::a4);
         },
         -1, "Ne peut cr\u00E9er le fichier " + (dir / "t.svg").string() + ".\n"},
        {"a device", [&] { commands.openListingFile("/dev/null"); }, -1, "Ne peut ouvrir le fichier /dev/null.\n"},
        {"the tip's listing of Nervures",
         [&] {
             port.dialogAnswers = {fifo.string()};
             ribs.chooseTipClick();
         },
         O_WRONLY, openFailed},
        {"a wing file",
         [&] {
             port.dialogAnswers = {fifo.string()};
             // The data area's unsaved listing may go.
             port.questionAnswers = {window::Answer::no};
             ribs.openWingClick();
         },
         O_WRONLY, openFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.messages.clear();
        port.memo1 = "Profil\r\n";
        const fs::path waitedOn = c.otherEnd == -1 ? dir / "t.svg" : fifo;
        const OtherEndLater rescue(waitedOn, c.otherEnd == -1 ? O_RDONLY : c.otherEnd);
        const auto start = std::chrono::steady_clock::now();
        c.command();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(messages(), c.message);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// Under a file size limit a save fails as on a full disk, and the window
// goes on: a child process takes the limit, SIGXFSZ as a program finds it.
TEST_F(WindowFiles, AFileSizeLimitIsAFailedSave) {
    const fs::path target = dir / "out.dat";
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{16 * 1024, 16 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        port.memo1 = std::string(100 * 1024, 'x');
        port.dialogAnswers = {target.string()};
        commands.BtenrClick();
        const bool reported = messages() == "Erreur d'\u00E9criture dans le flux.\n";
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 126) << "cannot set a file size limit here";
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no error reported";
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace normaprofil::window

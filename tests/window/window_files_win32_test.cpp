// The window commands on a file that could stop the window (Windows): a
// named pipe is refused at once, whatever waits behind it.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "form_commands.h"
#include "support/scripted_port.h"

namespace normaprofil::window {
namespace {

using namespace std::chrono_literals;
using normaprofil::testing::ScriptedPort;

TEST(WindowFiles, ANamedPipeIsRefusedWithoutWaiting) {
    const std::string pipe = "\\\\.\\pipe\\normaprofil-window-" + std::to_string(::GetCurrentProcessId());
    const std::wstring widePipe(pipe.begin(), pipe.end());
    const HANDLE server = ::CreateNamedPipeW(widePipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                             4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // Closes the server if the command still waits, so that it goes on (and
    // the test fails rather than hangs).
    std::thread rescue([server] {
        std::this_thread::sleep_for(1500ms);
        ::CloseHandle(server);
    });
    ScriptedPort port;
    FormCommands commands(port, "C:\\normaprofil.exe");
    const auto start = std::chrono::steady_clock::now();
    commands.openListingFile(pipe);
    const auto took = std::chrono::steady_clock::now() - start;
    rescue.join();
    EXPECT_LT(took, 1s);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Ne peut ouvrir le fichier " + pipe + ".");
}

}  // namespace
}  // namespace normaprofil::window

// One run of a command: the errors that end a command reach the error
// report with their message and its closing point, the busy cursor is gone
// by then, and any other exception goes on.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "command_run.h"
#include "file_error.h"
#include "profile_template.h"
#include "support/scripted_port.h"

namespace normaprofil::window {
namespace {

using normaprofil::testing::ScriptedPort;

TEST(CommandRun, ReportsWhatEndsACommandWithoutTheBusyCursor) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string message;
    };
    const Case cases[] = {
        {"a command's own", [] { throw CommandError("Corde \u00E9trange"); }, "Corde \u00E9trange."},
        {"a template's", [] { throw TemplateError("Pas de gabarit"); }, "Pas de gabarit."},
        {"a file's", [] { throw files::FileError(files::Failure::create, "/x/y.dat", files::Cause::notFound); },
         "Ne peut cr\u00E9er le fichier /x/y.dat."},
        {"memory running out", [] { throw std::bad_alloc(); }, "M\u00E9moire insuffisante."},
        {"a message that ends in a point", [] { throw CommandError("Fini."); }, "Fini."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPort port;
        const bool ended = runCommand(port, "Normaprofil", [&] {
            const BusyCursor busy(port);
            c.fail();
        });
        EXPECT_FALSE(ended);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].caption, "Normaprofil");
        EXPECT_EQ(port.messages[0].text, c.message);
        EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
        EXPECT_FALSE(port.messages[0].busy);
    }
}

TEST(CommandRun, AnyOtherExceptionGoesOn) {
    ScriptedPort port;
    EXPECT_TRUE(runCommand(port, "N", [] {}));
    EXPECT_THROW(runCommand(port, "N", [] { throw std::logic_error("not a command's"); }), std::logic_error);
    EXPECT_TRUE(port.messages.empty());
}

}  // namespace
}  // namespace normaprofil::window

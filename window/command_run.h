#pragma once
// How every command of the main window and of its dialogs runs: the busy
// cursor while it works, and an error that ends it reported once, by the
// application's error report, after which the window waits for the next
// command.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "port.h"

namespace normaprofil::window {

// Raised by a command that cannot go on; the message is UTF-8.
class CommandError : public std::exception {
public:
    explicit CommandError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The error report's text: the message with a point appended when its last
// character sorts after '.' in character-code order.
std::string withClosingPoint(std::string_view message);

// The application's error report: a modal box with the stop icon, the
// message with its closing point, the application title as caption.
void reportError(Port& port, std::string_view title, std::string_view message);

// The busy cursor from its construction until end() or its end, so that a
// long load, run, save or print shows that the window is at work. Dialogs
// and message boxes come before or after it: they wait for the user.
class BusyCursor {
public:
    explicit BusyCursor(Port& port) : port_(port) { port_.setBusy(true); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { end(); }

    void end() {
        if (shown_) port_.setBusy(false);
        shown_ = false;
    }

private:
    Port& port_;
    bool shown_ = true;
};

// Reports the exception being handled if it is one that ends a command (a
// CommandError, a file's or a template's error, memory running out) and
// rethrows any other. Only inside a catch block.
void reportCurrentError(Port& port, std::string_view title);

// Runs one command; an error that ends it is reported. True when the
// command ran to its end.
template <class Command>
bool runCommand(Port& port, std::string_view title, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (...) {
        reportCurrentError(port, title);
    }
    return false;
}

}  // namespace normaprofil::window

#pragma once
// Errors that end a command, and the one report that shows them.

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace normaprofil {

class Desktop;

// Raised by a command that cannot go on; caught once, in its click handler.
class CommandError : public std::exception {
public:
    explicit CommandError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return "command error"; }

private:
    QString message_;
};

// The program's name as message boxes show it: the file name without its
// folder, cut at its first point, every letter after the first in lower case.
QString applicationTitle(const QString& programFilePath);
// The same for the running program.
QString applicationTitle();

// The message with a point appended when its last character sorts after '.'.
QString withClosingPoint(const QString& message);

// Shows an error: a modal box with the stop icon, the message with its
// closing point, the application title as caption and one OK button.
void reportError(Desktop& desktop, QWidget* owner, const QString& message);

// Runs one command; a CommandError, a failed load or save (FileError) or an
// exhausted memory that ends it is reported, and the window goes on waiting
// for the next command.
void runCommand(Desktop& desktop, QWidget* owner, const std::function<void()>& command);

}  // namespace normaprofil

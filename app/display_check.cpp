#include "display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "french_texts.h"

namespace normaprofil {
namespace {

// A message with its category; the context's own strings do not outlive the call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Only the start uses these, on the one thread there is then.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::string startCommand = "normaprofil";

// The value of an environment variable as it can stand in one line.
std::string oneLine(const char* value) {
    std::string text = value;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

// The program's name as a shell word: in single quotes unless it is plain.
std::string shellWord(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_./+-:=@%,") == std::string::npos;
    if (plain) return text;
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What was asked for, for the user to see what did not answer.
std::string whatWasAsked() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') return texts::platformWord + oneLine(platform) + texts::unavailable;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return texts::displayUnset;
    return "DISPLAY=" + oneLine(display) + texts::doesNotAnswer;
}

[[noreturn]] void reportNoDisplay() {
    const std::string line = texts::noDisplay + whatWasAsked() + texts::virtualDisplayAdvice + startCommand + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

void replayHeldMessages() {
    for (const HeldMessage& held : heldMessages) {
        previousHandler(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
    }
    heldMessages.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The one fatal message of the start that Qt gives when no platform
    // plugin could be started; any other fatal message goes out as it is.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) reportNoDisplay();
    if (type == QtFatalMsg) {
        replayHeldMessages();
        previousHandler(type, context, text);
        return;
    }
    heldMessages.push_back({type, QByteArray(context.category != nullptr ? context.category : "default"), text});
}

}  // namespace

void beginDisplayCheck(const char* programName) {
    if (programName != nullptr && *programName != '\0') startCommand = shellWord(oneLine(programName));
    previousHandler = qInstallMessageHandler(holdMessage);
}

void endDisplayCheck() {
    qInstallMessageHandler(previousHandler);
    replayHeldMessages();
}

}  // namespace normaprofil

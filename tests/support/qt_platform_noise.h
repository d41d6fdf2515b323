#pragma once
// The offscreen platform warns each time a window's size limits change, a
// window is raised or a menu takes the keyboard: warnings about the platform,
// not the program, which the window tests leave out of their output.

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

namespace normaprofil::test {

namespace detail {
inline QtMessageHandler nextMessageHandler = nullptr;

inline void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message == QLatin1String("This plugin does not support raise()") ||
        message == QLatin1String("This plugin does not support grabbing the keyboard")) {
        return;
    }
    nextMessageHandler(type, context, message);
}
}  // namespace detail

// Call once, from initTestCase(): every other message goes on as before.
inline void dropPlatformNoise() { detail::nextMessageHandler = qInstallMessageHandler(detail::dropPlatformNoise); }

}  // namespace normaprofil::test

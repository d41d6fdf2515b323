/*
 * Turns failures that end a window command into one modal error box: runCommand runs the command
 * and catches the three error kinds it knows, and reportError shows each with the program's title
 * and a closing point. Any other exception goes on to the caller.
 */
#include "error_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <new>

#include "desktop.h"
#include "file_error.h"

namespace normaprofil {

QString applicationTitle(const QString& programFilePath) {
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype point = name.indexOf(u'.');
    if (point >= 0) name.truncate(point);
    if (name.isEmpty()) return name;
    // The first character keeps its case, two UTF-16 units when it is a surrogate pair:
    // "NORMAPROFIL.exe" is cut to "NORMAPROFIL" and gives "Normaprofil".
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString applicationTitle() { return applicationTitle(QCoreApplication::applicationFilePath()); }

QString withClosingPoint(const QString& message) {
    // A message ending in 'e' gets a point; one ending in '.', '!' or a space, all sorting at or
    // before '.', does not.
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void reportError(Desktop& desktop, QWidget* owner, const QString& message) {
    desktop.showMessage(owner, applicationTitle(), withClosingPoint(message), Desktop::Icon::Stop);
}

void runCommand(Desktop& desktop, QWidget* owner, const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandError& error) {
        reportError(desktop, owner, error.message());
    } catch (const files::FileError& error) {
        reportError(desktop, owner, QString::fromUtf8(error.message()));
    } catch (const std::bad_alloc&) {
        reportError(desktop, owner, QString::fromUtf8(files::outOfMemoryMessage));
    }
}

}  // namespace normaprofil

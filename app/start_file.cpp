#include "start_file.h"

#include <QFileInfo>
#include <QTimer>

#include "form1.h"

namespace normaprofil {

StartArguments startArguments(const QStringList& arguments) {
    StartArguments start;
    if (arguments.size() < 2) return start;
    // Relative to the folder the program started in, as a dialog would give it.
    const QString& named = arguments.at(1);
    start.file = named.isEmpty() ? named : QFileInfo(named).absoluteFilePath();
    start.ignored = arguments.mid(2);
    return start;
}

QString ignoredArgumentsMessage(const QStringList& ignored) {
    QStringList quoted;
    for (const QString& argument : ignored) quoted << QStringLiteral("\u00AB %1 \u00BB").arg(argument);
    const QString what =
        ignored.size() == 1 ? QStringLiteral("argument ignor\u00E9") : QStringLiteral("arguments ignor\u00E9s");
    return QStringLiteral("normaprofil : un seul fichier s'ouvre au d\u00E9marrage ; %1 : %2")
        .arg(what, quoted.join(QStringLiteral(", ")));
}

void openStartFile(TForm1& form, const QStringList& arguments, std::ostream& errors) {
    const StartArguments start = startArguments(arguments);
    if (!start.ignored.isEmpty()) errors << ignoredArgumentsMessage(start.ignored).toStdString() << std::endl;
    if (!start.file) return;
    // Queued, so that the window is on screen before a failure's message box.
    QTimer::singleShot(0, &form, [&form, file = *start.file] { form.openListingFile(file); });
}

}  // namespace normaprofil

#include "start_file.h"

#include <QFileInfo>
#include <QTimer>

#include "form1.h"
#include "french_texts.h"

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
    for (const QString& argument : ignored)
        quoted << QString::fromUtf8(texts::quoteOpen) + argument + QString::fromUtf8(texts::quoteClose);
    const QString what = QString::fromUtf8(ignored.size() == 1 ? texts::ignoredArgument : texts::ignoredArguments);
    return QString::fromUtf8(texts::oneStartFile) + what + QStringLiteral(" : ") + quoted.join(QStringLiteral(", "));
}

void openStartFile(TForm1& form, const QStringList& arguments, std::ostream& errors) {
    const StartArguments start = startArguments(arguments);
    if (!start.ignored.isEmpty()) errors << ignoredArgumentsMessage(start.ignored).toStdString() << std::endl;
    if (!start.file) return;
    // Queued, so that the window is on screen before a failure's message box.
    QTimer::singleShot(0, &form, [&form, file = *start.file] { form.openListingFile(file); });
}

}  // namespace normaprofil

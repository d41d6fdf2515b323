#pragma once
// The listing named on the command line: `normaprofil FILE` starts with FILE
// loaded as "Lecture" would load it.

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

namespace normaprofil {

class TForm1;  // the main window (form1.h)

// What the command line names, from the arguments that Qt left (the program
// first): the first file, made absolute, and the arguments after it.
struct StartArguments {
    std::optional<QString> file;
    QStringList ignored;
};
StartArguments startArguments(const QStringList& arguments);

// The line that tells which arguments were ignored (UTF-8, without its line
// break).
QString ignoredArgumentsMessage(const QStringList& ignored);

// Once the event loop runs, opens the file named in `arguments` in `form`;
// says on `errors` that the arguments after it were ignored.
void openStartFile(TForm1& form, const QStringList& arguments, std::ostream& errors);

}  // namespace normaprofil

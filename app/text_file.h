#pragma once
// The files of "Lecture" and "Enregistrer". Failures raise CommandError with
// the message that the user sees.

#include <QString>
#include <string>
#include <string_view>

namespace normaprofil {

// The file at `path` as the data area takes it: its bytes up to the first NUL
// with their line breaks made uniform. Reading stops as soon as the text can
// no longer fit the data area, so an endless file ends too.
std::string loadTextFile(const QString& path);

// Writes `bytes` to `path`, exactly and nothing else. The file is replaced as
// a whole once everything is written: when anything fails, a file that was
// there keeps its previous content and no new file is left behind.
void saveTextFile(const QString& path, std::string_view bytes);

}  // namespace normaprofil

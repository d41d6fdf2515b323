/*
 * Reads and writes the text files. loadTextFile reads in chunks into one growing string and stops
 * at the end of the file, at a chunk that holds a NUL, or once the string is longer than the data
 * area. It then makes the line breaks uniform and checks the size. saveTextFile writes through
 * QSaveFile, so the target changes only on commit.
 */
#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

#include "data_area.h"
#include "error_report.h"
#include "line_list.h"
#include "memo_text.h"

namespace normaprofil {
namespace {

const QString openFailedMessage = QStringLiteral("Ne peut ouvrir le fichier %1");
const QString readFailedMessage = QStringLiteral("Erreur de lecture dans le flux");
const QString createFailedMessage = QStringLiteral("Ne peut cr\u00E9er le fichier %1");
const QString writeFailedMessage = QStringLiteral("Erreur d'\u00E9criture dans le flux");

constexpr qint64 readChunk = qint64{1} << 20;

}  // namespace

std::string loadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw CommandError(openFailedMessage.arg(path));
    std::string bytes;
    for (;;) {
        const std::size_t old = bytes.size();
        // The string grows by a whole chunk for the read, then shrinks to the bytes actually read.
        bytes.resize(old + static_cast<std::size_t>(readChunk));
        const qint64 got = file.read(bytes.data() + old, readChunk);
        if (got < 0) throw CommandError(readFailedMessage);
        bytes.resize(old + static_cast<std::size_t>(got));
        if (got == 0) break;
        // Nothing from a NUL on reaches the data area, and a text already
        // longer than the data area cannot become shorter.
        if (std::memchr(bytes.data() + old, 0, static_cast<std::size_t>(got)) != nullptr) break;
        // The text read so far stays over the capacity, so fitsDataArea below rejects it.
        if (bytes.size() > dataAreaCapacity) break;
    }
    std::string text = uniformText(bytes);
    if (!fitsDataArea(text)) throw CommandError(fromCp1252(textTooLargeMessage));
    return text;
}

void saveTextFile(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw CommandError(createFailedMessage.arg(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.commit()) {
        // Discards the partly written file, so a file already at the path keeps its content.
        file.cancelWriting();
        throw CommandError(writeFailedMessage);
    }
}

}  // namespace normaprofil

/*
 * Converts between code page 1252 bytes and a text area's UTF-16 text, handing the character
 * mapping to the area_text functions. Each bytes-to-text conversion sizes its QString at one unit
 * per byte, lets the writer fill it, and truncates at the pointer the writer returns, because a CR
 * LF pair can come out as a single '\n'.
 */
#include "memo_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "area_text.h"

namespace normaprofil {
namespace {

// A view over the string's own UTF-16 units, with no copy, for the area_text functions that take
// std::u16string_view.
std::u16string_view units(QStringView text) { return {text.utf16(), static_cast<std::size_t>(text.size())}; }

}  // namespace

QString memoString(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    // The returned end pointer tells how many units were written; truncate drops the rest of the
    // buffer.
    out.truncate(window::writeAreaCharacters(start, bytes, window::AreaBreaks::lineFeed) - start);
    return out;
}

QString memoString(const LineList& lines) {
    // Sized from the list's total byte count, which is the same one-unit-per-byte bound as for
    // plain bytes.
    QString out(static_cast<qsizetype>(lines.textSize()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    char16_t* p = start;
    // Piece by piece gives the same: a CR LF never spans two pieces, since
    // a raw line holds none and separators are whole pieces.
    lines.writeText(
        [&p](std::string_view piece) { p = window::writeAreaCharacters(p, piece, window::AreaBreaks::lineFeed); });
    out.truncate(p - start);
    return out;
}

std::string memoBytes(QStringView raw) { return window::areaBytes(units(raw)); }

std::string cp1252Bytes(QStringView text) { return window::cp1252Bytes(units(text)); }

QString fromCp1252(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    // The same fill and truncate as memoString(bytes), but with AreaBreaks::crLf in place of
    // lineFeed.
    out.truncate(window::writeAreaCharacters(start, bytes, window::AreaBreaks::crLf) - start);
    return out;
}

// toRawText rather than toPlainText, so that the block and line separators reach memoBytes
// unchanged.
std::string memoText(const QPlainTextEdit& memo) { return memoBytes(memo.document()->toRawText()); }

void setMemoText(QPlainTextEdit& memo, std::string_view bytes) { memo.setPlainText(memoString(bytes)); }

void setMemoText(QPlainTextEdit& memo, const LineList& lines) { memo.setPlainText(memoString(lines)); }

}  // namespace normaprofil

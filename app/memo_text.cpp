#include "memo_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <array>

#include "cp1252.h"

namespace normaprofil {
namespace {

constexpr char unholdable = '?';

// Every code page 1252 character lies in the Basic Multilingual Plane.
const std::array<char16_t, 256>& byteToUtf16() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return table;
}

char byteOf(char32_t c) {
    const std::optional<unsigned char> byte = cp1252::fromUnicode(c);
    return byte ? static_cast<char>(*byte) : unholdable;
}

// Calls out(c) for each character of text, a surrogate pair being one.
template <class Out>
void forEachCharacter(QStringView text, Out&& out) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out(char32_t{u});
        }
    }
}


// Writes memoString(bytes) at p and returns its end.
char16_t* writeMemoCharacters(char16_t* p, std::string_view bytes) {
    const auto& table = byteToUtf16();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            *p++ = u'\n';
        } else {
            *p++ = table[b];
        }
    }
    return p;
}

}  // namespace

QString memoString(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    out.truncate(writeMemoCharacters(start, bytes) - start);
    return out;
}

QString memoString(const LineList& lines) {
    QString out(static_cast<qsizetype>(lines.textSize()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    char16_t* p = start;
    // Piece by piece gives the same: a CR LF never spans two pieces, since
    // a raw line holds none and separators are whole pieces.
    lines.writeText([&p](std::string_view piece) { p = writeMemoCharacters(p, piece); });
    out.truncate(p - start);
    return out;
}

std::string memoBytes(QStringView raw) {
    std::string out;
    out.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(raw.size()) / 16);
    forEachCharacter(raw, [&out](char32_t c) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            out += "\r\n";
        } else if (c == 0) {
            out += unholdable;  // a text area holds no NUL
        } else {
            out += byteOf(c);
        }
    });
    return out;
}

std::string cp1252Bytes(QStringView text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    forEachCharacter(text, [&out](char32_t c) { out += byteOf(c); });
    return out;
}

QString fromCp1252(std::string_view bytes) {
    const auto& table = byteToUtf16();
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (const char b : bytes) *p++ = table[static_cast<unsigned char>(b)];
    return out;
}

std::string memoText(const QPlainTextEdit& memo) { return memoBytes(memo.document()->toRawText()); }

void setMemoText(QPlainTextEdit& memo, std::string_view bytes) { memo.setPlainText(memoString(bytes)); }

void setMemoText(QPlainTextEdit& memo, const LineList& lines) { memo.setPlainText(memoString(lines)); }

}  // namespace normaprofil

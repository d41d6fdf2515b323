#pragma once
// A Qt text area's text as code page 1252 bytes, both ways, by the mapping
// of area_text.h.
//
// The bytes use CR LF as line break; the text area holds one block per raw
// line. A CR or an LF outside a CR LF pair cannot stand inside a block, so
// it shows as a line break (the texts that the commands load never hold one).

#include <QString>
#include <string>
#include <string_view>

#include "line_list.h"

class QPlainTextEdit;

namespace normaprofil {

// The bytes as text for a text area, with '\n' between lines.
QString memoString(std::string_view bytes);
// The same for the text of a line list, without building it.
QString memoString(const LineList& lines);
// The bytes of a text area's raw text, in which U+2029 separates blocks and
// U+2028 (a line break typed with Shift) breaks a line too.
std::string memoBytes(QStringView raw);
// Text such as the clipboard's as bytes: every character that the code page
// cannot hold becomes '?'.
std::string cp1252Bytes(QStringView text);
// Bytes to text, one character per byte.
QString fromCp1252(std::string_view bytes);

// The text of a text area, byte for byte.
std::string memoText(const QPlainTextEdit& memo);
// Replaces the text of a text area; the view goes to its top.
void setMemoText(QPlainTextEdit& memo, std::string_view bytes);
void setMemoText(QPlainTextEdit& memo, const LineList& lines);
// The line list over a text area's text.
inline LineList memoLines(const QPlainTextEdit& memo) { return LineList(memoText(memo)); }

}  // namespace normaprofil

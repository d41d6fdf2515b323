#pragma once
// Listings in and out: a file or standard input loaded as the data area
// loads it, and a result written to standard output or, atomically, to a file.

#include <stdexcept>
#include <string>

#include "line_list.h"

namespace normaprofil::cli {

// A file that could not be read or written; the message is one line of UTF-8.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a listing comes from: a path, or standard input for "-".
struct Source {
    std::string path;
    bool isStandardInput() const { return path == "-"; }
};

// The lines that loading the source puts into the data area: its bytes cut at
// the first NUL, with uniform line breaks. Throws FileError when the source
// cannot be opened or read, or when the text exceeds the data area.
LineList loadListing(const Source& source);

// Writes the text to standard output byte for byte; throws FileError.
void writeToStandardOutput(const LineList& text);

// Replaces `path` by the text without ever leaving it half written: the text
// goes to a temporary file in the same folder, reaches the disk, and is then
// renamed over `path`. On failure `path` is as it was. Throws FileError.
void writeFileAtomically(const std::string& path, const LineList& text);

}  // namespace normaprofil::cli

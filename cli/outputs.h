#pragma once
// What every mode of the converter does with its inputs and outputs: "-"
// for the standard streams, the file layer otherwise, and the rule that
// refuses two outputs that are one file before anything is written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.h"
#include "file_io.h"
#include "line_list.h"

namespace normaprofil::cli {

// An input named on the command line: a path, or standard input for "-".
LineList loadInput(const std::string& input);

// The text in blocks that the file layer writes as they come: a call
// through the sink for every line would cost more than the line's bytes.
files::ByteSource bytesOf(const LineList& text);

// Refuses a result larger than the data area takes: neither window nor
// converter could load it again.
void checkFitsCapacity(const LineList& result, const std::string& input);

// Saves to a file, or to standard output for "-".
void saveOutput(const std::string& path, const files::ByteSource& bytes);
void saveOutput(const std::string& path, std::string_view bytes);

// The outputs of one command, in the order in which they were named, that
// are one file (as their folders' file systems tell names apart) or both
// standard output: the first such pair, as the error that refuses the
// second. With `firstIsResult`, the first output is the listing's result
// (its clash is named so); the others are drawings. Empty paths are none.
std::optional<files::FileError> outputClash(files::FileIdentities& identities, const std::vector<std::string>& outputs,
                                            bool firstIsResult);

}  // namespace normaprofil::cli

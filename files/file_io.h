#pragma once
// Loading a listing and saving bytes, the same for the window and the
// converter. Every failure raises FileError.

#include <functional>
#include <string>
#include <string_view>

namespace normaprofil::files {

// Text as the data area takes it from a file: its bytes (code page 1252,
// unconverted) up to the first NUL, with every CR, LF and CR LF made CR LF.
// Reading stops once the text cannot fit the listing capacity, so an endless
// input (a device, a pipe) ends too.
std::string loadListing(const std::string& path);
std::string loadStandardInput();

// Bytes to write, handed to a sink in pieces of any size, in order. A save
// may ask for them twice (a second time to write in place).
using ByteSink = std::function<void(std::string_view)>;
using ByteSource = std::function<void(const ByteSink&)>;

// Writes the bytes to `path`, exactly and nothing else. An existing file is
// replaced as a whole: the bytes go to a temporary file beside it, reach the
// disk, and take its place, so a failed save leaves it as it was. The
// replacement keeps the file's permissions and, where allowed, its owner and
// group. A symbolic link is followed to its file (created when missing), and
// stays a link. A read-only file is refused, also to an administrator. Where
// the folder takes no new file but the file itself may be written, and for
// pipes and devices, the file is emptied and written in place.
void saveFile(const std::string& path, const ByteSource& bytes);
void saveFile(const std::string& path, std::string_view bytes);

// Writes the bytes to standard output.
void writeStandardOutput(const ByteSource& bytes);
void writeStandardOutput(std::string_view bytes);

// Removes the temporary file of a save under way, if there is one. Safe to
// call from a signal handler: a program that ends on a signal calls it first,
// so that an interrupted save leaves nothing behind.
void removeTemporaryFileAfterSignal() noexcept;

}  // namespace normaprofil::files

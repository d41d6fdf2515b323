#pragma once
// What the file layer needs of the operating system. One source file per
// system implements it (platform_posix.cpp, platform_win32.cpp); the rest of
// the layer is written against this alone. Paths are UTF-8 bytes.
//
// Every function that can fail returns the system's own error code (errno,
// GetLastError()), 0 on success; causeOf() turns a code into its words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "file_error.h"

namespace normaprofil::files::platform {

using ErrorCode = long;

// An open file: a descriptor or a HANDLE, held as an integer.
using Handle = std::intptr_t;
inline constexpr Handle noHandle = -1;

Cause causeOf(ErrorCode code);

// --- Reading ---

// Opens a file for reading only. A folder is refused (its code means "is a
// folder").
ErrorCode openForReading(const std::string& path, Handle& file);
Handle standardInput();
// Reads at most `size` bytes; `got` is 0 only at the end of the input.
// Interrupted and not-ready reads are retried.
ErrorCode readSome(Handle file, char* buffer, std::size_t size, std::size_t& got);
// The size of a regular file, or -1 for pipes, devices and the like.
std::int64_t sizeHint(Handle file);

// --- Writing ---

Handle standardOutput();
// Writes every byte, retrying short, interrupted and not-ready writes.
ErrorCode writeAll(Handle file, std::string_view bytes);
// Brings what was written to the disk; nothing to do for pipes and devices.
ErrorCode flush(Handle file);
// Closes a file that this layer opened; the code tells whether the last
// writes failed.
ErrorCode closeFile(Handle file);

// What stands at the place of a save.
enum class TargetKind { missing, regular, folder, other /* pipe, device: written in place */ };

struct Target {
    std::string path;  // where to write: symbolic links followed
    TargetKind kind = TargetKind::missing;
    // Why the existing file may not be written (0 when it may): its mode
    // bits or attribute say read-only, also to an administrator.
    ErrorCode writeRefusal = 0;
};

// Follows symbolic links from `path` to the file that they name, also when
// it does not exist yet; a loop gives the code of too many links.
ErrorCode inspectTarget(const std::string& path, Target& target);

// A new file beside the target, under a name of its own (".normaprofil-..."),
// open for writing.
struct Temporary {
    Handle file = noHandle;
    std::string path;
};

// Creates the temporary file in the target's folder, with the permissions,
// owner and group of the target where it exists and where allowed, else
// those of a new file. Until it is replaced or discarded, it is the one that
// removeTemporaryAfterSignal() removes.
ErrorCode createTemporaryBeside(const Target& target, Temporary& temporary);
// Puts the temporary file, written and closed, in the target's place in one
// step, and makes the change durable.
ErrorCode replaceWithTemporary(Temporary& temporary, const Target& target);
// Closes and removes the temporary file after a failure.
void discardTemporary(Temporary& temporary);
// Async-signal-safe: removes the temporary file of a save under way.
void removeTemporaryAfterSignal() noexcept;

// Opens the target for writing in place: created or emptied.
ErrorCode openInPlace(const Target& target, Handle& file);

}  // namespace normaprofil::files::platform

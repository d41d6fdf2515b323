#pragma once
// Saves that write a file as it stands, without a temporary file.

#include <string>

#include "file_io.h"
#include "platform.h"

namespace normaprofil::files {

// Writes a pipe or a device, which has no old content to keep.
void writeToDevice(const std::string& path, const platform::Target& target, const ByteSource& bytes);

// Writes a regular file over its old bytes, for a file that cannot be
// replaced, so that no failure that the program sees leaves it cut: the
// space is reserved first, the old bytes that the new ones cover are kept,
// the new ones are written from the start and reach the disk, and the file
// is cut to its new length last. A failed write puts the old bytes back.
// The termination signals wait meanwhile.
void updateInPlace(const std::string& path, const platform::Target& target, const ByteSource& bytes);

}  // namespace normaprofil::files

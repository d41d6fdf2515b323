#pragma once
// Writing the bytes of a save to an open file.

#include "file_io.h"
#include "platform.h"

namespace normaprofil::files {

// Hands the bytes to the file in writes of writeSize; the first failure
// ends the writing and is the result.
platform::ErrorCode writeBytes(platform::Handle file, const ByteSource& bytes);

// The number of bytes that the source gives.
std::int64_t sizeOf(const ByteSource& bytes);

}  // namespace normaprofil::files

#pragma once
// The choice of how a save reaches its target, shared by the single save
// and the batch.

#include <string>

#include "file_io.h"
#include "platform.h"

namespace normaprofil::files {

// Whether a file put in the target's place is the one that every name of it
// sees: not for a file with other names, nor for one with no path.
inline bool replacementReaches(const platform::Target& target) { return !target.hardLinked && !target.kernelLink; }

// Saves to a target that the caller inspected, as saveFile does.
void saveTo(const std::string& path, const platform::Target& target, const ByteSource& bytes);

}  // namespace normaprofil::files

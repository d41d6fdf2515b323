#pragma once
// What tells one file from another, whatever its path spells.

#include <cstdint>
#include <string>

namespace normaprofil::files {

// The device and the file's number (on Windows the volume's serial number
// and the file's index), links followed. For a file that does not exist
// yet, those of its folder and its name.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::string name;  // empty for a file that exists

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace normaprofil::files

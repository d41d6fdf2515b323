#pragma once
// What tells one file from another, whatever its path spells.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace normaprofil::files {

// How a folder's file system takes one name for another: letters that
// differ only in case (ASCII ones, and the others), trailing dots and
// trailing spaces, which it drops.
struct NameRules {
    bool asciiCase = false;
    bool otherCase = false;
    bool trailingDots = false;
    bool trailingSpaces = false;

    bool operator==(const NameRules&) const = default;
};

// A file, existing or not yet: the folder that holds it (links followed)
// and its name there as the path spells it; and where it exists, the file
// itself (on Windows the volume's serial number and the file's index). Two
// identities are one file when they name it alike in one folder, as that
// folder's file system tells names apart, or when they are one existing
// file (hard links; on Windows, any spelling that reaches it): see
// FileIdentities::same.
struct FileIdentity {
    std::uint64_t folderDevice = 0;
    std::uint64_t folder = 0;
    std::string name;  // empty where the folder is not told
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t file = 0;
};

// The rules of each folder met, by its device and number: found once a folder.
using NameRulesByFolder = std::map<std::pair<std::uint64_t, std::uint64_t>, NameRules>;

}  // namespace normaprofil::files

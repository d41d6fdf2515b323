// Telling files apart by what the file system makes of their paths.

#include <utility>

#include "file_io.h"
#include "platform.h"
#include "temporary_file.h"

namespace normaprofil::files {

// The first output in a folder, keyed by its device and folder, makes the probe that finds how
// names fold there, and later outputs in that folder reuse those rules. A target without a name
// skips the probe.
std::optional<FileIdentity> FileIdentities::ofOutput(const std::string& path) {
    FileIdentity identity;
    platform::Target target;
    if (platform::identify(path, identity, target) != 0) return std::nullopt;
    if (identity.name.empty()) return identity;
    const std::pair key{identity.folderDevice, identity.folder};
    if (!rules_.contains(key)) rules_.emplace(key, platform::nameRulesOf(target, freshTemporaryName()));
    return identity;
}

std::optional<FileIdentity> FileIdentities::ofInput(const std::string& path) {
    FileIdentity identity;
    platform::Target target;
    if (platform::identify(path, identity, target) != 0) return std::nullopt;
    return identity;
}

bool FileIdentities::same(const FileIdentity& a, const FileIdentity& b) const {
    if (a.exists && b.exists && a.device == b.device && a.file == b.file) return true;
    // Otherwise two identities are one file only when they name the same folder and their names
    // match once folded by that folder's rules. Where no output has probed the folder, the usual
    // rules are used.
    if (a.name.empty() || b.name.empty() || a.folderDevice != b.folderDevice || a.folder != b.folder) return false;
    const auto found = rules_.find({a.folderDevice, a.folder});
    const NameRules rules = found != rules_.end() ? found->second : platform::usualNameRules();
    return platform::foldedName(a.name, rules) == platform::foldedName(b.name, rules);
}

}  // namespace normaprofil::files

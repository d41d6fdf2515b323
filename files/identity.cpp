// Telling files apart by what the file system makes of their paths.

#include <utility>

#include "file_io.h"
#include "platform.h"
#include "temporary_file.h"

namespace normaprofil::files {

std::optional<FileIdentity> FileIdentities::of(const std::string& path) {
    FileIdentity identity;
    platform::Target target;
    if (platform::identify(path, identity, target) != 0) return std::nullopt;
    if (identity.name.empty()) return identity;
    const std::pair key{identity.folderDevice, identity.folder};
    auto rules = rules_.find(key);
    if (rules == rules_.end()) rules = rules_.emplace(key, platform::nameRulesOf(target, freshTemporaryName())).first;
    identity.name = platform::foldedName(identity.name, rules->second);
    return identity;
}

std::optional<FileIdentity> identityOf(const std::string& path) { return FileIdentities().of(path); }

}  // namespace normaprofil::files

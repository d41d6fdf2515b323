// Telling files apart by what the file system makes of their paths.

#include <utility>

#include "file_io.h"
#include "platform.h"
#include "temporary_file.h"

namespace normaprofil::files {

std::optional<FileIdentity> FileIdentities::ofOutput(const std::string& path) {
    FileIdentity identity;
    platform::Target target;
    if (platform::identify(path, identity, target) != 0) return std::nullopt;
    if (identity.name.empty()) return identity;
    const std::pair key{identity.folderDevice, identity.folder};
    auto rules = rules_.find(key);
    if (rules == rules_.end()) rules = rules_.emplace(key, platform::nameRulesOf(target, freshTemporaryName())).first;
    identity.folded = platform::foldedName(identity.name, rules->second);
    return identity;
}

std::optional<FileIdentity> FileIdentities::ofInput(const std::string& path) {
    FileIdentity identity;
    platform::Target target;
    if (platform::identify(path, identity, target) != 0) return std::nullopt;
    fold(identity);
    return identity;
}

const NameRules* FileIdentities::rulesOf(const FileIdentity& identity) const {
    const auto found = rules_.find({identity.folderDevice, identity.folder});
    return found == rules_.end() ? nullptr : &found->second;
}

void FileIdentities::fold(FileIdentity& identity) const {
    if (!identity.folded.empty() || identity.name.empty()) return;
    if (const NameRules* rules = rulesOf(identity)) identity.folded = platform::foldedName(identity.name, *rules);
}

bool FileIdentities::same(const FileIdentity& a, const FileIdentity& b) const {
    if (a.exists && b.exists && a.device == b.device && a.file == b.file) return true;
    if (a.name.empty() || b.name.empty() || a.folderDevice != b.folderDevice || a.folder != b.folder) return false;
    if (a.name == b.name) return true;
    const NameRules* found = rulesOf(a);
    const NameRules rules = found != nullptr ? *found : platform::usualNameRules();
    if (rules == NameRules{}) return false;
    const auto folded = [&rules](const FileIdentity& id) {
        return id.folded.empty() ? platform::foldedName(id.name, rules) : id.folded;
    };
    return folded(a) == folded(b);
}

}  // namespace normaprofil::files

// What tells files apart on POSIX systems: their numbers, and the names
// that a folder's file system takes for one another (a FAT stick folds
// case, a case-insensitive ext4 folder too).

#include <cerrno>
#include <clocale>
#include <cwctype>
#include <string>

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "open_folder.h"
#include "platform.h"
#include "utf8.h"

namespace normaprofil::files::platform {
namespace {

using posix::descriptorOf;
using posix::fd;

bool exists(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether the file system takes `other` for `made`, a file just made.
bool takenFor(int folder, const std::string& made, const std::string& other) {
    return exists(folder, other) && exists(folder, made);
}

// The upper case of a character beyond ASCII, by the C library's Unicode
// tables; the character itself where they are not at hand.
char32_t upperCase(char32_t c) {
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode == static_cast<locale_t>(nullptr)) return c;
    return static_cast<char32_t>(::towupper_l(static_cast<wint_t>(c), unicode));
}

}  // namespace

ErrorCode identify(const std::string& path, FileIdentity& identity, Target& target) {
    if (const auto code = inspectTarget(path, target)) return code;
    // Folders, pipes and devices are not files that a write could spoil.
    if (target.kind == TargetKind::folder || target.kind == TargetKind::other) return EINVAL;
    identity = FileIdentity{};
    struct stat info {};
    if (target.kind == TargetKind::descriptor) {
        if (::fstat(fd(target.descriptor), &info) != 0) return errno;
        if (!S_ISREG(info.st_mode)) return EINVAL;
    } else {
        struct stat folder {};
        if (::fstat(target.folder->descriptor, &folder) != 0) return errno;
        identity.folderDevice = static_cast<std::uint64_t>(folder.st_dev);
        identity.folder = static_cast<std::uint64_t>(folder.st_ino);
        identity.name = target.name;
        if (target.kind == TargetKind::missing) return 0;
        if (::fstatat(target.folder->descriptor, target.name.c_str(), &info,
                      target.kernelLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
            return errno;
        }
    }
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.file = static_cast<std::uint64_t>(info.st_ino);
    return 0;
}

NameRules usualNameRules() { return NameRules{}; }

NameRules nameRulesOf(const Target& target, const std::string& probe) {
    NameRules rules = usualNameRules();
    const int folder = descriptorOf(target);
    const TerminationHeld held;
    // An ASCII name first: some file systems refuse any other (FAT through
    // FUSE takes ASCII alone).
    const std::string made = probe + "-a";
    const int file = ::openat(folder, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (file < 0) return rules;
    ::close(file);
    rules.asciiCase = takenFor(folder, made, probe + "-A");
    rules.trailingDots = takenFor(folder, made, made + ".");
    rules.trailingSpaces = takenFor(folder, made, made + " ");
    ::unlinkat(folder, made.c_str(), 0);
    // "é" against "É".
    const std::string accented = probe + "-\xC3\xA9";
    const int other = ::openat(folder, accented.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (other >= 0) {
        ::close(other);
        rules.otherCase = takenFor(folder, accented, probe + "-\xC3\x89");
        ::unlinkat(folder, accented.c_str(), 0);
    }
    return rules;
}

std::string foldedName(std::string_view name, const NameRules& rules) {
    while (!name.empty() &&
           ((rules.trailingDots && name.back() == '.') || (rules.trailingSpaces && name.back() == ' ')))
        name.remove_suffix(1);
    if (!rules.asciiCase && !rules.otherCase) return std::string(name);
    std::string folded;
    for (std::size_t i = 0; i < name.size();) {
        const text::Utf8Character c = text::utf8Character(name.substr(i));
        // A byte that starts no valid character stays as it is.
        if (c.length == 0) {
            folded += name[i++];
            continue;
        }
        if (c.value < 0x80) {
            folded += rules.asciiCase && c.value >= 'a' && c.value <= 'z' ? static_cast<char>(c.value - 0x20)
                                                                          : static_cast<char>(c.value);
        } else {
            text::appendUtf8(folded, rules.otherCase ? upperCase(c.value) : c.value);
        }
        i += c.length;
    }
    return folded;
}

}  // namespace normaprofil::files::platform

// What a replaced file carries over to the file that takes its place on
// POSIX systems: owner, group, mode, extended attributes and access
// control list.

#include <cerrno>
#include <string>

#include <sys/stat.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include "open_folder.h"
#include "platform.h"

namespace normaprofil::files::platform {
namespace {

using posix::descriptorOf;
using posix::fd;

// Gives the new file the owner, group and permissions of the one that it
// replaces, as far as the user may: owner and group together, else the group
// alone. A set-user or set-group bit is kept only with its owner or group.
void copyOwnerAndMode(int descriptor, const struct stat& old) {
    bool ownerKept = true;
    bool groupKept = true;
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        ownerKept = false;
        groupKept = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
    }
    mode_t mode = old.st_mode & 07777;
    if (!ownerKept) mode &= ~static_cast<mode_t>(S_ISUID);
    if (!groupKept) mode &= ~static_cast<mode_t>(S_ISGID);
    // A file system without permissions refuses; the file keeps a new file's.
    static_cast<void>(::fchmod(descriptor, mode));
}

#ifdef __linux__
// The extended attributes of the file that a save replaces, read through
// a descriptor of it: a readable one, or for a file that the user may not
// read, a path descriptor reached through /proc.
class AttributeSource {
public:
    explicit AttributeSource(const Target& target) {
        const int folder = descriptorOf(target);
        descriptor_ = ::openat(folder, target.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ >= 0 || errno != EACCES) return;
        pathOnly_ = ::openat(folder, target.name.c_str(), posix::pathOnly | O_NOFOLLOW | O_CLOEXEC);
        if (pathOnly_ >= 0) path_ = "/proc/self/fd/" + std::to_string(pathOnly_);
    }
    AttributeSource(const AttributeSource&) = delete;
    AttributeSource& operator=(const AttributeSource&) = delete;
    ~AttributeSource() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (pathOnly_ >= 0) ::close(pathOnly_);
    }

    bool open() const { return descriptor_ >= 0 || pathOnly_ >= 0; }
    ssize_t list(char* names, std::size_t size) const {
        return descriptor_ >= 0 ? ::flistxattr(descriptor_, names, size) : ::listxattr(path_.c_str(), names, size);
    }
    ssize_t get(const char* name, void* value, std::size_t size) const {
        return descriptor_ >= 0 ? ::fgetxattr(descriptor_, name, value, size)
                                : ::getxattr(path_.c_str(), name, value, size);
    }

private:
    int descriptor_ = -1;
    int pathOnly_ = -1;
    std::string path_;
};
#endif

// Copies every extended attribute that the user can see, the access control
// list (system.posix_acl_access) among them; false when one is refused.
bool copyExtendedAttributes(int descriptor, const Target& from) {
#ifdef __linux__
    const AttributeSource source(from);
    if (!source.open()) return false;
    std::string names;
    for (;;) {
        const ssize_t size = source.list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;  // a file system without them
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = source.list(names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return false;  // grew meanwhile: again
    }
    std::string value;
    for (std::size_t at = 0, end; at < names.size() && (end = names.find('\0', at)) != std::string::npos;
         at = end + 1) {
        const char* name = names.c_str() + at;
        const ssize_t size = source.get(name, nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = source.get(name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
    }
#else
    static_cast<void>(descriptor);
    static_cast<void>(from);
#endif
    return true;
}

}  // namespace

bool copyTargetAttributes(Handle file, const std::string&, const Target& target) {
    struct stat old {};
    if (target.kind != TargetKind::regular ||
        ::fstatat(descriptorOf(target), target.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        return true;
    }
    copyOwnerAndMode(fd(file), old);
    // After the mode: an access control list sets the group bits itself.
    return copyExtendedAttributes(fd(file), target);
}

}  // namespace normaprofil::files::platform

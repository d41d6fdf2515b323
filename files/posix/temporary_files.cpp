// The new file of a save beside its target on POSIX systems, until it takes
// the target's place: made, named, renamed, brought to the disk, removed.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include "open_folder.h"
#include "platform.h"

namespace normaprofil::files::platform {

using posix::descriptorOf;
using posix::fd;
using posix::readableFolder;

const ErrorCode alreadyExistsCode = EEXIST;
const ErrorCode permissionDeniedCode = EACCES;

ErrorCode folderRefusal(const Target& target, bool& appendOnly) {
    appendOnly = false;
#ifdef __linux__
    const int folder = readableFolder(target);
    if (folder < 0) return 0;  // the file's creation says why
    int flags = 0;
    const bool known = ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(folder);
    if (!known) return 0;
    if ((flags & FS_IMMUTABLE_FL) != 0) return EPERM;
    appendOnly = (flags & FS_APPEND_FL) != 0;
    // Nothing there can be replaced, and a temporary name never removed.
    if (appendOnly && target.kind != TargetKind::missing) return EPERM;
#else
    static_cast<void>(target);
#endif
    return 0;
}

ErrorCode createUnnamedBeside(const Target& target, Handle& file) {
#if defined(__linux__) && defined(O_TMPFILE)
    // It gets its name through /proc, the one way open to every user.
    if (::access("/proc/self/fd", X_OK) != 0) return EOPNOTSUPP;
    // A new file's permissions: those that the umask leaves.
    const int descriptor = ::openat(descriptorOf(target), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        file = descriptor;
        return 0;
    }
    // Older kernels take O_TMPFILE for O_DIRECTORY and say EISDIR.
    return errno == EISDIR || errno == EINVAL || errno == ENOSYS ? EOPNOTSUPP : errno;
#else
    static_cast<void>(target);
    static_cast<void>(file);
    return EOPNOTSUPP;
#endif
}

ErrorCode createNamed(const Target& target, const std::string& name, Handle& file) {
    const int descriptor =
        ::openat(descriptorOf(target), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) return errno;
    file = descriptor;
    return 0;
}

ErrorCode nameUnnamed(const Target& target, Handle file, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd(file));
    return ::linkat(AT_FDCWD, self.c_str(), descriptorOf(target), name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

ErrorCode finishTemporary(Handle&) { return 0; }

ErrorCode renameOver(const Target& target, const std::string& name) {
    const int folder = descriptorOf(target);
    return ::renameat(folder, name.c_str(), folder, target.name.c_str()) == 0 ? 0 : errno;
}

void syncFolderOf(const Target& target) {
    // Makes a rename or a new name durable; the file is complete either way.
    const int folder = readableFolder(target);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

ErrorCode syncTogether(const Handle* files, std::size_t count) {
#ifdef __linux__
    std::vector<dev_t> synced;
    for (std::size_t k = 0; k < count; ++k) {
        struct stat info {};
        if (::fstat(fd(files[k]), &info) != 0) return errno;
        if (std::find(synced.begin(), synced.end(), info.st_dev) != synced.end()) continue;
        if (::syncfs(fd(files[k])) != 0) return errno;
        synced.push_back(info.st_dev);
    }
#else
    for (std::size_t k = 0; k < count; ++k) {
        if (const auto code = flush(files[k])) return code;
    }
#endif
    return 0;
}

bool mayReplace(const Target& target) {
    if (target.kind != TargetKind::regular) return true;
    struct stat folder {};
    struct stat file {};
    if (::fstat(descriptorOf(target), &folder) != 0 ||
        ::fstatat(descriptorOf(target), target.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
        return true;
    }
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) == 0 || user == file.st_uid || user == folder.st_uid;
}

std::size_t freeDescriptors(std::size_t enough) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur == RLIM_INFINITY) return enough;
    const auto below = static_cast<std::size_t>(limit.rlim_cur);
    // Descriptors handed over by the caller count against the limit too:
    // those that the kernel lists, where it lists them.
    if (DIR* list = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(list);
        std::size_t open = 0;
        while (const dirent* entry = ::readdir(list)) {
            char* end = nullptr;
            const unsigned long number = std::strtoul(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && number < below && static_cast<long>(number) != own) ++open;
        }
        ::closedir(list);
        return below > open ? below - open : 0;
    }
    // Else the lowest ones probed, until as many as asked are free.
    std::size_t free = 0;
    for (std::size_t descriptor = 0; descriptor < below && free < enough; ++descriptor) {
        if (::fcntl(static_cast<int>(descriptor), F_GETFD) == -1) ++free;
    }
    return free;
}

void removeTemporary(const Target& target, const std::string& name) {
    // In a folder with the sticky bit, a file given away to the replaced
    // file's owner is no longer ours to remove: take it back first.
    const int folder = descriptorOf(target);
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno == EPERM &&
        ::fchownat(folder, name.c_str(), ::geteuid(), static_cast<gid_t>(-1), AT_SYMLINK_NOFOLLOW) == 0) {
        ::unlinkat(folder, name.c_str(), 0);
    }
}

}  // namespace normaprofil::files::platform

// The file layer on POSIX systems.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"
#include "termination_signals.h"

namespace normaprofil::files::platform {

// A folder held open for the steps of a save. O_PATH asks for no right to
// read it: the user may search a folder that he may not list.
struct OpenFolder {
    explicit OpenFolder(int opened) : descriptor(opened) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() { ::close(descriptor); }

    const int descriptor;
};

namespace {

// The kernel's own limit on links followed in one path.
constexpr int maxLinks = 40;

int fd(Handle file) { return static_cast<int>(file); }

// Waits until a descriptor opened without blocking (by whoever handed it
// over) is ready, instead of failing with EAGAIN.
void waitUntilReady(int descriptor, short events) {
    pollfd ready{descriptor, events, 0};
    while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

// The temporary file of the save under way, for a signal handler to
// remove: its folder and its name in static storage, valid while
// `pendingSet` is 1. They are written with the termination signals held, so
// a handler never sees them half written.
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile std::sig_atomic_t pendingSet = 0;

// The holds taken, and the signal mask from before the first.
int holds = 0;
sigset_t maskBeforeHolds;

#ifdef O_PATH
constexpr int pathOnly = O_PATH;
#else
constexpr int pathOnly = O_RDONLY;
#endif

using Folder = std::shared_ptr<const OpenFolder>;

int descriptorOf(const Target& target) { return target.folder ? target.folder->descriptor : AT_FDCWD; }

// Opens the folder `name` in `from` (AT_FDCWD for the working folder);
// the kernel follows a link only where `follow` says.
ErrorCode openFolder(int from, const char* name, bool follow, Folder& folder) {
    const int descriptor = ::openat(from, name, pathOnly | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (descriptor < 0) return errno;
    folder = std::make_shared<const OpenFolder>(descriptor);
    return 0;
}

// A readable descriptor of a held folder, for what a mere path descriptor
// cannot do (flush it, read its attributes); -1 when the user may not read it.
int readableFolder(const Target& target) {
    return ::openat(descriptorOf(target), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether a folder's links are the kernel's: in /proc a link is no path to
// read, and the kernel alone follows it (a descriptor, pipe:[...], a file
// without a name).
bool isKernelFolder(int folder) {
#ifdef __linux__
    struct statfs info {};
    return ::fstatfs(folder, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
#else
    static_cast<void>(folder);
    return false;
#endif
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a folder of /proc is the program's own list of descriptors: the
// same folder as "self/fd" or "thread-self/fd" of that /proc, wherever
// it is mounted.
bool isOwnDescriptorFolder(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) return false;
    for (const char* own : {"../../self/fd", "../../../../thread-self/fd"}) {
        struct stat other {};
        if (::fstatat(folder, own, &other, 0) == 0 && sameFile(info, other)) return true;
    }
    return false;
}

// The names of a path in order; a final slash asks for a folder, as a
// final "." does.
void prependNames(std::deque<std::string>& names, std::string_view path) {
    std::deque<std::string> split;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) split.emplace_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (path.ends_with('/')) split.emplace_back(".");
    names.insert(names.begin(), split.begin(), split.end());
}

ErrorCode readLink(int folder, const std::string& name, std::size_t sizeHint, std::string& content) {
    content.assign(sizeHint + 256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), content.data(), content.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < content.size()) {
            content.resize(static_cast<std::size_t>(n));
            return 0;
        }
        content.resize(content.size() * 2);  // grew meanwhile
    }
}

// The descriptor that a name in the program's own list of descriptors
// stands for; EBADF, as its use would say, when it is not open.
ErrorCode ownDescriptor(const std::string& name, Target& target) {
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return ENOENT;
    const int descriptor = std::stoi(name);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return errno;
    target.kind = S_ISDIR(info.st_mode) ? TargetKind::folder : TargetKind::descriptor;
    target.descriptor = descriptor;
    return 0;
}

// What the kernel reaches through one of its own links in `folder`:
// another process's open file, the program's folders, its executable.
ErrorCode throughKernelLink(Target& target) {
    const int folder = descriptorOf(target);
    struct stat info {};
    if (::fstatat(folder, target.name.c_str(), &info, 0) != 0) return errno;
    target.kernelLink = true;
    if (S_ISDIR(info.st_mode)) {
        target.kind = TargetKind::folder;
        return 0;
    }
    target.kind = S_ISREG(info.st_mode) ? TargetKind::regular : TargetKind::other;
    if ((info.st_mode & 0222) == 0) target.writeRefusal = EACCES;
    else if (::faccessat(folder, target.name.c_str(), W_OK, AT_EACCESS) != 0) target.writeRefusal = errno;
    return 0;
}

// Walks `path` from `start` (the working folder when null) one name at a
// time, as the kernel does: each folder is opened from the one before, a
// symbolic link is read and its names walked from its own folder (from the
// root when it starts with "/"), a link of /proc is left to the kernel.
// Ends at the last name, in the folder that holds it.
ErrorCode walk(Folder start, std::string_view path, Target& target) {
    if (path.empty()) return ENOENT;
    Folder folder = std::move(start);
    const auto restartAt = [&folder](std::string_view from) -> ErrorCode {
        if (from.starts_with('/')) return openFolder(AT_FDCWD, "/", true, folder);
        if (!folder) return openFolder(AT_FDCWD, ".", true, folder);
        return 0;
    };
    if (const auto code = restartAt(path)) return code;
    std::deque<std::string> names;
    prependNames(names, path);
    if (names.empty()) names.emplace_back(".");  // the root itself
    std::string content;
    for (int links = 0;;) {
        std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        struct stat info {};
        if (::fstatat(folder->descriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) return errno;
            // In the program's own list of descriptors, a missing name is a
            // descriptor that is not open.
            if (isKernelFolder(folder->descriptor) && isOwnDescriptorFolder(folder->descriptor)) {
                return ownDescriptor(name, target);
            }
            target.kind = TargetKind::missing;
            target.folder = std::move(folder);
            target.name = std::move(name);
            return 0;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > maxLinks) return ELOOP;
            if (isKernelFolder(folder->descriptor)) {
                if (last && isOwnDescriptorFolder(folder->descriptor)) return ownDescriptor(name, target);
                if (last) {
                    target.folder = std::move(folder);
                    target.name = std::move(name);
                    return throughKernelLink(target);
                }
                if (const auto code = openFolder(folder->descriptor, name.c_str(), true, folder)) return code;
                continue;
            }
            if (const auto code = readLink(folder->descriptor, name, static_cast<std::size_t>(info.st_size), content))
                return code;
            if (content.empty()) return ENOENT;
            if (const auto code = restartAt(content)) return code;
            prependNames(names, content);
            continue;
        }
        if (!last) {
            if (!S_ISDIR(info.st_mode)) return ENOTDIR;
            if (name == ".") continue;
            if (const auto code = openFolder(folder->descriptor, name.c_str(), false, folder)) return code;
            continue;
        }
        target.folder = std::move(folder);
        target.name = std::move(name);
        if (S_ISDIR(info.st_mode)) {
            target.kind = TargetKind::folder;
            return 0;
        }
        target.kind = S_ISREG(info.st_mode) ? TargetKind::regular : TargetKind::other;
        target.hardLinked = S_ISREG(info.st_mode) && info.st_nlink > 1;
        // An administrator could write a file that no one may write: its
        // mode bits say read-only, and that holds for everyone.
        if ((info.st_mode & 0222) == 0) target.writeRefusal = EACCES;
        else if (::faccessat(target.folder->descriptor, target.name.c_str(), W_OK, AT_EACCESS) != 0)
            target.writeRefusal = errno;
        return 0;
    }
}

// The folder part of a path: all up to its last slash, which it keeps.
std::string folderPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder that `folderPath` names, links followed; the working folder
// for an empty one.
ErrorCode openFolderPath(const std::string& folderPath, Folder& folder) {
    if (folderPath.empty()) return openFolder(AT_FDCWD, ".", true, folder);
    Target reached;
    if (const auto code = walk(nullptr, folderPath, reached)) return code;
    if (reached.kind == TargetKind::missing) return ENOENT;
    if (reached.kind != TargetKind::folder) return ENOTDIR;
    // One of the program's own descriptors that is a folder.
    if (!reached.folder) return openFolder(fd(reached.descriptor), ".", true, folder);
    return openFolder(reached.folder->descriptor, reached.name.c_str(), reached.kernelLink, folder);
}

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
        pathOnly_ = ::openat(folder, target.name.c_str(), pathOnly | O_NOFOLLOW | O_CLOEXEC);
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

// Opens the target itself: a link found there since it was inspected is
// refused, but one that only the kernel follows is followed.
ErrorCode openTarget(const Target& target, int flags, int& descriptor) {
    descriptor = ::openat(descriptorOf(target), target.name.c_str(),
                          flags | O_NOCTTY | O_CLOEXEC | (target.kernelLink ? 0 : O_NOFOLLOW));
    return descriptor < 0 ? errno : 0;
}

}  // namespace

Cause causeOf(ErrorCode code) {
    switch (code) {
    case 0: return Cause::none;
    case EACCES:
    case EPERM: return Cause::permissionDenied;
    case ENOENT: return Cause::notFound;
    case ENOSPC: return Cause::diskFull;
    case EDQUOT: return Cause::quotaExceeded;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return Cause::tryAgain;
    case ENXIO:
    case ENODEV: return Cause::noDevice;
    case ELOOP: return Cause::linkLoop;
    case ENAMETOOLONG: return Cause::nameTooLong;
    case EROFS: return Cause::readOnlyFileSystem;
    case ETXTBSY: return Cause::fileBusy;
    case EISDIR: return Cause::isFolder;
    case ENOTDIR: return Cause::notFolder;
    case EFBIG:
    case EOVERFLOW: return Cause::fileTooLarge;
    case EIO: return Cause::inputOutput;
    case EMFILE:
    case ENFILE: return Cause::tooManyOpenFiles;
    case ENOMEM: return Cause::outOfMemory;
    case EPIPE: return Cause::pipeClosed;
    case EBADF: return Cause::badDescriptor;
    case EEXIST: return Cause::alreadyExists;
    case EBUSY: return Cause::resourceBusy;
    case EINVAL:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    case ENOTSUP:
#endif
    case EXDEV: return Cause::notSupported;
    case ESTALE: return Cause::staleFile;
    default: return Cause::other;
    }
}

ErrorCode openForReading(const std::string& path, Handle& file) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return errno;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return EISDIR;
    }
    file = descriptor;
    return 0;
}

Handle standardInput() { return STDIN_FILENO; }
Handle standardOutput() { return STDOUT_FILENO; }
Handle standardError() { return STDERR_FILENO; }

ErrorCode readSome(Handle file, char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(fd(file), buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) waitUntilReady(fd(file), POLLIN);
        else if (errno != EINTR) return errno;
    }
}

std::int64_t sizeHint(Handle file) {
    struct stat info {};
    if (::fstat(fd(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

ErrorCode writeAll(Handle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd(file), bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n == 0) {
            return ENOSPC;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waitUntilReady(fd(file), POLLOUT);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

ErrorCode flush(Handle file) {
    struct stat info {};
    if (::fstat(fd(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return ::fsync(fd(file)) == 0 ? 0 : errno;
}

ErrorCode closeFile(Handle file) {
    if (file == noHandle) return 0;
    // After an interrupted close the descriptor is gone all the same.
    return ::close(fd(file)) == 0 || errno == EINTR ? 0 : errno;
}

ErrorCode inspectTarget(const std::string& path, Target& target, HeldFolders* held) {
    target = Target{};
    target.path = path;
    // A path that ends with a slash names a folder, not a file in one.
    if (held == nullptr || path.empty() || path.ends_with('/')) return walk(nullptr, path, target);
    const std::string folderPath = folderPart(path);
    auto found = held->find(folderPath);
    if (found == held->end()) {
        Folder folder;
        if (const auto code = openFolderPath(folderPath, folder)) return code;
        found = held->emplace(folderPath, std::move(folder)).first;
    }
    return walk(found->second, std::string_view(path).substr(folderPath.size()), target);
}

ErrorCode identify(const std::string& path, FileIdentity& identity) {
    Target target;
    if (const auto code = inspectTarget(path, target)) return code;
    // Folders, pipes and devices are not files that a write could spoil.
    if (target.kind == TargetKind::folder || target.kind == TargetKind::other) return EINVAL;
    struct stat info {};
    if (target.kind == TargetKind::descriptor) {
        if (::fstat(fd(target.descriptor), &info) != 0) return errno;
        if (!S_ISREG(info.st_mode)) return EINVAL;
    } else if (target.kind == TargetKind::missing) {
        if (::fstat(target.folder->descriptor, &info) != 0) return errno;
    } else if (::fstatat(target.folder->descriptor, target.name.c_str(), &info,
                         target.kernelLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        return errno;
    }
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.file = static_cast<std::uint64_t>(info.st_ino);
    identity.name = target.kind == TargetKind::missing ? target.name : std::string();
    return 0;
}

const char* const pathSeparators = "/";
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

void rememberTemporary(const Target& target, const std::string& name) {
    pendingSet = 0;
    if (name.size() >= sizeof pendingName) return;
    pendingFolder = descriptorOf(target);
    std::memcpy(pendingName, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pendingSet = 1;
}

void forgetTemporary() { pendingSet = 0; }

void removeTemporaryAfterSignal() noexcept {
    if (pendingSet) ::unlinkat(pendingFolder, pendingName, 0);
}

ErrorCode openInPlace(const Target& target, Handle& file) {
    int descriptor = -1;
    if (const auto code = openTarget(target, O_WRONLY, descriptor)) return code;
    file = descriptor;
    return 0;
}

ErrorCode openForUpdate(const Target& target, Handle& file, std::int64_t& size) {
    int descriptor = -1;
    if (const auto code = openTarget(target, O_RDWR, descriptor)) return code;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(descriptor);
        return code;
    }
    file = descriptor;
    size = static_cast<std::int64_t>(info.st_size);
    return 0;
}

ErrorCode reserveSpace(Handle file, std::int64_t size) {
    // The limit that a write past it would meet, checked here since a
    // reservation that keeps the length is not held to it.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(limit.rlim_cur)) {
        return EFBIG;
    }
    if (size == 0) return 0;
#ifdef __linux__
    for (;;) {
        if (::fallocate(fd(file), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
        if (errno == EINTR) continue;
        // No reservation on this file system: the write finds out.
        if (errno == EOPNOTSUPP || errno == ENOSYS) return 0;
        return errno;
    }
#else
    static_cast<void>(file);
    return 0;
#endif
}

ErrorCode readAt(Handle file, std::int64_t offset, char* buffer, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pread(fd(file), buffer, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // the file got shorter under us
        buffer += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return 0;
}

ErrorCode seekTo(Handle file, std::int64_t offset) {
    return ::lseek(fd(file), static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

ErrorCode setLength(Handle file, std::int64_t size) {
    while (::ftruncate(fd(file), static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

void holdTermination() noexcept {
    if (holds++ > 0) return;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int s : terminationSignals) sigaddset(&blocked, s);
    pthread_sigmask(SIG_BLOCK, &blocked, &maskBeforeHolds);
}

void releaseTermination() noexcept {
    if (--holds > 0) return;
    // A signal that came meanwhile acts here.
    pthread_sigmask(SIG_SETMASK, &maskBeforeHolds, nullptr);
}

}  // namespace normaprofil::files::platform

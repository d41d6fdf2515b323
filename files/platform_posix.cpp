// The file layer on POSIX systems.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"
#include "termination_signals.h"

namespace normaprofil::files::platform {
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
// remove: a path in static storage, valid while `pendingSet` is 1. It is
// written with the termination signals held, so a handler never sees it
// half written.
char pendingPath[4352];
volatile std::sig_atomic_t pendingSet = 0;

// The holds taken, and the signal mask from before the first.
int holds = 0;
sigset_t maskBeforeHolds;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

#ifdef O_PATH
constexpr int folderOnly = O_PATH;
#else
constexpr int folderOnly = O_RDONLY;
#endif

// The folder of a path, open, and the file's name in it: a file reached
// through its folder may have a path as long as the kernel takes for the
// folder, plus its name.
struct InFolder {
    explicit InFolder(const std::string& path)
        : folder(::open(folderOf(path).c_str(), folderOnly | O_DIRECTORY | O_CLOEXEC)),
          name(path.substr(path.find_last_of('/') + 1)) {}
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() {
        if (folder >= 0) ::close(folder);
    }

    int folder;
    std::string name;
};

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

// Copies every extended attribute that the user can see, the access control
// list (system.posix_acl_access) among them; false when one is refused.
bool copyExtendedAttributes(int descriptor, const std::string& from) {
#ifdef __linux__
    std::string names;
    for (;;) {
        const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP;  // a file system without them
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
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
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
    }
#else
    static_cast<void>(descriptor);
    static_cast<void>(from);
#endif
    return true;
}

// The descriptor N that a path names as one of the program's own open files:
// /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N, /proc/PID/fd/N; -1
// for any other path. Their links are the kernel's: pipe:[...], a deleted
// file, a file opened for appending, none of them a path to follow.
int ownDescriptor(std::string_view path) {
    const std::string pid = std::to_string(::getpid());
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                      std::string("/proc/thread-self/fd/"), "/proc/" + pid + "/fd/"}) {
        if (!path.starts_with(prefix)) continue;
        const std::string_view number = path.substr(prefix.size());
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos) {
            return -1;
        }
        return std::stoi(std::string(number));
    }
    return -1;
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

ErrorCode inspectTarget(const std::string& path, Target& target) {
    std::string current = path;
    struct stat info {};
    for (int links = 0;; ++links) {
        if (const int own = ownDescriptor(current); own >= 0) {
            if (::fcntl(own, F_GETFD) < 0) return errno;
            target = Target{current, TargetKind::descriptor, 0};
            target.descriptor = own;
            return 0;
        }
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            target = Target{current, TargetKind::missing, 0};
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) break;
        if (links == maxLinks) return ELOOP;
        std::string content(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 256, '\0');
        const ssize_t n = ::readlink(current.c_str(), content.data(), content.size());
        if (n < 0) return errno;
        content.resize(static_cast<std::size_t>(n));
        // A relative link names its file from the link's own folder.
        current = content.starts_with('/') ? content : folderOf(current) + "/" + content;
    }
    target.path = current;
    target.writeRefusal = 0;
    if (S_ISDIR(info.st_mode)) {
        target.kind = TargetKind::folder;
        return 0;
    }
    target.kind = S_ISREG(info.st_mode) ? TargetKind::regular : TargetKind::other;
    target.hardLinked = S_ISREG(info.st_mode) && info.st_nlink > 1;
    // An administrator could write a file that no one may write: its mode
    // bits say read-only, and that holds for everyone.
    if ((info.st_mode & 0222) == 0) target.writeRefusal = EACCES;
    else if (::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0) target.writeRefusal = errno;
    return 0;
}

ErrorCode identify(const std::string& path, FileIdentity& identity) {
    Target target;
    if (const auto code = inspectTarget(path, target)) return code;
    // Folders, pipes and devices are not files that a write could spoil.
    if (target.kind == TargetKind::folder || target.kind == TargetKind::other) return EINVAL;
    const bool missing = target.kind == TargetKind::missing;
    struct stat info {};
    if (target.kind == TargetKind::descriptor) {
        if (::fstat(fd(target.descriptor), &info) != 0) return errno;
        if (!S_ISREG(info.st_mode)) return EINVAL;
    } else if (::stat(missing ? folderOf(target.path).c_str() : target.path.c_str(), &info) != 0) {
        return errno;
    }
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.file = static_cast<std::uint64_t>(info.st_ino);
    identity.name = missing ? target.path.substr(target.path.find_last_of('/') + 1) : std::string();
    return 0;
}

const char* const pathSeparators = "/";
const ErrorCode alreadyExistsCode = EEXIST;
const ErrorCode permissionDeniedCode = EACCES;

ErrorCode folderRefusal(const Target& target, bool& appendOnly) {
    appendOnly = false;
#ifdef __linux__
    const int folder = ::open(folderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    const int descriptor = ::open(folderOf(target.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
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

ErrorCode createNamed(const std::string& path, Handle& file) {
    const InFolder in(path);
    if (in.folder < 0) return errno;
    const int descriptor =
        ::openat(in.folder, in.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) return errno;
    file = descriptor;
    return 0;
}

ErrorCode nameUnnamed(Handle file, const std::string& path) {
    const InFolder in(path);
    if (in.folder < 0) return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd(file));
    return ::linkat(AT_FDCWD, self.c_str(), in.folder, in.name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

bool copyTargetAttributes(Handle file, const std::string&, const Target& target) {
    struct stat old {};
    if (target.kind != TargetKind::regular || ::stat(target.path.c_str(), &old) != 0) return true;
    copyOwnerAndMode(fd(file), old);
    // After the mode: an access control list sets the group bits itself.
    return copyExtendedAttributes(fd(file), target.path);
}

ErrorCode finishTemporary(Handle&) { return 0; }

ErrorCode renameOver(const std::string& from, const std::string& to) {
    const InFolder source(from);
    if (source.folder < 0) return errno;
    const InFolder destination(to);
    if (destination.folder < 0) return errno;
    return ::renameat(source.folder, source.name.c_str(), destination.folder, destination.name.c_str()) == 0 ? 0
                                                                                                             : errno;
}

void syncFolderOf(const std::string& path) {
    // Makes a rename or a new name durable; the file is complete either way.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    if (::stat(folderOf(target.path).c_str(), &folder) != 0 || ::stat(target.path.c_str(), &file) != 0) return true;
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) == 0 || user == file.st_uid || user == folder.st_uid;
}

std::size_t freeDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
    // Descriptors handed over by the caller count against the limit too; the
    // lowest ones are probed, as far as a batch could ever use.
    const int limitCount = limit.rlim_cur > 65536 ? 65536 : static_cast<int>(limit.rlim_cur);
    std::size_t open = 0;
    for (int fd = 0; fd < limitCount; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) ++open;
    }
    return static_cast<std::size_t>(limit.rlim_cur) - open;
}

void removeTemporary(const std::string& path) {
    // In a folder with the sticky bit, a file given away to the replaced
    // file's owner is no longer ours to remove: take it back first.
    const InFolder in(path);
    const char* name = in.name.c_str();
    if (::unlinkat(in.folder, name, 0) != 0 && errno == EPERM &&
        ::fchownat(in.folder, name, ::geteuid(), static_cast<gid_t>(-1), AT_SYMLINK_NOFOLLOW) == 0) {
        ::unlinkat(in.folder, name, 0);
    }
}

void rememberTemporary(const std::string& path) {
    pendingSet = 0;
    if (path.size() >= sizeof pendingPath) return;
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pendingSet = 1;
}

void forgetTemporary() { pendingSet = 0; }

void removeTemporaryAfterSignal() noexcept {
    if (pendingSet) ::unlink(pendingPath);
}

ErrorCode openInPlace(const Target& target, Handle& file) {
    const int descriptor = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) return errno;
    file = descriptor;
    return 0;
}

ErrorCode openForUpdate(const Target& target, Handle& file, std::int64_t& size) {
    const int descriptor = ::open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return errno;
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

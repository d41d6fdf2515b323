// Reading and writing open files on POSIX systems, and the words of the
// system's error codes.

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "open_folder.h"
#include "platform.h"

namespace normaprofil::files::platform {
namespace {

using posix::fd;

// Waits until a descriptor opened without blocking (by whoever handed it
// over) is ready, instead of failing with EAGAIN.
void waitUntilReady(int descriptor, short events) {
    // Waits with no timeout and retries only after a signal; any other poll failure returns at
    // once, and the caller's read or write then reports the real error.
    pollfd ready{descriptor, events, 0};
    while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace

// Several codes share one cause: EINVAL, EOPNOTSUPP, ENOTSUP and EXDEV all become notSupported,
// and any code not listed becomes other.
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
    // Listed only where it differs from EAGAIN, since two equal case labels would not compile;
    // ENOTSUP below is handled the same way.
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

// With withoutWaiting, O_NONBLOCK keeps the open of a pipe with no writer from blocking. A folder
// opens fine for reading, so it is refused here with EISDIR; if fstat fails, the descriptor is
// still handed out.
ErrorCode openForReading(const std::string& path, bool withoutWaiting, Handle& file) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (withoutWaiting ? O_NONBLOCK : 0));
    if (descriptor < 0) return errno;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return EISDIR;
    }
    file = descriptor;
    return 0;
}

void holdStandardStreams() noexcept {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        // Only EBADF from F_GETFD marks a closed stream; an open stream, or any other failure, is
        // left alone.
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // Open the other way round (standard input for writing, the others
        // for reading), so that a read or a write fails with EBADF, as on
        // the closed stream; lower descriptors are open, so it takes this one.
        int standIn = ::open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // When /dev/null cannot be opened, a path-only descriptor of the root still fills the
        // slot, and any read or write on it fails.
        if (standIn < 0) standIn = ::open("/", posix::pathOnly);
        // If the open already landed on the closed number, nothing needs moving.
        if (standIn >= 0 && standIn != stream) {
            ::dup2(standIn, stream);
            ::close(standIn);
        }
    }
}

Handle standardInput() { return STDIN_FILENO; }
Handle standardOutput() { return STDOUT_FILENO; }
Handle standardError() { return STDERR_FILENO; }

// At end of input, read returns 0, which comes back as success with got set to 0.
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

// Gives -1 when fstat fails or the file is not regular, since a pipe or device has no size worth
// reporting.
std::int64_t sizeHint(Handle file) {
    struct stat info {};
    if (::fstat(fd(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

void seeFileSizeLimitAsError() noexcept {
    struct sigaction action {};
    // Only the default action is replaced: once the signal is ignored, a write past RLIMIT_FSIZE
    // fails with EFBIG instead of ending the process. A handler someone else installed stays in
    // place.
    if (::sigaction(SIGXFSZ, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}

ErrorCode writeAll(Handle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd(file), bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n == 0) {
            // A write of zero bytes for a nonempty buffer would loop forever, so it counts as a
            // full disk.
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
    // Pipes, devices and files that fstat rejects skip fsync and report success.
    if (::fstat(fd(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return ::fsync(fd(file)) == 0 ? 0 : errno;
}

ErrorCode closeFile(Handle file) {
    // Closing the empty handle is not an error.
    if (file == noHandle) return 0;
    // After an interrupted close the descriptor is gone all the same.
    return ::close(fd(file)) == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace normaprofil::files::platform

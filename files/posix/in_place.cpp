// Writing a file as it stands on POSIX systems: a pipe or a device, or a
// regular file written over its old bytes.

#include <cerrno>
#include <cstdint>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "open_folder.h"
#include "platform.h"

namespace normaprofil::files::platform {
namespace {

using posix::fd;

// Opens the target itself: a link found there since it was inspected is
// refused, but one that only the kernel follows is followed.
ErrorCode openTarget(const Target& target, int flags, int& descriptor) {
    descriptor = ::openat(posix::descriptorOf(target), target.name.c_str(),
                          flags | O_NOCTTY | O_CLOEXEC | (target.kernelLink ? 0 : O_NOFOLLOW));
    return descriptor < 0 ? errno : 0;
}

}  // namespace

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

}  // namespace normaprofil::files::platform

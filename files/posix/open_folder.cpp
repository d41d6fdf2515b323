/*
 * Opens folders as path-only descriptors, each owned by a shared OpenFolder that closes it when
 * its last holder goes, and reopens a held folder with read rights.
 */
#include "open_folder.h"

#include <cerrno>

namespace normaprofil::files::platform::posix {

ErrorCode openFolder(int from, const char* name, bool follow, Folder& folder) {
    const int descriptor = ::openat(from, name, pathOnly | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (descriptor < 0) return errno;
    // Drops the folder held before, which closes once no other holder remains.
    folder = std::make_shared<const OpenFolder>(descriptor);
    return 0;
}

int readableFolder(const Target& target) {
    return ::openat(descriptorOf(target), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace normaprofil::files::platform::posix

#pragma once
// What the POSIX platform files share: folders held open, from which every
// step of a save is taken, and the descriptor behind a handle.

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "platform.h"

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

namespace posix {

#ifdef O_PATH
inline constexpr int pathOnly = O_PATH;
#else
inline constexpr int pathOnly = O_RDONLY;
#endif

using Folder = std::shared_ptr<const OpenFolder>;

inline int fd(Handle file) { return static_cast<int>(file); }

// The target's folder, or the working folder where none is held.
inline int descriptorOf(const Target& target) { return target.folder ? target.folder->descriptor : AT_FDCWD; }

// Opens the folder `name` in `from` (AT_FDCWD for the working folder);
// the kernel follows a link only where `follow` says.
ErrorCode openFolder(int from, const char* name, bool follow, Folder& folder);

// A readable descriptor of a held folder, for what a mere path descriptor
// cannot do (flush it, read its attributes); -1 when the user may not read it.
int readableFolder(const Target& target);

}  // namespace posix
}  // namespace normaprofil::files::platform

// Following a path to the file that it names, one name at a time from an
// open folder, with the rules of /proc, whose links only the kernel follows.

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string>
#include <utility>

#include <sys/stat.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include "open_folder.h"
#include "platform.h"

namespace normaprofil::files::platform {
namespace {

using posix::fd;
using posix::Folder;
using posix::openFolder;

// The kernel's own limit on links followed in one path.
constexpr int maxLinks = 40;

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

// The last name of a walk, in the folder that holds it: what stands there
// (`info` null for nothing), and whether it is one of the kernel's links.
// Such a link is followed by the kernel: into the program's own open file,
// or, with no path that leads to it, to another program's file.
ErrorCode arrive(Folder folder, std::string name, const struct stat* info, bool kernelLink, Target& target) {
    if ((info == nullptr || kernelLink) && isKernelFolder(folder->descriptor) &&
        isOwnDescriptorFolder(folder->descriptor)) {
        // In the program's own list of descriptors a missing name is a
        // descriptor that is not open.
        return ownDescriptor(name, target);
    }
    target.folder = std::move(folder);
    target.name = std::move(name);
    if (info == nullptr) {
        target.kind = TargetKind::missing;
        return 0;
    }
    struct stat reached = *info;
    if (kernelLink) {
        if (::fstatat(target.folder->descriptor, target.name.c_str(), &reached, 0) != 0) return errno;
        target.kernelLink = true;
    }
    if (S_ISDIR(reached.st_mode)) {
        target.kind = TargetKind::folder;
        return 0;
    }
    target.kind = S_ISREG(reached.st_mode) ? TargetKind::regular : TargetKind::other;
    target.hardLinked = S_ISREG(reached.st_mode) && reached.st_nlink > 1;
    // An administrator could write a file that no one may write: its mode
    // bits say read-only, and that holds for everyone.
    if ((reached.st_mode & 0222) == 0) target.writeRefusal = EACCES;
    else if (::faccessat(target.folder->descriptor, target.name.c_str(), W_OK, AT_EACCESS) != 0)
        target.writeRefusal = errno;
    return 0;
}

// A walk under way: the folder reached and the names still to walk from it.
class Walk {
public:
    explicit Walk(Folder start) : folder_(std::move(start)) {}

    // Makes `path`'s names the next to walk, from the root when it starts
    // with "/", else from the folder reached (the working folder at first).
    ErrorCode take(std::string_view path) {
        if (path.starts_with('/')) {
            if (const auto code = openFolder(AT_FDCWD, "/", true, folder_)) return code;
        } else if (!folder_) {
            if (const auto code = openFolder(AT_FDCWD, ".", true, folder_)) return code;
        }
        std::deque<std::string> split;
        for (std::size_t at = 0; at < path.size();) {
            const std::size_t end = std::min(path.find('/', at), path.size());
            if (end > at) split.emplace_back(path.substr(at, end - at));
            at = end + 1;
        }
        // A final slash asks for a folder, as a final "." does.
        if (path.ends_with('/')) split.emplace_back(".");
        names_.insert(names_.begin(), split.begin(), split.end());
        return 0;
    }

    // Walks every name but the last, then hands that one to arrive().
    ErrorCode run(Target& target) {
        if (names_.empty()) names_.emplace_back(".");  // the root itself
        for (;;) {
            std::string name = std::move(names_.front());
            names_.pop_front();
            const bool last = names_.empty();
            struct stat info {};
            const bool exists = ::fstatat(folder_->descriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            if (!exists && (errno != ENOENT || !last)) return errno;
            const bool link = exists && S_ISLNK(info.st_mode);
            if (link && ++links_ > maxLinks) return ELOOP;
            const bool kernelLink = link && isKernelFolder(folder_->descriptor);
            if (last && (!link || kernelLink)) {
                return arrive(std::move(folder_), std::move(name), exists ? &info : nullptr, kernelLink, target);
            }
            if (link && !kernelLink) {
                if (const auto code = kernelRefusal(name, last)) return code;
            }
            if (const auto code = kernelLink ? openFolder(folder_->descriptor, name.c_str(), true, folder_)
                                  : link     ? follow(name, info)
                                             : enter(name, info)) {
                return code;
            }
        }
    }

private:
    // What the kernel says of following the link `name` where it stands in
    // the path (the last name, or one before others): a nosymfollow mount,
    // fs.protected_symlinks in a sticky world-writable folder, any rule of
    // its own, are its to apply. A link that leads nowhere yet is no
    // refusal: the walk goes on by its text.
    ErrorCode kernelRefusal(const std::string& name, bool last) const {
        const std::string asOpened = last ? name : name + "/.";
        const int reached = ::openat(folder_->descriptor, asOpened.c_str(), posix::pathOnly | O_CLOEXEC);
        if (reached >= 0) {
            ::close(reached);
            return 0;
        }
        return errno == ENOENT ? 0 : errno;
    }

    // A symbolic link: its text is walked next, from its own folder.
    ErrorCode follow(const std::string& name, const struct stat& info) {
        std::string content;
        if (const auto code = readLink(folder_->descriptor, name, static_cast<std::size_t>(info.st_size), content))
            return code;
        if (content.empty()) return ENOENT;
        return take(content);
    }

    ErrorCode enter(const std::string& name, const struct stat& info) {
        if (!S_ISDIR(info.st_mode)) return ENOTDIR;
        if (name == ".") return 0;
        return openFolder(folder_->descriptor, name.c_str(), false, folder_);
    }

    Folder folder_;
    std::deque<std::string> names_;
    int links_ = 0;
};

// Walks `path` from `start` (the working folder when null) one name at a
// time, as the kernel does: each folder is opened from the one before, a
// symbolic link that the kernel would follow is read and its names walked
// from its own folder (from the root when it starts with "/"), a link of
// /proc is left to the kernel.
// Ends at the last name, in the folder that holds it.
ErrorCode walk(Folder start, std::string_view path, Target& target) {
    if (path.empty()) return ENOENT;
    Walk walk(std::move(start));
    if (const auto code = walk.take(path)) return code;
    return walk.run(target);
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

}  // namespace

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

}  // namespace normaprofil::files::platform

#pragma once
// A FAT file system of a few MiB, as on a USB stick, mounted through FUSE
// (fusefat, on an image made by mkfs.fat), which needs no privilege beyond
// /dev/fuse. Where FUSE or either program is missing, mounted() is false and
// missing() says what lacks.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace normaprofil::testing {

class FatFolder {
public:
    // Makes the image and its mount point in `scratch`, which must exist.
    explicit FatFolder(const std::filesystem::path& scratch) : image_(scratch / "fat.img"), mount_(scratch / "fat") {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            missing_ = "FUSE (/dev/fuse)";
            return;
        }
        std::filesystem::create_directories(mount_);
        if (!run("truncate -s 8M " + quoted(image_) + " && mkfs.fat " + quoted(image_))) {
            missing_ = "mkfs.fat (Debian package dosfstools)";
            return;
        }
        mounted_ = run("fusefat -o rw+ " + quoted(image_) + " " + quoted(mount_));
        if (!mounted_) missing_ = "fusefat (Debian package fusefat)";
    }
    FatFolder(const FatFolder&) = delete;
    FatFolder& operator=(const FatFolder&) = delete;
    ~FatFolder() {
        if (mounted_) run("fusermount -u -z " + quoted(mount_));
    }

    bool mounted() const { return mounted_; }
    const std::string& missing() const { return missing_; }
    const std::filesystem::path& path() const { return mount_; }

private:
    static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
    static bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

    std::filesystem::path image_;
    std::filesystem::path mount_;
    bool mounted_ = false;
    std::string missing_;
};

}  // namespace normaprofil::testing

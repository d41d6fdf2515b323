#pragma once
// A chain of relative symbolic links of 2,000 bytes each: the kernel follows
// it, though the links' text joined is longer than a path may be (4,096).

#include <filesystem>
#include <string>

namespace normaprofil::testing {

// Makes in `folder` the links l1, l2, ... of `links` bytes each, down into a
// folder nine levels deep and back up in turn, the last one naming
// `folder/end` (which need not exist); returns the first. Each is padded to
// its size with "./".
inline std::filesystem::path longLinkChain(const std::filesystem::path& folder, const std::string& end, int count = 4,
                                           std::size_t size = 2000) {
    namespace fs = std::filesystem;
    std::string deep;
    std::string up;
    for (int level = 0; level < 9; ++level) {
        deep += (level > 0 ? "/" : "") + std::string(200, 'a');
        up += "../";
    }
    fs::create_directories(folder / deep);
    const auto padded = [size](const std::string& path) {
        const std::size_t room = size - path.size();
        std::string link;
        for (std::size_t k = 0; k < room / 2; ++k) link += "./";
        return link + (room % 2 != 0 ? "/" : "") + path;
    };
    for (int k = 1; k <= count; ++k) {
        const bool atTop = k % 2 == 1;
        const std::string next = k == count ? end : "l" + std::to_string(k + 1);
        // A link at the top points down, unless it is the last; one below points up.
        const std::string target = atTop ? (k == count ? next : deep + "/" + next) : up + next;
        fs::create_symlink(padded(target), (atTop ? folder : folder / deep) / ("l" + std::to_string(k)));
    }
    return folder / "l1";
}

}  // namespace normaprofil::testing

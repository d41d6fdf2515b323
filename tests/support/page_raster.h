#pragma once
// A PDF page rendered by poppler (pdftoppm -gray -aa no -aaVector no) read
// back as rows of grey levels, and the measure that the tests take of it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace normaprofil::testing {

struct Raster {
    int width = 0, height = 0;
    std::string pixels;
    unsigned char at(int x, int y) const {
        return static_cast<unsigned char>(
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
    }
};

// A binary PGM file; an empty raster for anything else.
inline Raster readPgm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Raster r;
    in >> magic >> r.width >> r.height >> maxValue;
    in.get();
    r.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    in.read(r.pixels.data(), static_cast<std::streamsize>(r.pixels.size()));
    if (magic != "P5" || maxValue != 255 || !in) return {};
    return r;
}

// The longest run of black pixels in a row: the 100 mm bar, the only long
// horizontal black line of a template's or a rib set's page.
inline int longestBlackRun(const Raster& r) {
    int longest = 0;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0, run = 0; x < r.width; ++x) {
            run = r.at(x, y) == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

}  // namespace normaprofil::testing

// The names by which a wing file calls its listings: relative to its folder
// where a path leads there, whole otherwise; loading turns each back into
// the listing's path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "listing_names.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;

TEST(ListingNames, RelativeToTheWingFileAndBack) {
    struct Case {
        const char* wing;
        const char* listing;
        const char* name;
        const char* found;  // the listing as the file system finds it
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\ailes\\aile.toml", "C:\\ailes\\clarky.dat", "clarky.dat", "C:\\ailes\\clarky.dat"},
        {"C:\\ailes\\aile.toml", "c:\\AILES\\profils\\e184.dat", "profils/e184.dat", "C:\\ailes\\profils\\e184.dat"},
        {"C:\\ailes\\f3b\\aile.toml", "C:/profils/e184.dat", "../../profils/e184.dat", "C:/profils/e184.dat"},
        {"C:\\ailes\\aile.toml", "D:\\profils\\e184.dat", "D:\\profils\\e184.dat", "D:\\profils\\e184.dat"},
        {"C:\\ailes\\aile.toml", "\\\\serveur\\profils\\e184.dat", "\\\\serveur\\profils\\e184.dat",
         "\\\\serveur\\profils\\e184.dat"},
        {"C:\\ailes\\..\\aile.toml", "C:\\e184.dat", "C:\\e184.dat", "C:\\e184.dat"},
        {"C:\\ailes\\aile.toml", "C:\\ailes\\..\\e184.dat", "../e184.dat", "C:\\e184.dat"},
    };
#else
    const Case cases[] = {
        {"/home/pilote/ailes/aile.toml", "/home/pilote/ailes/clarky.dat", "clarky.dat",
         "/home/pilote/ailes/clarky.dat"},
        {"/home/pilote/ailes/aile.toml", "/home/pilote/ailes/profils/e184.dat", "profils/e184.dat",
         "/home/pilote/ailes/profils/e184.dat"},
        {"/home/pilote/ailes/f3b/aile.toml", "/home/pilote/profils/e184.dat", "../../profils/e184.dat",
         "/home/pilote/profils/e184.dat"},
        {"/home/pilote//ailes/./aile.toml", "/home/pilote/ailes/e184.dat", "e184.dat", "/home/pilote/ailes/e184.dat"},
        {"/aile.toml", "/tmp/e 184.dat", "tmp/e 184.dat", "/tmp/e 184.dat"},
        {"/home/pilote/ailes/aile.toml", "/opt/../e184.dat", "../../../opt/../e184.dat", "/e184.dat"},
        {"/home/pilote/ailes/aile.toml", "/home/pilote/ailes/../e184.dat", "../e184.dat", "/home/pilote/e184.dat"},
        {"/home/pilote/ailes/../aile.toml", "/home/pilote/e184.dat", "/home/pilote/e184.dat", "/home/pilote/e184.dat"},
        // A backslash is a character of the name on POSIX systems.
        {"/home/pilote/ailes/aile.toml", "/home/pilote/ailes/a\\b.dat", "a\\b.dat", "/home/pilote/ailes/a\\b.dat"},
    };
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        const std::string name = relativeListing(c.wing, c.listing);
        EXPECT_EQ(name, c.name);
        // Loading finds the listing by that name: the same path once "." and ".." are resolved.
        const fs::path found = fs::path(listingPath(c.wing, name)).lexically_normal();
        EXPECT_EQ(found.generic_string(), fs::path(c.found).lexically_normal().generic_string());
    }
}

// The root's listing is the tip's when the tip is left out or names the same file.
TEST(ListingNames, TipOfItsOwnFileOnly) {
    WingPanel wing;
    wing.rootListing = "clarkx.dat";
    const std::string wingPath = "ailes/aile.toml";
    for (const std::string tip : {"", "clarkx.dat"}) {
        wing.tipListing = tip;
        const ListingPaths paths = listingPaths(wingPath, wing);
        EXPECT_EQ(paths.root, "ailes/clarkx.dat");
        EXPECT_FALSE(paths.tip.has_value()) << tip;
    }
    wing.tipListing = "e184.dat";
    EXPECT_EQ(listingPaths(wingPath, wing).tip, "ailes/e184.dat");
}

}  // namespace
}  // namespace normaprofil

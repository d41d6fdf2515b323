// A path's parts by this system's rules, on both systems (the Windows build
// runs these under Wine): the root, the folder, the last part, and the
// forms that only Windows has ("C:name", "\\?\", a server's share).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "path_parts.h"

namespace {

using namespace normaprofil::text;

struct Parts {
    std::string_view path;
    std::size_t root;
    std::string_view folder;
    std::string_view last;
};

TEST(PathParts, RootFolderAndLastPart) {
#ifdef _WIN32
    const Parts cases[] = {
        {"C:\\ailes\\aile.toml", 3, "C:\\ailes\\", "aile.toml"},
        {"C:/ailes/aile.toml", 3, "C:/ailes/", "aile.toml"},
        {"C:aile.toml", 2, "C:", "aile.toml"},  // relative to the drive's current folder
        {"C:", 2, "C:", ""},
        {"\\ailes\\aile.toml", 1, "\\ailes\\", "aile.toml"},
        {"ailes\\aile.toml", 0, "ailes\\", "aile.toml"},
        {"ailes/sous\\aile.toml", 0, "ailes/sous\\", "aile.toml"},
        {"\\\\serveur\\profils\\e184.dat", 18, "\\\\serveur\\profils\\", "e184.dat"},
        {"\\\\serveur\\profils", 17, "\\\\serveur\\profils", ""},
        {"\\\\?\\C:\\ailes\\aile.toml", 7, "\\\\?\\C:\\ailes\\", "aile.toml"},
        {"\\\\?\\UNC\\serveur\\profils\\e184.dat", 24, "\\\\?\\UNC\\serveur\\profils\\", "e184.dat"},
        {"\\\\.\\COM1", 4, "\\\\.\\", "COM1"},
        // A colon past the drive is no separator: an alternate stream's name.
        {"ailes\\aile.toml:note", 0, "ailes\\", "aile.toml:note"},
        {"aile.toml", 0, "", "aile.toml"},
        {"", 0, "", ""},
    };
#else
    const Parts cases[] = {
        {"/home/pilote/aile.toml", 1, "/home/pilote/", "aile.toml"},
        {"ailes/aile.toml", 0, "ailes/", "aile.toml"},
        {"ailes/", 0, "ailes/", ""},
        {"/", 1, "/", ""},
        // A backslash and a colon are characters of a name.
        {"ailes\\aile.toml", 0, "", "ailes\\aile.toml"},
        {"C:aile.toml", 0, "", "C:aile.toml"},
        {"//?/C:/aile.toml", 1, "//?/C:/", "aile.toml"},
        {"aile.toml", 0, "", "aile.toml"},
        {"", 0, "", ""},
    };
#endif
    for (const Parts& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(rootLength(c.path), c.root);
        EXPECT_EQ(hasRoot(c.path), c.root > 0);
        EXPECT_EQ(folderPart(c.path), c.folder);
        EXPECT_EQ(lastPathPart(c.path), c.last);
    }
}

TEST(PathParts, NamesInAFolderAndWithoutTheirExtension) {
    struct Joined {
        std::string_view folder, name, path;
    };
    const Joined joined[] = {
        {"out", "a.dat", "out/a.dat"},    {"out/", "a.dat", "out/a.dat"},
        {"", "a.dat", "a.dat"},           {"/", "a.dat", "/a.dat"},
#ifdef _WIN32
        {"out\\", "a.dat", "out\\a.dat"}, {"C:", "a.dat", "C:a.dat"},
        {"C:\\", "a.dat", "C:\\a.dat"},   {"\\\\serveur\\profils", "a.dat", "\\\\serveur\\profils/a.dat"},
#else
        {"out\\", "a.dat", "out\\/a.dat"},
#endif
    };
    for (const Joined& c : joined) EXPECT_EQ(inFolder(c.folder, c.name), c.path) << c.folder;
    const std::pair<std::string_view, std::string_view> stems[] = {
        {"e184.dat", "e184"}, {"a.b.txt", "a.b"}, {"noext", "noext"}, {".cache", ".cache"}, {".a.b", ".a"}, {".", "."},
        {"..", ".."},         {"name.", "name"},  {"", ""},
    };
    for (const auto& [name, stem] : stems) EXPECT_EQ(withoutExtension(name), stem) << name;
}

TEST(PathParts, SamePathTextAsTheSystemComparesNames) {
    EXPECT_TRUE(samePathText("ailes", "ailes"));
    EXPECT_FALSE(samePathText("ailes", "aile"));
#ifdef _WIN32
    EXPECT_TRUE(samePathText("Ailes", "aILES"));
    EXPECT_TRUE(samePathText("C:\\", "c:/"));
    // Case folds ASCII letters alone.
    EXPECT_FALSE(samePathText("\xC3\xA9", "\xC3\x89"));
#else
    EXPECT_FALSE(samePathText("Ailes", "ailes"));
    EXPECT_FALSE(samePathText("a\\", "a/"));
#endif
}

}  // namespace

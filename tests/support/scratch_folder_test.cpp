// The scratch folder that every test's files go into: a new one each time,
// and nothing of it left afterwards, whatever a test took away from it; a
// file outside that a link inside names keeps its rights.

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using normaprofil::testing::readFile;
using normaprofil::testing::ScratchFolder;
using normaprofil::testing::writeFile;

TEST(ScratchFolder, IsNewAndEmptyEachTime) {
    const ScratchFolder first("scratch");
    const ScratchFolder second("scratch");
    EXPECT_NE(first.path(), second.path());
    for (const ScratchFolder* folder : {&first, &second}) {
        EXPECT_TRUE(fs::is_directory(folder->path()));
        EXPECT_TRUE(fs::is_empty(folder->path()));
    }
}

TEST(ScratchFolder, GoesWithAllItHolds) {
    const ScratchFolder outside("scratch-outside");
    const fs::path kept = outside.path() / "kept.dat";
    writeFile(kept, "kept");
    fs::permissions(kept, fs::perms::owner_read);
    fs::path made;
    {
        const ScratchFolder folder("scratch");
        made = folder.path();
        writeFile(made / "read-only.dat", "x");
        fs::permissions(made / "read-only.dat", fs::perms::owner_read);
        fs::create_directories(made / "closed" / "deeper");
        writeFile(made / "closed" / "deeper" / "x.dat", "x");
#ifndef _WIN32
        fs::create_symlink(kept, made / "link.dat");
        fs::permissions(made / "closed" / "deeper", fs::perms::owner_read);
        fs::permissions(made / "closed", fs::perms::none);
#endif
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(readFile(kept), "kept");
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::owner_write, fs::perms::none);
}

}  // namespace

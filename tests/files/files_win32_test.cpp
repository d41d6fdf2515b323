// The file layer on Windows, on real files: names beyond the user's code
// page, the replace that keeps the replaced file's attributes, access control
// list and streams, the read-only attribute, files that another program
// holds, and the causes' words.

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "file_error.h"
#include "file_io.h"
#include "platform.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using normaprofil::files::Cause;
using normaprofil::files::Failure;
using normaprofil::files::FileError;
namespace files = normaprofil::files;
using normaprofil::testing::readFile;
using normaprofil::testing::utf8;
using normaprofil::testing::writeFile;

// A file's access control list as text, or a note of the failure.
std::string accessListOf(const fs::path& path) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                                nullptr, &descriptor) != ERROR_SUCCESS) {
        return "unreadable";
    }
    LPSTR text = nullptr;
    std::string result = "unconvertible";
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                               &text, nullptr)) {
        result = text;
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return result;
}

bool setAccessList(const fs::path& path, const char* text) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(text, SDDL_REVISION_1, &descriptor, nullptr)) {
        return false;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    const bool set = ::GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) &&
                     ::SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                             DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                             nullptr, list, nullptr) == ERROR_SUCCESS;
    ::LocalFree(descriptor);
    return set;
}

// The error that `action` raises, or a failed expectation.
FileError errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error;
    }
    ADD_FAILURE() << "no FileError";
    return FileError(Failure::open, "", Cause::none);
}

class FilesWin32 : public ::testing::Test {
protected:
    // Names in the folder, so that a temporary file left behind shows.
    std::vector<std::wstring> names() const {
        std::vector<std::wstring> found;
        for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename().wstring());
        std::sort(found.begin(), found.end());
        return found;
    }

    normaprofil::testing::ScratchFolder scratch{"files"};
    const fs::path dir = scratch.path();
};

TEST_F(FilesWin32, NamesOutsideTheCodePageAreSavedAndLoaded) {
    // "é" is in code page 1252; the CJK and Greek letters are in no
    // single-byte code page, so only UTF-16 names reach them.
    for (const std::wstring name :
         {L"profil \u00E9.dat", L"\u7FFC\u578B.dat", L"\u03C0\u03C1\u03BF\u03C6\u03AF\u03BB.dat"}) {
        SCOPED_TRACE(utf8(name));
        const fs::path path = dir / name;
        files::saveFile(utf8(path), std::string_view("Profil\r\n1.00000 0.00000"));
        EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(readFile(path), "Profil\r\n1.00000 0.00000");
        writeFile(path, "Nom\n1 0\r0 0\n\r");
        EXPECT_EQ(files::loadListing(utf8(path)).Text(), "Nom\r\n1 0\r\n0 0\r\n\r\n");
    }
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(FilesWin32, ReplacedFileStaysHiddenAndNoTemporaryStays) {
    const fs::path path = dir / "cible.dat";
    writeFile(path, "ancien contenu, plus long que le nouveau\r\n");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    files::saveFile(utf8(path), std::string_view("nouveau\r\n"));
    EXPECT_EQ(readFile(path), "nouveau\r\n");
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    // Twice in a row, the same file.
    files::saveFile(utf8(path), std::string_view("nouveau\r\n"));
    EXPECT_EQ(readFile(path), "nouveau\r\n");
    EXPECT_EQ(names(), std::vector<std::wstring>{L"cible.dat"});
}

// The replace keeps what the old file carries beside its bytes. Wine keeps
// no access control list as it was set (it maps one onto the Unix mode) and
// has no alternate streams (a name with a colon is a file of its own): each
// test skips where the system cannot show its case.
TEST_F(FilesWin32, ReplacedFileKeepsItsAccessControlList) {
    const fs::path path = dir / "droits.dat";
    writeFile(path, "ancien\r\n");
    const std::string list = "D:P(A;;FA;;;WD)(A;;FR;;;BU)";
    ASSERT_TRUE(setAccessList(path, list.c_str()));
    if (accessListOf(path) != list) GTEST_SKIP() << "no access control list kept as set: " << accessListOf(path);
    files::saveFile(utf8(path), std::string_view("nouveau\r\n"));
    EXPECT_EQ(readFile(path), "nouveau\r\n");
    EXPECT_EQ(accessListOf(path), list);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"droits.dat"});
}

TEST_F(FilesWin32, ReplacedFileKeepsItsAlternateStreams) {
    const fs::path path = dir / "flux.dat";
    writeFile(path, "ancien\r\n");
    writeFile(dir / "flux.dat:note", "remarque");
    if (names().size() != 1) GTEST_SKIP() << "no alternate streams here";
    files::saveFile(utf8(path), std::string_view("nouveau\r\n"));
    EXPECT_EQ(readFile(path), "nouveau\r\n");
    EXPECT_EQ(readFile(dir / "flux.dat:note"), "remarque");
    EXPECT_EQ(names(), std::vector<std::wstring>{L"flux.dat"});
}

TEST_F(FilesWin32, ReadOnlyAttributeRefusesTheSave) {
    const fs::path path = dir / "lecture seule.dat";
    writeFile(path, "garde\r\n");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const FileError error = errorOf([&] { files::saveFile(utf8(path), std::string_view("x")); });
    EXPECT_EQ(error.failure(), Failure::create);
    EXPECT_EQ(error.cause(), Cause::permissionDenied);
    EXPECT_EQ(std::string(error.what()), "Ne peut cr\u00E9er le fichier " + utf8(path) + " (permission refus\u00E9e)");
    EXPECT_EQ(readFile(path), "garde\r\n");
    EXPECT_EQ(names(), std::vector<std::wstring>{L"lecture seule.dat"});
}

// Another program holds the file without sharing it, as an editor may.
TEST_F(FilesWin32, FileHeldByAnotherProgramIsBusy) {
    const fs::path path = dir / "ouvert.dat";
    writeFile(path, "garde\r\n");
    const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileError load = errorOf([&] { files::loadListing(utf8(path)); });
    const FileError save = errorOf([&] { files::saveFile(utf8(path), std::string_view("x")); });
    ::CloseHandle(held);
    EXPECT_EQ(std::string(load.what()), "Ne peut ouvrir le fichier " + utf8(path) + " (fichier occup\u00E9)");
    EXPECT_EQ(save.failure(), Failure::create);
    EXPECT_EQ(save.cause(), Cause::fileBusy);
    EXPECT_EQ(readFile(path), "garde\r\n");
    EXPECT_EQ(names(), std::vector<std::wstring>{L"ouvert.dat"});
}

TEST_F(FilesWin32, FailuresGiveTheWordsOfTheirCause) {
    fs::create_directory(dir / "dossier");
    const std::string folder = utf8(dir / "dossier");
    const std::string missing = utf8(dir / "absent.dat");
    const std::string inMissingFolder = utf8(dir / "absent" / "x.dat");
    struct Case {
        const char* what;
        std::function<void()> action;
        Failure failure;
        Cause cause;
    };
    const Case cases[] = {
        {"load a missing file", [&] { files::loadListing(missing); }, Failure::open, Cause::notFound},
        {"load from a missing folder", [&] { files::loadListing(inMissingFolder); }, Failure::open, Cause::notFound},
        {"load a folder", [&] { files::loadListing(folder); }, Failure::open, Cause::isFolder},
        {"save onto a folder", [&] { files::saveFile(folder, std::string_view("x")); }, Failure::create,
         Cause::isFolder},
        {"save into a missing folder", [&] { files::saveFile(inMissingFolder, std::string_view("x")); },
         Failure::create, Cause::notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileError error = errorOf(c.action);
        EXPECT_EQ(error.failure(), c.failure);
        EXPECT_EQ(error.cause(), c.cause);
        EXPECT_EQ(error.causeWords(), files::causeWords(c.cause));
    }
    EXPECT_EQ(names(), std::vector<std::wstring>{L"dossier"});
}

// A path that is not UTF-8 is refused, not guessed at: here the byte of "é"
// in code page 1252, beside a file whose name has the real "é".
TEST_F(FilesWin32, ANameThatIsNotUtf8NamesNoFile) {
    writeFile(dir / L"profil \u00E9.dat", "Nom\n1 0\n");
    const std::string notUtf8 = utf8(dir) + "\\profil \xE9.dat";
    const FileError load = errorOf([&] { files::loadListing(notUtf8); });
    EXPECT_EQ(load.failure(), Failure::open);
    EXPECT_EQ(load.causeWords(), files::causeWords(Cause::other, ERROR_NO_UNICODE_TRANSLATION));
    const FileError save = errorOf([&] { files::saveFile(notUtf8, std::string_view("x")); });
    EXPECT_EQ(save.failure(), Failure::create);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"profil \u00E9.dat"});
    EXPECT_EQ(readFile(dir / L"profil \u00E9.dat"), "Nom\n1 0\n");
}

// One file under two names, also names that differ in case only or in the
// trailing dots and spaces that Windows drops, before the file exists too.
TEST_F(FilesWin32, IdentityIsTheFileNotItsSpelling) {
    writeFile(dir / "x.dat", "x");
    writeFile(dir / "y.dat", "y");
    files::FileIdentities ids;
    const auto id = [&](const wchar_t* name) { return ids.ofOutput(utf8(dir / name)); };
    ASSERT_TRUE(id(L"x.dat") && id(L"X.DAT") && id(L"y.dat") && id(L"new.dat") && id(L"NEW.dat"));
    const auto same = [&](const wchar_t* a, const wchar_t* b) { return ids.same(*id(a), *id(b)); };
    EXPECT_TRUE(same(L"x.dat", L"X.DAT"));
    EXPECT_TRUE(ids.same(*ids.ofOutput(utf8(dir) + "\\.\\x.dat"), *id(L"x.dat")));
    EXPECT_FALSE(same(L"x.dat", L"y.dat"));
    EXPECT_TRUE(same(L"new.dat", L"NEW.dat"));
    // Windows drops trailing dots and spaces: these are "new.dat" too.
    EXPECT_TRUE(same(L"new.dat", L"new.dat."));
    EXPECT_TRUE(same(L"new.dat", L"New.Dat . "));
    EXPECT_FALSE(same(L"new.dat", L"new.da"));
    EXPECT_FALSE(same(L"new.dat", L"x.dat"));
    // A file only read folds as every folder does on Windows.
    EXPECT_TRUE(ids.same(*ids.ofInput(utf8(dir / L"NEW.DAT")), *id(L"new.dat")));
    if (::CreateHardLinkW((dir / L"hard.dat").c_str(), (dir / L"x.dat").c_str(), nullptr)) {
        EXPECT_TRUE(same(L"hard.dat", L"x.dat"));
    }
    EXPECT_FALSE(ids.ofOutput("NUL"));
}

// A program started with a standard handle that is not open drops it, so
// that a file opened later, which may get the same value, is not written
// as that stream.
TEST_F(FilesWin32, AStandardHandleThatIsNotOpenTakesNoFile) {
    const HANDLE kept = ::GetStdHandle(STD_ERROR_HANDLE);
    const HANDLE stale =
        ::CreateFileW((dir / L"closed").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(stale, INVALID_HANDLE_VALUE);
    ::CloseHandle(stale);
    ::SetStdHandle(STD_ERROR_HANDLE, stale);
    files::holdStandardStreams();
    const HANDLE file = ::CreateFileW((dir / L"result.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool written = files::writeStandardErrorBytes("diagnostic\n");
    ::CloseHandle(file);
    ::SetStdHandle(STD_ERROR_HANDLE, kept);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(dir / "result.dat"), "");
}

// A file with another name is written in place: both names see the save.
TEST_F(FilesWin32, AHardLinkedFileIsWrittenInPlace) {
    writeFile(dir / "x.dat", "ancien");
    if (!::CreateHardLinkW((dir / L"autre.dat").c_str(), (dir / L"x.dat").c_str(), nullptr)) {
        GTEST_SKIP() << "no hard links here";
    }
    files::saveFile(utf8(dir / "x.dat"), std::string_view("nouveau\r\n"));
    EXPECT_EQ(readFile(dir / "autre.dat"), "nouveau\r\n");
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"autre.dat", L"x.dat"}));
}

TEST_F(FilesWin32, DeviceIsWrittenInPlace) {
    files::saveFile("NUL", std::string_view("Profil\r\n"));
    EXPECT_EQ(files::loadListing("NUL").Text(), "");
}

// The steps of a write in place: the reservation changes neither the
// length nor the bytes, so a failure there leaves the file as it was; the
// length changes only at the cut, last.
TEST_F(FilesWin32, InPlaceStepsKeepTheOldFileUntilTheCut) {
    namespace platform = normaprofil::files::platform;
    const fs::path path = dir / "en place.dat";
    const std::string old(30000, 'o');
    writeFile(path, old);
    platform::Target target;
    ASSERT_EQ(platform::inspectTarget(utf8(path), target), 0);
    platform::Handle file = platform::noHandle;
    std::int64_t size = 0;
    ASSERT_EQ(platform::openForUpdate(target, file, size), 0);
    EXPECT_EQ(size, 30000);
    EXPECT_EQ(platform::reserveSpace(file, 350001), 0);
    EXPECT_EQ(fs::file_size(path), 30000u);
    std::string kept(100, '\0');
    EXPECT_EQ(platform::readAt(file, 29900, kept.data(), kept.size()), 0);
    EXPECT_EQ(kept, old.substr(29900));
    ASSERT_EQ(platform::seekTo(file, 0), 0);
    ASSERT_EQ(platform::writeAll(file, "new"), 0);
    ASSERT_EQ(platform::setLength(file, 3), 0);
    EXPECT_EQ(platform::closeFile(file), 0);
    EXPECT_EQ(readFile(path), "new");
}

// Ctrl+C during a write in place ends the process only once it is done.
TEST_F(FilesWin32, AnInterruptionWaitsForAnInPlaceWrite) {
    namespace platform = normaprofil::files::platform;
    std::atomic<bool> removed{false};
    platform::holdTermination();
    std::thread handler([&removed] {
        platform::removeTemporaryAfterSignal();
        removed = true;
    });
    ::Sleep(200);
    EXPECT_FALSE(removed);
    platform::releaseTermination();
    handler.join();
    EXPECT_TRUE(removed);
}

// What a console control handler calls on Ctrl+C: every temporary file of
// the saves under way goes (a batch holds many), even while they are open.
TEST_F(FilesWin32, TemporaryFilesAreRemovedAfterAnInterruption) {
    namespace platform = normaprofil::files::platform;
    platform::Target target;
    ASSERT_EQ(platform::inspectTarget(utf8(dir / "essai.dat"), target), 0);
    std::vector<platform::Handle> open;
    for (const char* name : {".normaprofil-un", ".normaprofil-deux", ".normaprofil-trois"}) {
        platform::Handle file = platform::noHandle;
        platform::holdTermination();
        ASSERT_EQ(platform::createNamed(target, name, file), 0);
        platform::rememberTemporary(target, name);
        platform::releaseTermination();
        ASSERT_EQ(platform::writeAll(file, "partiel"), 0);
        open.push_back(file);
    }
    EXPECT_EQ(names().size(), 3u);
    platform::removeTemporaryAfterSignal();
    // Only closed here, as the end of the process closes them.
    for (const platform::Handle file : open) EXPECT_EQ(platform::closeFile(file), 0);
    EXPECT_TRUE(names().empty());
}

}  // namespace

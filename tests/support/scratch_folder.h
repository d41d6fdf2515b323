#pragma once
// A folder of a test's own for the files it makes, for every test program on
// every system (Qt's and Wine's too): new and empty, unique to its process
// and to each ScratchFolder made in it, so that test cases that ctest runs
// side by side never share one; removed with all it holds when it ends.

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace normaprofil::testing {

class ScratchFolder {
public:
    // Made in the system's temporary folder, or in `root`, as
    // normaprofil-LABEL-PROCESS-N.
    explicit ScratchFolder(std::string_view label, const std::filesystem::path& root = {}) {
        namespace fs = std::filesystem;
        static std::atomic<unsigned> made{0};
        const fs::path in = root.empty() ? fs::temp_directory_path() : root;
#ifdef _WIN32
        const long process = _getpid();
#else
        const long process = ::getpid();
#endif
        const std::string stem = "normaprofil-" + std::string(label) + "-" + std::to_string(process) + "-";
        // A name that is taken was left by an earlier process of the same id:
        // the next number is tried, never the taken folder.
        for (int tries = 0; tries < 1000; ++tries) {
            const fs::path candidate = in / (stem + std::to_string(made++));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, error);
                return;
            }
            if (error) throw std::runtime_error("cannot make a folder in " + in.string() + ": " + error.message());
        }
        throw std::runtime_error("no free folder name " + stem + "N in " + in.string());
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Whatever a test took away (the write or search bits of a folder, a
    // file's read-only mark) is given back first, so that all of it goes.
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto entry = fs::recursive_directory_iterator(path_, ignored); entry != fs::recursive_directory_iterator();
             entry.increment(ignored)) {
            if (!entry->is_symlink(ignored))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace normaprofil::testing

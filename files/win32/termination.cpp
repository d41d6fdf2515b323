// Ending on Ctrl+C or a closed console on Windows: the save's steps waited
// for, and the temporary files that the control handler removes.

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "windows_files.h"

namespace normaprofil::files::platform {
namespace {

using namespace win32;

// The temporary files of the saves under way, by their full paths. A
// console control handler (Ctrl+C, a closed console) runs on a thread of its
// own: it takes the termination hold for good before it reads them, and they
// only change under a hold, so it never meets them half changed nor a rename
// under way.
std::vector<std::wstring> pending;

// The holds taken by the save, or -1 once a control handler ends the process.
std::atomic<long> holds{0};

}  // namespace

void rememberTemporary(const Target& target, const std::string& name) {
    std::wstring wide;
    if (toWide(beside(target, name), wide) == 0) pending.push_back(std::move(wide));
}

void forgetTemporary(const Target& target, const std::string& name) {
    std::wstring wide;
    if (toWide(beside(target, name), wide) != 0) return;
    const auto found = std::find(pending.begin(), pending.end(), wide);
    if (found == pending.end()) return;
    std::swap(*found, pending.back());
    pending.pop_back();
}

void removeTemporaryAfterSignal() noexcept {
    // Waits for a rename or an in-place write under way, then keeps the
    // saves from starting another until the process has ended.
    for (long idle = 0; !holds.compare_exchange_weak(idle, -1); idle = 0) ::Sleep(1);
    for (const std::wstring& path : pending) ::DeleteFileW(path.c_str());
}

void holdTermination() noexcept {
    for (long n = holds.load(); !holds.compare_exchange_weak(n, n + 1);) {
        // The process is ending: nothing more may start.
        if (n < 0) ::Sleep(INFINITE);
    }
}

void releaseTermination() noexcept { holds.fetch_sub(1); }

}  // namespace normaprofil::files::platform

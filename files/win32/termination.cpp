// Ending on Ctrl+C or a closed console on Windows: the save's steps waited
// for, and the temporary file that the control handler removes.

#include <algorithm>
#include <atomic>
#include <iterator>

#include "windows_files.h"

namespace normaprofil::files::platform {
namespace {

using namespace win32;

// The temporary file of the save under way, valid while `pendingSet` is
// true. A console control handler (Ctrl+C, a closed console) runs on a
// thread of its own: it takes the termination hold for good before it reads
// the path, and the path only changes under a hold, so it never meets one
// half written nor a rename under way. No lock: the handler may come at any
// moment.
wchar_t pendingPath[32768];
std::atomic<bool> pendingSet{false};

// The holds taken by the save, or -1 once a control handler ends the process.
std::atomic<long> holds{0};

}  // namespace

void rememberTemporary(const Target& target, const std::string& name) {
    pendingSet = false;
    std::wstring wide;
    if (toWide(beside(target, name), wide) != 0 || wide.size() >= std::size(pendingPath)) return;
    std::copy(wide.begin(), wide.end(), pendingPath);
    pendingPath[wide.size()] = L'\0';
    pendingSet = true;
}

void forgetTemporary() { pendingSet = false; }

void removeTemporaryAfterSignal() noexcept {
    // Waits for a rename or an in-place write under way, then keeps the
    // save from starting another until the process has ended.
    for (long idle = 0; !holds.compare_exchange_weak(idle, -1); idle = 0) ::Sleep(1);
    if (pendingSet) ::DeleteFileW(pendingPath);
    pendingSet = false;
}

void holdTermination() noexcept {
    for (long n = holds.load(); !holds.compare_exchange_weak(n, n + 1);) {
        // The process is ending: nothing more may start.
        if (n < 0) ::Sleep(INFINITE);
    }
}

void releaseTermination() noexcept { holds.fetch_sub(1); }

}  // namespace normaprofil::files::platform

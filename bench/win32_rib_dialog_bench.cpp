// "Nervures…" in the Win32 window under Wine, on a 20-rib panel with spars
// and sheeting: a key typed in a field until the root rib, the tip rib and
// the plan are repainted (the aim is a frame, 16 ms), and until the checks'
// warnings that follow them are shown too. Wall-clock and processor times,
// the least, the median and the most of 100 keys.

// First: the other Windows headers build on it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_panels.h"
#include "desktop.h"
#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"
#include "wide_text.h"

namespace {

using namespace normaprofil;

// Every file dialog chooses the next file of its list; nothing else is asked.
class ListedDesktop final : public win32::Desktop {
public:
    std::deque<std::string> files;
    std::optional<std::string> runFileDialog(HWND, const window::FileDialogSettings&, const std::string&) override {
        if (files.empty()) return std::nullopt;
        std::string file = files.front();
        files.pop_front();
        return file;
    }
    void showMessage(HWND, std::string_view, std::string_view text, window::MessageIcon) override {
        std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    window::Answer askQuestion(HWND, std::string_view, std::string_view) override { return window::Answer::no; }
    std::optional<std::wstring> clipboardText(HWND) override { return std::nullopt; }
    std::optional<win32::PrintTarget> runPrintDialog(HWND, Paper, bool) override { return std::nullopt; }
};

void pump(HWND window) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32::dispatchMessage(window, message);
}

double seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The processor time of the process so far, user and system, in seconds.
double processorSeconds() {
    FILETIME created, ended, system, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &system, &user);
    const auto value = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return value(system) + value(user);
}

void report(const char* what, std::vector<double> wall, std::vector<double> cpu) {
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s wall %6.2f / %6.2f / %6.2f ms   processor %6.2f / %6.2f / %6.2f ms\n", what, wall.front() * 1e3,
                wall[wall.size() / 2] * 1e3, wall.back() * 1e3, cpu.front() * 1e3, cpu[cpu.size() / 2] * 1e3,
                cpu.back() * 1e3);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "normaprofil-rib-dialog-bench";
    fs::create_directories(dir);
    std::ofstream(dir / "naca4412.dat", std::ios::binary) << bench::nacaListing(0.04, 0.12);
    std::ofstream(dir / "naca2409.dat", std::ios::binary) << bench::nacaListing(0.02, 0.09);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    win32::registerWindowClasses(instance);
    ListedDesktop desktop;
    desktop.files = {(dir / "naca4412.dat").string(), (dir / "naca2409.dat").string()};
    win32::TForm1 form(instance, desktop, "normaprofil.exe");
    HWND window = form.create(SW_SHOWNORMAL);
    SendMessageW(form.control(win32::ControlId::Btlec), BM_CLICK, 0, 0);
    pump(window);
    window::RibCommands& ribs = form.ribCommands();
    ribs.settings = window::settingsOf(bench::benchPanel(20, false));
    form.openPreview();
    pump(window);
    SendMessageW(form.preview()->ribsButton(), BM_CLICK, 0, 0);
    pump(window);
    win32::RibDialog* dialog = form.preview()->ribDialog();
    if (dialog == nullptr) return 1;
    SendMessageW(dialog->button(window::RibButton::chooseTip), BM_CLICK, 0, 0);
    pump(window);
    while (!ribs.set()) pump(window);
    if (ribs.sameTip() || ribs.set()->ribs.size() != 20) return 1;

    HWND chord = dialog->field(window::RibField::rootChord);
    SetFocus(chord);
    SendMessageW(chord, EM_SETSEL, 3, 3);
    std::vector<double> pictureWall, pictureCpu, warningWall, warningCpu;
    for (int i = 0; i < 100; ++i) {
        LARGE_INTEGER start, painted, checked;
        const double cpuStart = processorSeconds();
        QueryPerformanceCounter(&start);
        // "220" becomes "2205", then back: each key a new panel. The edit
        // tells the dialog at once, which paints the pictures before it returns.
        SendMessageW(chord, WM_CHAR, i % 2 == 0 ? L'5' : VK_BACK, 1);
        QueryPerformanceCounter(&painted);
        const double cpuPainted = processorSeconds();
        while (!ribs.set()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            pump(window);
        }
        QueryPerformanceCounter(&checked);
        pictureWall.push_back(seconds(start, painted));
        pictureCpu.push_back(cpuPainted - cpuStart);
        warningWall.push_back(seconds(start, checked));
        warningCpu.push_back(processorSeconds() - cpuStart);
    }
    report("key to pictures repainted", pictureWall, pictureCpu);
    report("key to warnings shown", warningWall, warningCpu);
    DestroyWindow(window);
    fs::remove_all(dir);
    return 0;
}

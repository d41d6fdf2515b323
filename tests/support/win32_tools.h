#pragma once
// For the Win32 dialogs' in-process tests: the converter run as a process
// to compare their saves with, and a printer that prints to a file.

// First: the other Windows headers build on it.
#include <windows.h>

#include <winspool.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "support/test_files.h"

namespace normaprofil::testing {

// The converter's run on `arguments`; its exit status.
inline DWORD runConverter(const std::wstring& arguments) {
    std::wstring command = L"\"" + std::filesystem::path(NORMAPROFIL_CLI).wstring() + L"\" " + arguments;
    // Its diagnostics go nowhere.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nowhere;
    startup.hStdOutput = nowhere;
    startup.hStdError = nowhere;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(nowhere);
    if (!started) return ~DWORD{0};
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = ~DWORD{0};
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

inline std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

// A printer that writes PostScript to a file, on Wine's PostScript driver
// with the printer description that Wine's spooler carries for printers
// without one; nothing where that description is missing (Windows itself).
inline std::optional<std::wstring> filePrinter() {
    HMODULE spooler = GetModuleHandleW(L"winspool.drv");
    HRSRC description = spooler != nullptr ? FindResourceW(spooler, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
    if (description == nullptr) return std::nullopt;
    wchar_t folder[MAX_PATH] = {};
    DWORD size = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size))
        return std::nullopt;
    const std::filesystem::path drivers = std::filesystem::path(folder) / "3";
    std::filesystem::create_directories(drivers);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(spooler, description)));
    writeFile(drivers / "normaprofil.ppd", std::string(bytes, SizeofResource(spooler, description)));

    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(L"Wine PostScript Driver");
    driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    driver.pDataFile = const_cast<wchar_t*>(L"normaprofil.ppd");
    driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return std::nullopt;
    static const wchar_t name[] = L"Normaprofil PostScript";
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = const_cast<wchar_t*>(name);
    printer.pPortName = const_cast<wchar_t*>(L"FILE:");
    printer.pDriverName = driver.pName;
    printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    printer.pDatatype = const_cast<wchar_t*>(L"RAW");
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (added != nullptr) {
        ClosePrinter(added);
    } else if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        return std::nullopt;
    }
    return std::wstring(name);
}

// The length, in the printer's dots, of the horizontal segment that Wine's
// PostScript driver wrote from (x, y) on the page's text, within a dot.
inline std::optional<double> segmentFrom(const std::string& page, double x, double y) {
    const std::regex segment(R"((-?\d+) (-?\d+) moveto\n(-?\d+) (-?\d+) lineto\n)");
    std::optional<double> length;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), segment); m != std::sregex_iterator(); ++m) {
        const double fromX = std::stod((*m)[1]), fromY = std::stod((*m)[2]);
        if (std::abs(fromX - x) <= 1 && std::abs(fromY - y) <= 1 && (*m)[2] == (*m)[4])
            length = std::stod((*m)[3]) - fromX;
    }
    return length;
}

}  // namespace normaprofil::testing

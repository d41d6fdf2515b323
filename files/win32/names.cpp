// What tells files apart on Windows: the volume and the file's index, and
// the names that the system takes for one another (case, and the trailing
// dots and spaces that it drops).

#include "windows_files.h"

namespace normaprofil::files::platform {
namespace {

using namespace win32;

// The path up to and with its last separator or drive colon: a file name
// appended to it stands in the same folder.
std::wstring folderPrefix(const std::wstring& path) {
    const auto end = path.find_last_of(L"/\\:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

}  // namespace

ErrorCode identify(const std::string& path, FileIdentity& identity, Target& target) {
    std::wstring wide;
    if (const auto code = toWide(path, wide)) return code;
    target = Target{path, TargetKind::missing, 0};
    identity = FileIdentity{};
    std::wstring name;
    const bool missing = ::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (missing) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) return lastError();
        // Not there yet: its folder and its name.
        const std::wstring prefix = folderPrefix(wide);
        name = wide.substr(prefix.size());
        wide = prefix.empty() ? std::wstring(L".") : prefix;
    }
    const HANDLE opened =
        ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return lastError();
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = ::GetFileType(opened) == FILE_TYPE_DISK;
    const bool known = disk && ::GetFileInformationByHandle(opened, &info);
    // Devices are not files that a write could spoil.
    const ErrorCode code = known ? 0 : disk ? lastError() : static_cast<ErrorCode>(ERROR_INVALID_FUNCTION);
    ::CloseHandle(opened);
    if (!known) return code;
    const std::uint64_t index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (missing) {
        identity.folderDevice = info.dwVolumeSerialNumber;
        identity.folder = index;
        identity.name = toUtf8(name);
    } else {
        identity.exists = true;
        identity.device = info.dwVolumeSerialNumber;
        identity.file = index;
    }
    return 0;
}

// The system's own path rules drop trailing dots and spaces before any
// file system sees the name, and NTFS and FAT take no account of case.
NameRules usualNameRules() { return NameRules{true, true, true, true}; }

NameRules nameRulesOf(const Target&, const std::string&) { return usualNameRules(); }

std::string foldedName(std::string_view name, const NameRules& rules) {
    while (!name.empty() &&
           ((rules.trailingDots && name.back() == '.') || (rules.trailingSpaces && name.back() == ' ')))
        name.remove_suffix(1);
    std::wstring wide;
    if (toWide(std::string(name), wide) != 0) return std::string(name);
    if ((rules.asciiCase || rules.otherCase) && !wide.empty())
        ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return toUtf8(wide);
}

}  // namespace normaprofil::files::platform

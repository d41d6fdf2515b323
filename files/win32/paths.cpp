// What a path names on Windows: the target of a save, the identity of a file.

#include "windows_files.h"

namespace normaprofil::files::platform {
namespace {

using namespace win32;

// The full path of an open file, links resolved; empty when unknown.
std::wstring finalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length);
        length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    return path;
}

}  // namespace

ErrorCode inspectTarget(const std::string& path, Target& target, HeldFolders*) {
    std::wstring wide;
    if (const auto code = toWide(path, wide)) return code;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return lastError();
        target = Target{path, TargetKind::missing, 0};
        return 0;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        target = Target{path, TargetKind::folder, 0};
        return 0;
    }
    // Opened for its attributes only, through symbolic links: the file that
    // a link names is the one to replace, under its full path.
    const HANDLE opened =
        ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return lastError();
    target = Target{path, TargetKind::other, 0};
    if (::GetFileType(opened) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(opened, &info)) {
            const ErrorCode code = lastError();
            ::CloseHandle(opened);
            return code;
        }
        target.kind =
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TargetKind::folder : TargetKind::regular;
        target.hardLinked = target.kind == TargetKind::regular && info.nNumberOfLinks > 1;
        // The read-only attribute holds for everyone, administrators too.
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) target.writeRefusal = ERROR_ACCESS_DENIED;
        if (const std::wstring final = finalPathOf(opened); !final.empty()) target.path = toUtf8(final);
    }
    ::CloseHandle(opened);
    return 0;
}

}  // namespace normaprofil::files::platform

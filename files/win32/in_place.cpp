// Writing a file as it stands on Windows: a device, or a regular file
// written over its old bytes.

#include <algorithm>

#include "windows_files.h"

namespace normaprofil::files::platform {

using namespace win32;

ErrorCode openInPlace(const Target& target, Handle& file) {
    std::wstring wide;
    if (const auto code = toWide(target.path, wide)) return code;
    // A device is opened as it stands; a regular or missing target is created, or cut to zero
    // length.
    const DWORD disposition = target.kind == TargetKind::other ? OPEN_EXISTING : CREATE_ALWAYS;
    // Other programs may read the file during the write, but may not write to it or delete it.
    const HANDLE opened = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return lastError();
    file = fromHandle(opened);
    return 0;
}

ErrorCode openForUpdate(const Target& target, Handle& file, std::int64_t& size) {
    std::wstring wide;
    if (const auto code = toWide(target.path, wide)) return code;
    const HANDLE opened = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return lastError();
    LARGE_INTEGER length{};
    // Only a disk file has a size to update. A pipe or device gets ERROR_INVALID_FUNCTION, and the
    // handle is closed before either failure returns.
    if (::GetFileType(opened) != FILE_TYPE_DISK || !::GetFileSizeEx(opened, &length)) {
        const ErrorCode code = ::GetFileType(opened) != FILE_TYPE_DISK ? ERROR_INVALID_FUNCTION : lastError();
        ::CloseHandle(opened);
        return code;
    }
    file = fromHandle(opened);
    size = length.QuadPart;
    return 0;
}

ErrorCode reserveSpace(Handle file, std::int64_t size) {
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(handleOf(file), &length)) return lastError();
    // An allocation below the length would cut the file.
    if (size <= length.QuadPart) return 0;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = size;
    if (::SetFileInformationByHandle(handleOf(file), FileAllocationInfo, &allocation, sizeof allocation)) return 0;
    const DWORD code = ::GetLastError();
    // No reservation on this file system: the write finds out.
    if (code == ERROR_INVALID_PARAMETER || code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION ||
        code == ERROR_CALL_NOT_IMPLEMENTED) {
        return 0;
    }
    // A failure that leaves no code still reports ERROR_GEN_FAILURE, so it never reads as success.
    return code == 0 ? static_cast<ErrorCode>(ERROR_GEN_FAILURE) : static_cast<ErrorCode>(code);
}

ErrorCode seekTo(Handle file, std::int64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    // The pointer moves from the file's start; a failed move returns the system's last error.
    return ::SetFilePointerEx(handleOf(file), at, nullptr, FILE_BEGIN) ? 0 : lastError();
}

ErrorCode readAt(Handle file, std::int64_t offset, char* buffer, std::size_t size) {
    if (const auto code = seekTo(file, offset)) return code;
    while (size > 0) {
        DWORD n = 0;
        // Each read is capped at maxRead, which keeps the count within a DWORD.
        if (!::ReadFile(handleOf(file), buffer, static_cast<DWORD>(std::min<std::size_t>(size, maxRead)), &n,
                        nullptr)) {
            return lastError();
        }
        if (n == 0) return ERROR_HANDLE_EOF;  // the file got shorter under us
        buffer += n;
        size -= n;
    }
    return 0;
}

ErrorCode setLength(Handle file, std::int64_t size) {
    // The end of file is set at the pointer. Asking 100 of a 300-byte file drops its last 200
    // bytes; asking more extends it.
    if (const auto code = seekTo(file, size)) return code;
    return ::SetEndOfFile(handleOf(file)) ? 0 : lastError();
}

}  // namespace normaprofil::files::platform

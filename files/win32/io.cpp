// Reading and writing open files on Windows, and the words of the system's
// error codes.

#include <algorithm>

#include "windows_files.h"

namespace normaprofil::files::platform {
namespace {

using namespace win32;

// Not named by every SDK.
constexpr DWORD diskQuotaExceededCode = 1295;  // ERROR_DISK_QUOTA_EXCEEDED

}  // namespace

Cause causeOf(ErrorCode code) {
    switch (code) {
    case 0: return Cause::none;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
    // The replaced file may not be removed (no right to delete it, or
    // another program holds it): it can still be written in place.
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return Cause::permissionDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME: return Cause::notFound;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Cause::diskFull;
    case diskQuotaExceededCode:
    case ERROR_NOT_ENOUGH_QUOTA: return Cause::quotaExceeded;
    case ERROR_RETRY:
    case ERROR_BUSY_DRIVE: return Cause::tryAgain;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_PIPE_NOT_CONNECTED: return Cause::noDevice;
    case ERROR_CANT_RESOLVE_FILENAME: return Cause::linkLoop;
    case ERROR_FILENAME_EXCED_RANGE: return Cause::nameTooLong;
    case ERROR_WRITE_PROTECT: return Cause::readOnlyFileSystem;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return Cause::fileBusy;
    case isFolderCode: return Cause::isFolder;
    case ERROR_DIRECTORY: return Cause::notFolder;
    case ERROR_FILE_TOO_LARGE: return Cause::fileTooLarge;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND: return Cause::inputOutput;
    case ERROR_TOO_MANY_OPEN_FILES: return Cause::tooManyOpenFiles;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return Cause::outOfMemory;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return Cause::pipeClosed;
    case ERROR_INVALID_HANDLE: return Cause::badDescriptor;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Cause::alreadyExists;
    case ERROR_BUSY:
    case ERROR_DRIVE_LOCKED: return Cause::resourceBusy;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NOT_SAME_DEVICE: return Cause::notSupported;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return Cause::staleFile;
    default: return Cause::other;
    }
}

ErrorCode openForReading(const std::string& path, bool, Handle& file) {
    std::wstring wide;
    if (const auto code = toWide(path, wide)) return code;
    // Backup semantics let a folder be opened too, so that it is told apart
    // from a file that may not be read.
    const HANDLE opened =
        ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return lastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(opened) == FILE_TYPE_DISK && ::GetFileInformationByHandle(opened, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(opened);
        return isFolderCode;
    }
    file = fromHandle(opened);
    return 0;
}

void holdStandardStreams() noexcept {
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = ::GetStdHandle(stream);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
        // A handle value handed over that is not open here: a file opened
        // later could get that value. Without it, writes fail as they do now.
        ::SetLastError(0);
        if (::GetFileType(handle) == FILE_TYPE_UNKNOWN && ::GetLastError() == ERROR_INVALID_HANDLE)
            ::SetStdHandle(stream, nullptr);
    }
}

Handle standardInput() { return fromHandle(::GetStdHandle(STD_INPUT_HANDLE)); }
Handle standardOutput() { return fromHandle(::GetStdHandle(STD_OUTPUT_HANDLE)); }
Handle standardError() { return fromHandle(::GetStdHandle(STD_ERROR_HANDLE)); }

ErrorCode readSome(Handle file, char* buffer, std::size_t size, std::size_t& got) {
    DWORD n = 0;
    if (::ReadFile(handleOf(file), buffer, static_cast<DWORD>(std::min<std::size_t>(size, maxRead)), &n, nullptr)) {
        got = n;
        return 0;
    }
    const DWORD code = ::GetLastError();
    // A pipe whose writer is gone has reached its end.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
        got = 0;
        return 0;
    }
    return code == 0 ? static_cast<ErrorCode>(ERROR_GEN_FAILURE) : static_cast<ErrorCode>(code);
}

std::int64_t sizeHint(Handle file) {
    LARGE_INTEGER size{};
    if (::GetFileType(handleOf(file)) != FILE_TYPE_DISK || !::GetFileSizeEx(handleOf(file), &size)) return -1;
    return size.QuadPart;
}

void seeFileSizeLimitAsError() noexcept {}

ErrorCode writeAll(Handle file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!::WriteFile(handleOf(file), bytes.data(),
                         static_cast<DWORD>(std::min<std::size_t>(bytes.size(), maxWrite)), &n, nullptr)) {
            return lastError();
        }
        if (n == 0) return ERROR_DISK_FULL;
        bytes.remove_prefix(n);
    }
    return 0;
}

ErrorCode flush(Handle file) {
    if (::GetFileType(handleOf(file)) != FILE_TYPE_DISK) return 0;
    return ::FlushFileBuffers(handleOf(file)) ? 0 : lastError();
}

ErrorCode closeFile(Handle file) {
    if (file == noHandle) return 0;
    return ::CloseHandle(handleOf(file)) ? 0 : lastError();
}

}  // namespace normaprofil::files::platform

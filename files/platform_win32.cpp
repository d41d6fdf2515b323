// The file layer on Windows. Paths are UTF-8 in the layer and UTF-16 towards
// the system, so that any file name works whatever the user's code page.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform.h"
#include "utf8.h"

namespace normaprofil::files::platform {
namespace {

// Windows has no code of its own for "this is a folder" when a file was
// expected; this one ("not supported on a directory") says it.
constexpr DWORD isFolderCode = 336;
// Not named by every SDK.
constexpr DWORD diskQuotaExceededCode = 1295;  // ERROR_DISK_QUOTA_EXCEEDED

// Larger single writes can fail on some consoles and pipes.
constexpr DWORD maxWrite = 64 * 1024;
constexpr DWORD maxRead = 1u << 30;

HANDLE handleOf(Handle file) { return reinterpret_cast<HANDLE>(file); }
Handle fromHandle(HANDLE file) { return reinterpret_cast<Handle>(file); }

ErrorCode lastError() {
    const DWORD code = ::GetLastError();
    // A failure without a code still is a failure.
    return code == 0 ? static_cast<ErrorCode>(ERROR_GEN_FAILURE) : static_cast<ErrorCode>(code);
}

// A path that is not valid UTF-8 names no file: refused, not guessed at.
ErrorCode toWide(const std::string& utf8, std::wstring& wide) {
    std::optional<std::wstring> converted = text::wideOf(utf8, text::InvalidUtf8::refuse);
    if (!converted) return ERROR_NO_UNICODE_TRANSLATION;
    wide = std::move(*converted);
    return 0;
}

// A lone surrogate in a name from the system becomes U+FFFD.
std::string toUtf8(const std::wstring& wide) { return text::utf8Of(wide); }

// The path of the file `name` in the target's folder.
std::string beside(const Target& target, const std::string& name) {
    return target.path.substr(0, target.path.find_last_of(pathSeparators) + 1) + name;
}

// The path up to and with its last separator or drive colon: a file name
// appended to it stands in the same folder.
std::wstring folderPrefix(const std::wstring& path) {
    const auto end = path.find_last_of(L"/\\:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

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

ErrorCode openForReading(const std::string& path, Handle& file) {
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

ErrorCode identify(const std::string& path, FileIdentity& identity) {
    std::wstring wide;
    if (const auto code = toWide(path, wide)) return code;
    std::wstring name;
    DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) return lastError();
        // Not there yet: its folder and its name.
        const std::wstring prefix = folderPrefix(wide);
        name = wide.substr(prefix.size());
        // Names that differ only in case are one file.
        if (!name.empty()) ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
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
    identity.device = info.dwVolumeSerialNumber;
    identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.name = toUtf8(name);
    return 0;
}

const char* const pathSeparators = "/\\:";
const ErrorCode alreadyExistsCode = ERROR_FILE_EXISTS;
const ErrorCode permissionDeniedCode = ERROR_ACCESS_DENIED;

ErrorCode folderRefusal(const Target&, bool& appendOnly) {
    appendOnly = false;
    return 0;
}

ErrorCode createUnnamedBeside(const Target&, Handle&) { return ERROR_NOT_SUPPORTED; }

ErrorCode createNamed(const Target& target, const std::string& name, Handle& file) {
    std::wstring wide;
    if (const auto code = toWide(beside(target, name), wide)) return code;
    // Shared for deletion, so that a control handler may remove it while it
    // is open.
    const HANDLE created = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        return code == ERROR_ALREADY_EXISTS ? static_cast<ErrorCode>(ERROR_FILE_EXISTS) : lastError();
    }
    file = fromHandle(created);
    return 0;
}

ErrorCode nameUnnamed(const Target&, Handle, const std::string&) { return ERROR_NOT_SUPPORTED; }

bool copyTargetAttributes(Handle, const std::string& name, const Target& target) {
    // A replaced file's hidden, system and archive marks pass to the new
    // one; its access rights and streams pass at the replace (renameOver).
    if (target.kind != TargetKind::regular) return true;
    std::wstring wide;
    std::wstring temporary;
    if (toWide(target.path, wide) != 0 || toWide(beside(target, name), temporary) != 0) return true;
    const DWORD old = ::GetFileAttributesW(wide.c_str());
    constexpr DWORD kept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (old != INVALID_FILE_ATTRIBUTES && (old & kept) != 0) ::SetFileAttributesW(temporary.c_str(), old & kept);
    return true;
}

ErrorCode finishTemporary(Handle& file) {
    // MoveFileExW renames closed files only.
    return closeFile(std::exchange(file, noHandle));
}

ErrorCode renameOver(const Target& target, const std::string& name) {
    std::wstring source;
    std::wstring destination;
    if (const auto code = toWide(beside(target, name), source)) return code;
    if (const auto code = toWide(target.path, destination)) return code;
    if (::GetFileAttributesW(destination.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
        return ::MoveFileExW(source.c_str(), destination.c_str(), flags) ? 0 : lastError();
    }
    // An existing file is replaced by ReplaceFileW, which gives the new file
    // the old one's access control list, attributes and alternate streams,
    // where a rename would leave it those of a new file. The old file steps
    // aside under a backup name, so that whichever step fails, one of the
    // two still stands under the target's name.
    const std::wstring backup = source + L".old";
    if (::ReplaceFileW(destination.c_str(), source.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
        ::DeleteFileW(backup.c_str());
        return 0;
    }
    const ErrorCode code = lastError();
    // The old file went to the backup name and the new one could not follow
    // it: the old one goes back.
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) ::MoveFileExW(backup.c_str(), destination.c_str(), 0);
    return code;
}

// Nothing more to do: a rename on NTFS is a journalled step of the file system.
void syncFolderOf(const Target&) {}

ErrorCode syncTogether(const Handle* files, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (const auto code = flush(files[k])) return code;
    }
    return 0;
}

bool mayReplace(const Target&) { return true; }

std::size_t freeDescriptors(std::size_t) { return 512; }

void removeTemporary(const Target& target, const std::string& name) {
    std::wstring wide;
    if (toWide(beside(target, name), wide) == 0) ::DeleteFileW(wide.c_str());
}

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

ErrorCode openInPlace(const Target& target, Handle& file) {
    std::wstring wide;
    if (const auto code = toWide(target.path, wide)) return code;
    const DWORD disposition = target.kind == TargetKind::other ? OPEN_EXISTING : CREATE_ALWAYS;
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
    return code == 0 ? static_cast<ErrorCode>(ERROR_GEN_FAILURE) : static_cast<ErrorCode>(code);
}

ErrorCode seekTo(Handle file, std::int64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    return ::SetFilePointerEx(handleOf(file), at, nullptr, FILE_BEGIN) ? 0 : lastError();
}

ErrorCode readAt(Handle file, std::int64_t offset, char* buffer, std::size_t size) {
    if (const auto code = seekTo(file, offset)) return code;
    while (size > 0) {
        DWORD n = 0;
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
    if (const auto code = seekTo(file, size)) return code;
    return ::SetEndOfFile(handleOf(file)) ? 0 : lastError();
}

}  // namespace normaprofil::files::platform

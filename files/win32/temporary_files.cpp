// The new file of a save beside its target on Windows, until it takes the
// target's place: made, renamed, brought to the disk, removed.

#include "windows_files.h"

namespace normaprofil::files::platform {

using namespace win32;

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

}  // namespace normaprofil::files::platform

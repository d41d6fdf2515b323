// What a replaced file carries over to the file that takes its place on
// Windows, before the replace: its hidden, system and archive marks.

#include "windows_files.h"

namespace normaprofil::files::platform {

using namespace win32;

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

}  // namespace normaprofil::files::platform

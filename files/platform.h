#pragma once
// What the file layer needs of the operating system. Each system implements
// it in a folder of its own (posix/, win32/), one file a job; the rest of
// the layer is written against this alone. Paths are UTF-8 bytes.
//
// Every function that can fail returns the system's own error code (errno,
// GetLastError()), 0 on success; causeOf() turns a code into its words.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "file_error.h"
#include "file_identity.h"

namespace normaprofil::files::platform {

using ErrorCode = long;

// An open file: a descriptor or a HANDLE, held as an integer.
using Handle = std::intptr_t;
inline constexpr Handle noHandle = -1;

Cause causeOf(ErrorCode code);

// --- Reading ---

// Opens a file for reading only, without waiting for a pipe's writer where
// `withoutWaiting` says. A folder is refused (its code means "is a folder").
ErrorCode openForReading(const std::string& path, bool withoutWaiting, Handle& file);
Handle standardInput();
// Puts a stand-in in the place of each standard stream that is not open
// (see files::holdStandardStreams).
void holdStandardStreams() noexcept;
// Reads at most `size` bytes; `got` is 0 only at the end of the input.
// Interrupted and not-ready reads are retried.
ErrorCode readSome(Handle file, char* buffer, std::size_t size, std::size_t& got);
// The size of a regular file, or -1 for pipes, devices and the like.
std::int64_t sizeHint(Handle file);

// --- Writing ---

Handle standardOutput();
Handle standardError();
// Makes sure that a file size limit (ulimit -f) shows as a failed write and
// does not end the program (SIGXFSZ ignored where the program has not taken
// it); nothing to do on Windows. The layer calls it before each save.
void seeFileSizeLimitAsError() noexcept;
// Writes every byte, retrying short, interrupted and not-ready writes.
ErrorCode writeAll(Handle file, std::string_view bytes);
// Brings what was written to the disk; nothing to do for pipes and devices.
ErrorCode flush(Handle file);
// Closes a file that this layer opened; the code tells whether the last
// writes failed.
ErrorCode closeFile(Handle file);

// What stands at the place of a save.
enum class TargetKind {
    missing,
    regular,
    folder,
    other,       // pipe, device: written in place
    descriptor,  // one of the program's own open files (/dev/stdout, /proc/self/fd/N): written to as it is open
};

// A folder held open, where the system has folder descriptors (POSIX): each
// system defines its own, Windows none.
struct OpenFolder;

struct Target {
    // As given; on a system without folder descriptors, where to write,
    // symbolic links followed.
    std::string path;
    TargetKind kind = TargetKind::missing;
    // Why the existing file may not be written (0 when it may): its mode
    // bits or attribute say read-only, also to an administrator.
    ErrorCode writeRefusal = 0;
    // A file with other names (hard links): replacing it would split them.
    bool hardLinked = false;
    // For TargetKind::descriptor: the open file.
    Handle descriptor = noHandle;
    // The folder that holds the file, open, and the file's name in it: every
    // later step (make, name, rename, open, remove) is taken from there, so a
    // folder renamed or swapped for a link meanwhile changes nothing. No
    // folder on a system without folder descriptors.
    std::shared_ptr<const OpenFolder> folder{};
    std::string name{};
    // Reached through a link that the kernel follows itself (another
    // process's open file, /proc/PID/fd/N): no path leads to the file, so it
    // is opened through the link and written in place.
    bool kernelLink = false;
};

// Folders held open by the spelling of their path, for saves of many files
// in one folder: each is opened once, and every later file named in it is
// reached through it.
using HeldFolders = std::map<std::string, std::shared_ptr<const OpenFolder>>;

// Follows `path` to the file that it names, also when it does not exist
// yet, one name at a time from an open folder (POSIX): a symbolic link is
// read and followed from its own folder, so no limit holds for the joined
// text; a loop gives the code of too many links. The kernel's own links
// (those of /proc, behind /dev/fd and /dev/stdout) are followed by the
// kernel; one of the program's own descriptors stops there. With `held`,
// the folder part of `path` is taken from it, or opened once and kept there.
ErrorCode inspectTarget(const std::string& path, Target& target, HeldFolders* held = nullptr);

// The identity of the file that `path` names or would create, its name as
// the path spells it (folded by the caller, see foldedName), and the target
// that the path reaches.
ErrorCode identify(const std::string& path, FileIdentity& identity, Target& target);
// How the file system of the target's folder takes one name for another,
// found by a file named `probe` (a fresh name) made there and removed at
// once, with the termination signals held; where none can be made, the
// rules of the system's usual file system. Only for a folder that the
// program writes into.
NameRules nameRulesOf(const Target& target, const std::string& probe);
// The rules of the system's usual file system, for a folder whose own were
// not found: none on POSIX; on Windows those of every folder.
NameRules usualNameRules();
// `name` in the form in which a folder of these rules tells names apart.
std::string foldedName(std::string_view name, const NameRules& rules);

// --- Temporary files ---
// The file layer writes a new file beside the target and puts it in the
// target's place once complete. These are its steps; the names and the
// order are the layer's own (temporary_file.cpp).

// The characters after which a file name starts in a path.
extern const char* const pathSeparators;
// The codes that say "a file of that name exists" and "not allowed".
extern const ErrorCode alreadyExistsCode;
extern const ErrorCode permissionDeniedCode;

// Why no file may be made or renamed in the target's folder before any is
// made (an immutable folder; an append-only one, where a file can be added
// but none removed or replaced), 0 when it may. `appendOnly` tells the
// second: a new file may still be added there under its final name.
ErrorCode folderRefusal(const Target& target, bool& appendOnly);
// Opens a file without a name in the target's folder (O_TMPFILE on Linux),
// which vanishes with the process unless it is given one; notSupported's
// code where the system or the file system has none.
ErrorCode createUnnamedBeside(const Target& target, Handle& file);
// Creates the file `name` beside the target, which must not exist
// (alreadyExistsCode when it does), open for writing.
ErrorCode createNamed(const Target& target, const std::string& name, Handle& file);
// Gives an unnamed file the name `name` beside the target (the target's own
// for a missing one), which must not exist.
ErrorCode nameUnnamed(const Target& target, Handle file, const std::string& name);
// Gives a new file the permissions, owner and group of the target where it
// exists and where allowed (those of a new file otherwise), its extended
// attributes and access control list on POSIX, and on Windows its hidden,
// system and archive marks. False when something that the target carries
// could not be carried over: the target is then written in place instead.
// `name` is the new file's beside the target, empty for an unnamed one.
bool copyTargetAttributes(Handle file, const std::string& name, const Target& target);
// The last step before the temporary file takes the target's place: closes
// it where only closed files are renamed (Windows).
ErrorCode finishTemporary(Handle& file);
// Renames the file `name` beside the target over it in one step, which the
// system completes before it returns. On Windows an existing target passes
// its access control list, attributes and alternate streams to the file that
// replaces it.
ErrorCode renameOver(const Target& target, const std::string& name);
// Makes the entries of the target's folder durable (a rename, a new name).
void syncFolderOf(const Target& target);
// Brings the files to the disk together: on Linux one sync of each file
// system that holds them, elsewhere one flush a file.
ErrorCode syncTogether(const Handle* files, std::size_t count);
// Whether a rename over the target can be expected to be allowed (not in a
// folder with the sticky bit where the user owns neither file nor folder).
bool mayReplace(const Target& target);
// How many more files the process may open at once, counted at least up to
// `enough`.
std::size_t freeDescriptors(std::size_t enough);
// Removes the temporary file `name` beside the target, also one given away
// to another owner.
void removeTemporary(const Target& target, const std::string& name);

// The temporary files beside their targets that removeTemporaryAfterSignal()
// removes: every one that has a name and is not yet in its place (a batch
// holds many). Each is remembered and forgotten under a termination hold.
void rememberTemporary(const Target& target, const std::string& name);
void forgetTemporary(const Target& target, const std::string& name);
// Async-signal-safe: removes the temporary files of the saves under way.
void removeTemporaryAfterSignal() noexcept;

// Opens a pipe or a device for writing.
ErrorCode openInPlace(const Target& target, Handle& file);

// --- Writing a file in place ---

// Opens an existing regular file for reading and writing, neither created
// nor emptied; `size` gets its length.
ErrorCode openForUpdate(const Target& target, Handle& file, std::int64_t& size);
// Makes sure that the file can grow to `size` bytes (disk space, quota,
// file size limit) without changing its length or its bytes. Where the
// file system cannot reserve space it returns 0: a write that then fails
// is undone by the caller.
ErrorCode reserveSpace(Handle file, std::int64_t size);
// Reads exactly `size` bytes from `offset`.
ErrorCode readAt(Handle file, std::int64_t offset, char* buffer, std::size_t size);
// Sets where the next write goes.
ErrorCode seekTo(Handle file, std::int64_t offset);
// Cuts or extends the file to `size` bytes.
ErrorCode setLength(Handle file, std::int64_t size);

// --- Ending on a signal ---

// While a hold is taken, the signals that end the program (SIGINT, SIGTERM,
// SIGHUP and their kin; Ctrl+C and a closed console on Windows) wait, and
// act once the last hold is released. Holds nest; one thread takes them.
void holdTermination() noexcept;
void releaseTermination() noexcept;

class TerminationHeld {
public:
    TerminationHeld() noexcept { holdTermination(); }
    TerminationHeld(const TerminationHeld&) = delete;
    TerminationHeld& operator=(const TerminationHeld&) = delete;
    ~TerminationHeld() { releaseTermination(); }
};

}  // namespace normaprofil::files::platform

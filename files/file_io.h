#pragma once
// Loading a listing and saving bytes, the same for the window and the
// converter. Every failure raises FileError.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.h"
#include "file_identity.h"
#include "line_list.h"

namespace normaprofil::files {

// The lines that the data area takes from a file: its text (code page 1252
// bytes, unconverted) up to the first NUL, with every CR, LF and CR LF made CR LF.
// Reading stops once the text cannot fit the listing capacity, so an endless
// input (a device, a pipe) ends too.
// What a load or a save may reach. The converter, which may be fed by a pipe
// and write to one, takes any file; a window, which must never wait on a
// file, takes regular files alone: a pipe, a device or a socket is refused
// (Cause::notRegularFile) without ever being waited for.
enum class Reach { anyFile, regularFilesOnly };

LineList loadListing(const std::string& path, Reach reach = Reach::anyFile);
LineList loadStandardInput();

// Bytes to write, handed to a sink in pieces of any size, in order. A save
// may ask for them twice (a second time to write in place).
using ByteSink = std::function<void(std::string_view)>;
using ByteSource = std::function<void(const ByteSink&)>;
// Smaller pieces are gathered into writes of this size; a piece at least this
// long is written as it comes, without a copy.
inline constexpr std::size_t writeSize = std::size_t{64} * 1024;

// Writes the bytes to `path`, exactly and nothing else. An existing file is
// replaced as a whole: the bytes go to a temporary file beside it, reach the
// disk, and take its place, so a failed save leaves it as it was. The
// replacement keeps the file's permissions and, where allowed, its owner and
// group. A symbolic link is followed to its file (created when missing), and
// stays a link; links are followed one at a time from the folder that holds
// them, so their joined text may be longer than a path. A read-only file is
// refused, also to an administrator. Pipes and devices are written as they
// are, and so are the program's own open files (/dev/stdout, /dev/fd/N:
// links that the kernel follows itself), as they are open. Where the folder takes no new
// file but the file itself may be written, it is written in place without
// ever being emptied: space reserved first, the old bytes put back when a
// write fails, the new length set last, termination signals held meanwhile.
void saveFile(const std::string& path, const ByteSource& bytes, Reach reach = Reach::anyFile);
void saveFile(const std::string& path, std::string_view bytes, Reach reach = Reach::anyFile);

// Saves many files with the promise of saveFile (each is its old or its
// whole new content, nothing left beside it) but one flush of the disk for
// many: each file is written to its temporary file as it comes; then, for a
// group of them at a time (as many as the descriptor limit allows), the
// temporary files reach the disk together, take their places, and each
// folder is flushed once. Files that saveFile would write in place, or that
// cannot wait, are saved at once. A folder is opened once, by the first
// file named in it: the later ones go there, and their temporary files are
// made, renamed and removed there, even when its path is renamed or swapped
// for a link meanwhile.
class SaveBatch {
public:
    // Told of a save that failed in a group, after its file was handed over:
    // the error, and the tag given with the file.
    using Failed = std::function<void(const FileError& error, std::size_t tag)>;

    explicit SaveBatch(Failed failed);
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // Finishes the last group; call finish() first to hear of its failures.
    ~SaveBatch();

    // A file of a unit: where, and its bytes.
    struct File {
        std::string path;
        ByteSource bytes;
    };

    // Saves the files of one unit (a result and its drawings) together: the
    // first of them, the main one, is put in its place only after the
    // others, and none of them is once one fails before its turn. Raises
    // FileError when the save fails at once, as saveFile does; a failure in
    // the group is told once a unit.
    void save(const std::vector<File>& unit, std::size_t tag);
    void save(const std::string& path, std::string_view bytes, std::size_t tag);
    // Puts every file handed over in its place, the termination signals
    // held from the first rename to the last: a signal leaves every file of
    // the group as it was, or every one new.
    void finish();

private:
    struct Pending;
    struct Folders;
    Failed failed_;
    // The folders of the batch's files, each opened once.
    std::unique_ptr<Folders> folders_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::size_t groupSize_;
};

// Tells files apart by what the file system makes of their paths, also
// before they exist: two names that a FAT stick or a case-insensitive
// folder takes for one are one file. How a folder folds names is found by a
// probe file made there and removed at once, so only in a folder that the
// program writes into: once a folder, by the first output named in it.
// Nothing is ever made in a folder that the program only reads.
class FileIdentities {
public:
    // The identity of the file that a save of `path` would reach; nullopt
    // when it cannot be told (a missing folder: the save says why; a
    // folder, a pipe or a device, which no write could spoil). The rules of
    // its folder are found here, if they are not yet.
    std::optional<FileIdentity> ofOutput(const std::string& path);
    // The same for a file that the program only reads: nothing is made in
    // its folder, whose rules are those of an output there.
    std::optional<FileIdentity> ofInput(const std::string& path);
    // Whether two identities are one file: one existing file, or one name
    // in one folder as its file system tells names apart (where no output
    // found its rules, as the system's usual file system does).
    bool same(const FileIdentity& a, const FileIdentity& b) const;

private:
    NameRulesByFolder rules_;
};

// What every program calls first, before it opens anything: a standard
// stream that it was started without (descriptor 0, 1 or 2 closed; on
// Windows a handle that is not open) gets a stand-in that refuses reads and
// writes as a closed one does, so that no file opened later takes its place
// and receives what is meant for that stream.
void holdStandardStreams() noexcept;

// Writes the bytes to standard output.
void writeStandardOutput(const ByteSource& bytes);
void writeStandardOutput(std::string_view bytes);

// Writes bytes to standard error as to standard output, waiting for a slow
// reader; false when they could not all be written. Never raises.
bool writeStandardErrorBytes(std::string_view bytes) noexcept;

// Removes the temporary files of the saves under way (a batch holds many),
// if there are any. Safe to call from a signal handler: a program that ends
// on a signal calls it first, so that an interrupted save leaves nothing
// behind.
void removeTemporaryFilesAfterSignal() noexcept;

}  // namespace normaprofil::files

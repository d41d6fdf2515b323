#pragma once
// Why loading or saving failed, and the French texts that say it (UTF-8,
// from the catalogue).

#include <stdexcept>
#include <string>
#include <string_view>

#include "french_texts.h"

namespace normaprofil::files {

inline constexpr std::string_view textTooLargeMessage = texts::textTooLarge;
inline constexpr std::string_view outOfMemoryMessage = texts::outOfMemory;
// What the converter's messages name in place of a path.
inline constexpr std::string_view standardInputName = texts::standardInput;
inline constexpr std::string_view standardOutputName = texts::standardOutput;

// The step that failed.
enum class Failure {
    open,      // a file to load cannot be opened
    read,      // reading it failed halfway
    tooLarge,  // its text exceeds the listing capacity
    create,    // a file to save cannot be created or replaced
    write,     // writing it failed
};

// What the system gave as reason, in words that a user understands.
enum class Cause {
    none,
    permissionDenied,
    notFound,
    diskFull,
    quotaExceeded,
    tryAgain,
    noDevice,
    linkLoop,
    nameTooLong,
    readOnlyFileSystem,
    fileBusy,
    isFolder,
    notFolder,
    fileTooLarge,
    inputOutput,
    tooManyOpenFiles,
    outOfMemory,
    pipeClosed,
    badDescriptor,
    alreadyExists,
    resourceBusy,
    notSupported,
    staleFile,
    notRegularFile,  // a pipe, a device or a socket where a window takes regular files only
    other,           // a code without words of its own: shown with its number
};

// The French words of a cause; `systemCode` only serves `Cause::other`.
std::string causeWords(Cause cause, long systemCode = 0);

// A failed load or save. `message()` is the short text that the window
// shows; `what()` is one line that also names the file and the cause, as the
// converter prints it.
class FileError : public std::runtime_error {
public:
    // `where` is the path as the caller gave it, or a stream's name.
    FileError(Failure failure, std::string where, Cause cause, long systemCode = 0);
    // A cause of the caller's own, in its words (may be empty).
    FileError(Failure failure, std::string where, std::string causeWords);

    Failure failure() const { return failure_; }
    Cause cause() const { return cause_; }
    const std::string& where() const { return where_; }
    const std::string& causeWords() const { return causeWords_; }
    // "Ne peut ouvrir le fichier P", "Erreur d'écriture dans le flux", ...
    std::string message() const;

private:
    Failure failure_;
    Cause cause_;
    std::string where_;
    std::string causeWords_;
};

}  // namespace normaprofil::files

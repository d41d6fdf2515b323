/*
 * Turns a failed step and the system's cause into French texts from the catalogue. wordsOf gives a
 * cause's words, and detailed builds the one-line what() text from the step, the path and those
 * words. message() gives the shorter text, which for read and write names neither path nor cause.
 * The cause-taking constructor goes through the words-taking one and then records the cause, which
 * that one leaves as none.
 */
#include "file_error.h"

#include <utility>

namespace normaprofil::files {
namespace {

std::string wordsOf(Cause cause, long systemCode) {
    switch (cause) {
    // No words means detailed adds no parentheses.
    case Cause::none: return {};
    case Cause::permissionDenied: return texts::permissionDenied;
    case Cause::notFound: return texts::notFound;
    case Cause::diskFull: return texts::diskFull;
    case Cause::quotaExceeded: return texts::quotaExceeded;
    case Cause::tryAgain: return texts::tryAgain;
    case Cause::noDevice: return texts::noDevice;
    case Cause::linkLoop: return texts::linkLoop;
    case Cause::nameTooLong: return texts::nameTooLong;
    case Cause::readOnlyFileSystem: return texts::readOnlyFileSystem;
    case Cause::fileBusy: return texts::fileBusy;
    case Cause::isFolder: return texts::isFolder;
    case Cause::notFolder: return texts::notFolder;
    case Cause::fileTooLarge: return texts::fileTooLarge;
    case Cause::inputOutput: return texts::inputOutput;
    case Cause::tooManyOpenFiles: return texts::tooManyOpenFiles;
    case Cause::outOfMemory: return texts::outOfMemoryCause;
    case Cause::pipeClosed: return texts::pipeClosed;
    case Cause::badDescriptor: return texts::badDescriptor;
    case Cause::alreadyExists: return texts::alreadyExists;
    case Cause::resourceBusy: return texts::resourceBusy;
    case Cause::notSupported: return texts::notSupported;
    case Cause::staleFile: return texts::staleFile;
    case Cause::notRegularFile: return texts::notRegularFile;
    // other, and any value outside the enum, leave the switch and get the unexpected-error text
    // with the system code appended.
    case Cause::other: break;
    }
    return texts::unexpectedSystemError + std::to_string(systemCode);
}

// The converter's line: the short text, the file and the cause.
std::string detailed(Failure failure, const std::string& where, const std::string& words) {
    // Empty words add nothing; otherwise they follow in parentheses after a space.
    const std::string cause = words.empty() ? std::string() : " (" + words + ")";
    switch (failure) {
    // Open and create put the path right after their text, while read and write insert " : "
    // first.
    case Failure::open: return texts::cannotOpen + where + cause;
    case Failure::read: return texts::readError + (" : " + where) + cause;
    // tooLarge never shows a cause, and adds " : " and the path only when there is a path.
    case Failure::tooLarge: return std::string(textTooLargeMessage) + (where.empty() ? "" : " : " + where);
    case Failure::create: return texts::cannotCreate + where + cause;
    case Failure::write: return texts::writeError + (" : " + where) + cause;
    }
    return where + cause;
}

}  // namespace

std::string causeWords(Cause cause, long systemCode) { return wordsOf(cause, systemCode); }

FileError::FileError(Failure failure, std::string where, Cause cause, long systemCode)
    : FileError(failure, std::move(where), wordsOf(cause, systemCode)) {
    // Set after delegating, because the words-taking constructor starts it at none.
    cause_ = cause;
}

FileError::FileError(Failure failure, std::string where, std::string causeWords)
    : std::runtime_error(detailed(failure, where, causeWords)),
      failure_(failure),
      cause_(Cause::none),
      where_(std::move(where)),
      causeWords_(std::move(causeWords)) {}

std::string FileError::message() const {
    switch (failure_) {
    case Failure::open: return texts::cannotOpen + where_;
    // A read failure names the stream rather than the path, and a write failure names nothing,
    // whatever where_ holds.
    case Failure::read: return std::string(texts::readError) + texts::inTheStream;
    case Failure::tooLarge: return std::string(textTooLargeMessage);
    case Failure::create: return texts::cannotCreate + where_;
    case Failure::write: return texts::writeError;
    }
    // Reached only for a value outside the enum; it falls back to the full line.
    return what();
}

}  // namespace normaprofil::files

/*
 * Builds the new content of a save beside its target, then either puts it in the target's place or
 * removes it. create makes the file, unnamed where the platform allows and otherwise under a
 * random free name. write fills it and brings it to the disk, and replaceTarget names it or
 * renames it over the target. discard closes it and removes any name it still has. Changes to
 * name_ and to the platform's list of temporaries happen under a TerminationHeld, so a termination
 * never meets a temporary that is named but not yet listed.
 */
#include "temporary_file.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

#include "byte_writer.h"

namespace normaprofil::files {
namespace {

// The name part of a temporary file: random, so that two saves never meet.
std::string randomSuffix() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 generator{
        (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::string suffix(8, 'x');
    // The modulus is 62, the table's size less its terminating null: a draw of 125 picks
    // letters[1], 'b'.
    for (char& c : suffix) c = letters[generator() % (sizeof letters - 1)];
    return suffix;
}

}  // namespace

std::string freshTemporaryName() { return ".normaprofil-" + randomSuffix(); }

platform::ErrorCode TemporaryFile::create() {
    bool appendOnly = false;
    if (const auto code = platform::folderRefusal(target_, appendOnly)) return code;
    auto code = platform::createUnnamedBeside(target_, file_);
    // Only a lack of support for unnamed files leads on to a named one; any other failure ends
    // create.
    if (code != 0 && platform::causeOf(code) != Cause::notSupported) return code;
    // A named file could never be removed from an append-only folder.
    if (code != 0 && appendOnly) return platform::permissionDeniedCode;
    if (code != 0) {
        code = withFreshName([this](const std::string& name) { return platform::createNamed(target_, name, file_); });
    }
    // Runs only once a file exists; its result is what carriesAll reports.
    if (code == 0) carriesAll_ = platform::copyTargetAttributes(file_, name_, target_);
    return code;
}

platform::ErrorCode TemporaryFile::write(const ByteSource& bytes, bool flushLater) {
    auto code = writeBytes(file_, bytes);
    if (code == 0 && !flushLater) code = platform::flush(file_);
    // Comes after the flush; on Windows it closes the handle, which the later rename needs.
    if (code == 0 && !flushLater) code = platform::finishTemporary(file_);
    if (code != 0) discard();
    return code;
}

platform::ErrorCode TemporaryFile::replaceTarget(bool syncFolder) {
    syncFolder_ = syncFolder;
    if (const auto code = platform::finishTemporary(file_)) return code;
    {
        const platform::TerminationHeld held;
        if (name_.empty()) {
            // An unnamed file can take the target's own name only while no target exists;
            // otherwise it gets a fresh name below and is renamed over.
            auto code = target_.kind == platform::TargetKind::missing
                            ? platform::nameUnnamed(target_, file_, target_.name)
                            : platform::alreadyExistsCode;
            if (code == 0) return finish();
            // A target that appeared since inspection also leads to a fresh name and a rename.
            if (code != platform::alreadyExistsCode) return code;
            code =
                withFreshName([this](const std::string& name) { return platform::nameUnnamed(target_, file_, name); });
            if (code != 0) return code;
        }
        if (const auto code = platform::renameOver(target_, name_)) return code;
        // After the rename the temporary name is gone, so clearing name_ keeps discard in the
        // destructor from removing the target.
        platform::forgetTemporary(target_, name_);
        name_.clear();
    }
    return finish();
}

void TemporaryFile::discard() {
    platform::closeFile(std::exchange(file_, platform::noHandle));
    if (name_.empty()) return;
    const platform::TerminationHeld held;
    platform::removeTemporary(target_, name_);
    platform::forgetTemporary(target_, name_);
    name_.clear();
}

template <class Make>
platform::ErrorCode TemporaryFile::withFreshName(const Make& make) {
    // After 100 names that all already exist, the result is alreadyExistsCode.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = freshTemporaryName();
        // The hold covers both creating and remembering, so a termination cannot fall between
        // them.
        const platform::TerminationHeld held;
        const auto code = make(name);
        if (code == platform::alreadyExistsCode) continue;
        if (code != 0) return code;
        platform::rememberTemporary(target_, name);
        name_ = name;
        return 0;
    }
    return platform::alreadyExistsCode;
}

platform::ErrorCode TemporaryFile::finish() {
    // Any error from the folder sync is ignored.
    if (syncFolder_) platform::syncFolderOf(target_);
    platform::closeFile(std::exchange(file_, platform::noHandle));
    return 0;
}

}  // namespace normaprofil::files

#pragma once
// The new content of a file, beside it until it takes its place.

#include <string>

#include "file_io.h"
#include "platform.h"

namespace normaprofil::files {

// A name for a temporary file beside a target: random, so that two saves
// never meet, and starting with ".normaprofil-".
std::string freshTemporaryName();

// Unnamed where the system allows (nothing of it survives a kill), else
// under a name of its own that a termination signal removes. Discarded on
// every way out but success.
class TemporaryFile {
public:
    explicit TemporaryFile(platform::Target target) : target_(std::move(target)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { discard(); }

    platform::ErrorCode create();
    // Whether the file carries all that the target carries.
    bool carriesAll() const { return carriesAll_; }
    // Writes the bytes and brings them to the disk, unless the caller syncs
    // them with others; discards the file when that fails.
    platform::ErrorCode write(const ByteSource& bytes, bool flushLater = false);
    // The file as the system holds it, for a sync with others.
    platform::Handle handle() const { return file_; }
    const platform::Target& target() const { return target_; }
    // Puts the file in the target's place in one step: a missing target
    // takes the unnamed file's first name, an existing one is renamed over.
    // The folder's entry is made durable unless the caller does it for many.
    platform::ErrorCode replaceTarget(bool syncFolder = true);
    void discard();

private:
    // Tries names beside the target until `make` succeeds with one that was
    // free; that name is then the one a termination signal removes.
    template <class Make>
    platform::ErrorCode withFreshName(const Make& make);
    // The file is complete on the disk and in its place: a late failure to
    // close it changes nothing.
    platform::ErrorCode finish();

    const platform::Target target_;
    platform::Handle file_ = platform::noHandle;
    std::string name_;  // its name beside the target, empty while it has none
    bool carriesAll_ = true;
    bool syncFolder_ = true;
};

}  // namespace normaprofil::files

// Saving a file so that a failed save leaves the old one as it was.

#include "byte_writer.h"
#include "file_io.h"
#include "in_place_write.h"
#include "open_file.h"
#include "save_target.h"
#include "temporary_file.h"

namespace normaprofil::files {
namespace {

// Whether the target is a regular file or none yet: not a pipe, a device
// or a socket, which a write may wait on.
bool isRegularOrNew(const platform::Target& target) {
    switch (target.kind) {
    case platform::TargetKind::missing:
    case platform::TargetKind::regular:
    case platform::TargetKind::folder: return true;  // refused with its own words
    case platform::TargetKind::descriptor: return platform::sizeHint(target.descriptor) >= 0;
    case platform::TargetKind::other: return false;
    }
    return false;
}

bool mayWriteInPlace(const platform::Target& target, platform::ErrorCode code) {
    return target.kind == platform::TargetKind::regular && platform::causeOf(code) == Cause::permissionDenied;
}

}  // namespace

void saveTo(const std::string& path, const platform::Target& target, const ByteSource& bytes) {
    if (target.kind == platform::TargetKind::folder) throw FileError(Failure::create, path, Cause::isFolder);
    if (target.writeRefusal != 0) throw failed(Failure::create, path, target.writeRefusal);
    if (target.kind == platform::TargetKind::other) return writeToDevice(path, target, bytes);
    if (target.kind == platform::TargetKind::descriptor) {
        if (const auto code = writeBytes(target.descriptor, bytes)) throw failed(Failure::write, path, code);
        return;
    }

    // A replacement would split a file from its other names, or would not
    // reach a file that has no path.
    if (!replacementReaches(target)) return updateInPlace(path, target, bytes);

    TemporaryFile temporary(target);
    if (const auto code = temporary.create()) {
        if (mayWriteInPlace(target, code)) return updateInPlace(path, target, bytes);
        throw failed(Failure::create, path, code);
    }
    if (!temporary.carriesAll()) {
        temporary.discard();
        return updateInPlace(path, target, bytes);
    }
    if (const auto code = temporary.write(bytes)) throw failed(Failure::write, path, code);
    if (const auto code = temporary.replaceTarget()) {
        temporary.discard();
        // A folder that lets no one replace another's file (the sticky bit).
        if (mayWriteInPlace(target, code)) return updateInPlace(path, target, bytes);
        throw failed(Failure::create, path, code);
    }
}

void saveFile(const std::string& path, const ByteSource& bytes, Reach reach) {
    platform::seeFileSizeLimitAsError();
    platform::Target target;
    if (const auto code = platform::inspectTarget(path, target)) throw failed(Failure::create, path, code);
    if (reach == Reach::regularFilesOnly && !isRegularOrNew(target))
        throw FileError(Failure::create, path, Cause::notRegularFile);
    saveTo(path, target, bytes);
}

void saveFile(const std::string& path, std::string_view bytes, Reach reach) {
    saveFile(
        path, [bytes](const ByteSink& sink) { sink(bytes); }, reach);
}

void removeTemporaryFilesAfterSignal() noexcept { platform::removeTemporaryAfterSignal(); }

}  // namespace normaprofil::files

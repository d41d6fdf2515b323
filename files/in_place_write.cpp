/*
 * Writes a target as it stands, without a temporary file: writeToDevice streams the bytes to a
 * pipe or device, while updateInPlace overwrites a regular file under a termination hold, keeping
 * the old bytes that the new ones cover and putting them back when a step fails.
 */
#include "in_place_write.h"

#include <algorithm>
#include <cstdint>

#include "byte_writer.h"
#include "open_file.h"

namespace normaprofil::files {

void writeToDevice(const std::string& path, const platform::Target& target, const ByteSource& bytes) {
    platform::Handle handle = platform::noHandle;
    if (const auto code = platform::openInPlace(target, handle)) throw failed(Failure::create, path, code);
    OpenFile file(handle);
    auto code = writeBytes(file.get(), bytes);
    if (code == 0) code = platform::flush(file.get());
    // A failed close is reported only when every earlier step succeeded, so the first error is the
    // one thrown.
    if (const auto closed = file.close(); code == 0) code = closed;
    if (code != 0) throw failed(Failure::write, path, code);
}

void updateInPlace(const std::string& path, const platform::Target& target, const ByteSource& bytes) {
    const std::int64_t newSize = sizeOf(bytes);
    const platform::TerminationHeld held;
    platform::Handle handle = platform::noHandle;
    std::int64_t oldSize = 0;
    if (const auto code = platform::openForUpdate(target, handle, oldSize)) throw failed(Failure::create, path, code);
    OpenFile file(handle);
    if (const auto code = platform::reserveSpace(file.get(), newSize)) throw failed(Failure::write, path, code);
    // Only the first min(old, new) bytes are kept. For example, a 10-byte file rewritten with 4
    // bytes keeps 4; restoring those and setting the length back to 10 is enough, since the rest
    // was never written.
    std::string old(static_cast<std::size_t>(std::min(oldSize, newSize)), '\0');
    auto code = platform::readAt(file.get(), 0, old.data(), old.size());
    if (code == 0) code = platform::seekTo(file.get(), 0);
    if (code != 0) throw failed(Failure::write, path, code);
    code = writeBytes(file.get(), bytes);
    if (code == 0) code = platform::flush(file.get());
    // The length changes only after the new bytes are flushed, so a shrinking file is never cut
    // while its new content is still incomplete.
    if (code == 0 && newSize != oldSize) code = platform::setLength(file.get(), newSize);
    if (code == 0) code = platform::flush(file.get());
    if (code == 0) {
        // The new bytes are on the disk already; a late failure only says so.
        if (const auto closed = file.close()) throw failed(Failure::write, path, closed);
        return;
    }
    // The old bytes go back where they were; their blocks are the file's own.
    if (platform::seekTo(file.get(), 0) == 0 && platform::writeAll(file.get(), old) == 0 &&
        platform::setLength(file.get(), oldSize) == 0) {
        platform::flush(file.get());
    }
    throw failed(Failure::write, path, code);
}

}  // namespace normaprofil::files

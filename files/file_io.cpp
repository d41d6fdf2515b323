#include "file_io.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "file_error.h"
#include "line_list.h"
#include "listing_capacity.h"
#include "platform.h"

namespace normaprofil::files {
namespace {

// Input of unknown size is read in pieces of this size.
constexpr std::size_t readSize = std::size_t{64} * 1024;

FileError failed(Failure failure, const std::string& where, platform::ErrorCode code) {
    return FileError(failure, where, platform::causeOf(code), code);
}

// Closes a file that the layer opened, on every way out.
class OpenFile {
public:
    explicit OpenFile(platform::Handle file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ != platform::noHandle) platform::closeFile(file_);
    }
    platform::Handle get() const { return file_; }
    platform::ErrorCode close() { return platform::closeFile(std::exchange(file_, platform::noHandle)); }

private:
    platform::Handle file_;
};

// The size of the text once every lone CR and lone LF is CR LF.
std::size_t uniformSize(std::string_view text) {
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::size_t returns = 0;
    std::size_t pairs = 0;
    for (const char* p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) != nullptr; ++p) {
        ++returns;
        if (p + 1 < end && p[1] == '\n') ++pairs;
    }
    return text.size() + (lineFeeds - pairs) + (returns - pairs);
}

LineList load(platform::Handle file, const std::string& where) {
    // The text before the first NUL only grows when its line breaks are made
    // uniform, so reading stops once it alone exceeds the capacity.
    const std::size_t limit = listingCapacity;
    std::string bytes;
    const std::int64_t hint = platform::sizeHint(file);
    // One byte more than a file shows, to meet its end without growing.
    bytes.resize(hint >= 0 ? std::min(static_cast<std::size_t>(hint), limit) + 1 : readSize);
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(std::min(std::max(size * 2, readSize), limit + readSize));
        std::size_t got = 0;
        if (const auto code = platform::readSome(file, bytes.data() + size, bytes.size() - size, got)) {
            throw failed(Failure::read, where, code);
        }
        if (got == 0) break;
        if (const void* nul = std::memchr(bytes.data() + size, '\0', got)) {
            size = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
            break;
        }
        size += got;
        if (size > limit) break;
    }
    bytes.resize(std::min(size, limit + 1));
    // Refused before its lines are built, which would take far more room
    // than the text for a text of short lines.
    if (size > limit || !fitsListingCapacity(uniformSize(bytes))) throw FileError(Failure::tooLarge, where, Cause::none);
    // Split where they lie: a uniform copy of the text is never made.
    return LineList::withUniformBreaks(std::move(bytes));
}

// Gathers small pieces into large writes; keeps the first failure and drops
// everything after it.
class BufferedWriter {
public:
    explicit BufferedWriter(platform::Handle file) : file_(file) { buffer_.reserve(writeSize); }

    void write(std::string_view piece) {
        if (error_ != 0) return;
        if (buffer_.size() + piece.size() > writeSize) {
            flush();
            if (piece.size() >= writeSize) {
                if (error_ == 0) error_ = platform::writeAll(file_, piece);
                return;
            }
        }
        buffer_ += piece;
    }

    platform::ErrorCode flush() {
        if (error_ == 0 && !buffer_.empty()) error_ = platform::writeAll(file_, buffer_);
        buffer_.clear();
        return error_;
    }

private:
    platform::Handle file_;
    platform::ErrorCode error_ = 0;
    std::string buffer_;
};

platform::ErrorCode writeBytes(platform::Handle file, const ByteSource& bytes) {
    BufferedWriter writer(file);
    bytes([&writer](std::string_view piece) { writer.write(piece); });
    return writer.flush();
}

// Writes a pipe or a device, which has no old content to keep.
void writeToDevice(const std::string& path, const platform::Target& target, const ByteSource& bytes) {
    platform::Handle handle = platform::noHandle;
    if (const auto code = platform::openInPlace(target, handle)) throw failed(Failure::create, path, code);
    OpenFile file(handle);
    auto code = writeBytes(file.get(), bytes);
    if (code == 0) code = platform::flush(file.get());
    if (const auto closed = file.close(); code == 0) code = closed;
    if (code != 0) throw failed(Failure::write, path, code);
}

std::int64_t sizeOf(const ByteSource& bytes) {
    std::int64_t size = 0;
    bytes([&size](std::string_view piece) { size += static_cast<std::int64_t>(piece.size()); });
    return size;
}

// Writes a regular file over its old bytes, for a file that cannot be
// replaced, so that no failure that the program sees leaves it cut: the
// space is reserved first, the old bytes that the new ones cover are kept,
// the new ones are written from the start and reach the disk, and the file
// is cut to its new length last. A failed write puts the old bytes back.
// The termination signals wait meanwhile.
void updateInPlace(const std::string& path, const platform::Target& target, const ByteSource& bytes) {
    const std::int64_t newSize = sizeOf(bytes);
    const platform::TerminationHeld held;
    platform::Handle handle = platform::noHandle;
    std::int64_t oldSize = 0;
    if (const auto code = platform::openForUpdate(target, handle, oldSize)) throw failed(Failure::create, path, code);
    OpenFile file(handle);
    if (const auto code = platform::reserveSpace(file.get(), newSize)) throw failed(Failure::write, path, code);
    std::string old(static_cast<std::size_t>(std::min(oldSize, newSize)), '\0');
    auto code = platform::readAt(file.get(), 0, old.data(), old.size());
    if (code == 0) code = platform::seekTo(file.get(), 0);
    if (code != 0) throw failed(Failure::write, path, code);
    code = writeBytes(file.get(), bytes);
    if (code == 0) code = platform::flush(file.get());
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

bool mayWriteInPlace(const platform::Target& target, platform::ErrorCode code) {
    return target.kind == platform::TargetKind::regular && platform::causeOf(code) == Cause::permissionDenied;
}

}  // namespace

LineList loadListing(const std::string& path) {
    platform::Handle handle = platform::noHandle;
    if (const auto code = platform::openForReading(path, handle)) throw failed(Failure::open, path, code);
    OpenFile file(handle);
    return load(file.get(), path);
}

LineList loadStandardInput() { return load(platform::standardInput(), std::string(standardInputName)); }

void saveFile(const std::string& path, const ByteSource& bytes) {
    platform::Target target;
    if (const auto code = platform::inspectTarget(path, target)) throw failed(Failure::create, path, code);
    if (target.kind == platform::TargetKind::folder) throw FileError(Failure::create, path, Cause::isFolder);
    if (target.writeRefusal != 0) throw failed(Failure::create, path, target.writeRefusal);
    if (target.kind == platform::TargetKind::other) return writeToDevice(path, target, bytes);

    platform::Temporary temporary;
    if (const auto code = platform::createTemporaryBeside(target, temporary)) {
        if (mayWriteInPlace(target, code)) return updateInPlace(path, target, bytes);
        throw failed(Failure::create, path, code);
    }
    auto code = writeBytes(temporary.file, bytes);
    if (code == 0) code = platform::flush(temporary.file);
    if (const auto closed = platform::closeFile(std::exchange(temporary.file, platform::noHandle)); code == 0) {
        code = closed;
    }
    if (code != 0) {
        platform::discardTemporary(temporary);
        throw failed(Failure::write, path, code);
    }
    if (const auto replaced = platform::replaceWithTemporary(temporary, target)) {
        platform::discardTemporary(temporary);
        // A folder that lets no one replace another's file (the sticky bit).
        if (mayWriteInPlace(target, replaced)) return updateInPlace(path, target, bytes);
        throw failed(Failure::create, path, replaced);
    }
}

void saveFile(const std::string& path, std::string_view bytes) {
    saveFile(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    FileIdentity identity;
    if (platform::identify(path, identity) != 0) return std::nullopt;
    return identity;
}

void writeStandardOutput(const ByteSource& bytes) {
    if (const auto code = writeBytes(platform::standardOutput(), bytes)) {
        throw failed(Failure::write, std::string(standardOutputName), code);
    }
}

void writeStandardOutput(std::string_view bytes) {
    writeStandardOutput([bytes](const ByteSink& sink) { sink(bytes); });
}

bool writeStandardErrorBytes(std::string_view bytes) noexcept {
    return platform::writeAll(platform::standardError(), bytes) == 0;
}

void removeTemporaryFileAfterSignal() noexcept { platform::removeTemporaryAfterSignal(); }

}  // namespace normaprofil::files

/*
 * Streams a byte source to an open file through a buffer of writeSize bytes, and counts a source's
 * bytes without writing them. The writer's error is sticky: once a write fails, later pieces are
 * dropped and the final flush returns that first failure.
 */
#include "byte_writer.h"

#include <string>

namespace normaprofil::files {
namespace {

// Gathers small pieces into large writes; keeps the first failure and drops
// everything after it.
class BufferedWriter {
public:
    explicit BufferedWriter(platform::Handle file) : file_(file) { buffer_.reserve(writeSize); }

    void write(std::string_view piece) {
        if (error_ != 0) return;
        // A piece that would overflow the buffer first flushes it. A piece of writeSize or more
        // then goes straight to the file; a smaller one starts the emptied buffer.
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
        // Cleared even after a failure, since nothing more will be written.
        buffer_.clear();
        return error_;
    }

private:
    platform::Handle file_;
    platform::ErrorCode error_ = 0;
    std::string buffer_;
};

}  // namespace

platform::ErrorCode writeBytes(platform::Handle file, const ByteSource& bytes) {
    BufferedWriter writer(file);
    bytes([&writer](std::string_view piece) { writer.write(piece); });
    return writer.flush();
}

std::int64_t sizeOf(const ByteSource& bytes) {
    std::int64_t size = 0;
    // Runs through the whole source once, only adding up piece sizes.
    bytes([&size](std::string_view piece) { size += static_cast<std::int64_t>(piece.size()); });
    return size;
}

}  // namespace normaprofil::files

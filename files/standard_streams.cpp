// The program's standard streams.

#include "byte_writer.h"
#include "file_io.h"
#include "open_file.h"

namespace normaprofil::files {

void holdStandardStreams() noexcept { platform::holdStandardStreams(); }

void writeStandardOutput(const ByteSource& bytes) {
    // Comes before each write to a standard stream; the Windows version shown does nothing.
    platform::seeFileSizeLimitAsError();
    if (const auto code = writeBytes(platform::standardOutput(), bytes)) {
        throw failed(Failure::write, std::string(standardOutputName), code);
    }
}

void writeStandardOutput(std::string_view bytes) {
    // Only the view is captured, so the bytes must outlive the call, which the synchronous write
    // ensures.
    writeStandardOutput([bytes](const ByteSink& sink) { sink(bytes); });
}

bool writeStandardErrorBytes(std::string_view bytes) noexcept {
    platform::seeFileSizeLimitAsError();
    // A failed write is reported as false, since this function may not throw.
    return platform::writeAll(platform::standardError(), bytes) == 0;
}

}  // namespace normaprofil::files

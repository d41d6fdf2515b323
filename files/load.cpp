// Loading a listing as "Lecture" loads it.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "file_io.h"
#include "line_breaks.h"
#include "listing_capacity.h"
#include "open_file.h"

namespace normaprofil::files {
namespace {

// Input of unknown size is read in pieces of this size.
constexpr std::size_t readSize = std::size_t{64} * 1024;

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
    if (size > limit || !fitsListingCapacity(linebreaks::uniformSize(bytes)))
        throw FileError(Failure::tooLarge, where, Cause::none);
    // Split where they lie: a uniform copy of the text is never made.
    return LineList::withUniformBreaks(std::move(bytes));
}

}  // namespace

LineList loadListing(const std::string& path, Reach reach) {
    const bool regularOnly = reach == Reach::regularFilesOnly;
    platform::Handle handle = platform::noHandle;
    if (const auto code = platform::openForReading(path, regularOnly, handle)) throw failed(Failure::open, path, code);
    OpenFile file(handle);
    // Only a regular file has a size.
    if (regularOnly && platform::sizeHint(file.get()) < 0) throw FileError(Failure::open, path, Cause::notRegularFile);
    return load(file.get(), path);
}

LineList loadStandardInput() { return load(platform::standardInput(), std::string(standardInputName)); }

}  // namespace normaprofil::files

#include "file_io.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <utility>

#include "byte_words.h"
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
    const std::size_t lineFeeds = bytewords::count(text.data(), text.data() + text.size(), '\n');
    std::size_t returns = 0;
    std::size_t pairs = 0;
    for (const char *p = text.data(), *end = p + text.size();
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
    if (size > limit || !fitsListingCapacity(uniformSize(bytes)))
        throw FileError(Failure::tooLarge, where, Cause::none);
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

// The name part of a temporary file: random, so that two saves never meet.
std::string randomSuffix() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 generator{
        (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::string suffix(8, 'x');
    for (char& c : suffix) c = letters[generator() % (sizeof letters - 1)];
    return suffix;
}

// The new content of a file, beside it until it takes its place: unnamed
// where the system allows (nothing of it survives a kill), else under a
// name of its own that a termination signal removes. Discarded on every
// way out but success.
class TemporaryFile {
public:
    explicit TemporaryFile(platform::Target target) : target_(std::move(target)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { discard(); }

    platform::ErrorCode create() {
        bool appendOnly = false;
        if (const auto code = platform::folderRefusal(target_, appendOnly)) return code;
        auto code = platform::createUnnamedBeside(target_, file_);
        if (code != 0 && platform::causeOf(code) != Cause::notSupported) return code;
        // A named file could never be removed from an append-only folder.
        if (code != 0 && appendOnly) return platform::permissionDeniedCode;
        if (code != 0) {
            code =
                withFreshName([this](const std::string& name) { return platform::createNamed(target_, name, file_); });
        }
        if (code == 0) carriesAll_ = platform::copyTargetAttributes(file_, name_, target_);
        return code;
    }

    // Whether the file carries all that the target carries.
    bool carriesAll() const { return carriesAll_; }

    // Writes the bytes and brings them to the disk, unless the caller syncs
    // them with others; discards the file when that fails.
    platform::ErrorCode write(const ByteSource& bytes, bool flushLater = false) {
        auto code = writeBytes(file_, bytes);
        if (code == 0 && !flushLater) code = platform::flush(file_);
        if (code == 0 && !flushLater) code = platform::finishTemporary(file_);
        if (code != 0) discard();
        return code;
    }

    // The file as the system holds it, for a sync with others.
    platform::Handle handle() const { return file_; }
    const platform::Target& target() const { return target_; }

    // Puts the file in the target's place in one step: a missing target
    // takes the unnamed file's first name, an existing one is renamed over.
    // The folder's entry is made durable unless the caller does it for many.
    platform::ErrorCode replaceTarget(bool syncFolder = true) {
        syncFolder_ = syncFolder;
        if (const auto code = platform::finishTemporary(file_)) return code;
        {
            const platform::TerminationHeld held;
            if (name_.empty()) {
                auto code = target_.kind == platform::TargetKind::missing
                                ? platform::nameUnnamed(target_, file_, target_.name)
                                : platform::alreadyExistsCode;
                if (code == 0) return finish();
                if (code != platform::alreadyExistsCode) return code;
                code = withFreshName(
                    [this](const std::string& name) { return platform::nameUnnamed(target_, file_, name); });
                if (code != 0) return code;
            }
            if (const auto code = platform::renameOver(target_, name_)) return code;
            platform::forgetTemporary();
            name_.clear();
        }
        return finish();
    }

    void discard() {
        platform::closeFile(std::exchange(file_, platform::noHandle));
        if (name_.empty()) return;
        const platform::TerminationHeld held;
        platform::removeTemporary(target_, name_);
        platform::forgetTemporary();
        name_.clear();
    }

private:
    // Tries names beside the target until `make` succeeds with one that was
    // free; that name is then the one a termination signal removes.
    template <class Make>
    platform::ErrorCode withFreshName(const Make& make) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = ".normaprofil-" + randomSuffix();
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

    // The file is complete on the disk and in its place: a late failure to
    // close it changes nothing.
    platform::ErrorCode finish() {
        if (syncFolder_) platform::syncFolderOf(target_);
        platform::closeFile(std::exchange(file_, platform::noHandle));
        return 0;
    }

    const platform::Target target_;
    platform::Handle file_ = platform::noHandle;
    std::string name_;  // its name beside the target, empty while it has none
    bool carriesAll_ = true;
    bool syncFolder_ = true;
};

bool mayWriteInPlace(const platform::Target& target, platform::ErrorCode code) {
    return target.kind == platform::TargetKind::regular && platform::causeOf(code) == Cause::permissionDenied;
}

// Whether a file put in the target's place is the one that every name of it
// sees.
bool replacementReaches(const platform::Target& target) { return !target.hardLinked && !target.kernelLink; }

// Saves to a target that the caller inspected.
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
    saveTo(path, target, bytes);
}

void saveFile(const std::string& path, std::string_view bytes) {
    saveFile(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

namespace {

constexpr std::size_t descriptorReserve = 6;
constexpr std::size_t largestGroup = 1024;

std::size_t groupSizeFor(std::size_t freeDescriptors) {
    return freeDescriptors <= descriptorReserve ? 1 : std::min(freeDescriptors - descriptorReserve, largestGroup);
}

}  // namespace

struct SaveBatch::Pending {
    Pending(const std::string& given, std::size_t tagGiven, platform::Target target)
        : path(given), tag(tagGiven), temporary(std::move(target)) {}

    std::string path;  // as the caller gave it
    std::size_t tag;
    TemporaryFile temporary;
};

struct SaveBatch::Folders {
    platform::HeldFolders held;
};

SaveBatch::SaveBatch(Failed failed)
    // One descriptor a waiting file, and room for the few that a load and a
    // save open for a moment.
    : failed_(std::move(failed)),
      folders_(std::make_unique<Folders>()),
      groupSize_(groupSizeFor(platform::freeDescriptors(largestGroup + descriptorReserve))) {}

SaveBatch::~SaveBatch() {
    try {
        finish();
    } catch (...) {
        // Nowhere to report from here; the temporary files are discarded.
    }
}

void SaveBatch::save(const std::string& path, const ByteSource& bytes, std::size_t tag) {
    // Its folder is the one that the batch's earlier saves there reached,
    // whatever became of its path since.
    platform::Target target;
    auto code = platform::inspectTarget(path, target, &folders_->held);
    if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
        finish();
        code = platform::inspectTarget(path, target, &folders_->held);
    }
    if (code != 0) throw failed(Failure::create, path, code);
    const bool mayWait =
        (target.kind == platform::TargetKind::missing || target.kind == platform::TargetKind::regular) &&
        target.writeRefusal == 0 && replacementReaches(target) && platform::mayReplace(target);
    if (!mayWait) return saveTo(path, target, bytes);
    auto pending = std::make_unique<Pending>(path, tag, target);
    TemporaryFile& temporary = pending->temporary;
    code = temporary.create();
    if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
        finish();
        code = temporary.create();
    }
    // The cases that saveFile writes in place, or refuses with its words.
    if (code != 0 || !temporary.carriesAll()) {
        temporary.discard();
        return saveTo(path, target, bytes);
    }
    if (const auto written = temporary.write(bytes, true)) throw failed(Failure::write, path, written);
    pending_.push_back(std::move(pending));
    if (pending_.size() >= groupSize_) finish();
}

void SaveBatch::save(const std::string& path, std::string_view bytes, std::size_t tag) {
    save(
        path, [bytes](const ByteSink& sink) { sink(bytes); }, tag);
}

void SaveBatch::finish() {
    std::vector<std::unique_ptr<Pending>> group = std::move(pending_);
    pending_.clear();
    if (group.empty()) return;
    std::vector<platform::Handle> handles;
    for (const auto& p : group) handles.push_back(p->temporary.handle());
    if (const auto code = platform::syncTogether(handles.data(), handles.size())) {
        for (const auto& p : group) {
            p->temporary.discard();
            failed_(failed(Failure::write, p->path, code), p->tag);
        }
        return;
    }
    // A target of each folder whose entries changed: the folder held open,
    // or where the system holds none, the folder part of the target's path.
    std::map<std::pair<const void*, std::string>, const platform::Target*> folders;
    for (const auto& p : group) {
        if (const auto code = p->temporary.replaceTarget(false)) {
            p->temporary.discard();
            failed_(failed(Failure::create, p->path, code), p->tag);
            continue;
        }
        const platform::Target& target = p->temporary.target();
        const auto start = target.path.find_last_of(platform::pathSeparators);
        const std::string folderPath =
            target.folder || start == std::string::npos ? std::string() : target.path.substr(0, start);
        folders.emplace(std::pair{static_cast<const void*>(target.folder.get()), folderPath}, &target);
    }
    // One flush a folder makes every rename in it durable.
    for (const auto& [folder, target] : folders) platform::syncFolderOf(*target);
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

#include "listing_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cp1252.h"
#include "data_area.h"

namespace normaprofil::cli {
namespace {

constexpr std::size_t chunkSize = std::size_t{64} * 1024;
constexpr std::string_view standardInputName = "entr\u00E9e standard";
constexpr std::string_view standardOutputName = "sortie standard";

// The reason of a system error, in French and independent of the locale.
std::string reasonOf(int error) {
    switch (error) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "permission refus\u00E9e";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un \u00E9l\u00E9ment du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota de disque d\u00E9pass\u00E9";
    case EFBIG: return "fichier trop grand";
    case EROFS: return "syst\u00E8me de fichiers en lecture seule";
    case EIO: return "erreur d'entr\u00E9e-sortie";
    case ENAMETOOLONG: return "nom trop long";
    case ELOOP: return "trop de liens symboliques";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case ENOMEM: return "m\u00E9moire insuffisante";
    case EPIPE: return "tube ferm\u00E9";
    case EBADF: return "descripteur de fichier invalide";
    case ETXTBSY: return "fichier occup\u00E9";
    default: return "erreur syst\u00E8me " + std::to_string(error);
    }
}

FileError cannotOpen(const std::string& path, int error) {
    return FileError("Ne peut ouvrir le fichier " + path + " (" + reasonOf(error) + ")");
}

FileError cannotCreate(const std::string& path, int error) {
    return FileError("Ne peut cr\u00E9er le fichier " + path + " (" + reasonOf(error) + ")");
}

FileError cannotWrite(std::string_view where, int error) {
    return FileError("Erreur d'\u00E9criture dans le flux : " + std::string(where) + " (" + reasonOf(error) + ")");
}

// Closes a descriptor that the code opened, on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and returns the errno of a failed close, or 0.
    int close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Gathers small pieces into large writes; remembers the first failure and
// drops everything after it.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(chunkSize); }

    void write(std::string_view piece) {
        if (error_ != 0) return;
        if (buffer_.size() + piece.size() > chunkSize) {
            flush();
            if (piece.size() >= chunkSize) {
                writeAll(piece);
                return;
            }
        }
        buffer_ += piece;
    }

    // Writes what is buffered; returns the errno of the first failure, or 0.
    int flush() {
        writeAll(buffer_);
        buffer_.clear();
        return error_;
    }

private:
    void writeAll(std::string_view bytes) {
        while (error_ == 0 && !bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error_ = errno;
            else if (n == 0) error_ = ENOSPC;
            else bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    int fd_;
    int error_ = 0;
    std::string buffer_;
};

int writeText(int fd, const LineList& text) {
    BufferedWriter writer(fd);
    text.writeText([&writer](std::string_view piece) { writer.write(piece); });
    return writer.flush();
}

std::string folderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Devices and pipes cannot be replaced by a rename: they are written in place.
void writeInPlace(const std::string& path, const LineList& text) {
    Descriptor out(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (out.get() < 0) throw cannotCreate(path, errno);
    if (const int error = writeText(out.get(), text); error != 0) throw cannotWrite(path, error);
    if (const int error = out.close(); error != 0) throw cannotWrite(path, error);
}

}  // namespace

LineList loadListing(const Source& source) {
    const std::string where = source.isStandardInput() ? std::string(standardInputName) : source.path;
    Descriptor opened(source.isStandardInput() ? -1 : ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.isStandardInput() && opened.get() < 0) throw cannotOpen(source.path, errno);
    const int fd = source.isStandardInput() ? STDIN_FILENO : opened.get();

    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) throw cannotOpen(where, EISDIR);

    // The text before the first NUL only grows when its line breaks are made
    // uniform, so reading stops once it alone exceeds the data area.
    const std::size_t limit = dataAreaCapacity;
    std::string bytes;
    if (known && S_ISREG(info.st_mode)) {
        // One byte more than the file shows, to meet the end without growing.
        bytes.resize(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
    } else {
        bytes.resize(chunkSize);
    }
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(std::min(std::max(size * 2, chunkSize), limit + chunkSize));
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("Erreur de lecture : " + where + " (" + reasonOf(errno) + ")");
        if (n == 0) break;
        const auto count = static_cast<std::size_t>(n);
        if (const void* nul = std::memchr(bytes.data() + size, '\0', count)) {
            size = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
            break;
        }
        size += count;
        if (size > limit) break;
    }
    bytes.resize(size);

    // Split where it lies: the uniform text is never built.
    LineList lines = size > limit ? LineList() : LineList::withUniformBreaks(std::move(bytes));
    if (size > limit || !fitsDataArea(lines.textSize())) {
        throw FileError(cp1252::toUtf8(textTooLargeMessage) + " : " + where);
    }
    return lines;
}

void writeToStandardOutput(const LineList& text) {
    if (const int error = writeText(STDOUT_FILENO, text); error != 0) throw cannotWrite(standardOutputName, error);
}

void writeFileAtomically(const std::string& path, const LineList& text) {
    std::string target = path;
    mode_t mode = newFileMode();
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    if (replacing) {
        if (S_ISDIR(existing.st_mode)) throw cannotCreate(path, EISDIR);
        if (!S_ISREG(existing.st_mode)) {
            writeInPlace(path, text);
            return;
        }
        // A read-only file stays protected, as it would against a plain create.
        if (::access(path.c_str(), W_OK) != 0) throw cannotCreate(path, errno);
        // Through a symbolic link the file it names is replaced, not the link.
        std::error_code ignored;
        const auto resolved = std::filesystem::canonical(path, ignored);
        if (!resolved.empty()) target = resolved.string();
        mode = existing.st_mode & 07777;
    }

    const std::string folder = folderOf(target);
    std::string temporary = folder + "/.normaprofil-XXXXXX";
    Descriptor out(::mkstemp(temporary.data()));
    if (out.get() < 0) throw cannotCreate(path, errno);
    if (replacing && ::fchown(out.get(), existing.st_uid, existing.st_gid) != 0) {
        // Without the right to keep the owner, the file belongs to the user
        // who runs the converter, as a new file would.
    }
    int error = ::fchmod(out.get(), mode) == 0 ? 0 : errno;
    if (error == 0) error = writeText(out.get(), text);
    if (error == 0 && ::fsync(out.get()) != 0) error = errno;
    if (const int closeError = out.close(); error == 0) error = closeError;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw cannotWrite(path, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        throw cannotCreate(path, error);
    }
    // Makes the rename itself durable; the file is complete either way.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace normaprofil::cli

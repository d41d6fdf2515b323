#pragma once
// A file that the layer opened, closed on every way out, and the error of a
// failed step.

#include <string>
#include <utility>

#include "file_error.h"
#include "platform.h"

namespace normaprofil::files {

inline FileError failed(Failure failure, const std::string& where, platform::ErrorCode code) {
    return FileError(failure, where, platform::causeOf(code), code);
}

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

}  // namespace normaprofil::files

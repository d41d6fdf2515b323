// The converter's start on Windows: the arguments come in UTF-16 and go on in
// UTF-8, the standard streams are binary, and Ctrl+C or a closed console
// leaves no temporary file behind.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "run.h"

namespace {

// A lone surrogate, which no file name can hold in UTF-8, becomes U+FFFD.
std::string utf8Of(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

// Runs on a thread of its own; the default handler then ends the process.
BOOL WINAPI onConsoleControl(DWORD) {
    normaprofil::files::removeTemporaryFileAfterSignal();
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // In text mode the C run time would turn CR LF into LF on input and LF
    // into CR LF on output: the bytes must pass as they are.
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        const int descriptor = _fileno(stream);
        if (descriptor >= 0) _setmode(descriptor, _O_BINARY);
    }
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(utf8Of(argv[i]));
    return normaprofil::cli::run(args);
}

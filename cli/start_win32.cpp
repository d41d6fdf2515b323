// The converter's start on Windows: the arguments come in UTF-16 and go on in
// UTF-8, the standard streams are binary, and Ctrl+C or a closed console
// leaves no temporary file behind.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "run.h"
#include "utf8.h"

namespace {

// Runs on a thread of its own; the default handler then ends the process.
BOOL WINAPI onConsoleControl(DWORD) {
    normaprofil::files::removeTemporaryFilesAfterSignal();
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    normaprofil::files::holdStandardStreams();
    // In text mode the C run time would turn CR LF into LF on input and LF
    // into CR LF on output: the bytes must pass as they are.
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        const int descriptor = _fileno(stream);
        if (descriptor >= 0) _setmode(descriptor, _O_BINARY);
    }
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
    std::vector<std::string> args;
    // A lone surrogate, which no file name can hold in UTF-8, becomes U+FFFD.
    for (int i = 1; i < argc; ++i) args.push_back(normaprofil::text::utf8Of(std::wstring_view(argv[i])));
    return normaprofil::cli::run(args);
}

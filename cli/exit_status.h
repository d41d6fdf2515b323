#pragma once
// The converter's exit status, the same in every mode.

namespace normaprofil::cli {

enum ExitStatus : int {
    succeeded = 0,
    complaints = 1,  // a listing's run with complaints, a set with nothing to cut: nothing written
    failed = 2,      // wrong arguments or input, a file that cannot be read or written
};

}  // namespace normaprofil::cli

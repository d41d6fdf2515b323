#pragma once
// Work split in parts run side by side on a few threads that the program
// starts once and keeps: starting a thread for each set costs more than
// cutting its ribs under Wine, which clears a new thread's whole stack
// (960 KiB) and maps it page by page. The threads hold no data of their own
// between two runs.

#include <cstddef>
#include <functional>

namespace normaprofil {

// Runs work(0) … work(parts - 1), at most one part a thread, the caller
// running part 0, and returns once all are done; an exception of a part is
// thrown again here (the first part's first). While another run has the
// threads, every part runs on the caller, one after the other.
void runSideBySide(std::size_t parts, const std::function<void(std::size_t)>& work);

}  // namespace normaprofil

#pragma once
// "Nettoyer": what a real listing often needs before the run can read it,
// done only on request and never by the run itself. Every tab and no-break
// space becomes a space, and the notes that follow the points (a source, a
// date, a comment) are removed.

#include <cstddef>
#include <string>

#include "line_list.h"

namespace normaprofil {

// What a cleaning changed.
struct Cleaning {
    std::size_t tabs = 0;
    std::size_t noBreakSpaces = 0;  // code page 1252 0xA0
    // The lines removed after the last point: those that held something,
    // and the blank ones among or after them.
    std::size_t noteLines = 0;
    std::size_t blankLines = 0;
};

// Cleans the listing in place. A point is a line after the name (the first
// line that is not blank) that the run reads as two numbers, its spaces
// tidied as the run tidies them; the lines after the last point go. A
// listing without a point keeps all its lines.
Cleaning cleanListing(LineList& data);

// The one diagnostics line that tells what the cleaning did, in code page
// 1252, such as "Nettoyage : 112 tabulations remplacées, 3 lignes de notes
// retirées après les points", or "Nettoyage : rien à changer".
std::string cleaningReport(const Cleaning& cleaning);

}  // namespace normaprofil

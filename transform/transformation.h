#pragma once
// The transformation run: it rewrites a listing's lines in place into the
// normalised listing and writes its findings to the diagnostics, in four
// phases: clean-up, reformatting, upper-surface reordering, closing points
// and verdict.

#include "diagnostics.h"
#include "line_list.h"

namespace normaprofil {

// What a run found besides its lines and messages.
struct RunOutcome {
    // No complaint: the listing has the normalised form and may be saved.
    bool succeeded = false;
    // The run got past the test for an empty listing, so the listing is to
    // be shown from its first line again.
    bool scrollDataToTop = false;
    friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};

// The closing point with which every transformed listing begins and ends.
inline constexpr std::string_view closingPoint = "1.00000 0.00000";

// Runs the transformation. Numbers are written with a decimal point,
// whatever the listing used. Complaints about the data go to `diagnostics`;
// nothing is thrown for bad data.
RunOutcome runTransformation(LineList& data, Diagnostics& diagnostics);

// The same with diagnostics kept as lines.
inline RunOutcome runTransformation(LineList& data, LineList& diagnostics) {
    DiagnosticsLines lines(diagnostics);
    return runTransformation(data, lines);
}

}  // namespace normaprofil

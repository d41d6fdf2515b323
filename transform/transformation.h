#pragma once
// The run of the "Transformer" button: it rewrites the data lines in place
// into the normalised listing and writes its findings to the diagnostics
// lines, in four phases: clean-up, reformatting, upper-surface reordering,
// closing points and verdict.

#include "diagnostics.h"
#include "line_list.h"

namespace normaprofil {

// What the run does to the window besides the two line lists.
class TransformationWindow {
public:
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void scrollDataToTop() = 0;

protected:
    ~TransformationWindow() = default;
};

// The closing point with which every transformed listing begins and ends.
inline constexpr std::string_view closingPoint = "1.00000 0.00000";

// Runs the transformation. `decimalSeparator` is the user's, from the
// regional settings. Complaints about the data go to `diagnostics`; nothing
// is thrown for bad data.
void runTransformation(LineList& data, Diagnostics& diagnostics, char decimalSeparator, TransformationWindow& window);

// The same with the diagnostics lines of a text area.
inline void runTransformation(LineList& data, LineList& diagnostics, char decimalSeparator,
                              TransformationWindow& window) {
    DiagnosticsLines lines(diagnostics);
    runTransformation(data, lines, decimalSeparator, window);
}

}  // namespace normaprofil

#pragma once
// Where the run writes its findings. The window keeps them in the
// diagnostics area's line list; the converter writes each one out as it
// comes, so that a listing full of bad values does not pile up its messages.

#include <string_view>

#include "line_list.h"

namespace normaprofil {

class Diagnostics {
public:
    // Empties what was written before the run.
    virtual void Clear() = 0;
    // One message; it holds no line break.
    virtual void Add(std::string_view line) = 0;

protected:
    ~Diagnostics() = default;
};

// The diagnostics lines of a text area: Clear and Add of its line list.
class DiagnosticsLines final : public Diagnostics {
public:
    explicit DiagnosticsLines(LineList& lines) : lines_(lines) {}
    void Clear() override { lines_.Clear(); }
    void Add(std::string_view line) override { lines_.Add(line); }

private:
    LineList& lines_;
};

}  // namespace normaprofil

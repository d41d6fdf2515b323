#include "transformation.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "byte_words.h"
#include "coord.h"
#include "number_form.h"
#include "run_messages.h"

namespace normaprofil {
namespace {

constexpr std::string_view leadingEdgePoint = "0.00000 0.00000";
constexpr std::string_view trailingEdgeX = "1.00000";
constexpr std::int32_t fieldDecimals = 6;

using Index = LineList::Index;

// No space at either end and no two spaces in a row.
bool isTidy(std::string_view line) {
    if (line.empty()) return true;
    if (line.front() == ' ' || line.back() == ' ') return false;
    const char* const end = line.data() + line.size();
    for (const char* p = line.data(); (p = bytewords::find(p, end, ' ')) != end; ++p) {
        if (p[1] == ' ') return false;  // within the line: its last character is no space
    }
    return true;
}

// Writes `line` to `out` without spaces at either end and with every run of
// spaces inside as one space; returns the length written. `out` has room for
// the line and wordSize bytes more: pieces between spaces go a word at a time.
std::size_t tidySpaces(std::string_view line, char* const out) {
    const char* p = line.data();
    const char* const end = p + line.size();
    char* o = out;
    while (p != end && *p == ' ') ++p;
    while (p != end) {
        const char* const space = bytewords::find(p, end, ' ');
        const auto length = static_cast<std::size_t>(space - p);
        // Whole words while the line has them; the bytes written past the
        // piece are written over by the next one or left past the end.
        std::size_t k = 0;
        for (; k < length && static_cast<std::size_t>(end - p) - k >= bytewords::wordSize; k += bytewords::wordSize) {
            std::memcpy(o + k, p + k, bytewords::wordSize);
        }
        for (; k < length; ++k) o[k] = p[k];
        o += length;
        p = space;
        while (p != end && *p == ' ') ++p;
        if (p == end) break;  // spaces at the end go
        *o++ = ' ';
    }
    return static_cast<std::size_t>(o - out);
}

// Where the first space of a line is, or npos.
std::size_t firstSpace(std::string_view line) {
    const char* const end = line.data() + line.size();
    const char* const space = bytewords::find(line.data(), end, ' ');
    return space == end ? std::string_view::npos : static_cast<std::size_t>(space - line.data());
}

std::string decimal(long long n) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    return std::string(digits, result.ptr);
}

// One run: the data lines, the diagnostics, the window, and the run state.
class TransformationRun {
public:
    // The rewritten lines carry '.': with a ',' separator every ',' is turned
    // back into '.', and any other separator, which no later step would read
    // in a point, is written as '.' from the start.
    TransformationRun(LineList& data, Diagnostics& diagnostics, char decimalSeparator, TransformationWindow& window)
        : data_(data), diagnostics_(diagnostics), separator_(decimalSeparator == ',' ? ',' : '.'), window_(window) {}

    void run() {
        diagnostics_.Clear();
        errorMark_ = 0;
        window_.setSaveEnabled(false);
        cleanUpLines();
        // No line at all, or a name without any point: nothing to transform.
        // The clean-up changes nothing in a list without lines.
        if (data_.Count() <= 1) {
            diagnostics_.Add(messages::emptyData);
            return;
        }
        missingCoordinates_ = 0;
        reformatCoordinates();
        reorderUpperSurface();
        closeAndConclude();
    }

private:
    void cleanUpLines() {
        tidySpacing();
        data_.removeEmptyLines();
        data_.Delete(1);  // the second line goes without being looked at
    }

    // Strips spaces at both ends and makes every run of spaces inside a single one.
    void tidySpacing() {
        const Index n = data_.Count();
        for (Index i = 0; i < n; ++i) {
            const std::string_view line = data_.view(i);
            // Writing back a line that is already tidy changes nothing; a view
            // of maxGetLength may be cut, and writing it back shortens the line.
            if (line.size() < LineList::maxGetLength && isTidy(line)) continue;
            // Runs of spaces become one space and the ends lose theirs: no two
            // characters come together, so no CR LF arises.
            data_.putUnbroken(i, std::string_view(scratch_, tidySpaces(line, scratch_)));
        }
    }

    // Rewrites every coordinate line as "x y" in the number form with '.'.
    void reformatCoordinates() {
        const Index n = data_.Count();
        for (Index i = 1; i < n; ++i) {
            const std::string_view line = data_.view(i);
            const std::size_t space = firstSpace(line);
            if (space == std::string_view::npos) {
                ++missingCoordinates_;
                continue;
            }
            const std::string_view xField = line.substr(0, space);
            std::string_view yField = line.substr(space + 1);
            while (!yField.empty() && yField.front() == ' ') yField.remove_prefix(1);

            const Coord x = StrToCoord(fieldDecimals, xField);
            const Coord y = StrToCoord(fieldDecimals, yField);
            if (x == CoordError || y == CoordError) {
                reportNotNumeric(i, x == CoordError, y == CoordError);
                errorMark_ = 1;
                continue;
            }
            char point[2 * maxCoordFormLength + 1];
            char* end = writeCoord(point, x, separator_);
            *end++ = ' ';
            end = writeCoord(end, y, separator_);
            // Only a ',' separator can put a ',' into the number forms.
            if (separator_ == ',') std::replace(point, end, ',', '.');
            // Number forms hold no line break.
            data_.putUnbroken(i, std::string_view(point, static_cast<std::size_t>(end - point)));
        }
    }

    // "ligne n°N" and what is wrong, for x then for y. Built on the stack,
    // the number written once: a listing full of bad values gives millions.
    void reportNotNumeric(Index i, bool xWrong, bool yWrong) {
        constexpr std::string_view prefix = messages::lineNumberPrefix;
        constexpr std::size_t numberRoom = 24;
        char message[prefix.size() + numberRoom + messages::longestLineReport];
        char* const numberStart = std::copy(prefix.begin(), prefix.end(), message);
        char* const numberEnd = std::to_chars(numberStart, numberStart + numberRoom, i + 1).ptr;
        const auto report = [&](std::string_view what) {
            const char* end = std::copy(what.begin(), what.end(), numberEnd);
            diagnostics_.Add(std::string_view(message, static_cast<std::size_t>(end - message)));
        };
        if (xWrong) report(messages::xNotNumeric);
        if (yWrong) report(messages::yNotNumeric);
    }

    // A listing whose first point is the leading edge gets its upper surface
    // reversed, so that it runs from x = 1 to x = 0.
    void reorderUpperSurface() {
        if (!data_.view(1).starts_with(leadingEdgePoint)) return;
        const Index count = data_.Count();
        Index g = 3;  // line 2 is never examined: the upper surface spans at least three lines
        while (g <= count - 1 && !data_.view(g).starts_with(trailingEdgeX)) ++g;
        diagnostics_.Add(messages::upperSurfaceSorted);
        // A block that would reach past the last line (no x = 1 point from line 3
        // on, in a short listing) is rejected like a too-long upper surface.
        if (g > count / 2 + 4 || g > count - 1) {
            diagnostics_.Add(messages::leadingEdgeNotFound);
            errorMark_ = 2;
            return;
        }
        data_.reverse(1, g);
        if (data_.view(g + 1) == leadingEdgePoint) data_.Delete(g + 1);
    }

    void closeAndConclude() {
        if (!data_.view(1).starts_with(closingPoint)) data_.Insert(1, closingPoint);
        if (!data_.view(data_.Count() - 1).starts_with(closingPoint)) data_.Add(closingPoint);
        window_.scrollDataToTop();
        if (missingCoordinates_ > 0) {
            diagnostics_.Add(decimal(missingCoordinates_) + std::string(messages::missingCoordinateSuffix));
        }
        if (missingCoordinates_ + errorMark_ == 0) {
            window_.setSaveEnabled(true);
            for (const std::string_view message : messages::success) diagnostics_.Add(message);
        }
    }

    LineList& data_;
    Diagnostics& diagnostics_;
    const char separator_;
    TransformationWindow& window_;
    int errorMark_ = 0;
    long long missingCoordinates_ = 0;
    char scratch_[LineList::maxGetLength + bytewords::wordSize];  // a tidied line: never longer than its view
};

}  // namespace

void runTransformation(LineList& data, Diagnostics& diagnostics, char decimalSeparator, TransformationWindow& window) {
    TransformationRun(data, diagnostics, decimalSeparator, window).run();
}

}  // namespace normaprofil

#include "transformation.h"

#include <algorithm>
#include <charconv>

#include "point_line.h"
#include "run_messages.h"

namespace normaprofil {
namespace {

constexpr std::string_view leadingEdgePoint = "0.00000 0.00000";
constexpr std::string_view trailingEdgeX = "1.00000";

using Index = LineList::Index;

std::string decimal(long long n) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    return std::string(digits, result.ptr);
}

// One run: the data lines, the diagnostics, the run state and its outcome.
class TransformationRun {
public:
    TransformationRun(LineList& data, Diagnostics& diagnostics) : data_(data), diagnostics_(diagnostics) {}

    RunOutcome run() {
        diagnostics_.Clear();
        errorMark_ = 0;
        outcome_ = RunOutcome{};
        cleanUpLines();
        // No line at all, or a name without any point: nothing to transform.
        // The clean-up changes nothing in a list without lines.
        if (data_.Count() <= 1) {
            diagnostics_.Add(messages::emptyData);
            return outcome_;
        }
        missingCoordinates_ = 0;
        reformatCoordinates();
        reorderUpperSurface();
        closeAndConclude();
        return outcome_;
    }

private:
    void cleanUpLines() {
        tidySpacing();
        data_.removeEmptyLines();
        // The second line goes without the run looking at it; what it held
        // is kept for the closing points, in case it was the first point.
        secondLine_ = readPointFields(data_.view(1));
        data_.Delete(1);
    }

    // Strips spaces at both ends and makes every run of spaces inside a single one.
    void tidySpacing() {
        const Index n = data_.Count();
        for (Index i = 0; i < n; ++i) {
            const std::string_view line = data_.view(i);
            const std::string_view tidy = tidiedLine(line, scratch_);
            // Writing back a line that is already tidy changes nothing; a view
            // of maxGetLength may be cut, and writing it back shortens the line.
            if (tidy.size() == line.size() && line.size() < LineList::maxGetLength) continue;
            // Runs of spaces become one space and the ends lose theirs: no two
            // characters come together, so no CR LF arises. A part of the line
            // itself is moved in place.
            data_.putUnbroken(i, tidy);
        }
    }

    // Rewrites every coordinate line as "x y" in the number form with '.'.
    void reformatCoordinates() {
        const Index n = data_.Count();
        for (Index i = 1; i < n; ++i) {
            const PointFields fields = readPointFields(data_.view(i));
            if (!fields.hasSpace) {
                ++missingCoordinates_;
                continue;
            }
            const Coord x = fields.x;
            const Coord y = fields.y;
            if (x == CoordError || y == CoordError) {
                reportNotNumeric(i, x == CoordError, y == CoordError);
                errorMark_ = 1;
                continue;
            }
            char point[maxPointLineLength];
            const char* const end = writePointLine(point, x, y);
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
        startsAtLeadingEdge_ = true;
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
        if (!data_.view(1).starts_with(closingPoint)) {
            data_.Insert(1, closingPoint);
            keepFirstPoint();
        }
        if (!data_.view(data_.Count() - 1).starts_with(closingPoint)) data_.Add(closingPoint);
        outcome_.scrollDataToTop = true;
        if (missingCoordinates_ > 0) {
            diagnostics_.Add(decimal(missingCoordinates_) + std::string(messages::missingCoordinateSuffix));
        }
        if (missingCoordinates_ + errorMark_ == 0) {
            outcome_.succeeded = true;
            for (const std::string_view message : messages::success) diagnostics_.Add(message);
        }
    }

    // In a listing that starts at the trailing edge the second line, which
    // the clean-up deleted, was its first point: the upper surface's end.
    // When that end is not the closing point itself (an open trailing edge),
    // it goes back in right after the closing point put in its place, so
    // that both surfaces keep their end points. A count line, a title or the
    // closing point written otherwise stays out.
    void keepFirstPoint() {
        if (startsAtLeadingEdge_ || !secondLine_.isPoint()) return;
        char point[maxPointLineLength];
        const char* const end = writePointLine(point, secondLine_.x, secondLine_.y);
        const std::string_view line(point, static_cast<std::size_t>(end - point));
        // The number form of x holds no space, so this is x = "1.00000" exactly.
        if (!line.starts_with(trailingEdgeX) || line[trailingEdgeX.size()] != ' ' || line == closingPoint) return;
        data_.Insert(2, line);
    }

    LineList& data_;
    Diagnostics& diagnostics_;
    RunOutcome outcome_;
    // The second line as the clean-up found it, read as a point.
    PointFields secondLine_;
    // The reordering found line 1 to be the leading edge.
    bool startsAtLeadingEdge_ = false;
    int errorMark_ = 0;
    long long missingCoordinates_ = 0;
    std::string scratch_;  // reused for every rewritten line
};

}  // namespace

RunOutcome runTransformation(LineList& data, Diagnostics& diagnostics) {
    return TransformationRun(data, diagnostics).run();
}

}  // namespace normaprofil

// The whole transformation run on arbitrary bytes, loaded as a file is.
//
// The run must end (libFuzzer's -timeout catches a hang), must not crash,
// and must leave results that make sense. From the loaded text alone the
// target works out what the clean-up leaves and, with the number reader and
// the number form (which have their own target and tests), what the
// reformatting makes of each line. Then:
// - data that the clean-up leaves without a point (no line, or a name
//   alone) gives the empty-data message alone, the lines as the clean-up
//   left them, no scroll and no success; other data asks for the scroll;
// - the diagnostics lines are exactly the value messages and the
//   missing-coordinate line that those lines call for, the reordering
//   messages, and the three success messages exactly when nothing was wrong;
//   the run succeeds exactly then;
// - every other run begins and ends its listing with the closing point;
// - a run that enables saving leaves the output listing: line 0 the tidied
//   profile name, lines 1 to N-1 points "x y" in the number form, lines 1
//   and N-1 exactly "1.00000 0.00000", no empty line, and the input's points
//   in the order that the reordering gives them; in a listing that does not
//   start at the leading edge, the deleted second line comes back after the
//   leading closing point put in when it reads as a point of x 1.00000 that
//   is not the closing point.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coord.h"
#include "fuzz_check.h"
#include "line_breaks.h"
#include "line_list.h"
#include "number_form.h"
#include "run_messages.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::shown;
using Lines = std::vector<std::string>;

constexpr std::string_view leadingEdgePoint = "0.00000 0.00000";

struct Outcome {
    std::string data;
    std::string diagnostics;
    RunOutcome run;
};

Outcome transform(const std::string& loaded) {
    LineList data;
    data.SetText(loaded);
    LineList diagnostics(std::string("Diagnostics\r\n"));
    const RunOutcome run = runTransformation(data, diagnostics);
    return {data.Text(), diagnostics.Text(), run};
}

// The lines of a text, split at CR LF without the line list, less an empty
// last piece (the final line break).
Lines linesOf(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
        lines.push_back(text.substr(start, pos - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Spaces off both ends, every run of spaces inside made one.
std::string tidied(std::string_view line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads one number of the number form at `k`: an optional '-', the integer
// digits without leading zeros, '.', exactly five decimals. The reader's
// 16-character cut keeps every text below 10^16, which the rounding to 40
// bits can carry up to 10^16 itself (9999999999999999 reads as 10^16): so
// at most 17 integer digits, and never the exponent form of 10^18 and more.
bool readNumber(std::string_view s, std::size_t& k) {
    if (k < s.size() && s[k] == '-') ++k;
    const std::size_t first = k;
    while (k < s.size() && isDigit(s[k])) ++k;
    const std::size_t digits = k - first;
    if (digits == 0 || digits > 17 || (digits > 1 && s[first] == '0')) return false;
    if (k >= s.size() || s[k] != '.') return false;
    ++k;
    for (int d = 0; d < 5; ++d, ++k) {
        if (k >= s.size() || !isDigit(s[k])) return false;
    }
    return true;
}

bool isPoint(std::string_view line) {
    std::size_t k = 0;
    if (!readNumber(line, k) || k >= line.size() || line[k] != ' ') return false;
    ++k;
    return readNumber(line, k) && k == line.size();
}

// What the run should make of the loaded text, up to the reordering.
struct Expected {
    Lines kept;             // the lines left once spaces are tidied and empty lines dropped
    std::string name;       // the first line left by the clean-up
    Lines points;           // the coordinate lines after the reformatting
    Lines valueMessages;    // in the order of the lines
    long long missing = 0;  // coordinate lines without a space
    // The second line in the number form, when it reads as a point of x
    // 1.00000 other than the closing point; empty otherwise.
    std::string firstPoint;
};

// Whether the tidy line reads as two numbers, and the number form of the point.
bool pointOf(const std::string& line, std::string& point) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    const Coord x = StrToCoord(6, std::string_view(line).substr(0, space));
    const Coord y = StrToCoord(6, std::string_view(line).substr(space + 1));
    if (x == CoordError || y == CoordError) return false;
    point = formatCoord(x, '.') + " " + formatCoord(y, '.');
    return true;
}

Expected expectedRun(const std::string& loaded) {
    Expected e;
    Lines& kept = e.kept;
    for (const std::string& line : linesOf(loaded)) {
        // The clean-up reads each line through Get, which gives 4096 characters at most.
        std::string t = tidied(std::string_view(line).substr(0, LineList::maxGetLength));
        if (!t.empty()) kept.push_back(std::move(t));
    }
    if (kept.empty()) return e;
    e.name = kept[0];
    if (std::string point;
        kept.size() > 1 && pointOf(kept[1], point) && startsWith(point, "1.00000 ") && point != closingPoint) {
        e.firstPoint = point;
    }
    // The second line goes unread; the rest are coordinate lines, named from "ligne n°2".
    for (std::size_t k = 2; k < kept.size(); ++k) {
        const std::string& line = kept[k];
        const std::string number = std::to_string(k);
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) {
            ++e.missing;
            e.points.push_back(line);
            continue;
        }
        // After the clean-up the y field starts right after the single space.
        const Coord x = StrToCoord(6, std::string_view(line).substr(0, space));
        const Coord y = StrToCoord(6, std::string_view(line).substr(space + 1));
        if (x == CoordError)
            e.valueMessages.push_back(std::string(messages::lineNumberPrefix) + number +
                                      std::string(messages::xNotNumeric));
        if (y == CoordError)
            e.valueMessages.push_back(std::string(messages::lineNumberPrefix) + number +
                                      std::string(messages::yNotNumeric));
        e.points.push_back(x == CoordError || y == CoordError ? line : formatCoord(x, '.') + " " + formatCoord(y, '.'));
    }
    return e;
}

// The upper-surface reordering on the reformatted points (data lines 1 on).
// Returns false when the listing is rejected: an upper surface too long, or
// one whose end lies past the last line (no point with x = 1 from line 3
// on), which this system rejects the same way.
bool reorder(Lines& points) {
    const auto n = static_cast<std::ptrdiff_t>(points.size()) + 1;  // data lines, the name included
    auto line = [&points](std::ptrdiff_t i) -> const std::string& { return points[static_cast<std::size_t>(i - 1)]; };
    std::ptrdiff_t g = 3;
    while (g <= n - 1 && !startsWith(line(g), "1.00000")) ++g;
    if (g > n / 2 + 4 || g > n - 1) return false;
    std::reverse(points.begin(), points.begin() + g);
    if (g + 1 <= n - 1 && line(g + 1) == leadingEdgePoint) points.erase(points.begin() + g);
    return true;
}

// What a failed check prints: built only then, since it is large.
struct Context {
    const std::string& loaded;
    const Outcome& out;
    std::string operator()(const std::string& more = {}) const {
        return "input " + shown(loaded) + "\noutput " + shown(out.data) + "\ndiagnostics " + shown(out.diagnostics) +
               (more.empty() ? "" : "\n" + more);
    }
};

// Checks the diagnostics lines against those that `e` calls for, and the
// save state; returns whether the run succeeded. Reorders e.points.
bool checkDiagnostics(const Outcome& out, Expected& e, const Context& context) {
    Lines expected = e.valueMessages;
    bool rejected = false;
    if (!e.points.empty() && startsWith(e.points[0], leadingEdgePoint)) {
        e.firstPoint.clear();  // the second line of a leading-edge listing stands ahead of its points
        expected.emplace_back(messages::upperSurfaceSorted);
        rejected = !reorder(e.points);
        if (rejected) expected.emplace_back(messages::leadingEdgeNotFound);
    }
    if (e.missing > 0) expected.push_back(std::to_string(e.missing) + std::string(messages::missingCoordinateSuffix));
    const bool success = e.valueMessages.empty() && e.missing == 0 && !rejected;
    if (success) expected.insert(expected.end(), std::begin(messages::success), std::end(messages::success));

    const Lines messages = linesOf(out.diagnostics);
    for (std::size_t k = 0; k < std::max(messages.size(), expected.size()); ++k) {
        if (k >= messages.size() || k >= expected.size() || messages[k] != expected[k]) {
            fail("the diagnostics differ from the messages that the lines call for",
                 context("first difference at line " + std::to_string(k) + ", expected " +
                         (k < expected.size() ? shown(expected[k]) : "nothing")));
        }
    }
    if (out.run.succeeded != success) fail("the run succeeds other than after the success messages", context());
    return success;
}

void checkOutputListing(const Outcome& out, const Expected& e, const Context& context) {
    const Lines lines = linesOf(out.data);
    const std::string& text = out.data;
    if (text.find("\r\n\r\n") != std::string::npos || startsWith(text, "\r\n"))
        fail("the output has an empty line", context());
    if (lines.size() < 2) fail("the output has no closing point after its name", context());
    if (lines[0] != e.name) fail("line 0 is not the tidied profile name", context("line 0 " + shown(lines[0])));
    if (lines[1] != closingPoint || lines.back() != closingPoint)
        fail("the output does not begin and end with the closing point", context());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!isPoint(lines[i]))
            fail("an output line is not a point in the number form", context("line " + shown(lines[i])));
    }
    // The points as reordered, with a closing point put at either end that lacks one.
    Lines expected = e.points;
    if (expected.empty() || !startsWith(expected.front(), closingPoint)) {
        expected.insert(expected.begin(), std::string(closingPoint));
        if (!e.firstPoint.empty()) expected.insert(expected.begin() + 1, e.firstPoint);
    }
    if (!startsWith(expected.back(), closingPoint)) expected.emplace_back(closingPoint);
    if (!std::equal(lines.begin() + 1, lines.end(), expected.begin(), expected.end()))
        fail("the output points are not the input's", context());
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace normaprofil;
    const std::string loaded = uniformText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const Outcome out = transform(loaded);
    const Context context{loaded, out};

    Expected expected = expectedRun(loaded);
    // The clean-up deletes the second line: with at most two lines kept,
    // no point is left.
    if (expected.kept.size() <= 2) {
        if (out.diagnostics != std::string(messages::emptyData) + "\r\n" || out.run.succeeded ||
            out.run.scrollDataToTop) {
            fail("data without a point is not reported as empty alone", context());
        }
        const Lines left = expected.kept.empty() ? Lines{} : Lines{expected.name};
        if (linesOf(out.data) != left) fail("data without a point is not left as the clean-up left it", context());
        return 0;
    }
    if (!out.run.scrollDataToTop) fail("the run did not ask for the listing's top", context());

    const bool success = checkDiagnostics(out, expected, context);

    // A failed run, too, puts the closing points in.
    const Lines lines = linesOf(out.data);
    if (lines.empty() || (lines.size() >= 2 && !startsWith(lines[1], closingPoint)) ||
        !startsWith(lines.back(), closingPoint)) {
        fail("the listing does not begin and end with the closing point", context());
    }
    if (success) checkOutputListing(out, expected, context);
    return 0;
}

// The whole transformation run on arbitrary bytes, loaded as a file is.
//
// The run must end (libFuzzer's -timeout catches a hang), must not crash,
// and must leave results that make sense:
// - the window sees saving switched off first, then at most switched on,
//   and the data area scrolled once whenever there was data;
// - the diagnostics lines are the run's known messages in their order, and
//   saving is enabled exactly when they end with the three success messages;
// - every run with data begins and ends its listing with the closing point;
// - a run that enables saving leaves the output listing: line 0 the tidied
//   profile name, lines 1 to N-1 points "x y" in the number form, lines 1
//   and N-1 exactly "1.00000 0.00000", no empty line;
// - the decimal separators '.' and ',' give the same result.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "line_list.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::shown;

// Messages in code page 1252.
constexpr std::string_view emptyDataMessage = "Presse papier vide ou Fichier vide";
constexpr std::string_view lineNumberPrefix = "ligne n\xB0";
constexpr std::string_view xNotNumeric = " valeur x non num\xE9" "rique";
constexpr std::string_view yNotNumeric = " valeur y non num\xE9" "rique";
constexpr std::string_view upperSurfaceSorted = "coordonn\xE9" "es x extrados tri\xE9" "es 1.0 --> 0.0";
constexpr std::string_view leadingEdgeNotFound = "Le point de coordonn\xE9" "es x = 0 n'a pas \xE9t\xE9 trouv\xE9";
constexpr std::string_view missingCoordinateSuffix = " lignes avec coordonn\xE9" "e manquante";
constexpr std::string_view successMessages[] = {
    "La transformation s'est bien d\xE9roul\xE9" "e.",
    "Le nom du profil en ligne 1 est modifiable",
    "Vous pouvez enregistrer le fichier dans le dossier airfoil",
};

struct RecordingWindow final : TransformationWindow {
    std::vector<bool> saveStates;
    int scrolls = 0;
    void setSaveEnabled(bool enabled) override { saveStates.push_back(enabled); }
    void scrollDataToTop() override { ++scrolls; }
};

struct Outcome {
    std::string data;
    std::string diagnostics;
    std::vector<bool> saveStates;
    int scrolls = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome transform(const std::string& loaded, char separator) {
    LineList data;
    data.SetText(loaded);
    LineList diagnostics(std::string("Diagnostics\r\n"));
    RecordingWindow window;
    runTransformation(data, diagnostics, separator, window);
    return {data.Text(), diagnostics.Text(), window.saveStates, window.scrolls};
}

// The lines of a text, split at CR LF without the line list, less an empty
// last piece (the final line break).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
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

// Reads one number of the number form at `k`: an optional '-', the integer
// digits without leading zeros, '.', exactly five decimals. The reader's
// 16-character cut keeps every magnitude below 10^16, so the exponent form
// never appears and at most 16 integer digits do.
bool readNumber(std::string_view s, std::size_t& k) {
    if (k < s.size() && s[k] == '-') ++k;
    const std::size_t first = k;
    while (k < s.size() && isDigit(s[k])) ++k;
    const std::size_t digits = k - first;
    if (digits == 0 || digits > 16 || (digits > 1 && s[first] == '0')) return false;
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

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads "ligne n°K valeur x non numérique" (or y): K, and 0 for x, 1 for y.
bool readLineMessage(std::string_view m, long long& lineNumber, int& field) {
    if (!startsWith(m, lineNumberPrefix)) return false;
    std::size_t k = lineNumberPrefix.size();
    const std::size_t first = k;
    lineNumber = 0;
    while (k < m.size() && isDigit(m[k]) && k - first < 12) lineNumber = lineNumber * 10 + (m[k++] - '0');
    if (k == first || m[first] == '0') return false;
    const std::string_view rest = m.substr(k);
    if (rest == xNotNumeric) field = 0;
    else if (rest == yNotNumeric) field = 1;
    else return false;
    return true;
}

bool readMissingMessage(std::string_view m, long long& n) {
    std::size_t k = 0;
    n = 0;
    while (k < m.size() && isDigit(m[k]) && k < 12) n = n * 10 + (m[k++] - '0');
    return k > 0 && m[0] != '0' && m.substr(k) == missingCoordinateSuffix;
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

struct Listing {
    std::string name;           // the first line left by the clean-up
    long long coordinateLines;  // the lines after it, once the second line is gone
};

// What the clean-up leaves, worked out from the loaded text alone.
Listing cleanedUp(const std::string& loaded) {
    Listing listing{{}, 0};
    long long kept = 0;
    for (const std::string& line : linesOf(loaded)) {
        std::string t = tidied(line.substr(0, LineList::maxGetLength));
        if (t.empty()) continue;
        if (kept == 0) listing.name = std::move(t);
        ++kept;
    }
    listing.coordinateLines = kept >= 2 ? kept - 2 : 0;
    if (kept == 0) listing.coordinateLines = -1;  // no name either
    return listing;
}

void checkDiagnostics(const Outcome& out, const Listing& listing, const Context& context, bool& success,
                      bool& reordered, bool& reorderRejected) {
    const std::vector<std::string> messages = linesOf(out.diagnostics);
    if (messages.empty()) fail("a run with data wrote no diagnostics", context());
    std::size_t k = 0;
    long long previousLine = 0;
    int previousField = 1;
    bool lineMessages = false;
    for (long long number = 0; k < messages.size(); ++k) {
        int field = 0;
        if (!readLineMessage(messages[k], number, field)) break;
        // Line numbers count from 1, the name being line 1: coordinate lines are 2 and up.
        if (number < 2 || number > listing.coordinateLines + 1) fail("a message names a line that is not there", context());
        if (number < previousLine || (number == previousLine && field <= previousField)) {
            fail("messages about values are out of order", context());
        }
        previousLine = number;
        previousField = field;
        lineMessages = true;
    }
    reordered = k < messages.size() && messages[k] == upperSurfaceSorted;
    if (reordered) ++k;
    reorderRejected = reordered && k < messages.size() && messages[k] == leadingEdgeNotFound;
    if (reorderRejected) ++k;
    long long missing = 0;
    if (k < messages.size() && readMissingMessage(messages[k], missing)) {
        if (missing > listing.coordinateLines) fail("more lines lack a coordinate than there are lines", context());
        ++k;
    }
    const std::size_t successAt = k;
    success = messages.size() - k == std::size(successMessages);
    for (std::size_t s = 0; success && s < std::size(successMessages); ++s) {
        success = messages[successAt + s] == successMessages[s];
    }
    if (success) k += std::size(successMessages);
    if (k != messages.size()) fail("a diagnostics line is not one of the run's messages", context("line " + shown(messages[k])));
    if (success && (lineMessages || reorderRejected || missing > 0)) fail("success reported beside a complaint", context());
    if (!success && !lineMessages && !reorderRejected && missing == 0) fail("a run without complaint did not succeed", context());
    const bool enabled = out.saveStates.size() == 2 && out.saveStates[1];
    if (enabled != success) fail("saving is enabled other than after the success messages", context());
}

void checkOutputListing(const Outcome& out, const Listing& listing, bool reordered, const Context& context) {
    const std::vector<std::string> lines = linesOf(out.data);
    const std::string text = out.data;
    if (text.find("\r\n\r\n") != std::string::npos || startsWith(text, "\r\n")) fail("the output has an empty line", context());
    const auto n = static_cast<long long>(lines.size());
    if (listing.coordinateLines < 0) {
        if (lines != std::vector<std::string>{std::string(closingPoint)}) fail("an empty listing does not end as the closing point alone", context());
        return;
    }
    if (n < 2) fail("the output has no closing point after its name", context());
    if (lines[0] != listing.name) fail("line 0 is not the tidied profile name", context("line 0 " + shown(lines[0])));
    if (lines[1] != closingPoint || lines.back() != closingPoint) fail("the output does not begin and end with the closing point", context());
    for (long long i = 1; i < n; ++i) {
        if (!isPoint(lines[static_cast<std::size_t>(i)])) {
            fail("an output line is not a point in the number form", context("line " + shown(lines[static_cast<std::size_t>(i)])));
        }
    }
    // Every coordinate line stays; at most two closing points come in and,
    // after a reordering, one repeated leading edge goes.
    const long long points = n - 1;
    const long long lowest = listing.coordinateLines - (reordered ? 1 : 0);
    if (points < lowest || points > listing.coordinateLines + 2) {
        fail("the output lost or gained points", context(std::to_string(points) + " points from " +
                                                             std::to_string(listing.coordinateLines) + " lines"));
    }
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace normaprofil;
    const std::string loaded = uniformText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const Outcome out = transform(loaded, '.');
    const Context context{loaded, out};

    if (out.saveStates.empty() || out.saveStates[0]) fail("saving was not switched off first", context());
    if (out.saveStates.size() > 2 || (out.saveStates.size() == 2 && !out.saveStates[1])) {
        fail("saving was switched more than off and then on", context());
    }
    if (loaded.empty()) {
        if (out.data != loaded || out.diagnostics != std::string(emptyDataMessage) + "\r\n" ||
            out.saveStates.size() != 1 || out.scrolls != 0) {
            fail("empty data is not reported alone", context());
        }
        return 0;
    }
    if (out.scrolls != 1) fail("the data area was not scrolled to its top once", context());

    const Listing listing = cleanedUp(loaded);
    bool success = false, reordered = false, reorderRejected = false;
    checkDiagnostics(out, listing, context, success, reordered, reorderRejected);

    // A failed run, too, puts the closing points in.
    const std::vector<std::string> lines = linesOf(out.data);
    if (lines.empty() || (lines.size() >= 2 && !startsWith(lines[1], closingPoint)) ||
        !startsWith(lines.back(), closingPoint)) {
        fail("the listing does not begin and end with the closing point", context());
    }
    if (success) checkOutputListing(out, listing, reordered && !reorderRejected, context);

    if (!(transform(loaded, ',') == out)) fail("the decimal comma gives another result", context());
    return 0;
}

/*
 * Cleans a listing in two passes over the same LineList, tallying each change in a Cleaning, and
 * turns those tallies into one report line. The replacement pass runs first, so the point search
 * that follows reads tabs and no-break spaces already turned into spaces, the only spacing that
 * tidiedLine handles.
 */
#include "listing_cleaning.h"

#include <string_view>

#include "cp1252_form.h"
#include "french_texts.h"
#include "point_line.h"

namespace normaprofil {
namespace {

constexpr char tab = '\t';
constexpr char noBreakSpace = '\xA0';

using Index = LineList::Index;

// Assigns the counts rather than adding to them, so a Cleaning is meant to be filled once per call
// of cleanListing.
void replaceBySpaces(LineList& data, Cleaning& cleaning) {
    cleaning.tabs = data.replaceAll(tab, ' ');
    cleaning.noBreakSpaces = data.replaceAll(noBreakSpace, ' ');
}

// Removes the lines after the last point, when there is one after the name.
void removeNotesAfterPoints(LineList& data, Cleaning& cleaning) {
    // One scratch serves every tidied call; each result is read before the next call or any change
    // to the list, since it may point into scratch or into the line's storage.
    std::string scratch;
    const auto tidied = [&](Index i) { return tidiedLine(data.view(i), scratch); };
    const Index count = data.Count();
    Index name = 0;
    while (name < count && tidied(name).empty()) ++name;
    Index lastPoint = count - 1;
    while (lastPoint > name && !readPointFields(tidied(lastPoint)).isPoint()) --lastPoint;
    if (lastPoint <= name) return;
    for (Index i = count - 1; i > lastPoint; --i) {
        ++(tidied(i).empty() ? cleaning.blankLines : cleaning.noteLines);
        data.Delete(i);
    }
}

// The number and the wording are joined as they are, so `one` and `many` must carry their own
// leading space.
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + std::string(n == 1 ? one : many);
}

}  // namespace

Cleaning cleanListing(LineList& data) {
    Cleaning cleaning;
    replaceBySpaces(data, cleaning);
    removeNotesAfterPoints(data, cleaning);
    return cleaning;
}

std::string cleaningReport(const Cleaning& cleaning) {
    using text::cp1252Form;
    std::string report(cp1252Form<texts::cleaningPrefix>);
    std::string parts;
    const auto add = [&parts](std::string part) {
        if (!parts.empty()) parts += ", ";
        parts += part;
    };
    if (cleaning.tabs > 0)
        add(counted(cleaning.tabs, cp1252Form<texts::oneTabReplaced>, cp1252Form<texts::manyTabsReplaced>));
    if (cleaning.noBreakSpaces > 0) {
        add(counted(cleaning.noBreakSpaces, cp1252Form<texts::oneNoBreakSpaceReplaced>,
                    cp1252Form<texts::manyNoBreakSpacesReplaced>));
    }
    // Blank lines among the notes are part of them; they are told apart
    // only when nothing else followed the points.
    if (cleaning.noteLines > 0) {
        add(counted(cleaning.noteLines, cp1252Form<texts::oneNoteLineRemoved>,
                    cp1252Form<texts::manyNoteLinesRemoved>));
    } else if (cleaning.blankLines > 0) {
        add(counted(cleaning.blankLines, cp1252Form<texts::oneBlankLineRemoved>,
                    cp1252Form<texts::manyBlankLinesRemoved>));
    }
    return report + (parts.empty() ? std::string(cp1252Form<texts::nothingToClean>) : parts);
}

}  // namespace normaprofil

/*
 * Builds a panel's rib set. The root listing, and the tip listing if there is one, is framed on
 * its chord, and each rib is placed along the span. Each rib's outline is blended and scaled to
 * its chord. With tabs, the board line comes from the first rib. All ribs are then cut on a few
 * threads and checked into warnings. The board line has to be known before any cut, since every
 * rib is cut against it; the checks run once all cuts are done, in rib order, so the warnings keep
 * that order.
 */
#include "rib_set.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "cp1252.h"
#include "french_texts.h"
#include "rib_sheets.h"
#include "side_by_side.h"

namespace normaprofil {
namespace {

// The listing's name goes in front of chordFrame's message, converted from code page 1252 so that
// the whole message stays UTF-8.
ChordProfile framed(const ProfileShape& shape, std::string_view name) {
    try {
        return chordFrame(shape);
    } catch (const RibError& error) {
        throw RibError(cp1252::toUtf8(name) + error.what());
    }
}

std::string number(double value) { return frenchMillimetres(value); }

// The checks of one rib, as warnings.
void check(const Rib& rib, const WingPanel& wing, std::vector<std::string>& warnings) {
    // Every warning of a rib starts with its number, so each line of the list names its rib.
    const std::string prefix = texts::ribWord + std::to_string(rib.number) + " : ";
    const RibCut& cut = rib.cut;
    // A rib with no pieces gets this warning alone: its holes, tabs and board fit are not checked.
    if (cut.pieceCount == 0) {
        warnings.push_back(prefix + texts::ribNothingLeft);
        return;
    }
    // Without a web asked for, 1 mm is the least that must be left round a hole.
    const double web = wing.lighteningWeb.value_or(1);
    // NaN reads as a hole outside the rib, zero or less as one that cuts through, and a web short
    // of the asked one by more than 1e-9 as too thin, so a web equal to it within rounding passes.
    const auto holeCheck = [&](const std::string& what, double left) {
        if (std::isnan(left)) {
            warnings.push_back(prefix + what + texts::ribOutside);
        } else if (left <= 0) {
            warnings.push_back(prefix + what + texts::ribCutsThrough);
        } else if (left < web - 1e-9) {
            warnings.push_back(prefix + what + texts::ribLeavesOnly + number(left) + texts::ribWebOf + number(web) +
                               texts::ribWebAsked);
        }
    };
    // A spar reaches into a cut-back when one of its sides does: a 10 mm tube at 20 % of a 100 mm
    // chord spans 15 to 25 mm, so a leadingEdgeDepth of 18 puts it in the leading cut-back.
    const double least = wing.leadingEdgeDepth, most = rib.chord - wing.trailingEdgeDepth;
    for (std::size_t i = 0; i < wing.spars.size(); ++i) {
        const Spar& spar = wing.spars[i];
        const std::string what = texts::ribSparAt + number(spar.position) + texts::ribPercent;
        const double x = spar.position * rib.chord / 100;
        const double half = spar.face == SparFace::tube ? spar.diameter / 2 : spar.width / 2;
        const bool leading = x - half < least;
        const bool trailing = x + half > most;
        if (leading) warnings.push_back(prefix + what + texts::ribInLeadingCutBack);
        if (trailing) warnings.push_back(prefix + what + texts::ribInTrailingCutBack);
        // A spar in a cut-back has nothing to leave there: said once.
        if (!(std::isnan(cut.findings.sparWebs[i]) && (leading || trailing))) holeCheck(what, cut.findings.sparWebs[i]);
    }
    for (std::size_t i = 0; i < wing.pins.size(); ++i) {
        holeCheck(texts::ribPinAt + number(wing.pins[i]) + texts::ribPercent, cut.findings.pinWebs[i]);
    }
    // The entries of tabsMissing line up by index with wing.tabs->positions.
    for (std::size_t i = 0; i < cut.findings.tabsMissing.size(); ++i) {
        if (cut.findings.tabsMissing[i]) {
            warnings.push_back(prefix + texts::ribTabAt + number(wing.tabs->positions[i]) + texts::ribPercent +
                               texts::ribTabWithoutRib);
        }
    }
    if (cut.findings.belowBoard) warnings.push_back(prefix + texts::ribBelowBoard);
    if (!fitsBoard(rib, wing)) {
        warnings.push_back(prefix + texts::ribOffBoard + number(wing.boardWidth) + " x " + number(wing.boardHeight) +
                           " mm");
    }
    if (cut.pieceCount > 1) {
        warnings.push_back(prefix + texts::ribInPieces + std::to_string(cut.pieceCount) + texts::ribPieces);
    }
}

// Every rib cut, side by side on a few threads: each rib is its own work
// and its own result, so the set is the same whatever the threads.
void cutAll(std::vector<Rib>& ribs, const WingPanel& wing, std::optional<double> boardLine) {
    // At most maxCuttingThreads threads, at least one even when hardware_concurrency reports 0,
    // and never more than there are ribs.
    const std::size_t threads =
        std::min<std::size_t>({maxCuttingThreads, std::max(1u, std::thread::hardware_concurrency()), ribs.size()});
    runSideBySide(threads, [&](std::size_t part) {
        // The parts stride through the ribs: with 10 ribs and 4 threads, part 1 cuts ribs 1, 5 and
        // 9, and no rib is written by two parts.
        for (std::size_t i = part; i < ribs.size(); i += threads) {
            Rib& rib = ribs[i];
            rib.cut = cutRib(rib.outline, wing, {rib.chord, rib.twist, boardLine});
        }
    });
}

}  // namespace

std::vector<Rib> ribPlaces(const WingPanel& wing) {
    std::vector<Rib> ribs;
    for (std::size_t i = 0; i < wing.stations.size(); ++i) {
        Rib rib;
        rib.number = static_cast<int>(i) + 1;
        rib.station = wing.stations[i];
        // Chord, twist and sweep grow linearly with the share of the span: root 200 mm, tip 100
        // mm, span 1000 mm and station 250 mm give a share of 0.25 and a chord of 175 mm.
        const double share = rib.station / wing.span;
        rib.chord = wing.rootChord + share * (wing.tipChord - wing.rootChord);
        rib.twist = share * wing.twist;
        rib.sweep = share * wing.sweep;
        ribs.push_back(std::move(rib));
    }
    return ribs;
}

RibSet makeRibSet(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
                  std::string_view tipName) {
    RibSet set;
    set.wing = wing;
    set.name = tip == nullptr ? std::string(rootName) : std::string(rootName) + " / " + std::string(tipName);
    const ChordProfile rootProfile = framed(root, rootName);
    std::optional<ChordProfile> tipProfile;
    // Without a tip, every rib takes the root's framed profile as it is, only scaled.
    if (tip != nullptr) tipProfile = framed(*tip, tipName);

    set.ribs = ribPlaces(wing);
    for (Rib& rib : set.ribs) {
        // The blend takes the station's share of the span, over blendedPointsPerSurface points on
        // each surface.
        const ChordProfile profile =
            tipProfile ? blended(rootProfile, *tipProfile, rib.station / wing.span, blendedPointsPerSurface)
                       : rootProfile;
        rib.outline = scaledTo(profile, rib.chord);
    }
    if (wing.tabs && !set.ribs.empty()) {
        const Rib& first = set.ribs.front();
        // The first rib's lowest point is found with no board line yet; less the tabs' height, it
        // is the one line that every rib is then cut against.
        set.boardLine =
            ribLowestPoint(first.outline, wing, {first.chord, first.twist, std::nullopt}) - wing.tabs->height;
    }
    cutAll(set.ribs, wing, set.boardLine);
    for (const Rib& rib : set.ribs) check(rib, wing, set.warnings);
    return set;
}

}  // namespace normaprofil

// The "Nervures…" dialog's fields: numbers typed the French way, each
// field's message where it is wrong, the limits that it takes from its wing
// file key, and a panel shown in the fields that reads back the same.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "rib_settings.h"
#include "typed_numbers.h"
#include "wing_file.h"

namespace normaprofil::window {
namespace {

// The table pins down typedNumber: a comma or a point may separate the decimals, ordinary and
// no-break spaces around the number are dropped, and only a leading minus is taken as a sign.
// Exponents, inner spaces, a plus sign, hex, infinities, a bare sign and a bare separator all give
// no value.
TEST(TypedNumbers, ReadsPointOrCommaWithTheSpacesAround) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"187,5", 187.5},
        {" 200 ", 200},
        {"\u00A0"
         "3\u00A0",
         3},
        {"-2", -2},
        {"1.", 1},
        {",5", 0.5},
        {"0.2", 0.2},
        {"1e3", {}},
        {"1 000", {}},
        {"", {}},
        {"-", {}},
        {"1,2,3", {}},
        {"+3", {}},
        {"2-", {}},
        {"0x10", {}},
        {"inf", {}},
        {",", {}},
    };
    for (const Case& c : cases) {
        // The trace tags each failure with its text, so a failing row names itself.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typedNumber(c.text), c.value);
    }
    // typedNumbers splits on semicolons and spaces and skips the empty items that ";;" or a run of
    // spaces leave. An empty text is an empty list, and one unreadable item makes the whole list
    // nullopt rather than a shorter list.
    EXPECT_EQ(typedNumbers("10 ; 80"), (std::vector<double>{10, 80}));
    EXPECT_EQ(typedNumbers(" 10,5 80;;"), (std::vector<double>{10.5, 80}));
    EXPECT_EQ(typedNumbers(""), std::vector<double>{});
    EXPECT_EQ(typedNumbers("10;x"), std::nullopt);
}

TEST(TypedNumbers, ShowsWhatReadsBackToTheBit) {
    // shownNumber writes the comma and drops a zero fraction: 187.5 gives "187,5" and 200 gives
    // "200"; lists are joined with "; ".
    EXPECT_EQ(shownNumber(187.5), "187,5");
    EXPECT_EQ(shownNumber(200), "200");
    EXPECT_EQ(shownNumbers({10, 80.25}), "10; 80,25");
    // These values need every digit to come back: 0.1 + 0.2 is not 0.3, 1/3 has no short decimal,
    // and the next double after 1.5 differs from it only in the last bit.
    for (const double value : {0.1 + 0.2, 1.0 / 3, -0.0, 1e-5, 10000.0, -2.0, std::nextafter(1.5, 2.0)}) {
        const std::optional<double> back = typedNumber(shownNumber(value));
        ASSERT_TRUE(back) << shownNumber(value);
        // The bytes are compared rather than the values, because -0.0 == 0.0 would pass even if
        // the sign were lost.
        EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << shownNumber(value);
    }
}

// Every section on, with a spar of each face.
RibSettings everythingOn() {
    RibSettings s = defaultRibSettings();
    s.switches.fill(true);
    // One spar is added per entry of sparFaces, in that order; the tests below take spars[2] as
    // the tube and spars[0] as not a tube.
    for (const SparFace face : sparFaces) {
        SparSettings spar = defaultSpar();
        spar.face = face;
        s.spars.push_back(spar);
    }
    return s;
}

TEST(RibSettings, DefaultsMakeAPlainPanel) {
    // The defaults give a 200 mm root chord, seven stations spread evenly over 600 mm, no
    // sheeting, web, tabs or pins, and a 100 mm board.
    const ReadSettings read = readSettings(defaultRibSettings());
    ASSERT_TRUE(read.wing) << read.firstError();
    EXPECT_EQ(read.wing->rootChord, 200);
    EXPECT_EQ(read.wing->stations, evenlySpacedStations(7, 600));
    EXPECT_FALSE(read.wing->upperSheeting || read.wing->lighteningWeb || read.wing->tabs);
    EXPECT_TRUE(read.wing->pins.empty());
    EXPECT_EQ(read.wing->boardHeight, 100);
    // With every switch on, the default pin positions read as 10 and 80 %, and the tube spar takes
    // diameter 4.
    const ReadSettings all = readSettings(everythingOn());
    ASSERT_TRUE(all.wing) << all.firstError();
    ASSERT_TRUE(all.wing->upperSheeting && all.wing->lowerSheeting && all.wing->lighteningWeb && all.wing->tabs);
    EXPECT_EQ(all.wing->pins, (std::vector<double>{10, 80}));
    ASSERT_EQ(all.wing->spars.size(), 3u);
    EXPECT_EQ(all.wing->spars[2].face, SparFace::tube);
    EXPECT_EQ(all.wing->spars[2].diameter, 4);
}

TEST(RibSettings, AWrongFieldSaysWhatItMustHold) {
    struct Case {
        std::function<void(RibSettings&)> change;
        RibGroup group;
        std::string message;
    };
    // Stations must rise and stay within the span, so "0; 700" fails against the default 600 mm
    // span. Spars are counted from 1 in messages, so spars[1] is "longeron 2", and an empty text
    // fails like a wrong one.
    const Case cases[] = {
        {[](RibSettings& s) { s[RibField::rootChord] = "0"; }, RibGroup::panel,
         "La corde à l'emplanture doit être un nombre de millimètres positif, au plus 10000"},
        {[](RibSettings& s) { s[RibField::span] = "six cents"; }, RibGroup::panel,
         "L'envergure doit être un nombre de millimètres positif, au plus 10000"},
        {[](RibSettings& s) { s[RibField::ribCount] = "7,5"; }, RibGroup::panel,
         "Le nombre de nervures doit être un nombre entier de 2 à 1000"},
        {[](RibSettings& s) { s[RibField::stations] = "0; 300; 200"; }, RibGroup::panel,
         "La liste des positions des nervures doit être une liste croissante de 2 à 1000 distances de 0 à "
         "l'envergure"},
        {[](RibSettings& s) { s[RibField::stations] = "0; 700"; }, RibGroup::panel,
         "La liste des positions des nervures doit être une liste croissante de 2 à 1000 distances de 0 à "
         "l'envergure"},
        {[](RibSettings& s) { s[RibField::twist] = "-50"; }, RibGroup::panel,
         "Le vrillage doit être un angle de -45 à 45 degrés"},
        {[](RibSettings& s) { s[RibField::upperFrom] = "10", s[RibField::upperTo] = "5"; }, RibGroup::skins,
         "La fin du coffrage d'extrados doit être au moins la valeur de « de »"},
        {[](RibSettings& s) { s[RibField::pinPositions] = "10; x"; }, RibGroup::holes,
         "La liste des pions doit être une liste de pourcentages de 0 à 100"},
        {[](RibSettings& s) { s.spars[1][SparField::width] = "0"; }, RibGroup::spars,
         "La largeur du longeron 2 doit être un nombre de millimètres positif, au plus 10000"},
        {[](RibSettings& s) { s.spars[2][SparField::diameter] = ""; }, RibGroup::spars,
         "Le diamètre du longeron 3 doit être un nombre de millimètres positif, au plus 10000"},
        {[](RibSettings& s) { s[RibField::boardHeight] = "-100"; }, RibGroup::cutting,
         "La hauteur de la planche doit être un nombre de millimètres positif, au plus 10000"},
        {[](RibSettings& s) { s[RibField::copies] = "2,5"; }, RibGroup::cutting,
         "Le nombre d'exemplaires doit être un nombre entier de 1 à 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from fresh settings, so the one changed field is the only error and
        // must also be the first error.
        RibSettings settings = everythingOn();
        c.change(settings);
        const ReadSettings read = readSettings(settings);
        EXPECT_FALSE(read.wing);
        EXPECT_EQ(read.groupError(c.group), c.message);
        EXPECT_EQ(read.firstError(), c.message);
    }
}

// A field whose section is off or replaced is not read at all: tab width with tabs off, rib count
// once stations are typed, diameter on a face spar and width on a tube. fieldUsed reports the same
// choice.
TEST(RibSettings, FieldsThatDoNotCountAreNotChecked) {
    RibSettings settings = everythingOn();
    settings[RibSwitch::tabs] = false;
    settings[RibField::tabWidth] = "x";
    settings[RibField::ribCount] = "x";  // positions typed in its place
    // Uneven spacing is allowed as long as the list rises and ends within the default 600 mm span.
    settings[RibField::stations] = "0; 100; 600";
    settings.spars[0][SparField::diameter] = "x";  // not a tube
    settings.spars[2][SparField::width] = "x";     // a tube
    const ReadSettings read = readSettings(settings);
    ASSERT_TRUE(read.wing) << read.firstError();
    EXPECT_EQ(read.wing->stations, (std::vector<double>{0, 100, 600}));
    EXPECT_FALSE(read.wing->tabs);
    EXPECT_FALSE(fieldUsed(settings, RibField::tabWidth));
    EXPECT_FALSE(fieldUsed(settings, RibField::ribCount));
    EXPECT_TRUE(fieldUsed(settings, RibField::stations));
}

// The limits that each field takes from its wing file key, at their ends.
TEST(RibSettings, TakesTheLimitsOfItsKey) {
    struct Case {
        RibField field;
        const char* text;
        bool right;
    };
    // Both ends of each range are checked: the chord must be above 0 and at most 10000, cap strips
    // may be 0 but not below, and twist stops at 45. Rib count stops at 1000, stations at the 600
    // mm span, pins at 100 % and copies at 20, and an empty tab list is accepted.
    const Case cases[] = {
        {RibField::rootChord, "0", false},       {RibField::rootChord, "10000", true},
        {RibField::rootChord, "10000,5", false}, {RibField::capStrips, "0", true},
        {RibField::capStrips, "-0,1", false},    {RibField::sweep, "-10000", true},
        {RibField::twist, "45", true},           {RibField::twist, "45,5", false},
        {RibField::ribCount, "1000", true},      {RibField::ribCount, "1001", false},
        {RibField::stations, "0; 600", true},    {RibField::stations, "0; 600,5", false},
        {RibField::tabPositions, "", true},      {RibField::pinPositions, "0; 100,5", false},
        {RibField::copies, "20", true},          {RibField::copies, "21", false},
        {RibField::boardWidth, "0", false},      {RibField::boardHeight, "10000", true},
    };
    for (const Case& c : cases) {
        // The trace names the field through fieldInfo, followed by the text tried.
        SCOPED_TRACE(std::string(fieldInfo(c.field).name) + " " + c.text);
        RibSettings settings = everythingOn();
        settings[c.field] = c.text;
        EXPECT_EQ(readSettings(settings).wing.has_value(), c.right);
    }
}

// settingsOf writes a panel into the text fields, and readSettings must give back an equal
// WingPanel, including values such as 0.1 + 0.2 and 1000/3 that need their full digits.
TEST(RibSettings, APanelShownReadsBackTheSame) {
    WingPanel wing;
    wing.rootChord = 0.1 + 0.2;
    wing.tipChord = 140;
    wing.span = 1000.0 / 3;
    wing.stations = {0, 12.5, 1000.0 / 3};
    wing.sweep = -30;
    wing.twist = -2.25;
    wing.pivot = 30;
    wing.upperSheeting = SheetingRange{1.5, 0, 30};
    wing.capStrips = 1.2;
    wing.spars = {Spar{30, SparFace::upper, 5, 3, 0}, Spar{60, SparFace::tube, 0, 0, 4}};
    wing.trailingEdgeDepth = 12;
    wing.lighteningWeb = 2;
    wing.pins = {10, 45};
    wing.pinDiameter = 1.5;
    wing.tabs = BuildingTabs{8, {5, 75}, 6};
    wing.kerf = 0.2;
    wing.boardHeight = 99.9;
    wing.spars[0].square = SquareTo::chord;
    wing.leadingEdgeSquare = SquareTo::chord;
    wing.copies = 2;
    wing.mirrorAllowed = true;
    wing.grain = Grain::free;
    WingPanel even = wing;
    // For evenly spaced stations, settingsOf writes only a rib count ("9") and leaves the stations
    // field empty, as checked below; the uneven panel keeps its list.
    even.stations = evenlySpacedStations(9, even.span);
    for (const WingPanel& w : {wing, even}) {
        const RibSettings settings = settingsOf(w);
        const ReadSettings read = readSettings(settings);
        ASSERT_TRUE(read.wing) << read.firstError();
        EXPECT_EQ(*read.wing, w);
    }
    EXPECT_EQ(settingsOf(even)[RibField::stations], "");
    EXPECT_EQ(settingsOf(even)[RibField::ribCount], "9");
    EXPECT_EQ(settingsOf(wing)[RibField::stations], "0; 12,5; " + shownNumber(1000.0 / 3));
    // The panel has no lower sheeting, so that switch shows off.
    EXPECT_FALSE(settingsOf(wing)[RibSwitch::lowerSheeting]);
    // A face spar reads as its position in %, its face word, then width × height; a tube shows its
    // diameter alone.
    EXPECT_EQ(sparSummary(settingsOf(wing).spars[0]), "30 % extrados 5 \u00D7 3");
    EXPECT_EQ(sparSummary(settingsOf(wing).spars[1]), "60 % tube 4");
}

}  // namespace
}  // namespace normaprofil::window

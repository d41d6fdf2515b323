/*
 * Builds, as constant data, the description of every key and table of the wing file, plus the
 * functions that walk it. Each value key carries a get/set pair, made from a pointer to member,
 * that moves its field in and out of a KeyValue through an untyped owner pointer. Each table key
 * carries a TableAccess that turns its owner into the object its own keys act on: the owner
 * itself, an optional member, or one element of a list. The tables nest down from `file`, whose
 * rows are the sections in the file's order, and keys that depend on others (nervures, positions,
 * corde_saumon, a) come after the keys they read. differsFromBlank and holdsTable decide whether a
 * table is written by comparing with a default-built owner, and numberFit, listFits, mustBe and
 * atLeastOf check a value and word its message.
 */
#include "wing_keys.h"

#include <cmath>
#include <type_traits>

#include "french_texts.h"

namespace normaprofil::wingfile {
namespace {

// --- What the numbers must be ---

constexpr NumberRule positiveLength{Unit::millimetre, {0, maxLength, false}, texts::wingPositiveLength};
// Unlike positiveLength above, which leaves out its least, this rule includes 0: numberFit tests
// value >= 0 here and value > 0 there, so a thickness of 0 passes but a chord of 0 is wrong.
constexpr NumberRule length{Unit::millimetre, {0, maxLength, true}, texts::wingLength};
// The only length rule that allows negative values, from -maxLength to maxLength; the angle rule
// below is likewise symmetric around zero.
constexpr NumberRule signedLength{Unit::millimetre, {-maxLength, maxLength, true}, texts::wingSignedLength};
constexpr NumberRule angle{Unit::degree, {-maxTwist, maxTwist, true}, texts::wingAngle};
constexpr NumberRule percentage{Unit::percent, {0, 100, true}, texts::wingPercentage};
constexpr NumberRule ribCountRule{Unit::none, {2, maxRibs, true}, texts::wingRibCount};
constexpr NumberRule copyCountRule{Unit::none, {1, maxCopies, true}, texts::wingCopies};
constexpr NumberRule station{Unit::millimetre, {0, maxLength, true}, texts::wingStations};

// Station lists hold at least 2 and at most maxRibs numbers, and listFits requires each one
// strictly greater than the one before it.
constexpr ListRule stationList{2, maxRibs, true};

// The words of the choices, in the order of their enum's values.
constexpr const char* faceWords[] = {texts::upperFace, texts::lowerFace, texts::tubeFace};
// Each choice's value is the word's index, which store casts straight to the enum, so reordering
// these arrays or the enums changes what a file means.
constexpr const char* squareWords[] = {texts::squareToBoard, texts::squareToChord};
constexpr const char* grainWords[] = {texts::grainAlongLength, texts::grainFree};

// --- How a value is reached ---

template <class>
struct MemberOf;
// Splits a pointer-to-member type into its class and field type. The primary template is only
// declared, so passing anything other than a pointer to data member fails to compile.
template <class Owner, class Field>
struct MemberOf<Field Owner::*> {
    using owner = Owner;
    using field = Field;
};

// Wraps a field in the variant. Enums and int are widened to int64, the variant's only integer.
// Any other field type must be exactly one of the variant's alternatives, or the in_place_type
// construction fails to compile.
template <class Field>
KeyValue valueOf(const Field& field) {
    if constexpr (std::is_enum_v<Field> || std::is_same_v<Field, int>) {
        return KeyValue(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(field));
    } else {
        return KeyValue(std::in_place_type<Field>, field);
    }
}

// The reverse of valueOf. std::get throws std::bad_variant_access when the value holds another
// alternative, so the caller must pass a value already checked against the key's type.
template <class Field>
void store(Field& field, KeyValue&& value) {
    if constexpr (std::is_enum_v<Field> || std::is_same_v<Field, int>) {
        // A choice or integer comes back as int64 and is narrowed by cast; range checking is left
        // to the rule or the words list before set is called.
        field = static_cast<Field>(std::get<std::int64_t>(value));
    } else {
        field = std::get<Field>(std::move(value));
    }
}

// A key whose value is the member.
template <auto member>
constexpr auto getMember() {
    using Owner = typename MemberOf<decltype(member)>::owner;
    // The unary plus turns the captureless lambda into a plain function pointer, the type
    // WingKey::get holds. The owner passed in must be the object the table's access gives, of the
    // member's class.
    return +[](const void* owner) -> std::optional<KeyValue> {
        return valueOf(static_cast<const Owner*>(owner)->*member);
    };
}
// Counterpart of getMember for WingKey::set; the value is taken by value and moved into the field.
template <auto member>
constexpr auto setMember() {
    using Owner = typename MemberOf<decltype(member)>::owner;
    return +[](void* owner, KeyValue value) { store(static_cast<Owner*>(owner)->*member, std::move(value)); };
}

// A key whose value is its owner itself ([allegements] voile, an optional double).
template <class Field>
constexpr auto getItself() {
    // Here the table's object is the field itself. optionalMember on an optional<double> hands
    // over the double, and the key reads and writes it directly.
    return +[](const void* owner) -> std::optional<KeyValue> { return valueOf(*static_cast<const Field*>(owner)); };
}
template <class Field>
constexpr auto setItself() {
    return +[](void* owner, KeyValue value) { store(*static_cast<Field*>(owner), std::move(value)); };
}

// --- How a table is reached ---

template <class Owner>
constexpr TableAccess sameObject() {
    // The table's keys act on the owner itself: add returns it unchanged, count is always 1, and
    // at ignores its index.
    return {[](void* owner) { return owner; }, [](const void*) -> std::size_t { return 1; },
            [](const void* owner, std::size_t) { return owner; }};
}

template <auto member>
constexpr TableAccess optionalMember() {
    using Owner = typename MemberOf<decltype(member)>::owner;
    // add calls emplace, which replaces any held value with a default-built one. at dereferences
    // the optional, so it is valid only when count returned 1.
    return {
        [](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member).emplace(); },
        [](const void* owner) -> std::size_t { return (static_cast<const Owner*>(owner)->*member) ? 1 : 0; },
        [](const void* owner, std::size_t) -> const void* { return &*(static_cast<const Owner*>(owner)->*member); }};
}

// One table per list element. add appends a default element and returns its address, which a later
// add may invalidate by reallocation. at needs an index below count.
template <auto member>
constexpr TableAccess listMember() {
    using Owner = typename MemberOf<decltype(member)>::owner;
    return {[](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member).emplace_back(); },
            [](const void* owner) { return (static_cast<const Owner*>(owner)->*member).size(); },
            [](const void* owner, std::size_t index) -> const void* {
                return &(static_cast<const Owner*>(owner)->*member)[index];
            }};
}

template <class Owner>
const void* blankOf() {
    // Built once, on the first call, and shared afterwards; differsFromBlank compares an owner's
    // keys against this default-constructed object.
    static const Owner blank{};
    return &blank;
}

// These casts trust the table's access to have handed over a WingPanel; a key in a table whose
// object is another type must not use them.
const WingPanel& panelOf(const void* owner) { return *static_cast<const WingPanel*>(owner); }
WingPanel& panelOf(void* owner) { return *static_cast<WingPanel*>(owner); }
// used predicates of the spar keys: largeur, hauteur and d_equerre belong to notched spars, and
// diametre only to a tube spar.
bool notchSpar(const void* owner) { return static_cast<const Spar*>(owner)->face != SparFace::tube; }
bool tubeSpar(const void* owner) { return static_cast<const Spar*>(owner)->face == SparFace::tube; }

}  // namespace

// --- The keys ---

namespace keys {

// One of only two required keys with no rule: a fileName value is a string, so its message words
// come from what, not from a NumberRule.
constinit const WingKey rootListing{.name = "emplanture",
                                    .type = KeyType::fileName,
                                    .what = texts::wingAText,
                                    .required = true,
                                    .get = getMember<&WingPanel::rootListing>(),
                                    .set = setMember<&WingPanel::rootListing>()};
// Written only when it differs from a blank panel's value, so a file that leaves it out reads back
// the same.
constinit const WingKey tipListing{.name = "saumon",
                                   .type = KeyType::fileName,
                                   .what = texts::wingAText,
                                   .written = Written::unlessDefault,
                                   .get = getMember<&WingPanel::tipListing>(),
                                   .set = setMember<&WingPanel::tipListing>()};

constinit const WingKey rootChord{.name = "corde_emplanture",
                                  .rule = &positiveLength,
                                  .required = true,
                                  .get = getMember<&WingPanel::rootChord>(),
                                  .set = setMember<&WingPanel::rootChord>()};
// Left out, it takes the value of corde_emplanture, which panelKeys places before it so that value
// is already set.
constinit const WingKey tipChord{.name = "corde_saumon",
                                 .rule = &positiveLength,
                                 .defaultFrom = "corde_emplanture",
                                 .get = getMember<&WingPanel::tipChord>(),
                                 .set = setMember<&WingPanel::tipChord>()};
constinit const WingKey span{.name = "envergure",
                             .rule = &positiveLength,
                             .required = true,
                             .get = getMember<&WingPanel::span>(),
                             .set = setMember<&WingPanel::span>()};
// The stations: written as their count when evenly spaced, as their list
// otherwise; read after the span.
constinit const WingKey ribCount{
    .name = "nervures",
    .type = KeyType::integer,
    .rule = &ribCountRule,
    .required = true,
    .insteadOf = "positions",
    .get = [](const void* owner) -> std::optional<KeyValue> {
        // A panel writes exactly one of nervures and positions: this get gives a value only for
        // evenly spaced stations, and the positions get only for the other case.
        const WingPanel& wing = panelOf(owner);
        if (!evenlySpaced(wing.stations, wing.span)) return std::nullopt;
        return KeyValue(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(wing.stations.size()));
    },
    .set =
        [](void* owner, KeyValue value) {
            WingPanel& wing = panelOf(owner);
            // Replaces the whole station list from the count and the span. The span must already
            // be set, which is why envergure comes before nervures in panelKeys.
            wing.stations = evenlySpacedStations(static_cast<int>(std::get<std::int64_t>(value)), wing.span);
        }};
// Each station must lie between 0 and the span read from envergure, passed as Bounds::most. For
// example, with a span of 500, {0, 600} is wrong and {0, 250, 250} fails the strict increase.
constinit const WingKey stations{.name = "positions",
                                 .type = KeyType::numbers,
                                 .rule = &station,
                                 .list = stationList,
                                 .mostFrom = "envergure",
                                 .insteadOf = "nervures",
                                 .get = [](const void* owner) -> std::optional<KeyValue> {
                                     const WingPanel& wing = panelOf(owner);
                                     // Returning nullopt here, with nervures returning a count,
                                     // keeps the two keys from being written together.
                                     if (evenlySpaced(wing.stations, wing.span)) return std::nullopt;
                                     return KeyValue(wing.stations);
                                 },
                                 .set = setMember<&WingPanel::stations>()};
// A signed length, so a sweep may be negative; it has no default key and is not required.
constinit const WingKey sweep{.name = "fleche",
                              .rule = &signedLength,
                              .get = getMember<&WingPanel::sweep>(),
                              .set = setMember<&WingPanel::sweep>()};
constinit const WingKey twist{
    .name = "vrillage", .rule = &angle, .get = getMember<&WingPanel::twist>(), .set = setMember<&WingPanel::twist>()};
constinit const WingKey pivot{
    .name = "pivot", .rule = &percentage, .get = getMember<&WingPanel::pivot>(), .set = setMember<&WingPanel::pivot>()};

constinit const WingKey sheetingThickness{.name = "epaisseur",
                                          .rule = &length,
                                          .required = true,
                                          .get = getMember<&SheetingRange::thickness>(),
                                          .set = setMember<&SheetingRange::thickness>()};
constinit const WingKey sheetingFrom{.name = "de",
                                     .rule = &percentage,
                                     .required = true,
                                     .get = getMember<&SheetingRange::from>(),
                                     .set = setMember<&SheetingRange::from>()};
// leastFrom makes numberFit return belowLeast when this value is under the de just read. With de =
// 30, a value of 20 gives belowLeast, while 120 is wrong against the 0–100 rule.
constinit const WingKey sheetingTo{.name = "a",
                                   .rule = &percentage,
                                   .required = true,
                                   .leastFrom = "de",
                                   .get = getMember<&SheetingRange::to>(),
                                   .set = setMember<&SheetingRange::to>()};
// Shares the name epaisseur with the sheeting thickness; keyOf searches one table at a time, and
// the two sit in different tables.
constinit const WingKey capStrips{.name = "epaisseur",
                                  .rule = &length,
                                  .required = true,
                                  .get = getMember<&WingPanel::capStrips>(),
                                  .set = setMember<&WingPanel::capStrips>()};

constinit const WingKey sparPosition{.name = "position",
                                     .rule = &percentage,
                                     .required = true,
                                     .get = getMember<&Spar::position>(),
                                     .set = setMember<&Spar::position>()};
// A choice with no rule; mustBe builds its message from faceWords, and its value is the face's
// index in that array.
constinit const WingKey sparFace{.name = "face",
                                 .type = KeyType::choice,
                                 .required = true,
                                 .words = faceWords,
                                 .get = getMember<&Spar::face>(),
                                 .set = setMember<&Spar::face>()};
// Required only where used: for a tube spar, notchSpar is false and this key is skipped, so
// differsFromBlank ignores its value.
constinit const WingKey sparWidth{.name = "largeur",
                                  .rule = &positiveLength,
                                  .required = true,
                                  .used = notchSpar,
                                  .get = getMember<&Spar::width>(),
                                  .set = setMember<&Spar::width>()};
constinit const WingKey sparHeight{.name = "hauteur",
                                   .rule = &positiveLength,
                                   .required = true,
                                   .used = notchSpar,
                                   .get = getMember<&Spar::height>(),
                                   .set = setMember<&Spar::height>()};
// The mirror of the notched spar's width and height: used only when the face is the tube.
constinit const WingKey sparDiameter{.name = "diametre",
                                     .rule = &positiveLength,
                                     .required = true,
                                     .used = tubeSpar,
                                     .get = getMember<&Spar::diameter>(),
                                     .set = setMember<&Spar::diameter>()};
// The same words and default rule as the edges' d_equerre, but used only on notched spars.
constinit const WingKey sparSquare{.name = "d_equerre",
                                   .type = KeyType::choice,
                                   .written = Written::unlessDefault,
                                   .words = squareWords,
                                   .used = notchSpar,
                                   .get = getMember<&Spar::square>(),
                                   .set = setMember<&Spar::square>()};

constinit const WingKey leadingEdgeDepth{.name = "profondeur",
                                         .rule = &length,
                                         .required = true,
                                         .get = getMember<&WingPanel::leadingEdgeDepth>(),
                                         .set = setMember<&WingPanel::leadingEdgeDepth>()};
constinit const WingKey leadingEdgeSquare{.name = "d_equerre",
                                          .type = KeyType::choice,
                                          .written = Written::unlessDefault,
                                          .words = squareWords,
                                          .get = getMember<&WingPanel::leadingEdgeSquare>(),
                                          .set = setMember<&WingPanel::leadingEdgeSquare>()};
constinit const WingKey trailingEdgeDepth{.name = "profondeur",
                                          .rule = &length,
                                          .required = true,
                                          .get = getMember<&WingPanel::trailingEdgeDepth>(),
                                          .set = setMember<&WingPanel::trailingEdgeDepth>()};
constinit const WingKey trailingEdgeSquare{.name = "d_equerre",
                                           .type = KeyType::choice,
                                           .written = Written::unlessDefault,
                                           .words = squareWords,
                                           .get = getMember<&WingPanel::trailingEdgeSquare>(),
                                           .set = setMember<&WingPanel::trailingEdgeSquare>()};

// Its table's object is the double held by WingPanel::lighteningWeb, reached through
// optionalMember in lighteningSection below.
constinit const WingKey web{
    .name = "voile", .rule = &positiveLength, .required = true, .get = getItself<double>(), .set = setItself<double>()};

// A list with no ListRule, so any count is accepted and the order is free; each entry must still
// be a percentage.
constinit const WingKey pins{.name = "pions",
                             .type = KeyType::numbers,
                             .rule = &percentage,
                             .what = texts::wingPercentages,
                             .required = true,
                             .get = getMember<&WingPanel::pins>(),
                             .set = setMember<&WingPanel::pins>()};
constinit const WingKey pinDiameter{.name = "diametre",
                                    .rule = &positiveLength,
                                    .required = true,
                                    .get = getMember<&WingPanel::pinDiameter>(),
                                    .set = setMember<&WingPanel::pinDiameter>()};

constinit const WingKey tabHeight{.name = "hauteur",
                                  .rule = &length,
                                  .required = true,
                                  .get = getMember<&BuildingTabs::height>(),
                                  .set = setMember<&BuildingTabs::height>()};
constinit const WingKey tabPositions{.name = "positions",
                                     .type = KeyType::numbers,
                                     .rule = &percentage,
                                     .what = texts::wingPercentages,
                                     .required = true,
                                     .get = getMember<&BuildingTabs::positions>(),
                                     .set = setMember<&BuildingTabs::positions>()};
constinit const WingKey tabWidth{.name = "largeur",
                                 .rule = &positiveLength,
                                 .required = true,
                                 .get = getMember<&BuildingTabs::width>(),
                                 .set = setMember<&BuildingTabs::width>()};

constinit const WingKey kerf{
    .name = "trait", .rule = &length, .get = getMember<&WingPanel::kerf>(), .set = setMember<&WingPanel::kerf>()};
// A pair stored as two separate fields, so it needs its own get and set rather than getMember.
constinit const WingKey board{.name = "planche",
                              .type = KeyType::pair,
                              .rule = &positiveLength,
                              .what = texts::wingBoard,
                              .get = [](const void* owner) -> std::optional<KeyValue> {
                                  const WingPanel& wing = panelOf(owner);
                                  return KeyValue(std::vector<double>{wing.boardWidth, wing.boardHeight});
                              },
                              .set =
                                  [](void* owner, KeyValue value) {
                                      // Expects a vector of at least two numbers, width then
                                      // height; indexing does not check the size.
                                      const auto& pair = std::get<std::vector<double>>(value);
                                      panelOf(owner).boardWidth = pair[0];
                                      panelOf(owner).boardHeight = pair[1];
                                  }};
// Whole copies from 1 to maxCopies; numberFit rejects 2.5 because it is not equal to its floor.
constinit const WingKey copies{.name = "exemplaires",
                               .type = KeyType::integer,
                               .rule = &copyCountRule,
                               .written = Written::unlessDefault,
                               .get = getMember<&WingPanel::copies>(),
                               .set = setMember<&WingPanel::copies>()};
// A boolean key written only when it differs from a blank panel's value, like retourner's
// neighbours tipListing and copies.
constinit const WingKey mirrorAllowed{.name = "retourner",
                                      .type = KeyType::boolean,
                                      .written = Written::unlessDefault,
                                      .get = getMember<&WingPanel::mirrorAllowed>(),
                                      .set = setMember<&WingPanel::mirrorAllowed>()};
constinit const WingKey grain{.name = "fil",
                              .type = KeyType::choice,
                              .written = Written::unlessDefault,
                              .words = grainWords,
                              .get = getMember<&WingPanel::grain>(),
                              .set = setMember<&WingPanel::grain>()};

}  // namespace keys

// --- The tables, in the file's order ---

namespace {

using namespace keys;

// Each array lists a table's keys in the order they are written and read; a key's defaultFrom,
// mostFrom or leastFrom must come earlier in the same array.
constexpr const WingKey* profileKeys[] = {&rootListing, &tipListing};
// keys:: is spelled out for span and ribCount, where a bare name could be taken for std::span or
// another declaration in scope.
constexpr const WingKey* panelKeys[] = {&rootChord, &tipChord, &keys::span, &keys::ribCount,
                                        &stations,  &sweep,    &twist,      &pivot};
constexpr const WingKey* sheetingRangeKeys[] = {&sheetingThickness, &sheetingFrom, &sheetingTo};
constexpr const WingKey* capStripKeys[] = {&capStrips};
constexpr const WingKey* sparKeys[] = {&sparPosition, &sparFace, &sparWidth, &sparHeight, &sparDiameter, &sparSquare};
constexpr const WingKey* leadingEdgeKeys[] = {&leadingEdgeDepth, &leadingEdgeSquare};
constexpr const WingKey* trailingEdgeKeys[] = {&trailingEdgeDepth, &trailingEdgeSquare};
constexpr const WingKey* lighteningKeys[] = {&web};
constexpr const WingKey* pinKeys[] = {&pins, &pinDiameter};
constexpr const WingKey* tabKeys[] = {&tabHeight, &tabPositions, &tabWidth};
constexpr const WingKey* cuttingKeys[] = {&kerf, &board, &copies, &mirrorAllowed, &grain};

// Written::always: holdsTable reports these tables whenever their access count is nonzero, without
// comparing against the blank.
constinit const KeyTable profiles{profileKeys, blankOf<WingPanel>, Written::always};
constinit const KeyTable panel{panelKeys, blankOf<WingPanel>, Written::always};
// A sheeting range, once present, is always written in full; whether it exists at all is decided
// by the optional behind extrados or intrados.
constinit const KeyTable sheetingRange{sheetingRangeKeys, blankOf<SheetingRange>, Written::always};
}  // namespace

namespace keys {

// Reached through the optional member, so the range appears only once add has emplaced it. It is
// written inline rather than as its own header.
constinit const WingKey upperSheeting{.name = "extrados",
                                      .type = KeyType::table,
                                      .table = &sheetingRange,
                                      .access = optionalMember<&WingPanel::upperSheeting>(),
                                      .inlineTable = true};
constinit const WingKey lowerSheeting{.name = "intrados",
                                      .type = KeyType::table,
                                      .table = &sheetingRange,
                                      .access = optionalMember<&WingPanel::lowerSheeting>(),
                                      .inlineTable = true};
}  // namespace keys

namespace {

constexpr const WingKey* sheetingKeys[] = {&upperSheeting, &lowerSheeting};
// Left at Written::unlessDefault, so coffrage is written only when differsFromBlank finds an
// extrados or intrados whose presence or contents differ from a blank panel's.
constinit const KeyTable sheeting{sheetingKeys, blankOf<WingPanel>};
constinit const KeyTable capStripTable{capStripKeys, blankOf<WingPanel>};
// The spar table is always written once its element exists; sparSection's tables type also makes
// holdsTable true for any non-empty list.
constinit const KeyTable spar{sparKeys, blankOf<Spar>, Written::always};
constinit const KeyTable leadingEdge{leadingEdgeKeys, blankOf<WingPanel>};
constinit const KeyTable trailingEdge{trailingEdgeKeys, blankOf<WingPanel>};
// The table's object is a double, so its blank is a default double, 0.0; it is always written when
// the optional holds a value.
constinit const KeyTable lightening{lighteningKeys, blankOf<double>, Written::always};
constinit const KeyTable pinTable{pinKeys, blankOf<WingPanel>};
constinit const KeyTable tabTable{tabKeys, blankOf<BuildingTabs>, Written::always};
constinit const KeyTable cutting{cuttingKeys, blankOf<WingPanel>, Written::always};

// Builds a section's key: a table key whose value lives in the object that access reaches from the
// owner.
constexpr WingKey section(std::string_view name, const KeyTable& table, TableAccess access, bool required = false) {
    return {.name = name, .type = KeyType::table, .required = required, .table = &table, .access = access};
}

// Only profils and panneau are required; the other sections may be left out.
constinit const WingKey profileSection = section("profils", profiles, sameObject<WingPanel>(), true);
constinit const WingKey panelSection = section("panneau", panel, sameObject<WingPanel>(), true);
constinit const WingKey sheetingSection = section("coffrage", sheeting, sameObject<WingPanel>());
constinit const WingKey capStripSection = section("baguettes", capStripTable, sameObject<WingPanel>());
// A list of tables ([[longeron]]), one spar per table, built directly because section only makes
// single tables.
constinit const WingKey sparSection{
    .name = "longeron", .type = KeyType::tables, .table = &spar, .access = listMember<&WingPanel::spars>()};
constinit const WingKey leadingEdgeSection = section("bord_attaque", leadingEdge, sameObject<WingPanel>());
constinit const WingKey trailingEdgeSection = section("bord_fuite", trailingEdge, sameObject<WingPanel>());

}  // namespace

namespace keys {

// Present only when the panel holds a lightening web; reading the section emplaces the optional's
// double.
constinit const WingKey lighteningSection =
    section("allegements", lightening, optionalMember<&WingPanel::lighteningWeb>());
constinit const WingKey pinSection = section("reperes", pinTable, sameObject<WingPanel>());
// Present only when the panel's tabs optional holds a value; its table is always written then.
constinit const WingKey tabSection = section("pattes", tabTable, optionalMember<&WingPanel::tabs>());

}  // namespace keys

namespace {

constinit const WingKey cuttingSection = section("decoupe", cutting, sameObject<WingPanel>());

// The file's sections, top to bottom in the order they are written.
constexpr const WingKey* fileKeys[] = {&profileSection, &panelSection,       &sheetingSection,     &capStripSection,
                                       &sparSection,    &leadingEdgeSection, &trailingEdgeSection, &lighteningSection,
                                       &pinSection,     &tabSection,         &cuttingSection};
// The root table, whose owner is the WingPanel given to the reader and the writer.
constinit const KeyTable file{fileKeys, blankOf<WingPanel>, Written::always};

}  // namespace

const KeyTable& wingFile() { return file; }

// Linear search returning the first row with this name; names repeat across tables (epaisseur,
// d_equerre, positions), so the table must be the right one.
const WingKey* keyOf(const KeyTable& table, std::string_view name) {
    for (const WingKey* key : table.keys) {
        if (key->name == name) return key;
    }
    return nullptr;
}

// A key with no used predicate belongs to every owner.
bool keyUsed(const WingKey& key, const void* owner) { return key.used == nullptr || key.used(owner); }

namespace {

// Whether any key of the table gives the owner a value or sub-table that a default-built owner
// would not. Value keys compare their optional KeyValues, so two nullopts count as equal.
bool differsFromBlank(const KeyTable& table, const void* owner) {
    const void* blank = table.blank();
    for (const WingKey* key : table.keys) {
        if (key->table == nullptr) {
            // A key that does not belong to this owner, such as diametre on a notched spar, is
            // skipped, so its stale value cannot make the table be written.
            if (keyUsed(*key, owner) && key->get(owner) != key->get(blank)) return true;
        } else if (key->access.count(owner) != key->access.count(blank)) {
            return true;
        } else if (key->access.count(owner) == 1 && differsFromBlank(*key->table, key->access.at(owner, 0))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The answer the writer uses to decide whether a section or inline table is written.
bool holdsTable(const WingKey& key, const void* owner) {
    const std::size_t count = key.access.count(owner);
    // With no object to reach, nothing is written, whatever the table's Written says.
    if (count == 0) return false;
    // For a list of tables, any element is enough; otherwise only an unlessDefault table is
    // compared with its blank.
    if (key.table->written == Written::always || key.type == KeyType::tables) return true;
    return differsFromBlank(*key.table, key.access.at(owner, 0));
}

// Checks in two steps: first against the rule's limits, the mostFrom bound and wholeness, which
// give wrong; then against the leastFrom bound, which alone gives belowLeast.
Fit numberFit(const WingKey& key, double value, Bounds bounds) {
    const Limits& limits = key.rule->limits;
    // The tighter of the two upper limits. For a station with a span of 500 and a maxLength above
    // it, 500 is the limit.
    const double most = bounds.most ? std::min(*bounds.most, limits.most) : limits.most;
    // leastIncluded decides between >= and >, the only difference between the length and
    // positiveLength rules.
    const bool aboveLeast = limits.leastIncluded ? value >= limits.least : value > limits.least;
    // Only integer keys need a whole number; a number key accepts 2.5.
    const bool whole = key.type != KeyType::integer || value == std::floor(value);
    if (!std::isfinite(value) || !aboveLeast || value > most || !whole) return Fit::wrong;
    // Reached only by a value that passes the rule, so a value both out of range and under the
    // bound is reported as wrong.
    if (bounds.least && value < *bounds.least) return Fit::belowLeast;
    return Fit::right;
}

// The rule's key must have a rule, since each number goes through numberFit; belowLeast counts as
// a failure here.
bool listFits(const WingKey& key, const std::vector<double>& values, Bounds bounds) {
    // The count is checked before any number, so an empty list fails any key whose ListRule least
    // is above 0.
    if (values.size() < key.list.least || values.size() > key.list.most) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (numberFit(key, values[i], bounds) != Fit::right) return false;
        // Strict increase: equal neighbours fail, as 250 after 250 in a station list.
        if (key.list.increasing && i > 0 && !(values[i] > values[i - 1])) return false;
    }
    return true;
}

// A key's own what wins. Otherwise choices, booleans and tables get fixed or built words, and the
// remaining types fall back to their rule's what, so they must have a rule.
std::string mustBe(const WingKey& key) {
    if (key.what != nullptr) return key.what;
    switch (key.type) {
    case KeyType::choice: {
        std::string words;
        for (std::size_t i = 0; i < key.words.size(); ++i) {
            // Separators go before every word but the first: the last gets wingLastWordOr, the
            // others wingWordsBetween. Three words give w0, between, w1, last-or, w2.
            if (i > 0) words += i + 1 == key.words.size() ? texts::wingLastWordOr : texts::wingWordsBetween;
            words += std::string(texts::wingWordBefore) + key.words[i] + texts::wingWordAfter;
        }
        return words;
    }
    case KeyType::boolean: return texts::wingABoolean;
    case KeyType::table: return texts::wingATable;
    case KeyType::tables: return texts::wingATableList + std::string(key.name) + texts::wingATableListEnd;
    default: break;
    }
    // Reached for number, integer, numbers, pair, fileName and letters keys without their own
    // what.
    return key.rule->what;
}

// Names the leastFrom key itself, wrapped in the same closing words as choice words, for the
// belowLeast message.
std::string atLeastOf(const WingKey& key) {
    return texts::wingAtLeastValueOf + std::string(key.leastFrom) + texts::wingWordAfter;
}

}  // namespace normaprofil::wingfile

#pragma once
// The wing file described once: each table and key in the file's order, its
// type, unit, limits, default and message, and where its value lives. The
// reader (wing_file.cpp), the writer (wing_writing.cpp) and the dialogs'
// checks walk this description, so that a new key is a new row of it.
//
// A key's value is reached through its row: `get` gives it as a KeyValue
// (nothing when the key is not written for this value, as `nervures` for
// stations that are not evenly spaced), `set` stores one that has been
// checked. A table's rows are reached through the object that holds them:
// the owner itself (`[panneau]` fills the WingPanel), an optional member
// (`[pattes]`), or one element of a list per table (`[[longeron]]`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wing_file.h"

namespace normaprofil::wingfile {

enum class KeyType {
    number,    // a float or an integer
    integer,   // an integer alone
    numbers,   // a list of numbers
    pair,      // [x, y]
    fileName,  // a listing's name, as a string
    choice,    // one of a few words, as a string
    boolean,
    letters,  // a string of distinct capital letters, as many as the limits say
    table,    // a table: [name], [owner.name], or name = { ... } where written inline
    tables,   // a list of tables: [[name]]
};

enum class Unit { none, millimetre, percent, degree };

// A number's limits.
struct Limits {
    double least = 0;
    double most = 0;
    bool leastIncluded = true;
};

// What a number must be, and the words that say it ("un pourcentage de 0 à
// 100"), shared by the keys that take the same kind of number.
struct NumberRule {
    Unit unit = Unit::none;
    Limits limits;
    const char* what = nullptr;
};

// A list's count and order.
struct ListRule {
    std::size_t least = 0;
    std::size_t most = SIZE_MAX;
    bool increasing = false;
};

// number: double; integer, choice (the word's place in `words`): int64;
// boolean: bool; fileName, letters: string; numbers, pair: the numbers.
using KeyValue = std::variant<double, std::int64_t, bool, std::string, std::vector<double>>;

struct KeyTable;

// How a table's object is reached from its owner.
struct TableAccess {
    // The object to fill for one more table of the file.
    void* (*add)(void* owner) = nullptr;
    // How many the owner holds: 0 or 1, or the list's size.
    std::size_t (*count)(const void* owner) = nullptr;
    const void* (*at)(const void* owner, std::size_t index) = nullptr;
};

// When a table or a key is written.
enum class Written {
    always,
    unlessDefault,  // when its value differs from that of a file without it
};

struct WingKey {
    std::string_view name;
    KeyType type = KeyType::number;
    // The limits of each number (of a list's and a pair's too), and the
    // words of the message, unless `what` gives the key's own.
    const NumberRule* rule = nullptr;
    const char* what = nullptr;
    bool required = false;
    Written written = Written::always;
    ListRule list{};
    std::span<const char* const> words{};  // choice: in the order of the enum's values
    // Keys of the same table, read before this one:
    std::string_view defaultFrom{};  // left out, the value of this key
    std::string_view mostFrom{};     // each number at most this key's value
    std::string_view leastFrom{};    // at least this key's value
    std::string_view insteadOf{};    // never both; one of them when required
    // Whether the key belongs to this owner (a notch's width, not a tube's);
    // none: always.
    bool (*used)(const void* owner) = nullptr;
    // A value's key.
    std::optional<KeyValue> (*get)(const void* owner) = nullptr;
    void (*set)(void* owner, KeyValue value) = nullptr;
    // A table's key.
    const KeyTable* table = nullptr;
    TableAccess access{};
    bool inlineTable = false;  // written as name = { ... }
};

struct KeyTable {
    std::span<const WingKey* const> keys;
    const void* (*blank)() = nullptr;  // the owner as a file without this table leaves it
    Written written = Written::unlessDefault;
};

// The whole file, owned by a WingPanel.
const KeyTable& wingFile();
// The row named `name` of `table`; null when there is none.
const WingKey* keyOf(const KeyTable& table, std::string_view name);

// The keys that the dialogs check as they are typed, and the tables whose
// presence they show.
namespace keys {
extern const WingKey rootChord, tipChord, span, ribCount, stations, sweep, twist, pivot;
extern const WingKey upperSheeting, lowerSheeting, sheetingThickness, sheetingFrom, sheetingTo, capStrips;
extern const WingKey sparPosition, sparFace, sparWidth, sparHeight, sparDiameter, sparSquare;
extern const WingKey leadingEdgeDepth, leadingEdgeSquare, trailingEdgeDepth, trailingEdgeSquare;
extern const WingKey lighteningSection, web, pinSection, pins, pinDiameter;
extern const WingKey tabSection, tabHeight, tabPositions, tabWidth;
extern const WingKey kerf, board, copies, mirrorAllowed, grain;
}  // namespace keys

// Whether a key belongs to its owner (see WingKey::used).
bool keyUsed(const WingKey& key, const void* owner);
// Whether the owner holds the table of `key`: it has one, and for a table
// written unless it is at its default, something that a file without it
// would not give. A table is written so.
bool holdsTable(const WingKey& key, const void* owner);

// The checks of one value against its key, for the reader and the dialogs.
// Bounds set by other keys of the table (mostFrom, leastFrom):
struct Bounds {
    std::optional<double> most;
    std::optional<double> least;
};
enum class Fit { right, wrong, belowLeast };
// A number within the rule's limits and the bounds, whole for an integer.
Fit numberFit(const WingKey& key, double value, Bounds bounds = {});
// A list within its count, increasing when it must, each number right.
bool listFits(const WingKey& key, const std::vector<double>& values, Bounds bounds = {});
// The words that end a wrong value's message: what the key must be.
std::string mustBe(const WingKey& key);
// What a value below its `leastFrom` key must be: "au moins la valeur de « de »".
std::string atLeastOf(const WingKey& key);

}  // namespace normaprofil::wingfile

/*
 * Reads a wing file into a WingPanel. toml++ parses the text, then Reader walks the key tables
 * from wingFile() recursively, checking each key's presence, type and bounds and writing it into
 * its owner through the key's accessors. Nested tables get their own owner from key.access.add and
 * a dotted path for messages. The first problem throws WingError with the file's name and a line.
 */
#include "wing_file.h"

#include <algorithm>
#include <cmath>

#include <toml++/toml.h>

#include "french_texts.h"
#include "wing_keys.h"

namespace normaprofil {
namespace {

using std::string;
using namespace wingfile;

// Reads the tables of the file into their owners, row by row as the key
// table gives them.
class Reader {
public:
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    [[noreturn]] void fail(std::size_t line, const string& message) const {
        throw WingError(string(fileName_) + texts::wingLine + std::to_string(std::max<std::size_t>(line, 1)) + " : " +
                        message);
    }

    // `path`: the table's dotted name in the messages, empty for the file.
    void readTable(const toml::table& toml, const KeyTable& table, const string& path, void* owner) const {
        // Unknown keys are refused before any value is read. Keys then follow the key table's
        // order, so a key whose bounds or default name another key sees what the owner holds for
        // it at that moment.
        refuseUnknownKeys(toml, table, path);
        for (const WingKey* key : table.keys) readKey(toml, *key, table, path, owner);
    }

private:
    static string dotted(const string& path, std::string_view name) {
        return path.empty() ? string(name) : path + "." + string(name);
    }
    static std::size_t lineOf(const toml::table& toml, std::string_view name) {
        const auto found = toml.find(name);
        // Uses the key's own line, else its value's line; a missing key points at its table's
        // start.
        if (found == toml.end()) return toml.source().begin.line;
        const std::size_t line = found->first.source().begin.line;
        return line != 0 ? line : found->second.source().begin.line;
    }
    [[noreturn]] void wrong(const toml::table& toml, const WingKey& key, const string& path, const string& what) const {
        fail(lineOf(toml, key.name), texts::wingTheKey + dotted(path, key.name) + texts::wingMustBe + what);
    }
    [[noreturn]] void unknown(std::size_t line, const string& path, std::string_view name) const {
        fail(line, texts::wingUnknownKey + dotted(path, name));
    }

    // The first key, in the file's order, that the table does not know.
    void refuseUnknownKeys(const toml::table& toml, const KeyTable& table, const string& path) const {
        const toml::key* first = nullptr;
        for (const auto& [name, node] : toml) {
            if (keyOf(table, name.str()) != nullptr) continue;
            // The smallest line wins, so the message names the first unknown key in the text
            // whatever order the table iterates in.
            if (first == nullptr || name.source().begin.line < first->source().begin.line) first = &name;
        }
        if (first != nullptr) unknown(first->source().begin.line, path, first->str());
    }

    void readKey(const toml::table& toml, const WingKey& key, const KeyTable& table, const string& path,
                 void* owner) const {
        const toml::node* node = toml.get(key.name);
        // A key switched off for this owner is refused as unknown when it is written.
        if (key.used != nullptr && !key.used(owner)) {
            if (node != nullptr) unknown(lineOf(toml, key.name), path, key.name);
            return;
        }
        // When the alternative key is present, this key being missing is right and gets no
        // default. Both keys present is refused at the later of their lines.
        if (!key.insteadOf.empty() && toml.contains(key.insteadOf)) {
            if (node == nullptr) return;
            fail(std::max(lineOf(toml, key.name), lineOf(toml, key.insteadOf)),
                 texts::wingTheKeys + dotted(path, key.name) + texts::wingAnd + dotted(path, key.insteadOf) +
                     texts::wingNotTogether);
        }
        if (node == nullptr) {
            // A missing optional key keeps the owner's initial value, or takes a copy of the key
            // named by defaultFrom.
            if (key.required) fail(toml.source().begin.line, texts::wingMissingKey + dotted(path, key.name));
            if (!key.defaultFrom.empty()) key.set(owner, *keyOf(table, key.defaultFrom)->get(owner));
            return;
        }
        if (key.type == KeyType::table) {
            const toml::table* child = node->as_table();
            if (child == nullptr) wrong(toml, key, path, mustBe(key));
            // A sub-table is read into the owner that key.access.add returns, its path extended
            // for messages.
            readTable(*child, *key.table, dotted(path, key.name), key.access.add(owner));
            return;
        }
        if (key.type == KeyType::tables) {
            const toml::array* list = node->as_array();
            if (list == nullptr || !list->is_array_of_tables()) wrong(toml, key, path, mustBe(key));
            for (const toml::node& child : *list) {
                // Each table of the array is read in turn through access.add; the check above
                // makes as_table non-null.
                readTable(*child.as_table(), *key.table, dotted(path, key.name), key.access.add(owner));
            }
            return;
        }
        std::optional<KeyValue> read = value(*node, key, table, owner);
        if (!read) wrong(toml, key, path, mustBe(key));
        // A number's lower bound from another key is checked only after its type and rule pass, so
        // that failure gets the at-least message from atLeastOf.
        if (key.type == KeyType::number && !key.leastFrom.empty() &&
            numberFit(key, std::get<double>(*read), {std::nullopt, numberOf(table, key.leastFrom, owner)}) ==
                Fit::belowLeast)
            wrong(toml, key, path, atLeastOf(key));
        key.set(owner, std::move(*read));
    }

    // The value of `node` for `key` when it is right: of its type, and
    // within its rule and the bounds that other keys of its table set.
    std::optional<KeyValue> value(const toml::node& node, const WingKey& key, const KeyTable& table,
                                  const void* owner) const {
        Bounds bounds;
        if (!key.mostFrom.empty()) bounds.most = numberOf(table, key.mostFrom, owner);
        switch (key.type) {
        case KeyType::number: {
            // value<double> also accepts a TOML integer, so 200 reads as 200.0.
            const std::optional<double> number = node.value<double>();
            if (!number || numberFit(key, *number, bounds) == Fit::wrong) return std::nullopt;
            return *number;
        }
        case KeyType::integer: {
            // value_exact refuses a float, so 3.0 is not an integer, and any fit other than right
            // is refused.
            const std::optional<std::int64_t> integer = node.value_exact<std::int64_t>();
            if (!integer || numberFit(key, static_cast<double>(*integer), bounds) != Fit::right) return std::nullopt;
            return *integer;
        }
        case KeyType::numbers:
        case KeyType::pair: {
            const toml::array* array = node.as_array();
            if (array == nullptr || (key.type == KeyType::pair && array->size() != 2)) return std::nullopt;
            std::vector<double> numbers;
            for (const toml::node& item : *array) {
                const std::optional<double> number = item.value<double>();
                if (!number) return std::nullopt;
                numbers.push_back(*number);
            }
            if (!listFits(key, numbers, bounds)) return std::nullopt;
            return numbers;
        }
        case KeyType::fileName:
        case KeyType::letters: {
            std::optional<string> text = node.value_exact<string>();
            // An empty string is refused for both kinds.
            if (!text || text->empty()) return std::nullopt;
            if (key.type == KeyType::letters && !distinctLetters(*text, key)) return std::nullopt;
            return std::move(*text);
        }
        case KeyType::choice: {
            const std::optional<std::string_view> word = node.value_exact<std::string_view>();
            if (!word) return std::nullopt;
            const auto found = std::find(key.words.begin(), key.words.end(), *word);
            if (found == key.words.end()) return std::nullopt;
            // The stored value is the word's index in key.words.
            return static_cast<std::int64_t>(found - key.words.begin());
        }
        case KeyType::boolean: {
            const std::optional<bool> yes = node.value_exact<bool>();
            if (!yes) return std::nullopt;
            return *yes;
        }
        case KeyType::table:
        case KeyType::tables: break;
        }
        return std::nullopt;
    }

    static double numberOf(const KeyTable& table, std::string_view name, const void* owner) {
        return std::get<double>(*keyOf(table, name)->get(owner));
    }

    // As many capital letters as the key's limits say, each once.
    static bool distinctLetters(std::string_view text, const WingKey& key) {
        const Limits& count = key.rule->limits;
        // The length must lie within the rule's limits. Then each character must be A to Z and be
        // its own first occurrence: in "ABA", find('A') is 0 at index 2, so it is refused.
        if (static_cast<double>(text.size()) < count.least || static_cast<double>(text.size()) > count.most)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] < 'A' || text[i] > 'Z' || text.find(text[i]) != i) return false;
        }
        return true;
    }

    std::string_view fileName_;
};

}  // namespace

std::vector<double> evenlySpacedStations(int count, double span) {
    std::vector<double> stations;
    // The last station is set to span itself, not computed. With count 1 the only station is the
    // span and the division is never reached. A count of 5 over 1000 gives 0, 250, 500, 750, 1000.
    for (int i = 0; i < count; ++i) stations.push_back(i + 1 == count ? span : span * i / (count - 1));
    return stations;
}

bool evenlySpaced(const std::vector<double>& stations, double span) {
    // Compares exactly with the generated stations; fewer than two stations is never evenly
    // spaced.
    return stations.size() >= 2 && stations == evenlySpacedStations(static_cast<int>(stations.size()), span);
}

WingPanel parseWing(std::string_view text, std::string_view fileName) {
    toml::table file;
    try {
        file = toml::parse(text);
    } catch (const toml::parse_error& error) {
        throw WingError(string(fileName) + texts::wingLine + std::to_string(error.source().begin.line) +
                        texts::wingColumn + std::to_string(error.source().begin.column) + " : " + texts::wingSyntax);
    }
    WingPanel wing;
    // The file's root table has an empty path, so its keys are named without a prefix.
    Reader(fileName).readTable(file, wingFile(), "", &wing);
    return wing;
}

}  // namespace normaprofil

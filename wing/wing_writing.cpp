#include "wing_writing.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "wing_keys.h"

namespace normaprofil {
namespace {

using namespace wingfile;

// toml++ could print the file from a table that we build, but it sorts the
// keys and prints floats with its own number of digits: the text is made
// here instead, in the key table's order, each number as the shortest
// decimal that reads back as the same double, always with a point or an
// exponent so that TOML reads a float.
std::string number(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string numbers(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ", " : "") + number(values[i]);
    return text + "]";
}

// A TOML basic string: quotes and backslashes escaped, control characters
// as \uXXXX.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string valueText(const WingKey& key, const KeyValue& value) {
    switch (key.type) {
    case KeyType::number: return number(std::get<double>(value));
    case KeyType::integer: return std::to_string(std::get<std::int64_t>(value));
    case KeyType::numbers:
    case KeyType::pair: return numbers(std::get<std::vector<double>>(value));
    case KeyType::fileName:
    case KeyType::letters: return quoted(std::get<std::string>(value));
    case KeyType::choice: return quoted(key.words[static_cast<std::size_t>(std::get<std::int64_t>(value))]);
    case KeyType::boolean: return std::get<bool>(value) ? "true" : "false";
    case KeyType::table:
    case KeyType::tables: break;
    }
    return {};
}

// The value of a key to write, none when the key is left out.
std::optional<KeyValue> written(const WingKey& key, const KeyTable& table, const void* owner) {
    if (!keyUsed(key, owner)) return std::nullopt;
    std::optional<KeyValue> value = key.get(owner);
    if (value && key.written == Written::unlessDefault && value == key.get(table.blank())) return std::nullopt;
    return value;
}

class Writer {
public:
    // The tables of the file, each under its header.
    void file(const KeyTable& table, const void* owner) {
        for (const WingKey* key : table.keys) section(*key, "", owner);
    }
    std::string take() { return std::move(text_); }

private:
    void section(const WingKey& key, const std::string& path, const void* owner) {
        const std::string name = path.empty() ? std::string(key.name) : path + "." + std::string(key.name);
        if (!holdsTable(key, owner)) return;
        for (std::size_t i = 0; i < key.access.count(owner); ++i) {
            const void* object = key.access.at(owner, i);
            if (!text_.empty()) text_ += '\n';
            text_ += key.type == KeyType::tables ? "[[" + name + "]]\n" : "[" + name + "]\n";
            values(*key.table, object);
            for (const WingKey* child : key.table->keys) {
                if (child->table != nullptr && !child->inlineTable) section(*child, name, object);
            }
        }
    }

    void values(const KeyTable& table, const void* owner) {
        for (const WingKey* key : table.keys) {
            if (key->table == nullptr) {
                if (const std::optional<KeyValue> value = written(*key, table, owner))
                    line(key->name, valueText(*key, *value));
            } else if (key->inlineTable && key->access.count(owner) == 1) {
                line(key->name, inlineTable(*key->table, key->access.at(owner, 0)));
            }
        }
    }

    static std::string inlineTable(const KeyTable& table, const void* owner) {
        std::string text = "{ ";
        for (const WingKey* key : table.keys) {
            const std::optional<KeyValue> value = written(*key, table, owner);
            if (!value) continue;
            if (text.size() > 2) text += ", ";
            text.append(key->name).append(" = ").append(valueText(*key, *value));
        }
        return text + " }";
    }

    void line(std::string_view key, const std::string& value) { text_.append(key).append(" = ").append(value) += '\n'; }

    std::string text_;
};

}  // namespace

std::string wingText(const WingPanel& wing) {
    Writer writer;
    writer.file(wingFile(), &wing);
    return writer.take();
}

}  // namespace normaprofil

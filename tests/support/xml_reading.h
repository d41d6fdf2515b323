/*
 * The free read() hands the text to a one-use Reader, which checks all of it as UTF-8 in a
 * separate pass before any parsing, so the later steps can look at one byte at a time for markup.
 * Parsing then moves a single cursor, at_, forward through the text. Each helper returns false on
 * a problem and leaves its message in error_, which read() turns into a Document that holds only
 * that message. Elements are read by recursion: each call fills the Element it is given and then,
 * through nested calls, its children.
 */
#pragma once
// A strict reading of the XML documents that the writers make, for the tests
// of every system: a tree of elements with their attributes and text, the
// five predefined entities and character references replaced. Whatever is
// not well-formed XML 1.0 is an error: a tag left open or closed out of
// turn, an unquoted or repeated attribute, a bare '<' or '&', "]]>" in text,
// a character that XML forbids, bytes that are not UTF-8. Only the subset
// the writers use is read: an optional declaration, comments, elements and
// text; a document type, a processing instruction, a CDATA section or a
// name outside ASCII is an error too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace normaprofil::testing::xml {

// The attributes stay in document order, and element() never lets a name appear twice. The text of
// an element joins all the character data between its tags, so text before and after a child ends
// up in one string.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the character data right inside it, in UTF-8
    std::vector<Element> children;

    // The attribute's value; nullopt when it has none of that name.
    std::optional<std::string> attribute(std::string_view key) const {
        // A linear search; since names are unique, the first match is the only one.
        for (const auto& [attributeName, value] : attributes) {
            if (attributeName == key) return value;
        }
        return std::nullopt;
    }
};

struct Document {
    // After an error the root is left default, with an empty name and no children, so callers must
    // check error first.
    Element root;
    std::string error;  // "" for a well-formed document; else what and where
};

namespace detail {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Document read() {
        Document document;
        // The UTF-8 failure already carries its own byte offset from failAt, so it is copied as it
        // stands rather than passed through failed().
        if (!validUtf8()) {
            document.error = error_;
            return document;
        }
        // A declaration is taken only at byte 0 and with a space after "xml"; its inside is
        // skipped unchecked up to the first "?>". A "<?" anywhere else reaches element() and fails
        // there as "no name".
        if (text_.starts_with("<?xml ")) {
            const std::size_t end = text_.find("?>");
            if (end == std::string_view::npos) return failed("unclosed declaration");
            at_ = end + 2;
        }
        if (!skipMisc()) return failed(error_);
        if (!peek('<')) return failed("no root element");
        if (!element(document.root)) return failed(error_);
        if (!skipMisc()) return failed(error_);
        if (at_ != text_.size()) return failed("content after the root element");
        return document;
    }

private:
    // Adds the cursor's offset at the moment of failure to the message, and leaves the root empty.
    Document failed(const std::string& what) const {
        Document document;
        document.error = what + " at byte " + std::to_string(at_);
        return document;
    }
    bool fail(std::string what) {
        error_ = std::move(what);
        return false;
    }
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    // Advances only on a full match, so a failed try can be followed by another at the same place.
    bool take(std::string_view s) {
        if (!text_.substr(at_).starts_with(s)) return false;
        at_ += s.size();
        return true;
    }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace() {
        while (at_ < text_.size() && space(text_[at_])) ++at_;
    }

    // Whitespace and comments between the declaration, the root and the end.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (!text_.substr(at_).starts_with("<!--")) return true;
            if (!comment()) return false;
        }
    }
    bool comment() {
        at_ += 4;
        // The first "--" must be the start of "-->". So "<!-- a -- b -->" fails, while "<!---->"
        // is an empty comment that passes.
        const std::size_t end = text_.find("--", at_);
        if (end == std::string_view::npos || text_.substr(end, 3) != "-->")
            return fail("comment with \"--\" or unclosed");
        at_ = end + 3;
        return true;
    }

    bool name(std::string& out) {
        const auto first = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        };
        const auto other = [&first](char c) { return first(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
        // Names are ASCII only; digits, '-' and '.' may follow but cannot start one, and an empty
        // name fails.
        if (at_ >= text_.size() || !first(text_[at_])) return fail("no name");
        const std::size_t start = at_;
        while (at_ < text_.size() && other(text_[at_])) ++at_;
        out = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // "&...;" at at_, appended to `out` in UTF-8.
    bool reference(std::string& out) {
        // The body runs to the next ';', wherever it is; at_ moves past it before the body is
        // checked.
        const std::size_t end = text_.find(';', at_);
        if (end == std::string_view::npos) return fail("unended reference");
        const std::string_view body = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        static constexpr std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, c] : named) {
            if (body == entity) {
                out += c;
                return true;
            }
        }
        if (!body.starts_with('#') || body.size() < 2) return fail("unknown entity &" + std::string(body) + ";");
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // At most 8 digits keeps the value within char32_t: 8 hex digits top out at 0xFFFFFFFF and
        // 8 decimal digits at 99999999. Only a lowercase 'x' marks hex, so "&#X41;" fails, while
        // "&#x41;" gives 'A'.
        if (digits.empty() || digits.size() > 8) return fail("bad character reference");
        char32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return fail("bad character reference");
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        if (!allowed(code)) return fail("reference to a character XML forbids");
        appendUtf8(out, code);
        return true;
    }

    bool attributeValue(std::string& out) {
        if (!peek('"') && !peek('\'')) return fail("unquoted attribute value");
        const char quote = text_[at_++];
        while (at_ < text_.size() && text_[at_] != quote) {
            const char c = text_[at_];
            if (c == '<') return fail("'<' in an attribute value");
            if (c == '&') {
                if (!reference(out)) return false;
                // reference() has already moved at_ past the ';', so the loop continues without
                // stepping.
                continue;
            }
            // Each literal tab, CR or LF becomes one space, but references are decoded without
            // this, so "&#10;" stays a line feed.
            out += space(c) ? ' ' : c;  // the normalisation of literal white space
            ++at_;
        }
        if (!peek(quote)) return fail("unended attribute value");
        ++at_;
        return true;
    }

    bool element(Element& e) {
        // The caller guarantees that at_ is on the '<'.
        ++at_;  // '<'
        if (!name(e.name)) return false;
        for (;;) {
            const std::size_t before = at_;
            skipSpace();
            if (take("/>")) return true;
            if (take(">")) break;
            // When no white space was skipped, the attribute is glued to the name or to the
            // previous value, as in <a b="1"c="2">, and it fails.
            if (at_ == before) return fail("no space before an attribute of <" + e.name + ">");
            std::string key, value;
            if (!name(key)) return false;
            skipSpace();
            if (!take("=")) return fail("attribute " + key + " without '='");
            skipSpace();
            if (!attributeValue(value)) return false;
            // The duplicate check comes after the value is read, so the error's offset lies past
            // the second value.
            if (e.attribute(key)) return fail("attribute " + key + " twice");
            e.attributes.emplace_back(std::move(key), std::move(value));
        }
        // Content up to the matching end tag.
        for (;;) {
            if (at_ >= text_.size()) return fail("<" + e.name + "> never closed");
            const char c = text_[at_];
            if (c == '&') {
                if (!reference(e.text)) return false;
            } else if (c != '<') {
                // "]]>" is looked for only at plain text positions; inside references and tags it
                // is never seen.
                if (text_.substr(at_).starts_with("]]>")) return fail("\"]]>\" in text");
                e.text += c;
                ++at_;
            } else if (text_.substr(at_).starts_with("</")) {
                at_ += 2;
                std::string end;
                if (!name(end)) return false;
                // White space is allowed before the '>' of an end tag, as in "</a >".
                skipSpace();
                if (end != e.name || !take(">")) return fail("</" + end + "> closes <" + e.name + ">");
                return true;
            } else if (text_.substr(at_).starts_with("<!--")) {
                if (!comment()) return false;
            } else if (text_.substr(at_).starts_with("<!") || text_.substr(at_).starts_with("<?")) {
                return fail("markup this reading does not take");
            } else {
                e.children.emplace_back();
                if (!element(e.children.back())) return false;
            }
        }
    }

    // The Char production of XML 1.0: the controls except tab, LF and CR are left out, as are the
    // surrogates D800 to DFFF and FFFE and FFFF.
    static bool allowed(char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    }
    // Shortest-form encoding of a code that allowed() passed. For example, 0xE9 gives
    // 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
    static void appendUtf8(std::string& out, char32_t c) {
        const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }

    // Every character is shortest-form UTF-8 and one that XML allows.
    bool validUtf8() {
        for (std::size_t i = 0; i < text_.size();) {
            const auto b = static_cast<unsigned char>(text_[i]);
            // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives
            // 4. A stray continuation byte 10xxxxxx, or a byte from 0xF8 up, gives 0 and fails.
            const std::size_t length = b < 0x80           ? 1
                                       : (b >> 5) == 0x6  ? 2
                                       : (b >> 4) == 0xE  ? 3
                                       : (b >> 3) == 0x1E ? 4
                                                          : 0;
            if (length == 0 || i + length > text_.size()) return failAt(i, "not UTF-8");
            // The mask 0x7F>>length keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for
            // 3 and 0x07 for 4.
            char32_t c = length == 1 ? b : b & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text_[i + k]);
                if ((next & 0xC0) != 0x80) return failAt(i, "not UTF-8");
                c = (c << 6) | (next & 0x3Fu);
            }
            static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
            // For example, C0 80 decodes to 0, which is below 0x80 and so is overlong. A 4-byte
            // form above 0x10FFFF, or a surrogate such as ED A0 80 (0xD800), passes this test but
            // fails allowed().
            if (c < shortest[length]) return failAt(i, "overlong UTF-8");
            if (!allowed(c)) return failAt(i, "a character XML forbids");
            i += length;
        }
        return true;
    }
    // Reports the offset of the character's first byte, because at_ does not move during this
    // pass.
    bool failAt(std::size_t i, const std::string& what) {
        error_ = what + " at byte " + std::to_string(i);
        return false;
    }

    // A view into the caller's text, which must outlive the Reader.
    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace detail

// The Reader is a temporary that lives only for this one call, so its cursor and error never carry
// over between documents.
inline Document read(std::string_view text) { return detail::Reader(text).read(); }

}  // namespace normaprofil::testing::xml

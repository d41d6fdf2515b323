#pragma once
// A G-code reader of the tests' own, for the cores' files: it knows what a
// hot-wire file may hold (comments, G0 G1 G21 G90 G93 G94, M2 M3 M5, S, F
// and four axis letters) and nothing of the writer.

#include <array>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace normaprofil::testing {

struct GcodeMove {
    std::array<double, 4> axes{};  // in the order of the axis letters given
    bool rapid = false;
    double feed = 0;  // the F in force
    bool inverseTime = false;
    bool heated = false;  // M3 in force
};

struct GcodeRun {
    std::vector<GcodeMove> moves;
    bool millimetres = false;  // G21
    bool absolute = false;     // G90
    bool ended = false;        // M2 was the last line
    double heat = 0;           // the S of the last M3
    std::vector<std::string> lines;
};

// Throws std::runtime_error for a word it does not know, a G1 without F in
// inverse time, a byte outside ASCII or text after M2.
inline GcodeRun readGcode(const std::string& text, const std::string& letters) {
    GcodeRun run;
    std::array<double, 4> at{};
    int motion = -1;
    double feed = 0;
    bool inverseTime = false, heated = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) throw std::runtime_error("last line without its line break");
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (run.ended) throw std::runtime_error("a line after M2");
        run.lines.push_back(line);
        std::string code;
        int depth = 0;
        for (const char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\t')) throw std::runtime_error("not ASCII");
            if (c == '(') {
                if (++depth > 1) throw std::runtime_error("nested comment");
            } else if (c == ')') {
                if (--depth < 0) throw std::runtime_error("unopened comment");
            } else if (depth == 0) {
                code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        if (depth != 0) throw std::runtime_error("unclosed comment");
        bool moved = false, feedGiven = false;
        std::size_t i = 0;
        while (i < code.size()) {
            if (code[i] == ' ') {
                ++i;
                continue;
            }
            const char letter = code[i++];
            char* stop = nullptr;
            const double value = std::strtod(code.c_str() + i, &stop);
            if (stop == code.c_str() + i) throw std::runtime_error("a letter without its number: " + line);
            i = static_cast<std::size_t>(stop - code.c_str());
            const std::size_t axis = letters.find(letter);
            if (axis != std::string::npos) {
                at[axis] = value;
                moved = true;
            } else if (letter == 'G') {
                if (value == 0 || value == 1) motion = static_cast<int>(value);
                else if (value == 21) run.millimetres = true;
                else if (value == 90) run.absolute = true;
                else if (value == 93) inverseTime = true;
                else if (value == 94) inverseTime = false;
                else throw std::runtime_error("unknown G" + std::to_string(value));
            } else if (letter == 'M') {
                if (value == 3) heated = true;
                else if (value == 5) heated = false;
                else if (value == 2) run.ended = true;
                else throw std::runtime_error("unknown M word");
            } else if (letter == 'S') {
                run.heat = value;
            } else if (letter == 'F') {
                feed = value;
                feedGiven = true;
            } else {
                throw std::runtime_error(std::string("unknown word ") + letter);
            }
        }
        if (!moved) continue;
        if (motion < 0) throw std::runtime_error("a move without G0 or G1");
        if (motion == 1 && inverseTime && !feedGiven) throw std::runtime_error("G1 without F in inverse time");
        run.moves.push_back({at, motion == 0, feed, inverseTime, heated});
    }
    return run;
}

}  // namespace normaprofil::testing

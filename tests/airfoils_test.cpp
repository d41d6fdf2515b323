// The transformation on the real listings: hand-checked golden results, and
// for every listing its verdict and the form of a successful result.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "transformation.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct FakeWindow final : TransformationWindow {
    bool saveEnabled = false;
    void setSaveEnabled(bool enabled) override { saveEnabled = enabled; }
    void scrollDataToTop() override {}
};

struct Result {
    LineList data;
    LineList diagnostics{std::string("Diagnostics\r\n")};
    bool saveEnabled = false;
};

// Loads a file as the data area does, then transforms it.
Result transformFile(const fs::path& path) {
    Result r;
    r.data.SetText(readFile(path));
    FakeWindow window;
    runTransformation(r.data, r.diagnostics, '.', window);
    r.saveEnabled = window.saveEnabled;
    return r;
}

const fs::path airfoils = NORMAPROFIL_AIRFOILS_DIR;
const fs::path golden = fs::path(NORMAPROFIL_TEST_DATA_DIR) / "golden";

// Checked line by line by hand: a trailing-edge listing, a leading-edge one,
// a damaged copy with LF CR breaks, commas and no final break, and a damaged
// copy that fails (a stray sign, notes after the points, tab-only lines).
TEST(Airfoils, GoldenResults) {
    for (const char* name : {"selig/clarkx", "leading-edge/clarkw", "damaged/clarkx", "damaged/tt54"}) {
        std::string stem = name;
        stem[stem.find('/')] = '-';
        const Result r = transformFile(airfoils / (std::string(name) + ".dat"));
        EXPECT_EQ(r.data.Text(), readFile(golden / (stem + ".dat"))) << name;
        EXPECT_EQ(r.diagnostics.Text(), readFile(golden / (stem + ".diag"))) << name;
    }
}

// A point read independently of the program, for comparison within half a
// unit of the fifth decimal.
struct Point {
    double x, y;
};

std::string tidied(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The listing's lines after the clean-up: breaks of any kind, spaces tidied,
// empty lines and the second line dropped.
std::vector<std::string> cleanedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(tidied(current));
            current.clear();
        } else {
            current += bytes[i];
        }
    }
    lines.push_back(tidied(current));
    std::erase(lines, std::string());
    if (lines.size() > 1) lines.erase(lines.begin() + 1);
    return lines;
}

// A field's value; like the program, it reads at most six decimals.
double parseField(std::string field) {
    for (char& c : field) {
        if (c == ',') c = '.';
    }
    if (const std::size_t dot = field.find('.'); dot != std::string::npos) field = field.substr(0, dot + 7);
    return std::strtod(field.c_str(), nullptr);
}

Point parsePoint(const std::string& line) {
    const std::size_t space = line.find(' ');
    return {parseField(line.substr(0, space)), parseField(line.substr(space + 1))};
}

bool near(double a, double b) { return std::fabs(a - b) <= 0.5e-5 + 1e-12; }
bool isOrigin(Point p) { return near(p.x, 0) && near(p.y, 0) && p.x > -0.000005 && p.y > -0.000005; }

// The points that a successful run should end with, from the input's points:
// a leading-edge listing has its upper surface reversed and the repeated
// leading edge dropped; the closing points are added where missing.
std::vector<Point> expectedPoints(std::vector<Point> points) {
    if (!points.empty() && isOrigin(points[0])) {
        std::size_t g = 2;  // index in `points`; the listing's line number is one more
        while (g < points.size() && !(points[g].x >= 0.999995 && points[g].x < 1.000005)) ++g;
        std::reverse(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(g) + 1);
        if (g + 1 < points.size() && isOrigin(points[g + 1])) points.erase(points.begin() + static_cast<std::ptrdiff_t>(g) + 1);
    }
    const auto isClosing = [](Point p) { return near(p.x, 1) && near(p.y, 0) && p.y > -0.000005; };
    if (points.empty() || !isClosing(points.front())) points.insert(points.begin(), {1, 0});
    if (!isClosing(points.back())) points.push_back({1, 0});
    return points;
}

// Listings that must fail, and why; every other listing must succeed.
const std::map<std::string, std::string> failing = {
    {"selig/be6568.dat", "notes after the points"},
    {"selig/hn211.dat", "tab-separated points"},
    {"selig/tt54.dat", "notes after the points"},
    {"damaged/goe446.dat", "a tab-only line"},
    {"damaged/sa7035.dat", "tab-only lines"},
    {"damaged/tt54.dat", "a stray sign, notes and tab-only lines"},
};

TEST(Airfoils, EveryListingGetsItsVerdictAndSuccessesHaveTheOutputForm) {
    const std::regex point(R"(-?(0|[1-9][0-9]*)\.[0-9]{5} -?(0|[1-9][0-9]*)\.[0-9]{5})");
    int listings = 0;
    for (const char* folder : {"selig", "leading-edge", "damaged"}) {
        for (const auto& entry : fs::directory_iterator(airfoils / folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            ++listings;
            const Result r = transformFile(entry.path());
            const bool shouldFail = failing.contains(name);
            EXPECT_EQ(r.saveEnabled, !shouldFail) << name;
            if (shouldFail) continue;

            const std::vector<std::string> input = cleanedLines(readFile(entry.path()));
            const LineList::Index n = r.data.Count();
            ASSERT_GE(n, 2) << name;
            EXPECT_EQ(r.data.Get(0), input[0]) << name;
            EXPECT_EQ(r.data.Get(1), closingPoint) << name;
            EXPECT_EQ(r.data.Get(n - 1), closingPoint) << name;
            std::vector<Point> output;
            for (LineList::Index i = 1; i < n; ++i) {
                const std::string line = r.data.Get(i);
                ASSERT_TRUE(std::regex_match(line, point)) << name << " line " << i << ": '" << line << '\'';
                output.push_back(parsePoint(line));
            }
            std::vector<Point> inputPoints;
            for (std::size_t i = 1; i < input.size(); ++i) inputPoints.push_back(parsePoint(input[i]));
            const std::vector<Point> expected = expectedPoints(inputPoints);
            ASSERT_EQ(output.size(), expected.size()) << name;
            for (std::size_t i = 0; i < output.size(); ++i) {
                EXPECT_TRUE(near(output[i].x, expected[i].x) && near(output[i].y, expected[i].y))
                    << name << " point " << i << ": " << output[i].x << ' ' << output[i].y << " expected "
                    << expected[i].x << ' ' << expected[i].y;
            }
            if (std::string(folder) == "leading-edge") {
                // The upper surface now runs from x = 1 down to the leading edge, which stands once.
                std::size_t origin = 0;
                while (origin < output.size() && !isOrigin(output[origin])) ++origin;
                ASSERT_LT(origin, output.size()) << name;
                for (std::size_t i = 1; i < origin; ++i) EXPECT_LE(output[i].x, output[i - 1].x) << name << ' ' << i;
                EXPECT_FALSE(isOrigin(output[origin + 1])) << name;
            }
        }
    }
    EXPECT_EQ(listings, 50);  // the whole fixture was read
}

}  // namespace
}  // namespace normaprofil

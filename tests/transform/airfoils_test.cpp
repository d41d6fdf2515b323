// The transformation on the real listings: hand-checked golden results, and
// for every listing its verdict and the form of a successful result.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "transformation.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

struct Result {
    LineList data;
    LineList diagnostics{std::string("Diagnostics\r\n")};
    bool saveEnabled = false;
};

// Loads a file as the data area does, then transforms it.
Result transformFile(const fs::path& path) {
    Result r;
    r.data.SetText(readFile(path));
    r.saveEnabled = runTransformation(r.data, r.diagnostics).succeeded;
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

struct Point {
    double x, y;
};

Point parsePoint(const std::string& line) {
    const std::size_t space = line.find(' ');
    return {std::strtod(line.substr(0, space).c_str(), nullptr), std::strtod(line.substr(space + 1).c_str(), nullptr)};
}

// Listings that must fail, and why; every other listing must succeed.
const std::map<std::string, std::string> failing = {
    {"selig/be6568.dat", "notes after the points"}, {"selig/hn211.dat", "tab-separated points"},
    {"selig/tt54.dat", "notes after the points"},   {"damaged/goe446.dat", "a tab-only line"},
    {"damaged/sa7035.dat", "tab-only lines"},       {"damaged/tt54.dat", "a stray sign, notes and tab-only lines"},
};

// Every listing gets its verdict, and each success has the form of the
// output listing: a tidy name, the closing point first and last, and points
// of five decimals that run round the profile from the trailing edge over
// the upper surface to the leading edge, which stands once, and back.
TEST(Airfoils, EveryListingGetsItsVerdictAndSuccessesHaveTheOutputForm) {
    const std::regex point(R"(-?(0|[1-9][0-9]*)\.[0-9]{5} -?(0|[1-9][0-9]*)\.[0-9]{5})");
    int listings = 0;
    for (const char* folder : {"selig", "leading-edge", "damaged"}) {
        for (const auto& entry : fs::directory_iterator(airfoils / folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(name);
            ++listings;
            const Result r = transformFile(entry.path());
            const bool shouldFail = failing.contains(name);
            EXPECT_EQ(r.saveEnabled, !shouldFail);
            if (shouldFail) continue;

            const LineList::Index n = r.data.Count();
            ASSERT_GE(n, 3);
            const std::string profileName = r.data.Get(0);
            EXPECT_FALSE(profileName.empty());
            EXPECT_FALSE(profileName.starts_with(' ') || profileName.ends_with(' ') ||
                         profileName.find("  ") != std::string::npos)
                << profileName;
            EXPECT_NE(readFile(entry.path()).find(profileName.substr(0, profileName.find(' '))), std::string::npos);
            EXPECT_EQ(r.data.Get(1), closingPoint);
            EXPECT_EQ(r.data.Get(n - 1), closingPoint);
            std::vector<Point> points;
            for (LineList::Index i = 1; i < n; ++i) {
                const std::string line = r.data.Get(i);
                ASSERT_TRUE(std::regex_match(line, point)) << "line " << i << ": '" << line << '\'';
                points.push_back(parsePoint(line));
            }
            // x falls to the leading edge and rises again; the profile lies
            // within the chord.
            std::size_t lead = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (points[i].x < points[lead].x) lead = i;
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                SCOPED_TRACE(r.data.Get(static_cast<LineList::Index>(i + 1)));
                EXPECT_TRUE(points[i].x >= 0 && points[i].x <= 1 && std::fabs(points[i].y) < 0.5);
                if (i > 0 && i <= lead) {
                    EXPECT_LE(points[i].x, points[i - 1].x);
                } else if (i > lead) {
                    EXPECT_GE(points[i].x, points[i - 1].x);
                }
            }
            EXPECT_NE(points[lead + 1].x, points[lead].x) << "the leading edge stands twice";
        }
    }
    EXPECT_EQ(listings, 50);  // the whole fixture was read
}

}  // namespace
}  // namespace normaprofil

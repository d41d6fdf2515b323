// The ribs against independent references: shapely's inward offset of the
// same profile polygon.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "line_list.h"
#include "rib_set.h"
#include "support/command_output.h"
#include "support/naca.h"
#include "support/test_files.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
using testing::runCommand;

const std::string python = NORMAPROFIL_PYTHON3;

class RibReferences : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "normaprofil-ribs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

std::string pointsText(const std::vector<MmPoint>& points) {
    std::string text;
    char line[64];
    for (const MmPoint& p : points) {
        std::snprintf(line, sizeof line, "%.17g %.17g\n", p.x, p.y);
        text += line;
    }
    return text;
}

// A NACA 0012 rib from its formula at 200 mm, moved inwards by 1.5 mm all
// round: the area and the distance to the profile that shapely's
// buffer(-1.5) gives, within 0.5 %.
TEST_F(RibReferences, UniformOffsetIsShapelysBuffer) {
    std::vector<ProfilePoint> points = testing::nacaPoints({0, 0, 0.12}, 100);
    points.front() = points.back() = {1, 0};
    const ProfileShape shape = readProfile(LineList(testing::listingOf(points)));
    WingSpec wing;
    wing.capStrips = 1.5;
    const ChordProfile profile = scaledTo(chordFrame(shape), 200);
    const std::vector<RibPiece> offset = offsetPieces(profile, wing, 200);
    ASSERT_EQ(offset.size(), 1u);
    ASSERT_TRUE(offset[0].inners.empty());
    testing::writeFile(dir / "profile.txt", pointsText(profile.points));
    testing::writeFile(dir / "offset.txt", pointsText(offset[0].outer));
    testing::writeFile(dir / "check.py", R"(
import sys
from shapely.geometry import Polygon, Point
def read(name):
    return [tuple(map(float, line.split())) for line in open(name)]
profile = Polygon(read(sys.argv[1]))
ours = Polygon(read(sys.argv[2]))
reference = profile.buffer(-1.5)
distances = [profile.exterior.distance(Point(p)) for p in ours.exterior.coords]
inner = [profile.exterior.distance(Point(p)) for p in reference.exterior.coords]
print(reference.area, ours.area, ours.symmetric_difference(reference).area)
print(min(inner), max(inner), min(distances), max(distances))
)");
    const auto out = runCommand(python + " " + (dir / "check.py").string() + " " + (dir / "profile.txt").string() +
                                " " + (dir / "offset.txt").string() + " 2>&1");
    ASSERT_EQ(out.status, 0) << out.text;
    std::istringstream in(out.text);
    double reference = 0, ours = 0, apart = 0, innerLeast = 0, innerMost = 0, least = 0, most = 0;
    ASSERT_TRUE(in >> reference >> ours >> apart >> innerLeast >> innerMost >> least >> most) << out.text;
    EXPECT_NEAR(ours, reference, 0.005 * reference);
    EXPECT_LT(apart, 0.005 * reference);
    // Every point of our outline stands as far from the profile as
    // shapely's does.
    EXPECT_NEAR(innerLeast, 1.5, 0.0075);
    EXPECT_NEAR(least, innerLeast, 0.0075);
    EXPECT_NEAR(most, innerMost, 0.0075);
}

}  // namespace
}  // namespace normaprofil

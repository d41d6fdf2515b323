// The SVG drawing, read back as XML: well-formed, a viewBox, a polyline per
// surface, a dot per point, the caption, and short numbers. Where Python is
// there, its XML parser reads every drawing too.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cp1252.h"
#include "profile_drawing.h"
#include "profile_figures.h"
#include "profile_svg.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"
#include "support/xml_reading.h"
#include "transformation.h"

#ifdef NORMAPROFIL_PYTHON3
#include "support/command_output.h"
#endif

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
namespace xml = testing::xml;

// Holds the cx, cy and r attributes of a circle element; any that are missing or unreadable come
// through number() as NaN.
struct Circle {
    double x, y, r;
};

// What the reading found in a document.
struct Drawing {
    // Empty when the XML was read and its root is svg; otherwise the reason the reading was
    // refused.
    std::string error;
    double width = 0, height = 0;
    std::string viewBox;
    std::string title;
    // One entry per polyline in document order, kept parallel with polylinePoints.
    std::vector<std::string> polylineClasses;
    std::vector<std::size_t> polylinePoints;
    // Circles outside a group classed "first-point" go to dots; circles inside one go to rings.
    std::vector<Circle> dots;
    std::vector<Circle> rings;
    std::string caption;
    // Taken from the last line element met; any earlier line is overwritten.
    double chordX1 = 0, chordX2 = 0, chordY = 0;
    std::vector<std::string> longNumbers;  // attribute numbers with more than five decimals
};

// A missing attribute gives empty text, and from_chars then fails and leaves the value at NaN. NaN
// compares unequal to everything, so such an attribute fails any equality check. Only a leading
// number is parsed, so "12px" reads as 12.
double number(const xml::Element& e, const char* name) {
    const std::string text = e.attribute(name).value_or("");
    double value = NAN;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Counts runs of non-space characters. For example, " a b" finds 'a' at 1 and the next space at 2
// for count 1, then 'b' at 3 and no space after it for count 2; searching again from npos ends the
// loop.
std::size_t fieldCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos; ++count)
        at = text.find(' ', at);
    return count;
}

// Walks the tree depth first. Children of a g element receive that element's class, or "" when it
// has none, and all other elements pass down the group they were given. Later title and text
// elements overwrite earlier ones.
void collect(const xml::Element& e, const std::string& group, Drawing& d) {
    // Matches a digit, a point and six or more digits, so "12.3456789" records "2.3456789". Every
    // attribute of every element is scanned.
    static const std::regex longNumber("\\d\\.\\d{6,}");
    for (const auto& [name, value] : e.attributes) {
        for (std::sregex_iterator m(value.begin(), value.end(), longNumber), end; m != end; ++m)
            d.longNumbers.push_back(m->str());
    }
    if (e.name == "title") {
        d.title = e.text;
    } else if (e.name == "polyline") {
        d.polylineClasses.push_back(e.attribute("class").value_or(""));
        d.polylinePoints.push_back(fieldCount(e.attribute("points").value_or("")));
    } else if (e.name == "circle") {
        (group == "first-point" ? d.rings : d.dots).push_back({number(e, "cx"), number(e, "cy"), number(e, "r")});
    } else if (e.name == "line") {
        d.chordX1 = number(e, "x1");
        d.chordX2 = number(e, "x2");
        d.chordY = number(e, "y1");
    } else if (e.name == "text") {
        d.caption = e.text;
    }
    for (const xml::Element& child : e.children)
        collect(child, e.name == "g" ? e.attribute("class").value_or("") : group, d);
}

// A read error returns with only error set. A root other than svg records an error, but the rest
// is still collected.
Drawing parse(const std::string& svg) {
    const xml::Document document = xml::read(svg);
    Drawing d;
    d.error = document.error;
    if (!d.error.empty()) return d;
    if (document.root.name != "svg") d.error = "root element <" + document.root.name + ">";
    d.width = number(document.root, "width");
    d.height = number(document.root, "height");
    d.viewBox = document.root.attribute("viewBox").value_or("");
    collect(document.root, "", d);
    return d;
}

// Without a format argument, to_chars gives the shortest text that reads back to the same double,
// for example 600.0 as "600" and 0.1 as "0.1".
std::string shortest(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Checks that hold for the drawing of any listing.
void checkDrawing(const LineList& data) {
    const ProfileShape shape = readProfile(data);
    // The first line of the listing is the name; the title must be that name converted from code
    // page 1252 to UTF-8.
    const Drawing d = parse(profileSvg(shape, data.view(0)));
    ASSERT_EQ(d.error, "");
    // Width and height are written back in shortest form, so the viewBox must start at the origin
    // and match them exactly.
    EXPECT_EQ(d.viewBox, "0 0 " + shortest(d.width) + " " + shortest(d.height));
    EXPECT_EQ(d.width, svgWidth);
    EXPECT_EQ(d.title, cp1252::toUtf8(data.view(0)));
    EXPECT_EQ(d.caption, cp1252::toUtf8(profileCaption(shape)));
    EXPECT_EQ(d.dots.size(), shape.points.size());
    // The first point is ringed, so there is one ring whenever there is at least one point.
    EXPECT_EQ(d.rings.size(), shape.points.empty() ? 0u : 1u);
    std::vector<std::string> classes;
    std::vector<std::size_t> counts;
    // A surface is drawn as a polyline only when it has at least two points, and the upper surface
    // comes before the lower.
    if (shape.upperCount() >= 2) {
        classes.push_back("upper");
        counts.push_back(shape.upperCount());
    }
    if (shape.lowerCount() >= 2) {
        classes.push_back("lower");
        counts.push_back(shape.lowerCount());
    }
    EXPECT_EQ(d.polylineClasses, classes);
    EXPECT_EQ(d.polylinePoints, counts);
    EXPECT_EQ(d.longNumbers, std::vector<std::string>{});
    // Every dot is inside the drawing, above the caption; the chord keeps
    // the margins when nothing lies beyond it.
    for (const Circle& c : d.dots) {
        // x may stray 0.01 past either margin; y may stray 0.01 above the top margin but not below
        // the bottom one.
        EXPECT_TRUE(c.x >= drawing::margin - 0.01 && c.x <= d.width - drawing::margin + 0.01) << c.x;
        EXPECT_TRUE(c.y >= drawing::margin - 0.01 && c.y <= d.height - drawing::margin) << c.y;
    }
    const ProfileBounds bounds = profileBounds(shape);
    // Only when no stray point widens the bounds beyond 0 to 1 must the chord run exactly from
    // margin to width minus margin.
    if (bounds.left == 0 && bounds.right == 1) {
        EXPECT_EQ(d.chordX1, drawing::margin);
        EXPECT_EQ(d.chordX2, svgWidth - drawing::margin);
    }
}

// The listings are sorted because recursive_directory_iterator gives no fixed order; sorting keeps
// the test order and the trace output the same on every run.
std::vector<fs::path> realListings() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(NORMAPROFIL_AIRFOILS_DIR)) {
        if (entry.path().extension() == ".dat") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Each listing as loaded, with its stray points, and after the transformation.
TEST(ProfileSvg, DrawsEveryRealListing) {
    const std::vector<fs::path> listings = realListings();
    // Requiring at least 40 listings stops an empty or wrong directory from letting the loop pass
    // without checking anything.
    ASSERT_GE(listings.size(), 40u);
    for (const fs::path& path : listings) {
        SCOPED_TRACE(path.string());
        LineList data;
        data.SetText(testing::readFile(path));
        ASSERT_GT(data.Count(), 10);
        checkDrawing(data);
        LineList diagnostics;
        // The transformation rewrites data in place and its diagnostics are discarded, so the same
        // checks run on the listing both before and after it.
        runTransformation(data, diagnostics);
        checkDrawing(data);
    }
}

// One unit of the listing is as many pixels across as up.
TEST(ProfileSvg, DrawsAtEqualScale) {
    const ProfileShape shape = readProfile(LineList(std::string("P\r\n1 0\r\n0.5 0.1\r\n0 0\r\n0.5 -0.05\r\n1 0\r\n")));
    const Drawing d = parse(profileSvg(shape, "P"));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.dots.size(), 5u);
    // x runs from 0 to 1 across the width minus both margins, so that span is the number of pixels
    // per unit in both directions.
    const double scale = svgWidth - 2 * drawing::margin;
    EXPECT_EQ(d.dots[0].x, svgWidth - drawing::margin);
    EXPECT_EQ(d.dots[2].x, drawing::margin);
    EXPECT_EQ(d.dots[1].x, svgWidth / 2);
    // The chord lies at y = 0, the height of the first point (1, 0).
    EXPECT_EQ(d.dots[0].y, d.chordY);
    // The 0.02 allowance covers the rounding of written coordinates.
    EXPECT_NEAR(d.chordY - d.dots[1].y, 0.1 * scale, 0.02);
    EXPECT_NEAR(d.dots[3].y - d.chordY, 0.05 * scale, 0.02);
    // The highest point is at the top margin; the first point is ringed.
    EXPECT_EQ(d.dots[1].y, drawing::margin);
    ASSERT_EQ(d.rings.size(), 1u);
    EXPECT_EQ(d.rings[0].x, d.dots[0].x);
    EXPECT_EQ(d.rings[0].y, d.dots[0].y);
}

// Markup characters, code page 1252 letters and control characters (C0, DEL,
// and the C1 of the code page's unassigned bytes) in the name come out as text.
TEST(ProfileSvg, EscapesTheName) {
    const ProfileShape shape = readProfile(LineList(std::string("x\r\n1 0\r\n")));
    // The name is passed directly rather than taken from the listing; the listing's single point
    // line gives the caption "1 point".
    const Drawing d = parse(profileSvg(shape, "A<&>\"'\x01\t\x97\xE9]]>\x7F\x81\x8D\x8F\x90\x9D\x80"));
    ASSERT_EQ(d.error, "");
    // Markup characters must read back unchanged after unescaping, and control characters other
    // than tab are expected as '?'.
    EXPECT_EQ(d.title, "A<&>\"'?\t\u2014\u00E9]]>??????\u20AC");
    EXPECT_EQ(d.caption, "1 point");
}

TEST(ProfileSvg, DrawsAnEmptyListing) {
    // With no points and an empty name there is no title element, yet the caption still reads "0
    // point" and the height stays positive.
    const std::string svg = profileSvg(ProfileShape{}, "");
    const Drawing d = parse(svg);
    ASSERT_EQ(d.error, "");
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_EQ(svg.find("<title>"), std::string::npos);
    EXPECT_TRUE(d.dots.empty());
    EXPECT_TRUE(d.polylineClasses.empty());
    EXPECT_EQ(d.caption, "0 point");
    EXPECT_GT(d.height, 0);
}

// The reading refuses what is not well-formed, so that a drawing it takes is.
TEST(ProfileSvg, TheReadingRefusesWhatIsNotWellFormed) {
    // Each string breaks one well-formedness rule, such as a duplicate or unquoted attribute, an
    // undeclared entity, two roots, "--" inside a comment or bytes that are not valid UTF-8. Each
    // must yield a non-empty error.
    const char* const wrong[] = {
        "<svg><title>a</svg>",    "<svg a=1/>",
        "<svg a=\"1\" a=\"2\"/>", "<svg>a < b</svg>",
        "<svg>a & b</svg>",       "<svg>&nbsp;</svg>",
        "<svg>a ]]> b</svg>",     "<svg>\x01</svg>",
        "<svg>&#1;</svg>",        "<svg>\xE9</svg>",
        "<svg>\xC0\xA9</svg>",    "<svg/><svg/>",
        "<svg a=\"<\"/>",         "<svg><!-- a -- b --></svg>",
    };
    for (const char* text : wrong) EXPECT_NE(xml::read(text).error, "") << text;
    // This document uses a declaration, a single-quoted attribute and named, decimal and
    // hexadecimal references, which must decode to UTF-8; the tab in the text is kept.
    const xml::Document good = xml::read("<?xml version=\"1.0\"?>\n<svg a='&lt;&#233;&#x20AC;'><t>&amp;\t</t></svg>\n");
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.root.attribute("a"), "<\u00E9\u20AC");
    EXPECT_EQ(good.root.children.at(0).text, "&\t");
}

#ifdef NORMAPROFIL_PYTHON3
// Python's XML parser, another reader, takes the drawing of every listing.
TEST(ProfileSvg, PythonsParserReadsEveryDrawing) {
    const testing::ScratchFolder folder("profile-svg");
    std::string files;
    for (const fs::path& path : realListings()) {
        LineList data;
        data.SetText(testing::readFile(path));
        // The name joins the parent folder name with the file stem, so listings with the same name
        // in different folders do not overwrite each other.
        const std::string stem = path.parent_path().filename().string() + "-" + path.stem().string();
        testing::writeFile(folder.path() / (stem + ".svg"), profileSvg(readProfile(data), data.view(0)));
        LineList diagnostics;
        runTransformation(data, diagnostics);
        testing::writeFile(folder.path() / (stem + "-transformed.svg"), profileSvg(readProfile(data), data.view(0)));
        // Each name is quoted so the shell passes it as a single argument.
        files += " '" + stem + ".svg' '" + stem + "-transformed.svg'";
    }
    const fs::path script = folder.path() / "read.py";
    // ET.parse raises on malformed XML, and the assert requires the root to be svg in the SVG
    // namespace; either failure makes Python exit non-zero.
    testing::writeFile(script,
                       "import sys, xml.etree.ElementTree as ET\n"
                       "for f in sys.argv[1:]:\n"
                       "    root = ET.parse(f).getroot()\n"
                       "    assert root.tag == '{http://www.w3.org/2000/svg}svg', f\n");
    const testing::CommandOutput out = testing::runCommand(
        "cd '" + folder.path().string() + "' && " + std::string(NORMAPROFIL_PYTHON3) + " read.py" + files + " 2>&1");
    // The status is 0 only when every file parsed and every assertion held.
    EXPECT_EQ(out.status, 0) << out.text;
}
#endif

}  // namespace
}  // namespace normaprofil

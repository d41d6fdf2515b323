// The cores' files read back by other programs: LinuxCNC's own G-code
// interpreter (rs274, where Debian's linuxcnc-uspace is installed) on the
// GRBL file, its moves against the tests' reader; the templates' PDF by qpdf
// and poppler.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core_fixtures.h"
#include "core_templates.h"
#include "gcode_reading.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
using namespace testing;

Panel everything() {
    Panel p{"everything", straightWing(), linuxcncWire(), plainBlock(), true};
    p.wing.tipChord = 140;
    p.wing.sweep = 35;
    p.wing.twist = -2.5;
    p.wing.upperSheeting = SheetingRange{1.2, 0, 40};
    p.wing.spars = {Spar{35, SparFace::upper, 5, 3, 0}, Spar{35, SparFace::lower, 5, 3, 0}};
    p.wing.leadingEdgeDepth = 5;
    p.wing.trailingEdgeDepth = 10;
    p.wire.tipKerf = 1.1;
    p.wire.dialect = GcodeDialect::grbl;
    return p;
}

// rs274 -g runs the whole file in batch mode and prints each canonical
// call; its STRAIGHT_FEED calls are the G1 moves, X Y Z A first.
TEST(CoreReferences, LinuxcncReadsTheGrblFile) {
    const std::string rs274 = NORMAPROFIL_RS274;
    if (rs274.empty() || !fs::exists(rs274)) GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    ScratchFolder scratch("cores");
    const fs::path file = scratch.path() / "core.ngc";
    const Panel p = everything();
    const std::string text = gcodeOf(p);
    writeFile(file, text);
    const CommandOutput out = runCommand(rs274 + " -g " + file.string() + " 2>&1");
    ASSERT_EQ(out.status, 0) << out.text;

    const GcodeRun run = readGcode(text, "XYZA");
    std::vector<std::array<double, 4>> feeds;
    const std::regex call(R"(STRAIGHT_FEED\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+),)");
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, call)) {
            feeds.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
    }
    ASSERT_EQ(feeds.size() + 1, run.moves.size());
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k) ASSERT_NEAR(feeds[i][k], run.moves[i + 1].axes[k], 1e-4) << i;
    }
    EXPECT_NE(out.text.find("feed mode set to inverse time"), std::string::npos);
    EXPECT_NE(out.text.find("START_SPINDLE_CLOCKWISE"), std::string::npos);
    EXPECT_NE(out.text.find("PROGRAM_END"), std::string::npos);
}

// The templates: a PDF that qpdf finds sound, each face's sheets with its
// title and every mark's number, as poppler reads their texts.
TEST(CoreReferences, TemplatesPdf) {
    ScratchFolder scratch("cores");
    const fs::path pdf = scratch.path() / "gabarits.pdf";
    const Panel p = everything();
    const CoreCut cut = cutOf(p);
    const CoreTemplates templates = coreTemplates(cut, p.wing, "NACA 2412", "NACA 0009");
    writeFile(pdf, coreTemplatesPdf(templates, Paper::a4, "NACA 2412 / NACA 0009"));
    EXPECT_EQ(runCommand("qpdf --check " + pdf.string() + " >/dev/null 2>&1").status, 0);
    const std::string rootPage = runCommand("pdftotext -enc UTF-8 -f 1 -l 1 " + pdf.string() + " -").text;
    const std::string tipPage = runCommand("pdftotext -enc UTF-8 -f 2 -l 2 " + pdf.string() + " -").text;
    EXPECT_NE(rootPage.find("Emplanture — NACA 2412 — corde 200 mm"), std::string::npos) << rootPage;
    EXPECT_NE(tipPage.find("Saumon — NACA 0009 — corde 140 mm"), std::string::npos) << tipPage;
    // The root's path, about 2 chords and a half, in marks 10 mm apart,
    // both faces numbered alike, from 0 on.
    const auto numbers = [](const std::string& page) {
        std::set<int> found;
        std::istringstream words(page);
        for (std::string word; words >> word;) {
            if (word.find_first_not_of("0123456789") == std::string::npos) found.insert(std::stoi(word));
        }
        return found;
    };
    const std::set<int> root = numbers(rootPage), tip = numbers(tipPage);
    int marks = 0;
    while (root.contains(marks) && tip.contains(marks)) ++marks;
    EXPECT_GE(marks, 40);
    EXPECT_LE(marks, 45);
}

}  // namespace
}  // namespace normaprofil

// The wing file: every key read, the defaults of those left out, and a table
// of wrong files, each refused with the French message that names its key
// and its line.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "wing_file.h"

namespace normaprofil {
namespace {

const std::string minimal = R"([profils]
emplanture = "clarky.dat"
[panneau]
corde_emplanture = 200
envergure = 600.0
nervures = 4
)";

// Integers and decimals are mixed (200 and 200.0, [0.0, 80.0, 600]) and the sheeting comes both as
// an inline table and as a sub-table, so each form must read the same.
TEST(WingFile, ReadsEveryKey) {
    const WingPanel read = parseWing(R"(
[profils]
emplanture = "clarky.dat"
saumon = "naca0009.dat"
[panneau]
corde_emplanture = 200.0
corde_saumon = 140.0
envergure = 600.0
positions = [0.0, 80.0, 600]
fleche = 30.0
vrillage = -2.0
pivot = 30
[coffrage]
extrados = { epaisseur = 1.5, de = 0.0, a = 30.0 }
[coffrage.intrados]
epaisseur = 2
de = 5
a = 25.0
[baguettes]
epaisseur = 1.0
[[longeron]]
position = 30.0
largeur = 5.0
hauteur = 4.0
face = "intrados"
d_equerre = "corde"
[[longeron]]
position = 60
face = "tube"
diametre = 4.0
[bord_attaque]
profondeur = 5.0
d_equerre = "corde"
[bord_fuite]
profondeur = 12.0
d_equerre = "planche"
[allegements]
voile = 4.0
[reperes]
pions = [10.0, 80.0]
diametre = 2.0
[pattes]
hauteur = 8.0
positions = [5.0, 95.0]
largeur = 6.0
[decoupe]
trait = 0.2
planche = [1000.0, 75.0]
exemplaires = 2
retourner = true
fil = "libre"
)",
                                     "aile.toml");
    // Built field by field so that any key read into the wrong field makes the comparison fail.
    WingPanel w;
    w.rootListing = "clarky.dat";
    w.tipListing = "naca0009.dat";
    w.rootChord = 200;
    w.tipChord = 140;
    w.span = 600;
    w.stations = {0, 80, 600};
    w.sweep = 30;
    w.twist = -2;
    w.pivot = 30;
    w.upperSheeting = SheetingRange{1.5, 0, 30};
    w.lowerSheeting = SheetingRange{2, 5, 25};
    // From baguettes.epaisseur.
    w.capStrips = 1;
    // The tube spar has width and height 0 and its diameter in the fifth field, and no square-to
    // setting.
    w.spars = {Spar{30, SparFace::lower, 5, 4, 0, SquareTo::chord}, Spar{60, SparFace::tube, 0, 0, 4}};
    w.leadingEdgeDepth = 5;
    w.leadingEdgeSquare = SquareTo::chord;
    // bord_fuite.d_equerre is "planche", the default, so no field is set for it.
    w.trailingEdgeDepth = 12;
    w.lighteningWeb = 4;
    w.pins = {10, 80};
    w.pinDiameter = 2;
    w.tabs = BuildingTabs{8, {5, 95}, 6};
    w.kerf = 0.2;
    // decoupe.planche gives width and height; the width 1000 matches the default, so only the
    // height is set.
    w.boardHeight = 75;
    w.copies = 2;
    w.mirrorAllowed = true;
    w.grain = Grain::free;
    EXPECT_EQ(read, w);
}

// Only the keys of minimal are given; every other field must equal a default-built WingPanel's.
TEST(WingFile, LeavesOutWhatHasADefault) {
    const WingPanel read = parseWing(minimal, "aile.toml");
    WingPanel w;
    w.rootListing = "clarky.dat";
    w.rootChord = 200;
    w.tipChord = 200;  // the root's
    w.span = 600;
    // Four ribs over 600 mm spaced evenly: 600 / 3 = 200 apart.
    w.stations = {0, 200, 400, 600};
    EXPECT_EQ(read, w);
    // What a file without them gives: square to the board, one copy, grain
    // along the sheet, parts not turned over.
    EXPECT_EQ(read.leadingEdgeSquare, SquareTo::board);
    EXPECT_EQ(read.copies, 1);
    EXPECT_EQ(read.grain, Grain::alongLength);
    EXPECT_FALSE(read.mirrorAllowed);
    EXPECT_EQ(read.boardWidth, 1000);
    EXPECT_EQ(read.boardHeight, 100);
}

// Evenly spaced ribs end exactly at the span, whatever its rounding.
TEST(WingFile, EvenStationsEndAtTheSpan) {
    // A step of 0.7 / 6 is not exact in binary, so the last rib must still be exactly 0.7 and each
    // rib strictly beyond the one before it.
    const WingPanel w = parseWing(R"([profils]
emplanture = "a.dat"
[panneau]
corde_emplanture = 100
envergure = 0.7
nervures = 7
)",
                                  "a.toml");
    ASSERT_EQ(w.stations.size(), 7u);
    EXPECT_EQ(w.stations.front(), 0);
    EXPECT_EQ(w.stations.back(), 0.7);
    for (std::size_t i = 1; i < w.stations.size(); ++i) EXPECT_LT(w.stations[i - 1], w.stations[i]);
}

// One refused file: its text and the whole UTF-8 message, file name, line and key included.
struct WrongFile {
    const char* what;
    std::string text;
    const char* message;
};

// Lets Google Test print the case's description instead of the struct's raw bytes.
void PrintTo(const WrongFile& file, std::ostream* out) { *out << file.what; }

class WrongWingFile : public ::testing::TestWithParam<WrongFile> {};

// A WingError must come out; acceptance reaches FAIL, and any other exception fails the test on
// its own.
TEST_P(WrongWingFile, IsRefusedWithItsKeyAndLine) {
    try {
        parseWing(GetParam().text, "aile.toml");
        FAIL() << "accepted";
    } catch (const WingError& error) {
        // The whole message is compared, so both the line number and the key's wording count.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

std::string withPanel(const std::string& panel) {
    return "[profils]\nemplanture = \"clarky.dat\"\n[panneau]\n" + panel;
}
const std::string panel = "corde_emplanture = 200\nenvergure = 600\nnervures = 4\n";

INSTANTIATE_TEST_SUITE_P(
    Table, WrongWingFile,
    ::testing::Values(
        WrongFile{"syntax", "[profils\nemplanture = 1\n", "aile.toml, ligne 1, colonne 9 : syntaxe TOML incorrecte"},
        WrongFile{"empty", "", "aile.toml, ligne 1 : clé manquante : profils"},
        WrongFile{"no panel", "[profils]\nemplanture = \"a.dat\"\n", "aile.toml, ligne 1 : clé manquante : panneau"},
        WrongFile{"unknown section", minimal + "[ailerons]\nlargeur = 3\n",
                  "aile.toml, ligne 7 : clé inconnue : ailerons"},
        WrongFile{"unknown key", withPanel(panel + "corde = 3\n"), "aile.toml, ligne 7 : clé inconnue : panneau.corde"},
        WrongFile{"missing root", "[profils]\nsaumon = \"a.dat\"\n[panneau]\n" + panel,
                  "aile.toml, ligne 1 : clé manquante : profils.emplanture"},
        WrongFile{"missing span", withPanel("corde_emplanture = 200\nnervures = 4\n"),
                  "aile.toml, ligne 3 : clé manquante : panneau.envergure"},
        WrongFile{"missing count", withPanel("corde_emplanture = 200\nenvergure = 600\n"),
                  "aile.toml, ligne 3 : clé manquante : panneau.nervures"},
        WrongFile{"listing not a text", "[profils]\nemplanture = 3\n[panneau]\n" + panel,
                  "aile.toml, ligne 2 : la clé profils.emplanture doit être un nom de fichier entre guillemets"},
        WrongFile{"chord a text", withPanel("corde_emplanture = \"200\"\nenvergure = 600\nnervures = 4\n"),
                  "aile.toml, ligne 4 : la clé panneau.corde_emplanture doit être un nombre de millimètres positif, "
                  "au plus 10000"},
        WrongFile{"zero chord", withPanel("corde_emplanture = 0\nenvergure = 600\nnervures = 4\n"),
                  "aile.toml, ligne 4 : la clé panneau.corde_emplanture doit être un nombre de millimètres positif, "
                  "au plus 10000"},
        WrongFile{"negative tip chord", withPanel(panel + "corde_saumon = -1.0\n"),
                  "aile.toml, ligne 7 : la clé panneau.corde_saumon doit être un nombre de millimètres positif, au "
                  "plus 10000"},
        WrongFile{"one rib", withPanel("corde_emplanture = 200\nenvergure = 600\nnervures = 1\n"),
                  "aile.toml, ligne 6 : la clé panneau.nervures doit être un nombre entier de 2 à 1000"},
        WrongFile{"ribs not whole", withPanel("corde_emplanture = 200\nenvergure = 600\nnervures = 4.0\n"),
                  "aile.toml, ligne 6 : la clé panneau.nervures doit être un nombre entier de 2 à 1000"},
        WrongFile{"count and positions", withPanel(panel + "positions = [0.0, 600.0]\n"),
                  "aile.toml, ligne 7 : les clés panneau.nervures et panneau.positions ne vont pas ensemble"},
        WrongFile{"positions beyond the span",
                  withPanel("corde_emplanture = 200\nenvergure = 600\npositions = [0.0, 700.0]\n"),
                  "aile.toml, ligne 6 : la clé panneau.positions doit être une liste croissante de 2 à 1000 distances "
                  "de 0 à l'envergure"},
        WrongFile{"positions not increasing",
                  withPanel("corde_emplanture = 200\nenvergure = 600\npositions = [0.0, 300, 300]\n"),
                  "aile.toml, ligne 6 : la clé panneau.positions doit être une liste croissante de 2 à 1000 distances "
                  "de 0 à l'envergure"},
        WrongFile{"pivot beyond 100", withPanel(panel + "pivot = 101\n"),
                  "aile.toml, ligne 7 : la clé panneau.pivot doit être un pourcentage de 0 à 100"},
        WrongFile{"twist too large", withPanel(panel + "vrillage = 50\n"),
                  "aile.toml, ligne 7 : la clé panneau.vrillage doit être un angle de -45 à 45 degrés"},
        WrongFile{"negative sheeting", minimal + "[coffrage]\nextrados = { epaisseur = -1.5, de = 0.0, a = 30.0 }\n",
                  "aile.toml, ligne 8 : la clé coffrage.extrados.epaisseur doit être un nombre de millimètres "
                  "positif ou nul, au plus 10000"},
        WrongFile{"sheeting range backwards",
                  minimal + "[coffrage]\nintrados = { epaisseur = 1.5, de = 40.0, a = 30.0 }\n",
                  "aile.toml, ligne 8 : la clé coffrage.intrados.a doit être au moins la valeur de « de »"},
        WrongFile{"sheeting without its end", minimal + "[coffrage]\nextrados = { epaisseur = 1.5, de = 0.0 }\n",
                  "aile.toml, ligne 8 : clé manquante : coffrage.extrados.a"},
        WrongFile{"sheeting not a table", minimal + "[coffrage]\nextrados = 1.5\n",
                  "aile.toml, ligne 8 : la clé coffrage.extrados doit être une table"},
        WrongFile{"spar outside the chord",
                  minimal + "[[longeron]]\nposition = 130.0\nlargeur = 5\nhauteur = 5\nface = \"extrados\"\n",
                  "aile.toml, ligne 8 : la clé longeron.position doit être un pourcentage de 0 à 100"},
        WrongFile{"spar face unknown", minimal + "[[longeron]]\nposition = 30.0\nface = \"dessus\"\n",
                  "aile.toml, ligne 9 : la clé longeron.face doit être « extrados », « intrados » ou « tube »"},
        WrongFile{"tube without diameter", minimal + "[[longeron]]\nposition = 30.0\nface = \"tube\"\n",
                  "aile.toml, ligne 7 : clé manquante : longeron.diametre"},
        WrongFile{"tube with a width",
                  minimal + "[[longeron]]\nposition = 30.0\nface = \"tube\"\ndiametre = 4\nlargeur = 5\n",
                  "aile.toml, ligne 11 : clé inconnue : longeron.largeur"},
        WrongFile{"spar as a table", minimal + "[longeron]\nposition = 30.0\n",
                  "aile.toml, ligne 7 : la clé longeron doit être une liste de tables [[longeron]]"},
        WrongFile{"pins not a list", minimal + "[reperes]\npions = 10.0\ndiametre = 2\n",
                  "aile.toml, ligne 8 : la clé reperes.pions doit être une liste de pourcentages de 0 à 100"},
        WrongFile{"pin beyond 100", minimal + "[reperes]\npions = [10.0, 180]\ndiametre = 2\n",
                  "aile.toml, ligne 8 : la clé reperes.pions doit être une liste de pourcentages de 0 à 100"},
        WrongFile{"negative cut-back", minimal + "[bord_fuite]\nprofondeur = -2\n",
                  "aile.toml, ligne 8 : la clé bord_fuite.profondeur doit être un nombre de millimètres positif ou "
                  "nul, au plus 10000"},
        WrongFile{"zero web", minimal + "[allegements]\nvoile = 0\n",
                  "aile.toml, ligne 8 : la clé allegements.voile doit être un nombre de millimètres positif, au plus "
                  "10000"},
        WrongFile{"tabs without width", minimal + "[pattes]\nhauteur = 8\npositions = [5.0]\n",
                  "aile.toml, ligne 7 : clé manquante : pattes.largeur"},
        WrongFile{"board of three numbers", minimal + "[decoupe]\nplanche = [1000, 100, 3]\n",
                  "aile.toml, ligne 8 : la clé decoupe.planche doit être deux nombres de millimètres positifs, au "
                  "plus 10000 : [largeur, hauteur]"},
        WrongFile{"infinite kerf", minimal + "[decoupe]\ntrait = inf\n",
                  "aile.toml, ligne 8 : la clé decoupe.trait doit être un nombre de millimètres positif ou nul, au "
                  "plus 10000"},
        WrongFile{"no copy", minimal + "[decoupe]\nexemplaires = 0\n",
                  "aile.toml, ligne 8 : la clé decoupe.exemplaires doit être un nombre entier de 1 à 20"},
        WrongFile{"copies not whole", minimal + "[decoupe]\nexemplaires = 2.0\n",
                  "aile.toml, ligne 8 : la clé decoupe.exemplaires doit être un nombre entier de 1 à 20"},
        WrongFile{"turning over as a word", minimal + "[decoupe]\nretourner = \"oui\"\n",
                  "aile.toml, ligne 8 : la clé decoupe.retourner doit être true ou false"},
        WrongFile{"grain unknown", minimal + "[decoupe]\nfil = \"travers\"\n",
                  "aile.toml, ligne 8 : la clé decoupe.fil doit être « longueur » ou « libre »"},
        WrongFile{"cut-back square to nothing known", minimal + "[bord_fuite]\nprofondeur = 2\nd_equerre = 1\n",
                  "aile.toml, ligne 9 : la clé bord_fuite.d_equerre doit être « planche » ou « corde »"},
        WrongFile{"tube square to the chord",
                  minimal + "[[longeron]]\nposition = 30.0\nface = \"tube\"\ndiametre = 4\nd_equerre = \"corde\"\n",
                  "aile.toml, ligne 11 : clé inconnue : longeron.d_equerre"}),
    [](const ::testing::TestParamInfo<WrongFile>& param) {
        // Builds each case's test name from its description, since those names may only hold
        // letters, digits and underscores.
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        // For example "cut-back square to nothing known" becomes
        // "cut_back_square_to_nothing_known"; the cast keeps isalnum's argument in range for bytes
        // above 0x7F.
        return name;
    });

}  // namespace
}  // namespace normaprofil

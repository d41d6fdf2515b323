#include "arguments.h"

namespace normaprofil::cli {

const char* const usageText =
    "Usage : normaprofil-cli [FICHIER | -]\n"
    "        normaprofil-cli [-o SORTIE] [--svg DESSIN] [FICHIER | -]\n"
    "        normaprofil-cli -d DOSSIER [--svg] FICHIER...\n"
    "        normaprofil-cli --chord MM [--paper FORMAT] [--svg DESSIN] [--dxf DXF] [--pdf PDF]\n"
    "                        [-o SORTIE] [FICHIER | -]\n"
    "        normaprofil-cli --chord MM -d DOSSIER [--svg] [--dxf] [--pdf] [--paper FORMAT] FICHIER...\n"
    "Transforme une liste de coordonn\u00E9es de profil comme le bouton \u00AB Transformer \u00BB.\n"
    "Sans FICHIER, ou avec -, lit l'entr\u00E9e standard. Le r\u00E9sultat va sur la sortie\n"
    "standard, les diagnostics sur la sortie d'erreur.\n"
    "  -o SORTIE    \u00E9crit le r\u00E9sultat dans SORTIE, seulement si la transformation a r\u00E9ussi\n"
    "  -d DOSSIER   transforme chaque FICHIER en DOSSIER/NOM.dat (NOM : son nom sans extension)\n"
    "  --svg DESSIN dessine aussi le profil obtenu dans DESSIN (SVG), si la transformation a r\u00E9ussi ;\n"
    "               avec -d, --svg seul dessine chaque r\u00E9sultat dans DOSSIER/NOM.svg\n"
    "  --chord MM   gabarits en vraie grandeur, \u00E0 la corde de MM millim\u00E8tres (point ou virgule) ;\n"
    "               --svg dessine alors le gabarit \u00E0 l'\u00E9chelle\n"
    "  --dxf DXF    \u00E9crit aussi le gabarit dans DXF (DAO, d\u00E9coupe), avec --chord ;\n"
    "               avec -d, --dxf seul l'\u00E9crit dans DOSSIER/NOM.dxf\n"
    "  --pdf PDF    \u00E9crit aussi le gabarit \u00E0 imprimer \u00E0 100 % dans PDF, avec --chord, sur autant\n"
    "               de feuilles qu'il faut ; avec -d, --pdf seul l'\u00E9crit dans DOSSIER/NOM.pdf\n"
    "  --paper FORMAT  feuilles du PDF : A4 (par d\u00E9faut), A3 ou letter\n"
    "  -h, --help   affiche cette aide\n"
    "  --version    affiche la version\n"
    "Code de sortie : 0 r\u00E9ussite, 1 transformation avec erreurs ou donn\u00E9es vides,\n"
    "2 fichier illisible ou non enregistr\u00E9, ou arguments incorrects.\n";

namespace {

constexpr const char* seeHelp = " ; voir normaprofil-cli --help";

[[noreturn]] void fail(const std::string& message) { throw ArgumentError(message + seeHelp); }

// Options followed by a value in every mode.
bool takesValue(const std::string& arg) { return arg == "-o" || arg == "--chord" || arg == "--paper"; }

// Whether -d stands among the options: it decides whether --svg, --dxf and
// --pdf name a file or stand alone.
bool asksForFolder(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") return false;
        if (args[i] == "-d") return true;
        if (takesValue(args[i])) ++i;  // its value is no option
    }
    return false;
}

// --chord, --paper, --dxf or --pdf at args[i], with its value; returns
// false for another option.
bool parseTemplateOption(const std::vector<std::string>& args, std::size_t& i, bool standsAlone, Arguments& parsed) {
    const std::string& arg = args[i];
    if (arg != "--chord" && arg != "--paper" && arg != "--dxf" && arg != "--pdf") return false;
    const bool named = arg == "--chord" || arg == "--paper" || !standsAlone;
    std::string value;
    if (named) {
        if (i + 1 == args.size()) fail("L'option " + arg + " demande " + (arg == "--chord" ? "un nombre" : "un nom"));
        value = args[++i];
        if (value.empty()) fail("Valeur vide apr\u00E8s l'option " + arg);
    }
    const auto once = [&arg](bool seen) {
        if (seen) fail("L'option " + arg + " est donn\u00E9e deux fois");
    };
    if (arg == "--chord") {
        once(parsed.chord != 0);
        const auto chord = parseChord(value);
        if (!chord) fail("La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : " + value);
        parsed.chord = *chord;
    } else if (arg == "--paper") {
        const auto paper = parsePaper(value);
        if (!paper) fail("Format de papier inconnu : " + value + " (A4, A3 ou letter)");
        parsed.paper = *paper;
    } else {
        std::string& name = arg == "--dxf" ? parsed.dxf : parsed.pdf;
        bool& beside = arg == "--dxf" ? parsed.dxfBesideEach : parsed.pdfBesideEach;
        once(!name.empty() || beside);
        (named ? name : value) = value;
        beside = !named;
    }
    return true;
}

// What the options ask of the templates as a whole.
void checkTemplates(const Arguments& parsed) {
    const bool templates = !parsed.dxf.empty() || !parsed.pdf.empty() || parsed.dxfBesideEach || parsed.pdfBesideEach;
    if (templates && parsed.chord == 0) fail("Les options --dxf et --pdf demandent la corde : --chord MM");
    const std::vector<std::pair<const char*, const std::string*>> named = {
        {"-o", &parsed.output}, {"--svg", &parsed.svg}, {"--dxf", &parsed.dxf}, {"--pdf", &parsed.pdf}};
    for (std::size_t a = 0; a < named.size(); ++a) {
        for (std::size_t b = a + 1; b < named.size(); ++b) {
            if (named[a].second->empty() || *named[a].second != *named[b].second) continue;
            fail(std::string("Les options ") + named[a].first + " et " + named[b].first +
                 " nomment le m\u00EAme fichier");
        }
    }
}

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool hasOutput = false;
    bool hasFolder = false;
    bool optionsEnded = false;
    bool hasSvg = false;
    const bool svgStandsAlone = asksForFolder(args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            if (arg.empty()) fail("Nom de fichier vide");
            parsed.inputs.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            parsed.mode = Arguments::Mode::help;
            return parsed;
        } else if (arg == "--version") {
            parsed.mode = Arguments::Mode::version;
            return parsed;
        } else if (parseTemplateOption(args, i, svgStandsAlone, parsed)) {
            continue;
        } else if (arg == "--svg") {
            if (hasSvg) fail("L'option --svg est donn\u00E9e deux fois");
            hasSvg = true;
            if (svgStandsAlone) {
                parsed.svgBesideEach = true;
                continue;
            }
            if (i + 1 == args.size()) fail("L'option --svg demande un nom");
            parsed.svg = args[++i];
            if (parsed.svg.empty()) fail("Nom vide apr\u00E8s l'option --svg");
        } else if (arg == "-o" || arg == "-d") {
            bool& seen = arg == "-o" ? hasOutput : hasFolder;
            if (seen) fail("L'option " + arg + " est donn\u00E9e deux fois");
            if (i + 1 == args.size()) fail("L'option " + arg + " demande un nom");
            const std::string& value = args[++i];
            if (value.empty()) fail("Nom vide apr\u00E8s l'option " + arg);
            (arg == "-o" ? parsed.output : parsed.folder) = value;
            seen = true;
        } else {
            fail("Option inconnue : " + arg);
        }
    }
    if (hasOutput && hasFolder) fail("Les options -o et -d ne vont pas ensemble");
    checkTemplates(parsed);
    if (hasFolder) {
        if (parsed.inputs.empty()) fail("L'option -d demande au moins un fichier");
        for (const std::string& input : parsed.inputs) {
            if (input == "-") fail("L'entr\u00E9e standard n'a pas de nom de fichier pour -d");
        }
        parsed.mode = Arguments::Mode::convertToFolder;
        return parsed;
    }
    if (parsed.inputs.size() > 1) fail("Un seul fichier sans l'option -d");
    if (parsed.inputs.empty()) parsed.inputs.push_back("-");
    return parsed;
}

}  // namespace normaprofil::cli

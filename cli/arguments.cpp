#include "arguments.h"

namespace normaprofil::cli {

const char* const usageText =
    "Usage : normaprofil-cli [FICHIER | -]\n"
    "        normaprofil-cli [-o SORTIE] [--svg DESSIN] [FICHIER | -]\n"
    "        normaprofil-cli -d DOSSIER [--svg] FICHIER...\n"
    "Transforme une liste de coordonn\u00E9es de profil comme le bouton \u00AB Transformer \u00BB.\n"
    "Sans FICHIER, ou avec -, lit l'entr\u00E9e standard. Le r\u00E9sultat va sur la sortie\n"
    "standard, les diagnostics sur la sortie d'erreur.\n"
    "  -o SORTIE    \u00E9crit le r\u00E9sultat dans SORTIE, seulement si la transformation a r\u00E9ussi\n"
    "  -d DOSSIER   transforme chaque FICHIER en DOSSIER/NOM.dat (NOM : son nom sans extension)\n"
    "  --svg DESSIN dessine aussi le profil obtenu dans DESSIN (SVG), si la transformation a r\u00E9ussi ;\n"
    "               avec -d, --svg seul dessine chaque r\u00E9sultat dans DOSSIER/NOM.svg\n"
    "  -h, --help   affiche cette aide\n"
    "  --version    affiche la version\n"
    "Code de sortie : 0 r\u00E9ussite, 1 transformation avec erreurs ou donn\u00E9es vides,\n"
    "2 fichier illisible ou non enregistr\u00E9, ou arguments incorrects.\n";

namespace {

constexpr const char* seeHelp = " ; voir normaprofil-cli --help";

[[noreturn]] void fail(const std::string& message) { throw ArgumentError(message + seeHelp); }

// Whether -d stands among the options: it decides whether --svg names a
// file or stands alone.
bool asksForFolder(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") return false;
        if (args[i] == "-d") return true;
        if (args[i] == "-o") ++i;  // its value is no option
    }
    return false;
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
    if (hasOutput && hasSvg && parsed.output == parsed.svg) fail("Les options -o et --svg nomment le m\u00EAme fichier");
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

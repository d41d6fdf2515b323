/*
 * Turns the command line into an Arguments value and throws ArgumentError, with the help hint
 * added, on any misuse. parseArguments first looks for --ribs before any "--"; if it finds one,
 * parseRibArguments reads the whole list in ribs mode. Otherwise one loop collects inputs and
 * options, and parseTemplateOption takes --chord, --paper, --dxf and --pdf. Before that loop,
 * asksForFolder checks for -d, because -d anywhere decides whether --svg, --dxf and --pdf take a
 * file name. After the loop, checks across options choose folder conversion or a single-input run.
 */
#include "arguments.h"

#include "french_texts.h"
#include "template_writers.h"

namespace normaprofil::cli {

const char* const usageText = texts::usage;

namespace {

// Every message ends with texts::seeHelp, and callers rely on this throwing, so nothing after a
// failed check runs.
[[noreturn]] void fail(const std::string& message) { throw ArgumentError(message + texts::seeHelp); }

// Options followed by a value in every mode.
bool takesValue(const std::string& arg) { return arg == "-o" || arg == "--chord" || arg == "--paper"; }

// Whether -d stands among the options: it decides whether --svg, --dxf and
// --pdf name a file or stand alone.
bool asksForFolder(const std::vector<std::string>& args) {
    // The value after -o, --chord or --paper is skipped, so in "-o -d" the -d is an output name,
    // not a folder request. Scanning stops at "--" because anything after it is an input.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") return false;
        if (args[i] == "-d") return true;
        if (takesValue(args[i])) ++i;  // its value is no option
    }
    return false;
}

// --chord, --paper, --dxf or --pdf at args[i], with its value; returns
// false for another option.
bool parseTemplateOption(const std::vector<std::string>& args, std::size_t& i, bool standsAlone, bool& paperGiven,
                         Arguments& parsed) {
    const std::string& arg = args[i];
    if (arg != "--chord" && arg != "--paper" && arg != "--dxf" && arg != "--pdf") return false;
    // --chord and --paper always take a value. --dxf and --pdf take one only when no -d is
    // present; with -d they stand alone and mean a template beside each input.
    const bool named = arg == "--chord" || arg == "--paper" || !standsAlone;
    std::string value;
    if (named) {
        if (i + 1 == args.size())
            fail(texts::theOption + arg + (arg == "--chord" ? texts::asksForNumber : texts::asksForName));
        value = args[++i];
        if (value.empty()) fail(texts::emptyValueAfter + arg);
    }
    const auto once = [&arg](bool seen) {
        if (seen) fail(texts::theOption + arg + texts::givenTwice);
    };
    if (arg == "--chord") {
        // A chord of 0 serves as "not given", so a second --chord is caught by the nonzero value.
        once(parsed.chord != 0);
        const auto chord = parseChord(value);
        if (!chord) fail(texts::badChord + value);
        parsed.chord = *chord;
    } else if (arg == "--paper") {
        // The paper already holds a default, so a separate flag records that --paper was seen.
        once(paperGiven);
        paperGiven = true;
        const auto paper = parsePaper(value);
        if (!paper) fail(texts::unknownPaper + value + texts::paperChoices);
        parsed.paper = *paper;
    } else {
        std::string& name = arg == "--dxf" ? parsed.dxf : parsed.pdf;
        bool& beside = arg == "--dxf" ? parsed.dxfBesideEach : parsed.pdfBesideEach;
        // Either a name or the beside flag counts as given. standsAlone is fixed for the whole
        // run, so a file has only one of the two forms.
        once(!name.empty() || beside);
        (named ? name : value) = value;
        beside = !named;
    }
    return true;
}

// Two options that name one file, by their names as written: the second
// would overwrite the first.
void refuseOneNameTwice(const std::vector<std::pair<const char*, const std::string*>>& named) {
    for (std::size_t a = 0; a < named.size(); ++a) {
        for (std::size_t b = a + 1; b < named.size(); ++b) {
            // Empty names are skipped so that two absent options do not clash; for example, "-o
            // a.dat --svg a.dat" fails, naming -o and --svg.
            if (named[a].second->empty() || *named[a].second != *named[b].second) continue;
            fail(texts::theOptions + std::string(named[a].first) + texts::optionsAnd + named[b].first +
                 texts::nameSameFile);
        }
    }
}

// What the options ask of the templates as a whole.
void checkTemplates(const Arguments& parsed) {
    const bool templates = !parsed.dxf.empty() || !parsed.pdf.empty() || parsed.dxfBesideEach || parsed.pdfBesideEach;
    // Any DXF or PDF template, named or beside each input, needs --chord.
    if (templates && parsed.chord == 0) fail(texts::templatesNeedChord);
    refuseOneNameTwice(
        {{"-o", &parsed.output}, {"--svg", &parsed.svg}, {"--dxf", &parsed.dxf}, {"--pdf", &parsed.pdf}});
}

// Uses the same skipping rule as asksForFolder, so the value of -o, --chord or --paper is never
// taken for --ribs.
bool asksForRibs(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") return false;
        if (args[i] == "--ribs") return true;
        if (takesValue(args[i])) ++i;
    }
    return false;
}

// --ribs WING with the outputs of the set and --clean: each option once,
// with a name, no two naming one file.
Arguments parseRibArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    parsed.mode = Arguments::Mode::ribs;
    bool hasPaper = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            parsed.mode = Arguments::Mode::help;
            return parsed;
        }
        if (arg == "--clean") {
            if (parsed.clean) fail(texts::theOption + arg + texts::givenTwice);
            parsed.clean = true;
            continue;
        }
        // An empty field means the option has not been given, which is how the check further down
        // catches a repeat.
        std::string* value = arg == "--ribs"   ? &parsed.wing
                             : arg == "--pdf"  ? &parsed.pdf
                             : arg == "--dxf"  ? &parsed.dxf
                             : arg == "--svg"  ? &parsed.svg
                             : arg == "--plan" ? &parsed.plan
                                               : nullptr;
        // In ribs mode, files come only as option values, so a bare name is refused as well as any
        // unknown option.
        if (value == nullptr && arg != "--paper") {
            fail(arg.starts_with('-') ? texts::ribsWithoutOption + arg : texts::ribsWithoutFile + arg);
        }
        if (i + 1 == args.size()) fail(texts::theOption + arg + texts::asksForName);
        const std::string& next = args[++i];
        if (next.empty()) fail(texts::emptyValueAfter + arg);
        if (value == nullptr) {
            if (hasPaper) fail(texts::theOption + arg + texts::givenTwice);
            hasPaper = true;
            const auto paper = parsePaper(next);
            if (!paper) fail(texts::unknownPaper + next + texts::paperChoices);
            parsed.paper = *paper;
            continue;
        }
        if (!value->empty()) fail(texts::theOption + arg + texts::givenTwice);
        *value = next;
    }
    // The plan's extension must be one that templateFormatOf recognises.
    if (!parsed.plan.empty() && !templateFormatOf(parsed.plan)) fail(texts::badPlanExtension + parsed.plan);
    refuseOneNameTwice(
        {{"--pdf", &parsed.pdf}, {"--dxf", &parsed.dxf}, {"--svg", &parsed.svg}, {"--plan", &parsed.plan}});
    return parsed;
}

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args) {
    // --ribs decides the mode first, so options such as --version are then judged by the ribs
    // rules.
    if (asksForRibs(args)) return parseRibArguments(args);
    Arguments parsed;
    bool hasOutput = false;
    bool hasFolder = false;
    bool optionsEnded = false;
    bool hasSvg = false;
    bool paperGiven = false;  // A4 stands for it until then
    // This is computed before the loop because -d may come after --svg, --dxf or --pdf.
    const bool svgStandsAlone = asksForFolder(args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", every argument is an input; a lone "-" is standard input, not an option.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            if (arg.empty()) fail(texts::emptyFileName);
            parsed.inputs.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            parsed.mode = Arguments::Mode::help;
            return parsed;
        } else if (arg == "--version") {
            parsed.mode = Arguments::Mode::version;
            return parsed;
        } else if (parseTemplateOption(args, i, svgStandsAlone, paperGiven, parsed)) {
            continue;
        } else if (arg == "--clean") {
            if (parsed.clean) fail(texts::theOption + arg + texts::givenTwice);
            parsed.clean = true;
        } else if (arg == "--svg") {
            if (hasSvg) fail(texts::theOption + arg + texts::givenTwice);
            hasSvg = true;
            if (svgStandsAlone) {
                parsed.svgBesideEach = true;
                continue;
            }
            if (i + 1 == args.size()) fail(texts::theOption + arg + texts::asksForName);
            parsed.svg = args[++i];
            if (parsed.svg.empty()) fail(texts::emptyNameAfter + arg);
        } else if (arg == "-o" || arg == "-d") {
            bool& seen = arg == "-o" ? hasOutput : hasFolder;
            if (seen) fail(texts::theOption + arg + texts::givenTwice);
            if (i + 1 == args.size()) fail(texts::theOption + arg + texts::asksForName);
            const std::string& value = args[++i];
            if (value.empty()) fail(texts::emptyNameAfter + arg);
            (arg == "-o" ? parsed.output : parsed.folder) = value;
            seen = true;
        } else {
            fail(texts::unknownOption + arg);
        }
    }
    // -o names one output file, and -d names a folder for several outputs, so the two cannot be
    // combined.
    if (hasOutput && hasFolder) fail(texts::outputAndFolder);
    checkTemplates(parsed);
    if (hasFolder) {
        if (parsed.inputs.empty()) fail(texts::folderNeedsFile);
        for (const std::string& input : parsed.inputs) {
            // With -d, standard input "-" is refused even alongside named files.
            if (input == "-") fail(texts::standardInputUnnamed);
        }
        parsed.mode = Arguments::Mode::convertToFolder;
        return parsed;
    }
    // Without -d, at most one input is allowed, and none means standard input "-".
    if (parsed.inputs.size() > 1) fail(texts::oneFileWithoutFolder);
    if (parsed.inputs.empty()) parsed.inputs.push_back("-");
    return parsed;
}

}  // namespace normaprofil::cli

/*
 * Helpers the converter's modes share between reading an input and saving outputs, where the name
 * "-" stands for standard input or output throughout. A result is checked against the listing
 * capacity before it is saved. outputClash compares each output with every earlier one: by name
 * where standard output is involved, and by file identity otherwise.
 */
#include "outputs.h"

#include "french_texts.h"
#include "listing_capacity.h"

namespace normaprofil::cli {

LineList loadInput(const std::string& input) {
    return input == "-" ? files::loadStandardInput() : files::loadListing(input);
}

files::ByteSource bytesOf(const LineList& text) {
    return [&text](const files::ByteSink& sink) { text.writeTextInBlocks(files::writeSize, sink); };
}

void checkFitsCapacity(const LineList& result, const std::string& input) {
    if (!files::fitsListingCapacity(result.textSize())) {
        // The error names standard input by its display name, not by "-".
        throw files::FileError(files::Failure::tooLarge, input == "-" ? std::string(files::standardInputName) : input,
                               files::Cause::none);
    }
}

void saveOutput(const std::string& path, const files::ByteSource& bytes) {
    if (path == "-") {
        files::writeStandardOutput(bytes);
    } else {
        files::saveFile(path, bytes);
    }
}

void saveOutput(const std::string& path, std::string_view bytes) {
    saveOutput(path, [bytes](const files::ByteSink& sink) { sink(bytes); });
}

// The first clash found is returned. With outputs {"-", a.svg, "-"} and firstIsResult, the pair
// (0, 2) comes first and yields alreadyTheResult.
std::optional<files::FileError> outputClash(files::FileIdentities& identities, const std::vector<std::string>& outputs,
                                            bool firstIsResult) {
    std::vector<std::optional<files::FileIdentity>> identified;
    for (const std::string& output : outputs) {
        // Each identity is looked up once, before the pairs are compared. Empty and "-" entries
        // get none, so they never match by identity.
        identified.push_back(output.empty() || output == "-" ? std::nullopt : identities.ofOutput(output));
    }
    for (std::size_t second = 1; second < outputs.size(); ++second) {
        if (outputs[second].empty()) continue;
        for (std::size_t first = 0; first < second; ++first) {
            if (outputs[first].empty()) continue;
            if (outputs[first] == "-" || outputs[second] == "-") {
                // Two "-" entries clash; "-" beside a path never does.
                if (outputs[first] != outputs[second]) continue;
                return files::FileError(
                    files::Failure::create, std::string(files::standardOutputName),
                    first == 0 && firstIsResult ? texts::alreadyTheResult : texts::alreadyAnotherDrawing);
            }
            if (identified[first] && identified[second] && identities.same(*identified[first], *identified[second])) {
                return files::FileError(files::Failure::create, outputs[second], texts::sameFileAs + outputs[first]);
            }
        }
    }
    return std::nullopt;
}

}  // namespace normaprofil::cli

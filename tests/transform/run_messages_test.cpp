/*
 * Checks that the run's messages are the catalogue's texts in code page 1252, first by comparing
 * three of them with raw byte literals, then by decoding every message with cp1252::toUtf8 and
 * comparing it with its UTF-8 catalogue text.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "cp1252.h"
#include "french_texts.h"
#include "run_messages.h"

namespace normaprofil {
namespace {

// The run's messages are the catalogue's texts, byte for byte in the code
// page, as the diagnostics area shows them.
TEST(Cp1252Form, RunMessagesAreTheCataloguesTexts) {
    EXPECT_EQ(messages::lineNumberPrefix, "ligne n\xB0");
    EXPECT_EQ(messages::xNotNumeric, " valeur x non num\xE9rique");
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, so
    // \xE9es would swallow the e.
    EXPECT_EQ(messages::leadingEdgeNotFound,
              "Le point de coordonn\xE9"
              "es x = 0 n'a pas \xE9t\xE9 trouv\xE9");
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {messages::emptyData, texts::emptyData},
        {messages::lineNumberPrefix, texts::lineNumberPrefix},
        {messages::xNotNumeric, texts::xNotNumeric},
        {messages::yNotNumeric, texts::yNotNumeric},
        {messages::upperSurfaceSorted, texts::upperSurfaceSorted},
        {messages::leadingEdgeNotFound, texts::leadingEdgeNotFound},
        {messages::missingCoordinateSuffix, texts::missingCoordinateSuffix},
        {messages::success[0], texts::successDone},
        {messages::success[1], texts::successNameEditable},
        {messages::success[2], texts::successSaveInvitation},
    };
    // The success entries are matched by index, 0 to 2, with their three catalogue texts.
    for (const auto& [bytes, utf8] : pairs) EXPECT_EQ(cp1252::toUtf8(bytes), utf8);
}

}  // namespace
}  // namespace normaprofil

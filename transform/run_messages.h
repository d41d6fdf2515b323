#pragma once
// What the transformation writes to the diagnostics lines, in code page 1252
// (0xB0 is the degree sign, 0xE9 is e acute). Literals are split after each
// escape so that a following letter a-f is not read as part of the escape.

#include <cstddef>
#include <string_view>

namespace normaprofil::messages {

inline constexpr std::string_view emptyData = "Presse papier vide ou Fichier vide";
// A value that is not a number: prefix, line number from 1, then the field.
inline constexpr std::string_view lineNumberPrefix = "ligne n\xB0";
inline constexpr std::string_view xNotNumeric =
    " valeur x non num\xE9"
    "rique";
inline constexpr std::string_view yNotNumeric =
    " valeur y non num\xE9"
    "rique";
// The longer of the two, for a buffer that holds either.
inline constexpr std::size_t longestLineReport = xNotNumeric.size() > yNotNumeric.size() ? xNotNumeric.size()
                                                                                         : yNotNumeric.size();
inline constexpr std::string_view upperSurfaceSorted =
    "coordonn\xE9"
    "es x extrados tri\xE9"
    "es 1.0 --> 0.0";
inline constexpr std::string_view leadingEdgeNotFound =
    "Le point de coordonn\xE9"
    "es x = 0 n'a pas \xE9t\xE9 trouv\xE9";
// After the count of lines without a space.
inline constexpr std::string_view missingCoordinateSuffix =
    " lignes avec coordonn\xE9"
    "e manquante";
inline constexpr std::string_view success[] = {
    "La transformation s'est bien d\xE9roul\xE9"
    "e.",
    "Le nom du profil en ligne 1 est modifiable",
    "Vous pouvez enregistrer le fichier dans le dossier airfoil",
};

}  // namespace normaprofil::messages

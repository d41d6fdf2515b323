#pragma once
// Every French text of the system, in UTF-8, once: a change of wording lands
// here alone. The run's messages and the templates' captions go into code
// page 1252 text through cp1252Form; the rest is shown as it is. Texts that
// others complete stop where the completion starts ("...le fichier " + path).

namespace normaprofil::texts {

// The transformation's messages in the diagnostics area.
inline constexpr char emptyData[] = "Presse papier vide ou Fichier vide";
// A value that is not a number: prefix, line number from 1, then the field.
inline constexpr char lineNumberPrefix[] = "ligne n°";
inline constexpr char xNotNumeric[] = " valeur x non numérique";
inline constexpr char yNotNumeric[] = " valeur y non numérique";
inline constexpr char upperSurfaceSorted[] = "coordonnées x extrados triées 1.0 --> 0.0";
inline constexpr char leadingEdgeNotFound[] = "Le point de coordonnées x = 0 n'a pas été trouvé";
// After the count of lines without a space.
inline constexpr char missingCoordinateSuffix[] = " lignes avec coordonnée manquante";
inline constexpr char successDone[] = "La transformation s'est bien déroulée.";
inline constexpr char successNameEditable[] = "Le nom du profil en ligne 1 est modifiable";
inline constexpr char successSaveInvitation[] = "Vous pouvez enregistrer le fichier dans le dossier airfoil";

// The main window: its title, its buttons and its two areas' first text.
inline constexpr char formCaption[] = "Form1";
inline constexpr char quitCaption[] = "Quitter";
inline constexpr char pasteCaption[] = "Coller";
inline constexpr char readCaption[] = "Lecture";
inline constexpr char saveCaption[] = "Enregistrer";
inline constexpr char transformCaption[] = "Transformer";
inline constexpr char diagnosticsFirstLine[] = "Diagnostics";
// The edit menu of the Win32 data area, with the letters that choose an entry.
inline constexpr char undoEntry[] = "&Annuler";
inline constexpr char cutEntry[] = "Co&uper";
inline constexpr char copyEntry[] = "&Copier";
inline constexpr char pasteEntry[] = "C&oller";
inline constexpr char deleteEntry[] = "&Supprimer";
inline constexpr char selectAllEntry[] = "&Tout sélectionner";

// The commands' notices and dialogs.
inline constexpr char emptyClipboard[] = "Presse-Papiers vide ou ne contenant pas de fichier texte";
inline constexpr char openFilter[] = "Fichiers Texte ou Dat (*.txt, *.dat)";
inline constexpr char saveFilter[] = "Fichier dat";
inline constexpr char templateFilter[] = "Gabarit PDF, SVG ou DXF";
// What a command would lose asks first, Oui saving it, Non going on without.
inline constexpr char saveDataQuestion[] = "Enregistrer les modifications du profil de la zone de données ?";
inline constexpr char saveWingQuestion[] = "Enregistrer les modifications de l'aile dans un fichier d'aile ?";

// The preview and the template dialog.
inline constexpr char previewEntry[] = "Aperçu du profil";
// "Nettoyer", after the preview's entry, and its line in the diagnostics:
// "Nettoyage : " + what it did, such as "112 tabulations remplacées, 3 lignes
// de notes retirées après les points", or "rien à changer".
inline constexpr char cleanEntry[] = "Nettoyer";
// The two entries in the data area's context menu, with the letters that
// choose them (the edit entries' letters stand above).
inline constexpr char previewMenuEntry[] = "A&perçu du profil";
inline constexpr char cleanMenuEntry[] = "&Nettoyer";
inline constexpr char cleaningPrefix[] = "Nettoyage : ";
inline constexpr char nothingToClean[] = "rien à changer";
// After a count: one, or more than one.
inline constexpr char oneTabReplaced[] = " tabulation remplacée";
inline constexpr char manyTabsReplaced[] = " tabulations remplacées";
inline constexpr char oneNoBreakSpaceReplaced[] = " espace insécable remplacé";
inline constexpr char manyNoBreakSpacesReplaced[] = " espaces insécables remplacés";
inline constexpr char oneNoteLineRemoved[] = " ligne de notes retirée après les points";
inline constexpr char manyNoteLinesRemoved[] = " lignes de notes retirées après les points";
inline constexpr char oneBlankLineRemoved[] = " ligne vide retirée après les points";
inline constexpr char manyBlankLinesRemoved[] = " lignes vides retirées après les points";
inline constexpr char previewTitle[] = "Aperçu";
// Between the preview's title and the profile's name.
inline constexpr char titleNameSeparator[] = " — ";
inline constexpr char templateEntry[] = "Gabarit…";
inline constexpr char templateTitle[] = "Gabarit";
inline constexpr char chordLabel[] = "Corde (mm) :";
inline constexpr char paperLabel[] = "Papier :";
inline constexpr char templateSaveButton[] = "Enregistrer…";
inline constexpr char templatePrintButton[] = "Imprimer…";
inline constexpr char closeButton[] = "Fermer";
// Followed by the chord as the user wrote it.
inline constexpr char badChord[] = "La corde doit être un nombre positif de millimètres, au plus 10000 : ";
// Followed by the name chosen.
inline constexpr char badTemplateExtension[] = "Le nom du gabarit doit finir par .pdf, .svg ou .dxf : ";
// The printer chosen refused the document or a page.
inline constexpr char printFailed[] = "L'impression a échoué";

// The preview's "Nervures…" dialog: its groups, fields, buttons and file
// dialogs. A field's message: its name, then ribMustBe, then what it must
// hold (the wing file's words, wingPositiveLength and the others).
inline constexpr char ribsEntry[] = "Nervures…";
inline constexpr char ribsTitle[] = "Nervures";
inline constexpr char ribGroupProfiles[] = "Profils";
inline constexpr char ribGroupPanel[] = "Panneau";
inline constexpr char ribGroupSkins[] = "Coffrage et baguettes";
inline constexpr char ribGroupSpars[] = "Longerons";
inline constexpr char ribGroupEdges[] = "Bords";
inline constexpr char ribGroupHoles[] = "Allègements, repères, pattes";
inline constexpr char ribGroupCutting[] = "Découpe";
inline constexpr char ribRootLabel[] = "Emplanture :";
inline constexpr char ribTipLabel[] = "Saumon :";
inline constexpr char sameProfile[] = "le même profil";
inline constexpr char chooseTipButton[] = "Choisir…";
inline constexpr char rootChordLabel[] = "Corde à l'emplanture (mm)";
inline constexpr char rootChordName[] = "La corde à l'emplanture";
inline constexpr char tipChordLabel[] = "Corde au saumon (mm)";
inline constexpr char tipChordName[] = "La corde au saumon";
inline constexpr char spanLabel[] = "Envergure (mm)";
inline constexpr char spanName[] = "L'envergure";
inline constexpr char ribCountLabel[] = "Nervures";
inline constexpr char ribCountName[] = "Le nombre de nervures";
inline constexpr char stationsLabel[] = "ou positions (mm)";
inline constexpr char stationsName[] = "La liste des positions des nervures";
inline constexpr char sweepLabel[] = "Flèche (mm)";
inline constexpr char sweepName[] = "La flèche";
inline constexpr char twistLabel[] = "Vrillage (°)";
inline constexpr char twistName[] = "Le vrillage";
inline constexpr char pivotLabel[] = "Pivot (%)";
inline constexpr char pivotName[] = "Le pivot";
inline constexpr char upperSheetingSwitch[] = "Coffrage d'extrados";
inline constexpr char lowerSheetingSwitch[] = "Coffrage d'intrados";
inline constexpr char thicknessLabel[] = "Épaisseur (mm)";
inline constexpr char fromLabel[] = "De (%)";
inline constexpr char toLabel[] = "À (%)";
inline constexpr char upperThicknessName[] = "L'épaisseur du coffrage d'extrados";
inline constexpr char upperFromName[] = "Le début du coffrage d'extrados";
inline constexpr char upperToName[] = "La fin du coffrage d'extrados";
inline constexpr char lowerThicknessName[] = "L'épaisseur du coffrage d'intrados";
inline constexpr char lowerFromName[] = "Le début du coffrage d'intrados";
inline constexpr char lowerToName[] = "La fin du coffrage d'intrados";
inline constexpr char capStripsLabel[] = "Baguettes (mm)";
inline constexpr char capStripsName[] = "L'épaisseur des baguettes";
inline constexpr char addSparButton[] = "Ajouter";
inline constexpr char removeSparButton[] = "Retirer";
inline constexpr char sparPositionLabel[] = "Position (%)";
inline constexpr char sparFaceLabel[] = "Face";
inline constexpr char widthLabel[] = "Largeur (mm)";
inline constexpr char heightLabel[] = "Hauteur (mm)";
inline constexpr char diameterLabel[] = "Diamètre (mm)";
// "La largeur du longeron 2".
inline constexpr char sparPositionName[] = "La position du longeron ";
inline constexpr char sparWidthName[] = "La largeur du longeron ";
inline constexpr char sparHeightName[] = "La hauteur du longeron ";
inline constexpr char sparDiameterName[] = "Le diamètre du longeron ";
inline constexpr char leadingEdgeLabel[] = "Bord d'attaque (mm)";
inline constexpr char leadingEdgeName[] = "La profondeur du bord d'attaque";
inline constexpr char trailingEdgeLabel[] = "Bord de fuite (mm)";
inline constexpr char trailingEdgeName[] = "La profondeur du bord de fuite";
inline constexpr char lighteningSwitch[] = "Allègements";
inline constexpr char webLabel[] = "Voile (mm)";
inline constexpr char webName[] = "Le voile des allègements";
inline constexpr char pinsSwitch[] = "Repères";
inline constexpr char pinPositionsLabel[] = "Pions (%)";
inline constexpr char pinPositionsName[] = "La liste des pions";
inline constexpr char pinDiameterName[] = "Le diamètre des pions";
inline constexpr char tabsSwitch[] = "Pattes";
inline constexpr char tabPositionsLabel[] = "Positions (%)";
inline constexpr char tabHeightName[] = "La hauteur des pattes";
inline constexpr char tabPositionsName[] = "La liste des pattes";
inline constexpr char tabWidthName[] = "La largeur des pattes";
inline constexpr char kerfLabel[] = "Trait (mm)";
inline constexpr char kerfName[] = "Le trait de coupe";
inline constexpr char boardWidthLabel[] = "Planche, largeur (mm)";
inline constexpr char boardWidthName[] = "La largeur de la planche";
inline constexpr char boardHeightLabel[] = "Planche, hauteur (mm)";
inline constexpr char boardHeightName[] = "La hauteur de la planche";
inline constexpr char copiesLabel[] = "Exemplaires";
inline constexpr char copiesName[] = "Le nombre d'exemplaires";
inline constexpr char mirrorSwitch[] = "Pièces retournées permises";
inline constexpr char grainLabel[] = "Fil du bois";
// Before the wing file's words "planche" and "corde".
inline constexpr char leadingEdgeSquareLabel[] = "Bord d'attaque d'équerre à la";
inline constexpr char trailingEdgeSquareLabel[] = "Bord de fuite d'équerre à la";
inline constexpr char sparSquareLabel[] = "Entaille d'équerre à la";
inline constexpr char ribMustBe[] = " doit être ";
inline constexpr char openWingButton[] = "Ouvrir l'aile…";
inline constexpr char saveWingButton[] = "Enregistrer l'aile…";
inline constexpr char savePlanButton[] = "Plan…";
inline constexpr char wingFilter[] = "Fichier d'aile (TOML)";
inline constexpr char ribSetFilter[] = "Nervures PDF, SVG ou DXF";
inline constexpr char planFilter[] = "Plan PDF, SVG ou DXF";
// The dialog's list of findings: the listings' complaints after their
// role, the checks' warnings, or one of these.
inline constexpr char rootComplaints[] = "Emplanture : ";
inline constexpr char tipComplaints[] = "Saumon : ";
inline constexpr char noWarning[] = "Aucun avertissement";
inline constexpr char wrongValueNothingDrawn[] = "Une valeur est fausse : rien n'est dessiné ni enregistré";
// Followed by the first of the findings that stop the set.
inline constexpr char noRibSet[] = "Pas de nervures : ";
// Followed by the name chosen.
inline constexpr char badRibSetExtension[] = "Le nom du fichier doit finir par .pdf, .svg ou .dxf : ";
inline constexpr char rootWithoutFile[] =
    "Le profil d'emplanture n'est dans aucun fichier : enregistrez-le d'abord avec « Enregistrer »";
// The file's name between the two.
inline constexpr char rootNotTheFile[] = "Le profil d'emplanture n'est plus celui du fichier ";
inline constexpr char rootNotTheFileEnd[] = " : enregistrez-le d'abord avec « Enregistrer »";

// The templates: errors, and the texts drawn on the sheets (code page 1252
// there, as the profile's name is).
inline constexpr char chordOutOfRange[] = "Corde hors limites pour un gabarit";
inline constexpr char noWidthInX[] = "Pas de gabarit : les points du profil n'ont pas d'étendue en x";
inline constexpr char tooHighAtChord[] = "Pas de gabarit : le profil mesurerait plus de 10 m de haut à cette corde";
inline constexpr char onePoint[] = " point";
inline constexpr char manyPoints[] = " points";
inline constexpr char thicknessWord[] = " — épaisseur ";
inline constexpr char camberWord[] = " — cambrure ";
// "épaisseur 12,0 % à 30 %": a figure, then where along the chord it lies.
inline constexpr char percent[] = " %";
inline constexpr char atWord[] = " à ";
inline constexpr char chordWord[] = "corde ";
inline constexpr char millimetresThen[] = " mm — ";
inline constexpr char pageWord[] = "page ";
// The drawing's layers, in DXF and in the SVG's groups.
inline constexpr char outlineLayer[] = "PROFIL";
inline constexpr char chordLayer[] = "CORDE";
inline constexpr char marksLayer[] = "REPERES";
inline constexpr char scaleLayer[] = "ECHELLE";
inline constexpr char textLayer[] = "TEXTE";

// The wing file's refusals: "aile.toml, ligne 4 : " + what is wrong.
inline constexpr char wingLine[] = ", ligne ";
inline constexpr char wingColumn[] = ", colonne ";
inline constexpr char wingSyntax[] = "syntaxe TOML incorrecte";
inline constexpr char wingUnknownKey[] = "clé inconnue : ";
inline constexpr char wingMissingKey[] = "clé manquante : ";
// "la clé panneau.pivot doit être un pourcentage de 0 à 100".
inline constexpr char wingTheKey[] = "la clé ";
inline constexpr char wingMustBe[] = " doit être ";
// What each key must be, in a wing file's message and a dialog's.
inline constexpr char wingAText[] = "un nom de fichier entre guillemets";
inline constexpr char wingABoolean[] = "true ou false";
inline constexpr char wingATable[] = "une table";
// Around the table's name: "une liste de tables [[longeron]]".
inline constexpr char wingATableList[] = "une liste de tables [[";
inline constexpr char wingATableListEnd[] = "]]";
inline constexpr char wingPositiveLength[] = "un nombre de millimètres positif, au plus 10000";
inline constexpr char wingLength[] = "un nombre de millimètres positif ou nul, au plus 10000";
inline constexpr char wingSignedLength[] = "un nombre de millimètres de -10000 à 10000";
inline constexpr char wingAngle[] = "un angle de -45 à 45 degrés";
inline constexpr char wingPercentage[] = "un pourcentage de 0 à 100";
inline constexpr char wingPercentages[] = "une liste de pourcentages de 0 à 100";
inline constexpr char wingRibCount[] = "un nombre entier de 2 à 1000";
inline constexpr char wingCopies[] = "un nombre entier de 1 à 20";
inline constexpr char wingStations[] = "une liste croissante de 2 à 1000 distances de 0 à l'envergure";
inline constexpr char wingBoard[] = "deux nombres de millimètres positifs, au plus 10000 : [largeur, hauteur]";
// "les clés panneau.nervures et panneau.positions ne vont pas ensemble".
inline constexpr char wingTheKeys[] = "les clés ";
inline constexpr char wingAnd[] = " et ";
inline constexpr char wingNotTogether[] = " ne vont pas ensemble";
// "au moins la valeur de « de »".
inline constexpr char wingAtLeastValueOf[] = "au moins la valeur de « ";
// A choice's words: "« extrados », « intrados » ou « tube »".
inline constexpr char wingWordBefore[] = "« ";
inline constexpr char wingWordAfter[] = " »";
inline constexpr char wingWordsBetween[] = ", ";
inline constexpr char wingLastWordOr[] = " ou ";
// The words of the wing file's choices, which the dialogs show as they are.
inline constexpr char upperFace[] = "extrados";
inline constexpr char lowerFace[] = "intrados";
inline constexpr char tubeFace[] = "tube";
inline constexpr char squareToBoard[] = "planche";
inline constexpr char squareToChord[] = "corde";
inline constexpr char grainAlongLength[] = "longueur";
inline constexpr char grainFree[] = "libre";

// A listing that cannot make a rib, after its name.
inline constexpr char ribNoSurfaces[] = " : pas de nervure, le profil n'a pas deux surfaces fermées";
inline constexpr char ribNoChord[] = " : pas de nervure, le bord de fuite est au bord d'attaque";

// The checks across a rib set: "nervure 3 : " + what is wrong.
inline constexpr char ribWord[] = "nervure ";
inline constexpr char ribSparAt[] = "le longeron à ";
inline constexpr char ribPinAt[] = "le repère à ";
inline constexpr char ribTabAt[] = "la patte à ";
inline constexpr char ribPercent[] = " %";
inline constexpr char ribOutside[] = " tombe hors de la nervure";
inline constexpr char ribCutsThrough[] = " coupe la nervure de part en part";
// "... ne laisse que 0,6 mm de voile (1 mm demandé)".
inline constexpr char ribLeavesOnly[] = " ne laisse que ";
inline constexpr char ribWebOf[] = " mm de voile (";
inline constexpr char ribWebAsked[] = " mm demandé)";
inline constexpr char ribInLeadingCutBack[] = " est dans la découpe du bord d'attaque";
inline constexpr char ribInTrailingCutBack[] = " est dans la découpe du bord de fuite";
inline constexpr char ribTabWithoutRib[] = " n'a pas de nervure au-dessus de la planche";
inline constexpr char ribBelowBoard[] = "la nervure descend sous la ligne de la planche de chantier";
inline constexpr char ribNothingLeft[] = "il ne reste rien de la nervure";
inline constexpr char ribInPieces[] = "la nervure est en ";
inline constexpr char ribPieces[] = " morceaux";

// The rib set's drawings: "station 100 mm — corde 180 mm — clarky", the
// plan's title after the profile's name.
inline constexpr char ribStationWord[] = "station ";
inline constexpr char ribPlanTitle[] = " — plan du panneau";
// "nervure 3 : la nervure ne tient pas sur la planche de 1000 x 100 mm".
inline constexpr char ribOffBoard[] = "la nervure ne tient pas sur la planche de ";
// The nesting's summary: "2 planches de 1000 × 100 mm, 54 % utilisés".
inline constexpr char boardWord[] = " planche de ";
inline constexpr char boardsWord[] = " planches de ";
inline constexpr char timesSign[] = " × ";
inline constexpr char boardsUsedBefore[] = " mm, ";
inline constexpr char boardsUsedAfter[] = " % utilisés";

// The foam cores' refusals and warnings: "emplanture : " + what is wrong.
inline constexpr char coreRootPrefix[] = "emplanture : ";
inline constexpr char coreTipPrefix[] = "saumon : ";
inline constexpr char coreNothing[] = "il ne reste rien du noyau";
inline constexpr char coreInPieces[] = "le noyau n'est pas d'un seul tenant : le fil ne peut pas en faire le tour";
// "le longeron à 30 % : l'entaille de 6 mm est plus profonde que le noyau (4,2 mm)".
inline constexpr char coreSlot[] = " : l'entaille de ";
inline constexpr char coreSlotDeeper[] = " mm est plus profonde que le noyau (";
inline constexpr char coreSlotNarrower[] = " mm n'est pas plus large que la saignée (";
inline constexpr char coreMillimetresClose[] = " mm)";
// "le panneau (envergure 600 mm, à 150 mm de la tour de gauche) dépasse l'écart des tours (700 mm)".
inline constexpr char coreBeyondTowers[] = "le panneau (envergure ";
inline constexpr char coreBeyondTowersAt[] = " mm, à ";
inline constexpr char coreBeyondTowersGap[] = " mm de la tour de gauche) dépasse l'écart des tours (";
// "le fil sort de la course des tours : X de -3,5 à 410 mm pour une course de 0 à 400 mm".
inline constexpr char coreOutOfTravel[] = "le fil sort de la course des tours : ";
inline constexpr char coreTravelFrom[] = " de ";
inline constexpr char coreTravelTo[] = " à ";
inline constexpr char coreTravelOf[] = " mm pour une course de 0 à ";
inline constexpr char coreOutOfBlock[] = "le noyau dépasse du bloc de ";
// "le bloc (longueur 500 mm) est plus court que le panneau (envergure 600 mm)".
inline constexpr char coreBlockShort[] = "le bloc (longueur ";
inline constexpr char coreBlockShortSpan[] = " mm) est plus court que le panneau (envergure ";
// "saumon : 12 déplacements de moins de 0,05 mm quand l'autre face en fait au
// moins 0,5 : le fil s'y attarde et creuse la mousse".
inline constexpr char coreDwellMoves[] = " déplacements de moins de ";
inline constexpr char coreDwellOther[] = " mm quand l'autre face en fait au moins ";
inline constexpr char coreDwellEnd[] = " : le fil s'y attarde et creuse la mousse";
// "la face la plus rapide dépasse la vitesse sur 3 déplacements (jusqu'à 312 mm/min pour 300 mm/min)".
inline constexpr char coreTooFast[] = "la face la plus rapide dépasse la vitesse sur ";
inline constexpr char coreTooFastMoves[] = " déplacements (jusqu'à ";
inline constexpr char coreTooFastSpeed[] = " mm/min pour ";
inline constexpr char coreMillimetresPerMinute[] = " mm/min)";

// The templates for cutting a core by hand, drawn in code page 1252:
// "Emplanture — NACA 2412 — corde 200 mm", then the caption.
inline constexpr char coreTemplateRoot[] = "Emplanture";
inline constexpr char coreTemplateTip[] = "Saumon";
inline constexpr char coreTemplateCaption[] =
    "chemin du fil vu de l'emplanture, saignée comprise ; repères tous les 10 mm de l'emplanture, "
    "les mêmes numéros ensemble";

// Why a file could not be loaded or saved: the step, then the cause.
inline constexpr char textTooLarge[] = "Le texte dépasse la capacité du mémo";
inline constexpr char outOfMemory[] = "Mémoire insuffisante";
inline constexpr char cannotOpen[] = "Ne peut ouvrir le fichier ";
inline constexpr char readError[] = "Erreur de lecture";
inline constexpr char inTheStream[] = " dans le flux";
inline constexpr char cannotCreate[] = "Ne peut créer le fichier ";
inline constexpr char writeError[] = "Erreur d'écriture dans le flux";
// What the converter's messages name in place of a path.
inline constexpr char standardInput[] = "entrée standard";
inline constexpr char standardOutput[] = "sortie standard";
inline constexpr char permissionDenied[] = "permission refusée";
inline constexpr char notFound[] = "fichier ou dossier introuvable";
inline constexpr char diskFull[] = "disque plein";
inline constexpr char quotaExceeded[] = "quota de disque dépassé";
inline constexpr char tryAgain[] = "ressource momentanément indisponible";
inline constexpr char noDevice[] = "périphérique absent ou tube sans lecteur";
inline constexpr char linkLoop[] = "trop de liens symboliques";
inline constexpr char nameTooLong[] = "nom trop long";
inline constexpr char readOnlyFileSystem[] = "système de fichiers en lecture seule";
inline constexpr char fileBusy[] = "fichier occupé";
inline constexpr char isFolder[] = "c'est un dossier";
inline constexpr char notFolder[] = "un élément du chemin n'est pas un dossier";
inline constexpr char fileTooLarge[] = "fichier trop grand";
inline constexpr char inputOutput[] = "erreur d'entrée-sortie";
inline constexpr char tooManyOpenFiles[] = "trop de fichiers ouverts";
inline constexpr char outOfMemoryCause[] = "mémoire insuffisante";
inline constexpr char pipeClosed[] = "tube fermé";
inline constexpr char badDescriptor[] = "descripteur de fichier invalide";
inline constexpr char alreadyExists[] = "le fichier existe déjà";
inline constexpr char resourceBusy[] = "ressource occupée";
inline constexpr char notSupported[] = "opération impossible sur ce fichier";
inline constexpr char staleFile[] = "fichier réseau qui n'existe plus";
inline constexpr char notRegularFile[] = "ce n'est pas un fichier ordinaire";
// Followed by the system's number for the error.
inline constexpr char unexpectedSystemError[] = "erreur inattendue du système, code ";

// The converter: its help, its refusals of the command line and of outputs
// that clash, and the summary of the folder mode.
inline constexpr char usage[] =
    "Usage : normaprofil-cli [--clean] [FICHIER | -]\n"
    "        normaprofil-cli [--clean] [-o SORTIE] [--svg DESSIN] [FICHIER | -]\n"
    "        normaprofil-cli [--clean] -d DOSSIER [--svg] FICHIER...\n"
    "        normaprofil-cli --chord MM [--paper FORMAT] [--svg DESSIN] [--dxf DXF] [--pdf PDF]\n"
    "                        [--clean] [-o SORTIE] [FICHIER | -]\n"
    "        normaprofil-cli --chord MM -d DOSSIER [--svg] [--dxf] [--pdf] [--paper FORMAT]\n"
    "                        [--clean] FICHIER...\n"
    "        normaprofil-cli --ribs AILE [--pdf PDF] [--dxf DXF] [--svg SVG] [--plan PLAN] [--paper FORMAT]\n"
    "                        [--clean]\n"
    "Transforme une liste de coordonnées de profil comme le bouton « Transformer ».\n"
    "Sans FICHIER, ou avec -, lit l'entrée standard. Le résultat va sur la sortie\n"
    "standard, les diagnostics sur la sortie d'erreur.\n"
    "  -o SORTIE    écrit le résultat dans SORTIE, seulement si la transformation a réussi\n"
    "  -d DOSSIER   transforme chaque FICHIER en DOSSIER/NOM.dat (NOM : son nom sans extension)\n"
    "  --clean      nettoie d'abord chaque liste comme « Nettoyer » : tabulations et espaces\n"
    "               insécables remplacés par des espaces, notes après les points retirées\n"
    "  --svg DESSIN dessine aussi le profil obtenu dans DESSIN (SVG), si la transformation a réussi ;\n"
    "               avec -d, --svg seul dessine chaque résultat dans DOSSIER/NOM.svg\n"
    "  --chord MM   gabarits en vraie grandeur, à la corde de MM millimètres (point ou virgule) ;\n"
    "               --svg dessine alors le gabarit à l'échelle\n"
    "  --dxf DXF    écrit aussi le gabarit dans DXF (DAO, découpe), avec --chord ;\n"
    "               avec -d, --dxf seul l'écrit dans DOSSIER/NOM.dxf\n"
    "  --pdf PDF    écrit aussi le gabarit à imprimer à 100 % dans PDF, avec --chord, sur autant\n"
    "               de feuilles qu'il faut ; avec -d, --pdf seul l'écrit dans DOSSIER/NOM.pdf\n"
    "  --paper FORMAT  feuilles du PDF : A4 (par défaut), A3 ou letter\n"
    "  --ribs AILE  les nervures du panneau que décrit le fichier d'aile AILE (TOML) :\n"
    "               --pdf à imprimer à 100 %, puis le plan ; --dxf et --svg imbriquées sur\n"
    "               les planches, pour la découpe ; --plan PLAN le plan seul (.pdf, .svg ou .dxf) ;\n"
    "               --clean nettoie d'abord les profils de l'aile\n"
    "  -h, --help   affiche cette aide\n"
    "  --version    affiche la version\n"
    "Code de sortie : 0 réussite, 1 transformation avec erreurs ou données vides,\n"
    "2 fichier illisible ou non enregistré, fichier d'aile incorrect, ou arguments incorrects.\n";
// The converter's rib sets: refusals of the command line, followed by the
// argument.
inline constexpr char ribsWithoutOption[] = "L'option --ribs ne va pas avec ";
inline constexpr char ribsWithoutFile[] = "Avec --ribs, pas d'autre fichier que ceux des options : ";
inline constexpr char badPlanExtension[] = "Le nom du plan doit finir par .pdf, .svg ou .dxf : ";
// After the findings of a wing's listing whose run --clean would mend (tabs,
// no-break spaces, notes after the points).
inline constexpr char cleanWouldHelp[] =
    "--clean nettoierait ce profil avant la transformation, comme « Nettoyer » dans les fenêtres";
// Ends every refusal of the command line.
inline constexpr char seeHelp[] = " ; voir normaprofil-cli --help";
// "L'option -o " + "demande un nom".
inline constexpr char theOption[] = "L'option ";
inline constexpr char asksForNumber[] = " demande un nombre";
inline constexpr char asksForName[] = " demande un nom";
inline constexpr char givenTwice[] = " est donnée deux fois";
inline constexpr char emptyValueAfter[] = "Valeur vide après l'option ";
inline constexpr char emptyNameAfter[] = "Nom vide après l'option ";
// Followed by the value, then by paperChoices.
inline constexpr char unknownPaper[] = "Format de papier inconnu : ";
inline constexpr char paperChoices[] = " (A4, A3 ou letter)";
inline constexpr char templatesNeedChord[] = "Les options --dxf et --pdf demandent la corde : --chord MM";
// "Les options -o et --svg nomment le même fichier".
inline constexpr char theOptions[] = "Les options ";
inline constexpr char optionsAnd[] = " et ";
inline constexpr char nameSameFile[] = " nomment le même fichier";
inline constexpr char emptyFileName[] = "Nom de fichier vide";
inline constexpr char unknownOption[] = "Option inconnue : ";
inline constexpr char outputAndFolder[] = "Les options -o et -d ne vont pas ensemble";
inline constexpr char folderNeedsFile[] = "L'option -d demande au moins un fichier";
inline constexpr char standardInputUnnamed[] = "L'entrée standard n'a pas de nom de fichier pour -d";
inline constexpr char oneFileWithoutFolder[] = "Un seul fichier sans l'option -d";
// Causes of an output refused: "même fichier que " + the other output.
inline constexpr char sameFileAs[] = "même fichier que ";
// A rib set's output that is one of the files it is read from: "c'est le
// fichier de l'aile aile.toml", "c'est le profil clarkx.dat de l'aile".
inline constexpr char isTheWingFile[] = "c'est le fichier de l'aile ";
inline constexpr char isAListing[] = "c'est le profil ";
inline constexpr char ofTheWing[] = " de l'aile";
inline constexpr char alreadyTheResult[] = "déjà celle du résultat";
inline constexpr char alreadyAnotherDrawing[] = "déjà celle d'un autre dessin";
// "DOSSIER/A.dat pour b/A.txt" (cause: "déjà écrit pour a/A.txt").
inline constexpr char outputFor[] = " pour ";
inline constexpr char alreadyWrittenFor[] = "déjà écrit pour ";
// "c'est l'entrée " + input + ", pas encore lue".
inline constexpr char isTheInput[] = "c'est l'entrée ";
inline constexpr char notYetRead[] = ", pas encore lue";
// "3 fichiers : 2 transformés, 1 avec erreurs, 1 illisible, 1 non enregistré".
inline constexpr char oneFile[] = "fichier";
inline constexpr char manyFiles[] = "fichiers";
inline constexpr char oneTransformed[] = "transformé";
inline constexpr char manyTransformed[] = "transformés";
inline constexpr char withComplaints[] = " avec erreurs";
inline constexpr char oneUnreadable[] = "illisible";
inline constexpr char manyUnreadable[] = "illisibles";
inline constexpr char oneUnsaved[] = "non enregistré";
inline constexpr char manyUnsaved[] = "non enregistrés";

// The window program's start, on its standard error.
inline constexpr char ignoredArgument[] = "argument ignoré";
inline constexpr char ignoredArguments[] = "arguments ignorés";
// "normaprofil : un seul fichier s'ouvre au démarrage ; argument ignoré : « b »".
inline constexpr char oneStartFile[] = "normaprofil : un seul fichier s'ouvre au démarrage ; ";
inline constexpr char quoteOpen[] = "« ";
inline constexpr char quoteClose[] = " »";
inline constexpr char noDisplay[] = "Aucun écran graphique n'est disponible (";
inline constexpr char platformWord[] = "plateforme « ";
inline constexpr char unavailable[] = " » indisponible";
inline constexpr char displayUnset[] = "DISPLAY n'est pas défini";
inline constexpr char doesNotAnswer[] = " ne répond pas";
inline constexpr char virtualDisplayAdvice[] = ") ; pour lancer normaprofil sur un écran virtuel : xvfb-run -a ";

}  // namespace normaprofil::texts

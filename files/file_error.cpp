#include "file_error.h"

#include <utility>

namespace normaprofil::files {
namespace {

std::string wordsOf(Cause cause, long systemCode) {
    switch (cause) {
    case Cause::none: return {};
    case Cause::permissionDenied: return "permission refus\u00E9e";
    case Cause::notFound: return "fichier ou dossier introuvable";
    case Cause::diskFull: return "disque plein";
    case Cause::quotaExceeded: return "quota de disque d\u00E9pass\u00E9";
    case Cause::tryAgain: return "ressource momentan\u00E9ment indisponible";
    case Cause::noDevice: return "p\u00E9riph\u00E9rique absent ou tube sans lecteur";
    case Cause::linkLoop: return "trop de liens symboliques";
    case Cause::nameTooLong: return "nom trop long";
    case Cause::readOnlyFileSystem: return "syst\u00E8me de fichiers en lecture seule";
    case Cause::fileBusy: return "fichier occup\u00E9";
    case Cause::isFolder: return "c'est un dossier";
    case Cause::notFolder: return "un \u00E9l\u00E9ment du chemin n'est pas un dossier";
    case Cause::fileTooLarge: return "fichier trop grand";
    case Cause::inputOutput: return "erreur d'entr\u00E9e-sortie";
    case Cause::tooManyOpenFiles: return "trop de fichiers ouverts";
    case Cause::outOfMemory: return "m\u00E9moire insuffisante";
    case Cause::pipeClosed: return "tube ferm\u00E9";
    case Cause::badDescriptor: return "descripteur de fichier invalide";
    case Cause::alreadyExists: return "le fichier existe d\u00E9j\u00E0";
    case Cause::resourceBusy: return "ressource occup\u00E9e";
    case Cause::notSupported: return "op\u00E9ration impossible sur ce fichier";
    case Cause::staleFile: return "fichier r\u00E9seau qui n'existe plus";
    case Cause::other: break;
    }
    return "erreur inattendue du syst\u00E8me, code " + std::to_string(systemCode);
}

// The converter's line: the short text, the file and the cause.
std::string detailed(Failure failure, const std::string& where, const std::string& words) {
    const std::string cause = words.empty() ? std::string() : " (" + words + ")";
    switch (failure) {
    case Failure::open: return "Ne peut ouvrir le fichier " + where + cause;
    case Failure::read: return "Erreur de lecture : " + where + cause;
    case Failure::tooLarge: return std::string(textTooLargeMessage) + (where.empty() ? "" : " : " + where);
    case Failure::create: return "Ne peut cr\u00E9er le fichier " + where + cause;
    case Failure::write: return "Erreur d'\u00E9criture dans le flux : " + where + cause;
    }
    return where + cause;
}

}  // namespace

std::string causeWords(Cause cause, long systemCode) { return wordsOf(cause, systemCode); }

FileError::FileError(Failure failure, std::string where, Cause cause, long systemCode)
    : FileError(failure, std::move(where), wordsOf(cause, systemCode)) {
    cause_ = cause;
}

FileError::FileError(Failure failure, std::string where, std::string causeWords)
    : std::runtime_error(detailed(failure, where, causeWords)),
      failure_(failure),
      cause_(Cause::none),
      where_(std::move(where)),
      causeWords_(std::move(causeWords)) {}

std::string FileError::message() const {
    switch (failure_) {
    case Failure::open: return "Ne peut ouvrir le fichier " + where_;
    case Failure::read: return "Erreur de lecture dans le flux";
    case Failure::tooLarge: return std::string(textTooLargeMessage);
    case Failure::create: return "Ne peut cr\u00E9er le fichier " + where_;
    case Failure::write: return "Erreur d'\u00E9criture dans le flux";
    }
    return what();
}

}  // namespace normaprofil::files

#include "french_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace normaprofil {

bool installFrenchTranslation(QCoreApplication& application, const QString& folder) {
    // That one file by its full name: a name without its folder or suffix
    // would let the translator fall back on other catalogues.
    const QString path = QDir(folder).filePath(QStringLiteral("qtbase_fr.qm"));
    if (!QFileInfo(path).isFile()) return false;
    auto* translator = new QTranslator(&application);
    if (!translator->load(path) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

bool installFrenchTranslation(QCoreApplication& application) {
    return installFrenchTranslation(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace normaprofil

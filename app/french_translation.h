#pragma once
// Qt's own French texts (file dialogs, message-box buttons, the text areas'
// context menus), so that the whole window speaks French whatever the
// system's language. Numbers still follow the regional settings.

class QCoreApplication;
class QString;

namespace normaprofil {

// Installs Qt's French translations found in `folder` into `application`.
// False, with nothing installed and nothing said, when they are missing or
// unreadable: Qt's own English texts then stand.
bool installFrenchTranslation(QCoreApplication& application, const QString& folder);

// The same from the folder where Qt's translations are installed.
bool installFrenchTranslation(QCoreApplication& application);

}  // namespace normaprofil

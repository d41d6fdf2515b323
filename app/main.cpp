// normaprofil: the window that turns an airfoil coordinate listing into a
// normalised ".dat" file.

#include <QApplication>
#include <iostream>

#include "desktop.h"
#include "display_check.h"
#include "file_io.h"
#include "form1.h"
#include "french_translation.h"
#include "start_file.h"

int main(int argc, char* argv[]) {
    // Before Qt opens its first file.
    normaprofil::files::holdStandardStreams();
    normaprofil::beginDisplayCheck(argv[0]);
    QApplication application(argc, argv);
    normaprofil::endDisplayCheck();
    normaprofil::installFrenchTranslation(application);
    normaprofil::QtDesktop desktop;
    // The main window: the form TForm1 of form1.ui, with the data area Memo1.
    normaprofil::TForm1 Form1(desktop);
    Form1.show();
    normaprofil::openStartFile(Form1, QCoreApplication::arguments(), std::cerr);
    application.exec();
    return 0;
}

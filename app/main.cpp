// normaprofil: the window that turns an airfoil coordinate listing into a
// normalised ".dat" file.

#include <QApplication>

#include "desktop.h"
#include "display_check.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    normaprofil::beginDisplayCheck();
    QApplication application(argc, argv);
    normaprofil::endDisplayCheck();
    normaprofil::QtDesktop desktop;
    normaprofil::TForm1 Form1(desktop);
    Form1.show();
    application.exec();
    return 0;
}

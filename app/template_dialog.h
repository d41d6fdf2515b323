#pragma once
// "Gabarit…": the dialog of the preview window that saves the profile's
// template at true scale (PDF, SVG or DXF, by the file's extension) or
// prints it at 1:1 over as many sheets as it takes. The files come from the
// converter's writers, the print from the same sheets.

#include <QDialog>
#include <string>

#include "desktop.h"
#include "profile_template.h"

class QComboBox;
class QLineEdit;
class QPainter;
class QPrinter;
class QPushButton;

namespace normaprofil {

// What the dialog asks, kept by the preview window while the program runs.
struct TemplateSettings {
    double chord = 200;  // mm
    Paper paper = Paper::a4;
};

// Paints one sheet at 1:1 on a painter whose device shows `dotsPerMm` dots
// a millimetre, its origin at the paper's top left corner.
void paintSheet(QPainter& painter, const ProfileTemplate& tmpl, const SheetLayout& layout, const Sheet& sheet,
                double dotsPerMm);

// Prints every sheet of the layout on `printer`, set to its paper and
// orientation, the whole page addressable.
void printSheets(QPrinter& printer, const ProfileTemplate& tmpl, const SheetLayout& layout, Paper paper);

class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    // The template of `shape`, named `name` (code page 1252); `settings`
    // must outlive the dialog, which updates it.
    TemplateDialog(Desktop& desktop, ProfileShape shape, std::string name, TemplateSettings& settings,
                   QWidget* parent);

    QLineEdit& chordEdit() { return *chord_; }
    QComboBox& paperBox() { return *paper_; }
    QPushButton& saveButton() { return *save_; }
    QPushButton& printButton() { return *print_; }

    void save();
    void print();

private:
    // The template at the chord typed; throws CommandError.
    ProfileTemplate currentTemplate();

    Desktop& desktop_;
    ProfileShape shape_;
    std::string name_;
    TemplateSettings& settings_;
    FileDialog saveDialog_;
    QLineEdit* chord_;
    QComboBox* paper_;
    QPushButton* save_;
    QPushButton* print_;
};

}  // namespace normaprofil

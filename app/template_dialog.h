#pragma once
// "Gabarit…": the dialog of the preview window, the Qt front end of the
// template commands: the chord and the paper, "Enregistrer…" and
// "Imprimer…", which prints the commands' sheets at 1:1 (sheet_printer.h).

#include <QDialog>
#include <string>

#include "desktop.h"
#include "profile_template.h"
#include "template_commands.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace normaprofil {

// What "Gabarit…" needs of the main window: its template commands, and the
// desktop for the print dialog. Both outlive the window.
struct TemplateAccess {
    window::TemplateCommands& commands;
    Desktop& desktop;
};

class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    // The template of `shape`, named `name` (code page 1252), opened on the
    // commands' settings.
    TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name, QWidget* parent);

    QLineEdit& chordEdit() { return *chord_; }
    QComboBox& paperBox() { return *paper_; }
    QPushButton& saveButton() { return *save_; }
    QPushButton& printButton() { return *print_; }
    // What is wrong with the chord typed, under it; empty when it is right.
    QLabel& chordMessage() { return *message_; }

    void save();
    void print();

private:
    std::string chordText() const;
    Paper paper() const;
    // Tints the chord's field and says what is wrong with it, as "Nervures…" shows a field.
    void showChord();

    TemplateAccess access_;
    ProfileShape shape_;
    std::string name_;
    QLineEdit* chord_;
    QLabel* message_;
    QComboBox* paper_;
    QPushButton* save_;
    QPushButton* print_;
};

}  // namespace normaprofil

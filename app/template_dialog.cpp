/*
 * Builds "Gabarit…": a chord field filled with the settings' chord in French millimetres, a paper
 * box listing paperChoices at the settings' paper, a red message line and three buttons. Each edit
 * of the chord, and Enter, runs showChord, which only tints and explains and stores nothing. Save
 * and print pass the shape, the name, the raw chord text and the chosen paper to the commands, so
 * a chord that showChord flags still reaches them. Print makes a QtSheetPrinter that lives for
 * that one click.
 */
#include "template_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "french_texts.h"
#include "memo_text.h"
#include "rib_dialog_layout.h"
#include "sheet_printer.h"

namespace normaprofil {
namespace {

const QString dialogTitle = QString::fromUtf8(texts::templateTitle);

}  // namespace

TemplateDialog::TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name, QWidget* parent)
    : QDialog(parent), access_(access), shape_(std::move(shape)), name_(std::move(name)) {
    setWindowTitle(dialogTitle);
    const window::TemplateSettings& settings = access_.commands.settings;
    chord_ = new QLineEdit(QString::fromStdString(frenchMillimetres(settings.chord)), this);
    paper_ = new QComboBox(this);
    for (const window::PaperChoice& choice : window::paperChoices) paper_->addItem(QString::fromLatin1(choice.label));
    paper_->setCurrentIndex(static_cast<int>(window::paperIndex(settings.paper)));
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(texts::chordLabel), chord_);
    form->addRow(QString::fromUtf8(texts::paperLabel), paper_);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setStyleSheet(QStringLiteral("color: #c0392b"));
    // Two lines kept for it, so that nothing moves when it comes.
    message_->setMinimumHeight(2 * message_->fontMetrics().lineSpacing());
    // At half the width of the bad-chord message, that message wraps onto about the two lines kept
    // for it.
    message_->setMinimumWidth(message_->fontMetrics().horizontalAdvance(QString::fromUtf8(texts::badChord)) / 2);
    form->addRow(message_);
    connect(chord_, &QLineEdit::textEdited, this, &TemplateDialog::showChord);
    // Enter checks the chord, as a field of "Nervures…" computes: it saves nothing.
    connect(chord_, &QLineEdit::returnPressed, this, &TemplateDialog::showChord);
    auto* buttons = new QDialogButtonBox(this);
    // The letters of the rib dialog's buttons of the same names.
    save_ = buttons->addButton(QString::fromStdString(window::withAccelerator(texts::templateSaveButton, 'E')),
                               QDialogButtonBox::ActionRole);
    print_ = buttons->addButton(QString::fromStdString(window::withAccelerator(texts::templatePrintButton, 'I')),
                                QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromStdString(window::withAccelerator(texts::closeButton, 'F')),
                                            QDialogButtonBox::RejectRole);
    // No button is a default, so Enter in the chord field only runs showChord and never saves,
    // prints or closes.
    for (QPushButton* button : {save_, print_, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(save_, &QPushButton::clicked, this, &TemplateDialog::save);
    connect(print_, &QPushButton::clicked, this, &TemplateDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::string TemplateDialog::chordText() const { return chord_->text().toStdString(); }

void TemplateDialog::showChord() {
    const std::string error = window::chordError(chordText());
    QPalette palette = chord_->palette();
    // An empty error brings back the style's standard base colour; any error tints the field light
    // red.
    palette.setColor(QPalette::Base, error.empty() ? chord_->style()->standardPalette().color(QPalette::Base)
                                                   : QColor(0xff, 0xd6, 0xd6));
    chord_->setPalette(palette);
    chord_->setToolTip(QString::fromStdString(error));
    message_->setText(QString::fromStdString(error));
}

Paper TemplateDialog::paper() const {
    // currentIndex() is -1 when nothing is selected; std::max turns that into the first choice.
    return window::paperChoices[static_cast<std::size_t>(std::max(0, paper_->currentIndex()))].paper;
}

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, chordText(), paper()); }

void TemplateDialog::print() {
    // The printer exists only for this click, and the commands use it within printClick.
    QtSheetPrinter printer(access_.desktop, this);
    access_.commands.printClick(shape_, name_, chordText(), paper(), printer);
}

}  // namespace normaprofil

#include "template_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "french_texts.h"
#include "memo_text.h"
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
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QString::fromUtf8(texts::templateSaveButton), QDialogButtonBox::ActionRole);
    print_ = buttons->addButton(QString::fromUtf8(texts::templatePrintButton), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromUtf8(texts::closeButton), QDialogButtonBox::RejectRole);
    connect(save_, &QPushButton::clicked, this, &TemplateDialog::save);
    connect(print_, &QPushButton::clicked, this, &TemplateDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::string TemplateDialog::chordText() const { return chord_->text().toStdString(); }

Paper TemplateDialog::paper() const {
    return window::paperChoices[static_cast<std::size_t>(std::max(0, paper_->currentIndex()))].paper;
}

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, chordText(), paper()); }

void TemplateDialog::print() {
    QtSheetPrinter printer(access_.desktop, this);
    access_.commands.printClick(shape_, name_, chordText(), paper(), printer);
}

}  // namespace normaprofil

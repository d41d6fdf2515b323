#include "desktop.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>

namespace normaprofil {

std::optional<QString> QtDesktop::runFileDialog(QWidget* owner, const FileDialogSettings& settings,
                                                const QString& offered) {
    QFileDialog dialog(owner);
    const bool save = settings.kind == FileDialogSettings::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name of a file that does not exist is accepted: reading it then fails
    // with its own message.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filter list shows the description alone; the patterns, which Qt
    // reads from the last parentheses, stay hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // "Enregistrer" replaces a file without a question; the dialogs' saves ask.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    // Qt's own dialog, which speaks the program's French: a desktop's native
    // one would follow the system's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QString patterns = QString::fromStdString(settings.filterPatterns);
    patterns.replace(u';', u' ');
    dialog.setNameFilter(QString::fromStdString(settings.filterDescription) + QStringLiteral(" (") + patterns + u')');
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultExtension));
    if (!offered.isEmpty()) dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

void QtDesktop::showMessage(QWidget* owner, const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    owner);
    // A path may hold '<' or '&': the message is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

window::Answer QtDesktop::askQuestion(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return window::Answer::yes;
    case QMessageBox::No: return window::Answer::no;
    default: break;
    }
    return window::Answer::cancel;
}

std::optional<QString> QtDesktop::clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text();
}

bool Desktop::runPrintDialog(QWidget*, QPrinter&) { return false; }

bool QtDesktop::runPrintDialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace normaprofil

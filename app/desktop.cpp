#include "desktop.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>

namespace normaprofil {

// A path from a dialog as the file layer takes it.
std::string filePath(const QString& path) {
#ifdef Q_OS_WIN
    // UTF-8, which the layer turns into UTF-16: the ANSI code page that
    // encodeName() gives there cannot hold every name.
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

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
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog, which speaks the program's French: a desktop's native
    // one would follow the system's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QString patterns = settings.filterPatterns;
    patterns.replace(u';', u' ');
    dialog.setNameFilter(settings.filterDescription + QStringLiteral(" (") + patterns + u')');
    dialog.setDefaultSuffix(settings.defaultExtension);
    if (!offered.isEmpty()) dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

void QtDesktop::showMessage(QWidget* owner, const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok, owner);
    // A path may hold '<' or '&': the message is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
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

QString QtDesktop::decimalPoint() { return QLocale::system().decimalPoint(); }

bool FileDialog::execute(Desktop& desktop, QWidget* owner) {
    std::optional<QString> chosen = desktop.runFileDialog(owner, settings_, fileName_);
    if (!chosen) return false;
    fileName_ = std::move(*chosen);
    return true;
}

}  // namespace normaprofil

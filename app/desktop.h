#pragma once
// What the window asks of the desktop: file dialogs, message boxes, the
// clipboard and the regional settings. The program uses the real ones
// (QtDesktop); tests put a scripted one in their place so that nothing
// blocks.

#include <QString>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace normaprofil {

// The stored settings of a file dialog.
struct FileDialogSettings {
    enum class Kind { Open, Save };
    Kind kind;
    QString filterDescription;  // what the filter list shows
    QString filterPatterns;     // patterns separated by ';', such as "*.txt;*.dat"
    QString defaultExtension;   // without its point; added to a name typed without one
};

class Desktop {
public:
    enum class Icon { None, Stop };

    virtual ~Desktop() = default;
    // Runs a file dialog modally over `owner`, offering `offered` (empty the
    // first time). The chosen file's full path, or nothing when the dialog was
    // cancelled or failed.
    virtual std::optional<QString> runFileDialog(QWidget* owner, const FileDialogSettings& settings,
                                                 const QString& offered) = 0;
    // A modal box with one OK button, which also answers Enter and Escape.
    virtual void showMessage(QWidget* owner, const QString& caption, const QString& text, Icon icon) = 0;
    // The clipboard's plain text, or nothing when it holds no text.
    virtual std::optional<QString> clipboardText() = 0;
    // Runs the print dialog modally over `owner` for `printer`; true when
    // the user asked to print. A desktop without one never prints.
    virtual bool runPrintDialog(QWidget* owner, QPrinter& printer);
    // The decimal separator of the regional settings, as the system gives it.
    virtual QString decimalPoint() = 0;
};

// The desktop of the running program.
class QtDesktop final : public Desktop {
public:
    std::optional<QString> runFileDialog(QWidget* owner, const FileDialogSettings& settings,
                                         const QString& offered) override;
    void showMessage(QWidget* owner, const QString& caption, const QString& text, Icon icon) override;
    std::optional<QString> clipboardText() override;
    bool runPrintDialog(QWidget* owner, QPrinter& printer) override;
    QString decimalPoint() override;
};

// A path from a dialog as the file layer takes it.
std::string filePath(const QString& path);

// A file dialog of the window: its settings and the file last chosen in it,
// which it offers the next time.
class FileDialog {
public:
    explicit FileDialog(FileDialogSettings settings) : settings_(std::move(settings)) {}
    // True when the user chose a file; fileName() is then its full path.
    bool execute(Desktop& desktop, QWidget* owner);
    const QString& fileName() const { return fileName_; }
    // The file to offer next time, as if it had been chosen.
    void setFileName(QString fileName) { fileName_ = std::move(fileName); }
    const FileDialogSettings& settings() const { return settings_; }

private:
    FileDialogSettings settings_;
    QString fileName_;
};

}  // namespace normaprofil

#pragma once
// What the window asks of the desktop: file dialogs, message boxes and the
// clipboard. The program uses the real ones (QtDesktop); tests put a
// scripted one in their place so that nothing blocks.

#include <QString>
#include <optional>

#include "port.h"

class QPrinter;
class QWidget;

namespace normaprofil {

using window::FileDialogSettings;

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
    // A modal box asking `text` with "Oui", "Non" and "Annuler" ("Oui" the
    // default, Escape for "Annuler").
    virtual window::Answer askQuestion(QWidget* owner, const QString& caption, const QString& text) = 0;
    // The clipboard's plain text, or nothing when it holds no text.
    virtual std::optional<QString> clipboardText() = 0;
    // Runs the print dialog modally over `owner` for `printer`; true when
    // the user asked to print. A desktop without one never prints.
    virtual bool runPrintDialog(QWidget* owner, QPrinter& printer);
};

// The desktop of the running program.
class QtDesktop final : public Desktop {
public:
    std::optional<QString> runFileDialog(QWidget* owner, const FileDialogSettings& settings,
                                         const QString& offered) override;
    void showMessage(QWidget* owner, const QString& caption, const QString& text, Icon icon) override;
    window::Answer askQuestion(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> clipboardText() override;
    bool runPrintDialog(QWidget* owner, QPrinter& printer) override;
};

}  // namespace normaprofil

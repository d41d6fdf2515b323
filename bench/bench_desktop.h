#pragma once
// A desktop for the Qt window's benchmarks: every file dialog chooses the
// same file; nothing else is asked, and a message box is said on standard
// error.

#include <QString>
#include <cstdio>
#include <optional>

#include "desktop.h"

namespace normaprofil::bench {

class OneFileDesktop final : public Desktop {
public:
    explicit OneFileDesktop(QString file) : file_(std::move(file)) {}
    std::optional<QString> runFileDialog(QWidget*, const FileDialogSettings&, const QString&) override { return file_; }
    void showMessage(QWidget*, const QString&, const QString& text, Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    window::Answer askQuestion(QWidget*, const QString&, const QString&) override { return window::Answer::no; }
    std::optional<QString> clipboardText() override { return std::nullopt; }

private:
    QString file_;
};

}  // namespace normaprofil::bench

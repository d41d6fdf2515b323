#pragma once
// A desktop whose dialogs answer from a script and whose message boxes are
// recorded, so that window tests never block.

#include <QPrinter>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "desktop.h"

namespace normaprofil::testing {

class FakeDesktop final : public Desktop {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
    };
    struct DialogRun {
        FileDialogSettings settings;
        QString offered;
    };

    // Answers of the coming dialogs, in order; nothing stands for Cancel.
    std::deque<std::optional<QString>> dialogAnswers;
    std::vector<DialogRun> dialogRuns;
    std::vector<Message> messages;
    std::optional<QString> clipboard;
    // Answers of the coming questions, in order; none left answers Annuler.
    std::deque<window::Answer> questionAnswers;
    std::vector<QString> questions;
    // Answers of the coming print dialogs, in order; nothing stands for
    // Cancel, a path prints to that PDF file.
    std::deque<std::optional<QString>> printAnswers;
    int printDialogRuns = 0;

    std::optional<QString> runFileDialog(QWidget*, const FileDialogSettings& settings,
                                         const QString& offered) override {
        dialogRuns.push_back({settings, offered});
        if (dialogAnswers.empty()) return std::nullopt;
        const bool chosen = dialogAnswers.front().has_value();
        const QString answer = chosen ? *dialogAnswers.front() : QString();
        dialogAnswers.pop_front();
        if (!chosen) return std::nullopt;
        return answer;
    }
    void showMessage(QWidget*, const QString& caption, const QString& text, Icon icon) override {
        messages.push_back({caption, text, icon});
    }
    window::Answer askQuestion(QWidget*, const QString&, const QString& text) override {
        questions.push_back(text);
        if (questionAnswers.empty()) return window::Answer::cancel;
        const window::Answer answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<QString> clipboardText() override { return clipboard; }
    bool runPrintDialog(QWidget*, QPrinter& printer) override {
        ++printDialogRuns;
        if (printAnswers.empty() || !printAnswers.front()) {
            if (!printAnswers.empty()) printAnswers.pop_front();
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printAnswers.front());
        printAnswers.pop_front();
        return true;
    }
};

}  // namespace normaprofil::testing

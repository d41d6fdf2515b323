#pragma once
// A front end for the window commands whose dialogs answer from a script and
// whose every request is recorded, so that the commands run without a
// display.

#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "port.h"

namespace normaprofil::testing {

class ScriptedPort final : public window::Port {
public:
    struct DialogRun {
        window::FileDialogSettings settings;
        std::string offered;
        bool busy;
    };
    struct Message {
        std::string caption;
        std::string text;
        window::MessageIcon icon;
        bool busy;
    };

    // The areas as a fresh window has them.
    std::string memo1 = "\r\n";
    std::string memo2 = "Diagnostics\r\n";
    bool save = false;
    // Answers of the coming dialogs, in order; nothing stands for Cancel.
    std::deque<std::optional<std::string>> dialogAnswers;
    std::optional<std::string> clipboard;
    // Answers of the coming questions, in order; none left answers Annuler.
    std::deque<window::Answer> questionAnswers;
    std::vector<std::string> questions;
    // Reading an area fails as when memory runs out.
    bool memoryRunsOut = false;

    std::vector<DialogRun> dialogs;
    std::vector<Message> messages;
    // What the commands asked of the areas, the button and the window, in
    // order: "set Memo1", "top Memo1", "line Memo2 3", "save on", "busy",
    // "idle", "close".
    std::vector<std::string> events;
    bool busy = false;

    std::string memoText(window::Memo memo) override {
        if (memoryRunsOut) throw std::bad_alloc();
        return area(memo);
    }
    void setMemoText(window::Memo memo, std::string_view text) override {
        area(memo) = text;
        events.push_back("set " + name(memo));
    }
    void scrollMemoToTop(window::Memo memo) override { events.push_back("top " + name(memo)); }
    void showMemoLine(window::Memo memo, std::size_t line) override {
        events.push_back("line " + name(memo) + " " + std::to_string(line));
    }
    void setSaveEnabled(bool enabled) override {
        save = enabled;
        events.push_back(enabled ? "save on" : "save off");
    }
    bool saveEnabled() override { return save; }
    std::optional<std::string> runFileDialog(const window::FileDialogSettings& settings,
                                             const std::string& offered) override {
        dialogs.push_back({settings, offered, busy});
        events.push_back("dialog");
        if (dialogAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    void showMessage(std::string_view caption, std::string_view text, window::MessageIcon icon) override {
        messages.push_back({std::string(caption), std::string(text), icon, busy});
        events.push_back("message");
    }
    window::Answer askQuestion(std::string_view, std::string_view text) override {
        questions.emplace_back(text);
        events.push_back("question");
        if (questionAnswers.empty()) return window::Answer::cancel;
        const window::Answer answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> clipboardText() override { return clipboard; }
    void setBusy(bool on) override {
        busy = on;
        events.push_back(on ? "busy" : "idle");
    }
    void closeWindow() override { events.push_back("close"); }

private:
    std::string& area(window::Memo memo) { return memo == window::Memo::Memo1 ? memo1 : memo2; }
    static std::string name(window::Memo memo) { return memo == window::Memo::Memo1 ? "Memo1" : "Memo2"; }
};

}  // namespace normaprofil::testing

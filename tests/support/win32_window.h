#pragma once
// For the Win32 window's in-process tests: a desktop whose dialogs, boxes,
// clipboard and print dialog answer from a script, and the message pump
// and keys that drive the window as the message loop and a user would.

// First: the other Windows headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop.h"
#include "form1.h"
#include "sheet_printer.h"
#include "support/scratch_folder.h"
#include "wide_text.h"

namespace normaprofil::testing {

class ScriptedDesktop final : public win32::Desktop {
public:
    struct DialogRun {
        window::FileDialogSettings settings;
        std::string offered;
        HWND owner;
    };
    struct Message {
        std::string caption;
        std::string text;
        window::MessageIcon icon;
        HWND owner;
    };
    struct PrintRun {
        Paper paper;
        bool landscape;
        HWND owner;
    };
    // A print dialog's answer: the printer and the file to print to.
    struct PrintAnswer {
        std::wstring printer;
        std::wstring output;
    };

    // Answers of the coming dialogs, in order; nothing stands for Cancel.
    std::deque<std::optional<std::string>> answers;
    std::deque<std::optional<PrintAnswer>> printAnswers;
    std::vector<DialogRun> dialogRuns;
    std::vector<Message> messages;
    std::vector<PrintRun> printRuns;
    std::optional<std::wstring> clipboard;
    // Answers of the coming questions, in order; none left answers Cancel.
    std::deque<window::Answer> questionAnswers;
    std::vector<std::string> questions;

    std::optional<std::string> runFileDialog(HWND owner, const window::FileDialogSettings& settings,
                                             const std::string& offered) override {
        dialogRuns.push_back({settings, offered, owner});
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(HWND owner, std::string_view caption, std::string_view text, window::MessageIcon icon) override {
        messages.push_back({std::string(caption), std::string(text), icon, owner});
    }
    window::Answer askQuestion(HWND, std::string_view, std::string_view text) override {
        questions.emplace_back(text);
        if (questionAnswers.empty()) return window::Answer::cancel;
        const window::Answer answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<std::wstring> clipboardText(HWND) override { return clipboard; }
    std::optional<win32::PrintTarget> runPrintDialog(HWND owner, Paper paper, bool landscape) override {
        printRuns.push_back({paper, landscape, owner});
        if (printAnswers.empty() || !printAnswers.front()) {
            if (!printAnswers.empty()) printAnswers.pop_front();
            return std::nullopt;
        }
        const PrintAnswer answer = *printAnswers.front();
        printAnswers.pop_front();
        return win32::openPrinter(answer.printer, nullptr, paper, landscape, answer.output);
    }
};

inline std::string programPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return win32::utf8Text(path);
}

inline std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Hands the queued messages to the window as the message loop does, for at
// least `ms` milliseconds.
inline void pump(HWND window, DWORD ms = 0) {
    const DWORD start = GetTickCount();
    do {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;  // posted when a test's window closes
            win32::dispatchMessage(window, message);
        }
        if (ms > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

// A key pressed and released on the control that has the focus.
inline void pressKey(HWND window, WPARAM key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    pump(window);
}

// A control's place in its parent's client area.
inline RECT clientRectOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The main window as the program creates it, on the scripted desktop, with
// a scratch folder of the test's own.
class Win32WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { win32::registerWindowClasses(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        window = form.create(SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pump(window);
    }

    HWND control(win32::ControlId id) const { return form.control(id); }
    std::string data() { return form.memoText(window::Memo::Memo1); }
    std::string diagnostics() { return form.memoText(window::Memo::Memo2); }
    void click(win32::ControlId id) {
        SendMessageW(control(id), BM_CLICK, 0, 0);
        pump(window);
    }

    ScriptedDesktop desktop;
    win32::TForm1 form{GetModuleHandleW(nullptr), desktop, programPath()};
    HWND window = nullptr;
    ScratchFolder scratch{"win32"};
    const std::filesystem::path temporary = scratch.path();
};

}  // namespace normaprofil::testing

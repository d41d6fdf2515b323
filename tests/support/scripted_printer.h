#pragma once
// A printer for the window commands that says what they asked of it, keeps
// the pages as a printer draws them, and prints nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_run.h"
#include "sheet_drawing.h"
#include "support/scripted_port.h"

namespace normaprofil::testing {

class ScriptedPrinter final : public window::SheetPrinter {
public:
    explicit ScriptedPrinter(ScriptedPort& port) : port_(port) {}

    bool answer = true;  // the print dialog's
    bool fails = false;
    std::optional<Paper> paper;
    bool landscape = false;
    std::string name;
    std::optional<std::vector<window::PageDrawing>> printed;
    double width = 0, height = 0;

    bool choosePrinter(Paper p, bool l, std::string_view n) override {
        port_.events.push_back(port_.busy ? "print dialog (busy)" : "print dialog");
        paper = p;
        landscape = l;
        name = n;
        return answer;
    }
    void printPages(const std::vector<PdfPage>& pages, double w, double h) override {
        port_.events.push_back(port_.busy ? "print (busy)" : "print");
        if (fails) throw window::CommandError("L'impression a \u00E9chou\u00E9");
        printed.emplace();
        for (const PdfPage& page : pages) printed->push_back(window::pageDrawing(page, w, h));
        width = w;
        height = h;
    }

private:
    ScriptedPort& port_;
};

}  // namespace normaprofil::testing

// "Gabarit…" in the Win32 preview, driven with window messages: its
// controls and tab order, saves whose bytes are the converter's for the
// same chord and paper, a wrong chord, cancel at every dialog, a sheet
// painted at 1:1 at a device's resolution, and a print to a file through
// Wine's PostScript printer.

// First: the other Windows headers build on it.
#include <windows.h>

#include <winspool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_io.h"
#include "form1.h"
#include "preview.h"
#include "sheet_drawing.h"
#include "sheet_printer.h"
#include "support/test_files.h"
#include "support/win32_tools.h"
#include "support/win32_window.h"
#include "template_dialog.h"
#include "template_writers.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

namespace fs = std::filesystem;
using normaprofil::testing::readFile;
using testing::filePrinter;
using testing::pressKey;
using testing::pump;
using testing::quoted;
using testing::runConverter;
using testing::windowText;

const fs::path listing = fs::path(NORMAPROFIL_AIRFOILS_DIR) / "leading-edge" / "goe257.dat";
const fs::path transformedListing =
    fs::path(NORMAPROFIL_AIRFOILS_DIR).parent_path() / "golden" / "leading-edge-clarkw.dat";

// The longest run of dark pixels in a row of a 32-bit top-down bitmap, and
// where the first such run starts.
struct DarkRun {
    int length = 0;
    int left = -1;
};
DarkRun longestDarkRun(const std::uint32_t* pixels, int width, int height) {
    DarkRun longest;
    for (int y = 0; y < height; ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const bool dark = ((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64;
            run = dark ? run + 1 : 0;
            if (run > longest.length) longest = {run, x - run + 1};
        }
    }
    return longest;
}

class Win32TemplateDialog : public testing::Win32WindowTest {
protected:
    // A real listing read and transformed, its preview open, and "Gabarit…" clicked.
    void openDialog() {
        desktop.answers.push_back(listing.string());
        click(Btlec);
        click(Btverif);
        form.openPreview();
        pump(window);
        ASSERT_NE(form.preview(), nullptr);
        preview = form.preview()->handle();
        ASSERT_NE(form.preview()->templateButton(), nullptr);
        SendMessageW(form.preview()->templateButton(), BM_CLICK, 0, 0);
        pump(window);
        dialog = form.preview()->templateDialog();
        ASSERT_NE(dialog, nullptr);
    }
    HWND item(int id) const { return dialog->item(id); }
    void clickItem(int id) {
        SendMessageW(item(id), BM_CLICK, 0, 0);
        pump(window);
    }
    void type(const wchar_t* chord) { SetWindowTextW(item(TemplateDialog::chordEdit), chord); }
    void choosePaper(Paper paper) {
        SendMessageW(item(TemplateDialog::paperList), CB_SETCURSEL, window::paperIndex(paper), 0);
    }
    bool isOpen() const { return form.preview()->templateDialog() != nullptr; }
    std::string path(const char* name) const { return (temporary / name).string(); }

    HWND preview = nullptr;
    TemplateDialog* dialog = nullptr;
};

TEST_F(Win32TemplateDialog, OpensOverThePreviewWithItsControlsInTabOrder) {
    openDialog();
    HWND box = dialog->handle();
    EXPECT_EQ(windowText(box), L"Gabarit");
    EXPECT_EQ(GetWindow(box, GW_OWNER), preview);
    EXPECT_FALSE(IsWindowEnabled(preview)) << "window-modal";
    EXPECT_FALSE(IsWindowEnabled(window));

    // Its controls in the order of creation, which is the tab order.
    std::vector<std::wstring> texts;
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) texts.push_back(windowText(c));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Corde (mm) :", L"200", L"Papier :", L"A4", L"", L"&Enregistrer\u2026",
                                                L"&Imprimer\u2026", L"&Fermer"}));
    HWND papers = item(TemplateDialog::paperList);
    ASSERT_EQ(SendMessageW(papers, CB_GETCOUNT, 0, 0), 3);
    std::vector<std::wstring> names;
    for (int i = 0; i < 3; ++i) {
        wchar_t name[16] = {};
        SendMessageW(papers, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A4", L"A3", L"Letter"}));

    EXPECT_EQ(GetFocus(), item(TemplateDialog::chordEdit));
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        pressKey(window, VK_TAB);
        order.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(order,
              (std::vector<int>{TemplateDialog::paperList, TemplateDialog::saveButton, TemplateDialog::printButton,
                                TemplateDialog::closeButton, TemplateDialog::chordEdit}));

    // Escape closes it, and the windows under it take input again.
    pressKey(window, VK_ESCAPE);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(preview));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Win32TemplateDialog, SavesTheConvertersFilesByTheNamesExtension) {
    openDialog();
    type(L"187,5");
    choosePaper(Paper::a3);
    desktop.answers = {path("t.pdf"), path("t.SVG"), path("t.dxf")};
    for (int i = 0; i < 3; ++i) clickItem(TemplateDialog::saveButton);
    ASSERT_EQ(desktop.dialogRuns.size(), 4u);  // "Lecture"'s, then the three
    EXPECT_EQ(desktop.dialogRuns[1].settings.filterPatterns, "*.pdf;*.svg;*.dxf");
    EXPECT_EQ(desktop.dialogRuns[1].owner, dialog->handle()) << "the file dialog over the template dialog";
    EXPECT_EQ(desktop.dialogRuns[3].offered, path("t.SVG"));
    EXPECT_TRUE(desktop.messages.empty());

    ASSERT_EQ(runConverter(L"--chord 187,5 --paper A3 --pdf " + quoted(temporary / "c.pdf") + L" --svg " +
                           quoted(temporary / "c.svg") + L" --dxf " + quoted(temporary / "c.dxf") + L" -o " +
                           quoted(temporary / "c.dat") + L" " + quoted(listing)),
              0u);
    EXPECT_EQ(readFile(temporary / "t.pdf"), readFile(temporary / "c.pdf"));
    EXPECT_EQ(readFile(temporary / "t.SVG"), readFile(temporary / "c.svg"));
    EXPECT_EQ(readFile(temporary / "t.dxf"), readFile(temporary / "c.dxf"));

    // Enter checks the chord, as in "Nervures…": it saves nothing. The
    // dialog keeps its settings when it opens again.
    SetFocus(item(TemplateDialog::chordEdit));
    pressKey(window, VK_RETURN);
    EXPECT_EQ(desktop.dialogRuns.size(), 4u);
    EXPECT_TRUE(isOpen());
    clickItem(TemplateDialog::closeButton);
    EXPECT_FALSE(isOpen());
    SendMessageW(form.preview()->templateButton(), BM_CLICK, 0, 0);
    pump(window);
    dialog = form.preview()->templateDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(item(TemplateDialog::chordEdit)), L"187,5");
    EXPECT_EQ(windowText(item(TemplateDialog::paperList)), L"A3");
}

TEST_F(Win32TemplateDialog, RefusesAWrongChordBeforeAnyDialog) {
    openDialog();
    type(L"deux cents");
    clickItem(TemplateDialog::saveButton);
    clickItem(TemplateDialog::printButton);
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text,
              "La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : deux cents.");
    // The field says so where it is typed, as a field of "Nervures…" does.
    EXPECT_EQ(windowText(item(TemplateDialog::chordMessage)),
              L"La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : deux cents");
    EXPECT_EQ(desktop.messages[0].icon, window::MessageIcon::Stop);
    EXPECT_EQ(desktop.messages[0].owner, dialog->handle());
    EXPECT_EQ(desktop.dialogRuns.size(), 1u) << "only Lecture's";
    EXPECT_TRUE(desktop.printRuns.empty());
}

TEST_F(Win32TemplateDialog, CancelAtEveryDialogLeavesNothing) {
    openDialog();
    type(L"600");
    desktop.answers = {std::nullopt};
    clickItem(TemplateDialog::saveButton);
    desktop.printAnswers = {std::nullopt};
    clickItem(TemplateDialog::printButton);
    EXPECT_TRUE(fs::is_empty(temporary));
    EXPECT_TRUE(desktop.messages.empty());
    // The print dialog opened over the template dialog, on the sheets' paper.
    ASSERT_EQ(desktop.printRuns.size(), 1u);
    EXPECT_EQ(desktop.printRuns[0].paper, Paper::a4);
    EXPECT_TRUE(desktop.printRuns[0].landscape);
    EXPECT_EQ(desktop.printRuns[0].owner, dialog->handle());
    EXPECT_TRUE(isOpen());

    // The close box closes it as "Fermer" does.
    SendMessageW(dialog->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    pump(window);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(IsWindowEnabled(preview));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(IsWindow(window));
}

// A 600 mm chord on A4 at 254 dots an inch: the 100 mm bar of the first
// sheet is 1,000 dots long, where the sheet puts it less the device's
// offset from the paper's corner.
TEST(Win32SheetPainting, PaintsASheetAtOneToOneAtTheDevicesResolution) {
    const ProfileShape shape = readProfile(files::loadListing(transformedListing.string()));
    const ProfileTemplate tmpl = makeTemplate(shape, "CLARK W", 600);
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    ASSERT_GT(layout.sheets.size(), 1u);
    const Sheet& first = layout.sheets.front();
    const int width = static_cast<int>(layout.width * 10);
    const int height = static_cast<int>(layout.height * 10);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ before = SelectObject(dc, bitmap);
    for (const DeviceFrame frame : {DeviceFrame{254, 254, 0, 0}, DeviceFrame{254, 254, 60, 40}}) {
        SCOPED_TRACE(frame.offsetX);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        paintPage(dc, frame, window::pageDrawing(templatePages(tmpl, layout).front(), layout.width, layout.height));
        GdiFlush();
        const DarkRun bar = longestDarkRun(static_cast<const std::uint32_t*>(bits), width, height);
        EXPECT_NEAR(bar.length, 1000, 1);
        EXPECT_NEAR(bar.left, (tmpl.scaleBarStart.x + first.offsetX) * 10 - frame.offsetX, 1);
    }
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Where Wine has its PostScript driver: printed to a file, on the sheets
// of the saved PDF, the 100 mm bar where the first sheet puts it and 100 mm
// long at the printer's resolution.
TEST_F(Win32TemplateDialog, PrintsToAFileAtOneToOne) {
    const std::optional<std::wstring> printer = filePrinter();
    if (!printer) GTEST_SKIP() << "no PostScript printer to print to a file with";
    openDialog();
    type(L"600");
    const fs::path printed = temporary / "printed.ps";
    desktop.printAnswers = {testing::ScriptedDesktop::PrintAnswer{*printer, printed.wstring()}};
    clickItem(TemplateDialog::printButton);
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    ASSERT_TRUE(fs::exists(printed));
    const std::string postscript = readFile(printed);
    const ProfileTemplate tmpl = makeTemplate(form.preview()->shape(), "GOE 257", 600);
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    EXPECT_NE(postscript.find("%%Pages: " + std::to_string(layout.sheets.size()) + "\n"), std::string::npos);
    EXPECT_NE(postscript.find(layout.landscape ? "%%Orientation: Landscape\n" : "%%Orientation: Portrait\n"),
              std::string::npos);
    EXPECT_NE(postscript.find("*PageSize A4\n"), std::string::npos);

    // Where the bar lies in the printer's dots, from its printable area's corner.
    HDC dc = CreateDCW(L"WINSPOOL", printer->c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const DeviceFrame frame = printerFrame(dc);
    DeleteDC(dc);
    const Sheet& first = layout.sheets.front();
    const double dotsPerMm = frame.dotsPerInchX / 25.4;
    const double startX = (tmpl.scaleBarStart.x + first.offsetX) * dotsPerMm - frame.offsetX;
    const double startY = (layout.height - tmpl.scaleBarStart.y - first.offsetY) * dotsPerMm - frame.offsetY;
    // The segments that the driver wrote, in its dots, up to the first page's end.
    const std::optional<double> bar =
        testing::segmentFrom(postscript.substr(0, postscript.find("showpage")), startX, startY);
    ASSERT_TRUE(bar) << "no segment from " << startX << ", " << startY;
    EXPECT_NEAR(*bar, 100 * dotsPerMm, 1.5);
}

}  // namespace
}  // namespace normaprofil::win32

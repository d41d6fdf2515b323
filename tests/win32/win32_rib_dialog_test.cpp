// "Nervures…" in the Win32 preview, driven with window messages: its
// controls and tab order, a key typed redrawing the rib, a wrong value shown
// where it is typed, a wing file and a DXF saved that the converter makes
// the same DXF from, its settings kept, and its pages printed to a file at
// 1:1 through Wine's PostScript printer.

// First: the other Windows headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"
#include "rib_sheets.h"
#include "sheet_printer.h"
#include "support/test_files.h"
#include "support/win32_tools.h"
#include "support/win32_window.h"

namespace normaprofil::win32 {
namespace {

namespace fs = std::filesystem;
using normaprofil::testing::readFile;
using testing::pressKey;
using testing::pump;
using testing::quoted;
using testing::windowText;
using window::RibButton;
using window::RibField;

// The listing each test reads through "Lecture"; its file name is what the root profile's label
// ends with in the first test.
const fs::path listing = fs::path(NORMAPROFIL_AIRFOILS_DIR) / "selig" / "e184.dat";

// The pixels of a control as the screen shows it.
std::vector<std::uint32_t> pixelsOf(HWND control) {
    // Copies the control's client area from its screen DC into a 32-bit DIB section, then copies
    // those bits into a vector, one value per pixel, row after row, so two captures can be
    // compared to tell whether a repaint changed anything.
    RECT r{};
    GetClientRect(control, &r);
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = r.right;
    // A negative height makes the DIB top-down, so the first row of the vector is the control's
    // top row; 32-bit rows need no padding, so width times height values cover the whole bitmap.
    info.bmiHeader.biHeight = -r.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    // Pending GDI work must be finished before the bits are read, or the copy could miss what
    // BitBlt wrote.
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(p, p + static_cast<std::size_t>(r.right) * static_cast<std::size_t>(r.bottom));
    // The DC's original bitmap goes back in before ours is deleted, since a bitmap still selected
    // into a DC cannot be deleted.
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    return pixels;
}

// Builds on Win32WindowTest, whose form, window, scripted desktop and temporary directory every
// test uses; openDialog must run first, since preview and dialog stay null until it does.
class Win32RibDialog : public testing::Win32WindowTest {
protected:
    // A real listing read with "Lecture", its preview open, and "Nervures…" clicked.
    void openDialog() {
        // The scripted desktop answers the next file dialog with this path, so clicking Btlec
        // reads the listing without a user.
        desktop.answers.push_back(listing.string());
        click(Btlec);
        form.openPreview();
        pump(window);
        ASSERT_NE(form.preview(), nullptr);
        preview = form.preview()->handle();
        ASSERT_NE(form.preview()->ribsButton(), nullptr);
        // BM_CLICK acts as a mouse click on the preview's ribs button; pumping lets the messages
        // it causes run, so the dialog exists before it is fetched.
        SendMessageW(form.preview()->ribsButton(), BM_CLICK, 0, 0);
        pump(window);
        dialog = form.preview()->ribDialog();
        ASSERT_NE(dialog, nullptr);
        // Dialog runs made while opening are forgotten, so each test counts only the file dialogs
        // its own steps cause.
        desktop.dialogRuns.clear();
    }
    void clickItem(HWND item) {
        SendMessageW(item, BM_CLICK, 0, 0);
        pump(window);
    }
    // Typed in place of the field's own text, as one change.
    void type(HWND edit, const wchar_t* text) {
        // SetWindowTextW replaces the whole text at once, so the dialog handles a single change
        // rather than one per key.
        SetWindowTextW(edit, text);
        pump(window);
    }
    // The tests take a null dialog from the preview to mean the dialog is closed.
    bool isOpen() const { return form.preview()->ribDialog() != nullptr; }
    // Paths in the fixture's temporary directory, given as scripted answers to save dialogs.
    std::string path(const char* name) const { return (temporary / name).string(); }
    window::RibCommands& commands() { return form.ribCommands(); }

    HWND preview = nullptr;
    RibDialog* dialog = nullptr;
};

TEST_F(Win32RibDialog, OpensOverThePreviewWithItsControlsInTabOrder) {
    openDialog();
    HWND box = dialog->handle();
    EXPECT_EQ(windowText(box), L"Nervures");
    EXPECT_EQ(GetWindow(box, GW_OWNER), preview);
    EXPECT_FALSE(IsWindowEnabled(preview)) << "window-modal";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(windowText(dialog->control(window::RibControlKind::sparList)), L"");
    EXPECT_EQ(windowText(GetDlgItem(box, RibDialog::rootName)), L"E184 (8.33%) (e184.dat)");
    EXPECT_EQ(windowText(GetDlgItem(box, RibDialog::tipName)), L"") << "the check box says le même profil";
    EXPECT_EQ(windowText(dialog->field(RibField::rootChord)), L"200");

    // The table's controls in the order of creation, which is the tab order.
    const std::vector<window::RibControlDesign>& designs = window::ribControls();
    // Walks the children in window order, which is creation order and so tab order, keeping only
    // ids the design table has, so controls outside the table are left out.
    std::vector<int> created;
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(c);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            if (RibDialog::controlId(i) == id) created.push_back(id);
        }
    }
    std::vector<int> table;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        table.push_back(RibDialog::controlId(i));
        // Buttons and check boxes must show exactly the caption their design gives.
        if (designs[i].kind == window::RibControlKind::button || designs[i].kind == window::RibControlKind::check) {
            EXPECT_EQ(windowText(dialog->control(i)), wideText(window::controlCaption(designs[i])));
        }
    }
    // Equal lists mean the table's controls were created, and so are tabbed, in the table's order.
    EXPECT_EQ(created, table);

    // Every section on and a spar: Tab walks every control that is on.
    for (const window::RibSwitch s : {window::RibSwitch::upperSheeting, window::RibSwitch::lowerSheeting,
                                      window::RibSwitch::lightening, window::RibSwitch::pins, window::RibSwitch::tabs})
        clickItem(dialog->section(s));
    clickItem(dialog->button(RibButton::addSpar));
    std::vector<int> expected;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        if (IsWindowEnabled(dialog->control(i))) expected.push_back(RibDialog::controlId(i));
    }
    EXPECT_EQ(designs.size() - expected.size(), 1u) << "the diameter of a notch's spar alone is off";
    // Focus starts on the first control; each Tab records the focused id, and after
    // expected.size() presses the focus must be back on the first one.
    SetFocus(dialog->control(0));
    std::vector<int> order;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        order.push_back(GetDlgCtrlID(GetFocus()));
        pressKey(window, VK_TAB);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected.front()) << "round again";

    // Escape closes the dialog; both windows are enabled again and no message box was raised.
    pressKey(window, VK_ESCAPE);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(IsWindowEnabled(preview));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Win32RibDialog, AKeyTypedRedrawsTheRib) {
    openDialog();
    // Lets the root picture paint before its pixels are taken as the baseline.
    pump(window, 100);
    HWND root = dialog->picture(window::RibPicture::root);
    const std::vector<std::uint32_t> before = pixelsOf(root);
    HWND chord = dialog->field(RibField::rootChord);
    SetFocus(chord);
    // Selecting the whole text makes the typed character replace "200" instead of being added to
    // it.
    SendMessageW(chord, EM_SETSEL, 0, -1);
    // A posted WM_CHAR goes through the edit's own key handling as a typed key does, unlike
    // type(), which sets the text directly.
    PostMessageW(chord, WM_CHAR, L'9', 1);
    pump(window);
    EXPECT_EQ(windowText(chord), L"9");
    // The caption is the last primitive of the root picture, and it must already show the 9 mm
    // chord.
    const auto& caption = std::get<drawing::Caption>(commands().picture(window::RibPicture::root).primitives.back());
    EXPECT_EQ(caption.text, "nervure 1 \x97 station 0 mm \x97 corde 9 mm");
    // Different pixels show the control was repainted on screen, not only that its drawing
    // commands changed.
    EXPECT_NE(pixelsOf(root), before);
    // The checks follow once the pictures are painted.
    pump(window, 100);
    EXPECT_EQ(windowText(dialog->findings()), L"Aucun avertissement");
}

TEST_F(Win32RibDialog, AWrongValueShowsWhereItIsTyped) {
    openDialog();
    HWND span = dialog->field(RibField::span);
    // The letters O instead of zeros make the span unreadable as a number.
    type(span, L"6OO");
    HWND error = dialog->groupError(window::RibGroup::panel);
    EXPECT_EQ(windowText(error), L"L'envergure doit \u00EAtre un nombre de millim\u00E8tres positif, au plus 10000");
    EXPECT_TRUE(dialog->shownWrong(span));
    EXPECT_FALSE(dialog->shownWrong(dialog->field(RibField::rootChord)));
    EXPECT_EQ(windowText(dialog->groupError(window::RibGroup::skins)), L"");
    EXPECT_EQ(windowText(dialog->findings()), L"Une valeur est fausse : rien n'est dessin\u00E9 ni enregistr\u00E9");
    // With a wrong value nothing is drawn, so the tip picture has no primitives.
    EXPECT_TRUE(commands().picture(window::RibPicture::tip).primitives.empty());
    desktop.answers = {path("r.dxf")};
    // Saving stops before any file dialog: none runs, and one message box, owned by the dialog,
    // repeats the error with a full stop.
    clickItem(dialog->button(RibButton::saveSet));
    EXPECT_TRUE(desktop.dialogRuns.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "L'envergure doit \u00EAtre un nombre de millim\u00E8tres positif, au plus 10000.");
    EXPECT_EQ(desktop.messages[0].owner, dialog->handle());
    // A correct value clears the group's error and the field's wrong mark.
    type(span, L"600");
    EXPECT_EQ(windowText(error), L"");
    EXPECT_FALSE(dialog->shownWrong(span));
}

// The wing typed in the dialog, saved as a wing file and as a DXF: the
// converter makes the same DXF from the wing file, byte for byte.
TEST_F(Win32RibDialog, SavesWhatTheConverterMakesOfItsWingFile) {
    // The copy's path is queued ahead of the one openDialog adds, so "Lecture" reads the copy and
    // the wing file saved beside it names the root profile by its bare file name, as checked
    // below.
    fs::copy_file(listing, temporary / "e184.dat");
    desktop.answers.push_back((temporary / "e184.dat").string());
    openDialog();
    type(dialog->field(RibField::tipChord), L"140");
    type(dialog->field(RibField::sweep), L"30");
    // Decimal commas, as the dialog's fields accept them.
    type(dialog->field(RibField::twist), L"-2,5");
    clickItem(dialog->section(window::RibSwitch::upperSheeting));
    type(dialog->field(RibField::capStrips), L"1,5");
    clickItem(dialog->button(RibButton::addSpar));
    type(dialog->sparField(window::SparField::height), L"3");
    clickItem(dialog->section(window::RibSwitch::tabs));
    type(dialog->field(RibField::kerf), L"0,2");
    // Answers are taken in order: the wing file for saveWing, then the DXF for saveSet.
    desktop.answers = {path("aile.toml"), path("r.dxf")};
    clickItem(dialog->button(RibButton::saveWing));
    clickItem(dialog->button(RibButton::saveSet));
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    ASSERT_EQ(desktop.dialogRuns.size(), 2u);
    EXPECT_EQ(desktop.dialogRuns[0].settings.filterPatterns, "*.toml");
    EXPECT_EQ(desktop.dialogRuns[0].owner, dialog->handle());
    EXPECT_NE(readFile(temporary / "aile.toml").find("emplanture = \"e184.dat\"\n"), std::string::npos);
    // The converter builds a DXF from the saved wing file alone; equal bytes show the wing file
    // holds everything the dialog used.
    ASSERT_EQ(
        testing::runConverter(L"--ribs " + quoted(temporary / "aile.toml") + L" --dxf " + quoted(temporary / "c.dxf")),
        0u);
    EXPECT_EQ(readFile(temporary / "r.dxf"), readFile(temporary / "c.dxf"));
    // A size floor keeps two empty or near-empty files from passing as equal.
    EXPECT_GT(readFile(temporary / "r.dxf").size(), 1000u);
}

TEST_F(Win32RibDialog, KeepsItsSettingsWhenItOpensAgain) {
    openDialog();
    type(dialog->field(RibField::span), L"450,5");
    clickItem(dialog->section(window::RibSwitch::tabs));
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would send is
    // sent by hand.
    SendMessageW(dialog->control(window::RibControlKind::paper), CB_SETCURSEL, 1, 0);
    SendMessageW(dialog->handle(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(dialog->control(window::RibControlKind::paper)), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog->control(window::RibControlKind::paper)));
    // Closes through the system command, as the title bar's close button does, rather than through
    // Escape.
    SendMessageW(dialog->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    pump(window);
    EXPECT_FALSE(isOpen());
    // Reopened from the same preview, the dialog must still hold the typed span, the tabs check,
    // the field that check enables, and the chosen paper.
    SendMessageW(form.preview()->ribsButton(), BM_CLICK, 0, 0);
    pump(window);
    dialog = form.preview()->ribDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog->field(RibField::span)), L"450,5");
    EXPECT_EQ(IsDlgButtonChecked(dialog->handle(), GetDlgCtrlID(dialog->section(window::RibSwitch::tabs))),
              BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(dialog->field(RibField::tabHeight)));
    EXPECT_EQ(windowText(dialog->control(window::RibControlKind::paper)), L"A3");
}

// Where Wine has its PostScript driver: the pages of the saved PDF printed
// to a file, the 100 mm bar of the first one 100 mm long at the printer's
// resolution, where the page puts it.
TEST_F(Win32RibDialog, PrintsToAFileAtOneToOne) {
    const std::optional<std::wstring> printer = testing::filePrinter();
    // Where no PostScript printer can print to a file, the test is skipped rather than failed.
    if (!printer) GTEST_SKIP() << "no PostScript printer to print to a file with";
    openDialog();
    const fs::path printed = temporary / "printed.ps";
    // The first print answer cancels, and nothing is printed; the second picks the printer and the
    // output file.
    desktop.printAnswers = {std::nullopt, testing::ScriptedDesktop::PrintAnswer{*printer, printed.wstring()}};
    clickItem(dialog->button(RibButton::print));
    EXPECT_FALSE(fs::exists(printed));
    clickItem(dialog->button(RibButton::print));
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    ASSERT_EQ(desktop.printRuns.size(), 2u);
    EXPECT_EQ(desktop.printRuns[1].owner, dialog->handle());
    ASSERT_TRUE(fs::exists(printed));
    const std::string postscript = readFile(printed);
    ASSERT_TRUE(commands().set());
    // The A4 set the saved PDF would have; the PostScript file must hold as many pages and the A4
    // size.
    const PrintedSet pdf = printedSet(*commands().set(), Paper::a4);
    EXPECT_NE(postscript.find("%%Pages: " + std::to_string(pdf.pages.size()) + "\n"), std::string::npos);
    EXPECT_NE(postscript.find("*PageSize A4\n"), std::string::npos);

    HDC dc = CreateDCW(L"WINSPOOL", printer->c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    // The printer's resolution and the offsets of its printable area, used to turn millimetres on
    // the page into device dots.
    const DeviceFrame frame = printerFrame(dc);
    DeleteDC(dc);
    // For example at 300 dots per inch this is about 11.81 dots per mm, so the 100 mm bar should
    // be about 1181 dots long, within 1.5 dots.
    const double dotsPerMm = frame.dotsPerInchX / 25.4;
    const MmPoint start = pdf.pages.front().marks.lines.front().points.front();
    // The search covers only the first page, up to its first showpage; x is scaled less the
    // offset, y is taken from the page's other edge, then scaled less its offset.
    const std::optional<double> bar =
        testing::segmentFrom(postscript.substr(0, postscript.find("showpage")), start.x * dotsPerMm - frame.offsetX,
                             (pdf.height - start.y) * dotsPerMm - frame.offsetY);
    ASSERT_TRUE(bar) << "no bar where the page puts it";
    EXPECT_NEAR(*bar, 100 * dotsPerMm, 1.5);
}

// A short, wide panel: ribs on landscape pages, its plan upright on a page
// of its own, as the saved PDF has them; the paper turns between them.
TEST_F(Win32RibDialog, PrintsEachPageInItsOrientation) {
    const std::optional<std::wstring> printer = testing::filePrinter();
    if (!printer) GTEST_SKIP() << "no PostScript printer to print to a file with";
    openDialog();
    type(dialog->field(RibField::span), L"150");
    type(dialog->field(RibField::ribCount), L"2");
    const fs::path printed = temporary / "printed.ps";
    desktop.printAnswers = {testing::ScriptedDesktop::PrintAnswer{*printer, printed.wstring()}};
    clickItem(dialog->button(RibButton::print));
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    const PrintedSet pdf = printedSet(*commands().set(), Paper::a4);
    std::string expected;
    for (const PdfPage& page : pdf.pages) {
        // A page width of zero or less means the page takes the set's own size.
        const double width = page.width > 0 ? page.width : pdf.width,
                     height = page.width > 0 ? page.height : pdf.height;
        expected += width > height ? "Landscape\n" : "Portrait\n";
    }
    // The short wide panel must give pages of both orientations, or the comparison below would
    // prove nothing about turning.
    EXPECT_NE(expected.find("Portrait"), std::string::npos);
    EXPECT_NE(expected.find("Landscape"), std::string::npos);
    // Wine's PostScript driver turns each landscape page in its setup.
    const std::string postscript = readFile(printed);
    std::string shown;
    // Each page's setup, from %%BeginPageSetup to %%EndPageSetup, counts as portrait when it holds
    // "0 rotate" and as landscape otherwise; the sequence must match the pages in order.
    for (std::size_t at = postscript.find("%%BeginPageSetup"); at != std::string::npos;
         at = postscript.find("%%BeginPageSetup", at + 1)) {
        const std::string setup = postscript.substr(at, postscript.find("%%EndPageSetup", at) - at);
        shown += setup.find("\n0 rotate\n") != std::string::npos ? "Portrait\n" : "Landscape\n";
    }
    EXPECT_EQ(shown, expected);
}

// Opened on the example wing, the dialog lies within the screen's work
// area and every label, field, button and check box shows its text whole,
// by the control's own font and width. With NORMAPROFIL_SCREENSHOT set, the
// screen is saved there as a BMP once the dialog is drawn.
TEST_F(Win32RibDialog, ShowsEveryTextWholeWithinTheScreen) {
    // The example wing file is copied with two listings beside it, overwriting any earlier copies.
    for (const char* name : {"clarkx.dat", "e184.dat", "example-wing.toml"})
        fs::copy_file(fs::path(NORMAPROFIL_DOCS_DIR) / name, temporary / name, fs::copy_options::overwrite_existing);
    openDialog();
    desktop.answers = {path("example-wing.toml")};
    // Opening the wing must raise no message; the longer pump lets the pictures and checks finish
    // first.
    clickItem(dialog->button(RibButton::openWing));
    ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
    pump(window, 300);
    ASSERT_TRUE(commands().set());

    RECT work{}, box{};
    // The work area leaves out the taskbar, so the dialog must fit in the usable part of the
    // screen.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog->handle(), &box);
    EXPECT_TRUE(box.left >= work.left && box.top >= work.top && box.right <= work.right && box.bottom <= work.bottom)
        << box.right - box.left << " x " << box.bottom - box.top << " on " << work.right << " x " << work.bottom;
    for (HWND c = GetWindow(dialog->handle(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(c, kind, 16);
        const std::wstring_view name(kind);
        const LONG style = GetWindowLongW(c, GWL_STYLE);
        // A group box is a Button whose low style bits hold BS_GROUPBOX; it gets its own frame
        // allowance below.
        const bool groupBox = (style & 0xF) == BS_GROUPBOX && name == L"Button";
        if (name != L"Edit" && name != L"Static" && name != L"Button") continue;
        if ((style & ES_MULTILINE) != 0 && name == L"Edit") continue;              // the findings, which wrap
        if (name == L"Static" && (style & SS_TYPEMASK) == SS_OWNERDRAW) continue;  // a picture
        // The group error labels take ten ids from firstGroupError on and are skipped.
        if (GetDlgCtrlID(c) >= RibDialog::firstGroupError && GetDlgCtrlID(c) < RibDialog::firstGroupError + 10)
            continue;
        std::wstring text = windowText(c);
        // Ampersands mark mnemonics and are not drawn, so they are removed before measuring.
        std::erase(text, L'&');
        if (text.empty()) continue;
        HDC dc = GetDC(c);
        // Measured with the font the control itself uses, not the DC's default one.
        const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, font);
        ReleaseDC(c, dc);
        RECT r{};
        GetClientRect(c, &r);
        // An edit's margins and a check box's box, a button's or a group's frame.
        const LONG room = r.right - (name == L"Edit" ? 6 : name == L"Static" ? 0 : groupBox ? 16 : 20);
        EXPECT_LE(extent.cx, room) << utf8Text(text);
    }
    // Only when the variable is set, after another pump so the dialog is fully drawn, is the whole
    // screen saved as a BMP at that path.
    if (const char* shot = std::getenv("NORMAPROFIL_SCREENSHOT")) {
        pump(window, 300);
        HDC screen = GetDC(nullptr);
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        HDC dc = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        // A positive height makes the DIB bottom-up, the row order BMP files store; 24 bits per
        // pixel.
        info.bmiHeader = {sizeof info.bmiHeader, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ before = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        // BMP rows are padded to four bytes: a width of 1366 gives 4098 bytes, rounded up to 4100.
        const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u, size = rowBytes * static_cast<DWORD>(height);
        constexpr DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        // The file header gives the total size and where the pixels start, right after both
        // headers.
        const BITMAPFILEHEADER file{0x4D42, headers + size, 0, 0, headers};
        std::ofstream out(shot, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
        out.write(static_cast<const char*>(bits), size);
        SelectObject(dc, before);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
}

}  // namespace
}  // namespace normaprofil::win32

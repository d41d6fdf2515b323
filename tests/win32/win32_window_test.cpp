// The Win32 window in-process: created as the program creates it, driven
// with window messages (clicks, keys, drops), its dialogs, message boxes and
// clipboard answered by a script.

// First: the other Windows headers build on it.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop.h"
#include "file_io.h"
#include "form1.h"
#include "line_list.h"
#include "listing_capacity.h"
#include "preview.h"
#include "profile_figures.h"
#include "support/latin1.h"
#include "support/test_files.h"
#include "support/win32_window.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

namespace fs = std::filesystem;
using normaprofil::testing::readFile;

// Listings are read from the folder the build names in NORMAPROFIL_AIRFOILS_DIR; the expected
// outputs lie in the "golden" folder beside it, under the same parent.
const fs::path airfoils = NORMAPROFIL_AIRFOILS_DIR;
const fs::path golden = fs::path(NORMAPROFIL_AIRFOILS_DIR).parent_path() / "golden";

using testing::clientRectOf;
using testing::pressKey;
using testing::programPath;
using testing::pump;
using testing::ScriptedDesktop;
using testing::windowText;

using Win32Form1 = testing::Win32WindowTest;

// Where the form's table puts a control in the window's client area at
// design size.
RECT designedPlace(const window::ControlDesign& c) {
    // Only the top is shifted. A control inside a panel has its top counted from the panel's top,
    // while one with PanelId::none is already in client coordinates. For example, top 8 in a panel
    // at top 40 gives 48.
    const int top = c.top + (c.parent == window::PanelId::none ? 0 : window::panelDesign(c.parent).top);
    return RECT{c.left, top, c.left + c.width, top + c.height};
}

TEST_F(Win32Form1, IsLaidOutAsDesigned) {
    // Every expected place below is in design pixels, so a screen at another density would fail
    // each comparison rather than test the layout.
    ASSERT_EQ(GetDeviceCaps(GetDC(nullptr), LOGPIXELSY), window::designDpi)
        << "the expected places are at the design's density";
    EXPECT_EQ(windowText(window), L"Form1");
    RECT outer{};
    GetWindowRect(window, &outer);
    // The outer rectangle fixes the window's position. The client rectangle, not the outer one, is
    // checked against the design size, so the frame's thickness does not matter.
    EXPECT_EQ(outer.left, window::designLeft);
    EXPECT_EQ(outer.top, window::designTop);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, window::designClientWidth);
    EXPECT_EQ(client.bottom, window::designClientHeight);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, DWORD{WS_OVERLAPPEDWINDOW}) << "resizable, system menu, both boxes";
    EXPECT_EQ(GetMenu(window), nullptr);

    // Each entry of the form's table is checked for its control's text, place, font, weight and
    // starting enabled state. A memo holds its designed text followed by a line end.
    for (const window::ControlDesign& design : window::controlDesigns) {
        SCOPED_TRACE(design.name);
        HWND c = control(controlId(design.control));
        ASSERT_NE(c, nullptr);
        std::wstring text = wideText(design.text);
        if (design.kind == window::ControlKind::memo) text += L"\r\n";
        EXPECT_EQ(windowText(c), text);
        const RECT expected = designedPlace(design);
        const RECT place = clientRectOf(c);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        EXPECT_EQ(place.right, expected.right);
        EXPECT_EQ(place.bottom, expected.bottom);
        const window::FontDesign& fontDesign = window::fontDesign(design.font);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)), sizeof font, &font);
        // The designed Arial is the system's dialog face.
        EXPECT_STREQ(font.lfFaceName, fontDesign.fixedPitch ? wideText(fontDesign.face).c_str() : L"MS Shell Dlg");
        // A negative lfHeight is the character height without internal leading, so the designed
        // height is stored with its sign flipped.
        EXPECT_EQ(font.lfHeight, -fontDesign.characterHeight);
        EXPECT_EQ(font.lfWeight, fontDesign.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(IsWindowEnabled(c) != 0, design.enabledAtStart);
    }
    // Both text areas are multi-line with only a vertical scroll bar. ES_AUTOHSCROLL means lines
    // do not wrap, ES_WANTRETURN lets Enter start a line, and their limit is at least
    // listingCapacity so that a full listing fits.
    for (ControlId memo : {Memo1, Memo2}) {
        const auto memoStyle = static_cast<DWORD>(GetWindowLongPtrW(control(memo), GWL_STYLE));
        EXPECT_TRUE(memoStyle & ES_MULTILINE);
        EXPECT_TRUE(memoStyle & WS_VSCROLL);
        EXPECT_FALSE(memoStyle & WS_HSCROLL) << "vertical scroll bar only";
        EXPECT_TRUE(memoStyle & ES_AUTOHSCROLL) << "no word wrap";
        EXPECT_TRUE(memoStyle & ES_WANTRETURN);
        EXPECT_FALSE(memoStyle & ES_READONLY);
        EXPECT_GE(static_cast<std::size_t>(SendMessageW(control(memo), EM_GETLIMITTEXT, 0, 0)), files::listingCapacity);
    }
    // The diagnostics area is light grey, the data area has the system's colour.
    HDC dc = GetDC(control(Memo2));
    // A nonzero answer is the brush the window paints the diagnostics area with. The same handler
    // sets the background colour on the DC it was passed, which is read back next.
    EXPECT_NE(
        SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control(Memo2))),
        0);
    EXPECT_EQ(GetBkColor(dc), RGB(223, 223, 223));
    ReleaseDC(control(Memo2), dc);
    // The window starts with the focus on Btquit, which the Enter test relies on.
    EXPECT_EQ(GetFocus(), control(Btquit));
}

TEST_F(Win32Form1, AreasFollowTheWindowsSizeAndButtonsKeepTheirPlaces) {
    // The design places are taken once. Each client size then goes through AdjustWindowRectEx with
    // the window's own styles, so the resized client area is exactly that size.
    const RECT designedData = designedPlace(window::controlDesign(FormControl::Memo1));
    const RECT designedDiagnostics = designedPlace(window::controlDesign(FormControl::Memo2));
    const RECT designedSave = designedPlace(window::controlDesign(FormControl::Btenr));
    for (const SIZE& size : {SIZE{640, 500}, SIZE{300, 200}}) {
        RECT outer{0, 0, size.cx, size.cy};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        pump(window);
        const RECT data = clientRectOf(control(Memo1));
        EXPECT_EQ(data.top, designedData.top);
        EXPECT_EQ(data.right, size.cx);
        EXPECT_EQ(data.bottom, size.cy);
        const RECT diagnostics = clientRectOf(control(Memo2));
        // The diagnostics area keeps its height and stretches so that its right margin equals its
        // designed left margin. The data area fills down to the client area's bottom-right corner.
        EXPECT_EQ(diagnostics.right, size.cx - designedDiagnostics.left);
        EXPECT_EQ(diagnostics.bottom, designedDiagnostics.bottom);
        EXPECT_EQ(clientRectOf(control(Btenr)).left, designedSave.left);
    }
}

TEST_F(Win32Form1, TabFollowsTheDesignedOrderAndSkipsADisabledSave) {
    // Eight Tab presses, one more than the seven controls met in the first expected order, so the
    // record shows the cycle wrapping round.
    auto tabOrder = [this] {
        std::vector<int> order;
        for (int i = 0; i < 8; ++i) {
            pressKey(window, VK_TAB);
            order.push_back(GetDlgCtrlID(GetFocus()));
        }
        return order;
    };
    SetFocus(control(Btquit));
    // Btenr is disabled at start, so Tab passes over it from Btverif to Memo1.
    EXPECT_EQ(tabOrder(), (std::vector<int>{Btpaste, Btlec, Btverif, Memo1, Memo2, Btquit, Btpaste, Btlec}));
    EnableWindow(control(Btenr), TRUE);
    SetFocus(control(Btquit));
    // With every control enabled, the order is the form table's.
    std::vector<int> designed;
    // Starting at entry 1 and wrapping with the modulo follows the table from the entry after the
    // focused Btquit.
    for (std::size_t i = 1; i <= 8; ++i)
        designed.push_back(controlId(window::controlDesigns[i % window::controlDesigns.size()].control));
    EXPECT_EQ(tabOrder(), designed);
    // Shift+Tab goes back, from the text areas too.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Setting the high bit of VK_SHIFT in the thread's key state makes the pressed Tab read as
    // Shift+Tab. The bit is cleared afterwards so later key presses are plain again.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    std::vector<int> back;
    SetFocus(control(Memo2));
    for (int i = 0; i < 3; ++i) {
        pressKey(window, VK_TAB);
        back.push_back(GetDlgCtrlID(GetFocus()));
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    // Going back from Memo2 reaches Btenr, which is enabled by now.
    EXPECT_EQ(back, (std::vector<int>{Memo1, Btverif, Btenr}));
    // Tab in a text area moves on and types nothing.
    EXPECT_EQ(data(), "\r\n");
    EXPECT_EQ(diagnostics(), "Diagnostics\r\n");
}

TEST_F(Win32Form1, EnterOnTheFocusedQuitterClosesEscapeDoesNothing) {
    // Escape leaves the window open and the focus on Btquit. Enter then presses that button, which
    // destroys the window and clears the form's handle.
    pressKey(window, VK_ESCAPE);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetFocus(), control(Btquit));
    pressKey(window, VK_RETURN);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form.handle(), nullptr);
}

// A dialog's first run: its kind, its filter as the common dialogs get it,
// its default extension, and no file to offer.
void expectDialog(const ScriptedDesktop::DialogRun& run, window::FileDialogSettings::Kind kind,
                  const std::wstring& filter, const std::string& extension) {
    EXPECT_EQ(run.settings.kind, kind);
    EXPECT_EQ(dialogFilter(run.settings), filter);
    EXPECT_EQ(run.settings.defaultExtension, extension);
    // An empty offered name means the dialog opened with no file filled in.
    EXPECT_EQ(run.offered, "");
}

TEST_F(Win32Form1, ShowsTheBusyCursorWhileACommandWorks) {
    // setBusy(true) changes the cursor at once. WM_SETCURSOR for a child then returns TRUE,
    // meaning the window handled it and kept the busy cursor. Once busy is cleared it returns
    // FALSE, leaving the default cursor handling.
    HCURSOR busy = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // IDC_WAIT
    form.setBusy(true);
    EXPECT_EQ(GetCursor(), busy);
    // Over any control: the window answers for its children.
    EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(control(Memo1)), HTCLIENT));
    EXPECT_EQ(GetCursor(), busy);
    form.setBusy(false);
    EXPECT_NE(GetCursor(), busy);
    EXPECT_FALSE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(control(Memo1)), HTCLIENT));
}

TEST_F(Win32Form1, ReadsTransformsAndSavesThroughTheDialogs) {
    const fs::path listing = airfoils / "leading-edge" / "clarkw.dat";
    const fs::path saved = temporary / "clarkw.dat";
    // The scripted answers are used in order: the first by the open dialog, the second by the save
    // dialog.
    desktop.answers = {listing.string(), saved.string()};
    click(Btlec);
    ASSERT_EQ(desktop.dialogRuns.size(), 1u);
    expectDialog(desktop.dialogRuns[0], window::FileDialogSettings::Kind::Open,
                 std::wstring(L"Fichiers Texte ou Dat (*.txt, *.dat)\0*.txt;*.dat\0\0", 50), "");
    EXPECT_EQ(data(), files::loadListing(listing.string()).Text());

    click(Btverif);
    EXPECT_EQ(data(), readFile(golden / "leading-edge-clarkw.dat"));
    EXPECT_EQ(diagnostics(), readFile(golden / "leading-edge-clarkw.diag"));
    EXPECT_TRUE(IsWindowEnabled(control(Btenr)));
    // After a run the data area is scrolled back to its first line.
    EXPECT_EQ(SendMessageW(control(Memo1), EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    click(Btenr);
    ASSERT_EQ(desktop.dialogRuns.size(), 2u);
    // The save dialog never offers the file that was read.
    expectDialog(desktop.dialogRuns[1], window::FileDialogSettings::Kind::Save,
                 std::wstring(L"Fichier dat\0*.dat\0\0", 19), "dat");
    EXPECT_EQ(readFile(saved), readFile(golden / "leading-edge-clarkw.dat"));
    EXPECT_TRUE(desktop.messages.empty());

    // Each dialog offers its own last file; a cancelled Lecture leaves the area empty.
    click(Btlec);
    click(Btenr);
    ASSERT_EQ(desktop.dialogRuns.size(), 4u);
    // The second Lecture offers the listing read before, and the second save offers the file saved
    // before. The data area is left empty and Enregistrer stays enabled.
    EXPECT_EQ(desktop.dialogRuns[2].offered, listing.string());
    EXPECT_EQ(desktop.dialogRuns[3].offered, saved.string());
    EXPECT_EQ(data(), "");
    EXPECT_TRUE(IsWindowEnabled(control(Btenr)));
}

TEST_F(Win32Form1, ShowsErrorsWithTheStopIconAndTheEmptyClipboardWithout) {
    const fs::path missing = temporary / "absent.dat";
    // The first answer names a file that does not exist, and the second a file in a folder that
    // does not exist, so both the read and the save fail.
    desktop.answers = {missing.string(), (temporary / "no folder" / "x.dat").string()};
    click(Btlec);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "win32_window_tests");
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the text given.
    EXPECT_EQ(desktop.messages[0].text.rfind("Ne peut ouvrir le fichier " + missing.string(), 0), 0u)
        << desktop.messages[0].text;
    EXPECT_EQ(desktop.messages[0].icon, window::MessageIcon::Stop);
    EXPECT_EQ(data(), "");

    // Nothing was transformed, so Btenr is enabled by hand to reach the save error.
    EnableWindow(control(Btenr), TRUE);
    click(Btenr);
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text.rfind("Ne peut cr\u00E9er le fichier ", 0), 0u) << desktop.messages[1].text;
    EXPECT_EQ(desktop.messages[1].icon, window::MessageIcon::Stop);

    // A reset clipboard has no text, which gives a message with no icon and leaves the data area
    // empty.
    desktop.clipboard.reset();
    click(Btpaste);
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_EQ(desktop.messages[2].caption, "win32_window_tests");
    EXPECT_EQ(desktop.messages[2].text, "Presse-Papiers vide ou ne contenant pas de fichier texte");
    EXPECT_EQ(desktop.messages[2].icon, window::MessageIcon::None);
    EXPECT_EQ(data(), "");
}

TEST_F(Win32Form1, PastesTheClipboardsTextInCodePage1252) {
    // Characters beyond the code page become '?'; a lone LF becomes CR LF.
    desktop.clipboard = L"Profil \u00E9\u00B0 \u20AC \u65E5\r\n1 0\n0 0\r\n";
    click(Btpaste);
    // In code page 1252, é is E9, ° is B0 and € is 80, while the CJK character has no byte and
    // becomes '?'. The lone LF after "1 0" gains its CR.
    EXPECT_EQ(data(), "Profil \xE9\xB0 \x80 ?\r\n1 0\r\n0 0\r\n");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Win32Form1, OpensAFileDroppedOnItOrNamedAtStart) {
    const fs::path listing = airfoils / "leading-edge" / "goe257.dat";
    const std::wstring path = listing.wstring();
    // What the shell hands over: a DROPFILES header and the names, each
    // ended by a NUL, then one more NUL.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    path.copy(reinterpret_cast<wchar_t*>(header + 1), path.size());
    GlobalUnlock(drop);
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    pump(window);
    const std::string loaded = data();
    EXPECT_EQ(loaded.rfind("GOE 257", 0), 0u) << loaded.substr(0, 40);

    SetWindowTextW(control(Memo1), L"");
    // Opening the same file by name at start gives the same text, and the open dialog then offers
    // that file.
    form.openStartFile(path);
    pump(window);
    EXPECT_EQ(data(), loaded);
    click(Btlec);
    ASSERT_EQ(desktop.dialogRuns.size(), 1u);
    EXPECT_EQ(desktop.dialogRuns[0].offered, listing.string()) << "the open dialog offers the file opened";
}

TEST_F(Win32Form1, PreviewFollowsTheDataAreaAndLeavesTheFocus) {
    desktop.answers = {(airfoils / "leading-edge" / "goe257.dat").string()};
    click(Btlec);
    SetFocus(control(Memo1));
    form.openPreview();
    pump(window);
    ASSERT_NE(form.preview(), nullptr);
    HWND preview = form.preview()->handle();
    // The preview is owned by the main window but does not take the focus from the data area.
    EXPECT_TRUE(IsWindowVisible(preview));
    EXPECT_EQ(GetWindow(preview, GW_OWNER), window);
    EXPECT_EQ(GetFocus(), control(Memo1));
    const std::wstring title = windowText(preview);
    EXPECT_EQ(title.rfind(L"Aper\u00E7u \u2014 GOE 257", 0), 0u);
    const std::size_t points = form.preview()->shape().points.size();
    EXPECT_GT(points, 10u);

    // Typing: the picture follows once the changes pause.
    SendMessageW(control(Memo1), EM_SETSEL, 0, 0);
    SendMessageW(control(Memo1), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"Mon profil\r\n"));
    EXPECT_EQ(windowText(preview), title);
    // The title does not change right after the edit. The wait runs past previewFollowDelayMs so
    // that the delayed update has happened.
    pump(window, window::previewFollowDelayMs + 250);
    EXPECT_EQ(windowText(preview), L"Aper\u00E7u \u2014 Mon profil");
    // The old name is now the second line, yet it does not count as a point.
    EXPECT_EQ(form.preview()->shape().points.size(), points) << "the former name is no point";
    EXPECT_EQ(GetFocus(), control(Memo1));

    // A run shows its result too.
    click(Btverif);
    pump(window, window::previewFollowDelayMs + 250);
    // After a run the preview's points are those read back from the data area's new text.
    EXPECT_EQ(form.preview()->shape().points.size(), readProfile(LineList(data())).points.size());
    EXPECT_EQ(windowText(preview), L"Aper\u00E7u \u2014 Mon profil");
}

// "Nettoyer", the second entry of the data area's real context menu, chosen
// with the keys on a tab-separated listing with notes: the area loses both,
// the diagnostics gain one line and "Enregistrer" stays off; "Transformer"
// then converts the listing.
TEST_F(Win32Form1, NettoyerFromTheDataAreaMenu) {
    desktop.answers = {(airfoils / "selig" / "hn211.dat").string()};
    click(Btlec);
    ASSERT_NE(data().find('\t'), std::string::npos);
    HWND area = control(Memo1);
    SetFocus(area);
    // Waiting in the queue, the keys reach the menu's own loop once it is up.
    for (const WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_DOWN}, WPARAM{VK_RETURN}}) {
        // A key-down lParam of 1 is a repeat count of one. 0xC0000001 adds the previous-state and
        // transition bits that a key-up carries.
        PostMessageW(area, WM_KEYDOWN, key, 1);
        PostMessageW(area, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    RECT rect{};
    GetWindowRect(area, &rect);
    // The point is 30 pixels inside the area's top-left corner, in screen coordinates. The message
    // is sent, so the menu's loop runs here and takes the two Downs and the Return that are
    // already queued.
    SendMessageW(area, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(area), MAKELPARAM(rect.left + 30, rect.top + 30));
    pump(window);

    EXPECT_EQ(data().find('\t'), std::string::npos);
    const std::string line =
        test::cp1252("Nettoyage : 194 tabulations remplacées, 12 lignes de notes retirées après les points");
    EXPECT_EQ(diagnostics(), line + "\r\n") << "the area afresh, as a run starts it";
    EXPECT_FALSE(IsWindowEnabled(control(Btenr)));
    click(Btverif);
    // Once cleaned, a run gives the expected "clean" output and enables Enregistrer.
    EXPECT_EQ(data(), readFile(airfoils.parent_path() / "clean" / "hn211.out"));
    EXPECT_TRUE(IsWindowEnabled(control(Btenr)));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Win32Form1, ClosingByTheCloseBoxEndsTheWindowAsQuitterDoes) {
    desktop.answers = {(airfoils / "leading-edge" / "goe257.dat").string()};
    click(Btlec);
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    pump(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(desktop.messages.empty()) << "nothing is asked";
}

// The program's resources, which this test program carries too.
TEST(Win32Resources, IconVersionRecordAndManifest) {
    // Resource 1 is the program's icon.
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)), nullptr);

    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<char> record(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(record.size()), record.data()));
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, 4u);
    // 0x040C is the French language ID. The string table key 040C04E4 joins it with 04E4, which is
    // 1252 in hex.
    EXPECT_EQ(translation[0], 0x040C) << "French";
    EXPECT_EQ(translation[1], 1252) << "code page 1252";
    for (const wchar_t* entry :
         {L"\\StringFileInfo\\040C04E4\\FileVersion", L"\\StringFileInfo\\040C04E4\\ProductVersion"}) {
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(record.data(), entry, reinterpret_cast<void**>(&value), &length)) << entry;
        EXPECT_STREQ(value, L"1.0.0.0");
    }
    auto* fixed = static_cast<VS_FIXEDFILEINFO*>(nullptr);
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);

    HRSRC manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(nullptr, manifest))),
                           SizeofResource(nullptr, manifest));
    // The manifest asks for version 6 of the common controls and declares DPI awareness.
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("<dpiAware"), std::string::npos);
}

TEST(Win32Desktop, ReadsTheClipboardsUnicodeText) {
    Win32Desktop desktop;
    ASSERT_TRUE(OpenClipboard(nullptr));
    // With an emptied clipboard, clipboardText has no text to give.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(desktop.clipboardText(nullptr), std::nullopt);

    const std::wstring text = L"Profil \u00E9\r\n1 0\r\n";
    // The block is movable, as the clipboard requires, and holds the text plus its terminating
    // NUL. It is placed on the clipboard as CF_UNICODETEXT.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    text.copy(chars, text.size());
    chars[text.size()] = L'\0';
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    EXPECT_EQ(desktop.clipboardText(nullptr), text);
}

TEST(Win32Desktop, DialogsHideReadOnlyAcceptAnyNameAndNeverAskBeforeReplacing) {
    for (const auto kind : {window::FileDialogSettings::Kind::Open, window::FileDialogSettings::Kind::Save}) {
        // Both the open and the save dialog hide the read-only box. Neither requires the file or
        // its folder to exist, and neither asks before replacing or creating a file.
        const DWORD flags = dialogFlags({kind, "d", "*.dat", ""});
        EXPECT_TRUE(flags & OFN_HIDEREADONLY);
        EXPECT_FALSE(flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT));
    }
}

}  // namespace
}  // namespace normaprofil::win32

// The tests run with Google Test's own argument handling.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

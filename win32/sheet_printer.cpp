/*
 * Prints sheets through GDI. openPrinter takes the print dialog's DEVMODEW bytes, or else the
 * printer's defaults, forces the paper and orientation, and makes a printer DC from them.
 * Win32SheetPrinter::choosePrinter runs the desktop's print dialog and starts the document, and it
 * must come first, since printPages does nothing unless a document is open. printPages turns each
 * PdfPage into a PageDrawing, turns the paper with ResetDCW when a page's orientation differs, and
 * paints it through paintPage, whose mapping puts hundredths of a millimetre on the paper's bottom
 * left corner, y up. release abandons an unfinished document and deletes the DC.
 */
#include "sheet_printer.h"

#include <winspool.h>

#include <cmath>
#include <vector>

#include "area_text.h"
#include "colour.h"
#include "command_run.h"
#include "desktop.h"
#include "french_texts.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// GDI draws in hundredths of a millimetre, which it maps to the device's dots.
constexpr double unitsPerMm = 100;
// 25.4 mm to the inch at 100 units a millimetre, so 2540 logical units are one inch of dots.
constexpr int unitsPerInch = 2540;

// Rounds to the nearest unit, halves away from zero: 12.345 mm gives 1234.5, which becomes 1235.
int units(double mm) { return static_cast<int>(std::lround(mm * unitsPerMm)); }

// Each pen and font is made for one item and deleted once the previous object is selected back,
// because GDI must not delete an object still selected in a DC.
void paintLines(HDC dc, const TemplateDrawing& d) {
    // With the null brush, Polygon only outlines a closed line and does not fill it.
    HGDIOBJ brushBefore = SelectObject(dc, GetStockObject(NULL_BRUSH));
    std::vector<POINT> points;
    for (const TemplateLine& line : d.lines) {
        points.clear();
        for (const MmPoint& p : line.points) points.push_back({units(p.x), units(p.y)});
        LOGBRUSH brush{BS_SOLID, colourOf(layerColour(line.layer)), 0};
        // A geometric pen takes its width in logical units, so a 0.3 mm line is 30 units wide at
        // any resolution.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                                static_cast<DWORD>(units(line.width)), &brush, 0, nullptr);
        HGDIOBJ penBefore = SelectObject(dc, pen);
        if (line.closed) {
            Polygon(dc, points.data(), static_cast<int>(points.size()));
        } else {
            Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        SelectObject(dc, penBefore);
        DeleteObject(pen);
    }
    SelectObject(dc, brushBefore);
    SetTextColor(dc, colourOf(layerColour(TemplateLayer::text)));
    SetBkMode(dc, TRANSPARENT);
    // TA_BASELINE makes text.at the baseline's start, not the top of the text cell.
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    for (const TemplateText& text : d.texts) {
        // Helvetica's stand-in on Windows, its em as high as the text's size.
        HFONT font =
            CreateFontW(-units(text.size), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
        HGDIOBJ fontBefore = SelectObject(dc, font);
        // The text holds code page 1252 bytes, so its UTF-16 length, not its byte count, is passed
        // to TextOutW.
        const std::u16string characters = window::fromCp1252(text.text);
        TextOutW(dc, units(text.at.x), units(text.at.y), asWide(characters).data(),
                 static_cast<int>(characters.size()));
        SelectObject(dc, fontBefore);
        DeleteObject(font);
    }
}

}  // namespace

// Clearing the custom length, width and form name makes the driver use dmPaperSize. Any paper
// other than A3 and Letter becomes A4.
void setPaper(DEVMODEW& mode, Paper paper, bool landscape) {
    mode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    mode.dmPaperSize = paper == Paper::a3 ? DMPAPER_A3 : paper == Paper::letter ? DMPAPER_LETTER : DMPAPER_A4;
    mode.dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

std::optional<PrintTarget> openPrinter(const std::wstring& device, const DEVMODEW* settings, Paper paper,
                                       bool landscape, std::wstring output) {
    std::vector<BYTE> mode;
    if (settings != nullptr) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(settings);
        // Copies the driver's private part that follows the public fields along with them, so the
        // driver keeps its own settings.
        mode.assign(bytes, bytes + settings->dmSize + settings->dmDriverExtra);
    } else {
        HANDLE printer = nullptr;
        if (!OpenPrinterW(const_cast<wchar_t*>(device.c_str()), &printer, nullptr)) return std::nullopt;
        // With no output buffer, the call returns the size the settings need.
        const LONG size =
            DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(device.c_str()), nullptr, nullptr, 0);
        if (size > 0) {
            mode.resize(static_cast<std::size_t>(size));
            if (DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(device.c_str()),
                                    reinterpret_cast<DEVMODEW*>(mode.data()), nullptr, DM_OUT_BUFFER) != IDOK)
                mode.clear();
        }
        // The printer handle is closed on both outcomes; an empty mode means the settings could
        // not be read.
        ClosePrinter(printer);
        if (mode.empty()) return std::nullopt;
    }
    // Whatever the dialog showed: the tiling is the saved PDF's.
    auto* devmode = reinterpret_cast<DEVMODEW*>(mode.data());
    setPaper(*devmode, paper, landscape);
    HDC dc = CreateDCW(L"WINSPOOL", device.c_str(), nullptr, devmode);
    if (dc == nullptr) return std::nullopt;
    // The mode bytes are kept so that printPages can turn the paper between pages.
    return PrintTarget{dc, std::move(output), std::move(mode)};
}

DeviceFrame printerFrame(HDC dc) {
    return {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(dc, PHYSICALOFFSETX),
            GetDeviceCaps(dc, PHYSICALOFFSETY)};
}

// Window extent 2540 against viewport dpi maps one inch to dpi dots; the negative y extent makes y
// grow upward. The origin is moved back by the printable offset and down by the page height. For a
// 297 mm page at 600 dpi, 297 / 25.4 × 600 ≈ 7015.7 gives 7016, so with an offset of 100 dots
// logical y 0 falls on device y 6916, the paper's bottom edge.
void paintPage(HDC dc, const DeviceFrame& frame, const window::PageDrawing& page) {
    const int saved = SaveDC(dc);
    // Hundredths of a millimetre from the paper's bottom left corner, y up.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, unitsPerInch, unitsPerInch, nullptr);
    SetViewportExtEx(dc, frame.dotsPerInchX, -frame.dotsPerInchY, nullptr);
    SetViewportOrgEx(dc, -frame.offsetX,
                     static_cast<int>(std::lround(page.height / 25.4 * frame.dotsPerInchY)) - frame.offsetY, nullptr);
    for (const window::PageShare& share : page.shares) {
        const MmBox& c = share.clip;
        POINT corners[2] = {{units(c.left), units(c.top)}, {units(c.right), units(c.bottom)}};
        // Clip regions are in device coordinates, so the share's corners are mapped first.
        LPtoDP(dc, corners, 2);
        HRGN clip = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
        paintLines(dc, share.drawing);
    }
    // The marks are drawn with no clip, over the whole page.
    SelectClipRgn(dc, nullptr);
    paintLines(dc, page.marks);
    RestoreDC(dc, saved);
}

Win32SheetPrinter::~Win32SheetPrinter() { release(); }

void Win32SheetPrinter::release() {
    if (!target_) return;
    // A document still open here did not finish printing, so it is aborted rather than ended.
    if (documentOpen_) AbortDoc(target_->dc);
    documentOpen_ = false;
    DeleteDC(target_->dc);
    target_.reset();
}

bool Win32SheetPrinter::choosePrinter(Paper paper, bool landscape, std::string_view name) {
    release();
    paper_ = paper;
    // An empty target, as the dialog gives back, means no printer was chosen.
    target_ = desktop_.runPrintDialog(owner_, paper, landscape);
    if (!target_) return false;
    // The document starts here, before the busy cursor: for a file, the
    // system asks its name now.
    const std::u16string characters = window::fromCp1252(name);
    const std::wstring title(asWide(characters));
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    document.lpszOutput = target_->output.empty() ? nullptr : target_->output.c_str();
    if (StartDocW(target_->dc, &document) <= 0) {
        // The error is read before release, whose GDI calls could overwrite it. A cancel, as when
        // the file name is refused, returns false. Any other failure throws.
        const bool cancelled = GetLastError() == ERROR_CANCELLED;
        release();
        if (cancelled) return false;
        throw window::CommandError(texts::printFailed);
    }
    documentOpen_ = true;
    return true;
}

void Win32SheetPrinter::printPages(const std::vector<PdfPage>& pages, double width, double height) {
    if (!documentOpen_) return;
    HDC dc = target_->dc;
    // The paper starts in the sheets' orientation, as openPrinter set it.
    bool landscape = width > height;
    for (const PdfPage& pdf : pages) {
        const window::PageDrawing page = window::pageDrawing(pdf, width, height);
        // A page of its own orientation, such as a tiled plan's, turns the paper first.
        if ((page.width > page.height) != landscape && !target_->mode.empty()) {
            landscape = page.width > page.height;
            auto* mode = reinterpret_cast<DEVMODEW*>(target_->mode.data());
            setPaper(*mode, paper_, landscape);
            if (ResetDCW(dc, mode) == nullptr) throw window::CommandError(texts::printFailed);
        }
        if (StartPage(dc) <= 0) throw window::CommandError(texts::printFailed);
        // The frame is queried again for each page because ResetDCW can change the printable
        // offsets.
        paintPage(dc, printerFrame(dc), page);
        if (EndPage(dc) <= 0) throw window::CommandError(texts::printFailed);
    }
    // Cleared before EndDoc, so a failing EndDoc is not aborted later. A throw from a page leaves
    // it set, and release then aborts the document.
    documentOpen_ = false;
    if (EndDoc(dc) <= 0) throw window::CommandError(texts::printFailed);
}

}  // namespace normaprofil::win32

#pragma once
// "Imprimer…" on Windows, for the template and the rib sets: the system's
// print dialog, then the pages drawn with GDI at 1:1 at the printer's own
// resolution, on the sheets of the saved PDF.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile_template.h"
#include "sheet_drawing.h"

namespace normaprofil::win32 {

class Desktop;

// A printer ready for a document: its device context, set to the sheets'
// paper and orientation, and the file to print to ("FILE:" asks the
// system for a name; empty: the printer itself).
struct PrintTarget {
    HDC dc = nullptr;
    std::wstring output;
    std::vector<BYTE> mode;  // the settings it was made with (a DEVMODEW), to turn the paper between pages
};

// Sets printer settings to `paper` in the sheets' orientation.
void setPaper(DEVMODEW& mode, Paper paper, bool landscape);

// The printer `device`, on `settings` (the print dialog's; null: the
// printer's own), set to `paper` in the sheets' orientation; nothing when
// it cannot be opened.
std::optional<PrintTarget> openPrinter(const std::wstring& device, const DEVMODEW* settings, Paper paper,
                                       bool landscape, std::wstring output);

// Where a device's dots lie on the paper: its resolution, and how far its
// origin (a printer's printable area) lies from the paper's top left corner.
struct DeviceFrame {
    int dotsPerInchX;
    int dotsPerInchY;
    int offsetX;
    int offsetY;
};
DeviceFrame printerFrame(HDC dc);

// Paints one page at 1:1 on `dc`.
void paintPage(HDC dc, const DeviceFrame& frame, const window::PageDrawing& page);

class Win32SheetPrinter final : public window::SheetPrinter {
public:
    // `desktop` runs the print dialog over `owner`.
    Win32SheetPrinter(Desktop& desktop, HWND owner) : desktop_(desktop), owner_(owner) {}
    ~Win32SheetPrinter() override;
    Win32SheetPrinter(const Win32SheetPrinter&) = delete;
    Win32SheetPrinter& operator=(const Win32SheetPrinter&) = delete;

    // The print dialog, then the document started on the printer chosen.
    bool choosePrinter(Paper paper, bool landscape, std::string_view name) override;
    void printPages(const std::vector<PdfPage>& pages, double width, double height) override;

private:
    // Ends what is open: a document that did not print is abandoned.
    void release();

    Desktop& desktop_;
    HWND owner_;
    std::optional<PrintTarget> target_;
    Paper paper_ = Paper::a4;
    bool documentOpen_ = false;
};

}  // namespace normaprofil::win32

/*
 * Picks a template's file format from its extension and writes the file. For PDF, each sheet of a
 * layout becomes one page that shows the template's view of that sheet, clipped to the printable
 * area, plus that sheet's marks.
 */
#include "template_writers.h"

#include "pdf_document.h"

namespace normaprofil {

std::optional<TemplateFormat> templateFormatOf(std::string_view fileName) {
    // The extension follows the last dot, so "wing.v2.PDF" gives pdf, and a name without a dot
    // gives no format.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string extension(fileName.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == "pdf") return TemplateFormat::pdf;
    if (extension == "svg") return TemplateFormat::svg;
    if (extension == "dxf") return TemplateFormat::dxf;
    return std::nullopt;
}

std::vector<PdfPage> templatePages(const ProfileTemplate& tmpl, const SheetLayout& layout) {
    std::vector<PdfPage> pages;
    for (const Sheet& sheet : layout.sheets) {
        const MmBox printable{sheetMargin, sheetMargin, layout.width - sheetMargin, layout.height - sheetMargin};
        // The page's width and height stay 0, so every page uses the layout's paper.
        pages.push_back({{PdfPart{&tmpl.drawing, sheet.view, sheet.offsetX, sheet.offsetY, printable}}, sheet.marks});
    }
    return pages;
}

std::string templatePdf(const ProfileTemplate& tmpl, const SheetLayout& layout, std::string_view name) {
    return pdfDocument(layout.width, layout.height, templatePages(tmpl, layout), name);
}

std::string templateFile(const ProfileTemplate& tmpl, TemplateFormat format, Paper paper, std::string_view name) {
    switch (format) {
    case TemplateFormat::svg: return templateSvg(tmpl, name);
    case TemplateFormat::dxf: return templateDxf(tmpl);
    case TemplateFormat::pdf: break;
    }
    // PDF is also written for any format value outside the three cases.
    return templatePdf(tmpl, layoutSheets(tmpl, paper), name);
}

}  // namespace normaprofil

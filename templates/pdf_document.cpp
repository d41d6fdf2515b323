/*
 * Builds a complete PDF file as one string. pdfDocument numbers the catalogue, page tree, font and
 * information objects 1 to 4, then gives each page two objects: its page dictionary and its
 * content stream. pageContent scales millimetres to points once, draws each part inside its own
 * saved graphics state with a clip rectangle and an offset, and then draws the page's marks.
 * PdfOut appends objects to its text and records each object's byte offset, which finish writes
 * into the cross-reference table, so finish must come after every object.
 */
#include "pdf_document.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cp1252.h"
#include "markup_text.h"

namespace normaprofil {
namespace {

// 72 points per inch over 25.4 mm per inch, about 2.8346. It serves both the content stream's
// scaling and the media boxes.
constexpr double pointsPerMm = 72 / 25.4;
// The number of digits after the point handed to appendDecimal for every number that is written.
constexpr int decimals = 4;

// Each operand is followed by a space, so callers append the operator directly after the last
// number.
void number(std::string& out, double v) {
    appendDecimal(out, v, decimals);
    out += ' ';
}

// "#rrggbb" as three PDF colour components and the operator.
void colour(std::string& out, std::string_view hex, const char* op) {
    // Takes the two hex digits at offsets 1, 3 and 5, after the '#', so it expects exactly the
    // "#rrggbb" form. For "#808080", each component is 128 / 255, about 0.502.
    for (int i = 0; i < 3; ++i) {
        const int value = std::stoi(std::string(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2)), nullptr, 16);
        number(out, value / 255.0);
    }
    out += op;
    out += '\n';
}

// A literal string of code page 1252 bytes, which WinAnsiEncoding shows as
// the code page does.
void pdfString(std::string& out, std::string_view bytes) {
    out += '(';
    for (const char c : withoutControls(bytes)) {
        // Parentheses and backslashes are escaped, so a lone ')' in a name cannot end the literal
        // early.
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    out += ')';
}

void drawLine(std::string& out, const TemplateLine& line) {
    // RG sets the stroking colour only. Texts set the fill colour separately with rg.
    colour(out, layerColour(line.layer), "RG");
    number(out, line.width);
    out += "w\n";
    // The first point starts the path with m, and each later point extends it with l.
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        number(out, line.points[i].x);
        number(out, line.points[i].y);
        out += i == 0 ? "m\n" : "l\n";
    }
    // s closes the path and strokes it, while S strokes it open; nothing is filled.
    out += line.closed ? "s\n" : "S\n";
}

// The lines that reach into `view` and the texts.
void draw(std::string& out, const TemplateDrawing& d, const MmBox& view) {
    for (const TemplateLine& line : d.lines) {
        // A line wholly inside the view comes back as one path, so a closed outline keeps its
        // closing segment. A cut line becomes several open paths.
        for (const TemplateLine& part : clippedTo(line, view)) drawLine(out, part);
    }
    // Texts are not tested against the view; only the clip set by pageContent limits them.
    // Returning early avoids a needless rg when there are no texts.
    if (d.texts.empty()) return;
    // rg sets the non-stroking colour, which fills the glyphs.
    colour(out, layerColour(TemplateLayer::text), "rg");
    for (const TemplateText& text : d.texts) {
        // Each text has its own BT/ET block, so Td moves from the current origin and the baseline
        // lands at text.at. Because of pageContent's scaling, both the position and the font size
        // are in millimetres.
        out += "BT /F1 ";
        number(out, text.size);
        out += "Tf ";
        number(out, text.at.x);
        number(out, text.at.y);
        out += "Td ";
        pdfString(out, text.text);
        out += " Tj ET\n";
    }
}

// A page's content, in millimetres from the paper's bottom left.
std::string pageContent(const PdfPage& page, double width, double height) {
    // The outer q saves the graphics state, so the final Q undoes both the millimetre scale and
    // the round joins.
    std::string out = "q\n";
    number(out, pointsPerMm);
    out += "0 0 ";
    number(out, pointsPerMm);
    // The matrix with a = d = pointsPerMm makes one user unit one millimetre. 1 j sets round line
    // joins.
    out += "0 0 cm\n1 j\n";
    for (const PdfPart& part : page.parts) {
        // Each part's clip and translation stay inside q ... Q, so the next part starts unclipped
        // at the paper's origin.
        out += "q\n";
        number(out, part.clip.left);
        number(out, part.clip.bottom);
        number(out, part.clip.width());
        number(out, part.clip.height());
        // re W n makes the rectangle the clip path without painting it. The clip is set before the
        // translation, so it is in page coordinates, and the following 1 0 0 1 cm shifts the
        // drawing by the part's offset.
        out += "re W n\n1 0 0 1 ";
        number(out, part.offsetX);
        number(out, part.offsetY);
        out += "cm\n";
        // Lines are cut to the part's area widened by their widths.
        constexpr double reach = 1;
        const MmBox& v = part.view;
        // For a view from left 0 to right 100, lines are cut to the range -1 to 101. A stroke
        // whose centre lies just outside the view can therefore still have ink inside the clip.
        draw(out, *part.drawing, {v.left - reach, v.bottom - reach, v.right + reach, v.top + reach});
        out += "Q\n";
    }
    // The marks are drawn after every part and outside the parts' clips, against the whole paper.
    draw(out, page.marks, {0, 0, width, height});
    out += "Q\n";
    return out;
}

// The objects of the file, numbered from 1, and the offsets of each.
class PdfOut {
public:
    // Offsets are counted in bytes from the start of this string, which is what the
    // cross-reference table records.
    std::string text = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

    // Objects may be written in any order. Numbers not yet written keep the offset 0 left by
    // resize, and writing a number twice keeps the later offset.
    void object(int number, std::string_view body) {
        if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number));
        // Object n is stored at index n - 1, because entry 0 of the table is the free entry
        // written by finish.
        offsets_[static_cast<std::size_t>(number) - 1] = text.size();
        text += std::to_string(number) + " 0 obj\n";
        text += body;
        text += "\nendobj\n";
    }
    // /Length counts the content's bytes only, without the newlines around it.
    void stream(int number, std::string_view content) {
        object(number,
               "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + std::string(content) + "\nendstream");
    }
    void finish(int root, int info) {
        const std::size_t xref = text.size();
        // Entry 0 heads the free list with generation 65535, so /Size is the object count plus
        // one. Each entry is 20 bytes: ten digits, a space, five digits, a space, the letter, a
        // space and a newline.
        text += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : offsets_) {
            const std::string digits = std::to_string(offset);
            // Offsets are padded with zeros on the left to ten digits; offset 1234 is written as
            // 0000001234.
            text += std::string(10 - std::min<std::size_t>(digits.size(), 10), '0') + digits + " 00000 n \n";
        }
        // startxref gives the byte offset of the xref keyword, which was recorded before the table
        // was appended.
        text += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) +
                " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    }

private:
    std::vector<std::size_t> offsets_;
};

// A text string of the information dictionary: UTF-16BE with its mark, in hex.
std::string infoString(std::string_view bytes) {
    // FEFF is the byte order mark, written as the first UTF-16 unit.
    std::string out = "<FEFF";
    // The title is converted to UTF-8 and then decoded back to code points, each written as four
    // hex digits.
    const std::string utf8 = cp1252::toUtf8(withoutControls(bytes));
    char digits[8];
    for (std::size_t i = 0; i < utf8.size();) {
        // Code page 1252 reaches no further than U+2122: one UTF-16 unit each.
        const auto b = static_cast<unsigned char>(utf8[i]);
        unsigned c = b;
        std::size_t length = 1;
        // A lead byte of 0xE0 or more starts a three-byte sequence, and 0xC0 or more a two-byte
        // one; other bytes stand alone. For E2 82 AC, the result is 2 << 12 | 2 << 6 | 0x2C =
        // 0x20AC.
        if (b >= 0xE0) {
            c = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (b >= 0xC0) {
            c = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        // %04X gives four upper-case hex digits, and the 8-byte buffer holds them with the
        // terminator.
        std::snprintf(digits, sizeof digits, "%04X", c);
        out += digits;
        i += length;
    }
    return out + ">";
}

}  // namespace

// Page i, counted from 0, is object 5 + 2i and its content is object 6 + 2i. The Kids list and the
// page loop use the same formula, so both must change together.
std::string pdfDocument(double width, double height, const std::vector<PdfPage>& pages, std::string_view title) {
    // 1 catalogue, 2 page tree, 3 font, 4 information, then a page and its
    // content for each sheet.
    PdfOut pdf;
    const int count = static_cast<int>(pages.size());
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < count; ++i) kids += std::to_string(5 + 2 * i) + " 0 R ";
    std::string mediaBox = "[0 0 ";
    number(mediaBox, width * pointsPerMm);
    number(mediaBox, height * pointsPerMm);
    // Replaces the space after the last number with the closing bracket.
    mediaBox.back() = ']';
    pdf.object(
        2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " /MediaBox " + mediaBox + " >>");
    pdf.object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    pdf.object(4, "<< /Title " + infoString(title) + " /Creator (normaprofil) >>");
    for (int i = 0; i < count; ++i) {
        const int page = 5 + 2 * i;
        const PdfPage& content = pages[static_cast<std::size_t>(i)];
        // A page gets its own MediaBox, and content laid out against its own size, only when it
        // gives a positive width and a size that differs from the document's. A width of 0 means
        // the document's paper.
        const bool ownSize = content.width > 0 && (content.width != width || content.height != height);
        std::string ownBox;
        if (ownSize) {
            ownBox = "/MediaBox [0 0 ";
            number(ownBox, content.width * pointsPerMm);
            number(ownBox, content.height * pointsPerMm);
            ownBox.back() = ']';
            ownBox += ' ';
        }
        pdf.object(page, "<< /Type /Page /Parent 2 0 R " + ownBox +
                             "/Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(page + 1) +
                             " 0 R >>");
        pdf.stream(page + 1,
                   ownSize ? pageContent(content, content.width, content.height) : pageContent(content, width, height));
    }
    pdf.finish(1, 4);
    // Moves the finished text out, because pdf is not used afterwards.
    return std::move(pdf.text);
}

}  // namespace normaprofil

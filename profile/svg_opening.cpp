/*
 * Writes the XML declaration, then the svg element with its width and height followed by `unit`.
 * Its viewBox uses the same numbers, so one user unit equals one unit of `unit`. After that come
 * an optional title and a full-page background rectangle.
 */
#include "svg_opening.h"

#include "markup_text.h"

namespace normaprofil {

void appendSvgOpening(std::string& out, double width, double height, int decimals, std::string_view unit,
                      std::string_view name, std::string_view colour) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    appendDecimal(out, width, decimals);
    out += unit;
    out += "\" height=\"";
    appendDecimal(out, height, decimals);
    out += unit;
    out += "\" viewBox=\"0 0 ";
    appendDecimal(out, width, decimals);
    out += ' ';
    appendDecimal(out, height, decimals);
    out += "\">\n";
    // An empty name writes no title element.
    if (!name.empty()) {
        out += "<title>";
        appendXmlText(out, name);
        out += "</title>\n";
    }
    // Written before any drawing, so everything appended later paints over it.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"";
    out += colour;
    out += "\"/>\n";
}

}  // namespace normaprofil

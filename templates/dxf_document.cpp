/*
 * Writes a DXF file as text: DxfOut appends each group as a right-aligned code line and a value
 * line, writes reals with four decimals, and hands out hexadecimal handles counting up from its
 * start value. dxfDocument writes the tables, blocks, entities and objects into one DxfOut first,
 * so that the handles it has used are known. It then writes the header, with the next free handle,
 * into a second DxfOut and appends the first's text. Tables, block records and dictionaries point
 * to one another through fixed handles below the counter's start, and every entity is owned by the
 * model space record.
 */
#include "dxf_document.h"

#include <cstdio>

#include "markup_text.h"

namespace normaprofil {
namespace {

constexpr std::size_t maxTextLength = 250;

// The line fonts of CAD programs (LibreCAD's standard one) hold ASCII and
// most of Latin-1 but few of the code page's other characters, which they
// draw as a mark for a missing glyph: those take an ASCII stand-in.
std::string_view standIn(unsigned char byte) {
    // A byte with no case returns an empty view, which cadText takes to mean that the byte is kept
    // as it is.
    switch (byte) {
    case 0x80: return "EUR";
    case 0x82: return ",";
    case 0x83: return "f";
    case 0x84:
    case 0x93:
    case 0x94: return "\"";
    case 0x85: return "...";
    case 0x86:
    case 0x87: return "+";
    case 0x88: return "^";
    case 0x89: return "o/oo";
    case 0x8B: return "<";
    case 0x8C: return "OE";
    case 0x91:
    case 0x92: return "'";
    case 0x95: return "*";
    case 0x96:
    case 0x97:
    case 0xAF: return "-";
    case 0x98: return "~";
    case 0x99: return "TM";
    case 0x9A: return "s";
    case 0x9B: return ">";
    case 0x9F: return "Y";
    case 0xA0: return " ";
    default: return {};
    }
}

// A text as a TEXT entity holds it: on one line, in characters that a CAD
// font draws, at most maxTextLength of them (the entity takes 256).
std::string cadText(std::string_view bytes) {
    std::string text;
    for (const char c : withoutControls(bytes)) {
        const std::string_view replaced = standIn(static_cast<unsigned char>(c));
        if (replaced.empty()) {
            text += c;
        } else {
            text += replaced;
        }
    }
    if (text.size() > maxTextLength) text.resize(maxTextLength);
    return text;
}

// In hexadecimal, as DXF writes handles.
std::string hexOf(unsigned value) {
    // %X writes upper-case digits with no prefix, e.g. 256 as 100 and 31 as 1F.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", value);
    return digits;
}

// The decimals of every real value that code(int, double) writes.
constexpr int decimals = 4;

// The fixed handles of the tables, blocks and dictionaries.
constexpr const char* blockRecordTable = "1";
constexpr const char* layerTable = "2";
constexpr const char* styleTable = "3";
constexpr const char* linetypeTable = "5";
constexpr const char* viewTable = "6";
constexpr const char* ucsTable = "7";
constexpr const char* vportTable = "8";
constexpr const char* appidTable = "9";
constexpr const char* dimstyleTable = "A";
constexpr const char* rootDictionary = "C";
constexpr const char* groupDictionary = "D";
constexpr const char* modelSpace = "1F";
constexpr const char* paperSpace = "1B";

// Every table opens with the same groups; entries goes in group 70, and callers pass the count of
// records they write before ENDTAB, e.g. 1 + layers for the layer table, which counts layer 0.
void beginTable(DxfOut& dxf, const char* name, const char* handle, int entries) {
    dxf.code(0, "TABLE");
    dxf.code(2, name);
    dxf.code(5, handle);
    dxf.code(330, "0");
    dxf.code(100, "AcDbSymbolTable");
    dxf.integer(70, entries);
}

void beginRecord(DxfOut& dxf, const char* type, const char* table, const char* subclass, std::string_view name) {
    dxf.code(0, type);
    // Every record takes the next counter handle, in group 105 for DIMSTYLE and 5 for the rest,
    // and points in 330 to its table's fixed handle.
    dxf.code(std::string_view(type) == "DIMSTYLE" ? 105 : 5, dxf.handle());
    dxf.code(330, table);
    dxf.code(100, "AcDbSymbolTableRecord");
    dxf.code(100, subclass);
    dxf.code(2, name);
    dxf.integer(70, 0);
}

// seed is the first handle not yet used, written as $HANDSEED.
void header(DxfOut& dxf, const MmBox& extents, unsigned seed) {
    dxf.code(0, "SECTION");
    dxf.code(2, "HEADER");
    dxf.code(9, "$ACADVER");
    dxf.code(1, "AC1015");
    dxf.code(9, "$DWGCODEPAGE");
    dxf.code(3, "ANSI_1252");
    dxf.code(9, "$INSBASE");
    dxf.point3(10, {0, 0});
    dxf.code(9, "$EXTMIN");
    dxf.point3(10, {extents.left, extents.bottom});
    dxf.code(9, "$EXTMAX");
    dxf.point3(10, {extents.right, extents.top});
    dxf.code(9, "$INSUNITS");
    dxf.integer(70, 4);
    dxf.code(9, "$MEASUREMENT");
    // $MEASUREMENT 1 is metric, matching the millimetre units above.
    dxf.integer(70, 1);
    dxf.code(9, "$HANDSEED");
    dxf.code(5, hexOf(seed));
    dxf.code(0, "ENDSEC");
}

void tables(DxfOut& dxf, const MmBox& extents, const std::vector<DxfLayer>& layers) {
    dxf.code(0, "SECTION");
    dxf.code(2, "TABLES");

    beginTable(dxf, "VPORT", vportTable, 1);
    beginRecord(dxf, "VPORT", vportTable, "AcDbViewportTableRecord", "*Active");
    dxf.point(10, {0, 0});
    dxf.point(11, {1, 1});
    // The active view centres on the extents and is a tenth taller than them; 41 is their width
    // over their height, e.g. extents of 1000 by 100 mm give a view 110 mm high at a ratio of 10.
    dxf.point(12, {(extents.left + extents.right) / 2, (extents.bottom + extents.top) / 2});
    dxf.code(40, extents.height() * 1.1);
    dxf.code(41, extents.width() / extents.height());
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "LTYPE", linetypeTable, 3);
    // Three line types, each with no pattern elements (73 0) and a pattern length of 0.0; only
    // Continuous gets a description.
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        beginRecord(dxf, "LTYPE", linetypeTable, "AcDbLinetypeTableRecord", name);
        dxf.code(3, std::string_view(name) == "Continuous" ? "Solid line" : "");
        dxf.integer(72, 65);
        dxf.integer(73, 0);
        dxf.code(40, 0.0);
    }
    dxf.code(0, "ENDTAB");

    // Layer 0 comes on top of the caller's layers; every layer draws in Continuous lines, in its
    // own colour.
    beginTable(dxf, "LAYER", layerTable, 1 + static_cast<int>(std::size(layers)));
    beginRecord(dxf, "LAYER", layerTable, "AcDbLayerTableRecord", "0");
    dxf.integer(62, 7);
    dxf.code(6, "Continuous");
    for (const DxfLayer& layer : layers) {
        beginRecord(dxf, "LAYER", layerTable, "AcDbLayerTableRecord", layer.name);
        dxf.integer(62, layer.colour);
        dxf.code(6, "Continuous");
    }
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "STYLE", styleTable, 1);
    beginRecord(dxf, "STYLE", styleTable, "AcDbTextStyleTableRecord", "Standard");
    dxf.code(40, 0.0);
    dxf.code(41, 1.0);
    dxf.code(50, 0.0);
    dxf.integer(71, 0);
    dxf.code(42, 2.5);
    dxf.code(3, "txt");
    dxf.code(4, "");
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "VIEW", viewTable, 0);
    dxf.code(0, "ENDTAB");
    beginTable(dxf, "UCS", ucsTable, 0);
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "APPID", appidTable, 1);
    beginRecord(dxf, "APPID", appidTable, "AcDbRegAppTableRecord", "ACAD");
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "DIMSTYLE", dimstyleTable, 1);
    // The DIMSTYLE table takes an extra subclass marker after the groups every table shares.
    dxf.code(100, "AcDbDimStyleTable");
    beginRecord(dxf, "DIMSTYLE", dimstyleTable, "AcDbDimStyleTableRecord", "Standard");
    dxf.code(0, "ENDTAB");

    beginTable(dxf, "BLOCK_RECORD", blockRecordTable, 2);
    // The two records use the fixed handles modelSpace and paperSpace, which the blocks below and
    // every entity's 330 refer to; comparing the pointers works because name always comes from
    // those two constants.
    for (const char* name : {modelSpace, paperSpace}) {
        dxf.code(0, "BLOCK_RECORD");
        dxf.code(5, name);
        dxf.code(330, blockRecordTable);
        dxf.code(100, "AcDbSymbolTableRecord");
        dxf.code(100, "AcDbBlockTableRecord");
        dxf.code(2, name == modelSpace ? "*Model_Space" : "*Paper_Space");
    }
    dxf.code(0, "ENDTAB");
    dxf.code(0, "ENDSEC");
}

void blocks(DxfOut& dxf) {
    dxf.code(0, "SECTION");
    dxf.code(2, "BLOCKS");
    // Each block is empty: BLOCK and ENDBLK with new handles, both owned by their record, and
    // paper space's carry 67 1.
    for (const char* owner : {modelSpace, paperSpace}) {
        const char* name = owner == modelSpace ? "*Model_Space" : "*Paper_Space";
        dxf.code(0, "BLOCK");
        dxf.code(5, dxf.handle());
        dxf.code(330, owner);
        dxf.code(100, "AcDbEntity");
        if (owner == paperSpace) dxf.integer(67, 1);
        dxf.code(8, "0");
        dxf.code(100, "AcDbBlockBegin");
        dxf.code(2, name);
        dxf.integer(70, 0);
        dxf.point3(10, {0, 0});
        dxf.code(3, name);
        dxf.code(1, "");
        dxf.code(0, "ENDBLK");
        dxf.code(5, dxf.handle());
        dxf.code(330, owner);
        dxf.code(100, "AcDbEntity");
        if (owner == paperSpace) dxf.integer(67, 1);
        dxf.code(8, "0");
        dxf.code(100, "AcDbBlockEnd");
    }
    dxf.code(0, "ENDSEC");
}

void objects(DxfOut& dxf) {
    dxf.code(0, "SECTION");
    dxf.code(2, "OBJECTS");
    dxf.code(0, "DICTIONARY");
    dxf.code(5, rootDictionary);
    dxf.code(330, "0");
    dxf.code(100, "AcDbDictionary");
    dxf.integer(281, 1);
    dxf.code(3, "ACAD_GROUP");
    // The root dictionary names the group dictionary at its fixed handle, and the group dictionary
    // names the root as its owner.
    dxf.code(350, groupDictionary);
    dxf.code(0, "DICTIONARY");
    dxf.code(5, groupDictionary);
    dxf.code(330, rootDictionary);
    dxf.code(100, "AcDbDictionary");
    dxf.integer(281, 1);
    dxf.code(0, "ENDSEC");
}

}  // namespace

void DxfOut::code(int group, std::string_view value) {
    char number[8];
    // The group number right-aligned in three columns, e.g. 0 as "  0" and 330 as "330", then the
    // value on its own line.
    std::snprintf(number, sizeof number, "%3d\n", group);
    text += number;
    text += value;
    text += '\n';
}

void DxfOut::code(int group, double value) {
    std::string number;
    appendDecimal(number, value, decimals);
    // When appendDecimal writes no point, e.g. for a whole value such as 2, ".0" is added so that
    // the value reads as a real, 2.0.
    if (number.find('.') == std::string::npos) number += ".0";
    code(group, number);
}

void DxfOut::integer(int group, long value) { code(group, std::to_string(value)); }

void DxfOut::point(int group, MmPoint p) {
    // The y coordinate takes the x code plus 10, e.g. 10 and 20; point3 adds z at the x code plus
    // 20, always 0.
    code(group, p.x);
    code(group + 10, p.y);
}

void DxfOut::point3(int group, MmPoint p) {
    point(group, p);
    code(group + 20, 0.0);
}

// Post-increment: the first call returns 100 (0x100), and seed() then gives the handle after the
// last one handed out.
std::string DxfOut::handle() { return hexOf(next_++); }

void DxfOut::beginEntity(const char* type, std::string_view layer) {
    code(0, type);
    code(5, handle());
    code(330, modelSpace);
    code(100, "AcDbEntity");
    code(8, layer);
}

void DxfOut::line(std::string_view layer, MmPoint a, MmPoint b) {
    beginEntity("LINE", layer);
    code(100, "AcDbLine");
    point3(10, a);
    point3(11, b);
}

void DxfOut::polyline(std::string_view layer, const std::vector<MmPoint>& points, bool closed) {
    beginEntity("LWPOLYLINE", layer);
    code(100, "AcDbPolyline");
    // Group 90 is the vertex count and 70 bit 1 closes the outline; 43 0.0 is a constant width of
    // zero, then one 10/20 pair follows for each vertex.
    integer(90, static_cast<long>(points.size()));
    integer(70, closed ? 1 : 0);
    code(43, 0.0);
    for (const MmPoint& p : points) point(10, p);
}

void DxfOut::circle(std::string_view layer, MmPoint centre, double radius) {
    beginEntity("CIRCLE", layer);
    code(100, "AcDbCircle");
    point3(10, centre);
    code(40, radius);
}

void DxfOut::text_(std::string_view layer, MmPoint at, double size, std::string_view bytes, double angle,
                   bool backwards) {
    beginEntity("TEXT", layer);
    code(100, "AcDbText");
    point3(10, at);
    code(40, size);
    code(1, cadText(bytes));
    // Groups 50 and 71 are written only when they differ from their defaults of 0; 71 2 writes the
    // text backwards along its baseline.
    if (angle != 0) code(50, angle);
    if (backwards) integer(71, 2);
    // A TEXT entity carries a second AcDbText subclass marker after its first part's groups.
    code(100, "AcDbText");
}

std::string dxfDocument(const MmBox& extents, const std::vector<DxfLayer>& layers,
                        const std::function<void(DxfOut&)>& entities) {
    // The header names the next free handle, known once the rest is written.
    DxfOut body;
    tables(body, extents, layers);
    blocks(body);
    body.code(0, "SECTION");
    body.code(2, "ENTITIES");
    entities(body);
    body.code(0, "ENDSEC");
    objects(body);
    // dxf uses no handles itself, so only body's counter decides the seed.
    DxfOut dxf;
    header(dxf, extents, body.seed());
    dxf.text += body.text;
    dxf.code(0, "EOF");
    return std::move(dxf.text);
}

}  // namespace normaprofil

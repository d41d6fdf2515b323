// The SVG drawing, read back by Qt's XML reader: well-formed, a viewBox, a
// polyline per surface, a dot per point, the caption, and short numbers.

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include "cp1252.h"
#include "profile_drawing.h"
#include "profile_figures.h"
#include "profile_svg.h"
#include "support/qt_test_files.h"
#include "transformation.h"

using namespace normaprofil;

namespace {

struct Circle {
    double x, y, r;
};

// What the reader found in a document.
struct Drawing {
    QString error;
    double width = 0, height = 0;
    QStringList viewBox;
    QString title;
    QStringList polylineClasses;
    QList<int> polylinePoints;
    QList<Circle> dots;
    QList<Circle> rings;
    QString caption;
    double chordX1 = 0, chordX2 = 0, chordY = 0;
    QStringList longNumbers;  // attribute numbers with more than five decimals
};

Drawing parse(const std::string& svg) {
    Drawing d;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    static const QRegularExpression longNumber(QStringLiteral("\\d\\.\\d{6,}"));
    QString group;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == u"g") group.clear();
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        for (const QXmlStreamAttribute& attribute : a) {
            const auto match = longNumber.match(attribute.value());
            if (match.hasMatch()) d.longNumbers << match.captured();
        }
        const auto number = [&a](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        const auto name = xml.name();
        if (name == u"svg") {
            d.width = number("width");
            d.height = number("height");
            d.viewBox = a.value(QLatin1String("viewBox")).toString().split(u' ');
        } else if (name == u"title") {
            d.title = xml.readElementText();
        } else if (name == u"g") {
            group = a.value(QLatin1String("class")).toString();
        } else if (name == u"polyline") {
            d.polylineClasses << a.value(QLatin1String("class")).toString();
            d.polylinePoints << int(a.value(QLatin1String("points")).split(u' ', Qt::SkipEmptyParts).size());
        } else if (name == u"circle") {
            (group == u"first-point" ? d.rings : d.dots) << Circle{number("cx"), number("cy"), number("r")};
        } else if (name == u"line") {
            d.chordX1 = number("x1");
            d.chordX2 = number("x2");
            d.chordY = number("y1");
        } else if (name == u"text") {
            d.caption = xml.readElementText();
        }
    }
    if (xml.hasError()) d.error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return d;
}

QString utf8(const std::string& cp1252Bytes) { return QString::fromStdString(cp1252::toUtf8(cp1252Bytes)); }

// Checks that hold for the drawing of any listing.
void checkDrawing(const LineList& data) {
    const ProfileShape shape = readProfile(data);
    const Drawing d = parse(profileSvg(shape, data.view(0)));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.viewBox, (QStringList{"0", "0", QString::number(d.width), QString::number(d.height)}));
    QCOMPARE(d.width, svgWidth);
    QCOMPARE(d.title, utf8(std::string(data.view(0))));
    QCOMPARE(d.caption, utf8(profileCaption(shape)));
    QCOMPARE(qsizetype(d.dots.size()), qsizetype(shape.points.size()));
    QCOMPARE(d.rings.size(), shape.points.empty() ? 0 : 1);
    QStringList classes;
    QList<int> counts;
    if (shape.upperCount() >= 2) {
        classes << QStringLiteral("upper");
        counts << int(shape.upperCount());
    }
    if (shape.lowerCount() >= 2) {
        classes << QStringLiteral("lower");
        counts << int(shape.lowerCount());
    }
    QCOMPARE(d.polylineClasses, classes);
    QCOMPARE(d.polylinePoints, counts);
    QVERIFY2(d.longNumbers.isEmpty(), qPrintable(d.longNumbers.join(u' ')));
    // Every dot is inside the drawing, above the caption; the chord keeps
    // the margins when nothing lies beyond it.
    for (const Circle& c : d.dots) {
        QVERIFY(c.x >= drawing::margin - 0.01 && c.x <= d.width - drawing::margin + 0.01);
        QVERIFY(c.y >= drawing::margin - 0.01 && c.y <= d.height - drawing::margin);
    }
    const ProfileBounds bounds = profileBounds(shape);
    if (bounds.left == 0 && bounds.right == 1) {
        QCOMPARE(d.chordX1, drawing::margin);
        QCOMPARE(d.chordX2, svgWidth - drawing::margin);
    }
}

}  // namespace

class ProfileSvgTest : public QObject {
    Q_OBJECT

private slots:
    void realListings_data();
    void realListings();
    void equalScale();
    void textIsEscaped();
    void emptyListing();
};

void ProfileSvgTest::realListings_data() {
    QTest::addColumn<QString>("path");
    QDirIterator files(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR), {QStringLiteral("*.dat")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QTest::newRow(qPrintable(path.section(u'/', -2))) << path;
    }
}

// Each listing as loaded, with its stray points, and after the transformation.
void ProfileSvgTest::realListings() {
    QFETCH(QString, path);
    LineList data;
    data.SetText(test::readFile(path));
    QVERIFY(data.Count() > 10);
    checkDrawing(data);
    if (QTest::currentTestFailed()) return;
    LineList diagnostics;
    runTransformation(data, diagnostics);
    checkDrawing(data);
}

// One unit of the listing is as many pixels across as up.
void ProfileSvgTest::equalScale() {
    const ProfileShape shape = readProfile(LineList(std::string("P\r\n1 0\r\n0.5 0.1\r\n0 0\r\n0.5 -0.05\r\n1 0\r\n")));
    const Drawing d = parse(profileSvg(shape, "P"));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.dots.size(), 5);
    const double scale = svgWidth - 2 * drawing::margin;
    QCOMPARE(d.dots[0].x, svgWidth - drawing::margin);
    QCOMPARE(d.dots[2].x, drawing::margin);
    QCOMPARE(d.dots[1].x, svgWidth / 2);
    QCOMPARE(d.dots[0].y, d.chordY);
    QVERIFY(qAbs(d.chordY - d.dots[1].y - 0.1 * scale) < 0.02);
    QVERIFY(qAbs(d.dots[3].y - d.chordY - 0.05 * scale) < 0.02);
    // The highest point is at the top margin; the first point is ringed.
    QCOMPARE(d.dots[1].y, drawing::margin);
    QCOMPARE(d.rings.size(), 1);
    QCOMPARE(d.rings[0].x, d.dots[0].x);
    QCOMPARE(d.rings[0].y, d.dots[0].y);
}

// Markup characters, code page 1252 letters and control characters (C0, DEL,
// and the C1 of the code page's unassigned bytes) in the name come out as text.
void ProfileSvgTest::textIsEscaped() {
    const ProfileShape shape = readProfile(LineList(std::string("x\r\n1 0\r\n")));
    const Drawing d = parse(profileSvg(shape, "A<&>\"'\x01\t\x97\xE9]]>\x7F\x81\x8D\x8F\x90\x9D\x80"));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.title, QStringLiteral("A<&>\"'?\t\u2014\u00E9]]>??????\u20AC"));
    QCOMPARE(d.caption, QStringLiteral("1 point"));
}

void ProfileSvgTest::emptyListing() {
    const std::string svg = profileSvg(ProfileShape{}, "");
    const Drawing d = parse(svg);
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QVERIFY(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    QVERIFY(svg.find("<title>") == std::string::npos);
    QVERIFY(d.dots.isEmpty());
    QVERIFY(d.polylineClasses.isEmpty());
    QCOMPARE(d.caption, QStringLiteral("0 point"));
    QVERIFY(d.height > 0);
}

QTEST_GUILESS_MAIN(ProfileSvgTest)
#include "profile_svg_test.moc"

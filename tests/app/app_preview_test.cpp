// The "Aperçu" window: opened from the data area's context menu, titled
// after the profile's name, following the data area, drawing the profile,
// and leaving the main window as it was.

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "form1.h"
#include "memo_text.h"
#include "preview.h"
#include "profile_drawing.h"
#include "support/fake_desktop.h"
#include "support/qt_platform_noise.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;

Q_DECLARE_METATYPE(std::string)

namespace {

// A listing in the trailing-edge order: upper surface, then lower.
const std::string profileA = "Profil A\r\n1 0\r\n0.5 0.05\r\n0.25 0.06\r\n0 0\r\n0.25 -0.03\r\n0.5 -0.025\r\n1 0\r\n";
const std::string leadingEdgeListing =
    "Profil B\r\n4 4\r\n0.0 0.0\r\n0.25 0.06\r\n0.5 0.05\r\n1.0 0.0\r\n0.0 0.0\r\n0.25 -0.06\r\n0.5 -0.05\r\n1.0 0.0\r\n";

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

bool near(QRgb a, const QColor& b, int tolerance = 40) {
    return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The columns and rows in which an image shows a colour.
struct Extent {
    int count = 0;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};
Extent extentOf(const QImage& image, const QColor& c, int rows = INT_MAX) {
    Extent e;
    for (int y = 0; y < qMin(rows, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!near(image.pixel(x, y), c)) continue;
            ++e.count;
            e.left = qMin(e.left, x);
            e.right = qMax(e.right, x);
            e.top = qMin(e.top, y);
            e.bottom = qMax(e.bottom, y);
        }
    }
    return e;
}

}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contextMenuOpensThePreview();
    void oneWindowRaisedAgain();
    void title_data();
    void title();
    void followsTheDataArea();
    void readsTheAreaWhenShownAgain();
    void closingChangesNothing();
    void drawsWithEqualScaleAndResizes();
    void drawsAnEmptyArea();

private:
    struct Window {
        FakeDesktop desktop;
        TForm1 form{desktop};
    };
    TForm1& form() { return window_->form; }
    QPlainTextEdit& memo() { return *form().Memo1; }
    ProfilePreview* preview() { return form().findChild<ProfilePreview*>(); }
    ProfilePreview& open() { return openPreview(memo(), form()); }

    std::unique_ptr<Window> window_;
};

void PreviewTest::initTestCase() { test::dropPlatformNoise(); }

void PreviewTest::init() {
    window_ = std::make_unique<Window>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void PreviewTest::cleanup() { window_.reset(); }

// A right click in the data area shows the preview entry first, then
// "Nettoyer", a separator, then the text area's own entries; the first entry
// opens the window.
void PreviewTest::contextMenuOpensThePreview() {
    setMemoText(memo(), profileA);
    QStringList shown;
    bool separatorThird = false;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions()) shown << a->text();
        separatorThird = menu->actions().size() > 2 && menu->actions()[2]->isSeparator();
        menu->setActiveAction(menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(30, 30);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo().viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo().viewport(), &event);

    // The edit entries as the Win32 window has them, without "Rétablir".
    const QStringList expected{QStringLiteral("A&per\u00E7u du profil"),
                               QStringLiteral("&Nettoyer"),
                               QString(),
                               QStringLiteral("&Annuler"),
                               QString(),
                               QStringLiteral("Co&uper"),
                               QStringLiteral("&Copier"),
                               QStringLiteral("C&oller"),
                               QStringLiteral("&Supprimer"),
                               QString(),
                               QStringLiteral("&Tout s\u00E9lectionner")};
    QCOMPARE(shown, expected);
    QVERIFY(separatorThird);

    QVERIFY(preview() != nullptr);
    QTRY_VERIFY(preview()->isVisible());
    QCOMPARE(preview()->windowTitle(), QStringLiteral("Aper\u00E7u \u2014 Profil A"));
    QVERIFY(preview()->isWindow());
    QVERIFY(!preview()->isModal());
    QCOMPARE(preview()->shape().points.size(), 7u);
    QCOMPARE(preview()->caption(),
             QStringLiteral("7 points \u2014 \u00E9paisseur 9,0 % \u00E0 25 % \u2014 cambrure 1,5 % \u00E0 25 %"));

    // The menu the data area builds, outside its event, reads the same.
    const std::unique_ptr<QMenu> menu(dataAreaMenu(memo(), form(), at, std::nullopt, [] {}));
    QCOMPARE(menu->actions().value(0)->text(), expected[0]);
    QCOMPARE(menu->actions().value(1)->text(), expected[1]);
    QVERIFY(menu->actions().value(2)->isSeparator());
    QCOMPARE(menu->actions().size(), expected.size());
}

void PreviewTest::oneWindowRaisedAgain() {
    setMemoText(memo(), profileA);
    ProfilePreview& first = open();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    first.move(40, 50);
    ProfilePreview& second = open();
    QCOMPARE(&second, &first);
    QCOMPARE(form().findChildren<ProfilePreview*>().size(), 1);
    QCOMPARE(second.pos(), QPoint(40, 50));
    // Closed and opened again: still the one window.
    first.close();
    QVERIFY(!first.isVisible());
    QCOMPARE(&open(), &first);
    QVERIFY(first.isVisible());
}

void PreviewTest::title_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("name") << profileA << QStringLiteral("Aper\u00E7u \u2014 Profil A");
    QTest::newRow("spaces around") << std::string("   Wing 12  \r\n1 0\r\n")
                                   << QStringLiteral("Aper\u00E7u \u2014 Wing 12");
    QTest::newRow("code page 1252") << std::string("\xC9tude \x97 3\r\n")
                                    << QStringLiteral("Aper\u00E7u \u2014 \u00C9tude \u2014 3");
    QTest::newRow("empty name") << std::string("\r\n1 0\r\n") << QStringLiteral("Aper\u00E7u");
    QTest::newRow("blank name") << std::string("  \t \r\n1 0\r\n") << QStringLiteral("Aper\u00E7u");
    QTest::newRow("empty area") << std::string() << QStringLiteral("Aper\u00E7u");
}

void PreviewTest::title() {
    QFETCH(std::string, text);
    QFETCH(QString, title);
    setMemoText(memo(), text);
    QCOMPARE(open().windowTitle(), title);
}

// Each change of the data area reaches the picture and the title once
// typing pauses: after a run, a load, and typing.
void PreviewTest::followsTheDataArea() {
    setMemoText(memo(), leadingEdgeListing);
    ProfilePreview& p = open();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // As loaded: the count line is a point, and the first point of least x
    // is the leading edge of the listing's upper half.
    QCOMPARE(p.shape().points.size(), 9u);
    QCOMPARE(p.windowTitle(), QStringLiteral("Aper\u00E7u \u2014 Profil B"));

    QTest::mouseClick(form().Btverif, Qt::LeftButton);
    QTRY_COMPARE(p.shape().points.size(), 7u);
    QCOMPARE(p.shape().points.front(), (ProfilePoint{1, 0}));
    QVERIFY(p.shape().figures.has_value());

    // Typing a new name: nothing is read while the keys come, all of it
    // once they pause.
    memo().setFocus();
    memo().moveCursor(QTextCursor::Start);
    memo().moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    QTest::keyClicks(&memo(), QStringLiteral("NACA"));
    QCOMPARE(p.windowTitle(), QStringLiteral("Aper\u00E7u \u2014 Profil B"));
    QTRY_COMPARE(p.windowTitle(), QStringLiteral("Aper\u00E7u \u2014 NACA"));

    // A point typed at the end joins the picture.
    memo().moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo(), QStringLiteral("0.5 0.5"));
    QTRY_COMPARE(p.shape().points.size(), 8u);
    QCOMPARE(p.shape().points.back(), (ProfilePoint{0.5, 0.5}));
}

void PreviewTest::readsTheAreaWhenShownAgain() {
    setMemoText(memo(), profileA);
    ProfilePreview& p = open();
    p.close();
    setMemoText(memo(), leadingEdgeListing);
    open();
    QCOMPARE(p.windowTitle(), QStringLiteral("Aper\u00E7u \u2014 Profil B"));
    QCOMPARE(p.shape().points.size(), 9u);
}

void PreviewTest::closingChangesNothing() {
    setMemoText(memo(), leadingEdgeListing);
    QTest::mouseClick(form().Btverif, Qt::LeftButton);
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    memo().setFocus();
    const std::string data = memoText(memo());
    const std::string diagnostics = memoText(*form().Memo2);
    const QRect geometry = form().geometry();
    QVERIFY(form().Btenr->isEnabled());

    ProfilePreview& p = open();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.close();
    QVERIFY(form().isVisible());
    QCOMPARE(memoText(memo()), data);
    QCOMPARE(memoText(*form().Memo2), diagnostics);
    QCOMPARE(form().geometry(), geometry);
    QVERIFY(form().Btenr->isEnabled());
    QCOMPARE(form().focusWidget(), &memo());
    QCOMPARE(form().windowTitle(), QStringLiteral("Form1"));
}

// Both surfaces in their colours, the chord across the width less the
// margins, as many pixels per unit up as across, and the same after a
// resize.
void PreviewTest::drawsWithEqualScaleAndResizes() {
    setMemoText(memo(), profileA);
    ProfilePreview& p = open();
    for (const QSize size : {QSize(720, 300), QSize(400, 500), QSize(1000, 120)}) {
        p.resize(size);
        QTRY_COMPARE(p.size(), size);
        const QImage image = p.grab().toImage();
        QCOMPARE(image.size(), size * image.devicePixelRatio());
        const Extent upper = extentOf(image, colour(drawing::upperColour));
        const Extent lower = extentOf(image, colour(drawing::lowerColour));
        const Extent ring = extentOf(image, colour(drawing::firstPointColour));
        QVERIFY(upper.count > 50 && lower.count > 50 && ring.count > 10);
        // Upper surface above the lower one.
        QVERIFY(upper.top < lower.top && upper.bottom < lower.bottom);
        // The chord fills the room that its height leaves: 0.09 of the chord
        // (from 0.06 down to -0.03) over the height left above the caption.
        const double room = size.width() - 2 * drawing::margin;
        const double captionRoom =
            size.height() - 2 * drawing::margin - window::previewCaptionGap - p.fontMetrics().height();
        const double scale = qMin(room, captionRoom / 0.09);
        const double left = drawing::margin + (room - scale) / 2;  // where x = 0 lies
        // The dots, in the colour of the caption too, are looked for above it.
        const int drawnLeft = extentOf(image, colour(drawing::pointColour),
                                       int(size.height() - drawing::margin - p.fontMetrics().height()))
                                  .left;
        QVERIFY2(qAbs(drawnLeft - left) <= 3,
                 qPrintable(QStringLiteral("starts at %1, not %2").arg(drawnLeft).arg(left)));
        const int up = lower.bottom - upper.top;
        QVERIFY2(qAbs(up - 0.09 * scale) <= 3, qPrintable(QStringLiteral("%1 up, scale %2").arg(up).arg(scale)));
        // The ring is around the first point, at x = 1.
        const double ringCentre = (ring.left + ring.right) / 2.0;
        QVERIFY2(qAbs(ringCentre - (left + scale)) <= 1.5, qPrintable(QString::number(ringCentre)));
    }
}

void PreviewTest::drawsAnEmptyArea() {
    setMemoText(memo(), std::string());
    ProfilePreview& p = open();
    QCOMPARE(p.caption(), QStringLiteral("0 point"));
    const QImage image = p.grab().toImage();
    QCOMPARE(extentOf(image, colour(drawing::upperColour)).count, 0);
    QCOMPARE(extentOf(image, colour(drawing::firstPointColour)).count, 0);
}

QTEST_MAIN(PreviewTest)
#include "app_preview_test.moc"

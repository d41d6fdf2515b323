// "Nervures…" of the preview window, driven through the scripted desktop:
// its controls and their tab order, a key typed redrawing the rib, a wrong
// value shown where it is typed, a wing file and a DXF saved that the
// converter makes the same DXF from, its settings kept, and its pages
// printed to a PDF file at 1:1 (measured with poppler).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"
#include "rib_sheets.h"
#include "support/command_output.h"
#include "support/fake_desktop.h"
#include "support/naca.h"
#include "support/page_raster.h"
#include "support/qt_platform_noise.h"
#include "support/qt_test_files.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;
using window::RibButton;
using window::RibField;

// Each test gets a new form, fake desktop and scratch folder from init, so settings and queued
// answers do not carry over from one test to the next.
class RibDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::dropPlatformNoise(); }
    void init();
    void cleanup();

    void previewButtonOpensTheDialog();
    void controlsInTabOrder();
    void aKeyRedrawsTheRib();
    void aWrongValueShowsWhereItIsTyped();
    void savesWhatTheConverterMakesOfItsWingFile();
    void keepsItsSettings();
    void printsAtOneToOne();
    void printsEachPageInItsOrientation();

private:
    // desktop is declared first, so it is built before the form that takes it and destroyed after
    // it.
    struct Window {
        FakeDesktop desktop;
        TForm1 form{desktop};
    };
    ProfilePreview& preview() {
        return openPreview(*window_->form.Memo1, window_->form, window_->form.previewDialogs());
    }
    FakeDesktop& desktop() { return window_->desktop; }
    // Processing events after opening lets the dialog lay out and paint before a test reads it.
    RibDialog& dialog() {
        RibDialog& d = preview().openRibDialog();
        QApplication::processEvents();
        return d;
    }
    void click(RibDialog& d, RibButton button) { QTest::mouseClick(&d.button(button), Qt::LeftButton); }
    // Types `text` in place of the field's own, key by key.
    void type(QLineEdit& edit, const QString& text) {
        // Selecting all and then deleting empties the field. keyClicks then sends each character,
        // so the dialog sees every step, e.g. "1", "12", then "120".
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }
    QString listingPath() const { return dir_->filePath(QStringLiteral("naca2412.dat")); }

    std::unique_ptr<Window> window_;
    std::unique_ptr<test::ScratchFolder> dir_;
};

// Creating the scratch folder in init means every test starts with only the root listing in it.
void RibDialogTest::init() {
    window_ = std::make_unique<Window>();
    dir_ = std::make_unique<test::ScratchFolder>("app-rib-dialog");
    // The root's listing read with "Lecture", as a builder would.
    test::writeFile(listingPath(), testing::listingOf(testing::nacaPoints({0.02, 0.4, 0.12}, 40)));
    // The answer is queued before BtlecClick so that "Lecture" reads this listing.
    desktop().dialogAnswers.push_back(listingPath());
    window_->form.BtlecClick();
    desktop().dialogRuns.clear();
}

void RibDialogTest::cleanup() {
    // The form is destroyed before its scratch folder is removed.
    window_.reset();
    dir_.reset();
}

void RibDialogTest::previewButtonOpensTheDialog() {
    ProfilePreview& p = preview();
    QVERIFY(p.ribsButton() != nullptr);
    QCOMPARE(p.ribsButton()->text(), QStringLiteral("Nervures\u2026"));
    // The ribs button ends at or before the template button's left edge, so the two buttons do not
    // overlap.
    QVERIFY(p.ribsButton()->x() + p.ribsButton()->width() <= p.templateButton()->x());
    QTest::mouseClick(p.ribsButton(), Qt::LeftButton);
    auto* d = p.findChild<RibDialog*>();
    QVERIFY(d != nullptr);
    QTRY_VERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Nervures"));
    // WindowModal blocks input to the dialog's parent window chain, but not to unrelated windows.
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(d->rootLabel().text(), QStringLiteral("NACA (naca2412.dat)"));
    // The check box says "le même profil"; the name's line stays empty.
    QVERIFY(d->tipLabel().fullText().isEmpty());
    QVERIFY(d->sameTipBox().isChecked());
    QCOMPARE(d->field(RibField::rootChord).text(), QStringLiteral("200"));
    // This field stays disabled while its section's check box is off.
    QVERIFY(!d->field(RibField::upperThickness).isEnabled());  // its section is off
    // The checks come once the pictures are painted.
    QTRY_COMPARE(d->findings().toPlainText(), QStringLiteral("Aucun avertissement"));
}

void RibDialogTest::controlsInTabOrder() {
    RibDialog& d = dialog();
    // The design list and d.control(i) share the same index, so caption and focus checks pair each
    // control with its design.
    const std::vector<window::RibControlDesign>& designs = window::ribControls();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        QWidget& c = d.control(i);
        if (auto* button = qobject_cast<QPushButton*>(&c))
            QCOMPARE(button->text(), QString::fromStdString(window::controlCaption(designs[i])));
        if (auto* box = qobject_cast<QCheckBox*>(&c)) QCOMPARE(box->text(), QString::fromUtf8(designs[i].text));
        // Every control, enabled or not, must accept focus by Tab.
        QVERIFY(c.focusPolicy() & Qt::TabFocus);
    }
    // Every section on, a spar: each control takes the keyboard in turn.
    for (const window::RibSwitch s : {window::RibSwitch::upperSheeting, window::RibSwitch::lowerSheeting,
                                      window::RibSwitch::lightening, window::RibSwitch::pins, window::RibSwitch::tabs})
        QTest::mouseClick(&d.section(s), Qt::LeftButton, {}, QPoint(4, d.section(s).height() / 2));
    click(d, RibButton::addSpar);
    // The dialog must be the active window, or the Tab key clicks would not move focus inside it.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.control(0).setFocus();
    std::vector<std::size_t> order;
    std::vector<std::size_t> expected;
    // The expected order is the enabled controls in design order. Disabled ones are skipped by
    // Tab.
    for (std::size_t i = 0; i < designs.size(); ++i) {
        if (d.control(i).isEnabled()) expected.push_back(i);
    }
    // Each round records the control holding focus, then presses Tab. For example, with controls
    // 0, 1 and 3 enabled, three rounds record 0, 1, 3 when the tab order follows the designs.
    for (std::size_t n = 0; n < expected.size(); ++n) {
        for (std::size_t i = 0; i < designs.size(); ++i) {
            if (QApplication::focusWidget() == &d.control(i)) order.push_back(i);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, expected);
    // Only the diameter of a notch's spar and the count beside no positions are off.
    QCOMPARE(designs.size() - expected.size(), 1u);
}

void RibDialogTest::aKeyRedrawsTheRib() {
    RibDialog& d = dialog();
    // Waiting for the findings means the first paint has happened, so the image taken next is the
    // drawn rib.
    QTRY_VERIFY(!d.findings().toPlainText().isEmpty());
    const QImage before = d.picture(window::RibPicture::root).grab().toImage();
    type(d.field(RibField::rootChord), QStringLiteral("120"));
    // Redrawn at once, as the key was typed.
    const QImage after = d.picture(window::RibPicture::root).grab().toImage();
    // The second grab comes with no wait in between, so a change shows the picture was redrawn
    // during the key clicks themselves.
    QVERIFY(after != before);
    const auto& caption =
        std::get<drawing::Caption>(window_->form.ribCommands().picture(window::RibPicture::root).primitives.back());
    // The caption is compared as raw bytes, the form in which the rib commands hold it.
    QCOMPARE(caption.text, std::string("nervure 1 \x97 station 0 mm \x97 corde 120 mm"));
    // A spar added draws its notch; the checks follow.
    click(d, RibButton::addSpar);
    QCOMPARE(d.sparList().count(), 1);
    // A new spar is selected in the list, and its row shows the default values.
    QCOMPARE(d.sparList().currentItem()->text(), QStringLiteral("30 % extrados 5 \u00D7 5"));
    type(d.sparField(window::SparField::height), QStringLiteral("30"));
    // Typing the height updates the selected row with no wait.
    QCOMPARE(d.sparList().currentItem()->text(), QStringLiteral("30 % extrados 5 \u00D7 30"));
    // The checks run after painting, so the message is waited for.
    QTRY_VERIFY(d.findings().toPlainText().startsWith(
        QStringLiteral("nervure 1 : le longeron \u00E0 30 % coupe la nervure de part en part")));
}

void RibDialogTest::aWrongValueShowsWhereItIsTyped() {
    RibDialog& d = dialog();
    QLineEdit& span = d.field(RibField::span);
    type(span, QStringLiteral("6OO"));
    FittedLabel& error = d.groupError(window::RibGroup::panel);
    QCOMPARE(error.fullText(),
             QStringLiteral("L'envergure doit \u00EAtre un nombre de millim\u00E8tres positif, au plus 10000"));
    // The field with the wrong value turns light red (0xff, 0xd6, 0xd6).
    QCOMPARE(span.palette().color(QPalette::Base), QColor(0xff, 0xd6, 0xd6));
    // The error appears only in the group holding the field, so the skins group's message stays
    // empty.
    QVERIFY(d.groupError(window::RibGroup::skins).fullText().isEmpty());
    QCOMPARE(d.findings().toPlainText(),
             QStringLiteral("Une valeur est fausse : rien n'est dessin\u00E9 ni enregistr\u00E9"));
    // Nothing drawn: the picture is its background alone.
    const QImage blank = d.picture(window::RibPicture::plan).grab().toImage();
    // The middle pixel is sampled, where a drawing would normally lie, to show that only the white
    // background was painted.
    QCOMPARE(blank.pixel(blank.width() / 2, blank.height() / 2), QColor(Qt::white).rgb());
    QVERIFY(window_->form.ribCommands().picture(window::RibPicture::plan).primitives.empty());
    desktop().dialogAnswers.push_back(dir_->filePath(QStringLiteral("r.dxf")));
    click(d, RibButton::saveSet);
    // No file dialog opens while a value is wrong, so the queued answer is never used.
    QCOMPARE(desktop().dialogRuns.size(), 0u);
    QCOMPARE(desktop().messages.size(), 1u);
    // The message box repeats the group's error text, followed by a full stop.
    QCOMPARE(desktop().messages[0].text, error.fullText() + u'.');
    // Fixing the value clears the message and brings the drawing back, with no wait needed.
    type(span, QStringLiteral("600"));
    QVERIFY(error.fullText().isEmpty());
    QVERIFY(!window_->form.ribCommands().picture(window::RibPicture::plan).primitives.empty());
}

// The wing typed in the dialog, saved as a wing file and as a DXF: the
// converter makes the same DXF from the wing file, byte for byte.
void RibDialogTest::savesWhatTheConverterMakesOfItsWingFile() {
    RibDialog& d = dialog();
    type(d.field(RibField::tipChord), QStringLiteral("140"));
    type(d.field(RibField::sweep), QStringLiteral("30"));
    type(d.field(RibField::twist), QStringLiteral("-2,5"));
    QTest::mouseClick(&d.section(window::RibSwitch::upperSheeting), Qt::LeftButton, {}, QPoint(4, 8));
    type(d.field(RibField::capStrips), QStringLiteral("1,5"));
    click(d, RibButton::addSpar);
    type(d.sparField(window::SparField::height), QStringLiteral("3"));
    click(d, RibButton::addSpar);
    // setCurrentIndex does not emit activated, which is sent only for user choices, so the signal
    // is emitted by hand.
    d.faceBox().setCurrentIndex(2);
    emit d.faceBox().activated(2);
    type(d.sparField(window::SparField::position), QStringLiteral("60"));
    type(d.field(RibField::kerf), QStringLiteral("0,2"));
    const QString wing = dir_->filePath(QStringLiteral("aile.toml"));
    const QString dxf = dir_->filePath(QStringLiteral("r.dxf"));
    // The answers are used in the order of the clicks: the wing file for saveWing, then the DXF
    // for saveSet.
    desktop().dialogAnswers = {wing, dxf};
    click(d, RibButton::saveWing);
    click(d, RibButton::saveSet);
    QVERIFY2(desktop().messages.empty(), qPrintable(desktop().messages.empty() ? "" : desktop().messages[0].text));
    QCOMPARE(desktop().dialogRuns.size(), 2u);
    // The first run is the wing dialog, which filters on TOML files.
    QCOMPARE(desktop().dialogRuns[0].settings.filterPatterns, std::string("*.toml"));
    // The wing file refers to the root listing by its bare file name, not by a full path.
    QVERIFY(test::readFile(wing).find("emplanture = \"naca2412.dat\"\n") != std::string::npos);

    const QString converted = dir_->filePath(QStringLiteral("c.dxf"));
    // The paths are put in single quotes for the shell, and the converter's error output is thrown
    // away.
    const testing::CommandOutput run =
        testing::runCommand(std::string(NORMAPROFIL_CLI) + " --ribs '" + wing.toStdString() + "' --dxf '" +
                            converted.toStdString() + "' 2>/dev/null");
    QCOMPARE(run.status, 0);
    QVERIFY(test::readFile(converted) == test::readFile(dxf));
    // The size floor keeps two empty or nearly empty files from passing the equality check above.
    QVERIFY(test::readFile(dxf).size() > 1000);
}

void RibDialogTest::keepsItsSettings() {
    {
        RibDialog& d = dialog();
        type(d.field(RibField::span), QStringLiteral("450,5"));
        QTest::mouseClick(&d.section(window::RibSwitch::tabs), Qt::LeftButton, {}, QPoint(4, 8));
        d.paperBox().setCurrentIndex(1);
        emit d.paperBox().activated(1);
        d.close();
    }
    // Processing events lets the close finish before the dialog is opened again.
    QApplication::processEvents();
    RibDialog& again = dialog();
    QCOMPARE(again.field(RibField::span).text(), QStringLiteral("450,5"));
    QVERIFY(again.section(window::RibSwitch::tabs).isChecked());
    // The tab height follows its section, so it is enabled once the kept check state is restored.
    QVERIFY(again.field(RibField::tabHeight).isEnabled());
    // Index 1 of the paper box, chosen above, reads A3.
    QCOMPARE(again.paperBox().currentText(), QStringLiteral("A3"));
}

// Printed to a PDF file: the pages of the saved PDF, the 100 mm bar 1000
// dots long at 254 dots an inch on the first.
void RibDialogTest::printsAtOneToOne() {
    RibDialog& d = dialog();
    const QString printed = dir_->filePath(QStringLiteral("printed.pdf"));
    // nullopt answers the print dialog as a cancel, so nothing may be written.
    desktop().printAnswers.push_back(std::nullopt);
    click(d, RibButton::print);
    QVERIFY(!QFile::exists(printed));
    desktop().printAnswers.push_back(printed);
    click(d, RibButton::print);
    // The print dialog ran both times, the cancelled run and the one that printed.
    QCOMPARE(desktop().printDialogRuns, 2);
    QVERIFY(desktop().messages.empty());
    QVERIFY(QFile::exists(printed));
    // The printed set is rebuilt on A4, the size the PDF reports, to get the expected number of
    // pages.
    const PrintedSet pdf = printedSet(*window_->form.ribCommands().set(), Paper::a4);
    const std::string info = testing::runCommand("pdfinfo '" + printed.toStdString() + "'").text;
    QVERIFY2(info.find("Pages:           " + std::to_string(pdf.pages.size()) + "\n") != std::string::npos,
             info.c_str());
    // 842 × 595 points is A4 with its width greater than its height.
    QVERIFY2(info.find("842 x 595 pts (A4)") != std::string::npos, info.c_str());
    const std::string text = testing::runCommand("pdftotext -enc UTF-8 '" + printed.toStdString() + "' -").text;
    QVERIFY2(text.find("page 1 / " + std::to_string(pdf.pages.size())) != std::string::npos, text.c_str());
    // Page 1 is rasterised at 254 dpi in grey without anti-aliasing, so the bar's edges stay
    // sharp. -singlefile names the output page.pgm.
    testing::runCommand("pdftoppm -r 254 -gray -aa no -aaVector no -f 1 -l 1 -singlefile '" + printed.toStdString() +
                        "' '" + dir_->filePath(QStringLiteral("page")).toStdString() + "'");
    const int bar = testing::longestBlackRun(
        testing::readPgm(std::filesystem::path(dir_->filePath(QStringLiteral("page.pgm")).toStdU16String())));
    // 100 mm is 100 / 25.4 × 254 = 1000 dots, and one dot either way is allowed.
    QVERIFY2(qAbs(bar - 1000) <= 1, qPrintable(QString::number(bar)));
}

// A short, wide panel: ribs on landscape pages, its plan upright on a page
// of its own, as the saved PDF has them.
void RibDialogTest::printsEachPageInItsOrientation() {
    RibDialog& d = dialog();
    // A 150 mm span with two ribs gives the short, wide panel described above.
    type(d.field(RibField::span), QStringLiteral("150"));
    type(d.field(RibField::ribCount), QStringLiteral("2"));
    const QString printed = dir_->filePath(QStringLiteral("printed.pdf"));
    const QString saved = dir_->filePath(QStringLiteral("saved.pdf"));
    // Both answers are queued: the print dialog uses printed, and the save dialog uses saved.
    desktop().printAnswers.push_back(printed);
    desktop().dialogAnswers.push_back(saved);
    click(d, RibButton::print);
    click(d, RibButton::saveSet);
    QVERIFY(desktop().messages.empty());
    // Each page's orientation, from pdfinfo's "Page    1 size: 841.89 x 595.28 pts (A4)".
    const auto orientations = [](const QString& pdf) {
        // With -f and -l, pdfinfo prints one "Page N size:" line for each page, up to page 99.
        const std::string info = testing::runCommand("pdfinfo -f 1 -l 99 '" + pdf.toStdString() + "'").text;
        std::string pages;
        for (std::size_t at = info.find(" size: "); at != std::string::npos; at = info.find(" size: ", at + 1)) {
            // A match is kept only when the closest "\nPage " before it is not earlier than the
            // start of its own line.
            if (info.rfind("\nPage ", at) < info.rfind('\n', at)) continue;  // "File size:"
            // The width starts 7 characters after the match, just past " size: ". The height
            // follows the next " x ".
            const double width = std::stod(info.substr(at + 7));
            const double height = std::stod(info.substr(info.find(" x ", at) + 3));
            // For example, 841.89 × 595.28 gives "landscape", and 595.28 × 841.89 gives
            // "portrait".
            pages += width > height ? "landscape " : "portrait ";
        }
        return pages;
    };
    const std::string pages = orientations(saved);
    QVERIFY2(pages.find("landscape") != std::string::npos && pages.find("portrait") != std::string::npos,
             pages.c_str());
    // The printed PDF must have the same orientations, in the same order, as the saved one.
    QCOMPARE(orientations(printed), pages);
}

QTEST_MAIN(RibDialogTest)
#include "app_rib_dialog_test.moc"

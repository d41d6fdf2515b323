// "Gabarit…" of the preview window, driven through the scripted desktop:
// the dialog saves what the converter's writers make, by the file's
// extension, refuses a wrong chord or extension through the error report,
// remembers its settings, and prints at 1:1 on the same sheets (a print to a
// PDF file, measured with poppler).

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "form1.h"
#include "memo_text.h"
#include "preview.h"
#include "support/command_output.h"
#include "support/fake_desktop.h"
#include "support/qt_platform_noise.h"
#include "support/qt_test_files.h"
#include "template_dialog.h"
#include "template_writers.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;

namespace {

const std::string listing =
    "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.25000 0.06000\r\n0.00000 0.00000\r\n"
    "0.25000 -0.03000\r\n0.50000 -0.02500\r\n1.00000 0.00000\r\n";

std::string commandOutput(const QString& command) {
    return normaprofil::testing::runCommand(command.toStdString()).text;
}

// The longest run of dark pixels in a row of a grey page from pdftoppm.
int longestDarkRun(const QString& pgm) {
    // Reads the whole file and splits the first 64 bytes at '\n', so head[0] is "P5", head[1] is
    // "W H" and head[2] is the maximum value; this assumes a header with no comment lines and one
    // space between width and height.
    const QByteArray bytes = QByteArray::fromStdString(test::readFile(pgm));
    // "P5\nW H\n255\n" then the pixels.
    const QList<QByteArray> head = bytes.left(64).split('\n');
    // A file that is not a binary grey map gives -1, which fails the ±1 check on the bar length in
    // the print test.
    if (head.size() < 4 || head[0] != "P5") return -1;
    const QList<QByteArray> size = head[1].split(' ');
    const int width = size[0].toInt(), height = size[1].toInt();
    // The pixels start after the three header lines and their three newlines, e.g. "P5\n2970
    // 2100\n255\n" gives 2 + 9 + 3 + 3 = 17.
    const qsizetype start = head[0].size() + head[1].size() + head[2].size() + 3;
    int longest = 0;
    for (int y = 0; y < height; ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            // A pixel under 64 of 255 counts as dark and extends the run, and any lighter pixel
            // resets it to zero; runs are counted within a row only, so only horizontal strokes
            // are measured.
            run = static_cast<unsigned char>(bytes[start + y * width + x]) < 64 ? run + 1 : 0;
            longest = qMax(longest, run);
        }
    }
    return longest;
}

}  // namespace

class TemplateDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::dropPlatformNoise(); }
    void init();
    void cleanup();

    void previewButtonOpensTheDialog();
    void savesTheConvertersFilesByExtension();
    void refusesAWrongChordOrName();
    void remembersItsSettings();
    void printsAtOneToOneOnTheSameSheets();

private:
    // The desktop is declared before the form that is built on it, so it is constructed first and
    // destroyed last.
    struct Window {
        FakeDesktop desktop;
        TForm1 form{desktop};
    };
    // The third argument, the form's preview dialogs, is what gives the preview its template
    // button; the two-argument call in the first test yields none.
    ProfilePreview& preview() {
        return openPreview(*window_->form.Memo1, window_->form, window_->form.previewDialogs());
    }
    FakeDesktop& desktop() { return window_->desktop; }
    TemplateDialog& dialog() { return preview().openTemplateDialog(); }
    // The template the dialog should produce for the memo's listing, named "Profil A"; files and
    // sheets are compared against what the writers make from it.
    ProfileTemplate expected(double chord) const {
        return makeTemplate(readProfile(LineList(listing)), "Profil A", chord);
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<test::ScratchFolder> dir_;
};

// Runs before each test function, so every test gets a new window, desktop and scratch folder with
// the listing already in the memo.
void TemplateDialogTest::init() {
    window_ = std::make_unique<Window>();
    dir_ = std::make_unique<test::ScratchFolder>("app-template-dialog");
    setMemoText(*window_->form.Memo1, listing);
}

// The window is torn down before its scratch folder is removed.
void TemplateDialogTest::cleanup() {
    window_.reset();
    dir_.reset();
}

void TemplateDialogTest::previewButtonOpensTheDialog() {
    ProfilePreview& p = preview();
    QVERIFY(p.templateButton() != nullptr);
    QCOMPARE(p.templateButton()->text(), QStringLiteral("Gabarit\u2026"));
    QTest::mouseClick(p.templateButton(), Qt::LeftButton);
    auto* d = p.findChild<TemplateDialog*>();
    QVERIFY(d != nullptr);
    // QTRY_VERIFY waits through the event loop, since the click may show the dialog after it
    // returns.
    QTRY_VERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Gabarit"));
    QCOMPARE(d->chordEdit().text(), QStringLiteral("200"));
    QCOMPARE(d->paperBox().currentText(), QStringLiteral("A4"));
    QCOMPARE(d->saveButton().text(), QStringLiteral("&Enregistrer\u2026"));
    QCOMPARE(d->printButton().text(), QStringLiteral("&Imprimer\u2026"));
    // Without a desktop, as in a bare preview, there is no button.
    TForm1 other(desktop());
    QCOMPARE(openPreview(*other.Memo1, other).templateButton(), nullptr);
}

void TemplateDialogTest::savesTheConvertersFilesByExtension() {
    TemplateDialog& d = dialog();
    // A decimal comma is read as the chord 187.5, as the expected template shows.
    d.chordEdit().setText(QStringLiteral("187,5"));
    d.paperBox().setCurrentIndex(1);  // A3
    const ProfileTemplate tmpl = expected(187.5);
    struct Case {
        const char* name;
        TemplateFormat format;
    };
    for (const Case c :
         {Case{"t.pdf", TemplateFormat::pdf}, Case{"t.SVG", TemplateFormat::svg}, Case{"t.dxf", TemplateFormat::dxf}}) {
        const QString path = dir_->filePath(QString::fromLatin1(c.name));
        // Each answer is consumed by the next run of the scripted save dialog; the written bytes
        // must equal the writer's output for A3.
        desktop().dialogAnswers.push_back(path);
        QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
        const std::string file = templateFile(tmpl, c.format, Paper::a3, "Profil A");
        QVERIFY2(test::readFile(path) == file, c.name);
    }
    QVERIFY(desktop().messages.empty());
    QCOMPARE(desktop().dialogRuns.size(), 3u);
    const FileDialogSettings& settings = desktop().dialogRuns.front().settings;
    QVERIFY(settings.kind == window::FileDialogSettings::Kind::Save);
    QCOMPARE(settings.filterPatterns, std::string("*.pdf;*.svg;*.dxf"));
    QCOMPARE(settings.defaultExtension, std::string("pdf"));
    // The name chosen last is offered again; a cancelled dialog saves nothing.
    QCOMPARE(desktop().dialogRuns.back().offered, dir_->filePath(QStringLiteral("t.SVG")));
    desktop().dialogAnswers.push_back(std::nullopt);
    QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 3);
    // Enter in the chord checks it, as in "Nervures…": it saves nothing.
    QTest::keyClick(&d.chordEdit(), Qt::Key_Return);
    // Still four runs after Return: the fourth was the cancelled one, so Return opened no save
    // dialog and left the dialog open.
    QCOMPARE(desktop().dialogRuns.size(), 4u);
    QVERIFY(d.isVisible());
}

void TemplateDialogTest::refusesAWrongChordOrName() {
    TemplateDialog& d = dialog();
    // Zero, text, a negative, one past 10000 and an empty field are each refused by both buttons
    // before any dialog opens: five chords times two buttons give the ten messages below.
    for (const char* chord : {"0", "abc", "-3", "10001", ""}) {
        d.chordEdit().setText(QString::fromLatin1(chord));
        QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
        QTest::mouseClick(&d.printButton(), Qt::LeftButton);
    }
    QCOMPARE(desktop().dialogRuns.size(), 0u);
    QCOMPARE(desktop().printDialogRuns, 0);
    QCOMPARE(desktop().messages.size(), 10u);
    // The reported message gets the error report's closing point, while the live message under the
    // field has none.
    QCOMPARE(desktop().messages.front().text,
             QStringLiteral("La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : 0."));
    QCOMPARE(desktop().messages.front().icon, Desktop::Icon::Stop);
    // Typed, a wrong chord shows where it is, as a field of "Nervures…" does.
    d.chordEdit().selectAll();
    // The letters O, not zeros, make the typed text invalid while it is being typed.
    QTest::keyClicks(&d.chordEdit(), QStringLiteral("2OO"));
    QCOMPARE(d.chordMessage().text(),
             QStringLiteral("La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : 2OO"));
    QCOMPARE(d.chordEdit().palette().color(QPalette::Base), QColor(0xff, 0xd6, 0xd6));
    QTest::keyClick(&d.chordEdit(), Qt::Key_Backspace);
    QTest::keyClick(&d.chordEdit(), Qt::Key_Backspace);
    // Two backspaces leave "2" and "00" makes "200", a valid chord, so the message clears.
    QTest::keyClicks(&d.chordEdit(), QStringLiteral("00"));
    QVERIFY(d.chordMessage().text().isEmpty());

    desktop().messages.clear();
    d.chordEdit().setText(QStringLiteral("200"));
    const QString wrong = dir_->filePath(QStringLiteral("t.txt"));
    desktop().dialogAnswers.push_back(wrong);
    QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
    QCOMPARE(desktop().messages.size(), 1u);
    QCOMPARE(desktop().messages.front().text,
             QStringLiteral("Le nom du gabarit doit finir par .pdf, .svg ou .dxf : ") + wrong + u'.');
    QVERIFY(!QFile::exists(wrong));
}

void TemplateDialogTest::remembersItsSettings() {
    {
        TemplateDialog& d = dialog();
        d.chordEdit().setText(QStringLiteral("600.5"));
        // Index 2 is Letter, as the reopened dialog shows.
        d.paperBox().setCurrentIndex(2);
        desktop().dialogAnswers.push_back(std::nullopt);
        QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
        d.close();
    }
    // The form keeps the chord and paper even though the save was cancelled and the dialog closed.
    QCOMPARE(window_->form.templateCommands().settings.chord, 600.5);
    QCOMPARE(window_->form.templateCommands().settings.paper, Paper::letter);
    TemplateDialog& again = dialog();
    // The chord is shown again with a decimal comma although it was typed with a point.
    QCOMPARE(again.chordEdit().text(), QStringLiteral("600,5"));
    QCOMPARE(again.paperBox().currentText(), QStringLiteral("Letter"));
}

// A 600 mm chord printed to a PDF file: three landscape A4 pages, the 100 mm
// bar 100 mm long on the first.
void TemplateDialogTest::printsAtOneToOneOnTheSameSheets() {
    TemplateDialog& d = dialog();
    d.chordEdit().setText(QStringLiteral("600"));
    const QString printed = dir_->filePath(QStringLiteral("printed.pdf"));
    desktop().printAnswers.push_back(std::nullopt);
    QTest::mouseClick(&d.printButton(), Qt::LeftButton);
    // A cancelled print dialog writes nothing.
    QVERIFY(!QFile::exists(printed));
    desktop().printAnswers.push_back(printed);
    QTest::mouseClick(&d.printButton(), Qt::LeftButton);
    QCOMPARE(desktop().printDialogRuns, 2);
    QVERIFY(desktop().messages.empty());
    QVERIFY(QFile::exists(printed));

    // The expected page count comes from the same sheet layout the printer uses, three sheets for
    // this chord.
    const SheetLayout layout = layoutSheets(expected(600), Paper::a4);
    const std::string info = commandOutput(QStringLiteral("pdfinfo ") + printed);
    QVERIFY2(info.find("Pages:           " + std::to_string(layout.sheets.size()) + "\n") != std::string::npos,
             info.c_str());
    // A height of 595 points in pdfinfo's "W x H" line means the A4 page is landscape.
    QVERIFY2(info.find(" x 595 pts (A4)\n") != std::string::npos, info.c_str());
    const std::string text = commandOutput(QStringLiteral("pdftotext -enc UTF-8 ") + printed + QStringLiteral(" -"));
    QVERIFY2(text.find("page 1 / 3") != std::string::npos && text.find("page 3 / 3") != std::string::npos,
             text.c_str());
    QVERIFY(text.find("corde 600 mm") != std::string::npos);
    // At 254 dpi one millimetre is 10 pixels, so the 100 mm bar on page 1 should be a dark run of
    // 1000 pixels, give or take one.
    commandOutput(QStringLiteral("pdftoppm -r 254 -gray -f 1 -l 1 -singlefile ") + printed + u' ' +
                  dir_->filePath(QStringLiteral("page")));
    const int bar = longestDarkRun(dir_->filePath(QStringLiteral("page.pgm")));
    QVERIFY2(qAbs(bar - 1000) <= 1, qPrintable(QString::number(bar)));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TemplateDialogTest)
#include "app_template_dialog_test.moc"

// The main window: its stored form, its start state and keys, and the five
// commands through a scripted desktop.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>
#include <utility>

#include "form1.h"
#include "form1_layout.h"
#include "memo_text.h"
#include "support/child_test.h"
#include "support/fake_desktop.h"
#include "support/latin1.h"
#include "support/qt_platform_noise.h"
#include "support/qt_test_files.h"
#include "support/text_lines.h"
#include "transformation.h"

using namespace normaprofil;
using normaprofil::testing::ChildConditions;
using normaprofil::testing::FakeDesktop;
using normaprofil::testing::inChild;
using normaprofil::testing::linesOf;
using normaprofil::testing::runInChild;

// Lets std::string be a column type in the test data tables, which carry raw file bytes.
Q_DECLARE_METATYPE(std::string)

namespace {

using test::readFile;
using test::writeFile;

// The caption expected on every message box: the running program's title, which here is this test
// executable's name.
const QString title = QStringLiteral("app_form1_test");

// A listing that starts at the leading edge, as a file with LF breaks.
const std::string leadingEdgeFile =
    "Profil A\n4 4\n\n0.0 0.0\n0.25 0.06\n0.5 0.05\n1.0 0.0\n\n0.0 0.0\n0.25 -0.06\n0.5 -0.05\n1.0 0.0\n";

}  // namespace

// Each test gets a new window and scratch folder from init; files are written into the folder, and
// the answer of each file dialog is queued on the fake desktop before the click that opens it.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void controls_data();
    void controls();
    void fonts();
    void tabOrder();
    void enterOrSpaceOnQuitterCloses_data();
    void enterOrSpaceOnQuitterCloses();
    void keysOnOtherControls();
    void resizing();

    void lectureThenTransformThenSave();
    void lectureCancelledEmptiesTheDataArea();
    void lectureOfHostileFiles_data();
    void lectureOfHostileFiles();
    void lectureOfVeryLongLine();
    void lectureFailures();
    void dialogsRememberTheirOwnFile();

    void pasteMakesBreaksUniform_data();
    void pasteMakesBreaksUniform();
    void pasteWithoutText();
    void pasteTooLarge();

    void saveStateAcrossCommands();
    void saveWritesWhatTheAreaHolds();
    void saveFailures();
    void saveOnFullDisk();

    void realListingsRoundTrip_data();
    void realListingsRoundTrip();
    void runScrollsDataToTop();
    void runWithoutAnyPointIsNoSuccess();
    void diagnosticsKeepTheLastMessageInView();
    void cleanFromTheContextMenu();

private:
    // The desktop is declared before the form, so it is built first and destroyed after the form
    // that uses it.
    struct Window {
        FakeDesktop desktop;
        TForm1 form{desktop};
    };
    TForm1& form() { return window_->form; }
    FakeDesktop& desktop() { return window_->desktop; }
    // The data area's text with CR LF breaks, as every comparison below expects.
    std::string data() { return memoText(*form().Memo1); }
    std::vector<std::string> dataLines() { return linesOf(memoLines(*form().Memo1)); }
    std::string diagnostics() { return memoText(*form().Memo2); }
    QString path(const QString& name) const { return dir_->filePath(name); }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Queues the open dialog's answer, then clicks "Lecture"; nullopt answers as a cancelled
    // dialog.
    void lecture(const std::optional<QString>& answer) {
        desktop().dialogAnswers.push_back(answer);
        click(form().Btlec);
    }
    void save(const std::optional<QString>& answer) {
        desktop().dialogAnswers.push_back(answer);
        click(form().Btenr);
    }
    void transform() { click(form().Btverif); }
    // Every call rewrites the same in.dat, so the dialog is offered that name from the second
    // lecture on.
    void loadText(std::string_view bytes) {
        writeFile(path(QStringLiteral("in.dat")), bytes);
        lecture(path(QStringLiteral("in.dat")));
    }
    // The one message shown since the last call, which is then forgotten.
    FakeDesktop::Message takeMessage() {
        // With any count but one, the messages are kept and the returned text gives the count, so
        // the comparison that follows fails and shows it.
        if (desktop().messages.size() != 1)
            return {QString(), QStringLiteral("%1 messages").arg(desktop().messages.size()), Desktop::Icon::None};
        FakeDesktop::Message m = desktop().messages.front();
        desktop().messages.clear();
        return m;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<test::ScratchFolder> dir_;
};

void Form1Test::initTestCase() { test::dropPlatformNoise(); }

void Form1Test::init() {
    dir_ = std::make_unique<test::ScratchFolder>("app-form1");
    window_ = std::make_unique<Window>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void Form1Test::cleanup() {
    // The window goes before the folder that its files live in.
    window_.reset();
    dir_.reset();
}

void Form1Test::startState() {
    QCOMPARE(form().windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form().objectName(), QStringLiteral("Form1"));
    QCOMPARE(form().size(), QSize(window::designClientWidth, window::designClientHeight));
    QCOMPARE(form().pos(), QPoint(window::designLeft, window::designTop));
    QVERIFY(!form().windowIcon().isNull());
    // The window icon offers a 32 by 32 image as its first size.
    QCOMPARE(form().windowIcon().availableSizes().value(0), QSize(32, 32));

    // An empty data area reads as one empty line, so its text is a single CR LF.
    QCOMPARE(data(), std::string("\r\n"));
    QCOMPARE(dataLines(), std::vector<std::string>{""});
    QCOMPARE(diagnostics(), std::string("Diagnostics\r\n"));
    QVERIFY(!form().Btenr->isEnabled());
    for (QPushButton* b : {form().Btquit, form().Btlec, form().Btpaste, form().Btverif}) QVERIFY(b->isEnabled());
    QVERIFY(!form().Btenr->isDefault());
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // Focus starts on "Quitter", which the key tests below rely on.
    QCOMPARE(QApplication::focusWidget(), form().Btquit);

    // A click on the disabled "Enregistrer" opens no dialog.
    click(form().Btenr);
    QVERIFY(desktop().dialogRuns.empty());

    for (QPlainTextEdit* memo : {form().Memo1, form().Memo2}) {
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!memo->isReadOnly());
    }
    // Only the diagnostics area has the grey background; the data area keeps the application's
    // base colour.
    QCOMPARE(form().Memo2->palette().color(QPalette::Base), QColor(223, 223, 223));
    QCOMPARE(form().Memo1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // "Transformer" right away finds one empty line, which the clean-up
    // drops: no point, so no success.
    transform();
    QCOMPARE(diagnostics(), std::string("Presse papier vide ou Fichier vide\r\n"));
    QCOMPARE(data(), std::string());
    QVERIFY(!form().Btenr->isEnabled());
}

// A run that leaves no point, after a run that enabled saving: saving is
// disabled, the lines stay as the clean-up left them, without closing point.
void Form1Test::runWithoutAnyPointIsNoSuccess() {
    // Each case leaves no point after the clean-up: a name alone with its spaces tidied, a name
    // whose second line is dropped as the clean-up always drops it, and blank lines only, which
    // all go.
    const std::pair<std::string, std::string> cases[] = {
        {"  only   name \r\n", "only name\r\n"},
        {"name\r\n61 61\r\n\r\n", "name\r\n"},
        {"\r\n   \r\n\r\n", ""},
    };
    for (const auto& [text, afterCleanUp] : cases) {
        // A successful run first, so each check shows that the failing run turns saving off again.
        loadText(leadingEdgeFile);
        transform();
        QVERIFY(form().Btenr->isEnabled());
        loadText(text);
        transform();
        QCOMPARE(diagnostics(), std::string("Presse papier vide ou Fichier vide\r\n"));
        QCOMPARE(data(), afterCleanUp);
        QVERIFY(!form().Btenr->isEnabled());
    }
}

// The stored form against the form's table: each control's parent, place,
// size, caption and font.
void Form1Test::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The two panels have no caption and span the whole designed client width from their top.
    for (const window::PanelDesign& panel : {window::panel1Design, window::panel2Design}) {
        QTest::newRow(panel.name) << panel.name << "Form1"
                                  << QRect(0, panel.top, window::designClientWidth, panel.height) << "";
    }
    for (const window::ControlDesign& c : window::controlDesigns) {
        // Controls without a panel sit directly on the form.
        const QString parent = c.parent == window::PanelId::none ? "Form1" : window::panelDesign(c.parent).name;
        // Only buttons are expected to carry a caption.
        const QString caption = c.kind == window::ControlKind::button ? QString::fromUtf8(c.text) : QString();
        QTest::newRow(c.name) << c.name << parent << QRect(c.left, c.top, c.width, c.height) << caption;
    }
}

void Form1Test::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    // Controls are found by object name, so the names in the table must match the widgets' names.
    auto* control = form().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        // No ampersand, so no caption gets a keyboard mnemonic.
        QVERIFY(!button->text().contains(u'&'));
    }
    // A QPlainTextEdit is also a QFrame, so text areas are left out and only the plain frames are
    // checked as raised panels.
    if (auto* panel = qobject_cast<QFrame*>(control); panel && !qobject_cast<QPlainTextEdit*>(control)) {
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->frameWidth(), 1);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }
}

void Form1Test::fonts() {
    for (const window::ControlDesign& c : window::controlDesigns) {
        const window::FontDesign& design = window::fontDesign(c.font);
        auto* control = form().findChild<QWidget*>(QLatin1String(c.name));
        QVERIFY(control != nullptr);
        const QFontInfo info(control->font());
        // The designed face, or the metric twin that the system puts in its place.
        const QStringList families = design.fixedPitch ? QStringList{design.face, "Liberation Mono"}
                                                       : QStringList{design.face, "Liberation Sans"};
        QVERIFY2(families.contains(info.family()), qPrintable(control->objectName() + ": " + info.family()));
        // The size is compared in pixels, so the designed character height holds on any screen
        // resolution.
        QCOMPARE(info.pixelSize(), design.characterHeight);
        QCOMPARE(info.bold(), design.bold);
        QCOMPARE(info.italic(), false);
        // The same loop checks each control's enabled state at start against the table.
        QCOMPARE(control->isEnabled(), c.enabledAtStart);
    }
    // The data area writes with the font of the area, unshaped: code page 1252
    // needs no shaping, and very long lines lay out twice as fast without it.
    QCOMPARE(QFontInfo(form().Memo1->document()->defaultFont()).pixelSize(),
             window::fontDesign(window::controlDesign(window::FormControl::Memo1).font).characterHeight);
    // Checks the document's default font, the one the area draws its text with, rather than the
    // widget's font.
    QVERIFY(form().Memo1->document()->defaultFont().styleStrategy() & QFont::PreferNoShaping);
}

void Form1Test::tabOrder() {
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    const auto cycle = [this] {
        QStringList names;
        // Seven presses from "Quitter": with "Enregistrer" disabled, six stops and a seventh that
        // comes back to the first show the order is a closed cycle.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    // "Enregistrer" is skipped while disabled; Tab in a text area moves on
    // and inserts nothing.
    QCOMPARE(cycle(), QStringList({"Btpaste", "Btlec", "Btverif", "Memo1", "Memo2", "Btquit", "Btpaste"}));
    QCOMPARE(data(), std::string("\r\n"));
    QCOMPARE(diagnostics(), std::string("Diagnostics\r\n"));
    // With every control enabled, the order is the form table's.
    form().Btenr->setEnabled(true);
    form().Btquit->setFocus();
    QStringList designed;
    for (const window::ControlDesign& c : window::controlDesigns) designed << c.name;
    // Starting from the focused "Quitter", the expected cycle is the table from its second entry,
    // wrapping round to its first; this holds only if "Quitter" is the first entry and the table
    // has seven, one per press.
    QCOMPARE(cycle(), designed.mid(1) << designed.front());
}

void Form1Test::enterOrSpaceOnQuitterCloses_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The key goes to whatever has focus at start, which is "Quitter" (see startState), and the window
// must close without asking anything.
void Form1Test::enterOrSpaceOnQuitterCloses() {
    QFETCH(int, key);
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!form().isVisible());
    QVERIFY(desktop().messages.empty());
}

void Form1Test::keysOnOtherControls() {
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // Enter on a focused button clicks it, and no other.
    form().Btverif->setFocus();
    QTest::keyClick(form().Btverif, Qt::Key_Return);
    QVERIFY(form().isVisible());
    // The message shows that Return ran "Transformer" on the empty area.
    QCOMPARE(diagnostics(), std::string("Presse papier vide ou Fichier vide\r\n"));
    // Enter in the data area breaks the line.
    form().Memo1->setFocus();
    form().Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form().Memo1, QStringLiteral("ab"));
    QTest::keyClick(form().Memo1, Qt::Key_Return);
    QTest::keyClicks(form().Memo1, QStringLiteral("c"));
    QCOMPARE(data(), std::string("ab\r\nc"));
    QVERIFY(form().isVisible());
}

void Form1Test::resizing() {
    using namespace window;
    // The data area starts under the second panel, at its top plus its height.
    const int panelsHeight = panel2Design.top + panel2Design.height;
    const ControlDesign& diagnostics = controlDesign(FormControl::Memo2);
    const ControlDesign& save = controlDesign(FormControl::Btenr);
    form().resize(640, 700);
    // QTRY waits for the layout that follows the resize; the data area then takes the full width
    // and whatever height is left, 700 minus the panels.
    QTRY_COMPARE(form().Memo1->geometry(), QRect(0, panelsHeight, 640, 700 - panelsHeight));
    QCOMPARE(form().Panel1->geometry(), QRect(0, panel1Design.top, 640, panel1Design.height));
    QCOMPARE(form().Panel2->geometry(), QRect(0, panel2Design.top, 640, panel2Design.height));
    // The diagnostics area keeps its designed left margin on both sides as the width grows.
    QCOMPARE(form().Memo2->geometry(),
             QRect(diagnostics.left, diagnostics.top, 640 - 2 * diagnostics.left, diagnostics.height));
    // "Enregistrer" keeps its designed place and size, whatever the width.
    QCOMPARE(form().Btenr->geometry(), QRect(save.left, save.top, save.width, save.height));
    // Narrower than designed: "Enregistrer" is cut off first.
    form().resize(330, designClientHeight);
    QTRY_COMPARE(form().Panel1->width(), 330);
    QCOMPARE(form().Btenr->pos(), QPoint(save.left, save.top));
    QVERIFY(form().Btverif->geometry().right() < 330);
}

void Form1Test::lectureThenTransformThenSave() {
    // Disabled first, so its enabling can only come from the successful run.
    form().Btenr->setEnabled(false);
    loadText(leadingEdgeFile);
    // Twelve lines: the two empty lines of the file stay, and the final break adds no line.
    QCOMPARE(dataLines().size(), std::size_t{12});
    QCOMPARE(dataLines()[2], std::string());
    QCOMPARE(diagnostics(), std::string("Diagnostics\r\n"));  // untouched by loading

    transform();
    // The second line is dropped, the upper surface is reversed to run from x = 1 to the leading
    // edge, the repeated leading edge goes, and every value gets five decimals.
    QCOMPARE(dataLines(),
             (std::vector<std::string>{"Profil A", "1.00000 0.00000", "0.50000 0.05000", "0.25000 0.06000",
                                       "0.00000 0.00000", "0.25000 -0.06000", "0.50000 -0.05000", "1.00000 0.00000"}));
    // The expected bytes are in code page 1252, so accented letters are single bytes such as \xE9.
    QCOMPARE(diagnostics(), std::string("coordonn\xE9"
                                        "es x extrados tri\xE9"
                                        "es 1.0 --> 0.0\r\n"
                                        "La transformation s'est bien d\xE9roul\xE9"
                                        "e.\r\n"
                                        "Le nom du profil en ligne 1 est modifiable\r\n"
                                        "Vous pouvez enregistrer le fichier dans le dossier airfoil\r\n"));
    QVERIFY(form().Btenr->isEnabled());
    QVERIFY(desktop().messages.empty());

    save(path("out.dat"));
    QCOMPARE(readFile(path("out.dat")), data());
    // 27 bytes are the name line (10) and the first point's line (17), both ending in CR LF.
    QCOMPARE(readFile(path("out.dat")).substr(0, 27), std::string("Profil A\r\n1.00000 0.00000\r\n"));
    QVERIFY(form().Btenr->isEnabled());
    QVERIFY(desktop().messages.empty());
}

void Form1Test::lectureCancelledEmptiesTheDataArea() {
    loadText("name\r\n");
    lecture(std::nullopt);
    // A cancelled open dialog still empties the data area, and leaves the diagnostics alone.
    QCOMPARE(data(), std::string());
    QCOMPARE(diagnostics(), std::string("Diagnostics\r\n"));
    QVERIFY(desktop().messages.empty());
    // Saving is enabled by hand so the run can show it is turned off again.
    form().Btenr->setEnabled(true);
    transform();
    QCOMPARE(diagnostics(), std::string("Presse papier vide ou Fichier vide\r\n"));
    QCOMPARE(data(), std::string());
    QVERIFY(!form().Btenr->isEnabled());
}

void Form1Test::lectureOfHostileFiles_data() {
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::string>("text");
    QTest::newRow("empty file") << std::string() << std::string();
    // Reading stops at the first NUL byte, so a file of NULs loads as nothing.
    QTest::newRow("NUL bytes") << std::string(100000, '\0') << std::string();
    QTest::newRow("text then NUL") << std::string("ab\n\0cd", 6) << std::string("ab\r\n");
    // A lone CR counts as a break and becomes CR LF.
    QTest::newRow("CR breaks") << std::string("a\rb\r") << std::string("a\r\nb\r\n");
    QTest::newRow("two final breaks") << std::string("a\n\n") << std::string("a\r\n\r\n");
    const std::string wide(5000, '7');
    // Wide lines are kept whole: the data area does not wrap or cut them.
    QTest::newRow("lines of 5000") << wide + "\n" + wide + " " + wide << wide + "\r\n" + wide + " " + wide;
    std::string every, expected;
    // Every byte from 1 to 255 is kept as it is, except LF and CR, which each become one CR LF;
    // NUL is left out since it would cut the text.
    for (int b = 1; b < 256; ++b) {
        every += static_cast<char>(b);
        expected += b == '\n' || b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b));
    }
    QTest::newRow("every byte") << every << expected;
}

void Form1Test::lectureOfHostileFiles() {
    QFETCH(std::string, file);
    QFETCH(std::string, text);
    loadText(file);
    QCOMPARE(data(), text);
    QVERIFY(desktop().messages.empty());
    // What was loaded is saved back unchanged, without a run in between.
    form().Btenr->setEnabled(true);
    save(path("copy.dat"));
    QCOMPARE(readFile(path("copy.dat")), text);
    // A run over it ends without an error report.
    transform();
    QVERIFY(desktop().messages.empty());
}

void Form1Test::lectureOfVeryLongLine() {
    // Under the capacity, so it loads, however long the line.
    const std::string line(30'000'000, '5');
    loadText(line);
    QVERIFY(desktop().messages.empty());
    // Without any break the whole text stays one block.
    QCOMPARE(form().Memo1->document()->blockCount(), 1);
    QCOMPARE(data().size(), line.size());
    QVERIFY(data() == line);
}

void Form1Test::lectureFailures() {
    loadText("before\r\n");
    const QString missing = path("vanished.dat");
    lecture(missing);
    FakeDesktop::Message m = takeMessage();
    QCOMPARE(m.text, QStringLiteral("Ne peut ouvrir le fichier %1.").arg(missing));
    QCOMPARE(m.caption, title);
    QCOMPARE(m.icon, Desktop::Icon::Stop);
    // A failed open still leaves the data area empty.
    QCOMPARE(data(), std::string());

    // Too large: nothing is loaded.
    writeFile(path("big.txt"), std::string(std::size_t{32} << 20, 'x') + "\n");
    lecture(path("big.txt"));
    QCOMPARE(takeMessage().text, QStringLiteral("Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo."));
    QCOMPARE(data(), std::string());
}

// Five dialogs: two opens, then three saves with the second cancelled.
void Form1Test::dialogsRememberTheirOwnFile() {
    loadText("a\r\n");
    loadText("b\r\n");
    form().Btenr->setEnabled(true);
    save(path("one.dat"));
    save(std::nullopt);
    save(path("two.dat"));
    const auto& runs = desktop().dialogRuns;
    QCOMPARE(runs.size(), std::size_t{5});
    QCOMPARE(runs[0].offered, QString());
    QCOMPARE(runs[1].offered, path("in.dat"));
    // The save dialog keeps its own name, separate from the open dialog's.
    QCOMPARE(runs[2].offered, QString());  // never the name that "Lecture" read
    QCOMPARE(runs[3].offered, path("one.dat"));
    QCOMPARE(runs[4].offered, path("one.dat"));  // a cancelled dialog keeps the name
    const FileDialogSettings& open = runs[0].settings;
    QCOMPARE(open.kind, FileDialogSettings::Kind::Open);
    QCOMPARE(open.filterDescription, std::string("Fichiers Texte ou Dat (*.txt, *.dat)"));
    QCOMPARE(open.filterPatterns, std::string("*.txt;*.dat"));
    QCOMPARE(open.defaultExtension, std::string());
    const FileDialogSettings& saving = runs[2].settings;
    QCOMPARE(saving.kind, FileDialogSettings::Kind::Save);
    QCOMPARE(saving.filterDescription, std::string("Fichier dat"));
    QCOMPARE(saving.filterPatterns, std::string("*.dat"));
    QCOMPARE(saving.defaultExtension, std::string("dat"));
    // The last lecture loaded "b", and that is what the area holds when two.dat is saved.
    QVERIFY(!QFile::exists(path("two.dat")) || readFile(path("two.dat")) == "b\r\n");
    QCOMPARE(readFile(path("two.dat")), std::string("b\r\n"));
}

void Form1Test::pasteMakesBreaksUniform_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("LF") << QStringLiteral("Profil\n0.5 0.1\n") << std::string("Profil\r\n0.5 0.1\r\n") << 2;
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << std::string("a\r\nb") << 2;
    // A lone CR becomes CR LF here too, giving two lines.
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << std::string("a\r\nb") << 2;
    QTest::newRow("empty text") << QString() << std::string() << 0;
    // The pasted text is cut at its first NUL, as a read file is.
    QTest::newRow("cut at NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << std::string("ab") << 1;
    // The pasted text is converted to code page 1252: é becomes \xE9, € becomes \x80 and ő, which
    // the code page lacks, becomes a question mark.
    QTest::newRow("code page") << QStringLiteral("\u00E9\u20AC\u0151") << std::string("\xE9\x80?") << 1;
}

void Form1Test::pasteMakesBreaksUniform() {
    QFETCH(QString, clipboard);
    QFETCH(std::string, text);
    QFETCH(int, count);
    loadText("previous\r\n");
    desktop().clipboard = clipboard;
    click(form().Btpaste);
    QCOMPARE(data(), text);
    // The line count of the area as the library sees it: an empty text has no line, and a final
    // break adds none.
    QCOMPARE(memoLines(*form().Memo1).Count(), count);
    QVERIFY(desktop().messages.empty());
}

// A clipboard without text gives a notice with no icon and empties the data area, but leaves the
// diagnostics and the save state as they were.
void Form1Test::pasteWithoutText() {
    loadText("previous\r\n");
    form().Btenr->setEnabled(true);
    desktop().clipboard.reset();
    click(form().Btpaste);
    const FakeDesktop::Message m = takeMessage();
    QCOMPARE(m.text, QStringLiteral("Presse-Papiers vide ou ne contenant pas de fichier texte"));
    QCOMPARE(m.caption, title);
    QCOMPARE(m.icon, Desktop::Icon::None);
    QCOMPARE(data(), std::string());
    QCOMPARE(diagnostics(), std::string("Diagnostics\r\n"));
    QVERIFY(form().Btenr->isEnabled());
}

void Form1Test::pasteTooLarge() {
    loadText("previous\r\n");
    // Under the capacity as characters, over it once its breaks are CR LF.
    desktop().clipboard = QString(qsizetype{20} << 20, u'\n');
    click(form().Btpaste);
    QCOMPARE(takeMessage().text, QStringLiteral("Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo."));
    QCOMPARE(data(), std::string());
}

// Only runs change the save state: a lecture, a paste and a cancelled lecture all leave it
// enabled.
void Form1Test::saveStateAcrossCommands() {
    loadText(leadingEdgeFile);
    transform();
    QVERIFY(form().Btenr->isEnabled());
    loadText("other\r\n");
    QVERIFY(form().Btenr->isEnabled());
    desktop().clipboard = QStringLiteral("pasted");
    click(form().Btpaste);
    QVERIFY(form().Btenr->isEnabled());
    lecture(std::nullopt);
    QVERIFY(form().Btenr->isEnabled());
    // A run with a complaint disables it, and so does a run on an empty area.
    loadText("n\r\nx\r\n0.5 abc\r\n");
    transform();
    QVERIFY(!form().Btenr->isEnabled());
    loadText(leadingEdgeFile);
    transform();
    QVERIFY(form().Btenr->isEnabled());
    form().Memo1->clear();
    transform();
    QVERIFY(!form().Btenr->isEnabled());
}

void Form1Test::saveWritesWhatTheAreaHolds() {
    loadText(leadingEdgeFile);
    transform();
    // The user edits the profile name, with a character outside the code page.
    QTextCursor cursor(form().Memo1->document());
    cursor.movePosition(QTextCursor::EndOfBlock);
    // Appended at the end of the first line, the name line.
    cursor.insertText(QStringLiteral(" \u00E9\u0151"));
    const std::string expected = data();
    // 13 bytes: "Profil A " (9), é as \xE9, ő as a question mark, then CR LF.
    QCOMPARE(expected.substr(0, 13), std::string("Profil A \xE9?\r\n"));
    // A longer file already in place shows that saving truncates rather than writing over its
    // start.
    writeFile(path("out.dat"), std::string(50000, 'o'));
    save(path("out.dat"));
    QCOMPARE(readFile(path("out.dat")), expected);
    save(path("out.dat"));
    QCOMPARE(readFile(path("out.dat")), expected);
    // A cancelled save dialog writes nothing and leaves the file as it was.
    save(std::nullopt);
    QCOMPARE(readFile(path("out.dat")), expected);

    // A text without a final break gives a file without one.
    loadText("a\nb");
    save(path("nobreak.dat"));
    QCOMPARE(readFile(path("nobreak.dat")), std::string("a\r\nb"));
    QVERIFY(desktop().messages.empty());
}

void Form1Test::saveFailures() {
    form().Btenr->setEnabled(true);
    // The folder does not exist, so the file cannot be created.
    const QString target = path("missing/out.dat");
    save(target);
    const FakeDesktop::Message m = takeMessage();
    QCOMPARE(m.text, QStringLiteral("Ne peut cr\u00E9er le fichier %1.").arg(target));
    QCOMPARE(m.icon, Desktop::Icon::Stop);
    QCOMPARE(m.caption, title);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(data(), std::string("\r\n"));
    // A failed save changes neither the data area nor the save state.
    QVERIFY(form().Btenr->isEnabled());
}

void Form1Test::saveOnFullDisk() {
    // Files cannot grow past 64 KiB in the child: the disk is full there.
    if (!inChild()) return runInChild({.fileSizeLimit = 64 * 1024});
    const QString target = path("out.dat");
    writeFile(target, "previous listing\r\n");
    std::string listing = "big\r\n";
    while (listing.size() < 200 * 1024) listing += "0.12345 0.06789\r\n";
    setMemoText(*form().Memo1, listing);
    form().Btenr->setEnabled(true);
    save(target);
    const FakeDesktop::Message m = takeMessage();
    QCOMPARE(m.text, QStringLiteral("Erreur d'\u00E9criture dans le flux."));
    QCOMPARE(m.icon, Desktop::Icon::Stop);
    // The failed save leaves the old content in place rather than a truncated file.
    QCOMPARE(readFile(target), std::string("previous listing\r\n"));
    // No other file is left behind in the folder.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("out.dat")});
    QCOMPARE(data(), listing);
}

void Form1Test::realListingsRoundTrip_data() {
    QTest::addColumn<QString>("file");
    // Every .dat listing under the airfoil folder and its subfolders; sorting keeps the row order
    // the same on every run.
    QDirIterator it(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR), {QStringLiteral("*.dat")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    files.sort();
    QVERIFY2(!files.isEmpty(), "the airfoil listings of tests/data/airfoils are missing");
    for (const QString& f : files)
        QTest::newRow(qPrintable(QDir(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR)).relativeFilePath(f))) << f;
}

void Form1Test::realListingsRoundTrip() {
    QFETCH(QString, file);
    // The library's own run on the same bytes.
    LineList expectedData;
    expectedData.SetText(readFile(file));
    // Starts with the same "Diagnostics" line as the window's diagnostics area.
    LineList expectedDiagnostics(std::string("Diagnostics\r\n"));
    const RunOutcome direct = runTransformation(expectedData, expectedDiagnostics);

    lecture(file);
    transform();
    QCOMPARE(data(), expectedData.Text());
    QCOMPARE(diagnostics(), expectedDiagnostics.Text());
    QCOMPARE(form().Btenr->isEnabled(), direct.succeeded);
    // Only a successful run enables saving, so only then is the file written and compared.
    if (!direct.succeeded) return;
    save(path("out.dat"));
    QCOMPARE(readFile(path("out.dat")), expectedData.Text());
    QVERIFY(desktop().messages.empty());
}

void Form1Test::runScrollsDataToTop() {
    std::string listing = "long\n";
    // Two thousand points with y values from 0.00 to 0.09, enough lines for the area to scroll.
    for (int i = 0; i < 2000; ++i) listing += "0.5 0.0" + std::to_string(i % 10) + "\n";
    loadText(listing);
    QScrollBar* bar = form().Memo1->verticalScrollBar();
    // Each run starts from the bottom of the text, so a value of 0 afterwards shows the run
    // scrolled up.
    for (int run = 0; run < 2; ++run) {  // the second run leaves the text as it is
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);
        transform();
        QCOMPARE(bar->value(), 0);
    }
}

// The diagnostics area shows the last message, and every message while
// they fit: the caret goes to the last message, not to the empty line after
// its break.
void Form1Test::diagnosticsKeepTheLastMessageInView() {
    QPlainTextEdit& memo = *form().Memo2;
    // A line is in view when its caret rectangle lies fully inside the viewport.
    const auto inView = [&memo](int line) {
        const QRect at = memo.cursorRect(QTextCursor(memo.document()->findBlockByNumber(line)));
        return memo.viewport()->rect().contains(at);
    };
    // A font with which the four messages fit and a fifth line would not, as
    // on the screens where the area hid its first message.
    const auto linesThatFit = [&memo] {
        const double margins = 2 * memo.document()->documentMargin();
        return static_cast<int>((memo.viewport()->height() - margins) / QFontMetricsF(memo.font()).lineSpacing());
    };
    // Grows the font one pixel at a time from 13 px, up to 39 px, until exactly four lines fit.
    for (int size = 13; size < 40 && linesThatFit() != 4; ++size) {
        memo.setStyleSheet(QStringLiteral("font: %1px \"Arial\";").arg(size));
        memo.ensurePolished();
    }
    QCOMPARE(linesThatFit(), 4);
    lecture(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR "/leading-edge/goe257.dat"));
    transform();
    // A successful run on this listing writes four messages, the most that fit.
    QCOMPARE(linesOf(memoLines(memo)).size(), std::size_t{4});
    QCOMPARE(memo.verticalScrollBar()->value(), 0);
    QVERIFY(inView(0));
    QVERIFY(inView(3));

    // Too many to fit: the view follows the last one.
    std::string listing = "name\nx\n";
    for (int i = 0; i < 30; ++i) listing += "a b\n";
    loadText(listing);
    transform();
    // The text ends in a break, so the last block is empty and the last message is the one before
    // it.
    const int last = memo.document()->blockCount() - 2;  // the empty line after the last break
    QCOMPARE(memo.document()->findBlockByNumber(last).text(),
             QStringLiteral("ligne n\u00B031 valeur y non num\u00E9rique"));
    QVERIFY(memo.verticalScrollBar()->value() > 0);
    QVERIFY(inView(last));
    QVERIFY(!inView(0));
}

// "Nettoyer" chosen in the data area's real context menu, on a listing with
// tabs and notes: the area loses both, the diagnostics gain one line and
// "Enregistrer" stays off; "Transformer" then converts the listing.
void Form1Test::cleanFromTheContextMenu() {
    lecture(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR "/selig/hn211.dat"));
    QVERIFY(data().find('\t') != std::string::npos);
    // The context menu runs its own event loop inside sendEvent, so this zero-delay timer fires
    // while the menu is open; it selects "&Nettoyer" and presses Return, and does nothing if no
    // menu is showing.
    QTimer::singleShot(0, this, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("&Nettoyer")) menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(30, 30);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form().Memo1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form().Memo1->viewport(), &event);

    const std::vector<std::string> lines = dataLines();
    QCOMPARE(data().find('\t'), std::string::npos);
    QCOMPARE(lines.back(), std::string("1.00000 0.00000   "));  // its three tabs
    QCOMPARE(linesOf(memoLines(*form().Memo2)),
             (std::vector<std::string>{test::cp1252(
                 "Nettoyage : 194 tabulations remplacées, 12 lignes de notes retirées après les points")}));
    // The clean-up alone does not enable saving; only the run that follows does.
    QVERIFY(!form().Btenr->isEnabled());
    transform();
    // After the clean-up the run gives the listing's expected cleaned output, byte for byte.
    QCOMPARE(data(), readFile(QStringLiteral(NORMAPROFIL_AIRFOILS_DIR "/../clean/hn211.out")));
    QVERIFY(form().Btenr->isEnabled());
}

QTEST_MAIN(Form1Test)
#include "app_form1_test.moc"
#include "support/qt_test_strings.h"

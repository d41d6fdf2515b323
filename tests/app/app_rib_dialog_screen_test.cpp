// "Nervures…" on a real X screen of a given size (the script that runs it
// starts the virtual server): opened on the example wing, it lies within
// the screen, and every field, list row, label, title, button and picture
// caption shows its text whole, by the widgets' own text and width; a long
// tip name and a message change no column. With NORMAPROFIL_SCREENSHOT set,
// the screen is saved there once the dialog is drawn.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <memory>

#include "form1.h"
#include "preview.h"
#include "rib_dialog.h"
#include "support/fake_desktop.h"
#include "support/qt_platform_noise.h"
#include "support/qt_test_files.h"

using namespace normaprofil;
using normaprofil::testing::FakeDesktop;
using window::RibButton;
using window::RibField;

// Unlike a per-test fixture, one form and one fake desktop serve both tests: initTestCase loads
// the example wing once, and each test reopens the same dialog through dialog().
class RibDialogScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWholeWithinTheScreen();
    void aLongNameOrAMessageMovesNoColumn();

private:
    // The width that the line edit gives its text.
    static int textRoom(const QLineEdit& edit) {
        // Builds the style option the way a line edit does for itself, so the style returns the
        // same contents rectangle that the edit paints its text into.
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.rect();
        // A frameless edit gets a line width of 0, so the style does not inset the contents for a
        // frame that is not drawn.
        option.lineWidth =
            edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
        const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
        const QMargins margins = edit.textMargins();
        // The text margins set on the edit are taken off the style's contents width as well.
        return contents.width() - margins.left() - margins.right() - 4;  // QLineEdit's own horizontal margin
    }
    // Copies one file from the docs folder into the scratch folder and returns the copy's path.
    QString copy(const char* name);
    RibDialog& dialog();

    std::unique_ptr<test::ScratchFolder> dir_;
    // Declared before form_, so it outlives the form. Members are destroyed in reverse order,
    // which lets the form hold on to it until the end.
    FakeDesktop desktop_;
    std::unique_ptr<TForm1> form_;
};

QString RibDialogScreenTest::copy(const char* name) {
    const QString to = dir_->filePath(QString::fromLatin1(name));
    // QFile::copy does not overwrite an existing file, so a copy left from an earlier run is
    // removed first.
    QFile::remove(to);
    QFile::copy(QStringLiteral(NORMAPROFIL_DOCS_DIR "/") + QString::fromLatin1(name), to);
    return to;
}

void RibDialogScreenTest::initTestCase() {
    test::dropPlatformNoise();
    dir_ = std::make_unique<test::ScratchFolder>("app-rib-screen");
    // The listings are copied into the same folder as the wing file before the wing is opened.
    for (const char* name : {"clarkx.dat", "e184.dat"}) copy(name);
    const QString wing = copy("example-wing.toml");
    form_ = std::make_unique<TForm1>(desktop_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    RibDialog& d = dialog();
    // The answer is queued before the click, so the fake desktop's file dialog returns the wing's
    // path.
    desktop_.dialogAnswers.push_back(wing);
    QTest::mouseClick(&d.button(RibButton::openWing), Qt::LeftButton);
    // The message argument is evaluated even when the check passes. The ternary therefore avoids
    // reading messages[0] from an empty list.
    QVERIFY2(desktop_.messages.empty(), qPrintable(desktop_.messages.empty() ? "" : desktop_.messages[0].text));
    // The rib set may appear only after queued events run, so the check is retried until it does.
    QTRY_VERIFY(form_->ribCommands().set().has_value());
    QCoreApplication::processEvents();
}

RibDialog& RibDialogScreenTest::dialog() {
    ProfilePreview& preview = openPreview(*form_->Memo1, *form_, form_->previewDialogs());
    RibDialog& d = preview.openRibDialog();
    (void)QTest::qWaitForWindowExposed(&d);
    // Lets pending layout and paint events run, so sizes read right after this are the settled
    // ones.
    QCoreApplication::processEvents();
    return d;
}

void RibDialogScreenTest::opensWholeWithinTheScreen() {
    RibDialog& d = dialog();
    // The screenshot is taken only when the variable names a file. The 200 ms wait gives the
    // server time to draw the dialog first.
    if (const QByteArray shot = qgetenv("NORMAPROFIL_SCREENSHOT"); !shot.isEmpty()) {
        QTest::qWait(200);
        // frameGeometry includes the window decoration. Window 0 grabs from the whole screen at
        // the frame's coordinates.
        const QRect frame = d.frameGeometry();
        QVERIFY(d.screen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(QString::fromLocal8Bit(shot)));
    }
    // availableGeometry leaves out the screen's reserved areas, so the frame must fit the usable
    // part of the screen.
    const QRect screen = d.screen()->availableGeometry();
    QVERIFY2(screen.contains(d.frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                                                .arg(d.frameGeometry().width())
                                                                .arg(d.frameGeometry().height())
                                                                .arg(d.frameGeometry().x())
                                                                .arg(d.frameGeometry().y())
                                                                .arg(screen.width())
                                                                .arg(screen.height())));
    // The board width read from the example wing shows that the wing was loaded before the widths
    // are measured.
    QCOMPARE(d.field(RibField::boardWidth).text(), QStringLiteral("1000"));
    for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
        // Each edit's text is measured in its own font and compared with the room that textRoom
        // computes for it.
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        QVERIFY2(needed <= textRoom(*edit),
                 qPrintable(
                     QStringLiteral("\"%1\" needs %2 px, has %3").arg(edit->text()).arg(needed).arg(textRoom(*edit))));
    }
    for (QLabel* label : d.findChildren<QLabel*>()) {
        // Fitted labels may shorten their text on purpose, so they are left out here. Empty labels
        // are also left out, because they have nothing to cut.
        if (dynamic_cast<FittedLabel*>(label) != nullptr || label->text().isEmpty()) continue;
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }
    // A fitted label shows its whole text when it has the room.
    QCOMPARE(d.rootLabel().text(), d.rootLabel().fullText());
    QCOMPARE(d.tipLabel().text(), d.tipLabel().fullText());
    for (QPushButton* button : d.findChildren<QPushButton*>()) {
        // The '&' marking a shortcut is not drawn, so it is removed before the text is measured.
        const QString shown = QString(button->text()).remove(u'&');
        // 8 px is left for the button's frame and padding around the text.
        QVERIFY2(button->fontMetrics().horizontalAdvance(shown) + 8 <= button->width(), qPrintable(shown));
    }
    // A check box's size hint includes its indicator, so a box narrower than its hint would clip
    // its label.
    for (QCheckBox* box : d.findChildren<QCheckBox*>())
        QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
    for (QGroupBox* group : d.findChildren<QGroupBox*>()) {
        const QString title = QString(group->title()).remove(u'&');
        // 16 px is left for the group box's frame beside its title.
        QVERIFY2(group->fontMetrics().horizontalAdvance(title) + 16 <= group->width(), qPrintable(title));
    }
    QListWidget& spars = d.sparList();
    QVERIFY(spars.count() > 0);
    // A visible horizontal scroll bar would mean some row is wider than the list.
    QVERIFY(!spars.horizontalScrollBar()->isVisible());
    for (int row = 0; row < spars.count(); ++row) {
        const QString text = spars.item(row)->text();
        QVERIFY2(spars.fontMetrics().horizontalAdvance(text) < spars.viewport()->width(), qPrintable(text));
    }
    // The pictures' captions, drawn at the picture's width.
    for (const window::RibPicture which :
         {window::RibPicture::root, window::RibPicture::tip, window::RibPicture::plan}) {
        // The caption is checked as the last primitive of each picture, so each picture must have
        // at least one primitive.
        const auto& primitives = form_->ribCommands().picture(which).primitives;
        QVERIFY(!primitives.empty());
        const auto* caption = std::get_if<drawing::Caption>(&primitives.back());
        QVERIFY(caption != nullptr);
        // The caption's bytes are turned into text with fromLatin1, one character per byte, and
        // then measured in the view's font.
        const QString text = QString::fromLatin1(caption->text.c_str());
        RibPictureView& view = d.picture(which);
        QVERIFY2(view.fontMetrics().horizontalAdvance(text) <= view.width(), qPrintable(text));
    }
}

void RibDialogScreenTest::aLongNameOrAMessageMovesNoColumn() {
    RibDialog& d = dialog();
    const QSize size = d.size();
    // Collects the left edge and width of each group box in child order. Comparing two such lists
    // shows that no column moved or changed width.
    const auto columns = [&d] {
        QList<int> lefts;
        for (QGroupBox* group : d.findChildren<QGroupBox*>()) lefts << group->geometry().left() << group->width();
        return lefts;
    };
    const QList<int> before = columns();
    // A tip listing named with 44 characters and a long file name.
    const QString tip = dir_->filePath(QStringLiteral("a-tip-listing-with-a-long-file-name.dat"));
    QFile::copy(dir_->filePath(QStringLiteral("e184.dat")), tip);
    QFile file(tip);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The listing's first line is everything before its first carriage return. It is replaced by a
    // long name, and the points stay as they were.
    bytes.replace(0, bytes.indexOf('\r'), "WORTMANN FX 60-126 AIRFOIL, SMOOTHED FOR RIBS");
    // Truncating before writing makes the edited bytes replace the file's content instead of
    // following it.
    file.resize(0);
    file.write(bytes);
    file.close();
    // Queued before the click, this answer becomes the file that chooseTip picks.
    desktop_.dialogAnswers.push_back(tip);
    QTest::mouseClick(&d.button(RibButton::chooseTip), Qt::LeftButton);
    QVERIFY2(desktop_.messages.empty(), qPrintable(desktop_.messages.empty() ? "" : desktop_.messages[0].text));
    QCoreApplication::processEvents();
    QVERIFY(d.tipLabel().fullText().startsWith(QStringLiteral("WORTMANN")));
    // Cut in its middle, the file's name still shows, the whole in the tooltip.
    QVERIFY(d.tipLabel().text().endsWith(QStringLiteral("name.dat)")));
    // The tooltip carries the full text that the shortened label cannot show.
    QCOMPARE(d.tipLabel().toolTip(), d.tipLabel().fullText());
    QCOMPARE(d.size(), size);
    QCOMPARE(columns(), before);
    // A message in a group moves nothing either.
    QLineEdit& span = d.field(RibField::span);
    span.selectAll();
    // "6OO" uses the letter O, so it is not a number. This puts an error message into the panel
    // group.
    QTest::keyClicks(&span, QStringLiteral("6OO"));
    QVERIFY(!d.groupError(window::RibGroup::panel).fullText().isEmpty());
    // Lets any relayout caused by the message run before the sizes are compared.
    QCoreApplication::processEvents();
    QCOMPARE(d.size(), size);
    QCOMPARE(columns(), before);
}

// QTEST_MAIN creates the QApplication and runs the private slots in the order they are declared,
// after initTestCase.
QTEST_MAIN(RibDialogScreenTest)
#include "app_rib_dialog_screen_test.moc"

// The busy cursor shows while a command loads, runs or saves, and never over
// a dialog or a message box, which wait for the user.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>
#include <vector>

#include "desktop.h"
#include "form1.h"
#include "support/qt_test_files.h"

using namespace normaprofil;
using normaprofil::test::writeFile;

namespace {

// Counts as busy only when an override cursor is set and its shape is the wait cursor; no override
// cursor at all counts as not busy.
bool busy() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Says at each dialog and each message box whether the busy cursor showed.
class CursorDesktop final : public Desktop {
public:
    // The file each file dialog returns; nullopt answers as a cancelled dialog.
    std::optional<QString> chosenFile;
    // What the clipboard holds; nullopt means it has no text.
    std::optional<QString> clipboard;
    std::vector<bool> busyAtDialogs;
    std::vector<bool> busyAtMessages;

    // Records the cursor state at the moment the dialog would wait for the user, then answers with
    // chosenFile.
    std::optional<QString> runFileDialog(QWidget*, const FileDialogSettings&, const QString&) override {
        busyAtDialogs.push_back(busy());
        return chosenFile;
    }
    void showMessage(QWidget*, const QString&, const QString&, Icon) override { busyAtMessages.push_back(busy()); }
    // Every question is answered with cancel.
    window::Answer askQuestion(QWidget*, const QString&, const QString&) override { return window::Answer::cancel; }
    std::optional<QString> clipboardText() override { return clipboard; }
};

}  // namespace

class BusyCursorTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Each test gets a fresh folder, desktop and form; the form is built on the desktop, so
        // the desktop must exist first.
        dir_.emplace("app-busy-cursor");
        desktop_.emplace();
        form_.emplace(*desktop_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*form_));
        // Whether the busy cursor showed each time a text area changed.
        busyAtData_.clear();
        busyAtDiagnostics_.clear();
        // The recorders are connected after the form is shown, so only changes made by the
        // commands are recorded.
        connect(form_->Memo1, &QPlainTextEdit::textChanged, this, [this] { busyAtData_.push_back(busy()); });
        connect(form_->Memo2, &QPlainTextEdit::textChanged, this, [this] { busyAtDiagnostics_.push_back(busy()); });
    }
    void cleanup() {
        // Destroys the form before the desktop it holds, then checks that no command left an
        // override cursor behind.
        form_.reset();
        desktop_.reset();
        dir_.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void lectureLoadsUnderTheBusyCursor() {
        desktop_->chosenFile = path("in.dat");
        writeFile(*desktop_->chosenFile, "Profil\r\n4 4\r\n0.5 0.1\r\n");
        click(form_->Btlec);
        // The open dialog is reached before the busy cursor is set.
        QCOMPARE(desktop_->busyAtDialogs, std::vector<bool>{false});
        // Cleared before the dialog, loaded after it.
        QCOMPARE(busyAtData_, (std::vector<bool>{false, true}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void transformationRunsUnderTheBusyCursor() {
        form_->Memo1->setPlainText(QStringLiteral("Profil\n4 4\n1 0\n0.5 0.1\n0 0\n0.5 -0.1\n1 0"));
        busyAtData_.clear();
        click(form_->Btverif);
        QCOMPARE(busyAtData_, std::vector<bool>{true});
        QCOMPARE(busyAtDiagnostics_, std::vector<bool>{true});
        QVERIFY(form_->Btenr->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void pasteShowsItsNoticeWithoutTheBusyCursor() {
        click(form_->Btpaste);
        QCOMPARE(desktop_->busyAtMessages, std::vector<bool>{false});
        desktop_->clipboard = QStringLiteral("Profil\n0.5 0.1");
        click(form_->Btpaste);
        // The earlier click only showed the notice, so the last change is the one made by the
        // second paste.
        QCOMPARE(busyAtData_.back(), true);
        QCOMPARE(form_->Memo1->toPlainText(), QStringLiteral("Profil\n0.5 0.1"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The error report of a failed command comes once the cursor is back.
    void failuresAreReportedWithoutTheBusyCursor() {
        // Three failures in turn: a file that does not exist, a paste over the area's capacity and
        // a save into a folder that does not exist.
        desktop_->chosenFile = path("missing.dat");
        click(form_->Btlec);
        desktop_->clipboard = QString(33 * 1024 * 1024, QLatin1Char('x'));
        click(form_->Btpaste);
        form_->Memo1->setPlainText(QStringLiteral("Profil"));
        // Saving is enabled by hand because no run has succeeded.
        form_->Btenr->setEnabled(true);
        desktop_->chosenFile = path("no folder/out.dat");
        click(form_->Btenr);
        // Two dialogs only, for reading and saving; pasting opens none.
        QCOMPARE(desktop_->busyAtDialogs, (std::vector<bool>{false, false}));
        QCOMPARE(desktop_->busyAtMessages, (std::vector<bool>{false, false, false}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

private:
    QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Held in optionals so that init and cleanup can build and destroy them for each test.
    std::optional<test::ScratchFolder> dir_;
    std::optional<CursorDesktop> desktop_;
    std::optional<TForm1> form_;
    std::vector<bool> busyAtData_;
    std::vector<bool> busyAtDiagnostics_;
};

QTEST_MAIN(BusyCursorTest)
#include "app_busy_cursor_test.moc"

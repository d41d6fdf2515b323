#include "form1.h"

#include <QEvent>
#include <QFile>
#include <QScrollBar>

#include "busy_cursor.h"
#include "error_report.h"
#include "file_drop.h"
#include "file_error.h"
#include "file_io.h"
#include "listing_capacity.h"
#include "memo_text.h"
#include "preview.h"
#include "transformation.h"

// Outside any namespace, as the resource system wants.
static void initResources() { Q_INIT_RESOURCE(normaprofil); }

namespace normaprofil {
namespace {

const QString emptyClipboardMessage = QStringLiteral("Presse-Papiers vide ou ne contenant pas de fichier texte");

const FileDialogSettings openDialogSettings{
    FileDialogSettings::Kind::Open, QStringLiteral("Fichiers Texte ou Dat (*txt, *.dat)"),
    QStringLiteral("*.txt;*.dat"), QString()};
const FileDialogSettings saveDialogSettings{
    FileDialogSettings::Kind::Save, QStringLiteral("Fichier dat"), QStringLiteral("*.dat"), QStringLiteral("dat")};

// The generated form code takes only the size of the stored geometry for the
// window itself; this is its designed position.
constexpr QPoint designedPosition(239, 92);

// What the run does to the window. The run works on copies of the two
// texts, which go back to the text areas once it ends; the scroll to the top
// waits for that.
class RunEffects final : public TransformationWindow {
public:
    explicit RunEffects(QPushButton& saveButton) : saveButton_(saveButton) {}
    void setSaveEnabled(bool enabled) override { saveButton_.setEnabled(enabled); }
    void scrollDataToTop() override { scrollToTop = true; }

    bool scrollToTop = false;

private:
    QPushButton& saveButton_;
};

// Puts text into a text area unless it is already there, so that an
// unchanged area keeps its caret and its view.
bool updateMemo(QPlainTextEdit& memo, const std::string& before, const std::string& after) {
    if (before == after) return false;
    setMemoText(memo, after);
    return true;
}

}  // namespace

char decimalSeparatorOf(const QString& decimalPoint) {
    if (decimalPoint.isEmpty() || decimalPoint.front() == QChar(0)) return '.';
    const std::string bytes = cp1252Bytes(QStringView(decimalPoint).left(decimalPoint.front().isHighSurrogate() ? 2 : 1));
    return bytes.empty() ? '.' : bytes.front();
}

TForm1::TForm1(Desktop& desktop, QWidget* parent)
    : QWidget(parent), OpenDialog1(openDialogSettings), SaveDialog1(saveDialogSettings), desktop_(desktop) {
    initResources();
    setupUi(this);
    move(designedPosition);
    addPreviewEntry(*Memo1, *this, &desktop_);
    // No control is named to take the focus, so the first in tab order has it.
    Btquit->setFocus();
    readDecimalSeparator();
    // Owned by the window, as its child.
    new FileDrop(*this, [this](const QString& path) { openListingFile(path); });
}

void TForm1::BtquitClick() { close(); }

void TForm1::BtpasteClick() {
    runCommand(desktop_, this, [this] {
        BusyCursor busy;
        Memo1->clear();
        const std::optional<QString> text = desktop_.clipboardText();
        if (!text) {
            busy.end();
            desktop_.showMessage(this, applicationTitle(), emptyClipboardMessage, Desktop::Icon::None);
            return;
        }
        // Line breaks made uniform as for a file: the clipboard's text here
        // breaks its lines with LF alone.
        const std::string bytes = uniformText(cp1252Bytes(*text));
        if (!files::fitsListingCapacity(bytes)) throw CommandError(QString::fromUtf8(files::textTooLargeMessage));
        setMemoText(*Memo1, bytes);
    });
}

void TForm1::BtlecClick() {
    runCommand(desktop_, this, [this] {
        Memo1->clear();
        if (!OpenDialog1.execute(desktop_, this)) return;
        loadListingFile(OpenDialog1.fileName());
    });
}

void TForm1::openListingFile(const QString& path) {
    runCommand(desktop_, this, [this, &path] {
        Memo1->clear();
        OpenDialog1.setFileName(path);
        loadListingFile(path);
    });
}

void TForm1::loadListingFile(const QString& path) {
    const BusyCursor busy;
    setMemoText(*Memo1, files::loadListing(filePath(path)));
}

void TForm1::BtenrClick() {
    runCommand(desktop_, this, [this] {
        if (!SaveDialog1.execute(desktop_, this)) return;
        const BusyCursor busy;
        files::saveFile(filePath(SaveDialog1.fileName()), memoText(*Memo1));
    });
}

void TForm1::BtverifClick() {
    runCommand(desktop_, this, [this] {
        const BusyCursor busy;
        const std::string dataBefore = memoText(*Memo1);
        const std::string diagnosticsBefore = memoText(*Memo2);
        LineList dataLines(dataBefore);
        LineList diagnostics(diagnosticsBefore);
        RunEffects effects(*Btenr);
        runTransformation(dataLines, diagnostics, decimalSeparator_, effects);

        updateMemo(*Memo1, dataBefore, dataLines.Text());
        if (effects.scrollToTop) Memo1->verticalScrollBar()->setValue(0);
        if (updateMemo(*Memo2, diagnosticsBefore, diagnostics.Text())) {
            // The last message written is the one in view, as after appending.
            Memo2->moveCursor(QTextCursor::End);
            Memo2->ensureCursorVisible();
        }
    });
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::readDecimalSeparator() { decimalSeparator_ = decimalSeparatorOf(desktop_.decimalPoint()); }

}  // namespace normaprofil

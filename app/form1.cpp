#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>

#include "area_text.h"
#include "file_drop.h"
#include "form1_layout.h"
#include "memo_text.h"
#include "preview.h"

// Outside any namespace, as the resource system wants.
static void initResources() { Q_INIT_RESOURCE(normaprofil); }

namespace normaprofil {
namespace {

// A path as the file layer takes it, and back.
std::string filePath(const QString& path) {
#ifdef Q_OS_WIN
    // UTF-8, which the layer turns into UTF-16: the ANSI code page that
    // encodeName() gives there cannot hold every name.
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString fromFilePath(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

// The title, the captions and the diagnostics area's first text, from the
// form's table.
void showTexts(TForm1& form) {
    form.setWindowTitle(QString::fromUtf8(window::windowTitle));
    for (const window::ControlDesign& design : window::controlDesigns) {
        const QString text = QString::fromUtf8(design.text);
        if (design.kind == window::ControlKind::button) {
            form.findChild<QPushButton*>(QLatin1String(design.name))->setText(text);
        } else {
            form.findChild<QPlainTextEdit*>(QLatin1String(design.name))->setPlainText(text + u'\n');
        }
    }
}

}  // namespace

// The commands' requests carried out on the form's widgets and the desktop.
class TForm1::Port final : public window::Port {
public:
    Port(TForm1& form, Desktop& desktop) : form_(form), desktop_(desktop) {}

    std::string memoText(window::Memo memo) override { return normaprofil::memoText(area(memo)); }
    void setMemoText(window::Memo memo, std::string_view text) override {
        if (text.empty()) {
            area(memo).clear();
        } else {
            normaprofil::setMemoText(area(memo), text);
        }
    }
    void scrollMemoToTop(window::Memo memo) override { area(memo).verticalScrollBar()->setValue(0); }
    void showMemoLine(window::Memo memo, std::size_t line) override {
        QPlainTextEdit& edit = area(memo);
        QTextBlock block = edit.document()->findBlockByNumber(static_cast<int>(line));
        if (!block.isValid()) block = edit.document()->lastBlock();
        edit.setTextCursor(QTextCursor(block));
        edit.ensureCursorVisible();
    }
    void setSaveEnabled(bool enabled) override { form_.Btenr->setEnabled(enabled); }
    bool saveEnabled() override { return form_.Btenr->isEnabled(); }
    std::optional<std::string> runFileDialog(const window::FileDialogSettings& settings,
                                             const std::string& offered) override {
        const std::optional<QString> chosen = desktop_.runFileDialog(&form_, settings, fromFilePath(offered));
        if (!chosen) return std::nullopt;
        return filePath(*chosen);
    }
    void showMessage(std::string_view caption, std::string_view text, window::MessageIcon icon) override {
        desktop_.showMessage(&form_, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                             icon == window::MessageIcon::Stop ? Desktop::Icon::Stop : Desktop::Icon::None);
    }
    window::Answer askQuestion(std::string_view caption, std::string_view text) override {
        return desktop_.askQuestion(&form_, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    std::optional<std::string> clipboardText() override {
        const std::optional<QString> text = desktop_.clipboardText();
        if (!text) return std::nullopt;
        return cp1252Bytes(*text);
    }
    void setBusy(bool busy) override {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
    void closeWindow() override { form_.close(); }

private:
    QPlainTextEdit& area(window::Memo memo) { return memo == window::Memo::Memo1 ? *form_.Memo1 : *form_.Memo2; }

    TForm1& form_;
    Desktop& desktop_;
};

TForm1::TForm1(Desktop& desktop, QWidget* parent)
    : QWidget(parent),
      port_(std::make_unique<Port>(*this, desktop)),
      commands_(*port_, QCoreApplication::applicationFilePath().toStdString()),
      templates_(*port_, commands_),
      ribs_(*port_, commands_),
      desktop_(desktop),
      OpenDialog1(commands_.OpenDialog1),
      SaveDialog1(commands_.SaveDialog1) {
    initResources();
    setupUi(this);
    showTexts(*this);
    // The generated form code takes only the size of the stored geometry
    // for the window itself.
    move(window::designLeft, window::designTop);
    addPreviewEntry(*Memo1, *this, previewDialogs(), [this] { cleanDataArea(); });
    // No control is named to take the focus, so the first in tab order has it.
    Btquit->setFocus();
    // Owned by the window, as its child.
    new FileDrop(*this, [this](const QString& path) { openListingFile(path); });
}

TForm1::~TForm1() = default;

void TForm1::openListingFile(const QString& path) { commands_.openListingFile(filePath(path)); }

void TForm1::closeEvent(QCloseEvent* event) {
    // "Quitter" and the close box alike: unsaved rib settings are asked about.
    if (commands_.closeRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::BtquitClick() { commands_.BtquitClick(); }
void TForm1::BtpasteClick() { commands_.BtpasteClick(); }
void TForm1::BtlecClick() { commands_.BtlecClick(); }
void TForm1::BtenrClick() { commands_.BtenrClick(); }
void TForm1::BtverifClick() { commands_.BtverifClick(); }
void TForm1::cleanDataArea() { commands_.cleanDataArea(); }

}  // namespace normaprofil

/*
 * Builds the "Nervures" dialog from the tables of window::ribGroups and window::ribControls, and
 * keeps its widgets in step with window::RibCommands. The constructor puts group boxes into
 * columns, the three RibPictureView drawings into a stretching column, and each control into its
 * group's grid or the bottom row. controls_ keeps ribControls order, which the typed accessors and
 * apply depend on. Each edit, click or selection goes to the commands, and the RibUpdate that
 * comes back reaches showUpdate. showUpdate re-applies the whole view from ribView, repaints the
 * pictures when told, and runs deferred checks from a zero-delay timer, or at once on Enter.
 */
#include "rib_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include "french_texts.h"
#include "picture_painter.h"
#include "sheet_printer.h"
#include "template_commands.h"

namespace normaprofil {
namespace {

using window::RibButton;
using window::RibControlKind;
using window::RibGroup;

QString utf8(const std::string& text) { return QString::fromStdString(text); }
QString utf8(const char* text) { return QString::fromUtf8(text); }

// A wrong field's background.
const QColor wrongColour(0xff, 0xd6, 0xd6);
// A message's lines under its group, kept free when there is none so that
// nothing moves when one comes.
constexpr int messageLines = 3;

// Wide enough for the usual values: a length with decimals, or a short list.
int fieldWidth(const QWidget& widget, bool list) {
    const QFontMetrics metrics = widget.fontMetrics();
    // The advance of a sample text, "0; 300; 600; 900" for list fields and "-10000,00" for others,
    // plus 16 pixels.
    return metrics.horizontalAdvance(list ? QStringLiteral("0; 300; 600; 900") : QStringLiteral("-10000,00")) + 16;
}

void showWrong(QLineEdit& edit, bool wrong, const QString& message) {
    // A palette set costs the field a new style: only when its rightness changes.
    if (edit.property("wrong").toBool() != wrong) {
        edit.setProperty("wrong", wrong);
        QPalette palette = edit.palette();
        // A field that is right again returns to the style's standard base colour, not to any
        // earlier custom palette.
        palette.setColor(QPalette::Base, wrong ? wrongColour : edit.style()->standardPalette().color(QPalette::Base));
        edit.setPalette(palette);
    }
    // Set every time, so an empty message clears the tooltip.
    edit.setToolTip(message);
}

}  // namespace

RibPictureView::RibPictureView(const window::RibCommands& commands, window::RibPicture which, QWidget* parent)
    : QWidget(parent), commands_(commands), which_(which) {
    // paintPicture fills the whole rectangle with the picture's background, so Qt need not clear
    // the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(260, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The plan is hinted taller, 200 against 150, in line with its layout stretch of 4 against 3.
QSize RibPictureView::sizeHint() const { return {460, which_ == window::RibPicture::plan ? 200 : 150}; }

void RibPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter, commands_.picture(which_), rect(), fontMetrics().height());
}

FittedLabel::FittedLabel(int lines, QWidget* parent) : QLabel(parent), lines_(lines) {
    // Its column's width decides its own, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
    // Fixed at lines_ line spacings plus 2. With a spacing of 17 and 3 lines that is 53 pixels,
    // whatever the text.
    setFixedHeight(fontMetrics().lineSpacing() * lines_ + 2);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FittedLabel::setFullText(const QString& text) {
    // Only a repeated non-empty text skips the refit. Since full_ starts empty, the first empty
    // text still runs fit.
    if (text == full_ && !text.isEmpty()) return;
    full_ = text;
    fit();
}

// A zero width hint lets the layout give the label whatever width its column has.
QSize FittedLabel::sizeHint() const { return {0, height()}; }
QSize FittedLabel::minimumSizeHint() const { return {0, height()}; }

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::fit() {
    const QFontMetrics metrics = fontMetrics();
    // At least one pixel, so that eliding and line layout never get a zero or negative width.
    const int width = std::max(1, contentsRect().width());
    QString shown;
    if (lines_ == 1) {
        // A single line is cut in the middle, keeping both the start and the end of a long name.
        shown = metrics.elidedText(full_, Qt::ElideMiddle, width);
    } else {
        QTextLayout layout(full_, font());
        layout.beginLayout();
        for (int line = 0; line < lines_; ++line) {
            QTextLine text = layout.createLine();
            // The layout runs out of text before lines_ lines when the text is short.
            if (!text.isValid()) break;
            text.setLineWidth(width);
            const QString part = full_.mid(text.textStart(), text.textLength());
            if (line == lines_ - 1 && text.textStart() + text.textLength() < full_.size()) {
                shown += metrics.elidedText(full_.mid(text.textStart()), Qt::ElideRight, width);
            } else {
                // trimmed drops the spaces the layout broke at. A newline goes between lines,
                // never after the last one.
                shown += part.trimmed() + (line + 1 < lines_ ? QStringLiteral("\n") : QString());
            }
        }
        layout.endLayout();
        shown = shown.trimmed();
    }
    setText(shown);
    // The tooltip shows only when something was cut. For several lines, simplified() ignores the
    // breaks and trimmed spaces that fitting added.
    setToolTip(shown == full_ || (lines_ > 1 && shown.simplified() == full_.simplified()) ? QString() : full_);
}

RibDialog::RibDialog(RibAccess access, QWidget* parent) : QDialog(parent), access_(access) {
    setWindowTitle(utf8(texts::ribsTitle));
    // grids is indexed by RibGroup value, columns by each design's column.
    std::array<QGridLayout*, window::ribGroupCount> grids{};
    std::array<QVBoxLayout*, window::ribColumnCount> columns{};
    auto* top = new QHBoxLayout;
    for (QVBoxLayout*& column : columns) {
        column = new QVBoxLayout;
        top->addLayout(column);
    }
    for (const window::RibGroupDesign& design : window::ribGroups()) {
        auto* box = new QGroupBox(utf8(window::groupCaption(design.group)), this);
        grids[static_cast<std::size_t>(design.group)] = new QGridLayout(box);
        columns[design.column]->addWidget(box);
    }
    // A stretch at each column's foot keeps its groups packed at the top.
    for (QVBoxLayout* column : columns) column->addStretch();

    // The profiles' names, over the tip's controls.
    QGridLayout& profiles = *grids[static_cast<std::size_t>(RibGroup::profiles)];
    root_ = new FittedLabel(1, this);
    tip_ = new FittedLabel(1, this);
    profiles.addWidget(new QLabel(utf8(texts::ribRootLabel), this), 0, 0);
    profiles.addWidget(root_, 0, 1, 1, 2);
    profiles.addWidget(new QLabel(utf8(texts::ribTipLabel), this), 1, 0);
    // The tip's name takes row 2, columns 0–1. That leaves row 1, columns 1–2 for the same-tip
    // check and row 2, column 2 for the choose-tip button.
    profiles.addWidget(tip_, 2, 0, 1, 2);

    auto* drawings = new QVBoxLayout;
    for (const window::RibPicture which :
         {window::RibPicture::root, window::RibPicture::tip, window::RibPicture::plan}) {
        auto* view = new RibPictureView(access_.commands, which, this);
        pictures_[static_cast<std::size_t>(which)] = view;
        // Stretch 4 for the plan and 3 for each profile drawing.
        drawings->addWidget(view, which == window::RibPicture::plan ? 4 : 3);
    }
    top->addLayout(drawings, 1);

    auto* buttons = new QHBoxLayout;
    for (const window::RibControlDesign& design : window::ribControls()) {
        QWidget* widget = makeControl(design);
        // Every control goes into controls_ in table order, including those placed outside the
        // grids.
        controls_.push_back(widget);
        if (!design.group) {
            // Controls without a group: the findings go under the drawings, the others into the
            // bottom row.
            if (design.kind == RibControlKind::findings) {
                drawings->addWidget(widget, 2);
                continue;
            }
            // The paper box gets a label before it and a stretch after it, which pushes the
            // controls that follow to the right.
            if (design.kind == RibControlKind::paper) buttons->addWidget(new QLabel(utf8(design.text), this));
            buttons->addWidget(widget);
            if (design.kind == RibControlKind::paper) buttons->addStretch();
            continue;
        }
        QGridLayout& grid = *grids[static_cast<std::size_t>(*design.group)];
        switch (design.kind) {
        case RibControlKind::field:
        case RibControlKind::sparField:
        case RibControlKind::sparFace: {
            // rowCount is the next free row, so fields stack in table order within their group.
            const int row = grid.rowCount();
            auto* label = new QLabel(utf8(design.text), this);
            label->setBuddy(widget);
            grid.addWidget(label, row, 0);
            grid.addWidget(widget, row, 1, 1, 2);
            break;
        }
        case RibControlKind::check:
            // A check with a section takes a whole row of its group; the one without a section
            // goes beside the tip label.
            if (design.section) {
                grid.addWidget(widget, grid.rowCount(), 0, 1, 3);
            } else {
                profiles.addWidget(widget, 1, 1, 1, 2);
            }
            break;
        // The spar list takes rows 0–1 on the left. The add-spar button goes at row 0 and the
        // other group buttons at row 1, both in column 2.
        case RibControlKind::sparList: grid.addWidget(widget, 0, 0, 2, 2); break;
        case RibControlKind::button:
            if (design.button == RibButton::chooseTip) {
                profiles.addWidget(widget, 2, 2);
            } else {
                grid.addWidget(widget, design.button == RibButton::addSpar ? 0 : 1, 2);
            }
            break;
        case RibControlKind::findings:
        case RibControlKind::paper: break;
        }
    }
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        errors_[g] = new FittedLabel(messageLines, this);
        errors_[g]->setStyleSheet(QStringLiteral("color: #c0392b"));
        // Added after all controls, so each group's message sits under its controls.
        grids[g]->addWidget(errors_[g], grids[g]->rowCount(), 0, 1, 3);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // Tab order follows table order, which is the order of controls_.
    for (std::size_t i = 1; i < controls_.size(); ++i) setTabOrder(controls_[i - 1], controls_[i]);

    checks_.setSingleShot(true);
    connect(&checks_, &QTimer::timeout, this, &RibDialog::finishChecks);
    const window::RibUpdate opened = access_.commands.opened();
    showUpdate(opened);
    // Sized after the opened state is shown, so the hint includes the texts just set.
    fitScreen();
}

void RibDialog::fitScreen() {
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    QSize size = sizeHint();
    if (screen != nullptr) {
        // Room for the title bar and the frame that the window manager adds.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(room);
    }
    // Never below the minimum size hint, even on a screen too small for it.
    resize(size.expandedTo(minimumSizeHint()));
}

QWidget* RibDialog::makeControl(const window::RibControlDesign& design) {
    window::RibCommands& commands = access_.commands;
    switch (design.kind) {
    case RibControlKind::field: {
        auto* edit = new QLineEdit(this);
        // As wide as its usual values, so that the pictures take the room left.
        edit->setFixedWidth(fieldWidth(*edit, window::holdsList(design.field)));
        const window::RibField f = design.field;
        connect(edit, &QLineEdit::textEdited, this,
                [this, &commands, f](const QString& text) { showUpdate(commands.edit(f, text.toStdString())); });
        // Enter computes the whole set at once.
        connect(edit, &QLineEdit::returnPressed, this, &RibDialog::finishChecks);
        return edit;
    }
    case RibControlKind::check: {
        auto* box = new QCheckBox(utf8(design.text), this);
        const std::optional<window::RibSwitch> s = design.section;
        // clicked, unlike toggled, ignores apply's setChecked. A check with a section goes to
        // setSwitch, the one without to sameTipClick.
        connect(box, &QCheckBox::clicked, this, [this, &commands, s](bool on) {
            showUpdate(s ? commands.setSwitch(*s, on) : commands.sameTipClick(on));
        });
        return box;
    }
    case RibControlKind::sparList: {
        auto* list = new QListWidget(this);
        // Wide enough for a sample row, the vertical scroll bar and 12 more pixels, since
        // horizontal scrolling is off.
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("100 % extrados 10 \u00D7 10")) +
                              list->verticalScrollBar()->sizeHint().width() + 12);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setMaximumHeight(5 * list->fontMetrics().lineSpacing());
        connect(list, &QListWidget::currentRowChanged, this, [this, &commands](int row) {
            // apply's clear and setCurrentRow emit this signal too; applying_ drops those
            // emissions.
            if (applying_) return;
            // Row -1, meaning no selection, becomes nullopt.
            commands.selectSpar(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
            // A selection change applies the view directly; no RibUpdate comes back.
            apply(window::ribView(commands));
        });
        return list;
    }
    case RibControlKind::sparField: {
        auto* edit = new QLineEdit(this);
        edit->setFixedWidth(fieldWidth(*edit, false));
        const window::SparField f = design.sparField;
        connect(edit, &QLineEdit::textEdited, this,
                [this, &commands, f](const QString& text) { showUpdate(commands.editSpar(f, text.toStdString())); });
        connect(edit, &QLineEdit::returnPressed, this, &RibDialog::finishChecks);
        return edit;
    }
    case RibControlKind::sparFace: {
        auto* box = new QComboBox(this);
        for (const SparFace face : window::sparFaces) box->addItem(utf8(window::faceLabel(face)));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(box, &QComboBox::activated, this, [this, &commands](int index) {
            // activated fires only on a user choice. The index is looked up in sparFaces, with a
            // negative index clamped to 0.
            showUpdate(commands.setSparFace(window::sparFaces[static_cast<std::size_t>(std::max(0, index))]));
        });
        return box;
    }
    case RibControlKind::findings: {
        auto* findings = new QPlainTextEdit(this);
        findings->setReadOnly(true);
        // In the tab order, and scrolled with the keyboard once there.
        findings->setFocusPolicy(Qt::StrongFocus);
        findings->setTabChangesFocus(true);
        findings->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        // Beyond 1000 lines the oldest blocks are dropped.
        findings->setMaximumBlockCount(1000);
        findings->setMinimumHeight(3 * findings->fontMetrics().lineSpacing());
        return findings;
    }
    case RibControlKind::paper: {
        auto* box = new QComboBox(this);
        for (const window::PaperChoice& choice : window::paperChoices) box->addItem(QString::fromLatin1(choice.label));
        connect(box, &QComboBox::activated, this, [&commands](int index) {
            // The choice is stored on the commands with no view refresh.
            commands.paper = window::paperChoices[static_cast<std::size_t>(std::max(0, index))].paper;
        });
        return box;
    }
    case RibControlKind::button: break;
    }
    // Only buttons reach this point; every other kind returned above.
    auto* button = new QPushButton(utf8(window::controlCaption(design)), this);
    // Enter in a field computes; it presses no button.
    button->setAutoDefault(false);
    const RibButton which = design.button;
    connect(button, &QPushButton::clicked, this, [this, which] { clicked(which); });
    return button;
}

QLineEdit& RibDialog::field(window::RibField field) const {
    // Unchecked cast: the index functions must name a control of the kind asked for, in the order
    // makeControl built them.
    return static_cast<QLineEdit&>(*controls_[window::fieldIndex(field)]);
}

QCheckBox& RibDialog::section(window::RibSwitch section) const {
    return static_cast<QCheckBox&>(*controls_[window::sectionIndex(section)]);
}

QCheckBox& RibDialog::sameTipBox() const {
    return static_cast<QCheckBox&>(*controls_[window::controlIndex(RibControlKind::check)]);
}

QListWidget& RibDialog::sparList() const {
    return static_cast<QListWidget&>(*controls_[window::controlIndex(RibControlKind::sparList)]);
}

QComboBox& RibDialog::faceBox() const {
    return static_cast<QComboBox&>(*controls_[window::controlIndex(RibControlKind::sparFace)]);
}

QLineEdit& RibDialog::sparField(window::SparField field) const {
    return static_cast<QLineEdit&>(*controls_[window::sparFieldIndex(field)]);
}

QComboBox& RibDialog::paperBox() const {
    return static_cast<QComboBox&>(*controls_[window::controlIndex(RibControlKind::paper)]);
}

QPushButton& RibDialog::button(RibButton button) const {
    return static_cast<QPushButton&>(*controls_[window::buttonIndex(button)]);
}

QPlainTextEdit& RibDialog::findings() const {
    return static_cast<QPlainTextEdit&>(*controls_[window::controlIndex(RibControlKind::findings)]);
}

void RibDialog::apply(const window::RibView& view) {
    applying_ = true;
    const std::vector<window::RibControlDesign>& designs = window::ribControls();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // The view, the designs and controls_ all share one index.
        const window::ControlView& shown = view[i];
        QWidget& widget = *controls_[i];
        widget.setEnabled(shown.enabled);
        switch (designs[i].kind) {
        case RibControlKind::field:
        case RibControlKind::sparField: {
            auto& edit = static_cast<QLineEdit&>(widget);
            // What was typed is the view's text already: the caret stays.
            if (const QString text = utf8(shown.text); edit.text() != text) edit.setText(text);
            showWrong(edit, shown.wrong, utf8(shown.message));
            break;
        }
        case RibControlKind::check: static_cast<QCheckBox&>(widget).setChecked(shown.checked); break;
        case RibControlKind::sparList: {
            auto& list = static_cast<QListWidget&>(widget);
            // The list is rebuilt only when the row count changes; otherwise rows are renamed in
            // place, which keeps the scroll position.
            if (list.count() != static_cast<int>(view.sparRows.size())) {
                list.clear();
                for (const std::string& row : view.sparRows) list.addItem(utf8(row));
            }
            for (std::size_t r = 0; r < view.sparRows.size(); ++r) {
                QListWidgetItem* item = list.item(static_cast<int>(r));
                if (const QString text = utf8(view.sparRows[r]); item->text() != text) item->setText(text);
            }
            // -1 clears the current row.
            list.setCurrentRow(view.selectedSpar ? static_cast<int>(*view.selectedSpar) : -1);
            break;
        }
        case RibControlKind::sparFace:
            static_cast<QComboBox&>(widget).setCurrentIndex(static_cast<int>(view.face));
            break;
        case RibControlKind::paper:
            static_cast<QComboBox&>(widget).setCurrentIndex(static_cast<int>(view.paper));
            break;
        case RibControlKind::findings: {
            auto& edit = static_cast<QPlainTextEdit&>(widget);
            QString findings;
            for (const std::string& line : view.findings) {
                if (!findings.isEmpty()) findings += u'\n';
                findings += utf8(line);
            }
            // Rewritten only when the text changed, which keeps the reader's scroll position.
            if (findings != edit.toPlainText()) edit.setPlainText(findings);
            break;
        }
        case RibControlKind::button: break;
        }
    }
    // Refreshed on every apply. setFullText skips a non-empty text that is unchanged.
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) errors_[g]->setFullText(utf8(view.groupMessages[g]));
    root_->setFullText(utf8(view.rootName));
    tip_->setFullText(utf8(view.tipName));
    view_ = view;
    // Cleared only after every widget is set, so each signal emitted during apply is ignored.
    applying_ = false;
}

void RibDialog::showUpdate(const window::RibUpdate& update) {
    // Whatever the update says, the whole view is re-read.
    apply(window::ribView(access_.commands));
    if (update.pictures) {
        // repaint draws at once, not at the next event-loop pass.
        for (RibPictureView* view : pictures_) view->repaint();
    }
    // A zero-delay start runs finishChecks once control returns to the event loop. A later start
    // before then restarts the timer, so only one run follows.
    if (update.checksDue) checks_.start(0);
}

void RibDialog::finishChecks() {
    // Stopped first, so that a pending timeout does not run the checks again after Enter.
    checks_.stop();
    // The view is re-applied only when finishChecks returns true.
    if (access_.commands.finishChecks()) apply(window::ribView(access_.commands));
}

void RibDialog::clicked(RibButton which) {
    window::RibCommands& commands = access_.commands;
    if (which == RibButton::close) {
        reject();
        return;
    }
    if (which == RibButton::print) {
        QtSheetPrinter printer(access_.desktop, this);
        // Printing goes through a printer bound to the desktop and this dialog; its result is not
        // passed to showUpdate.
        commands.printClick(printer);
    } else {
        showUpdate(commands.buttonClick(which));
    }
    // A save or a print computes the whole set when it was still due.
    apply(window::ribView(commands));
}

}  // namespace normaprofil

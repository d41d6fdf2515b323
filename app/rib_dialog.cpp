#include "rib_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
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

// The column of the dialog in which each group stands, from the left.
int columnOf(RibGroup group) {
    switch (group) {
    case RibGroup::profiles:
    case RibGroup::panel: return 0;
    case RibGroup::skins:
    case RibGroup::edges:
    case RibGroup::cutting: return 1;
    case RibGroup::spars:
    case RibGroup::holes: break;
    }
    return 2;
}

// A wrong field's background.
const QColor wrongColour(0xff, 0xd6, 0xd6);
// Wide enough for a number or a short list.
constexpr int fieldWidth = 90;

}  // namespace

RibPictureView::RibPictureView(const window::RibCommands& commands, window::RibPicture which, QWidget* parent)
    : QWidget(parent), commands_(commands), which_(which) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 110);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize RibPictureView::sizeHint() const { return {420, which_ == window::RibPicture::plan ? 200 : 150}; }

void RibPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter, commands_.picture(which_), rect(), fontMetrics().height());
}

RibDialog::RibDialog(RibAccess access, QWidget* parent) : QDialog(parent), access_(access) {
    setWindowTitle(utf8(texts::ribsTitle));
    std::array<QGroupBox*, window::ribGroupCount> groups{};
    std::array<QGridLayout*, window::ribGroupCount> grids{};
    std::array<QVBoxLayout*, 3> columns{};
    auto* top = new QHBoxLayout;
    for (QVBoxLayout*& column : columns) {
        column = new QVBoxLayout;
        top->addLayout(column);
    }
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        const auto group = static_cast<RibGroup>(g);
        groups[g] = new QGroupBox(utf8(window::groupTitle(group)), this);
        grids[g] = new QGridLayout(groups[g]);
        columns[static_cast<std::size_t>(columnOf(group))]->addWidget(groups[g]);
    }
    for (QVBoxLayout* column : columns) column->addStretch();

    // The profiles' names, over the tip's controls.
    QGridLayout& profiles = *grids[static_cast<std::size_t>(RibGroup::profiles)];
    root_ = new QLabel(this);
    tip_ = new QLabel(this);
    profiles.addWidget(new QLabel(utf8(texts::ribRootLabel), this), 0, 0);
    profiles.addWidget(root_, 0, 1, 1, 2);
    profiles.addWidget(new QLabel(utf8(texts::ribTipLabel), this), 1, 0);
    profiles.addWidget(tip_, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    for (const window::RibControlDesign& design : window::ribControls()) {
        QWidget* widget = makeControl(design);
        controls_.push_back(widget);
        if (!design.group) {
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
            const int row = grid.rowCount();
            grid.addWidget(new QLabel(utf8(design.text), this), row, 0);
            grid.addWidget(widget, row, 1, 1, 2);
            break;
        }
        case RibControlKind::check:
            if (design.section) {
                grid.addWidget(widget, grid.rowCount(), 0, 1, 3);
            } else {
                profiles.addWidget(widget, 1, 1, 1, 2);
            }
            break;
        case RibControlKind::sparList: grid.addWidget(widget, 0, 0, 2, 2); break;
        case RibControlKind::button:
            if (design.button == RibButton::chooseTip) {
                profiles.addWidget(widget, 2, 2);
            } else {
                grid.addWidget(widget, design.button == RibButton::addSpar ? 0 : 1, 2);
            }
            break;
        case RibControlKind::paper: break;
        }
    }
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        errors_[g] = new QLabel(this);
        errors_[g]->setWordWrap(true);
        errors_[g]->setStyleSheet(QStringLiteral("color: #c0392b"));
        errors_[g]->hide();
        grids[g]->addWidget(errors_[g], grids[g]->rowCount(), 0, 1, 3);
    }

    auto* drawings = new QVBoxLayout;
    for (const window::RibPicture which :
         {window::RibPicture::root, window::RibPicture::tip, window::RibPicture::plan}) {
        auto* view = new RibPictureView(access_.commands, which, this);
        pictures_[static_cast<std::size_t>(which)] = view;
        drawings->addWidget(view, which == window::RibPicture::plan ? 4 : 3);
    }
    findings_ = new QPlainTextEdit(this);
    findings_->setReadOnly(true);
    findings_->setFocusPolicy(Qt::ClickFocus);
    findings_->setMaximumBlockCount(1000);
    drawings->addWidget(findings_, 2);
    top->addLayout(drawings, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    for (std::size_t i = 1; i < controls_.size(); ++i) setTabOrder(controls_[i - 1], controls_[i]);
    wrong_.assign(controls_.size(), false);

    checks_.setSingleShot(true);
    connect(&checks_, &QTimer::timeout, this, &RibDialog::finishChecks);
    const window::RibUpdate opened = access_.commands.opened();
    fill();
    showUpdate(opened);
}

QWidget* RibDialog::makeControl(const window::RibControlDesign& design) {
    window::RibCommands& commands = access_.commands;
    switch (design.kind) {
    case RibControlKind::field: {
        auto* edit = new QLineEdit(this);
        edit->setMaximumWidth(fieldWidth);
        const window::RibField f = design.field;
        connect(edit, &QLineEdit::textEdited, this,
                [this, &commands, f](const QString& text) { showUpdate(commands.edit(f, text.toStdString())); });
        return edit;
    }
    case RibControlKind::check: {
        auto* box = new QCheckBox(utf8(design.text), this);
        const std::optional<window::RibSwitch> s = design.section;
        connect(box, &QCheckBox::clicked, this, [this, &commands, s](bool on) {
            showUpdate(s ? commands.setSwitch(*s, on) : commands.sameTipClick(on));
        });
        return box;
    }
    case RibControlKind::sparList: {
        auto* list = new QListWidget(this);
        list->setMaximumSize(2 * fieldWidth, 90);
        connect(list, &QListWidget::currentRowChanged, this, [this, &commands](int row) {
            if (filling_) return;
            commands.selectSpar(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
            fillSpar();
            showState();
        });
        return list;
    }
    case RibControlKind::sparField: {
        auto* edit = new QLineEdit(this);
        edit->setMaximumWidth(fieldWidth);
        const window::SparField f = design.sparField;
        connect(edit, &QLineEdit::textEdited, this,
                [this, &commands, f](const QString& text) { showUpdate(commands.editSpar(f, text.toStdString())); });
        return edit;
    }
    case RibControlKind::sparFace: {
        auto* box = new QComboBox(this);
        box->setMaximumWidth(fieldWidth);
        for (const SparFace face : window::sparFaces) box->addItem(utf8(window::faceLabel(face)));
        connect(box, &QComboBox::activated, this, [this, &commands](int index) {
            showUpdate(commands.setSparFace(window::sparFaces[static_cast<std::size_t>(std::max(0, index))]));
        });
        return box;
    }
    case RibControlKind::paper: {
        auto* box = new QComboBox(this);
        for (const window::PaperChoice& choice : window::paperChoices) box->addItem(QString::fromLatin1(choice.label));
        connect(box, &QComboBox::activated, this, [&commands](int index) {
            commands.paper = window::paperChoices[static_cast<std::size_t>(std::max(0, index))].paper;
        });
        return box;
    }
    case RibControlKind::button: break;
    }
    auto* button = new QPushButton(utf8(design.text), this);
    // Enter in a field changes nothing but the field: no default button.
    button->setAutoDefault(false);
    const RibButton which = design.button;
    connect(button, &QPushButton::clicked, this, [this, which] { clicked(which); });
    return button;
}

QLineEdit& RibDialog::field(window::RibField field) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::field && d.field == field) return static_cast<QLineEdit&>(*controls_[i]);
    }
    std::abort();
}

QCheckBox& RibDialog::section(window::RibSwitch section) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::check && d.section == section) return static_cast<QCheckBox&>(*controls_[i]);
    }
    std::abort();
}

QCheckBox& RibDialog::sameTipBox() const { return static_cast<QCheckBox&>(*controls_[0]); }

QListWidget& RibDialog::sparList() const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (window::ribControls()[i].kind == RibControlKind::sparList) return static_cast<QListWidget&>(*controls_[i]);
    }
    std::abort();
}

QComboBox& RibDialog::faceBox() const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (window::ribControls()[i].kind == RibControlKind::sparFace) return static_cast<QComboBox&>(*controls_[i]);
    }
    std::abort();
}

QLineEdit& RibDialog::sparField(window::SparField field) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::sparField && d.sparField == field) return static_cast<QLineEdit&>(*controls_[i]);
    }
    std::abort();
}

QComboBox& RibDialog::paperBox() const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (window::ribControls()[i].kind == RibControlKind::paper) return static_cast<QComboBox&>(*controls_[i]);
    }
    std::abort();
}

QPushButton& RibDialog::button(RibButton button) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::button && d.button == button) return static_cast<QPushButton&>(*controls_[i]);
    }
    std::abort();
}

void RibDialog::fill() {
    const window::RibCommands& commands = access_.commands;
    filling_ = true;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::field) {
            static_cast<QLineEdit*>(controls_[i])->setText(utf8(commands.settings[d.field]));
        } else if (d.kind == RibControlKind::check && d.section) {
            static_cast<QCheckBox*>(controls_[i])->setChecked(commands.settings[*d.section]);
        }
    }
    paperBox().setCurrentIndex(static_cast<int>(window::paperIndex(commands.paper)));
    QListWidget& list = sparList();
    list.clear();
    for (const window::SparSettings& spar : commands.settings.spars) list.addItem(utf8(window::sparSummary(spar)));
    filling_ = false;
    fillSpar();
}

void RibDialog::fillSpar() {
    const window::RibCommands& commands = access_.commands;
    const std::optional<std::size_t> selected = commands.selectedSpar();
    filling_ = true;
    sparList().setCurrentRow(selected ? static_cast<int>(*selected) : -1);
    for (std::size_t f = 0; f < window::sparFieldCount; ++f) {
        const auto field = static_cast<window::SparField>(f);
        sparField(field).setText(selected ? utf8(commands.settings.spars[*selected][field]) : QString());
    }
    const SparFace face = selected ? commands.settings.spars[*selected].face : SparFace::upper;
    faceBox().setCurrentIndex(static_cast<int>(face));
    filling_ = false;
}

void RibDialog::showState() {
    const window::RibCommands& commands = access_.commands;
    const window::ReadSettings& read = commands.read();
    const std::optional<std::size_t> selected = commands.selectedSpar();
    // A field's colour changes only when its rightness does: a palette set
    // costs the field a new style.
    const auto mark = [this](std::size_t i, bool wrong) {
        if (wrong == wrong_[i]) return;
        wrong_[i] = wrong;
        auto& edit = static_cast<QLineEdit&>(*controls_[i]);
        QPalette palette = edit.palette();
        palette.setColor(QPalette::Base, wrong ? wrongColour : edit.style()->standardPalette().color(QPalette::Base));
        edit.setPalette(palette);
    };
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const window::RibControlDesign& d = window::ribControls()[i];
        if (d.kind == RibControlKind::field) {
            controls_[i]->setEnabled(window::fieldUsed(commands.settings, d.field));
            mark(i, !read.error(d.field).empty());
        } else if (d.kind == RibControlKind::sparField) {
            const bool used = selected && window::sparFieldUsed(commands.settings.spars[*selected].face, d.sparField);
            controls_[i]->setEnabled(used);
            const bool wrong = selected && *selected < read.sparErrors.size() &&
                               !read.sparErrors[*selected][static_cast<std::size_t>(d.sparField)].empty();
            mark(i, wrong);
        }
    }
    faceBox().setEnabled(selected.has_value());
    button(RibButton::removeSpar).setEnabled(selected.has_value());
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        const QString error = utf8(read.groupError(static_cast<RibGroup>(g)));
        errors_[g]->setText(error);
        errors_[g]->setVisible(!error.isEmpty());
    }
    QListWidget& list = sparList();
    for (std::size_t i = 0; i < commands.settings.spars.size() && i < static_cast<std::size_t>(list.count()); ++i)
        list.item(static_cast<int>(i))->setText(utf8(window::sparSummary(commands.settings.spars[i])));
    sameTipBox().setChecked(commands.sameTip());
    root_->setText(utf8(commands.rootText()));
    tip_->setText(utf8(commands.tipText()));
    QString findings;
    for (const std::string& line : commands.findings()) {
        if (!findings.isEmpty()) findings += u'\n';
        findings += utf8(line);
    }
    if (findings != findings_->toPlainText()) findings_->setPlainText(findings);
}

void RibDialog::showUpdate(const window::RibUpdate& update) {
    if (update.fields) fill();
    showState();
    if (update.pictures) {
        for (RibPictureView* view : pictures_) view->repaint();
    }
    if (update.checksDue) checks_.start(0);
}

void RibDialog::finishChecks() {
    if (access_.commands.finishChecks()) showState();
}

void RibDialog::clicked(RibButton which) {
    window::RibCommands& commands = access_.commands;
    if (which == RibButton::close) {
        reject();
        return;
    }
    if (which == RibButton::print) {
        QtSheetPrinter printer(access_.desktop, this);
        commands.printClick(printer);
    } else {
        showUpdate(commands.buttonClick(which));
    }
    // A save or a print computes the whole set when it was still due.
    showState();
}

}  // namespace normaprofil

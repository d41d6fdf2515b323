#pragma once
// The main window: five buttons over the diagnostics area and the data area.
// What the buttons do is the window commands'; this is their Qt front end.

#include <QWidget>
#include <memory>

#include "desktop.h"
#include "form_commands.h"
#include "preview.h"
#include "rib_commands.h"
#include "template_commands.h"
#include "ui_form1.h"

namespace normaprofil {

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

    // First, so that the commands exist before the references to their dialogs.
    class Port;
    std::unique_ptr<Port> port_;
    window::FormCommands commands_;
    window::TemplateCommands templates_;
    window::RibCommands ribs_;
    Desktop& desktop_;

public:
    // The window asks everything of the desktop through `desktop`, which
    // must outlive it.
    explicit TForm1(Desktop& desktop, QWidget* parent = nullptr);
    ~TForm1() override;

    // What the preview's "Gabarit…" and "Nervures…" dialogs do.
    window::TemplateCommands& templateCommands() { return templates_; }
    window::RibCommands& ribCommands() { return ribs_; }
    PreviewDialogs previewDialogs() { return {templates_, ribs_, desktop_}; }

    // The commands' dialogs, with the file each offers next time.
    window::FileDialog& OpenDialog1;
    window::FileDialog& SaveDialog1;

    // Opens the listing at `path` as "Lecture" does once its dialog has
    // chosen it: the data area is cleared, the file loaded, a failure
    // reported, and the open dialog offers this file next time. For a file
    // named on the command line or dropped on the window.
    void openListingFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

public slots:
    void BtquitClick();
    void BtpasteClick();
    void BtlecClick();
    void BtenrClick();
    void BtverifClick();
    // "Nettoyer", from the data area's context menu.
    void cleanDataArea();
};

}  // namespace normaprofil

#pragma once
// The main window: five buttons over the diagnostics area and the data area.

#include <QWidget>

#include "desktop.h"
#include "ui_form1.h"

namespace normaprofil {

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    // The window asks everything of the desktop through `desktop`, which
    // must outlive it.
    explicit TForm1(Desktop& desktop, QWidget* parent = nullptr);

    FileDialog OpenDialog1;
    FileDialog SaveDialog1;

    // The separator with which "Transformer" writes numbers, from the
    // regional settings.
    char decimalSeparator() const { return decimalSeparator_; }

    // Opens the listing at `path` as "Lecture" does once its dialog has
    // chosen it: the data area is cleared, the file loaded, a failure
    // reported, and the open dialog offers this file next time. For a file
    // named on the command line or dropped on the window.
    void openListingFile(const QString& path);

public slots:
    void BtquitClick();
    void BtpasteClick();
    void BtlecClick();
    void BtenrClick();
    void BtverifClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void readDecimalSeparator();
    // Loads the listing at `path` into the data area; a failure throws the
    // error that runCommand reports.
    void loadListingFile(const QString& path);

    Desktop& desktop_;
    char decimalSeparator_ = '.';
};

// The byte that stands for the decimal separator of the regional settings:
// its first character, '?' when code page 1252 cannot hold it, '.' when
// there is none.
char decimalSeparatorOf(const QString& decimalPoint);

}  // namespace normaprofil

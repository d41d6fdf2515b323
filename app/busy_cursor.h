#pragma once
// The busy cursor over the whole application while a command works.

#include <QApplication>

namespace normaprofil {

// Shows the busy cursor from its construction until end() or its end, so
// that a long load, run or save shows that the window is at work. Dialogs
// and message boxes come before or after it: they wait for the user.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { end(); }

    void end() {
        if (shown_) QApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = true;
};

}  // namespace normaprofil

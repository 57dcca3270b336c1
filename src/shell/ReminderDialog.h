#pragma once
// The reminders that explain the program to a new user. A reminder is shown until the user ticks
// "non ricordarmelo più": its button, and any closing of the window, then writes the reminder's
// marker file in the data folder, and the marker's presence keeps the reminder away from then on.
// A reminder opens with the focus on its own button, its default: Enter and Space press it; the box
// takes no focus, so that only a click ticks it.

#include <QtWidgets/QDialog>

class QCheckBox;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace shell {

struct Marker {
    QString file;   // e.g. "VGuida.txt"
    QString line;   // the one line written into it
};

// The base of every reminder window: the check box CK_Ricordo and the marker it writes.
class ReminderDialog : public QDialog {
    Q_OBJECT
public:
    ReminderDialog(Marker marker, app::TDM_Tarsello& dm, QWidget* owner);

    QCheckBox* CK_Ricordo;
    const Marker& marker() const { return marker_; }

    // Closing by any way (button, close box, Esc) writes the marker when CK_Ricordo is ticked.
    void done(int result) override;

protected:
    // The reminder's own button: the default (kept so by the window opener), with the focus.
    void setOwnButton(QPushButton* button);

    app::TDM_Tarsello& dm_;

private:
    void rememberChoice();

    Marker marker_;
};

} // namespace shell

#pragma once
// The reminders of the master-data and order windows, all of one shape: a caption, a few lines of
// explanation (some beside the picture of the navigator button they name), "non ricordarmelo più"
// and "OK". Each is described once below; a window shows its reminder with showReminder().

#include "shell/ReminderDialog.h"
#include "widgets/Icons.h"

#include <QtCore/QList>

#include <functional>

namespace shell {

// The pictures beside a reminder's lines: the navigator's "Crea Nuovo" and "Conferma", and the picture
// of a column title that computes on a click.
enum class ReminderPicture { None, CreaNuovo, Conferma, Calcolo };
widgets::Icon pictureOf(ReminderPicture picture);

struct ReminderLine {
    QString text;
    ReminderPicture picture = ReminderPicture::None;
};

struct Reminder {
    QString className;   // e.g. "TPromemoriaAnagAge"
    QString caption;
    QList<ReminderLine> lines;
    Marker marker;
};

namespace reminders {
const Reminder& anagAgente();      // the agent window
const Reminder& anagClienti();     // the client window
const Reminder& anagDitta();       // the principals window
const Reminder& tabListino();      // the price list of a new principal
const Reminder& testaOrdine();     // the order header
const Reminder& ordine();          // the order rows
} // namespace reminders

class TPromemoria : public ReminderDialog {
    Q_OBJECT
public:
    TPromemoria(const Reminder& reminder, app::TDM_Tarsello& dm, QWidget* owner);
};

// Shows the reminder modally, centred on its owner, unless its marker exists; true when shown.
bool showReminder(const Reminder& reminder, app::TDM_Tarsello& dm, QWidget* owner);

// Runs `remind` each time `window` becomes active, except when it becomes active again only because a
// message box, the help window, a reminder, or a window or dialog that `window` itself opened closed:
// the window is reminded when it opens and when the user comes back to it from another window of the
// program. `remind` answers whether it showed the reminder.
void remindOnActivation(QWidget* window, std::function<bool()> remind);

} // namespace shell

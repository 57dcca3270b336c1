#pragma once
// The reminders of the master-data and order windows, all of one shape: a caption, a few lines of
// explanation (some beside the picture of the navigator button they name), "non ricordarmelo più"
// and "OK". Each is described once below; a window shows its reminder with showReminder().

#include "shell/ReminderDialog.h"

#include <QtCore/QList>

namespace shell {

enum class ReminderPicture { None, CreaNuovo, Conferma };

struct ReminderLine {
    QString text;
    ReminderPicture picture = ReminderPicture::None;
};

struct ReminderSpec {
    QString className;   // e.g. "TPromemoriaAnagAge"
    QString caption;
    QList<ReminderLine> lines;
    Marker marker;
};

namespace reminders {
const ReminderSpec& anagAgente();      // the agent window
const ReminderSpec& anagClienti();     // the client window
const ReminderSpec& anagDitta();       // the principals window
const ReminderSpec& tabListino();      // the price list of a new principal
const ReminderSpec& testaOrdine();     // the order header
const ReminderSpec& ordine();          // the order rows
} // namespace reminders

class TPromemoria : public ReminderDialog {
    Q_OBJECT
public:
    TPromemoria(const ReminderSpec& spec, app::TDM_Tarsello& dm, QWidget* owner);
};

// Shows the reminder modally, centred on its owner, unless its marker exists; true when shown.
bool showReminder(const ReminderSpec& spec, app::TDM_Tarsello& dm, QWidget* owner);

} // namespace shell

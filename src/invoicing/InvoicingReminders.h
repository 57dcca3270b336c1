#pragma once
// The reminders of the commission-invoice window: how to fill a document, and how to add its rows.

#include "shell/Promemoria.h"

namespace invoicing::reminders {

const shell::Reminder& testaFattProvv();   // whenever the window becomes active
const shell::Reminder& righeFattProvv();   // after a header is saved

} // namespace invoicing::reminders

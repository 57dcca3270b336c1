#pragma once
// The reminders of the client-invoice window: how to fill a document, and how to add its rows.

#include "shell/Promemoria.h"

namespace invoicing::reminders {

const shell::Reminder& testaFattCli();   // whenever the window becomes active
const shell::Reminder& righeFattCli();   // after a header is saved

} // namespace invoicing::reminders

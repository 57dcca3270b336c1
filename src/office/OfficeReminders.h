#pragma once
// The reminders of the office windows: how to record an expense note, a register entry, and the
// documents of an entry.

#include "shell/Promemoria.h"

namespace office::reminders {

const shell::Reminder& notaSpesa();      // the expense window, at every activation
const shell::Reminder& testaRegDoc();    // the register window, at every activation
const shell::Reminder& righeRegDoc();    // after a register entry is saved

} // namespace office::reminders

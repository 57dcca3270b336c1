#pragma once
// The reminders of the office windows: how to record an expense note, a register entry, and the
// documents of an entry.

#include "shell/Promemoria.h"

#include <functional>

class QWidget;

namespace office::reminders {

const shell::Reminder& notaSpesa();      // the expense window, at every activation
const shell::Reminder& testaRegDoc();    // the register window, at every activation
const shell::Reminder& righeRegDoc();    // after a register entry is saved

// Runs `remind` each time `window` becomes active, except when it becomes active again because the
// reminder itself closed; `remind` answers whether it showed the reminder.
void remindOnActivation(QWidget* window, std::function<bool()> remind);

} // namespace office::reminders

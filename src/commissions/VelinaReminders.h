#pragma once
// The reminders of the velina window: how to fill a velina, how to add its rows, and how the commission
// of a row is computed.

#include "shell/Promemoria.h"

namespace commissions::reminders {

const shell::Reminder& testaVelina();   // whenever the velina window becomes active
const shell::Reminder& righeVelina();   // after a header is saved
const shell::Reminder& calcProv();      // when the cursor enters the commission of a row being edited

} // namespace commissions::reminders

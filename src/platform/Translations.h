#pragma once
// The Italian texts of Qt's own dialogs and controls (the file dialogs, the context menus of edits,
// the standard buttons, the calendar), from the translations installed with Qt, and the Italian locale
// as the program's default. Without them those texts would follow the machine's language.

#include <QtCore/QTranslator>
#include <memory>

namespace platform {

// Makes Italian the program's default locale and installs the Italian translation of Qt's texts in the
// application; the translation stays in force while the returned object lives. Null when the
// translation is not installed on this machine (the locale is Italian all the same).
std::unique_ptr<QTranslator> installQtItalian();

// Dates and times that Qt takes from the machine's own formats (the file dialogs' "Data di modifica")
// read Italian too. Called before the application object is made.
void useItalianSystemDates();

} // namespace platform

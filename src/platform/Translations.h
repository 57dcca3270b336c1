#pragma once
// The Italian texts of Qt's own dialogs and controls (the file dialogs, the context menus of edits,
// the standard buttons), from the translations installed with Qt. Without them those texts would be
// English.

#include <QtCore/QTranslator>
#include <memory>

namespace platform {

// Installs the Italian translation of Qt's texts in the application; the translation stays in force
// while the returned object lives. Null when the translation is not installed on this machine.
std::unique_ptr<QTranslator> installQtItalian();

} // namespace platform

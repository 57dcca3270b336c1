#pragma once
// Pieces the order window's small row dialogs share: a group of radio choices and the bottom row of
// the dialog's action and "Esci".

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <utility>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QPushButton;

namespace orders {

// One radio button per item in `box`, side by side or one under the other; their ids are their places.
// The first is chosen.
QButtonGroup* addChoices(QGroupBox* box, const QStringList& items, bool sideBySide = false);

// The action button and "Esci" at the right of a new bottom row of `layout`; "Esci" closes the dialog.
// Neither acts on Enter pressed elsewhere.
std::pair<QPushButton*, QPushButton*> addDialogButtons(QDialog* dialog, QBoxLayout* layout, const QString& action,
                                                       const char* actionName, const char* exitName);

} // namespace orders

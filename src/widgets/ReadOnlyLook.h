#pragma once
// The look of a data control that only shows its value (its record browses): its box takes the colour
// of the window instead of the white of a field that takes typing, so that a user sees at once that
// typing there does nothing before "Modifica" or "Crea Nuovo". The look follows the theme when it
// changes. Data edits, memos and spin boxes apply it by themselves; use it for any other control that
// turns read-only.
//
//   widgets::showReadOnly(passwordEdit, !table.isEditing());

class QWidget;

namespace widgets {

void showReadOnly(QWidget* control, bool readOnly);
bool looksReadOnly(const QWidget* control);

} // namespace widgets

#pragma once
// A column of a data grid: the field it shows, its title and how its cells look and take input.

#include "core/TextFunction.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <functional>

namespace widgets {

struct GridColumn {
    enum class Kind {
        Text,       // the value as text; a look-up field is edited by choosing from its list
        CheckBox,   // a Boolean field or flag as a check box, toggled while the record is edited
        Link,       // underlined text whose click the grid reports (linkClicked)
        Selection,  // no field: a check box showing whether the row is in the grid's multiple
                    // selection; a click on it adds the row to the selection or takes it out
        Date,       // a date, shown dd/mm/yyyy whatever type the query gave the field, and edited
                    // through a date picker; while the picker holds no whole date the record gets an
                    // empty date, which the record's own checks refuse where a date is required
    };

    QString field{};
    QString title{};             // empty: the field name
    int width = 0;               // pixels; 0: the grid's default
    int chars = 0;               // at least as wide as this many digits (a date: 10, a CAP: 5)
    Kind kind = Kind::Text;
    bool readOnly = false;       // never edited, even while the record is
    // The display text of a value; by default numbers with the decimal comma, dates dd/mm/yyyy.
    core::TextFunction<const QVariant&> format{};
    // Typed keys (see KeyFilter): only these characters (empty: any), letters a-z upper-cased.
    QString keys{};
    bool upperCase = false;
    // Check-box columns: the values stored for ticked and cleared.
    QVariant checkedValue{true};
    QVariant uncheckedValue{false};
};

// What a window's colour callback may change for one cell.
struct CellStyle {
    QColor background;   // invalid: the grid's own
    QColor foreground;
    bool bold = false;
};

} // namespace widgets

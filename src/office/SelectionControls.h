#pragma once
// The controls the office's print and filter dialogs share: a period of two dates, a group of
// exclusive choices, and a "Tutti" / "Singolo" choice with the combo of the single entry (enabled only
// with "Singolo"; going back to "Tutti" empties it).

#include "office/ExpenseSelection.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QRadioButton;

namespace db {
class Dataset;
}
namespace widgets {
class DbLookupCombo;
}

namespace office {

// A date box dd/mm/yyyy with a calendar.
using widgets::makeDateEdit;

// The bold panel on top of a dialog (objectName "Pan_Titolo").
QLabel* makePanel(const QString& text, QWidget* parent);

// "Inizio periodo" DT_Ini and "fine periodo" DT_Fin, 1 January to 31 December of `year`.
QHBoxLayout* makePeriodRow(QDateEdit*& start, QDateEdit*& end, int year, QWidget* parent);

// Exclusive choices in a titled box (shared with the other areas' dialogs).
using ChoiceGroup = widgets::ChoiceGroup;

// "Tutti" (or "Tutte") / "Singolo" with the combo of the entries of `list`.
class SingleChoiceBox : public QWidget {
    Q_OBJECT
public:
    SingleChoiceBox(const QString& name, const QString& title, db::Dataset* list, const QString& keyField,
                    const QString& displayField, QWidget* parent, const QString& all = QStringLiteral("Tutti"));

    SingleChoice choice() const;
    bool isSingle() const;

    ChoiceGroup* group;
    widgets::DbLookupCombo* combo;

signals:
    // "Tutti" chosen again, or an entry chosen in the combo.
    void allChosen();
    void entryChosen(const QVariant& key);

private:
    void follow(int index);
};

} // namespace office

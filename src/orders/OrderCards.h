#pragma once
// The small dialogs of the order window: the card of the order's client or principal (one field per
// line, read only, with a navigator over the list) and the note of a row.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <vector>

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbMemo;
class DbNavigator;
}

namespace orders {

struct CardField {
    const char* field;
    QString label;   // empty: the field's name
    bool memo = false;
};

// "Scheda Cliente < name >" / "Scheda Ditta < name >": the rows of `table` by company name, positioned
// on `key`. The card only shows: clients and principals are changed in their own windows, with their
// checks.
class RecordCard : public QDialog {
    Q_OBJECT
public:
    // `prepare` adds the card's look-up fields (on `lookup`) before the records are read.
    RecordCard(app::TDM_Tarsello& dm, QWidget* owner, const QString& table, const QString& keyField, const QVariant& key,
               const QString& caption, const std::vector<CardField>& fields, int height,
               const std::function<void(RecordCard&)>& prepare = {});

    db::Dataset records;
    db::Dataset lookup;
    widgets::DbNavigator* navigator = nullptr;
};

// The client's card (btn_Vis_Cli) and the principal's (btn_Vis_Ditta).
RecordCard* clientCard(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idCliente, const QString& name);
RecordCard* principalCard(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idMand, const QString& name);

// The note of the current row of `rows` (Nota_Art, at most 250 characters), written into the row
// while it is edited, only shown otherwise.
class NoteDialog : public QDialog {
    Q_OBJECT
public:
    NoteDialog(db::Dataset& rows, const QString& caption, QWidget* owner);
    widgets::DbMemo* Nota_Art = nullptr;
};

// "Art. : " + code + " " + description (+ " " + size and colour), each trimmed.
QString noteCaption(const QString& codArt, const QString& description, const QString& tgColore = {});

} // namespace orders

#pragma once
// The controls that the order search and the order reports share: the period pickers, the choice of all
// principals or one ("  Ditte  ": "Tutte"/"Singola") and of all clients or one ("  Clienti  ":
// "Tutti"/"Singoli"), and the look-up lists they choose from.

#include "orders/OrderCriteria.h"

class QBoxLayout;
class QPushButton;
class QDateEdit;
class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}
namespace widgets {
class ChoiceBox;
}

namespace orders {

// Opens the principal list (Idmand, RagioneSociale) and the client list (IdCliente, RagioneSociale),
// both by name.
void openPrincipalsAndClients(db::Dataset& principals, db::Dataset& clients);

struct CriteriaControls {
    QDateEdit* start = nullptr;        // DT_Ini
    QDateEdit* end = nullptr;          // DT_Fin
    widgets::ChoiceBox* principal = nullptr;   // RG_Ditta with RagioneSociale
    widgets::ChoiceBox* client = nullptr;      // RG_Clienti with Cli_RagioneSociale
    QBoxLayout* choices = nullptr;     // the column of the choices, for a further one
};

// The choices and the period side by side, added to `layout`; both combos start disabled.
CriteriaControls addCriteriaControls(QWidget* parent, QBoxLayout* layout, db::Dataset& principals, db::Dataset& clients,
                                     const QString& startCaption, const QString& endCaption);

// A money field `name` of the query's rows that holds the sum `source` as a stored amount (4 decimals).
void addMoneyCopy(db::Dataset& query, const QString& name, const QString& source);
// The bold title panel at the top of a dialog.
void addTitle(QWidget* parent, QBoxLayout* layout, const QString& text);
// A push button with its caption and object name.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);

// A choice box whose radio buttons read `all` and `single` ("Agente"/"SubAgente").
void setChoiceCaptions(widgets::ChoiceBox* box, const QString& all, const QString& single);

OrderCriteria criteriaOf(const QDateEdit* start, const QDateEdit* end, const widgets::ChoiceBox* principal,
                         const widgets::ChoiceBox* client);

// Shows `refusal` as a warning when there is one; otherwise runs `sql` in `query` (a database error is
// shown to the user). False when nothing was run.
bool runCheckedQuery(app::TDM_Tarsello& dm, QWidget* parent, db::Dataset& query, const QString& refusal, const QString& sql,
                     const QVariantList& params);

} // namespace orders

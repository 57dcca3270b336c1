/*
 * Helpers that the order report dialogs share. They open the principal and client look-up lists;
 * build the title, the buttons, the period pickers and the all-or-one choice boxes; read those
 * controls back into an OrderCriteria; and run a report query behind a refusal check. A dialog
 * opens the lists, builds the controls with addCriteriaControls and keeps the returned pointers.
 * When run, it passes them to criteriaOf and hands the SQL made from the criteria to
 * runCheckedQuery. Every widget is created with the given parent as its owner.
 */
#include "orders/ReportDialogParts.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"
#include "core/Money.h"
#include "db/Errors.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DateEdit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace orders {

void openPrincipalsAndClients(db::Dataset& principals, db::Dataset& clients)
{
    // Both lists are ordered by name, then by id, so duplicate names keep a stable order.
    principals.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    clients.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    principals.open();
    clients.open();
}

// The copy is a calculated Currency field. Each row's value is the source read through
// core::Money::fromDb and written back with toDb, so the query must return a column named
// `source`.
void addMoneyCopy(db::Dataset& query, const QString& name, const QString& source)
{
    query.addCalculatedField(name, db::FieldType::Currency);
    // Assigning onCalcFields replaces any earlier callback on the same query, so each query
    // carries one such copy.
    query.onCalcFields = [name, source](db::Dataset& d) {
        d.field(name).setValue(core::Money::fromDb(d.field(source).value()).toDb());
    };
}

void addTitle(QWidget* parent, QBoxLayout* layout, const QString& text)
{
    auto* title = new QLabel(text, parent);
    // Only the weight changes: the label's own font family and size are kept.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

void setChoiceCaptions(widgets::ChoiceBox* box, const QString& all, const QString& single)
{
    box->Tutte->setText(all);
    box->Singola->setText(single);
}

CriteriaControls addCriteriaControls(QWidget* parent, QBoxLayout* layout, db::Dataset& principals, db::Dataset& clients,
                                     const QString& startCaption, const QString& endCaption)
{
    CriteriaControls c;
    auto* row = new QHBoxLayout;
    // The choices column is handed back so a dialog can append further choice boxes under Ditte
    // and Clienti.
    c.choices = new QVBoxLayout;
    c.principal = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"),
                                         &principals, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, parent);
    c.client = new widgets::ChoiceBox(QStringLiteral("  Clienti  "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                      &clients, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), true, parent);
    // Only the client box gets new captions; the principal box keeps those the ChoiceBox gives it.
    setChoiceCaptions(c.client, QStringLiteral("Tutti"), QStringLiteral("Singoli"));
    c.choices->addWidget(c.principal);
    c.choices->addWidget(c.client);
    row->addLayout(c.choices, 1);
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), parent);
    auto* periodLayout = new QVBoxLayout(period);
    // Both pickers start with a null date; each dialog sets its own default period afterwards.
    c.start = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    c.end = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(startCaption, period));
    periodLayout->addWidget(c.start);
    periodLayout->addWidget(new QLabel(endCaption, period));
    periodLayout->addWidget(c.end);
    periodLayout->addStretch(1);
    // AlignTop keeps the period box at the top when the choices column is taller.
    row->addWidget(period, 0, Qt::AlignTop);
    layout->addLayout(row);
    return c;
}

OrderCriteria criteriaOf(const QDateEdit* start, const QDateEdit* end, const widgets::ChoiceBox* principal,
                         const widgets::ChoiceBox* client)
{
    OrderCriteria c;
    c.start = start->date();
    c.end = end->date();
    c.singlePrincipal = principal->single();
    c.idMand = principal->key();
    c.singleClient = client->single();
    c.idCli = client->key();
    return c;
}

bool runCheckedQuery(app::TDM_Tarsello& dm, QWidget* parent, db::Dataset& query, const QString& refusal, const QString& sql,
                     const QVariantList& params)
{
    // The refusal is checked before the query is touched, so the dataset still holds its previous
    // result when the user is only warned.
    if (!refusal.isEmpty()) {
        dm.messages().warning(parent, refusal);
        return false;
    }
    try {
        // A db::Error thrown by close, setQuery or open is shown through standardError, and the
        // caller gets false.
        query.close();
        query.setQuery(sql, params);
        query.open();
    } catch (const db::Error& e) {
        dm.messages().standardError(parent, e);
        return false;
    }
    return true;
}

} // namespace orders

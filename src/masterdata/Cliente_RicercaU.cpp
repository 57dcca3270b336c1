/*
 * Runs the advanced client search. A grid shows code and company name from Clienti. "Ricerca"
 * opens ClientFilterDialog prefilled with the last accepted conditions, and applyConditions turns
 * them into a filter through search::buildFilter, then reopens Clienti with it. "Posiziona" hands
 * the current row's IdCliente to onPosition, if set, before closing. conditions_ and
 * caseSensitive_ carry the last accepted set from one "Ricerca" to the next.
 */
#include "masterdata/Cliente_RicercaU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientFilterDialog.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {
// Base statement only; WHERE and ORDER BY are appended to it, so it must carry neither.
const QString kSelect = QStringLiteral("SELECT IdCliente, CodCli, RagioneSociale FROM Cliente");
}

TCliente_Ricerca::TCliente_Ricerca(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Cliente_Ricerca"));
    setWindowTitle(QStringLiteral("Ricerca avanzata su elenco Clienti"));
    // With no condition yet, every client is listed.
    Clienti.setQuery(kSelect + QStringLiteral(" ORDER BY RagioneSociale"));
    Clienti.open();

    auto* layout = new QVBoxLayout(this);
    Grid_Clienti = new widgets::DbGrid(this);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    Grid_Clienti->setColumns({{.field = QStringLiteral("CodCli"), .title = QStringLiteral("Cod. Cli"), .width = 100},
                              {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 380}});
    Grid_Clienti->setAlternatingRowColors(true);
    Grid_Clienti->setDataset(&Clienti);
    layout->addWidget(Grid_Clienti, 1);
    auto* buttons = new QHBoxLayout;
    Btn_Ricerca = new QPushButton(QStringLiteral("Ricerca"), this);
    Btn_Ricerca->setObjectName(QStringLiteral("Btn_Ricerca"));
    Btn_Posiziona = new QPushButton(QStringLiteral("Posiziona"), this);
    Btn_Posiziona->setObjectName(QStringLiteral("Btn_Posiziona"));
    Btn_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Btn_Annulla->setObjectName(QStringLiteral("Btn_Annulla"));
    buttons->addWidget(Btn_Ricerca);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Posiziona);
    buttons->addWidget(Btn_Annulla);
    layout->addLayout(buttons);

    // A click on a column title sorts by it, ascending.
    connect(Grid_Clienti, &widgets::DbGrid::titleClicked, this, [this](const QString& field) { Clienti.setSort({field}); });
    connect(Btn_Ricerca, &QPushButton::clicked, this, &TCliente_Ricerca::Btn_RicercaClick);
    connect(Btn_Posiziona, &QPushButton::clicked, this, &TCliente_Ricerca::Btn_PosizionaClick);
    connect(Btn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 520);
}

bool TCliente_Ricerca::applyConditions(const QList<search::Condition>& conditions, bool caseSensitive)
{
    QString error;
    const std::optional<search::Filter> filter = search::buildFilter(dm_.cnTarsello(), conditions, caseSensitive, &error);
    // A refused condition shows buildFilter's message and leaves the stored conditions and the
    // open query as they were.
    if (!filter) {
        dm_.messages().warning(this, error);
        return false;
    }
    // Stored only once they build, so the filter dialog always reopens with the last set that
    // worked.
    conditions_ = conditions;
    caseSensitive_ = caseSensitive;
    Clienti.close();
    // An empty where means no condition and lists every client; otherwise the params are bound in
    // order to the placeholders in where.
    Clienti.setQuery(kSelect + (filter->where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter->where)
                         + QStringLiteral(" ORDER BY RagioneSociale"),
                     filter->params);
    Clienti.open();
    return true;
}

void TCliente_Ricerca::Btn_RicercaClick()
{
    // The searchable fields come from the database on each click.
    ClientFilterDialog dialog(search::searchableFields(dm_.cnTarsello()), this);
    dialog.setConditions(conditions_, caseSensitive_);
    if (dm_.platform().windows->showModal(dialog) == QDialog::Accepted)
        applyConditions(dialog.conditions(), dialog.caseSensitive());
}

void TCliente_Ricerca::Btn_PosizionaClick()
{
    // With no rows or no onPosition, nothing is moved, but the dialog still closes as accepted.
    if (!Clienti.isEmpty() && onPosition)
        onPosition(Clienti.field(QStringLiteral("IdCliente")).asInteger());
    accept();
}

} // namespace masterdata

/*
 * Lets the user set each client's place in the visiting tour by typing it into a grid, optionally
 * narrowed to one zone. Tbl_Cliente is opened on every client with its sub-agent, and only the
 * position column can be edited. A post runs in a fixed order. First beforePost checks the new
 * place and may cancel by throwing db::Abort. Then it opens the held transaction tx_ and calls
 * makeRoomInTour. Finally afterPost commits, or onPostError abandons. The grid is then reread and
 * moved to the new place.
 */
#include "visits/Config_PercorsoU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "visits/TourRules.h"
#include "visits/VisitAnalysis.h"
#include "visits/VisitsHelp.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace visits {

TConfig_Percorso::TConfig_Percorso(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), Tbl_Cliente(dm.cnTarsello()), dm_(dm), tx_(dm.cnTarsello())
{
    setObjectName(QStringLiteral("Config_Percorso"));
    setWindowTitle(QStringLiteral("Configurazione Percorso Giro Visite"));
    Tbl_Cliente.setObjectName(QStringLiteral("Tbl_Cliente"));
    // The LEFT JOIN keeps clients with no sub-agent. Ordering by coalesce(Posiz_Giro, 0) puts
    // clients with no place at the top, sorted by name, before the numbered ones.
    Tbl_Cliente.setQuery(QStringLiteral("SELECT Cliente.IdCliente, Cliente.CodCli, Cliente.RagioneSociale, Cliente.Posiz_Giro, "
                                        "Cliente.CodSubAge, Cliente.Zona, SubRivova.SubAgente FROM Cliente "
                                        "LEFT JOIN SubRivova ON SubRivova.CodSubAgente = Cliente.CodSubAge "
                                        "ORDER BY coalesce(Cliente.Posiz_Giro, 0), Cliente.RagioneSociale"));
    // Posts are written to table Cliente, and each row is identified by IdCliente.
    Tbl_Cliente.setUpdateTable(QStringLiteral("Cliente"), {QStringLiteral("IdCliente")});

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Zona :"), this));
    CB_Zona = new QComboBox(this);
    CB_Zona->setObjectName(QStringLiteral("CB_Zona"));
    CB_Zona->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CB_Zona->setMinimumContentsLength(14);
    // "Tutte" sits at index 0, and zoneChanged reads index 0 (or -1 when nothing is selected) as
    // "no zone filter".
    CB_Zona->addItem(QStringLiteral("Tutte"));
    CB_Zona->addItems(zoneList(dm.cnTarsello()));
    top->addWidget(CB_Zona);
    top->addStretch(1);
    Nav_Scorri = new widgets::DbNavigator(this);
    Nav_Scorri->setObjectName(QStringLiteral("Nav_Scorri"));
    Nav_Scorri->setButtons(widgets::DbNavigator::moveButtons());
    Nav_Scorri->setDataset(&Tbl_Cliente);
    top->addWidget(Nav_Scorri);
    Nav_Modifica = new widgets::DbNavigator(this);
    Nav_Modifica->setObjectName(QStringLiteral("Nav_Modifica"));
    Nav_Modifica->setButtons({widgets::DbNavigator::Edit, widgets::DbNavigator::Post, widgets::DbNavigator::Cancel});
    Nav_Modifica->setDataset(&Tbl_Cliente);
    top->addWidget(Nav_Modifica);
    layout->addLayout(top);

    Grid_Percorso = new widgets::DbGrid(this);
    Grid_Percorso->setObjectName(QStringLiteral("Grid_Percorso"));
    const int ch = fontMetrics().averageCharWidth();
    // Posiz_Giro is the only editable column, and its keys are limited to digits, so a typed place
    // is a whole number or empty.
    Grid_Percorso->setColumns({{.field = QStringLiteral("CodCli"), .title = QStringLiteral("Cod. Cliente"), .width = 12 * ch, .readOnly = true},
                               {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 45 * ch,
                                .readOnly = true},
                               {.field = QStringLiteral("Posiz_Giro"), .title = QStringLiteral("Posizione"), .width = 10 * ch,
                                .keys = QStringLiteral("0123456789")},
                               {.field = QStringLiteral("SubAgente"), .title = QStringLiteral("SubAgente"), .width = 30 * ch,
                                .readOnly = true}});
    Grid_Percorso->setTitleSort(true);
    Grid_Percorso->setHintDuration(10000);
    Grid_Percorso->setDataset(&Tbl_Cliente);
    layout->addWidget(Grid_Percorso, 1);

    auto* buttons = new QHBoxLayout;
    btn_Guida = new QPushButton(QStringLiteral("Guida"), this);
    btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    // beforePost cancels the post by throwing db::Abort. In that case tx_ is either not yet opened
    // or already abandoned.
    Tbl_Cliente.beforePost = [this](db::Dataset& d) { beforePost(d); };
    Tbl_Cliente.afterPost = [this](db::Dataset& d) {
        // Commits the transaction that beforePost opened. The requery shows the other clients'
        // changed places, and locate goes to a row holding the place just saved.
        tx_.commit();
        d.requery();
        d.locate(QStringLiteral("Posiz_Giro"), vNuovoPosizionamento);
    };
    Tbl_Cliente.onPostError = [this](db::Dataset&, const db::Error&) {
        // Abandons any transaction left open by beforePost. Returning Fail makes the post fail
        // instead of retrying it.
        tx_.abandon();
        return db::PostErrorAction::Fail;
    };
    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpTour); });
    connect(btn_Esci, &QPushButton::clicked, this, &TConfig_Percorso::reject);
    connect(CB_Zona, &QComboBox::currentIndexChanged, this, &TConfig_Percorso::zoneChanged);

    // The dataset is opened only after the post hooks are installed, so every edit passes through
    // them.
    Tbl_Cliente.open();
    // The width is the grid's column widths plus a 40-pixel margin.
    resize(Grid_Percorso->neededWidth() + 40, 620);
}

TConfig_Percorso::~TConfig_Percorso() = default;

void TConfig_Percorso::zoneChanged()
{
    // Index 0 ("Tutte") or no selection clears the filter. Any other zone keeps only rows whose
    // Zona matches it, ignoring case.
    const QString zona = CB_Zona->currentIndex() <= 0 ? QString() : CB_Zona->currentText();
    if (zona.isEmpty()) {
        Tbl_Cliente.setFilter(nullptr);
        return;
    }
    // The filter is applied by the dataset to rows already loaded, and no query is run again.
    Tbl_Cliente.setFilter([zona](db::Dataset& d) {
        return d.field(QStringLiteral("Zona")).asString().compare(zona, Qt::CaseInsensitive) == 0;
    });
}

void TConfig_Percorso::beforePost(db::Dataset& client)
{
    db::Database& db = dm_.cnTarsello();
    const qint64 id = client.field(QStringLiteral("IdCliente")).asInteger();
    // The value is kept in the member so that afterPost can locate the row by it after the
    // requery.
    vNuovoPosizionamento = tourPosition(client.field(QStringLiteral("Posiz_Giro")).value());
    const TourPlacement placement = tourPlacement(db, id, vNuovoPosizionamento);
    // When the place is unchanged, nothing is written. When the place is taken and the user
    // answers no to the renumbering question, the post is also cancelled.
    if (placement == TourPlacement::Unchanged)
        throw db::Abort();
    if (placement == TourPlacement::Taken && !dm_.messages().question(this, tourRenumberQuestion(vNuovoPosizionamento)))
        throw db::Abort();
    // The converted value is written back, so the row stores exactly the place that was checked.
    client.field(QStringLiteral("Posiz_Giro")).setValue(vNuovoPosizionamento);
    // The transaction is opened only after both refusals above, so a cancelled post never leaves
    // one open.
    tx_.open();
    try {
        makeRoomInTour(db, id, vNuovoPosizionamento);
    } catch (...) {
        // If making room fails, the transaction is dropped and the error is rethrown, which fails
        // the post.
        tx_.abandon();
        throw;
    }
}

void TConfig_Percorso::reject()
{
    // The dialog will not close while a row is being edited. This covers both Esci and the Escape
    // key, since QDialog routes both to reject.
    if (Tbl_Cliente.isEditing()) {
        dm_.messages().warning(this, QStringLiteral("Terminare le modifiche prima di uscire"));
        return;
    }
    QDialog::reject();
}

} // namespace visits

/*
 * Shows a client's exposure for a period in two grids, one of unsettled veline and one of orders
 * not yet accounted, each with its sum in the footer and both sums added below. The client comes
 * from the owning client window, read at construction and again at each Seleziona, so the dialog
 * follows the client currently chosen there. Clicking a velina number opens the velina window on
 * it after a confirmation. Clicking an order reference or an order number goes to that order
 * through goToOrder.
 */
#include "commissions/EsposizOrdVelineU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "commissions/ClientExposure.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/GoToOrder.h"
#include "core/Format.h"
#include "masterdata/ClientWindowView.h"
#include "widgets/DateEdit.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/ReadOnlyLook.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

namespace {

constexpr int kHelpContext = 3420;

// A bold label with an object name, used for the title and the section headings.
QLabel* heading(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TEsposizOrdVeline::TEsposizOrdVeline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryCercaVeline(dm.cnTarsello()), QryCercaOrdini(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("EsposizOrdVeline"));
    setWindowTitle(QStringLiteral("Quadro esposizione"));
    // Both datasets get a currency Esposizione field, filled per row from the query's own exposure
    // column through Money. This lets the two grids share the same column and footer key.
    for (db::Dataset* d : {&QryCercaVeline, &QryCercaOrdini}) {
        d->addCalculatedField(QStringLiteral("Esposizione"), db::FieldType::Currency);
    }
    QryCercaVeline.onCalcFields = [](db::Dataset& d) {
        d.field(QStringLiteral("Esposizione")).setValue(core::Money::fromDb(d.field(QStringLiteral("Esposto")).value()).toDb());
    };
    QryCercaOrdini.onCalcFields = [](db::Dataset& d) {
        d.field(QStringLiteral("Esposizione")).setValue(core::Money::fromDb(d.field(QStringLiteral("EspostoOrd")).value()).toDb());
    };

    auto* layout = new QVBoxLayout(this);
    // Until a client is read, the title carries the heading with an empty name.
    Lbl_Titolo = heading(QStringLiteral("Lbl_Titolo"), exposureHeading(QString()), this);
    layout->addWidget(Lbl_Titolo);

    auto* bar = new QHBoxLayout;
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), this);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), this);
    Btn_Seleziona = new QPushButton(QStringLiteral("Seleziona"), this);
    Btn_Seleziona->setObjectName(QStringLiteral("Btn_Seleziona"));
    Btn_Seleziona->setToolTip(QStringLiteral("Seleziona Ordini"));
    Btn_Guida = new QPushButton(QStringLiteral("Guida"), this);
    Btn_Guida->setObjectName(QStringLiteral("Btn_Guida"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    bar->addWidget(new QLabel(QStringLiteral("Inizio periodo"), this));
    bar->addWidget(DT_Ini);
    bar->addWidget(new QLabel(QStringLiteral("fine periodo"), this));
    bar->addWidget(DT_Fin);
    bar->addWidget(Btn_Seleziona);
    bar->addStretch(1);
    bar->addWidget(Btn_Guida);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    using Col = widgets::GridColumn;

    layout->addWidget(heading(QStringLiteral("Lbl_Veline"), QStringLiteral("QUADRO VELINE NON SALDATE"), this));
    Grid_Veline = new widgets::DbGrid(this);
    Grid_Veline->setObjectName(QStringLiteral("Grid_Veline"));
    // Widths are counted in widths of the digit 0. NumVelina and RifOrd are link columns, which
    // raise linkClicked.
    Grid_Veline->setColumns({Col{.field = QStringLiteral("NumVelina"), .title = QStringLiteral("Num Velina"), .width = 13 * ch,
                                 .kind = Col::Kind::Link},
                             Col{.field = QStringLiteral("DataVelina"), .title = QStringLiteral("Data Velina"), .width = 12 * ch},
                             Col{.field = QStringLiteral("Esposizione"), .title = QStringLiteral("Esposizione"), .width = 16 * ch,
                                 .format = money},
                             Col{.field = QStringLiteral("RifOrd"), .title = QStringLiteral("Rif. Ord."), .width = 10 * ch,
                                 .kind = Col::Kind::Link},
                             Col{.field = QStringLiteral("DataRifOrd"), .title = QStringLiteral("Data Rif. Ord"), .width = 12 * ch},
                             Col{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ditta"), .width = 36 * ch}});
    Grid_Veline->setDataset(&QryCercaVeline);
    layout->addWidget(Grid_Veline, 1);

    layout->addWidget(heading(QStringLiteral("Lbl_Ordini"), QStringLiteral("QUADRO ORDINI NON ANCORA CONTABILIZZATI IN VELINE"), this));
    Grid_Ordini = new widgets::DbGrid(this);
    Grid_Ordini->setObjectName(QStringLiteral("Grid_Ordini"));
    Grid_Ordini->setColumns({Col{.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ordine"), .width = 13 * ch,
                                 .kind = Col::Kind::Link},
                             Col{.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ord."), .width = 12 * ch},
                             Col{.field = QStringLiteral("Esposizione"), .title = QStringLiteral("Esposizione"), .width = 16 * ch,
                                 .format = money},
                             Col{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ditta"), .width = 50 * ch}});
    Grid_Ordini->setDataset(&QryCercaOrdini);
    layout->addWidget(Grid_Ordini, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(heading({}, QStringLiteral("Il Cliente risulta esposto per :"), this));
    Ed_Totale = new QLineEdit(this);
    Ed_Totale->setObjectName(QStringLiteral("Ed_Totale"));
    Ed_Totale->setReadOnly(true);
    Ed_Totale->setAlignment(Qt::AlignRight);
    // The total box is read-only, right-aligned and wide enough for 18 characters.
    widgets::fitWidthToChars(Ed_Totale, 18);
    widgets::showReadOnly(Ed_Totale, true);
    totalRow->addWidget(Ed_Totale);
    layout->addLayout(totalRow);

    for (widgets::DbGrid* g : {Grid_Veline, Grid_Ordini}) {
        g->setFooterVisible(true);
        // The footers show a zero amount until the first successful selection.
        g->setFooterText(QStringLiteral("Esposizione"), core::fmt::currency(core::Money()));
    }
    for (widgets::DbGrid* g : {Grid_Veline, Grid_Ordini})
        g->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    connect(Btn_Seleziona, &QPushButton::clicked, this, [this] { seleziona(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // In the veline grid, any link other than NumVelina is RifOrd, which leads to the order.
    connect(Grid_Veline, &widgets::DbGrid::linkClicked, this, [this](int row, const QString& field) {
        if (field == QLatin1String("NumVelina"))
            vaiAllaVelina(row);
        else
            vaiAllOrdine(Grid_Veline, row);
    });
    // The orders grid has a single link column, so the field name is not needed.
    connect(Grid_Ordini, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { vaiAllOrdine(Grid_Ordini, row); });

    // The period defaults to the current calendar year, taken from the data module's clock.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // When the dialog is opened from the client window, that window is the owner; any other owner
    // leaves the client unset by this call.
    readClient(owner);
    resize(900, 640);
}

// The client window's current client, read again at every query.
void TEsposizOrdVeline::readClient(QWidget* owner)
{
    // An owner that is not a client window, or whose client dataset is closed or empty, leaves the
    // client as it was.
    auto* clients = dynamic_cast<masterdata::ClientWindowView*>(owner);
    if (!clients)
        return;
    db::Dataset& current = clients->currentClient();
    if (!current.isActive() || current.isEmpty())
        return;
    setClient(current.field(QStringLiteral("IdCliente")).asInteger(), current.field(QStringLiteral("RagioneSociale")).asString());
}

void TEsposizOrdVeline::setClient(qint64 idCli, const QString& name)
{
    idCli_ = idCli;
    // Only the id and the title change here; the grids keep their rows until the next Seleziona.
    Lbl_Titolo->setText(exposureHeading(name));
}

bool TEsposizOrdVeline::seleziona()
{
    // Equal start and end dates are accepted. Only a start after the end is refused, and this
    // check happens before any query runs.
    if (DT_Ini->date() > DT_Fin->date()) {
        dm_.messages().warning(this, QStringLiteral("Periodo selezionato non valido."));
        return false;
    }
    // The client is read again here, so a client changed in the client window since opening is the
    // one searched.
    readClient(parentWidget());
    // A database error is reported and returns false before the footers and total are touched, so
    // they keep the previous selection's values.
    try {
        const VelinaRowQuery veline = exposureVelineQuery(idCli_, DT_Ini->date(), DT_Fin->date());
        const VelinaRowQuery ordini = exposureOrdersQuery(idCli_, DT_Ini->date(), DT_Fin->date());
        QryCercaVeline.close();
        QryCercaVeline.setQuery(veline.sql, veline.params);
        // Each dataset is closed before its query is replaced, then opened again.
        QryCercaVeline.open();
        QryCercaOrdini.close();
        QryCercaOrdini.setQuery(ordini.sql, ordini.params);
        QryCercaOrdini.open();
        // The sums run each query a second time on the connection rather than adding up the open
        // datasets.
        totVeline_ = exposureSum(dm_.cnTarsello(), veline, QStringLiteral("Esposto"));
        totOrdini_ = exposureSum(dm_.cnTarsello(), ordini, QStringLiteral("EspostoOrd"));
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    Grid_Veline->setFooterText(QStringLiteral("Esposizione"), core::fmt::currency(totVeline_));
    Grid_Ordini->setFooterText(QStringLiteral("Esposizione"), core::fmt::currency(totOrdini_));
    Ed_Totale->setText(core::fmt::currency(totVeline_ + totOrdini_));
    return true;
}

void TEsposizOrdVeline::vaiAllaVelina(int row)
{
    const widgets::DatasetModel* m = Grid_Veline->datasetModel();
    // A row without a number only beeps; no question is asked.
    const QString number = m->value(row, QStringLiteral("NumVelina")).toString().trimmed();
    if (number.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Nothing happens if the user declines.
    if (!dm_.messages().question(this, QStringLiteral("Vado alla velina n° < ") + number + QStringLiteral(" > ? ")))
        return;
    // The key is checked again in the database, since the velina may have been deleted after the
    // list was loaded. A missing velina only triggers a warning.
    const QVariant key = velinaKey(dm_.cnTarsello(), m->value(row, QStringLiteral("IdVelina")));
    if (key.isNull()) {
        dm_.messages().warning(this, QStringLiteral("Velina non trovata."));
        return;
    }
    // The velina window opens with this dialog as owner and is positioned on the velina by
    // IdVelina.
    dm_.windows().open(QStringLiteral("TGest_Veline"), this, dm_, app::Placement::Default, [&](QDialog& window) {
        if (auto* veline = qobject_cast<TGest_Veline*>(&window))
            veline->TestaVeline.locate(QStringLiteral("IdVelina"), key);
    });
}

void TEsposizOrdVeline::vaiAllOrdine(widgets::DbGrid* grid, int row)
{
    const widgets::DatasetModel* m = grid->datasetModel();
    // Rows in the veline grid name the order by RifOrd and DataRifOrd, and rows in the orders grid
    // by NOrd_Ditta and DataOrd. The other three values come from columns both lists share.
    const bool fromVelina = grid == Grid_Veline;
    goToOrder(dm_, this,
              {m->value(row, QStringLiteral("CodOrd")), m->value(row, QStringLiteral("IdMand")), m->value(row, QStringLiteral("IdCli")),
               m->value(row, fromVelina ? QStringLiteral("RifOrd") : QStringLiteral("NOrd_Ditta")),
               m->value(row, fromVelina ? QStringLiteral("DataRifOrd") : QStringLiteral("DataOrd"))});
}

} // namespace commissions

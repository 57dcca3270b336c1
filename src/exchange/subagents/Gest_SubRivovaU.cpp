/*
 * Builds the dialog that browses the sub-agents' orders. The header dataset is the master of the
 * lines dataset, linked on CodAgente and CodOrd, and each is shown in its own grid inside a
 * HeaderAndRows that drives the navigators and the footers. The constructor sets up the datasets,
 * grids, navigators and buttons, opens the header and then the lines, and only then installs the
 * footer callback, which reloads the line totals of the current header. The price cells of the
 * lines are coloured from priceMark, and a delegate keeps those colours on a selected row. Closing
 * first goes through closeDocument, which can keep the dialog open.
 */
#include "exchange/subagents/Gest_SubRivovaU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Format.h"
#include "exchange/subagents/SubAgentOrders.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/FieldText.h"
#include "widgets/GridDelegate.h"
#include "widgets/Icons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace exchange::subagents {

namespace {

// How long a cell hint stays shown: ten seconds.
constexpr int kHintMilliseconds = 10000;
// Each of these field names serves both as a grid column and as a footer key, so the two always
// spell it the same way.
const QString kTotArt = QStringLiteral("TotArt");
const QString kTotArtIvato = QStringLiteral("TotArtIvato");
const QString kTotProvv = QStringLiteral("TotProvv");
const QString kPrzUn = QStringLiteral("PrzUn");

// The price of a highlighted line keeps the text colour of its rule; the background is the highlight's.
class PriceCellDelegate : public widgets::GridDelegate {
public:
    using GridDelegate::GridDelegate;

protected:
    // A selected cell is normally drawn in the palette's HighlightedText colour. Copying the
    // cell's own ForegroundRole brush into that role, in all three colour groups, keeps the red or
    // white price text on the selection background. Unselected cells, and cells with no
    // foreground, keep the base drawing.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        GridDelegate::initStyleOption(option, index);
        const QVariant text = index.data(Qt::ForegroundRole);
        if (!(option->state & QStyle::State_Selected) || !text.isValid())
            return;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            option->palette.setBrush(group, QPalette::HighlightedText, qvariant_cast<QBrush>(text));
    }
};

} // namespace

// parts is declared after both datasets, so under C++ member order the datasets already exist when
// parts is built with them.
TGest_SubRivova::TGest_SubRivova(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_CA_TestaOrdine(dm.cnTarsello()), tb_CA_RigheOrdine(dm.cnTarsello()), dm_(dm),
      parts(tb_CA_TestaOrdine, tb_CA_RigheOrdine, this)
{
    setObjectName(QStringLiteral("Gest_SubRivova"));
    setWindowTitle(QStringLiteral("Gest_SubRivova"));
    // Must come before buildLineGrid, which gives the price column this many decimals. Until this
    // line the member holds its default of 2.
    priceDecimals_ = app::ParametriVex::load(dm.cnTarsello()).unitPriceDecimals();
    tb_CA_TestaOrdine.setObjectName(QStringLiteral("tb_CA_TestaOrdine"));
    tb_CA_TestaOrdine.setTable(QStringLiteral("CA_TestaOrdine"), QStringLiteral("CodAgente, CodOrd"));
    tb_CA_RigheOrdine.setObjectName(QStringLiteral("tb_CA_RigheOrdine"));
    tb_CA_RigheOrdine.setTable(QStringLiteral("CA_RigheOrdine"), QStringLiteral("PrgRiga"));
    // The lines follow the current header: only lines whose CodAgente and CodOrd equal the
    // header's are shown.
    tb_CA_RigheOrdine.setMaster(&tb_CA_TestaOrdine, {QStringLiteral("CodAgente"), QStringLiteral("CodOrd")},
                                {QStringLiteral("CodAgente"), QStringLiteral("CodOrd")});

    auto* layout = new QVBoxLayout(this);
    // Each build method creates its grid, so it must run before that grid is added to the layout.
    buildHeaderGrid();
    layout->addWidget(Grid_TestaOrdine, 2);
    buildLineGrid();
    layout->addWidget(Grid_RigheOrdine, 3);

    const masterdata::Navigators navigators =
        masterdata::makeNavigators(dm_, this, &tb_CA_TestaOrdine, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    DBNEdit = navigators.edit;
    DBNScroll = navigators.move;
    // Only delete and post are offered, so nothing can be inserted from this dialog.
    DBNEdit->setButtons({widgets::DbNavigator::Delete, widgets::DbNavigator::Post});
    parts.setNavigators(DBNEdit, DBNScroll);
    parts.addHeaderArea(Grid_TestaOrdine);
    parts.addRowsArea(Grid_RigheOrdine);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    widgets::setIcon(Btn_Guida, widgets::Icon::Help);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNEdit);
    bottom->addWidget(DBNScroll);
    bottom->addStretch(1);
    bottom->addWidget(Btn_Guida);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);

    // A whole order goes, its lines with it (the database's cascade), once the user confirms.
    tb_CA_TestaOrdine.beforeDelete = [this](db::Dataset& d) {
        if (dm_.messages().question(this, QStringLiteral("Confermi la cancellazione dell' ordine n° \r\n< ")
                                              + d.field(QStringLiteral("NOrd_Ditta")).asString() + QStringLiteral(" >")))
            return;
        dm_.messages().standardError(this, QStringLiteral("Operazione annullata"));
        throw db::Abort();
    };
    // On the lines only the moves act.
    connect(&parts, &widgets::HeaderAndRows::tableSelected, this, [this] { DBNEdit->setEnabled(!parts.rowsSelected()); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // QDialog::reject calls done(), so leaving through Esci also passes through closeDocument.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // The header opens first, so the lines, filtered by it, have a current order to follow when
    // they open.
    tb_CA_TestaOrdine.open();
    tb_CA_RigheOrdine.open();
    // Installed once both datasets are open, because the callback reads the current header's key
    // fields.
    parts.setFooters([this] { showFooters(); });
    resize(1200, 680);
}

void TGest_SubRivova::buildHeaderGrid()
{
    Grid_TestaOrdine = new widgets::DbGrid(this);
    Grid_TestaOrdine->setObjectName(QStringLiteral("Grid_TestaOrdine"));
    using Kind = widgets::GridColumn::Kind;
    Grid_TestaOrdine->setColumns({{.field = QStringLiteral("CodAgente"), .title = QStringLiteral("Cod Agente"), .chars = 6},
                                  {.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ord."), .chars = 7},
                                  {.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ord."), .chars = 10, .kind = Kind::Date},
                                  {.field = QStringLiteral("DataCons"), .title = QStringLiteral("Data Cons."), .chars = 10, .kind = Kind::Date},
                                  {.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 240},
                                  {.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 240},
                                  {.field = QStringLiteral("Agente"), .title = QStringLiteral("Agente"), .width = 180},
                                  {.field = QStringLiteral("ScontoCli"), .title = QStringLiteral("Sconto"), .chars = 4}});
    Grid_TestaOrdine->setDataset(&tb_CA_TestaOrdine);
    Grid_TestaOrdine->setWordWrap(true);
    // Rows are two text lines high plus 8 pixels, so wrapped text in the wide columns shows on two
    // lines.
    Grid_TestaOrdine->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 2 + 8);
    Grid_TestaOrdine->setAlternatingRowColors(true);
    Grid_TestaOrdine->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
}

void TGest_SubRivova::buildLineGrid()
{
    Grid_RigheOrdine = new widgets::DbGrid(this);
    Grid_RigheOrdine->setObjectName(QStringLiteral("Grid_RigheOrdine"));
    using widgets::NumberStyle;
    const auto money = widgets::numberFormat(NumberStyle::Money);
    const auto percent = widgets::numberFormat(NumberStyle::Percent);
    Grid_RigheOrdine->setColumns(
        {{.field = QStringLiteral("CodArt"), .title = QStringLiteral("Codice Art."), .chars = 15},
         {.field = QStringLiteral("TGDesArticolo"), .title = QStringLiteral("Articolo"), .width = 260},
         {.field = QStringLiteral("UnMis"), .title = QStringLiteral("UM"), .chars = 3},
         {.field = QStringLiteral("Qta"), .title = QStringLiteral("Qta"), .chars = 7,
          .format = [](const QVariant& v) -> QString { return v.isNull() ? QString() : core::fmt::number(v.toDouble(), 1); }},
         {.field = kPrzUn, .title = QStringLiteral("Prezzo"), .chars = 11, .format = widgets::numberFormat(NumberStyle::Money, priceDecimals_)},
         {.field = QStringLiteral("AliIva"), .title = QStringLiteral("IVA"), .chars = 4, .format = percent},
         {.field = QStringLiteral("ScontoProv"), .title = QStringLiteral("ScP"), .chars = 4, .format = percent},
         {.field = QStringLiteral("Sc1"), .title = QStringLiteral("Sc1"), .chars = 4, .format = percent},
         {.field = QStringLiteral("Sc2"), .title = QStringLiteral("Sc2"), .chars = 4, .format = percent},
         {.field = QStringLiteral("Sc3"), .title = QStringLiteral("Sc3"), .chars = 4, .format = percent},
         {.field = kTotArt, .title = QStringLiteral("Costo Articolo"), .chars = 12, .format = money},
         {.field = kTotArtIvato, .title = QStringLiteral("Costo Art. Ivato"), .chars = 12, .format = money},
         {.field = kTotProvv, .title = QStringLiteral("Totale Provvigione"), .chars = 12, .format = money}});
    Grid_RigheOrdine->setDataset(&tb_CA_RigheOrdine);
    Grid_RigheOrdine->setFirstColumnFixed(true);   // "Codice Art." stays while the grid scrolls
    Grid_RigheOrdine->setFooterVisible(true);
    Grid_RigheOrdine->setAlternatingRowColors(true);
    Grid_RigheOrdine->setWordWrap(true);
    // The hint is forced to black on white, so it stays readable whatever colours the cell has.
    Grid_RigheOrdine->setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: white; }"));
    // The hint shows the cell's full value, formatted by the type of that field in the lines
    // dataset, and read from the model's row.
    Grid_RigheOrdine->setCellHint([this](int row, const QString& field) -> QString {
        return widgets::fieldText(tb_CA_RigheOrdine.fieldDef(tb_CA_RigheOrdine.fieldIndex(field)).type,
                                  Grid_RigheOrdine->datasetModel()->value(row, field));
    });
    Grid_RigheOrdine->setHintDuration(kHintMilliseconds);
    Grid_RigheOrdine->setCellStyle([this](int row, const QString& field, widgets::CellStyle& style) { styleLineCell(row, field, style); });
    // The delegate is set on the price column only, since that is the only column styleLineCell
    // colours.
    Grid_RigheOrdine->setItemDelegateForColumn(Grid_RigheOrdine->datasetModel()->columnOf(kPrzUn),
                                               new PriceCellDelegate(Grid_RigheOrdine->datasetModel(), Grid_RigheOrdine));
    Grid_RigheOrdine->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
}

// Only the price cell is styled. priceMark picks the mark from the offer flag and offer price, the
// price itself, the list price and FlagSC. Each mark sets both the text colour and the background,
// and None leaves the cell as it is.
void TGest_SubRivova::styleLineCell(int row, const QString& field, widgets::CellStyle& style) const
{
    if (field != kPrzUn)
        return;
    const widgets::DatasetModel* m = Grid_RigheOrdine->datasetModel();
    switch (priceMark(m->value(row, QStringLiteral("FlagOfferta")), m->value(row, QStringLiteral("PrzOfferta")), m->value(row, kPrzUn),
                      m->value(row, QStringLiteral("PrzListino")), m->value(row, QStringLiteral("FlagSC")))) {
    case PriceMark::None:
        return;
    case PriceMark::Offer:
        style.foreground = QColor(Qt::red);
        style.background = QColor(Qt::yellow);
        return;
    case PriceMark::OffList:
        style.foreground = QColor(Qt::red);
        style.background = QColor(0x00, 0xFF, 0xFF);   // aqua
        return;
    case PriceMark::NoClientDiscount:
        style.foreground = QColor(Qt::white);
        style.background = QColor(0xC0, 0xC0, 0xC0);   // silver
        return;
    }
}

// With no current header, the footers show a default-constructed SubAgentOrderFooters. When the
// query fails, the error is shown and the footers keep their previous texts.
void TGest_SubRivova::showFooters()
{
    SubAgentOrderFooters footers;
    if (!tb_CA_TestaOrdine.isEmpty()) {
        try {
            footers = subAgentOrderFooters(dm_.cnTarsello(), tb_CA_TestaOrdine.field(QStringLiteral("CodAgente")).asString(),
                                           tb_CA_TestaOrdine.field(QStringLiteral("CodOrd")).asInteger());
        } catch (const db::Error& e) {
            dm_.messages().standardError(this, e);
            return;
        }
    }
    Grid_RigheOrdine->setFooterText(kTotArt, core::fmt::currency(footers.costoArticolo));
    Grid_RigheOrdine->setFooterText(kTotArtIvato, core::fmt::currency(footers.costoIvato));
    Grid_RigheOrdine->setFooterText(kTotProvv, core::fmt::currency(footers.totaleProvvigione));
}

// When closeDocument returns false, the dialog stays open. Esci, Escape and the window's close
// button all arrive here through reject.
void TGest_SubRivova::done(int result)
{
    if (!masterdata::closeDocument(dm_, this, parts))
        return;
    QDialog::done(result);
}

} // namespace exchange::subagents

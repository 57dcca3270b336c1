/*
 * Builds the labels window and routes its actions to one of two pages. The constructor lays out
 * the filter rows, the buttons with the mail menu, and a tab widget whose two pages each hold a
 * multi-select grid bound to its own query result. pageChanged runs once at start and then on
 * every tab switch: it shows the period, amount and sort groups only on the orders page and
 * renames the buttons for the page. grid(), result() and memoryTable() choose by currentPage(), so
 * the actions that use them work on the visible tab, and filter() reads the controls afresh at
 * each call. Closing the window, by any path, closes both memory tables.
 */
#include "office/EtichetteU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "office/SelectionControls.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Each list starts with an empty item, so index 0 is a blank choice whose text, as filter() reads
// it, is an empty string.
QComboBox* choiceList(const char* name, const QStringList& values, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(name));
    combo->addItem(QString());
    combo->addItems(values);
    combo->setMinimumWidth(120);
    return combo;
}

// "#,##0.00 €" with the Italian separators.
QDoubleSpinBox* amountEdit(const char* name, QWidget* parent)
{
    // Two decimals, from 0 to 999999999.99, so at most nine digits before the decimals; with the
    // Italian locale and group separators shown, 1234.5 displays as "1.234,50 €". Without arrows
    // the value is typed.
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromUtf8(name));
    spin->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    spin->setDecimals(2);
    spin->setRange(0, 999999999.99);
    spin->setGroupSeparatorShown(true);
    spin->setSuffix(QStringLiteral(" €"));
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setMinimumWidth(120);
    return spin;
}

// Only the object name is set here; pageChanged or the caller gives the text.
QPushButton* button(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

// How long a cell's hint stays shown: 10000 ms, ten seconds.
constexpr int kHintMilliseconds = 10000;

} // namespace

// Both query results run on the same connection. The two memory tables take labelTableFields with
// true and false, the same flags buildGrid gets for the ordered value column, and the label
// document reads its sheet from labelSettingsPath.
TEtichette::TEtichette(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner),
      Qry_Etichette(dm.cnTarsello()),
      Qry_Etich_Anag(dm.cnTarsello()),
      kbmEtichette(labelTableFields(true)),
      kbmEtichAnag(labelTableFields(false)),
      Rep_Etichette(QStringLiteral("Etichette Clienti"), labelSettingsPath(dm.paths())),
      dm_(dm)
{
    setObjectName(QStringLiteral("Etichette"));
    setWindowTitle(QStringLiteral("Etichette / Mail Clienti"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());

    PC_Etichette = new QTabWidget(this);
    PC_Etichette->setObjectName(QStringLiteral("PC_Etichette"));
    // Tab index 0 is the orders page and index 1 the master data page; the hiding below depends on
    // this order.
    Tab_Etich_Ord = buildGrid(Grid_Etichette, Qry_Etichette, QStringLiteral("Grid_Etichette"), true);
    Tab_Etich_Ord->setObjectName(QStringLiteral("Tab_Etich_Ord"));
    Tab_Clienti = buildGrid(Grid_Etich_Anag, Qry_Etich_Anag, QStringLiteral("Grid_Etich_Anag"), false);
    Tab_Clienti->setObjectName(QStringLiteral("Tab_Clienti"));
    PC_Etichette->addTab(Tab_Etich_Ord, QStringLiteral("Clienti con Ordini nel periodo"));
    PC_Etichette->addTab(Tab_Clienti, QStringLiteral("Clienti in Anagrafica"));
    layout->addWidget(PC_Etichette, 1);

    // The visit-organizer edition keeps no orders: only the master data's page.
    if (dm.edition() == app::Edition::Organizer) {
        PC_Etichette->setTabVisible(0, false);
        PC_Etichette->setCurrentIndex(1);
    }
    // The signal is connected after the initial page is chosen, so that switch fires no
    // pageChanged; the explicit call then sets the groups and button texts for whichever page is
    // current.
    connect(PC_Etichette, &QTabWidget::currentChanged, this, &TEtichette::pageChanged);
    pageChanged();
    resize(1180, 680);
}

TEtichette::~TEtichette() = default;

QWidget* TEtichette::buildFilters()
{
    auto* top = new QWidget(this);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);

    // The four filter lists are read once, when the window is built, and are not refreshed while
    // it stays open.
    const LabelFilterChoices choices = labelFilterChoices(dm_.cnTarsello());
    auto* filters = new QGroupBox(QStringLiteral("Filtri"), top);
    auto* filterRow = new QHBoxLayout(filters);
    CB_Tipologia = choiceList("CB_Tipologia", choices.clientTypes, filters);
    CB_Zona = choiceList("CB_Zona", choices.zones, filters);
    CB_CAP = choiceList("CB_CAP", choices.caps, filters);
    CB_Prov = choiceList("CB_Prov", choices.provinces, filters);
    for (const auto& [caption, combo] : {std::pair{"Tipologia Cliente", CB_Tipologia}, std::pair{"Zona", CB_Zona},
                                         std::pair{"CAP", CB_CAP}, std::pair{"Provincia", CB_Prov}}) {
        filterRow->addWidget(new QLabel(QString::fromUtf8(caption), filters));
        filterRow->addWidget(combo, 1);
    }
    rows->addWidget(filters);

    auto* second = new QHBoxLayout;
    // The period defaults to the whole current year, from 1 January to 31 December of the year of
    // the data module's clock.
    const int year = dm_.clock().today().year();
    Grp_Periodo = new QGroupBox(QStringLiteral("Periodo"), top);
    Grp_Periodo->setObjectName(QStringLiteral("Grp_Periodo"));
    auto* period = new QHBoxLayout(Grp_Periodo);
    DT_Ini = makeDateEdit(QStringLiteral("DT_Ini"), QDate(year, 1, 1), Grp_Periodo);
    DT_Fin = makeDateEdit(QStringLiteral("DT_Fin"), QDate(year, 12, 31), Grp_Periodo);
    period->addWidget(new QLabel(QStringLiteral("Dal"), Grp_Periodo));
    period->addWidget(DT_Ini);
    period->addWidget(new QLabel(QStringLiteral("al"), Grp_Periodo));
    period->addWidget(DT_Fin);
    second->addWidget(Grp_Periodo);

    Grp_Ordinato = new QGroupBox(QStringLiteral("Valore ordinato compreso tra"), top);
    Grp_Ordinato->setObjectName(QStringLiteral("Grp_Ordinato"));
    auto* amounts = new QHBoxLayout(Grp_Ordinato);
    // OrdMaggioredi is the lower bound and OrdMinoredi the upper one: filter() reads them as
    // minimum and maximum.
    OrdMaggioredi = amountEdit("OrdMaggioredi", Grp_Ordinato);
    OrdMinoredi = amountEdit("OrdMinoredi", Grp_Ordinato);
    amounts->addWidget(OrdMaggioredi);
    amounts->addWidget(new QLabel(QStringLiteral("e"), Grp_Ordinato));
    amounts->addWidget(OrdMinoredi);
    second->addWidget(Grp_Ordinato);

    Grp_Ordinamento = new QGroupBox(QStringLiteral("Ordinamento Dati"), top);
    Grp_Ordinamento->setObjectName(QStringLiteral("Grp_Ordinamento"));
    auto* sort = new QHBoxLayout(Grp_Ordinamento);
    // After the blank item 0, item 1 is "Ragione Sociale" and item 2 "Storico Ordinato"; filter()
    // depends on these indices.
    CB_Ordinamento = choiceList("CB_Ordinamento", {QStringLiteral("Ragione Sociale"), QStringLiteral("Storico Ordinato")},
                                Grp_Ordinamento);
    sort->addWidget(CB_Ordinamento);
    second->addWidget(Grp_Ordinamento);

    auto* title = new QGroupBox(QStringLiteral("Titolo su etichette"), top);
    auto* titleRow = new QHBoxLayout(title);
    txt_Tit_Etichette = new QLineEdit(QStringLiteral("Spett.le"), title);
    txt_Tit_Etichette->setObjectName(QStringLiteral("txt_Tit_Etichette"));
    // Default title "Spett.le", at most 25 characters; the print reads it and gives it to every
    // label.
    txt_Tit_Etichette->setMaxLength(25);
    titleRow->addWidget(txt_Tit_Etichette);
    second->addWidget(title);
    second->addStretch(1);
    rows->addLayout(second);

    auto* buttons = new QHBoxLayout;
    btn_SelClienti = button("btn_SelClienti", top);
    btn_StampaEtichette = button("btn_StampaEtichette", top);
    btn_Export = button("btn_Export", top);
    btn_Export->setToolTip(QStringLiteral("Esporta i dati estratti in formato excel"));
    btn_ParamEtichetta = button("btn_ParamEtichetta", top);
    btn_ParamEtichetta->setText(QStringLiteral("Parametri Etichetta"));
    // The mail button opens a menu of two actions rather than acting itself.
    btn_Mail = new QToolButton(top);
    btn_Mail->setObjectName(QStringLiteral("btn_Mail"));
    btn_Mail->setText(QStringLiteral("Mail"));
    btn_Mail->setToolTip(QStringLiteral("Gestione Mail "));
    MenuMail = new QMenu(this);
    MenuMail->setObjectName(QStringLiteral("MenuMail"));
    InvioMail = MenuMail->addAction(QStringLiteral("Invio Mail"));
    InvioMail->setObjectName(QStringLiteral("InvioMail"));
    ExportIndirizziMail = MenuMail->addAction(QStringLiteral("Export indirizzi mail"));
    ExportIndirizziMail->setObjectName(QStringLiteral("ExportIndirizziMail"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{btn_SelClienti, btn_StampaEtichette, btn_Export,
                                                                       btn_ParamEtichetta, btn_Mail})
        buttons->addWidget(b);
    buttons->addStretch(1);
    rows->addLayout(buttons);

    connect(btn_SelClienti, &QPushButton::clicked, this, &TEtichette::selezionaClienti);
    connect(btn_StampaEtichette, &QPushButton::clicked, this, &TEtichette::stampaEtichette);
    connect(btn_Export, &QPushButton::clicked, this, &TEtichette::exportExcel);
    connect(btn_ParamEtichetta, &QPushButton::clicked, this, &TEtichette::parametriEtichetta);
    // The menu pops up at the mouse position, not anchored to the button.
    connect(btn_Mail, &QToolButton::clicked, this, [this] { MenuMail->popup(QCursor::pos()); });
    connect(InvioMail, &QAction::triggered, this, &TEtichette::invioMail);
    connect(ExportIndirizziMail, &QAction::triggered, this, &TEtichette::exportIndirizziMail);
    return top;
}

QWidget* TEtichette::buildGrid(widgets::DbGrid*& grid, db::Dataset& rows, const QString& name, bool withOrderedValue)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The new grid is written through the reference, so the caller's member pointer is set before
    // the page is returned.
    grid = new widgets::DbGrid(page);
    grid->setObjectName(name);
    std::vector<widgets::GridColumn> columns{
        {.title = QString(), .width = 28, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 210},
        {.field = QStringLiteral("Contatto"), .title = QStringLiteral("Referente"), .width = 150},
        {.field = QStringLiteral("Indirizzo"), .title = QStringLiteral("Indirizzo"), .width = 170},
        {.field = QStringLiteral("cap_loc_prov"), .title = QStringLiteral("Località"), .width = 170},
        {.field = QStringLiteral("Naz"), .title = QStringLiteral("Naz."), .width = 60},
    };
    // Only the orders grid gets the ordered value column, between nationality and zone; a null
    // value shows as an empty cell, not as a zero amount.
    if (withOrderedValue)
        columns.push_back({.field = QStringLiteral("StoricoOrdinato"), .title = QStringLiteral("Storico Ordinato"), .width = 125,
                           .format = [](const QVariant& v) -> QString { return v.isNull() ? QString() : core::fmt::currency(v.toDouble()); }});
    columns.push_back({.field = QStringLiteral("Zona"), .title = QStringLiteral("Zona"), .width = 90});
    columns.push_back({.field = QStringLiteral("DesTipoCliente"), .title = QStringLiteral("Tipo Cliente"), .width = 100});
    columns.push_back({.field = QStringLiteral("Email"), .title = QStringLiteral("Email"), .width = 200});
    grid->setColumns(std::move(columns));
    grid->setDataset(&rows);
    grid->setMultiSelect(true);
    // Each row is two text lines tall plus padding: with a font height of 14 pixels, 2 × (14 + 6)
    // = 40. Word wrap lets long values use the second line.
    grid->verticalHeader()->setDefaultSectionSize(2 * (fontMetrics().height() + 6));
    grid->setWordWrap(true);
    grid->setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: white; }"));
    // The hint shows the cell's value as text, looked up by row and field name in the grid's
    // dataset model through the captured pointer.
    widgets::DbGrid* g = grid;
    grid->setCellHint([g](int row, const QString& field) -> QString { return g->datasetModel()->value(row, field).toString(); });
    grid->setHintDuration(kHintMilliseconds);
    // Database errors raised inside the grid go to the standard error message, with this window as
    // parent.
    grid->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e.message()); };
    // The corner: all or none, in place of the table's "select all".
    if (auto* corner = grid->findChild<QAbstractButton*>()) {
        disconnect(corner, SIGNAL(clicked()), grid, SLOT(selectAll()));
        corner->setObjectName(name + QStringLiteral("_Tutti"));
        corner->setToolTip(QStringLiteral("Seleziona / Deseleziona tutti gli elementi"));
        connect(corner, &QAbstractButton::clicked, this, [this, g] { toggleSelection(g); });
    }
    layout->addWidget(grid);
    return page;
}

TEtichette::Page TEtichette::currentPage() const
{
    // Any tab other than Tab_Clienti counts as the orders page.
    return PC_Etichette->currentWidget() == Tab_Clienti ? Page::MasterData : Page::Orders;
}

void TEtichette::setCurrentPage(Page page)
{
    PC_Etichette->setCurrentWidget(page == Page::MasterData ? Tab_Clienti : Tab_Etich_Ord);
}

void TEtichette::pageChanged()
{
    // The period, amount and sort groups apply only to ordered clients, so they are hidden on the
    // master data page. The button texts name the page: there the select button reads "Sel.
    // Clienti in Anagrafica".
    const bool orders = currentPage() == Page::Orders;
    Grp_Periodo->setVisible(orders);
    Grp_Ordinato->setVisible(orders);
    Grp_Ordinamento->setVisible(orders);
    const QString which = orders ? QStringLiteral("Clienti con Ordini nel periodo") : QStringLiteral("Clienti in Anagrafica");
    btn_SelClienti->setText(QStringLiteral("Sel. ") + which);
    btn_StampaEtichette->setText(QStringLiteral("Stampa Etichette ") + which);
    btn_Export->setText(QStringLiteral("Export Etichette ") + which);
}

widgets::DbGrid* TEtichette::grid() const
{
    return currentPage() == Page::Orders ? Grid_Etichette : Grid_Etich_Anag;
}

db::Dataset& TEtichette::result()
{
    return currentPage() == Page::Orders ? Qry_Etichette : Qry_Etich_Anag;
}

db::Dataset& TEtichette::memoryTable()
{
    return currentPage() == Page::Orders ? kbmEtichette : kbmEtichAnag;
}

LabelFilter TEtichette::filter() const
{
    LabelFilter f;
    f.clientType = CB_Tipologia->currentText();
    f.zone = CB_Zona->currentText();
    f.cap = CB_CAP->currentText();
    f.province = CB_Prov->currentText();
    f.start = DT_Ini->date();
    f.end = DT_Fin->date();
    // Spin box values are converted to Money; an untouched box gives 0, its minimum.
    f.minimum = core::Money::fromDouble(OrdMaggioredi->value());
    f.maximum = core::Money::fromDouble(OrdMinoredi->value());
    // Index 2 maps to ByOrderedValue, 1 to ByName, and the blank item 0, or any other index such
    // as -1, to None.
    f.sort = CB_Ordinamento->currentIndex() == 2 ? LabelSort::ByOrderedValue
             : CB_Ordinamento->currentIndex() == 1 ? LabelSort::ByName
                                                    : LabelSort::None;
    return f;
}

void TEtichette::toggleSelection(widgets::DbGrid* g)
{
    // Any selection, even a single row, is cleared; only a grid with none selects all, and an
    // empty grid is left unchanged.
    if (!g->selectedBookmarks().isEmpty())
        g->clearSelection();
    else if (g->datasetModel()->rowCount() > 0)
        g->selectAll();
}

void TEtichette::done(int result)
{
    // Both memory tables are closed whichever page is shown and however the window ends, the
    // reject from checkSelection included, before the dialog finishes.
    kbmEtichette.close();
    kbmEtichAnag.close();
    QDialog::done(result);
}

} // namespace office

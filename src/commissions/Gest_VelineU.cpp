/*
 * Builds the velina window: a header dataset of veline and a rows dataset tied to it by IdVelina,
 * lookup lists for firms, clients, payment types, sub-agents and VAT rates, a tool bar with a
 * search menu, a header form and a rows grid. The constructor sets tables and queries, builds the
 * widgets, wires the header and row events, opens the lookup lists before the two datasets, and
 * places the header on its last velina. applyColumns rebuilds the grid's columns from the header's
 * VAT mode and the commission rates, which automaticVat and rates_ supply. Closing passes through
 * closeDocument, which can keep the window open.
 */
#include "commissions/Gest_VelineU.h"

#include "app/DM_TarselloU.h"
#include "commissions/VelinaAmounts.h"
#include "commissions/VelinaReminders.h"
#include "core/Format.h"
#include "masterdata/LookupTables.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/Icons.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace commissions {

namespace {

// The context number the "Guida" button passes to the help system.
constexpr int kHelpContext = 3400;
// How long a description's hint stays shown: ten seconds.
constexpr int kHintMilliseconds = 10000;
const QString kLookupStyle = QStringLiteral("QComboBox:enabled { background-color: #87CEEB; }");

// Builds a lookup combo that shows the list's shown column and stores its key column; the caller
// binds it to a header field.
widgets::DbLookupCombo* lookup(const char* name, db::Dataset* list, const char* key, const char* shown, QWidget* parent)
{
    auto* combo = new widgets::DbLookupCombo(parent);
    combo->setObjectName(QString::fromUtf8(name));
    combo->setList(list, QString::fromUtf8(key), QString::fromUtf8(shown));
    combo->setStyleSheet(kLookupStyle);
    // Sized by a number of characters: measuring thousands of clients on every show would be slow.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    return combo;
}

} // namespace

// Every dataset works on the same connection; parts joins the header and the rows for the editing
// commands.
TGest_Veline::TGest_Veline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), TestaVeline(dm.cnTarsello()), RigheVelina(dm.cnTarsello()), Sha_TestaVeline(dm.cnTarsello()),
      tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), tb_TipoScadenze(dm.cnTarsello()), tb_SubRivova(dm.cnTarsello()),
      tb_TabIva(dm.cnTarsello()), parts(TestaVeline, RigheVelina, this), dm_(dm)
{
    setObjectName(QStringLiteral("Gest_Veline"));
    setWindowTitle(QStringLiteral("Gestione Veline"));
    shell::remindOnActivation(this, [this] { return FormActivate(); });
    TestaVeline.setObjectName(QStringLiteral("TestaVeline"));
    // Ordered by date and then id, so last() reaches the most recent velina, and for equal dates
    // the highest id.
    TestaVeline.setTable(QStringLiteral("TestaVeline"), QStringLiteral("DataVelina, IdVelina"));
    // One velina is shown at a time: the rest of a velina is read when it is shown.
    TestaVeline.setReadOnDemand({QStringLiteral("IdVelina"), QStringLiteral("DataVelina")});
    RigheVelina.setObjectName(QStringLiteral("RigheVelina"));
    RigheVelina.setTable(QStringLiteral("RigheVelina"), QStringLiteral("PrgVelina"));
    // The rows follow the current header: only those with its IdVelina are shown, and a new row
    // takes that IdVelina.
    RigheVelina.setMaster(&TestaVeline, {QStringLiteral("IdVelina")}, {QStringLiteral("IdVelina")});
    // The two calculated amounts are filled by the rows' calculated-fields handler, not read from
    // the table.
    RigheVelina.addCalculatedField(QStringLiteral("TotSCFin"), db::FieldType::Currency);
    RigheVelina.addCalculatedField(QStringLiteral("TIvato"), db::FieldType::Currency);
    // IVA shows the tb_TabIva Nome whose Valore equals the row's AliIva.
    RigheVelina.addLookupField(QStringLiteral("IVA"), QStringLiteral("AliIva"), &tb_TabIva, QStringLiteral("Valore"),
                               QStringLiteral("Nome"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_TipoScadenze.setQuery(QStringLiteral("SELECT IdTpScad, Scadenza FROM TipoScadenze ORDER BY Scadenza, IdTpScad"));
    tb_SubRivova.setQuery(QStringLiteral("SELECT CodSubAgente, SubAgente FROM SubRivova ORDER BY SubAgente, CodSubAgente"));
    tb_TabIva.setQuery(masterdata::vatChoicesQuery(QStringLiteral("RigheVelina"), QStringLiteral("AliIva")));

    // The layout must exist before buildToolBar, which reaches it through layout().
    auto* layout = new QVBoxLayout(this);
    const masterdata::DocumentHead head = masterdata::makeDocumentHead(dm_, this, parts, TestaVeline, QStringLiteral("Gestione Veline"));
    Pan_Titolo = head.title;
    DBNEdit = head.edit;
    DBNScroll = head.move;
    layout->addLayout(head.line);
    buildToolBar();
    buildHeader();
    layout->addWidget(Grp_Testata);
    // The grid must exist before wireRows, which connects to its selection model and title clicks.
    buildRows();
    layout->addWidget(Grid_RigheVelina, 1);

    parts.addHeaderArea(Grp_Testata);
    parts.addRowsArea(Grid_RigheVelina);
    wireHeader();
    wireRows();

    // "Ultima Ricerca" is offered when the last-search file exists as the window opens.
    lastSearchAvailable_ = QFileInfo::exists(dm_.paths().file(kLastSearchFile));
    // The flag is read once here; a search run later does not enable the item again.
    UltimaRicerca->setEnabled(lastSearchAvailable_);

    // The window opens on the latest velina.
    tb_Mandanti.open();
    tb_Clienti.open();
    tb_TipoScadenze.open();
    tb_SubRivova.open();
    tb_TabIva.open();
    TestaVeline.open();
    TestaVeline.last();
    // Opened after the header is on its last velina, so the first rows read are that velina's.
    RigheVelina.open();
    parts.setFooters([this] { updateFooters(); });
    // Sets the first enabled state of the grid and the header group, before any edit starts.
    followStates();
    // Wide enough for every column, up to the paid amount and the commission, where the screen allows.
    const QMargins margins = layout->contentsMargins();
    // E.g. a grid needing 1300 pixels with margins of 11 and 11 gives a width of 1322; any need
    // below 1200 still gives 1200. The height is 680.
    resize(std::max(1200, Grid_RigheVelina->neededWidth() + margins.left() + margins.right()), 680);
}

void TGest_Veline::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    // Each button is added to the bar in the order it is made, which fixes the left-to-right
    // order.
    const auto button = [this, bar](const char* name, const char* text, const char* hint) -> QPushButton* {
        QPushButton* b = masterdata::makeToolButton(QString::fromUtf8(name), QString::fromUtf8(text), QString::fromUtf8(hint), this);
        bar->addWidget(b);
        return b;
    };
    Btn_Esci = button("Btn_Esci", "Esci", "Esci");
    BTNStampa = button("BTNStampa", "Stampe", "Stampa scadenzari e provvigioni");
    Btn_Guida = button("Btn_Guida", "Guida", "Guida");
    Btn_CercaVeline = button("Btn_CercaVeline", "Cerca", "Cerca Veline / Cambia Stato Veline");
    Btn_Filtra = button("Btn_Filtra", "Filtra", "Filtra veline per ...");
    Btn_RimuoviFiltro = button("Btn_RimuoviFiltro", "Rimuovi filtro", "Rimuovi filtro attivo");
    btn_Ult_velina = button("btn_Ult_velina", "Ultima velina", "Ultima Velina Inserita");
    bar->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    // Stays hidden and disabled until applyFilter sets an active filter.
    Btn_RimuoviFiltro->setEnabled(false);
    Btn_RimuoviFiltro->hide();

    Menu_Ricerche = new QMenu(this);
    Menu_Ricerche->setObjectName(QStringLiteral("Menu_Ricerche"));
    NuovaRicerca = masterdata::addMenuItem(Menu_Ricerche, "NuovaRicerca", QStringLiteral("&Nuova Ricerca"));
    UltimaRicerca = masterdata::addMenuItem(Menu_Ricerche, "UltimaRicerca", QStringLiteral("&Ultima Ricerca"));

    // reject reaches done(), which may keep the window open.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTNStampa, &QPushButton::clicked, this, &TGest_Veline::stampa);
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_CercaVeline, &QPushButton::clicked, this, [this] { Menu_Ricerche->popup(QCursor::pos()); });
    // The tag tells cercaVeline which search to run: 1 new, 2 last.
    connect(NuovaRicerca, &QAction::triggered, this, [this] { cercaVeline(1); });
    connect(UltimaRicerca, &QAction::triggered, this, [this] { cercaVeline(2); });
    connect(Btn_Filtra, &QPushButton::clicked, this, &TGest_Veline::filtraVeline);
    connect(Btn_RimuoviFiltro, &QPushButton::clicked, this, &TGest_Veline::rimuoviFiltro);
    connect(btn_Ult_velina, &QPushButton::clicked, this, &TGest_Veline::ultimaVelina);
}

void TGest_Veline::buildHeader()
{
    Grp_Testata = new QGroupBox(QStringLiteral("  Intestazione Velina  "), this);
    Grp_Testata->setObjectName(QStringLiteral("Grp_Testata"));
    IdMand = lookup("IdMand", &tb_Mandanti, "Idmand", "RagioneSociale", Grp_Testata);
    IdMand->bind(&TestaVeline, QStringLiteral("IdMand"));
    IdCli = lookup("IdCli", &tb_Clienti, "IdCliente", "RagioneSociale", Grp_Testata);
    IdCli->bind(&TestaVeline, QStringLiteral("IdCli"));
    IdTipScad = lookup("IdTipScad", &tb_TipoScadenze, "IdTpScad", "Scadenza", Grp_Testata);
    IdTipScad->bind(&TestaVeline, QStringLiteral("IdTipScad"));
    CodSubAge = new widgets::DbLookupCombo(Grp_Testata);
    CodSubAge->setObjectName(QStringLiteral("CodSubAge"));
    // The empty first item stands for no sub-agent.
    CodSubAge->addFixedItem(QString());   // the agent's own velina: no sub-agent
    CodSubAge->setList(&tb_SubRivova, QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    CodSubAge->setStyleSheet(kLookupStyle);
    CodSubAge->bind(&TestaVeline, QStringLiteral("CodSubAge"));
    CodSubAge->setToolTip(QStringLiteral("Canc svuota la scelta"));
    // Lets eventFilter take the Delete key on this combo.
    CodSubAge->installEventFilter(this);
    NumVelina = new widgets::DbEdit(Grp_Testata);
    NumVelina->setObjectName(QStringLiteral("NumVelina"));
    NumVelina->bind(&TestaVeline, QStringLiteral("NumVelina"));
    NumVelina->setMaximumWidth(fontMetrics().averageCharWidth() * 16);
    DataVelina = new widgets::DbDate(Grp_Testata);
    DataVelina->setObjectName(QStringLiteral("DataVelina"));
    DataVelina->bind(&TestaVeline, QStringLiteral("DataVelina"));
    DataVelina->setMaximumWidth(fontMetrics().averageCharWidth() * 14 + 36);   // a date, not the width of its place
    Note = new widgets::DbMemo(Grp_Testata);
    Note->setObjectName(QStringLiteral("Note"));
    Note->bind(&TestaVeline, QStringLiteral("Note"));
    // Three text lines plus room for the frame.
    Note->setMaximumHeight(fontMetrics().height() * 3 + 12);
    FlagSaldata = new widgets::DbCheck(QStringLiteral("Saldata"), Grp_Testata);
    FlagSaldata->setObjectName(QStringLiteral("FlagSaldata"));
    FlagSaldata->bind(&TestaVeline, QStringLiteral("FlagSaldata"));
    Flag_Provv_Pag = new widgets::DbCheck(QStringLiteral("Provvigioni saldate"), Grp_Testata);
    Flag_Provv_Pag->setObjectName(QStringLiteral("Flag_Provv_Pag"));
    Flag_Provv_Pag->bind(&TestaVeline, QStringLiteral("Flag_Provv_Pag"));
    Img_Filt_Ditta = widgets::makeFilterMark("Img_Filt_Ditta", QStringLiteral("Ditta filtrata"), Grp_Testata);
    Img_Filt_Cli = widgets::makeFilterMark("Img_Filt_Cli", QStringLiteral("Cliente filtrato"), Grp_Testata);

    // A list with its filter mark (the list takes the room), or the two check boxes, in one place of the form.
    const auto together = [this](QWidget* first, QWidget* second, bool firstGrows) -> QWidget* {
        auto* box = new QWidget(Grp_Testata);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first, firstGrows ? 1 : 0);
        row->addWidget(second);
        if (!firstGrows)
            row->addStretch(1);
        return box;
    };
    // The form places its fields on three columns; the number passed to add is how many columns a
    // field spans.
    widgets::FormGrid form(new QGridLayout(Grp_Testata), 3);
    form.add(QStringLiteral("Ditta :"), together(IdMand, Img_Filt_Ditta, true));
    form.add(QStringLiteral("N° Doc. :"), NumVelina);
    form.add(QStringLiteral("Data Doc. :"), DataVelina);
    form.add(QStringLiteral("Cliente :"), together(IdCli, Img_Filt_Cli, true));
    form.add(QStringLiteral("Pagamento :"), IdTipScad, 2);
    form.add(QStringLiteral("SubAgente :"), CodSubAge);
    form.addControl(together(FlagSaldata, Flag_Provv_Pag, false), 2);
    // Spans all three columns, with its label at the top right beside the multi-line box.
    form.add(QStringLiteral("Note :"), Note, 3)->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void TGest_Veline::buildRows()
{
    Grid_RigheVelina = new widgets::DbGrid(this);
    Grid_RigheVelina->setObjectName(QStringLiteral("Grid_RigheVelina"));
    Grid_RigheVelina->setDataset(&RigheVelina);
    applyColumns();
    Grid_RigheVelina->setFirstColumnFixed(true);   // "Descrizione" stays while the grid scrolls
    Grid_RigheVelina->setFooterVisible(true);
    Grid_RigheVelina->horizontalHeader()->setMinimumHeight(fontMetrics().height() * 2 + 8);
    Grid_RigheVelina->setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: white; }"));
    // Only the description has a hint, and it is the cell's full text.
    Grid_RigheVelina->setCellHint([this](int row, const QString& field) -> QString {
        if (field != QStringLiteral("DescrVelina"))
            return {};
        return Grid_RigheVelina->datasetModel()->value(row, field).toString();
    });
    Grid_RigheVelina->setHintDuration(kHintMilliseconds);
    // The paid amount on green when it reaches the total (to the cent), on red otherwise.
    Grid_RigheVelina->setCellStyle([this](int row, const QString& field, widgets::CellStyle& style) {
        if (field != QStringLiteral("ImpVelSaldato"))
            return;
        const widgets::DatasetModel* m = Grid_RigheVelina->datasetModel();
        // The style is decided again for each cell painted, so a saved amount changes the colour
        // as soon as the grid redraws.
        const bool paid = isPaid(core::Money::fromDb(m->value(row, QStringLiteral("ImpVelSaldato"))),
                                 core::Money::fromDb(m->value(row, QStringLiteral("ImpVelTot"))));
        style.background = paid ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::red);
    });
    // Grid errors are shown as messages and go no further.
    Grid_RigheVelina->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
}

// The columns as the header's VAT mode and the commission rule want them: in automatic VAT the rate is
// shown, the total is computed and the commission's title invites the click that computes it; the
// commission is typed only where the split allows it.
void TGest_Veline::applyColumns()
{
    const bool automatic = automaticVat();
    // A column is as wide as its content wants and never narrower than its title.
    const QFontMetrics titleMetrics(Grid_RigheVelina->horizontalHeader()->font());
    // Widths in characters are counted in digits, since most columns hold amounts and dates.
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const auto width = [&](int chars, const QString& title) {
        int widest = 0;
        for (const QString& line : title.split(QLatin1Char('\n')))
            widest = std::max(widest, titleMetrics.horizontalAdvance(line));
        return std::max(chars * ch, widest + 24);
    };
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    const auto percent = widgets::numberFormat(widgets::NumberStyle::Percent);
    const auto col = [&](const char* field, const char* title, int chars, const core::TextFunction<const QVariant&>& format = {},
                         bool readOnly = false) {
        widgets::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.width = width(chars, c.title);
        c.format = format;
        c.readOnly = readOnly;
        return c;
    };
    // A date reads dd/mm/yyyy and is typed or picked through the date editor of the grids.
    const auto dateCol = [&](const char* field, const char* title) {
        widgets::GridColumn c = col(field, title, 11);
        c.kind = widgets::GridColumn::Kind::Date;
        c.chars = 10;
        return c;
    };
    // The description in characters of text, the amounts and dates in digits.
    widgets::GridColumn description = col("DescrVelina", "Descrizione", 0);
    description.width = std::max(description.width, (automatic ? 25 : 33) * fontMetrics().averageCharWidth());
    // Columns are set again whole on each call; the description comes first and stays fixed while
    // the grid scrolls.
    Grid_RigheVelina->setColumns({
        description,
        col("RifOrd", "Rif.Ord", 8),
        dateCol("DataRifOrd", "Data Ord"),
        col("ImpVel", "Imponibile\nMerce", 13, money),
        col("ScFin", "Sc.Fin.\n(%)", 7, percent),
        col("TotSCFin", "Imponibile\nTotale", 13, money, true),
        col("IVA", "IVA\n( % )", 10),
        col("Trasp_Costi_Ivati", "Trasp. e Altri\nCosti ivati", 13, money),
        col("ImpVelTot", "Tot. Importo\nivato", 13, money, automatic),
        dateCol("DataScad", "Data\nScaden."),
        dateCol("DataPag", "Data\nPagam."),
        col("ImpVelSaldato", "Saldato\ncon IVA", 13, money),
        col("ProvvVel", "Provvig.", 13, money, commissionReadOnly(rates_)),
    });
    Grid_RigheVelina->horizontalHeader()->setStretchLastSection(true);
    // The rate column shows only in automatic VAT.
    Grid_RigheVelina->setColumnHidden(Grid_RigheVelina->datasetModel()->columnOf(QStringLiteral("IVA")), !automatic);
    // The calculation icon shows on the commission title only in automatic VAT, where clicking the
    // title computes the commission.
    Grid_RigheVelina->setTitleIcon(QStringLiteral("ProvvVel"), automatic ? widgets::icon(shell::pictureOf(shell::ReminderPicture::Calcolo)) : QIcon());
}

bool TGest_Veline::automaticVat()
{
    // With no header open, or an empty one not being entered, the mode defaults to automatic.
    if (!TestaVeline.isActive() || (TestaVeline.isEmpty() && !TestaVeline.isEditing()))
        return true;
    // A null FlagIvaMan counts as automatic; manual VAT needs the flag stored as false.
    return TestaVeline.field(QStringLiteral("FlagIvaMan")).isNull() || TestaVeline.field(QStringLiteral("FlagIvaMan")).asBool();
}

bool TGest_Veline::FormActivate()
{
    // Runs each time the window is activated, through the hook the constructor sets.
    return shell::showReminder(reminders::testaVelina(), dm_, this);
}

bool TGest_Veline::eventFilter(QObject* watched, QEvent* e)
{
    // Canc empties the sub-agent while the header is edited.
    if (watched == CodSubAge && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && TestaVeline.isEditing()) {
        // subAgentChosen cancels the edit when the velina already has rows, so the field is
        // cleared only if editing survived; the key is consumed in both cases.
        subAgentChosen();
        if (TestaVeline.isEditing())
            TestaVeline.field(QStringLiteral("CodSubAge")).clear();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TGest_Veline::done(int result)
{
    // The dialog closes only when closeDocument agrees; otherwise it stays open with its edit as
    // it was.
    if (masterdata::closeDocument(dm_, this, parts))
        QDialog::done(result);
}

} // namespace commissions

/*
 * Drives the remittance-list window in three steps over one in-memory table, kbmMemTable1, whose
 * columns come from rowFields. interroga reads the panel into VelinaRowOptions, refuses bad
 * choices, runs remittanceRowQuery and copies its rows into the table, which the grid shows and
 * edits. impostaSpediti and stampa both start from selectedRows, which posts the pending grid edit
 * and snapshots each ticked row, then hand the rows to markAsSent or fillRemittanceList. stampa
 * then builds a RemittanceReport for the period and principal and keeps it alive through a helper
 * QObject until its preview is destroyed.
 */
#include "commissions/Ges_IncassiU.h"

#include "app/DM_TarselloU.h"
#include "commissions/RemittanceReport.h"
#include "db/Database.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

namespace {

constexpr int kHelpContext = 3410;

using db::FieldType;

// The columns of the in-memory rows, as the query gives them.
std::vector<db::FieldDef> rowFields()
{
    const auto f = [](const char* name, FieldType type, int size = 0) { return db::makeField(QString::fromUtf8(name), type, size); };
    return {f("IdMand", FieldType::Integer),         f("Ditta", FieldType::Text, 80),          f("IdCli", FieldType::Integer),
            f("Cliente", FieldType::Text, 255),      f("NumVelina", FieldType::Text, 10),      f("FlagSaldata", FieldType::Boolean),
            f("DataVelina", FieldType::Date),        f("ImpVelTot", FieldType::Currency),      f("ImpVelSaldato", FieldType::Currency),
            f("Note", FieldType::Memo),              f("ProvvVel", FieldType::Currency),       f("DataScad", FieldType::Date),
            f("DataPag", FieldType::Date),           f("CodSubAge", FieldType::Text, 5),       f("SubAgente", FieldType::Text, 60),
            f("Zona", FieldType::Text, 20),          f("Flag_Sped_Incasso", FieldType::Text, 1), f("Data_Sped_Incasso", FieldType::Date),
            f("CodCliDitta", FieldType::Text, 10),   f("DescrVelina", FieldType::Text, 250),   f("IdVelina", FieldType::Integer),
            f("PrgVelina", FieldType::Integer)};
}

// Shown in the side panel that the Guida button shows and hides.
const QString kHelpText = QStringLiteral(
    "<h3>Gestione Distinte Incasso</h3>"
    "<p><b>1 - Interroga</b>: scegliere la ditta, il periodo e gli altri criteri e premere il pulsante: "
    "la griglia mostra le righe delle veline trovate.</p>"
    "<p>Spuntare nella colonna «Sel.» le righe da mettere in distinta (il pulsante nell'angolo della griglia "
    "seleziona tutte le righe, o azzera la selezione).</p>"
    "<p><b>2 - Imposta selez. come spediti</b>: le righe selezionate vengono marcate come spedite con la data "
    "di oggi. Questo non è automatico e deve essere vostra cura eseguire tale marcatura. Su una riga già "
    "spedita si può togliere la spunta «Sped» o cambiare la data prima di premere il pulsante.</p>"
    "<p><b>3 - Stampa</b>: stampa la distinta delle righe selezionate; dall'anteprima la si può inviare per "
    "e-mail alla ditta. La cella «Documento / Titolo» riporta la descrizione della riga della velina.</p>");

} // namespace

TGes_Incassi::TGes_Incassi(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), kbmMemTable1(rowFields()), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Incassi"));
    setWindowTitle(QStringLiteral("Gestione Distinte Incasso"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_Mandanti.open();
    tb_Clienti.open();
    // The grid edits the current row at once: its ticks and dates stay in memory until step 2.
    kbmMemTable1.afterScroll = [](db::Dataset& d) {
        // The guard keeps edit() away from an empty table and from a row that is already being
        // edited.
        if (!d.isEmpty() && !d.isEditing())
            d.edit();
    };
    kbmMemTable1.open();

    auto* layout = new QVBoxLayout(this);
    buildPanel(layout);

    auto* buttons = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    Btn_Interroga = button("Btn_Interroga", QStringLiteral("1 - Interroga"));
    Btn_Spediti = button("Btn_Spediti", QStringLiteral("2 - Imposta selez.\ncome spediti"));
    Btn_Stampa = button("Btn_Stampa", QStringLiteral("3 - Stampa"));
    Btn_Guida = button("Btn_Guida", QStringLiteral("Guida"));
    Btn_Esci = button("Btn_Esci", QStringLiteral("Esci"));
    for (QPushButton* b : {Btn_Interroga, Btn_Spediti, Btn_Stampa})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Guida);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    auto* body = new QHBoxLayout;
    Grid_incassi = new widgets::DbGrid(this);
    Grid_incassi->setObjectName(QStringLiteral("Grid_incassi"));
    // Column widths are multiples of the width of '0' in the dialog font, so they scale with the
    // font; for example, the client column is 30 such widths.
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    using Col = widgets::GridColumn;
    // Only "Sel.", "Sped" and "Data Sped." are editable. "Sel." has no field and reflects the
    // grid's multi-selection read back by selectedBookmarks, while the "Sped" check writes "S" or
    // "N" into Flag_Sped_Incasso.
    Grid_incassi->setColumns(
        {Col{.field = {}, .title = QStringLiteral("Sel."), .width = 4 * ch, .kind = Col::Kind::Selection},
         Col{.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 30 * ch, .readOnly = true},
         Col{.field = QStringLiteral("NumVelina"), .title = QStringLiteral("N.Doc."), .width = 8 * ch, .readOnly = true},
         Col{.field = QStringLiteral("DataVelina"), .title = QStringLiteral("Data Doc."), .width = 10 * ch, .readOnly = true},
         Col{.field = QStringLiteral("DescrVelina"), .title = QStringLiteral("Descrizione Doc."), .width = 28 * ch, .readOnly = true},
         Col{.field = QStringLiteral("ImpVelSaldato"), .title = QStringLiteral("Importo"), .width = 14 * ch, .readOnly = true,
             .format = widgets::numberFormat(widgets::NumberStyle::Money)},
         Col{.field = QStringLiteral("DataScad"), .title = QStringLiteral("Data Scad."), .width = 10 * ch, .readOnly = true},
         Col{.field = QStringLiteral("Flag_Sped_Incasso"), .title = QStringLiteral("Sped"), .width = 5 * ch, .kind = Col::Kind::CheckBox,
             .checkedValue = QStringLiteral("S"), .uncheckedValue = QStringLiteral("N")},
         Col{.field = QStringLiteral("Data_Sped_Incasso"), .title = QStringLiteral("Data Sped."), .width = 10 * ch, .chars = 10,
             .kind = Col::Kind::Date}});
    Grid_incassi->setDataset(&kbmMemTable1);
    Grid_incassi->setMultiSelect(true);
    Grid_incassi->setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));
    Grid_incassi->setWordWrap(true);
    // Each row is two text lines plus 6 pixels tall, so the word-wrapped description has room for
    // a second line.
    Grid_incassi->verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 6);
    Grid_incassi->setAlternatingRowColors(true);
    // Errors raised while the grid writes its edits into the table are shown through the standard
    // error message.
    Grid_incassi->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    body->addWidget(Grid_incassi, 1);
    Pan_Guida = new QTextBrowser(this);
    Pan_Guida->setObjectName(QStringLiteral("Pan_Guida"));
    Pan_Guida->setHtml(kHelpText);
    // The help stays hidden until the first press of Guida.
    Pan_Guida->setVisible(false);
    Pan_Guida->setMinimumWidth(28 * ch);
    body->addWidget(Pan_Guida);
    layout->addLayout(body, 1);

    connect(Btn_Interroga, &QPushButton::clicked, this, [this] { interroga(); });
    connect(Btn_Spediti, &QPushButton::clicked, this, [this] { impostaSpediti(); });
    connect(Btn_Stampa, &QPushButton::clicked, this, [this] { stampa(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { Pan_Guida->setVisible(!Pan_Guida->isVisible()); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 680);
}

// Lays out the choices in a three-row grid, then fills the defaults: the current year, the zones,
// the sub-agent items and the first principal.
void TGes_Incassi::buildPanel(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    auto* principalBox = new QGroupBox(QStringLiteral("  Ditta  "), this);
    auto* principalLayout = new QHBoxLayout(principalBox);
    RagioneSociale = new widgets::DbLookupCombo(principalBox);
    RagioneSociale->setObjectName(QStringLiteral("RagioneSociale"));
    RagioneSociale->setList(&tb_Mandanti, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));
    RagioneSociale->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RagioneSociale->setMinimumContentsLength(30);
    principalLayout->addWidget(RagioneSociale, 1);
    grid->addWidget(principalBox, 0, 0);
    RG_Clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti    "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                        &tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), true, this);
    RG_Clienti->Tutte->setText(QStringLiteral("Tutti"));
    RG_Clienti->Singola->setText(QStringLiteral("Singolo"));
    grid->addWidget(RG_Clienti, 0, 1, 1, 2);

    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), this);
    auto* periodLayout = new QGridLayout(period);
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period), 0, 0);
    periodLayout->addWidget(DT_Ini, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period), 1, 0);
    periodLayout->addWidget(DT_Fin, 1, 1);
    grid->addWidget(period, 1, 0);
    RG_TipoData = new widgets::ChoiceGroup(
        QStringLiteral("RG_TipoData"), QStringLiteral("  Data di riferimento  "),
        {QStringLiteral("Data Documento"), QStringLiteral("Data Scadenza pag."), QStringLiteral("Data Pagamento")}, this, Qt::Vertical);
    grid->addWidget(RG_TipoData, 1, 1);
    RG_StatoVel = new widgets::ChoiceGroup(QStringLiteral("RG_StatoVel"), QStringLiteral("  Stato veline   "),
                                           {QStringLiteral("Tutte"), QStringLiteral("Saldate"), QStringLiteral("Non Saldate")}, this,
                                           Qt::Vertical);
    grid->addWidget(RG_StatoVel, 1, 2);

    RG_SubAge = new widgets::ChoiceGroup(QStringLiteral("RG_SubAge"), QStringLiteral(" Agente / SubRivova  "),
                                         {QStringLiteral("Tutti"), QStringLiteral("Selezione")}, this);
    SubAgente = new QComboBox(RG_SubAge);
    SubAgente->setObjectName(QStringLiteral("SubAgente"));
    SubAgente->setMinimumContentsLength(24);
    SubAgente->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RG_SubAge->layout()->addWidget(SubAgente);
    grid->addWidget(RG_SubAge, 2, 0, 1, 2);
    auto* zoneBox = new QGroupBox(QStringLiteral(" Zone "), this);
    auto* zoneLayout = new QHBoxLayout(zoneBox);
    CBZone = new QComboBox(zoneBox);
    CBZone->setObjectName(QStringLiteral("CBZone"));
    CBZone->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    zoneLayout->addWidget(CBZone, 1);
    grid->addWidget(zoneBox, 2, 2);
    layout->addLayout(grid);

    // The default period runs from 1 January to 31 December of the year given by the application
    // clock's today.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    db::Database& db = dm_.cnTarsello();
    // "Tutte" sits at index 0, which options() reads as no zone; the zone names start at index 1.
    CBZone->addItem(QStringLiteral("Tutte"));
    CBZone->addItems(clientZones(db));
    CBZone->setCurrentIndex(0);
    SubAgente->addItems(subAgentComboItems(db));
    // Called once here so the sub-agent combo starts disabled under the default "Tutti".
    applySubAgentState();
    // The first principal in name order is preselected; with an empty list, no key is set on the
    // combo.
    if (!tb_Mandanti.isEmpty()) {
        tb_Mandanti.first();
        RagioneSociale->setCurrentKey(tb_Mandanti.field(QStringLiteral("Idmand")).value());
    }
    // A change of the date type also resets the sub-agent combo to its first item when "Selezione"
    // is on.
    connect(RG_SubAge, &widgets::ChoiceGroup::indexChanged, this, [this] { applySubAgentState(); });
    connect(RG_TipoData, &widgets::ChoiceGroup::indexChanged, this, [this] { applySubAgentState(); });
}

void TGes_Incassi::applySubAgentState()
{
    // "Selezione" enables the combo on its first item; "Tutti" disables it and sets index -1, so
    // its currentText is empty.
    const bool selezione = RG_SubAge->index() == 1;
    SubAgente->setEnabled(selezione);
    SubAgente->setCurrentIndex(selezione ? 0 : -1);
}

// This window always works on one principal, so singlePrincipal is fixed to true and idMand comes
// from the combo.
VelinaRowOptions TGes_Incassi::options()
{
    VelinaRowOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    // An index below 0 (nothing chosen) is clamped to 0. The cast relies on the radio order
    // matching the order of the enum values.
    o.date = static_cast<VelinaDate>(std::max(0, RG_TipoData->index()));
    o.singlePrincipal = true;
    o.idMand = RagioneSociale->currentKey();
    o.singleClient = RG_Clienti->single();
    o.idCli = RG_Clienti->key();
    // Index 0 ("Tutte") gives an empty zone; any later index gives the zone name as shown.
    o.zona = CBZone->currentIndex() > 0 ? CBZone->currentText() : QString();
    o.state = static_cast<VelinaState>(std::max(0, RG_StatoVel->index()));
    // fromPanel also reports through subAgentMissing when "Selezione" is on but no sub-agent can
    // be resolved, which interroga refuses.
    o.subAgent = FiltroSubAgente::fromPanel(dm_.cnTarsello(), RG_SubAge->index() == 1, SubAgente->currentText(), &o.subAgentMissing);
    return o;
}

bool TGes_Incassi::interroga()
{
    const VelinaRowOptions o = options();
    // The order of the checks: the period, the client, the principal, the sub-agent.
    QString refusal;
    // Only the first failing check is reported: a reversed period with no client chosen reports
    // only the period.
    if (!o.start.isValid() || !o.end.isValid() || o.start > o.end)
        refusal = QStringLiteral("Periodo selezionato non valido.");
    else if (o.singleClient && (o.idCli.isNull() || o.idCli.toLongLong() == 0))
        refusal = QStringLiteral("Nessun cliente selezionato.");
    else if (o.idMand.isNull() || o.idMand.toLongLong() == 0)
        refusal = QStringLiteral("Nessuna ditta selezionata.");
    else if (o.subAgentMissing)
        refusal = QStringLiteral("Nessun SubAgente selezionato.");
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    try {
        // The query runs before the table is touched, so a failing query leaves the previous rows
        // and grid edits in place.
        const VelinaRowQuery q = remittanceRowQuery(o);
        const db::QueryResult r = dm_.cnTarsello().query(q.sql, q.params);
        // A pending unposted grid edit of the old rows is dropped rather than written.
        if (kbmMemTable1.isEditing())
            kbmMemTable1.cancel();
        kbmMemTable1.close();
        kbmMemTable1.open();
        // The hook is detached while filling, so it cannot call edit() between the loop's append
        // and post calls. It is put back and run once by hand on the first row.
        const auto afterScroll = std::move(kbmMemTable1.afterScroll);
        kbmMemTable1.afterScroll = nullptr;
        for (const QVariantList& row : r.rows) {
            kbmMemTable1.append();
            for (int c = 0; c < r.columns.size(); ++c)
                kbmMemTable1.field(r.columns.at(c)).setValue(row.at(size_t(c)));
            kbmMemTable1.post();
        }
        kbmMemTable1.afterScroll = afterScroll;
        kbmMemTable1.first();
        if (afterScroll)
            afterScroll(kbmMemTable1);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // Old selection bookmarks point at rows of the previous result, so the ticks are cleared.
    Grid_incassi->clearSelection();
    return true;
}

// Posting first makes the snapshot include the edits of the current row, such as a "Sped" tick
// changed just before pressing a button.
std::vector<SelectedRow> TGes_Incassi::selectedRows()
{
    std::vector<SelectedRow> rows;
    if (kbmMemTable1.isEditing())
        kbmMemTable1.post();
    const QList<db::Dataset::Bookmark> marks = Grid_incassi->selectedBookmarks();
    for (db::Dataset::Bookmark b : marks) {
        // A bookmark that no longer resolves to a row is skipped instead of failing the whole
        // selection.
        if (!kbmMemTable1.gotoBookmark(b))
            continue;
        SelectedRow s;
        // The snapshot keeps the row's record number and every field by name, so later steps need
        // not move the grid.
        s.position = kbmMemTable1.recNo();
        for (const QString& name : kbmMemTable1.fieldNames())
            s.values.insert(name, kbmMemTable1.field(name).value());
        rows.push_back(s);
    }
    return rows;
}

// On Yes the window stays open but the caller still stops; the user ticks rows and presses the
// button again.
bool TGes_Incassi::haveSelection(const std::vector<SelectedRow>& rows)
{
    if (!rows.empty())
        return true;
    if (!dm_.messages().question(this, QStringLiteral("Nessun Documento selezionato.\r\nSelezionarli ora ? ")))
        reject();
    return false;
}

bool TGes_Incassi::impostaSpediti()
{
    // The rows carry the "Sped" tick and date as edited in the grid, and today's date is passed
    // for the marking.
    const std::vector<SelectedRow> rows = selectedRows();
    if (!haveSelection(rows))
        return false;
    if (!dm_.messages().question(this, QStringLiteral("Imposto come spediti i documenti selezionati ? ")))
        return false;
    MarkOutcome done;
    try {
        done = markAsSent(dm_.cnTarsello(), rows, dm_.clock().today());
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // A partial failure shows one error and still shows the summary. For example, with 3 rows
    // selected, 1 failed and 2 updated, the method returns true.
    if (done.failed > 0)
        dm_.messages().error(this, QStringLiteral("Imposibile Impostare ...."));
    dm_.messages().warning(this, done.message());
    return done.updated > 0;
}

bool TGes_Incassi::stampa()
{
    const std::vector<SelectedRow> rows = selectedRows();
    if (!haveSelection(rows))
        return false;
    QStringList errors;
    int written = 0;
    try {
        // Per-row insert errors are collected in errors; any of them raises one message, but
        // printing goes on while written is above zero.
        written = fillRemittanceList(dm_.cnTarsello(), rows, &errors);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    if (!errors.isEmpty())
        dm_.messages().error(this, QStringLiteral("Imposibile inserire "));
    if (written == 0) {
        dm_.messages().warning(this, QStringLiteral("Nessun distinta da stampare."));
        return false;
    }
    // The list has no Qt parent; the helper object, a child of the dialog, deletes it when
    // destroyed, either with the dialog or after its preview closes.
    auto* job = new QObject(this);
    auto* list = new RemittanceReport(dm_.cnTarsello(), dm_.clock().today());
    connect(job, &QObject::destroyed, job, [list] { delete list; });
    try {
        list->select();
        list->prepareFor(DT_Ini->date(), DT_Fin->date(), RagioneSociale->currentKey());
    } catch (const db::Error& e) {
        // Deleting the helper here also deletes the list through its destroyed connection.
        delete job;
        dm_.messages().standardError(this, e);
        return false;
    }
    // A null preview means nothing was shown, so the list is freed at once and no report is
    // remembered.
    reports::ReportPreview* shown = reports::showPreview(list->report, dm_.platform(), this);
    if (!shown) {
        delete job;
        return false;
    }
    // deleteLater lets the list outlive the preview's own destruction sequence until control
    // returns to the event loop.
    connect(shown, &QObject::destroyed, job, &QObject::deleteLater);
    // lastJob_ is a QPointer, so lastReport() returns null once the helper, and with it the list,
    // is gone; a previous job keeps its own lifetime.
    lastJob_ = job;
    lastReport_ = &list->report;
    return true;
}

} // namespace commissions

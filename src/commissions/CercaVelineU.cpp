/*
 * A dialog that searches veline by principal, client and period, shows them in a multi-select grid
 * and marks the selected ones as paid. eseguiRicerca turns the panel's criteria into a
 * VelinaSearch, then either refuses them with a warning or reruns QryCercaVeline with its SQL.
 * impostaSaldate and vaiAlDocumento both work on rows of that result. When the owner is a
 * TGest_Veline, a click on a document number moves that window's TestaVeline to the velina, and a
 * search tag of 2 replays the last saved search at once.
 */
#include "commissions/CercaVelineU.h"

#include "app/DM_TarselloU.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/VelinaAmounts.h"
#include "orders/ReportDialogParts.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DateEdit.h"
#include "core/Format.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/GridCells.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

// veline_ is nullptr when the owner is not a TGest_Veline, and every use of it below checks for
// that.
TCercaVeline::TCercaVeline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryCercaVeline(dm.cnTarsello()), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), dm_(dm),
      veline_(qobject_cast<TGest_Veline*>(owner))
{
    setObjectName(QStringLiteral("CercaVeline"));
    setWindowTitle(QStringLiteral("Cerca Veline"));
    orders::openPrincipalsAndClients(tb_Mandanti, tb_Clienti);
    // The sums as amounts, so that they read and align as money.
    QryCercaVeline.addCalculatedField(QStringLiteral("ImpTotale"), db::FieldType::Currency);
    QryCercaVeline.addCalculatedField(QStringLiteral("ImpSaldato"), db::FieldType::Currency);
    // Runs per record to fill the two calculated fields from the query's sums; the grid columns
    // and the paid check below read these fields.
    QryCercaVeline.onCalcFields = [](db::Dataset& d) {
        d.field(QStringLiteral("ImpTotale")).setValue(core::Money::fromDb(d.field(QStringLiteral("SommaDiImpVelTot")).value()).toDb());
        d.field(QStringLiteral("ImpSaldato")).setValue(core::Money::fromDb(d.field(QStringLiteral("SommaDiImpVelSaldato")).value()).toDb());
    };

    auto* layout = new QVBoxLayout(this);
    auto* criteriaBox = new QGroupBox(QStringLiteral("  Parametri di interrogazione  "), this);
    auto* criteriaLayout = new QHBoxLayout(criteriaBox);
    auto* choices = new QVBoxLayout;
    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &tb_Mandanti,
                                   QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, criteriaBox);
    RG_Clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti    "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                     &tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), true, criteriaBox);
    choices->addWidget(RG_Ditta);
    choices->addWidget(RG_Clienti);
    criteriaLayout->addLayout(choices, 1);
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), criteriaBox);
    auto* periodLayout = new QVBoxLayout(period);
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period));
    periodLayout->addWidget(DT_Ini);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period));
    periodLayout->addWidget(DT_Fin);
    criteriaLayout->addWidget(period);
    layout->addWidget(criteriaBox);

    auto* buttons = new QHBoxLayout;
    Btn_Esegui = new QPushButton(QStringLiteral("Esegui ricerca"), this);
    Btn_Esegui->setObjectName(QStringLiteral("Btn_Esegui"));
    Btn_Saldate = new QPushButton(QStringLiteral("Imposta veline 'saldate'"), this);
    Btn_Saldate->setObjectName(QStringLiteral("Btn_Saldate"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    Lbl_Hint = new QLabel(QStringLiteral(" Per ottenere una selezione multipla fare Ctrl + Click su Veline da selezionare"), this);
    Lbl_Hint->setObjectName(QStringLiteral("Lbl_Hint"));
    buttons->addWidget(Btn_Esegui);
    buttons->addWidget(Btn_Saldate);
    buttons->addWidget(Lbl_Hint, 1);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    Grid_Veline = new widgets::DbGrid(this);
    Grid_Veline->setObjectName(QStringLiteral("Grid_Veline"));
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    using Col = widgets::GridColumn;
    Grid_Veline->setColumns({Col{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 28 * ch},
                             Col{.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 28 * ch},
                             Col{.field = QStringLiteral("NumVelina"), .title = QStringLiteral("Num Doc."), .width = 11 * ch,
                                 .kind = Col::Kind::Link},
                             Col{.field = QStringLiteral("DataVelina"), .title = QStringLiteral("Data Doc."), .width = 12 * ch},
                             Col{.field = QStringLiteral("FlagSaldata"), .title = QStringLiteral("Saldata"), .width = 8 * ch,
                                 .kind = Col::Kind::CheckBox, .readOnly = true},
                             Col{.field = QStringLiteral("ImpTotale"), .title = QStringLiteral("Imp. Totale"), .width = 14 * ch,
                                 .format = money},
                             Col{.field = QStringLiteral("ImpSaldato"), .title = QStringLiteral("Imp. Saldato"),
                                 .width = 14 * ch, .format = money}});
    Grid_Veline->setDataset(&QryCercaVeline);
    Grid_Veline->setMultiSelect(true);
    Grid_Veline->setCornerAction([this] { Grid_Veline->clearSelection(); });
    Grid_Veline->cornerButton()->setToolTip(QStringLiteral("Azzera tutte le selezioni"));
    // Only the ImpSaldato cell is coloured: green-grey when isPaid accepts the paid amount against
    // the total, red otherwise. The values come from the model row being painted, not from the
    // dataset's current record.
    Grid_Veline->setCellStyle([this](int row, const QString& field, widgets::CellStyle& style) {
        if (field != QStringLiteral("ImpSaldato"))
            return;
        const widgets::DatasetModel* m = Grid_Veline->datasetModel();
        const bool paid = isPaid(core::Money::fromDb(m->value(row, QStringLiteral("ImpSaldato"))),
                                 core::Money::fromDb(m->value(row, QStringLiteral("ImpTotale"))));
        style.background = paid ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::red);
    });
    Grid_Veline->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    widgets::setTextHints(*Grid_Veline);
    layout->addWidget(Grid_Veline, 1);

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { eseguiRicerca(); });
    connect(Btn_Saldate, &QPushButton::clicked, this, &TCercaVeline::impostaSaldate);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid_Veline, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { vaiAlDocumento(row); });

    // The default period is the whole current year by the data module's clock; it is replaced
    // below when the last search is replayed.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Tag 2 on the owning window asks for the last search: its criteria fill the panel and the
    // query runs before the dialog is first shown.
    if (veline_ && veline_->vRicercaTag == 2) {
        applyCriteria(VelinaSearch::fromLastSearch(core::readLastSearch(dm_.paths().file(kLastSearchFile), dm_.clock().today())));
        eseguiRicerca();
    }
    resize(1000, 600);
}

void TCercaVeline::applyCriteria(const VelinaSearch& search)
{
    DT_Ini->setDate(search.start);
    DT_Fin->setDate(search.end);
    RG_Ditta->setSingle(search.singlePrincipal);
    // A key is set only for a single choice; with all principals or all clients the combo keeps
    // whatever key it had.
    if (search.singlePrincipal)
        RG_Ditta->setKey(search.idMand);
    RG_Clienti->setSingle(search.singleClient);
    if (search.singleClient)
        RG_Clienti->setKey(search.idCli);
}

VelinaSearch TCercaVeline::criteria() const
{
    VelinaSearch s;
    s.start = DT_Ini->date();
    s.end = DT_Fin->date();
    s.singlePrincipal = RG_Ditta->single();
    s.idMand = RG_Ditta->key();
    s.singleClient = RG_Clienti->single();
    s.idCli = RG_Clienti->key();
    return s;
}

bool TCercaVeline::eseguiRicerca()
{
    const VelinaSearch search = criteria();
    const QString refusal = search.refusal();
    // A non-empty refusal stops before the query is touched, so the grid keeps the previous
    // result.
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    try {
        // The query is closed before its SQL and parameters change; a database error is reported
        // and the method answers false.
        QryCercaVeline.close();
        QryCercaVeline.setQuery(search.sql(), search.params());
        QryCercaVeline.open();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    return true;
}

void TCercaVeline::impostaSaldate()
{
    const QList<db::Dataset::Bookmark> chosen = Grid_Veline->selectedBookmarks();
    // With nothing selected the user is asked whether to select now: Yes returns to the grid to do
    // so, and any other answer closes the dialog with reject.
    if (chosen.isEmpty()) {
        platform::Message m;
        m.text = QStringLiteral("Nessuna Velina selezionata.\r\nSelezionarle ora ? ");
        m.buttons = platform::MessageButtons::YesNo;
        if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
            reject();
        return;
    }
    QList<qint64> ids;
    // Walking the bookmarks moves the current record, so the position is saved and restored
    // afterwards; a bookmark that can no longer be reached is skipped.
    const db::Dataset::Bookmark here = QryCercaVeline.bookmark();
    for (const db::Dataset::Bookmark b : chosen) {
        if (QryCercaVeline.gotoBookmark(b))
            ids << QryCercaVeline.field(QStringLiteral("IdVelina")).asInteger();
    }
    QryCercaVeline.gotoBookmark(here);
    try {
        // On failure the message is shown and the grid keeps its old result; on success the search
        // reruns so the Saldata column and the amounts reflect the change.
        markVelinePaid(dm_.cnTarsello(), ids);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return;
    }
    eseguiRicerca();
}

void TCercaVeline::vaiAlDocumento(int row)
{
    const widgets::DatasetModel* m = Grid_Veline->datasetModel();
    const QString number = m->value(row, QStringLiteral("NumVelina")).toString();
    // An empty number has no document to go to, so a beep is the only answer to the click.
    if (number.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (!dm_.messages().question(this, QStringLiteral("Vado al Documento n° < ") + number + QStringLiteral(" > ? ")))
        return;
    // The locate matches number, date, principal and client together; without an owning
    // TGest_Veline nothing moves, yet a Yes still closes the dialog with accept.
    if (veline_) {
        veline_->TestaVeline.locate({QStringLiteral("NumVelina"), QStringLiteral("DataVelina"), QStringLiteral("IdMand"),
                                     QStringLiteral("IdCli")},
                                    {number, m->value(row, QStringLiteral("DataVelina")), m->value(row, QStringLiteral("IdMand")),
                                     m->value(row, QStringLiteral("IdCli"))});
    }
    accept();
}

// Closing, by any way, keeps the criteria for "Ultima Ricerca".
void TCercaVeline::done(int result)
{
    // The criteria saved are those on the panel now, not those of the last search run; a write
    // failure is shown as an error but does not stop the close.
    if (const core::WriteResult saved = core::writeLastSearch(dm_.paths().file(kLastSearchFile), criteria().toLastSearch()); !saved)
        dm_.messages().error(this, saved.message());
    // The principal and client tables opened in the constructor are closed before the dialog
    // finishes.
    tb_Mandanti.close();
    tb_Clienti.close();
    QDialog::done(result);
}

} // namespace commissions

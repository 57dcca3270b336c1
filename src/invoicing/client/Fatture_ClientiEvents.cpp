// The client-invoice window's events: the checks and questions of header and rows, what a row stores
// when it is saved, the pages that follow the kind of document, the footers per VAT rate.

#include "invoicing/client/Fatture_ClientiU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Format.h"
#include "db/Database.h"
#include "db/ErrorText.h"
#include "invoicing/InvoiceWindowParts.h"
#include "invoicing/client/ClientInvoiceReminders.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbRadioGroup.h"
#include "widgets/ReadOnlyLook.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>

namespace invoicing {

namespace {

const QString kCancelled = QStringLiteral("Operazione annullata");

} // namespace

// Installs the header dataset's hooks: a guard on the navigator buttons, defaults for a new
// document, checks and error messages around saving, a refresh after saving, a confirmation before
// deleting, and reactions to field changes.
void TFatture_Clienti::wireHeader()
{
    platform::Messages& messages = dm_.messages();
    DBNEdit->beforeAction = [this, &messages](widgets::DbNavigator::Button b) {
        // Every navigator button asks invoiceNavigatorAllows first, passing it the selected rows
        // and both datasets; a false result stops that button.
        return invoiceNavigatorAllows(messages, this, b, parts.rowsSelected(), TestaFattAcc, RigheFattAcc);
    };
    TestaFattAcc.onNewRecord = [this](db::Dataset& d) {
        const QDateTime now = dm_.clock().now();
        // The defaults come from newClientHeader, using the current time and the footer note
        // stored in the configuration.
        applyNewClientHeader(d, newClientHeader(dm_.cnTarsello(), now, app::ParametriVex::load(dm_.cnTarsello()).invoiceFooterNote()));
        // number_ keeps the header's number as it was when the insert or edit began; dataChosen
        // passes it to followDocumentDate.
        number_ = headerNumber(d, clientInvoices());
        // A new document always starts on the first page, with focus on the recipient.
        PageControl->setCurrentIndex(0);
        IdCli->setFocus();
    };
    TestaFattAcc.beforeEdit = [this](db::Dataset& d) { number_ = headerNumber(d, clientInvoices()); };
    TestaFattAcc.beforePost = [this, &messages](db::Dataset& d) {
        // clientHeaderRefusal returns an empty text when the header may be saved; it is told
        // whether the record is new. Any other text is shown, and db::Abort stops the save.
        const QString refusal = clientHeaderRefusal(dm_.cnTarsello(), clientHeaderFields(d), d.state() == db::DatasetState::Insert);
        if (!refusal.isEmpty()) {
            showCheck(messages, this, refusal);
            throw db::Abort();
        }
    };
    // Only a number already used is reported as such; any other failure says what happened.
    TestaFattAcc.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        // The failure is logged in full, while the user sees only the text chosen by
        // clientHeaderPostErrorMessage.
        dm_.errorLog().append(error);
        messages.error(this, clientHeaderPostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    TestaFattAcc.afterPost = [this](db::Dataset&) {
        // After a header is saved, its rows are read again and the footers are recomputed before
        // the row reminder appears.
        RigheFattAcc.requery();
        updateFooters();
        shell::showReminder(reminders::righeFattCli(), dm_, this);
    };
    // The rows go with their header (the database's cascade), once the user confirms.
    TestaFattAcc.beforeDelete = [this, &messages](db::Dataset& d) {
        // A yes returns normally and lets the delete go on; a no shows the cancel message and
        // aborts.
        if (messages.question(this, QStringLiteral("Confermi la cancellazione del documento n° \r\n< ") + d.field(QStringLiteral("NDoc")).asString()
                                        + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    // Every change of the header's state runs followStates; every change of the header shown runs
    // headerMoved.
    connect(&TestaFattAcc, &db::Dataset::stateChanged, this, &TFatture_Clienti::followStates);
    connect(&parts, &widgets::HeaderAndRows::headerShown, this, &TFatture_Clienti::headerMoved);
    connect(&TestaFattAcc, &db::Dataset::recordChanged, this, [this](int fieldIndex) {
        // A negative index counts as a change of every field, so a whole new record runs every
        // reaction; otherwise only the reaction for the field that changed runs.
        const auto is = [&](const char* field) { return fieldIndex < 0 || fieldIndex == TestaFattAcc.fieldIndex(QString::fromUtf8(field)); };
        if (is("TipoDoc"))
            followKind();
        if (is("OreTrasp"))
            showOreTrasp();
        if (is("IdDest"))
            showPlace();
        // The reactions above also run while browsing; the payment tick is handled only during an
        // edit.
        if (!TestaFattAcc.isEditing())
            return;
        // Unticking "Pagata il " clears the date of payment.
        if (is("Flg_Pagata")) {
            if (!TestaFattAcc.field(QStringLiteral("Flg_Pagata")).asBool())
                TestaFattAcc.field(QStringLiteral("Data_Pagata")).clear();
            followStates();
        }
    });
}

void TFatture_Clienti::wireRows()
{
    platform::Messages& messages = dm_.messages();
    RigheFattAcc.onNewRecord = [this](db::Dataset& d) {
        // Fills a new row with the defaults from newClientRowDefaults, the same defaults source
        // the article picker's rows take, then moves the grid cursor to the product code.
        const NewInvoiceRow r = newClientRowDefaults();
        d.field(QStringLiteral("UnMis")).setValue(r.unMis);
        d.field(QStringLiteral("Qta")).setValue(r.qta);
        d.field(QStringLiteral("PrzUn")).setValue(r.przUn.toDb());
        d.field(QStringLiteral("Sconto")).setValue(r.sconto);
        d.field(QStringLiteral("Sconto2")).setValue(r.sconto2);
        d.field(QStringLiteral("Sconto3")).setValue(r.sconto3);
        d.field(QStringLiteral("Iva")).setValue(r.iva);
        focusColumn(QStringLiteral("CodProd"));
    };
    // The calculated columns are filled for each row through computeRow.
    RigheFattAcc.onCalcFields = [this](db::Dataset& d) { computeRow(d); };
    RigheFattAcc.beforePost = [this, &messages](db::Dataset& d) {
        // clientRowRefusal looks at the description and the VAT rate; any text it returns is shown
        // and the save is aborted.
        const QString refusal = clientRowRefusal(d.field(QStringLiteral("DescProd")).asString(), d.field(QStringLiteral("Iva")).value());
        if (!refusal.isEmpty()) {
            messages.warning(this, refusal);
            throw db::Abort();
        }
        // The stored amounts come from the same clientRowAmounts call with the same decimals_ as
        // computeRow, so the stored and shown figures use one computation.
        const ClientRowAmounts a =
            clientRowAmounts({d.field(QStringLiteral("PrzUn")).asMoney(), d.field(QStringLiteral("Qta")).asDouble(),
                              d.field(QStringLiteral("Sconto")).asDouble(), d.field(QStringLiteral("Sconto2")).asDouble(),
                              d.field(QStringLiteral("Sconto3")).asDouble(), d.field(QStringLiteral("Iva")).asDouble()},
                             decimals_);
        d.field(QStringLiteral("ImpProd")).setValue(a.impProd.toDb());
        d.field(QStringLiteral("ImpIvato")).setValue(a.impIvato.toDb());
        d.field(QStringLiteral("ImpTot")).setValue(a.impTot.toDb());
    };
    RigheFattAcc.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        messages.error(this, db::describeError(error).message);
        return db::PostErrorAction::Abort;
    };
    RigheFattAcc.afterPost = [this](db::Dataset& d) {
        // After a row is saved or deleted, the rows are read again and the footers are recomputed
        // from the database.
        d.requery();
        updateFooters();
    };
    RigheFattAcc.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione della riga \r\n< ") + d.field(QStringLiteral("DescProd")).asString()
                                        + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    RigheFattAcc.afterDelete = [this](db::Dataset& d) {
        d.requery();
        updateFooters();
    };
    connect(&RigheFattAcc, &db::Dataset::stateChanged, this, &TFatture_Clienti::followStates);
    // A unit price of 0 takes the VAT rate to 0.
    connect(&RigheFattAcc, &db::Dataset::recordChanged, this, [this](int fieldIndex) {
        // Reacts only to a change of the unit price made while a row is edited.
        if (!RigheFattAcc.isEditing() || fieldIndex != RigheFattAcc.fieldIndex(QStringLiteral("PrzUn")))
            return;
        const double iva = RigheFattAcc.field(QStringLiteral("Iva")).asDouble();
        const double wanted = vatRateForPrice(RigheFattAcc.field(QStringLiteral("PrzUn")).asMoney(), iva);
        // Iva is written only when vatRateForPrice gives a different rate. Its own change returns
        // at the check above.
        if (wanted != iva)
            RigheFattAcc.field(QStringLiteral("Iva")).setValue(wanted);
    });
}

// Fills the three calculated columns, Cos*, while the rows' beforePost fills the stored ones,
// Imp*.
void TFatture_Clienti::computeRow(db::Dataset& d)
{
    const ClientRowAmounts a =
        clientRowAmounts({d.field(QStringLiteral("PrzUn")).asMoney(), d.field(QStringLiteral("Qta")).asDouble(),
                          d.field(QStringLiteral("Sconto")).asDouble(), d.field(QStringLiteral("Sconto2")).asDouble(),
                          d.field(QStringLiteral("Sconto3")).asDouble(), d.field(QStringLiteral("Iva")).asDouble()},
                         decimals_);
    d.field(QStringLiteral("CosProd")).setValue(a.cosProd.toDb());
    d.field(QStringLiteral("CosProdIvato")).setValue(a.cosProdIvato.toDb());
    d.field(QStringLiteral("CosTot")).setValue(a.cosTot.toDb());
}

// Editing the header disables the rows, and editing a row the header pages; the number is written only
// for a new document, and looks so; the date of payment only with its tick; the kind and the default
// footer note only while the header is edited.
void TFatture_Clienti::followStates()
{
    const bool editing = TestaFattAcc.isEditing();
    Grid_RigheFattAcc->setEnabled(!editing);
    PageControl->setEnabled(!RigheFattAcc.isEditing());
    const bool numberFixed = TestaFattAcc.state() != db::DatasetState::Insert;
    NDoc->setReadOnly(numberFixed);
    widgets::showReadOnly(NDoc, numberFixed);
    Btn_NotaPiede->setEnabled(editing);
    // The paid tick is read only when a record exists, so an empty dataset leaves the payment date
    // disabled.
    const bool paid = TestaFattAcc.isActive() && !TestaFattAcc.isEmpty() && TestaFattAcc.field(QStringLiteral("Flg_Pagata")).asBool();
    Data_Pagata->setEnabled(editing && paid);
    OreTrasp->setEnabled(editing);
    // Runs the kind check again, so the pages also match the state after an insert or a cancel.
    followKind();
}

// The transport and delivery-place pages belong to accompanying invoices.
void TFatture_Clienti::followKind()
{
    // A record exists when the dataset is open and either holds a row or is being edited, which
    // covers inserting into an empty table.
    const bool hasRecord = TestaFattAcc.isActive() && (!TestaFattAcc.isEmpty() || TestaFattAcc.isEditing());
    const bool accompanying = hasRecord && isAccompanyingInvoice(TestaFattAcc.field(QStringLiteral("TipoDoc")).asString());
    PageControl->setTabVisible(PageControl->indexOf(Tab_Piede), accompanying);
    PageControl->setTabVisible(PageControl->indexOf(Tab_Destinazione), accompanying);
}

void TFatture_Clienti::showOreTrasp()
{
    // While this flag is set, the timeChanged handler ignores the time that setTime puts in the
    // widget, so showing a record never writes to it.
    showingTime_ = true;
    const bool hasRecord = TestaFattAcc.isActive() && (!TestaFattAcc.isEmpty() || TestaFattAcc.isEditing());
    const QVariant v = hasRecord ? TestaFattAcc.field(QStringLiteral("OreTrasp")).value() : QVariant();
    QDateTime t = v.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
    // A missing or unreadable value shows midnight.
    OreTrasp->setTime(t.isValid() ? t.time() : QTime(0, 0));
    showingTime_ = false;
}

// The delivery places offered are those of the document's recipient.
void TFatture_Clienti::reloadPlaces()
{
    const bool hasRecord = TestaFattAcc.isActive() && (!TestaFattAcc.isEmpty() || TestaFattAcc.isEditing());
    // The list is closed and reopened, so the new IdCli parameter takes effect. Without a record
    // it is null, and the SQL equality then matches no place.
    tb_DestCliente.close();
    tb_DestCliente.setParam(QStringLiteral("IdCli"), hasRecord ? TestaFattAcc.field(QStringLiteral("IdCli")).value() : QVariant());
    tb_DestCliente.open();
}

void TFatture_Clienti::showPlace()
{
    const bool hasRecord = TestaFattAcc.isActive() && (!TestaFattAcc.isEmpty() || TestaFattAcc.isEditing());
    const QVariant idDest = hasRecord ? TestaFattAcc.field(QStringLiteral("IdDest")).value() : QVariant();
    const db::QueryResult place = dm_.cnTarsello().query(
        QStringLiteral("SELECT Destinaz, DestInd, DestLoc, DestCAP, DestProv FROM DestCliente WHERE IdDest = ?"), {idDest});
    // The five edits follow the column order of the SELECT above; no matching place empties them
    // all.
    const QList<QLineEdit*> edits{Destinaz, DestInd, DestLoc, DestCAP, DestProv};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(place.isEmpty() ? QString() : place.rows.front().at(i).toString());
}

// Runs for each header shown: it refreshes the place list, the chosen place, the transport time
// and the pages. It enables XML deletion only when FA_NomeXML is not blank, and eliminaXmlClick
// checks that before acting.
void TFatture_Clienti::headerMoved()
{
    reloadPlaces();
    showPlace();
    showOreTrasp();
    followKind();
    ItemEliminaXml->setEnabled(!TestaFattAcc.isEmpty() && !TestaFattAcc.field(QStringLiteral("FA_NomeXML")).asString().trimmed().isEmpty());
}

void TFatture_Clienti::updateFooters()
{
    // The footers are reset first, so an empty dataset, or a new document that has no IdDoc yet,
    // shows zero totals.
    footers_ = {};
    if (TestaFattAcc.isActive() && !TestaFattAcc.isEmpty() && TestaFattAcc.state() != db::DatasetState::Insert)
        footers_ = clientInvoiceFooters(dm_.cnTarsello(), TestaFattAcc.field(QStringLiteral("IdDoc")).value());
    // The taxable and total amounts are also kept as doubles, next to the footer texts.
    TotImportoGriglia = footers_.taxable.toDouble();
    TotImportoTotaleGriglia = footers_.total.toDouble();
    Grid_RigheFattAcc->setFooterText(QStringLiteral("CosProd"), core::fmt::currency(footers_.taxable));
    Grid_RigheFattAcc->setFooterText(QStringLiteral("CosProdIvato"), core::fmt::currency(footers_.vat));
    Grid_RigheFattAcc->setFooterText(QStringLiteral("CosTot"), core::fmt::currency(footers_.total));
}

void TFatture_Clienti::focusColumn(const QString& field)
{
    const int column = Grid_RigheFattAcc->datasetModel()->columnOf(field);
    const int row = Grid_RigheFattAcc->datasetModel()->currentRow();
    // Does nothing when the grid has no such column or no current row.
    if (column < 0 || row < 0)
        return;
    Grid_RigheFattAcc->setCurrentIndex(Grid_RigheFattAcc->datasetModel()->index(row, column));
}

} // namespace invoicing

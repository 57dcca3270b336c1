// The commission-invoice window's events: the checks and questions of header and rows, the re-rating of
// the rows after a header save that changes their rates, what a row stores when it is saved (with the
// question at the contribution ceiling), the footers and the net to pay.

#include "invoicing/Fatture_ProvvU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "db/ErrorText.h"
#include "invoicing/InvoiceWindowParts.h"
#include "invoicing/InvoicingReminders.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/ReadOnlyLook.h"

#include <QtGui/QAction>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include <utility>

namespace invoicing {

namespace {

const QString kCancelled = QStringLiteral("Operazione annullata");

} // namespace

void TFatture_Provv::wireHeader()
{
    platform::Messages& messages = dm_.messages();
    DBNEdit->beforeAction = [this, &messages](widgets::DbNavigator::Button b) {
        return invoiceNavigatorAllows(messages, this, b, parts.rowsSelected(), TestaFattura, RigheFattura);
    };
    TestaFattura.onNewRecord = [this](db::Dataset& d) {
        const QDate today = dm_.clock().today();
        applyNewHeaderDefaults(d, dm_.cnTarsello(), today);
        number_ = headerNumber(d, commissionInvoices());
        IdMand->setFocus();
    };
    TestaFattura.beforeEdit = [this](db::Dataset& d) { number_ = headerNumber(d, commissionInvoices()); };
    TestaFattura.beforePost = [this, &messages](db::Dataset& d) {
        const bool isNew = d.state() == db::DatasetState::Insert;
        const HeaderFields fields = headerFields(d);
        const QString refusal = headerRefusal(dm_.cnTarsello(), fields, isNew);
        if (!refusal.isEmpty()) {
            showCheck(messages, this, refusal);
            throw db::Abort();
        }
        if (ceilingNotWatched(fields, dm_.clock().today().year()))
            showCheck(messages, this, ceilingNotWatchedText());
        // The rows' re-rating is made, its questions asked, before anything is written; it is written
        // with the header.
        reRating_ = {};
        if (!isNew) {
            const QVariant idFatt = d.field(QStringLiteral("IdFatt")).value();
            reRating_ = planReRating(dm_.cnTarsello(), idFatt, storedRateFlags(dm_.cnTarsello(), idFatt), rateFlags(d),
                                     invoiceParameters(dm_.cnTarsello()), dm_.clock().today().year(),
                                     [this](const QString& q) { return askCeiling(q); });
        }
    };
    // The plan goes with the save it was made for, never with a deletion.
    TestaFattura.whileWriting = [this](db::Dataset& d) {
        if (!d.isEditing())
            return;
        try {
            writeReRating(dm_.cnTarsello(), std::exchange(reRating_, {}));
        } catch (const db::Error& e) {
            refuseWriting(e, QStringLiteral("Il documento non è stato salvato: le sue righe non si sono potute ricalcolare."));
        }
    };
    // Only a number already used is reported as such; any other failure says what happened.
    TestaFattura.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        reRating_ = {};
        dm_.errorLog().append(error);
        messages.error(this, headerPostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    TestaFattura.afterPost = [this](db::Dataset&) {
        RigheFattura.requery();
        updateFooters();
        shell::showReminder(reminders::righeFattProvv(), dm_, this);
    };
    // The rows go with their header (the database's cascade), once the user confirms.
    TestaFattura.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione del documento n° \r\n< ") + d.field(QStringLiteral("NFatt")).asString()
                                        + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    connect(&TestaFattura, &db::Dataset::stateChanged, this, &TFatture_Provv::followStates);
    connect(&parts, &widgets::HeaderAndRows::headerShown, this, &TFatture_Provv::headerMoved);
    // Unticking "Pagata il " clears the date of payment.
    connect(&TestaFattura, &db::Dataset::recordChanged, this, [this](int fieldIndex) {
        if (!TestaFattura.isEditing() || fieldIndex != TestaFattura.fieldIndex(QStringLiteral("Flg_Evasa")))
            return;
        if (!TestaFattura.field(QStringLiteral("Flg_Evasa")).asBool())
            TestaFattura.field(QStringLiteral("Data_Evasa")).clear();
        followStates();
    });
}

void TFatture_Provv::wireRows()
{
    platform::Messages& messages = dm_.messages();
    RigheFattura.onNewRecord = [this](db::Dataset& d) {
        applyNewRowDefaults(d, rateFlags(TestaFattura), invoiceParameters(dm_.cnTarsello()));
        focusColumn(QStringLiteral("Desc_Fattura"));
    };
    RigheFattura.onCalcFields = [](db::Dataset& d) { calculateRowFields(d); };
    RigheFattura.beforeEdit = [this](db::Dataset& d) { rowBeforeEdit_ = rowValues(d); };
    RigheFattura.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = rowRefusal(d);
        if (!refusal.isEmpty()) {
            messages.warning(this, refusal);
            throw db::Abort();
        }
        saveRow(d);
    };
    // The row stays in edit as the user left it; the technical text goes to error.log.
    RigheFattura.onPostError = [this, &messages](db::Dataset& d, const db::Error& error) {
        storeRow(d, rowAsEntered_);
        messages.error(this, error);
        return db::PostErrorAction::Abort;
    };
    RigheFattura.whileWriting = [this](db::Dataset& d) { settleOtherRows(d); };
    RigheFattura.afterPost = [this](db::Dataset& d) { rowsChanged(d); };
    RigheFattura.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione della riga \r\n< ")
                                        + d.field(QStringLiteral("Desc_Fattura")).asString() + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    RigheFattura.afterDelete = [this](db::Dataset& d) { rowsChanged(d); };
    connect(&RigheFattura, &db::Dataset::stateChanged, this, &TFatture_Provv::followStates);
}

// What a row stores: its amounts, and its contribution within the ceiling of the principal's year where
// the row stands in its document, asking the user when the row goes past it; whether the contribution is
// the user's own is marked with it.
void TFatture_Provv::saveRow(db::Dataset& row)
{
    const bool isNew = row.state() == db::DatasetState::Insert;
    const CeilingContext context =
        rowCeilingContext(dm_.cnTarsello(), rateFlags(TestaFattura), invoiceParameters(dm_.cnTarsello()), dm_.clock().today().year(),
                          TestaFattura.field(QStringLiteral("IdFatt")).value(), isNew ? 0 : row.field(QStringLiteral("PrgRiga")).asInteger());
    rowAsEntered_ = rowValues(row);
    CommissionRow values = rowAsEntered_;
    rowChange_ = rowSaveChange(dm_.cnTarsello(), TestaFattura.field(QStringLiteral("IdFatt")).value(), rateFlags(TestaFattura),
                               dm_.clock().today().year(), isNew ? std::nullopt : std::optional(rowBeforeEdit_), values);
    storeRow(row, settleWithinCeiling(values, rowChange_, context, [this](const QString& q) { return askCeiling(q); }));
}

// While the row saved or deleted is written, the document's other rows are settled again in the same
// transaction: where that fails neither is written, and the user is told why (the technical text goes
// to error.log). A row saved unchanged moves nothing.
void TFatture_Provv::settleOtherRows(db::Dataset& rows)
{
    const bool saving = rows.isEditing();
    if (saving && rowChange_ == RowChange::Unchanged)
        return;
    try {
        settleDocumentAgain(dm_.cnTarsello(), TestaFattura.field(QStringLiteral("IdFatt")).value(), rateFlags(TestaFattura),
                            invoiceParameters(dm_.cnTarsello()), dm_.clock().today().year(),
                            saving ? rows.field(QStringLiteral("PrgRiga")).asInteger() : 0);
    } catch (const db::Error& e) {
        refuseWriting(e, (saving ? QStringLiteral("La riga non è stata salvata") : QStringLiteral("La riga non è stata cancellata"))
                             + QStringLiteral(": il contributo Enasarco delle altre righe del documento non si è potuto ricalcolare."));
    }
}

// What goes with a record failed to be written: the technical text goes to error.log, and the record
// is refused with `what` and the cause in the user's words.
void TFatture_Provv::refuseWriting(const db::Error& error, const QString& what)
{
    const db::ErrorText text = db::describeError(error);
    if (!text.technical.isEmpty())
        dm_.errorLog().append(error, text.technical);
    throw db::Error(what + QStringLiteral("\r\n") + text.message);
}

// After a row was saved or deleted the rows are read again in place and the footers follow.
void TFatture_Provv::rowsChanged(db::Dataset& rows)
{
    rows.requery();
    updateFooters();
}

bool TFatture_Provv::askCeiling(const QString& question)
{
    platform::Message m;
    m.icon = platform::MessageIcon::Question;
    m.buttons = platform::MessageButtons::YesNo;
    m.text = question;
    return dm_.messages().show(this, m) == platform::MessageAnswer::Yes;
}

// Editing the header disables the rows, and editing a row the header; the number is written only for
// a new document, and looks so; the date of payment only with its tick.
void TFatture_Provv::followStates()
{
    Grid_RigheFattura->setEnabled(!TestaFattura.isEditing());
    Grp_Testata->setEnabled(!RigheFattura.isEditing());
    const bool numberFixed = TestaFattura.state() != db::DatasetState::Insert;
    NFatt->setReadOnly(numberFixed);
    widgets::showReadOnly(NFatt, numberFixed);
    const bool paid = TestaFattura.isActive() && !TestaFattura.isEmpty() && TestaFattura.field(QStringLiteral("Flg_Evasa")).asBool();
    Data_Evasa->setEnabled(TestaFattura.isEditing() && paid);
}

void TFatture_Provv::headerMoved()
{
    ItemEliminaXml->setEnabled(!TestaFattura.isEmpty() && !TestaFattura.field(QStringLiteral("FA_NomeXML")).asString().trimmed().isEmpty());
}

void TFatture_Provv::updateFooters()
{
    InvoiceTotals totals;
    if (TestaFattura.isActive() && !TestaFattura.isEmpty() && TestaFattura.state() != db::DatasetState::Insert)
        totals = invoiceTotals(dm_.cnTarsello(), TestaFattura.field(QStringLiteral("IdFatt")).value());
    TotImponibileGriglia = totals.imponibile.toDouble();
    TotImportoIvatoGriglia = totals.ivato.toDouble();
    TotEnasarcoGriglia = totals.enasarco.toDouble();
    TotRitenutaGriglia = totals.ritenuta.toDouble();
    Grid_RigheFattura->setFooterText(QStringLiteral("Importo"), core::fmt::currency(totals.imponibile));
    Grid_RigheFattura->setFooterText(QStringLiteral("ImportoIvato"), core::fmt::currency(totals.ivato));
    Grid_RigheFattura->setFooterText(QStringLiteral("I_Enasarco"), core::fmt::currency(totals.enasarco));
    Grid_RigheFattura->setFooterText(QStringLiteral("I_Ritenuta"), core::fmt::currency(totals.ritenuta));
    NettoaPagare();
}

void TFatture_Provv::NettoaPagare()
{
    const core::Money net = core::Money::fromDouble(TotImportoIvatoGriglia) - core::Money::fromDouble(TotEnasarcoGriglia)
                            - core::Money::fromDouble(TotRitenutaGriglia);
    NettoPagare_FE = net.toDouble();
    NettoPagare->setText(core::fmt::currency(net));
}

void TFatture_Provv::focusColumn(const QString& field)
{
    const int column = Grid_RigheFattura->datasetModel()->columnOf(field);
    const int row = Grid_RigheFattura->datasetModel()->currentRow();
    if (column < 0 || row < 0)
        return;
    Grid_RigheFattura->setCurrentIndex(Grid_RigheFattura->datasetModel()->index(row, column));
}

} // namespace invoicing

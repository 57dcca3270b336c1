// The velina window's events: the checks and the questions of header and rows, what a row stores when
// it is saved, the commission click, the VAT choice, the column skipping, the guard of the sub-agent,
// the footers and the question whether the whole velina is paid.

#include "commissions/Gest_VelineU.h"

#include "app/DM_TarselloU.h"
#include "commissions/VelinaReminders.h"
#include "commissions/VelinaRules.h"
#include "core/ErrorLog.h"
#include "db/ErrorText.h"
#include "db/NoSubAgent.h"
#include "core/Format.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>

namespace commissions {

namespace {

const QString kCancelled = QStringLiteral("Operazione annullata");
const QString kSubAgentKept = QStringLiteral("Ci sono documenti già inseriti. Impossibile cambiare SubAgente.");

// A failed header check: its message with the question icon, as the velina window shows them.
void showCheck(platform::Messages& messages, QWidget* owner, const QString& text)
{
    platform::Message m;
    m.icon = platform::MessageIcon::Question;
    m.text = text;
    messages.show(owner, m);
}

QString footer(core::Money sum)
{
    return core::fmt::currency(sum.roundedHalfAwayFromZero(2));
}

} // namespace

void TGest_Veline::wireHeader()
{
    platform::Messages& messages = dm_.messages();
    DBNEdit->beforeAction = [this, &messages](widgets::DbNavigator::Button b) {
        if (b != widgets::DbNavigator::Insert)
            return true;
        if (!parts.rowsSelected()) {
            // A new velina must stay in view: the filter goes first.
            if (filter_.active())
                rimuoviFiltro();
            return true;
        }
        if (TestaVeline.isEmpty()) {
            messages.warning(this, QStringLiteral("Registrare prima i dati della velina nella parte superiore."));
            return false;
        }
        return true;
    };
    TestaVeline.onNewRecord = [this](db::Dataset& d) {
        applyNewHeaderDefaults(d, dm_.clock().today());
        IdMand->setFocus();
    };
    TestaVeline.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = headerRefusal(dm_.cnTarsello(), headerFields(d), d.state() == db::DatasetState::Insert);
        if (refusal.isEmpty())
            return;
        showCheck(messages, this, refusal);
        throw db::Abort();
    };
    // Only a number already used is reported as such; any other failure says what happened.
    TestaVeline.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        messages.error(this, headerPostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    // The reminder follows the user's own "Conferma" of a header, not the "Saldato" that a paid row sets.
    TestaVeline.afterPost = [this](db::Dataset&) {
        if (!settling_)
            shell::showReminder(reminders::righeVelina(), dm_, this);
    };
    // The rows go with their header (the database's cascade), once the user confirms.
    TestaVeline.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione del documento n° \r\n< ")
                                        + d.field(QStringLiteral("NumVelina")).asString()
                                        + QStringLiteral(" > ?\r\nEventualmente ricordarsi di aggiornare la contabilizzazione \r\n"
                                                         "come velina nell'ordine/i di riferimento.")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    connect(&TestaVeline, &db::Dataset::stateChanged, this, &TGest_Veline::followStates);
    connect(&parts, &widgets::HeaderAndRows::headerShown, this, &TGest_Veline::headerMoved);
    connect(IdCli, &widgets::DbLookupCombo::keyChosen, this, &TGest_Veline::clientChosen);
    connect(CodSubAge, &widgets::DbLookupCombo::keyChosen, this, &TGest_Veline::subAgentChosen);
}

void TGest_Veline::wireRows()
{
    platform::Messages& messages = dm_.messages();
    RigheVelina.onNewRecord = [this](db::Dataset& d) {
        applyNewRowDefaults(d, TestaVeline.field(QStringLiteral("DataVelina")).value(), d.recordCount(), dm_.random());
        focusColumn(QStringLiteral("DescrVelina"));
    };
    RigheVelina.onCalcFields = [this](db::Dataset& d) { calculateRowFields(d, automaticVat()); };
    RigheVelina.beforePost = [this, &messages](db::Dataset& d) {
        const bool automatic = automaticVat();
        const QString refusal = rowRefusal(d, automatic);
        if (!refusal.isEmpty()) {
            messages.warning(this, refusal);
            throw db::Abort();
        }
        settleRowOnSave(d, automatic, rates_);
    };
    RigheVelina.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        messages.error(this, db::describeError(error).message);
        return db::PostErrorAction::Abort;
    };
    RigheVelina.afterPost = [this](db::Dataset&) { askAllPaid(); };
    RigheVelina.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione della riga \r\n< ")
                                        + d.field(QStringLiteral("DescrVelina")).asString() + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    RigheVelina.afterDelete = [this](db::Dataset& d) {
        d.requery();
        updateFooters();
    };
    connect(&RigheVelina, &db::Dataset::stateChanged, this, &TGest_Veline::followStates);
    connect(&RigheVelina, &db::Dataset::recordChanged, this, [this](int fieldIndex) {
        if (fieldIndex >= 0 && fieldIndex == RigheVelina.fieldIndex(QStringLiteral("AliIva")))
            vatChosen();
    });
    connect(Grid_RigheVelina->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    cellEntered(current.row(), current.column());
            });
    connect(Grid_RigheVelina, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        if (field == QStringLiteral("ProvvVel"))
            calcoloProvvigione();
    });
}

// Editing the header disables the rows, and editing a row the header.
void TGest_Veline::followStates()
{
    Grid_RigheVelina->setEnabled(!TestaVeline.isEditing());
    Grp_Testata->setEnabled(!RigheVelina.isEditing());
}

// Another velina (or the same one saved or restored): its rates and its columns.
void TGest_Veline::headerMoved()
{
    rates_ = TestaVeline.isEmpty()
                 ? CommissionRates{}
                 : commissionRates(dm_.cnTarsello(), TestaVeline.field(QStringLiteral("IdMand")).value(),
                                   TestaVeline.field(QStringLiteral("CodSubAge")).value());
    applyColumns();
}

void TGest_Veline::updateFooters()
{
    VelinaTotals totals;
    if (TestaVeline.isActive() && !TestaVeline.isEmpty() && TestaVeline.state() != db::DatasetState::Insert)
        totals = velinaTotals(dm_.cnTarsello(), TestaVeline.field(QStringLiteral("IdVelina")).value());
    Grid_RigheVelina->setFooterText(QStringLiteral("ImpVelTot"), footer(totals.impVelTot));
    Grid_RigheVelina->setFooterText(QStringLiteral("ProvvVel"), footer(totals.provvVel));
    Grid_RigheVelina->setFooterText(QStringLiteral("ImpVelSaldato"), footer(totals.impVelSaldato));
}

// While a row is edited the computed columns are passed over, and the commission explains its click.
void TGest_Veline::cellEntered(int row, int column)
{
    if (moving_ || !RigheVelina.isEditing())
        return;
    const widgets::DatasetModel* model = Grid_RigheVelina->datasetModel();
    const QString field = model->column(column).field;
    if (field == QStringLiteral("TotSCFin") || (field == QStringLiteral("ImpVelTot") && automaticVat())) {
        int next = column;
        do
            next = (next + 1) % model->columnCount();
        while (Grid_RigheVelina->isColumnHidden(next) && next != column);
        Grid_RigheVelina->setCurrentIndex(model->index(row, next));
        return;
    }
    if (field == QStringLiteral("ProvvVel"))
        shell::showReminder(reminders::calcProv(), dm_, this);
}

void TGest_Veline::focusColumn(const QString& field)
{
    const int column = Grid_RigheVelina->datasetModel()->columnOf(field);
    const int row = Grid_RigheVelina->datasetModel()->currentRow();
    if (column < 0 || row < 0)
        return;
    moving_ = field == QStringLiteral("DescrVelina");
    Grid_RigheVelina->setCurrentIndex(Grid_RigheVelina->datasetModel()->index(row, column));
    moving_ = false;
}

void TGest_Veline::calcoloProvvigione()
{
    if (!automaticVat() || !RigheVelina.isEditing())
        return;
    focusColumn(QStringLiteral("DescrVelina"));
    const CommissionInput input = commissionInput(RigheVelina);
    const std::optional<CommissionShares> shares = calcoloProvvigioneVelina(input, rates_);
    if (!shares) {
        dm_.messages().warning(this, commissionRefusal(input));
        return;
    }
    applyCommission(RigheVelina, *shares);
}

void TGest_Veline::vatChosen()
{
    if (!RigheVelina.isEditing() || !automaticVat())
        return;
    applyVatChoice(RigheVelina);
    focusColumn(QStringLiteral("ImpVelTot"));
}

// The chosen client's sub-agent comes with it, unless the velina already has rows: their shares were
// split for the sub-agent it has, so the header is restored as the sub-agent's own choice does.
void TGest_Veline::clientChosen()
{
    if (!TestaVeline.isEditing())
        return;
    QVariant code = dm_.cnTarsello().scalar(QStringLiteral("SELECT CodSubAge FROM Cliente WHERE IdCliente = ?"),
                                            {TestaVeline.field(QStringLiteral("IdCli")).value()});
    if (db::isNoSubAgent(code))
        code = QVariant();
    if (TestaVeline.state() == db::DatasetState::Edit
        && subAgentChangeRefused(dm_.cnTarsello(), TestaVeline.field(QStringLiteral("IdVelina")).value(), code)) {
        dm_.messages().warning(this, kSubAgentKept);
        TestaVeline.cancel();
        return;
    }
    TestaVeline.field(QStringLiteral("CodSubAge")).setValue(code);
}

void TGest_Veline::subAgentChosen()
{
    if (TestaVeline.state() != db::DatasetState::Edit
        || !velinaHasRows(dm_.cnTarsello(), TestaVeline.field(QStringLiteral("IdVelina")).value()))
        return;
    dm_.messages().warning(this, kSubAgentKept);
    TestaVeline.cancel();
}

// After a row is saved: the rows and footers as stored, and when everything is paid the offer to mark
// the whole velina paid.
void TGest_Veline::askAllPaid()
{
    RigheVelina.requery();
    updateFooters();
    const VelinaTotals totals = velinaTotals(dm_.cnTarsello(), TestaVeline.field(QStringLiteral("IdVelina")).value());
    if (asksAllPaid(totals, TestaVeline.field(QStringLiteral("FlagSaldata")).asBool())
        && dm_.messages().question(this, QStringLiteral("Tutti gli importi risultano saldati, si vuole impostare lo stato\r\n"
                                                        "generale del documento come \"Saldato\" ?"))) {
        if (TestaVeline.edit()) {
            TestaVeline.field(QStringLiteral("FlagSaldata")).setValue(true);
            settling_ = true;
            try {
                TestaVeline.post();
            } catch (const db::Error& e) {
                TestaVeline.cancel();
                dm_.messages().standardError(this, e);
            }
            settling_ = false;
        }
    }
    focusColumn(QStringLiteral("DescrVelina"));
}

} // namespace commissions

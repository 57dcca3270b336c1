/*
 * Implements the invoice rules on the tables TestaFattura, RigheFattura, ParametriGenerali and
 * NoteEnasarcoDaRicalcolare, and leaves the amounts to CommissionAmounts (settleInOrder,
 * settleAgain, settleWithinCeiling, ceilingResidual). keyedRows loads a document's rows in PrgRiga
 * order with their keys, and toSettle drops the typed marks that do not hold on a note awaiting
 * its settling as a whole. The save paths share one order. First ceilingContext measures the
 * principal's year without the document, then the rows are settled one by one, each against the
 * context that the earlier rows moved. Writes run in a db::Transaction, and the whole-settling
 * mark is deleted in the same transaction as the rows. planReRating only computes, and
 * writeReRating writes its plan.
 */
#include "invoicing/CommissionInvoiceRules.h"

#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "invoicing/DocumentNumbering.h"
#include "invoicing/HeaderValues.h"

#include <limits>

namespace invoicing {

namespace {

core::Money money(db::Dataset& d, const char* field)
{
    return d.field(QString::fromUtf8(field)).asMoney();
}

// Keeps each row's PrgRiga beside its values, so that a settled vector, which has the same
// indexes, can be written back row by row.
struct KeyedRow {
    qint64 prgRiga = 0;
    CommissionRow row;
};

// The stored rows of a document, in order, with their keys.
std::vector<KeyedRow> keyedRows(db::Database& db, const QVariant& idFatt)
{
    // The PrgRiga order is the order of entry that settleInOrder relies on; callers also match
    // settled[i] to keyed[i] by this index.
    const db::QueryResult r = db.query(QStringLiteral("SELECT PrgRiga, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                                                      "ImportoIvato, Flg_EnasarcoDigitato FROM RigheFattura WHERE IdFatt = ? ORDER BY PrgRiga"),
                                       {idFatt});
    std::vector<KeyedRow> rows;
    for (const QVariantList& v : r.rows) {
        KeyedRow k;
        k.prgRiga = v.at(0).toLongLong();
        k.row.importo = core::Money::fromDb(v.at(1));
        k.row.iva = v.at(2).toDouble();
        k.row.pEnasarco = v.at(3).toDouble();
        // A NULL contribution leaves the optional empty, so that "not computed yet" stays distinct
        // from 0.00; storeRow writes an empty one back as NULL.
        if (!v.at(4).isNull())
            k.row.iEnasarco = core::Money::fromDb(v.at(4));
        k.row.pRitenuta = v.at(5).toDouble();
        k.row.iRitenuta = core::Money::fromDb(v.at(6));
        k.row.importoIvato = core::Money::fromDb(v.at(7));
        k.row.typed = v.at(8).toInt() != 0;
        rows.push_back(k);
    }
    return rows;
}

// The rows of a document as they are settled: where the document awaits its settling as a whole, the
// typed marks an upgrade left on its rows do not hold, but on the row `saved` (its PrgRiga), which was
// just saved with its own.
CommissionRow toSettle(const KeyedRow& stored, bool whole, qint64 saved = 0)
{
    CommissionRow row = stored.row;
    // With typed=true and row 3: whole=false keeps the mark; whole=true with saved=3 keeps it;
    // whole=true with saved=0 drops it.
    row.typed = row.typed && (!whole || stored.prgRiga == saved);
    return row;
}

void forgetWholeSettling(db::Database& db, const QVariant& idFatt)
{
    // Callers run this inside their own transaction, so the mark goes only if the rows' writes
    // commit.
    db.exec(QStringLiteral("DELETE FROM NoteEnasarcoDaRicalcolare WHERE IdFatt = ?"), {idFatt});
}

// The principal's competence year without the document `exceptDocument`: T from the documents entered
// before `baseBefore` (their IdFatt below it), C from all of them.
YearlyEnasarco yearSums(db::Database& db, const QVariant& idMand, int annoCompet, qint64 exceptDocument, qint64 baseBefore)
{
    // Credit notes count negatively; trim and upper let a stored " n" count as a credit note too.
    const QString sign = QStringLiteral("(CASE WHEN upper(trim(TestaFattura.TipoDoc)) = 'N' THEN -1 ELSE 1 END)");
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT Sum(CASE WHEN TestaFattura.IdFatt < ? THEN %1 * RigheFattura.Importo ELSE 0 END), "
                       "Sum(%1 * RigheFattura.I_Enasarco) "
                       "FROM TestaFattura INNER JOIN RigheFattura ON TestaFattura.IdFatt = RigheFattura.IdFatt "
                       "WHERE TestaFattura.IdMand = ? AND TestaFattura.AnnoCompet = ? AND upper(trim(TestaFattura.TipoDoc)) IN ('F', 'D', 'N') "
                       "AND TestaFattura.IdFatt <> ?")
            .arg(sign),
        {baseBefore, idMand, annoCompet, exceptDocument});
    if (r.isEmpty())
        return {};
    const QVariantList& v = r.rows.front();
    return {core::Money::fromDb(v.at(0)), core::Money::fromDb(v.at(1))};
}

} // namespace

InvoiceParameters invoiceParameters(db::Database& db)
{
    const db::QueryResult r =
        db.query(QStringLiteral("SELECT Perc_Enasarco, Perc_Ritenuta, Massimale_Enas FROM ParametriGenerali ORDER BY rowid LIMIT 1"));
    if (r.isEmpty())
        return {};
    const QVariantList& v = r.rows.front();
    return {v.at(0).toDouble(), v.at(1).toDouble(), core::Money::fromDb(v.at(2))};
}

YearlyEnasarco yearlyEnasarco(db::Database& db, const QVariant& idMand, int annoCompet, qint64 exceptDocument)
{
    // With the largest qint64 as the bound, T covers every document of the year, just as C does.
    return yearSums(db, idMand, annoCompet, exceptDocument, std::numeric_limits<qint64>::max());
}

YearlyEnasarco yearBeforeDocument(db::Database& db, const QVariant& idMand, int annoCompet, qint64 idFatt)
{
    // For document 42, T comes from IdFatt < 42 and C from all but 42. An unsaved document (0) is
    // placed after all of them.
    return yearSums(db, idMand, annoCompet, idFatt, idFatt > 0 ? idFatt : std::numeric_limits<qint64>::max());
}

core::Money enasarcoResidual(db::Database& db, const QVariant& idMand, int annoCompet, const InvoiceParameters& parameters)
{
    // No document is left out: the residual is measured against the whole stored year.
    const YearlyEnasarco year = yearlyEnasarco(db, idMand, annoCompet);
    CeilingContext context;
    context.massimale = parameters.massimaleEnas;
    context.rate = parameters.percEnasarco;
    context.yearlyBase = year.base;
    context.yearlyContributions = year.contributions;
    return ceilingResidual(context, parameters.percEnasarco);
}

void applyNewHeaderDefaults(db::Dataset& header, db::Database& db, const QDate& today)
{
    header.field(QStringLiteral("DataFatt")).setValue(today);
    // The number is taken in today's year, matching the DataFatt set just above.
    header.field(QStringLiteral("NFatt")).setValue(nextDocumentNumber(db, commissionInvoices(), today));
    header.field(QStringLiteral("Flg_Evasa")).setValue(false);
    header.field(QStringLiteral("Flg_Ritenuta")).setValue(false);
    header.field(QStringLiteral("Flg_Enasarco")).setValue(false);
    header.field(QStringLiteral("TipoDoc")).setValue(QStringLiteral("F"));
    // Series is set to an empty string, not NULL, which is also how documentNumberFree compares a
    // missing series after Coalesce.
    header.field(QStringLiteral("Numerazione")).setValue(QString());
    header.field(QStringLiteral("AnnoCompet")).setValue(today.year());
}

HeaderFields headerFields(db::Dataset& header)
{
    return {header.field(QStringLiteral("IdMand")).value(),       header.field(QStringLiteral("NFatt")).value(),
            header.field(QStringLiteral("DataFatt")).value(),     header.field(QStringLiteral("Pagamento")).value(),
            header.field(QStringLiteral("AnnoCompet")).value(),   header.field(QStringLiteral("Numerazione")).asString()};
}

QString headerRefusal(db::Database& db, const HeaderFields& header, bool isNew)
{
    // The checks run in order and the first failure is returned, so a missing principal hides
    // every later problem.
    if (keyMissing(header.idMand))
        return QStringLiteral("Mancano i dati della ditta.");
    if (keyMissing(header.nFatt))
        return QStringLiteral("Manca il numero documento.");
    const QDate date = headerDate(header.dataFatt);
    if (!core::isRecordDate(date))
        return QStringLiteral("Manca la data documento.");
    if (valueMissing(header.pagamento))
        return QStringLiteral("Indicare il tipo pagamento.");
    if (keyMissing(header.annoCompet))
        return QStringLiteral("Indicare anno di competenza.");
    // The duplicate check runs only for new headers, on the number, the trimmed series and the
    // calendar year of DataFatt.
    if (isNew && !documentNumberFree(db, commissionInvoices(), header.nFatt.toLongLong(), header.numerazione, date))
        return QStringLiteral("Numero Fattura già utilizzato nell'anno in corso.");
    return {};
}

bool ceilingNotWatched(const HeaderFields& header, int currentYear)
{
    return !ceilingWatched(header.annoCompet.toInt(), currentYear);
}

QString ceilingNotWatchedText()
{
    // The \r\n pairs are the message's own line breaks.
    return QStringLiteral("Se anno competenza è diverso\r\nda anno in corso, non\r\nviene eseguito alcun controllo su\r\nMassimale Enasarco.");
}

QString headerPostErrorMessage(const db::Error& error)
{
    // Only a uniqueness violation gets the duplicate-number text; every other error keeps
    // describeError's message.
    if (db::isUniqueViolation(error))
        return QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente.");
    return db::describeError(error).message;
}

RateFlags rateFlags(db::Dataset& header)
{
    return {header.field(QStringLiteral("Flg_Enasarco")).asBool(), header.field(QStringLiteral("Flg_Ritenuta")).asBool(),
            int(header.field(QStringLiteral("AnnoCompet")).asInteger()), header.field(QStringLiteral("TipoDoc")).asString(),
            header.field(QStringLiteral("IdMand")).asInteger()};
}

RateFlags storedRateFlags(db::Database& db, const QVariant& idFatt)
{
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT Flg_Enasarco, Flg_Ritenuta, AnnoCompet, TipoDoc, IdMand FROM TestaFattura WHERE IdFatt = ?"), {idFatt});
    if (r.isEmpty())
        return {};
    const QVariantList& v = r.rows.front();
    return {v.at(0).toInt() != 0, v.at(1).toInt() != 0, v.at(2).toInt(), v.at(3).toString(), v.at(4).toLongLong()};
}

CeilingContext ceilingContext(db::Database& db, const RateFlags& header, const InvoiceParameters& parameters, int currentYear,
                              qint64 document)
{
    CeilingContext context;
    context.currentCompetenceYear = ceilingWatched(header.annoCompet, currentYear);
    context.role = ceilingRole(header.tipoDoc);
    context.massimale = parameters.massimaleEnas;
    context.rate = parameters.percEnasarco;
    // Another competence year is read too: a refund there never passes what the year holds.
    if (context.role != CeilingRole::None) {
        const YearlyEnasarco year = yearBeforeDocument(db, header.idMand, header.annoCompet, document);
        context.yearlyBase = year.base;
        context.yearlyContributions = year.contributions;
    }
    return context;
}

bool awaitsWholeSettling(db::Database& db, const QVariant& idFatt, const RateFlags& header, int currentYear)
{
    // Only a credit note of the watched current year can await its settling as a whole; any other
    // case returns before the query.
    if (ceilingRole(header.tipoDoc) != CeilingRole::Refunds || !ceilingWatched(header.annoCompet, currentYear))
        return false;
    return db.scalar(QStringLiteral("SELECT count(*) FROM NoteEnasarcoDaRicalcolare WHERE IdFatt = ?"), {idFatt}).toInt() > 0;
}

RowChange rowSaveChange(db::Database& db, const QVariant& idFatt, const RateFlags& header, int currentYear,
                        const std::optional<CommissionRow>& stored, CommissionRow& now)
{
    if (!stored) {
        // A new row has no earlier state, so its mark is decided against an empty CommissionRow.
        now.typed = typedByUser(RowChange::New, {}, now);
        return RowChange::New;
    }
    const bool whole = awaitsWholeSettling(db, idFatt, header, currentYear);
    CommissionRow before = *stored;
    // The upgrade's typed mark is ignored on a note awaiting whole settling, so the comparison
    // sees the row as computed.
    before.typed = before.typed && !whole;
    RowChange change = rowChange(before, now);
    // Forcing Changed makes even an untouched save on such a note go through settling.
    if (whole && change == RowChange::Unchanged)
        change = RowChange::Changed;
    now.typed = typedByUser(change, before, now);
    return change;
}

CeilingContext rowCeilingContext(db::Database& db, const RateFlags& header, const InvoiceParameters& parameters, int currentYear,
                                 const QVariant& idFatt, qint64 prgRiga)
{
    CeilingContext context = ceilingContext(db, header, parameters, currentYear, idFatt.toLongLong());
    std::vector<CommissionRow> before;
    const bool whole = awaitsWholeSettling(db, idFatt, header, currentYear);
    for (const KeyedRow& k : keyedRows(db, idFatt)) {
        // With prgRiga 0 every stored row counts. With prgRiga 5 and rows 2, 5 and 7, only row 2
        // counts.
        if (prgRiga == 0 || k.prgRiga < prgRiga)
            before.push_back(toSettle(k, whole));
    }
    // The settled rows are discarded; only the context they advanced is returned.
    settleInOrder(before, context, [](size_t, const CommissionRow& row, const CeilingContext& year) { return settleAgain(row, year); });
    return context;
}

int settleDocumentAgain(db::Database& db, const QVariant& idFatt, const RateFlags& header, const InvoiceParameters& parameters,
                        int currentYear, qint64 savedRow)
{
    const bool whole = awaitsWholeSettling(db, idFatt, header, currentYear);
    const std::vector<KeyedRow> keyed = keyedRows(db, idFatt);
    std::vector<CommissionRow> rows;
    for (const KeyedRow& k : keyed)
        rows.push_back(toSettle(k, whole, savedRow));
    CeilingContext year = ceilingContext(db, header, parameters, currentYear, idFatt.toLongLong());
    // The saved row passes through as it was saved, yet settleInOrder still adds it to the running
    // year for the rows after it.
    const RowSettler again = [&keyed, savedRow](size_t i, const CommissionRow& row, const CeilingContext& before) {
        return keyed[i].prgRiga == savedRow ? row : settleAgain(row, before);
    };
    const std::vector<CommissionRow> settled = settleInOrder(rows, year, again);
    int written = 0;
    // Reading and settling happen before the transaction opens; only the mark's deletion and the
    // updates are inside it.
    db::Transaction tx(db);
    if (whole)
        forgetWholeSettling(db, idFatt);
    for (size_t i = 0; i < settled.size(); ++i) {
        // Rows whose contribution and mark are both unchanged are not written and not counted.
        if (settled[i].iEnasarco == keyed[i].row.iEnasarco && settled[i].typed == keyed[i].row.typed)
            continue;
        // An empty contribution is written as a default core::Money, not as NULL.
        db.exec(QStringLiteral("UPDATE RigheFattura SET I_Enasarco = ?, Flg_EnasarcoDigitato = ? WHERE PrgRiga = ?"),
                {settled[i].iEnasarco.value_or(core::Money()).toDb(), settled[i].typed, keyed[i].prgRiga});
        ++written;
    }
    tx.commit();
    return written;
}

ReRating planReRating(db::Database& db, const QVariant& idFatt, const RateFlags& before, const RateFlags& after,
                      const InvoiceParameters& parameters, int currentYear, const CeilingAsk& ask)
{
    const bool whole = awaitsWholeSettling(db, idFatt, after, currentYear);
    // With identical flags and no pending whole settling, the plan is empty and writeReRating
    // writes nothing.
    if (before == after && !whole)
        return {};
    // A change of the withholding flag alone does not move the rows against the ceiling.
    const bool ceilingMoved = before.enasarco != after.enasarco || before.annoCompet != after.annoCompet
                              || ceilingRole(before.tipoDoc) != ceilingRole(after.tipoDoc) || before.idMand != after.idMand;
    const std::vector<KeyedRow> rows = keyedRows(db, idFatt);
    std::vector<CommissionRow> rated;
    for (const KeyedRow& stored : rows) {
        CommissionRow row = toSettle(stored, whole);
        // Turning a flag on gives the current parameter rate, and turning it off gives 0; an
        // unchanged flag keeps each row's own rate.
        if (before.enasarco != after.enasarco)
            row.pEnasarco = after.enasarco ? parameters.percEnasarco : 0;
        if (before.ritenuta != after.ritenuta)
            row.pRitenuta = after.ritenuta ? parameters.percRitenuta : 0;
        row.typed = row.typed && !ceilingMoved;
        rated.push_back(row);
    }
    // Every row through the ceiling, computed: where the flags that place the rows changed, or where the
    // note awaits its settling as a whole.
    const bool computed = ceilingMoved || whole;
    // As if the rows were entered again one by one, in their order: each against the year measured for
    // this document, plus the rows of it already re-rated.
    CeilingContext context = ceilingContext(db, after, parameters, currentYear, idFatt.toLongLong());
    const RowSettler settle = [&](size_t i, const CommissionRow& row, const CeilingContext& year) {
        // When not computed, each row's change is measured between its stored values and its
        // re-rated ones, so only the rows whose rates moved count as changed.
        return settleWithinCeiling(row, computed ? RowChange::Changed : rowChange(rows[i].row, row), year, ask);
    };
    const std::vector<CommissionRow> settled = settleInOrder(rated, context, settle);
    ReRating plan;
    // settledWhole is set whenever every row was computed, including a ceiling move on a note with
    // no mark, where the deletion then removes nothing.
    if (computed)
        plan.settledWhole = idFatt;
    for (size_t i = 0; i < settled.size(); ++i)
        plan.rows.push_back({rows[i].prgRiga, settled[i]});
    return plan;
}

int writeReRating(db::Database& db, const ReRating& plan)
{
    db::Transaction tx(db);
    if (plan.settledWhole.isValid())
        forgetWholeSettling(db, plan.settledWhole);
    for (const auto& [prgRiga, r] : plan.rows) {
        // Every field is rewritten, Importo included, because an answer at the ceiling may have
        // cut the amount.
        db.exec(QStringLiteral("UPDATE RigheFattura SET Importo = ?, P_Enasarco = ?, I_Enasarco = ?, P_Ritenuta = ?, I_Ritenuta = ?, "
                               "ImportoIvato = ?, Flg_EnasarcoDigitato = ? WHERE PrgRiga = ?"),
                {r.importo.toDb(), r.pEnasarco, r.iEnasarco.value_or(core::Money()).toDb(), r.pRitenuta, r.iRitenuta.toDb(),
                 r.importoIvato.toDb(), r.typed, prgRiga});
    }
    tx.commit();
    // The count is the number of rows in the plan, whether or not a row's values differ from what
    // was stored.
    return int(plan.rows.size());
}

void applyNewRowDefaults(db::Dataset& row, const RateFlags& header, const InvoiceParameters& parameters)
{
    // Only the rates are set; I_Enasarco stays as the dataset holds it until the row is settled.
    row.field(QStringLiteral("P_Ritenuta")).setValue(header.ritenuta ? parameters.percRitenuta : 0.0);
    row.field(QStringLiteral("P_Enasarco")).setValue(header.enasarco ? parameters.percEnasarco : 0.0);
}

QString rowRefusal(db::Dataset& row)
{
    if (valueMissing(row.field(QStringLiteral("Desc_Fattura")).value()))
        return QStringLiteral("Manca descrizione.");
    // A zero amount passes this check; only a NULL Importo is refused.
    if (row.field(QStringLiteral("Importo")).isNull())
        return QStringLiteral("Manca Importo.");
    if (row.field(QStringLiteral("Iva")).isNull())
        return QStringLiteral("Manca Iva.");
    return {};
}

CommissionRow rowValues(db::Dataset& row)
{
    CommissionRow r;
    r.importo = money(row, "Importo");
    r.iva = row.field(QStringLiteral("Iva")).asDouble();
    r.pEnasarco = row.field(QStringLiteral("P_Enasarco")).asDouble();
    if (!row.field(QStringLiteral("I_Enasarco")).isNull())
        r.iEnasarco = money(row, "I_Enasarco");
    r.pRitenuta = row.field(QStringLiteral("P_Ritenuta")).asDouble();
    r.iRitenuta = money(row, "I_Ritenuta");
    r.importoIvato = money(row, "ImportoIvato");
    r.typed = row.field(QStringLiteral("Flg_EnasarcoDigitato")).asBool();
    return r;
}

void storeRow(db::Dataset& row, const CommissionRow& values)
{
    row.field(QStringLiteral("Importo")).setValue(values.importo.toDb());
    row.field(QStringLiteral("P_Enasarco")).setValue(values.pEnasarco);
    row.field(QStringLiteral("I_Enasarco")).setValue(values.iEnasarco ? values.iEnasarco->toDb() : QVariant());
    row.field(QStringLiteral("P_Ritenuta")).setValue(values.pRitenuta);
    row.field(QStringLiteral("I_Ritenuta")).setValue(values.iRitenuta.toDb());
    row.field(QStringLiteral("ImportoIvato")).setValue(values.importoIvato.toDb());
    row.field(QStringLiteral("Flg_EnasarcoDigitato")).setValue(values.typed);
}

void calculateRowFields(db::Dataset& row)
{
    const core::Money importo = money(row, "Importo");
    row.field(QStringLiteral("TIvato")).setValue(amountWithVat(importo, row.field(QStringLiteral("Iva")).asDouble(), true).toDb());
    // TRit is computed from Importo and the row's P_Ritenuta, whatever I_Ritenuta holds.
    row.field(QStringLiteral("TRit")).setValue(withholdingOf(importo, row.field(QStringLiteral("P_Ritenuta")).asDouble()).toDb());
}

std::vector<CommissionRow> storedRows(db::Database& db, const QVariant& idFatt)
{
    std::vector<CommissionRow> rows;
    for (const KeyedRow& r : keyedRows(db, idFatt))
        rows.push_back(r.row);
    return rows;
}

InvoiceTotals invoiceTotals(db::Database& db, const QVariant& idFatt)
{
    return commissionTotals(storedRows(db, idFatt));
}

} // namespace invoicing

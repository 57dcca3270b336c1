/*
 * Implements the velina window's header and row rules on db::Dataset records: defaults for new
 * records, ordered checks that return the first refusal message or an empty string, and calculated
 * amounts and commission shares written back into row fields. Every row calculation reads the
 * row's current fields through rowInput and passes them to rowTotals, so calculateRowFields,
 * applyVatChoice and settleRowOnSave work from the same figures. settleRowOnSave reads the
 * commission shares already in the row, so values stored earlier by applyCommission feed its
 * split. The database is queried for number reuse, for whether a velina has rows, for the stored
 * sub-agent and for the footer sums.
 */
#include "commissions/VelinaRules.h"

#include "core/Random.h"
#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "db/NoSubAgent.h"

namespace commissions {

namespace {

bool missingKey(const QVariant& v)
{
    // A key counts as missing when it is null, invalid or converts to 0; text that is not a
    // number, such as "abc", also converts to 0 and so counts as missing.
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

bool missingText(const QVariant& v)
{
    // Text that is only whitespace counts as missing, since "  " trims to an empty string.
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
}

QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Only the first 10 characters of a text value are read, so a date-time string is parsed by
    // its date part. Text that does not parse gives an invalid QDate, which headerRefusal passes
    // to core::isRecordDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

core::Money money(db::Dataset& d, const char* field)
{
    return d.field(QString::fromUtf8(field)).asMoney();
}

void setMoney(db::Dataset& d, const char* field, core::Money value)
{
    d.field(QString::fromUtf8(field)).setValue(value.toDb());
}

} // namespace

void applyNewHeaderDefaults(db::Dataset& header, const QDate& today)
{
    header.field(QStringLiteral("DataVelina")).setValue(today);
    header.field(QStringLiteral("FlagSaldata")).setValue(false);
    header.field(QStringLiteral("FlagIvaMan")).setValue(true);
    header.field(QStringLiteral("Flag_Provv_Pag")).setValue(false);
}

HeaderFields headerFields(db::Dataset& header)
{
    return {header.field(QStringLiteral("IdMand")).value(), header.field(QStringLiteral("IdCli")).value(),
            header.field(QStringLiteral("NumVelina")).value(), header.field(QStringLiteral("DataVelina")).value()};
}

bool numberUsed(db::Database& db, const QVariant& idMand, const QString& numVelina, int year)
{
    // The year is bound as four-digit zero-padded text because SQLite's strftime('%Y', ...) yields
    // text; year 987 is bound as "0987".
    return db.scalar(QStringLiteral("SELECT Count(NumVelina) FROM TestaVeline WHERE NumVelina = ? AND strftime('%Y', DataVelina) = ? "
                                    "AND IdMand = ?"),
                     {numVelina, QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')), idMand})
               .toInt()
        > 0;
}

QString headerRefusal(db::Database& db, const HeaderFields& header, bool isNew)
{
    if (missingKey(header.idMand))
        return QStringLiteral("Mancano i dati della ditta.");
    if (missingKey(header.idCli))
        return QStringLiteral("Mancano i dati del cliente.");
    if (missingText(header.numVelina))
        return QStringLiteral("Manca il numero documento.");
    const QDate date = dateOf(header.dataVelina);
    if (!core::isRecordDate(date))
        return QStringLiteral("Manca la data documento.");
    // This check runs only for a new header and only after the date has passed its check, because
    // it needs the date's year. An edited header is not checked against its own number.
    if (isNew && numberUsed(db, header.idMand, header.numVelina.toString(), date.year()))
        return QStringLiteral("Numero Velina già utilizzato nell'anno in corso.");
    return {};
}

QString headerPostErrorMessage(const db::Error& error)
{
    // Only a unique-constraint violation gets the duplicate-number text; any other error uses the
    // message from db::describeError.
    if (db::isUniqueViolation(error))
        return QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente.");
    return db::describeError(error).message;
}

bool velinaHasRows(db::Database& db, const QVariant& idVelina)
{
    // A null, invalid or 0 id cannot have rows, so no query is run.
    if (missingKey(idVelina))
        return false;
    // LIMIT 1 stops at the first match, and a null scalar means no row matched.
    return !db.scalar(QStringLiteral("SELECT 1 FROM RigheVelina WHERE IdVelina = ? LIMIT 1"), {idVelina}).isNull();
}

bool subAgentChangeRefused(db::Database& db, const QVariant& idVelina, const QVariant& newCode)
{
    if (!velinaHasRows(db, idVelina))
        return false;
    const QVariant stored = db.scalar(QStringLiteral("SELECT CodSubAge FROM TestaVeline WHERE IdVelina = ?"), {idVelina});
    // When either code means none, the texts are not compared; the change is refused only when
    // exactly one side is none.
    if (db::isNoSubAgent(stored) || db::isNoSubAgent(newCode))
        return db::isNoSubAgent(stored) != db::isNoSubAgent(newCode);
    // Two real codes are compared trimmed and case-insensitively, so "ab " and "AB" count as the
    // same sub-agent.
    return stored.toString().trimmed().compare(newCode.toString().trimmed(), Qt::CaseInsensitive) != 0;
}

void applyNewRowDefaults(db::Dataset& row, const QVariant& dataVelina, int rowCount, core::RandomSource& random)
{
    row.field(QStringLiteral("ImpVel")).setValue(0);
    row.field(QStringLiteral("DataScad")).setValue(dataVelina);
    row.field(QStringLiteral("ScFin")).setValue(0);
    row.field(QStringLiteral("Flag_Sped_Incasso")).setValue(QStringLiteral("N"));
    // The sum is computed in qint64, so it cannot overflow int. For example, a row count of 3 and
    // a draw of 41 give 44.
    row.field(QStringLiteral("UniRiga")).setValue(qint64(rowCount) + qint64(random.bounded(999999)));
    row.field(QStringLiteral("Trasp_Costi_Ivati")).setValue(0);
}

VelinaRowInput rowInput(db::Dataset& row, bool automaticVat)
{
    VelinaRowInput in;
    in.impVel = money(row, "ImpVel");
    in.scFin = row.field(QStringLiteral("ScFin")).asDouble();
    in.aliIva = row.field(QStringLiteral("AliIva")).asDouble();
    in.traspCostiIvati = money(row, "Trasp_Costi_Ivati");
    in.impVelIva = money(row, "ImpVelIva");
    in.impVelTot = money(row, "ImpVelTot");
    in.automaticVat = automaticVat;
    return in;
}

void calculateRowFields(db::Dataset& row, bool automaticVat)
{
    // Only the two display fields TotSCFin and TIvato are written; ImpVelIva and ImpVelTot keep
    // the values the row already holds.
    const VelinaRowTotals t = rowTotals(rowInput(row, automaticVat));
    setMoney(row, "TotSCFin", t.totScFin);
    setMoney(row, "TIvato", t.tIvato);
}

void applyVatChoice(db::Dataset& row)
{
    // The calculation always runs as automatic VAT, whatever the header's flag, because a rate has
    // just been chosen.
    const VelinaRowTotals t = rowTotals(rowInput(row, true));
    setMoney(row, "ImpVelIva", t.tIvato);
    setMoney(row, "ImpVelTot", t.impVelTot);
}

QString rowRefusal(db::Dataset& row, bool automaticVat)
{
    if (missingText(row.field(QStringLiteral("DescrVelina")).value()))
        return QStringLiteral("Manca descrizione.");
    // A rate is required only with automatic VAT. A rate of 0 is accepted, and only a null field
    // is refused.
    if (automaticVat && row.field(QStringLiteral("AliIva")).isNull())
        return QStringLiteral("Manca Iva.");
    return {};
}

CommissionInput commissionInput(db::Dataset& row)
{
    // The brace list fills CommissionInput in the order of its declaration: paid amount, costs,
    // VAT rate, then financial discount.
    return {money(row, "ImpVelSaldato"), money(row, "Trasp_Costi_Ivati"), row.field(QStringLiteral("AliIva")).asDouble(),
            row.field(QStringLiteral("ScFin")).asDouble()};
}

void applyCommission(db::Dataset& row, const CommissionShares& shares)
{
    setMoney(row, "ProvvVel", shares.provvVel);
    setMoney(row, "ProvvVelAge", shares.provvVelAge);
    setMoney(row, "ProvvVelSubAge", shares.provvVelSubAge);
}

void settleRowOnSave(db::Dataset& row, bool automaticVat, const CommissionRates& rates)
{
    const VelinaRowTotals t = rowTotals(rowInput(row, automaticVat));
    setMoney(row, "ImpVelIva", t.tIvato);
    // With manual VAT the total already in the row is kept, and only its VAT part is recalculated.
    if (automaticVat)
        setMoney(row, "ImpVelTot", t.impVelTot);
    const CommissionShares current{money(row, "ProvvVel"), money(row, "ProvvVelAge"), money(row, "ProvvVelSubAge")};
    // The current ProvvVel is passed both as the amount to split and inside current, so
    // sharesOnSave works from the shares already stored in the row.
    const CommissionShares settled = sharesOnSave(rates, current.provvVel, current);
    // A commission never typed nor computed stays empty, as do its shares.
    if (!row.field(QStringLiteral("ProvvVel")).isNull())
        applyCommission(row, settled);
    // ImpTotVelScFin is written even when the commission stays empty.
    setMoney(row, "ImpTotVelScFin", t.totScFin);
}

VelinaTotals velinaTotals(db::Database& db, const QVariant& idVelina)
{
    const db::QueryResult r = db.query(QStringLiteral("SELECT Sum(ImpVelTot), Sum(ProvvVel), Sum(ImpVelSaldato) FROM RigheVelina "
                                                      "WHERE IdVelina = ?"),
                                       {idVelina});
    // An empty result returns default-constructed totals. An aggregate over no rows still returns
    // one row, whose null sums go to Money::fromDb.
    if (r.isEmpty())
        return {};
    const QVariantList& v = r.rows.front();
    return {core::Money::fromDb(v.at(0)), core::Money::fromDb(v.at(1)), core::Money::fromDb(v.at(2))};
}

bool asksAllPaid(const VelinaTotals& totals, bool flagSaldata)
{
    // A velina already marked paid is never asked about again.
    return !flagSaldata && isPaid(totals.impVelSaldato, totals.impVelTot);
}

} // namespace commissions

/*
 * Turns the filters of the expense list and the mileage list into refusals, parameterised queries
 * and titles, and reads the pick list of note holders. Each query starts from a fixed SELECT whose
 * WHERE already binds the period as two ISO date strings. Helpers then append "AND ... = ? "
 * terms, each pushing its value so that params match the placeholders in order, and the ORDER BY
 * goes last. The query functions do not check the filter themselves, so callers run the matching
 * refusal function first.
 */
#include "office/ExpenseSelection.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Statement.h"

namespace office {

namespace {

// The left joins keep notes that have no cost type or no party. The text ends with a space so that
// appended terms do not fuse with it.
const QString kExpenseSelect = QStringLiteral(
    "SELECT NotaSpese.IdNotaSpesa, NotaSpese.DataSpesa, NotaSpese.Intestatario, TipoCostiSpese.IdTipoCosto, "
    "TipoCostiSpese.TipoCosto, NotaSpese.DesCosto, NotaSpese.ValSpesa, NotaSpese.Deducib, "
    "NotaSpese.Flg_Rimborsabile, SogPertinenze.IdPertin, SogPertinenze.Pertinenze, NotaSpese.Flg_Rimborsato, "
    "NotaSpese.DataRimborso "
    "FROM (NotaSpese LEFT JOIN TipoCostiSpese ON NotaSpese.IdTipoCosto = TipoCostiSpese.IdTipoCosto) "
    "LEFT JOIN SogPertinenze ON NotaSpese.IdPertin = SogPertinenze.IdPertin "
    "WHERE NotaSpese.DataSpesa BETWEEN ? AND ? ");

// A null distance is kept alongside non-zero ones; only a stored 0 is excluded from the mileage
// list.
const QString kMileageSelect = QStringLiteral(
    "SELECT NotaSpese.IdNotaSpesa, NotaSpese.DataSpesa, NotaSpese.Intestatario, NotaSpese.DesCosto, "
    "NotaSpese.Distanza, NotaSpese.CostoKM, NotaSpese.ExtraKM, SogPertinenze.IdPertin, SogPertinenze.Pertinenze, "
    "NotaSpese.Flg_Rimborsato, NotaSpese.DataRimborso "
    "FROM NotaSpese LEFT JOIN SogPertinenze ON NotaSpese.IdPertin = SogPertinenze.IdPertin "
    "WHERE NotaSpese.DataSpesa BETWEEN ? AND ? AND (NotaSpese.Distanza <> 0 OR NotaSpese.Distanza IS NULL) ");

// Notes of one day keep the order in which they were recorded.
const QString kOrder = QStringLiteral("ORDER BY NotaSpese.DataSpesa, NotaSpese.IdNotaSpesa");

BoundQuery withPeriod(const QString& select, const QDate& start, const QDate& end)
{
    // These two values fill the two BETWEEN placeholders, for example 2019-01-01 and 2019-12-31.
    return {select, {start.toString(Qt::ISODate), end.toString(Qt::ISODate)}};
}

void addTerm(BoundQuery& q, const char* term, const QVariant& value)
{
    // Every term passed here holds exactly one "?" and ends with a space, which keeps params
    // aligned with the placeholders and lets the next clause follow.
    q.sql += QString::fromUtf8(term);
    q.params << value;
}

void addReimbursed(BoundQuery& q, Reimbursed reimbursed)
{
    // Reimbursed::All adds no term, so notes of either state are read.
    if (reimbursed == Reimbursed::No)
        addTerm(q, "AND NotaSpese.Flg_Rimborsato = ? ", QStringLiteral("N"));
    else if (reimbursed == Reimbursed::Yes)
        addTerm(q, "AND NotaSpese.Flg_Rimborsato = ? ", QStringLiteral("S"));
}

QString periodText(const QDate& start, const QDate& end)
{
    return core::fmt::date(start) + QStringLiteral(" al ") + core::fmt::date(end);
}

} // namespace

QString periodRefusal(const QDate& start, const QDate& end)
{
    if (start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    return {};
}

QString expenseListRefusal(const ExpenseListFilter& filter)
{
    // The period comes first, then the party, then the cost type, so only the first failing check
    // is reported.
    if (QString refusal = periodRefusal(filter.start, filter.end); !refusal.isEmpty())
        return refusal;
    if (filter.party.missing())
        return QStringLiteral("Selezionare soggetto di pertinenza.");
    if (filter.costType.missing())
        return QStringLiteral("Selezionare tipo costo.");
    return {};
}

QString mileageListRefusal(const MileageListFilter& filter)
{
    if (QString refusal = periodRefusal(filter.start, filter.end); !refusal.isEmpty())
        return refusal;
    if (filter.party.missing())
        return QStringLiteral("Selezionare soggetto di pertinenza.");
    return {};
}

BoundQuery expenseListQuery(const ExpenseListFilter& filter)
{
    BoundQuery q = withPeriod(kExpenseSelect, filter.start, filter.end);
    // The terms are added in the order reimbursable, cost type, party, reimbursed, and their
    // params are pushed in that same order.
    if (filter.reimbursable == Reimbursable::No)
        addTerm(q, "AND NotaSpese.Flg_Rimborsabile = ? ", QStringLiteral("N"));
    else if (filter.reimbursable == Reimbursable::Yes)
        addTerm(q, "AND NotaSpese.Flg_Rimborsabile = ? ", QStringLiteral("S"));
    if (filter.costType.single)
        addTerm(q, "AND NotaSpese.IdTipoCosto = ? ", filter.costType.key);
    if (filter.party.single)
        addTerm(q, "AND NotaSpese.IdPertin = ? ", filter.party.key);
    // With Reimbursable::All or No, the reimbursed choice adds no term even when it is set.
    if (filter.reimbursable == Reimbursable::Yes)
        addReimbursed(q, filter.reimbursed);
    q.sql += kOrder;
    return q;
}

BoundQuery mileageListQuery(const MileageListFilter& filter)
{
    BoundQuery q = withPeriod(kMileageSelect, filter.start, filter.end);
    // With no holder, every holder is read. An empty holder matches both a null and an empty
    // Intestatario through coalesce, and binds no param. Any other holder is matched exactly.
    if (filter.holder) {
        if (filter.holder->isEmpty())
            q.sql += QStringLiteral("AND coalesce(NotaSpese.Intestatario, '') = '' ");
        else
            addTerm(q, "AND NotaSpese.Intestatario = ? ", *filter.holder);
    }
    if (filter.party.single)
        addTerm(q, "AND NotaSpese.IdPertin = ? ", filter.party.key);
    // Unlike the expense list, the reimbursed choice here always applies.
    addReimbursed(q, filter.reimbursed);
    q.sql += kOrder;
    return q;
}

QString expenseListTitle(const ExpenseListFilter& filter)
{
    // The kind stays empty for All. Reimbursable::Yes over 2019 gives "Lista spese rimborsabili
    // periodo dal 01/01/2019 al 31/12/2019".
    QString kind;
    if (filter.reimbursable == Reimbursable::No)
        kind = QStringLiteral("non rimborsabili ");
    else if (filter.reimbursable == Reimbursable::Yes)
        kind = QStringLiteral("rimborsabili ");
    return QStringLiteral("Lista spese ") + kind + QStringLiteral("periodo dal ") + periodText(filter.start, filter.end);
}

QString mileageListTitle(const MileageListFilter& filter)
{
    QString kind;
    if (filter.reimbursed == Reimbursed::No)
        kind = QStringLiteral("non rimborsati ");
    else if (filter.reimbursed == Reimbursed::Yes)
        kind = QStringLiteral("rimborsati ");
    return QStringLiteral("Lista rimborsi chilometrici ") + kind + QStringLiteral("periodo dal ")
           + periodText(filter.start, filter.end);
}

QStringList noteHolders(db::Database& db)
{
    QStringList holders;
    db.forEach(QStringLiteral("SELECT DISTINCT NotaSpese.Intestatario FROM NotaSpese ORDER BY NotaSpese.Intestatario"), {},
               [&holders](const db::Statement& st) {
                   // A note without holder and one with an empty holder read alike.
                   const QString holder = st.value(0).toString();
                   // The rows arrive sorted, so a duplicate can only follow its equal, and
                   // comparing with the last kept holder is enough to drop it.
                   if (holders.isEmpty() || holders.last() != holder)
                       holders << holder;
                   return true;
               });
    return holders;
}

} // namespace office

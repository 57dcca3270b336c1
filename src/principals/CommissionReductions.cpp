/*
 * Provides the texts for a ProvvigioniSconti record. It checks for a missing Sconto, then a
 * missing DiffProvv, before saving; it gives the delete question naming the discount; and it
 * refuses deletion of the 0/0 pair.
 */
#include "principals/CommissionReductions.h"

#include "db/Dataset.h"

namespace principals {

QString checkReductionBeforePost(db::Dataset& reduction)
{
    if (reduction.field(QStringLiteral("Sconto")).isNull())
        return QStringLiteral("Manca il valore dello sconto.");
    if (reduction.field(QStringLiteral("DiffProvv")).isNull())
        return QStringLiteral("Manca il valore dei Punti di decremento.");
    return {};
}

QString reductionDeleteQuestion(db::Dataset& reduction)
{
    return QStringLiteral("Confermi la cancellazione dello sconto \r\n< ") + reduction.field(QStringLiteral("Sconto")).asString()
        + QStringLiteral(" >");
}

QString reductionDeleteRefusal(db::Dataset& reduction)
{
    // Both values must be zero to refuse, so a pair such as 0/3 can still be deleted.
    if (reduction.field(QStringLiteral("Sconto")).asInteger() == 0 && reduction.field(QStringLiteral("DiffProvv")).asInteger() == 0)
        return QStringLiteral("Deve esistere lo sconto 0.\r\nOperazione annullata.");
    return {};
}

} // namespace principals

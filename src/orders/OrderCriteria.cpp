/*
 * Checks the order search criteria and converts them to and from a last-search record. Every
 * decision about whether a principal or client was picked goes through keyChosen.
 */
#include "orders/OrderCriteria.h"

namespace orders {

bool keyChosen(const QVariant& key)
{
    // Invalid, null and 0 all mean "nothing picked"; a text that does not convert to a number also
    // gives 0 here.
    return key.isValid() && !key.isNull() && key.toLongLong() != 0;
}

QString OrderCriteria::refusal() const
{
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (singlePrincipal && !keyChosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (singleClient && !keyChosen(idCli))
        return QStringLiteral("Nessun cliente selezionato.");
    return {};
}

bool OrderCriteria::byPrincipal() const
{
    return singlePrincipal && keyChosen(idMand);
}

bool OrderCriteria::byClient() const
{
    return singleClient && keyChosen(idCli);
}

core::LastSearch OrderCriteria::toLastSearch() const
{
    core::LastSearch last;
    // The file stores 0 for "all". fromLastSearch turns 0 back into a false single flag, so
    // "Singola" saved without a principal comes back as "Tutte".
    last.codiceDitta = keyChosen(idMand) ? idMand.toLongLong() : 0;
    last.codiceCliente = keyChosen(idCli) ? idCli.toLongLong() : 0;
    last.inizio = start;
    last.fine = end;
    return last;
}

OrderCriteria OrderCriteria::fromLastSearch(const core::LastSearch& last)
{
    OrderCriteria c;
    c.start = last.inizio;
    c.end = last.fine;
    c.singlePrincipal = last.codiceDitta != 0;
    if (c.singlePrincipal)
        c.idMand = last.codiceDitta;
    c.singleClient = last.codiceCliente != 0;
    if (c.singleClient)
        c.idCli = last.codiceCliente;
    return c;
}

} // namespace orders

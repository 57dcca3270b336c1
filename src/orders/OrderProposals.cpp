/*
 * Builds the values an order header takes over when a principal, client, transport entry or
 * financial discount is chosen, each by reading the database only. Each proposal struct writes its
 * fields into a Record through applyTo, and the caller decides when. clientProposal combines the
 * client's discounts at the principal with the payment terms and transport of the latest other
 * order of that client and principal. It also adds a notes text from the closing day and client
 * notes, the client's sub-agent and whether the client has delivery places.
 */
#include "orders/OrderProposals.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/NoSubAgent.h"
#include "orders/OrderLine.h"
#include "orders/OrderRecord.h"

namespace orders {

namespace {

// notesFor cuts the combined notes to this many characters.
constexpr int kNotesLength = 250;

// The latest other order of the client with the principal: the largest DataOrd, then the largest key.
const char* const kLatestOtherOrder =
    "FROM TestaOrdine WHERE IdCli = ? AND IdMand = ? AND CodOrd <> ? ORDER BY DataOrd DESC, CodOrd DESC LIMIT 1";

// For example, closingDays "X", note "abc" and copy on give "*** GIORNO DI CHIUSURA X ***" +
// "\r\n" + "abc". With no closing day and copy off the result is "". The closing-day line always
// comes first, so the client's note is what the cut shortens.
QString notesFor(const QString& closingDays, const QString& note, bool copyClientNotes)
{
    QString notes;
    if (!closingDays.isEmpty())
        notes = QStringLiteral("*** GIORNO DI CHIUSURA ") + closingDays + QStringLiteral(" ***") + QStringLiteral("\r\n");
    if (copyClientNotes && !note.isEmpty())
        notes += note;
    return notes.left(kNotesLength);
}

} // namespace

void PrincipalProposal::applyTo(Record& header) const
{
    // Both fields are written even when null, replacing what the header had.
    header.setValue(QStringLiteral("Ind_Omaggio"), indOmaggio);
    header.setValue(QStringLiteral("Note_Piede"), notePiede);
}

PrincipalProposal principalProposal(db::Database& db, qint64 idMand)
{
    const db::QueryResult r = db.query(QStringLiteral("SELECT Ind_Omaggio, Note_Piede FROM Mandante WHERE Idmand = ?"), {idMand});
    return {r.first(QStringLiteral("Ind_Omaggio")), r.first(QStringLiteral("Note_Piede"))};
}

void TransportValues::applyTo(Record& header) const
{
    header.setValue(QStringLiteral("IdTrasp"), idTrasp);
    header.setValue(QStringLiteral("Trasporto"), trasporto);
    header.setValue(QStringLiteral("CostoTrasporto"), costo.toDb());
    header.setValue(QStringLiteral("CostoTrasportoIvato"), costoIvato.toDb());
}

TransportValues transportChoice(db::Database& db, qint64 idTrasp)
{
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT IdTrasp, TrasportoOrd, CostoTraspOrd, IvaCostoTraspOrd FROM ClienteTraspOrd WHERE IdTrasp = ?"), {idTrasp});
    // An unknown IdTrasp gives the same empty values as the Delete key.
    if (r.isEmpty())
        return noTransport();
    TransportValues t;
    t.idTrasp = r.first(QStringLiteral("IdTrasp"));
    t.trasporto = r.first(QStringLiteral("TrasportoOrd")).toString();
    t.costo = core::Money::fromDb(r.first(QStringLiteral("CostoTraspOrd")));
    t.costoIvato = withVat(t.costo, r.first(QStringLiteral("IvaCostoTraspOrd")).toDouble());
    return t;
}

TransportValues noTransport()
{
    // A default-constructed TransportValues: idTrasp is a null QVariant and both costs are default
    // Money values.
    return {};
}

QString transportListText(const QString& trasportoOrd, core::Money costo)
{
    // For example, "  Corriere " with cost 12.5 gives "Corriere (" + currency(12.5) + ")".
    return trasportoOrd.trimmed() + QStringLiteral(" (") + core::fmt::currency(costo) + QStringLiteral(")");
}

void ClientProposal::applyTo(Record& header) const
{
    // Discounts are written only when the client has a ClienteDitta row for the principal;
    // otherwise the header keeps its own.
    if (discounts) {
        header.setValue(QStringLiteral("Sc1Cli"), (*discounts)[0]);
        header.setValue(QStringLiteral("Sc2Cli"), (*discounts)[1]);
        header.setValue(QStringLiteral("Sc3Cli"), (*discounts)[2]);
    }
    // These are always overwritten, so an empty payment term or a null sub-agent clears the
    // header's value.
    header.setValue(QStringLiteral("Pagamento"), pagamento);
    header.setValue(QStringLiteral("Annotazioni"), annotazioni);
    header.setValue(QStringLiteral("CodSubAge"), codSubAge);
    transport.applyTo(header);
}

ClientProposal clientProposal(db::Database& db, qint64 idCli, qint64 idMand, qint64 codOrd, bool copyClientNotes)
{
    ClientProposal p;
    const db::QueryResult discounts =
        db.query(QStringLiteral("SELECT Sc1Cli, Sc2Cli, Sc3Cli FROM ClienteDitta WHERE IdCli = ? AND IdMan = ?"), {idCli, idMand});
    if (!discounts.isEmpty()) {
        p.discounts = std::array<double, 3>{discounts.first(QStringLiteral("Sc1Cli")).toDouble(),
                                            discounts.first(QStringLiteral("Sc2Cli")).toDouble(),
                                            discounts.first(QStringLiteral("Sc3Cli")).toDouble()};
    }
    // The inner join skips orders whose payment term no longer exists in TipoScadenze, so the
    // newest order with a valid term is used. The result is "" when there is none. Excluding
    // `codOrd` keeps an order from proposing its own values; an unsaved order passes 0.
    p.pagamento = db.scalar(QStringLiteral("SELECT TestaOrdine.Pagamento FROM TestaOrdine "
                                           "INNER JOIN TipoScadenze ON TipoScadenze.Scadenza = TestaOrdine.Pagamento "
                                           "WHERE TestaOrdine.IdCli = ? AND TestaOrdine.IdMand = ? AND TestaOrdine.CodOrd <> ? "
                                           "ORDER BY TestaOrdine.DataOrd DESC, TestaOrdine.CodOrd DESC LIMIT 1"),
                            {idCli, idMand, codOrd})
                      .toString();
    const db::QueryResult client =
        db.query(QStringLiteral("SELECT GGChiusura, Note, CodSubAge FROM Cliente WHERE IdCliente = ?"), {idCli});
    p.annotazioni = notesFor(client.first(QStringLiteral("GGChiusura")).toString(), client.first(QStringLiteral("Note")).toString(),
                             copyClientNotes);
    const QVariant codSubAge = client.first(QStringLiteral("CodSubAge"));
    // A sub-agent code that isNoSubAgent recognises becomes null; any other is stored as trimmed
    // text.
    p.codSubAge = db::isNoSubAgent(codSubAge) ? QVariant() : QVariant(codSubAge.toString().trimmed());
    // SELECT 1 yields null when the client has no delivery place.
    p.hasDeliveryPlaces = !db.scalar(QStringLiteral("SELECT 1 FROM DestCliente WHERE IdCliente = ? LIMIT 1"), {idCli}).isNull();

    const db::QueryResult last = db.query(
        QStringLiteral("SELECT IdTrasp, Trasporto, CostoTrasporto, CostoTrasportoIvato ") + QString::fromUtf8(kLatestOtherOrder),
        {idCli, idMand, codOrd});
    // Starts at 0, "none", so a client with no other order at the principal gets no transport.
    p.transport.idTrasp = 0;
    if (!last.isEmpty()) {
        // Copied exactly as stored on that order, not recomputed from ClienteTraspOrd, so later
        // changes to the transport list or its VAT are not picked up.
        p.transport.idTrasp = last.first(QStringLiteral("IdTrasp"));
        p.transport.trasporto = last.first(QStringLiteral("Trasporto")).toString();
        p.transport.costo = core::Money::fromDb(last.first(QStringLiteral("CostoTrasporto")));
        p.transport.costoIvato = core::Money::fromDb(last.first(QStringLiteral("CostoTrasportoIvato")));
    }
    return p;
}

std::optional<double> financialDiscount(db::Database& db, const QString& description)
{
    // The description must match exactly. A stored null percentage is treated like an unknown
    // description.
    const QVariant rate = db.scalar(QStringLiteral("SELECT P_ScontoFin FROM ScontiFinanziari WHERE D_ScontoFin = ?"), {description});
    if (rate.isNull())
        return std::nullopt;
    return rate.toDouble();
}

} // namespace orders

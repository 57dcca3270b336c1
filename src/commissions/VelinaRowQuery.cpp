/*
 * Turns the panel's choices into one SQL statement with "?" parameters over TestaVeline,
 * RigheVelina, Mandante, Cliente and SubRivova. A FiltroSubAgente is built first, by fromPanel or
 * fromStatCombo; velinaRowQuery then takes the commission column and the WHERE term from it.
 * velinaRowQuery does not call refusal, and it simply omits an unchosen principal or client.
 * Params are appended in the order their "?" marks appear in the text, so each clause pushes its
 * values exactly where its marks go.
 */
#include "commissions/VelinaRowQuery.h"

#include "db/Database.h"
#include "db/NoSubAgent.h"

namespace commissions {

namespace {

bool chosen(const QVariant& id)
{
    // An id of 0, or text that does not read as a number (which toLongLong turns into 0), counts
    // as no choice, like a null or invalid id.
    return id.isValid() && !id.isNull() && id.toLongLong() != 0;
}

QString dateColumn(VelinaDate date)
{
    switch (date) {
    case VelinaDate::Scadenza:
        return QStringLiteral("RigheVelina.DataScad");
    case VelinaDate::Pagamento:
        return QStringLiteral("RigheVelina.DataPag");
    case VelinaDate::Documento:
        break;
    }
    // Documento, and any value outside the enum, falls through to the header's velina date.
    return QStringLiteral("TestaVeline.DataVelina");
}

} // namespace

FiltroSubAgente FiltroSubAgente::fromPanel(db::Database& db, bool selezione, const QString& text, bool* missing)
{
    // missing is cleared first, so a reused flag never keeps an earlier refusal.
    if (missing)
        *missing = false;
    if (!selezione)
        return tutti();
    if (text.isEmpty()) {
        if (missing)
            *missing = true;
        return tutti();
    }
    if (text == kComboAgente)
        return agente();
    if (text == kComboTuttiSubRivova)
        return tuttiSubRivova();
    // With namesakes, the ORDER BY and LIMIT 1 pick the one with the lowest IdAgente.
    const QVariant code = db.scalar(
        QStringLiteral("SELECT CodSubAgente FROM SubRivova WHERE SubAgente = ? ORDER BY SubAgente, IdAgente LIMIT 1"), {text});
    return subAgente(text, code.toString());
}

FiltroSubAgente FiltroSubAgente::fromStatCombo(db::Database& db, const QString& text)
{
    if (text == kComboAgente)
        return agente();
    // In the statistics combo, "Agente e SubRivova" applies no filter, the same as the panel's
    // "Tutti".
    if (text == kComboAgenteESubRivova)
        return tutti();
    // The codes are read at every call, so the IN list holds exactly the codes SubRivova has at
    // that moment.
    if (text == kComboTuttiSubRivova) {
        QStringList codes;
        for (const QVariantList& row : db.query(QStringLiteral("SELECT CodSubAgente FROM SubRivova ORDER BY SubAgente, IdAgente")).rows)
            codes << row.at(0).toString();
        return tuttiSubRivova(codes);
    }
    // Any other text is a named sub-agent, handled as the panel's "Selezione". Empty text gives
    // "Tutti", since no missing flag is passed.
    return fromPanel(db, true, text);
}

QString FiltroSubAgente::whereTerm(QVariantList& params) const
{
    return whereTerm(QStringLiteral("TestaVeline.CodSubAge"), params);
}

QString FiltroSubAgente::whereTerm(const QString& column, QVariantList& params) const
{
    switch (choice) {
    case Choice::Agente:
        return QStringLiteral(" AND ") + db::noSubAgentSql(column);
    case Choice::TuttiSubRivova: {
        // An empty list, as from the panel or from an empty SubRivova in the statistics, means any
        // sub-agent code at all.
        if (codes.isEmpty())
            return QStringLiteral(" AND ") + db::hasSubAgentSql(column);
        // One "?" per code, with the values appended in the same order. Example: codes A and B
        // give " AND column IN (?, ?)".
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            params << c;
        }
        return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    case Choice::SubAgente:
        // The code is appended to params before the text is returned, so the caller must place the
        // returned term where this mark falls among its own.
        params << code;
        return QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
    case Choice::Tutti:
        break;
    }
    return {};
}

QString FiltroSubAgente::commissionColumn() const
{
    switch (choice) {
    case Choice::Agente:
        return QStringLiteral("IFNULL(RigheVelina.ProvvVelAge, 0) AS ProvvVel");
    case Choice::TuttiSubRivova:
    case Choice::SubAgente:
        return QStringLiteral("IFNULL(RigheVelina.ProvvVelSubAge, 0) AS ProvvVel");
    case Choice::Tutti:
        break;
    }
    // "Tutti" adds both shares, so each row counts its whole commission. IFNULL stops one missing
    // share from making the sum null.
    return QStringLiteral("(IFNULL(RigheVelina.ProvvVelAge, 0) + IFNULL(RigheVelina.ProvvVelSubAge, 0)) AS ProvvVel");
}

QString FiltroSubAgente::subject() const
{
    switch (choice) {
    case Choice::Agente:
        return kComboAgente;
    case Choice::TuttiSubRivova:
        return kComboTuttiSubRivova;
    case Choice::SubAgente:
        return name;
    case Choice::Tutti:
        break;
    }
    // "Tutti" gives the statistics' label "Agente e SubRivova" as its subject.
    return kComboAgenteESubRivova;
}

QString VelinaRowOptions::refusal() const
{
    // An invalid date or a start after the end is refused first. A one-day period, with start
    // equal to end, passes.
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (singlePrincipal && !chosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (singleClient && !chosen(idCli))
        return QStringLiteral("Nessun cliente selezionata.");
    if (subAgentMissing)
        return QStringLiteral("Nessun SubAgente selezionato.");
    return {};
}

VelinaRowQuery velinaRowQuery(const VelinaRowOptions& o)
{
    VelinaRowQuery q;
    // || is SQL text concatenation, so a client reads as "C01 - name".
    const QString cliente = o.clientNameOnly ? QStringLiteral("Cliente.RagioneSociale AS Cliente")
                                             : QStringLiteral("Cliente.CodCli || ' - ' || Cliente.RagioneSociale AS Cliente");
    q.sql = QStringLiteral("SELECT TestaVeline.IdMand, Mandante.RagioneSociale AS Ditta, TestaVeline.IdCli, ") + cliente
            + QStringLiteral(", TestaVeline.NumVelina, TestaVeline.FlagSaldata, TestaVeline.DataVelina, "
                             "IFNULL(RigheVelina.ImpVelTot, 0) AS ImpVelTot, IFNULL(RigheVelina.ImpVelSaldato, 0) AS ImpVelSaldato, "
                             "IFNULL(RigheVelina.ImpVel, 0) AS ImpVel, TestaVeline.Note, ? AS StampoNote, ")
            + o.subAgent.commissionColumn()
            + QStringLiteral(", RigheVelina.DataScad, RigheVelina.DataPag, TestaVeline.CodSubAge, SubRivova.SubAgente, Cliente.Zona, "
                             "(IFNULL(RigheVelina.ImpVelTot, 0) - IFNULL(RigheVelina.ImpVelSaldato, 0)) AS Avere, "
                             "TestaVeline.IdVelina, RigheVelina.PrgVelina "
                             "FROM TestaVeline INNER JOIN Mandante ON Mandante.Idmand = TestaVeline.IdMand "
                             "INNER JOIN Cliente ON Cliente.IdCliente = TestaVeline.IdCli "
                             "LEFT JOIN SubRivova ON SubRivova.CodSubAgente = TestaVeline.CodSubAge "
                             "INNER JOIN RigheVelina ON RigheVelina.IdVelina = TestaVeline.IdVelina ");
    // This value binds to the "? AS StampoNote" in the select list, so it must be the first param,
    // before the period's two dates.
    q.params << (o.printNotes ? QStringLiteral("S") : QStringLiteral("N"));

    q.sql += QStringLiteral("WHERE ") + dateColumn(o.date) + QStringLiteral(" BETWEEN ? AND ?");
    // Both ends of the period are bound as ISO text and are included.
    q.params << o.start.toString(Qt::ISODate) << o.end.toString(Qt::ISODate);
    if (!o.zona.isEmpty()) {
        q.sql += QStringLiteral(" AND Cliente.Zona = ?");
        q.params << o.zona;
    }
    // An unchosen principal adds no term, so the query then covers every principal.
    if (o.singlePrincipal && chosen(o.idMand)) {
        q.sql += QStringLiteral(" AND TestaVeline.IdMand = ?");
        q.params << o.idMand.toLongLong();
    }
    if (o.singleClient && chosen(o.idCli)) {
        q.sql += QStringLiteral(" AND TestaVeline.IdCli = ?");
        q.params << o.idCli.toLongLong();
    }
    // "Tutte" adds no term. Only FlagSaldata values 1 and 0 are matched by the other two states.
    if (o.state == VelinaState::Saldate)
        q.sql += QStringLiteral(" AND TestaVeline.FlagSaldata = 1");
    else if (o.state == VelinaState::NonSaldate)
        q.sql += QStringLiteral(" AND TestaVeline.FlagSaldata = 0");
    // Appended last in WHERE, so its params follow the zone, principal and client values, as its
    // marks do in the text.
    q.sql += o.subAgent.whereTerm(q.params);

    // The keys after each name keep namesakes apart: the reports group on them.
    const QString principal = QStringLiteral("Mandante.RagioneSociale, TestaVeline.IdMand");
    const QString client = QStringLiteral("Cliente.RagioneSociale, TestaVeline.IdCli");
    // Example: grouping Clienti orders by client name and id, then principal name and id, then
    // velina date, number, due date and row number.
    q.sql += QStringLiteral(" ORDER BY ") + (o.grouping == VelinaGrouping::Ditte ? principal + QStringLiteral(", ") + client
                                                                                  : client + QStringLiteral(", ") + principal)
             + QStringLiteral(", TestaVeline.DataVelina, TestaVeline.NumVelina, RigheVelina.DataScad, RigheVelina.PrgVelina");
    return q;
}

QStringList clientZones(db::Database& db)
{
    QStringList zones;
    // TRIM with IFNULL leaves out null and blank zones, and DISTINCT lists each zone once.
    for (const QVariantList& row :
         db.query(QStringLiteral("SELECT DISTINCT Zona FROM Cliente WHERE TRIM(IFNULL(Zona, '')) <> '' ORDER BY Zona")).rows)
        zones << row.at(0).toString();
    return zones;
}

QStringList subAgentComboItems(db::Database& db)
{
    // The two fixed items come first. A sub-agent whose name matches one of them is read by
    // fromPanel as that fixed item.
    QStringList items{kComboAgente, kComboTuttiSubRivova};
    for (const QVariantList& row : db.query(QStringLiteral("SELECT SubAgente FROM SubRivova ORDER BY SubAgente, IdAgente")).rows)
        items << row.at(0).toString();
    return items;
}

} // namespace commissions

/*
 * Gathers everything one printed order shows into an OrderPrintData, read afresh from the database
 * on each call. loadOrderPrintData first reads the header with its look-ups and throws when the
 * order is gone, so nothing else is read for a missing order. It then reads the settings, the
 * first agent's letterhead and each row with its article look-ups. Each row's values are
 * recomputed with the order's OrderContext, the same way a saved row gets them. The totals come
 * last. The small accessors only derive flags and summaries from the header hash and the rows
 * already loaded.
 */
#include "orders/OrderPrintData.h"

#include "app/Settings.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/NoSubAgent.h"
#include "orders/OrderHeader.h"
#include "orders/OrderLine.h"
#include "orders/OrderSave.h"

#include <QtCore/QFileInfo>
#include <algorithm>

namespace orders {

namespace {

// Every look-up is a LEFT JOIN, so a missing principal, client, delivery place, sub-agent or
// client code still returns the order's row, with nulls in those aliases. The delivery place must
// match both IdDest and the order's client, so a place that belongs to another client is never
// picked. The single parameter is CodOrd.
QString headerSql()
{
    return QStringLiteral(
               "SELECT t.*, m.RagioneSociale AS Ditta, m.Indirizzo AS Ditta_Ind, m.Cap AS Ditta_Cap, m.\"Località\" AS Ditta_Loc, "
               "m.Prov AS Ditta_Prov, m.Tel AS Ditta_Tel, m.Cell AS Ditta_Cell, m.Fax AS Ditta_Fax, m.EMail AS EMailDitta, "
               "m.PartitaIVA AS Ditta_PIVA, m.IBANMan AS Ditta_IBAN, m.BIC AS Ditta_BIC, m.LogoDitta, m.Flg_Accisa, "
               "m.Flg_TaglieColori, c.RagioneSociale AS Cli, c.CodCli AS Cli_Cod, c.Indirizzo AS Cli_Ind, c.Cap AS Cli_Cap, "
               "c.\"Località\" AS Cli_Loc, c.Prov AS Cli_Prov, c.Naz AS Cli_Naz, c.PartitaIVA AS Cli_PIVA, "
               "c.CodiceFiscale AS Cli_CF, c.Tel AS Cli_Tel, c.Cell AS Cli_Cell, c.Fax AS Cli_Fax, c.EMail AS Cli_EMail, "
               "c.PEC AS Cli_PEC, c.Contatto AS Cli_Referente, c.Corriere AS Cli_Corriere, c.Banca AS Cli_Banca, "
               "c.AgBanca AS Cli_AgBanca, c.IBANCli AS Cli_IBAN, c.BIC AS Cli_BIC, c.FA_CodDest_Cli AS Cli_FA_CodDest_cli, "
               "d.Destinaz AS DestinDestinaz, d.DestInd AS DestinInd, d.DestCAP AS DestinCAP, d.DestLoc AS DestinLoc, "
               "d.DestProv AS DestinProv, s.SubAgente, cd.CodCliDitta "
               "FROM TestaOrdine t LEFT JOIN Mandante m ON m.Idmand = t.IdMand "
               "LEFT JOIN Cliente c ON c.IdCliente = t.IdCli "
               "LEFT JOIN DestCliente d ON d.IdDest = t.IdDest AND d.IdCliente = t.IdCli "
               "LEFT JOIN SubRivova s ON s.CodSubAgente = t.CodSubAge AND ")
        + db::hasSubAgentSql(QStringLiteral("t.CodSubAge"))
        + QStringLiteral(" LEFT JOIN ClienteDitta cd ON cd.IdCli = t.IdCli AND cd.IdMan = t.IdMand WHERE t.CodOrd = ?");
}

// A query's row as named values.
QVariantHash named(const db::QueryResult& result, size_t row)
{
    // Values are paired with names by column position. A name that occurs twice keeps the later
    // value, because QHash::insert replaces. `row` must be a valid index.
    QVariantHash values;
    for (qsizetype i = 0; i < result.columns.size(); ++i)
        values.insert(result.columns.at(i), result.rows.at(row).at(i));
    return values;
}

} // namespace

QDate OrderPrintData::dataOrd() const
{
    return orderDate(header.value(QStringLiteral("DataOrd")));
}

bool OrderPrintData::quotation() const
{
    // Any value other than "O" counts as a quotation, including an empty or null FlagPreventivo.
    return text("FlagPreventivo") != QLatin1String("O");
}

bool OrderPrintData::principalHasExcise() const
{
    return text("Flg_Accisa") == QLatin1String("S");
}

bool OrderPrintData::principalSellsSizes() const
{
    return text("Flg_TaglieColori") == QLatin1String("S");
}

bool OrderPrintData::hasNetRow() const
{
    // False when the order has no rows. A row counts as net when its FlagSC is anything but "S".
    return std::any_of(rows.begin(), rows.end(), [](const PrintedRow& r) { return !r.clientDiscounts; });
}

bool OrderPrintData::anyClientDiscount() const
{
    const SummaryHeader h = summaryHeader();
    // Only values above 0 count; a null header field reads as 0 and so does not count.
    return h.sc1Cli > 0 || h.sc2Cli > 0 || h.sc3Cli > 0;
}

SummaryHeader OrderPrintData::summaryHeader() const
{
    SummaryHeader h;
    h.sc1Cli = header.value(QStringLiteral("Sc1Cli")).toDouble();
    h.sc2Cli = header.value(QStringLiteral("Sc2Cli")).toDouble();
    h.sc3Cli = header.value(QStringLiteral("Sc3Cli")).toDouble();
    h.pScFin = header.value(QStringLiteral("P_SCFin")).toDouble();
    h.dScFin = text("D_SCFin");
    return h;
}

std::vector<SummaryRow> OrderPrintData::summaryRows() const
{
    std::vector<SummaryRow> result;
    result.reserve(rows.size());
    // Keeps the rows' print order, so summary row i matches rows[i].
    for (const PrintedRow& r : rows)
        result.push_back({r.totArt, r.totAccisaArt, r.clientDiscounts, r.colli});
    return result;
}

OrderPrintData loadOrderPrintData(db::Database& db, qint64 codOrd)
{
    const db::QueryResult h = db.query(headerSql(), {codOrd});
    // The header is checked first, so a deleted order fails before settings, rows or totals are
    // read.
    if (h.isEmpty())
        throw db::Error(QStringLiteral("L'ordine da stampare non esiste più."));
    OrderPrintData data;
    data.codOrd = codOrd;
    data.header = named(h, 0);

    // Settings are loaded on every print, so a change to Parametri_Vex applies to the next
    // document.
    const app::ParametriVex settings = app::ParametriVex::load(db);
    data.clientCodeFirst = settings.printClientCodeInOrderHeader();
    data.packsInPieces = settings.raw(QStringLiteral("P_Bool09")).toString();
    data.priceDecimals = settings.unitPriceDecimals();
    data.quantityDecimals = settings.sizeGridQuantityDecimals();

    // Only the agent with the lowest IdAgente is used. With no agent, an empty hash goes to
    // agentLetterhead.
    const db::QueryResult agent = db.query(QStringLiteral("SELECT * FROM Rivova ORDER BY IdAgente LIMIT 1"));
    data.agent = agentLetterhead(agent.isEmpty() ? QVariantHash() : named(agent, 0));

    // Throws db::Error when the header has vanished since the query above. It supplies the client
    // discounts, sub-agent commission and price decimals that computeLine needs.
    const OrderContext context = OrderContext::load(db, codOrd);
    // When several articles share the principal and code, each subquery takes the one with the
    // lowest IdArticolo. When none matches, D_Articolo and QtaxConf are null. Rows come sorted by
    // CodArt, TGColore, then PrgRiga.
    const db::QueryResult rows = db.query(QStringLiteral(
        "SELECT r.*, (SELECT a.DesArticolo FROM Articoli a WHERE a.IdMand = r.IdMand AND a.CodiceArticolo = r.CodArt "
        "ORDER BY a.IdArticolo LIMIT 1) AS D_Articolo, (SELECT a.QtaConfezione FROM Articoli a WHERE a.IdMand = r.IdMand "
        "AND a.CodiceArticolo = r.CodArt ORDER BY a.IdArticolo LIMIT 1) AS QtaxConf "
        "FROM RigheOrdine r WHERE r.CodOrd = ? ORDER BY r.CodArt, r.TGColore, r.PrgRiga"),
        {codOrd});
    data.rows.reserve(rows.rows.size());
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const QVariantHash v = named(rows, i);
        PrintedRow r;
        r.codArt = v.value(QStringLiteral("CodArt")).toString();
        r.tgColore = v.value(QStringLiteral("TGColore")).toString();
        r.unMis = v.value(QStringLiteral("UnMis")).toString();
        r.notaArt = v.value(QStringLiteral("Nota_Art")).toString();
        r.dArticolo = v.value(QStringLiteral("D_Articolo")).toString();
        r.qtaxConf = v.value(QStringLiteral("QtaxConf"));
        r.clientDiscounts = v.value(QStringLiteral("FlagSC")).toString() == QLatin1String("S");
        r.qta = v.value(QStringLiteral("Qta")).toDouble();
        r.aliIva = v.value(QStringLiteral("AliIVA")).toDouble();
        r.sc1 = v.value(QStringLiteral("Sc1")).toDouble();
        r.sc2 = v.value(QStringLiteral("Sc2")).toDouble();
        r.sc3 = v.value(QStringLiteral("Sc3")).toDouble();
        r.scontoProv = v.value(QStringLiteral("ScontoProv"));
        r.przUn = core::Money::fromDb(v.value(QStringLiteral("PrzUn")));
        r.accisaArt = core::Money::fromDb(v.value(QStringLiteral("AccisaArt")));
        // computeLine reads the row's fields through the lambda. It rounds with the context's
        // priceDecimals, which comes from the same unitPriceDecimals setting as
        // data.priceDecimals.
        const LineValues values = computeLine(LineInput::fromValues([&v](const QString& field) { return v.value(field); }),
                                              context.line, context.priceDecimals);
        r.costoArt = values.costoArt;
        r.costoArtIvato = values.costoArtIvato;
        r.provvigione = values.provvigione;
        // A null pack size reaches packs as 0.
        r.colli = packs(r.qta, r.qtaxConf.toDouble());
        // TotArt and TotAccisaArt are taken as stored, not from the recomputation above, because
        // the order's totals sum the stored values.
        r.totArt = core::Money::fromDb(v.value(QStringLiteral("TotArt")));
        r.totAccisaArt = core::Money::fromDb(v.value(QStringLiteral("TotAccisaArt")));
        data.rows.push_back(std::move(r));
    }
    data.totals = orderTotals(db, codOrd, data.priceDecimals);
    return data;
}

QString existingPicture(const QString& path)
{
    // Returns the trimmed path, not the original. A blank or whitespace-only path gives "" without
    // touching the file system.
    const QString p = path.trimmed();
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

} // namespace orders

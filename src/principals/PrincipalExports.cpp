/*
 * Builds Excel sheets from two queries and writes each as a one-sheet workbook through
 * reports::writeWorkbook: the principals from Mandante, and one principal's articles with the
 * price, commission and discount columns of the chosen list. Both sheets go through sheetOf, which
 * takes its columns from the open query's field definitions, so the titles are the SELECT aliases;
 * only the price-list sheet gets a banner.
 */
#include "principals/PrincipalExports.h"

#include "db/Dataset.h"

namespace principals {

namespace {

const QString kBanner = QStringLiteral("Corvalto Rivova Modello Importazione");

// Every column of the query under its name, each cell of the type of its field.
reports::XlsxSheet sheetOf(db::Dataset& query)
{
    reports::XlsxSheet sheet;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::FieldDef& def = query.fieldDef(i);
        reports::CellKind kind = reports::CellKind::Text;
        // Currency, double as number, integer, and date or date-time as date; every other field
        // type is written as text.
        switch (def.type) {
        case db::FieldType::Currency:
            kind = reports::CellKind::Currency;
            break;
        case db::FieldType::Double:
            kind = reports::CellKind::Number;
            break;
        case db::FieldType::Integer:
            kind = reports::CellKind::Integer;
            break;
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            kind = reports::CellKind::Date;
            break;
        default:
            break;
        }
        sheet.columns.push_back({def.name, def.name, kind, 2, 0});
    }
    // Rows are added only after every column is declared, in the query's row order.
    sheet.addRows(query);
    return sheet;
}

} // namespace

reports::XlsxSheet principalsSheet(db::Database& db)
{
    db::Dataset query(db);
    query.setQuery(QStringLiteral(
        "SELECT Mandante.CodDitta AS Codice, Mandante.RagioneSociale, Mandante.Indirizzo, Mandante.Cap, Mandante.Località, "
        "Mandante.Prov, Mandante.Naz, Mandante.Tel, Mandante.Cell, Mandante.Fax, Mandante.Corriere, Mandante.PartitaIVA, "
        "Mandante.CodFiscale, Mandante.ContattoPrincipale AS Referente, Mandante.EMail, Mandante.PEC, Mandante.Note, "
        "Mandante.Note_Piede, Mandante.Banca, Mandante.AgBanca AS Agenzia, Mandante.IBANMan AS IBAN, Mandante.BIC AS BIC, "
        "Mandante.ProvvDittaAgente AS Provvigione, Mandante.Budget_Anno AS Budget FROM Mandante"));
    query.open();
    return sheetOf(query);
}

reports::XlsxSheet priceListSheet(db::Database& db, qint64 idMand, PriceList list)
{
    const QStringList discounts = discountFields(list);
    db::Dataset query(db);
    // The placeholders take the chosen list's own field names, so PREZZO, PROVV and SCONTO1..3
    // keep the same titles whatever the list; list L3 reads Prz_L3 and Sc1_L3..Sc3_L3. The
    // principal id is bound as the single parameter.
    query.setQuery(QStringLiteral("SELECT Mandante.RagioneSociale AS DITTA, Articoli.Stagione AS STAGIONE, Articoli.Categoria AS CATEGORIA, "
                                  "Articoli.CodiceArticolo AS [CODICE ARTICOLO], Articoli.DesArticolo AS DESCRIZIONE, Articoli.%1 AS PREZZO, "
                                  "Articoli.SetColori AS COLORE, Articoli.SetTaglie AS TAGLIE, Articoli.AliquotaIva AS IVA, Articoli.UM AS UM, "
                                  "Articoli.%2 AS PROVV, Articoli.%3 AS SCONTO1, Articoli.%4 AS SCONTO2, Articoli.%5 AS SCONTO3, "
                                  "Articoli.QtaMinima AS QMIN, Articoli.Accisa AS ACCISA, Articoli.QtaConfezione AS QTACONF, "
                                  "Articoli.CodEAN AS BARCODE, Articoli.Giacenza AS GIACENZA, Articoli.FlagMoltiplicatore AS MOLT_PRZ_QTA "
                                  "FROM Mandante INNER JOIN Articoli ON Mandante.Idmand = Articoli.IdMand WHERE Mandante.Idmand = ? "
                                  "ORDER BY Articoli.CodiceArticolo, Articoli.Stagione")
                       .arg(priceField(list), agentCommissionField(list), discounts.at(0), discounts.at(1), discounts.at(2)),
                   {idMand});
    query.open();
    reports::XlsxSheet sheet = sheetOf(query);
    // Only this sheet sets a banner; principalsSheet doesn't.
    sheet.banner = kBanner;
    return sheet;
}

QString principalsWorkbookName()
{
    return QStringLiteral("Elenco Ditte");
}

QString priceListWorkbookName(PriceList list)
{
    // The same as the list's printed name, e.g. "Listino 2" for L2.
    return priceListName(list);
}

reports::XlsxResult exportPrincipals(db::Database& db, const QString& path)
{
    return reports::writeWorkbook(path, {principalsSheet(db)});
}

reports::XlsxResult exportPriceList(db::Database& db, qint64 idMand, PriceList list, const QString& path)
{
    return reports::writeWorkbook(path, {priceListSheet(db, idMand, list)});
}

} // namespace principals

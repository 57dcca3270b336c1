/*
 * Reads an order's rows with their article's size list, size position and picture, sorts them, and
 * folds them into matrix lines, one per article and colour, with the sizes side by side.
 * splitTGColore and posizioneTaglia serve sizeColourRows. sizeColourGrid expects the rows
 * sizeColourRows returns, because each row fills the next free column of its line, so the column
 * order is the sort order.
 */
#include "orders/SizeColourMatrix.h"

#include "db/Database.h"
#include "orders/OrderDocumentTexts.h"

#include <algorithm>
#include <tuple>

namespace orders {

SizeAndColour splitTGColore(const QString& tgColore)
{
    if (tgColore.isEmpty())
        return {};
    // Example: in "L / Rosso" the slash is at 2, so the size is "L " trimmed to "L" and the colour
    // starts two characters later, at "Rosso". "XL" has no slash and gives size "XL" with no
    // colour.
    const qsizetype slash = tgColore.indexOf(u'/');
    if (slash < 0)
        return {tgColore.trimmed(), {}};
    return {tgColore.left(slash).trimmed(), tgColore.mid(slash + 2)};
}

int posizioneTaglia(const QString& setTaglie, const QString& size)
{
    // A blank size list gives every size position 1. The rows of such an article then tie on
    // position and are ordered by the size text.
    if (setTaglie.trimmed().isEmpty())
        return 1;
    const QString wanted = size.trimmed();
    const QStringList sizes = setTaglie.split(u';');
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // Whole entries are compared, trimmed and case-insensitively. With "XS;S;M" the size "s"
        // matches only the second entry and gets 2.
        if (sizes[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

std::vector<MemAppoTGC> sizeColourRows(db::Database& db, qint64 codOrd)
{
    // The article of a row by principal and code (its first season), as the order window looks it up.
    const db::QueryResult result = db.query(QStringLiteral(
        "SELECT r.IdMand, r.CodArt, r.TGColore, r.UnMis, r.Qta, r.PrzUn, r.AliIVA, r.Sc1, r.Sc2, r.Sc3, r.ScontoProv, "
        "r.TotArt, r.TotArtIvato, a.IdArticolo AS Trovato, a.DesArticolo, a.SetTaglie, a.ImmagineArt "
        "FROM RigheOrdine r LEFT JOIN Articoli a ON a.IdArticolo = (SELECT min(x.IdArticolo) FROM Articoli x "
        "WHERE x.IdMand = r.IdMand AND x.CodiceArticolo = r.CodArt) "
        "WHERE r.CodOrd = ? ORDER BY r.CodArt, r.TGColore, r.PrgRiga"),
        {codOrd});
    std::vector<MemAppoTGC> rows;
    rows.reserve(size_t(result.rows.size()));
    for (const QVariantList& row : result.rows) {
        // Each field is found by its column name in the result, so this does not depend on the
        // order of the SELECT list.
        const auto v = [&](const char* field) { return row.at(result.columns.indexOf(QString::fromUtf8(field))); };
        MemAppoTGC m;
        const SizeAndColour sc = splitTGColore(v("TGColore").toString());
        m.taglia = sc.size;
        m.colore = sc.colour;
        m.codOrd = codOrd;
        m.idMand = v("IdMand").toLongLong();
        m.codArt = v("CodArt").toString();
        m.unMis = v("UnMis").toString();
        m.qta = v("Qta").toDouble();
        m.aliIva = v("AliIVA").toDouble();
        m.totArtIvato = core::Money::fromDb(v("TotArtIvato"));
        m.totArt = core::Money::fromDb(v("TotArt"));
        m.prz = core::Money::fromDb(v("PrzUn"));
        m.desArticolo = v("DesArticolo").toString().trimmed();
        // Trovato is null when the LEFT JOIN found no article for that principal and code. Such a
        // row keeps position -1 and an empty picture path.
        if (!v("Trovato").isNull()) {
            m.posizione = posizioneTaglia(v("SetTaglie").toString(), m.taglia);
            m.immagineArt = v("ImmagineArt").toString();
        }
        m.sconto = matrixDiscountText(v("Sc1").toDouble(), v("Sc2").toDouble(), v("Sc3").toDouble(), v("ScontoProv"));
        rows.push_back(std::move(m));
    }
    // Sizes sort by their place in the article's list, not by their text. With SetTaglie "S;M;L"
    // the rows S, M, L get 1, 2, 3 and keep that order, where text alone would give L, M, S. Case
    // folding puts "rosso" and "Rosso" together.
    const auto key = [](const MemAppoTGC& m) {
        return std::make_tuple(m.codOrd, m.codArt.toCaseFolded(), m.desArticolo.toCaseFolded(), m.colore.toCaseFolded(), m.posizione,
                               m.taglia.toCaseFolded());
    };
    // A stable sort keeps rows with equal keys in the query's order (CodArt, TGColore, PrgRiga),
    // so two rows of the same size stay in row-number order.
    std::stable_sort(rows.begin(), rows.end(), [&key](const MemAppoTGC& a, const MemAppoTGC& b) { return key(a) < key(b); });
    return rows;
}

QString tooManySizesMessage(const QString& supportPhone)
{
    return QStringLiteral("Sono state utilizzate più di 13 Taglie/misure \r\nper uno stesso Articolo. La Stampa richiesta non è "
                          "consentita. \r\nContattare il Servizio Clienti al ")
        + supportPhone;
}

SizeColourGrid sizeColourGrid(const std::vector<MemAppoTGC>& rows, const QString& supportPhone)
{
    SizeColourGrid grid;
    for (const MemAppoTGC& row : rows) {
        const QString codArt = row.codArt.trimmed();
        const QString desArticolo = row.desArticolo.trimmed();
        const QString colore = row.colore.trimmed();
        // Lines are matched on order, trimmed code, description and colour by a linear search.
        // Rows with the same values join one line even when they are not adjacent.
        const auto found = std::find_if(grid.lines.begin(), grid.lines.end(), [&](const MemAppoTGColFinale& l) {
            return l.codOrd == row.codOrd && l.codArt == codArt && l.desArticolo == desArticolo && l.colore == colore;
        });
        MemAppoTGColFinale* line = nullptr;
        if (found == grid.lines.end()) {
            MemAppoTGColFinale fresh;
            fresh.codOrd = row.codOrd;
            fresh.codArt = codArt;
            fresh.desArticolo = desArticolo;
            fresh.colore = colore;
            fresh.idMand = row.idMand;
            grid.lines.push_back(std::move(fresh));
            line = &grid.lines.back();
        } else {
            line = &*found;
            // Only an existing line can overflow, because a new line starts at 0 columns. With 13
            // columns filled, a 14th row of that article and colour stops the build, and the lines
            // built so far stay in the grid.
            if (line->columns >= kSizeColumns) {
                grid.refusal = tooManySizesMessage(supportPhone);
                return grid;
            }
        }
        // Every row takes a column of its own, even when its size repeats. Unit of measure, VAT
        // rate, discount and picture are overwritten by each row, while the quantity and both
        // totals add up.
        const size_t n = size_t(line->columns++);
        line->tgc[n] = row.taglia.trimmed();
        line->qtgc[n] = row.qta;
        line->ptgc[n] = row.prz;
        line->unMis = row.unMis;
        line->aliIva = row.aliIva;
        line->sconto = row.sconto;
        line->desArtCompleto = codArt + QStringLiteral(" - ") + desArticolo;
        line->immagineArt = row.immagineArt;
        line->qta += row.qta;
        line->totArt += row.totArt;
        line->totArtIvato += row.totArtIvato;
    }
    return grid;
}

} // namespace orders

/*
 * Reads an order row's article from Articoli and turns the row's figures into the texts of the
 * article information. It also gives the path and missing-file warning for each kind of media.
 * rowArticle goes through articleOfRow, which prefers the row's season; articleInfoTexts needs
 * only the row values and the pack size.
 */
#include "orders/ArticleInfo.h"

#include "core/Format.h"
#include "db/Database.h"

namespace orders {

db::QueryResult articleOfRow(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione, const QString& columns)
{
    // Sorting puts an article of the requested season first, then the lowest IdArticolo, and LIMIT
    // 1 keeps that one; the three values bind to the placeholders in order.
    return db.query(QStringLiteral("SELECT ") + columns
                        + QStringLiteral(" FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? "
                                         "ORDER BY CASE WHEN Stagione = ? THEN 0 ELSE 1 END, IdArticolo LIMIT 1"),
                    {idMand, codArt, stagione});
}

RowArticle rowArticle(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione)
{
    const db::QueryResult r = articleOfRow(db, idMand, codArt, stagione, QStringLiteral("QtaConfezione, ImmagineArt, Video, SchedaTec"));
    RowArticle article;
    if (r.isEmpty())
        return article;
    article.found = true;
    const QVariant pack = r.first(QStringLiteral("QtaConfezione"));
    // A null pack size counts as 1.
    article.qtaConfezione = pack.isNull() ? 1 : pack.toInt();
    article.immagineArt = r.first(QStringLiteral("ImmagineArt")).toString().trimmed();
    article.video = r.first(QStringLiteral("Video")).toString().trimmed();
    article.schedaTec = r.first(QStringLiteral("SchedaTec")).toString().trimmed();
    return article;
}

ArticleInfoTexts articleInfoTexts(const ArticleInfoRow& row, bool packsInPieces)
{
    // For TotArt 30, Qta 2 and a pack of 6, the sale price is 30 / 2 = 15,00. The pack net is
    // 15,00 too when packs are in pieces, else 30 / (6 × 2) = 2,50. A zero quantity or divisor
    // gives the dash.
    const auto amount = [&row](double divisor) -> QString {
        if (row.qta == 0 || divisor == 0)
            return QStringLiteral("—");
        return core::fmt::currency(row.totArt / divisor, 2);   // Money keeps 4 decimals
    };
    ArticleInfoTexts texts;
    texts.title = row.codArt.trimmed() + QStringLiteral(" - ") + row.desArticolo.trimmed();
    texts.packQuantity = QStringLiteral("Qta x Confezione : ") + QString::number(row.qtaxConf);
    texts.salePrice = QStringLiteral("Prezzo per Unità di Vendita : ") + amount(row.qta);
    if (row.qtaxConf >= 2)
        texts.packNet = QStringLiteral("Netto Unità in Confezione : ") + amount(packsInPieces ? row.qta : row.qtaxConf * row.qta);
    return texts;
}

QString articleMediaPath(const RowArticle& article, ArticleMediaKind kind)
{
    switch (kind) {
    case ArticleMediaKind::Picture:
        return article.immagineArt;
    case ArticleMediaKind::Video:
        return article.video;
    case ArticleMediaKind::TechnicalSheet:
        break;
    }
    return article.schedaTec;
}

QString missingMediaMessage(ArticleMediaKind kind)
{
    switch (kind) {
    case ArticleMediaKind::Picture:
        return QStringLiteral("Per l'articolo non esistono immagini.");
    case ArticleMediaKind::Video:
        return QStringLiteral("Per l'articolo non esistono video.");
    case ArticleMediaKind::TechnicalSheet:
        break;
    }
    return QStringLiteral("Per l'articolo non esiste scheda Tecnica.");
}

} // namespace orders

#pragma once
// The information of an order row's article shown from the order window: the unit prices that follow
// from the row, and the article's picture, video and technical sheet.
//
//   const RowArticle article = rowArticle(db, idMand, codArt, stagione);
//   const ArticleInfoTexts texts = articleInfoTexts({codArt, desArticolo, article.qtaConfezione, totArt, qta}, packsInPieces);

#include "core/Money.h"

#include <QtCore/QString>

namespace db {
class Database;
struct QueryResult;
}

namespace orders {

// The article of an order row: the one of its principal, code and season, or the first article of that
// code when none has the row's season; `columns` is the program's own list of Articoli columns. No row
// when the code is not there.
db::QueryResult articleOfRow(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione, const QString& columns);

// The row's article as the information shows it; empty paths and a pack of 1 when there is none.
struct RowArticle {
    bool found = false;
    int qtaConfezione = 1;
    QString immagineArt;   // trimmed
    QString video;
    QString schedaTec;
};
RowArticle rowArticle(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione);

struct ArticleInfoRow {
    QString codArt;
    QString desArticolo;
    int qtaxConf = 1;
    core::Money totArt;
    double qta = 0;
};

struct ArticleInfoTexts {
    QString title;        // "code - description"
    QString packQuantity; // "Qta x Confezione : 6"
    QString salePrice;    // "Prezzo per Unità di Vendita : € 5,00"
    QString packNet;      // "Netto Unità in Confezione : ...", empty for a pack below 2
};

// The texts of the row. The unit price is TotArt / Qta; the net price of a unit in the pack the same
// when packs are shown in pieces (P_Bool09 not "N"), else TotArt / QtaxConf / Qta; each rounded to 4
// decimals and shown as currency with 2. A row of quantity 0 has no unit price: "—".
ArticleInfoTexts articleInfoTexts(const ArticleInfoRow& row, bool packsInPieces);

// The three links of the article and the warning of a missing one.
enum class ArticleMediaKind { Picture = 0, Video = 1, TechnicalSheet = 2 };
QString articleMediaPath(const RowArticle& article, ArticleMediaKind kind);
QString missingMediaMessage(ArticleMediaKind kind);

} // namespace orders

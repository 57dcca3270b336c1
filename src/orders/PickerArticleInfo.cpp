/*
 * Reads one article's pack quantity and media paths from Articoli, matched by principal, code and
 * season, and builds the texts the info pop-up shows from them. path and missingMediaMessage make
 * the same choice: Video and Sheet have their own cases, while Picture, like any value outside the
 * enumerators, falls through to the default after the switch.
 */
#include "orders/PickerArticleInfo.h"

#include "db/Database.h"

namespace orders {

const QString& ArticleInfo::path(ArticleMedia media) const
{
    switch (media) {
    case ArticleMedia::Video:
        return video;
    case ArticleMedia::Sheet:
        return sheet;
    case ArticleMedia::Picture:
        break;
    }
    return picture;
}

std::optional<ArticleInfo> articleInfo(db::Database& db, qint64 idMand, const QString& code, const QString& season)
{
    const db::QueryResult r = db.query(QStringLiteral("SELECT QtaConfezione, ImmagineArt, Video, SchedaTec FROM Articoli "
                                                      "WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"),
                                       {idMand, code, season});
    if (r.isEmpty())
        return std::nullopt;
    // Only the first row is used when several match, and the indexes follow the SELECT column
    // order, so the two must change together.
    const QVariantList& row = r.rows.front();
    ArticleInfo info;
    // A NULL or non-numeric QtaConfezione becomes 0.
    info.qtaConfezione = row.at(0).toInt();
    info.picture = row.at(1).toString().trimmed();
    info.video = row.at(2).toString().trimmed();
    info.sheet = row.at(3).toString().trimmed();
    return info;
}

QString articleInfoLine(const QString& code, const QString& description)
{
    return code.trimmed() + QStringLiteral(" - ") + description.trimmed();
}

QString packLine(int qtaConfezione)
{
    return QStringLiteral("Qta x Confezione : ") + QString::number(qtaConfezione);
}

QString missingMediaMessage(ArticleMedia media)
{
    switch (media) {
    case ArticleMedia::Video:
        return QStringLiteral("Per l'articolo non esistono video.");
    case ArticleMedia::Sheet:
        return QStringLiteral("Per l'articolo non esiste scheda Tecnica.");
    case ArticleMedia::Picture:
        break;
    }
    return QStringLiteral("Per l'articolo non esistono immagini.");
}

} // namespace orders

#pragma once
// What the article info pop-up of the picker tells about one article (found by principal, code and
// season): the pack, and the picture, video and technical sheet it links to.

#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace orders {

enum class ArticleMedia { Picture = 0, Video = 1, Sheet = 2 };

struct ArticleInfo {
    int qtaConfezione = 0;
    QString picture;   // ImmagineArt, without surrounding blanks
    QString video;     // Video
    QString sheet;     // SchedaTec

    const QString& path(ArticleMedia media) const;
};

// The article, or none when it is no longer in Articoli.
std::optional<ArticleInfo> articleInfo(db::Database& db, qint64 idMand, const QString& code, const QString& season);

// "CODE - Description", both without surrounding blanks.
QString articleInfoLine(const QString& code, const QString& description);
// "Qta x Confezione : 6"
QString packLine(int qtaConfezione);
// What is said when the article has no such file: "Per l'articolo non esistono immagini." ...
QString missingMediaMessage(ArticleMedia media);

} // namespace orders

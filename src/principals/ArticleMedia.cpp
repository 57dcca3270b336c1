/*
 * Converts colour lists to and from their stored SetColori text and links picture files to
 * articles by file name. importPictures lists the folder's picture files and looks up, for each
 * one, the principal's article whose code equals the file's base name. When one is found, it
 * writes the native full path into ImmagineArt. A file with no matching article is skipped without
 * a log line, and a path that is too long is logged and skipped. Every update runs in one
 * transaction, committed after the loop, and the summary lines are added only after that commit.
 */
#include "principals/ArticleMedia.h"

#include "db/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace principals {

namespace {

// The width of Articoli.ImmagineArt.
constexpr int kPicturePathLength = 120;

} // namespace

QString joinColours(const QStringList& colours)
{
    return colours.join(QLatin1Char(';'));
}

QStringList splitColours(const QString& setColori)
{
    QStringList colours;
    // Empty parts and the blanks around each colour are dropped, so " red; ;blue;" gives
    // ["red","blue"].
    for (const QString& part : setColori.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString colour = part.trimmed();
        if (!colour.isEmpty())
            colours << colour;
    }
    return colours;
}

QStringList pictureFileFilters()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};
}

PictureImport importPictures(db::Database& db, qint64 idMand, const QString& folder)
{
    PictureImport result;
    result.log << QStringLiteral("************ Inizio associazione Immagini con Articoli ***********") << QStringLiteral("  ");
    const QDir dir(folder);
    // Hidden and system files are included. Files are visited in name order ignoring case, so for
    // A1.jpg and A1.png the later update, A1.png, is the one that remains.
    const QFileInfoList files = dir.entryInfoList(pictureFileFilters(), QDir::Files | QDir::Hidden | QDir::System,
                                                  QDir::Name | QDir::IgnoreCase);
    db::Transaction tx(db);
    for (const QFileInfo& file : files) {
        // completeBaseName keeps everything before the last dot, so "AB.12.jpg" looks up code
        // "AB.12". Ordering by season and taking LIMIT 1 picks a single article when the code
        // exists in several seasons.
        const db::QueryResult article = db.query(QStringLiteral("SELECT IdArticolo, DesArticolo FROM Articoli WHERE IdMand = ? "
                                                                "AND CodiceArticolo = ? ORDER BY Stagione, IdArticolo LIMIT 1"),
                                                 {idMand, file.completeBaseName()});
        if (article.isEmpty())
            continue;
        const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
        // Checked against the column width before writing, so an overlong path is logged and left
        // out rather than stored.
        if (path.size() > kPicturePathLength) {
            result.log << file.fileName() + QStringLiteral(" --> percorso troppo lungo (oltre %1 caratteri), non associata").arg(kPicturePathLength);
            continue;
        }
        db.exec(QStringLiteral("UPDATE Articoli SET ImmagineArt = ? WHERE IdArticolo = ?"), {path, article.rows.front().at(0)});
        result.log << file.fileName() + QStringLiteral(" --> ") + article.rows.front().at(1).toString().trimmed();
        ++result.linked;
    }
    tx.commit();
    result.log << QStringLiteral("  ");
    // The closing lines depend on whether at least one file was linked.
    if (result.linked > 0) {
        result.log << QStringLiteral("***** Sono state associate %1 immagini *****").arg(result.linked)
                   << QStringLiteral("************ Fine associazione Immagini con Articoli ***********");
    } else {
        result.log << QStringLiteral("************ NESSUNA IMMAGINE ASSOCIATA ***********");
    }
    return result;
}

} // namespace principals

#pragma once
// The files an article links to by path (picture, video, technical sheet) and its colour set: the
// colour set's text, and the bulk linking of pictures to articles by file name.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {
class Database;
}

namespace principals {

// SetColori: the colours joined by ";" with no ";" at the end, and back.
QString joinColours(const QStringList& colours);
QStringList splitColours(const QString& setColori);

// The picture files the import considers, by extension (what the picture loader reads).
QStringList pictureFileFilters();

struct PictureImport {
    QStringList log;   // the lines of the import's log
    int linked = 0;    // how many files were linked to an article
};

// Links each picture file of `folder` (only picture extensions; sorted by name, so the last of two
// files for one code wins) to the article of the principal whose code is the file's name without its
// extension (the first by season when the code has several), storing the file's full path in
// ImmagineArt; an earlier link is overwritten. All in one transaction.
PictureImport importPictures(db::Database& db, qint64 idMand, const QString& folder);

} // namespace principals

#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside the target; finish()
// pushes them to the disk and says whether every byte got there (a full disk, a quota, a file-size
// limit), and only a finished file takes the target's name. Until then the target keeps its old content,
// and a file never finished leaves no trace.
//
//   core::WholeFile file(path);
//   if (!file.open() || !file.write(bytes) || !file.finish() || !file.commit()) ... file.errorString()
//
// Files that must change together (a pair that is read as one) are finished first, then replaced with
// replaceTogether(), which puts the old ones back when a later one cannot take its name.

#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <initializer_list>

namespace core {

class WholeFile {
public:
    explicit WholeFile(const QString& path);

    bool open();
    // The device to write through (a writer that streams); its failures are seen by finish().
    QIODevice& device() { return file_; }
    bool write(const QByteArray& bytes);
    // Writes out what is buffered and waits for the disk; false when any write failed.
    bool finish();
    // Gives the finished file its name, replacing the old file; false when it cannot.
    bool commit();
    QString errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }
    QString path() const { return path_; }

private:
    friend bool replaceTogether(std::initializer_list<WholeFile*> files, QString* error);
    QSaveFile file_;
    QString path_;
    QString error_;
    bool finished_ = false;
};

// Gives every finished file its name; when one cannot, the files replaced before it get their old
// content back (or go, when there was none) and false is returned with the reason.
bool replaceTogether(std::initializer_list<WholeFile*> files, QString* error);

// Writes `bytes` to `path` as a whole file; false with the reason in `error` when it could not.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace core

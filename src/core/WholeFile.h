#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside the target; finish()
// pushes them to the disk and says whether every byte got there (a full disk, a quota, a file-size
// limit), and only a finished file takes the target's name, after which its folder is synced so that the
// new name survives a power cut. Until then the target keeps its old content, and a file never finished
// leaves no trace. A step that fails keeps why (result()): the system's cause, noted when it happened.
//
//   core::WholeFile file(path);
//   if (!file.open() || !file.write(bytes) || !file.finish() || !file.commit()) ... file.result().message()
//
// Files that must change together (a pair that is read as one) are finished first, then replaced with
// replaceTogether(), which puts the old ones back when a later one cannot take its name.

#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <initializer_list>
#include <memory>

namespace core {

// How the writing of a file ended: written, or which file failed and why. Never to be ignored: a file
// that could not be written is said to the user.
struct [[nodiscard]] WriteResult {
    bool ok = true;
    QString path;
    QString cause;       // Italian, as core::systemErrorCause gives it; "" when nothing tells
    QString technical;   // the system's own text, for error.log
    explicit operator bool() const { return ok; }
    // What the user reads: "Impossibile scrivere il file "<path>": <cause>.", "il file Excel" with `kind`.
    QString message(const QString& kind = {}) const;
};

class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();

    bool open();
    // The device to write through (a writer that streams); its failures are seen by finish().
    QIODevice& device();
    bool write(const QByteArray& bytes);
    // Writes out what is buffered and waits for the disk; false when any write failed.
    bool finish();
    // Gives the finished file its name, replacing the old file, and syncs the folder; false when it cannot.
    bool commit();
    // The system's text of the step that failed, for error.log.
    QString errorString() const;
    // The system's error number of the step that failed; 0 when it left none.
    int errorNumber() const { return errorNumber_; }
    WriteResult result() const;
    QString path() const { return path_; }

private:
    friend bool replaceTogether(std::initializer_list<WholeFile*> files, QString* error);
    class Device;
    bool fail(int errorNumber);

    std::unique_ptr<Device> file_;
    QString path_;
    QString error_;
    QString cause_;
    int errorNumber_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

// Gives every finished file its name; when one cannot, the files replaced before it get their old
// content back (or go, when there was none) and false is returned with the file and the system's reason.
bool replaceTogether(std::initializer_list<WholeFile*> files, QString* error);

// Writes `bytes` to `path` as a whole file.
WriteResult writeWholeFile(const QString& path, const QByteArray& bytes);

// Pushes the entries of the folder of `file` to the disk, so that a name just given to a file there
// survives a power cut. A folder that cannot be opened, or a file system that cannot sync a folder, is
// not a failure (0); a disk that fails the sync gives the system's error number.
int syncFolderOf(const QString& file);

} // namespace core

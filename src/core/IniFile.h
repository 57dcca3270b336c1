#pragma once
// A Windows INI file read and written verbatim: sections "[Name]", lines "Key=Value" where keys may hold
// blanks, accents, "°" and "%"; CRLF or LF line ends (the file keeps the ending it was read with; new
// files use CRLF); comment lines (";" or "#") and blank lines kept in place. Sections and keys are found
// without regard to case, as the platform did. Not QSettings, which escapes keys.
// Encoding: UTF-8 when the file is valid UTF-8, else Windows-1252; written back as UTF-8.

#include "core/WholeFile.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace core {

class IniFile {
public:
    explicit IniFile(QString path);

    // Reads the file; a missing file gives an empty document and true. False when it cannot be read.
    bool load();
    // Writes the whole document; when it cannot be written, the old file is untouched and the result says why.
    WriteResult save() const;

    QString path() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A setting: the value trimmed, or `defaultValue` when the key is missing or blank.
    QString readSetting(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);   // "1" / "0"

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;   // in file order
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    QString path_;
    QStringList lines_;            // without line ends
    bool crlf_ = true;
    bool finalLineEnd_ = true;     // the last line ends with a line end
    bool utf8Bom_ = false;         // the file began with a UTF-8 byte order mark
};

} // namespace core

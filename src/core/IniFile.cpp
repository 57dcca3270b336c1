/*
 * Keeps an INI file as its raw lines so that edits preserve comments, blanks, spacing, key case,
 * line-end style, the final line end and a leading byte-order mark. load decodes the bytes and
 * records that layout; every read and write then scans lines_ through classify, findSection,
 * sectionEnd and findKey, matching names case-insensitively and taking the first match. Writes
 * change only lines_ until save joins them and hands them to writeWholeFile; a later load discards
 * unsaved edits.
 */
#include "core/IniFile.h"

#include "core/WholeFile.h"
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace core {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

enum class LineKind { Other, Section, Key };

struct Line {
    LineKind kind = LineKind::Other;
    QString name;   // the section name or the key, trimmed
};

Line classify(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return {};
    if (t.startsWith(u'[')) {
        // close > 0 also accepts "[]", giving an empty section name; text after the ']' is
        // ignored.
        const qsizetype close = t.indexOf(u']');
        if (close > 0)
            return {LineKind::Section, t.mid(1, close - 1).trimmed()};
        return {};
    }
    // The '=' is found in the untrimmed line, so "  =x" gets eq > 0 and is dropped only by the
    // empty-key check below.
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return {};
    QString key = line.left(eq).trimmed();
    if (key.isEmpty())
        return {};
    return {LineKind::Key, std::move(key)};
}

QString valueOf(const QString& line)
{
    // Everything after the first '=' is the value, so "a=b=c" reads as "b=c".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The header line of the first section of that name, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    const QString name = section.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = classify(lines[i]);
        // With duplicate sections only the first header of that name is ever found.
        if (l.kind == LineKind::Section && sameName(l.name, name))
            return i;
    }
    return -1;
}

// The line after the last line of the section whose header is at `header`.
qsizetype sectionEnd(const QStringList& lines, qsizetype header)
{
    qsizetype i = header + 1;
    // A section runs to the next header or the end of the document; comments and blanks before the
    // next header belong to it.
    while (i < lines.size() && classify(lines[i]).kind != LineKind::Section)
        ++i;
    return i;
}

qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key)
{
    if (header < 0)
        return -1;
    const QString name = key.trimmed();
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line l = classify(lines[i]);
        if (l.kind == LineKind::Key && sameName(l.name, name))
            return i;
    }
    return -1;
}

bool isBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

// Windows-1252: Latin-1 apart from 0x80..0x9F. The five codes Windows leaves undefined keep their
// Latin-1 control characters, as the platform's own conversion does.
QString decodeWindows1252(const QByteArray& bytes)
{
    // Only bytes 0x80..0x9F are looked up here; every other byte maps to the code point of equal
    // value.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += (code >= 0x80 && code < 0xA0) ? QChar(high[code - 0x80]) : QChar(static_cast<char16_t>(code));
    }
    return text;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid UTF-8 sequence sends the whole file to the Windows-1252 path, which maps every
    // byte.
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::exists() const
{
    return QFileInfo(path_).isFile();
}

bool IniFile::load()
{
    // These defaults also hold for a missing or empty file, so a file created by save gets CRLF
    // line ends and no byte-order mark.
    lines_.clear();
    crlf_ = true;
    finalLineEnd_ = true;
    utf8Bom_ = false;

    QFile file(path_);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    if (bytes.startsWith(kUtf8Bom)) {
        utf8Bom_ = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    const QString text = decode(bytes);
    if (text.isEmpty())
        return true;

    // CRLF is kept when any CRLF appears or when there is no line break at all; a file with only
    // LF endings is saved with LF.
    crlf_ = text.contains(QLatin1String("\r\n")) || !text.contains(u'\n');
    lines_ = text.split(u'\n');
    // split leaves an empty last element after a final '\n'; it is removed and remembered so save
    // writes exactly one line end back.
    finalLineEnd_ = text.endsWith(u'\n');
    if (finalLineEnd_)
        lines_.removeLast();
    for (QString& line : lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return true;
}

WriteResult IniFile::save() const
{
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text = lines_.join(eol);
    if (!lines_.isEmpty() && finalLineEnd_)
        text += eol;

    QByteArray bytes = text.toUtf8();
    if (utf8Bom_)
        bytes.prepend(kUtf8Bom);
    return writeWholeFile(path_, bytes);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype line = findKey(lines_, findSection(lines_, section), key);
    return line >= 0 ? valueOf(lines_[line]) : defaultValue;
}

QString IniFile::readSetting(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Unlike readString, a key present with an empty or blank value also gives the default.
    const QString stored = readString(section, key).trimmed();
    return stored.isEmpty() ? defaultValue : stored;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

// Any integer other than 0 is true; "true" and "false" are accepted too.
bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QString text = readString(section, key);
    bool ok = false;
    // Numbers are tried first, so "2" and "-1" are true and "0" false; the words are compared
    // without case.
    const int value = text.toInt(&ok);
    if (ok)
        return value != 0;
    if (sameName(text, QStringLiteral("true")))
        return true;
    if (sameName(text, QStringLiteral("false")))
        return false;
    return defaultValue;
}

// A value is one line: line breaks in it become blanks.
void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString name = key.trimmed();
    if (name.isEmpty())
        return;
    QString oneLine = value;
    // Line breaks become blanks so a value cannot start a new key line: "a\nb" is stored as "a b".
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    oneLine = oneLine.trimmed();

    const qsizetype header = findSection(lines_, section);
    if (header < 0) {
        // A new section goes at the end, after one blank line unless the document is empty or
        // already ends in a blank line.
        if (!lines_.isEmpty() && !isBlank(lines_.last()))
            lines_.append(QString());
        lines_.append(u'[' + section.trimmed() + u']');
        lines_.append(name + u'=' + oneLine);
        return;
    }

    const qsizetype existing = findKey(lines_, header, name);
    if (existing >= 0) {
        // Keep the key as written, with its blanks around "=".
        QString& line = lines_[existing];
        const qsizetype eq = line.indexOf(u'=');
        const QString oldValue = line.mid(eq + 1);
        qsizetype lead = 0;
        // lead keeps the blanks after '=' only when the old value was non-empty: "key = old"
        // becomes "key = new", while "key =" becomes "key =new".
        if (!oldValue.trimmed().isEmpty()) {
            while (lead < oldValue.size() && oldValue[lead].isSpace())
                ++lead;
        }
        line = line.left(eq + 1 + lead) + oneLine;
        return;
    }

    // After the last line of the section that is not blank.
    qsizetype at = sectionEnd(lines_, header);
    // Stepping back over trailing blanks puts the new key above the blank line separating this
    // section from the next, but never above the header.
    while (at > header + 1 && isBlank(lines_[at - 1]))
        --at;
    lines_.insert(at, name + u'=' + oneLine);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(lines_, section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(lines_, findSection(lines_, section), key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString& line : lines_) {
        const Line l = classify(line);
        if (l.kind == LineKind::Section && !names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const qsizetype header = findSection(lines_, section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(lines_, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line l = classify(lines_[i]);
        if (l.kind == LineKind::Key && !names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    }
    return names;
}

// Removes every section of that name with all its lines; blank lines left dangling at the end of the
// document go too.
void IniFile::eraseSection(const QString& section)
{
    // findSection runs again after each removal because removed lines shift the indexes; the loop
    // ends when no section of that name is left.
    for (qsizetype header = findSection(lines_, section); header >= 0; header = findSection(lines_, section)) {
        const qsizetype end = sectionEnd(lines_, header);
        lines_.remove(header, end - header);
        // header equal to the size means the removed section ran to the end; a section in the
        // middle leaves the lines around it unchanged.
        if (header == lines_.size()) {
            while (!lines_.isEmpty() && isBlank(lines_.last()))
                lines_.removeLast();
        }
    }
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const qsizetype header = findSection(lines_, section);
    // Every duplicate of the key in the first matching section is removed; later sections of the
    // same name keep theirs.
    for (qsizetype line = findKey(lines_, header, key); line >= 0; line = findKey(lines_, header, key))
        lines_.removeAt(line);
}

} // namespace core

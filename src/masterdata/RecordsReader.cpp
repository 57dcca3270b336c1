#include "masterdata/RecordsReader.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace masterdata {

namespace {

const QString kRecords = QStringLiteral("Records");

QString tooBigMessage(const RecordsReadLimits& limits)
{
    return QStringLiteral("il file supera la dimensione massima di %1 byte.").arg(limits.maxFileBytes);
}

QString entityMessage()
{
    return QStringLiteral("il file contiene riferimenti a entità, che i file di scambio non ammettono.");
}

} // namespace

// The reading itself: one record at each call of next().
class RecordsCursor::Reader {
public:
    Reader(const QByteArray& content, const RecordsReadLimits& limits) : xml_(content), limits_(limits) {}
    Reader(QIODevice* device, const RecordsReadLimits& limits) : xml_(device), limits_(limits), device_(device) {}

    bool next(QStringList& values)
    {
        while (!xml_.atEnd() && !xml_.hasError()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("il file contiene una DTD (dichiarazioni di entità), che i file di scambio non ammettono."));
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::StartElement:
                if (xml_.name() == kRecords && readRecord(values))
                    return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

    // Why the file could not be read, or "".
    QString error() const
    {
        if (!xml_.hasError())
            return {};
        return xml_.error() == QXmlStreamReader::CustomError
                   ? xml_.errorString()
                   : QStringLiteral("il file non è un documento XML valido (riga %1, colonna %2).")
                         .arg(xml_.lineNumber())
                         .arg(xml_.columnNumber());
    }

    int number() const { return records_; }

    void fail(const QString& message)
    {
        if (!xml_.hasError())
            xml_.raiseError(message);
    }

private:
    // Reader positioned on the start of a "Records" element: its values, up to its end.
    // The values are read into the strings `values` already holds, so that a list that is filled again
    // and again (a caller that keeps it) keeps their room.
    bool readRecord(QStringList& values)
    {
        qsizetype count = 0;
        const bool read = readRecord(values, count);
        values.resize(count);
        return read;
    }

    bool readRecord(QStringList& values, qsizetype& count)
    {
        const int number = ++records_;
        if (number > limits_.maxRecords) {
            fail(QStringLiteral("il file contiene più di %1 record.").arg(limits_.maxRecords));
            return false;
        }
        // A file that grows while it is read is bounded all the same.
        if (device_ && device_->pos() > limits_.maxFileBytes) {
            fail(tooBigMessage(limits_));
            return false;
        }
        while (!xml_.hasError()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement)
                return true;
            if (token == QXmlStreamReader::StartElement) {
                if (count >= limits_.maxValuesPerRecord) {
                    fail(QStringLiteral("il record no. %1 contiene più di %2 valori.").arg(number).arg(limits_.maxValuesPerRecord));
                    return false;
                }
                if (count == values.size())
                    values.emplace_back();
                readValue(number, values[count++]);
            } else if (token == QXmlStreamReader::EntityReference) {
                fail(entityMessage());
            } else if (token == QXmlStreamReader::Invalid) {
                return false;
            }
        }
        return false;
    }

    // Reader positioned on the start of a field element: its text into `text`, up to its end.
    void readValue(int recordNumber, QString& text)
    {
        text.resize(0);
        while (!xml_.hasError()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                if (xml_.isCDATA())
                    break;   // a CDATA section carries no value, like a comment
                text += xml_.text();
                if (text.size() > limits_.maxValueLength)
                    fail(QStringLiteral("il record no. %1 contiene un valore più lungo di %2 caratteri.")
                             .arg(recordNumber)
                             .arg(limits_.maxValueLength));
                break;
            case QXmlStreamReader::EndElement:
                trim(text);
                return;
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("il record no. %1 contiene un valore composto da altri elementi.").arg(recordNumber));
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::Invalid:
                text.resize(0);
                return;
            default:
                break;   // comments and processing instructions carry no value
            }
        }
        text.resize(0);
    }

    // The text without the blanks around it (as QString::trimmed), in place; no text is a null string.
    static void trim(QString& text)
    {
        const QStringView kept = QStringView(text).trimmed();
        if (kept.isEmpty()) {
            text = QString();
            return;
        }
        if (kept.size() == text.size())
            return;
        const qsizetype start = kept.data() - text.constData();
        text.truncate(start + kept.size());
        text.remove(0, start);
    }

    QXmlStreamReader xml_;
    RecordsReadLimits limits_;
    QIODevice* device_ = nullptr;
    int records_ = 0;
};

RecordsCursor::RecordsCursor(const QString& path, const RecordsReadLimits& limits) : file_(std::make_unique<QFile>(path))
{
    if (!file_->open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("il file non si può aprire.");
        return;
    }
    if (file_->size() > limits.maxFileBytes) {
        error_ = tooBigMessage(limits);
        return;
    }
    reader_ = std::make_unique<Reader>(file_.get(), limits);
}

RecordsCursor::RecordsCursor(const QByteArray& content, const RecordsReadLimits& limits)
{
    if (content.size() > limits.maxFileBytes) {
        error_ = tooBigMessage(limits);
        return;
    }
    reader_ = std::make_unique<Reader>(content, limits);
}

RecordsCursor::~RecordsCursor() = default;

bool RecordsCursor::next(QStringList& values)
{
    if (!reader_ || !error_.isEmpty())
        return false;
    if (reader_->next(values))
        return true;
    error_ = reader_->error();
    if (error_.isEmpty() && file_ && file_->error() != QFileDevice::NoError)
        error_ = QStringLiteral("il file non si può leggere.");
    return false;
}

int RecordsCursor::number() const
{
    return reader_ ? reader_->number() : 0;
}

namespace {

RecordsFile collected(RecordsCursor& cursor)
{
    RecordsFile file;
    QStringList values;
    while (cursor.next(values))
        file.records.push_back(values);
    file.error = cursor.error();
    if (!file.ok())
        file.records.clear();
    return file;
}

} // namespace

RecordsFile readRecords(const QByteArray& content, const RecordsReadLimits& limits)
{
    RecordsCursor cursor(content, limits);
    return collected(cursor);
}

RecordsFile readRecordsFile(const QString& path, const RecordsReadLimits& limits)
{
    RecordsCursor cursor(path, limits);
    return collected(cursor);
}

} // namespace masterdata

#include "masterdata/RecordsReader.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace masterdata {

namespace {

const QString kRecords = QStringLiteral("Records");

class Reader {
public:
    Reader(const QByteArray& content, const RecordsReadLimits& limits) : xml_(content), limits_(limits) {}

    RecordsFile read()
    {
        RecordsFile file;
        while (!xml_.atEnd() && !xml_.hasError()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("il file contiene una DTD (dichiarazioni di entità), che i file di scambio non ammettono."));
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::StartElement:
                if (xml_.name() == kRecords)
                    readRecord(file);
                break;
            default:
                break;
            }
        }
        if (xml_.hasError()) {
            file.records.clear();
            file.error = xml_.error() == QXmlStreamReader::CustomError
                             ? xml_.errorString()
                             : QStringLiteral("il file non è un documento XML valido (riga %1, colonna %2).")
                                   .arg(xml_.lineNumber())
                                   .arg(xml_.columnNumber());
        }
        return file;
    }

private:
    static QString entityMessage()
    {
        return QStringLiteral("il file contiene riferimenti a entità, che i file di scambio non ammettono.");
    }

    void fail(const QString& message)
    {
        if (!xml_.hasError())
            xml_.raiseError(message);
    }

    // Reader positioned on the start of a "Records" element.
    void readRecord(RecordsFile& file)
    {
        const int number = int(file.records.size()) + 1;
        if (number > limits_.maxRecords) {
            fail(QStringLiteral("il file contiene più di %1 record.").arg(limits_.maxRecords));
            return;
        }
        QStringList values;
        while (!xml_.hasError()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                file.records.push_back(values);
                return;
            }
            if (token == QXmlStreamReader::StartElement)
                values << readValue(number);
            else if (token == QXmlStreamReader::EntityReference)
                fail(entityMessage());
            else if (token == QXmlStreamReader::Invalid)
                return;
        }
    }

    // Reader positioned on the start of a field element: its text, up to its end.
    QString readValue(int recordNumber)
    {
        QString text;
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
                return text.trimmed();
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("il record no. %1 contiene un valore composto da altri elementi.").arg(recordNumber));
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::Invalid:
                return {};
            default:
                break;   // comments and processing instructions carry no value
            }
        }
        return {};
    }

    QXmlStreamReader xml_;
    const RecordsReadLimits& limits_;
};

QString tooBig(const RecordsReadLimits& limits)
{
    return QStringLiteral("il file supera la dimensione massima di %1 byte.").arg(limits.maxFileBytes);
}

} // namespace

RecordsFile readRecords(const QByteArray& content, const RecordsReadLimits& limits)
{
    if (content.size() > limits.maxFileBytes)
        return {{}, tooBig(limits)};
    return Reader(content, limits).read();
}

RecordsFile readRecordsFile(const QString& path, const RecordsReadLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("il file non si può aprire.")};
    if (file.size() > limits.maxFileBytes)
        return {{}, tooBig(limits)};
    // Read one byte more than allowed, in case the file grows while it is read.
    const QByteArray content = file.read(limits.maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("il file non si può leggere.")};
    return readRecords(content, limits);
}

} // namespace masterdata

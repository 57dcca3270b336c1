// The message of the SMTP layer: who it goes to and how it is written on the wire.

#include "platform/Smtp.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMimeDatabase>
#include <QtCore/QUuid>

namespace platform {

namespace {

// Each header line and each MIME line the message writes ends with this pair; quotedPrintable
// leaves its last line without one, and textPart adds it.
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// True only when every code unit lies between 0x20 and 0x7e, so the empty string counts as
// printable.
bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Line breaks and other controls would end a header: they become blanks.
QString oneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        line += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(u' ') : c;
    // simplified() then trims both ends and squeezes runs of blanks: "a\r\n b" becomes "a   b" and
    // then "a b".
    return line.simplified();
}

// RFC 2047 encoded words of at most 75 characters each, folded onto continuation lines (or kept on
// one line, blank-separated, inside a parameter); a character is never split between two words.
QByteArray encodedWords(const QString& text, const QByteArray& separator = QByteArrayLiteral("\r\n "))
{
    const QByteArray utf8 = text.toUtf8();
    QList<QByteArray> words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // At most 45 bytes of UTF-8 go into each word: their 60 base64 characters, plus the 10 of
        // "=?UTF-8?B?" and the 2 of "?=", make 72 characters, under the 75 limit.
        qsizetype end = std::min(start + 45, utf8.size());
        // UTF-8 continuation bytes have 10 as their top bits. If "è" takes bytes 44 and 45, end
        // steps back from 45 to 44, and the whole character goes into the next word.
        while (end < utf8.size() && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;   // back to the start of a character
        words << QByteArrayLiteral("=?UTF-8?B?") + utf8.mid(start, end - start).toBase64() + QByteArrayLiteral("?=");
        start = end;
    }
    // Empty text gives no words and so an empty result.
    return words.join(separator);
}

// Printable ASCII stays as it is; anything else is encoded.
QByteArray headerText(const QString& text)
{
    const QString line = oneLine(text);
    // ASCII longer than 900 characters is encoded as well, so that encodedWords folds it onto
    // continuation lines instead of writing one overlong header line.
    if (isPrintableAscii(line) && line.size() <= 900)
        return line.toLatin1();
    return encodedWords(line);
}

QByteArray displayName(const QString& name)
{
    const QString line = oneLine(name);
    // An empty name gives an empty result, and composeMessage then writes the bare address.
    if (line.isEmpty())
        return {};
    if (!isPrintableAscii(line))
        return encodedWords(line);
    // The name becomes a quoted string: backslashes and quotes are escaped, so Rossi "Mario" is
    // written as "Rossi \"Mario\"".
    QString quoted = line;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

QByteArray rfc2822Date(const QDateTime& date)
{
    // The C locale keeps the day and month names in English, whatever the program's default locale
    // is.
    const QLocale c = QLocale::c();
    // The offset is in minutes. +7200 s gives 120, written "+0200"; -5400 s gives -90, written
    // "-0130" (90 / 60 = 1 hour, 90 % 60 = 30 minutes).
    const int offset = date.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+")
                            + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0')
                            + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
    return c.toString(date, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")).toLatin1() + zone;
}

// Quoted-printable (RFC 2045) of UTF-8 text with CRLF line ends; a dot that opens a line is encoded too.
QByteArray quotedPrintable(const QString& text)
{
    QString normalized = text;
    // CRLF pairs and bare CRs both become LF first, so each line break is counted once.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    // A trailing newline leaves an empty last element, so the output ends with CRLF; the check on
    // n below stops an extra CRLF being added after the last element.
    const QList<QByteArray> lines = normalized.toUtf8().split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines.at(n);
        QByteArray encoded;
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar b = uchar(line.at(i));
            const bool last = i == line.size() - 1;
            // A blank or tab stays literal only when more bytes follow it on the line, because
            // trailing whitespace may be stripped in transit. A dot at column 0, which also
            // follows a soft break, is escaped, since a line holding only a dot ends the SMTP
            // data.
            const bool literal = (b >= 33 && b <= 126 && b != '=' && !(b == '.' && column == 0))
                                 || ((b == ' ' || b == '\t') && !last);
            const QByteArray chunk = literal ? QByteArray(1, char(b))
                                             : QByteArray('=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0'));
            // Each line is kept to 75 characters, plus the '=' of the soft break, which makes 76.
            // An escape triple is never split, because the whole chunk moves to the next line.
            if (column + chunk.size() > 75) {
                encoded += "=\r\n";
                column = 0;
            }
            encoded += chunk;
            column += int(chunk.size());
        }
        out += encoded;
        if (n < lines.size() - 1)
            out += kCrlf;
    }
    return out;
}

QByteArray base64Lines(const QByteArray& data)
{
    // The base64 text is cut into lines of 76 characters, each ending in CRLF. Empty data gives
    // empty output.
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrlf;
    return out;
}

bool plainParameter(const QString& value)
{
    // A plain value can sit inside a quoted string with no escaping: it is printable ASCII with no
    // quote and no backslash.
    return isPrintableAscii(value) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\\'));
}

// The file name for the Content-Type's "name": plain, or encoded words for older readers.
QByteArray nameParameter(const QString& fileName)
{
    const QString name = oneLine(fileName);
    // The blank separator keeps the encoded words on one line inside the quotes, instead of
    // folding them.
    return "; name=\"" + (plainParameter(name) ? name.toLatin1() : encodedWords(name, " ")) + '"';
}

// filename*=UTF-8''... (RFC 2231) for names that are not plain ASCII.
QByteArray fileNameParameters(const QString& fileName)
{
    const QString name = oneLine(fileName);
    if (plainParameter(name))
        return "; filename=\"" + name.toLatin1() + '"';
    // toPercentEncoding keeps letters, digits and -._~ and percent-encodes every other byte, so
    // "è.pdf" becomes "%C3%A8.pdf".
    return "; filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

QByteArray textPart(const QString& body)
{
    // The part's headers come first, then the blank line, then the body. The closing CRLF makes
    // the next boundary line begin on a line of its own.
    return QByteArrayLiteral("Content-Type: text/plain; charset=UTF-8\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n\r\n")
           + quotedPrintable(body) + kCrlf;
}

QByteArray domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = at >= 0 ? address.mid(at + 1) : QString();
    // The domain is checked by putting "x@" in front of it. "a@b..c", or an address with no '@',
    // gives "localhost".
    return isValidMailAddress(QStringLiteral("x@") + domain) ? domain.toUtf8() : QByteArrayLiteral("localhost");
}

} // namespace

// The rules are: 1 to 254 characters, no blanks, controls or specials, exactly one '@' that is not
// first, and a domain that is not empty and has no leading, trailing or doubled dot. "a@b" passes;
// "@b" and "a@b." fail.
bool isValidMailAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > 254)
        return false;
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || QStringLiteral("<>()[]\\,;:\"").contains(c))
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')))
        return false;
    const QString domain = address.mid(at + 1);
    return !domain.isEmpty() && !domain.startsWith(QLatin1Char('.')) && !domain.endsWith(QLatin1Char('.'))
           && !domain.contains(QLatin1String(".."));
}

// The addresses in to come before those in bcc, and both go into recipients. Duplicates are kept.
// An envelope is returned even when the sender fails the check; fromError then holds the reason.
SmtpEnvelope envelopeOf(const SmtpMessage& message)
{
    SmtpEnvelope envelope;
    envelope.from = message.fromAddress.trimmed();
    if (!isValidMailAddress(envelope.from))
        envelope.fromError = envelope.from.isEmpty()
                                 ? QStringLiteral("Indicare l'indirizzo email del mittente.")
                                 : QStringLiteral("L'indirizzo del mittente \"%1\" non è valido.").arg(oneLine(envelope.from));
    for (const QStringList* list : {&message.to, &message.bcc}) {
        for (const QString& raw : *list) {
            const QString address = raw.trimmed();
            if (isValidMailAddress(address))
                envelope.recipients << address;
            else
                envelope.invalid.push_back({oneLine(address), false, QStringLiteral("indirizzo non valido")});
        }
    }
    return envelope;
}

ComposedMessage composeMessage(const SmtpMessage& message, const QDateTime& date, const QByteArray& boundary)
{
    // Only the to list appears in the header, so bcc addresses are never written into the message.
    // Invalid entries are left out here.
    QStringList visible;
    for (const QString& raw : message.to) {
        if (isValidMailAddress(raw.trimmed()))
            visible << raw.trimmed();
    }
    QByteArray head;
    head += "Date: " + rfc2822Date(date) + kCrlf;
    const QByteArray name = displayName(message.fromName);
    const QByteArray from = message.fromAddress.trimmed().toUtf8();
    head += "From: " + (name.isEmpty() ? from : name + " <" + from + '>') + kCrlf;
    // When there are bcc recipients only, the empty group "undisclosed-recipients:;" fills the To
    // header.
    head += "To: " + (visible.isEmpty() ? QByteArrayLiteral("undisclosed-recipients:;") : visible.join(QStringLiteral(", ")).toUtf8())
            + kCrlf;
    head += "Subject: " + headerText(message.subject) + kCrlf;
    // The Message-ID pairs a new random UUID with the sender's domain, or with "localhost" when
    // that domain is not usable.
    head += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domainOf(message.fromAddress.trimmed())
            + '>' + kCrlf;
    head += "MIME-Version: 1.0" + kCrlf;

    // Without attachments the message is a single text/plain part, and no boundary is used.
    if (message.attachments.isEmpty())
        return {head + textPart(message.body), {}};

    // The boundary is used exactly as the caller passes it, in the header and on each delimiter
    // line.
    QByteArray data = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrlf + kCrlf;
    data += "--" + boundary + kCrlf + textPart(message.body);
    const QMimeDatabase types;
    for (const QString& path : message.attachments) {
        QFile file(path);
        // If any attachment cannot be read, the whole message is dropped: the data is empty and
        // only the error text is returned.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return {{}, QStringLiteral("Impossibile leggere l'allegato \"%1\".").arg(QFileInfo(path).fileName())};
        const QByteArray content = file.readAll();
        const QString fileName = QFileInfo(path).fileName();
        data += "--" + boundary + kCrlf;
        data += "Content-Type: " + types.mimeTypeForFile(path).name().toLatin1() + nameParameter(fileName) + kCrlf;
        data += "Content-Disposition: attachment" + fileNameParameters(fileName) + kCrlf;
        data += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
        data += base64Lines(content);
    }
    // The closing delimiter adds "--" after the boundary and ends the multipart body.
    data += "--" + boundary + "--" + kCrlf;
    return {data, {}};
}

} // namespace platform

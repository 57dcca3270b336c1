// The SMTP layer over libcurl.

#include "platform/Smtp.h"
#include "platform/TlsThreadState.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// The message handed to libcurl a buffer at a time.
struct Upload {
    // The composed message; it lives in send's scope for the whole curl_easy_perform call.
    const QByteArray* data = nullptr;
    // Bytes already handed over; when it equals the data size, readMessage returns 0, which
    // libcurl takes as the end of the upload.
    qsizetype sent = 0;
};

// Copies as much as fits: a 10000-byte message with a 16384-byte buffer goes in one call, and the
// next call returns 0.
size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data->size() - upload->sent);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data->constData() + upload->sent, n);
    upload->sent += qsizetype(n);
    return n;
}

// Follows the dialogue for what it says of each recipient: the "RCPT TO" commands sent and the
// replies that answer them. Nothing else of the dialogue is kept (the login travels in it).
struct Dialogue {
    // Address from the last RCPT TO awaiting its reply; null when none is pending, so replies to
    // other commands are not recorded.
    QString pendingRecipient;
    // In the order the server answered; send matches them to the envelope case-insensitively and
    // erases each one it uses.
    std::vector<std::pair<QString, QString>> replies;   // recipient, the server's reply line
    const SmtpProgress* progress = nullptr;
    // The divisor for the first half of the progress bar.
    int recipients = 0;   // in the envelope
};

// Sees only the header traffic, that is, the SMTP commands and replies; body and TLS data are
// ignored. Returns 0 as libcurl's debug callback requires.
int watchDialogue(CURL* /*handle*/, curl_infotype type, char* data, size_t size, void* user)
{
    auto* dialogue = static_cast<Dialogue*>(user);
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return 0;
    const QByteArray text(data, qsizetype(size));
    // One chunk can carry several lines; trimmed() also removes the CR of each CRLF.
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (type == CURLINFO_HEADER_OUT) {
            // Every other outgoing command, including the login, is dropped here without being
            // stored.
            if (line.startsWith("RCPT TO:")) {
                const qsizetype open = line.indexOf('<');
                const qsizetype close = line.lastIndexOf('>');
                // A RCPT line without brackets sets the pending recipient to null, so its reply is
                // not attributed to anyone.
                dialogue->pendingRecipient =
                    open >= 0 && close > open ? QString::fromUtf8(line.mid(open + 1, close - open - 1)) : QString();
            }
            continue;
        }
        // A final reply line: three digits and a blank (or nothing).
        const bool final = line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })
                           && (line.size() == 3 || line.at(3) == ' ');
        if (final && !dialogue->pendingRecipient.isNull()) {
            // std::exchange clears the pending recipient so that no later reply is attributed to
            // it a second time.
            dialogue->replies.emplace_back(std::exchange(dialogue->pendingRecipient, QString()), QString::fromUtf8(line));
            // The recipients take the first half of the bar, the message the second.
            if (dialogue->progress->report)
                dialogue->progress->report(int(dialogue->replies.size() * 50 / size_t(std::max(1, dialogue->recipients))),
                                           QStringLiteral("Invio dei destinatari al server..."));
        }
    }
    return 0;
}

// The cancel flag is checked on every call. Upload progress maps onto 50 to 100: ulnow 3000 of
// ultotal 12000 gives 50 + 12 = 62.
int progressOf(void* user, curl_off_t /*dltotal*/, curl_off_t /*dlnow*/, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* dialogue = static_cast<Dialogue*>(user);
    const SmtpProgress* progress = dialogue->progress;
    if (progress->cancel && progress->cancel->load())
        return 1;   // libcurl stops with CURLE_ABORTED_BY_CALLBACK
    if (progress->report && ultotal > 0 && ulnow > 0)
        progress->report(50 + int(ulnow * 50 / ultotal), QStringLiteral("Invio del messaggio..."));
    return 0;
}

// What went wrong with the certificate, from the TLS library's verification result (OpenSSL's codes).
QString certificateProblem(long verifyResult)
{
    // The phrase completes italianError's sentence "Il certificato del server <host> ..."; any
    // code not listed gets the generic wording.
    switch (verifyResult) {
    case 0:   // the chain verified: the name did not match
    case 1:   // libcurl's "not verified" mark, left when its own name check refused first
    case 62:  // X509_V_ERR_HOSTNAME_MISMATCH
        return QStringLiteral("non corrisponde al nome del server");
    case 18:  // X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
    case 19:  // X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN
        return QStringLiteral("è autofirmato, non rilasciato da un'autorità di certificazione riconosciuta");
    case 2:   // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT
    case 20:  // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
    case 21:  // X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE
        return QStringLiteral("è rilasciato da un'autorità di certificazione non riconosciuta");
    case 9:   // X509_V_ERR_CERT_NOT_YET_VALID
        return QStringLiteral("non è ancora valido");
    case 10:  // X509_V_ERR_CERT_HAS_EXPIRED
        return QStringLiteral("è scaduto");
    case 23:  // X509_V_ERR_CERT_REVOKED
        return QStringLiteral("è stato revocato");
    default:
        return QStringLiteral("non è valido");
    }
}

// The host is trimmed here as well, so the message names it as it was checked in send.
QString italianError(CURLcode code, long verifyResult, const SmtpServer& server, bool allRecipientsRefused)
{
    const QString host = server.host.trimmed();
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Server SMTP \"%1\" non trovato: controllare il nome nella configurazione (Configura mail) "
                              "e la connessione a Internet.")
            .arg(host);
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Impossibile collegarsi al server SMTP %1 sulla porta %2.").arg(host).arg(server.port);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Il server %1 non offre la connessione protetta (STARTTLS): la mail non è stata inviata, "
                              "per non trasmettere la password e i messaggi in chiaro.")
            .arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Il certificato del server %1 %2: la connessione non è sicura e la mail non è stata inviata.")
            .arg(host, certificateProblem(verifyResult));
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Impossibile stabilire la connessione protetta con il server %1: la mail non è stata inviata.").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Il server %1 ha rifiutato il nome utente o la password (Configura mail).").arg(host);
    case CURLE_AUTH_ERROR:
        return QStringLiteral("Il server %1 non accetta alcun metodo di autenticazione disponibile.").arg(host);
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Risposta non valida dal server %1: la porta %2 è quella di un server SMTP con STARTTLS?")
            .arg(host)
            .arg(server.port);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Invio annullato.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        // A broken exchange is blamed on the recipients only when every one of them was answered
        // and none was accepted.
        if (allRecipientsRefused)
            return QStringLiteral("Il server %1 non ha accettato alcun destinatario: la mail non è stata inviata.").arg(host);
        return QStringLiteral("Il server %1 ha interrotto la comunicazione: la mail non è stata inviata.").arg(host);
    default:
        // The numeric code keeps uncommon failures distinguishable for the user.
        return QStringLiteral("Invio della mail non riuscito (errore %1).").arg(int(code));
    }
}

QString refusalOf(const QString& reply)
{
    // Only the number is kept, never the server's text: "550 5.1.1 User unknown" becomes
    // "rifiutato dal server (codice 550)".
    static const QRegularExpression code(QStringLiteral("^(\\d{3})"));
    const QString number = code.match(reply).captured(1);
    return QStringLiteral("rifiutato dal server (codice %1)").arg(number.isEmpty() ? QStringLiteral("?") : number);
}

// Used with unique_ptr so the handle is cleaned up on every return path of send.
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

// curl_global_init here is paired with curl_global_cleanup in the destructor. An empty caBundle
// leaves libcurl its default CA store.
CurlSmtp::CurlSmtp(QString caBundle) : caBundle_(std::move(caBundle))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlSmtp::~CurlSmtp()
{
    curl_global_cleanup();
}

SmtpResult CurlSmtp::send(const SmtpServer& server, const SmtpMessage& message, const SmtpProgress& progress)
{
    // A send runs on a worker thread: what the TLS library kept for it goes with the send.
    const struct ReleaseTls {
        // Runs on every return path, early ones included.
        ~ReleaseTls() { releaseTlsThreadState(); }
    } releaseTls;
    SmtpResult result;
    const SmtpEnvelope envelope = envelopeOf(message);
    // A sender problem stops the send before any recipient or network check.
    if (!envelope.fromError.isEmpty()) {
        result.error = envelope.fromError;
        return result;
    }
    // The host goes into the address libcurl connects to: a name or a number, nothing that would change
    // the address's meaning.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    const QString host = server.host.trimmed();
    if (host.isEmpty()) {
        result.error = QStringLiteral("Indicare il server SMTP nella configurazione (Configura mail).");
        return result;
    }
    // Blanks, slashes, colons or a leading dot fail the pattern; port 0 or 70000 fails the range.
    if (!hostName.match(host).hasMatch() || server.port <= 0 || server.port > 65535) {
        result.error = QStringLiteral("Il server SMTP \"%1\" o la porta %2 non sono validi (Configura mail).").arg(host).arg(server.port);
        return result;
    }
    if (envelope.recipients.isEmpty()) {
        // Invalid addresses are reported even when nothing is sent.
        result.recipients = envelope.invalid;
        result.error = QStringLiteral("Nessun destinatario valido: la mail non è stata inviata.");
        return result;
    }
    // A random base-36 suffix gives each message a different MIME boundary.
    QByteArray boundary = QByteArrayLiteral("=_corvalto_");
    boundary += QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    const ComposedMessage composed = composeMessage(message, QDateTime::currentDateTime(), boundary);
    if (!composed.error.isEmpty()) {
        result.error = composed.error;
        return result;
    }

    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        result.error = QStringLiteral("Impossibile preparare l'invio della mail.");
        return result;
    }
    CURL* curl = handle.get();
    const QByteArray url = "smtp://" + host.toUtf8() + ':' + QByteArray::number(server.port);
    const QByteArray from = '<' + envelope.from.toUtf8() + '>';
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const QString& address : envelope.recipients)
    {
        const QByteArray bracketed = '<' + address.toUtf8() + '>';
        // The first append creates the list head, which the unique_ptr then owns; later appends
        // return the same head and change nothing here.
        if (curl_slist* list = curl_slist_append(recipients.get(), bracketed.constData()); list != recipients.get()) {
            (void)recipients.release();
            recipients.reset(list);
        }
    }
    const QByteArray user = server.user.trimmed().toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caBundle = caBundle_.toUtf8();
    // Zeroed so that errors[0] shows whether libcurl wrote a message; the detail line falls back
    // to curl_easy_strerror otherwise.
    char errors[CURL_ERROR_SIZE] = {};
    Upload upload{&composed.data, 0};
    Dialogue dialogue;
    dialogue.progress = &progress;
    dialogue.recipients = int(envelope.recipients.size());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only SMTP may be spoken, whatever the URL turns out to be.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));   // STARTTLS or nothing
    // The peer's chain is verified and its name must match the host (2 is the strict name check).
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.constData());
    // With no user name, no login is attempted.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
#if LIBCURL_VERSION_NUM >= 0x080200
    // The transaction continues when some recipients are refused. The version test picks the
    // option's spelling, which carried three Ls before 8.2.0.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLOWFAILS, 1L);
#else
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // The known size becomes ultotal in progressOf.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(composed.data.size()));
    // Needed on a worker thread: libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // The transfer is aborted if it moves less than 1 byte per second for 60 seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);   // the dialogue goes to watchDialogue only
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watchDialogue);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    // Without this, progressOf would never be called, and neither would cancellation.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &dialogue);

    if (progress.report)
        progress.report(0, QStringLiteral("Collegamento al server %1...").arg(server.host.trimmed()));
    const CURLcode code = curl_easy_perform(curl);
    long verifyResult = 0;
    // Read whatever the outcome; it drives both the certificate wording and the detail line.
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);

    // Each recipient as the server answered it, in the order of the message; a recipient the dialogue
    // never reached (the transaction stopped before) is not accepted.
    bool anyAccepted = false;
    // Counts the envelope recipients that got a reply, for allRefused below.
    qsizetype answered = 0;
    for (const QString& address : envelope.recipients) {
        SmtpRecipient r{address, false, QStringLiteral("non inviato")};
        const auto reply = std::find_if(dialogue.replies.begin(), dialogue.replies.end(),
                                        [&address](const auto& p) { return p.first.compare(address, Qt::CaseInsensitive) == 0; });
        if (reply != dialogue.replies.end()) {
            // Any 2xx reply accepts the recipient: "250" is accepted, "550" refused.
            r.accepted = reply->second.startsWith(QLatin1Char('2'));
            r.refusal = r.accepted ? QString() : refusalOf(reply->second);
            dialogue.replies.erase(reply);   // the same address twice: the second reply for the second
            ++answered;
        }
        anyAccepted = anyAccepted || r.accepted;
        result.recipients.push_back(r);
    }
    // Invalid addresses follow the envelope recipients in the result.
    result.recipients.insert(result.recipients.end(), envelope.invalid.begin(), envelope.invalid.end());

    if (code == CURLE_OK) {
        result.ok = true;
        if (progress.report)
            progress.report(100, QStringLiteral("Mail inviata."));
        return result;
    }
    // On failure no message was delivered, so even recipients the server accepted are reported as
    // not sent.
    for (SmtpRecipient& r : result.recipients) {
        if (r.accepted) {   // the server took the address, but the message never completed
            r.accepted = false;
            r.refusal = QStringLiteral("non inviato");
        }
    }
    result.cancelled = code == CURLE_ABORTED_BY_CALLBACK;
    // Three recipients, three replies, all 5xx: true. If the exchange stopped after two replies,
    // answered is 2 and the message speaks of an interrupted exchange.
    const bool allRefused = answered == envelope.recipients.size() && !anyAccepted;
    result.error = italianError(code, verifyResult, server, allRefused);
    // Names the host, port, libcurl code and text, and the verification result, but never the user
    // or the password.
    result.detail = QStringLiteral("SMTP %1:%2, libcurl %3 (%4), verifica certificato %5")
                        .arg(server.host.trimmed())
                        .arg(server.port)
                        .arg(int(code))
                        .arg(QString::fromUtf8(errors[0] ? errors : curl_easy_strerror(code)))
                        .arg(verifyResult);
    return result;
}

} // namespace platform

/*
 * Implements the client rules as free functions over a Database and the window's Datasets. They
 * cover the visit rhythm, the defaults of a new client and of its detail rows, and the ordered
 * checks a caller runs before each save. They also give messages for saves refused by a unique
 * constraint, copy the contacts into Rubrica after a save, and test for dependents before a
 * delete. The check functions return the first refusal text, or an empty string to let the save go
 * on; only checkBeforePost also writes computed fields into the record.
 */
#include "masterdata/ClientRules.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Errors.h"

namespace masterdata {

QDate CalcolaProxVisita(const QDate& ultimaVisita, const QVariant& freqVisite)
{
    // A null interval adds 0 days, so the next visit equals the last one; an interval of 30 gives
    // a date 30 days after UltimaVisita.
    return ultimaVisita.addDays(freqVisite.isNull() ? 0 : freqVisite.toInt());
}

bool isPlannedForVisits(const QVariant& freqVisite)
{
    return !freqVisite.isNull() && freqVisite.toInt() != 0;
}

namespace clients {

namespace {

const QString kIntestazione = QStringLiteral("Intestazione");
const QString kDirezione = QStringLiteral("Direzione");

bool blank(const QVariant& value)
{
    // A null value becomes an empty string, so null and whitespace-only values both count as
    // blank.
    return value.toString().trimmed().isEmpty();
}

// Inserts a contact unless the client has one of that name; a failure leaves things as they were.
void insertContactOnce(db::Database& db, qint64 idCliente, const QString& referente, const QString& email)
{
    // A contact already present is left as it is; its e-mail is not updated.
    const bool present = db.scalar(QStringLiteral("SELECT count(*) FROM Rubrica WHERE IdCli = ? AND Referente = ?"),
                                   {idCliente, referente})
                             .toInt()
        > 0;
    if (present)
        return;
    try {
        // A null e-mail is bound as an empty but non-null string.
        db.exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente, Email) VALUES (?, ?, ?)"),
                {idCliente, referente, email.isNull() ? QString(QLatin1String("")) : email});
    } catch (const db::Error&) {
    }
}

} // namespace

void applyNewClientDefaults(db::Dataset& client, const QDate& today)
{
    client.field(QStringLiteral("Freq_visite")).setValue(30);
    client.field(QStringLiteral("UltimaVisita")).setValue(today);
    client.field(QStringLiteral("Destinaz")).setValue(kIntestazione);
    client.field(QStringLiteral("Contatto")).clear();
    client.field(QStringLiteral("Posiz_Giro")).setValue(0);
}

QString checkBeforePost(db::Database& db, db::Dataset& client, const QDate& today)
{
    // The checks run in a fixed order and stop at the first failure, so only one message is
    // returned, and the record is not written until the first five checks pass.
    if (blank(client.field(QStringLiteral("CodCli")).value()))
        return QStringLiteral("Manca Codice Cliente.");
    if (blank(client.field(QStringLiteral("RagioneSociale")).value()))
        return QStringLiteral("Manca Ragione Sociale.");
    const QVariant type = client.field(QStringLiteral("IdTipoCliente")).value();
    // A null type skips the lookup; otherwise the type must look up to a description that is not
    // blank.
    const QVariant typeName = type.isNull()
        ? QVariant()
        : db.scalar(QStringLiteral("SELECT DesTipoCliente FROM TipoCliente WHERE IdTipoCliente = ?"), {type});
    if (blank(typeName))
        return QStringLiteral("Indicare Tipo Cliente.");
    if (blank(client.field(QStringLiteral("Prov")).value()))
        return QStringLiteral("Indicare Provincia Cliente.");
    const bool inserting = client.state() == db::DatasetState::Insert;
    const QString vat = client.field(QStringLiteral("PartitaIVA")).asString().trimmed();
    // Duplicate VAT numbers are looked for only when inserting and only for a non-blank number; a
    // VAT number changed while editing is not checked here.
    if (inserting && !vat.isEmpty()
        && db.scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE PartitaIVA = ?"), {vat}).toInt() > 0)
        return QStringLiteral("Cliente già esistente.");

    // Reached only after the checks above pass; these writes stay in the record even if the code
    // check below then refuses.
    if (client.field(QStringLiteral("UltimaVisita")).isNull())
        client.field(QStringLiteral("UltimaVisita")).setValue(today);
    client.field(QStringLiteral("ProxVisita"))
        .setValue(CalcolaProxVisita(client.field(QStringLiteral("UltimaVisita")).asDate(),
                                    client.field(QStringLiteral("Freq_visite")).value()));
    if (blank(client.field(QStringLiteral("Destinaz")).value()))
        client.field(QStringLiteral("Destinaz")).setValue(kIntestazione);

    // For an existing client the saved CodCli is read back from the table and compared with the
    // edited one; a changed code is refused only when some TestaOrdine row names the client's
    // IdCliente.
    if (!inserting) {
        const QVariant id = client.field(QStringLiteral("IdCliente")).value();
        const QString stored = db.scalar(QStringLiteral("SELECT CodCli FROM Cliente WHERE IdCliente = ?"), {id}).toString();
        const bool used = db.scalar(QStringLiteral("SELECT count(*) FROM TestaOrdine WHERE IdCli = ?"), {id}).toInt() > 0;
        if (used && stored != client.field(QStringLiteral("CodCli")).asString())
            return QStringLiteral("Codice Cliente già utilizzato in Ordini. Il Codice non è modificabile.");
    }
    return {};
}

QString postErrorMessage(const db::Error& error)
{
    // Only unique violations get a message; for any other error the empty string leaves the
    // handling to the caller.
    return db::isUniqueViolation(error) ? QStringLiteral("Si sta cercando di utilizzare un codice cliente già esistente.") : QString();
}

void InserisciDirezioneRubrica(db::Database& db, qint64 idCliente, const QString& email)
{
    insertContactOnce(db, idCliente, kDirezione, email);
}

void copyContactsToRubrica(db::Database& db, qint64 idCliente, const QString& contatto, const QString& email)
{
    // The Direzione contact is always attempted, the client's own contact only when its name is
    // not blank, and both get the same e-mail.
    InserisciDirezioneRubrica(db, idCliente, email);
    if (!contatto.trimmed().isEmpty())
        insertContactOnce(db, idCliente, contatto, email);
}

QStringList CaricaZone(db::Database& db)
{
    QStringList zones;
    // DISTINCT and the trim/coalesce filter drop duplicate, NULL and blank zones; the rows come
    // sorted by Zona.
    for (const QVariantList& row :
         db.query(QStringLiteral("SELECT DISTINCT Zona FROM Cliente WHERE trim(coalesce(Zona, '')) <> '' ORDER BY Zona")).rows)
        zones << row.at(0).toString();
    return zones;
}

QString findDependents(db::Database& db, qint64 idCliente)
{
    // Counts the TestaOrdine rows that name the client; a single one is enough to refuse the
    // delete.
    if (db.scalar(QStringLiteral("SELECT count(IdCli) FROM TestaOrdine WHERE IdCli = ?"), {idCliente}).toInt() > 0)
        return QStringLiteral("Questo Cliente è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione.");
    return {};
}

void applyNewCodeDefaults(db::Dataset& clienteDitta, const QString& codCli)
{
    // A new ClienteDitta row starts with its three discounts at 0 and with the client's own code
    // as its code at the principal.
    for (const char* field : {"Sc1Cli", "Sc2Cli", "Sc3Cli"})
        clienteDitta.field(QString::fromUtf8(field)).setValue(0);
    clienteDitta.field(QStringLiteral("CodCliDitta")).setValue(codCli);
}

QString checkCodeBeforePost(db::Dataset& clienteDitta)
{
    return blank(clienteDitta.field(QStringLiteral("CodCliDitta")).value()) ? QStringLiteral("Indicare il Codice da associare.")
                                                                             : QString();
}

QString codePostErrorMessage(const db::Error& error)
{
    return db::isUniqueViolation(error) ? QStringLiteral("Il cliente ha già un codice presso questa ditta.") : QString();
}

void applyNewTransportDefaults(db::Dataset& clienteTraspOrd)
{
    clienteTraspOrd.field(QStringLiteral("CostoTraspOrd")).setValue(0);
}

QString checkTransportBeforePost(db::Dataset& t, const QString& principalName)
{
    // The principal's name comes from the caller because it is not a field of the row; cost and
    // VAT only have to be non-null, so 0 passes.
    if (principalName.trimmed().isEmpty())
        return QStringLiteral("Manca Ditta.");
    if (blank(t.field(QStringLiteral("TrasportoOrd")).value()))
        return QStringLiteral("Manca Trasporto.");
    if (t.field(QStringLiteral("CostoTraspOrd")).isNull())
        return QStringLiteral("Manca Costo.");
    if (t.field(QStringLiteral("IvaCostoTraspOrd")).isNull())
        return QStringLiteral("Manca Iva.");
    return {};
}

QString checkContactBeforePost(db::Dataset& rubrica)
{
    return blank(rubrica.field(QStringLiteral("Referente")).value()) ? QStringLiteral("Indicare Nominativo Referente.") : QString();
}

QString contactPostErrorMessage(const db::Error& error)
{
    return db::isUniqueViolation(error) ? QStringLiteral("Si sta cercando di registrare un referente già esistente.") : QString();
}

} // namespace clients
} // namespace masterdata

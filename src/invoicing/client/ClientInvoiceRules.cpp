/*
 * Implements the client invoice rules: row amounts, the values of a new header and a new row, the
 * refusal checks, the VAT footers of stored rows and the document titles. appendClientRow ties the
 * row rules together. It zeroes the VAT for a zero price, runs clientRowRefusal, computes the
 * amounts with clientRowAmounts and inserts the row in one transaction. The functions keep no
 * state of their own; all data passes through the given database or dataset.
 */
#include "invoicing/client/ClientInvoiceRules.h"

#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "invoicing/DocumentNumbering.h"
#include "invoicing/HeaderValues.h"
#include "orders/OrderDocumentTexts.h"

#include <algorithm>
#include <tuple>

namespace invoicing {

namespace {

int priceDecimals(int decimals)
{
    // Keeps d within 2..4: 1 gives 2 and 5 gives 4.
    return std::clamp(decimals, 2, 4);
}

} // namespace

ClientRowAmounts clientRowAmounts(const ClientRowInput& row, int decimals)
{
    const int d = priceDecimals(decimals);
    // The price is rounded before it is multiplied: with d = 2, 1.005 x 3 gives 1.01 x 3 = 3.03,
    // not 3.015 rounded to 3.02.
    core::Money value = core::roundHalfAwayFromZero(row.przUn, d) * row.qta;
    for (double discount : {row.sconto, row.sconto2, row.sconto3}) {
        // A discount of 0 or below is skipped, so a negative value never raises the amount.
        if (discount > 0)
            value = value - value * (discount / 100.0);
    }
    ClientRowAmounts a;
    a.cosProd = value;
    const core::Money tax = value * (row.iva / 100.0);
    a.cosProdIvato = core::roundHalfAwayFromZero(tax, d);
    a.cosTot = core::roundHalfAwayFromZero(core::roundHalfAwayFromZero(tax, 2) + value, d);
    a.impIvato = core::roundHalfAwayFromZero(a.cosProdIvato, 2);
    a.impProd = core::roundHalfAwayFromZero(a.cosProd, d);
    a.impTot = core::roundHalfAwayFromZero(a.cosTot, d);
    return a;
}

NewInvoiceRow newClientRowDefaults()
{
    NewInvoiceRow r;
    r.unMis = QStringLiteral("NR");
    r.qta = 1;
    r.przUn = core::Money::fromInt(1);
    return r;
}

double vatRateForPrice(core::Money przUn, double iva)
{
    return przUn.isZero() ? 0.0 : iva;
}

QString clientDiscountText(double sconto, double sconto2, double sconto3)
{
    return orders::summaryDiscountList(sconto, sconto2, sconto3);
}

QString clientRowRefusal(const QString& descProd, const QVariant& iva)
{
    // The description is checked before the VAT, so a row missing both reports only the
    // description.
    if (descProd.trimmed().isEmpty())
        return QStringLiteral("Manca descrizione.");
    if (valueMissing(iva))
        return QStringLiteral("Manca Iva.");
    return {};
}

VatFooters clientInvoiceFooters(db::Database& db, const QVariant& idDoc)
{
    std::vector<FooterRow> rows;
    // Only the rate and the stored ImpProd are read; grouping per rate and the totals come from
    // vatFooters. A document without rows gives an empty list.
    const db::QueryResult r = db.query(QStringLiteral("SELECT Iva, ImpProd FROM RigheFattAcc WHERE IdDoc = ?"), {idDoc});
    for (const QVariantList& v : r.rows)
        rows.push_back({v.at(0).toDouble(), core::Money::fromDb(v.at(1))});
    return vatFooters(rows);
}

NewClientHeader newClientHeader(db::Database& db, const QDateTime& now, const QString& footerNote)
{
    NewClientHeader h;
    h.dataDoc = now.date();
    // The number is the next one for the year of the document date.
    h.nDoc = nextDocumentNumber(db, clientInvoices(), h.dataDoc);
    h.tipoDoc = QStringLiteral("F");
    h.nColli = 1;
    h.peso = 0;
    h.dataTrasp = now.date();
    // Seconds and smaller parts are dropped, keeping only the hour and minute of now.
    h.oreTrasp = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    h.idDest = 0;
    h.notePieFattura = footerNote;
    h.flgPagata = false;
    return h;
}

void applyNewClientHeader(db::Dataset& header, const NewClientHeader& v)
{
    header.field(QStringLiteral("DataDoc")).setValue(v.dataDoc);
    header.field(QStringLiteral("NDoc")).setValue(v.nDoc);
    header.field(QStringLiteral("TipoDoc")).setValue(v.tipoDoc);
    header.field(QStringLiteral("NColli")).setValue(v.nColli);
    header.field(QStringLiteral("Peso")).setValue(v.peso);
    header.field(QStringLiteral("DataTrasp")).setValue(v.dataTrasp);
    header.field(QStringLiteral("OreTrasp")).setValue(v.oreTrasp);
    header.field(QStringLiteral("IdDest")).setValue(v.idDest);
    // numerazione is written too, left empty as newClientHeader leaves it.
    header.field(QStringLiteral("Numerazione")).setValue(v.numerazione);
    header.field(QStringLiteral("Note_PieFattura")).setValue(v.notePieFattura);
    header.field(QStringLiteral("Flg_Pagata")).setValue(v.flgPagata);
}

ClientHeaderFields clientHeaderFields(db::Dataset& header)
{
    // The brace order must follow ClientHeaderFields' member order: idCli, nDoc, dataDoc,
    // pagamento, numerazione.
    return {header.field(QStringLiteral("IdCli")).value(), header.field(QStringLiteral("NDoc")).value(),
            header.field(QStringLiteral("DataDoc")).value(), header.field(QStringLiteral("Pagamento")).value(),
            header.field(QStringLiteral("Numerazione")).asString()};
}

QString clientHeaderRefusal(db::Database& db, const ClientHeaderFields& header, bool isNew)
{
    if (keyMissing(header.idCli))
        return QStringLiteral("Mancano i dati del destinatario.");
    if (keyMissing(header.nDoc))
        return QStringLiteral("Manca il numero documento.");
    // The date is parsed once and used both for the date check and for the year of the
    // duplicate-number check.
    const QDate date = headerDate(header.dataDoc);
    if (!core::isRecordDate(date))
        return QStringLiteral("Manca la data documento.");
    if (valueMissing(header.pagamento))
        return QStringLiteral("Indicare il tipo pagamento.");
    // Only a new header is checked for a used number; an edited header skips this check.
    if (isNew && !documentNumberFree(db, clientInvoices(), header.nDoc.toLongLong(), header.numerazione, date))
        return QStringLiteral("Numero Documento già utilizzato nell'anno in corso.");
    return {};
}

QString clientHeaderPostErrorMessage(const db::Error& error)
{
    // A unique violation is reported as a duplicate number, whichever constraint raised it.
    if (db::isUniqueViolation(error))
        return QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente.");
    return db::describeError(error).message;
}

bool clientInvoiceHasRows(db::Database& db, const QVariant& idDoc)
{
    // A null id returns false without a query.
    if (idDoc.isNull())
        return false;
    return db.scalar(QStringLiteral("SELECT Count(*) FROM RigheFattAcc WHERE IdDoc = ?"), {idDoc}).toInt() > 0;
}

QString recipientChangeRefusedText()
{
    return QStringLiteral("Ci sono Elementi già inseriti. Impossibile cambiare Destinatario.");
}

InvoiceAppendResult appendClientRow(db::Database& db, const QVariant& idDoc, const NewInvoiceRow& row, int decimals,
                                    QString* userMessage)
{
    InvoiceAppendResult result;
    // refuse records the text both as the result's error and, when a pointer is given, as the user
    // message.
    const auto refuse = [&](const QString& text) {
        result.error = text;
        if (userMessage)
            *userMessage = text;
    };
    // The VAT is zeroed for a zero price before the checks, so the checks, the amounts and the
    // stored row all see rate 0.
    const double iva = vatRateForPrice(row.przUn, row.iva);
    const QString refusal = clientRowRefusal(row.descProd, iva);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return result;
    }
    const ClientRowAmounts a = clientRowAmounts({row.przUn, row.qta, row.sconto, row.sconto2, row.sconto3, iva}, decimals);
    try {
        // The texts within their fields, as every save of a row checks them.
        for (const auto& [field, text, size] : {std::tuple{"CodProd", row.codProd, 16}, std::tuple{"DescProd", row.descProd, 250},
                                                std::tuple{"UnMis", row.unMis, 2}}) {
            // Lengths are checked before the transaction opens, so a text that is too long throws
            // before anything is written.
            if (text.size() > size)
                throw db::TextTooLongError(QString::fromUtf8(field), size, int(text.size()));
        }
        db::Transaction tx(db);
        // The header is checked inside the transaction, so a header deleted meanwhile gives a
        // refusal instead of a row without a document; the early return leaves without a commit.
        if (db.scalar(QStringLiteral("SELECT Count(*) FROM TestaFattAcc WHERE IdDoc = ?"), {idDoc}).toInt() == 0) {
            refuse(QStringLiteral("Il documento non esiste più: riaprire la fattura."));
            return result;
        }
        db.exec(QStringLiteral("INSERT INTO RigheFattAcc (IdDoc, CodProd, DescProd, UnMis, Qta, PrzUn, Sconto, Sconto2, Sconto3, Iva, "
                               "ImpProd, ImpIvato, ImpTot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {idDoc, row.codProd, row.descProd, row.unMis, row.qta, row.przUn.toDb(), row.sconto, row.sconto2, row.sconto3, iva,
                 a.impProd.toDb(), a.impIvato.toDb(), a.impTot.toDb()});
        // The new PrgRiga is read before the commit, from the insert just made.
        result.prgRiga = db.lastInsertId();
        tx.commit();
        result.saved = true;
    } catch (const db::Error& e) {
        result.prgRiga = 0;
        const db::ErrorText text = db::describeError(e);
        // The error keeps the technical text when there is one; the user reads the plain message.
        result.error = text.technical.isEmpty() ? text.message : text.technical;
        if (userMessage)
            *userMessage = text.message;
    }
    return result;
}

bool isAccompanyingInvoice(const QString& tipoDoc)
{
    // Case and surrounding blanks are ignored, so " a " counts as accompanying.
    return tipoDoc.trimmed().compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0;
}

QString clientDocumentTitle(const QString& tipoDoc)
{
    const QString t = tipoDoc.trimmed().toUpper();
    if (t == QStringLiteral("A"))
        return QStringLiteral("FATTURA ACCOMPAGNATORIA");
    if (t == QStringLiteral("N"))
        return QStringLiteral("NOTA DI CREDITO");
    if (t == QStringLiteral("D"))
        return QStringLiteral("NOTA DI DEBITO");
    // Any other kind, including "F", an empty or an unknown one, prints as a deferred invoice.
    return QStringLiteral("FATTURA DIFFERITA");
}

} // namespace invoicing

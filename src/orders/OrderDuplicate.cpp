/*
 * Copies an order inside one database transaction. The source header is read from TestaOrdine, and
 * fourteen of its fields plus a newly proposed number are saved through the order model. Each
 * source row from RigheOrdine, in PrgRiga order, then passes through copyOf and is appended to the
 * new header. A busy database at the start returns the counter-locked message. A refused header
 * returns its refusal. A db::Error drops the uncommitted transaction and reports whether the
 * header part or the rows part failed.
 */
#include "orders/OrderDuplicate.h"

#include "core/Clock.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderHeader.h"
#include "orders/OrderRecord.h"
#include "orders/OrderModel.h"
#include "principals/PriceRule.h"

#include <QtCore/QStringList>
#include <memory>
#include <vector>

namespace orders {

namespace {

// The source row as a new row of the copy, prices and weight refreshed from the article.
NewOrderRow copyOf(db::Database& db, const QVariantHash& source, qint64 idMand, const QDate& today)
{
    // The row starts from every column of the source row. qtaEvasa is reset to 0, and lowersStock
    // is set so that the save of this row is asked to lower the stock.
    NewOrderRow row = NewOrderRow::fromValues(source);
    row.qtaEvasa = 0;
    row.lowersStock = true;

    // Only the first article by IdArticolo for this principal and code is used. The season plays
    // no part in this match.
    const db::QueryResult article = db.query(
        QStringLiteral("SELECT PrezzoUnitario, PrezzoOfferta, IniOfferta, FinOfferta, PesoProdotto FROM Articoli "
                       "WHERE IdMand = ? AND CodiceArticolo = ? ORDER BY IdArticolo LIMIT 1"),
        {idMand, row.codArt});
    // Without the article the row keeps its own prices and weight.
    if (!article.isEmpty()) {
        row.przListino = core::Money::fromDb(article.first(QStringLiteral("PrezzoUnitario")));
        // The offer price is taken only when the period from IniOfferta to FinOfferta covers
        // today. Otherwise przOfferta is an empty Money.
        const bool offer = principals::OffertaAttiva(principals::offerDate(article.first(QStringLiteral("IniOfferta"))),
                                                     principals::offerDate(article.first(QStringLiteral("FinOfferta"))), today);
        row.przOfferta = offer ? core::Money::fromDb(article.first(QStringLiteral("PrezzoOfferta"))) : core::Money();
        row.pesoProdotto = article.first(QStringLiteral("PesoProdotto")).toDouble();
    }
    return row;
}

} // namespace

DuplicateResult duplicateOrder(OrderModel& model, qint64 source)
{
    db::Database& db = model.database();
    const QDate today = model.clock().today();
    // The transaction is held by pointer so that its construction can be caught on its own, and so
    // that it can be dropped in the catch below before the message is built.
    std::unique_ptr<db::Transaction> tx;
    try {
        tx = std::make_unique<db::Transaction>(db);
    } catch (const db::BusyError&) {
        return {0, counterLockedMessage(), {}};
    }
    // Tells the catch which message to return: false until the header is saved, true for any
    // failure while reading or appending rows.
    bool rowsPart = false;
    try {
        const QVariantHash from = readValues(db, QStringLiteral("TestaOrdine"), QStringLiteral("CodOrd"), source);
        QVariantHash fields;
        // A field missing from the source is inserted as the invalid QVariant that value()
        // returns.
        for (const char* field : {"IdMand", "IdCli", "Sc1Cli", "Sc2Cli", "Sc3Cli", "Annotazioni", "Note_Piede", "FlagPreventivo", "IdDest",
                                  "Pagamento", "CodSubAge", "Ind_Omaggio", "D_SCFin", "P_SCFin"})
            fields.insert(QString::fromUtf8(field), from.value(QString::fromUtf8(field)));
        const qint64 idMand = fields.value(QStringLiteral("IdMand")).toLongLong();
        // The number is proposed for today's year, not the source's. For example, if the
        // principal's highest number this year is 41, the copy gets 42.
        fields.insert(QStringLiteral("NOrd_Ditta"), proposeOrderNumber(db, idMand, today));
        const HeaderResult header = model.createHeader(fields);
        // A refused header returns before any row is read, and the transaction is not committed.
        if (!header.saved())
            return {0, header.refusal, {}};

        rowsPart = true;
        std::vector<QVariantHash> rows;
        // All source rows are collected first and appended in a separate loop. The callback
        // returns true to keep reading.
        db.forEach(QStringLiteral("SELECT * FROM RigheOrdine WHERE CodOrd = ? ORDER BY PrgRiga"), {source}, [&rows](const db::Statement& st) {
            QVariantHash values;
            for (int i = 0; i < st.columnCount(); ++i)
                values.insert(st.columnName(i), st.value(i));
            rows.push_back(std::move(values));
            return true;
        });
        for (const QVariantHash& row : rows) {
            // The first row the model refuses stops the copy and returns the rows warning without
            // committing.
            if (!model.appendRow(header.codOrd, copyOf(db, row, idMand, today)).saved())
                return {0, orderMessage(platform::MessageIcon::Warning, QStringLiteral("Impossibile inserire in RigheOrd")), {}};
        }
        // The commit happens only after every row has been appended.
        tx->commit();
        return {header.codOrd, {}, {}};
    } catch (const db::Error& e) {
        tx.reset();
        if (rowsPart)
            return {0, orderMessage(platform::MessageIcon::Warning, QStringLiteral("Impossibile inserire in RigheOrd")), e.message()};
        return {0, orderMessage(platform::MessageIcon::Error, QStringLiteral("Errore in scrittura su TestaOrdine")), e.message()};
    }
}

QString duplicateWhileEditingRefusal()
{
    return QStringLiteral("Se si è in modalità\r\nModifica la Duplica non è consentita.");
}

QString duplicateQuestion(const QVariant& nOrdDitta)
{
    // The number is wrapped in "< >"; for example, 12 gives "...\r\n< 12 > ? ".
    return QStringLiteral("Confermi la duplica del' ordine\r\n< ") + nOrdDitta.toString() + QStringLiteral(" > ? ");
}

} // namespace orders

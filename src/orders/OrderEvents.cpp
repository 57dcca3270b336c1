/*
 * Wires the order window's header and row datasets to the order model's saves. install stores both
 * datasets, sets lambdas on their events and then creates the Sink, which inserts rows through the
 * rows dataset. Each save through HeaderSave or RowSave runs in three steps: begin in beforePost
 * (a refusal shows its message and throws db::Abort), abandon on a post error, and commit after
 * the post. The Sink hands each row's lowersStock to the rows' beforePost through the
 * lowerStockOnInsert_ flag, which it sets only around post().
 */
#include "orders/OrderEvents.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "orders/OrderHeader.h"
#include "orders/OrderRecord.h"
#include "orders/OrderStock.h"
#include "platform/Messages.h"
#include "shell/Promemoria.h"

namespace orders {

class OrderEvents::Sink final : public OrderRowSink {
public:
    explicit Sink(OrderEvents& events) : events_(events) {}

    SinkOrder order() override
    {
        // The header values are read from the record headers_ is currently on. provvSubAge is
        // nullopt when there is no sub-agent or no rate.
        db::Dataset& h = *events_.headers_;
        SinkOrder o;
        o.codOrd = h.field(QStringLiteral("CodOrd")).asInteger();
        o.idMand = h.field(QStringLiteral("IdMand")).asInteger();
        o.idCli = h.field(QStringLiteral("IdCli")).asInteger();
        o.provvSubAge = provvSubAge(events_.dm_.cnTarsello(), o.idMand, h.field(QStringLiteral("CodSubAge")).value());
        return o;
    }

    AppendResult append(const NewOrderRow& row) override
    {
        db::Dataset& rows = *events_.rows_;
        // append() puts the dataset into insert state and applyNewRow fills the record. post()
        // then fires the rows' beforePost installed in installRowEvents.
        rows.append();
        DatasetRecord record(rows);
        applyNewRow(row, record);
        // The flag is true only while post() runs, so rows edited by the user reach beforePost
        // with it false.
        events_.lowerStockOnInsert_ = row.lowersStock;
        AppendResult result;
        try {
            result.saved = rows.post();
        } catch (const db::Error& e) {
            result.error = e.message();
            events_.dm_.errorLog().append(e);
        }
        events_.lowerStockOnInsert_ = false;
        // A failed post is cancelled so the dataset leaves insert state. PrgRiga is read only from
        // a saved row, after the save has numbered it.
        if (!result.saved) {
            rows.cancel();
            return result;
        }
        result.prgRiga = rows.field(QStringLiteral("PrgRiga")).asInteger();
        return result;
    }

    void beginRows() override
    {
        // rowBatch is optional. It is called with true here and with false in endRows.
        if (events_.rowBatch)
            events_.rowBatch(true);
    }

    void endRows() override
    {
        if (events_.rowBatch)
            events_.rowBatch(false);
    }

private:
    OrderEvents& events_;
};

OrderEvents::OrderEvents(app::TDM_Tarsello& dm, QWidget* owner)
    : dm_(dm), owner_(owner), headerSave_(dm.cnTarsello(), dm.random()), rowSave_(dm.cnTarsello(), dm.random())
{
}

OrderEvents::~OrderEvents() = default;

// The Sink is created last. rowSink() dereferences sink_, so it needs install() to have run first.
void OrderEvents::install(db::Dataset& headers, db::Dataset& rows)
{
    headers_ = &headers;
    rows_ = &rows;
    installHeaderEvents(headers);
    installRowEvents(rows);
    sink_ = std::make_unique<Sink>(*this);
}

OrderRowSink& OrderEvents::rowSink()
{
    return *sink_;
}

// Shows the message and throws db::Abort to stop the post or deletion in progress. It never
// returns.
void OrderEvents::refuse(const platform::Message& message)
{
    dm_.messages().show(owner_, message);
    throw db::Abort();
}

void OrderEvents::cancelled()
{
    dm_.messages().standardError(owner_, operationCancelled());
    throw db::Abort();
}

void OrderEvents::installHeaderEvents(db::Dataset& headers)
{
    headers.onNewRecord = [this](db::Dataset& d) {
        DatasetRecord record(d);
        applyNewHeaderDefaults(record, dm_.clock().today());
    };
    headers.beforePost = [this](db::Dataset& d) {
        DatasetRecord record(d);
        // The second argument tells begin whether the header is new, that is, whether the dataset
        // is in insert state.
        if (const auto refusal = headerSave_.begin(record, d.state() == db::DatasetState::Insert))
            refuse(*refusal);
    };
    // The save begun in beforePost is abandoned and the post is reported as failed.
    headers.onPostError = [this](db::Dataset&, const db::Error&) {
        headerSave_.abandon();
        return db::PostErrorAction::Fail;
    };
    // After the commit, the rows are read again only if the rows dataset is open. The window's
    // handler runs next, then the reminder.
    headers.afterPost = [this](db::Dataset&) {
        headerSave_.commit();
        if (rows_->isActive())
            rows_->requery();
        if (afterHeaderSaved)
            afterHeaderSaved();
        shell::showReminder(shell::reminders::ordine(), dm_, owner_);
    };
    // Declining the question throws db::Abort through cancelled(), so the header stays.
    headers.beforeDelete = [this](db::Dataset& d) {
        if (!dm_.messages().question(owner_, orderDeleteQuestion(d.field(QStringLiteral("NOrd_Ditta")).value())))
            cancelled();
    };
}

void OrderEvents::installRowEvents(db::Dataset& rows)
{
    rows.beforePost = [this](db::Dataset& d) {
        DatasetRecord record(d);
        // lowerStockOnInsert_ is true only during a post started by the Sink for a row with
        // lowersStock.
        if (const auto refusal = rowSave_.begin(record, d.state() == db::DatasetState::Insert, lowerStockOnInsert_))
            refuse(*refusal);
    };
    rows.onPostError = [this](db::Dataset&, const db::Error&) {
        rowSave_.abandon();
        return db::PostErrorAction::Fail;
    };
    rows.afterPost = [this](db::Dataset&) { rowSave_.commit(); };
    rows.beforeDelete = [this](db::Dataset& d) {
        // Stock is looked up by principal, code and season. The question names the stock only when
        // stockAboveZero returns more than 0.
        const ArticleKey article{d.field(QStringLiteral("IdMand")).asInteger(), d.field(QStringLiteral("CodArt")).asString(),
                                 d.field(QStringLiteral("Stagione")).asString()};
        const QString question = rowDeleteQuestion(article.codArt, stockAboveZero(dm_.cnTarsello(), article) > 0);
        if (!dm_.messages().question(owner_, question))
            cancelled();
    };
    rows.afterDelete = [this](db::Dataset&) {
        if (afterRowDeleted)
            afterRowDeleted();
    };
}

QString OrderEvents::rowDeleteQuestion(const QString& codArt, bool articleHasStock)
{
    // Without stock the text ends at "< code >" with no question mark. With stock, " ? " and three
    // more lines about adjusting the stock by hand follow.
    const QString question = QStringLiteral("Confermi la cancellazione dell' articolo \r\n< ") + codArt + QStringLiteral(" >");
    if (!articleHasStock)
        return question;
    return question + QStringLiteral(" ? ") + QStringLiteral("\r\n") + QStringLiteral("Se viene gestita la giacenza, modificarne manualmente ")
        + QStringLiteral("\r\n") + QStringLiteral("il valore in Anagrafica Articoli, dopo la sua eliminazione ") + QStringLiteral("\r\n")
        + QStringLiteral("dall' ordine.");
}

} // namespace orders

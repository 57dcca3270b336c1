/*
 * Keeps the rows of a table, a query or an in-memory list, each as a Row whose id serves as a
 * bookmark, with its values held in store_. view_ lists row indexes in filter and sort order, and
 * cur_ is a position in view_. Editing copies the current row into buffer_. post() writes it in a
 * transaction and copies it back, and navigation saves or drops a pending edit first. Calculated
 * and lookup fields are computed lazily per row, with EvalScope pointing currentValue() at the
 * record being computed. Read on demand, only list fields are loaded at open and whole rows are
 * read in groups. A detail reloads when its master's scrolled signal fires.
 */
#include "db/Dataset.h"

#include "db/Database.h"
#include "db/SideReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace db {

namespace {

// While OnCalcFields runs, the record it sees: a list of values or a stored row; restored afterwards,
// also when the handler throws.
class EvalScope {
public:
    // The three members are held by reference with their old values. Nested scopes, such as a
    // calculation triggered while filtering, restore them in reverse order.
    EvalScope(std::vector<QVariant>*& values, int& slot, bool& calculating, std::vector<QVariant>* newValues, int newSlot)
        : values_(values), slot_(slot), calculating_(calculating), savedValues_(values), savedSlot_(slot), savedCalculating_(calculating)
    {
        values = newValues;
        slot = newSlot;
        calculating = true;
    }
    ~EvalScope()
    {
        values_ = savedValues_;
        slot_ = savedSlot_;
        calculating_ = savedCalculating_;
    }
    EvalScope(const EvalScope&) = delete;
    EvalScope& operator=(const EvalScope&) = delete;

private:
    std::vector<QVariant>*& values_;
    int& slot_;
    bool& calculating_;
    std::vector<QVariant>* savedValues_;
    int savedSlot_;
    bool savedCalculating_;
};

bool isNullValue(const QVariant& v)
{
    // An invalid variant and a typed null both count as empty.
    return !v.isValid() || v.isNull();
}

bool isNumeric(FieldType t)
{
    // Boolean counts as numeric, so true and 1 compare as numbers.
    return t == FieldType::Integer || t == FieldType::Double || t == FieldType::Currency || t == FieldType::Boolean;
}

bool isNumberVariant(const QVariant& v)
{
    const int id = v.metaType().id();
    // Only these three types count as numbers; a string such as "12" does not.
    return id == QMetaType::LongLong || id == QMetaType::Double || id == QMetaType::Int;
}

// Compares two stored values of a field; nulls first, numbers by value, text without regard to case.
int compareValues(FieldType type, const QVariant& a, const QVariant& b)
{
    // Nulls sort first: null against 3 gives -1 and null against null gives 0.
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Numbers are compared by value when the field is numeric or both values are numbers. For
    // example, a Variant field holding 2 and 10.0 orders 2 first, where as text "10" would come
    // before "2".
    if (isNumeric(type) || (isNumberVariant(a) && isNumberVariant(b))) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Text compares without case, so "abc" and "ABC" are equal for sorting.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn;
    // Different number types are equal by value, so 2 and 2.0 are the same. Other values also need
    // the same type, so "2" and 2 differ.
    if (isNumberVariant(a) && isNumberVariant(b))
        return a.toDouble() == b.toDouble();
    return a.metaType() == b.metaType() && a == b;
}

} // namespace

Dataset::Dataset(Database& db, QObject* parent) : QObject(parent), db_(&db), source_(SourceKind::Table)
{
}

// Memory fields belong to no table, so each is made writable data whatever the definition said.
Dataset::Dataset(std::vector<FieldDef> fields, QObject* parent) : QObject(parent), source_(SourceKind::Memory)
{
    for (FieldDef& f : fields) {
        f.writable = true;
        f.kind = FieldKind::Data;
    }
    fields_ = std::move(fields);
    indexFields();
}

class Dataset::SpareRows {
public:
    // The largest list closed lately, at most kMaxRows long.
    void keep(RowList&& rows)
    {
        // Empty lists and lists above kMaxRows (2^20 rows) are not kept, so one huge read does not
        // pin its memory. Only the larger of the spare and the new list is kept, and it is cleared
        // before the lock is taken.
        if (rows.capacity() == 0 || rows.capacity() > kMaxRows)
            return;
        rows.clear();
        const std::lock_guard lock(mutex_);
        if (rows.capacity() > spare_.capacity())
            spare_.swap(rows);
    }
    RowList take()
    {
        const std::lock_guard lock(mutex_);
        // Hands the spare list over and leaves an empty one, so two datasets never share it.
        return std::exchange(spare_, {});
    }

private:
    static constexpr size_t kMaxRows = 1 << 20;
    std::mutex mutex_;
    RowList spare_;
};

Dataset::SpareRows& Dataset::spareRows()
{
    static auto* spare = new SpareRows;   // never destroyed, as the datasets that outlive it at exit use it
    return *spare;
}

Dataset::~Dataset()
{
    // Views are told before the rows go; the row list goes to the spare pool for the next read.
    emit rowsAboutToChange();
    QObject::disconnect(masterConnection_);
    spareRows().keep(std::move(rows_));
}

// ---------------------------------------------------------------- source

void Dataset::setTable(const QString& table, const QString& orderBy, const QString& where)
{
    // Changing the source of an open dataset would leave fields and rows that no longer match it.
    if (isActive())
        throw Error(QStringLiteral("Il dataset è aperto: chiuderlo prima di cambiarne la sorgente."));
    source_ = SourceKind::Table;
    table_ = table;
    orderBy_ = orderBy;
    where_ = where;
    // A table's condition values are set afterwards with setParams().
    params_.clear();
    sql_.clear();
}

void Dataset::setQuery(const QString& sql, const QVariantList& params)
{
    if (isActive())
        throw Error(QStringLiteral("Il dataset è aperto: chiuderlo prima di cambiarne la sorgente."));
    source_ = SourceKind::Query;
    sql_ = sql;
    params_ = params;
    table_.clear();
    // Reading on demand needs a table's rowid, so a query source turns it off.
    listFields_.clear();
    rowsPerRead_ = 0;
}

void Dataset::setParams(const QVariantList& params)
{
    params_ = params;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    namedParams_.insert(name, value);
}

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    // Names the table and key columns that writeRecord() and remove() use for a query source. A
    // table source uses rowid instead.
    table_ = table;
    keyFields_ = keyFields;
}

void Dataset::setReadOnDemand(const QStringList& listFields, int rowsPerRead)
{
    if (isActive() || source_ != SourceKind::Table)
        throw Error(QStringLiteral("Solo una tabella chiusa si legge su richiesta."));
    listFields_ = listFields;
    // A count of 0 or less becomes 1.
    rowsPerRead_ = std::max(1, rowsPerRead);
}

void Dataset::setMaster(Dataset* master, const QStringList& masterFields, const QStringList& detailFields)
{
    if (masterFields.size() != detailFields.size())
        throw Error(QStringLiteral("Collegamento master-dettaglio: il numero di campi differisce."));
    // The earlier master's connection is dropped first, so a detail follows one master. It
    // registers in the master's details_ only once.
    QObject::disconnect(masterConnection_);
    master_ = master;
    masterFields_ = masterFields;
    detailFields_ = detailFields;
    if (master_) {
        masterConnection_ = connect(master_, &Dataset::scrolled, this, [this] { masterMoved(); });
        if (std::find(master_->details_.begin(), master_->details_.end(), this) == master_->details_.end())
            master_->details_.push_back(this);
    }
}

void Dataset::addExtraField(const FieldDef& def)
{
    if (isActive())
        throw Error(QStringLiteral("Il dataset è aperto: chiuderlo prima di aggiungere campi."));
    // Extra fields are kept apart and appended after the table or query columns at each open. A
    // memory list gets them at once, since its fields are not redefined.
    extraFields_.push_back(def);
    if (source_ == SourceKind::Memory) {
        fields_.push_back(def);
        indexFields();
    }
}

void Dataset::addCalculatedField(const QString& name, FieldType type, int size)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.kind = FieldKind::Calculated;
    addExtraField(def);
}

void Dataset::addLookupField(const QString& name, const QString& keyField, Dataset* lookup,
                             const QString& lookupKeyField, const QString& lookupResultField)
{
    FieldDef def;
    def.name = name;
    def.type = FieldType::Variant;
    def.kind = FieldKind::Lookup;
    def.keyField = keyField;
    def.lookupDataset = lookup;
    def.lookupKeyField = lookupKeyField;
    def.lookupResultField = lookupResultField;
    addExtraField(def);
}

// ---------------------------------------------------------------- fields

void Dataset::indexFields()
{
    // Two maps: an exact name, and a lowercased one that fieldIndex() tries second.
    fieldIndex_.clear();
    fieldIndexLower_.clear();
    for (int i = 0; i < int(fields_.size()); ++i) {
        fieldIndex_.insert(fields_[size_t(i)].name, i);
        fieldIndexLower_.insert(fields_[size_t(i)].name.toLower(), i);
    }
}

void Dataset::defineTableFields()
{
    fields_.clear();
    const std::vector<ColumnInfo> columns = db_->columns(table_);
    // An unknown table gives no columns and is reported here.
    if (columns.empty())
        throw Error(QStringLiteral("Tabella inesistente: ") + table_);
    int pkCount = 0;
    for (const ColumnInfo& c : columns)
        pkCount += c.primaryKey ? 1 : 0;
    for (const ColumnInfo& c : columns) {
        FieldDef def = fieldDefFromDeclaredType(c.name, c.declaredType);
        def.writable = true;
        // Only a lone INTEGER primary key is taken as the rowid alias that SQLite fills in.
        // PRIMARY KEY(a, b) gives a count of 2, so neither column is marked.
        def.autoIncrement = c.primaryKey && pkCount == 1 && c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        fields_.push_back(def);
    }
    // The select puts rowid first as a hidden column, and rows are written and found by it.
    hiddenRowid_ = true;
    fields_.insert(fields_.end(), extraFields_.begin(), extraFields_.end());
    indexFields();
    // listColumn_ gives each field's column in listStore_, or -1. For example, list fields name
    // and city map the index of city to 1.
    listColumn_.assign(fields_.size(), -1);
    for (int k = 0; k < listFields_.size(); ++k) {
        const int i = fieldIndex(listFields_.at(k));
        // A list field must be a stored column; a calculated one cannot be read by SQL.
        if (i < 0 || fields_[size_t(i)].kind != FieldKind::Data)
            throw Error(QStringLiteral("Campo inesistente: ") + listFields_.at(k));
        listColumn_[size_t(i)] = k;
    }
}

void Dataset::defineQueryFields(const Statement& st)
{
    fields_.clear();
    std::vector<ColumnInfo> tableColumns;
    if (!table_.isEmpty())
        tableColumns = db_->columns(table_);
    for (int i = 0; i < st.columnCount(); ++i) {
        FieldDef def = fieldDefFromDeclaredType(st.columnName(i), st.columnDeclaredType(i));
        // A column is writable only when SQLite reports that it comes from the update table and
        // that table has a column of that name.
        if (!table_.isEmpty() && st.columnTable(i).compare(table_, Qt::CaseInsensitive) == 0) {
            for (const ColumnInfo& c : tableColumns) {
                if (c.name.compare(def.name, Qt::CaseInsensitive) == 0) {
                    def.writable = true;
                    def.autoIncrement = c.primaryKey && c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                }
            }
        }
        fields_.push_back(def);
    }
    // A query has no hidden rowid, so its rows are found by the key fields.
    hiddenRowid_ = false;
    fields_.insert(fields_.end(), extraFields_.begin(), extraFields_.end());
    indexFields();
}

int Dataset::fieldIndex(const QString& name) const
{
    // An exact match wins; otherwise the lowercase map makes names case-insensitive.
    const auto it = fieldIndex_.constFind(name);
    if (it != fieldIndex_.constEnd())
        return it.value();
    return fieldIndexLower_.value(name.toLower(), -1);
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : fields_)
        names << f.name;
    return names;
}

Field Dataset::field(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo inesistente: ") + name);
    return Field(this, i);
}

QVariant Dataset::valueAt(int position, int index) const
{
    if (position < 0 || position >= int(view_.size()) || index < 0 || index >= fieldCount())
        return {};
    // While an existing record is edited, its position shows the buffer. An inserted record has no
    // position yet.
    if (isEditing() && position == cur_ && state_ == DatasetState::Edit)
        return buffer_.values[size_t(index)];
    return stored(rows_[size_t(view_[size_t(position)])], index);
}

const Dataset::Row* Dataset::currentRow() const
{
    if (cur_ < 0 || cur_ >= int(view_.size()))
        return nullptr;
    return &rows_[size_t(view_[size_t(cur_)])];
}

Dataset::Row* Dataset::currentRowMutable()
{
    return const_cast<Row*>(currentRow());
}

QVariant Dataset::currentValue(int index) const
{
    if (index < 0 || index >= fieldCount())
        return {};
    // A calculation on a list of values comes first, then a stored row being computed, then the
    // edit buffer, then the stored current row.
    if (evalValues_)
        return (*evalValues_)[size_t(index)];
    if (evalSlot_ >= 0)
        return store_.get(evalSlot_, index);
    if (isEditing())
        return buffer_.values[size_t(index)];
    const Row* row = currentRow();
    return row ? stored(*row, index) : QVariant();
}

void Dataset::setCurrentValue(int index, const QVariant& value)
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo inesistente."));
    const FieldDef& def = fields_[size_t(index)];
    // While OnCalcFields runs, writes go to the record being computed, with no edit mode needed.
    if (calculating_ && evalValues_) {
        (*evalValues_)[size_t(index)] = normalizeValue(def.type, value);
        return;
    }
    if (calculating_ && evalSlot_ >= 0) {
        // A stored row being computed keeps only its calculated and look-up values.
        if (def.kind != FieldKind::Data)
            store_.set(evalSlot_, index, normalizeValue(def.type, value));
        return;
    }
    if (!isEditing())
        throw Error(QStringLiteral("Il record non è in modifica: premere prima \"Modifica\" o \"Crea Nuovo\"."));
    if (def.kind == FieldKind::Lookup)
        throw Error(QStringLiteral("Il campo \"%1\" è di sola lettura.").arg(def.name));
    const QVariant normalized = normalizeValue(def.type, value);
    QVariant& slot = buffer_.values[size_t(index)];
    // The type is checked as well, so setting 5 over 5.0 is still stored. An unchanged value
    // leaves modified_ and emits nothing.
    if (sameStoredValue(slot, normalized) && slot.metaType() == normalized.metaType())
        return;
    slot = normalized;
    modified_ = true;
    // Calculated and lookup fields follow each change before views are told.
    computeCalculated(buffer_.values);
    emit recordChanged(index);
}

// ---------------------------------------------------------------- opening

bool Dataset::masterHasRecord() const
{
    // A master in Insert has no saved key yet, so its details are given none.
    return master_ && master_->isActive() && !master_->isEmpty() && master_->state() != DatasetState::Insert;
}

QString Dataset::selectSql() const
{
    if (source_ == SourceKind::Query)
        return sql_;
    // For example, table orders with condition year = ? and detail field client gives SELECT
    // rowid, ... FROM "orders" WHERE (year = ?) AND "client" = ? ORDER BY .... Parentheses keep an
    // OR in the condition from swallowing the master terms.
    QStringList columns{QStringLiteral("rowid")};
    if (rowsPerRead_ > 0) {
        for (const QString& f : listFields_)
            columns << quoteIdentifier(f);
    } else {
        for (const FieldDef& f : fields_) {
            if (f.kind == FieldKind::Data)
                columns << quoteIdentifier(f.name);
        }
    }
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoteIdentifier(table_);
    QStringList terms;
    if (!where_.isEmpty())
        terms << QStringLiteral("(") + where_ + QStringLiteral(")");
    if (master_ && !masterHasRecord()) {
        // A master with no record yields the always-false term 0, so the detail opens empty.
        terms << QStringLiteral("0");
    } else if (master_) {
        for (const QString& f : detailFields_)
            terms << quoteIdentifier(f) + QStringLiteral(" = ?");
    }
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    if (!orderBy_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy_;
    return sql;
}

void Dataset::bindSelect(Statement& st) const
{
    // Values are bound in the order selectSql() placed the marks. A count that differs from the
    // statement's throws before anything runs.
    if (source_ == SourceKind::Table) {
        // The condition's values, then the master's.
        int index = 0;
        for (const QVariant& value : params_)
            st.bind(++index, value);
        if (master_ && masterHasRecord()) {
            for (int i = 0; i < masterFields_.size(); ++i)
                st.bind(++index, master_->currentValue(master_->fieldIndex(masterFields_.at(i))));
        }
        if (index != st.parameterCount())
            throw Error(QStringLiteral("Numero di parametri errato: attesi %1, forniti %2.").arg(st.parameterCount()).arg(index));
        return;
    }
    // For a query, detail fields bind to named parameters of the same name, and null goes in when
    // the master has no record.
    for (auto it = namedParams_.constBegin(); it != namedParams_.constEnd(); ++it)
        st.bindNamed(it.key(), it.value());
    for (int i = 0; i < detailFields_.size(); ++i) {
        const QVariant v = masterHasRecord() ? master_->currentValue(master_->fieldIndex(masterFields_.at(i))) : QVariant();
        if (!st.bindNamed(detailFields_.at(i), v))
            throw Error(QStringLiteral("La query non ha il parametro :") + detailFields_.at(i));
    }
    // Positional values go to the parameters without a name, in order.
    qsizetype unnamed = 0;
    // params_ fill only the unnamed parameters, in order. The count covers them all, so 3 unnamed
    // parameters with 2 values throws "attesi 3, forniti 2".
    for (int i = 1; i <= st.parameterCount(); ++i) {
        if (sqlite3_bind_parameter_name(st.raw(), i))
            continue;
        if (unnamed < params_.size())
            st.bind(i, params_.at(unnamed));
        ++unnamed;
    }
    if (unnamed != params_.size())
        throw Error(QStringLiteral("Numero di parametri errato: attesi %1, forniti %2.").arg(unnamed).arg(params_.size()));
}

void Dataset::loadRows()
{
    if (source_ == SourceKind::Memory)
        return;   // rows kept in memory stay until the dataset closes
    // Views are told before the rows are cleared.
    emit rowsAboutToChange();
    rows_.clear();
    view_.clear();
    cur_ = -1;
    try {
        readRows();
    } catch (...) {
        // After a failed read, the dataset is empty, with a store sized for the fields, so nothing
        // stale is read.
        rows_.clear();
        store_.reset(fieldCount());
        listStore_.reset(0);
        throw;
    }
}

void Dataset::readRows()
{
    // The rows are gathered apart and taken over once all are read: a reading done on another thread
    // (SideReader.h) touches nothing of the dataset meanwhile. Read on demand, a row holds only its list
    // fields until it is first needed whole.
    const bool onDemand = rowsPerRead_ > 0;
    const int listColumns = onDemand ? int(listFields_.size()) : 0;
    store_.reset(0);   // its blocks go back to the pool, for the rows read now
    listStore_.reset(0);
    RowStore store;
    RowStore listStore;
    // The list's own capacity is reused, or else the spare list.
    RowList rows = rows_.capacity() > 0 ? std::move(rows_) : spareRows().take();
    rows.clear();
    // Ids go on from nextId_, so a bookmark is never reused after a reload.
    Bookmark nextId = nextId_;
    // The offset skips the hidden rowid column when storing values.
    const int offset = hiddenRowid_ ? 1 : 0;
    const bool rowids = hiddenRowid_;
    selectRows(
        *db_, selectSql(),
        [&](Statement& st) {
            bindSelect(st);
            if (source_ == SourceKind::Query)
                defineQueryFields(st);
            store.reset(fieldCount());
            listStore.reset(listColumns);
        },
        [&](const Statement& st) {
            // The second callback takes each row: the whole row goes into the store, or only its
            // list fields when read on demand.
            Row row;
            row.id = nextId++;
            if (onDemand)
                row.listSlot = listStore.addRow(st, offset);
            else
                row.slot = store.addRow(st, offset);
            if (rowids)
                row.rowid = sqlite3_column_int64(st.raw(), 0);
            rows.push_back(row);
        });
    // The results replace the dataset's only after every row was read.
    store_ = std::move(store);
    listStore_ = std::move(listStore);
    rows_ = std::move(rows);
    nextId_ = nextId;
}

QVariant Dataset::stored(const Row& row, int fieldIndex) const
{
    const bool computed = fields_[size_t(fieldIndex)].kind != FieldKind::Data;
    // Read on demand, a row with no slot yet answers a list field from listStore_. Any other field
    // reads the whole row first.
    if (row.slot < 0 && !computed && listColumn_[size_t(fieldIndex)] >= 0)
        return listStore_.get(row.listSlot, listColumn_[size_t(fieldIndex)]);
    // A computed field not yet set triggers the calculation of that row.
    if (row.slot < 0 || (computed && !store_.isSet(row.slot, fieldIndex)))
        const_cast<Dataset*>(this)->preparedSlot(row);
    return store_.get(row.slot, fieldIndex);
}

int Dataset::preparedSlot(const Row& row)
{
    // The row's index comes from its address in rows_, so row must be an element of rows_. Extra
    // fields are the last ones, so only they are checked.
    if (row.slot < 0)
        readWhole(size_t(&row - rows_.data()));
    for (size_t i = fields_.size() - extraFields_.size(); i < fields_.size(); ++i) {
        if (!store_.isSet(row.slot, int(i))) {
            computeCalculated(row);
            break;
        }
    }
    return row.slot;
}

void Dataset::readWhole(size_t rowIndex)
{
    // The group is the block of rowsPerRead_ rows holding the row. With 50 per read, row 137 reads
    // rows 100 to 149.
    const auto group = size_t(rowsPerRead_);
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& f : fields_) {
        if (f.kind == FieldKind::Data)
            columns << quoteIdentifier(f.name);
    }
    // The statement always has one mark per row of the group. Unused marks get null, which matches
    // no rowid.
    const QStringList marks(qsizetype(group), QStringLiteral("?"));
    Statement st(db_->handle(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoteIdentifier(table_)
                                    + QStringLiteral(" WHERE rowid IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The group of the row: the rows of its group not read yet, read in one statement.
    std::vector<size_t> wanted;
    const size_t begin = rowIndex / group * group;
    for (size_t i = begin; i < std::min(rows_.size(), begin + group); ++i) {
        if (rows_[i].slot < 0)
            wanted.push_back(i);
    }
    for (size_t k = 0; k < group; ++k)
        st.bind(int(k) + 1, k < wanted.size() ? QVariant(qlonglong(rows_[wanted[k]].rowid)) : QVariant());
    while (st.step()) {
        const qint64 rowid = sqlite3_column_int64(st.raw(), 0);
        // IN returns rows in any order, so each is matched to its row by rowid.
        const auto found = std::find_if(wanted.begin(), wanted.end(), [&](size_t i) { return rows_[i].rowid == rowid; });
        if (found != wanted.end() && rows_[*found].slot < 0)
            rows_[*found].slot = store_.addRow(st, 1);
    }
    // A row deleted by another writer since the dataset opened keeps its list fields, the others empty.
    for (size_t i : wanted) {
        Row& row = rows_[i];
        if (row.slot >= 0)
            continue;
        // A row not returned gets a slot of empty values, with its list fields copied from the
        // opening read.
        row.slot = store_.addRow();
        for (size_t f = 0; f < listColumn_.size(); ++f) {
            if (listColumn_[f] >= 0)
                store_.set(row.slot, int(f), listStore_.get(row.listSlot, listColumn_[f]));
        }
    }
}

void Dataset::open()
{
    if (isActive())
        return;
    // A table's fields are defined at each open; a query's are defined while reading, and a memory
    // list keeps its own.
    if (source_ == SourceKind::Table)
        defineTableFields();
    if (source_ == SourceKind::Memory)
        store_.reset(fieldCount());
    loadRows();
    state_ = DatasetState::Browse;
    rebuildView(0);
    emit rowsReset();
    emit stateChanged();
    if (afterOpen)
        afterOpen(*this);
    // Details and afterScroll learn of the first record.
    scrolledTo(cur_);
}

void Dataset::close()
{
    if (!isActive())
        return;
    emit rowsAboutToChange();
    spareRows().keep(std::move(rows_));
    rows_.clear();
    store_.reset(0);
    listStore_.reset(0);
    view_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = DatasetState::Inactive;
    // A memory list keeps its fields, since they are its definition.
    if (source_ != SourceKind::Memory)
        fields_.clear();
    emit rowsReset();
    emit stateChanged();
}

void Dataset::requery()
{
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    const Row* row = currentRow();
    const int oldPosition = cur_;
    qint64 rowid = 0;
    QVariantList keys;
    // The current row is remembered by rowid for a table, or by its key values for a query.
    if (row) {
        rowid = row->rowid;
        for (int k : keyIndexes())
            keys << stored(*row, k);
    }
    loadRows();
    rebuildView(0);
    int found = -1;
    if (row) {
        const std::vector<int> keyIdx = keyIndexes();
        for (int p = 0; p < int(view_.size()) && found < 0; ++p) {
            const Row& r = rows_[size_t(view_[size_t(p)])];
            if (hiddenRowid_) {
                if (r.rowid == rowid)
                    found = p;
            } else if (!keyIdx.empty()) {
                bool same = true;
                for (size_t k = 0; k < keyIdx.size() && same; ++k)
                    same = sameStoredValue(stored(r, keyIdx[k]), keys.at(qsizetype(k)));
                if (same)
                    found = p;
            }
        }
        // A query without keys keeps the old position, or the last one when fewer rows came back.
        if (found < 0 && !hiddenRowid_ && keyIdx.empty())
            found = std::min(oldPosition, int(view_.size()) - 1);
    }
    if (found < 0)
        found = view_.empty() ? -1 : std::clamp(oldPosition, 0, int(view_.size()) - 1);
    cur_ = found;
    bof_ = view_.empty() || cur_ == 0;
    eof_ = view_.empty();
    emit rowsReset();
    scrolledTo(cur_);
}

std::vector<int> Dataset::keyIndexes() const
{
    std::vector<int> result;
    // Key names that match no field are skipped.
    for (const QString& k : keyFields_) {
        const int i = fieldIndex(k);
        if (i >= 0)
            result.push_back(i);
    }
    return result;
}

// ---------------------------------------------------------------- calculated fields

QVariant Dataset::lookupValue(const FieldDef& def, const QVariant& key) const
{
    // A closed lookup, a null key or unknown lookup fields give null.
    Dataset* lookup = def.lookupDataset;
    if (!lookup || !lookup->isActive() || isNullValue(key))
        return {};
    const int lk = lookup->fieldIndex(def.lookupKeyField);
    const int lr = lookup->fieldIndex(def.lookupResultField);
    if (lk < 0 || lr < 0)
        return {};
    // The lookup's view is scanned in order, comparing with its key field's type, and the first
    // match gives the result.
    for (int p = 0; p < lookup->recordCount(); ++p) {
        if (compareValues(lookup->fieldDef(lk).type, lookup->valueAt(p, lk), key) == 0)
            return lookup->valueAt(p, lr);
    }
    return {};
}

void Dataset::computeCalculated(std::vector<QVariant>& values)
{
    if (extraFields_.empty())
        return;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].kind == FieldKind::Lookup) {
            const int keyIndex = fieldIndex(fields_[i].keyField);
            // Lookup fields are filled first, so OnCalcFields can read them.
            values[i] = keyIndex < 0 ? QVariant() : lookupValue(fields_[i], values[size_t(keyIndex)]);
        }
    }
    if (!onCalcFields)
        return;
    // OnCalcFields reads and writes the given values through currentValue and setCurrentValue.
    const EvalScope scope(evalValues_, evalSlot_, calculating_, &values, -1);
    onCalcFields(*this);
}

void Dataset::computeCalculated(const Row& row)
{
    if (extraFields_.empty())
        return;
    // A stored row is computed in place: each look-up reads its key, OnCalcFields reads the row's values as
    // they are needed and writes the calculated ones straight into the store (see setCurrentValue). A
    // field the handler leaves is set empty, so that the row counts as computed; a handler that throws
    // leaves the row to be computed at the next reading.
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].kind != FieldKind::Lookup)
            continue;
        const int keyIndex = fieldIndex(fields_[i].keyField);
        store_.set(row.slot, int(i), keyIndex < 0 ? QVariant() : lookupValue(fields_[i], store_.get(row.slot, keyIndex)));
    }
    if (onCalcFields) {
        const EvalScope scope(evalValues_, evalSlot_, calculating_, nullptr, row.slot);
        onCalcFields(*this);
    }
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].kind != FieldKind::Data && !store_.isSet(row.slot, int(i)))
            store_.set(row.slot, int(i), QVariant());
    }
}

// ---------------------------------------------------------------- view, cursor

std::vector<Dataset::SortKey> Dataset::sortKeys() const
{
    std::vector<SortKey> keys;
    for (const QString& key : sort_) {
        // "name DESC" sorts descending; any other second word, or none, sorts ascending, and blank
        // entries are skipped.
        const QStringList parts = key.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const int i = fieldIndex(parts.first());
        if (i < 0)
            throw Error(QStringLiteral("Campo di ordinamento inesistente: ") + parts.first());
        keys.push_back({i, parts.size() > 1 && parts.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    return keys;
}

int Dataset::compareRows(const std::vector<SortKey>& keys, const Row& a, const Row& b) const
{
    // The first key whose values differ decides; equal rows give 0.
    for (const SortKey& key : keys) {
        const int c = compareValues(fields_[size_t(key.field)].type, stored(a, key.field), stored(b, key.field));
        if (c != 0)
            return key.descending ? -c : c;
    }
    return 0;
}

void Dataset::rebuildView(Bookmark keep)
{
    emit rowsAboutToChange();
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (filter_) {
            const int saved = evalSlot_;
            // The filter reads the row through currentValue, so evalSlot_ points at its prepared
            // slot and is restored even when the filter throws.
            evalSlot_ = preparedSlot(rows_[size_t(i)]);
            bool pass = false;
            try {
                pass = filter_(*this);
            } catch (...) {
                evalSlot_ = saved;
                throw;
            }
            evalSlot_ = saved;
            if (!pass)
                continue;
        }
        view_.push_back(i);
    }
    if (!sort_.isEmpty()) {
        const std::vector<SortKey> keys = sortKeys();
        // Read on demand, a row's list fields come from the opening until its group is read, and then from
        // the file as it is now: a sort on other fields, which would read groups as it compares, reads every
        // row first, so that each row shows the sort one value of each field.
        if (rowsPerRead_ > 0 && std::any_of(keys.begin(), keys.end(), [this](const SortKey& k) { return listColumn_[size_t(k.field)] < 0; })) {
            for (size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i].slot < 0)
                    readWhole(i);
            }
        }
        // A stable sort keeps rows with equal keys in read order.
        std::stable_sort(view_.begin(), view_.end(),
                         [&](int a, int b) { return compareRows(keys, rows_[size_t(a)], rows_[size_t(b)]) < 0; });
    }
    cur_ = view_.empty() ? -1 : 0;
    // keep 0 stands for no bookmark; the cursor then goes to the first row.
    if (keep != 0) {
        for (int p = 0; p < int(view_.size()); ++p) {
            if (rows_[size_t(view_[size_t(p)])].id == keep) {
                cur_ = p;
                break;
            }
        }
    }
    bof_ = view_.empty() || cur_ == 0;
    eof_ = view_.empty();
}

void Dataset::scrolledTo(int position)
{
    // The cursor never leaves a record being edited, or what is typed next would be saved into the
    // record it arrives at: a record put back into edit by a handler while the cursor was leaving it
    // (its save tells the views, which may start editing it again) is saved or given up first.
    if (isEditing() && bookmarkAt(position) != buffer_.id) {
        checkBrowseMode();
        if (isEditing())
            throw Abort();
    }
    cur_ = position;
    emit scrolled();
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::checkBrowseMode()
{
    // Details first: the master is about to move or reload, and their records belong to it.
    for (const QPointer<Dataset>& detail : details_) {
        if (detail)
            detail->checkBrowseMode();
    }
    if (!isEditing())
        return;
    // Views may post or cancel what they hold on this signal, and the edit may end there.
    emit leavingRecord();
    if (!isEditing())
        return;
    if (modified_) {
        // A post refused by a handler stops the move with Abort.
        if (!post())
            throw Abort();
    } else {
        cancel();
    }
}

void Dataset::first()
{
    checkBrowseMode();
    bof_ = true;
    // An empty view leaves the position at -1, with both ends set.
    eof_ = view_.empty();
    scrolledTo(view_.empty() ? -1 : 0);
}

void Dataset::last()
{
    checkBrowseMode();
    eof_ = true;
    bof_ = view_.empty();
    scrolledTo(int(view_.size()) - 1);
}

void Dataset::next()
{
    checkBrowseMode();
    // At the last row, next() only sets eof, and the cursor stays.
    if (cur_ + 1 < int(view_.size())) {
        bof_ = false;
        eof_ = false;
        scrolledTo(cur_ + 1);
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (cur_ > 0) {
        bof_ = false;
        eof_ = false;
        scrolledTo(cur_ - 1);
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int position)
{
    checkBrowseMode();
    if (view_.empty())
        return;
    // The position is clamped; for example, 12 in 10 rows goes to 9.
    position = std::clamp(position, 0, int(view_.size()) - 1);
    bof_ = position == 0;
    eof_ = false;
    scrolledTo(position);
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, LocateOptions options)
{
    return locate(QStringList{fieldName}, QVariantList{value}, options);
}

bool Dataset::locate(const QStringList& names, const QVariantList& values, LocateOptions options)
{
    if (names.size() != values.size())
        throw Error(QStringLiteral("Ricerca: il numero di campi e di valori differisce."));
    std::vector<int> indexes;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        const int f = fieldIndex(names.at(i));
        if (f < 0)
            throw Error(QStringLiteral("Campo inesistente: ") + names.at(i));
        indexes.push_back(f);
        // Values are normalised to the field types before comparing, so "5" matches a numeric 5.
        wanted << normalizeValue(fields_[size_t(f)].type, values.at(i));
    }
    // The edit is settled only after the names are checked, so a bad name leaves it pending.
    checkBrowseMode();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int p = 0; p < int(view_.size()); ++p) {
        const Row& row = rows_[size_t(view_[size_t(p)])];
        bool match = true;
        for (size_t k = 0; k < indexes.size() && match; ++k) {
            const FieldDef& def = fields_[size_t(indexes[k])];
            const QVariant have = stored(row, indexes[k]);
            const QVariant& want = wanted.at(qsizetype(k));
            if (isNullValue(have) || isNullValue(want)) {
                match = isNullValue(have) && isNullValue(want);
            } else if (isNumeric(def.type) || (isNumberVariant(have) && isNumberVariant(want))) {
                match = have.toDouble() == want.toDouble();
            } else if (options.partialKey) {
                // With partialKey, text matches by prefix, so "Ros" finds "Rossi". Numbers and
                // nulls still match only whole.
                match = have.toString().startsWith(want.toString(), cs);
            } else {
                match = have.toString().compare(want.toString(), cs) == 0;
            }
        }
        if (match) {
            bof_ = p == 0;
            eof_ = false;
            scrolledTo(p);
            return true;
        }
    }
    return false;
}

Dataset::Bookmark Dataset::bookmark() const
{
    const Row* row = currentRow();
    // 0 stands for no current row.
    return row ? row->id : 0;
}

Dataset::Bookmark Dataset::bookmarkAt(int position) const
{
    if (position < 0 || position >= int(view_.size()))
        return 0;
    return rows_[size_t(view_[size_t(position)])].id;
}

bool Dataset::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    for (int p = 0; p < int(view_.size()); ++p) {
        if (rows_[size_t(view_[size_t(p)])].id == bookmark) {
            bof_ = p == 0;
            eof_ = false;
            scrolledTo(p);
            return true;
        }
    }
    return false;
}

void Dataset::setFilter(std::function<bool(Dataset&)> filter)
{
    checkBrowseMode();
    // The filter is kept even while closed and applies at the next open.
    filter_ = std::move(filter);
    if (!isActive())
        return;
    rebuildView(bookmark());
    emit rowsReset();
    scrolledTo(cur_);
}

void Dataset::setSort(const QStringList& fields)
{
    checkBrowseMode();
    sort_ = fields;
    if (!isActive())
        return;
    rebuildView(bookmark());
    emit rowsReset();
    scrolledTo(cur_);
}

// ---------------------------------------------------------------- master-detail

void Dataset::masterMoved()
{
    if (!isActive() || source_ == SourceKind::Memory)
        return;
    // Called from the master's signal: nothing may escape. A detail record that cannot be saved is
    // dropped, since the master has already moved away from it.
    try {
        // A detail record that cannot be saved is given up, since the master has already moved on.
        checkBrowseMode();
    } catch (...) {
        cancel();
    }
    try {
        // A failed reload leaves the detail empty rather than throwing into the master's signal.
        loadRows();
    } catch (const std::exception&) {
        rows_.clear();
        view_.clear();
    }
    rebuildView(0);
    emit rowsReset();
    cancel();   // an edit a view began while the rows reloaded has nothing typed yet
    scrolledTo(cur_);
}

// ---------------------------------------------------------------- editing

void Dataset::setState(DatasetState s)
{
    // Setting the same state again emits nothing.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged();
    if (onStateChange)
        onStateChange(*this);
}

bool Dataset::edit()
{
    if (!isActive())
        throw Error(QStringLiteral("Il dataset non è aperto."));
    if (isEditing())
        return true;
    if (source_ == SourceKind::Query && table_.isEmpty())
        throw Error(QStringLiteral("I dati sono di sola lettura."));
    const Row* row = currentRow();
    if (!row)
        throw Error(QStringLiteral("Nessun record da modificare."));
    try {
        // beforeEdit refuses the edit by throwing Abort; then edit() returns false.
        if (beforeEdit)
            beforeEdit(*this);
    } catch (const Abort&) {
        return false;
    }
    emit rowsAboutToChange();   // the record shows its edit from now on
    // The buffer copies the prepared slot, calculated fields included.
    buffer_ = Record{row->id, row->rowid, store_.row(preparedSlot(*row))};
    modified_ = false;
    setState(DatasetState::Edit);
    return true;
}

void Dataset::append()
{
    if (!isActive())
        throw Error(QStringLiteral("Il dataset non è aperto."));
    if (source_ == SourceKind::Query && table_.isEmpty())
        throw Error(QStringLiteral("I dati sono di sola lettura."));
    checkBrowseMode();
    buffer_ = Record{};
    buffer_.id = nextId_++;
    buffer_.values.assign(fields_.size(), QVariant());
    // Detail fields start with the master's values, so the new record belongs to the current
    // master record.
    if (master_ && masterHasRecord()) {
        for (int i = 0; i < detailFields_.size(); ++i) {
            const int d = fieldIndex(detailFields_.at(i));
            if (d >= 0)
                buffer_.values[size_t(d)] = master_->currentValue(master_->fieldIndex(masterFields_.at(i)));
        }
    }
    setState(DatasetState::Insert);
    // In Insert the master has no record, so details reload empty.
    detailsFollow();   // a new record has no details yet
    computeCalculated(buffer_.values);
    if (onNewRecord)
        onNewRecord(*this);
    // modified_ is cleared after onNewRecord, so its defaults are not a change. An untouched new
    // record is dropped by checkBrowseMode.
    modified_ = false;
    emit recordChanged(-1);
}

void Dataset::checkTextLengths(const std::vector<QVariant>& values) const
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& def = fields_[i];
        // Only writable text fields with a size are checked; for example, size 30 with 31
        // characters throws.
        if (def.type != FieldType::Text || def.size <= 0 || !def.writable)
            continue;
        const QVariant& v = values[i];
        if (isNullValue(v))
            continue;
        const int length = int(v.toString().size());
        if (length > def.size)
            throw TextTooLongError(def.name, def.size, length);
    }
}

void Dataset::refreshFromDatabase(Record& row)
{
    QStringList columns;
    std::vector<int> indexes;
    for (int i = 0; i < fieldCount(); ++i) {
        if (fields_[size_t(i)].kind == FieldKind::Data && fields_[size_t(i)].writable) {
            columns << quoteIdentifier(fields_[size_t(i)].name);
            indexes.push_back(i);
        }
    }
    // The writable data columns are read back by rowid, showing defaults and changes made in the
    // database. A row not found keeps the values.
    if (columns.isEmpty())
        return;
    Statement st(db_->handle(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                    + quoteIdentifier(table_) + QStringLiteral(" WHERE rowid = ?"));
    st.bind(1, row.rowid);
    if (st.step()) {
        for (size_t k = 0; k < indexes.size(); ++k)
            row.values[size_t(indexes[k])] = st.value(int(k));
    }
}

void Dataset::writeRecord(Record& row)
{
    if (state_ == DatasetState::Insert) {
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < fieldCount(); ++i) {
            const FieldDef& def = fields_[size_t(i)];
            // Null values are left out so that column defaults apply; with none left, the insert
            // is DEFAULT VALUES.
            if (def.kind != FieldKind::Data || !def.writable || isNullValue(row.values[size_t(i)]))
                continue;
            columns << quoteIdentifier(def.name);
            marks << QStringLiteral("?");
            values << row.values[size_t(i)];
        }
        const QString sql = columns.isEmpty()
            ? QString(QStringLiteral("INSERT INTO ") + quoteIdentifier(table_) + QStringLiteral(" DEFAULT VALUES"))
            : QStringLiteral("INSERT INTO ") + quoteIdentifier(table_) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        db_->exec(sql, values);
        row.rowid = db_->lastInsertId();
        if (hiddenRowid_) {
            refreshFromDatabase(row);
        } else {
            for (int i = 0; i < fieldCount(); ++i) {
                // Without a read-back, an empty auto-increment key takes the new rowid.
                if (fields_[size_t(i)].autoIncrement && isNullValue(row.values[size_t(i)]))
                    row.values[size_t(i)] = qlonglong(row.rowid);
            }
        }
        return;
    }

    const Row* original = currentRow();
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef& def = fields_[size_t(i)];
        if (def.kind != FieldKind::Data || !def.writable)
            continue;
        // Only columns that differ from the stored row are written; with none, nothing runs.
        if (sameStoredValue(stored(*original, i), row.values[size_t(i)]))
            continue;
        sets << quoteIdentifier(def.name) + QStringLiteral(" = ?");
        values << row.values[size_t(i)];
    }
    if (sets.isEmpty())
        return;
    QString where;
    if (hiddenRowid_) {
        where = QStringLiteral("rowid = ?");
        // The row is found by its rowid, or else by the key fields' stored, unedited values.
        values << qlonglong(original->rowid);
    } else {
        const std::vector<int> keys = keyIndexes();
        if (keys.empty())
            throw Error(QStringLiteral("Manca la chiave per salvare i dati in ") + table_);
        QStringList terms;
        for (int k : keys) {
            terms << quoteIdentifier(fields_[size_t(k)].name) + QStringLiteral(" = ?");
            values << stored(*original, k);
        }
        where = terms.join(QStringLiteral(" AND "));
    }
    const int changed = db_->exec(QStringLiteral("UPDATE ") + quoteIdentifier(table_) + QStringLiteral(" SET ")
                                      + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
                                  values);
    // No row changed means another writer deleted it.
    if (changed == 0)
        throw Error(QStringLiteral("Il record non esiste più: è stato cancellato da un altro utente."));
    if (hiddenRowid_)
        refreshFromDatabase(row);
}

bool Dataset::post()
{
    if (!isEditing())
        return true;
    try {
        // beforePost refuses by throwing Abort; then post() returns false.
        if (beforePost)
            beforePost(*this);
    } catch (const Abort&) {
        return false;
    }
    // The write may change the buffer, such as its rowid and read-back values, so a failure
    // restores this copy.
    Record unsaved = buffer_;   // what the record holds again when the write is undone
    try {
        checkTextLengths(buffer_.values);
        if (source_ != SourceKind::Memory) {
            // whileWriting runs inside the same transaction, so its writes and the record are kept
            // together or not at all.
            Transaction tx(*db_);   // the row, its read-back and what goes with it, or nothing
            writeRecord(buffer_);
            if (whileWriting)
                whileWriting(*this);
            tx.commit();
        }
    } catch (const Error& e) {
        buffer_ = std::move(unsaved);
        // onPostError may turn the error into a quiet refusal; otherwise the error is rethrown.
        if (onPostError && onPostError(*this, e) == PostErrorAction::Abort)
            return false;
        throw;
    }
    computeCalculated(buffer_.values);
    const bool inserted = state_ == DatasetState::Insert;
    // A new row goes to the end, and a sorted view is rebuilt keeping it current by id.
    if (inserted) {
        const int slot = store_.addRow();
        store_.setRow(slot, buffer_.values);
        rows_.push_back(Row{buffer_.id, buffer_.rowid, slot});
        view_.push_back(int(rows_.size()) - 1);
        cur_ = int(view_.size()) - 1;
        if (!sort_.isEmpty())
            rebuildView(buffer_.id);
    } else {
        Row* row = currentRowMutable();
        row->rowid = buffer_.rowid;
        store_.setRow(row->slot, buffer_.values);
    }
    modified_ = false;
    bof_ = cur_ == 0;
    eof_ = false;
    setState(DatasetState::Browse);
    emit recordChanged(-1);
    if (inserted)
        emit rowsReset();
    emit scrolled();   // a detail follows the saved key
    if (afterPost)
        afterPost(*this);
    return true;
}

void Dataset::appendRows(std::vector<std::vector<QVariant>> rows)
{
    if (!isActive())
        throw Error(QStringLiteral("Il dataset non è aperto."));
    if (source_ != SourceKind::Memory)
        throw Error(QStringLiteral("Solo un elenco in memoria si riempie senza salvare."));
    // Rows added while a record is being edited would land beside an unsaved edit, so the edit is
    // settled first.
    checkBrowseMode();
    // Every row is checked before any is kept: a refused row leaves the list as it was.
    for (std::vector<QVariant>& values : rows) {
        values.resize(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i)
            values[i] = normalizeValue(fields_[i].type, values[i]);
        checkTextLengths(values);
        computeCalculated(values);
    }
    // The current row is kept by bookmark across the rebuild.
    const Bookmark keep = bookmark();
    rows_.reserve(rows_.size() + rows.size());
    for (const std::vector<QVariant>& values : rows) {
        const int slot = store_.addRow();
        store_.setRow(slot, values);
        rows_.push_back(Row{nextId_++, 0, slot});
    }
    rebuildView(keep);
    emit rowsReset();
    scrolledTo(cur_);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = state_ == DatasetState::Insert;
    buffer_ = Record{};
    modified_ = false;
    setState(DatasetState::Browse);
    // Details go back to the record shown before the insert.
    if (inserting)
        detailsFollow();   // back on the record shown before the insert
    emit recordChanged(-1);
}

void Dataset::detailsFollow()
{
    // A copy of the list is walked, so a detail that changes details_ meanwhile cannot upset the
    // loop.
    const std::vector<QPointer<Dataset>> details = details_;
    for (const QPointer<Dataset>& detail : details) {
        if (detail)
            detail->masterMoved();
    }
}

bool Dataset::remove()
{
    if (!isActive())
        throw Error(QStringLiteral("Il dataset non è aperto."));
    // A record not yet inserted is only dropped.
    if (state_ == DatasetState::Insert) {
        cancel();
        return true;
    }
    cancel();
    const Row* row = currentRow();
    if (!row)
        throw Error(QStringLiteral("Nessun record da cancellare."));
    if (source_ == SourceKind::Query && table_.isEmpty())
        throw Error(QStringLiteral("I dati sono di sola lettura."));
    try {
        if (beforeDelete)
            beforeDelete(*this);
    } catch (const Abort&) {
        return false;
    }
    if (source_ != SourceKind::Memory) {
        Transaction tx(*db_);   // the row and what goes with it, or nothing
        if (whileWriting)
            preparedSlot(*row);   // its fields stay readable once the row is gone
        if (hiddenRowid_) {
            db_->exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(table_) + QStringLiteral(" WHERE rowid = ?"),
                      {qlonglong(row->rowid)});
        } else {
            const std::vector<int> keys = keyIndexes();
            if (keys.empty())
                throw Error(QStringLiteral("Manca la chiave per cancellare da ") + table_);
            QStringList terms;
            QVariantList values;
            for (int k : keys) {
                terms << quoteIdentifier(fields_[size_t(k)].name) + QStringLiteral(" = ?");
                values << stored(*row, k);
            }
            db_->exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(table_) + QStringLiteral(" WHERE ")
                          + terms.join(QStringLiteral(" AND ")),
                      values);
        }
        if (whileWriting)
            whileWriting(*this);
        tx.commit();
    }
    const int position = cur_;
    emit rowsAboutToChange();
    const int rowIndex = view_[size_t(cur_)];
    rows_.erase(rows_.begin() + rowIndex);
    view_.erase(view_.begin() + position);
    // Row indexes above the erased one shift down by one; for example, with row 4 erased, a view
    // entry of 6 becomes 5.
    for (int& v : view_) {
        if (v > rowIndex)
            --v;
    }
    // The cursor stays at the same position, or moves to the new last row.
    cur_ = view_.empty() ? -1 : std::min(position, int(view_.size()) - 1);
    bof_ = view_.empty() || cur_ == 0;
    eof_ = view_.empty();
    emit rowsReset();
    if (afterDelete)
        afterDelete(*this);
    scrolledTo(cur_);
    return true;
}

std::unique_ptr<Dataset> memoryCopy(Dataset& source, std::vector<FieldDef> extra)
{
    std::vector<FieldDef> fields;
    for (int i = 0; i < source.fieldCount(); ++i) {
        // Fields are copied by name and type only, so the copy has no sizes and no length checks.
        FieldDef def = makeField(source.fieldDef(i).name, source.fieldDef(i).type);   // no length check on a copy
        fields.push_back(def);
    }
    const int copied = int(fields.size());
    fields.insert(fields.end(), extra.begin(), extra.end());
    auto copy = std::make_unique<Dataset>(std::move(fields));
    copy->open();
    std::vector<std::vector<QVariant>> rows(size_t(source.recordCount()));
    // Values come by view position, so the copy keeps the source's filter and order. Extra fields
    // are computed by appendRows.
    for (int position = 0; position < source.recordCount(); ++position) {
        std::vector<QVariant>& values = rows[size_t(position)];
        values.reserve(size_t(copied));
        for (int i = 0; i < copied; ++i)
            values.push_back(source.valueAt(position, i));
    }
    copy->appendRows(std::move(rows));
    copy->first();
    return copy;
}

} // namespace db

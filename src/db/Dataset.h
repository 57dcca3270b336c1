#pragma once
// The data-aware cursor every window is written with: a source (a table, a query, or rows kept in
// memory), a current record, the states Inactive / Browse / Edit / Insert, and the events of the
// record's life (OnNewRecord, BeforePost, AfterPost, BeforeDelete, AfterDelete, OnCalcFields,
// AfterScroll, OnStateChange, OnPostError), with a handler that writes along with the record in its
// transaction (whileWriting).
//
// Rows are read once into memory when the dataset opens; filter and sort work on that copy. A table a
// window shows one record of at a time (20 000 wide clients) is read on demand instead: each row's few
// list fields when it opens, the whole row when one of its other fields is first read. Calculated and
// look-up fields of a row are computed when one of them is first read. A record changes only between
// edit()/append() and post(): post() checks text lengths, writes the row through bound parameters, and
// leaves the record in edit when the database refuses it.
//
//   db::Dataset clients(db);
//   clients.setTable("Cliente", "RagioneSociale");
//   clients.beforePost = [](db::Dataset& d) { if (d.field("RagioneSociale").isNull()) throw db::Abort(); };
//   clients.open();
//   clients.append();
//   clients.field("RagioneSociale").setValue("Rossi Srl");
//   clients.post();

#include "db/Errors.h"
#include "db/Field.h"
#include "db/LargeMemory.h"
#include "db/RowStore.h"
#include "db/Statement.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;   // text values match when the field starts with them
};

enum class PostErrorAction { Fail, Abort };

class Dataset : public QObject {
    Q_OBJECT
public:
    using Bookmark = quint64;
    using Handler = std::function<void(Dataset&)>;

    explicit Dataset(Database& db, QObject* parent = nullptr);
    // An in-memory dataset: rows never reach the database.
    explicit Dataset(std::vector<FieldDef> fields, QObject* parent = nullptr);
    ~Dataset() override;

    // --- source (set while closed) ---
    // Every column of the table, editable; orderBy is an SQL ORDER BY list the program supplies, `where` an
    // SQL condition it supplies (the rows held), whose "?" take the values of setParams.
    void setTable(const QString& table, const QString& orderBy = {}, const QString& where = {});
    // A query with "?" or ":Name" parameters; read-only unless setUpdateTable names where it saves.
    void setQuery(const QString& sql, const QVariantList& params = {});
    void setParams(const QVariantList& params);
    void setParam(const QString& name, const QVariant& value);
    void setUpdateTable(const QString& table, const QStringList& keyFields);
    // Table source: opening reads only the rowid and `listFields` of each row (the key a window locates
    // by, the fields of its order); the whole row is read when one of its other fields is first read,
    // with the others of its group of `rowsPerRead` rows (in the order of the rows) not read yet. What the
    // cursor, locate, filter, sort and saving do is unchanged; a filter, or a sort on other fields, reads
    // every row first.
    void setReadOnDemand(const QStringList& listFields, int rowsPerRead = 64);
    // A detail follows its master: it holds the rows whose detailFields equal the master's
    // masterFields (a table source), or binds the master's values to the query's ":detailField"
    // parameters (a query source); a new record takes the master's values.
    void setMaster(Dataset* master, const QStringList& masterFields, const QStringList& detailFields);
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    void addLookupField(const QString& name, const QString& keyField, Dataset* lookup,
                        const QString& lookupKeyField, const QString& lookupResultField);

    // --- opening ---
    void open();
    void close();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    // Reads the rows again, keeping the current record (by key) when it is still there.
    void requery();

    // --- cursor ---
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return cur_; }   // 0-based position in the view; -1 when empty
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int position);
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    Bookmark bookmark() const;
    Bookmark bookmarkAt(int position) const;   // a row of the view, for grids; 0 when out of range
    bool gotoBookmark(Bookmark bookmark);
    // The filter sees each candidate row as the current record; nullptr removes it.
    void setFilter(std::function<bool(Dataset&)> filter);
    // "Field" or "Field DESC", in order of precedence; empty = the source's order.
    void setSort(const QStringList& fields);

    // --- fields ---
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& fieldDef(int index) const { return fields_.at(size_t(index)); }
    int fieldIndex(const QString& name) const;   // -1 when missing (case-insensitive)
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    Field field(const QString& name);   // throws db::Error for an unknown name
    Field field(int index) { return Field(this, index); }
    // A value of any row of the view, for grids.
    QVariant valueAt(int position, int fieldIndex) const;
    QVariant currentValue(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const QVariant& value);

    // --- states ---
    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    bool isModified() const { return modified_; }
    bool edit();   // false when BeforeEdit aborted
    void append();
    // Saves the record. False when a handler aborted silently (db::Abort from BeforePost, or
    // PostErrorAction::Abort); the record stays in edit. Throws db::Error when the save fails and
    // no OnPostError handler took it; the record stays in edit.
    bool post();
    void cancel();
    // Fills an in-memory dataset in one go: each row gives the values of the fields in order (missing ones
    // empty), taken as setCurrentValue() would take them; no record event runs, the view is rebuilt once
    // (filter and sort applied) and the current record stays. Throws db::Error for a dataset on a table or
    // query, or for a text longer than its field.
    void appendRows(std::vector<std::vector<QVariant>> rows);
    // Deletes the current record. False when BeforeDelete aborted.
    bool remove();

    // --- events: one handler each, as a window sets them ---
    Handler onNewRecord;
    Handler beforeEdit;
    Handler beforePost;
    Handler afterPost;
    Handler beforeDelete;
    Handler afterDelete;
    Handler onCalcFields;
    Handler afterScroll;
    Handler onStateChange;
    Handler afterOpen;
    // Runs inside the transaction that writes the record, after the write: during post() with the record
    // still in edit (the key of a new one filled in), during remove() on the record being deleted. What it
    // writes goes with the record; a db::Error it throws undoes both: post() then takes the OnPostError
    // path with the record in edit as it was before the save, remove() throws it with the record in place.
    Handler whileWriting;
    std::function<PostErrorAction(Dataset&, const Error&)> onPostError;

signals:
    // For bound controls and grids.
    void stateChanged();
    void scrolled();
    void recordChanged(int fieldIndex);   // a value of the current record changed (-1: several)
    void rowsReset();                     // opened, closed, requeried, filtered or sorted
    // Before the rows or their order change (read again, closed, filtered or sorted, a record edited or
    // removed, the dataset destroyed): a reader that keeps row positions (a report's pages) takes what it
    // needs of them first.
    void rowsAboutToChange();
    // The record being edited is about to be saved or given up because the cursor leaves it (a move, a
    // search, a new sort, filter or reading, its master moving): a view puts into it first what it
    // still holds typed.
    void leavingRecord();

private:
    struct Row {
        Bookmark id = 0;
        qint64 rowid = 0;   // table source: the row's rowid, its key for saving
        int slot = -1;      // its values in store_; -1 until the row is read whole (on demand)
        int listSlot = -1;  // on demand: its list fields in listStore_
    };
    using RowList = std::vector<Row, LargeAllocator<Row>>;
    struct Record {   // the record being edited or inserted
        Bookmark id = 0;
        qint64 rowid = 0;
        std::vector<QVariant> values;
    };
    enum class SourceKind { Memory, Table, Query };
    // The row list of a closed dataset, kept for the next one that opens (see RowStore).
    class SpareRows;
    static SpareRows& spareRows();

    void loadRows();
    void readRows();
    // The values of a row: read whole and its calculated fields computed. Reading on demand fills a cache
    // of the table and computing fills the calculated fields: neither changes what the dataset shows, so
    // the readers of values stay const (see stored()).
    int preparedSlot(const Row& row);
    void readWhole(size_t rowIndex);
    void defineTableFields();
    void defineQueryFields(const Statement& st);
    void indexFields();
    void addExtraField(const FieldDef& def);
    void checkBrowseMode();
    QVariant lookupValue(const FieldDef& def, const QVariant& key) const;
    QVariant stored(const Row& row, int fieldIndex) const;
    bool masterHasRecord() const;
    void rebuildView(Bookmark keep);
    void computeCalculated(std::vector<QVariant>& values);
    void computeCalculated(const Row& row);
    const Row* currentRow() const;
    Row* currentRowMutable();
    void setState(DatasetState s);
    void scrolledTo(int position);
    void checkTextLengths(const std::vector<QVariant>& values) const;
    void writeRecord(Record& record);
    void refreshFromDatabase(Record& record);
    struct SortKey {
        int field;
        bool descending;
    };
    std::vector<SortKey> sortKeys() const;   // sort_, by field index; throws db::Error for an unknown field
    int compareRows(const std::vector<SortKey>& keys, const Row& a, const Row& b) const;
    void masterMoved();
    void detailsFollow();   // the details read the rows of this dataset's current record again
    QString selectSql() const;
    void bindSelect(Statement& st) const;
    std::vector<int> keyIndexes() const;

    Database* db_ = nullptr;
    SourceKind source_ = SourceKind::Memory;
    QString table_;          // the table rows are saved into
    QString orderBy_;
    QString where_;
    QString sql_;
    QVariantList params_;
    QHash<QString, QVariant> namedParams_;
    QStringList keyFields_;
    bool hiddenRowid_ = false;   // table source: the rowid is read as the key

    QPointer<Dataset> master_;   // a master destroyed first leaves the detail without one
    QStringList masterFields_;
    QStringList detailFields_;
    QMetaObject::Connection masterConnection_;
    std::vector<QPointer<Dataset>> details_;

    std::vector<FieldDef> fields_;
    std::vector<FieldDef> extraFields_;   // calculated and look-up, appended after the columns
    QHash<QString, int> fieldIndex_;
    QHash<QString, int> fieldIndexLower_;

    RowStore store_;
    RowList rows_;
    // Reading on demand: the fields read at opening, their column in listStore_ by field index (-1 for
    // the others), the size of a group of rows read whole together.
    QStringList listFields_;
    std::vector<int> listColumn_;
    RowStore listStore_;
    int rowsPerRead_ = 0;
    std::vector<int> view_;   // indexes into rows_ after filter and sort
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    Bookmark nextId_ = 1;

    DatasetState state_ = DatasetState::Inactive;
    Record buffer_;
    bool modified_ = false;
    // The record a filter or OnCalcFields handler sees: a stored row or a list of values.
    int evalSlot_ = -1;
    std::vector<QVariant>* evalValues_ = nullptr;
    bool calculating_ = false;

    std::function<bool(Dataset&)> filter_;
    QStringList sort_;
};

// An in-memory copy of the rows of `source` as they stand (its filter and order): every field, calculated
// and look-up fields included, becomes a plain field of the copy, followed by the `extra` fields (a
// selection column), empty. Pickers take such a copy once and sort, filter, search and select on it.
std::unique_ptr<Dataset> memoryCopy(Dataset& source, std::vector<FieldDef> extra = {});

} // namespace db

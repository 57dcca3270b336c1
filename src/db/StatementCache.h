#pragma once
// Prepared statements kept by a key of the caller's, at most `capacity` of them: when one more is needed,
// the one unused for longest is finalized. For a writer whose statements follow its data (an update of
// the columns that changed), so that what it keeps stays bounded whatever the data.

#include "db/Statement.h"

#include <QtCore/QString>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace db {

template <typename Key>
class StatementCache {
public:
    StatementCache(sqlite3* handle, size_t capacity) : handle_(handle), capacity_(capacity < 1 ? 1 : capacity) {}

    // The statement of `key`, prepared from `sql()` (a QString) when it is not kept; valid until the next call.
    template <typename MakeSql>
    Statement& get(const Key& key, MakeSql&& sql)
    {
        if (const auto found = byKey_.find(key); found != byKey_.end()) {
            used_.splice(used_.begin(), used_, found->second);
            return *found->second->second;
        }
        auto statement = std::make_unique<Statement>(handle_, sql());
        if (used_.size() >= capacity_) {
            byKey_.erase(used_.back().first);
            used_.pop_back();
        }
        used_.emplace_front(key, std::move(statement));
        byKey_.emplace(key, used_.begin());
        return *used_.front().second;
    }

    size_t size() const { return used_.size(); }

private:
    using Entry = std::pair<Key, std::unique_ptr<Statement>>;
    sqlite3* handle_;
    size_t capacity_;
    std::list<Entry> used_;   // the most recently used first
    std::map<Key, typename std::list<Entry>::iterator> byKey_;
};

} // namespace db

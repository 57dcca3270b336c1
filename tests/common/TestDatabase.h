#pragma once
// A fresh database with the program's real schema, in a temporary folder removed afterwards.

#include "db/Database.h"

#include <QtCore/QTemporaryDir>
#include <memory>

namespace testing_support {

class TestDatabase {
public:
    TestDatabase();
    db::Database& db() { return *db_; }
    db::Database* operator->() { return db_.get(); }
    QString dir() const { return dir_.path(); }
    QString path() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
};

} // namespace testing_support

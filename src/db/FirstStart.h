#pragma once
// What a new database receives once, on the start that creates it: the rows a new user should find
// (look-up vocabularies, a few example records). Each subsystem registers a filler at start-up; the
// fillers run in the order they were registered, in one transaction together with the creation of the
// schema, and only when the file is new (schema version 0): an existing user's file is upgraded and
// never filled again. A filler that fails leaves the file as new, so the next start tries again.
//
//   dataModule.firstStart().add(&masterdata::createFirstStartData);
//   dataModule.firstStart().add(&principals::createExamplePrincipal);

#include <functional>
#include <vector>

namespace db {

class Database;

class FirstStartContent {
public:
    using Filler = std::function<void(Database&)>;

    void add(Filler filler);
    int size() const { return int(fillers_.size()); }

    // Brings the schema to the program's version; a new file also gets every filler's rows, all in one
    // transaction. True when the file was new. Throws db::Error (or the filler's error).
    bool migrateAndFill(Database& db) const;

private:
    std::vector<Filler> fillers_;
};

} // namespace db

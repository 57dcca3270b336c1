#pragma once
// The schedule of expiring documents (Rep_QrySelDoc): the documents of each client, grouped by
// registration date, binder, dossier and entry; each entry's header names its date, binder, dossier
// and reference above the headings of its documents; a description repeated within an entry prints
// once. Groups are kept whole on a page.

namespace db {
class Dataset;
}
namespace reports {
class Report;
}

namespace office {

void declareExpiryReport(reports::Report& report, db::Dataset& data);

} // namespace office

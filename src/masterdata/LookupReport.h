#pragma once
// The printed list of a look-up table: its report title, the headings of the printed fields on every
// page, one line per row in the window's order, and "Pagina n di N".
//
//   reports::Report rep_Lookup;                       // a member of the window
//   declareLookupReport(rep_Lookup, table, tb_Lookup);
//   reports::showPreview(rep_Lookup, dm.platform(), this);

namespace db {
class Dataset;
}
namespace reports {
class Report;
}

namespace masterdata {

struct LookupTable;

void declareLookupReport(reports::Report& report, const LookupTable& table, db::Dataset& data);

} // namespace masterdata

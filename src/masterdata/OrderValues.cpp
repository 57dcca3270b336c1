#include "masterdata/OrderValues.h"

namespace masterdata {

QString totaliArticoliRowSql()
{
    return QStringLiteral(
        "(CASE WHEN RigheOrdine.FlagSC = 'S' "
        "THEN (coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0)) "
        "* ((100 - coalesce(TestaOrdine.Sc1Cli, 0)) / 100.0) * ((100 - coalesce(TestaOrdine.Sc2Cli, 0)) / 100.0) "
        "* (100 - coalesce(TestaOrdine.Sc3Cli, 0)) / 100.0 "
        "ELSE coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0) END)");
}

} // namespace masterdata

// The commission reports with the longest filters their headings name: a sub-agent and a principal as
// long as their fields hold. Nothing is cut or overprinted (the layout check of every printed report).

#include "VelinaRowsFixture.h"
#include "common/LayoutCheck.h"
#include "commissions/AnnualTurnover.h"
#include "commissions/VelinaSchedules.h"
#include "reports/Report.h"

#include <gtest/gtest.h>

using commissions::FiltroSubAgente;
using commissions::ScheduleKind;
using commissions::VelinaGrouping;
using testing_support::LongestFilters;
using testing_support::VelinaRowsFixture;

TEST(LongestFilterTitles, CommissionReports)
{
    VelinaRowsFixture f;
    const FiltroSubAgente subAgent = FiltroSubAgente::subAgente(LongestFilters::subAgent(), QStringLiteral("SG1"));
    for (const ScheduleKind kind : {ScheduleKind::SenzaProvvigioni, ScheduleKind::ConProvvigioni}) {
        for (const VelinaGrouping grouping : {VelinaGrouping::Ditte, VelinaGrouping::Clienti}) {
            commissions::VelinaSchedule s(f.c.db(), kind, grouping, QDate(2019, 9, 12));
            ASSERT_TRUE(s.select(commissions::velinaRowQuery(VelinaRowsFixture::all())));
            const QString subtitle = commissions::scheduleSubtitle(kind, subAgent);
            s.setHeadings(commissions::scheduleTitle(QDate(2018, 1, 1), QDate(2019, 12, 31)), subtitle, true);
            testing_support::expectLaidOutWhole(s.report, {subtitle});
        }
    }

    commissions::fillAnnualTurnover(f.c.db(), VelinaRowsFixture::all(), 2019);
    commissions::AnnualTurnoverReport turnover(f.c.db());
    const QString selection = commissions::turnoverSelectionLine(LongestFilters::subAgent(), true, LongestFilters::principal());
    turnover.open(2019, selection);
    testing_support::expectLaidOutWhole(turnover.report, {selection});
}

// The statistics' lists with the longest filters their titles and headings name: the season
// "Art. non Stagionale", a zone and a sub-agent as long as their fields hold. A title that does not fit
// goes on in a second line and nothing is cut or overprinted (the layout check of every printed report).

#include "ArticoliFixture.h"
#include "ProvvFixture.h"
#include "common/LayoutCheck.h"
#include "statistics/DistintaReport.h"
#include "statistics/Ges_Stat_ArticoliU.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/StatOrdiniReports.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace statistics;
using testing_support::choose;
using testing_support::LongestFilters;

namespace {

// The season "PE" renamed to the longest, every client in the longest zone, the sub-agent LN with the
// longest name.
void lengthen(db::Database& db)
{
    db.exec(QStringLiteral("UPDATE RigheOrdine SET Stagione = ? WHERE Stagione = 'PE'"), {LongestFilters::season()});
    db.exec(QStringLiteral("UPDATE Articoli SET Stagione = ? WHERE Stagione = 'PE'"), {LongestFilters::season()});
    db.exec(QStringLiteral("UPDATE Cliente SET Zona = ?"), {LongestFilters::zone()});
    db.exec(QStringLiteral("UPDATE SubRivova SET SubAgente = ? WHERE CodSubAgente = 'LN'"), {LongestFilters::subAgent()});
}

} // namespace

TEST(LongestFilterTitles, ArticleHistories)
{
    testing_support::ArticoliFixture f;
    lengthen(f.db());
    TGes_Stat_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, LongestFilters::subAgent());
    choose(w.CBStagione, LongestFilters::season());
    choose(w.CBZone, LongestFilters::zone());
    ASSERT_TRUE(w.esegui()) << f.messages().join(u'|').toStdString();
    for (QAction* item : {w.StoricoPrezziSconti, w.ClientiDettagli, w.ClientiRiepiloghi, w.CategoriaDettagli, w.CategoriaRiepiloghi,
                          w.ArticoloDettagli, w.ArticoloRiepiloghi}) {
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        ASSERT_NE(w.lastReport(), nullptr);
        reports::Report& r = w.lastReport()->report;
        const QString title = r.element(QStringLiteral("Titolo")).text;
        EXPECT_TRUE(title.contains(LongestFilters::season()) && title.contains(LongestFilters::zone())) << title.toStdString();
        testing_support::expectLaidOutWhole(r, {title});
    }
}

TEST(LongestFilterTitles, OrderListAndCommissions)
{
    testing_support::ProvvFixture f;
    lengthen(f.db());
    TGes_Statistiche orders(f.c.dm());
    orders.CBAgeSubAge->setCurrentText(LongestFilters::subAgent());
    orders.CBStagione->setCurrentText(LongestFilters::season());
    orders.CBZone->setCurrentText(LongestFilters::zone());
    orders.Tabulato->trigger();
    ASSERT_NE(orders.lastReport(), nullptr) << f.messages().join(u'|').toStdString();
    reports::Report& list = orders.lastReport()->Rep_Qry_FAttOrd_Det;
    const QString title = list.element(QStringLiteral("Titolo")).text;
    EXPECT_TRUE(title.contains(LongestFilters::season()) && title.contains(LongestFilters::zone())) << title.toStdString();
    testing_support::expectLaidOutWhole(list, {title});

    TGes_Stat_Provv commissions(f.c.dm());
    commissions.RG_SubAge->choice(1)->click();
    ASSERT_TRUE(commissions.RagSoc_SubAge->setCurrentKey(QStringLiteral("LN")));
    commissions.StampaDistinta->trigger();
    ASSERT_NE(commissions.lastReport(), nullptr) << f.messages().join(u'|').toStdString();
    testing_support::expectLaidOutWhole(commissions.lastReport()->Rep_Distinta, {QStringLiteral("SubAgente : ") + LongestFilters::subAgent()});
}

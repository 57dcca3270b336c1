// The visit check screen driven as a user does: the list at opening, a filter, the last-visit
// correction, the situation rows, the question before a large map and the guide.

#include "app/WindowRegistry.h"
#include "common/TestContext.h"
#include "visits/CheckVisiteU.h"
#include "visits/VisitsFixture.h"
#include "visits/VisitsWindows.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;

namespace {

struct CheckVisiteFixture : ::testing::Test {
    CheckVisiteFixture()
    {
        c.connected();
        registerVisitsWindows(c.dm().windows());
    }
    QString texts()
    {
        QStringList out;
        for (const platform::Message& m : c.fakes.messages.shown)
            out << m.text;
        return out.join(QLatin1Char('|'));
    }
    testing_support::TestContext c;
};

TEST_F(CheckVisiteFixture, ListsDueClientsAndCorrectsTheLastVisit)
{
    const QDate today = c.dm().clock().today();
    const QString due = today.addDays(3).toString(Qt::ISODate);
    const qint64 a = addClient(c.db(), QStringLiteral("A"), QStringLiteral("Alfa"), 10, today.toString(Qt::ISODate), due);
    addClient(c.db(), QStringLiteral("B"), QStringLiteral("Beta senza intervallo"), QVariant(), today.toString(Qt::ISODate), due);
    c.db().exec(QStringLiteral("UPDATE Cliente SET Zona = 'Sant''Anna' WHERE IdCliente = ?"), {a});
    TCheckVisite w(c.dm());
    w.show();
    EXPECT_EQ(w.QryVisite.recordCount(), 1);
    EXPECT_TRUE(w.btn_gestVisite->isEnabled());
    EXPECT_TRUE(w.CB_Zona->findText(QStringLiteral("Sant'Anna")) > 0);
    w.CB_Zona->setCurrentIndex(w.CB_Zona->findText(QStringLiteral("Sant'Anna")));
    w.Button4->click();
    ASSERT_EQ(w.QryVisite.recordCount(), 1);

    ASSERT_TRUE(w.QryVisite.edit());
    w.QryVisite.field(QStringLiteral("UltimaVisita")).setValue(QStringLiteral("2030-01-05"));
    ASSERT_TRUE(w.QryVisite.post());
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Data ultima visita aggiornata"));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT ProxVisita FROM Cliente WHERE IdCliente = ?"), {a}).toString(),
              QStringLiteral("2030-01-15"));

    w.Button3->click();   // the situation: every planned client, whatever its next visit
    EXPECT_TRUE(w.showsSituation());
    EXPECT_EQ(w.Qry_SituazVisite.recordCount(), 1);
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("visits::TMappa_SituazVisite")});
    w.DT_Fin->setDate(QDate(2030, 12, 31));   // the corrected next visit
    w.btn_Mappa_Giro->click();
    EXPECT_EQ(c.fakes.windows.modalClasses().last(), QStringLiteral("visits::TMappa_GiroVisite"));

    w.DT_Ini->setDate(QDate(2030, 2, 1));
    w.DT_Fin->setDate(QDate(2030, 1, 1));
    w.btn_Mappa_Giro->click();
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Periodo selezionato non valido."));
}

TEST_F(CheckVisiteFixture, ThirtyOneClientsAskBeforeTheMap)
{
    const QDate today = c.dm().clock().today();
    for (int i = 0; i < 31; ++i)
        addClient(c.db(), QString::number(i), QStringLiteral("Cliente ") + QString::number(i), 30, today.toString(Qt::ISODate),
                  today.toString(Qt::ISODate));
    TCheckVisite w(c.dm());
    w.show();
    c.fakes.messages.shown.clear();
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    w.btn_Mappa_Giro->click();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(c.fakes.messages.shown.at(0).text.contains(QStringLiteral("con 31 clienti.")));
}

TEST_F(CheckVisiteFixture, NoConnectionOpensAnEmptyListAndGuideFollowsItsMarker)
{
    c.fakes.connectivity.online = false;
    {
        TCheckVisite w(c.dm());
        w.show();
        EXPECT_EQ(texts(), QStringLiteral("Connessione ad Internet non presente."));
        EXPECT_FALSE(w.btn_gestVisite->isEnabled());
        EXPECT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("visits::TGuida_checkVisite")});
        ASSERT_TRUE(w.guida);
        w.guida->CK_Ricordo->setChecked(true);
        w.guida->reject();
    }
    c.fakes.windows.modeless.clear();
    TCheckVisite again(c.dm());
    again.show();
    EXPECT_TRUE(c.fakes.windows.modelessClasses().isEmpty());
}

} // namespace

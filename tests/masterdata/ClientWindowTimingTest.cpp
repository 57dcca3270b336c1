// The client window over a large client base: opening, moving to another client and saving one stay
// quick because only the current client's detail rows are read.

#include "clientbase/ClientBase.h"
#include "common/TestContext.h"
#include "masterdata/ClientiU.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>
#include <cstdio>

TEST(ClientWindowTiming, OpensMovesAndSavesQuicklyWithTenThousandClients)
{
    testing_support::TestContext c;
    c.connected();
    clientbase::fillClientBase(c.db(), 10000);

    QElapsedTimer t;
    t.start();
    masterdata::TClienti w(c.dm());
    const qint64 open = t.restart();
    w.DBNScroll->run(widgets::DbNavigator::Next);
    const qint64 move = t.restart();
    w.DBNEdit->run(widgets::DbNavigator::Edit);
    w.tb_Clienti.field(QStringLiteral("Tel")).setValue(QStringLiteral("02 7654321"));
    w.DBNEdit->run(widgets::DbNavigator::Post);
    const qint64 save = t.elapsed();
    std::printf("10000 clients: open %lld ms, move %lld ms, save %lld ms\n", open, move, save);

    EXPECT_EQ(w.tb_Clienti.recordCount(), 10000);
    EXPECT_EQ(w.Rubrica.recordCount(), 3);
    EXPECT_EQ(w.DestCliente.recordCount(), 2);
    EXPECT_FALSE(w.tb_Clienti.isEditing());
    // Generous bounds: the tests run with sanitizers on a shared machine.
    EXPECT_LT(open, 5000);
    EXPECT_LT(move, 1000);
    EXPECT_LT(save, 5000);
}

// The visit check screen driven as a user does: the list at opening, a filter, the last-visit
// correction, the situation rows, the question before a large map and the guide.

#include "app/WindowRegistry.h"
#include "common/TestContext.h"
#include "visits/CheckVisiteU.h"
#include "visits/VisitsFixture.h"
#include "visits/VisitsWindows.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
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

// The last visit is corrected through a date picker in its cell; a picker left without a date is
// refused and writes nothing, so the client stays in the planning. Both visits read dd/mm/yyyy.
TEST_F(CheckVisiteFixture, TheLastVisitIsPickedAndAMissingDateChangesNothing)
{
    const QDate today = c.dm().clock().today();
    const QDate monthBefore = today.addMonths(-1);
    const QDate last(monthBefore.year(), monthBefore.month(), 15);
    const QDate next = today.addDays(3);
    const qint64 a = addClient(c.db(), QStringLiteral("A"), QStringLiteral("Alfa"), 10, last.toString(Qt::ISODate), next.toString(Qt::ISODate));
    const auto stored = [&] {
        return c.db().scalar(QStringLiteral("SELECT UltimaVisita || ' ' || ProxVisita FROM Cliente WHERE IdCliente = ?"), {a}).toString();
    };
    const QString before = stored();
    TCheckVisite w(c.dm());
    w.DT_Fin->setDate(QDate(today.year() + 1, 12, 31));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.QryVisite.recordCount(), 1);
    widgets::DatasetModel& model = *w.Grid_Visite->datasetModel();
    const auto cell = [&](const QString& title) {
        for (int i = 0; i < model.columnCount(); ++i) {
            if (model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return model.index(0, i);
        }
        return QModelIndex();
    };
    const auto shown = [&](const QString& title) -> QString { return cell(title).data().toString(); };
    EXPECT_EQ(shown(QStringLiteral("Ultima Visita")), last.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(shown(QStringLiteral("Visita Sched.")), next.toString(QStringLiteral("dd/MM/yyyy")));

    // "Modifica", the picker of the cell, the keys, then "Salva".
    const auto editAndSave = [&](const std::function<void(QDateEdit&)>& keys) {
        QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Edit), Qt::LeftButton);
        const QModelIndex lastCell = cell(QStringLiteral("Ultima Visita"));
        w.Grid_Visite->setCurrentIndex(lastCell);
        w.Grid_Visite->edit(lastCell);
        auto* picker = w.Grid_Visite->viewport()->findChild<QDateEdit*>();
        if (!picker)
            return false;
        picker->setFocus();
        keys(*picker);
        QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Post), Qt::LeftButton);
        return true;
    };
    c.fakes.messages.shown.clear();
    ASSERT_TRUE(editAndSave([](QDateEdit& picker) {
        picker.selectAll();
        QTest::keyClick(&picker, Qt::Key_Delete);
    })) << "the cell is not edited through a date picker";
    EXPECT_EQ(texts(), QStringLiteral("Data ultima visita non valida: indicare una data nel formato gg/mm/aaaa."));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(w.QryVisite.isEditing());   // the user may correct it or cancel
    QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Cancel), Qt::LeftButton);
    EXPECT_FALSE(w.QryVisite.isEditing());

    c.fakes.messages.shown.clear();
    ASSERT_TRUE(editAndSave([](QDateEdit& picker) {
        QTest::keyClick(&picker, Qt::Key_Home);   // the day
        QTest::keyClick(&picker, Qt::Key_Down);
        QTest::keyClick(&picker, Qt::Key_Down);
    }));
    const QDate corrected = last.addDays(-2);
    EXPECT_EQ(texts(), QStringLiteral("Data ultima visita aggiornata"));
    EXPECT_EQ(stored(), corrected.toString(Qt::ISODate) + QLatin1Char(' ') + corrected.addDays(10).toString(Qt::ISODate));
    ASSERT_EQ(w.QryVisite.recordCount(), 1);
    EXPECT_EQ(shown(QStringLiteral("Visita Sched.")), corrected.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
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

// The visit check screen driven as a user does: the list at opening, a filter, the last-visit
// correction, the situation rows, the question before a large map and the guide.

#include "app/WindowRegistry.h"
#include "common/TestContext.h"
#include "platform/WindowFit.h"
#include "visits/CheckVisiteU.h"
#include "visits/VisitsFixture.h"
#include "visits/VisitsWindows.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;

namespace {

// The fixture connects the test context and registers the visit windows, so the screen can open
// its map and guide windows. Those openings are recorded by the fakes, as are the messages shown.
struct CheckVisiteFixture : ::testing::Test {
    CheckVisiteFixture()
    {
        c.connected();
        registerVisitsWindows(c.dm().windows());
    }
    // Joins every message shown with '|', so one comparison checks both the count and the order of
    // messages.
    QString texts()
    {
        QStringList out;
        for (const platform::Message& m : c.fakes.messages.shown)
            out << m.text;
        return out.join(QLatin1Char('|'));
    }
    testing_support::TestContext c;
};

// Both clients are due in three days, but only Alfa has an interval, and only Alfa is listed. Its
// zone contains an apostrophe, doubled in the SQL literal, and it must appear after the combo's
// first entry and still filter correctly through Button4.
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

    // Posting 2030-01-05 as last visit recomputes the stored next visit with Alfa's interval of
    // 10, which gives 2030-01-15, and reports the update.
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
    // The end date must reach the corrected next visit of 2030-01-15 for the tour map to have Alfa
    // in range.
    w.DT_Fin->setDate(QDate(2030, 12, 31));   // the corrected next visit
    w.btn_Mappa_Giro->click();
    EXPECT_EQ(c.fakes.windows.modalClasses().last(), QStringLiteral("visits::TMappa_GiroVisite"));

    // A start date after the end date is refused with a message before any map opens.
    w.DT_Ini->setDate(QDate(2030, 2, 1));
    w.DT_Fin->setDate(QDate(2030, 1, 1));
    w.btn_Mappa_Giro->click();
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Periodo selezionato non valido."));
}

// The last visit is corrected through the date editor of its cell; a cell emptied is refused by the
// window and writes nothing, so the client stays in the planning. Both visits read dd/mm/yyyy. While the
// visit is edited the title reads "(Modifica)" and the window refuses to close.
TEST_F(CheckVisiteFixture, TheLastVisitIsTypedAndAMissingDateChangesNothing)
{
    const QDate today = c.dm().clock().today();
    const QDate monthBefore = today.addMonths(-1);
    // The 15th of the previous month is a valid date in every month, so the test runs on any day.
    // The stored lambda joins both ISO columns with a space.
    const QDate last(monthBefore.year(), monthBefore.month(), 15);
    const QDate next = today.addDays(3);
    const qint64 a = addClient(c.db(), QStringLiteral("A"), QStringLiteral("Alfa"), 10, last.toString(Qt::ISODate), next.toString(Qt::ISODate));
    const auto stored = [&] {
        return c.db().scalar(QStringLiteral("SELECT UltimaVisita || ' ' || ProxVisita FROM Cliente WHERE IdCliente = ?"), {a}).toString();
    };
    const QString before = stored();
    TCheckVisite w(c.dm());
    // The end of next year is set before showing the window, so the next visit three days away
    // falls within the list's range.
    w.DT_Fin->setDate(QDate(today.year() + 1, 12, 31));
    w.show();
    // Waiting for exposure lets the grid lay out its cells before an editor is opened on one of
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.QryVisite.recordCount(), 1);
    widgets::DatasetModel& model = *w.Grid_Visite->datasetModel();
    // Finds the column in row 0 by its header title, and returns an invalid index when no header
    // matches.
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
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Check e programmazione Visite Clienti (Lettura)"));

    // "Modifica", the editor of the cell, the keys, then "Conferma".
    const auto editAndSave = [&](const QString& typed) {
        // Follows the user's path: Edit on the navigator, then the cell's own editor. It returns
        // false when that editor is not a QLineEdit. An empty entry selects all the text and
        // deletes it, and Post follows.
        QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Edit), Qt::LeftButton);
        const QModelIndex lastCell = cell(QStringLiteral("Ultima Visita"));
        w.Grid_Visite->setCurrentIndex(lastCell);
        w.Grid_Visite->edit(lastCell);
        auto* editor = qobject_cast<QLineEdit*>(w.Grid_Visite->indexWidget(lastCell));
        if (!editor)
            return false;
        editor->setFocus();
        editor->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
        QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Post), Qt::LeftButton);
        return true;
    };
    c.fakes.messages.shown.clear();
    // An emptied date shows the format message and writes nothing. The row stays in edit mode so
    // the user can retype or cancel.
    ASSERT_TRUE(editAndSave(QString())) << "the cell has no date editor";
    EXPECT_EQ(texts(), QStringLiteral("Data ultima visita non valida: indicare una data nel formato gg/mm/aaaa."));
    EXPECT_EQ(stored(), before);
    ASSERT_TRUE(w.QryVisite.isEditing());   // the user may correct it or cancel
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Check e programmazione Visite Clienti (Modifica)"));

    // Esc, the close box and "Esci" leave the window open while the visit is edited.
    c.fakes.messages.shown.clear();
    // Escape, close() and Esci each add one refusal, giving three identical joined messages while
    // the window stays visible.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.btn_Esci, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(texts(), QStringLiteral("Terminare le modifiche prima di uscire|Terminare le modifiche prima di uscire|"
                                      "Terminare le modifiche prima di uscire"));
    // Cancel leaves edit mode, and the title returns to "(Lettura)".
    QTest::mouseClick(w.Nav_Visite->button(widgets::DbNavigator::Cancel), Qt::LeftButton);
    EXPECT_FALSE(w.QryVisite.isEditing());
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Check e programmazione Visite Clienti (Lettura)"));

    c.fakes.messages.shown.clear();
    const QDate corrected = last.addDays(-2);
    // The date is typed as six digits, ddMMyy, with no separators, and is accepted. For example,
    // the 15th corrected to the 13th is stored with a next visit 10 days later, the 23rd, and the
    // grid shows that new date.
    ASSERT_TRUE(editAndSave(corrected.toString(QStringLiteral("ddMMyy"))));
    EXPECT_EQ(texts(), QStringLiteral("Data ultima visita aggiornata"));
    EXPECT_EQ(stored(), corrected.toString(Qt::ISODate) + QLatin1Char(' ') + corrected.addDays(10).toString(Qt::ISODate));
    ASSERT_EQ(w.QryVisite.recordCount(), 1);
    EXPECT_EQ(shown(QStringLiteral("Visita Sched.")), corrected.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
    // Once editing has ended, close() is no longer refused.
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CheckVisiteFixture, ThirtyOneClientsAskBeforeTheMap)
{
    const QDate today = c.dm().clock().today();
    // 31 clients are due today, so a question is asked before the tour map opens. The fake answers
    // No, and exactly one message must have been shown, naming the count.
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
    // Offline, opening shows the connection message and disables btn_gestVisite, and the guide
    // opens modeless once the window is active.
    c.fakes.connectivity.online = false;
    {
        TCheckVisite w(c.dm());
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(texts(), QStringLiteral("Connessione ad Internet non presente."));
        EXPECT_FALSE(w.btn_gestVisite->isEnabled());
        EXPECT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("visits::TGuida_checkVisite")});
        ASSERT_TRUE(w.guida);
        // Ticking CK_Ricordo and dismissing the guide must stop the next screen from opening it.
        // The inner scope destroys the first window first, and the modeless list is cleared, so
        // only openings by the second window are counted.
        w.guida->CK_Ricordo->setChecked(true);
        w.guida->reject();
    }
    c.fakes.windows.modeless.clear();
    TCheckVisite again(c.dm());
    again.show();
    QApplication::setActiveWindow(&again);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    EXPECT_TRUE(c.fakes.windows.modelessClasses().isEmpty());
}

// The guide opens once the screen is shown and active (opened before, it went under the screen as the
// screen came up), at the top right corner of the screen, where it covers none of "Modifica",
// "Conferma" and "Annulla".
TEST_F(CheckVisiteFixture, TheGuideOpensOverTheShownScreenAndLeavesItsButtonsInSight)
{
    TCheckVisite w(c.dm());
    // Placed at (40, 40) in the available area, as at runtime. Showing alone must not open the
    // guide; it waits until the window is active.
    platform::placeAt(w, QPoint(40, 40), platform::availableArea(nullptr));   // as the visits frame opens it
    w.show();
    EXPECT_TRUE(c.fakes.windows.modelessClasses().isEmpty());
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("visits::TGuida_checkVisite")});
    ASSERT_TRUE(w.guida);
    w.guida->show();   // as the program's opener shows it
    const QRect guide = w.guida->frameGeometry();
    for (const widgets::DbNavigator::Button b : {widgets::DbNavigator::Edit, widgets::DbNavigator::Post, widgets::DbNavigator::Cancel}) {
        const QToolButton* button = w.Nav_Visite->button(b);
        // Top-left mapped to global coordinates plus the size gives the button's screen rectangle,
        // which is comparable with the guide's frame geometry.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_FALSE(guide.intersects(onScreen)) << button->text().toStdString();
    }
    w.guida->close();
}

} // namespace

/*
 * Tests the sub-agent change dialog TCambio_SubRivova by driving it as a user would and checking
 * the grid selection, the messages shown and the Cliente table. Each test builds a connected
 * TestContext and seeds it with addClients before creating the dialog, because the dialog fills
 * its combo boxes and grid from the database. Btn_Cambio asks for confirmation, so each test
 * queues the answer in c.fakes.messages.answers before clicking it. The helpers read back header
 * icons, click grid cells and collect one field of the dialog's clients dataset.
 */
#include "common/TestContext.h"
#include "masterdata/Cambio_SubRivovaU.h"
#include "widgets/DbGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using testing_support::TestContext;

namespace {

void addClients(TestContext& c)
{
    // Inserts the sub-agents with S2 before S1, so the combo and sort checks do not simply follow
    // insertion order.
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S2', 'Anna Neri'), ('S1', 'Bruno Verdi')"));
    // Three of the four clients are in Nord, so the zone filter leaves three rows. C2 has a NULL
    // CodSubAge, which the sort test expects to come first.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge, Zona) VALUES "
                               "('C1', 'Alfa', 'S2', 'Nord'), ('C2', 'Beta', NULL, 'Sud'), ('C3', 'Gamma', 'S1', 'Nord'), "
                               "('C4', 'Delta', 'S1', 'Nord')"));
}

// The picture a column title shows.
QImage titlePicture(widgets::DbGrid& grid, int section)
{
    // Renders the header's decoration at 16 pixels so it can be compared with a style icon pixel
    // by pixel. A title with no icon gives a null image.
    return grid.model()->headerData(section, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
}

QImage standardPicture(QWidget& w, QStyle::StandardPixmap which)
{
    // Uses the same 16-pixel size as titlePicture; otherwise the two QImages would never compare
    // equal.
    return w.style()->standardIcon(which).pixmap(16).toImage();
}

void clickCell(widgets::DbGrid& grid, int row, int column)
{
    // Clicks the centre of the cell in viewport coordinates, where the grid's mouse handling
    // receives clicks. The second test shows the dialog before it clicks cells.
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList column(db::Dataset& d, const char* field)
{
    QStringList values;
    // Walks from first() to eof(), so the dataset cursor is left past the last row. The second
    // test calls first() again before it relies on a current row.
    for (d.first(); !d.eof(); d.next())
        values << d.field(QLatin1String(field)).asString();
    return values;
}

} // namespace

TEST(ChangeOfSubAgent, TheZoneNarrowsTheSelectionAndNonAssegnatoTakesTheSubAgentAway)
{
    TestContext c;
    c.connected();
    addClients(c);
    masterdata::TCambio_SubRivova w(c.dm());
    // Index 0 is "Non assegnato", and the combo stays there in this test. The change therefore
    // clears CodSubAge on the chosen clients.
    EXPECT_EQ(w.CB_SubAgente->itemText(0), QStringLiteral("Non assegnato"));
    EXPECT_EQ(w.CB_SubAgente->itemText(1), QStringLiteral("Anna Neri"));
    // Selecting Nord leaves Alfa, Delta and Gamma, listed in name order.
    w.CB_Zona->setCurrentText(QStringLiteral("Nord"));
    EXPECT_EQ(column(w.clients(), "RagioneSociale"),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Delta"), QStringLiteral("Gamma")}));
    // The button in the grid's corner selects every row shown when none is selected, else none.
    QAbstractButton* corner = w.Grid_Clienti->cornerButton();
    ASSERT_NE(corner, nullptr);
    // Three clicks check that the corner button toggles between selecting all three shown rows and
    // selecting none.
    corner->click();
    EXPECT_EQ(w.Grid_Clienti->selectedBookmarks().size(), 3);
    corner->click();
    EXPECT_TRUE(w.Grid_Clienti->selectedBookmarks().isEmpty());
    corner->click();
    EXPECT_EQ(w.Grid_Clienti->selectedBookmarks().size(), 3);

    // Queues one Yes for the confirmation that Btn_Cambio asks for.
    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.Btn_Cambio->click();
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Modifiche apportate con successo."));
    // The three Nord clients lose their sub-agent, and C2 had none already, so the count is 3 + 1
    // = 4.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE CodSubAge IS NULL")).toInt(), 4);
    // After a successful change the dialog closes as accepted.
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST(ChangeOfSubAgent, NothingSelectedAndSortingBySubAgentCode)
{
    TestContext c;
    c.connected();
    addClients(c);
    masterdata::TCambio_SubRivova w(c.dm());
    w.show();
    // A check-box column first, then the clients and their sub-agents; the boxes tick the rows chosen.
    widgets::DbGrid& grid = *w.Grid_Clienti;
    // Column 0 holds the check boxes, so the clients are in column 1 and the sub-agents in column
    // 2.
    ASSERT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Clienti"));
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("SubAgente"));
    // Ticking the boxes of rows 1 and 3 selects two rows. Row 2, between them, stays unchecked.
    clickCell(grid, 1, 0);
    clickCell(grid, 3, 0);
    EXPECT_EQ(grid.selectedBookmarks().size(), 2);
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(grid.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Clicking a ticked box again unticks it, so two more clicks empty the selection.
    clickCell(grid, 1, 0);
    EXPECT_EQ(grid.selectedBookmarks().size(), 1);
    clickCell(grid, 3, 0);
    EXPECT_TRUE(grid.selectedBookmarks().isEmpty());

    // Yes here accepts "select them now". The dialog must then stay open instead of changing
    // anything.
    c.fakes.messages.answers = {MessageAnswer::Yes};   // "select them now"
    w.Btn_Cambio->click();
    EXPECT_EQ(c.fakes.messages.texts().front(), QStringLiteral("Nessun Cliente selezionato.\r\nSelezionarli ora ? "));
    EXPECT_TRUE(w.isVisible());

    // Every title but the check box's shows the direction of the next sort: ascending first.
    const QImage up = standardPicture(w, QStyle::SP_ArrowUp);
    const QImage down = standardPicture(w, QStyle::SP_ArrowDown);
    EXPECT_TRUE(titlePicture(grid, 0).isNull());
    EXPECT_EQ(titlePicture(grid, 1), up);
    EXPECT_EQ(titlePicture(grid, 2), up);
    // Emitting sectionClicked directly stands in for a mouse click on the title. An ascending sort
    // by code puts the NULL code before S1, S1, S2.
    grid.horizontalHeader()->sectionClicked(2);   // by code, ascending: no sub-agent first
    EXPECT_EQ(column(w.clients(), "CodSubAge"), (QStringList{QString(), QStringLiteral("S1"), QStringLiteral("S1"), QStringLiteral("S2")}));
    // The icon shows the next sort direction, and both sortable titles change together after one
    // sort.
    EXPECT_EQ(titlePicture(grid, 1), down);
    EXPECT_EQ(titlePicture(grid, 2), down);
    // A second click on the same title reverses the order, so S2 comes first and the icons return
    // to up.
    grid.horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(column(w.clients(), "CodSubAge").front(), QStringLiteral("S2"));
    EXPECT_EQ(titlePicture(grid, 1), up);
    grid.horizontalHeader()->sectionClicked(0);   // the check box's title sorts nothing
    EXPECT_EQ(column(w.clients(), "CodSubAge").front(), QStringLiteral("S2"));
    EXPECT_EQ(titlePicture(grid, 1), up);

    // A chosen sub-agent, confirmed, on one client.
    w.CB_SubAgente->setCurrentText(QStringLiteral("Anna Neri"));
    w.clients().first();
    w.Grid_Clienti->selectRow(0);
    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.Btn_Cambio->click();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE CodSubAge = 'S2'")).toInt(), 1);
}

#include "common/TestContext.h"
#include "masterdata/Cambio_SubRivovaU.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using testing_support::TestContext;

namespace {

void addClients(TestContext& c)
{
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S2', 'Anna Neri'), ('S1', 'Bruno Verdi')"));
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge, Zona) VALUES "
                               "('C1', 'Alfa', 'S2', 'Nord'), ('C2', 'Beta', NULL, 'Sud'), ('C3', 'Gamma', 'S1', 'Nord'), "
                               "('C4', 'Delta', 'S1', 'Nord')"));
}

QStringList column(db::Dataset& d, const char* field)
{
    QStringList values;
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
    EXPECT_EQ(w.CB_SubAgente->itemText(0), QStringLiteral("Non assegnato"));
    EXPECT_EQ(w.CB_SubAgente->itemText(1), QStringLiteral("Anna Neri"));
    w.CB_Zona->setCurrentText(QStringLiteral("Nord"));
    EXPECT_EQ(column(w.clients(), "RagioneSociale"),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Delta"), QStringLiteral("Gamma")}));
    w.toggleSelection();
    EXPECT_EQ(w.Grid_Clienti->selectedBookmarks().size(), 3);

    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.Btn_Cambio->click();
    EXPECT_EQ(c.fakes.messages.texts().back(), QStringLiteral("Modifiche apportate con successo."));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE CodSubAge IS NULL")).toInt(), 4);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST(ChangeOfSubAgent, NothingSelectedAndSortingBySubAgentCode)
{
    TestContext c;
    c.connected();
    addClients(c);
    masterdata::TCambio_SubRivova w(c.dm());
    w.show();
    c.fakes.messages.answers = {MessageAnswer::Yes};   // "select them now"
    w.Btn_Cambio->click();
    EXPECT_EQ(c.fakes.messages.texts().front(), QStringLiteral("Nessun Cliente selezionato.\r\nSelezionarli ora ? "));
    EXPECT_TRUE(w.isVisible());

    emit w.Grid_Clienti->titleClicked(QStringLiteral("SubAgente"));   // by code, ascending: no sub-agent first
    EXPECT_EQ(column(w.clients(), "CodSubAge"), (QStringList{QString(), QStringLiteral("S1"), QStringLiteral("S1"), QStringLiteral("S2")}));
    emit w.Grid_Clienti->titleClicked(QStringLiteral("SubAgente"));
    EXPECT_EQ(column(w.clients(), "CodSubAge").front(), QStringLiteral("S2"));

    // A chosen sub-agent, confirmed, on one client.
    w.CB_SubAgente->setCurrentText(QStringLiteral("Anna Neri"));
    w.clients().first();
    w.Grid_Clienti->selectRow(0);
    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.Btn_Cambio->click();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE CodSubAge = 'S2'")).toInt(), 1);
}

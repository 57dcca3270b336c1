// The tour, bulk reset and potential-client windows driven as a user does.

#include "common/TestContext.h"
#include "visits/Config_PercorsoU.h"
#include "visits/ResetDataVisiteU.h"
#include "visits/RicCliPotU.h"
#include "visits/VisitsFixture.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;

namespace {

struct TourWindows : ::testing::Test {
    // The context is connected before any window is built, so the windows open on the test
    // database.
    TourWindows() { c.connected(); }
    qint64 add(const QString& name, const QVariant& position)
    {
        // Each client has a 10-day interval, so the bulk reset window below has rows whose dates
        // can be compared.
        const qint64 id = addClient(c.db(), name, name, 10, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-11"));
        c.db().exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = ? WHERE IdCliente = ?"), {position, id});
        return id;
    }
    // The field name is joined into the SQL as text. Only the literal column names used in these
    // tests are passed.
    QString value(const char* field, qint64 id)
    {
        return c.db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) + QStringLiteral(" FROM Cliente WHERE IdCliente = ?"),
                             {id}).toString();
    }
    testing_support::TestContext c;
};

TEST_F(TourWindows, GivingATakenPlaceAsksAndRenumbers)
{
    const qint64 a = add(QStringLiteral("A"), 1);
    const qint64 b = add(QStringLiteral("B"), 2);
    const qint64 d = add(QStringLiteral("D"), QVariant());
    TConfig_Percorso w(c.dm());
    // The window's dataset is moved to D and put in edit, as a user would select the row and type
    // the place.
    ASSERT_TRUE(w.Tbl_Cliente.locate(QStringLiteral("IdCliente"), d));
    ASSERT_TRUE(w.Tbl_Cliente.edit());
    w.Tbl_Cliente.field(QStringLiteral("Posiz_Giro")).setValue(1);
    // No answers the question about the taken place. The post is refused and A keeps place 1.
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    EXPECT_FALSE(w.Tbl_Cliente.post());
    EXPECT_EQ(value("Posiz_Giro", a), QStringLiteral("1"));
    // Leaving while editing is refused.
    w.btn_Esci->click();
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Terminare le modifiche prima di uscire"));
    // Yes accepts the renumbering. D takes 1 and A and B each move up one.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    EXPECT_TRUE(w.Tbl_Cliente.post());
    EXPECT_EQ(value("Posiz_Giro", d) + value("Posiz_Giro", a) + value("Posiz_Giro", b), QStringLiteral("123"));
    // After the renumbering the dataset is left on D, the record that was edited.
    EXPECT_EQ(w.Tbl_Cliente.field(QStringLiteral("IdCliente")).asInteger(), d);
    // The first message shown was the question about the taken place, before the exit refusal.
    EXPECT_TRUE(c.fakes.messages.shown.at(0).text.startsWith(QStringLiteral("La posizione <1 > è stata già assegnata.")));
}

TEST_F(TourWindows, BulkResetWritesTheSelectedClients)
{
    const qint64 a = add(QStringLiteral("A"), 1);
    const qint64 b = add(QStringLiteral("B"), 2);
    TResetDataVisite w(c.dm());
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    // Yes agrees to select clients now, and the change is not applied on this click.
    w.btn_Cambio->click();   // nothing selected: the user chooses to select now
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Nessun Cliente selezionato.\nSelezionarli ora ? "));
    // Both clients are selected in the grid before the second click.
    w.Grid_Clienti->toggleAllRows();
    w.SE_Frequenza->setValue(45);
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.btn_Cambio->click();
    // The new interval is written to each selected client.
    EXPECT_EQ(value("Freq_visite", a) + value("Freq_visite", b), QStringLiteral("4545"));
    // The next visit keeps the date set when the client was added, so only the interval changes.
    EXPECT_EQ(value("ProxVisita", a), QStringLiteral("2024-01-11"));
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Modifiche apportate con successo."));
    // The progress bar advances one step per client written, ending at 2 for two clients.
    EXPECT_EQ(w.ProgressBar1->value(), 2);
}

TEST_F(TourWindows, PotentialClientSearchOpensTheEncodedMap)
{
    add(QStringLiteral("A"), 1);
    // The type description holds an ampersand and an accented letter, so the map URL shows how
    // they are encoded.
    c.db().exec(QStringLiteral("INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'B', 'Bar & Caffè')"));
    TRicCliPot w(c.dm());
    w.CB_TipoCliente->setCurrentIndex(1);
    w.btn_Ricerca->click();
    // Exactly one URL is sent to the shell for the search.
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    const QString url = c.fakes.shell.urls.at(0).toString(QUrl::FullyEncoded);
    // The client's street and town and the type description are joined in the search, with spaces
    // as %20 and the ampersand as %26.
    EXPECT_TRUE(url.contains(QStringLiteral("Via%20Roma%201%20Torino%20Bar%20%26%20Caff"))) << url.toStdString();

    // The second page's address is empty, so the search is refused before any URL is opened.
    w.PageControl1->setCurrentIndex(1);
    w.btn_Ricerca->click();
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Indirizzo non valido."));
    c.fakes.connectivity.online = false;
    // Offline, the search is refused with a message, and the URL count below stays at 1.
    w.btn_Ricerca->click();
    EXPECT_EQ(c.fakes.messages.shown.back().text, QStringLiteral("Connessione ad Internet non presente."));
    EXPECT_EQ(c.fakes.shell.urls.size(), 1u);
}

} // namespace

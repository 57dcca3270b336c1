/*
 * Tests how a client's delivery places are kept in the DestCliente table, with two pieces under
 * test. The first moves a client's old delivery fields into a place. The second is the places
 * window, which edits the DestCliente rows of the client that is current in a client dataset. The
 * helpers insert clients directly through SQL and read places back as value lists, so each check
 * compares stored rows rather than widget state. The window test drives its navigator in a fixed
 * order: insert, a refused post, a real post, then three deletes steered by the faked message
 * answers.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "masterdata/Clienti_LuoghiU.h"
#include "masterdata/DeliveryPlaces.h"
#include "widgets/DbEdit.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using testing_support::TestContext;
using widgets::DbNavigator;

namespace {

// The legacy list fills InConsegna, LocConsegna, CapConsegna and ProvConsegna in that order, and
// the default of four nulls gives a client with no old delivery address. RagioneSociale becomes
// "Cliente " plus the code, and the id of the new row comes from lastInsertId.
qint64 addClient(db::Database& db, const QString& code, const QVariantList& legacy = {QVariant(), QVariant(), QVariant(), QVariant()})
{
    db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, InConsegna, LocConsegna, CapConsegna, ProvConsegna) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList{code, QString(QStringLiteral("Cliente ") + code)} + legacy);
    return db.lastInsertId();
}

// Each place becomes one nested list of six values in IdDest order, so index 5 is CodCli.
QVariantList places(db::Database& db, qint64 id)
{
    QVariantList all;
    for (const QVariantList& r : db.query(QStringLiteral("SELECT Destinaz, DestInd, DestLoc, DestCAP, DestProv, CodCli FROM DestCliente "
                                                         "WHERE IdCliente = ? ORDER BY IdDest"),
                                          {id})
                                     .rows)
        all << QVariant(r);
    return all;
}

} // namespace

TEST(DeliveryPlaces, TheOldAddressBecomesAPlaceOnce)
{
    TestContext c;
    c.connected();
    // Only the town, postcode and province are set, so the expected place is named Intestazione
    // and has a null street and a null CodCli.
    const qint64 onlyTown = addClient(c.db(), QStringLiteral("C1"), {QVariant(), QStringLiteral("Lodi"), QStringLiteral("26900"), QStringLiteral("LO")});
    EXPECT_TRUE(masterdata::places::moveLegacyDeliveryAddress(c.db(), onlyTown));
    // The second call finds the place made by the first one and returns false, so repeated calls
    // never duplicate it.
    EXPECT_FALSE(masterdata::places::moveLegacyDeliveryAddress(c.db(), onlyTown));
    EXPECT_EQ(places(c.db(), onlyTown),
              (QVariantList{QVariantList{QStringLiteral("Intestazione"), QVariant(), QStringLiteral("Lodi"), QStringLiteral("26900"),
                                         QStringLiteral("LO"), QVariant()}}));

    const qint64 withPlace = addClient(c.db(), QStringLiteral("C2"), {QStringLiteral("Via Po 1"), QStringLiteral("Pavia"), QVariant(), QVariant()});
    c.db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz) VALUES (?, 'Magazzino')"), {withPlace});
    // A client that already has a place keeps its old address in its own fields and gets no new
    // place.
    EXPECT_FALSE(masterdata::places::moveLegacyDeliveryAddress(c.db(), withPlace));
    // A client whose four legacy fields are all null gets nothing either.
    EXPECT_FALSE(masterdata::places::moveLegacyDeliveryAddress(c.db(), addClient(c.db(), QStringLiteral("C3"))));
    // The client's own fields stay.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT LocConsegna FROM Cliente WHERE IdCliente = ?"), {onlyTown}).toString(),
              QStringLiteral("Lodi"));
}

TEST(DeliveryPlaces, TheWindowCreatesPlacesOfTheCurrentClientOnly)
{
    TestContext c;
    c.connected();
    const qint64 first = addClient(c.db(), QStringLiteral("C1"));
    const qint64 second = addClient(c.db(), QStringLiteral("C2"));
    db::Dataset clients(c.db());
    clients.setTable(QStringLiteral("Cliente"), QStringLiteral("IdCliente"));
    clients.open();
    // The window works on the current row of the dataset it is given, so locating the second
    // client is what makes it show C2 and attach new places to C2.
    ASSERT_TRUE(clients.locate(QStringLiteral("IdCliente"), second));

    masterdata::TClienti_LuoghiCons w(c.dm(), clients);
    w.show();
    EXPECT_EQ(w.RagioneSociale->text(), QStringLiteral("Cliente C2"));
    EXPECT_EQ(w.PanTitolo->text(), QStringLiteral("Gestione Luoghi di consegna merce (Lettura)"));
    EXPECT_TRUE(w.Destinaz->isReadOnly());

    w.DBNEdit->run(DbNavigator::Insert);
    EXPECT_EQ(w.PanTitolo->text(), QStringLiteral("Gestione Luoghi di consegna merce (Modifica)"));
    // Destinaz is empty, so the post is refused with a question-icon message and the row stays in
    // edit.
    w.DBNEdit->run(DbNavigator::Post);   // no name
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca identificativo luogo.")});
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Question);
    // The exit button does nothing while a row is being edited, so the window stays visible.
    w.Btn_Esci->click();   // refused while editing
    EXPECT_TRUE(w.isVisible());
    w.DestCliente.field(QStringLiteral("Destinaz")).setValue(QStringLiteral("Magazzino"));
    w.DestCliente.field(QStringLiteral("DestProv")).setValue(QStringLiteral("MI"));
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(places(c.db(), second).size(), 1);
    // CodCli is filled from the client even though the test never set it.
    EXPECT_EQ(places(c.db(), second).front().toList().at(5).toString(), QStringLiteral("C2"));
    EXPECT_TRUE(places(c.db(), first).isEmpty());

    // Delete: No keeps the place; a place an order delivers to stays; Yes removes it.
    c.fakes.messages.shown.clear();
    // The single No answer cancels the first delete, and a confirmation followed by a cancel
    // notice is shown.
    c.fakes.messages.answers = {MessageAnswer::No};
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_EQ(c.fakes.messages.texts(),
              (QStringList{QStringLiteral("Confermi la cancellazione \r\ndi < Magazzino >"), QStringLiteral("Operazione annullata")}));
    const qint64 place = w.DestCliente.field(QStringLiteral("IdDest")).asInteger();
    // An order head pointing at the place makes the next delete leave the row in place.
    c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta, IdDest) VALUES ('2019-09-01', 1, ?, 1, ?)"),
                {second, place});
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_EQ(places(c.db(), second).size(), 1);
    // With the order gone, the delete answered Yes removes the place.
    c.db().exec(QStringLiteral("DELETE FROM TestaOrdine"));
    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_TRUE(places(c.db(), second).isEmpty());
    w.Btn_Esci->click();
    EXPECT_FALSE(w.isVisible());
}

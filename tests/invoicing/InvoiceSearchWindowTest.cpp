#include "FakeInvoiceOwner.h"
#include "SearchStatsFixture.h"
#include "core/IniFile.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/InvoicingWindows.h"
#include "invoicing/client/Fatture_ClientiU.h"
#include "invoicing/search/CercaDocumentoU.h"
#include "invoicing/search/CercaFattureU.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::FakeInvoiceOwner;
using testing_support::SearchStatsFixture;

namespace {

QStringList column(InvoiceSearchDialog& w, const QString& field)
{
    QStringList values;
    const widgets::DatasetModel* m = w.Grid_Documenti->datasetModel();
    for (int row = 0; row < m->rowCount(); ++row)
        values << m->value(row, field).toString();
    return values;
}

QString iniValue(SearchStatsFixture& f, const QString& file, const QString& key)
{
    core::IniFile ini(f.c.dm().paths().file(file));
    ini.load();
    return ini.readString(QStringLiteral("ParametriRicerca"), key);
}

} // namespace

// A new search starts on this year for every principal; a link asks and, on Yes, shows that document in
// the commission-invoice window; the last search reopens with the criteria and searches at once.
TEST(InvoiceSearchWindow, CommissionSearchPositionsTheInvoiceWindowAndKeepsItsCriteria)
{
    SearchStatsFixture f;
    TFatture_Provv owner(f.c.dm());
    owner.TestaFattura.first();
    {
        TCercaFatture w(f.c.dm(), &owner);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cerca Fatture"));
        EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
        EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
        EXPECT_FALSE(w.RG_Parte->combo->isEnabled());
        EXPECT_EQ(w.QryRicerca.recordCount(), 0);
        w.Btn_Esegui->click();
        EXPECT_EQ(column(w, QStringLiteral("NFatt")), QStringList({"1", "2", "3", "1", "4"}));
        EXPECT_EQ(column(w, QStringLiteral("Netto")), QStringList({"45400", "306", "102", "", "113.5"}));

        f.c.fakes.messages.answers = {platform::MessageAnswer::No};
        w.vaiAlDocumento(2);
        // Not closed: closing writes the last-search file.
        EXPECT_FALSE(QFileInfo::exists(f.c.dm().paths().file(QStringLiteral("UltimaRicercaFattProvv.ini"))));
        EXPECT_EQ(owner.TestaFattura.field(QStringLiteral("IdFatt")).asInteger(), 1);

        w.RG_Parte->setSingle(true);
        ASSERT_TRUE(w.RG_Parte->setKey(102));
        w.DT_Ini->setDate(QDate(2019, 6, 1));
        f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        w.vaiAlDocumento(3);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(owner.TestaFattura.field(QStringLiteral("IdFatt")).asInteger(), 4);
        EXPECT_EQ(f.messages(), QStringList({"Vado alla Fattura n° < 3 > ? ", "Vado alla Fattura n° < 1 > ? "}));
    }
    // Closed through the link without a new run: the criteria on screen were kept.
    EXPECT_EQ(iniValue(f, QStringLiteral("UltimaRicercaFattProvv.ini"), QStringLiteral("CodiceDitta")), QStringLiteral("102"));
    EXPECT_EQ(iniValue(f, QStringLiteral("UltimaRicercaFattProvv.ini"), QStringLiteral("DTInizio")), QStringLiteral("01/06/2019"));

    owner.vRicercaFattProvvTag = 2;
    TCercaFatture last(f.c.dm(), &owner);
    EXPECT_TRUE(last.RG_Parte->Singola->isChecked());
    EXPECT_EQ(last.RG_Parte->key().toLongLong(), 102);
    EXPECT_EQ(last.DT_Ini->date(), QDate(2019, 6, 1));
    EXPECT_EQ(column(last, QStringLiteral("NFatt")), QStringList({"1", "4"}));
}

// The client search lists only documents with rows; two documents numbered alike in two series are two
// rows, and the link positions the opener on the one chosen.
TEST(InvoiceSearchWindow, ClientSearchTellsSeriesApartAndPositionsTheOpener)
{
    SearchStatsFixture f;
    FakeInvoiceOwner owner;
    TCercaDocumento w(f.c.dm(), &owner);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cerca Documento"));
    ASSERT_TRUE(w.esegui());
    EXPECT_EQ(column(w, QStringLiteral("NDoc")), QStringList({"1", "1"}));
    EXPECT_EQ(column(w, QStringLiteral("Numerazione")), QStringList({"", "B"}));
    EXPECT_EQ(column(w, QStringLiteral("ImportoTotale")), QStringList({"183", "50"}));
    w.vaiAlDocumento(1);
    EXPECT_EQ(owner.positioned, QList<qint64>({2}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(f.messages(), QStringList({"Vado al Documento n° < 1 > ? "}));
}

// "&Ultima Ricerca" before any search has been closed searches today only, for every client; closing
// writes the file even without a search; a client that no longer exists stops the search.
TEST(InvoiceSearchWindow, ClientLastSearchWithoutFileAndWithAVanishedClient)
{
    SearchStatsFixture f;
    FakeInvoiceOwner owner;
    owner.vRicercaFattCliTag = 2;
    {
        TCercaDocumento w(f.c.dm(), &owner);
        EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 9, 12));
        EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 9, 12));
        EXPECT_FALSE(w.RG_Parte->single());
        EXPECT_TRUE(w.QryRicerca.isActive());
        EXPECT_EQ(w.QryRicerca.recordCount(), 0);
        w.Btn_Esci->click();
    }
    EXPECT_EQ(iniValue(f, QStringLiteral("UltimaRicercaFattCli.ini"), QStringLiteral("DTFine")), QStringLiteral("12/09/2019"));
    EXPECT_EQ(iniValue(f, QStringLiteral("UltimaRicercaFattCli.ini"), QStringLiteral("CodiceCliente")), QStringLiteral("0"));

    ASSERT_TRUE(core::writeLastSearch(f.c.dm().paths().file(QStringLiteral("UltimaRicercaFattCli.ini")),
                                      core::LastSearch{0, 999, QDate(2019, 1, 1), QDate(2019, 12, 31)}));
    TCercaDocumento w(f.c.dm(), &owner);
    EXPECT_TRUE(w.RG_Parte->single());
    EXPECT_TRUE(w.RG_Parte->key().isNull());
    EXPECT_EQ(f.messages(), QStringList({"Nessuna ditta selezionata."}));
    EXPECT_FALSE(w.QryRicerca.isActive());
}

// From the commission-invoice window's menu: the search opens with the window as owner, the link
// positions it, and the window stays on that document once the search has closed.
TEST(InvoiceSearchWindow, OpenedFromTheCommissionInvoiceWindow)
{
    SearchStatsFixture f;
    invoicing::registerInvoicingWindows(f.c.dm().windows());
    TFatture_Provv owner(f.c.dm());
    owner.TestaFattura.first();
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* search = qobject_cast<TCercaFatture*>(&dialog);
        if (!search || !search->esegui())
            return int(QDialog::Rejected);
        search->vaiAlDocumento(2);
        return search->result();
    };
    owner.cercaFattura(1);
    EXPECT_EQ(f.c.fakes.windows.modalClasses(), QStringList({"invoicing::TCercaFatture"}));
    EXPECT_EQ(owner.TestaFattura.field(QStringLiteral("IdFatt")).asInteger(), 3);
}

// The same from the client-invoice window: the search reads its mode, the link positions it, and it stays
// on that document once the search has closed.
TEST(InvoiceSearchWindow, OpenedFromTheClientInvoiceWindow)
{
    SearchStatsFixture f;
    invoicing::registerInvoicingWindows(f.c.dm().windows());
    TFatture_Clienti owner(f.c.dm());
    owner.TestaFattAcc.first();
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* search = qobject_cast<TCercaDocumento*>(&dialog);
        if (!search || !search->esegui())
            return int(QDialog::Rejected);
        search->vaiAlDocumento(1);
        return search->result();
    };
    owner.cercaDocumento(1);
    EXPECT_EQ(f.c.fakes.windows.modalClasses(), QStringList({"invoicing::TCercaDocumento"}));
    EXPECT_EQ(owner.TestaFattAcc.field(QStringLiteral("IdDoc")).asInteger(), 2);
}

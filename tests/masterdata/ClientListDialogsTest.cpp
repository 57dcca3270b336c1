/*
 * Tests the client-list filter dialogs by letting each one print into a RecordingPrinter instead
 * of a report. The fixture seeds two client types, one sub-agent, three clients and two orders.
 * The recorder runs every query it is handed against that database and keeps one line per print:
 * the kind of list, the title and the client codes returned. Each test then compares those lines,
 * in call order, with what the dialogs should have asked for. A refused print is checked through
 * the texts left in the context's fake message box.
 */
#include "common/TestContext.h"
#include "masterdata/ClientListDialogs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// Records what the client window was asked to print, with the clients each list would show.
class RecordingPrinter final : public masterdata::ClientListPrinter {
public:
    explicit RecordingPrinter(TestContext& c) : c_(c) {}
    // The list and compact kinds run the query exactly as the dialog passed it, with the default
    // code column.
    void printList(const masterdata::lists::ListQuery& q, const QString& title) override { record(QStringLiteral("lista"), q, title); }
    void printCompact(const masterdata::lists::ListQuery& q, const QString& title) override { record(QStringLiteral("compatta"), q, title); }
    // The last-order kind gets no query from the dialog, so the recorder builds one with
    // lastOrdersQuery() and runs that.
    void printLastOrders(const QString& title) override
    {
        record(QStringLiteral("ultimo ordine"), masterdata::lists::lastOrdersQuery(), title, 12);
    }
    void printYearComparison(const masterdata::lists::ListQuery& q, const QString& title) override
    {
        record(QStringLiteral("confronto"), q, title, 12);
    }

    // One entry per print, shaped "kind | title | codes", in the order the printer was called.
    QStringList printed;

private:
    // Every caller passes column 12, but any SQL that names Appo_Ult_Ord_Cli takes the code from
    // column 17 instead. Example: a type-1 list returning C1 and C3 records "lista | Elenco
    // Clienti | C1,C3".
    void record(const QString& kind, const masterdata::lists::ListQuery& q, const QString& title, int codeColumn = 12)
    {
        QStringList codes;
        for (const QVariantList& r : c_.db().query(q.sql, q.params).rows)
            codes << r.at(q.sql.contains(QLatin1String("Appo_Ult_Ord_Cli")) ? 17 : codeColumn).toString();
        printed << kind + QStringLiteral(" | ") + title + QStringLiteral(" | ") + codes.join(QLatin1Char(','));
    }
    // The printer only refers to the fixture's context, so it must not outlive it.
    TestContext& c_;
};

class ListDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is connected before any insert, since every exec below uses its database.
        c.connected();
        c.db().exec(QStringLiteral("INSERT INTO TipoCliente (IdTipoCliente, DesTipoCliente) VALUES (1, 'Negozio'), (2, 'Bar')"));
        c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S1', 'Bruno Verdi')"));
        // C1 and C3 share type 1 and province MI. C2 alone has sub-agent S1 and a NULL zone.
        c.db().exec(QStringLiteral("INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, IdTipoCliente, Prov, Zona, CodSubAge) VALUES "
                                   "(1, 'C1', 'Alfa', 1, 'MI', 'Nord', NULL), (2, 'C2', 'Beta', 2, 'TO', NULL, 'S1'), "
                                   "(3, 'C3', 'Gamma', 1, 'MI', 'Sud', NULL)"));
        // Only C1 has a 2019 order (TotArt 100). C3 has only a 2018 one (40) and C2 has none.
        c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo) VALUES "
                                   "(1, '2019-02-01', 1, 1, 1, 'O'), (2, '2018-05-01', 1, 3, 2, 'O')"));
        c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, CodArt, TotArt, TotAccisaArt, FlagSC) VALUES "
                                   "(1, 'A', 100, 0, 'N'), (2, 'A', 40, 0, 'N')"));
    }
    TestContext c;
    // Members are built in declaration order, so the printer receives a context that already
    // exists.
    RecordingPrinter printer{c};
};

} // namespace

TEST_F(ListDialogs, TypeProvinceAndZone)
{
    masterdata::TFiltra_Categorie type(c.dm());
    type.printer = &printer;
    // With no type chosen the click is refused with a message and prints nothing, so the list
    // below holds only three entries.
    type.Btn_Stampa->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Stampa non consentita.\r\nSelezionare una Tipologa cliente.")});
    type.CB_Tipologia->setCurrentText(QStringLiteral("Negozio"));
    type.Btn_Stampa->click();

    masterdata::TFiltra_Provincia province(c.dm());
    province.printer = &printer;
    // The province combo starts on MI, which covers C1 and C3.
    EXPECT_EQ(province.CB_Provincia->currentText(), QStringLiteral("MI"));
    province.Btn_Stampa->click();

    masterdata::TFiltra_Zone zone(c.dm());
    zone.printer = &printer;
    // An empty zone selects the clients whose zone is NULL, which here is only C2.
    EXPECT_EQ(zone.CB_Zona->currentText(), QString());
    zone.Btn_Stampa->click();   // the clients without a zone
    EXPECT_EQ(printer.printed, (QStringList{QStringLiteral("lista | Elenco Clienti | C1,C3"), QStringLiteral("lista | Elenco Clienti | C1,C3"),
                                            QStringLiteral("lista | Elenco Clienti | C2")}));
}

TEST_F(ListDialogs, OrderedAmountActiveAndInactive)
{
    masterdata::TFiltra_Fatturato w(c.dm());
    w.printer = &printer;
    // The period starts as the whole of 2019.
    EXPECT_EQ(w.DataDal->date(), QDate(2019, 1, 1));
    EXPECT_EQ(w.DataAl->date(), QDate(2019, 12, 31));
    w.ValoreDa->setValue(100);
    // A minimum of 100 above the untouched maximum of 0 is refused with a message.
    w.Btn_Stampa->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Valori Ordinato non validi.")});
    w.ValoreA->setValue(500);
    // With 100 to 500 in 2019, only C1's order of 100 qualifies, and the title carries "(1)".
    w.Btn_Stampa->click();
    // Choosing inactive resets ValoreDa to 0 and disables the value box. The list is C2 (no order)
    // and C3 (only a 2018 order), titled "(2)".
    w.RB_NonAttivo->setChecked(true);
    EXPECT_EQ(w.ValoreDa->value(), 0);
    EXPECT_FALSE(w.GB_Valori->isEnabled());
    w.Btn_Stampa->click();
    EXPECT_EQ(printer.printed, (QStringList{QStringLiteral("lista | Elenco Clienti Attivi (1) | C1"),
                                            QStringLiteral("lista | Elenco Clienti Non Attivi (2) | C2,C3")}));
}

TEST_F(ListDialogs, AgentAndSubAgentInEachKind)
{
    // Each of the four print kinds runs with the default sub-agent, which lists the agent's own
    // clients C1 and C3. A new dialog is made each round because printing accepts and closes it.
    for (int kind = 0; kind < 4; ++kind) {
        masterdata::TFiltra_SubAgente w(c.dm());
        w.printer = &printer;
        w.CB_TipoStampa->setCurrentIndex(kind);
        w.Btn_Stampa->click();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));   // closes after printing
    }
    masterdata::TFiltra_SubAgente sub(c.dm());
    sub.printer = &printer;
    // The sub-agent is chosen by name, and the title carries that name in parentheses. Index 1 is
    // the compact kind.
    sub.CB_SubAgente->setCurrentText(QStringLiteral("Bruno Verdi"));
    sub.CB_TipoStampa->setCurrentIndex(1);
    sub.Btn_Stampa->click();
    EXPECT_EQ(printer.printed,
              (QStringList{QStringLiteral("lista | Elenco Clienti | C1,C3"), QStringLiteral("compatta | Elenco Clienti | C1,C3"),
                           QStringLiteral("ultimo ordine | Elenco Clienti | C1,C3"), QStringLiteral("confronto | Elenco Clienti | C1,C3"),
                           QStringLiteral("compatta | Elenco Clienti di ( Bruno Verdi ) | C2")}));
}

/*
 * Tests client search in three parts. masterdata::search::buildFilter turns a list of Condition
 * values into a WHERE text and its bound parameters, and the test runs that text against Cliente
 * to see which codes come back. The search window TCliente_Ricerca is driven through its filter
 * dialog by the fake modal hook. Finally, every searchable field must have a caption a user can
 * read.
 */
#include "common/TestContext.h"
#include "masterdata/ClientFilterDialog.h"
#include "masterdata/ClientSearch.h"
#include "masterdata/Cliente_RicercaU.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using masterdata::search::Condition;
using testing_support::TestContext;

TEST(ClientSearch, ConditionsWordsWildcardsAndRanges)
{
    TestContext c;
    c.connected();
    // Four clients chosen to separate the cases: C2 has an underscore and a NULL zone, C3 an
    // upper-case name, and C4 an empty zone and no last visit.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Località, Freq_visite, UltimaVisita, Zona) VALUES "
                               "('C1', 'Rossi Mario Srl', 'Milano', 30, '2019-03-01', 'Nord'), "
                               "('C2', 'Bianchi_Spa', 'Monza', 15, '2019-06-01', NULL), "
                               "('C3', 'ROSSINI & figli', 'Roma', 60, '2019-09-01', 'Centro'), "
                               "('C4', 'Verdi', 'Milano', 30, NULL, '')"));
    // Returns the matching codes in code order, joined by commas, or "(rifiutata)" when the filter
    // is refused; an empty WHERE runs the plain SELECT.
    const auto find = [&](const QList<Condition>& conditions, bool caseSensitive = false) -> QString {
        QString error;
        const auto filter = masterdata::search::buildFilter(c.db(), conditions, caseSensitive, &error);
        EXPECT_TRUE(filter.has_value()) << error.toStdString();
        QStringList codes;
        if (!filter)
            return QStringLiteral("(rifiutata)");
        const QString where = filter->where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter->where;
        for (const QVariantList& r : c.db().query(QStringLiteral("SELECT CodCli FROM Cliente") + where + QStringLiteral(" ORDER BY CodCli"),
                                                  filter->params).rows)
            codes << r.at(0).toString();
        return codes.join(QLatin1Char(','));
    };
    struct Case {
        QList<Condition> conditions;
        bool caseSensitive;
        QString found;
    };
    // Text matches as a substring, ignoring case unless asked: "rossi" finds ROSSINI too. "or" and
    // "and" join words, % is a wildcard, "null" finds both NULL and empty zones, and quotes inside
    // the text are matched as text, so that case finds no client.
    const std::vector<Case> cases{
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("rossi")}}, false, QStringLiteral("C1,C3")},
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("Rossi")}}, true, QStringLiteral("C1")},
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("ross% srl")}}, false, QStringLiteral("C1")},
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("_")}}, false, QStringLiteral("C2")},   // literal, not a wildcard
        {{{QStringLiteral("Località"), QStringLiteral("milano or roma")}}, false, QStringLiteral("C1,C3,C4")},
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("rossi and figli")}}, false, QStringLiteral("C3")},
        {{{QStringLiteral("Zona"), QStringLiteral("null")}}, false, QStringLiteral("C2,C4")},
        {{{QStringLiteral("Località"), QStringLiteral("milano")}, {QStringLiteral("Freq_visite"), {}, QStringLiteral("20"), {}}},
         false, QStringLiteral("C1,C4")},
        {{{QStringLiteral("UltimaVisita"), {}, QStringLiteral("01/04/2019"), QStringLiteral("31/12/2019")}}, false,
         QStringLiteral("C2,C3")},
        {{{QStringLiteral("RagioneSociale"), QStringLiteral("x' OR '1'='1")}}, false, QString()},
        {{}, false, QStringLiteral("C1,C2,C3,C4")},
    };
    // The third and fourth values of a Condition are a from/to range. Freq_visite from 20 keeps
    // the two Milano clients, both at 30. 01/04 to 31/12/2019 keeps C2 (1 June) and C3 (1
    // September) but not C1 (1 March) or C4 (no date).
    for (const Case& k : cases)
        EXPECT_EQ(find(k.conditions, k.caseSensitive), k.found) << k.conditions.value(0).text.toStdString();

    QString error;
    // A field that is not a searchable column is refused, and error receives a message.
    EXPECT_FALSE(masterdata::search::buildFilter(c.db(), {{QStringLiteral("Nome; DROP TABLE Cliente"), QStringLiteral("x")}}, false, &error));
    EXPECT_FALSE(error.isEmpty());
    // So is a date that does not exist: February has no 31st.
    EXPECT_FALSE(masterdata::search::buildFilter(c.db(), {{QStringLiteral("UltimaVisita"), {}, QStringLiteral("31/02/2019"), {}}}, false, &error));
}

TEST(ClientSearchWindow, FiltersThroughItsDialogAndPositionsTheClientWindow)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Località) VALUES "
                               "('C1', 'Rossi', 'Milano'), ('C2', 'Bianchi', 'Roma'), ('C3', 'Verdi', 'Milano')"));
    // The window opens listing all three clients.
    masterdata::TCliente_Ricerca w(c.dm());
    EXPECT_EQ(w.Clienti.recordCount(), 3);
    // The fake calls this instead of running the dialog; what it returns stands for the dialog's
    // exec result.
    c.fakes.windows.onModal = [](QDialog& d) {
        auto& f = static_cast<masterdata::ClientFilterDialog&>(d);
        // Fields read as the user knows them, not by number and column name.
        EXPECT_EQ(f.Lst_Campi->currentItem()->text(), QStringLiteral("Ragione sociale"));
        EXPECT_EQ(f.Lst_Campi->item(0)->text(), QStringLiteral("N° interno cliente"));
        for (int i = 0; i < f.Lst_Campi->count(); ++i)
            EXPECT_FALSE(f.Lst_Campi->item(i)->text().contains(QStringLiteral(" - "))) << f.Lst_Campi->item(i)->text().toStdString();
        // Località containing milano leaves C1 and C3.
        f.chooseField(QStringLiteral("Località"));
        f.Edt_Valore->setText(QStringLiteral("milano"));
        f.Btn_OK->click();
        return f.result();
    };
    w.Btn_Ricerca->click();
    ASSERT_EQ(w.Clienti.recordCount(), 2);
    // The last of the two listed is C3, as the expected key shows; Posiziona hands its IdCliente
    // to onPosition.
    w.Clienti.last();
    qint64 positioned = 0;
    w.onPosition = [&](qint64 id) { positioned = id; };
    w.Btn_Posiziona->click();
    EXPECT_EQ(positioned, c.db().scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = 'C3'")).toLongLong());

    // The dialog opens again with the condition given before; Annulla keeps the list as it is.
    c.fakes.windows.onModal = [](QDialog& d) {
        auto& f = static_cast<masterdata::ClientFilterDialog&>(d);
        EXPECT_EQ(f.conditions().size(), 1);
        f.Btn_Annulla->click();
        return f.result();
    };
    w.Btn_Ricerca->click();
    EXPECT_EQ(w.Clienti.recordCount(), 2);
}

TEST(ClientSearch, EveryFieldHasAReadableCaption)
{
    TestContext c;
    c.connected();
    const QRegularExpression plainWord(QStringLiteral("^[A-Z][a-zà]+$"));   // "Note", "Zona": already readable
    for (const QString& field : masterdata::search::searchableFields(c.db())) {
        const QString caption = masterdata::search::fieldCaption(field);
        EXPECT_FALSE(caption.contains(QLatin1Char('_'))) << field.toStdString();
        // Single capitalised words and the acronyms PEC and BIC may serve as their own caption;
        // every other field must get a different one.
        if (!plainWord.match(field).hasMatch() && field != QLatin1String("PEC") && field != QLatin1String("BIC")) {
            EXPECT_NE(caption, field) << field.toStdString();
        }
    }
}

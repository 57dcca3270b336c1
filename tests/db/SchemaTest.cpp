/*
 * Checks the schema the program's database is built with and the upgrades that bring an older file
 * up to it. Upgrade tests build a file with the migrations run only up to an older version, write
 * rows in that version's shape, close the file, reopen it and call migrate(). They then read what
 * the data-filling steps left behind: order totals, the mark on typed contributions, and the
 * credit notes to be settled again. The other tests run on a fresh TestDatabase and check rules
 * the tables keep themselves: unique codes whatever their case, refused over-long text, column
 * defaults, and detail rows deleted with their header.
 */
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Migrations.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// Reads the single value of a query on the test database as an int; a NULL result reads as 0
// through QVariant::toInt.
int count(TestDatabase& t, const QString& sql, const QVariantList& params = {})
{
    return t->scalar(sql, params).toInt();
}

// A file of `dir` left at schema `version` with `rows` written into it, opened again and upgraded.
std::unique_ptr<db::Database> upgradedFrom(const QTemporaryDir& dir, int version, const QString& rows)
{
    // Every caller passes its own temporary folder, so the fixed file name never meets a file left
    // by another test.
    const QString path = dir.filePath(QStringLiteral("Tarsello.db"));
    {
        // The old connection is destroyed at the closing brace, so the upgrade below runs on a
        // second connection to the file as the older version left it.
        auto old = db::Database::open(path);
        // Only the steps up to `version` are applied, so `rows` must use that version's columns: a
        // column added by a later step does not exist yet and the script would fail.
        db::runMigrations(*old, version);
        old->execScript(rows);
    }
    auto upgraded = db::Database::open(path);
    // Runs every step after `version`; the first test shows that it ends at
    // currentSchemaVersion().
    upgraded->migrate();
    return upgraded;
}

} // namespace

TEST(Schema, AFileOfThePreviousVersionIsUpgradedInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarsello.db"));
    {
        auto old = db::Database::open(path);
        db::runMigrations(*old, 1);   // settings only, as the first release left it
        ASSERT_EQ(old->schemaVersion(), 1);
        ASSERT_FALSE(old->tableExists(QStringLiteral("Cliente")));
        // Both settings tables are updated without a WHERE clause; the reads below find the
        // values, so version 1 already holds a row in each.
        old->exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 417"));
        old->exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool11 = 'O'"));
    }
    auto upgraded = db::Database::open(path);
    upgraded->migrate();
    EXPECT_EQ(upgraded->schemaVersion(), db::currentSchemaVersion());
    EXPECT_EQ(upgraded->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 417);
    EXPECT_EQ(upgraded->scalar(QStringLiteral("SELECT P_Bool11 FROM Parametri_Vex")).toString(), QStringLiteral("O"));
    // The upgrade must not add a second settings row: the single row present at version 1 stays
    // the only one.
    EXPECT_EQ(upgraded->scalar(QStringLiteral("SELECT count(*) FROM Parametri_Vex")).toInt(), 1);
    // Tables that version 1 lacks (Cliente was checked absent above), all expected after the
    // upgrade.
    for (const char* table : {"Cliente", "Mandante", "Articoli", "TestaOrdine", "RigheVelina", "TestaFattura",
                              "AgendaCli", "CA_TestaOrdine", "NotaSpese"})
        EXPECT_TRUE(upgraded->tableExists(QLatin1String(table))) << table;
}

TEST(Schema, TheUpgradeKeepingOrderTotalsFillsThemForTheOrdersAlreadyThere)
{
    QTemporaryDir dir;
    // 100 after 10 % + a net row of 50 + 20 of excise never discounted; 30; the third order has no row.
    auto upgraded = upgradedFrom(dir, 4, QStringLiteral(
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (1, 'D', 'Ditta', 'MI');"
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (1, 'C', 'Cliente');"
        "INSERT INTO TestaOrdine (CodOrd, IdMand, IdCli, NOrd_Ditta, DataOrd, Sc1Cli, Sc2Cli, Sc3Cli) VALUES "
        "(1, 1, 1, 1, '2019-01-02', 10, 0, 0), (2, 1, 1, 2, '2019-01-03', 0, 0, 0), (3, 1, 1, 3, '2019-01-04', 0, 0, 0);"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) VALUES "
        "(1, 1, 'A', 'S', 100, 0), (1, 1, 'B', 'N', 50, 0), (1, 1, 'C', 'S', 20, 20), (2, 1, 'A', 'S', 30, 0);"));
    // Order 3 has no detail row, so it gets no total at all rather than a total of 0: there are
    // two rows, for orders 1 and 2.
    const db::QueryResult kept = upgraded->query(QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM TotaliOrdine ORDER BY CodOrd"));
    ASSERT_EQ(kept.rows.size(), 2u);
    EXPECT_EQ(kept.rows[0].at(0).toInt(), 1);
    // Row A's 100 becomes 90 with the 10 % client discount, row B's FlagSC 'N' keeps its 50, and
    // row C's 20 is all excise (TotAccisaArt 20), which the discount leaves whole: 90 + 50 + 20 =
    // 160.
    EXPECT_DOUBLE_EQ(kept.rows[0].at(1).toDouble(), 160);
    EXPECT_EQ(kept.rows[1].at(0).toInt(), 2);
    // Order 2 has no client discount, so its one row of 30 is taken as it is.
    EXPECT_DOUBLE_EQ(kept.rows[1].at(1).toDouble(), 30);
}

// The mark of a contribution typed by hand comes with the upgrade set on the rows already there that
// hold a contribution, which stay as they were (a row capped at the ceiling keeps its 170.00): a base
// written before cannot tell a typed one from a computed one. A credit note's negative row, always
// stored at 0, and a row without a contribution stay computed.
TEST(Schema, TheUpgradeMarkingTypedContributionsKeepsTheRows)
{
    QTemporaryDir dir;
    // The rows are written at version 10, before the mark column exists, so the upgrade must
    // decide each mark from the stored values alone.
    auto upgraded = upgradedFrom(dir, 10, QStringLiteral(
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, TipoDoc, AnnoCompet) "
        "VALUES (1, 1, '2019-03-01', 1, 'x', 1, 'F', 2019), (2, 2, '2019-03-02', 1, 'x', 1, 'N', 2019);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco) VALUES "
        "(1, 'a', 3000, 22, 8.5, 255), (1, 'b', 3000, 22, 8.5, 170), (1, 'c', -500, 22, 8.5, 0), (1, 'd', 100, 22, 8.5, NULL), "
        "(2, 'e', 1000, 22, 8.5, 85), (2, 'f', -1000, 22, 8.5, 0);"));
    // SQLite's printf writes a NULL as 0.00, so row d reads 0.00 yet stays unmarked. Row c, a
    // negative row at 0 in invoice 1 (TipoDoc 'F', not a credit note), gets the mark, while row f,
    // a negative row at 0 in credit note 2, does not. The expected order relies on PrgRiga
    // following the order of insertion.
    EXPECT_EQ(upgraded->scalar(QStringLiteral("SELECT group_concat(printf('%s %.2f %d', Desc_Fattura, I_Enasarco, Flg_EnasarcoDigitato), '|') "
                                              "FROM (SELECT * FROM RigheFattura ORDER BY PrgRiga)"))
                  .toString(),
              QStringLiteral("a 255.00 1|b 170.00 1|c 0.00 1|d 0.00 0|e 85.00 1|f 0.00 0"));

    // A base already at that step is left as it is.
    QTemporaryDir later;
    // At version 11 the column already exists and the marking step is not run again, so the row,
    // inserted without the mark, reads 0 even though it holds 255.
    auto kept = upgradedFrom(later, 11, QStringLiteral(
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, TipoDoc, AnnoCompet) "
        "VALUES (1, 1, '2019-03-01', 1, 'x', 1, 'F', 2019);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco) VALUES (1, 'a', 3000, 22, 8.5, 255);"));
    EXPECT_EQ(kept->scalar(QStringLiteral("SELECT Flg_EnasarcoDigitato FROM RigheFattura")).toInt(), 0);
}

// The credit notes an upgrade leaves to be settled as a whole are those a base written before the typed
// mark holds with a negative row at 0.00 at a contribution rate, whatever their competence year; a base
// an earlier program already took to that step is left as it is (its notes are not told apart from ones
// charged nothing with the year's room full). A note goes with its document.
TEST(Schema, TheUpgradeMarksTheCreditNotesLeftToBeSettled)
{
    // Only documents 2, 3 and 6 qualify. Document 1 is an invoice ('F'), 4 has neither the flag
    // nor a rate, and 5 has no negative row. Document 6 shows that a lower-case 'n' counts as a
    // credit note and that a NULL contribution counts as 0.00; document 3 shows that the 2018
    // competence year does not exclude it.
    const QString rows = QStringLiteral(
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, TipoDoc, AnnoCompet) VALUES "
        "(1, 1, '2019-03-01', 1, 'x', 1, 'F', 2019), (2, 2, '2019-03-02', 1, 'x', 1, 'N', 2019), (3, 3, '2019-03-03', 1, 'x', 1, 'N', 2018), "
        "(4, 4, '2019-03-04', 1, 'x', 0, 'N', 2019), (5, 5, '2019-03-05', 1, 'x', 1, 'N', 2019), (6, 6, '2019-03-06', 1, 'x', 1, 'n', 2019);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco) VALUES "
        "(1, 'storno in fattura', -500, 22, 8.5, 0), (2, 'a', 1000, 22, 8.5, 85), (2, 'b', -1000, 22, 8.5, 0), (3, 'c', -1000, 22, 8.5, 0), "
        "(4, 'senza contributo', -1000, 22, 0, 0), (5, 'reso', 1000, 22, 8.5, 85), (6, 'd', -200, 22, 8.5, NULL);");
    // coalesce turns the NULL that group_concat returns over no rows into '', which compares equal
    // to an empty QString; the inner ORDER BY fixes the order of the joined ids.
    const auto marked = [](db::Database& upgraded) {
        return upgraded.scalar(QStringLiteral("SELECT coalesce(group_concat(IdFatt, ','), '') FROM (SELECT IdFatt FROM NoteEnasarcoDaRicalcolare "
                                              "ORDER BY IdFatt)"))
            .toString();
    };
    QTemporaryDir dir;
    auto upgraded = upgradedFrom(dir, 10, rows);
    EXPECT_EQ(marked(*upgraded), QStringLiteral("2,3,6"));
    // Deleting the document takes its mark with it, leaving 3 and 6.
    upgraded->exec(QStringLiteral("DELETE FROM TestaFattura WHERE IdFatt = 2"));
    EXPECT_EQ(marked(*upgraded), QStringLiteral("3,6"));

    QTemporaryDir later;
    auto kept = upgradedFrom(later, 11, rows);
    // The same rows written at version 11 are not scanned, so nothing is marked.
    EXPECT_EQ(marked(*kept), QString());
}

TEST(Schema, CodesAreUniqueWhateverTheirCase)
{
    TestDatabase t;
    struct Case {
        const char* first;
        const char* second;
    };
    // Each pair differs only in the letter case of the code. The second insert must fail with a
    // unique-constraint error, and if it is accepted the failure is recorded without stopping the
    // loop.
    const Case cases[] = {
        {"INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('abc01', 'Rossi')",
         "INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('ABC01', 'Bianchi')"},
        {"INSERT INTO Mandante (CodDitta, RagioneSociale, Prov) VALUES ('dit', 'Alfa', 'MI')",
         "INSERT INTO Mandante (CodDitta, RagioneSociale, Prov) VALUES ('DIT', 'Beta', 'TO')"},
        {"INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('s1', 'Uno')",
         "INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S1', 'Due')"},
    };
    for (const Case& c : cases) {
        // The first insert of a pair sits outside the try: if it threw, the exception would end
        // the test instead of being taken for the duplicate.
        t->exec(QLatin1String(c.first));
        try {
            t->exec(QLatin1String(c.second));
            ADD_FAILURE() << c.second << " was accepted";
        } catch (const db::ConstraintError& e) {
            EXPECT_EQ(e.kind(), db::ConstraintError::Kind::Unique) << c.second;
        }
    }
    // The article identity: the same code in another season is another article.
    t->exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) VALUES (1, 'A1', 'x', 'PZ', 'PE24')"));
    // Same code in another season is accepted. The next insert differs from the first only in the
    // case of both code and season, and it is refused.
    t->exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) VALUES (1, 'A1', 'x', 'PZ', 'AI24')"));
    EXPECT_THROW(t->exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) "
                                        "VALUES (1, 'a1', 'y', 'PZ', 'pe24')")),
                 db::ConstraintError);
    // At most one row per client and principal.
    t->exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (1, 1, 'X')"));
    // Same client 1 and principal 1 with a different CodCliDitta: the pair alone makes the row a
    // duplicate.
    EXPECT_THROW(t->exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (1, 1, 'Y')")),
                 db::ConstraintError);
}

TEST(Schema, ATextTooLongIsRefusedNamingTheField)
{
    TestDatabase t;
    db::Dataset clients(t.db());
    clients.setTable(QStringLiteral("Cliente"));
    clients.open();
    clients.append();
    clients.field(QStringLiteral("CodCli")).setValue(QStringLiteral("C1"));
    // Six letters for Prov, which the table keeps shorter. post() must throw TextTooLongError
    // naming the column and write nothing, as the final count confirms.
    clients.field(QStringLiteral("Prov")).setValue(QStringLiteral("Milano"));
    try {
        clients.post();
        FAIL() << "a province of six letters was saved";
    } catch (const db::TextTooLongError& e) {
        EXPECT_EQ(e.field(), QStringLiteral("Prov"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Prov\"")));
    }
    EXPECT_EQ(count(t, QStringLiteral("SELECT count(*) FROM Cliente")), 0);
}

TEST(Schema, NewRowsTakeTheDocumentedDefaults)
{
    TestDatabase t;
    t->exec(QStringLiteral("INSERT INTO Mandante (CodDitta, RagioneSociale, Prov) VALUES ('D1', 'Alfa', 'MI')"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Ind_Omaggio FROM Mandante")).toString(), QStringLiteral("< Omaggio >"));
    // Only keys and required columns are given, so every other value read below comes from a
    // column default.
    t->exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta) VALUES (1, '2024-03-07', 1, 1, 1)"));
    t->exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, CodArt) VALUES (1, 'A1')"));
    const db::QueryResult order = t->query(QStringLiteral(
        "SELECT FlagPreventivo, Flg_Contab, FlagSC, FlagConf FROM TestaOrdine JOIN RigheOrdine USING (CodOrd)"));
    EXPECT_EQ(order.first(QStringLiteral("FlagPreventivo")).toString(), QStringLiteral("O"));
    EXPECT_EQ(order.first(QStringLiteral("Flg_Contab")).toString(), QStringLiteral("N"));
    EXPECT_EQ(order.first(QStringLiteral("FlagSC")).toString(), QStringLiteral("S"));
    t->exec(QStringLiteral("INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina) VALUES (1, 1, 'V1', '2024-03-07')"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT FlagSaldata FROM TestaVeline")).toInt(), 0);   // Booleans start False
    EXPECT_TRUE(t->scalar(QStringLiteral("SELECT CodSubAge FROM TestaVeline")).isNull());      // no sub-agent
    // The VAT rates a new article looks for are there from the start.
    for (double rate : {22.0, 10.0, 5.0, 4.0, 0.0})
        EXPECT_EQ(count(t, QStringLiteral("SELECT count(*) FROM TabIva WHERE Valore = ?"), {rate}), 1) << rate;
}

TEST(Schema, DetailRowsGoWithTheirHeader)
{
    TestDatabase t;
    // One client, 7, with a row in each table that hangs off it, plus one header of each document
    // kind with its details; the ids chosen here are the ones the delete cases name.
    t->execScript(QStringLiteral(R"(
        INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (7, 'C7', 'Rossi');
        INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (7, 1, 'R7');
        INSERT INTO Rubrica (IdCli, Referente) VALUES (7, 'Direzione');
        INSERT INTO AgendaCli (IdCli, DataVisita) VALUES (7, '2024-03-07');
        INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta) VALUES (10, '2024-03-07', 1, 7, 1);
        INSERT INTO RigheOrdine (CodOrd, CodArt) VALUES (10, 'A1'), (10, 'A2');
        INSERT INTO AllegatiOrdine (CodOrd) VALUES (10);
        INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina) VALUES (3, 1, 7, 'V1', '2024-03-08');
        INSERT INTO RigheVelina (IdVelina, DescrVelina) VALUES (3, 'IVA 22%');
        INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, AnnoCompet) VALUES (4, 1, '2024-03-31', 1, 'Bonifico', 2024);
        INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva) VALUES (4, 'Provvigioni marzo', 100, 22);
        INSERT INTO TestaRegDoc (IDDoc, IDCli, RifDoc, DataReg) VALUES (5, 7, 'D5', '2024-03-01');
        INSERT INTO RigheRegDoc (IDDoc, DesDoc) VALUES (5, 'Contratto');
        INSERT INTO CA_TestaOrdine (CodAgente, CodOrd) VALUES ('S1', 1);
        INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga) VALUES ('S1', 1, 1);
    )"));
    struct Case {
        const char* deleteHeader;
        const char* remainingRows;
    };
    const Case cases[] = {
        {"DELETE FROM TestaOrdine WHERE CodOrd = 10",
         "SELECT (SELECT count(*) FROM RigheOrdine) + (SELECT count(*) FROM AllegatiOrdine)"},
        {"DELETE FROM TestaVeline WHERE IdVelina = 3", "SELECT count(*) FROM RigheVelina"},
        {"DELETE FROM TestaFattura WHERE IdFatt = 4", "SELECT count(*) FROM RigheFattura"},
        {"DELETE FROM TestaRegDoc WHERE IDDoc = 5", "SELECT count(*) FROM RigheRegDoc"},
        {"DELETE FROM CA_TestaOrdine WHERE CodAgente = 'S1'", "SELECT count(*) FROM CA_RigheOrdine"},
        {"DELETE FROM Cliente WHERE IdCliente = 7",
         "SELECT (SELECT count(*) FROM ClienteDitta) + (SELECT count(*) FROM Rubrica) + (SELECT count(*) FROM AgendaCli)"},
    };
    // The cases run in order and Cliente comes last, after the order, slip and registered document
    // that point at client 7 are already gone, so only the client's own detail tables are left to
    // check.
    for (const Case& c : cases) {
        t->exec(QLatin1String(c.deleteHeader));
        EXPECT_EQ(count(t, QLatin1String(c.remainingRows)), 0) << c.deleteHeader;
    }
    // A row cannot point at a header that does not exist.
    EXPECT_THROW(t->exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, CodArt) VALUES (99, 'A1')")), db::ConstraintError);
}

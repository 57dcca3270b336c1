#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "commissions/RemittanceLists.h"
#include "commissions/RemittanceReport.h"
#include "platform/MailClient.h"
#include "reports/ReportOutput.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using commissions::SelectedRow;
using testing_support::VelinaRowsFixture;

namespace {

const QDate kToday(2019, 9, 12);
const QDate kMarch(2019, 3, 1);

// The rows of Alfa (101) of 2019, as the grid holds them, by position.
std::vector<SelectedRow> alfaRows(VelinaRowsFixture& f)
{
    commissions::VelinaRowOptions o = VelinaRowsFixture::all();
    o.singlePrincipal = true;
    o.idMand = 101;
    const commissions::VelinaRowQuery q = commissions::remittanceRowQuery(o);
    const db::QueryResult r = f.c.db().query(q.sql, q.params);
    std::vector<SelectedRow> rows;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        SelectedRow s;
        s.position = int(i);
        for (int c = 0; c < r.columns.size(); ++c)
            s.values.insert(r.columns.at(c), r.rows.at(i).at(size_t(c)));
        rows.push_back(s);
    }
    return rows;
}

// What another program reads from the file each time a step writes a row: what a crash at that moment
// would leave behind.
class OutsideView {
public:
    OutsideView(db::Database& db, const QString& sql) : outside_(db::Database::open(db.path())), sql_(sql), handle_(db.handle())
    {
        sqlite3_update_hook(handle_, &OutsideView::changed, this);
    }
    ~OutsideView() { sqlite3_update_hook(handle_, nullptr, nullptr); }
    QStringList seen;

private:
    static void changed(void* self, int, const char*, const char*, sqlite3_int64)
    {
        auto* view = static_cast<OutsideView*>(self);
        view->seen << view->outside_->scalar(view->sql_).toString();
    }
    std::unique_ptr<db::Database> outside_;
    QString sql_;
    sqlite3* handle_;
};

} // namespace

// Step 2: a row never sent becomes "S" today whatever the grid shows; on a row already sent the grid's
// changes apply and an unchanged value is re-dated today; a row that ends "N" keeps no date.
TEST(RemittanceLists, SendMarkRuleTable)
{
    struct Case {
        QVariant storedFlag, storedDate, gridFlag, gridDate;
        const char* flag;
        QVariant date;
    };
    const QVariant none;
    const QVariant S = QStringLiteral("S"), N = QStringLiteral("N");
    const std::vector<Case> cases = {
        {N, none, S, kMarch, "S", kToday},                                    // ticked and dated in the grid: still today
        {N, none, N, none, "S", kToday},
        {none, none, none, none, "S", kToday},                               // nothing stored counts as never sent
        {S, kMarch, N, none, "N", none},                                     // unmarked in error
        {S, kMarch, S, kMarch, "S", kToday},                                 // unchanged: re-dated today
        {S, QStringLiteral("2019-03-01"), S, kMarch, "S", kToday},           // as stored in the database
        {S, kMarch, S, QDate(2019, 4, 2), "S", QDate(2019, 4, 2)},           // another date
        {S, kMarch, S, none, "S", none},                                     // date emptied, still sent
        {S, kMarch, N, kMarch, "N", none},                                   // "N" keeps no date
        {S, none, S, none, "S", kToday},
        {S, none, N, none, "N", none},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const commissions::SendMark m = commissions::nextSendMark(c.storedFlag, c.storedDate, c.gridFlag, c.gridDate, kToday);
        EXPECT_EQ(m.flag, QString::fromLatin1(c.flag)) << "case " << i;
        EXPECT_EQ(m.date.isNull(), c.date.isNull()) << "case " << i;
        if (!c.date.isNull()) {
            EXPECT_EQ(m.date.toDate(), c.date.toDate()) << "case " << i;
        }
    }
}

// The rows of the list carry the client's code at the principal (none: " - " and the name), the
// description and the sending mark of each velina row.
TEST(RemittanceLists, RowsOfOnePrincipal)
{
    VelinaRowsFixture f;
    f.c.db().execScript(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (202, 101, 'B-77'), (202, 102, 'X');"
                                       "UPDATE RigheVelina SET Flag_Sped_Incasso = 'S', Data_Sped_Incasso = '2019-03-01' WHERE IdVelina = 2;"));
    const std::vector<SelectedRow> rows = alfaRows(f);
    ASSERT_EQ(rows.size(), 3u);   // Bianchi, then Rossi's two
    EXPECT_EQ(rows[0].values.value(QStringLiteral("Cliente")).toString(), QStringLiteral("B-77 - Bianchi Spa"));
    EXPECT_EQ(rows[0].values.value(QStringLiteral("Flag_Sped_Incasso")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rows[0].values.value(QStringLiteral("Data_Sped_Incasso")).toString(), QStringLiteral("2019-03-01"));
    EXPECT_EQ(rows[1].values.value(QStringLiteral("Cliente")).toString(), QStringLiteral(" - Rossi Srl"));
    EXPECT_EQ(rows[1].values.value(QStringLiteral("NumVelina")).toString(), QStringLiteral("100"));
    EXPECT_EQ(rows[1].values.value(QStringLiteral("DescrVelina")).toString(), QStringLiteral("Merce"));
    EXPECT_EQ(rows[1].values.value(QStringLiteral("Flag_Sped_Incasso")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rows[2].values.value(QStringLiteral("NumVelina")).toString(), QStringLiteral("103"));
}

// Step 2 writes each found row and tells how many were updated and not found; all found: success.
TEST(RemittanceLists, MarkAsSentWritesAndCounts)
{
    VelinaRowsFixture f;
    std::vector<SelectedRow> rows = alfaRows(f);
    rows[0].values[QStringLiteral("Data_Sped_Incasso")] = kMarch;   // ignored: the row was never sent

    const commissions::MarkOutcome all = commissions::markAsSent(f.c.db(), {rows[0], rows[2]}, kToday);
    EXPECT_EQ(all.updated, 2);
    EXPECT_TRUE(all.message().startsWith(QStringLiteral("Operazione eseguita con successo.")));
    EXPECT_EQ(f.value(QStringLiteral("SELECT Flag_Sped_Incasso || ' ' || Data_Sped_Incasso FROM RigheVelina WHERE IdVelina = 2")).toString(),
              QStringLiteral("S 2019-09-12"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT Flag_Sped_Incasso FROM RigheVelina WHERE IdVelina = 1")).toString(), QStringLiteral("N"));

    // Unmarking a row sent in error; another row deleted meanwhile.
    std::vector<SelectedRow> again = alfaRows(f);
    again[0].values[QStringLiteral("Flag_Sped_Incasso")] = QStringLiteral("N");
    again[0].values[QStringLiteral("Data_Sped_Incasso")] = QVariant();
    f.c.db().exec(QStringLiteral("DELETE FROM RigheVelina WHERE IdVelina = 6"));
    const commissions::MarkOutcome some = commissions::markAsSent(f.c.db(), {again[0], again[2]}, kToday);
    EXPECT_EQ(some.updated, 1);
    EXPECT_EQ(some.notFound, 1);
    EXPECT_FALSE(some.message().contains(QStringLiteral("successo")));
    EXPECT_TRUE(some.message().contains(QStringLiteral("Non trovati: 1.")));
    EXPECT_EQ(f.value(QStringLiteral("SELECT Flag_Sped_Incasso FROM RigheVelina WHERE IdVelina = 2")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(f.value(QStringLiteral("SELECT Data_Sped_Incasso FROM RigheVelina WHERE IdVelina = 2")).isNull());
}

// Steps 2 and 3 are each one transaction: until the step ends, the file holds the list as it was before
// it, so that a crash midway leaves nothing half marked or half listed. A row that cannot be written is
// undone alone and counted; the others are written.
TEST(RemittanceLists, EachStepIsOneTransaction)
{
    VelinaRowsFixture f;
    const std::vector<SelectedRow> rows = alfaRows(f);
    f.c.db().exec(QStringLiteral("CREATE TRIGGER refuse_six BEFORE UPDATE ON RigheVelina WHEN NEW.IdVelina = 6 "
                                 "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END"));
    {
        OutsideView view(f.c.db(), QStringLiteral("SELECT count(*) FROM RigheVelina WHERE Flag_Sped_Incasso = 'S'"));
        const commissions::MarkOutcome done = commissions::markAsSent(f.c.db(), rows, kToday);
        EXPECT_EQ(done.updated, 2);
        EXPECT_EQ(done.failed, 1);
        EXPECT_EQ(view.seen, (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    }
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(IdVelina || Flag_Sped_Incasso, ',') FROM "
                                     "(SELECT IdVelina, Flag_Sped_Incasso FROM RigheVelina WHERE IdVelina IN (1, 2, 6) ORDER BY IdVelina)"))
                  .toString(),
              QStringLiteral("1S,2S,6N"));

    ASSERT_EQ(commissions::fillRemittanceList(f.c.db(), {rows[0]}), 1);   // the list printed before
    f.c.db().exec(QStringLiteral("CREATE TRIGGER refuse_listed BEFORE INSERT ON Appo_Distinte WHEN NEW.IdVelina = 6 "
                                 "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END"));
    QStringList errors;
    {
        OutsideView view(f.c.db(), QStringLiteral("SELECT group_concat(NumVelina, ',') FROM Appo_Distinte"));
        EXPECT_EQ(commissions::fillRemittanceList(f.c.db(), rows, &errors), 2);
        EXPECT_EQ(view.seen, (QStringList{QStringLiteral("101"), QStringLiteral("101")}));
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(NumVelina, ',') FROM (SELECT NumVelina FROM Appo_Distinte ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("101,100"));
}

// Clients ticked out of order print each in one group, in the order of the query; the totals add up and
// the letterhead is at the foot.
TEST(RemittanceLists, PrintedInQueryOrder)
{
    VelinaRowsFixture f;
    f.c.db().execScript(QStringLiteral("DELETE FROM Rivova; INSERT INTO Rivova (IdAgente, CodAgente, Agente, IndAgente, TelAgente, FaxAgente, EmailAgente) "
                                       "VALUES (1, 'AG', ' Mario Agente ', 'Via Roma 1', '051 1', '051 2', 'a@b.it');"));
    const std::vector<SelectedRow> rows = alfaRows(f);
    // Ticked: Rossi 103, Bianchi 101, Rossi 100.
    EXPECT_EQ(commissions::fillRemittanceList(f.c.db(), {rows[2], rows[0], rows[1]}), 3);
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(NumVelina, ',') FROM (SELECT NumVelina FROM Appo_Distinte ORDER BY rowid)")).toString(),
              QStringLiteral("101,100,103"));

    commissions::RemittanceReport list(f.c.db(), kToday);
    ASSERT_TRUE(list.select());
    list.prepareFor(QDate(2019, 1, 1), QDate(2019, 12, 31), 101);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("distinta.pdf"));
    ASSERT_TRUE(reports::writePdf(list.report, path).ok);
    const QString text = testing_support::pdfLines(path).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Documenti con scadenza dal 01/01/2019 al 31/12/2019"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Distinta Incassi al 12/09/2019")));
    EXPECT_EQ(text.count(QStringLiteral("Rossi Srl")), 1) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Bianchi Spa")), text.indexOf(QStringLiteral("Rossi Srl")));
    EXPECT_TRUE(text.contains(QStringLiteral("Documento / Titolo")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTALI GENERALI")));
    // 1 220 + 1 220 + 122 with VAT, 1 220 paid, 1 342 still due.
    EXPECT_TRUE(text.contains(QStringLiteral("2.562,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.342,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mario Agente")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tel./Fax. 051 1 / 051 2 - e-mail : a@b.it")));

    // Nothing ticked: nothing to print.
    EXPECT_EQ(commissions::fillRemittanceList(f.c.db(), {}), 0);
    EXPECT_FALSE(list.select());
}

// The list goes to the principal's address with its subject and the PDF attached.
TEST(RemittanceLists, EmailToThePrincipal)
{
    VelinaRowsFixture f;
    f.c.db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@alfa.it', RagioneSociale = 'Alfa Spa  ' WHERE Idmand = 101"));
    commissions::fillRemittanceList(f.c.db(), alfaRows(f));
    commissions::RemittanceReport list(f.c.db(), kToday);
    ASSERT_TRUE(list.select());
    list.prepareFor(QDate(2019, 1, 1), QDate(2019, 12, 31), 101);
    const platform::MailResult sent = reports::emailReport(list.report, f.c.fakes.mail);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    ASSERT_EQ(f.c.fakes.mail.sent.size(), 1u);
    const platform::MailMessage& m = f.c.fakes.mail.sent.front();
    EXPECT_EQ(m.to, QStringList{QStringLiteral("ordini@alfa.it")});
    EXPECT_EQ(m.subject, QStringLiteral("Distinta Incasso del 12/09/2019 - Alfa Spa"));
    EXPECT_EQ(m.body, m.subject);
    ASSERT_EQ(m.attachments.size(), 1);
    EXPECT_EQ(QFileInfo(m.attachments.front()).fileName(), QStringLiteral("Distinta Incasso del 12-09-2019.pdf"));
}

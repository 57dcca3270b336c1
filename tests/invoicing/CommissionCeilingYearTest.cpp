// A principal's year of contributions through the commission-invoice window: whatever the invoices,
// debit and credit notes, their rows added, edited and deleted, the re-ratings and answers, the year's
// contributions C stay within 0 and rate x M (8.5 % of the ceiling).

#include "CommissionWindowDriver.h"
#include "core/Money.h"
#include "db/Migrations.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using testing_support::InvoiceFixture;
using namespace testing_support::commission_window;
using Answer = platform::MessageAnswer;

namespace {

// Beta's year 2019 (no document yet) with the ceiling `massimale` at 8.5 %; documents and their rows
// entered, edited, deleted and re-rated through the window, each question of the ceiling answered as
// told.
class Year {
public:
    explicit Year(int massimale)
    {
        f.c.db().exec(QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = ?, Perc_Enasarco = 8.5"), {massimale});
        w = std::make_unique<TFatture_Provv>(f.c.dm());
    }

    // A new document of `kind` ("F", "N", "D") of the competence year `annoCompet` (0: the current year)
    // with one row of `amount`; its index.
    int add(char kind, bool enasarco, double amount, Answer answer = Answer::No, int annoCompet = 0)
    {
        const QString description = nextDescription();
        step(answer, [&] {
            newDocument(*w, QStringLiteral("Beta Srl"), caption(kind), enasarco, annoCompet);
            addRow(*w, description, amount);
        });
        docs_.push_back(
            {w->TestaFattura.field(QStringLiteral("IdFatt")).value(), kind, enasarco, {description}, amount < 0, ++saves_, saves_});
        return int(docs_.size()) - 1;
    }

    // A new document of `kind` whose one row is typed into the grid: its amount and, when given, its
    // contribution.
    void type(char kind, bool enasarco, const QString& amount, const QString& contribution = {}, Answer answer = Answer::No)
    {
        const QString description = nextDescription();
        step(answer, [&] {
            newDocument(*w, QStringLiteral("Beta Srl"), caption(kind), enasarco);
            w->parts.selectRows();
            press(*w, Nav::Insert);
            set(w->RigheFattura, "Desc_Fattura", description);
            set(w->RigheFattura, "Iva", 22);
            typeInCell(*w, "Importo", amount);
            if (!contribution.isEmpty())
                typeInCell(*w, "I_Enasarco", contribution);
            press(*w, Nav::Post);
        });
        docs_.push_back({w->TestaFattura.field(QStringLiteral("IdFatt")).value(), kind, enasarco, {description}, amount.startsWith(u'-'),
                         ++saves_, saves_});
    }

    // A further row of `amount` in document `doc`.
    void addRowTo(int doc, double amount, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        const QString description = nextDescription();
        step(answer, [&] { addRow(*w, description, amount); });
        docs_[doc].rows << description;
        docs_[doc].negative = docs_[doc].negative || amount < 0;
        docs_[doc].saved = ++saves_;
    }

    // The row `row` (in order of entry) of document `doc` edited to `amount`.
    void edit(int doc, double amount, Answer answer = Answer::No, int row = 0)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] { editRow(*w, docs_[doc].rows[row], amount); });
        docs_[doc].negative = docs_[doc].negative || amount < 0;
        docs_[doc].saved = ++saves_;
    }

    // The contribution of row `row` of document `doc` typed anew into its cell, or emptied when
    // `contribution` is empty, with the amount `amount` when given.
    void retype(int doc, int row, const QString& contribution, const QVariant& amount = {}, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] {
            w->parts.selectRows();
            ASSERT_TRUE(w->RigheFattura.locate(QStringLiteral("Desc_Fattura"), docs_[doc].rows[row]));
            press(*w, Nav::Edit);
            if (amount.isValid())
                set(w->RigheFattura, "Importo", amount);
            if (contribution.isEmpty())
                set(w->RigheFattura, "I_Enasarco", QVariant());
            else
                typeInCell(*w, "I_Enasarco", contribution);
            press(*w, Nav::Post);
        });
        docs_[doc].saved = ++saves_;
    }

    // The row `row` of document `doc` opened and confirmed unchanged.
    void confirm(int doc, int row)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(Answer::No, [&] { confirmRow(*w, docs_[doc].rows[row]); });
        docs_[doc].saved = ++saves_;
    }

    // The row `row` of document `doc` deleted.
    void remove(int doc, int row)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(Answer::Yes, [&] { deleteRow(*w, docs_[doc].rows[row]); });
        docs_[doc].rows.removeAt(row);
        docs_[doc].saved = ++saves_;
    }

    // Document `doc` deleted with its rows.
    void removeDocument(int doc)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(Answer::Yes, [&] { deleteDocument(*w); });
        docs_[doc].rows.clear();
    }

    // "Conteggio Enasarco" of document `doc` ticked or unticked: its rows re-rated.
    void toggle(int doc, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] { toggleEnasarco(*w); });
        docs_[doc].enasarco = !docs_[doc].enasarco;
        docs_[doc].saved = ++saves_;
    }

    // "Conteggio Ritenuta Acconto" of document `doc` ticked or unticked.
    void toggleWithholding(int doc)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(Answer::No, [&] { testing_support::commission_window::toggleWithholding(*w); });
        docs_[doc].saved = ++saves_;
    }

    // The header of document `doc` opened and confirmed unchanged.
    void confirmHeader(int doc)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(Answer::No, [&] { testing_support::commission_window::confirmHeader(*w); });
        docs_[doc].saved = ++saves_;
    }

    // Document `doc` made of another kind: its rows re-rated.
    void makeKind(int doc, char kind, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] { changeKind(*w, caption(kind)); });
        docs_[doc].kind = kind;
        docs_[doc].saved = ++saves_;
    }

    // The contribution of every row, document by document, in order of entry.
    QString contributions()
    {
        QStringList all;
        for (const Doc& d : docs_)
            for (const QString& row : d.rows)
                all << f.value(QStringLiteral("SELECT printf('%.2f', I_Enasarco) FROM RigheFattura WHERE Desc_Fattura = ?"), {row}).toString();
        return all.join(u'|');
    }
    // The mark of a contribution typed by hand of every row, as contributions() lists them.
    QString marks()
    {
        QStringList all;
        for (const Doc& d : docs_)
            for (const QString& row : d.rows)
                all << f.value(QStringLiteral("SELECT Flg_EnasarcoDigitato FROM RigheFattura WHERE Desc_Fattura = ?"), {row}).toString();
        return all.join(u'|');
    }
    core::Money amount(int doc, int row = 0)
    {
        return core::Money::fromDb(f.value(QStringLiteral("SELECT Importo FROM RigheFattura WHERE Desc_Fattura = ?"), {docs_[doc].rows[row]}));
    }
    QString year(int annoCompet = 2019) { return yearContributions(f, 102, annoCompet); }
    // The rows of the year.
    int rows(int annoCompet = 2019)
    {
        return f.value(QStringLiteral("SELECT count(*) FROM TestaFattura t JOIN RigheFattura r ON r.IdFatt = t.IdFatt "
                                      "WHERE t.IdMand = 102 AND t.AnnoCompet = ?"),
                       {annoCompet})
            .toInt();
    }
    // T: the year's invoices and debit notes less its credit notes.
    core::Money base(int annoCompet = 2019)
    {
        return core::Money::fromDb(f.value(QStringLiteral("SELECT coalesce(Sum(CASE WHEN t.TipoDoc = 'N' THEN -r.Importo ELSE r.Importo END), 0) "
                                                          "FROM TestaFattura t JOIN RigheFattura r ON r.IdFatt = t.IdFatt "
                                                          "WHERE t.IdMand = 102 AND t.AnnoCompet = ?"),
                                           {annoCompet}));
    }
    // The clock moved to January 2020: 2019 is no longer the current competence year.
    void newYear() { f.c.clock.set(QDateTime(QDate(2020, 1, 15), QTime(9, 0))); }

    struct Doc {
        QVariant id;
        char kind;
        bool enasarco;
        QStringList rows;   // their descriptions, in order of entry
        bool negative;      // a row was given a negative amount
        int created;        // when it was first saved
        int saved;          // when it was last saved
    };
    const std::vector<Doc>& docs() const { return docs_; }

    InvoiceFixture f;
    std::unique_ptr<TFatture_Provv> w;
    QStringList offers;   // the amounts the ceiling's questions offered, in turn

private:
    static QString caption(char kind)
    {
        return kind == 'N' ? QStringLiteral("Nota di credito") : (kind == 'D' ? QStringLiteral("Nota di debito") : QStringLiteral("Fattura"));
    }

    QString nextDescription() { return QStringLiteral("Riga ") + QString::number(++rowsEntered_); }

    void step(Answer answer, const std::function<void()>& action)
    {
        const qsizetype before = f.messages().size();
        f.c.fakes.messages.answers = {answer};
        action();
        f.c.fakes.messages.answers.clear();
        static const QRegularExpression offered(QStringLiteral("Massimo importo disponibile : € ([0-9.,]+)"));
        for (qsizetype i = before; i < f.messages().size(); ++i)
            if (const QRegularExpressionMatch m = offered.match(f.messages().at(i)); m.hasMatch())
                offers << m.captured(1);
    }

    std::vector<Doc> docs_;
    int saves_ = 0;
    int rowsEntered_ = 0;
};

// A sequence of steps in a year of its own, and what it leaves.
struct Case {
    const char* what;
    int massimale;
    std::function<void(Year&)> steps;
    const char* contributions;   // of each document in turn
    const char* offers;          // what the questions offered
    const char* year;
};

template <size_t N>
void expectYears(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Year y(c.massimale);
        c.steps(y);
        EXPECT_EQ(y.contributions(), QString::fromLatin1(c.contributions));
        EXPECT_EQ(y.offers.join(u'|'), QString::fromLatin1(c.offers));
        EXPECT_EQ(y.year(), QString::fromLatin1(c.year));
    }
}

// Beta's credit note n. 3 (IdFatt 3) of the competence year `annoCompet` with the contribution, M 5 000 at
// 8.5 %, and its rows `rows` (their values), as a base holds them.
QString betasNote(const char* rows, int annoCompet = 2019)
{
    return QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = 5000, Perc_Enasarco = 8.5;"
                          "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, "
                          "Numerazione, AnnoCompet) VALUES (3, 3, '2019-03-01', 102, 'Bonifico 30 gg', 1, 0, 'N', '', %1);"
                          "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                          "ImportoIvato) VALUES ")
               .arg(annoCompet)
           + QString::fromLatin1(rows) + u';';
}

// Beta's invoices around the note: n. 2 of 1 000 entered before it (85.00), n. 4 of 4 000 after it (340.00).
QString betasInvoices()
{
    return QStringLiteral("INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, "
                          "Numerazione, AnnoCompet) VALUES (2, 2, '2019-02-01', 102, 'Bonifico 30 gg', 1, 0, 'F', '', 2019), "
                          "(4, 4, '2019-04-01', 102, 'Bonifico 30 gg', 1, 0, 'F', '', 2019);"
                          "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                          "ImportoIvato) VALUES (2, 'Fattura 2', 1000, 22, 8.5, 85, 0, 0, 1220), (4, 'Fattura 4', 4000, 22, 8.5, 340, 0, 0, 4880);");
}

// The contributions of the rows of the note n. 3, in order.
QString noteContributions(InvoiceFixture& f)
{
    return f.value(QStringLiteral("SELECT group_concat(printf('%.2f', I_Enasarco), '|') FROM (SELECT * FROM RigheFattura WHERE IdFatt = 3 "
                                  "ORDER BY PrgRiga)"))
        .toString();
}

} // namespace

// The worked cases: a credit note refunds no more than the year holds; an invoice finds no room where
// the year's contributions already reach rate x M, for a new, an edited and a re-rated row and either
// answer; an invoice raised after a later one passed the ceiling is measured before it, within what the
// later one carries; an earlier document changed afterwards re-rates none after it, and the next invoice
// then takes nothing while the contributions stand above rate x M.
TEST(CommissionCeilingYear, WorkedCases)
{
    const Case cases[] = {
        {"a credit note larger than the year's commissions refunds what was charged", 45000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, 3000);
         },
         "170.00|170.00", "", "0.00"},
        {"a lone credit note in an empty year refunds nothing", 45000, [](Year& y) { y.add('N', true, 500); }, "0.00", "", "0.00"},
        {"a credit note after an invoice without the contribution refunds nothing", 45000,
         [](Year& y) {
             y.add('F', false, 3000);
             y.add('N', true, 2000);
         },
         "0.00|0.00", "", "0.00"},
        {"credit notes after a row capped with No", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.add('F', true, 2500, Answer::No);
             y.edit(0, 500);
             y.add('N', true, 2000);
             y.add('N', true, 1000);
         },
         "42.50|170.00|170.00|42.50", "2.000,00", "0.00"},
        {"an invoice after a credit note without the contribution, No", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('N', false, 2000);
             y.add('F', true, 2000, Answer::No);
         },
         "425.00|0.00|0.00", "0,00", "425.00"},
        {"a debit note in the same place, Yes", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('N', false, 2000);
             y.add('D', true, 2000, Answer::Yes);
             EXPECT_EQ(y.amount(2), core::Money());
         },
         "425.00|0.00|0.00", "0,00", "425.00"},
        {"an edited and a re-rated row find no room either", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('N', false, 2000);
             y.add('F', false, 1000);
             y.toggle(2, Answer::No);
             y.edit(2, 1500, Answer::No);
         },
         "425.00|0.00|0.00", "0,00|0,00", "425.00"},
        {"an invoice raised after a later one passed the ceiling: within what the later one carries", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.add('F', true, 3000, Answer::No);
             y.edit(0, 3500, Answer::No);
         },
         "255.00|170.00", "2.000,00|3.000,00", "425.00"},
        {"a credit note unticked after a later invoice: the next invoice takes nothing", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.add('N', true, 2000);
             y.add('F', true, 3000);
             y.toggle(1);
             y.add('F', true, 500, Answer::No);
         },
         "255.00|0.00|255.00|0.00", "0,00", "510.00"},
    };
    expectYears(cases);
}

// What a user types into a row cannot take the year below 0 either: a row of an invoice or a debit note
// typed negative ("Storno provvigioni") takes commissions off the year as a credit note does, and refunds
// as one does (only what the year was charged, nothing where the year stays at or above the ceiling),
// without the ceiling's question; a contribution typed on a new row is kept only within 0 and what the
// year may still carry.
TEST(CommissionCeilingYear, WhatIsTypedKeepsTheYearWithinTheCeiling)
{
    const Case cases[] = {
        {"a negative invoice row refunds no more than the year holds", 45000,
         [](Year& y) {
             y.add('F', true, 1000);
             y.type('F', true, QStringLiteral("-2000"));
         },
         "85.00|-85.00", "", "0.00"},
        {"a lone negative row refunds nothing", 45000, [](Year& y) { y.type('F', true, QStringLiteral("-500")); }, "0.00", "", "0.00"},
        {"a negative debit-note row within the year refunds in full", 45000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.type('D', true, QStringLiteral("-2000"));
         },
         "255.00|-170.00", "", "85.00"},
        {"a negative row past the ceiling is not asked about and refunds nothing", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('F', true, 3000, Answer::No);
             y.type('F', true, QStringLiteral("-1500"), {}, Answer::Yes);
             EXPECT_EQ(y.amount(2), core::Money::fromInt(-1500));
         },
         "425.00|0.00|0.00", "0,00", "425.00"},
        {"a negative row bringing the year below the ceiling refunds the part below", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('F', true, 1000, Answer::No);
             y.type('F', true, QStringLiteral("-1500"));
         },
         "425.00|0.00|-42.50", "0,00", "382.50"},
        {"a negative contribution typed on a row is not kept", 45000, [](Year& y) { y.type('F', true, QStringLiteral("1000"), QStringLiteral("-50")); },
         "85.00", "", "85.00"},
        {"a contribution typed within the year is kept", 45000, [](Year& y) { y.type('F', true, QStringLiteral("1000"), QStringLiteral("50")); },
         "50.00", "", "50.00"},
        {"a refund typed on a credit note wholly below the ceiling is kept", 45000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.type('N', true, QStringLiteral("1000"), QStringLiteral("50"));
         },
         "255.00|50.00", "", "205.00"},
    };
    expectYears(cases);
}

// The year stays within its bounds row by row: after a row of an invoice is added, edited or deleted its
// other rows are settled again in their order of entry (never asked, their amounts kept); an invoice
// entered after a credit note is charged only on the part of it that takes the year's commissions above
// 0, and the question offers M - T; a credit note or a negative row of another competence year refunds
// no more than that year holds. The rows of other documents are not settled again (the invoice
// deleted under a later credit note), a positive row of another competence year keeps its full
// contribution.
TEST(CommissionCeilingYear, TheYearStaysWithinItsBoundsRowByRow)
{
    const Case cases[] = {
        {"an invoice row edited to 500 under a negative row of the same invoice", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.addRowTo(0, -1000);
             y.edit(0, 500);
         },
         "42.50|-42.50", "", "0.00"},
        {"the first row deleted under a negative row of the same invoice", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.addRowTo(0, -3000);
             y.remove(0, 0);
         },
         "0.00", "", "0.00"},
        {"a row raised is measured where it stands: the later row of its invoice is cut, nothing asked", 5000,
         [](Year& y) {
             y.add('F', true, 1000);
             y.addRowTo(0, 3000);
             y.edit(0, 3000, Answer::Yes);
         },
         "255.00|170.00", "", "425.00"},
        {"a credit note of 500 before an invoice of 500", 5000,
         [](Year& y) {
             y.add('N', true, 500);
             y.add('F', true, 500);
         },
         "0.00|0.00", "", "0.00"},
        {"invoice 2 000, credit note 3 000, invoice 1 000", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, 3000);
             y.add('F', true, 1000);
         },
         "170.00|170.00|0.00", "", "0.00"},
        {"T -500, a row of 6 000: Sì keeps 5 500", 5000,
         [](Year& y) {
             y.add('N', true, 500);
             y.add('F', true, 6000, Answer::Yes);
             EXPECT_EQ(y.amount(1), core::Money::fromInt(5500));
         },
         "0.00|425.00", "5.500,00", "425.00"},
        {"T -500, a row of 6 000: No keeps 6 000", 5000,
         [](Year& y) {
             y.add('N', true, 500);
             y.add('F', true, 6000, Answer::No);
             EXPECT_EQ(y.amount(1), core::Money::fromInt(6000));
         },
         "0.00|425.00", "5.500,00", "425.00"},
        {"January 2020: credit notes of 2019 refund no more than 2019 holds", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.newYear();
             y.add('N', true, 3000, Answer::No, 2019);
             y.add('N', true, 4000, Answer::No, 2019);
         },
         "425.00|255.00|170.00", "", "0.00"},
        {"January 2020: a row of -6 000 in an invoice of 2019", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.newYear();
             y.add('F', true, -6000, Answer::No, 2019);
         },
         "425.00|-425.00", "", "0.00"},
        // Kept as they are.
        {"January 2020: a positive row of 2019 keeps its full contribution", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.newYear();
             y.add('F', true, 1000, Answer::No, 2019);
         },
         "425.00|85.00", "", "510.00"},
        {"an invoice deleted under a later credit note: the note keeps its refund", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.add('N', true, 2000);
             y.removeDocument(0);
         },
         "170.00", "", "-170.00"},
    };
    expectYears(cases);
}

// A credit note's row of a negative amount counts in the year as the commission it is (its sign reversed
// in a note) and is charged as an invoice's row of that amount, within the year's bounds, its charge
// stored negative on the note: never asked about, its amount kept. Without "Conteggio Enasarco" it
// charges nothing while it counts; in another competence year it is charged in full. In a note with rows
// of both signs each row is measured against the rows before it.
TEST(CommissionCeilingYear, ACreditNotesNegativeRowIsCharged)
{
    const Case cases[] = {
        {"a lone credit note of -1 000", 5000, [](Year& y) { y.add('N', true, -1000, Answer::Yes); }, "-85.00", "", "85.00"},
        {"invoice 2 000, then a credit note of -1 000", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, -1000);
         },
         "170.00|-85.00", "", "255.00"},
        {"then an invoice of 3 000, No", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, -1000);
             y.add('F', true, 3000, Answer::No);
         },
         "170.00|-85.00|170.00", "2.000,00", "425.00"},
        {"a row of -1 000 added to a credit note of 1 000", 5000,
         [](Year& y) {
             y.add('F', true, 4000);
             y.add('N', true, 1000);
             y.addRowTo(1, -1000);
         },
         "340.00|85.00|-85.00", "", "340.00"},
        {"at the ceiling it charges nothing", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.add('N', true, -1000);
         },
         "425.00|0.00", "", "425.00"},
        {"up to the ceiling it charges the part below it", 5000,
         [](Year& y) {
             y.add('F', true, 4500);
             y.add('N', true, -1000, Answer::Yes);
             EXPECT_EQ(y.amount(1), core::Money::fromInt(-1000));
         },
         "382.50|-42.50", "", "425.00"},
        {"an invoice row made -500, then the invoice made a credit note", 5000,
         [](Year& y) {
             y.add('F', true, 500);
             y.edit(0, -500);
             y.makeKind(0, 'N');
         },
         "-42.50", "", "42.50"},
        {"a note of 1 000 and -1 000 after an invoice of 2 000", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, 1000);
             y.addRowTo(1, -1000);
         },
         "170.00|85.00|-85.00", "", "170.00"},
        {"a note without the contribution charges nothing, and counts", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', false, -1000);
             y.add('F', true, 3000, Answer::No);
         },
         "170.00|0.00|170.00", "2.000,00", "340.00"},
        {"a contribution typed on it within the year's bounds is kept", 5000,
         [](Year& y) {
             y.add('F', true, 1000);
             y.type('N', true, QStringLiteral("-1000"), QStringLiteral("-50"));
         },
         "85.00|-50.00", "", "135.00"},
        {"one past them is computed", 5000,
         [](Year& y) {
             y.add('F', true, 1000);
             y.type('N', true, QStringLiteral("-1000"), QStringLiteral("-400"));
         },
         "85.00|-85.00", "", "170.00"},
        {"January 2020: a credit note of 2019 with a row of -1 000", 5000,
         [](Year& y) {
             y.add('F', true, 5000);
             y.newYear();
             y.add('N', true, -1000, Answer::No, 2019);
         },
         "425.00|-85.00", "", "510.00"},
    };
    expectYears(cases);
}

// A row is measured in order of entry: against the documents entered before its own and the rows of its
// own document before it; a credit note or a negative row entered after its document never counts
// against it, and keeps what it holds. The other rows of a document are settled again up as well as
// down, never asked: an answer at the ceiling stays as the row's amount, a contribution typed by hand
// stays within the year's bounds.
TEST(CommissionCeilingYear, AnEarlierDocumentIsMeasuredAgainstTheDocumentsBeforeIt)
{
    const Case cases[] = {
        {"an invoice lowered after a later one, a credit note first", 5000,
         [](Year& y) {
             y.add('N', true, 500);
             y.add('F', true, 1000);
             y.add('F', true, 1000);
             y.edit(1, 600);
         },
         "0.00|8.50|85.00", "", "93.50"},
        {"a row added to an invoice a later credit note refunded", 5000,
         [](Year& y) {
             y.add('F', true, 1000);
             y.add('N', true, 3000);
             y.addRowTo(0, 2000);
         },
         "85.00|170.00|85.00", "", "170.00"},
        {"a row added to an invoice a later credit note took part of", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.add('N', true, 1000);
             y.addRowTo(0, 200);
         },
         "255.00|17.00|85.00", "", "187.00"},
        {"a row of an invoice a later credit note took part of, confirmed unchanged", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.addRowTo(0, 1000);
             y.add('N', true, 1000);
             y.confirm(0, 1);
         },
         "170.00|85.00|85.00", "", "170.00"},
        {"a negative first row deleted: the row after it is charged in full", 5000,
         [](Year& y) {
             y.add('F', true, -1000);
             y.addRowTo(0, 3000);
             y.remove(0, 0);
         },
         "255.00", "", "255.00"},
        {"a first row raised past a credit note: the row after it goes up", 5000,
         [](Year& y) {
             y.add('N', true, 2000);
             y.add('F', true, 1000);
             y.addRowTo(1, 3000);
             y.edit(1, 4000);
         },
         "0.00|170.00|255.00", "", "425.00"},
        {"a row cut with No keeps its amount and goes up when the row before it is lowered", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.addRowTo(0, 3000, Answer::No);
             y.edit(0, 1000);
         },
         "85.00|255.00", "2.000,00", "340.00"},
        {"a refund typed on a credit note stays when a row is added to the note", 5000,
         [](Year& y) {
             y.add('F', true, 3000);
             y.type('N', true, QStringLiteral("1000"), QStringLiteral("50"));
             y.addRowTo(1, 500);
         },
         "255.00|50.00|42.50", "", "162.50"},
    };
    expectYears(cases);
}

// A contribution typed by hand, on a new or an edited row, keeps its mark and stays as typed when the
// rows of its document are settled again, while the year's bounds allow it; it is computed again, and
// loses the mark, when they do not, when the row's amount changes under it, when it is emptied, and when
// the header's "Conteggio Enasarco" re-rates the rows. A row saved again unchanged keeps it.
TEST(CommissionCeilingYear, ATypedContributionStaysUntilItIsComputedAgain)
{
    struct MarkCase {
        const char* what;
        std::function<void(Year&)> steps;
        const char* contributions;
        const char* marks;
    };
    const MarkCase cases[] = {
        {"typed on an edit, it stays when the row before it is raised", [](Year& y) { y.edit(0, 2000); }, "170.00|50.00", "0|1"},
        {"past what the year then leaves it gives way", [](Year& y) { y.edit(0, 4500); }, "382.50|42.50", "0|0"},
        {"the amount changed under it", [](Year& y) { y.edit(0, 2000, Answer::No, 1); }, "85.00|170.00", "0|0"},
        {"the amount and the contribution changed together", [](Year& y) { y.retype(0, 1, QStringLiteral("60"), 1500); }, "85.00|60.00",
         "0|1"},
        {"emptied", [](Year& y) { y.retype(0, 1, QString()); }, "85.00|85.00", "0|0"},
        {"saved again unchanged", [](Year& y) { y.confirm(0, 1); }, "85.00|50.00", "0|1"},
        {"the header's contribution unticked and ticked again",
         [](Year& y) {
             y.toggle(0);
             y.toggle(0);
         },
         "85.00|85.00", "0|0"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Year y(5000);
        y.add('F', true, 1000);
        y.addRowTo(0, 1000);
        y.retype(0, 1, QStringLiteral("50"));
        ASSERT_EQ(y.contributions(), QStringLiteral("85.00|50.00"));
        ASSERT_EQ(y.marks(), QStringLiteral("0|1"));
        c.steps(y);
        EXPECT_EQ(y.contributions(), QString::fromLatin1(c.contributions));
        EXPECT_EQ(y.marks(), QString::fromLatin1(c.marks));
        EXPECT_TRUE(y.offers.isEmpty()) << y.offers.join(u'|').toStdString();
    }
}

// A save that changes nothing moves no contribution, on any document: a row confirmed unchanged (a
// charge or a refund; the other rows of its document are not settled again), "Conteggio Ritenuta
// Acconto" ticked (its withholding follows, the contributions stay) and a header confirmed unchanged
// leave every figure as it was; on a year at its exact figure (M 5 000: an invoice of 1 000, a credit
// note of -1 000 and +1 000, an invoice of 4 000: 425.00 on T 5 000) as on one that an earlier document
// changed out of order took off it.
TEST(CommissionCeilingYear, ASaveThatChangesNothingMovesNoContribution)
{
    const auto exact = [](Year& y) {
        y.add('F', true, 1000);
        y.add('N', true, -1000);
        y.addRowTo(1, 1000);
        y.add('F', true, 4000);
        ASSERT_EQ(y.contributions(), QStringLiteral("85.00|-85.00|85.00|340.00"));
        ASSERT_EQ(y.year(), QStringLiteral("425.00"));
    };
    const Case cases[] = {
        {"\"Conteggio Ritenuta Acconto\" ticked on the note", 5000,
         [&exact](Year& y) {
             exact(y);
             y.toggleWithholding(1);
             EXPECT_EQ(row(y.f, QStringLiteral("Riga 2")), QStringLiteral("-1000.0000/8.5/-85.0000/11.5/-115.0000/-1220.0000"));
         },
         "85.00|-85.00|85.00|340.00", "", "425.00"},
        {"the note's -1 000 row confirmed unchanged", 5000,
         [&exact](Year& y) {
             exact(y);
             y.confirm(1, 0);
         },
         "85.00|-85.00|85.00|340.00", "", "425.00"},
        {"the note's +1 000 row confirmed unchanged", 5000,
         [&exact](Year& y) {
             exact(y);
             y.confirm(1, 1);
         },
         "85.00|-85.00|85.00|340.00", "", "425.00"},
        {"the note's header confirmed unchanged", 5000,
         [&exact](Year& y) {
             exact(y);
             y.confirmHeader(1);
         },
         "85.00|-85.00|85.00|340.00", "", "425.00"},
        {"two credit notes' rows confirmed after the invoice before them lost its row", 5000,
         [](Year& y) {
             y.add('F', true, 2000);
             y.add('N', true, 1000);
             y.add('N', true, 500);
             y.remove(0, 0);
             ASSERT_EQ(y.year(), QStringLiteral("-127.50"));
             y.confirm(1, 0);
             y.confirm(2, 0);
         },
         "85.00|42.50", "", "-127.50"},
        {"an invoice's row confirmed after the credit note before it lost its row", 5000,
         [](Year& y) {
             y.add('N', true, 1000);
             y.add('F', true, 1000);
             y.addRowTo(1, 1000);
             y.remove(0, 0);
             ASSERT_EQ(y.contributions(), QStringLiteral("0.00|85.00"));
             y.confirm(1, 1);
         },
         "0.00|85.00", "", "85.00"},
    };
    expectYears(cases);
}

// A row's save or deletion and the settling of its document's other rows go together: where the
// settling fails the row is neither saved nor deleted, the other rows stay as they were, the user is
// told in Italian and the technical text goes to error.log.
TEST(CommissionCeilingYear, ARowGoesWithTheSettlingOfItsDocument)
{
    Year y(5000);
    y.add('F', true, 3000);
    y.addRowTo(0, 3000, Answer::No);
    ASSERT_EQ(y.contributions(), QStringLiteral("255.00|170.00"));
    // The second row's contribution can no longer be written.
    y.f.c.db().exec(QStringLiteral("CREATE TRIGGER Blocca AFTER UPDATE OF I_Enasarco ON RigheFattura WHEN OLD.Desc_Fattura = 'Riga 2' "
                                   "BEGIN SELECT RAISE(ABORT, 'riga 2 bloccata'); END"));
    const auto errorLog = [&y]() -> QString {
        QFile log(y.f.c.dm().errorLog().path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };

    // Lowering the first row would raise the second to 255.00.
    qsizetype shown = y.f.messages().size();
    editRow(*y.w, QStringLiteral("Riga 1"), 1000);
    EXPECT_TRUE(y.w->RigheFattura.isEditing());
    EXPECT_EQ(y.contributions(), QStringLiteral("255.00|170.00"));
    EXPECT_EQ(y.amount(0), core::Money::fromInt(3000));
    ASSERT_EQ(y.f.messages().size(), shown + 1);
    EXPECT_TRUE(y.f.messages().last().startsWith(QStringLiteral("La riga non è stata salvata"))) << y.f.messages().last().toStdString();
    EXPECT_FALSE(y.f.messages().last().contains(QStringLiteral("bloccata")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("riga 2 bloccata")));
    press(*y.w, Nav::Cancel);

    // Deleting the first row likewise.
    shown = y.f.messages().size();
    y.f.c.fakes.messages.answers = {Answer::Yes};
    deleteRow(*y.w, QStringLiteral("Riga 1"));
    EXPECT_EQ(y.contributions(), QStringLiteral("255.00|170.00"));
    EXPECT_EQ(y.w->RigheFattura.recordCount(), 2);
    ASSERT_EQ(y.f.messages().size(), shown + 2);   // the question, then why nothing was deleted
    EXPECT_TRUE(y.f.messages().last().startsWith(QStringLiteral("La riga non è stata cancellata"))) << y.f.messages().last().toStdString();

    // Once the second row can be written again the same change goes through.
    y.f.c.db().exec(QStringLiteral("DROP TRIGGER Blocca"));
    editRow(*y.w, QStringLiteral("Riga 1"), 1000);
    EXPECT_FALSE(y.w->RigheFattura.isEditing());
    EXPECT_EQ(y.contributions(), QStringLiteral("85.00|255.00"));
}

// A header's save and the re-rating of its rows go together: where a row cannot be written (a full disk,
// a locked base; here a trigger) neither the header nor any row is, the header stays in edit as the user
// left it, the user reads why in Italian and the technical text goes to error.log. The ceiling's
// questions come before anything is written.
TEST(CommissionCeilingYear, AHeaderGoesWithTheReRatingOfItsRows)
{
    Year y(5000);
    y.add('F', true, 3000);
    y.addRowTo(0, 3000, Answer::No);
    ASSERT_EQ(y.contributions(), QStringLiteral("255.00|170.00"));
    const QVariant id = y.docs()[0].id;
    const auto header = [&] {
        return y.f.value(QStringLiteral("SELECT printf('%d %d %d %s %d', Flg_Enasarco, Flg_Ritenuta, AnnoCompet, TipoDoc, IdMand) "
                                        "FROM TestaFattura WHERE IdFatt = ?"),
                         {id})
            .toString();
    };
    const auto rows = [&] {
        return y.f.value(QStringLiteral("SELECT group_concat(printf('%.2f %g %.2f %g %.2f', Importo, P_Enasarco, I_Enasarco, P_Ritenuta, "
                                        "I_Ritenuta), '|') FROM (SELECT * FROM RigheFattura WHERE IdFatt = ? ORDER BY PrgRiga)"),
                         {id})
            .toString();
    };
    const QString storedHeader = header();
    const QString storedRows = rows();
    const auto errorLog = [&y]() -> QString {
        QFile log(y.f.c.dm().errorLog().path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    y.f.c.db().exec(QStringLiteral("CREATE TRIGGER Blocca AFTER UPDATE ON RigheFattura WHEN OLD.Desc_Fattura = 'Riga 2' "
                                   "BEGIN SELECT RAISE(ABORT, 'riga 2 bloccata'); END"));
    TFatture_Provv& w = *y.w;
    const auto field = [&w](const char* name) { return w.TestaFattura.field(QString::fromLatin1(name)).value(); };
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> asLeft;
        int questions;   // of the ceiling, before the writing
    } changes[] = {
        {"\"Conteggio Enasarco\" unticked", [&] { QTest::mouseClick(w.Flg_Enasarco, Qt::LeftButton); },
         [&] { return !field("Flg_Enasarco").toBool(); }, 0},
        {"\"Conteggio Ritenuta Acconto\" ticked", [&] { QTest::mouseClick(w.Flg_Ritenuta, Qt::LeftButton); },
         [&] { return field("Flg_Ritenuta").toBool(); }, 0},
        {"another competence year", [&] { set(w.TestaFattura, "AnnoCompet", 2018); }, [&] { return field("AnnoCompet").toInt() == 2018; }, 0},
        {"made a credit note", [&] { chooseKind(w, QStringLiteral("Nota di credito")); }, [&] { return field("TipoDoc").toString() == u"N"; }, 0},
        {"another principal, past the ceiling", [&] { choose(w.IdMand, QStringLiteral("Alfa Spa")); },
         [&] { return field("IdMand").toInt() == 101; }, 2},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(w.locateInvoice(id));
        w.parts.selectHeader();
        press(w, Nav::Edit);
        c.change();
        const qsizetype shown = y.f.messages().size();
        y.f.c.fakes.messages.answers = {Answer::No, Answer::No};
        press(w, Nav::Post);
        y.f.c.fakes.messages.answers.clear();
        EXPECT_TRUE(w.TestaFattura.isEditing());
        EXPECT_TRUE(c.asLeft());
        EXPECT_EQ(header(), storedHeader);
        EXPECT_EQ(rows(), storedRows);
        ASSERT_GT(y.f.messages().size(), shown);
        EXPECT_TRUE(y.f.messages().last().startsWith(QStringLiteral("Il documento non è stato salvato: le sue righe non si sono potute ricalcolare.")))
            << y.f.messages().last().toStdString();
        EXPECT_FALSE(y.f.messages().last().contains(QStringLiteral("bloccata")));
        EXPECT_TRUE(errorLog().contains(QStringLiteral("riga 2 bloccata")));
        EXPECT_EQ(y.f.messages().mid(shown).filter(QStringLiteral("Si è superato il massimale")).size(), c.questions);
        press(w, Nav::Cancel);
    }

    // A header refused before it is written (a text too long) leaves no re-rating behind: deleting
    // another document afterwards changes none of its rows.
    y.f.c.db().exec(QStringLiteral("DROP TRIGGER Blocca"));
    ASSERT_TRUE(w.locateInvoice(id));
    w.parts.selectHeader();
    press(w, Nav::Edit);
    QTest::mouseClick(w.Flg_Enasarco, Qt::LeftButton);
    set(w.TestaFattura, "Pagamento", QString(60, u'x'));
    press(w, Nav::Post);
    ASSERT_TRUE(w.TestaFattura.isEditing());
    press(w, Nav::Cancel);
    const int other = y.add('F', true, 1000);
    y.removeDocument(other);
    EXPECT_EQ(rows(), storedRows);

    // Once the rows can be written again the same change goes through.
    y.toggle(0);
    EXPECT_FALSE(w.TestaFattura.isEditing());
    EXPECT_EQ(y.contributions(), QStringLiteral("0.00|0.00"));
}

// The contributions a base held before the upgrade that brought the mark of a typed contribution stay as
// they were when other rows of their document change, as the previous version kept them, while the year
// allows them: one typed then (50.00), one answered "No" at the ceiling (170.00, where a document entered
// now gives 255.00). A credit note with a negative row, which that version stored at 0.00, is settled as
// a whole at its first save.
TEST(CommissionCeilingYear, ContributionsStoredBeforeTheUpgradeStay)
{
    InvoiceFixture f(10, QStringLiteral(
        "UPDATE ParametriGenerali SET Massimale_Enas = 5000, Perc_Enasarco = 8.5;"
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (103, 'GAMMA', 'Gamma Snc', 'MI');"
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, Numerazione, "
        "AnnoCompet) VALUES (2, 2, '2019-02-01', 102, 'Bonifico 30 gg', 1, 0, 'F', '', 2019), "
        "(3, 3, '2019-03-01', 102, 'Bonifico 30 gg', 1, 0, 'N', '', 2019), (4, 4, '2019-04-01', 103, 'Bonifico 30 gg', 1, 0, 'F', '', 2019);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) VALUES "
        "(2, 'Prima', 1000, 22, 8.5, 85, 0, 0, 1220), (2, 'Digitata', 1000, 22, 8.5, 50, 0, 0, 1220), "
        "(3, 'Storno', -1000, 22, 8.5, 0, 0, 0, -1220), (3, 'Reso', 200, 22, 8.5, 17, 0, 0, 244), "
        "(4, 'Gamma 1', 3000, 22, 8.5, 255, 0, 0, 3660), (4, 'Gamma 2', 3000, 22, 8.5, 170, 0, 0, 3660);"));
    ASSERT_EQ(f.c.db().schemaVersion(), db::currentSchemaVersion());
    TFatture_Provv w(f.c.dm());
    const auto contributions = [&f](const QVariant& idFatt) {
        return f.value(QStringLiteral("SELECT group_concat(printf('%.2f', I_Enasarco), '|') FROM (SELECT * FROM RigheFattura WHERE IdFatt = ? "
                                      "ORDER BY PrgRiga)"),
                       {idFatt})
            .toString();
    };
    ASSERT_TRUE(w.locateInvoice(2));
    confirmRow(w, QStringLiteral("Prima"));
    EXPECT_EQ(contributions(2), QStringLiteral("85.00|50.00"));
    ASSERT_TRUE(w.locateInvoice(3));
    confirmRow(w, QStringLiteral("Reso"));
    EXPECT_EQ(contributions(3), QStringLiteral("-85.00|17.00"));
    ASSERT_TRUE(w.locateInvoice(4));
    editRow(w, QStringLiteral("Gamma 1"), 1000);
    EXPECT_EQ(contributions(4), QStringLiteral("85.00|170.00"));
    EXPECT_EQ(f.messages(), QStringList());
}

// A credit note's negative row that the upgrade left at 0.00 takes its charge at the first save of its
// note in the current competence year: the row confirmed unchanged, or "Conteggio Ritenuta Acconto"
// ticked on the note (M 5 000, 8.5 %: -85.00, the year 85.00 on T 1 000). A note of this version whose
// rows hold 0.00 (entered, or settled again, with the year's room full) keeps them at such a save.
TEST(CommissionCeilingYear, AnUpgradedNegativeNoteRowIsChargedAtTheNextSaveOfItsNote)
{
    const struct {
        const char* what;
        std::function<void(TFatture_Provv&)> change;
    } changes[] = {
        {"the row confirmed unchanged", [](TFatture_Provv& w) { confirmRow(w, QStringLiteral("Storno")); }},
        {"\"Conteggio Ritenuta Acconto\" ticked", [](TFatture_Provv& w) { toggleWithholding(w); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f(10, betasNote("(3, 'Storno', -1000, 22, 8.5, 0, 0, 0, -1220)"));
        TFatture_Provv w(f.c.dm());
        ASSERT_TRUE(w.locateInvoice(3));
        ASSERT_EQ(yearContributions(f, 102, 2019), QStringLiteral("0.00"));
        c.change(w);
        EXPECT_FALSE(w.TestaFattura.isEditing());
        EXPECT_FALSE(w.RigheFattura.isEditing());
        EXPECT_EQ(noteContributions(f), QStringLiteral("-85.00"));
        EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("85.00"));
        EXPECT_EQ(f.messages(), QStringList());
    }

    // The note of this version keeps its rows, the year its 0.00.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f;
        f.c.db().execScript(betasNote("(3, 'Storno', -1000, 22, 8.5, 0, 0, 0, -1220), (3, 'Reso', 1000, 22, 8.5, 0, 0, 0, 1220)"));
        TFatture_Provv w(f.c.dm());
        ASSERT_TRUE(w.locateInvoice(3));
        c.change(w);
        EXPECT_FALSE(w.TestaFattura.isEditing());
        EXPECT_FALSE(w.RigheFattura.isEditing());
        EXPECT_EQ(noteContributions(f), QStringLiteral("0.00|0.00"));
        EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("0.00"));
        EXPECT_EQ(f.messages(), QStringList());
    }
}

// A credit note of the current competence year that a base written at step 10 holds with a negative row
// at 0.00 is settled once as a whole at its first save of any kind, its rows in their order, each where
// it stands and computed, the upgrade's typed marks not holding. M 5 000 at 8.5 %, nothing else in the
// year, rows -1 000 and +1 000 both at 0.00 (the second marked typed by the upgrade): -85.00 and 85.00,
// the year 0.00; a row of 100 added then refunds nothing. Where a later invoice took the year's room the
// charge takes what the room allows and no other document moves. A note of another competence year, and
// a note of a base that an earlier program took to step 11, keep their rows.
TEST(CommissionCeilingYear, AnUpgradedCreditNoteIsSettledWholeAtItsFirstSave)
{
    const char* bothAtZero = "(3, 'Storno', -1000, 22, 8.5, 0, 0, 0, -1220), (3, 'Reso', 1000, 22, 8.5, 0, 0, 0, 1220)";
    const struct {
        const char* what;
        std::function<void(TFatture_Provv&)> save;
        const char* contributions;
    } saves[] = {
        {"\"Conteggio Ritenuta Acconto\" ticked", [](TFatture_Provv& w) { toggleWithholding(w); }, "-85.00|85.00"},
        {"the -1 000 row confirmed unchanged", [](TFatture_Provv& w) { confirmRow(w, QStringLiteral("Storno")); }, "-85.00|85.00"},
        {"the +1 000 row confirmed unchanged", [](TFatture_Provv& w) { confirmRow(w, QStringLiteral("Reso")); }, "-85.00|85.00"},
        {"the header confirmed unchanged", [](TFatture_Provv& w) { confirmHeader(w); }, "-85.00|85.00"},
        {"a row of 100 added", [](TFatture_Provv& w) { addRow(w, QStringLiteral("Nuova"), 100); }, "-85.00|85.00|0.00"},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f(10, betasNote(bothAtZero));
        TFatture_Provv w(f.c.dm());
        ASSERT_TRUE(w.locateInvoice(3));
        ASSERT_EQ(f.value(QStringLiteral("SELECT Flg_EnasarcoDigitato FROM RigheFattura WHERE Desc_Fattura = 'Reso'")).toInt(), 1);
        c.save(w);
        EXPECT_FALSE(w.TestaFattura.isEditing());
        EXPECT_FALSE(w.RigheFattura.isEditing());
        EXPECT_EQ(noteContributions(f), QString::fromLatin1(c.contributions));
        EXPECT_EQ(f.value(QStringLiteral("SELECT Sum(Flg_EnasarcoDigitato) FROM RigheFattura WHERE IdFatt = 3")).toInt(), 0);
        EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("0.00"));
        EXPECT_EQ(f.messages(), QStringList());
        // Settled once: the next save that changes nothing moves nothing.
        f.c.db().exec(QStringLiteral("UPDATE RigheFattura SET I_Enasarco = 80 WHERE Desc_Fattura = 'Reso'"));
        w.RigheFattura.requery();
        confirmRow(w, QStringLiteral("Storno"));
        EXPECT_EQ(noteContributions(f).section(u'|', 0, 1), QStringLiteral("-85.00|80.00"));
    }

    // A later invoice took the year's room: the note stays at 0.00 and 85.00, the year at 340.00.
    {
        SCOPED_TRACE("a later invoice took the room");
        InvoiceFixture f(10, betasNote("(3, 'Storno', -1000, 22, 8.5, 0, 0, 0, -1220), (3, 'Reso', 1000, 22, 8.5, 85, 0, 0, 1220)")
                                 + betasInvoices());
        TFatture_Provv w(f.c.dm());
        ASSERT_TRUE(w.locateInvoice(3));
        toggleWithholding(w);
        EXPECT_EQ(noteContributions(f), QStringLiteral("0.00|85.00"));
        EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(printf('%.2f', I_Enasarco), '|') FROM RigheFattura WHERE IdFatt IN (2, 4)"))
                      .toString(),
                  QStringLiteral("85.00|340.00"));
        EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("340.00"));
    }

    // Kept as they are.
    const struct {
        const char* what;
        int version;
        int annoCompet;
    } kept[] = {
        {"a note of another competence year", 10, 2018},
        {"a base an earlier program took to step 11", 11, 2019},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f(c.version, betasNote(bothAtZero, c.annoCompet));
        TFatture_Provv w(f.c.dm());
        ASSERT_TRUE(w.locateInvoice(3));
        confirmRow(w, QStringLiteral("Storno"));
        EXPECT_EQ(noteContributions(f), QStringLiteral("0.00|0.00"));
        EXPECT_EQ(f.messages().filter(QStringLiteral("Enasarco")), QStringList());
    }
}

// Seeded random sequences of documents (invoices, debit and credit notes, a credit note possibly first,
// some of the competence year 2018), rows added to them, positive or negative (on credit notes too), rows
// edited and deleted, re-ratings and answers. Where every document carries the contribution at the one
// rate, nothing is typed by hand and only the newest document changes (the even seeds: each step adds a
// document or adds, edits or deletes a row of the last one, in any order, "Sì" or "No"), C is exactly
// 8.5 % of T within 0 and 5 000 after every step, to a cent per row. The odd seeds also type
// contributions, untick and tick "Conteggio Enasarco", and change earlier documents, but only where
// nothing entered after them is re-rated by the change: a step changes the newest document, or an
// invoice or debit note that holds no negative row and after which no credit note or document with a
// negative row was saved. Under that condition 0 <= C <= 8.5 % of 5 000 for 2019 and C >= 0 for 2018, to
// the cent, after every step; beyond it (a document entered before others changed) the year may leave
// its bounds, as the guide says.
TEST(CommissionCeilingYear, ContributionsStayWithinTheCeiling)
{
    const core::Money ceiling = core::Money::fromInt(425);
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 rng(seed);
        const bool plain = seed % 2 == 0;   // every document with the contribution, nothing typed, entered in turn
        const auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
        const auto amount = [&rng] { return double(10000 + rng() % 290000) / 100; };   // 100.00 to 2 999.99
        const auto answer = [&] { return chance(50) ? Answer::Yes : Answer::No; };
        Year y(5000);
        QStringList log;
        for (int stepNo = 0; stepNo < 36; ++stepNo) {
            const int pick = int(rng() % 100);
            const int count = int(y.docs().size());
            int doc = count > 0 ? int(rng() % unsigned(count)) : -1;
            if (plain && count > 0)
                doc = count - 1;   // the last document entered
            const Year::Doc* d = doc >= 0 ? &y.docs()[doc] : nullptr;
            bool laterRefund = false;
            bool last = true;
            for (const Year::Doc& other : y.docs()) {
                laterRefund = laterRefund || (d && (other.kind == 'N' || other.negative) && other.saved > d->created && &other != d);
                last = last && !(d && (other.saved > d->saved || other.created > d->created));
            }
            const bool open = d && (last || (!plain && d->kind != 'N' && !d->negative && !laterRefund));
            const int row = d && !d->rows.isEmpty() ? int(rng() % unsigned(d->rows.size())) : -1;
            const Answer reply = answer();
            const auto signedAmount = [&] { return chance(15) ? -amount() : amount(); };
            if (pick < 30 || !d) {
                const char kind = pick % 3 == 0 ? 'N' : (pick % 5 == 0 ? 'D' : 'F');
                const bool on = plain || chance(85);
                const int annoCompet = chance(15) ? 2018 : 0;
                const double a = signedAmount();
                log << QStringLiteral("%1%2 %3 %4").arg(QLatin1Char(kind)).arg(annoCompet ? QStringLiteral("/2018") : QString()).arg(on).arg(a);
                y.add(kind, on, a, reply, annoCompet);
            } else if (pick < 45) {
                if (!open)
                    continue;
                const double a = signedAmount();
                log << QStringLiteral("row %1 %2").arg(doc).arg(a);
                y.addRowTo(doc, a, reply);
            } else if (pick < 70) {
                if (row < 0 || !open)
                    continue;
                const double a = signedAmount();
                log << QStringLiteral("edit %1.%2 %3").arg(doc).arg(row).arg(a);
                y.edit(doc, a, reply, row);
            } else if (pick < 80) {
                if (row < 0 || !open)
                    continue;
                log << QStringLiteral("delete %1.%2").arg(doc).arg(row);
                y.remove(doc, row);
            } else if (pick < 90 && !plain) {
                if (!open)
                    continue;
                log << QStringLiteral("toggle %1").arg(doc);
                y.toggle(doc, reply);
            } else if (!plain) {
                const QString importo = QString::number(100 + rng() % 2900);
                const QString typed = QString::number(rng() % 300);
                log << QStringLiteral("typed %1 %2").arg(importo, typed);
                y.type('F', true, importo, typed, reply);
            } else {
                continue;
            }
            log.last() += reply == Answer::Yes ? QStringLiteral(" Sì") : QStringLiteral(" No");
            const core::Money c = *core::Money::parse(y.year());
            const core::Money earlier = *core::Money::parse(y.year(2018));
            // Each row's contribution is rounded on its own: the sum may differ from the year's due by a cent a row.
            const core::Money due = invoicing::contributionOf(std::clamp(y.base(), core::Money(), core::Money::fromInt(5000)), 8.5);
            const core::Money tolerance = core::Money::fromUnits(100) * std::int64_t(y.rows());
            const auto trace = [&]() -> std::string {
                return "seed " + std::to_string(seed) + ": C = " + y.year().toStdString() + ", T = " + y.base().toPlainString().toStdString()
                       + ", C 2018 = " + y.year(2018).toStdString() + " after " + log.join(QStringLiteral(", ")).toStdString() + "\n"
                       + y.contributions().toStdString();
            };
            ASSERT_TRUE(c >= core::Money() && c <= ceiling) << trace();
            ASSERT_TRUE(earlier >= core::Money()) << trace();
            if (plain) {
                ASSERT_TRUE(c >= due - tolerance && c <= due + tolerance) << "due " << due.toPlainString().toStdString() << ", " << trace();
            }
        }
    }
}

// Seeded random sequences of invoices, debit and credit notes of both competence years, rows of either
// sign added, edited and deleted on any document (earlier ones too, so that the year may leave its
// figure), contributions typed and "Conteggio Enasarco" ticked and unticked, each question answered at
// random. After every step a save that changes nothing on any document (a row confirmed unchanged,
// "Conteggio Ritenuta Acconto" ticked or unticked, the header confirmed unchanged) asks nothing and
// leaves every row's contribution and mark, and both years' contributions, as they were.
TEST(CommissionCeilingYear, ASaveThatChangesNothingMovesNothingOverRandomSequences)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&rng](int count) { return int(rng() % unsigned(count)); };
        const auto amount = [&rng, &pick] { return (pick(100) < 20 ? -1 : 1) * double(10000 + rng() % 290000) / 100; };
        Year y(5000);
        QStringList log;
        for (int stepNo = 0; stepNo < 24; ++stepNo) {
            const Answer answer = pick(2) == 0 ? Answer::Yes : Answer::No;
            const int count = int(y.docs().size());
            const int doc = count > 0 ? pick(count) : -1;
            const int rows = doc >= 0 ? int(y.docs()[doc].rows.size()) : 0;
            const int action = count > 0 ? pick(6) : 0;
            if (action == 0) {
                const char kind = "FFNND"[pick(5)];
                const bool on = pick(100) < 85;
                const int annoCompet = pick(100) < 15 ? 2018 : 0;
                const double a = amount();
                log << QStringLiteral("%1%2 %3 %4").arg(QLatin1Char(kind)).arg(annoCompet ? QStringLiteral("/2018") : QString()).arg(on).arg(a);
                y.add(kind, on, a, answer, annoCompet);
            } else if (action == 1) {
                const double a = amount();
                log << QStringLiteral("row %1 %2").arg(doc).arg(a);
                y.addRowTo(doc, a, answer);
            } else if (action == 2 && rows > 0) {
                const int row = pick(rows);
                const double a = amount();
                log << QStringLiteral("edit %1.%2 %3").arg(doc).arg(row).arg(a);
                y.edit(doc, a, answer, row);
            } else if (action == 3 && rows > 1) {
                const int row = pick(rows);
                log << QStringLiteral("delete %1.%2").arg(doc).arg(row);
                y.remove(doc, row);
            } else if (action == 4) {
                log << QStringLiteral("toggle %1").arg(doc);
                y.toggle(doc, answer);
            } else {
                const QString importo = QString::number(100 + rng() % 2900);
                const QString typed = QString::number(rng() % 300);
                log << QStringLiteral("typed %1 %2").arg(importo, typed);
                y.type('F', true, importo, typed, answer);
            }

            const QString contributions = y.contributions();
            const QString marks = y.marks();
            const QString year = y.year();
            const QString earlier = y.year(2018);
            const qsizetype offers = y.offers.size();
            const int target = pick(int(y.docs().size()));
            const int targetRows = int(y.docs()[target].rows.size());
            const int nothing = pick(3);
            if (nothing == 0 && targetRows > 0) {
                const int row = pick(targetRows);
                log << QStringLiteral("confirm %1.%2").arg(target).arg(row);
                y.confirm(target, row);
            } else if (nothing == 1) {
                log << QStringLiteral("withholding %1").arg(target);
                y.toggleWithholding(target);
            } else {
                log << QStringLiteral("header %1").arg(target);
                y.confirmHeader(target);
            }
            const std::string trace = "seed " + std::to_string(seed) + " after " + log.join(QStringLiteral(", ")).toStdString();
            ASSERT_FALSE(y.w->TestaFattura.isEditing()) << trace;
            ASSERT_FALSE(y.w->RigheFattura.isEditing()) << trace;
            ASSERT_EQ(y.contributions(), contributions) << trace;
            ASSERT_EQ(y.marks(), marks) << trace;
            ASSERT_EQ(y.year(), year) << trace;
            ASSERT_EQ(y.year(2018), earlier) << trace;
            ASSERT_EQ(y.offers.size(), offers) << trace;
        }
    }
}

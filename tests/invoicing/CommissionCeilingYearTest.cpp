// A principal's year of contributions through the commission-invoice window: whatever the invoices,
// debit and credit notes, edits, re-ratings and answers, the year's contributions C stay within 0 and
// rate x M (8.5 % of the ceiling).

#include "CommissionWindowDriver.h"
#include "core/Money.h"

#include <QtCore/QRegularExpression>
#include <functional>
#include <random>
#include <vector>

using testing_support::InvoiceFixture;
using namespace testing_support::commission_window;
using Answer = platform::MessageAnswer;

namespace {

// Beta's year 2019 (no document yet) with the ceiling `massimale` at 8.5 %; each document holds one row,
// entered, edited and re-rated through the window, each question of the ceiling answered as told.
class Year {
public:
    explicit Year(int massimale)
    {
        f.c.db().exec(QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = ?, Perc_Enasarco = 8.5"), {massimale});
        w = std::make_unique<TFatture_Provv>(f.c.dm());
    }

    // A new document of `kind` ("F", "N", "D") with one row of `amount`; its index.
    int add(char kind, bool enasarco, double amount, Answer answer = Answer::No)
    {
        const QString description = QStringLiteral("Riga ") + QString::number(docs_.size() + 1);
        step(answer, [&] {
            newDocument(*w, QStringLiteral("Beta Srl"), caption(kind), enasarco);
            addRow(*w, description, amount);
        });
        docs_.push_back({w->TestaFattura.field(QStringLiteral("IdFatt")).value(), kind, enasarco, description, ++saves_, saves_});
        return int(docs_.size()) - 1;
    }

    // A new document of `kind` whose one row is typed into the grid: its amount and, when given, its
    // contribution.
    void type(char kind, bool enasarco, const QString& amount, const QString& contribution = {}, Answer answer = Answer::No)
    {
        const QString description = QStringLiteral("Riga ") + QString::number(docs_.size() + 1);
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
        docs_.push_back({w->TestaFattura.field(QStringLiteral("IdFatt")).value(), kind, enasarco, description, ++saves_, saves_});
    }

    // The row of document `doc` edited to `amount`.
    void edit(int doc, double amount, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] { editRow(*w, docs_[doc].description, amount); });
        docs_[doc].saved = ++saves_;
    }

    // "Conteggio Enasarco" of document `doc` ticked or unticked: its row re-rated.
    void toggle(int doc, Answer answer = Answer::No)
    {
        ASSERT_TRUE(w->locateInvoice(docs_[doc].id));
        step(answer, [&] { toggleEnasarco(*w); });
        docs_[doc].enasarco = !docs_[doc].enasarco;
        docs_[doc].saved = ++saves_;
    }

    QString contributions()
    {
        QStringList all;
        for (const Doc& d : docs_)
            all << f.value(QStringLiteral("SELECT printf('%.2f', I_Enasarco) FROM RigheFattura WHERE Desc_Fattura = ?"), {d.description}).toString();
        return all.join(u'|');
    }
    core::Money amount(int doc)
    {
        return core::Money::fromDb(f.value(QStringLiteral("SELECT Importo FROM RigheFattura WHERE Desc_Fattura = ?"), {docs_[doc].description}));
    }
    QString year() { return yearContributions(f, 102, 2019); }

    struct Doc {
        QVariant id;
        char kind;
        bool enasarco;
        QString description;
        int created;   // when it was first saved
        int saved;     // when it was last saved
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

} // namespace

// The worked cases: a credit note refunds no more than the year holds; an invoice finds no room where
// the year's contributions already reach rate x M, for a new, an edited and a re-rated row and either
// answer; an invoice raised keeps at least what it charged; an earlier document changed afterwards
// re-rates none after it, and the next invoice then takes nothing while the contributions stand above
// rate x M.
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
        {"an invoice raised after a later one passed the ceiling keeps what it charged", 5000,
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
    };
    expectYears(cases);
}

// Seeded random sequences of new invoices, debit and credit notes (with and without the contribution),
// amount edits, re-ratings and answers: after every step 0 <= C <= 8.5 % of 5 000, to the cent. Within
// the limits where nothing is re-rated after a document changed late: a credit note is changed only
// while no document was saved (or saved again) after it, an invoice or debit note is neither lowered
// nor unticked once a credit note was saved after it was entered.
TEST(CommissionCeilingYear, ContributionsStayWithinTheCeiling)
{
    const core::Money ceiling = core::Money::fromInt(425);
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 rng(seed);
        const auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
        const auto amount = [&rng] { return double(10000 + rng() % 290000) / 100; };   // 100.00 to 2 999.99
        const auto answer = [&] { return chance(50) ? Answer::Yes : Answer::No; };
        Year y(5000);
        QStringList log;
        for (int stepNo = 0; stepNo < 30; ++stepNo) {
            const int pick = int(rng() % 100);
            const int count = int(y.docs().size());
            const int doc = count > 0 ? int(rng() % unsigned(count)) : -1;
            bool laterCredit = false;
            bool last = true;
            for (const Year::Doc& other : y.docs()) {
                laterCredit = laterCredit || (doc >= 0 && other.kind == 'N' && other.saved > y.docs()[doc].created);
                last = last && !(doc >= 0 && other.saved > y.docs()[doc].saved);
            }
            const Answer reply = answer();
            if (pick < 30 || doc < 0) {
                const bool on = chance(85);
                const double a = amount();
                log << QStringLiteral("F %1 %2").arg(on).arg(a);
                y.add('F', on, a, reply);
            } else if (pick < 40) {
                const double a = amount();
                log << QStringLiteral("D %1").arg(a);
                y.add('D', true, a, reply);
            } else if (pick < 60) {
                const bool on = chance(85);
                const double a = amount();
                log << QStringLiteral("N %1 %2").arg(on).arg(a);
                y.add('N', on, a, reply);
            } else if (pick < 80) {
                const Year::Doc& d = y.docs()[doc];
                double a = amount();
                if (d.kind == 'N' && !last)
                    continue;
                if (d.kind != 'N' && laterCredit)
                    a = y.amount(doc).toDouble() + a;   // raised only
                log << QStringLiteral("edit %1 %2").arg(doc).arg(a);
                y.edit(doc, a, reply);
            } else {
                const Year::Doc& d = y.docs()[doc];
                if ((d.kind == 'N' && !last) || (d.kind != 'N' && d.enasarco && laterCredit))
                    continue;
                log << QStringLiteral("toggle %1").arg(doc);
                y.toggle(doc, reply);
            }
            const core::Money c = *core::Money::parse(y.year());
            log.last() += reply == Answer::Yes ? QStringLiteral(" Sì") : QStringLiteral(" No");
            ASSERT_TRUE(c >= core::Money() && c <= ceiling)
                << "seed " << seed << ": C = " << y.year().toStdString() << " after " << log.join(QStringLiteral(", ")).toStdString()
                << "\n" << y.contributions().toStdString();
        }
    }
}

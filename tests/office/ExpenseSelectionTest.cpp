/*
 * Tests how the expense list and the mileage list choose their notes. Each filter becomes a
 * BoundQuery, which is run on seven fixed notes; the ids it returns are compared in the order it
 * returns them. It also tests the refusals of a filter in their order and the titles of the lists.
 */
#include "common/TestDatabase.h"
#include "db/Statement.h"
#include "office/ExpenseSelection.h"

#include <gtest/gtest.h>

using namespace office;

namespace {

// Notes 1..7: day, holder, cost type, reimbursable, reimbursed, party, kilometres.
struct NotesFixture {
    // Note 6 lies in 2020, outside every period used here. Note 5 has no cost type, note 7 no
    // holder, note 3 no distance and note 2 zero km; note 4's holder differs from "Rossi" only by
    // case.
    NotesFixture()
    {
        t->execScript(QStringLiteral(
            "INSERT INTO TipoCostiSpese (IdTipoCosto, TipoCosto) VALUES (1, 'Carburante'), (2, 'Pranzi');"
            "INSERT INTO SogPertinenze (IdPertin, Pertinenze) VALUES (1, 'Ditta Alfa'), (2, 'Ditta Beta');"
            "INSERT INTO NotaSpese (IdNotaSpesa, DataSpesa, Intestatario, IdTipoCosto, ValSpesa, Flg_Rimborsabile, "
            "Flg_Rimborsato, IdPertin, Distanza) VALUES "
            "(1, '2019-01-01', 'Rossi', 1, 10, 'N', 'N', NULL, 120),"
            "(2, '2019-03-15', 'O''Brien \"Jr\"', 2, 20, 'S', 'N', 1, 0),"
            "(3, '2019-03-15', 'Rossi', 1, 30, 'S', 'S', 2, NULL),"
            "(4, '2019-06-30', 'rossi', 2, 40, 'S', 'S', 1, 50),"
            "(5, '2019-12-31', 'Verdi', NULL, 50, 'N', 'S', 1, 10),"
            "(6, '2020-01-01', 'Rossi', 1, 60, 'N', 'N', NULL, 10),"
            "(7, '2019-02-01', NULL, 1, 70, 'N', 'N', NULL, 5)"));
    }

    // Collects the first column of each returned row, in the query's order.
    QList<qlonglong> ids(const BoundQuery& q)
    {
        QList<qlonglong> result;
        t->forEach(q.sql, q.params, [&result](const db::Statement& st) {
            result << st.value(0).toLongLong();
            return true;
        });
        return result;
    }

    testing_support::TestDatabase t;
};

// A choice that is made and names `key`; {true, {}} is made with no key, which the refusals test.
SingleChoice single(const QVariant& key)
{
    return {true, key};
}

const QDate kJan1(2019, 1, 1);
const QDate kDec31(2019, 12, 31);

} // namespace

// Each choice of the expense list narrows the notes as the dialog promises; values are bound, never pasted.
TEST(ExpenseSelection, ExpenseListFilters)
{
    struct Case {
        const char* name;
        ExpenseListFilter filter;
        QList<qlonglong> ids;
    };
    // The whole of 2019; `with` copies this filter and changes one part of it.
    ExpenseListFilter all{kJan1, kDec31};
    const auto with = [&all](auto change) -> ExpenseListFilter {
        ExpenseListFilter f = all;
        change(f);
        return f;
    };
    // Notes on the same day, 2 and 3, come in id order. "Reimbursed" counts only with
    // "reimbursable": with No, note 5 is listed although it is reimbursed.
    const std::vector<Case> cases{
        {"the whole year, by day", all, {1, 7, 2, 3, 4, 5}},
        {"one day", with([](ExpenseListFilter& f) { f.start = f.end = QDate(2019, 3, 15); }), {2, 3}},
        {"not reimbursable", with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::No; }), {1, 7, 5}},
        {"reimbursable", with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::Yes; }), {2, 3, 4}},
        {"reimbursable, not reimbursed",
         with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::Yes; f.reimbursed = Reimbursed::No; }), {2}},
        {"reimbursable and reimbursed",
         with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::Yes; f.reimbursed = Reimbursed::Yes; }), {3, 4}},
        {"'reimbursed' is ignored unless reimbursable",
         with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::No; f.reimbursed = Reimbursed::Yes; }), {1, 7, 5}},
        {"a party chosen earlier still filters the non-reimbursable",
         with([](ExpenseListFilter& f) { f.reimbursable = Reimbursable::No; f.party = single(1); }), {5}},
        {"one party", with([](ExpenseListFilter& f) { f.party = single(1); }), {2, 4, 5}},
        {"one cost type", with([](ExpenseListFilter& f) { f.costType = single(2); }), {2, 4}},
        {"cost type and party",
         with([](ExpenseListFilter& f) { f.costType = single(1); f.party = single(2); }), {3}},
    };
    NotesFixture f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const BoundQuery q = expenseListQuery(k.filter);
        EXPECT_EQ(f.ids(q), k.ids);
        // The year never appears in the SQL, so the dates are bound parameters.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("2019"))) << q.sql.toStdString();
    }
}

// The mileage list: notes with kilometres or with none at all, of one holder (exactly that text, quotes
// and all) or party, reimbursed or not; the reimbursable flag does not count.
TEST(ExpenseSelection, MileageListFilters)
{
    // An empty holder means no choice, while an empty string asks for the notes with a NULL
    // holder. "Rossi" also finds note 4's "rossi". The reimbursable flag is ignored: note 5 is not
    // reimbursable but is listed as reimbursed.
    struct Case {
        const char* name;
        std::optional<QString> holder;
        Reimbursed reimbursed;
        SingleChoice party;
        QList<qlonglong> ids;
    };
    // Note 2 (the quoted holder) has 3 km here.
    const std::vector<Case> cases{
        {"every note with kilometres or none", std::nullopt, Reimbursed::All, {}, {1, 7, 2, 3, 4, 5}},
        {"one holder (the database compares without case)", QStringLiteral("Rossi"), Reimbursed::All, {}, {1, 3, 4}},
        {"a holder with quotes", QStringLiteral("O'Brien \"Jr\""), Reimbursed::All, {}, {2}},
        {"the notes without holder", QString(), Reimbursed::All, {}, {7}},
        {"not reimbursed", std::nullopt, Reimbursed::No, {}, {1, 7, 2}},
        {"reimbursed, one party", std::nullopt, Reimbursed::Yes, single(1), {4, 5}},
    };
    NotesFixture f;
    // Note 2 gets 3 km so that its quoted holder can be found; note 3's NULL distance is still
    // listed.
    f.t->exec(QStringLiteral("UPDATE NotaSpese SET Distanza = 3 WHERE IdNotaSpesa = 2"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(f.ids(mileageListQuery({kJan1, kDec31, k.holder, k.reimbursed, k.party})), k.ids);
    }
    // A note with 0 km is not listed.
    f.t->exec(QStringLiteral("UPDATE NotaSpese SET Distanza = 0 WHERE IdNotaSpesa = 2"));
    EXPECT_EQ(f.ids(mileageListQuery({kJan1, kDec31})), (QList<qlonglong>{1, 7, 3, 4, 5}));
    // The holders come sorted and distinct, with the NULL holder as an empty string first, and
    // "Rossi" and "rossi" appear only as "Rossi".
    EXPECT_EQ(noteHolders(f.t.db()), (QStringList{QString(), QStringLiteral("O'Brien \"Jr\""), QStringLiteral("Rossi"),
                                                  QStringLiteral("Verdi")}));
}

// The checks come in order: the period, the party, the cost type; and the titles name the kind of list.
TEST(ExpenseSelection, RefusalsInOrderAndTitles)
{
    // The end is before the start; the period is refused first, even though the party and the cost
    // type are chosen without a key.
    ExpenseListFilter f{QDate(2019, 2, 1), QDate(2019, 1, 31)};
    f.party = {true, {}};
    f.costType = {true, {}};
    EXPECT_EQ(expenseListRefusal(f), QStringLiteral("Periodo selezionato non valido."));
    // A one-day period is valid, so the party is checked next.
    f.end = f.start;
    EXPECT_EQ(expenseListRefusal(f), QStringLiteral("Selezionare soggetto di pertinenza."));
    f.party.key = 1;
    EXPECT_EQ(expenseListRefusal(f), QStringLiteral("Selezionare tipo costo."));
    f.costType.key = 2;
    EXPECT_EQ(expenseListRefusal(f), QString());

    // The mileage list checks only the period and the party; it has no cost type.
    MileageListFilter m{QDate(2019, 2, 1), QDate(2019, 1, 31)};
    m.party = {true, {}};
    EXPECT_EQ(mileageListRefusal(m), QStringLiteral("Periodo selezionato non valido."));
    m.start = m.end;
    EXPECT_EQ(mileageListRefusal(m), QStringLiteral("Selezionare soggetto di pertinenza."));

    // The title names the kind of list and the period in dd/MM/yyyy.
    ExpenseListFilter t{kJan1, kDec31};
    EXPECT_EQ(expenseListTitle(t), QStringLiteral("Lista spese periodo dal 01/01/2019 al 31/12/2019"));
    t.reimbursable = Reimbursable::No;
    EXPECT_EQ(expenseListTitle(t), QStringLiteral("Lista spese non rimborsabili periodo dal 01/01/2019 al 31/12/2019"));
    t.reimbursable = Reimbursable::Yes;
    EXPECT_EQ(expenseListTitle(t), QStringLiteral("Lista spese rimborsabili periodo dal 01/01/2019 al 31/12/2019"));
    MileageListFilter r{kJan1, kDec31};
    EXPECT_EQ(mileageListTitle(r), QStringLiteral("Lista rimborsi chilometrici periodo dal 01/01/2019 al 31/12/2019"));
    r.reimbursed = Reimbursed::No;
    EXPECT_EQ(mileageListTitle(r), QStringLiteral("Lista rimborsi chilometrici non rimborsati periodo dal 01/01/2019 al 31/12/2019"));
    r.reimbursed = Reimbursed::Yes;
    EXPECT_EQ(mileageListTitle(r), QStringLiteral("Lista rimborsi chilometrici rimborsati periodo dal 01/01/2019 al 31/12/2019"));
}

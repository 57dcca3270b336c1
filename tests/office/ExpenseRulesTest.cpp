/*
 * Tests the rules of an expense note: the two amounts derived from it, the defaults of a new note,
 * the range check on the deductible percentage, the reimbursement boxes and the messages of a
 * refused save. The derived amounts are checked as plain functions, and the rest on a NotaSpese
 * dataset in a test database.
 */
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "office/ExpenseRules.h"

#include <gtest/gtest.h>

using core::Money;
using namespace office;

namespace {

// Builds a Money from a literal amount; the text must be one that Money::parse accepts.
Money money(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

// The two derived amounts of a note, rounded to the cent half away from zero.
TEST(ExpenseRules, DeductibleAndMileageAmounts)
{
    struct Deductible {
        const char* amount;
        double percent;
        const char* expected;
    };
    // The deductible amount is amount × percent / 100 rounded to the cent. For example 99.99 ×
    // 33.33% = 33.326667 gives 33.33, and 1234.56 × 12.5% = 154.32 exactly.
    for (const Deductible& k : std::vector<Deductible>{{"200", 40, "80.00"},
                                                      {"200", 100, "200.00"},
                                                      {"200", 0, "0.00"},
                                                      {"0.05", 50, "0.03"},      // 0.025: half a cent rounds up
                                                      {"-0.05", 50, "-0.03"},    // and away from zero below it
                                                      {"99.99", 33.33, "33.33"},
                                                      {"1234.56", 12.5, "154.32"}}) {
        SCOPED_TRACE(k.amount);
        EXPECT_EQ(deductibleAmount(money(k.amount), k.percent), money(k.expected)) << k.percent;
    }

    struct Mileage {
        QVariant km;
        const char* rate;
        const char* extra;
        std::optional<Money> expected;
    };
    // The amount is km × (rate + extra): 120 × 0.35 = 42.00. 12.5 × 0.3333 = 4.16625 rounds to
    // 4.17, and 1 × 0.005 rounds half up to 0.01. A null distance gives no amount, while 0 km
    // gives 0.
    for (const Mileage& k : std::vector<Mileage>{{120.0, "0.30", "0.05", money("42.00")},
                                                {0.0, "0.30", "0.05", money("0")},
                                                {QVariant(), "0.30", "0.05", std::nullopt},   // no distance: no amount
                                                {12.5, "0.3333", "0", money("4.17")},         // 4.16625
                                                {1, "0.005", "0", money("0.01")}}) {
        SCOPED_TRACE(k.km.toString().toStdString());
        EXPECT_EQ(mileageAmount(k.km, money(k.rate), money(k.extra)), k.expected);
    }
}

// A new note, the range of the deductible percentage, and the reimbursement boxes on a saved note.
TEST(ExpenseRules, NewNoteChecksAndReimbursement)
{
    testing_support::TestDatabase t;
    db::Dataset note(t.db());
    note.setTable(QStringLiteral("NotaSpese"));
    note.open();
    note.append();
    // The date is passed in, so the defaults do not depend on today.
    applyNewNoteDefaults(note, QDate(2019, 9, 12));
    EXPECT_EQ(note.field(QStringLiteral("DataSpesa")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(note.field(QStringLiteral("Deducib")).asDouble(), 100);
    // These fields start at 0, not null.
    for (const char* zero : {"ValSpesa", "Distanza", "CostoKM", "ExtraKM"}) {
        EXPECT_FALSE(note.field(QString::fromLatin1(zero)).isNull()) << zero;
        EXPECT_EQ(note.field(QString::fromLatin1(zero)).asDouble(), 0) << zero;
    }
    EXPECT_EQ(note.field(QStringLiteral("Flg_Rimborsabile")).asString(), QStringLiteral("N"));
    EXPECT_EQ(note.field(QStringLiteral("Flg_Rimborsato")).asString(), QStringLiteral("N"));
    // With the defaults the deductible amount is the whole amount.
    note.field(QStringLiteral("ValSpesa")).setValue(57.3);
    EXPECT_EQ(deductibleAmount(note.field(QStringLiteral("ValSpesa")).asMoney(), note.field(QStringLiteral("Deducib")).asDouble()),
              money("57.30"));

    // Both bounds are inclusive: 0 and 100 pass, and anything just outside them is refused.
    for (double percent : {-0.01, 100.01, 250.0}) {
        note.field(QStringLiteral("Deducib")).setValue(percent);
        EXPECT_FALSE(checkNoteBeforePost(note).isEmpty()) << percent;
    }
    note.field(QStringLiteral("Deducib")).setValue(-5);
    // The refused value is shown with a comma and two decimals.
    EXPECT_EQ(checkNoteBeforePost(note), QStringLiteral("Il valore -5,00 del campo \"Deducibilità %\" non è compreso tra 0 e 100."));
    for (double percent : {0.0, 40.0, 100.0}) {
        note.field(QStringLiteral("Deducib")).setValue(percent);
        EXPECT_EQ(checkNoteBeforePost(note), QString()) << percent;
    }

    // The warning only while editing a ticked box on a note still deductible.
    const QString warning = QStringLiteral("La spesa è rimborsabile controlla la deducibilità.");
    // Only when both flags are true and the percentage is not 0 is there a warning; turning off
    // either flag, or a 0% note, gives none.
    EXPECT_EQ(reimbursableWarning(true, true, 100), warning);
    EXPECT_EQ(reimbursableWarning(true, true, 0), QString());
    EXPECT_EQ(reimbursableWarning(true, false, 100), QString());
    EXPECT_EQ(reimbursableWarning(false, true, 100), QString());

    note.field(QStringLiteral("Flg_Rimborsabile")).setValue(QStringLiteral("S"));
    note.field(QStringLiteral("Flg_Rimborsato")).setValue(QStringLiteral("S"));
    note.field(QStringLiteral("IdPertin")).setValue(3);
    note.field(QStringLiteral("DataRimborso")).setValue(QDate(2019, 10, 1));
    // Clearing "reimbursed" drops only the reimbursement date and keeps the party. Clearing
    // "reimbursable" also sets "reimbursed" back to N and empties the party.
    clearReimbursed(note);
    EXPECT_TRUE(note.field(QStringLiteral("DataRimborso")).isNull());
    EXPECT_EQ(note.field(QStringLiteral("IdPertin")).asInteger(), 3);
    note.field(QStringLiteral("DataRimborso")).setValue(QDate(2019, 10, 1));
    clearReimbursable(note);
    EXPECT_EQ(note.field(QStringLiteral("Flg_Rimborsato")).asString(), QStringLiteral("N"));
    EXPECT_TRUE(note.field(QStringLiteral("IdPertin")).isNull());
    EXPECT_TRUE(note.field(QStringLiteral("DataRimborso")).isNull());
    ASSERT_TRUE(note.post());

    // A note being browsed is left alone.
    clearReimbursable(note);
    EXPECT_FALSE(note.isEditing());
}

// The message of a refused save tells the real cause where there is one.
TEST(ExpenseRules, PostErrorMessages)
{
    // Too-long text and a busy database each get their own message. Any other error gets a fixed
    // text that does not repeat the driver's message.
    EXPECT_EQ(notePostErrorMessage(db::TextTooLongError(QStringLiteral("DesCosto"), 120, 130)),
              QStringLiteral("Il campo \"DesCosto\" accetta al massimo 120 caratteri (ne contiene 130)."));
    EXPECT_EQ(notePostErrorMessage(db::BusyError(QStringLiteral("database is locked"))),
              QStringLiteral("L'archivio è in uso da un altro programma: riprovare tra qualche istante."));
    const QString other = notePostErrorMessage(db::Error(QStringLiteral("disk I/O error")));
    EXPECT_TRUE(other.startsWith(QStringLiteral("Impossibile registrare la nota spesa."))) << other.toStdString();
    EXPECT_FALSE(other.contains(QStringLiteral("disk")));
}

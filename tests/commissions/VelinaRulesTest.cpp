#include "VelinaFixture.h"
#include "commissions/VelinaCommission.h"
#include "commissions/VelinaRules.h"
#include "db/Errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using commissions::HeaderFields;
using testing_support::VelinaFixture;

// The header checks in their order, then the number: refused for the same principal in the same
// calendar year, accepted for another principal or another year, and not checked again on an edited
// header (the database's own key still refuses that one, reported as a duplicate).
TEST(VelinaRules, HeaderChecksAndDuplicateNumber)
{
    VelinaFixture f;
    db::Database& db = f.c.db();
    const QVariant date(QDate(2019, 8, 1));
    struct Case {
        HeaderFields header;
        bool isNew;
        const char* refusal;
    };
    const Case cases[] = {
        {{QVariant(), QVariant(), QVariant(), QVariant()}, true, "Mancano i dati della ditta."},
        {{0, 201, QStringLiteral("7"), date}, true, "Mancano i dati della ditta."},
        {{101, QVariant(), QStringLiteral("7"), date}, true, "Mancano i dati del cliente."},
        {{101, 201, QVariant(), date}, true, "Manca il numero documento."},
        {{101, 201, QStringLiteral("7"), QVariant()}, true, "Manca la data documento."},
        {{101, 201, QStringLiteral("100"), date}, true, "Numero Velina già utilizzato nell'anno in corso."},
        {{101, 201, QStringLiteral("100"), QVariant(QDate(2018, 8, 1))}, true, ""},
        {{102, 201, QStringLiteral("100"), date}, true, ""},
        {{101, 201, QStringLiteral("100"), date}, false, ""},
        {{101, 201, QStringLiteral("7"), date}, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commissions::headerRefusal(db, c.header, c.isNew), QString::fromUtf8(c.refusal)) << c.refusal;

    try {
        db.exec(QStringLiteral("UPDATE TestaVeline SET NumVelina = '100' WHERE IdVelina = 4"));
        FAIL() << "the database took a second number 100 of Alfa in 2019";
    } catch (const db::Error& e) {
        EXPECT_EQ(commissions::headerPostErrorMessage(e), QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    }
    // Any other failure says what it is.
    const QString other = commissions::headerPostErrorMessage(db::Error(QStringLiteral("disk I/O error"), SQLITE_IOERR));
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    EXPECT_FALSE(other.contains(QStringLiteral("disk I/O")));
}

// The question whether the velina is paid: every amount paid to the cent and the velina not marked
// paid yet. A velina without rows totals zero.
TEST(VelinaRules, AllPaidQuestion)
{
    VelinaFixture f;
    db::Database& db = f.c.db();
    EXPECT_TRUE(commissions::asksAllPaid(commissions::velinaTotals(db, 2), false));
    EXPECT_FALSE(commissions::asksAllPaid(commissions::velinaTotals(db, 2), true));
    EXPECT_FALSE(commissions::asksAllPaid(commissions::velinaTotals(db, 1), false));

    db.exec(QStringLiteral("UPDATE RigheVelina SET ImpVelTot = 118.3303, ImpVelSaldato = 118.33 WHERE IdVelina = 1"));
    EXPECT_TRUE(commissions::asksAllPaid(commissions::velinaTotals(db, 1), false));
    db.exec(QStringLiteral("UPDATE RigheVelina SET ImpVelSaldato = 118.32 WHERE IdVelina = 1"));
    EXPECT_FALSE(commissions::asksAllPaid(commissions::velinaTotals(db, 1), false));

    const commissions::VelinaTotals none = commissions::velinaTotals(db, 4);
    EXPECT_TRUE(none.impVelTot.isZero() && none.provvVel.isZero() && none.impVelSaldato.isZero());
}

// The sub-agent of a velina with rows stays: another sub-agent, or none for one that has one, is
// refused; the same one (in any case) and veline without rows are not.
TEST(VelinaRules, SubAgentGuard)
{
    VelinaFixture f;
    db::Database& db = f.c.db();
    EXPECT_TRUE(commissions::subAgentChangeRefused(db, 1, QStringLiteral("SG1")));
    EXPECT_FALSE(commissions::subAgentChangeRefused(db, 1, QVariant()));
    EXPECT_FALSE(commissions::subAgentChangeRefused(db, 1, QStringLiteral("--")));
    EXPECT_TRUE(commissions::subAgentChangeRefused(db, 2, QStringLiteral("SG2")));
    EXPECT_TRUE(commissions::subAgentChangeRefused(db, 2, QVariant()));
    EXPECT_FALSE(commissions::subAgentChangeRefused(db, 2, QStringLiteral("sg1")));
    EXPECT_FALSE(commissions::subAgentChangeRefused(db, 4, QStringLiteral("SG1")));
}

// The rates of a velina: the principal's, and the sub-agent's only for the exact pair of principal
// and code.
TEST(VelinaRules, CommissionRatesLookup)
{
    VelinaFixture f;
    db::Database& db = f.c.db();
    const commissions::CommissionRates linked = commissions::commissionRates(db, 101, QStringLiteral("SG1"));
    EXPECT_EQ(linked.principal, 5);
    ASSERT_TRUE(linked.linked());
    EXPECT_EQ(*linked.subAgent, 3);
    const commissions::CommissionRates otherPrincipal = commissions::commissionRates(db, 102, QStringLiteral("SG1"));
    EXPECT_TRUE(otherPrincipal.hasSubAgent);
    EXPECT_FALSE(otherPrincipal.linked());
    const commissions::CommissionRates none = commissions::commissionRates(db, 101, QStringLiteral(" "));
    EXPECT_FALSE(none.hasSubAgent);
    EXPECT_FALSE(none.linked());
}

// Deleting a header takes its rows with it.
TEST(VelinaRules, RowsGoWithTheirHeader)
{
    VelinaFixture f;
    f.c.db().exec(QStringLiteral("DELETE FROM TestaVeline WHERE IdVelina = 2"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheVelina WHERE IdVelina = 2")).toInt(), 0);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheVelina")).toInt(), 2);
}

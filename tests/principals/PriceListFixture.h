#pragma once
// Two principals with a few articles that show every way a printed price is made: discounts in cascade,
// an offer running until today with the pack multiplier, an offer without its end date, list 2 prices,
// three seasons (one only on the other principal). The clock stands at 12 September 2019.

#include "common/TestContext.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalRules.h"

#include <gtest/gtest.h>

namespace principals_test {

class PriceListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.connected();
        alfa = principals::createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("A1")},
                                                    {QStringLiteral("RagioneSociale"), QStringLiteral("Alfa Srl")},
                                                    {QStringLiteral("Prov"), QStringLiteral("BO")},
                                                    {QStringLiteral("Budget_Anno"), 12000}});
        beta = principals::createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("B1")},
                                                    {QStringLiteral("RagioneSociale"), QStringLiteral("Beta Spa")},
                                                    {QStringLiteral("Prov"), QStringLiteral("MI")}});
        article(alfa, {{"CodiceArticolo", "C300"}, {"DesArticolo", "Offerta senza fine"}, {"PrezzoUnitario", 10},
                       {"PrezzoOfferta", 5}, {"IniOfferta", "2019-09-01"}, {"Stagione", "Estate 2019"}, {"Accisa", 0.25}});
        article(alfa, {{"CodiceArticolo", "A100"}, {"DesArticolo", "Camicia di lino"}, {"PrezzoUnitario", 100}, {"Sconto1", 10},
                       {"Sconto2", 5}, {"Sconto3", 0}, {"Sconto4", 0}, {"AliquotaIVA", 22}, {"Prz_L2", 80}, {"Sc1_L2", 20},
                       {"Stagione", "Estate 2019"}});
        article(alfa, {{"CodiceArticolo", "B200"}, {"DesArticolo", "Calze in confezione"}, {"PrezzoUnitario", 2}, {"Prz_L2", 3},
                       {"FlagMoltiplicatore", "S"}, {"QtaConfezione", 6}, {"PrezzoOfferta", 1.5}, {"IniOfferta", "2019-09-01"},
                       {"FinOfferta", "2019-09-12"}, {"Stagione", "Inverno 2019"}});
        article(beta, {{"CodiceArticolo", "Z900"}, {"DesArticolo", "Ombrello"}, {"PrezzoUnitario", 7}, {"Stagione", "Primavera 2020"}});
    }

    void article(qint64 idMand, std::initializer_list<std::pair<const char*, QVariant>> fields)
    {
        QVariantHash values{{QStringLiteral("UM"), QStringLiteral("PZ")}};
        for (const auto& [name, value] : fields)
            values.insert(QString::fromUtf8(name), value);
        principals::insertArticle(c.db(), idMand, values);
    }

    testing_support::TestContext c;
    qint64 alfa = 0;
    qint64 beta = 0;
};

} // namespace principals_test

/*
 * Builds the shared test data: a connected context with two article categories and one principal
 * that uses seasons. That principal has five articles spread over the two categories and two
 * seasons. Each article has the same price in the base list and in lists 1 to 4. One article has
 * an empty price, to show that empty prices stay empty. The helpers read one stored field of an
 * article and make the database refuse every update of a given code.
 */
#pragma once
// A principal with sizes and colours (seasons) and a few articles over two categories, one of them
// with an apostrophe, for the bulk changes and the price-list copy.

#include "common/TestContext.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalRules.h"

#include <QtCore/QVariantHash>
#include <gtest/gtest.h>

namespace bulk_tests {

// The apostrophe tests that category values are quoted or bound correctly.
inline const QString kCucina = QStringLiteral("Cucina d'autore");
inline const QString kCasa = QStringLiteral("Casa");
inline const QString kPE = QStringLiteral("PE 2019");
inline const QString kAI = QStringLiteral("AI 2019");

class BulkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called before any insert, since every later step uses c.db().
        c.connected();
        for (const QString& category : {kCucina, kCasa})
            c.db().exec(QStringLiteral("INSERT INTO CategorieArt (Categoria) VALUES (?)"), {category});
        // The new principal's id goes into moda, which the helpers use when idMand is 0.
        // Flg_TaglieColori "S" gives the dialogs their season filter.
        moda = principals::createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("M1")},
                                                    {QStringLiteral("RagioneSociale"), QStringLiteral("Moda Srl")},
                                                    {QStringLiteral("Prov"), QStringLiteral("MI")},
                                                    {QStringLiteral("ProvvDittaAgente"), 8},
                                                    {QStringLiteral("Flg_TaglieColori"), QStringLiteral("S")}});
        // Code, season, category, price of every list, VAT.
        add(QStringLiteral("A001"), kPE, kCucina, 12.3456, 22);
        add(QStringLiteral("A001"), kAI, kCucina, 10, 22);
        add(QStringLiteral("A002"), kPE, kCasa, 3, 10);
        // A null price: the empty-price case for every list.
        add(QStringLiteral("A003"), kAI, kCasa, QVariant(), 22);
        add(QStringLiteral("A004"), kAI, kCucina, 20, 10);
    }

    qint64 add(const QString& code, const QString& season, const QString& category, const QVariant& price, double vat,
               qint64 idMand = 0)
    {
        // A value of 0 for idMand means the fixture's principal.
        QVariantHash fields{{QStringLiteral("CodiceArticolo"), code},
                            {QStringLiteral("DesArticolo"), QString(QStringLiteral("Articolo ") + code)},
                            {QStringLiteral("UM"), QStringLiteral("PZ")},
                            {QStringLiteral("Stagione"), season},
                            {QStringLiteral("Categoria"), category},
                            {QStringLiteral("AliquotaIVA"), vat}};
        // The same price goes into the base list and lists 1 to 4.
        for (const char* f : {"PrezzoUnitario", "Prz_L1", "Prz_L2", "Prz_L3", "Prz_L4"})
            fields.insert(QString::fromLatin1(f), price);
        return principals::insertArticle(c.db(), idMand ? idMand : moda, fields);
    }

    QVariant value(const QString& code, const QString& season, const char* field, qint64 idMand = 0)
    {
        // The field name is put into the SQL text, so it must be a column name. Principal, code
        // and season are bound values.
        return c.db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field)
                                 + QStringLiteral(" FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"),
                             {idMand ? idMand : moda, code, season});
    }

    // Refuses every change of the article with this code.
    void failOnUpdate(const QString& code)
    {
        // The trigger compares the stored code exactly. RAISE(ABORT) ends the update with the
        // message "articolo bloccato", which the tests look for.
        c.db().exec(QStringLiteral("CREATE TRIGGER NoChange BEFORE UPDATE ON Articoli WHEN OLD.CodiceArticolo = '%1' "
                                   "BEGIN SELECT RAISE(ABORT, 'articolo bloccato'); END")
                        .arg(code));
    }

    // Owns the database connection and the fakes for message boxes and windows.
    testing_support::TestContext c;
    // Stays 0 until SetUp creates the principal.
    qint64 moda = 0;
};

} // namespace bulk_tests

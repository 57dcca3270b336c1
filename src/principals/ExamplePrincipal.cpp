/*
 * Creates a sample principal with four articles in a single transaction and returns its id. It
 * returns 0 when a principal with code ESEMPIO already exists. It first makes sure the unit PZ
 * exists, then creates the principal through createPrincipal, then stores each article with its
 * prices, three discounts, pack size and multiplier flag through insertArticle.
 */
#include "principals/ExamplePrincipal.h"

#include "db/Database.h"
#include "principals/ArticleRules.h"
#include "principals/PriceRule.h"
#include "principals/PrincipalRules.h"

#include <QtCore/QVariantHash>

namespace principals {

namespace {

// The presence of this code in Mandante is what makes a later call skip the creation.
const QString kCode = QStringLiteral("ESEMPIO");

struct ExampleArticle {
    const char* code;
    const char* description;
    // Price i is written to priceField(PriceList(i)).
    double prices[5];         // Listino Base, Listino 1 .. 4
    double discounts[3];      // of Listino Base
    int pack;
    // Stored in FlagMoltiplicatore as "S" or "N".
    bool multiplier;
};

const ExampleArticle kArticles[] = {
    {"ES001", "Esempio - Penna a sfera blu", {1.20, 1.10, 1.00, 0.95, 0.90}, {10, 5, 0}, 1, false},
    {"ES002", "Esempio - Quaderno A4 a righe (prezzo per pezzo, confezione da 6)", {2.00, 1.90, 1.80, 1.70, 1.60}, {0, 0, 0}, 6, true},
    {"ES003", "Esempio - Risma carta A4 500 fogli", {4.50, 4.30, 4.10, 3.90, 3.80}, {5, 0, 0}, 1, false},
    {"ES004", "Esempio - Cartellina con elastico", {0.80, 0.75, 0.70, 0.68, 0.65}, {0, 0, 0}, 10, false},
};

} // namespace

qint64 createExamplePrincipal(db::Database& db)
{
    // Nothing is written when the example already exists, and the caller gets 0.
    if (!db.query(QStringLiteral("SELECT 1 FROM Mandante WHERE CodDitta = ?"), {kCode}).isEmpty())
        return 0;
    // Every insert below shares this transaction and is committed only at the end.
    db::Transaction tx(db);
    // The unit is inserted only when missing, so several calls never add PZ twice.
    db.exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) SELECT 'PZ', 'Pezzi' WHERE NOT EXISTS (SELECT 1 FROM TabUM WHERE Valore = 'PZ')"));
    const qint64 id = createPrincipal(
        db, {{QStringLiteral("CodDitta"), kCode},
             {QStringLiteral("RagioneSociale"), QStringLiteral("Ditta di Esempio (modificabile o cancellabile)")},
             {QStringLiteral("Indirizzo"), QStringLiteral("Via dell'Esempio 1")},
             {QStringLiteral("Cap"), QStringLiteral("20100")},
             {QStringLiteral("Località"), QStringLiteral("Milano")},
             {QStringLiteral("Prov"), QStringLiteral("MI")},
             {QStringLiteral("Naz"), QStringLiteral("IT")},
             {QStringLiteral("ProvvDittaAgente"), 8},
             {QStringLiteral("Note"), QStringLiteral("Ditta di esempio creata con il nuovo archivio: mostra una ditta con i suoi "
                                                      "listini. Si può modificare o cancellare come ogni altra ditta.")}});
    for (const ExampleArticle& a : kArticles) {
        QVariantHash fields{{QStringLiteral("CodiceArticolo"), QString::fromUtf8(a.code)},
                            {QStringLiteral("DesArticolo"), QString::fromUtf8(a.description)},
                            {QStringLiteral("UM"), QStringLiteral("PZ")},
                            {QStringLiteral("QtaConfezione"), a.pack},
                            {QStringLiteral("FlagMoltiplicatore"), a.multiplier ? QStringLiteral("S") : QStringLiteral("N")},
                            {QStringLiteral("Sconto1"), a.discounts[0]},
                            {QStringLiteral("Sconto2"), a.discounts[1]},
                            {QStringLiteral("Sconto3"), a.discounts[2]}};
        // Each price list i takes prices[i] of the article.
        for (int i = 0; i < kPriceLists; ++i)
            fields.insert(priceField(PriceList(i)), a.prices[i]);
        insertArticle(db, id, fields);
    }
    // The principal and its articles are committed together, once every article has been inserted.
    tx.commit();
    return id;
}

} // namespace principals

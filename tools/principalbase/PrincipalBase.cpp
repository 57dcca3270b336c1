/*
 * Writes generated principals and their price lists in one transaction. Each principal is created
 * through the program's principal rules and then gets a block of articles from one set-based
 * insert over a recursive number series. The first principal holds the largest list, and the
 * others share the rest evenly. Every value is computed from the principal and article numbers.
 */
#include "principalbase/PrincipalBase.h"

#include "db/Database.h"
#include "principals/PrincipalRules.h"

#include <QtCore/QVariantHash>
#include <algorithm>

namespace principalbase {

QString principalCode(int number)
{
    // Zero-padded to four digits, so 7 gives "P0007"; from 10000 on, the code grows to five
    // digits.
    return QStringLiteral("P%1").arg(number, 4, 10, QLatin1Char('0'));
}

void fillPrincipalBase(db::Database& db, const Options& options)
{
    // With only one principal, it gets just the largest list.
    const int principals = std::max(1, options.principals);
    const int largest = std::min(options.largestList, options.articles);
    // With the defaults, 45 000 articles over 199 principals gives 226 each, with 26 left over.
    const int others = principals > 1 ? (options.articles - largest) / (principals - 1) : 0;
    const int remainder = principals > 1 ? (options.articles - largest) % (principals - 1) : 0;

    db::Transaction tx(db);
    // Inserted only when missing.
    db.exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) SELECT 'PZ', 'Pezzi' WHERE NOT EXISTS (SELECT 1 FROM TabUM WHERE Valore = 'PZ')"));
    for (int c = 0; c < 8; ++c)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO CategorieArt (Categoria) VALUES (?)"), {QStringLiteral("Categoria %1").arg(c)});

    // Yields i from 1 up to the bound, which is the first parameter of the article insert.
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    for (int p = 1; p <= principals; ++p) {
        // The same flag later gives this principal's articles seasons and size and colour sets.
        const bool sizes = p % 10 == 0;
        const qint64 id = principals::createPrincipal(
            db, {{QStringLiteral("CodDitta"), principalCode(p)},
                 {QStringLiteral("RagioneSociale"), p == 1 ? QStringLiteral("Ditta Grande Listino Spa")
                                                           : QStringLiteral("Ditta %1 Spa").arg((p * 7919) % 9973, 4, 10, QLatin1Char('0'))},
                 {QStringLiteral("Indirizzo"), QStringLiteral("Via Industria %1").arg(p)},
                 {QStringLiteral("Località"), QStringLiteral("Bologna")},
                 {QStringLiteral("Cap"), QStringLiteral("40100")},
                 {QStringLiteral("Prov"), QStringLiteral("BO")},
                 {QStringLiteral("Naz"), QStringLiteral("IT")},
                 {QStringLiteral("EMail"), QStringLiteral("ordini%1@ditta.example").arg(p)},
                 {QStringLiteral("ProvvDittaAgente"), 5 + p % 6},
                 {QStringLiteral("Flg_TaglieColori"), sizes ? QStringLiteral("S") : QStringLiteral("N")},
                 {QStringLiteral("Budget_Anno"), 10000.0 * (1 + p % 9)}});
        db.exec(QStringLiteral("INSERT INTO ProvvigioniSconti (IdMand, Sconto, DiffProvv) VALUES (?, 5, 1), (?, 10, 2)"), {id, id});

        // With the defaults, principals 2 to 27 get 227 articles and the rest get 226: 5000 + 5902
        // + 39098 = 50 000.
        const int count = p == 1 ? largest : others + (p - 2 < remainder ? 1 : 0);
        if (count <= 0)
            continue;
        // Parameters in order: the series bound, the key, the code for the description, p for the
        // bar code, the rate five times and the sizes flag three times. The bar code is p * 100000
        // + i, so it is distinct across principals while lists stay under 100 000. Base prices run
        // from 1.00 to 90.99.
        db.exec(series
                    + QStringLiteral(
                        "INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Categoria, CodEAN, PrezzoUnitario, Prz_L1, Prz_L2, "
                        "Prz_L3, Prz_L4, Sconto1, Sconto2, Sconto3, Sconto4, Sc1_L1, Sc2_L1, Sc1_L2, Sc1_L3, Sc1_L4, ProvvProdotto, "
                        "ProvvProd_L1, ProvvProd_L2, ProvvProd_L3, ProvvProd_L4, AliquotaIVA, QtaMinima, QtaConfezione, "
                        "FlagMoltiplicatore, PrezzoOfferta, IniOfferta, FinOfferta, DesOfferta, Stagione, SetTaglie, SetColori, "
                        "FlagPeso, PesoProdotto, Giacenza) "
                        "SELECT ?, printf('A%05d', i), printf('Articolo %05d della ditta %s', (i * 7919) % 100000, ?), 'PZ', "
                        "printf('Categoria %d', i % 8), printf('80%011d', ? * 100000 + i), "
                        "base, round(base * 0.97, 2), round(base * 0.94, 2), "
                        "round(base * 0.91, 2), round(base * 0.88, 2), (i % 4) * 5, (i % 3) * 2.5, 0, 0, (i % 5) * 2, 0, i % 7, "
                        "i % 3, 0, ?, ?, ?, ?, ?, CASE WHEN i % 5 = 0 THEN 10 ELSE 22 END, 1 + i % 3, "
                        "CASE WHEN i % 7 = 0 THEN 6 ELSE 1 END, CASE WHEN i % 14 = 0 THEN 'S' ELSE 'N' END, "
                        "CASE WHEN i % 10 = 0 THEN round(base * 0.8, 2) END, CASE WHEN i % 10 = 0 THEN '2019-09-01' END, "
                        "CASE WHEN i % 10 = 0 THEN '2019-09-30' END, CASE WHEN i % 10 = 0 THEN 'Promozione settembre' END, "
                        "CASE WHEN ? THEN (CASE WHEN i % 2 = 0 THEN 'PE 2019' ELSE 'AI 2019' END) ELSE 'Art. non Stagionale' END, "
                        "CASE WHEN ? THEN 'S;M;L;XL' END, CASE WHEN ? THEN 'Rosso;Blu;Nero' END, "
                        "CASE WHEN i % 20 = 0 THEN 'V' ELSE 'N' END, CASE WHEN i % 20 = 0 THEN 1.5 ELSE 0 END, (i * 13) % 200 "
                        "FROM (SELECT i, round(1 + ((i * 37) % 9000) / 100.0, 2) AS base FROM n)"),
                {count, id, principalCode(p), p, 5 + p % 6, 5 + p % 6, 5 + p % 6, 5 + p % 6, 5 + p % 6, sizes, sizes, sizes});
    }
    tx.commit();
}

} // namespace principalbase

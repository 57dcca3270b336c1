/*
 * Fills a new database with look-up rows and a handful of example clients. insertRows and
 * insertTexts build one parameterized INSERT per table and run it once per row. The example
 * clients find their type and quality ids by description through subselects, so the look-up rows
 * must be written first. firstStartData wraps the whole job as a filler that reads the day only
 * when it runs.
 */
#include "masterdata/FirstStartData.h"

#include "core/Clock.h"
#include "db/Database.h"
#include "masterdata/ClientRules.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace masterdata {

namespace {

// Turns UTF-8 literals into QString, so that accented texts such as "Località" and "Novità" come
// through intact.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One row per entry, each entry the values of `columns` in order.
void insertRows(db::Database& db, const char* table, const QStringList& columns, const std::initializer_list<QVariantList>& rows)
{
    // One "?" for each column. With two columns this gives "INSERT INTO TipoCliente
    // (CodTipoCliente, DesTipoCliente) VALUES (?, ?)". Each row must supply its values in the same
    // order as the columns.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromUtf8(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const QVariantList& row : rows)
        db.exec(sql, row);
}

// One text column.
void insertTexts(db::Database& db, const char* table, const char* column, const std::initializer_list<const char*>& texts)
{
    // The statement is built once and then bound to each text in turn.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QString::fromUtf8(table), QString::fromUtf8(column));
    for (const char* text : texts)
        db.exec(sql, {s(text)});
}

void lookups(db::Database& db)
{
    // The client-type descriptions here and the quality descriptions below are what exampleClients
    // looks up by text. Renaming one leaves that subselect without a row, so the client's id
    // becomes NULL.
    insertRows(db, "TipoCliente", {QStringLiteral("CodTipoCliente"), QStringLiteral("DesTipoCliente")},
               {{s("N"), s("Negozio")}, {s("G"), s("Grossista")}, {s("C"), s("Catena negozi")}, {s("A"), s("Ambulante")},
                {s("P"), s("Privato")}});
    insertRows(db, "TabUM", {QStringLiteral("Valore"), QStringLiteral("Nome")},
               {{s("PZ"), s("Pezzi")}, {s("PA"), s("Paia")}, {s("CF"), s("Confezioni")}, {s("CT"), s("Cartoni")},
                {s("KG"), s("Chilogrammi")}, {s("LT"), s("Litri")}, {s("MT"), s("Metri")}});
    insertTexts(db, "TipoScadenze", "Scadenza",
                {"Rimessa diretta", "Contrassegno", "Bonifico bancario anticipato", "Bonifico bancario 30 gg d.f.",
                 "Bonifico bancario 60 gg d.f.f.m.", "Ri.Ba. 30 gg d.f.f.m.", "Ri.Ba. 60 gg d.f.f.m.",
                 "Ri.Ba. 30/60 gg d.f.f.m.", "Ri.Ba. 30/60/90 gg d.f.f.m."});
    // Each size grid is a single text with its sizes separated by semicolons.
    insertRows(db, "Taglie", {QStringLiteral("CodTaglie"), QStringLiteral("Taglie")},
               {{s("LETTERE"), s("XS;S;M;L;XL;XXL")}, {s("NUMERI"), s("40;42;44;46;48;50;52;54")},
                {s("SCARPE-D"), s("35;36;37;38;39;40;41")}, {s("SCARPE-U"), s("39;40;41;42;43;44;45;46")}, {s("UNICA"), s("Unica")}});
    insertTexts(db, "Colori", "Colore",
                {"Bianco", "Nero", "Grigio", "Blu", "Azzurro", "Rosso", "Verde", "Giallo", "Arancione", "Rosa", "Viola", "Marrone",
                 "Beige"});
    insertTexts(db, "CategorieArt", "Categoria", {"Abbigliamento", "Calzature", "Accessori", "Pelletteria", "Intimo"});
    insertTexts(db, "Qual_Cli", "DesQualita", {"Ottimo", "Buono", "Sufficiente", "Da seguire"});
    insertRows(db, "TabArgomenti", {QStringLiteral("CodArg"), QStringLiteral("DesArg")},
               {{s("NOVITA"), s("Novità di collezione")}, {s("LISTINO"), s("Nuovo listino prezzi")},
                {s("PROMO"), s("Promozioni e offerte")}, {s("RIASSORT"), s("Riassortimento")}, {s("RECLAMO"), s("Reclamo o reso")},
                {s("PAGAMENTI"), s("Pagamenti e insoluti")}});
    insertTexts(db, "TipiDocumento", "TipoDoc",
                {"Fattura", "Nota di credito", "Documento di trasporto", "Contratto", "Catalogo", "Listino prezzi", "Corrispondenza"});
    insertTexts(db, "TipoTrasporti", "Trasporto", {"Mittente", "Destinatario", "Vettore"});
    insertTexts(db, "TipoBeni", "Bene", {"Scatole", "Cartoni", "Pacchi", "Bancali", "Sfuso"});
    insertTexts(db, "TipiCausTrasp", "CausaleTrasp", {"Vendita", "Reso", "Conto visione", "Omaggio", "Riparazione"});
    insertTexts(db, "TipiPorto", "TipoPorto", {"Franco", "Assegnato"});
    insertTexts(db, "TipoTraspOrd", "TrasportoOrd",
                {"Franco destino", "Franco partenza", "Porto franco con addebito in fattura", "Ritiro a cura del cliente"});
    insertRows(db, "ScontiFinanziari", {QStringLiteral("D_ScontoFin"), QStringLiteral("P_ScontoFin")},
               {{s("Pagamento anticipato"), 3.0}, {s("Rimessa diretta alla consegna"), 2.0}});
}

// Plain C strings, converted with s() when inserted.
struct ExampleClient {
    const char* code;
    const char* name;
    const char* address;
    const char* postcode;
    const char* town;
    const char* province;
    const char* type;
    const char* quality;
    const char* zone;
    const char* contact;
    const char* email;
    int lastVisitDaysAgo;   // with the interval: the next visit, relative to the creation day
    int interval;           // days between visits; 0: not planned for visits
};

void exampleClients(db::Database& db, const QDate& today)
{
    // ES004 has an interval of 0, so its visit frequency, last visit and next visit are all
    // written as NULL.
    const ExampleClient clients[] = {
        {"ES001", "Boutique Aurora (Esempio)", "Via Garibaldi 12", "20121", "Milano", "MI", "Negozio", "Ottimo", "Nord",
         "Laura Bianchi", "aurora@example.com", 40, 30},   // overdue by ten days
        {"ES002", "Calzature del Corso (Esempio)", "Corso Vittorio Emanuele 45", "10121", "Torino", "TO", "Negozio", "Buono", "Nord",
         "Marco Ferrari", "calzature@example.com", 30, 30},   // due on the day
        {"ES003", "Emporio Centrale (Esempio)", "Piazza della Repubblica 3", "50123", "Firenze", "FI", "Catena negozi", "Buono",
         "Centro", "Giulia Conti", "emporio@example.com", 15, 60},
        {"ES004", "Ingrosso Tessile Sud (Esempio)", "Via Roma 8", "80133", "Napoli", "NA", "Grossista", "Sufficiente", "Sud",
         "Antonio Esposito", "ingrosso@example.com", 0, 0},
    };
    for (const ExampleClient& c : clients) {
        // Computed for every client, but only used when the interval is above 0.
        const QDate lastVisit = today.addDays(-c.lastVisitDaysAgo);
        // The nation is fixed to 'IT'. The 15 parameters follow the column list with that literal
        // skipped. The contacts call below reads lastInsertId, so nothing may be inserted between
        // the two.
        db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Indirizzo, Cap, Località, Prov, Naz, IdTipoCliente, "
                               "IdQualCli, Zona, Contatto, EMail, Note, Freq_visite, UltimaVisita, ProxVisita) VALUES (?, ?, ?, ?, ?, ?, 'IT', "
                               "(SELECT IdTipoCliente FROM TipoCliente WHERE DesTipoCliente = ?), "
                               "(SELECT IdQualita FROM Qual_Cli WHERE DesQualita = ?), ?, ?, ?, ?, ?, ?, ?)"),
                {s(c.code), s(c.name), s(c.address), s(c.postcode), s(c.town), s(c.province), s(c.type), s(c.quality), s(c.zone),
                 s(c.contact), s(c.email), QStringLiteral("Cliente fittizio di esempio: si può modificare o cancellare."),
                 c.interval > 0 ? QVariant(c.interval) : QVariant(), c.interval > 0 ? QVariant(lastVisit) : QVariant(),
                 c.interval > 0 ? QVariant(CalcolaProxVisita(lastVisit, c.interval)) : QVariant()});
        // As a client saved in the window: the contacts "Direzione" and the main contact in the address book.
        clients::copyContactsToRubrica(db, db.lastInsertId(), s(c.contact), s(c.email));
    }
}

} // namespace

// The look-ups go first because the example clients resolve their ids from TipoCliente and
// Qual_Cli.
void createFirstStartData(db::Database& db, const QDate& today)
{
    lookups(db);
    exampleClients(db, today);
}

db::FirstStartContent::Filler firstStartData(const core::Clock& clock)
{
    // The clock is captured by reference, so it must outlive the filler. The day is read when the
    // filler runs, not when it is created.
    return [&clock](db::Database& db) { createFirstStartData(db, clock.today()); };
}

} // namespace masterdata

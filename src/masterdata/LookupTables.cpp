/*
 * Declares every look-up table the program maintains. The list is built once, on the first call to
 * lookupTables, and kept for the life of the program, so pointers from findLookupTable and column
 * stay valid. The helper builders fill the common fields, then guarded and deletedAtOnce adjust a
 * copy. Beside the list are the numeric-range check for an edited row and the SQL for the VAT
 * rates offered as choices.
 */
#include "masterdata/LookupTables.h"

#include "core/Format.h"

namespace masterdata {

namespace {

QString s(const char* text)
{
    // The literals are UTF-8, so titles such as "Unità" keep their accented letters.
    return QString::fromUtf8(text);
}

LookupColumn column(const char* field, const char* title, int width)
{
    LookupColumn c;
    c.field = s(field);
    c.title = s(title);
    c.width = width;
    return c;
}

LookupColumn text(const char* field, const char* title, int width)
{
    return column(field, title, width);
}

LookupColumn upper(const char* field, const char* title, int width)
{
    // Sets upperCase; here it is used for the carriers' nationality, VAT number and tax code
    // columns.
    LookupColumn c = column(field, title, width);
    c.upperCase = true;
    return c;
}

LookupColumn number(const char* field, const char* title, int width)
{
    LookupColumn c = column(field, title, width);
    // Two decimals make the column numeric for lookupValueRefusal and for the printed list; text
    // and upper columns leave decimals at the struct's default.
    c.decimals = 2;
    return c;
}

const QString kDuplicate = QStringLiteral("Si sta cercando di utilizzare un elemento già esistente.");

// A table whose rows no other record keeps by key: the delete asks for confirmation only.
LookupTable plain(const char* className, const char* table, const char* key, const char* title,
                  const char* orderBy, int help, std::vector<LookupColumn> columns, const char* description,
                  const char* reportTitle, QStringList reportFields)
{
    // The arguments map one to one onto the table's fields; an empty description text leaves
    // descriptionField empty.
    LookupTable t;
    t.className = s(className);
    t.table = s(table);
    t.key = s(key);
    t.title = s(title);
    t.orderBy = s(orderBy);
    t.helpContext = help;
    t.columns = std::move(columns);
    t.descriptionField = s(description);
    t.reportTitle = s(reportTitle);
    t.reportFields = std::move(reportFields);
    // Every table that keeps a value unique answers a duplicate with this message.
    t.duplicateMessage = kDuplicate;
    return t;
}

// Returns a copy with the guard that lookupDeleteRefusal and lookupChangeRefusal consult, and with
// refusalReportsAbort as given.
LookupTable guarded(LookupTable t, LookupGuard guard, bool reportsAbort)
{
    t.guard = guard;
    t.refusalReportsAbort = reportsAbort;
    return t;
}

LookupTable deletedAtOnce(LookupTable t)
{
    // Sets the Immediate delete mode and drops the description field; both tables built this way
    // already pass an empty description.
    t.deleteMode = LookupDelete::Immediate;
    t.descriptionField.clear();
    return t;
}

std::vector<LookupTable> buildTables()
{
    using L = QStringList;
    // Only the IVA table sets a range: lookupValueRefusal refuses a Valore, which is columns[0],
    // outside 0 to 100.
    LookupTable iva = plain("TAliquoteIVA", "TabIva", "Id", "Gestione Tabella Aliquote IVA", "Valore", 2300,
                            {number("Valore", "Valore", 90), text("Nome", "Descrizione", 300)}, "Nome",
                            "Tabella aliquote IVA", L{s("Nome"), s("Valore")});
    iva.columns[0].minimum = 0;
    iva.columns[0].maximum = 100;

    LookupTable vettori = plain("TGes_Vettori", "Vettori", "IdVettore", "Gestione Vettori", "Vettore", 0,
                                {text("Vettore", "Vettore", 200), text("IndVettore", "Indirizzo", 260),
                                 upper("NazVettore", "Naz.", 45), upper("PIvaVettore", "P. IVA", 120),
                                 upper("CFisVettore", "Cod. Fisc.", 140)},
                                "Vettore", "Vettori", L{s("Vettore"), s("IndVettore")});

    LookupTable banche = guarded(plain("TGes_Banche", "Banche", "IdBanca", "Gestione Tabella Banche", "Banca", 0,
                                       {text("Banca", "Banca", 220), text("Agenzia", "Agenzia", 220), text("IBAN", "IBAN", 230)},
                                       "Banca", "Elenco Banche", L{s("Banca"), s("Agenzia"), s("IBAN")}),
                                 LookupGuard::Bank, true);
    // Only the bank table sets cellHints.
    banche.cellHints = true;

    // The list order is the order that lookupTables returns and findLookupTable searches. Taglie
    // and NumerazioniFatt are ordered by their key, and the others by a shown column. CategorieArt
    // is the one guarded table with refusalReportsAbort false.
    return {
        iva,
        plain("TUnitaMisure", "TabUM", "Id", "Gestione Tabella Unità di Misure", "Valore", 2400,
              {text("Valore", "Valore", 70), text("Nome", "Descrizione", 300)}, "Nome", "Tabella Unità di Misura",
              L{s("Nome"), s("Valore")}),
        guarded(plain("TTipoClienti", "TipoCliente", "IdTipoCliente", "Gestione Tipologia Clienti", "DesTipoCliente", 2500,
                      {text("DesTipoCliente", "Tipologia Cliente", 200)}, "DesTipoCliente", "Tabella Tipologia Clienti",
                      L{s("DesTipoCliente")}),
                LookupGuard::ClientType, true),
        guarded(plain("TTipoScadenze", "TipoScadenze", "IdTpScad", "Gestione Tipologia Pagamenti", "Scadenza", 2700,
                      {text("Scadenza", "Tipo Pagamento", 350)}, "Scadenza", "Tabella Tipologia Pagamento", L{s("Scadenza")}),
                LookupGuard::PaymentTerms, true),
        plain("TTaglie", "Taglie", "IdTaglie", "Gestione Taglie", "IdTaglie", 2500,
              {text("CodTaglie", "Codice", 90), text("Taglie", "Taglie", 400)}, "CodTaglie", "Taglie",
              L{s("CodTaglie"), s("Taglie")}),
        plain("TColori", "Colori", "IdColore", "Gestione Tabella Colori", "Colore", 2500, {text("Colore", "Colore", 250)},
              "Colore", "Tabella Colori", L{s("Colore")}),
        guarded(plain("TCategorieProdotti", "CategorieArt", "IdCategoria", "Gestione Categorie Prodotti", "Categoria", 2400,
                      {text("Categoria", "Categoria Prodotto", 200)}, "Categoria", "Categorie Prodotto", L{s("Categoria")}),
                LookupGuard::ArticleCategory, false),
        plain("TTipoQualClienti", "Qual_Cli", "IdQualita", "Gestione Tipologia Qualità Clienti", "DesQualita", 0,
              {text("DesQualita", "Qualità Cliente", 250)}, "DesQualita", "Tabella Tipologia Clienti", L{s("DesQualita")}),
        vettori,
        plain("TGes_Trasporti", "TipoTrasporti", "IdTrasporto", "Gestione Tipi Trasporto", "Trasporto", 0,
              {text("Trasporto", "Tipo Trasporto", 200)}, "Trasporto", "Tipi Trasporto", L{s("Trasporto")}),
        plain("TGes_TipoBeni", "TipoBeni", "IdBene", "Gestione Tipi Aspetto Beni", "Bene", 0, {text("Bene", "Bene", 200)},
              "Bene", "Tipi Aspetto dei Beni", L{s("Bene")}),
        plain("TGes_TipiCausTrasp", "TipiCausTrasp", "IdCausTrasp", "Gestione Causali Trasporto", "CausaleTrasp", 0,
              {text("CausaleTrasp", "Causale Trasporto", 200)}, "CausaleTrasp", "Causali del Trasporto",
              L{s("CausaleTrasp")}),
        plain("TGes_TipiPorto", "TipiPorto", "IdTipoPorto", "Gestione Tipi Porto", "TipoPorto", 0,
              {text("TipoPorto", "Tipo Porto", 200)}, "TipoPorto", "Tipi Porto", L{s("TipoPorto")}),
        plain("TGes_NumerazioniFatt", "NumerazioniFatt", "IdNumerazione", "Gestione Numerazioni Fatture", "IdNumerazione", 0,
              {text("Numerazione", "Numerazione", 120)}, "Numerazione", "Numerazioni Fatture", L{s("Numerazione")}),
        guarded(plain("TGes_TabArgomenti", "TabArgomenti", "IdArg", "Gestione Tabella Argomenti di Interesse", "CodArg", 0,
                      {text("CodArg", "Codice", 130), text("DesArg", "Argomento", 350)}, "DesArg",
                      "Tabella Argomenti di Interesse", L{s("CodArg"), s("DesArg")}),
                LookupGuard::Topic, true),
        plain("TGes_TipoDocumenti", "TipiDocumento", "IdTipoDoc", "Gestione Tabella Tipi Documenti", "TipoDoc", 0,
              {text("TipoDoc", "Tipo Documento", 250)}, "TipoDoc", "Tabella Tipi Documento", L{s("TipoDoc")}),
        deletedAtOnce(plain("TGes_ScontiFinanziari", "ScontiFinanziari", "IdScontoFin", "Gestione Tabella Sconti Finanziari",
                            "D_ScontoFin", 0,
                            {text("D_ScontoFin", "Tipo Sconto Finanziario", 300), number("P_ScontoFin", "% Sconto", 90)}, "",
                            "Tabella Sconti Finanziari", L{s("D_ScontoFin"), s("P_ScontoFin")})),
        banche,
        deletedAtOnce(plain("TGes_TipiTraspOrd", "TipoTraspOrd", "IdTipotraspOrd", "Gestione Tabella Tipo Trasporto in Ordine",
                            "TrasportoOrd", 0, {text("TrasportoOrd", "Tipo Trasporto", 350)}, "", "Tipo Trasporto in Ordine",
                            L{s("TrasportoOrd")})),
    };
}

} // namespace

// Linear search by exact field name; it gives nullptr when the table has no such column, and
// otherwise a pointer into columns.
const LookupColumn* LookupTable::column(const QString& field) const
{
    for (const LookupColumn& c : columns) {
        if (c.field == field)
            return &c;
    }
    return nullptr;
}

QString LookupTable::globalName() const
{
    // The class name without its first letter: "TAliquoteIVA" gives "AliquoteIVA".
    return className.mid(1);
}

const std::vector<LookupTable>& lookupTables()
{
    // A function-local static: it is built on the first call, and C++ guarantees a single
    // initialisation even across threads.
    static const std::vector<LookupTable> tables = buildTables();
    return tables;
}

const LookupTable* findLookupTable(const QString& className)
{
    for (const LookupTable& t : lookupTables()) {
        // Exact, case-sensitive match; a class name not in the list gives nullptr.
        if (t.className == className)
            return &t;
    }
    return nullptr;
}

QString lookupValueRefusal(const LookupTable& table, const QVariantHash& record)
{
    for (const LookupColumn& c : table.columns) {
        const QVariant value = record.value(c.field);
        // Only numeric columns (decimals 0 or more) with a non-null value are checked; the first
        // bad column ends the check with its message.
        if (c.decimals < 0 || value.isNull())
            continue;
        std::optional<double> n;
        if (value.metaType().id() == QMetaType::QString) {
            n = core::fmt::parseNumber(value.toString());
        } else {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok)
                n = d;
        }
        if (!n)
            return QStringLiteral("Il valore \"") + value.toString() + QStringLiteral("\" del campo \"") + c.title
                   + QStringLiteral("\" non è un numero.");
        // Each bound is optional and checked on its own, and the message shows an unset bound as
        // 0. An IVA Valore of 120 exceeds the maximum of 100 and gets "... non è compreso tra 0 e
        // 100.".
        if ((c.minimum && *n < *c.minimum) || (c.maximum && *n > *c.maximum))
            return QStringLiteral("Il valore ") + core::fmt::number(*n, c.decimals) + QStringLiteral(" del campo \"")
                   + c.title + QStringLiteral("\" non è compreso tra ") + QString::number(c.minimum.value_or(0))
                   + QStringLiteral(" e ") + QString::number(c.maximum.value_or(0)) + QStringLiteral(".");
    }
    return {};
}

QString vatChoicesQuery(const QString& rowsTable, const QString& rateField)
{
    // The choices are the TabIva rates plus each distinct non-null rate used in rowsTable that
    // TabIva lacks, labelled from the rate itself: 22 gives "IVA 22%" and 10.5 gives "IVA 10,5%".
    // UNION drops duplicate rows and ORDER BY 1 sorts by rate. arg fills only %1 and %2, so '%g'
    // and the lone '%' reach SQLite's printf and the label unchanged; both names enter the SQL as
    // identifiers, not as bound values.
    return QStringLiteral("SELECT Valore, Nome FROM TabIva WHERE Valore IS NOT NULL UNION "
                          "SELECT DISTINCT %2, 'IVA ' || replace(printf('%g', %2), '.', ',') || '%' FROM %1 "
                          "WHERE %2 IS NOT NULL AND %2 NOT IN (SELECT Valore FROM TabIva WHERE Valore IS NOT NULL) ORDER BY 1")
        .arg(rowsTable, rateField);
}

} // namespace masterdata

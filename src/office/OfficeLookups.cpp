/*
 * Describes the three expense look-up lists for the generic look-up window. oneColumn builds each
 * one from a single field, which serves as its only column, its sort order, its description and
 * its report field.
 */
#include "office/OfficeLookups.h"

namespace office {

namespace {

// One help context is shared by every list built here.
constexpr int kHelpContext = 2700;

masterdata::LookupTable oneColumn(const char* className, const char* caption, const char* table, const char* key,
                                  const char* field, const char* title, const char* columnTitle, int width,
                                  const char* reportTitle, const char* reportHeading)
{
    // All the names and captions are taken as UTF-8.
    const auto s = [](const char* text) -> QString { return QString::fromUtf8(text); };
    masterdata::LookupTable t;
    t.className = s(className);
    t.caption = s(caption);
    t.table = s(table);
    t.key = s(key);
    t.title = s(title);
    t.orderBy = s(field);
    t.helpContext = kHelpContext;
    masterdata::LookupColumn c;
    c.field = s(field);
    c.title = s(columnTitle);
    c.reportHeading = s(reportHeading);
    // Grid widths in characters, as the lists give them.
    c.width = width * 8;
    t.columns = {c};
    t.descriptionField = s(field);
    t.reportTitle = s(reportTitle);
    t.reportFields = {s(field)};
    return t;
}

} // namespace

const std::vector<masterdata::LookupTable>& expenseLookupTables()
{
    // The vector is built once, on first call, and kept for the program's life. References to its
    // entries, such as those the window registry captures, therefore stay valid.
    static const std::vector<masterdata::LookupTable> tables{
        oneColumn("TGes_TipoCostiSpese", "Gestione Tipologia Costo", "TipoCostiSpese", "IdTipoCosto", "TipoCosto",
                  "Gestione Tipo Costo", "Tipo Costo", 50, "Tabella Tipo Costo", "Costo"),
        oneColumn("TGes_TipoMetodoPagam", "Gestione Modo Pagamento", "TipoModPagamento", "IdModPag", "ModPag",
                  "Gestione Metodo Pagamento", "Metodo Pagamento", 60, "Tabella Metodi Pagamento", "Metodo pagamento"),
        oneColumn("TGes_SogPertinenti", "Gest. Soggetti di pertinenza della spesa", "SogPertinenze", "IdPertin",
                  "Pertinenze", "Gest. Soggetti di pertinenza della spesa", "Soggetti di pertinenza", 60,
                  "Soggetti di pertinenza della spesa", "Soggetto"),
    };
    return tables;
}

} // namespace office

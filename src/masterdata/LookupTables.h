#pragma once
// The look-up tables (VAT rates, units, client types, payment terms, sizes, colours, categories,
// carriers, transport data, invoice series, topics, document types, financial discounts, banks and
// transport kinds of orders): one description per table, from which one generic maintenance window
// and one list report are built.
//
//   const LookupTable* t = findLookupTable(QStringLiteral("TGes_Banche"));
//   t->table;         // "Banche"
//   t->guard;         // LookupGuard::Bank

#include "masterdata/LookupGuards.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantHash>
#include <optional>
#include <vector>

namespace masterdata {

struct LookupColumn {
    QString field;
    QString title;              // the grid's and the report's heading
    QString reportHeading;      // the report's heading when it differs from the grid's
    int width = 150;            // pixels in the grid
    int decimals = -1;          // a number shown with this many decimals; -1: text as stored
    bool upperCase = false;     // typed letters a to z become upper case
    std::optional<double> minimum{};
    std::optional<double> maximum{};
};

// The guide's page of the look-up tables that have no help context of their own.
constexpr int kOtherTablesHelpContext = 2800;

enum class LookupDelete {
    Checked,     // the delete check: dependencies (by guard), then "Confermi la cancellazione di ..."
    Immediate,   // "Cancella" deletes at once, without a question
};

struct LookupTable {
    QString className;          // the window's class name, as the frames open it
    QString table;
    QString key;                // the automatic key, shown nowhere
    QString title;              // of the title panel
    QString caption;            // the window's caption when it differs from the title panel
    QString orderBy;            // the grid's order (SQL, the program's own text)
    int helpContext = 0;        // 0: the guide's page of the other tables (kOtherTablesHelpContext)
    std::vector<LookupColumn> columns;
    LookupDelete deleteMode = LookupDelete::Checked;
    QString descriptionField;   // shown in the delete confirmation
    LookupGuard guard = LookupGuard::None;
    bool refusalReportsAbort = false;   // a refused delete also reports "Operazione annullata"
    QString duplicateMessage;           // shown when a save would duplicate a value the table keeps unique
    bool cellHints = false;             // each cell's whole text as a hint, black on white, 10 seconds
    QString reportTitle;
    QStringList reportFields;

    const LookupColumn* column(const QString& field) const;
    QString globalName() const;   // the class name without its leading "T"
};

// Every look-up table, in the order of the parameters frame.
const std::vector<LookupTable>& lookupTables();
// nullptr when the class is not a look-up window.
const LookupTable* findLookupTable(const QString& className);

// Checks the values of a row before it is saved: a number that is not one, or out of its range.
// Returns the refusal text, or an empty text.
QString lookupValueRefusal(const LookupTable& table, const QVariantHash& record);

// The VAT choices of a grid of rows: the rates of "TabIva" (Valore, Nome) and the rates that rows of
// `rowsTable` still carry though the table no longer lists them ("IVA 7%"), so that a stored rate
// always shows. The two names are the program's own, never a user's text.
QString vatChoicesQuery(const QString& rowsTable, const QString& rateField);

} // namespace masterdata

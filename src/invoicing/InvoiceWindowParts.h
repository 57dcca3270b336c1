#pragma once
// What the two invoice windows (to principals and to clients) share: the tool bar with its search and
// electronic-invoice menus, the light-blue look-ups of the header, controls side by side in one place
// of a form, the header checks' message box, the question before a document with an accepted
// electronic file is changed and the number that follows a new document date.

#include "invoicing/DocumentNumbering.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QString>
#include <initializer_list>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QWidget;

namespace db {
class Database;
class Dataset;
}
namespace platform {
class Messages;
}
namespace widgets {
class DbLookupCombo;
}

namespace invoicing {

// "Esci", "Stampa", "Guida", "Cerca" and "Fattura Elettronica" in `bar`, with the menus the search and
// the electronic-invoice buttons drop ("&Nuova Ricerca" / "&Ultima Ricerca"; "Crea o Visualizza Fattura
// Elettronica (xml)" / "Elimina file Xml Fattura corrente"). The window connects them.
struct InvoiceToolBar {
    QPushButton* esci;
    QPushButton* stampa;
    QPushButton* guida;
    QPushButton* cerca;
    QPushButton* fatturaElettronica;
    QMenu* ricerche;
    QAction* nuovaRicerca;
    QAction* ultimaRicerca;
    QMenu* menuFE;
    QAction* creaXml;
    QAction* eliminaXml;
};
InvoiceToolBar makeInvoiceToolBar(QWidget* window, QHBoxLayout* bar, const QString& printHint, const char* searchName,
                                  const QString& searchHint);

// A look-up of the header, light blue while the header is edited (BGR 15780518), `chars` wide.
widgets::DbLookupCombo* headerLookup(const char* name, db::Dataset* list, const char* key, const char* shown, int chars, QWidget* parent);

// While the document has an accepted electronic file (`acceptedFile`, its FA_NomeXML; "" for none), a
// change to it asks first, telling that the file no longer matches and must be made again. True when
// the change may go on; false after "Operazione annullata" when the user refuses.
bool mayChangeDocument(platform::Messages& messages, QWidget* owner, const QString& acceptedFile);

// The edit navigator of an invoice window before a button acts on `header` or, `onRows`, on its `rows`:
// a row needs a saved header ("Registrare prima i dati della fattura nella parte superiore."), and
// editing the header or adding, editing or deleting a row of a document with an accepted electronic
// file asks first (mayChangeDocument). False when the button must not act.
bool invoiceNavigatorAllows(platform::Messages& messages, QWidget* owner, widgets::DbNavigator::Button button, bool onRows,
                            db::Dataset& header, db::Dataset& rows);

// The number of the header in edit: the date and number the edit began with (a new header's first ones)
// and the date the number it holds now was given for.
struct HeaderNumber {
    QDate storedDate;
    QVariant storedNumber;
    QDate numbered;
};
// As an edit of `header` (its fields of `table`) begins.
HeaderNumber headerNumber(db::Dataset& header, const NumberedTable& table);

// The date of `header` in edit (the date field of `table`) chosen anew, its field left or a day chosen
// in its calendar, as dateNumbering tells: the date stored, or today in its year, gives back the number
// stored without a question; another date asks "Cambiando la data verrà ricalcolato il numero del
// documento. Procedo comunque ?", where "Sì" gives the header the next number of the new date's year
// (the document itself not counted), which `number` then stands for, and "No" puts the date back and
// says "Operazione annullata".
void followDocumentDate(platform::Messages& messages, QWidget* owner, db::Database& db, db::Dataset& header, const NumberedTable& table,
                        HeaderNumber& number, const QDate& today);

// Controls side by side in one place of a form; the first takes the room left when `firstGrows`.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> parts, bool firstGrows);

// A message of the header checks: the question icon with OK.
void showCheck(platform::Messages& messages, QWidget* owner, const QString& text);

} // namespace invoicing

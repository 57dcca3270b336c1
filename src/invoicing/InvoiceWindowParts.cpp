/*
 * Builds and checks the parts that both invoice windows share: the tool bar with its two drop-down
 * menus, the header look-ups, controls grouped in a row and the guards that run before a document
 * changes. invoiceNavigatorAllows decides whether a navigator button may act, and it calls
 * mayChangeDocument when an accepted electronic file would no longer match the data. headerNumber
 * records the header's date and number when an edit begins. followDocumentDate later compares each
 * newly chosen date with that record through dateNumbering, then keeps the number, restores the
 * stored one, or asks and renumbers.
 */
#include "invoicing/InvoiceWindowParts.h"

#include "db/Dataset.h"
#include "invoicing/DocumentNumbering.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/Icons.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace invoicing {

InvoiceToolBar makeInvoiceToolBar(QWidget* window, QHBoxLayout* bar, const QString& printHint, const char* searchName,
                                  const QString& searchHint)
{
    // The shared tool-button helper makes every button, and each is added to the bar in call
    // order, so the order of the calls below is the order from left to right.
    const auto button = [window, bar](const char* name, const QString& text, const QString& hint) -> QPushButton* {
        QPushButton* b = masterdata::makeToolButton(QString::fromUtf8(name), text, hint, window);
        bar->addWidget(b);
        return b;
    };
    InvoiceToolBar t{};
    t.esci = button("Btn_Esci", QStringLiteral("Esci"), QStringLiteral("Esci"));
    t.stampa = button("BTNStampa", QStringLiteral("Stampa"), printHint);
    t.guida = button("Btn_Guida", QStringLiteral("Guida"), QStringLiteral("Guida"));
    t.cerca = button(searchName, QStringLiteral("Cerca"), searchHint);
    t.fatturaElettronica =
        button("Btn_FatturaElettronica", QStringLiteral("Fattura Elettronica"), QStringLiteral("Gestione file xml (per Fattura Elettronica)"));
    // Only four buttons get an icon; Fattura Elettronica keeps its text alone.
    widgets::setIcon(t.esci, widgets::Icon::Exit);
    widgets::setIcon(t.stampa, widgets::Icon::Print);
    widgets::setIcon(t.guida, widgets::Icon::Help);
    widgets::setIcon(t.cerca, widgets::Icon::Search);

    // The menus are created and filled here but neither attached nor connected; the window that
    // receives the struct does both.
    t.ricerche = new QMenu(window);
    t.ricerche->setObjectName(QStringLiteral("Menu_Ricerche"));
    t.nuovaRicerca = masterdata::addMenuItem(t.ricerche, "NuovaRicerca", QStringLiteral("&Nuova Ricerca"));
    t.ultimaRicerca = masterdata::addMenuItem(t.ricerche, "UltimaRicerca", QStringLiteral("&Ultima Ricerca"));
    t.menuFE = new QMenu(window);
    t.menuFE->setObjectName(QStringLiteral("Menu_FE"));
    t.creaXml = masterdata::addMenuItem(t.menuFE, "ItemCreaXml", QStringLiteral("Crea o Visualizza Fattura Elettronica (xml)"));
    t.eliminaXml = masterdata::addMenuItem(t.menuFE, "ItemEliminaXml", QStringLiteral("Elimina file Xml Fattura corrente"));
    return t;
}

widgets::DbLookupCombo* headerLookup(const char* name, db::Dataset* list, const char* key, const char* shown, int chars, QWidget* parent)
{
    auto* combo = new widgets::DbLookupCombo(parent);
    combo->setObjectName(QString::fromUtf8(name));
    combo->setList(list, QString::fromUtf8(key), QString::fromUtf8(shown));
    combo->setStyleSheet(QStringLiteral("QComboBox:enabled { background-color: #A6CAF0; }"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(chars);
    return combo;
}

// With firstGrows the first control gets stretch 1 and the others keep their size; without it all
// keep their size and a trailing stretch pushes them to the left.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> parts, bool firstGrows)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* w : parts) {
        row->addWidget(w, first && firstGrows ? 1 : 0);
        first = false;
    }
    if (!firstGrows)
        row->addStretch(1);
    return box;
}

void showCheck(platform::Messages& messages, QWidget* owner, const QString& text)
{
    platform::Message m;
    m.icon = platform::MessageIcon::Question;
    m.text = text;
    messages.show(owner, m);
}

bool mayChangeDocument(platform::Messages& messages, QWidget* owner, const QString& acceptedFile)
{
    // A blank or whitespace-only file name means there is no accepted file, so the change goes on
    // without a question.
    if (acceptedFile.trimmed().isEmpty())
        return true;
    if (messages.question(owner, QStringLiteral("La fattura elettronica di questo documento è già stata accettata:\r\n< ")
                                     + acceptedFile.trimmed()
                                     + QStringLiteral(" >\r\n\r\nModificando il documento il file xml non corrisponderà più ai dati: "
                                                      "andrà eliminato\r\n(Elimina file Xml Fattura corrente) e creato di nuovo.\r\n\r\n"
                                                      "Procedo con la modifica ?")))
        return true;
    // A refusal shows Operazione annullata before false is returned, so callers need not report it
    // again.
    messages.standardError(owner, QStringLiteral("Operazione annullata"));
    return false;
}

HeaderNumber headerNumber(db::Dataset& header, const NumberedTable& table)
{
    // Both storedDate and numbered start as the header's current date, so until the date changes
    // the number held counts as the stored one.
    const QDate date = header.field(table.dateField).asDate();
    return {date, header.field(table.numberField).value(), date};
}

void followDocumentDate(platform::Messages& messages, QWidget* owner, db::Database& db, db::Dataset& header, const NumberedTable& table,
                        HeaderNumber& number, const QDate& today)
{
    // Outside an edit the date cannot have been chosen anew, so nothing is renumbered.
    if (!header.isEditing())
        return;
    const QDate chosen = header.field(table.dateField).asDate();
    switch (dateNumbering(number.storedDate, number.numbered, chosen, today)) {
    case DateNumbering::Kept:
        return;
    case DateNumbering::Stored:
        // The number the edit began with goes back into the field, and the chosen date becomes the
        // date that number stands for.
        header.field(table.numberField).setValue(number.storedNumber);
        number.numbered = chosen;
        return;
    case DateNumbering::Asked:
        break;
    }
    if (!messages.question(owner, QStringLiteral("Cambiando la data verrà ricalcolato il numero del documento.\r\nProcedo comunque ?"))) {
        // On No the date field returns to the date the current number was given for; if that date
        // was never valid, the chosen date stays in the field.
        if (number.numbered.isValid())
            header.field(table.dateField).setValue(number.numbered);
        messages.standardError(owner, QStringLiteral("Operazione annullata"));
        return;
    }
    // The header's own key is passed so that the next number of the chosen date's year leaves this
    // document out of the count.
    header.field(table.numberField).setValue(nextDocumentNumber(db, table, chosen, header.field(table.keyField).value()));
    number.numbered = chosen;
}

bool invoiceNavigatorAllows(platform::Messages& messages, QWidget* owner, widgets::DbNavigator::Button button, bool onRows,
                            db::Dataset& header, db::Dataset& rows)
{
    using B = widgets::DbNavigator;
    // A new row on an empty header is refused before any other test, with a warning instead of a
    // question.
    if (button == B::Insert && onRows && header.isEmpty()) {
        messages.warning(owner, QStringLiteral("Registrare prima i dati della fattura nella parte superiore."));
        return false;
    }
    // On the rows, insert, edit and delete count as changes; on the header only edit does, so
    // inserting or deleting a header never asks.
    const bool changes = onRows ? (button == B::Insert || button == B::Edit || button == B::Delete) : button == B::Edit;
    // No question is asked when the button changes nothing, when there is no header, when the
    // header or the rows are already being edited, or when an edit or delete on the rows has no
    // row to act on.
    if (!changes || header.isEmpty() || header.isEditing() || rows.isEditing() || (onRows && button != B::Insert && rows.isEmpty()))
        return true;
    return mayChangeDocument(messages, owner, header.field(QStringLiteral("FA_NomeXML")).asString());
}

} // namespace invoicing

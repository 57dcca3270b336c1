/*
 * Builds the order window's read-only record cards and its row-note dialog. RecordCard points its
 * `records` dataset at a table, sorted by RagioneSociale, then runs the optional `prepare`
 * callback. Only after that does it open the records and move to the requested key, then add a
 * navigator and a scrolling form with one bound control per CardField. clientCard and
 * principalCard only supply each card's field list, caption and height, and the client card's
 * callback also adds a look-up. NoteDialog binds a memo to the Nota_Art column of the caller's own
 * dataset, and noteCaption builds that dialog's title.
 */
#include "orders/OrderCards.h"

#include "app/DM_TarselloU.h"
#include "widgets/DbEdit.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace orders {

// Both datasets use the one connection taken from `dm`, so the look-up and the records read the
// same database.
RecordCard::RecordCard(app::TDM_Tarsello& dm, QWidget* owner, const QString& table, const QString& keyField, const QVariant& key,
                       const QString& caption, const std::vector<CardField>& fields, int height,
                       const std::function<void(RecordCard&)>& prepare)
    : QDialog(owner), records(dm.cnTarsello()), lookup(dm.cnTarsello())
{
    setObjectName(QStringLiteral("Scheda"));
    setWindowTitle(caption);
    records.setTable(table, QStringLiteral("RagioneSociale"));
    // The callback runs before open() so that a look-up field it adds on `lookup` is already part
    // of `records` when they are read; clientCard depends on this for TpCliente.
    if (prepare)
        prepare(*this);
    records.open();
    records.locate(keyField, key);

    auto* layout = new QVBoxLayout(this);
    navigator = new widgets::DbNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNScheda"));
    // The navigator gets only the move buttons: the card shows the list and moves through it, and
    // the records are changed elsewhere.
    navigator->setButtons(widgets::DbNavigator::moveButtons());
    navigator->setMasterDataHints();
    navigator->setDataset(&records);
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* inner = new QWidget(area);
    auto* form = new QFormLayout(inner);
    // Each CardField becomes one form row whose control is bound to `records` and named after the
    // field, in the order the list gives.
    for (const CardField& f : fields) {
        const QString name = QString::fromUtf8(f.field);
        QWidget* control = nullptr;
        if (f.memo) {
            auto* memo = new widgets::DbMemo(inner);
            memo->bind(&records, name);
            // The memo is kept to three text lines plus 12 pixels of margin; with a line spacing
            // of 15 pixels that is 15 * 3 + 12 = 57 pixels.
            memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
            control = memo;
        } else {
            auto* edit = new widgets::DbEdit(inner);
            edit->bind(&records, name);
            control = edit;
        }
        control->setObjectName(name);
        // An empty label falls back to the field's name, so {"Cell", {}} shows as "Cell :".
        form->addRow((f.label.isEmpty() ? name : f.label) + QStringLiteral(" :"), control);
    }
    area->setWidget(inner);
    layout->addWidget(area, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is always 520; the height comes from the caller (570 for the client's card, 490
    // for the principal's).
    resize(520, height);
}

RecordCard* clientCard(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idCliente, const QString& name)
{
    // Note is the only entry whose third member is true, so it is the only memo on the client's
    // card.
    const std::vector<CardField> fields{
        {"RagioneSociale", QStringLiteral("Ragione Sociale")}, {"Indirizzo", {}}, {"Località", {}}, {"Cap", {}}, {"Prov", {}},
        {"Naz", QStringLiteral("Nazione")}, {"TpCliente", QStringLiteral("Tipo Cliente")}, {"Tel", QStringLiteral("Telefono")},
        {"Cell", {}}, {"Fax", {}}, {"PartitaIVA", QStringLiteral("Partita IVA")}, {"CodiceFiscale", QStringLiteral("Codice Fiscale")},
        {"EMail", QStringLiteral("E-mail")}, {"Contatto", QStringLiteral("Referente")}, {"ScontoCliente", QStringLiteral("Sconto Cliente")},
        {"Banca", {}}, {"AgBanca", QStringLiteral("Agenzia")}, {"IBANCli", QStringLiteral("IBAN")}, {"BIC", {}},
        {"InConsegna", QStringLiteral("Consegna")}, {"LocConsegna", QStringLiteral("Loc. Consegna")}, {"CapConsegna", QStringLiteral("Cap")},
        {"ProvConsegna", QStringLiteral("Prov")}, {"Corriere", {}}, {"Note", {}, true}};
    return new RecordCard(dm, owner, QStringLiteral("Cliente"), QStringLiteral("IdCliente"), idCliente,
                          QStringLiteral("Scheda Cliente < ") + name + QStringLiteral(" >"), fields, 570, [](RecordCard& card) {
                              // TipoCliente is opened here, sorted by DesTipoCliente, then
                              // TpCliente is added as a look-up field over it, keyed on
                              // IdTipoCliente and giving DesTipoCliente.
                              card.lookup.setTable(QStringLiteral("TipoCliente"), QStringLiteral("DesTipoCliente"));
                              card.lookup.open();
                              card.records.addLookupField(QStringLiteral("TpCliente"), QStringLiteral("IdTipoCliente"), &card.lookup,
                                                          QStringLiteral("IdTipoCliente"), QStringLiteral("DesTipoCliente"));
                          });
}

RecordCard* principalCard(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idMand, const QString& name)
{
    const std::vector<CardField> fields{
        {"RagioneSociale", QStringLiteral("Ragione Sociale")}, {"Indirizzo", {}}, {"Località", {}}, {"Cap", {}}, {"Prov", {}},
        {"Naz", QStringLiteral("Nazione")}, {"Tel", QStringLiteral("Telefono")}, {"Cell", {}}, {"Fax", {}},
        {"CodFiscale", QStringLiteral("Cod. Fiscale")}, {"PartitaIVA", QStringLiteral("Partita IVA")}, {"EMail", QStringLiteral("E-mail")},
        {"PEC", {}}, {"ContattoPrincipale", QStringLiteral("Referente")}, {"Corriere", {}}, {"Banca", {}},
        {"AgBanca", QStringLiteral("Agenzia")}, {"IBANMan", QStringLiteral("IBAN")}, {"BIC", {}}, {"Note", {}, true},
        {"ProvvDittaAgente", QStringLiteral("Provvig. base (%)")}};
    // No callback is passed, so `lookup` is never opened on this card; the key column is spelt
    // "Idmand" as in the Mandante table.
    return new RecordCard(dm, owner, QStringLiteral("Mandante"), QStringLiteral("Idmand"), idMand,
                          QStringLiteral("Scheda Ditta < ") + name + QStringLiteral(" >"), fields, 490);
}

// The memo is bound to the caller's `rows`, not to a copy, so text typed while the row is edited
// goes straight into that row.
NoteDialog::NoteDialog(db::Dataset& rows, const QString& caption, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NotaArticolo"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    Nota_Art = new widgets::DbMemo(this);
    Nota_Art->setObjectName(QStringLiteral("Nota_Art"));
    Nota_Art->bind(&rows, QStringLiteral("Nota_Art"));
    layout->addWidget(Nota_Art, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(460, 220);
}

QString noteCaption(const QString& codArt, const QString& description, const QString& tgColore)
{
    QString caption = QStringLiteral("Art. : ") + codArt.trimmed() + QStringLiteral(" ") + description.trimmed();
    // Only a null colour text is left out: a default argument adds nothing, while a non-null empty
    // text still adds a trailing space. For example " A12 ", "Gonna " and no colour give "Art. :
    // A12 Gonna".
    if (!tgColore.isNull())
        caption += QStringLiteral(" ") + tgColore.trimmed();
    return caption;
}

} // namespace orders

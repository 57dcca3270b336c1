/*
 * Collects one search condition per client field, while the edits show only one field at a time.
 * The list's rows follow the order of fields_, so a row number picks its field. shown_ names the
 * field whose condition the edits hold, and conditions_ keeps each field's edits by name.
 * keepEdits saves the edits into conditions_ before another field is shown or the dialog is
 * accepted; showEdits loads them back.
 */
#include "masterdata/ClientFilterDialog.h"

#include "masterdata/ClientSearch.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

ClientFilterDialog::ClientFilterDialog(const QStringList& fields, QWidget* owner) : QDialog(owner), fields_(fields)
{
    setObjectName(QStringLiteral("ClientFilterDialog"));
    setWindowTitle(QStringLiteral("Filtro su elenco Clienti"));
    auto* layout = new QHBoxLayout(this);
    Lst_Campi = new QListWidget(this);
    Lst_Campi->setObjectName(QStringLiteral("Lst_Campi"));
    for (const QString& field : fields)
        Lst_Campi->addItem(search::fieldCaption(field));
    layout->addWidget(Lst_Campi);

    auto* right = new QVBoxLayout;
    auto* tabs = new QTabWidget(this);
    auto* valuePage = new QWidget(tabs);
    auto* valueForm = new QFormLayout(valuePage);
    Edt_Valore = new QLineEdit(valuePage);
    Edt_Valore->setObjectName(QStringLiteral("Edt_Valore"));
    valueForm->addRow(QStringLiteral("Valore :"), Edt_Valore);
    auto* help = new QLabel(QStringLiteral("Qualsiasi parte del valore. Parole: \"or\", \"and\", \"null\" (vuoto);\n"
                                           "\"%\" sta per qualsiasi carattere."),
                            valuePage);
    valueForm->addRow(help);
    tabs->addTab(valuePage, QStringLiteral("Valore"));
    auto* rangePage = new QWidget(tabs);
    auto* rangeForm = new QFormLayout(rangePage);
    Edt_Da = new QLineEdit(rangePage);
    Edt_Da->setObjectName(QStringLiteral("Edt_Da"));
    Edt_A = new QLineEdit(rangePage);
    Edt_A->setObjectName(QStringLiteral("Edt_A"));
    rangeForm->addRow(QStringLiteral("Da :"), Edt_Da);
    rangeForm->addRow(QStringLiteral("A :"), Edt_A);
    tabs->addTab(rangePage, QStringLiteral("Intervallo"));
    right->addWidget(tabs);
    CK_Maiuscole = new QCheckBox(QStringLiteral("Distingui maiuscole e minuscole"), this);
    CK_Maiuscole->setObjectName(QStringLiteral("CK_Maiuscole"));
    right->addWidget(CK_Maiuscole);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Btn_Annulla->setObjectName(QStringLiteral("Btn_Annulla"));
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Annulla);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    // The old field's edits are saved before shown_ moves on. Row -1 (no current row) gives an
    // empty shown_, which keepEdits then skips.
    connect(Lst_Campi, &QListWidget::currentRowChanged, this, [this](int row) {
        keepEdits();
        shown_ = fields_.value(row);
        showEdits();
    });
    // Apart from here, the shown field's edits are saved only on a change of row, so they are kept
    // before accepting.
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        keepEdits();
        accept();
    });
    connect(Btn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the row fires currentRowChanged, which sets shown_ and fills the edits. When the
    // fields lack RagioneSociale, no field is shown and nothing typed is kept until one is chosen.
    chooseField(QStringLiteral("RagioneSociale"));
    resize(620, 380);
}

void ClientFilterDialog::chooseField(const QString& field)
{
    const int row = int(fields_.indexOf(field));
    if (row >= 0)
        Lst_Campi->setCurrentRow(row);
}

void ClientFilterDialog::keepEdits()
{
    if (shown_.isEmpty())
        return;
    // An entry left blank still replaces the field's earlier condition; conditions() leaves out
    // whatever Condition reports as empty.
    conditions_.insert(shown_, {shown_, Edt_Valore->text(), Edt_Da->text(), Edt_A->text()});
}

void ClientFilterDialog::showEdits()
{
    // A field with no stored condition gets a default Condition, which clears the edits.
    const search::Condition c = conditions_.value(shown_);
    Edt_Valore->setText(c.text);
    Edt_Da->setText(c.from);
    Edt_A->setText(c.to);
}

QList<search::Condition> ClientFilterDialog::conditions() const
{
    QList<search::Condition> list;
    // Walking fields_ rather than the hash gives the conditions in the list's order and leaves out
    // any condition whose field is not in the list.
    for (const QString& field : fields_) {
        const auto it = conditions_.constFind(field);
        if (it != conditions_.constEnd() && !it->isEmpty())
            list << *it;
    }
    return list;
}

void ClientFilterDialog::setConditions(const QList<search::Condition>& conditions, bool caseSensitive)
{
    conditions_.clear();
    // A field given twice keeps its last condition.
    for (const search::Condition& c : conditions)
        conditions_.insert(c.field, c);
    CK_Maiuscole->setChecked(caseSensitive);
    // Refreshes the edits for the shown field. Otherwise they would still hold the old text, and
    // keepEdits would write it back over the new condition on the next change of field.
    showEdits();
}

bool ClientFilterDialog::caseSensitive() const
{
    return CK_Maiuscole->isChecked();
}

} // namespace masterdata

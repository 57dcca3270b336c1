/*
 * Builds the shared pieces of the print and filter dialogs: a bold centred title label, a row of
 * start and end date boxes covering one calendar year, and SingleChoiceBox. SingleChoiceBox pairs
 * a two-option ChoiceGroup with a look-up combo and keeps the combo in step with the group. Option
 * 0 disables and empties the combo and emits allChosen, option 1 enables it, and a key picked in
 * the combo is passed on as entryChosen.
 */
#include "office/SelectionControls.h"

#include "widgets/DbLookupCombo.h"
#include "widgets/DateEdit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace office {

QLabel* makePanel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Pan_Titolo"));
    QFont font = label->font();
    font.setBold(true);
    // Three points above the label's inherited size, so the title grows with the dialog's font.
    font.setPointSize(font.pointSize() + 3);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setMargin(6);
    return label;
}

// Returns only the layout; the two date boxes come back through the reference parameters, so the
// caller can read the period later.
QHBoxLayout* makePeriodRow(QDateEdit*& start, QDateEdit*& end, int year, QWidget* parent)
{
    auto* period = new QHBoxLayout;
    start = makeDateEdit(QStringLiteral("DT_Ini"), QDate(year, 1, 1), parent);
    end = makeDateEdit(QStringLiteral("DT_Fin"), QDate(year, 12, 31), parent);
    period->addWidget(new QLabel(QStringLiteral("Inizio periodo"), parent));
    period->addWidget(start);
    period->addSpacing(16);
    period->addWidget(new QLabel(QStringLiteral("fine periodo"), parent));
    period->addWidget(end);
    period->addStretch(1);
    return period;
}

SingleChoiceBox::SingleChoiceBox(const QString& name, const QString& title, db::Dataset* list, const QString& keyField,
                                 const QString& displayField, QWidget* parent, const QString& all)
    : QWidget(parent)
{
    setObjectName(name + QStringLiteral("_Box"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    group = new ChoiceGroup(name, title, {all, QStringLiteral("Singolo")}, this);
    combo = new widgets::DbLookupCombo(this);
    combo->setObjectName(displayField);
    combo->setList(list, keyField, displayField);
    combo->setMinimumWidth(260);
    layout->addWidget(group);
    layout->addWidget(combo, 1, Qt::AlignBottom);
    // Puts the combo in the "all" state before any signal is connected, so the box starts disabled
    // and empty.
    follow(0);
    connect(group, &ChoiceGroup::indexChanged, this, &SingleChoiceBox::follow);
    connect(combo, &widgets::DbLookupCombo::keyChosen, this, &SingleChoiceBox::entryChosen);
}

void SingleChoiceBox::follow(int index)
{
    const bool single = index == 1;
    combo->setEnabled(single);
    if (!single) {
        combo->setCurrentIndex(-1);
        emit allChosen();
    }
}

bool SingleChoiceBox::isSingle() const
{
    return group->index() == 1;
}

SingleChoice SingleChoiceBox::choice() const
{
    // The key is read only for "Singolo"; with option 0 the choice carries a null QVariant.
    return {isSingle(), isSingle() ? combo->currentKey() : QVariant()};
}

} // namespace office

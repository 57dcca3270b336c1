/*
 * Binds exclusive radio buttons to a field through a FieldLink. Each choice's id is its index in
 * values_, and a click writes that value. Every refresh checks the choice whose value matches the
 * field. The link enables the group only while the field is editable.
 */
#include "widgets/DbRadioGroup.h"

#include "widgets/FieldLink.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace widgets {

DbRadioGroup::DbRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) { setEnabled(editable); })),
      group_(new QButtonGroup(this)),
      layout_(new QVBoxLayout(this))
{
    group_->setExclusive(true);
    setEnabled(false);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // When write refuses the value, show() puts the checks back to the field's value.
        if (!link_->write(values_.at(size_t(id))))
            show();
    });
}

QRadioButton* DbRadioGroup::addChoice(const QString& text, const QVariant& value)
{
    auto* choice = new QRadioButton(text, this);
    // The id is the index the value is about to take in values_, which the click handler reads.
    group_->addButton(choice, int(values_.size()));
    values_.push_back(value);
    layout_->addWidget(choice);
    show();
    return choice;
}

void DbRadioGroup::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

db::Dataset* DbRadioGroup::dataset() const
{
    return link_->dataset();
}

int DbRadioGroup::currentIndex() const
{
    return group_->checkedId();
}

void DbRadioGroup::show()
{
    const QString value = link_->fieldDef() ? link_->value().toString() : QString();
    int found = -1;
    // Values match as text, ignoring case; among duplicates the last match wins.
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i].toString().compare(value, Qt::CaseInsensitive) == 0)
            found = int(i);
    // A non-exclusive pass clears every choice before the one found is set.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(group_->id(b) == found);
    group_->setExclusive(true);
}

} // namespace widgets

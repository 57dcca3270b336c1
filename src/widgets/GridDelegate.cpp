/*
 * Builds and feeds the cell editors of a data grid, and guards a date editor whose text is not a
 * whole date. createEditor chooses a combo filled from the look-up dataset, a DateCellEdit, or the
 * default editor limited by a KeyFilter and the field's size. Line edits and combos emit
 * commitData as the user types or picks, so the view writes at once, while a date reaches the
 * record only through setModelData. refusal decides whether an editor is refused and holdRefused
 * acts on it; eventFilter uses both to swallow the keys and focus losses that would leave such a
 * cell.
 */
#include "widgets/GridDelegate.h"

#include "core/Format.h"
#include "widgets/ClickStop.h"
#include "widgets/DatasetModel.h"
#include "widgets/DateCellEdit.h"
#include "widgets/DateTyping.h"
#include "widgets/KeyFilter.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace widgets {

namespace {

// The look-up definition of a column's field, or nullptr for a plain field.
const db::FieldDef* lookupDef(const DatasetModel* model, const QModelIndex& index)
{
    // A missing or inactive dataset has no field definitions, so every column is treated as plain.
    db::Dataset* d = model->dataset();
    if (!d || !d->isActive())
        return nullptr;
    const int f = d->fieldIndex(model->column(index.column()).field);
    // A look-up field with no dataset to list falls back to the plain editor.
    if (f < 0 || d->fieldDef(f).kind != db::FieldKind::Lookup || !d->fieldDef(f).lookupDataset)
        return nullptr;
    return &d->fieldDef(f);
}

} // namespace

GridDelegate::GridDelegate(DatasetModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model)
{
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const db::FieldDef* def = lookupDef(model_, index)) {
        auto* combo = new QComboBox(parent);
        db::Dataset* list = def->lookupDataset;
        const int key = list->fieldIndex(def->lookupKeyField);
        const int display = list->fieldIndex(def->lookupResultField);
        // Each look-up row becomes an item that shows its result field and carries its key field
        // as item data; with a closed list or a missing field the combo stays empty.
        if (list->isActive() && key >= 0 && display >= 0) {
            for (int row = 0; row < list->recordCount(); ++row)
                combo->addItem(list->valueAt(row, display).toString(), list->valueAt(row, key));
        }
        // activated fires only on a choice by the user, not on setCurrentIndex from setEditorData,
        // so loading the editor writes nothing back.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // createEditor is const while commitData needs a non-const delegate, hence the cast.
            emit const_cast<GridDelegate*>(this)->commitData(combo);
        });
        return combo;
    }
    if (model_->column(index.column()).kind == GridColumn::Kind::Date)
        return new DateCellEdit(parent);
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const GridColumn column = model_->column(index.column());
        if (!column.keys.isEmpty() || column.upperCase) {
            auto* filter = new KeyFilter(column.keys, line);
            filter->setUpperCase(column.upperCase);
            line->setValidator(filter);
        }
        db::Dataset* d = model_->dataset();
        const int f = d->fieldIndex(column.field);
        // Only text fields with a positive size limit the length; every other field keeps
        // QLineEdit's default.
        if (f >= 0 && d->fieldDef(f).type == db::FieldType::Text && d->fieldDef(f).size > 0)
            line->setMaxLength(d->fieldDef(f).size);
        // textEdited fires on user edits but not on setText, so each keystroke reaches the record
        // while refreshing the editor does not echo back.
        connect(line, &QLineEdit::textEdited, this, [this, line] {
            emit const_cast<GridDelegate*>(this)->commitData(line);
        });
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (const db::FieldDef* def = lookupDef(model_, index)) {
            // The key comes from the record's own key field (def->keyField), not from the column's
            // field; a null key clears the choice with index -1.
            const QVariant key = model_->value(index.row(), def->keyField);
            combo->setCurrentIndex(key.isNull() ? -1 : combo->findData(key));
            // When no item carries the key as stored, its text form is tried, which matches items
            // whose data is text.
            if (!key.isNull() && combo->currentIndex() < 0)
                combo->setCurrentIndex(combo->findData(key.toString()));
            return;
        }
    }
    if (auto* dateEdit = qobject_cast<DateCellEdit*>(editor)) {
        // What the user typed stays while other fields of the record change.
        if (!dateEdit->isModified())
            dateEdit->setDate(core::fmt::parseDate(index.data(Qt::EditRole).toString()));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // setText would reset the cursor and the selection; the check keeps them when the model
        // hands back the text that was just typed.
        if (line->text() != text)
            line->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A combo without a look-up definition falls through to the default handling below.
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && lookupDef(model_, index)) {
        // With no choice (index -1) the record is left untouched.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto* dateEdit = qobject_cast<DateCellEdit*>(editor)) {
        // An untouched date editor writes nothing, so closing it never overwrites the record's
        // date.
        if (!dateEdit->isModified())
            return;
        if (!dateEdit->holdsDate()) {
            // The record keeps its date; the box what was typed, while it stays open.
            if (refuse)
                refuse(refusedDateText());
            return;
        }
        const QDate date = dateEdit->date();
        // A date the editor accepts but that is not valid is written as a null value, which clears
        // the field.
        model->setData(index, date.isValid() ? QVariant(date) : QVariant(), Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

QString GridDelegate::refusal(const QWidget* editor) const
{
    const auto* dateEdit = qobject_cast<const DateCellEdit*>(editor);
    // Only a modified date editor that holds no date is refused; every other editor gives an empty
    // reason.
    return dateEdit && dateEdit->isModified() && !dateEdit->holdsDate() ? refusedDateText() : QString();
}

bool GridDelegate::holdRefused(QWidget* editor, bool tell) const
{
    const QString why = refusal(editor);
    if (why.isEmpty())
        return false;
    if (tell && refuse)
        refuse(why);
    // Only a QLineEdit gets its text selected; any other editor just takes the focus back.
    const auto selectTyped = [editor] {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
    };
    selectTyped();
    // The focus comes back once the focus change under way, or the message, is over.
    QTimer::singleShot(0, editor, [editor, selectTyped] {
        editor->setFocus(Qt::OtherFocusReason);
        selectTyped();
    });
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    // Editors with nothing refused get the default delegate handling, where Tab and Enter move on
    // as usual.
    if (!editor || refusal(editor).isEmpty())
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        // Every key that would move to another cell.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The key is eaten after the refusal is told, so the current cell does not change.
            holdRefused(editor);
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* focus = QApplication::focusWidget();
        // Focus moving to any widget inside the editor is let through, without a message.
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (w == editor)
                return false;   // the editor's own calendar
        }
        // Switching windows or opening a popup neither tells nor moves anything.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return true;   // another window for a while: the editor stays as it is
        // A click in the grid (a row, a title) is told by the grid, which stops it; a click elsewhere (a
        // button that takes the focus) is stopped here, before it reaches what was clicked.
        const bool gridClicked = reason == Qt::MouseFocusReason && focus && focus == parent();
        if (reason == Qt::MouseFocusReason && !gridClicked)
            stopClickUnderWay();
        holdRefused(editor, !gridClicked);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace widgets

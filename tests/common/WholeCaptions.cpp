/*
 * Finds the captions a shown window cuts, and walks every page of its stacks so that a check sees
 * each one. cutCaptions first lets posted layout requests run, then scans each kind of visible
 * control under the window (tab bars, buttons, labels, group boxes, combo boxes, list widgets and
 * table headers). For each, it compares the room the control has with the width its text needs and
 * collects "name: caption" entries. forEachPage records the current page of every stack, then
 * shows each other page in turn, revealing the outer pages that hold it and settling the layouts
 * before calling the check. It restores the recorded pages after each stack.
 */
#include "common/WholeCaptions.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <vector>

namespace testing_support {

namespace {

// The object name when one is set, else the class name, so every entry names its control.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A visible control with no width shows nothing, so it is not measured.
bool shown(const QWidget* w)
{
    return w->isVisible() && w->width() > 0;
}

// Reports each column whose section is narrower than its title needs. The width needed is the
// widest line of the title in the model's FontRole font (else the header's), plus the header
// margin. A decoration adds a small icon and a second margin, and the total is never less than the
// section's size hint. For example, lines of 60 and 45 px, margin 4 and an icon of 16 need
// 60+4+16+4 = 84, so an 80 px section is reported.
void checkHeader(const QHeaderView* header, const QAbstractItemModel* model, QStringList& cut)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int last = header->count() - 1;
    for (int section = 0; section < header->count(); ++section) {
        // A stretched last section takes whatever room is left, so it is not held to its title.
        if (header->isSectionHidden(section) || (section == last && header->stretchLastSection()))
            continue;
        const QString title = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        // The title in its own font (bold, when the model says so), beside its icon when it has one.
        const QVariant font = model->headerData(section, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header->font());
        int needed = 0;
        // A title split over lines needs only as much room as its widest line, measured without
        // surrounding blanks.
        for (const QString& line : title.split(QLatin1Char('\n')))
            needed = qMax(needed, metrics.horizontalAdvance(line.trimmed()));
        needed += margin;
        if (!model->headerData(section, Qt::Horizontal, Qt::DecorationRole).isNull())
            needed += header->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + margin;
        needed = qMax(needed, header->sectionSizeHint(section));
        if (header->sectionSize(section) < needed)
            cut << nameOf(header->parentWidget()) + QStringLiteral(": column ") + title;
    }
}

// Lets a change of text or page reach every layout up to the window: a control tells its holder's
// layout through a posted request, one level at a time.
void settleLayouts(QWidget& window)
{
    // Each round delivers the layout requests posted so far, and the layouts they activate post
    // the next level's, so eight rounds carry a change up eight levels.
    for (int level = 0; level < 8; ++level)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The window's own layout is activated last so its geometry is applied now rather than on a
    // later turn of the event loop.
    if (window.layout())
        window.layout()->activate();
}

// Shows page `index` of a page stack, through its tab widget when it has one (so the tab follows).
void show(QStackedWidget* stack, int index)
{
    // Going through the tab widget keeps its tab bar in step with the page shown.
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        tabs->setCurrentIndex(index);
    else
        stack->setCurrentIndex(index);
}

// Shows the pages of the outer stacks and tabs that hold `widget`, up to the window.
void reveal(QWidget* widget, QWidget* window)
{
    // Climbs from the widget towards the window; wherever the parent is a stack that holds this
    // child as a page, that page is made current, so every enclosing page ends up shown.
    for (QWidget* child = widget; child && child != window; child = child->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()); stack && stack->indexOf(child) >= 0)
            show(stack, stack->indexOf(child));
    }
}

} // namespace

QStringList cutCaptions(QWidget& window)
{
    settleLayouts(window);
    QStringList cut;
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!shown(bar))
            continue;
        const QWidget* holder = bar->parentWidget();
        // The room is the holder's width, and the hint is the width of every visible tab at full
        // size. For example, a hint of 520 px in a 480 px tab widget gives "tabs need 520 px, have
        // 480".
        const int room = holder ? holder->width() : bar->width();
        const int needed = bar->sizeHint().width();   // every visible tab at its full size
        if (needed > room)
            cut << nameOf(holder) + QStringLiteral(": tabs need ") + QString::number(needed) + QStringLiteral(" px, have ") +
                       QString::number(room);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The tab bar's own buttons are left to the tab bar check above.
        if (!shown(button) || button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
            continue;
        // Too short a button cuts its text as surely as too narrow a one.
        if (button->width() < button->minimumSizeHint().width() || button->height() < button->minimumSizeHint().height())
            cut << nameOf(button) + QStringLiteral(": ") + button->text();
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Labels that wrap or hold rich text are not measured against a one-line minimum.
        if (!shown(label) || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        if (label->width() < label->minimumSizeHint().width())
            cut << nameOf(label) + QStringLiteral(": ") + label->text();
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (shown(group) && !group->title().isEmpty() && group->width() < group->minimumSizeHint().width())
            cut << nameOf(group) + QStringLiteral(": ") + group->title();
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!shown(combo) || combo->currentText().isEmpty())
            continue;
        // The room the current text has in the box, less the margins of an editable box's line.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        // The style's edit-field rectangle is the room the current text is drawn in. For example,
        // a field of 100 px with a 16 px icon leaves 80; if editable, 76, so a 78 px text is
        // reported.
        QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (!option.currentIcon.isNull())
            room.setLeft(room.left() + option.iconSize.width() + 4);
        if (room.width() - (combo->isEditable() ? 4 : 0) < combo->fontMetrics().horizontalAdvance(combo->currentText()))
            cut << nameOf(combo) + QStringLiteral(": ") + combo->currentText();
    }
    for (QListWidget* list : window.findChildren<QListWidget*>()) {
        if (!shown(list))
            continue;
        // The viewport's width less the focus frame's margin on both sides and 2 px more.
        const int room = list->viewport()->width() - 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) - 2;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const int icon = item->icon().isNull() ? 0 : list->iconSize().width() + 4;
            const QFontMetrics metrics = list->fontMetrics();
            // One line as wide as the list, or the lines of a wrapped text all in the item's height.
            const bool whole = list->wordWrap()
                                   ? list->visualItemRect(item).height()
                                         >= metrics.boundingRect(QRect(0, 0, room - icon, 10000), Qt::TextWordWrap, item->text()).height()
                                   : icon + metrics.horizontalAdvance(item->text()) <= room;
            // Hidden items are measured too, but only shown ones are reported.
            if (!item->isHidden() && !whole)
                cut << nameOf(list) + QStringLiteral(": ") + item->text();
        }
    }
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        // Only tables with a model and a visible horizontal header have column titles to measure.
        if (shown(grid) && grid->model() && !grid->horizontalHeader()->isHidden())
            checkHeader(grid->horizontalHeader(), grid->model(), cut);
    }
    return cut;
}

void forEachPage(QWidget& window, const std::function<void(const QString& page)>& check)
{
    const QList<QStackedWidget*> stacks = window.findChildren<QStackedWidget*>();
    // Each stack's page on entry, at the same index as the stack in `stacks`, read before any page
    // changes.
    std::vector<int> first;
    for (const QStackedWidget* stack : stacks)
        first.push_back(stack->currentIndex());
    const auto settledCheck = [&](const QString& page) {
        settleLayouts(window);
        check(page);
    };
    const auto showFirstPages = [&] {
        // Every stack is put back on its recorded page, last found first.
        for (qsizetype k = stacks.size() - 1; k >= 0; --k)
            show(stacks[k], first[size_t(k)]);
    };

    // The window as it stands is checked once before any page changes.
    settledCheck(QStringLiteral("first page"));
    for (QStackedWidget* stack : stacks) {
        // The pages holding the stack are made current first, so its pages are visible and their
        // controls pass shown().
        reveal(stack, &window);
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        const int current = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            if (i == current)
                continue;   // seen with the page that holds the stack, shown by the walk of its holder
            if (tabs) {
                // A tab the user cannot reach is not checked.
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                settledCheck(nameOf(tabs) + QStringLiteral(" / ") + tabs->tabText(i));
            } else {
                stack->setCurrentIndex(i);
                settledCheck(nameOf(stack) + QStringLiteral(" / page ") + QString::number(i + 1));
            }
        }
        // After each stack, every stack returns to its recorded page, so the next stack is
        // revealed from the window as first shown.
        showFirstPages();
    }
    // The layouts are settled again so they match the restored pages.
    settleLayouts(window);
}

} // namespace testing_support

/*
 * Tracks which of a window's datasets the edit and move navigators act on, and refreshes the
 * footers as the header dataset moves. An application-wide event filter and the focusChanged
 * signal both map the widget touched to a table, walking up its parents as far as the window, then
 * call select. select points the navigators at that table and emits tableSelected when it changes.
 * setFooters connects to the header and rows signals; followHeader compares the header now shown
 * with footerHeader_ and calls showFooters, which holdFooters can suspend.
 */
#include "widgets/HeaderAndRows.h"

#include "db/Dataset.h"
#include "widgets/DbNavigator.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace widgets {

HeaderAndRows::HeaderAndRows(db::Dataset& header, db::Dataset& rows, QWidget* window)
    : header_(header), rows_(rows), window_(window), selected_(&header)
{
    // Header and rows come first in tables_, so closeTables, walking backwards, closes the further
    // tables, then the rows, then the header.
    tables_ = {&header_, &rows_};
    // A click is heard wherever it lands in the window (a label, a disabled field, a grid that already
    // has the focus), before the control under the mouse takes it.
    qApp->installEventFilter(this);
    // The handle is kept so the destructor can disconnect it explicitly.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &HeaderAndRows::focusMoved);
}

HeaderAndRows::~HeaderAndRows()
{
    disconnect(focusConnection_);
    qApp->removeEventFilter(this);
}

void HeaderAndRows::setNavigators(DbNavigator* edit, DbNavigator* move, const QString& headerCaption, const QString& rowsCaption)
{
    edit_ = edit;
    move_ = move;
    // edit must not be null here; unlike addTable, this function does not check it.
    edit_->setTableCaption(&header_, headerCaption);
    edit_->setTableCaption(&rows_, rowsCaption);
    // Selecting the table already selected points both navigators at it without emitting
    // tableSelected.
    select(*selected_);
}

void HeaderAndRows::addHeaderArea(QWidget* area)
{
    areas_.insert(area, &header_);
}

void HeaderAndRows::addRowsArea(QWidget* area)
{
    areas_.insert(area, &rows_);
}

void HeaderAndRows::addTable(db::Dataset& table, const QString& caption, QWidget* area)
{
    tables_.push_back(&table);
    areas_.insert(area, &table);
    if (edit_)
        edit_->setTableCaption(&table, caption);
}

void HeaderAndRows::select(db::Dataset& table)
{
    const bool changed = selected_ != &table;
    selected_ = &table;
    for (DbNavigator* navigator : {edit_, move_}) {
        // A navigator already on the table is not set again.
        if (navigator && navigator->dataset() != &table)
            navigator->setDataset(&table);
    }
    if (changed)
        emit tableSelected();
}

bool HeaderAndRows::editing() const
{
    for (const db::Dataset* table : tables_) {
        if (table->isEditing())
            return true;
    }
    return false;
}

void HeaderAndRows::closeTables()
{
    for (auto table = tables_.rbegin(); table != tables_.rend(); ++table)
        (*table)->close();
}

// The table of the innermost area that holds the widget; none outside every area.
db::Dataset* HeaderAndRows::tableAt(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
        // The walk starts at the widget, so the innermost area wins: a further table whose area
        // lies inside the header's area is found before the header.
        if (db::Dataset* table = areas_.value(w))
            return table;
    }
    return nullptr;
}

// A navigator acts on the part selected, wherever it stands (also inside an area).
bool HeaderAndRows::inNavigator(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
        if (qobject_cast<DbNavigator*>(w))
            return true;
    }
    return false;
}

bool HeaderAndRows::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns false on every path, so the click always reaches its widget as well.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Clicks in other windows, during any edit or on a navigator leave the selection as it is.
    if (widget->window() != window_ || editing() || inNavigator(widget))
        return false;
    // The tab of a page stands for the page it shows.
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        if (auto* pages = qobject_cast<QTabWidget*>(tabs->parentWidget())) {
            // tabAt gives -1 outside any tab and widget(-1) gives null, so the tab bar itself is
            // then kept.
            if (QWidget* page = pages->widget(tabs->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint())))
                widget = page;
        }
    }
    if (db::Dataset* table = tableAt(widget))
        select(*table);
    return false;
}

void HeaderAndRows::focusMoved(QWidget* old, QWidget* now)
{
    if (!now || now->window() != window_ || editing() || inNavigator(now))
        return;
    if (db::Dataset* table = tableAt(now)) {
        select(*table);
        return;
    }
    // Leaving the rows for a control of no area gives the navigators back to the header.
    if (old && tableAt(old) == &rows_)
        selectHeader();
}

void HeaderAndRows::setFooters(std::function<void()> show)
{
    footers_ = std::move(show);
    connect(&header_, &db::Dataset::scrolled, this, [this] { followHeader(false); });
    connect(&header_, &db::Dataset::rowsReset, this, [this] { followHeader(true); });
    // Returning to Browse forces a refresh, since a save or a cancel can change the totals while
    // the bookmark stays the same.
    connect(&header_, &db::Dataset::stateChanged, this, [this] { followHeader(header_.state() == db::DatasetState::Browse); });
    connect(&rows_, &db::Dataset::stateChanged, this, [this] {
        // The footers are shown again each time the rows leave editing or inserting.
        if (!rows_.isEditing())
            showFooters();
    });
    // The first call forces the footers for the header shown now.
    followHeader(true);
}

void HeaderAndRows::followHeader(bool force)
{
    if (!header_.isActive())
        return;
    // headerShown is emitted on every scroll, reset and state change outside editing, even when
    // the same header is still shown.
    if (!header_.isEditing())
        emit headerShown();
    // The header is identified as "new" while inserting, null when empty, otherwise by its
    // bookmark; scrolling from header A to header B changes this value and refreshes, while a
    // scroll that stays on A refreshes only when forced.
    const QVariant shown = header_.state() == db::DatasetState::Insert ? QVariant(QStringLiteral("new"))
                           : header_.isEmpty()                          ? QVariant()
                                                                        : QVariant(header_.bookmark());
    if (force || shown != footerHeader_) {
        footerHeader_ = shown;
        showFooters();
    }
}

void HeaderAndRows::holdFooters(bool hold)
{
    // Releasing the hold always shows the footers, which catches any refresh skipped meanwhile.
    held_ = hold;
    if (!hold)
        showFooters();
}

void HeaderAndRows::showFooters()
{
    // Nothing happens before setFooters, while held, or while the header is closed.
    if (footers_ && !held_ && header_.isActive())
        footers_();
}

} // namespace widgets

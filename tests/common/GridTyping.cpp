/*
 * Drives a DbGrid with synthetic mouse and key events and collects what Qt writes through its
 * message handler. Cells are found by field name through the dataset model, scrolled into view and
 * hit at their centre; each action is followed by processing events, so the view's queued editor
 * changes are done before the caller inspects the grid. OutputWatch installs one process-wide
 * handler that fills a single static list and restores the previous handler when destroyed.
 */
#include "common/GridTyping.h"

#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

// An unknown field gives column -1: the expectation fails and an invalid index is returned.
QModelIndex cellOf(widgets::DbGrid& grid, int row, const QString& field)
{
    const int column = grid.datasetModel()->columnOf(field);
    EXPECT_GE(column, 0) << field.toStdString();
    return grid.model()->index(row, column);
}

QPoint centreOf(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // Scrolls first so the centre lies inside the viewport; a point outside it would miss the
    // cell.
    grid.scrollTo(cell);
    return grid.visualRect(cell).center();
}

QStringList& written()
{
    static QStringList messages;
    return messages;
}

// Keeps warnings, criticals and fatals; debug and info messages are dropped. Every watch shares
// this one list.
void record(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        written() << text;
}

} // namespace

QWidget* typeIntoCell(widgets::DbGrid& grid, int row, const QString& field, const QString& text)
{
    const QModelIndex cell = cellOf(grid, row, field);
    // A double-click as the system delivers it: a press and release, then the second press as a double-click.
    const QPoint at = centreOf(grid, cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    // The editor opens from the event queue, so events are processed before looking it up.
    QApplication::processEvents();
    QWidget* editor = grid.indexWidget(cell);
    if (!editor) {
        ADD_FAILURE() << "no editor opened in " << field.toStdString() << " of row " << row;
        return nullptr;
    }
    QTest::keyClicks(editor, text);
    return editor;
}

void leaveCell(widgets::DbGrid& grid, LeaveCell how, int row, const QString& field)
{
    // The editor of the current cell is fetched first; Click needs none and goes through
    // clickCell.
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    switch (how) {
    case LeaveCell::Enter:
    case LeaveCell::Tab:
    case LeaveCell::Escape:
        if (!editor) {
            ADD_FAILURE() << "no cell being edited";
            return;
        }
        QTest::keyClick(editor, how == LeaveCell::Enter ? Qt::Key_Return : how == LeaveCell::Tab ? Qt::Key_Tab : Qt::Key_Escape);
        break;
    case LeaveCell::Click:
        clickCell(grid, row, field);
        break;
    }
    QApplication::processEvents();   // the view closes its editor in a queued call
}

void clickCell(widgets::DbGrid& grid, int row, const QString& field)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, cellOf(grid, row, field)));
    QApplication::processEvents();
}

OutputWatch::OutputWatch() : previous_(qInstallMessageHandler(record))
{
    // Clears messages left by an earlier watch, so warnings() covers only this watch's lifetime.
    written().clear();
}

OutputWatch::~OutputWatch()
{
    qInstallMessageHandler(previous_);
}

QStringList OutputWatch::warnings() const
{
    QStringList kept;
    for (const QString& text : written()) {
        // Drops messages mentioning propagateSizeHints, the offscreen platform's own notices.
        if (!text.contains(QLatin1String("propagateSizeHints")))
            kept << text;
    }
    return kept;
}

} // namespace testing_support

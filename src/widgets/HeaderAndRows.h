#pragma once
// What every window of one document with its rows shares (an order, a velina, an invoice): which of
// the two the navigators act on, and the footers that follow the header shown.
//
// - The navigators act on the header or on the rows (or on a further table of the window, such as the
//   attachments of an order). A click anywhere in an area, also on an empty grid, a label, a disabled
//   field or the tab of a page, selects its table, and so does the focus entering it; leaving the rows
//   for a control of no area gives the navigators back to the header. Nothing changes while a record
//   of the window is edited. The edit navigator names the table in one place of a fixed width
//   ("Tabella: Intestazione", "Tabella: Righe"), so the tool bar never moves under the mouse.
// - The footers are shown again whenever another header is shown (navigators, a search, a requery),
//   a new header starts (zero), and the header or a row returns to browsing.
// - headerShown() tells the window that another header is shown, to show what is its own.
//
// The title follows the header's state as the master-data windows do (masterdata::makeTitlePanel).
//
//   widgets::HeaderAndRows parts{TestaVeline, RigheVelina, this};   // a member after the datasets
//   parts.setNavigators(DBNEdit, DBNScroll);
//   parts.addHeaderArea(Grp_Testata);
//   parts.addRowsArea(Grid_RigheVelina);
//   parts.setFooters([this] { updateFooters(); });   // once the rows follow the header
//   connect(&parts, &widgets::HeaderAndRows::headerShown, this, &TGest_Veline::headerMoved);

#include "widgets/Forward.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

class QWidget;

namespace db {
class Dataset;
}

namespace widgets {

class HeaderAndRows : public QObject {
    Q_OBJECT
public:
    // `window` holds the areas; the part hears the clicks and the focus inside it.
    HeaderAndRows(db::Dataset& header, db::Dataset& rows, QWidget* window);
    ~HeaderAndRows() override;

    // Points both at the header; `edit` names the table it acts on (a card with a grid of its own
    // names the two parts as it shows them: "SubAgente", "Ditte gestite").
    void setNavigators(DbNavigator* edit, DbNavigator* move, const QString& headerCaption = QStringLiteral("Intestazione"),
                       const QString& rowsCaption = QStringLiteral("Righe"));
    // A group box or page control of the header; a grid (or a page of grids) of the rows; a further
    // table with its caption and its area, which may lie inside the header's area.
    void addHeaderArea(QWidget* area);
    void addRowsArea(QWidget* area);
    void addTable(db::Dataset& table, const QString& caption, QWidget* area);

    // Whether a record of the header, the rows or a further table is edited or inserted.
    bool editing() const;
    // Closes the further tables, the rows, then the header.
    void closeTables();

    db::Dataset* selected() const { return selected_; }
    bool rowsSelected() const { return selected_ == &rows_; }
    void select(db::Dataset& table);
    void selectHeader() { select(header_); }
    void selectRows() { select(rows_); }

    // What shows the footers of the header shown. Call it once the rows follow the header (after
    // setMaster): from then on the part follows the header.
    void setFooters(std::function<void()> show);
    // While rows arrive in a batch the footers wait; releasing shows them.
    void holdFooters(bool hold);
    void showFooters();

signals:
    // Another header is shown, or the same one read again, saved or restored (never while edited).
    void headerShown();
    // The navigators act on another table (selected()).
    void tableSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset* tableAt(QWidget* widget) const;
    bool inNavigator(QWidget* widget) const;
    void focusMoved(QWidget* old, QWidget* now);
    void followHeader(bool force);

    db::Dataset& header_;
    db::Dataset& rows_;
    QWidget* window_;
    db::Dataset* selected_;
    DbNavigator* edit_ = nullptr;
    DbNavigator* move_ = nullptr;
    QHash<QWidget*, db::Dataset*> areas_;
    QList<db::Dataset*> tables_;
    std::function<void()> footers_;
    QVariant footerHeader_;   // the header whose footers show: its bookmark, "new" for a new one
    bool held_ = false;
    QMetaObject::Connection focusConnection_;
};

} // namespace widgets

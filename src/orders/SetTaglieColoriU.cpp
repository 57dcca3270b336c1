/*
 * Shows a grid of colours by sizes for the article of the order window's current row and turns the
 * filled cells into order rows. The constructor treats the owner as the TOrdini window and reads
 * the size and colour sets of the current RigheOrdine row. An event filter on the grid and on
 * every cell editor turns away printable keys other than digits and commas. "Aggiorna" parses the
 * cells, saves a pending edit of the current row and passes the row's values and the quantities to
 * writeSizeColourRows. It then requeries RigheOrdine, moves to the last written row and refreshes
 * the order footers, before it reports a refusal or an error or closes.
 */
#include "orders/SetTaglieColoriU.h"

#include "app/DM_TarselloU.h"
#include "core/ErrorLog.h"
#include "db/Dataset.h"
#include "orders/OrderModel.h"
#include "orders/OrdiniU.h"
#include "orders/RowToolParts.h"
#include "principals/ArticleIntoOrder.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace orders {

namespace {

// The column holding a row's size/colour key; it is empty in a row that has not yet been split by
// size and colour.
const QString kTGColore = QStringLiteral("TGColore");

// The cell editor passes its keys through the dialog's filter too.
class CellDelegate final : public QStyledItemDelegate {
public:
    CellDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The filter goes on each editor because keys typed into a cell reach the editor, not the
        // table.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(filter_);
        return editor;
    }

private:
    QObject* filter_;
};

} // namespace

// qobject_cast gives null when the owner is not a TOrdini window; the grid then stays empty, and
// "Aggiorna" just accepts.
TSetTaglieColori::TSetTaglieColori(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm), order_(qobject_cast<TOrdini*>(owner))
{
    setObjectName(QStringLiteral("SetTaglieColori"));
    setWindowTitle(QStringLiteral("Selezione Quantità per Taglie e Colori"));
    auto* layout = new QVBoxLayout(this);
    SGTaglieColori = new QTableWidget(this);
    SGTaglieColori->setObjectName(QStringLiteral("SGTaglieColori"));
    SGTaglieColori->horizontalHeader()->hide();
    SGTaglieColori->verticalHeader()->hide();
    SGTaglieColori->setItemDelegate(new CellDelegate(this, SGTaglieColori));
    SGTaglieColori->installEventFilter(this);
    layout->addWidget(SGTaglieColori, 1);

    std::tie(btn_Aggiorna, btn_esci) = addDialogButtons(this, layout, QStringLiteral("Aggiorna"), "btn_Aggiorna", "btn_esci");
    connect(btn_Aggiorna, &QPushButton::clicked, this, &TSetTaglieColori::btn_AggiornaClick);

    SizeColourSets sets;
    // With no order window or no current row, `sets` stays default-built and the grid has only its
    // title cell.
    if (order_ && !order_->RigheOrdine.isEmpty()) {
        db::Dataset& row = order_->RigheOrdine;
        sets = articleSizeColourSets(dm_.cnTarsello(), row.field(QStringLiteral("IdMand")).asInteger(), row.field(QStringLiteral("CodArt")).asString(),
                                     row.field(QStringLiteral("Stagione")).asString());
    }
    buildGrid(sets);
    resize(640, 360);
}

void TSetTaglieColori::buildGrid(const SizeColourSets& sets)
{
    QTableWidget* g = SGTaglieColori;
    // One extra row and column hold the titles: 3 sizes and 2 colours give 4 columns and 3 rows.
    g->setColumnCount(int(sets.sizes.size()) + 1);
    g->setRowCount(int(sets.colours.size()) + 1);
    const auto title = [g](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // With only ItemIsEnabled, the title cells can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(g->palette().button());
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        g->setItem(row, column, item);
    };
    title(0, 0, QStringLiteral("Colori/Taglie"));
    for (int c = 0; c < sets.sizes.size(); ++c)
        title(0, c + 1, sets.sizes.at(c));
    for (int r = 0; r < sets.colours.size(); ++r)
        title(r + 1, 0, sets.colours.at(r));
    for (int r = 1; r < g->rowCount(); ++r) {
        for (int c = 1; c < g->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, cell);
        }
    }
    // Each column as wide as its title and 25 pixels; the colours' column as wide as its longest.
    int first = g->fontMetrics().horizontalAdvance(QStringLiteral("Colori/Taglie")) + 25;
    for (const QString& colour : sets.colours)
        first = std::max(first, g->fontMetrics().horizontalAdvance(colour) + 25);
    g->setColumnWidth(0, first);
    for (int c = 0; c < sets.sizes.size(); ++c)
        g->setColumnWidth(c + 1, std::max(g->fontMetrics().horizontalAdvance(sets.sizes.at(c)) + 25, g->fontMetrics().averageCharWidth() * 5));
}

bool TSetTaglieColori::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrows, Backspace, Tab and Enter carry empty or non-printable text, so they pass
        // through.
        const bool typed = !text.isEmpty() && text.at(0).isPrint();
        // The comma is let through as the decimal separator; returning true swallows the key.
        if (typed && !text.at(0).isDigit() && text.at(0) != QLatin1Char(',')) {
            dm_.messages().warning(this, QStringLiteral("Solo numeri"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::vector<SizeColourQuantity>> TSetTaglieColori::filledCells()
{
    QTableWidget* g = SGTaglieColori;
    std::vector<SizeColourQuantity> cells;
    for (int r = 1; r < g->rowCount(); ++r) {
        for (int c = 1; c < g->columnCount(); ++c) {
            // A cell never typed in may have no item; spaces alone count as empty.
            const QString text = g->item(r, c) ? g->item(r, c)->text().trimmed() : QString();
            if (text.isEmpty())
                continue;
            // The key filter allows only digits and commas, but text such as "1,,2" can still fail
            // to parse. The cell is then made current and nothing is returned.
            const std::optional<double> qta = cellQuantity(text);
            if (!qta) {
                g->setCurrentCell(r, c);
                dm_.messages().warning(this, QStringLiteral("Solo numeri"));
                return std::nullopt;
            }
            // The size is taken from row 0 of the column and the colour from column 0 of the row;
            // the loops give colour-by-colour order.
            cells.push_back({g->item(0, c)->text(), g->item(r, 0)->text(), *qta});
        }
    }
    return cells;
}

void TSetTaglieColori::btn_AggiornaClick()
{
    SGTaglieColori->setCurrentIndex(QModelIndex());   // the cell being typed in keeps its text
    const std::optional<std::vector<SizeColourQuantity>> cells = filledCells();
    if (!cells)
        return;
    // With nothing to write, the dialog still closes as accepted.
    if (cells->empty() || !order_ || order_->RigheOrdine.isEmpty()) {
        accept();
        return;
    }
    db::Dataset& rows = order_->RigheOrdine;
    // A pending change of the current row is saved first, as the order window saves it; a new row
    // without size and colour is written by the grid itself, as its first cell.
    const bool inserting = rows.state() == db::DatasetState::Insert;
    // An inserted row without a key is not posted here: writeSizeColourRows inserts it itself as
    // the first cell.
    const bool sourceUnsaved = inserting && rows.field(kTGColore).asString().isEmpty();
    if (rows.isEditing() && !sourceUnsaved) {
        try {
            // When post returns false, the dialog stays open and nothing is written.
            if (!rows.post())
                return;
        } catch (const db::Error& e) {
            dm_.messages().error(this, e);
            return;
        }
    }
    SizeColourSource source;
    // Without prgRiga, writeSizeColourRows appends the source row instead of updating it.
    if (!sourceUnsaved)
        source.prgRiga = rows.field(QStringLiteral("PrgRiga")).asInteger();
    for (int i = 0; i < rows.fieldCount(); ++i)
        source.values.insert(rows.fieldDef(i).name, rows.currentValue(i));

    OrderModel model(dm_.cnTarsello(), dm_.clock(), dm_.random());
    const SizeColourResult result = writeSizeColourRows(model, source, *cells);
    if (!result.written.empty()) {
        // The unposted insert is cancelled because its values have just been written as a row. The
        // requery then shows every written row.
        if (sourceUnsaved)
            rows.cancel();
        rows.requery();
        rows.locate(QStringLiteral("PrgRiga"), result.written.back());
        order_->refreshFooters();
    }
    // Rows written before a refusal or an error stay in place and are already shown, because the
    // refresh comes first.
    if (result.refusal) {
        dm_.messages().show(this, *result.refusal);
        return;
    }
    if (!result.error.isEmpty()) {
        // The technical error goes to the error log; the user sees a message naming the article
        // code.
        dm_.errorLog().append(QStringLiteral("Error"), result.error);
        platform::Message failure;
        failure.icon = platform::MessageIcon::Error;
        failure.title = QStringLiteral("ERRORE");
        failure.text = principals::articleIntoOrderFailure(source.values.value(QStringLiteral("CodArt")).toString());
        dm_.messages().show(this, failure);
        return;
    }
    accept();
}

} // namespace orders

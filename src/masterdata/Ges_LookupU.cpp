/*
 * One maintenance dialog serves any look-up table, built from its LookupTable description. The
 * constructor lays out the title, the grid columns, the navigators and the buttons, then
 * FormCreate points the dataset at the table, installs its hooks, opens it and hands it to the
 * grid. Saving first checks the values, and for an existing row also checks whether the change is
 * allowed. Deletes are checked only for tables whose delete mode is Checked. A unique violation
 * becomes the table's duplicate message. Both close paths go through FormCloseQuery, which refuses
 * while a row is being edited and otherwise closes the dataset.
 */
#include "masterdata/Ges_LookupU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "masterdata/LookupReport.h"
#include "masterdata/MasterDataShared.h"
#include "reports/ReportPreview.h"
#include "shell/DeleteCheck.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/Icons.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {

// How long a cell hint stays visible: ten seconds.
constexpr int kHintMilliseconds = 10000;

// An icon-only, auto-raised tool button whose text lives in its tooltip.
QToolButton* pictureButton(QWidget* parent, const char* name, const char* hint, widgets::Icon picture)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(QString::fromUtf8(hint));
    widgets::setIcon(b, picture);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TGes_Lookup::TGes_Lookup(const LookupTable& table, app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), table_(table), dm_(dm), tb_Lookup(dm.cnTarsello())
{
    setObjectName(table_.globalName());
    // The caption wins when set; otherwise the title is used.
    setWindowTitle(table_.caption.isEmpty() ? table_.title : table_.caption);
    // The selector uses the object name set just above, so the border applies to this dialog only
    // and not to its children.
    setStyleSheet(QStringLiteral("QDialog#") + objectName() + QStringLiteral(" { border: 1px solid palette(dark); }"));
    tb_Lookup.setObjectName(QStringLiteral("tb_") + table_.table);

    Pan_Titolo = makeTitlePanel(tb_Lookup, table_.title, this);
    Pan_Titolo->setAlignment(Qt::AlignCenter);

    buildGrid();

    const Navigators navigators = makeNavigators(dm_, this, &tb_Lookup, QStringLiteral("Nav_Modifica"), QStringLiteral("Nav_Sposta"));
    Nav_Modifica = navigators.edit;
    Nav_Sposta = navigators.move;
    // After Insert, focus moves to the grid so the user can type into the new row.
    connect(Nav_Modifica, &widgets::DbNavigator::done, this, [this](widgets::DbNavigator::Button b) {
        if (b == widgets::DbNavigator::Insert)
            focusNewRecord();
    });

    BTNStampa = pictureButton(this, "BTNStampa", "Gestione Stampe", widgets::Icon::Print);
    Btn_Guida = pictureButton(this, "Btn_Guida", "Guida", widgets::Icon::Help);
    Btn_Esci = pictureButton(this, "Btn_Esci", "Esci", widgets::Icon::Exit);
    connect(BTNStampa, &QToolButton::clicked, this, &TGes_Lookup::BTNStampa_Click);
    connect(Btn_Guida, &QToolButton::clicked, this, &TGes_Lookup::Btn_Guida_Click);
    connect(Btn_Esci, &QToolButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pan_Titolo);
    layout->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Nav_Modifica);
    bar->addWidget(Nav_Sposta);
    bar->addStretch(1);
    bar->addWidget(BTNStampa);
    bar->addWidget(Btn_Guida);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    // The width is 60 plus the sum of the column widths, and at least 520. For columns of 120 and
    // 250 this gives 430, so the dialog is 520 wide.
    int width = 60;
    for (const LookupColumn& c : table_.columns)
        width += c.width;
    resize(qMax(width, 520), 460);

    // The print report is built from the same description and dataset.
    declareLookupReport(rep_Lookup, table_, tb_Lookup);
    FormCreate();
}

TGes_Lookup::~TGes_Lookup() = default;

void TGes_Lookup::buildGrid()
{
    Grid = new widgets::DbGrid(this);
    Grid->setObjectName(QStringLiteral("Grid_") + table_.table);
    std::vector<widgets::GridColumn> columns;
    for (const LookupColumn& c : table_.columns) {
        widgets::GridColumn g;
        g.field = c.field;
        g.title = c.title;
        g.width = c.width;
        g.upperCase = c.upperCase;
        // A negative decimals value marks a non-numeric column. Numeric columns show null as empty
        // and accept only digits and a comma.
        if (c.decimals >= 0) {
            const int decimals = c.decimals;
            g.format = [decimals](const QVariant& v) {
                return v.isNull() ? QString() : core::fmt::number(v.toDouble(), decimals);
            };
            g.keys = QStringLiteral("0123456789,");
        }
        columns.push_back(std::move(g));
    }
    Grid->setColumns(std::move(columns));
    // A cell hint shows the cell's full value as a tooltip, on a white background.
    if (table_.cellHints) {
        Grid->setCellHint([this](int row, const QString& field) { return Grid->datasetModel()->value(row, field).toString(); });
        Grid->setHintDuration(kHintMilliseconds);
        Grid->setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: white; }"));
    }
    // Grid errors are reported as standard errors over this dialog.
    Grid->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
}

void TGes_Lookup::FormCreate()
{
    tb_Lookup.setTable(table_.table, table_.orderBy);
    tb_Lookup.beforePost = [this](db::Dataset& d) { BeforePost(d); };
    // Each save and each delete reloads the rows.
    tb_Lookup.afterPost = [](db::Dataset& d) { d.requery(); };
    tb_Lookup.afterDelete = [](db::Dataset& d) { d.requery(); };
    if (table_.deleteMode == LookupDelete::Checked)
        tb_Lookup.beforeDelete = [this](db::Dataset& d) { BeforeDelete(d); };
    if (!table_.duplicateMessage.isEmpty()) {
        // Only unique violations are handled: they show the duplicate message and abort. Any other
        // error returns Fail.
        tb_Lookup.onPostError = [this](db::Dataset&, const db::Error& error) {
            if (!db::isUniqueViolation(error))
                return db::PostErrorAction::Fail;
            dm_.messages().error(this, table_.duplicateMessage);
            return db::PostErrorAction::Abort;
        };
    }
    tb_Lookup.open();
    Grid->setDataset(&tb_Lookup);
}

// A snapshot of every field by name, handed to the refusal checks.
QVariantHash TGes_Lookup::currentRecord()
{
    QVariantHash record;
    for (int i = 0; i < tb_Lookup.fieldCount(); ++i)
        record.insert(tb_Lookup.fieldDef(i).name, tb_Lookup.currentValue(i));
    return record;
}

void TGes_Lookup::BeforeDelete(db::Dataset& d)
{
    const QVariantHash record = currentRecord();
    shell::DeleteCheck check;
    check.description = d.field(table_.descriptionField).asString();
    // The lambda captures locals by reference, so it is only valid during confirmDelete below.
    check.findDependents = [&] { return lookupDeleteRefusal(dm_.cnTarsello(), table_.guard, record); };
    check.refusalReportsAbort = table_.refusalReportsAbort;
    // Not confirmed, or refused: the abort cancels the delete.
    if (!shell::confirmDelete(this, dm_.messages(), check))
        throw db::Abort();
}

void TGes_Lookup::BeforePost(db::Dataset& d)
{
    const QVariantHash record = currentRecord();
    if (const QString refusal = lookupValueRefusal(table_, record); !refusal.isEmpty()) {
        dm_.messages().standardError(this, refusal);
        throw db::Abort();
    }
    // The value check runs for both new and edited rows. The change check only runs when an
    // existing row is being edited.
    if (d.state() != db::DatasetState::Edit)
        return;
    if (const QString refusal = lookupChangeRefusal(dm_.cnTarsello(), table_.guard, record); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        throw db::Abort();
    }
}

void TGes_Lookup::focusNewRecord()
{
    Grid->setFocus();   // the grid already stands on the new row
}

void TGes_Lookup::BTNStampa_Click()
{
    reports::showPreview(rep_Lookup, dm_.platform(), this);
}

void TGes_Lookup::Btn_Guida_Click()
{
    // A help context of 0 or less falls back to the shared one for other tables.
    dm_.platform().help->showContext(this, table_.helpContext > 0 ? table_.helpContext : kOtherTablesHelpContext);
}

// Shared by closeEvent and reject, so both Esci and Escape are refused while editing. Closing the
// dataset only happens once leaving is allowed.
bool TGes_Lookup::FormCloseQuery()
{
    if (tb_Lookup.isEditing()) {
        dm_.messages().warning(this, QStringLiteral("Terminare le modifiche prima di uscire"));
        return false;
    }
    tb_Lookup.close();
    return true;
}

void TGes_Lookup::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TGes_Lookup::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

} // namespace masterdata

/*
 * Builds and runs the shared bulk-change dialog, which each concrete dialog configures through a
 * Design and virtual hooks. The constructor lays out the filters, one grid per list tab, an area
 * for the subclass's controls and the progress row. A subclass then calls openLists, which loads
 * every list through reloadList and setGridList and connects the filter combos. Btn_OrdinaClick
 * gathers the selected keys of all lists and asks changeRefusal; then, inside one BatchWrites, it
 * runs ApplicaVariazioneListino list by list with one writer per list and the subclass's
 * valueRule. running_ blocks a second start and every way of closing while a batch runs.
 */
#include "principals/BulkChangeDialog.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Format.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "principals/PrincipalWindowView.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"
#include "widgets/FieldText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace principals {

namespace {

// How often the window repaints while a batch runs.
constexpr int kRepaintMs = 40;

} // namespace

BulkChangeDialog::BulkChangeDialog(app::TDM_Tarsello& dm, QWidget* owner, const Design& design)
    : QDialog(owner), dm_(dm), design_(design)
{
    setObjectName(QString::fromUtf8(design.objectName));
    setWindowTitle(design.caption);
    // A unit-price decimals setting outside 2 to 4 falls back to 2; for example, 0 or 6 becomes 2.
    priceDecimals_ = app::ParametriVex::load(dm.cnTarsello()).unitPriceDecimals();
    if (priceDecimals_ < 2 || priceDecimals_ > 4)
        priceDecimals_ = 2;

    // The principals window that opened the dialog: its owner, else the open one.
    view_ = dynamic_cast<PrincipalWindowView*>(owner);
    if (!view_)
        view_ = openPrincipalWindow(dm);
    // Without a usable principal the id stays 0 and the name empty, so the lists are later read
    // for IdMand 0.
    if (db::Dataset* p = principal()) {
        principalId_ = p->field(QStringLiteral("Idmand")).asInteger();
        principalName_ = p->field(QStringLiteral("RagioneSociale")).asString();
        // Seasons apply only when Flg_TaglieColori, trimmed, is "S" in either case; otherwise the
        // season combo is disabled later and filterChoice ignores it.
        seasons_ = p->field(QStringLiteral("Flg_TaglieColori")).asString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    }

    auto* layout = new QVBoxLayout(this);
    // Only a single-list dialog gives the filter group a title.
    auto* filters = new QGroupBox(design.singleList ? QStringLiteral("  Filtro su Listini  ") : QString(), this);
    filterRow_ = new QHBoxLayout(filters);
    auto* searchLabel = new QLabel(design.searchLabel, filters);
    PosizionaVeloce = new widgets::DbSearchBox(filters);
    PosizionaVeloce->setObjectName(QStringLiteral("PosizionaVeloce"));
    PosizionaVeloce->setMaxLength(16);
    PosizionaVeloce->setMinimumWidth(PosizionaVeloce->fontMetrics().averageCharWidth() * 18);
    searchLabel->setBuddy(PosizionaVeloce);
    Navigatore = new widgets::DbNavigator(filters);
    Navigatore->setObjectName(QStringLiteral("Navigatore"));
    Navigatore->setButtons(widgets::DbNavigator::moveButtons());
    Navigatore->setMasterDataHints();
    filterRow_->addWidget(searchLabel);
    filterRow_->addWidget(PosizionaVeloce);
    filterRow_->addWidget(Navigatore);
    filterRow_->addSpacing(12);
    // The category combo exists only when the design asks for it; code that uses CBCategorie
    // checks it for null.
    if (design.categoryFilter) {
        CBCategorie = new QComboBox(filters);
        CBCategorie->setObjectName(QStringLiteral("CBCategorie"));
        CBCategorie->setMinimumContentsLength(15);
        filterRow_->addWidget(new QLabel(QStringLiteral("Categ. :"), filters));
        filterRow_->addWidget(CBCategorie);
    }
    // The season combo is always created, even without seasons, because openLists, filterChoice
    // and setRunning use it without a null check.
    CBStagione = new QComboBox(filters);
    CBStagione->setObjectName(QStringLiteral("CBStagione"));
    CBStagione->setMinimumContentsLength(15);
    filterRow_->addWidget(new QLabel(QStringLiteral("Stag.. :"), filters));
    filterRow_->addWidget(CBStagione);
    filterRow_->addStretch(1);
    layout->addWidget(filters);

    Pan_Listini = new QLabel(this);
    Pan_Listini->setObjectName(QStringLiteral("Pan_Listini"));
    QFont bold = Pan_Listini->font();
    bold.setBold(true);
    Pan_Listini->setFont(bold);
    layout->addWidget(Pan_Listini);

    PC_Listini = new QTabWidget(this);
    PC_Listini->setObjectName(QStringLiteral("PC_Listini"));
    // A single-list design gets one tab, the others get kPriceLists. lists_ gets a null entry per
    // grid so the indexes match until openLists loads them.
    const int tabs = design.singleList ? 1 : kPriceLists;
    for (int i = 0; i < tabs; ++i) {
        auto* grid = new widgets::DbGrid(PC_Listini);
        // The first grid is Grid_Listino, the others Grid_Lis1, Grid_Lis2 and so on.
        grid->setObjectName(i == 0 ? QStringLiteral("Grid_Listino") : QStringLiteral("Grid_Lis%1").arg(i));
        grid->setMultiSelect(true);
        grid->setSelectionMode(QAbstractItemView::MultiSelection);   // a click toggles one line
        grid->setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));
        grid->setTitleSort(design.titleSort);
        grid->horizontalHeader()->setHighlightSections(false);
        // The dialog filters the grid's keys so Enter moves between cells (see eventFilter).
        grid->installEventFilter(this);
        grids_.push_back(grid);
        lists_.push_back(nullptr);
        PC_Listini->addTab(grid, design.singleList ? QStringLiteral("Listini") : priceListName(priceListOf(i)));
    }
    layout->addWidget(PC_Listini, 1);

    changeArea_ = new QVBoxLayout;
    layout->addLayout(changeArea_);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Stato aggiornamento :"), this));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    bottom->addWidget(ProgressBar, 1);
    Btn_Ordina = new QPushButton(design.applyCaption, this);
    Btn_Ordina->setObjectName(QStringLiteral("Btn_Ordina"));
    Btn_Ordina->setAutoDefault(false);
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    Btn_Esci->setAutoDefault(false);
    bottom->addWidget(Btn_Ordina);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);

    // Categories are filled once here; seasons are filled in openLists because they depend on the
    // principal's flag.
    if (CBCategorie) {
        CBCategorie->addItem(allChoice());
        CBCategorie->addItems(articleCategories(dm.cnTarsello()));
        CBCategorie->setCurrentIndex(0);
    }
    // Changing tab rebinds the search box and navigator to that tab's list.
    connect(PC_Listini, &QTabWidget::currentChanged, this, &BulkChangeDialog::showList);
    connect(Btn_Ordina, &QPushButton::clicked, this, &BulkChangeDialog::Btn_OrdinaClick);
    // Esci goes through the reject override, so it does nothing while a batch runs.
    connect(Btn_Esci, &QPushButton::clicked, this, &BulkChangeDialog::reject);
    resize(980, 640);
}

BulkChangeDialog::~BulkChangeDialog()
{
    // The grids go before the lists they show.
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    // The search box and navigator are unbound too, because lists_ is destroyed right after this
    // body, before the base class deletes the child widgets.
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
}

db::Dataset* BulkChangeDialog::principal() const
{
    if (!view_)
        return nullptr;
    db::Dataset& p = view_->currentPrincipal();
    // Only an open, non-empty principal that is not being inserted counts.
    return p.isActive() && !p.isEmpty() && p.state() != db::DatasetState::Insert ? &p : nullptr;
}

void BulkChangeDialog::openLists()
{
    // The base tab is made current first, so while the lists load, setGridList rebinds the search
    // box and navigator only for list 0.
    PC_Listini->setCurrentIndex(0);
    Pan_Listini->setText(QStringLiteral("Listini < ") + principalName_ + QStringLiteral(" >"));
    for (int i = 0; i < listCount(); ++i)
        reloadList(i, {});
    // The season combo is cleared before it is filled, and it is enabled only when seasons apply.
    CBStagione->clear();
    CBStagione->setEnabled(seasons_);
    if (seasons_) {
        CBStagione->addItem(allChoice());
        CBStagione->addItems(articleSeasons(dm_.cnTarsello()));
        CBStagione->setCurrentIndex(0);
    }
    // The combos are connected after they are filled; activated fires only on a user's choice, not
    // when the combo is filled or set from code.
    connect(CBStagione, &QComboBox::activated, this, &BulkChangeDialog::filtersChosen);
    if (CBCategorie)
        connect(CBCategorie, &QComboBox::activated, this, &BulkChangeDialog::filtersChosen);
    showList(0);
}

void BulkChangeDialog::reloadList(int index, const ListCondition& condition)
{
    // IdMand, CodiceArticolo and Stagione are needed by articleKeys, DesArticolo by the grid.
    // Categoria is read only when the category filter exists, because the in-memory filter reads
    // it.
    QStringList columns{QStringLiteral("IdMand"), QStringLiteral("CodiceArticolo"), QStringLiteral("DesArticolo"), QStringLiteral("Stagione")};
    if (design_.categoryFilter)
        columns << QStringLiteral("Categoria");
    columns << listColumns(index);
    setGridList(index, loadArticleList(dm_.cnTarsello(), principalId_, columns, condition));
}

void BulkChangeDialog::setGridList(int index, std::unique_ptr<db::Dataset> rows)
{
    // grids_.at throws std::out_of_range for an index without a grid.
    widgets::DbGrid* g = grids_.at(size_t(index));
    const int ch = fontMetrics().averageCharWidth();
    // Sel, code and description lead every grid; the value columns are appended after them and
    // forced read-only, whatever valueColumns returns.
    std::vector<widgets::GridColumn> columns{
        {.field = {}, .title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 18 * ch, .readOnly = true},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 60 * ch, .readOnly = true}};
    for (widgets::GridColumn& c : valueColumns(index)) {
        c.readOnly = true;
        columns.push_back(std::move(c));
    }
    // The grid is detached before the move assignment destroys the old list, so it never shows
    // freed rows; it is attached again once the columns are set.
    g->setDataset(nullptr);
    lists_.at(size_t(index)) = std::move(rows);
    g->setColumns(std::move(columns));
    g->setDataset(lists_.at(size_t(index)).get());
    // Only the visible tab rebinds the search box and navigator.
    if (index == PC_Listini->currentIndex())
        showList(index);
}

void BulkChangeDialog::showList(int index)
{
    // Ignores -1 from the tab widget, indexes without a grid, and lists not loaded yet.
    if (index < 0 || index >= listCount() || !lists_.at(size_t(index)))
        return;
    // The search text is cleared, then the box searches CodiceArticolo in the new list.
    PosizionaVeloce->clear();
    PosizionaVeloce->bind(lists_.at(size_t(index)).get(), QStringLiteral("CodiceArticolo"));
    Navigatore->setDataset(lists_.at(size_t(index)).get());
}

QString BulkChangeDialog::commissionField(int index) const
{
    // The design chooses the sub-agent or the agent commission column of the tab's price list.
    return design_.subAgentCommission ? subAgentCommissionField(priceListOf(index)) : agentCommissionField(priceListOf(index));
}

QStringList BulkChangeDialog::listColumns(int index) const
{
    return {priceField(priceListOf(index)), commissionField(index)};
}

std::vector<widgets::GridColumn> BulkChangeDialog::valueColumns(int index) const
{
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
    // Titles by tab: index 0 is "Prz. List. base", index 2 is "Prz. Listino 2".
    return {{.field = priceField(priceListOf(index)),
             .title = index == 0 ? QStringLiteral("Prz. List. base") : QStringLiteral("Prz. Listino %1").arg(index),
             .width = 17 * ch,
             .format = [decimals](const QVariant& v) -> QString {
                 // decimals is copied into the lambda so the formatter does not refer to the
                 // dialog; a NULL price shows as an empty cell rather than zero.
                 return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), decimals);
             }},
            {.field = commissionField(index), .title = QStringLiteral("Provv. Art."), .width = 12 * ch,
             .format = widgets::numberFormat(widgets::NumberStyle::Percent)}};
}

QString BulkChangeDialog::confirmation(int index) const
{
    // Lists 1 to 4 use confirmLists when it is set; the base list, and any list when confirmLists
    // is empty, use confirmBase.
    const QString& what = index > 0 && !design_.confirmLists.isEmpty() ? design_.confirmLists : design_.confirmBase;
    return QStringLiteral("L' operazione potrebbe richiedere diverso tempo.\r\nConfermi la variazione ") + what
           + QStringLiteral("\r\nArticoli del ") + priceListName(priceListOf(index)) + QStringLiteral(" selezionati ?");
}

QString BulkChangeDialog::writtenField(int index) const
{
    // The design chooses between the tab's price column and its commission column.
    return design_.writesPrice ? priceField(priceListOf(index)) : commissionField(index);
}

namespace {

QDoubleSpinBox* valueEdit(QWidget* parent, const char* name, int decimals, double maximum)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QString::fromUtf8(name));
    // The Italian locale gives the decimal comma, and without group separators 1234,5 shows
    // without a dot.
    edit->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    edit->setGroupSeparatorShown(false);
    edit->setDecimals(decimals);
    // The range starts at 0, so a negative value cannot be entered; the maximum caps what can be
    // typed.
    edit->setRange(0, maximum);
    edit->setValue(0);
    edit->setAlignment(Qt::AlignRight);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 16);
    return edit;
}

} // namespace

QDoubleSpinBox* BulkChangeDialog::makePercentEdit(QWidget* parent, const char* name, int decimals)
{
    return valueEdit(parent, name, decimals, 100);
}

QDoubleSpinBox* BulkChangeDialog::makeAmountEdit(QWidget* parent, const char* name, int decimals)
{
    // Amounts are capped at 99999999 in the given decimals.
    QDoubleSpinBox* edit = valueEdit(parent, name, decimals, 99999999.0);
    edit->setPrefix(QStringLiteral("€ "));
    return edit;
}

CategorySeason BulkChangeDialog::filterChoice() const
{
    CategorySeason choice;
    // Index 0 is the "Tutte" entry, so only later entries count. A disabled season combo is
    // ignored whatever it shows.
    if (CBCategorie && CBCategorie->currentIndex() > 0)
        choice.category = CBCategorie->currentText();
    if (CBStagione->isEnabled() && CBStagione->currentIndex() > 0)
        choice.season = CBStagione->currentText();
    return choice;
}

void BulkChangeDialog::FiltroCategoriaStagione()
{
    // One filter is built and set on every list; each entry of lists_ is dereferenced, so all
    // lists must be loaded.
    const auto filter = categorySeasonFilter(filterChoice());
    for (const auto& rows : lists_)
        rows->setFilter(filter);
}

// ---------------------------------------------------------------- the change

void BulkChangeDialog::Btn_OrdinaClick()
{
    if (running_)
        return;
    // The keys of every list are taken before anything is asked or written, so the selection
    // counts as it stood at the click.
    std::vector<std::vector<ArticleKey>> chosen;
    bool any = false;
    for (int i = 0; i < listCount(); ++i) {
        chosen.push_back(articleKeys(list(i), grid(i)->selectedBookmarks()));
        any = any || !chosen.back().empty();
    }
    // With nothing selected, Yes keeps the dialog open for selecting; any other answer closes it
    // as rejected.
    if (!any) {
        platform::Message m;
        m.buttons = platform::MessageButtons::YesNo;
        m.text = QStringLiteral("Nessun Articolo selezionato.\r\nSelezionarli ora ? ");
        if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
            QDialog::reject();
        return;
    }
    // The subclass's own check runs only once some line is selected.
    if (const QString refusal = changeRefusal(); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return;
    }
    // From here the buttons and combos are disabled and closing is blocked until
    // setRunning(false).
    setRunning(true);
    try {
        // One BatchWrites spans all lists. It is destroyed at the end of the try block, before
        // setRunning(false), so the checkpoint runs once after the last list.
        BatchWrites batch(dm_.cnTarsello());
        for (int i = 0; i < listCount(); ++i) {
            // A list without selected lines is not even confirmed.
            if (!chosen[size_t(i)].empty())
                ApplicaVariazioneListino(i, chosen[size_t(i)]);
        }
    } catch (const db::Error& e) {
        dm_.errorLog().append(e);
        dm_.messages().error(this, QStringLiteral("Impossibile completare l'aggiornamento degli articoli."));
    }
    setRunning(false);
    // Every path that reaches here accepts the dialog, after errors and refused confirmations too.
    accept();
}

void BulkChangeDialog::ApplicaVariazioneListino(int index, const std::vector<ArticleKey>& keys)
{
    platform::Message ask;
    ask.icon = platform::MessageIcon::Question;
    ask.buttons = platform::MessageButtons::YesNo;
    ask.text = confirmation(index);
    // Refusing the confirmation skips only this list; the next lists are still asked.
    if (dm_.messages().show(this, ask) != platform::MessageAnswer::Yes)
        return;
    // The bar counts articles: with 250 keys it runs from 0 to 250.
    ProgressBar->setRange(0, int(keys.size()));
    ProgressBar->setValue(0);
    // Each list gets its own writer because each writes its own field.
    ArticleFieldWriter writer(dm_.cnTarsello(), writtenField(index));
    // The rule is read after the confirmation, so a subclass builds it from its edits as they
    // stand then.
    const ValueRule rule = valueRule(index);
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    for (size_t n = 0; n < keys.size(); ++n) {
        const ArticleResult result = writer.apply(keys[n], rule);
        ProgressBar->setValue(int(n) + 1);
        // Events are processed at most every 40 ms and after the last article, which keeps the
        // window painted without an event-loop pass per article. running_ keeps those events from
        // closing the dialog or starting another batch.
        if (sinceRepaint.elapsed() >= kRepaintMs || n + 1 == keys.size()) {
            QCoreApplication::processEvents();
            sinceRepaint.restart();
        }
        // Changed and Missing articles go on without a message.
        if (result.outcome != ArticleOutcome::Refused && result.outcome != ArticleOutcome::Failed)
            continue;
        platform::Message error;
        error.icon = platform::MessageIcon::Error;
        error.title = QStringLiteral("ERRORE");
        error.text = design_.failurePrefix + keys[n].code + QStringLiteral(" >");
        // A refusal's reason is shown to the user; a database failure's technical message goes to
        // the error log, not into the box.
        if (result.outcome == ArticleOutcome::Refused)
            error.text += QStringLiteral("\r\n") + result.reason;
        else
            dm_.errorLog().append(QStringLiteral("db::Error"), keys[n].code + QStringLiteral(": ") + result.reason);
        // Each failure shows its own box, and the loop waits until it is dismissed.
        dm_.messages().show(this, error);
    }
}

void BulkChangeDialog::setRunning(bool on)
{
    running_ = on;
    // CBCategorie may be null. CBStagione is toggled only when seasons apply, so a disabled season
    // combo stays disabled after the batch.
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ordina, Btn_Esci, CBCategorie, CBStagione}) {
        if (w && (w != CBStagione || seasons_))
            w->setEnabled(!on);
    }
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void BulkChangeDialog::reject()
{
    // Ignored while a batch runs; this covers Esci and the Escape key.
    if (running_)
        return;
    QDialog::reject();
}

void BulkChangeDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button is refused while a batch runs.
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Enter moves to the next column, from the last one to the first of the next line; Shift+Enter back.
bool BulkChangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grids are handled here; everything else goes to the base class.
    auto* g = qobject_cast<widgets::DbGrid*>(watched);
    if (!g || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    QAbstractItemModel* model = g->model();
    const int columns = model->columnCount();
    const int rows = model->rowCount();
    // In an empty grid Enter is consumed and nothing moves.
    if (rows == 0 || columns == 0)
        return true;
    QModelIndex current = g->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? current.column() : 0;
    // Shift+Enter steps back, and from the first column it goes to the last column of the previous
    // line: with 5 columns, (3,0) goes to (2,4). At the very first cell nothing moves.
    if (key->modifiers() & Qt::ShiftModifier) {
        if (--column < 0) {
            if (row == 0)
                return true;
            column = columns - 1;
            --row;
        }
    } else if (++column >= columns) {
        if (row + 1 >= rows)
            return true;
        column = 0;
        ++row;
    }
    // NoUpdate moves the current cell without touching the selection, so Enter never toggles a
    // line.
    g->selectionModel()->setCurrentIndex(model->index(row, column), QItemSelectionModel::NoUpdate);
    // Enter is always consumed, so the dialog's default button never sees it.
    return true;
}

} // namespace principals

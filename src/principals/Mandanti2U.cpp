/*
 * Runs the principals window over three editable datasets: principals, their articles, and the
 * reductions of commission on discounts. Articles and reductions follow the current principal
 * through a master link, and lookup tables are opened beside them. The constructor opens the
 * datasets and sets their event hooks before building the pages that bind to them. Each hook turns
 * a non-empty text from a rule function into a message and a db::Abort, which stops the post or
 * delete. Focus and tab changes decide which dataset the two navigators drive. While any dataset
 * is editing, tab changes, prints and closing are refused.
 */
#include "principals/Mandanti2U.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "principals/CommissionReductions.h"
#include "principals/Mandanti2Outputs.h"
#include "principals/PrincipalRules.h"
#include "shell/DeleteCheck.h"
#include "shell/Promemoria.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/TitleFollowsState.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace principals {

namespace {

const QString kTitle = QStringLiteral("Gestione Scheda Ditta Mandante");
const QString kCancelled = QStringLiteral("Operazione annullata");

// Trimmed and case-insensitive: " s" is yes, while "" and "N" are not.
bool isYes(const QString& flag)
{
    return flag.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

} // namespace

// dynamic_cast yields null when the registry's object is null or is not a PrincipalWindowView.
PrincipalWindowView* openPrincipalWindow(app::TDM_Tarsello& dm)
{
    return dynamic_cast<PrincipalWindowView*>(dm.windows().instance(QStringLiteral("TMandanti2")));
}

TMandanti2::TMandanti2(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner),
      tb_Mandante(dm.cnTarsello()),
      tb_Articoli(dm.cnTarsello()),
      ProvvigioniSconti(dm.cnTarsello()),
      tb_TabUM(dm.cnTarsello()),
      tb_TabIva(dm.cnTarsello()),
      Taglie(dm.cnTarsello()),
      CategorieArt(dm.cnTarsello()),
      dm_(dm),
      articleSave_(dm.cnTarsello())
{
    setObjectName(QStringLiteral("Mandanti2"));
    setWindowTitle(QStringLiteral("Gestione Ditte / Listini"));
    // A setting outside 2..4 falls back to 2. For example, 5 gives 2 here, while the print formats
    // clamp the same setting to 4.
    priceDecimals_ = app::ParametriVex::load(dm.cnTarsello()).unitPriceDecimals();
    if (priceDecimals_ < 2 || priceDecimals_ > 4)
        priceDecimals_ = 2;
    setUpDatasets();
    setUpPrincipalEvents();
    setUpArticleEvents();
    setUpReductionEvents();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);
    // Not kept in a variable: the window is its QObject parent, and it fills the menus made by
    // buildToolbar just above.
    new Mandanti2Outputs(*this, dm);   // the prints and exports of the menus
    PC_Ditta = new QTabWidget(this);
    PC_Ditta->setObjectName(QStringLiteral("PC_Ditta"));
    TS_Anagrafica = buildPrincipalPage();
    TS_Listino = buildArticlePage();
    TS_Provvigioni = buildReductionPage();
    PC_Ditta->addTab(TS_Anagrafica, QStringLiteral("Anagrafica Ditta"));
    PC_Ditta->addTab(TS_Listino, QStringLiteral("Listino Articoli"));
    PC_Ditta->addTab(TS_Provvigioni, QStringLiteral("Provvigioni su sconti"));
    layout->addWidget(PC_Ditta, 1);
    // tabChanging can undo the switch while editing; otherwise it records the new tab and calls
    // tabChanged.
    connect(PC_Ditta, &QTabWidget::currentChanged, this, &TMandanti2::tabChanging);

    // Any state change of the three editable datasets refreshes both the enabled actions and the
    // title.
    for (db::Dataset* d : {&tb_Mandante, &tb_Articoli, &ProvvigioniSconti}) {
        connect(d, &db::Dataset::stateChanged, this, &TMandanti2::stateChanged);
        connect(d, &db::Dataset::stateChanged, this, &TMandanti2::updateTitle);
    }
    connect(&tb_Mandante, &db::Dataset::scrolled, this, &TMandanti2::principalShown);
    connect(&tb_Mandante, &db::Dataset::recordChanged, this, &TMandanti2::principalShown);
    connect(&tb_Mandante, &db::Dataset::rowsReset, this, &TMandanti2::principalShown);
    connect(&tb_Articoli, &db::Dataset::scrolled, this, &TMandanti2::articleShown);
    connect(&tb_Articoli, &db::Dataset::recordChanged, this, &TMandanti2::articleShown);
    connect(&tb_Articoli, &db::Dataset::rowsReset, this, &TMandanti2::articleShown);

    // Articles and reductions belong to a principal: none can be made before the first principal.
    DBNEdit->beforeAction = [this](widgets::DbNavigator::Button button) {
        // Only Insert is checked. It goes ahead when the navigators drive principals or a
        // principal exists; returning false stops the action after the warning.
        if (button != widgets::DbNavigator::Insert || DBNEdit->dataset() == &tb_Mandante || !tb_Mandante.isEmpty())
            return true;
        dm_.messages().warning(this, QStringLiteral("Creare prima la Ditta."));
        return false;
    };
    // Both start disabled and are enabled only by tabChanged on the price list tab.
    Btn_Listini->setEnabled(false);
    btn_UltArtIns->setEnabled(false);
    pointNavigators(&tb_Mandante);
    updateTitle();
    stateChanged();
    principalShown();
    articleShown();
    // The application-wide connection is kept in appConnections_ so the destructor can disconnect
    // it.
    appConnections_.push_back(connect(qApp, &QApplication::focusChanged, this, &TMandanti2::focusMoved));
    // Runs last, once the datasets are open and the pages exist, because it locates a principal,
    // switches to the list page and focuses CodiceArticolo.
    setUpOrderMode(owner);
    resize(1180, 700);
}

TMandanti2::~TMandanti2()
{
    for (const auto& c : appConnections_)
        disconnect(c);
}

void TMandanti2::setUpDatasets()
{
    tb_TabUM.setTable(QStringLiteral("TabUM"), QStringLiteral("Valore"));
    tb_TabIva.setQuery(QStringLiteral("SELECT Nome, Valore FROM TabIva ORDER BY Valore"));
    Taglie.setTable(QStringLiteral("Taglie"), QStringLiteral("CodTaglie"));
    CategorieArt.setTable(QStringLiteral("CategorieArt"), QStringLiteral("Categoria"));
    for (db::Dataset* list : {&tb_TabUM, &tb_TabIva, &Taglie, &CategorieArt})
        list->open();

    tb_Mandante.setObjectName(QStringLiteral("tb_Mandante"));
    tb_Mandante.setTable(QStringLiteral("Mandante"), QStringLiteral("RagioneSociale, Idmand"));
    tb_Articoli.setObjectName(QStringLiteral("tb_Articoli"));
    tb_Articoli.setTable(QStringLiteral("Articoli"), QStringLiteral("CodiceArticolo, Stagione"));
    // tb_Articoli's IdMand follows tb_Mandante's Idmand; note the differing case of the two names.
    // ProvvigioniSconti is linked the same way. The master is opened before its details.
    tb_Articoli.setMaster(&tb_Mandante, {QStringLiteral("Idmand")}, {QStringLiteral("IdMand")});
    ProvvigioniSconti.setObjectName(QStringLiteral("ProvvigioniSconti"));
    ProvvigioniSconti.setTable(QStringLiteral("ProvvigioniSconti"), QStringLiteral("IdMand, Sconto, Prg"));
    ProvvigioniSconti.setMaster(&tb_Mandante, {QStringLiteral("Idmand")}, {QStringLiteral("IdMand")});
    tb_Mandante.open();
    tb_Articoli.open();
    ProvvigioniSconti.open();
}

// Never returns normally. The thrown db::Abort is how a before-hook stops the post or delete after
// the warning.
void TMandanti2::showRefusal(const QString& message)
{
    dm_.messages().warning(this, message);
    throw db::Abort();
}

void TMandanti2::setUpPrincipalEvents()
{
    db::Database& db = dm_.cnTarsello();
    tb_Mandante.onNewRecord = [this](db::Dataset& d) {
        applyNewPrincipalDefaults(d);
        // A new principal's commission is compared with 0 after its first save.
        Old_Provv = 0;
        if (CodDitta)
            CodDitta->setFocus();
    };
    // Remembers the commission before editing, so afterPost can tell whether it changed.
    tb_Mandante.beforeEdit = [this](db::Dataset& d) { Old_Provv = d.field(QStringLiteral("ProvvDittaAgente")).asDouble(); };
    tb_Mandante.beforePost = [this, &db](db::Dataset& d) {
        const QString refusal = checkPrincipalBeforePost(db, d);
        if (!refusal.isEmpty())
            showRefusal(refusal);
    };
    // An error the principal rules recognise becomes a message and an Abort. Any other error
    // returns Fail and is left to the dataset's default handling.
    tb_Mandante.onPostError = [this](db::Dataset&, const db::Error& error) {
        const QString message = principalPostErrorMessage(error);
        if (message.isEmpty())
            return db::PostErrorAction::Fail;
        dm_.messages().error(this, message);
        return db::PostErrorAction::Abort;
    };
    tb_Mandante.afterPost = [this, &db](db::Dataset& d) {
        // Read before requery, because requery repositions the dataset and the current record may
        // no longer be this principal.
        const qint64 id = d.field(QStringLiteral("Idmand")).asInteger();
        const double provv = d.field(QStringLiteral("ProvvDittaAgente")).asDouble();
        d.requery();   // the saved principal takes its place by name
        AssicuraScontoZero(db, id);
        ProvvigioniSconti.requery();
        // When the change needs asking and the user declines, the return also skips the reminder
        // below.
        if (asksCommissionChange(db, id, Old_Provv, provv)) {
            if (!dm_.messages().question(this, commissionQuestion()))
                return;
            dm_.windows().open(QStringLiteral("TCambioProvvigione"), this, dm_);
            reloadArticles();
        }
        shell::showReminder(shell::reminders::tabListino(), dm_, this);
    };
    tb_Mandante.beforeDelete = [this, &db](db::Dataset& d) {
        const qint64 id = d.field(QStringLiteral("Idmand")).asInteger();
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("RagioneSociale")).asString();
        check.findDependents = [&db, id] { return principalDeleteRefusal(db, id); };
        // confirmDelete runs the dependents search. A refusal or a declined confirmation throws
        // Abort, so the row stays.
        if (!shell::confirmDelete(this, dm_.messages(), check))
            throw db::Abort();
    };
}

void TMandanti2::setUpArticleEvents()
{
    db::Database& db = dm_.cnTarsello();
    tb_Articoli.onNewRecord = [this, &db](db::Dataset& d) {
        // A new article starts from the principal's current commission.
        applyNewArticleDefaults(db, d, tb_Mandante.field(QStringLiteral("ProvvDittaAgente")).asDouble());
        if (CodiceArticolo)
            CodiceArticolo->setFocus();
    };
    tb_Articoli.beforePost = [this, &db](db::Dataset& d) {
        ArticleContext context;
        context.sizesAndColours = isYes(tb_Mandante.field(QStringLiteral("Flg_TaglieColori")).asString());
        context.codeChangeAllowed = app::ParametriVex::load(db).articleCodeChangeAllowed();
        // begin may ask questions through the callback. Its state is finished by commit in
        // afterPost or by abandon in onPostError, so every post that passes begin ends in one of
        // the two.
        const ArticleCheck check = articleSave_.begin(d, context, [this](const QString& q) { return dm_.messages().question(this, q); });
        if (check.outcome == ArticleCheck::Outcome::Refused)
            showRefusal(check.refusal);
        // A cancellation also aborts the post, with a generic notice instead of a refusal text.
        if (check.outcome == ArticleCheck::Outcome::Cancelled) {
            dm_.messages().standardError(this, kCancelled);
            throw db::Abort();
        }
    };
    tb_Articoli.onPostError = [this](db::Dataset&, const db::Error& error) {
        articleSave_.abandon();
        const QString message = articlePostErrorMessage(error);
        if (message.isEmpty())
            return db::PostErrorAction::Fail;
        dm_.messages().error(this, message);
        return db::PostErrorAction::Abort;
    };
    // The order matters: commit the save, offer the article to an open order (which may close the
    // window), then reload the list.
    tb_Articoli.afterPost = [this](db::Dataset&) {
        articleSave_.commit();
        offerArticleToOrder();
        reloadArticles();
    };
    tb_Articoli.beforeDelete = [this, &db](db::Dataset& d) {
        const qint64 idMand = d.field(QStringLiteral("IdMand")).asInteger();
        const QString code = d.field(QStringLiteral("CodiceArticolo")).asString();
        const QString season = d.field(QStringLiteral("Stagione")).asString();
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("DesArticolo")).asString();
        check.findDependents = [&db, idMand, code, season] { return articleDeleteRefusal(db, idMand, code, season); };
        // Set only for articles; principal deletes leave it at its default.
        check.refusalReportsAbort = true;
        if (!shell::confirmDelete(this, dm_.messages(), check))
            throw db::Abort();
    };
}

void TMandanti2::setUpReductionEvents()
{
    ProvvigioniSconti.beforePost = [this](db::Dataset& d) {
        const QString refusal = checkReductionBeforePost(d);
        if (refusal.isEmpty())
            return;
        // The refusal is shown with a question icon in a plain message, then the post is aborted.
        platform::Message m;
        m.icon = platform::MessageIcon::Question;
        m.text = refusal;
        dm_.messages().show(this, m);
        throw db::Abort();
    };
    ProvvigioniSconti.afterPost = [this](db::Dataset&) {
        // After every reduction save, the principal's zero-discount row is ensured and the grid is
        // reloaded, so that row always shows.
        AssicuraScontoZero(dm_.cnTarsello(), tb_Mandante.field(QStringLiteral("Idmand")).asInteger());
        ProvvigioniSconti.requery();
    };
    ProvvigioniSconti.beforeDelete = [this](db::Dataset& d) {
        // The user confirms first; only then are the rules checked, and either step can abort the
        // delete.
        if (!dm_.messages().question(this, reductionDeleteQuestion(d))) {
            dm_.messages().standardError(this, kCancelled);
            throw db::Abort();
        }
        const QString refusal = reductionDeleteRefusal(d);
        if (!refusal.isEmpty())
            showRefusal(refusal);
    };
}

void TMandanti2::reloadArticles()
{
    // Clears any sort set on the grid before reloading, so rows come back in the dataset's own
    // order.
    tb_Articoli.setSort({});
    tb_Articoli.requery();
}

bool TMandanti2::anyTableEditing() const
{
    return tb_Mandante.isEditing() || tb_Articoli.isEditing() || ProvvigioniSconti.isEditing();
}

bool TMandanti2::refuseWhileEditing(const QString& message)
{
    if (!anyTableEditing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

void TMandanti2::pointNavigators(db::Dataset* dataset)
{
    DBNEdit->setDataset(dataset);
    DBNScroll->setDataset(dataset);
}

// Walks up from the newly focused widget towards the window, and the first set that matches wins.
// A widget inside Grid_Provvigioni points the navigators at reductions even if it is also
// registered elsewhere. Focus outside the window, or on an unregistered widget, leaves the
// navigators as they were.
void TMandanti2::focusMoved(QWidget*, QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (w == Grid_Provvigioni) {
            pointNavigators(&ProvvigioniSconti);
            return;
        }
        if (articleControls_.contains(w)) {
            pointNavigators(&tb_Articoli);
            return;
        }
        if (principalControls_.contains(w)) {
            pointNavigators(&tb_Mandante);
            return;
        }
    }
}

void TMandanti2::tabChanging(int index)
{
    if (changingTab_)
        return;
    if (anyTableEditing()) {
        // The signal blocker stops currentChanged from re-entering while the old index is
        // restored. changingTab_ guards the same path again, so tabChanged never runs for a
        // refused switch.
        const QSignalBlocker block(PC_Ditta);
        changingTab_ = true;
        PC_Ditta->setCurrentIndex(currentTab_);
        changingTab_ = false;
        return;
    }
    currentTab_ = index;
    tabChanged(index);
}

void TMandanti2::tabChanged(int index)
{
    const bool listTab = index == PC_Ditta->indexOf(TS_Listino);
    // The price list tool menu is enabled on the list tab unless the program is used as a
    // sub-agent.
    Btn_Listini->setEnabled(listTab && !app::ParametriVex::load(dm_.cnTarsello()).usageAsSubAgent());
    btn_UltArtIns->setEnabled(listTab);
    if (listTab) {
        PC_Listini->setCurrentIndex(0);
        // True when at least one SubRivova_Ditte row exists for the current principal.
        const bool linked = !dm_.cnTarsello()
                                 .query(QStringLiteral("SELECT 1 FROM SubRivova_Ditte WHERE IdMand = ? LIMIT 1"),
                                        {tb_Mandante.field(QStringLiteral("Idmand")).value()})
                                 .isEmpty();
        act_ProvvSub->setEnabled(linked);
        pointNavigators(&tb_Articoli);
        CodiceArticolo->setFocus();
    } else if (index == PC_Ditta->indexOf(TS_Provvigioni)) {
        pointNavigators(&ProvvigioniSconti);
        Grid_Provvigioni->setFocus();
    } else {
        pointNavigators(&tb_Mandante);
        RagioneSociale->setFocus();
    }
}

void TMandanti2::updateTitle()
{
    // The title shows the editing state whenever any of the three datasets edits, not only the one
    // the navigators drive.
    const db::DatasetState state = anyTableEditing() ? db::DatasetState::Edit : db::DatasetState::Browse;
    Pan_Titolo->setText(widgets::titleForState(kTitle, state));
}

// The logo actions follow the principal's editing, and the media edit actions and colour button
// follow the article's. The media view buttons work only outside article editing.
void TMandanti2::stateChanged()
{
    const bool principalEditing = tb_Mandante.isEditing();
    const bool articleEditing = tb_Articoli.isEditing();
    act_CaricaLogo->setEnabled(principalEditing);
    act_EliminaLogo->setEnabled(principalEditing);
    for (QAction* a : mediaEditActions)
        a->setEnabled(articleEditing);
    for (QPushButton* b : {Btn_VisImm, Btn_VisVideo, Btn_VisScheda})
        b->setEnabled(!articleEditing);
    Btn_SetColori->setEnabled(articleEditing);
    principalShown();
    articleShown();
}

void TMandanti2::principalShown()
{
    // Returns until the article page has created Ed_DittaListino, since the check toggles can fire
    // while the pages are still being built.
    if (!Ed_DittaListino)
        return;
    const QString name = tb_Mandante.isEmpty() ? QString() : tb_Mandante.field(QStringLiteral("RagioneSociale")).asString();
    Ed_DittaListino->setText(name);
    Ed_DittaProvv->setText(name);
    // The sizes group shows unless the flag is exactly "N", so an empty flag shows it. Excise
    // shows only for a yes flag. With both flags empty, the sizes group shows and excise is
    // hidden.
    const bool sizes = !tb_Mandante.isEmpty() && tb_Mandante.field(QStringLiteral("Flg_TaglieColori")).asString() != QLatin1String("N");
    const bool excise = !tb_Mandante.isEmpty() && isYes(tb_Mandante.field(QStringLiteral("Flg_Accisa")).asString());
    GB_TaglieColori->setVisible(sizes);
    Accisa->setVisible(excise);
    L_Accisa->setVisible(excise);
    // The two flags exclude each other: a ticked one locks the other.
    if (tb_Mandante.isEditing()) {
        // Excise ticked disables the sizes check, and sizes ticked disables the excise check.
        CK_TaglieColori->setEnabled(!excise);
        CK_Accisa->setEnabled(!isYes(tb_Mandante.field(QStringLiteral("Flg_TaglieColori")).asString()));
    }
}

void TMandanti2::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The reminder shows once per opening, when the window first becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !reminderShown_) {
        reminderShown_ = true;
        shell::showReminder(shell::reminders::anagDitta(), dm_, this);
    }
}

void TMandanti2::closeEvent(QCloseEvent* event)
{
    // Both closing routes, the window's close button and reject, refuse while any dataset is
    // editing.
    if (refuseWhileEditing(QStringLiteral("Terminare le modifiche prima di uscire"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TMandanti2::reject()
{
    // Covers the Esci button and the Escape key, which both end in reject.
    if (refuseWhileEditing(QStringLiteral("Terminare le modifiche prima di uscire")))
        return;
    QDialog::reject();
}

} // namespace principals

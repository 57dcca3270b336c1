/*
 * A dialog that edits the single settings row Parametri_Vex and the ParametriGenerali table
 * through one navigator. ConfigPages builds the pages, which are chosen from a list instead of
 * tabs. Page changes and focus changes point the navigator at the table of the page or of the
 * focused editor, but never while a table is being edited. Changing page, closing and leaving are
 * refused while either table is in edit. Parametri_Vex's hooks validate the row before it is saved
 * and send the typed mail password to the secret store after saving.
 */
#include "shell/Config_VexU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "shell/Config_VexPages.h"
#include "widgets/DbNavigator.h"
#include "widgets/ReadOnlyLook.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace shell {

namespace {
const QString kFinishEditing = QStringLiteral("Terminare le modifiche prima di uscire");
}

TConfig_Vex::TConfig_Vex(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Parametri_Vex(dm.cnTarsello()),
      ParametriGenerali(dm.cnTarsello()),
      dm_(dm)
{
    setObjectName(QStringLiteral("Config_Vex"));
    setWindowTitle(QStringLiteral("Configurazione Corvalto"));
    Parametri_Vex.setTable(QStringLiteral("Parametri_Vex"));
    ParametriGenerali.setTable(QStringLiteral("ParametriGenerali"));
    // The settings row can be neither added nor deleted.
    Parametri_Vex.onNewRecord = [](db::Dataset&) { throw db::Abort(); };
    Parametri_Vex.beforeDelete = [](db::Dataset&) { throw db::Abort(); };
    Parametri_Vex.beforePost = [this](db::Dataset& table) { beforePostSettings(table); };
    Parametri_Vex.afterPost = [this](db::Dataset&) { storeMailPassword(); };
    // The hooks are set before opening so that they are in place for every later edit.
    Parametri_Vex.open();
    ParametriGenerali.open();

    auto* layout = new QVBoxLayout(this);
    PC_Config = new QTabWidget(this);
    PC_Config->setObjectName(QStringLiteral("PC_Config"));
    // Needs PC_Config to exist already. It fills CK_AttivoSkin, CB_Skin, MailPassword,
    // Lbl_NotaMail and btn_Ripristina, all of which the rest of this constructor uses.
    ConfigPages::build(*this);
    // Eight pages: chosen from a list on the left, every caption in view, rather than from tabs that
    // would need scrolling arrows.
    PC_Config->tabBar()->hide();
    LB_Pagine = new QListWidget(this);
    LB_Pagine->setObjectName(QStringLiteral("LB_Pagine"));
    // List row i mirrors tab i one to one, so the connection below can hand a row straight to
    // setCurrentIndex.
    for (int i = 0; i < PC_Config->count(); ++i)
        LB_Pagine->addItem(PC_Config->tabText(i));
    LB_Pagine->setSpacing(3);
    LB_Pagine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The width of the widest caption, plus both frame borders, plus 16 pixels of margin.
    LB_Pagine->setFixedWidth(LB_Pagine->sizeHintForColumn(0) + 2 * LB_Pagine->frameWidth() + 16);
    auto* pages = new QHBoxLayout;
    pages->addWidget(LB_Pagine);
    pages->addWidget(PC_Config, 1);
    layout->addLayout(pages, 1);
    // Row -1 (no selection) is ignored.
    connect(LB_Pagine, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            PC_Config->setCurrentIndex(row);
    });

    auto* bottom = new QHBoxLayout;
    DBNEdit = new widgets::DbNavigator(this);
    DBNEdit->setObjectName(QStringLiteral("DBNEdit"));
    // Only Edit, Post and Cancel: the navigator offers no insert or delete.
    DBNEdit->setButtons({widgets::DbNavigator::Edit, widgets::DbNavigator::Post, widgets::DbNavigator::Cancel});
    DBNEdit->setHint(widgets::DbNavigator::Edit, QStringLiteral("Modifica"));
    DBNEdit->setHint(widgets::DbNavigator::Post, QStringLiteral("Conferma"));
    DBNEdit->setHint(widgets::DbNavigator::Cancel, QStringLiteral("Annulla le modifiche apportate"));
    DBNEdit->setMessages(&dm.messages());
    DBNEdit->setDataset(&Parametri_Vex);
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    bottom->addWidget(DBNEdit);
    bottom->addStretch(1);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);

    platform::Skins* skins = dm.platform().skins;
    // With no skins service the box stays unchecked and the combo keeps its first entry. A current
    // theme not in the list also falls back to entry 0.
    CK_AttivoSkin->setChecked(skins && skins->isActive());
    if (skins) {
        const int current = CB_Skin->findText(skins->current());
        CB_Skin->setCurrentIndex(current >= 0 ? current : 0);
    }
    // Choosing a theme applies it at once and ticks the box, even when no skins service is
    // present.
    connect(CB_Skin, &QComboBox::textActivated, this, [this](const QString& name) {
        if (platform::Skins* s = dm_.platform().skins)
            s->apply(*qApp, name);
        CK_AttivoSkin->setChecked(true);
    });
    connect(CK_AttivoSkin, &QCheckBox::clicked, this, [this](bool on) {
        if (platform::Skins* s = dm_.platform().skins)
            s->setActive(*qApp, on);
    });

    // Only the placeholder tells the user that a password is stored; the field itself never shows
    // it.
    if (dm.platform().secrets && dm.platform().secrets->read(platform::mailPasswordKey()))
        MailPassword->setPlaceholderText(QStringLiteral("(memorizzata nel portachiavi)"));
    // The password is editable only while Parametri_Vex is in edit, and leaving edit clears it. A
    // save still keeps what was typed, because beforePostSettings copies the text into
    // typedPassword_ before the state changes.
    connect(&Parametri_Vex, &db::Dataset::stateChanged, this, [this] {
        MailPassword->setReadOnly(!Parametri_Vex.isEditing());
        widgets::showReadOnly(MailPassword, !Parametri_Vex.isEditing());
        if (!Parametri_Vex.isEditing())
            MailPassword->clear();
    });
    connect(btn_Ripristina, &QPushButton::clicked, this, &TConfig_Vex::checkMailClient);
    connect(Btn_Esci, &QPushButton::clicked, this, &TConfig_Vex::reject);
    connect(PC_Config, &QTabWidget::currentChanged, this, &TConfig_Vex::pageChanged);
    // Focus is followed application-wide; the destructor removes this connection.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });

    // Hides five of the eight pages in both the tabs and the list, leaving Agenda, Temi and
    // Configura mail. The indices do not change, so list rows still match the tabs.
    if (dm.edition() == app::Edition::Organizer) {
        for (Page hidden : {Tab_Ordine, Tab_Utilizzo, Tab_Enasarco, Tab_Fatture, Tab_ModCodArt}) {
            PC_Config->setTabVisible(hidden, false);
            LB_Pagine->item(hidden)->setHidden(true);
        }
        Lbl_NotaMail->setText(QStringLiteral("Settaggio utile per invio mail cumulative, o altre stampe."));
    }
    resize(940, 560);
}

TConfig_Vex::~TConfig_Vex()
{
    // The application's focus changes while the pages are being destroyed: they no longer reach this window.
    disconnect(qApp, nullptr, this, nullptr);
}

// The first editor registered for a page keeps that place. Editors with a null table are left out
// of the map.
void TConfig_Vex::addEditor(QWidget* editor, db::Dataset* table, int page)
{
    if (table)
        editors_.insert(editor, table);
    if (!firstEditor_.contains(page))
        firstEditor_.insert(page, editor);
}

db::Dataset* TConfig_Vex::editedTable() const
{
    return DBNEdit->dataset();
}

// In the Organizer edition the first visible page is Tab_Agenda. The list is set by hand because
// currentChanged does not fire when the page is already current. The blocker stops the list from
// re-entering setCurrentIndex.
void TConfig_Vex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first visible page.
    for (int i = 0; i < PC_Config->count(); ++i) {
        if (PC_Config->isTabVisible(i)) {
            PC_Config->setCurrentIndex(i);
            break;
        }
    }
    const QSignalBlocker block(LB_Pagine);
    LB_Pagine->setCurrentRow(PC_Config->currentIndex());
}

// Warns and returns true when either table is in edit.
bool TConfig_Vex::refuseWhileEditing()
{
    if (!Parametri_Vex.isEditing() && !ParametriGenerali.isEditing())
        return false;
    dm_.messages().warning(this, kFinishEditing);
    return true;
}

// Suppose Ordine (0) is in edit and Agenda (1) is chosen. The tab moves to 1, the change is
// refused, and both the tab and the list go back to 0. revertingPage_ makes the nested
// currentChanged from that revert return at once. The Enasarco page edits ParametriGenerali, Temi
// leaves the navigator alone, and every other page edits Parametri_Vex.
void TConfig_Vex::pageChanged(int index)
{
    if (revertingPage_)
        return;
    if (refuseWhileEditing()) {
        revertingPage_ = true;
        PC_Config->setCurrentIndex(shownPage_);
        LB_Pagine->setCurrentRow(shownPage_);
        revertingPage_ = false;
        return;
    }
    shownPage_ = index;
    {
        const QSignalBlocker block(LB_Pagine);
        LB_Pagine->setCurrentRow(index);
    }
    if (QWidget* first = firstEditor_.value(index))
        first->setFocus();
    if (index == Tab_Enasarco)
        pointNavigatorAt(&ParametriGenerali);
    else if (index != Tab_Temi)
        pointNavigatorAt(&Parametri_Vex);
}

// Walks from the focused widget up through its parents, so focus on an inner child of a registered
// editor still counts. The walk stops at this dialog or at a widget with no parent.
void TConfig_Vex::focusChanged(QWidget* now)
{
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (db::Dataset* table = editors_.value(w)) {
            pointNavigatorAt(table);
            return;
        }
    }
}

void TConfig_Vex::pointNavigatorAt(db::Dataset* table)
{
    // While a table is being edited the navigator stays on it.
    if (DBNEdit->dataset() && DBNEdit->dataset()->isEditing())
        return;
    // Keeping the navigator on the edited table means Conferma and Annulla always act on the table
    // that is actually in edit.
    DBNEdit->setDataset(table);
}

// The row's values are checked as a whole by ParametriVex. A non-empty refusal is shown, and
// db::Abort is thrown to stop the save. Otherwise the password column is emptied, and the typed
// text is kept for afterPost.
void TConfig_Vex::beforePostSettings(db::Dataset& table)
{
    QHash<QString, QVariant> values;
    for (const QString& name : table.fieldNames())
        values.insert(name, table.field(name).value());
    const QString refusal = app::ParametriVex::fromValues(values).saveRefusal();
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        throw db::Abort();
    }
    // No secret is kept in the database; the typed one goes to the keyring once the row is saved.
    table.field(QStringLiteral("P_Str100_03")).clear();
    typedPassword_ = MailPassword->text();
}

void TConfig_Vex::storeMailPassword()
{
    // Emptying typedPassword_ means a later save with nothing typed stores nothing and leaves the
    // stored secret as it is.
    const QString typed = std::exchange(typedPassword_, QString());
    if (typed.isEmpty())
        return;
    platform::SecretStore* secrets = dm_.platform().secrets;
    // With no secret store, or when storing fails, the user is warned instead.
    if (secrets && secrets->store(platform::mailPasswordKey(), typed)) {
        MailPassword->setPlaceholderText(QStringLiteral("(memorizzata nel portachiavi)"));
        return;
    }
    dm_.messages().warning(this, QStringLiteral("Nessun portachiavi del desktop è disponibile: la password della posta "
                                                "non è stata memorizzata e verrà chiesta a ogni invio."));
}

void TConfig_Vex::checkMailClient()
{
    // An empty problem text means the mail client is ready.
    const QString problem = dm_.platform().mail->setupProblem();
    if (problem.isEmpty())
        dm_.messages().information(this, QStringLiteral("Il programma di posta è pronto a ricevere i messaggi."));
    else
        dm_.messages().warning(this, problem);
}

void TConfig_Vex::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open while a table is in edit.
    if (refuseWhileEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Reached from Esci as well as from the dialog's own rejection. Both tables are closed only once
// nothing is being edited.
void TConfig_Vex::reject()
{
    if (refuseWhileEditing())
        return;
    Parametri_Vex.close();
    ParametriGenerali.close();
    QDialog::reject();
}

} // namespace shell

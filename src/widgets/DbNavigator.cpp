/*
 * A row of tool buttons that move through, insert, delete, edit, save, cancel and requery the
 * records of one dataset, with an optional label naming the table. Clicks go through run(), which
 * checks the dataset and the beforeAction veto, lets perform() carry out the action and routes
 * database errors, then refreshes the buttons. updateButtons also follows the dataset's state,
 * scroll and reset signals, so the enabled buttons match whether a record exists and whether it is
 * being edited.
 */
#include "widgets/DbNavigator.h"

#include "db/Dataset.h"
#include "platform/Messages.h"
#include "widgets/GridCells.h"
#include "widgets/Icons.h"
#include "widgets/WindowMessages.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace widgets {

namespace {

// One entry per button: object name, picture, caption and tooltip; an empty caption means picture
// only, with the hint as its text.
struct ButtonLook {
    const char* name;
    Icon icon;
    const char* caption;   // shown beside the picture on the buttons that change data
    const char* hint;
};

// In the order of DbNavigator::Button.
const ButtonLook looks[DbNavigator::buttonCount] = {
    {"nav_Primo", Icon::First, "", "Vai sul primo record"},
    {"nav_Precedente", Icon::Prior, "", "Vai sul record precedente"},
    {"nav_Successivo", Icon::Next, "", "Vai sul record successivo"},
    {"nav_Ultimo", Icon::Last, "", "Vai sull'ultimo record"},
    {"nav_Nuovo", Icon::New, "Crea Nuovo", "Aggiungi nuovo record"},
    {"nav_Cancella", Icon::Delete, "Cancella", "Cancellare il record corrente"},
    {"nav_Modifica", Icon::Edit, "Modifica", "Modifica il record corrente"},
    {"nav_Conferma", Icon::Save, "Conferma", "Registrare le modifiche apportate al record corrente"},
    {"nav_Annulla", Icon::Cancel, "Annulla", "Annullare le modifiche apportate al record corrente"},
    {"nav_Ricarica", Icon::Refresh, "", "Ricarica i dati dal disco"},
};

} // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    tableLabel_ = new QLabel(this);
    tableLabel_->setObjectName(QStringLiteral("lbl_Tabella"));
    tableLabel_->setToolTip(QStringLiteral("I pulsanti agiscono su questa tabella"));
    tableLabel_->setVisible(false);
    layout->addWidget(tableLabel_);
    // Button i is Button(i), so the looks table and the buttons_ array must follow the enum's
    // order.
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(looks[i].name));
        setIcon(b, looks[i].icon);
        b->setToolTip(QString::fromUtf8(looks[i].hint));
        const QString caption = QString::fromUtf8(looks[i].caption);
        b->setText(caption.isEmpty() ? b->toolTip() : caption);
        b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { run(Button(i)); });
        layout->addWidget(b);
        buttons_[size_t(i)] = b;
    }
    updateButtons();
}

void DbNavigator::setTableCaption(const db::Dataset* dataset, const QString& caption)
{
    captions_.insert(dataset, caption);
    // One place as wide as the longest name: the buttons beside it stay where they are whichever
    // table the navigator acts on.
    QFont bold = tableLabel_->font();
    bold.setBold(true);
    // The width is the prefix in the normal font, plus the widest bold caption, plus one average
    // character. For example, a 50-pixel prefix, an 80-pixel caption and 7 pixels per character
    // give 137 pixels.
    const int prefix = tableLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Tabella: "));
    int widest = 0;
    for (const QString& name : std::as_const(captions_))
        widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(name));
    tableLabel_->setFixedWidth(prefix + widest + tableLabel_->fontMetrics().averageCharWidth());
    showTable();
}

QString DbNavigator::tableCaption() const
{
    // Empty when no dataset is set or the current one has no caption registered.
    return captions_.value(dataset_.data());
}

void DbNavigator::showTable()
{
    const QString caption = tableCaption();
    tableLabel_->setText(caption.isEmpty() ? QString() : QStringLiteral("Tabella: <b>%1</b>").arg(caption.toHtmlEscaped()));
    // Once any caption is registered the label stays visible, empty for a dataset without one,
    // which keeps the buttons in place.
    tableLabel_->setVisible(!captions_.isEmpty());
}

void DbNavigator::setDataset(db::Dataset* dataset)
{
    // Old signals are dropped so a former dataset no longer refreshes these buttons.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    if (dataset_) {
        connections_.push_back(connect(dataset_, &db::Dataset::stateChanged, this, &DbNavigator::updateButtons));
        connections_.push_back(connect(dataset_, &db::Dataset::scrolled, this, &DbNavigator::updateButtons));
        connections_.push_back(connect(dataset_, &db::Dataset::rowsReset, this, &DbNavigator::updateButtons));
    }
    showTable();
    updateButtons();
}

void DbNavigator::setButtons(const QList<Button>& buttons)
{
    // Every button not listed is hidden; none are created or removed.
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setVisible(buttons.contains(Button(i)));
}

QList<DbNavigator::Button> DbNavigator::moveButtons()
{
    return {First, Prior, Next, Last};
}

QList<DbNavigator::Button> DbNavigator::editButtons()
{
    return {Insert, Delete, Edit, Post, Cancel};
}

void DbNavigator::setHint(Button b, const QString& text)
{
    button(b)->setToolTip(text);
}

QString DbNavigator::hint(Button b) const
{
    return button(b)->toolTip();
}

void DbNavigator::setMasterDataHints()
{
    setHint(Insert, QStringLiteral("Crea Nuovo"));
    setHint(Delete, QStringLiteral("Cancella"));
    setHint(Edit, QStringLiteral("Modifica"));
    setHint(Post, QStringLiteral("Conferma"));
    setHint(Cancel, QStringLiteral("Annulla le modifiche apportate"));
    setHint(First, QStringLiteral("Primo"));
    setHint(Prior, QStringLiteral("Precedente"));
    setHint(Next, QStringLiteral("Successivo"));
    setHint(Last, QStringLiteral("Ultimo"));
}

void DbNavigator::run(Button b)
{
    // Clicks on an unset or closed dataset do nothing, not even a button refresh.
    if (!dataset_ || !dataset_->isActive())
        return;
    if (beforeAction && !beforeAction(b))
        return;
    // The grids of the window tell what they refuse through the navigator's messages.
    if (messages_)
        setWindowMessages(window(), messages_);
    // db::Abort is caught first and silenced. Other database errors go to onError, else to the
    // messages, else to the debug log. The buttons are refreshed either way.
    try {
        perform(b);
    } catch (const db::Abort&) {
        // a handler refused and has said why
    } catch (const db::Error& e) {
        if (onError)
            onError(e);
        else if (messages_)
            messages_->standardError(this, e);
        else
            qWarning("%s", e.what());
    }
    updateButtons();
}

void DbNavigator::perform(Button b)
{
    db::Dataset& d = *dataset_;
    // A cell that refuses what it holds keeps its record: the user is told and types again.
    if (b != Cancel && b != Post && holdRefusedCells(window(), &d))
        return;
    switch (b) {
    case First: d.first(); break;
    case Prior: d.prior(); break;
    case Next: d.next(); break;
    case Last: d.last(); break;
    case Insert: d.append(); break;
    case Delete:
        // An empty table with no record in edit has nothing to delete, but a record being inserted
        // into an empty table can still be removed.
        if (d.isEmpty() && !d.isEditing())
            return;
        // Confirmation is asked only when enabled and a messages object is set; without one the
        // record is deleted at once.
        if (confirmDelete_ && messages_ && !messages_->question(this, QStringLiteral("Cancellare record?")))
            return;
        if (!d.remove())
            return;
        break;
    case Edit:
        if (d.isEmpty()) {
            explainNothingToEdit();
            return;
        }
        if (!d.edit())
            return;
        break;
    case Post:
        // What the cell being edited holds is saved with the record; a date it refuses stops the save.
        if (!finishCellEditing(window(), &d, true) || !d.post())
            return;
        break;
    case Cancel:
        finishCellEditing(window(), &d, false);
        d.cancel();
        break;
    case Refresh: d.requery(); break;
    }
    // Reached only when the action went through; a refused, empty or failed step returns before
    // it.
    emit done(b);
}

void DbNavigator::explainNothingToEdit()
{
    const QString caption = tableCaption();
    QString text = caption.isEmpty() ? QStringLiteral("Non ci sono dati da modificare.")
                                     : QStringLiteral("Non ci sono dati da modificare in \"%1\".").arg(caption);
    // The pointer to Crea Nuovo is added only when that button is shown and enabled, so the user
    // is not sent to a button they cannot press.
    if (button(Insert)->isVisibleTo(this) && button(Insert)->isEnabled())
        text += QStringLiteral("\r\nPer inserirne premere il bottone Crea Nuovo.");
    if (messages_)
        messages_->information(this, text);
}

void DbNavigator::updateButtons()
{
    const bool active = dataset_ && dataset_->isActive();
    const bool editing = active && dataset_->isEditing();
    const bool hasRecord = active && !dataset_->isEmpty();
    const int position = active ? dataset_->recNo() : -1;
    const int last = active ? dataset_->recordCount() - 1 : -1;
    // Besides the position, a record being inserted or a moreBefore/moreAfter callback reporting
    // further rows enables movement. For example, browsing record 0 of 5 disables First and Prior
    // and enables Next and Last.
    const bool canGoBack = hasRecord && (position > 0 || dataset_->state() == db::DatasetState::Insert || (moreBefore && moreBefore(*dataset_)));
    const bool canGoOn = hasRecord && (position < last || dataset_->state() == db::DatasetState::Insert || (moreAfter && moreAfter(*dataset_)));
    button(First)->setEnabled(canGoBack);
    button(Prior)->setEnabled(canGoBack);
    button(Next)->setEnabled(canGoOn);
    button(Last)->setEnabled(canGoOn);
    // Actions that add, delete or reload are off while a record is edited, so Post and Cancel end
    // the edit.
    button(Insert)->setEnabled(active && !editing);
    button(Delete)->setEnabled(hasRecord && !editing);
    // On an empty table "Modifica" says why there is nothing to edit.
    button(Edit)->setEnabled(active && !editing);
    button(Post)->setEnabled(editing);
    button(Cancel)->setEnabled(editing);
    button(Refresh)->setEnabled(active && !editing);
}

} // namespace widgets

/*
 * Runs a dialog that finds one of the principal's articles and appends it as a row to the order
 * open in the owner window. The principal is the IdMand of that order's header, and its articles
 * are loaded into an in-memory dataset shown in the grid. Each edit of a search box sorts the list
 * and locates the first match. A hit fills the other box and the price, quantity and discount
 * edits at the chosen price list; a miss clears both boxes and hides the edits. Edited values are
 * written back into the article's entry before a grid click and before insertion. Insertion checks
 * the typed numbers, builds the row with quickEntryRow and appends it through the order window's
 * row sink, then ready() clears everything for the next article.
 */
#include "orders/InputArtOrdineU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/OrdiniU.h"
#include "orders/QuickEntry.h"
#include "orders/RowToolParts.h"
#include "principals/ArticleIntoOrder.h"
#include "principals/ArticleRules.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/KeyFilter.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>

namespace orders {

using principals::PriceList;

namespace {

const QString kCodice = QStringLiteral("CodiceArticolo");
const QString kEan = QStringLiteral("CodEAN");
const QString kDescrizione = QStringLiteral("DesArticolo");

// A null value, or one whose text is empty, gives an empty string rather than a formatted zero;
// anything else is formatted with `decimals` places.
QString numberText(const QVariant& v, int decimals)
{
    return v.isNull() || v.toString().isEmpty() ? QString() : core::fmt::number(v.toDouble(), decimals, false);
}

} // namespace

// order_ is null when the owner is not a TOrdini. In that case idMand_ stays 0, the title shows an
// empty principal, and Btn_InserisciArtClick never inserts.
TInputArtOrdine::TInputArtOrdine(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm), order_(qobject_cast<TOrdini*>(owner))
{
    setObjectName(QStringLiteral("InputArtOrdine"));
    setWindowTitle(QStringLiteral("Inserimento Articolo in Ordine da Tastiera/Scanner"));
    // Read once here; the grid's money columns and fillEdits both use these decimals.
    priceDecimals_ = app::ParametriVex::load(dm_.cnTarsello()).unitPriceDecimals();
    // The principal comes only from a non-empty order header; otherwise the articles and seasons
    // are queried for IdMand 0.
    if (order_ && !order_->TestaOrdine.isEmpty())
        idMand_ = order_->TestaOrdine.field(QStringLiteral("IdMand")).asInteger();

    auto* layout = new QVBoxLayout(this);
    Titolo = new QLabel(this);
    Titolo->setObjectName(QStringLiteral("Titolo"));
    QFont bold = Titolo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Titolo->setFont(bold);
    Titolo->setAlignment(Qt::AlignCenter);
    Titolo->setText(QStringLiteral("DITTA < ") + (order_ ? order_->IdMand->currentText() : QString()) + QStringLiteral(" >"));
    layout->addWidget(Titolo);
    layout->addWidget(buildChoices());
    layout->addWidget(buildSearch());

    Grid_Articoli = new widgets::DbGrid(this);
    Grid_Articoli->setObjectName(QStringLiteral("Grid_Articoli"));
    layout->addWidget(Grid_Articoli, 1);

    std::tie(Btn_InserisciArt, btn_Esci) = addDialogButtons(this, layout, QStringLiteral("Inserisco Articolo"), "Btn_InserisciArt", "btn_Esci");
    Btn_InserisciArt->setAutoDefault(true);   // Enter on the button inserts

    // The articles must exist before prepareSeasons, because its call to CBStagioneCloseUp sets a
    // filter on Articoli.
    loadArticles();
    prepareSeasons();
    connect(RG_Listini, &QButtonGroup::idClicked, this, &TInputArtOrdine::RG_ListiniClick);
    connect(RG_Input, &QButtonGroup::idClicked, this, &TInputArtOrdine::RG_InputClick);
    connect(CBStagione, &QComboBox::activated, this, &TInputArtOrdine::CBStagioneCloseUp);
    // textEdited fires only on user typing, not on setText, so afterSearch filling the other box
    // does not start a second search.
    connect(TrovaArticolo, &QLineEdit::textEdited, this, [this](const QString& text) { search(TrovaArticolo, text); });
    connect(TrovaArt_Descr, &QLineEdit::textEdited, this, [this](const QString& text) { search(TrovaArt_Descr, text); });
    for (QLineEdit* box : {TrovaArticolo, TrovaArt_Descr})
        box->installEventFilter(this);
    // Each price, quantity or discount edit is stored into the article's entry as soon as editing
    // finishes.
    for (QLineEdit* edit : {Prezzo, QtaMin, SCO1, SCO2, SCO3})
        connect(edit, &QLineEdit::editingFinished, this, &TInputArtOrdine::storeEdits);
    // A row chosen in the list is found as by its code; what was typed for the article shown before
    // stays with that article (the press moves the list, so it is kept first).
    Grid_Articoli->viewport()->installEventFilter(this);
    // The grid's current row is already the clicked article, so afterSearch is told it was found
    // without a new locate. The code or bar code it writes into TrovaArticolo does not emit
    // textEdited.
    connect(Grid_Articoli, &QAbstractItemView::clicked, this, [this] {
        if (Articoli->isEmpty())
            return;
        TrovaArticolo->setText(Articoli->field(RG_Input->checkedId() == 1 ? kEan : kCodice).asString());
        afterSearch(TrovaArticolo, true);
    });
    connect(Btn_InserisciArt, &QPushButton::clicked, this, &TInputArtOrdine::Btn_InserisciArtClick);
    // The dialog starts with empty boxes, hidden edits and a disabled insert button, which is the
    // same state left after each insertion.
    ready();
    resize(1000, 640);
}

TInputArtOrdine::~TInputArtOrdine() = default;

QWidget* TInputArtOrdine::buildChoices()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* listini = new QGroupBox(QStringLiteral("  Listino su cui cercare Articolo "), row);
    listini->setObjectName(QStringLiteral("RG_Listini"));
    // The button ids follow this order (0 for the base list up to 4), and level() converts the
    // checked id straight into a PriceList.
    RG_Listini = addChoices(listini, {principals::priceListName(PriceList::Base), principals::priceListName(PriceList::L1),
                                      principals::priceListName(PriceList::L2), principals::priceListName(PriceList::L3),
                                      principals::priceListName(PriceList::L4)});
    auto* input = new QGroupBox(QStringLiteral(" Tipo input "), row);
    input->setObjectName(QStringLiteral("RG_Input"));
    RG_Input = addChoices(input, {QStringLiteral("Tastiera"), QStringLiteral("Scanner")});
    layout->addWidget(listini);
    layout->addWidget(input, 0, Qt::AlignTop);
    auto* season = new QGroupBox(row);
    auto* seasonForm = new QGridLayout(season);
    CBStagione = new QComboBox(season);
    CBStagione->setObjectName(QStringLiteral("CBStagione"));
    CBStagione->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    widgets::FormGrid(seasonForm, 1).add(QStringLiteral("Stagione :"), CBStagione);
    layout->addWidget(season, 0, Qt::AlignTop);
    layout->addStretch(1);
    return row;
}

QWidget* TInputArtOrdine::buildSearch()
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    TrovaArticolo = new QLineEdit(box);
    TrovaArticolo->setObjectName(QStringLiteral("TrovaArticolo"));
    widgets::fitWidthToChars(TrovaArticolo, 16);
    TrovaArt_Descr = new QLineEdit(box);
    TrovaArt_Descr->setObjectName(QStringLiteral("TrovaArt_Descr"));
    widgets::FormGrid search(grid, 2);
    L_Codice = search.add(QStringLiteral("Codice Art. :"), TrovaArticolo);
    search.add(QStringLiteral("Descrizione :"), TrovaArt_Descr);
    search.newLine();

    // The validator comes from the given KeyFilter factory. The quantity gets digits only, while
    // the price and discounts also accept a comma.
    const auto edit = [box](const char* name, int chars, widgets::KeyFilter* (*keys)(QObject*)) {
        auto* e = new QLineEdit(box);
        e->setObjectName(QString::fromUtf8(name));
        e->setValidator(keys(e));
        e->setAlignment(Qt::AlignRight);
        widgets::fitWidthToChars(e, chars);
        return e;
    };
    Prezzo = edit("Prezzo", 12, &widgets::KeyFilter::digitsAndComma);
    QtaMin = edit("QtaMin", 8, &widgets::KeyFilter::digits);
    SCO1 = edit("SCO1", 6, &widgets::KeyFilter::digitsAndComma);
    SCO2 = edit("SCO2", 6, &widgets::KeyFilter::digitsAndComma);
    SCO3 = edit("SCO3", 6, &widgets::KeyFilter::digitsAndComma);
    auto* values = new QWidget(box);
    auto* valuesLayout = new QHBoxLayout(values);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, QLineEdit*> pairs[] = {{QStringLiteral("Prezzo :"), Prezzo},
                                                    {QStringLiteral("Qta :"), QtaMin},
                                                    {QStringLiteral("Sconto 1 :"), SCO1},
                                                    {QStringLiteral("Sconto 2 :"), SCO2},
                                                    {QStringLiteral("Sconto 3 :"), SCO3}};
    // Each label is kept next to its edit in edits_, so showEdits hides or shows them as pairs.
    for (const auto& [text, control] : pairs) {
        auto* label = new QLabel(text, values);
        valuesLayout->addWidget(label);
        valuesLayout->addWidget(control);
        edits_.push_back(label);
        edits_.push_back(control);
    }
    valuesLayout->addStretch(1);
    search.addControl(values, 2);
    return box;
}

void TInputArtOrdine::loadArticles()
{
    // The articles are chosen by the principal and today's date from the application clock.
    Articoli = quickEntryArticles(dm_.cnTarsello(), idMand_, dm_.clock().today());
    Articoli->setObjectName(QStringLiteral("Articoli"));
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money, priceDecimals_);
    std::vector<widgets::GridColumn> columns;
    // Widths are given in average character widths of the grid's font; a column 12 characters wide
    // is 12 times averageCharWidth.
    const auto column = [&columns, this](const char* field, const QString& title, int chars, const core::TextFunction<const QVariant&>& format) {
        widgets::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = title;
        c.width = chars * Grid_Articoli->fontMetrics().averageCharWidth();
        c.readOnly = true;
        c.format = format;
        columns.push_back(c);
    };
    column("CodiceArticolo", QStringLiteral("Codice"), 14, {});
    column("DesArticolo", QStringLiteral("Descrizione"), 36, {});
    column("Stagione", QStringLiteral("Stagione"), 14, {});
    // The season as wide as its longest value, "Art. non Stagionale".
    columns.back().width = std::max(columns.back().width, Grid_Articoli->fontMetrics().horizontalAdvance(principals::nonSeasonal()) + 12);
    column("PrezzoUnitario", principals::priceListName(PriceList::Base), 12, money);
    column("Prz_L1", principals::priceListName(PriceList::L1), 12, money);
    column("Prz_L2", principals::priceListName(PriceList::L2), 12, money);
    column("Prz_L3", principals::priceListName(PriceList::L3), 12, money);
    column("Prz_L4", principals::priceListName(PriceList::L4), 12, money);
    column("PrezzoOfferta", QStringLiteral("Prezzo Offerta"), 12, money);
    Grid_Articoli->setDataset(Articoli.get());
    Grid_Articoli->setColumns(std::move(columns));
    Grid_Articoli->setFocusPolicy(Qt::NoFocus);
    // With no articles, the grid is disabled, and so a click cannot run afterSearch on an empty
    // dataset.
    Grid_Articoli->setEnabled(!Articoli->isEmpty());
}

void TInputArtOrdine::prepareSeasons()
{
    db::Database& db = dm_.cnTarsello();
    // Only a principal whose Flg_TaglieColori is "S" gets a season choice. Any other principal
    // keeps a disabled combo holding kAllSeasons, and no filter is set.
    const bool sizes = db.scalar(QStringLiteral("SELECT Flg_TaglieColori FROM Mandante WHERE Idmand = ?"), {idMand_}).toString()
        == QLatin1String("S");
    CBStagione->setEnabled(sizes);
    CBStagione->addItem(kAllSeasons);
    if (!sizes)
        return;
    // Clearing drops the item added above; the combo then holds only the principal's seasons.
    CBStagione->clear();
    const QStringList seasons = quickEntrySeasons(db, idMand_);
    CBStagione->addItems(seasons);
    CBStagione->setCurrentText(preselectedSeason(seasons, lastOrderedSeason(db, idMand_)));
    // setCurrentText does not emit activated, so the preselected season's filter is applied by
    // this explicit call.
    CBStagioneCloseUp();
}

principals::PriceList TInputArtOrdine::level() const
{
    // checkedId is -1 when no button is checked; max maps that to 0, the base list.
    return PriceList(std::max(0, RG_Listini->checkedId()));
}

void TInputArtOrdine::RG_ListiniClick()
{
    // Values refill only while an article is shown. They are read from the entry at the new level,
    // so values stored for the previous level stay in that level's fields.
    if (Btn_InserisciArt->isEnabled())
        fillEdits();
}

void TInputArtOrdine::RG_InputClick()
{
    const bool scanner = RG_Input->checkedId() == 1;
    L_Codice->setText(scanner ? QStringLiteral("Codice Barre :") : QStringLiteral("Codice Art. :"));
    TrovaArticolo->setFocus();
}

void TInputArtOrdine::CBStagioneCloseUp()
{
    const QString season = CBStagione->currentText();
    // The shown article may be hidden by the new filter, so the search is cleared first.
    if (Btn_InserisciArt && Btn_InserisciArt->isEnabled())
        ready();   // the article found may be filtered out
    if (season == kAllSeasons) {
        Articoli->setFilter(nullptr);
        return;
    }
    Articoli->setFilter([season](db::Dataset& d) { return d.field(QStringLiteral("Stagione")).asString() == season; });
}

void TInputArtOrdine::search(QLineEdit* box, const QString& text)
{
    // The description box searches and sorts by description. The code box searches by EAN in
    // scanner mode and by code otherwise, but it sorts by code in both modes. sortedBy_ avoids
    // re-sorting on every keystroke.
    const QString field = box == TrovaArt_Descr ? kDescrizione : (RG_Input->checkedId() == 1 ? kEan : kCodice);
    const QString order = box == TrovaArt_Descr ? kDescrizione : kCodice;
    if (sortedBy_ != order) {
        Articoli->setSort({order});
        sortedBy_ = order;
    }
    // Empty text counts as a miss without calling locate.
    const bool found = !text.isEmpty() && Articoli->locate(field, text, {true, true});
    afterSearch(box, found);
}

void TInputArtOrdine::afterSearch(QLineEdit* box, bool found)
{
    QLineEdit* other = box == TrovaArticolo ? TrovaArt_Descr : TrovaArticolo;
    // A miss clears both boxes, including the one being typed in, and disables insertion.
    if (!found) {
        TrovaArticolo->clear();
        TrovaArt_Descr->clear();
        Btn_InserisciArt->setEnabled(false);
        showEdits(false);
        return;
    }
    Btn_InserisciArt->setEnabled(true);
    // The box that was not typed in receives the located row's description or code.
    other->setText(Articoli->field(box == TrovaArticolo ? kDescrizione : kCodice).asString());
    fillEdits();
    showEdits(true);
}

void TInputArtOrdine::showEdits(bool shown)
{
    for (QWidget* w : edits_)
        w->setVisible(shown);
}

void TInputArtOrdine::fillEdits()
{
    // Price, quantity and discounts come from the current article's fields at the chosen level,
    // through the field getter.
    const QuickEntryEdits values = quickEntryEdits([this](const QString& f) { return Articoli->field(f).value(); }, level());
    Prezzo->setText(core::fmt::number(values.price.toDouble(), priceDecimals_, false));
    // The quantity is shown as a whole number.
    QtaMin->setText(QString::number(qint64(values.qta)));
    QLineEdit* discounts[] = {SCO1, SCO2, SCO3};
    for (int i = 0; i < 3; ++i)
        discounts[i]->setText(values.discounts[size_t(i)] ? numberText(*values.discounts[size_t(i)], 2) : QString());
}

// The user's price, quantity and discounts go into the list entry at the chosen level, never into Articoli.
void TInputArtOrdine::storeEdits()
{
    // Without a shown article there is no entry to write to.
    if (!Btn_InserisciArt->isEnabled() || Articoli->isEmpty())
        return;
    // Empty or unparsable text is stored as null, not as 0.
    const auto number = [](QLineEdit* e) -> QVariant {
        const std::optional<double> v = core::fmt::parseNumber(e->text());
        return v ? QVariant(*v) : QVariant();
    };
    // discountFields must give at least three names for the chosen level, because `at` is used for
    // indexes 0 to 2.
    const QStringList discounts = principals::discountFields(level());
    Articoli->edit();
    Articoli->field(principals::priceField(level())).setValue(number(Prezzo));
    Articoli->field(QStringLiteral("QtaMinima")).setValue(number(QtaMin));
    Articoli->field(discounts.at(0)).setValue(number(SCO1));
    Articoli->field(discounts.at(1)).setValue(number(SCO2));
    Articoli->field(discounts.at(2)).setValue(number(SCO3));
    Articoli->post();
}

void TInputArtOrdine::Btn_InserisciArtClick()
{
    // When quickEntryMissing returns a message, it is shown and nothing is inserted.
    if (const auto missing = quickEntryMissing(TrovaArticolo->text(), TrovaArt_Descr->text())) {
        dm_.messages().warning(this, *missing);
        return;
    }
    // Without an order window or with no articles, the click does nothing and shows no message.
    if (!order_ || Articoli->isEmpty())
        return;
    // A typed value that is no number (two commas) is not taken as 0.
    const std::pair<QLineEdit*, QString> typed[] = {{Prezzo, QStringLiteral("Prezzo non valido.")},
                                                    {SCO1, QStringLiteral("Sconto 1 non valido.")},
                                                    {SCO2, QStringLiteral("Sconto 2 non valido.")},
                                                    {SCO3, QStringLiteral("Sconto 3 non valido.")}};
    // Blank text is accepted. Non-blank text that does not parse stops the insertion and puts
    // focus on that edit. Quantity is not checked here because its validator allows only digits.
    for (const auto& [edit, message] : typed) {
        if (!edit->text().trimmed().isEmpty() && !core::fmt::parseNumber(edit->text())) {
            dm_.messages().warning(this, message);
            edit->setFocus();
            return;
        }
    }
    // The edits must be in the entry before quickEntryEdits reads them back for the row; otherwise
    // values still being edited would be lost.
    storeEdits();
    const auto entry = [this](const QString& f) { return Articoli->field(f).value(); };
    masterdata::OrderRowSink& sink = order_->rowSink();
    // The sub-agent commission comes from the sink's order header.
    const masterdata::NewOrderRow row = quickEntryRow(entry, level(), quickEntryEdits(entry, level()), sink.order().provvSubAge);
    // When the save fails, the article and its edits stay on screen so the user can try again;
    // only a save that succeeds clears them.
    if (!sink.append(row).saved) {
        platform::Message failure;
        failure.icon = platform::MessageIcon::Error;
        failure.title = QStringLiteral("ERRORE");
        failure.text = principals::articleIntoOrderFailure(row.codArt);
        dm_.messages().show(this, failure);
        return;
    }
    ready();
}

void TInputArtOrdine::ready()
{
    TrovaArticolo->clear();
    TrovaArt_Descr->clear();
    showEdits(false);
    Btn_InserisciArt->setEnabled(false);
    TrovaArticolo->setFocus();
}

namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Enter in a search field only moves to "Inserisco Articolo", so that quantity, price and discounts can
// be set first; the key goes no further, or the dialog's default button would insert at once.
bool TInputArtOrdine::eventFilter(QObject* watched, QEvent* event)
{
    // The press is handled before the click moves the grid's current row, so typed values go to
    // the article they were typed for. The press is not consumed.
    if (watched == Grid_Articoli->viewport() && event->type() == QEvent::MouseButtonPress)
        storeEdits();
    if ((watched == TrovaArticolo || watched == TrovaArt_Descr) && isEnter(event)) {
        if (Btn_InserisciArt->isEnabled())
            Btn_InserisciArt->setFocus();
        // Enter is consumed even when no article is found, so it never reaches the default button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TInputArtOrdine::keyPressEvent(QKeyEvent* event)
{
    // Enter in a price, quantity or discount edit does not insert: only Enter on the button does.
    if (isEnter(event) && qobject_cast<QLineEdit*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orders

// The page of the articles: the list, the article's fields, its five price lists and its media.

#include "principals/Mandanti2U.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "core/Format.h"
#include "core/Money.h"
#include "principals/PriceRule.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbPicture.h"
#include "widgets/KeyFilter.h"
#include "widgets/Icons.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace principals {

namespace {

// A price or an amount: "€ 1,20" with its decimals while shown, "1,20" when the article is edited.
void showAsMoney(widgets::DbEdit* edit, int decimals)
{
    // The money style uses the given decimals for display. The edit format below drops the
    // currency sign while the value is typed.
    edit->setNumberStyle(widgets::NumberStyle::Money, decimals);
    edit->setEditFormat([decimals](const QVariant& v) -> QString {
        // A null or blank value edits as empty text. Any other value goes through Money::fromDb
        // and is written with the given decimals.
        return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : core::fmt::number(core::Money::fromDb(v).toDouble(), decimals, false);
    });
}

} // namespace

// Builds the price-list page. The principal's name is at the top, then a splitter: the article
// list with the media box on the left, the scrolled article form on the right. Every control bound
// to tb_Articoli is added to articleControls_.
QWidget* TMandanti2::buildArticlePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Listino"));
    auto* layout = new QVBoxLayout(page);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Ditta :"), page));
    // A plain label that is not bound to any dataset; nothing in this method fills it.
    Ed_DittaListino = new QLabel(page);
    Ed_DittaListino->setObjectName(QStringLiteral("Ed_DittaListino"));
    Ed_DittaListino->setFrameShape(QFrame::StyledPanel);
    name->addWidget(Ed_DittaListino, 1);
    layout->addLayout(name);

    auto* split = new QSplitter(Qt::Horizontal, page);
    layout->addWidget(split, 1);

    // The list of articles.
    Grid_Articoli = new widgets::DbGrid(split);
    Grid_Articoli->setObjectName(QStringLiteral("Grid_Articoli"));
    const int ch = fontMetrics().averageCharWidth();
    // The price decimals are read once here. The grid columns and the price edits built now keep
    // that count.
    const int decimals = priceDecimals();
    // Grid prices are shown as currency, converted by Money::fromDb and given the price decimals.
    const auto price = [decimals](const QVariant& v) -> QString { return core::fmt::currency(core::Money::fromDb(v), decimals); };
    std::vector<widgets::GridColumn> columns{
        {.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 14 * ch},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Articolo"), .width = 30 * ch}};
    // One price column per list: index 0 is titled List. Base, and every other index i is titled
    // Listino i. Each column is 11 characters wide.
    for (int i = 0; i < kPriceLists; ++i)
        columns.push_back({.field = priceField(PriceList(i)),
                           .title = i == 0 ? QStringLiteral("List. Base") : QStringLiteral("Listino %1").arg(i),
                           .width = 11 * ch,
                           .format = price});
    Grid_Articoli->setColumns(std::move(columns));
    Grid_Articoli->setDataset(&tb_Articoli);
    Grid_Articoli->setTitleSort(true);
    Grid_Articoli->setHintDuration(10000);
    // Only the code and description cells get a hint, which repeats the cell's full text read from
    // the grid's model. Every other cell gets an empty hint.
    Grid_Articoli->setCellHint([this](int row, const QString& field) -> QString {
        if (field != QLatin1String("CodiceArticolo") && field != QLatin1String("DesArticolo"))
            return {};
        return Grid_Articoli->datasetModel()->value(row, field).toString();
    });
    // Joins articleControls_, like every bound article widget built below.
    articleControls_.insert(Grid_Articoli);
    // Under the list, the article's picture and media buttons: always in sight, never scrolled to.
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The grid is moved into the left column here. The media box is added under it near the end of
    // this method.
    leftLayout->addWidget(Grid_Articoli, 1);
    split->addWidget(left);

    // The article's fields, scrolled when the screen is small.
    auto* scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    auto* fields = new QWidget(scroll);
    fields->setObjectName(QStringLiteral("Pan_Articolo"));
    scroll->setWidget(fields);
    split->addWidget(scroll);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // Starting widths of the two sides. The equal stretch factors share any extra space evenly.
    split->setSizes({560, 740});
    auto* form = new QVBoxLayout(fields);

    // Makes an edit bound to the tb_Articoli field of the same name. A numeric edit accepts only
    // digits, comma and point.
    const auto bindEdit = [&](QWidget* parent, const QString& field, bool numeric = false) {
        auto* e = new widgets::DbEdit(parent);
        e->setObjectName(field);
        e->bind(&tb_Articoli, field);
        if (numeric)
            e->setValidator(widgets::KeyFilter::digitsCommaAndPoint(e));
        articleControls_.insert(e);
        return e;
    };
    auto* main = new QGridLayout;
    form->addLayout(main);
    int row = 0;
    // Puts a label and its control on the current row. Logical column c uses grid columns 2c and
    // 2c+1, and span widens the control. For example, the description at column 0 with span 2
    // covers grid columns 1 to 3.
    const auto pair = [&](const QString& label, QWidget* control, int column, int span = 1) {
        main->addWidget(new QLabel(label, fields), row, column * 2);
        main->addWidget(control, row, column * 2 + 1, 1, span * 2 - 1);
    };
    CodiceArticolo = bindEdit(fields, QStringLiteral("CodiceArticolo"));
    pair(QStringLiteral("Cod. Articolo :"), CodiceArticolo, 0);
    pair(QStringLiteral("Cod. Barre Art. :"), bindEdit(fields, QStringLiteral("CodEAN")), 1);
    ++row;
    pair(QStringLiteral("Desc. Articolo :"), bindEdit(fields, QStringLiteral("DesArticolo")), 0, 2);
    ++row;
    auto* um = new widgets::DbLookupCombo(fields);
    um->setObjectName(QStringLiteral("UM"));
    um->setList(&tb_TabUM, QStringLiteral("Valore"), QStringLiteral("Valore"));
    um->bind(&tb_Articoli, QStringLiteral("UM"));
    articleControls_.insert(um);
    pair(QStringLiteral("U.M. :"), um, 0);
    auto* category = new widgets::DbLookupCombo(fields);
    category->setObjectName(QStringLiteral("Categoria"));
    // The empty fixed entry lets the category stay blank. The set of sizes below works the same
    // way.
    category->addFixedItem(QString());
    category->setList(&CategorieArt, QStringLiteral("Categoria"), QStringLiteral("Categoria"));
    category->bind(&tb_Articoli, QStringLiteral("Categoria"));
    articleControls_.insert(category);
    pair(QStringLiteral("Categoria :"), category, 1);
    ++row;
    auto* vat = new widgets::DbLookupCombo(fields);
    vat->setObjectName(QStringLiteral("AliquotaIVA"));
    // Unlike the unit and category combos, which use one field twice, this one gives tb_TabIva two
    // different fields, Valore and Nome.
    vat->setList(&tb_TabIva, QStringLiteral("Valore"), QStringLiteral("Nome"));
    vat->bind(&tb_Articoli, QStringLiteral("AliquotaIVA"));
    articleControls_.insert(vat);
    pair(QStringLiteral("Aliquota IVA :"), vat, 0);
    pair(QStringLiteral("Qta giacenza :"), bindEdit(fields, QStringLiteral("Giacenza"), true), 1);
    ++row;
    pair(QStringLiteral("Qta min. ord :"), bindEdit(fields, QStringLiteral("QtaMinima"), true), 0);
    pair(QStringLiteral("Qta nella confez. :"), bindEdit(fields, QStringLiteral("QtaConfezione"), true), 1);
    ++row;
    auto* multiplier = new widgets::DbCheck(QStringLiteral("Abilita moltiplicatore prezzo per Qta nella confezione"), fields);
    multiplier->setObjectName(QStringLiteral("CK_Moltiplicatore"));
    multiplier->bind(&tb_Articoli, QStringLiteral("FlagMoltiplicatore"));
    // The check writes S or N into FlagMoltiplicatore.
    multiplier->setValues(QStringLiteral("S"), QStringLiteral("N"));
    articleControls_.insert(multiplier);
    // The check spans all four grid columns, across both logical columns.
    main->addWidget(multiplier, row, 0, 1, 4);
    ++row;
    Accisa = bindEdit(fields, QStringLiteral("Accisa"), true);
    // The excise always uses two decimals, whatever the price decimals are.
    showAsMoney(Accisa, 2);
    L_Accisa = new QLabel(QStringLiteral("Accisa :"), fields);
    main->addWidget(L_Accisa, row, 0);
    main->addWidget(Accisa, row, 1);

    // The five lists.
    PC_Listini = new QTabWidget(fields);
    PC_Listini->setObjectName(QStringLiteral("PC_Listini"));
    // One tab per list, each built by buildListPage with the same index as the grid column.
    for (int i = 0; i < kPriceLists; ++i)
        PC_Listini->addTab(buildListPage(i), i == 0 ? QStringLiteral("Listino base") : QStringLiteral("Listino %1").arg(i));
    form->addWidget(PC_Listini);

    // Offer, sizes and colours, weight.
    auto* offer = new QGroupBox(QStringLiteral("Gestione offerte / promozioni  "), fields);
    auto* offerGrid = new QGridLayout(offer);
    offerGrid->addWidget(new QLabel(QStringLiteral("Prz. Off. :"), offer), 0, 0);
    widgets::DbEdit* offerPrice = bindEdit(offer, QStringLiteral("PrezzoOfferta"), true);
    // The offer price uses the same decimals as the list prices.
    showAsMoney(offerPrice, decimals);
    offerGrid->addWidget(offerPrice, 0, 1);
    offerGrid->addWidget(new QLabel(QStringLiteral("Tipo Off / Prom :"), offer), 0, 2);
    offerGrid->addWidget(bindEdit(offer, QStringLiteral("DesOfferta")), 0, 3);
    // i 0 builds the start date IniOfferta and i 1 the end date FinOfferta. Both go on row 1, at
    // grid columns 0–1 and 2–3.
    for (int i = 0; i < 2; ++i) {
        auto* date = new widgets::DbDate(offer);
        const QString field = i == 0 ? QStringLiteral("IniOfferta") : QStringLiteral("FinOfferta");
        date->setObjectName(field);
        date->bind(&tb_Articoli, field);
        articleControls_.insert(date);
        offerGrid->addWidget(new QLabel(i == 0 ? QStringLiteral("Inizio offerta dal :") : QStringLiteral("al :"), offer), 1, i * 2);
        offerGrid->addWidget(date, 1, i * 2 + 1);
    }
    form->addWidget(offer);

    GB_TaglieColori = new QGroupBox(QStringLiteral("Taglie e Colori "), fields);
    GB_TaglieColori->setObjectName(QStringLiteral("GB_TaglieColori"));
    auto* sizes = new QGridLayout(GB_TaglieColori);
    sizes->addWidget(new QLabel(QStringLiteral("Stagione :"), GB_TaglieColori), 0, 0);
    sizes->addWidget(bindEdit(GB_TaglieColori, QStringLiteral("Stagione")), 0, 1);
    auto* sizeSet = new widgets::DbLookupCombo(GB_TaglieColori);
    sizeSet->setObjectName(QStringLiteral("SetTaglie"));
    sizeSet->addFixedItem(QString());
    sizeSet->setList(&Taglie, QStringLiteral("Taglie"), QStringLiteral("Taglie"));
    sizeSet->bind(&tb_Articoli, QStringLiteral("SetTaglie"));
    articleControls_.insert(sizeSet);
    sizes->addWidget(new QLabel(QStringLiteral("Set taglie :"), GB_TaglieColori), 0, 2);
    sizes->addWidget(sizeSet, 0, 3);
    auto* colours = bindEdit(GB_TaglieColori, QStringLiteral("SetColori"));
    colours->setEnabled(false);   // chosen with "Gestione Set Colori" only
    Btn_SetColori = new QPushButton(QStringLiteral("Gestione Set Colori"), GB_TaglieColori);
    Btn_SetColori->setObjectName(QStringLiteral("Btn_SetColori"));
    sizes->addWidget(new QLabel(QStringLiteral("Set colori :"), GB_TaglieColori), 1, 0);
    sizes->addWidget(colours, 1, 1, 1, 2);
    sizes->addWidget(Btn_SetColori, 1, 3);
    form->addWidget(GB_TaglieColori);

    auto* weight = new QGroupBox(QStringLiteral(" Gestione Peso variabile  "), fields);
    auto* weightRow = new QHBoxLayout(weight);
    CK_Peso = new widgets::DbCheck(weight);
    CK_Peso->setObjectName(QStringLiteral("CK_Peso"));
    CK_Peso->bind(&tb_Articoli, QStringLiteral("FlagPeso"));
    // The check writes V or N into FlagPeso.
    CK_Peso->setValues(QStringLiteral("V"), QStringLiteral("N"));
    articleControls_.insert(CK_Peso);
    L_Peso = new QLabel(QStringLiteral("Peso (kg) :"), weight);
    PesoProdotto = bindEdit(weight, QStringLiteral("PesoProdotto"), true);
    weightRow->addWidget(CK_Peso);
    weightRow->addWidget(L_Peso);
    weightRow->addWidget(PesoProdotto);
    form->addWidget(weight);
    // The media box goes under the article list on the left, not into the scrolled form, so it
    // stays outside the scroll area.
    leftLayout->addWidget(buildMediaBox());
    form->addStretch(1);

    connect(Btn_SetColori, &QPushButton::clicked, this, &TMandanti2::Btn_SetColoriClick);
    // Toggling the weight check refreshes its text and the enabled state of the weight edit
    // through articleShown.
    connect(CK_Peso, &QCheckBox::toggled, this, [this] { articleShown(); });
    return page;
}

// Builds the tab for one list index. Its numeric edits cover the price, the agent commission,
// three discounts and the sub-agent commission, each bound to the field named for that list. The
// sub-agent label and edit are kept by index so that articleShown can hide them.
QWidget* TMandanti2::buildListPage(int list)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const auto l = PriceList(list);
    const auto edit = [&](const QString& field) {
        auto* e = new widgets::DbEdit(page);
        e->setObjectName(field);
        e->bind(&tb_Articoli, field);
        e->setValidator(widgets::KeyFilter::digitsCommaAndPoint(e));
        articleControls_.insert(e);
        return e;
    };
    grid->addWidget(new QLabel(list == 0 ? QStringLiteral("Prezzo base :") : QStringLiteral("Prz.Listino %1 :").arg(list), page), 0, 0);
    widgets::DbEdit* price = edit(priceField(l));
    // The list price uses the price decimals, with the currency sign shown only while not editing.
    showAsMoney(price, priceDecimals());
    grid->addWidget(price, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Provv. Ag. (%) :"), page), 0, 2);
    grid->addWidget(edit(agentCommissionField(l)), 0, 3);
    const QStringList discounts = discountFields(l);
    // Reads three names from discountFields, so it must return at least three. The labels read
    // Sconto 1 to Sconto 3.
    for (int d = 0; d < 3; ++d) {
        grid->addWidget(new QLabel(QStringLiteral("Sconto %1 :").arg(d + 1), page), 1, d * 2);
        grid->addWidget(edit(discounts.at(d)), 1, d * 2 + 1);
    }
    // Stored at the list's index, so both arrays need a slot for every index below kPriceLists.
    subCommissionLabels[size_t(list)] = new QLabel(QStringLiteral("Provv. Sub. (%) :"), page);
    subCommissionEdits[size_t(list)] = edit(subAgentCommissionField(l));
    grid->addWidget(subCommissionLabels[size_t(list)], 0, 4);
    grid->addWidget(subCommissionEdits[size_t(list)], 0, 5);
    return page;
}

// Builds the picture, its status label and six buttons. The three view buttons open or show the
// linked file. The three drop-down buttons load or remove it through their menus.
QWidget* TMandanti2::buildMediaBox()
{
    auto* box = new QGroupBox(QStringLiteral("Immagine, video e scheda tecnica"), this);
    auto* row = new QHBoxLayout(box);
    auto* pictureColumn = new QVBoxLayout;
    Img_Articolo = new widgets::DbPicture(box);
    Img_Articolo->setObjectName(QStringLiteral("Img_Articolo"));
    Img_Articolo->bind(&tb_Articoli, QStringLiteral("ImmagineArt"));
    Img_Articolo->setMinimumSize(160, 120);
    Img_Articolo->setFrameShape(QFrame::StyledPanel);
    L_Immagine = new QLabel(box);
    L_Immagine->setObjectName(QStringLiteral("L_Immagine"));
    pictureColumn->addWidget(Img_Articolo, 1);
    pictureColumn->addWidget(L_Immagine);
    row->addLayout(pictureColumn, 1);

    auto* buttons = new QGridLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    Btn_VisImm = button("Btn_VisImm", QStringLiteral("Visualizza Imm. Art."));
    Btn_VisVideo = button("Btn_VisVideo", QStringLiteral("Vis. Video       "));
    Btn_VisScheda = button("Btn_VisScheda", QStringLiteral("Vis. Scheda     "));
    const auto dropDown = [&](const char* name, const QString& text, const char* load, const QString& loadText, const char* remove,
                              const QString& removeText) {
        auto* b = new QToolButton(box);
        b->setObjectName(QString::fromUtf8(name));
        b->setText(text);
        b->setToolTip(text);
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(b);
        // Each drop-down appends two actions in order: load, then remove. For kind k, the load
        // action is at 2k and the remove action at 2k+1. This holds only if the picture, video and
        // sheet drop-downs are built in that order.
        mediaEditActions << masterdata::addMenuItem(menu, load, loadText) << masterdata::addMenuItem(menu, remove, removeText);
        b->setMenu(menu);
        return b;
    };
    Btn_Immagine = dropDown("Btn_Immagine", QStringLiteral("Gestione Immagine Articolo"), "act_CaricaImmagine", QStringLiteral("&Carica Immagine"),
                            "act_EliminaImmagine", QStringLiteral("&Elimina Immagine"));
    Btn_Video = dropDown("Btn_Video", QStringLiteral("Gestione Video"), "act_CaricaVideo", QStringLiteral("&Carica Video"), "act_EliminaVideo",
                         QStringLiteral("&Elimina Video"));
    Btn_Scheda = dropDown("Btn_Scheda", QStringLiteral("Gestione Scheda Tecnica"), "act_CaricaScheda", QStringLiteral("&Carica Scheda"),
                          "act_EliminaScheda", QStringLiteral("&Elimina Scheda"));
    buttons->addWidget(Btn_VisImm, 0, 0);
    buttons->addWidget(Btn_Immagine, 0, 1);
    buttons->addWidget(Btn_VisVideo, 1, 0);
    buttons->addWidget(Btn_Video, 1, 1);
    buttons->addWidget(Btn_VisScheda, 2, 0);
    buttons->addWidget(Btn_Scheda, 2, 1);
    row->addLayout(buttons);

    const QString fields[] = {QStringLiteral("ImmagineArt"), QStringLiteral("Video"), QStringLiteral("SchedaTec")};
    const QString questions[] = {QStringLiteral("Confermi l'eliminazione del'Immagine associata ? "),
                                 QStringLiteral("Confermi l'eliminazione del video associato ? "),
                                 QStringLiteral("Confermi l'eliminazione della Scheda Tecnica associata ? ")};
    for (int kind = 0; kind < 3; ++kind) {
        // fields and questions are captured by value, so each lambda keeps its own copy of the
        // arrays after this method returns.
        connect(mediaEditActions.at(kind * 2), &QAction::triggered, this, [this, kind, fields] { chooseArticleFile(fields[kind], kind); });
        connect(mediaEditActions.at(kind * 2 + 1), &QAction::triggered, this,
                [this, kind, fields, questions] { clearLinkedFile(tb_Articoli, fields[kind], questions[kind]); });
    }
    connect(Btn_VisImm, &QPushButton::clicked, this, &TMandanti2::showArticlePicture);
    connect(Btn_VisVideo, &QPushButton::clicked, this,
            [this] { openArticleFile(QStringLiteral("Video"), QStringLiteral("Per l'articolo non esistono video.")); });
    connect(Btn_VisScheda, &QPushButton::clicked, this,
            [this] { openArticleFile(QStringLiteral("SchedaTec"), QStringLiteral("Per l'articolo non esiste scheda Tecnica.")); });
    return box;
}

// Refreshes the parts of the article page that depend on the current article: the weight controls,
// the picture status, the media icons, and which sub-agent commissions are shown.
void TMandanti2::articleShown()
{
    // Nothing is done while CK_Peso is null, for example before buildArticlePage has created it.
    if (!CK_Peso)
        return;
    // An article counts as present when the table has rows or one is being edited. Otherwise every
    // field here reads as blank.
    const bool any = !tb_Articoli.isEmpty() || tb_Articoli.isEditing();
    const auto text = [this, any](const char* field) -> QString {
        return any ? tb_Articoli.field(QString::fromUtf8(field)).asString().trimmed() : QString();
    };
    const bool weighed = CK_Peso->isChecked();
    CK_Peso->setText(weighed ? QStringLiteral("Abilitato") : QStringLiteral("Non Abilitato"));
    // The weight label and edit are enabled only while the check is on.
    L_Peso->setEnabled(weighed);
    PesoProdotto->setEnabled(weighed);

    const QString picture = text("ImmagineArt");
    // Three states: no path, a path whose file exists (empty label), and a path whose file is
    // missing.
    if (picture.isEmpty())
        L_Immagine->setText(QStringLiteral("Immagine non disponibile"));
    else
        L_Immagine->setText(QFileInfo::exists(picture) ? QString() : QStringLiteral("Immagine non trovata"));
    const QIcon linked = widgets::icon(widgets::Icon::Yes);
    const QIcon none = widgets::icon(widgets::Icon::No);
    // The yes icon means the field holds a path and the no icon means it is blank. Whether the
    // file exists is not checked.
    Btn_VisVideo->setIcon(text("Video").isEmpty() ? none : linked);
    Btn_VisScheda->setIcon(text("SchedaTec").isEmpty() ? none : linked);

    for (int i = 0; i < kPriceLists; ++i) {
        // Each list's sub-agent label and edit are shown only when its commission is above zero. A
        // value of 0 hides both, as does having no article.
        const bool shown = any && tb_Articoli.field(subAgentCommissionField(PriceList(i))).asDouble() > 0;
        subCommissionEdits[size_t(i)]->setVisible(shown);
        subCommissionLabels[size_t(i)]->setVisible(shown);
    }
}

} // namespace principals

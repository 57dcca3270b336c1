#include "invoicing/picker/ListinoFattureU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "db/Database.h"
#include "invoicing/InvoiceRowSink.h"
#include "orders/PickerGrid.h"
#include "orders/PickerLists.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"
#include "widgets/Icons.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

TListinoFatture::TListinoFatture(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm), tb_Mandanti(dm.cnTarsello())
{
    setObjectName(QStringLiteral("ListinoFatture"));
    sink_ = dynamic_cast<InvoiceRowSink*>(owner);
    const app::ParametriVex settings = app::ParametriVex::load(dm_.cnTarsello());
    priceDecimals_ = settings.unitPriceDecimals();
    listsInUse_ = settings.priceListsInUse();
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Mandanti.open();
    buildWindow();

    CBCategorie->addItem(principals::allChoice());
    CBCategorie->addItems(principals::articleCategories(dm_.cnTarsello()));
    CBCategorie->setCurrentIndex(0);
    CBStagione->setEnabled(false);
    // The tabs of the lists in use; no list is loaded before a principal is chosen.
    for (int l = 1; l < kLists; ++l)
        PG_Listini->setTabVisible(l, l < listsInUse_);
    Btn_ModificaClick();   // the base list starts read-only
    previewPicture(0);
}

TListinoFatture::~TListinoFatture()
{
    // The grids and the search go before the lists they show.
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
}

void TListinoFatture::buildWindow()
{
    setWindowTitle(QStringLiteral("Listino"));
    auto* layout = new QVBoxLayout(this);

    Pan_Titolo = new QLabel(QStringLiteral("Listino"), this);
    Pan_Titolo->setObjectName(QStringLiteral("Pan_Titolo"));
    Pan_Titolo->setAlignment(Qt::AlignCenter);
    Pan_Titolo->setFrameShape(QFrame::StyledPanel);
    QFont bold = Pan_Titolo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Pan_Titolo->setFont(bold);
    layout->addWidget(Pan_Titolo);
    layout->addWidget(buildTop());

    auto* middle = new QHBoxLayout;
    PG_Listini = new QTabWidget(this);
    PG_Listini->setObjectName(QStringLiteral("PG_Listini"));
    static const char* const names[kLists] = {"Grid_Listino", "Grid_Lis1", "Grid_Lis2", "Grid_Lis3", "Grid_Lis4"};
    for (int l = 0; l < kLists; ++l) {
        auto* g = new orders::PickerGrid(this);
        g->setObjectName(QString::fromLatin1(names[l]));
        g->setTitleSort(true);
        g->setCornerAction([this, l] { cornerClicked(l); });
        orders::setPriceListColumns(*g, principals::PriceList(l), priceDecimals_, false);
        grids_.push_back(g);
        PG_Listini->addTab(g, principals::priceListName(principals::PriceList(l)));
    }
    middle->addWidget(PG_Listini, 1);
    middle->addWidget(buildPicture());
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Caricamento Articoli in fattura :"), this));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    bottom->addWidget(ProgressBar, 1);
    Btn_Inserisci = new QPushButton(QStringLiteral("Inserisci"), this);
    Btn_Inserisci->setObjectName(QStringLiteral("Btn_Inserisci"));
    Btn_Inserisci->setAutoDefault(false);
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    Btn_Esci->setAutoDefault(false);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    bottom->addWidget(Btn_Inserisci);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);

    connect(PG_Listini, &QTabWidget::currentChanged, this, &TListinoFatture::tabChanged);
    connect(Btn_Ditta, &QToolButton::clicked, this, &TListinoFatture::Btn_DittaClick);
    connect(CBCampiRicerca, &QComboBox::activated, this, &TListinoFatture::CBCampiRicercaChange);
    connect(CBCategorie, &QComboBox::activated, this, &TListinoFatture::applyFilter);
    connect(CBStagione, &QComboBox::activated, this, &TListinoFatture::applyFilter);
    connect(Btn_Modifica, &QToolButton::clicked, this, &TListinoFatture::Btn_ModificaClick);
    connect(Btn_Inserisci, &QPushButton::clicked, this, &TListinoFatture::Btn_InserisciClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1300, 680);
}

QWidget* TListinoFatture::buildTop()
{
    auto* top = new QWidget(this);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);

    // The principal and its load button; the edit switch and the navigator of the shown list.
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Ditta :"), top));
    IdMand = new widgets::DbLookupCombo(top);
    IdMand->setObjectName(QStringLiteral("IdMand"));
    IdMand->setMinimumContentsLength(30);
    IdMand->setList(&tb_Mandanti, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));
    IdMand->setCurrentIndex(-1);   // the user chooses the principal
    first->addWidget(IdMand);
    Btn_Ditta = new QToolButton(top);
    Btn_Ditta->setObjectName(QStringLiteral("Btn_Ditta"));
    Btn_Ditta->setToolTip(QStringLiteral("Seleziona Listini per Ditta"));
    widgets::setIcon(Btn_Ditta, widgets::Icon::Folder);
    first->addWidget(Btn_Ditta);
    first->addStretch(1);
    Btn_Modifica = new QToolButton(top);
    Btn_Modifica->setObjectName(QStringLiteral("Btn_Modifica"));
    Btn_Modifica->setToolTip(QStringLiteral("Abilita la modifica Qta e Offerta"));
    Btn_Modifica->setCheckable(true);
    widgets::setIcon(Btn_Modifica, widgets::Icon::Edit);
    first->addWidget(Btn_Modifica);
    Navigatore = new widgets::DbNavigator(top);
    Navigatore->setObjectName(QStringLiteral("Navigatore"));
    Navigatore->setButtons({widgets::DbNavigator::First, widgets::DbNavigator::Prior, widgets::DbNavigator::Next, widgets::DbNavigator::Last});
    first->addWidget(Navigatore);
    rows->addLayout(first);

    // The search and the filter.
    auto* second = new QHBoxLayout;
    auto* search = new QGroupBox(QStringLiteral("Cerca per ...."), top);
    auto* searchLayout = new QHBoxLayout(search);
    CBCampiRicerca = new QComboBox(search);
    CBCampiRicerca->setObjectName(QStringLiteral("CBCampiRicerca"));
    CBCampiRicerca->addItem(QStringLiteral("Cod. Art."), QStringLiteral("CodiceArticolo"));
    CBCampiRicerca->addItem(QStringLiteral("Descrizione"), QStringLiteral("DesArticolo"));
    CBCampiRicerca->addItem(QStringLiteral("Prezzo Unit."), QStringLiteral("PrezzoUnitario"));
    CBCampiRicerca->addItem(QStringLiteral("Posizione Art."), QStringLiteral("PosizioneArt"));
    searchLayout->addWidget(CBCampiRicerca);
    PosizionaVeloce = new widgets::DbSearchBox(search);
    PosizionaVeloce->setObjectName(QStringLiteral("PosizionaVeloce"));
    searchLayout->addWidget(PosizionaVeloce, 1);
    second->addWidget(search, 1);

    auto* filter = new QGroupBox(QStringLiteral("Filtra per ...."), top);
    auto* filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(new QLabel(QStringLiteral("Stagione :"), filter));
    CBStagione = new QComboBox(filter);
    CBStagione->setObjectName(QStringLiteral("CBStagione"));
    CBStagione->setMinimumContentsLength(15);
    filterLayout->addWidget(CBStagione);
    filterLayout->addWidget(new QLabel(QStringLiteral("Categegoria :"), filter));
    CBCategorie = new QComboBox(filter);
    CBCategorie->setObjectName(QStringLiteral("CBCategorie"));
    CBCategorie->setMinimumContentsLength(15);
    filterLayout->addWidget(CBCategorie);
    second->addWidget(filter);
    rows->addLayout(second);
    return top;
}

QWidget* TListinoFatture::buildPicture()
{
    auto* pictureBox = new QFrame(this);
    pictureBox->setFrameShape(QFrame::Box);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    Lbl_No_Immagine = new QLabel(pictureBox);
    Lbl_No_Immagine->setObjectName(QStringLiteral("Lbl_No_Immagine"));
    Lbl_No_Immagine->setAlignment(Qt::AlignCenter);
    Lbl_No_Immagine->setWordWrap(true);
    QFont bold = Lbl_No_Immagine->font();
    bold.setBold(true);
    Lbl_No_Immagine->setFont(bold);
    Imm_Art = new QLabel(pictureBox);
    Imm_Art->setObjectName(QStringLiteral("Imm_Art"));
    Imm_Art->setToolTip(QStringLiteral("Clicca sull'immagine per ingrandirla"));
    Imm_Art->setScaledContents(true);
    const int side = fontMetrics().averageCharWidth() * 28;
    Imm_Art->setMinimumSize(side, side);
    Imm_Art->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Imm_Art->installEventFilter(this);
    pictureLayout->addWidget(Lbl_No_Immagine);
    pictureLayout->addWidget(Imm_Art);
    pictureLayout->addStretch(1);
    return pictureBox;
}

db::Dataset* TListinoFatture::list(int list) const
{
    return list >= 0 && list < kLists ? lists_[size_t(list)].get() : nullptr;
}

void TListinoFatture::Btn_DittaClick()
{
    if (anyTicked()) {
        dm_.messages().warning(this, QStringLiteral("Sono stati selezionati degli Articoli.\r\nImpossibile cambiare Ditta."));
        return;
    }
    const QVariant chosen = IdMand->currentKey();
    if (chosen.isNull()) {
        dm_.messages().warning(this, QStringLiteral("Selezionare prima una Ditta."));
        return;
    }
    if (!postEdits())
        return;
    idMand_ = chosen.toLongLong();
    PG_Listini->setCurrentIndex(0);
    Pan_Titolo->setText(QStringLiteral("Listino < ") + IdMand->currentText().trimmed() + QStringLiteral(" >"));
    setWindowTitle(Pan_Titolo->text());

    // The grids let go of the old lists before the new ones replace them.
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    lists_ = orders::loadPriceLists(dm_.cnTarsello(), idMand_, listsInUse_, dm_.clock().today(), principals::PriceUse::InvoicePicker);
    for (int l = 0; l < kLists; ++l) {
        db::Dataset* rows = list(l);
        if (!rows)
            continue;
        grid(l)->setDataset(rows);
        orders::stylePickerList(*grid(l), true);
        connect(rows, &db::Dataset::scrolled, this, [this, l] { previewPicture(l); });
        connect(rows, &db::Dataset::rowsReset, this, [this, l] { previewPicture(l); });
    }
    sizesAndColours_ = dm_.cnTarsello().scalar(QStringLiteral("SELECT Flg_TaglieColori FROM Mandante WHERE Idmand = ?"), {idMand_}).toString()
        == QLatin1String("S");
    setUpSeasons();
    applyFilter();
    CBCampiRicercaChange();
    tabChanged(0);
}

// The season choice is offered only for a principal with sizes and colours; it stands on the season of
// the principal's last stored order row when one of its articles has it.
void TListinoFatture::setUpSeasons()
{
    CBStagione->clear();
    CBStagione->setEnabled(sizesAndColours_);
    if (!sizesAndColours_)
        return;
    CBStagione->addItem(principals::allChoice());
    CBStagione->addItems(orders::principalSeasons(dm_.cnTarsello(), idMand_));
    CBStagione->setCurrentIndex(0);
    const QString last = orders::lastOrderedSeason(dm_.cnTarsello(), idMand_);
    const int index = last.isEmpty() ? -1 : CBStagione->findText(last);
    if (index > 0)
        CBStagione->setCurrentIndex(index);
}

void TListinoFatture::tabChanged(int index)
{
    db::Dataset* rows = list(index);
    PosizionaVeloce->bind(rows, CBCampiRicerca->currentData().toString());
    Navigatore->setDataset(rows);
    previewPicture(index);
}

void TListinoFatture::previewPicture(int list)
{
    if (list != PG_Listini->currentIndex())
        return;
    db::Dataset* rows = this->list(list);
    previewed_ = !rows || rows->isEmpty() ? QString() : rows->field(QStringLiteral("Immagine")).asString().trimmed();
    QPixmap picture;
    if (!rows) {   // nothing loaded: no picture and no word about it
        Lbl_No_Immagine->clear();
    } else if (previewed_.isEmpty()) {
        Lbl_No_Immagine->setText(QStringLiteral("Immagine non disponibile"));
    } else if (QFileInfo(previewed_).isFile() && picture.load(previewed_)) {
        Lbl_No_Immagine->clear();
    } else {
        Lbl_No_Immagine->setText(QStringLiteral("Immagine non trovata"));
    }
    Lbl_No_Immagine->setVisible(!Lbl_No_Immagine->text().isEmpty());
    Imm_Art->setPixmap(picture);
}

} // namespace invoicing

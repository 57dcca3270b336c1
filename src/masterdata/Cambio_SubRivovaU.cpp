/*
 * A dialog that changes the sub-agent of many clients at once. It copies every client with its
 * sub-agent's name into an in-memory dataset once, when the dialog opens. The grid shows that
 * copy, so filtering by zone, sorting and selecting never touch the database. On Cambio, the
 * selected clients' IdCliente values and the chosen sub-agent code go to changeSubAgent, which
 * reports progress to the bar. The dialog then closes instead of refreshing the copy. ordinemento
 * holds the direction of the next sort and is read by both sortBy and showSortDirection.
 */
#include "masterdata/Cambio_SubRivovaU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientRules.h"
#include "masterdata/SubAgentChange.h"
#include "widgets/DbGrid.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

TCambio_SubRivova::TCambio_SubRivova(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Cambio_SubRivova"));
    setWindowTitle(QStringLiteral("Variazione / Assegnazione SubRivova ai Clienti"));

    // The LEFT JOIN keeps clients with no sub-agent, whose SubAgente is null. The source dataset
    // lives only in the constructor; the dialog owns the memory copy.
    db::Dataset source(dm.cnTarsello());
    source.setQuery(QStringLiteral("SELECT Cliente.IdCliente, Cliente.RagioneSociale, Cliente.CodSubAge, SubRivova.SubAgente, "
                                   "Cliente.Zona FROM Cliente LEFT JOIN SubRivova ON Cliente.CodSubAge = SubRivova.CodSubAgente "
                                   "ORDER BY Cliente.RagioneSociale"));
    source.open();
    clients_ = db::memoryCopy(source);
    clients_->open();
    clients_->first();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    CB_Zona = new QComboBox(this);
    CB_Zona->setObjectName(QStringLiteral("CB_Zona"));
    // Index 0 "Tutte" stands for no zone filter; the zones follow from index 1.
    CB_Zona->addItem(QStringLiteral("Tutte"));
    CB_Zona->addItems(clients::CaricaZone(dm.cnTarsello()));
    top->addRow(QStringLiteral("Zona :"), CB_Zona);
    layout->addLayout(top);

    Grid_Clienti = new widgets::DbGrid(this);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    // The first column has no field: it is the selection box, and sortBy ignores clicks on its
    // title.
    Grid_Clienti->setColumns({{.width = 28, .kind = widgets::GridColumn::Kind::Selection},
                              {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Clienti"), .width = 320},
                              {.field = QStringLiteral("SubAgente"), .title = QStringLiteral("SubAgente"), .width = 220}});
    Grid_Clienti->setDataset(clients_.get());
    Grid_Clienti->setMultiSelect(true);
    Grid_Clienti->setCornerToggle(QStringLiteral("Seleziona o deseleziona tutti i clienti"));
    showSortDirection();
    layout->addWidget(Grid_Clienti, 1);

    auto* change = new QGroupBox(QStringLiteral("  Cambio con subagente    "), this);
    auto* changeLayout = new QHBoxLayout(change);
    CB_SubAgente = new QComboBox(change);
    CB_SubAgente->setObjectName(QStringLiteral("CB_SubAgente"));
    // The "Non assegnato" entry carries an empty code, which changeSubAgent receives when the
    // sub-agent is taken away; every other entry carries its CodSubAgente.
    CB_SubAgente->addItem(QStringLiteral("Non assegnato"), QString());
    for (const QVariantList& row :
         dm.cnTarsello().query(QStringLiteral("SELECT SubAgente, CodSubAgente FROM SubRivova ORDER BY SubAgente")).rows)
        CB_SubAgente->addItem(row.at(0).toString(), row.at(1));
    changeLayout->addWidget(CB_SubAgente, 1);
    Btn_Cambio = new QPushButton(QStringLiteral("Cambio"), change);
    Btn_Cambio->setObjectName(QStringLiteral("Btn_Cambio"));
    changeLayout->addWidget(Btn_Cambio);
    layout->addWidget(change);

    auto* bottom = new QFormLayout;
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    bottom->addRow(QStringLiteral("Stato aggiornamento :"), ProgressBar);
    layout->addLayout(bottom);
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    layout->addWidget(Btn_Esci, 0, Qt::AlignRight);

    connect(CB_Zona, &QComboBox::currentIndexChanged, this, &TCambio_SubRivova::zoneChosen);
    connect(Grid_Clienti, &widgets::DbGrid::titleClicked, this, &TCambio_SubRivova::sortBy);
    connect(Btn_Cambio, &QPushButton::clicked, this, &TCambio_SubRivova::Btn_CambioClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 560);
}

TCambio_SubRivova::~TCambio_SubRivova() = default;

void TCambio_SubRivova::zoneChosen()
{
    // Index 0 ("Tutte") and -1 (nothing chosen) both remove the filter.
    if (CB_Zona->currentIndex() <= 0) {
        clients_->setFilter(nullptr);
        return;
    }
    const QString zone = CB_Zona->currentText();
    // An exact, case-sensitive match between Zona and the text shown in the box.
    clients_->setFilter([zone](db::Dataset& d) { return d.field(QStringLiteral("Zona")).asString() == zone; });
}

void TCambio_SubRivova::sortBy(const QString& field)
{
    // The sub-agent column sorts by the code; each click reverses the direction. The check box's title
    // sorts nothing.
    if (field != QLatin1String("RagioneSociale") && field != QLatin1String("SubAgente"))
        return;
    const QString key = field == QLatin1String("SubAgente") ? QStringLiteral("CodSubAge") : QStringLiteral("RagioneSociale");
    // One direction is shared by both columns. ordinemento starts at " ASC", so the first click
    // sorts ascending and flips it to " DESC". The next click, on either column, then sorts
    // descending.
    const bool ascending = ordinemento == QLatin1String(" ASC");
    clients_->setSort({ascending ? key : key + QStringLiteral(" DESC")});
    ordinemento = ascending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    showSortDirection();
}

void TCambio_SubRivova::showSortDirection()
{
    // An up arrow means the next click will sort ascending.
    const QIcon sign = style()->standardIcon(ordinemento == QLatin1String(" ASC") ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
    for (const QString& field : {QStringLiteral("RagioneSociale"), QStringLiteral("SubAgente")})
        Grid_Clienti->setTitleIcon(field, sign);
}

void TCambio_SubRivova::Btn_CambioClick()
{
    platform::Messages& messages = dm_.messages();
    // Bookmarks, not row numbers, so the selection still names the same clients after filtering
    // and sorting.
    const QList<db::Dataset::Bookmark> chosen = Grid_Clienti->selectedBookmarks();
    if (chosen.isEmpty()) {
        platform::Message m;
        m.icon = platform::MessageIcon::Warning;
        m.buttons = platform::MessageButtons::YesNo;
        m.text = QStringLiteral("Nessun Cliente selezionato.\r\nSelezionarli ora ? ");
        // "Yes" returns with the dialog still open so clients can be selected; any other answer
        // closes it.
        if (messages.show(this, m) != platform::MessageAnswer::Yes)
            reject();
        return;
    }
    if (!messages.question(this, QStringLiteral("L' operazione potrebbe richiedere diverso tempo.\r\nPer i clienti selezionati il "
                                                "SubAgente \r\ndiventerà  < ")
                                     + CB_SubAgente->currentText() + QStringLiteral(" >.\r\nConfermi ?"))) {
        // Declining the confirmation closes the whole dialog, not only the question.
        reject();
        return;
    }
    QList<qint64> ids;
    for (db::Dataset::Bookmark b : chosen) {
        // A bookmark that cannot be reached is skipped, so the progress range follows the ids
        // actually collected.
        if (clients_->gotoBookmark(b))
            ids << clients_->field(QStringLiteral("IdCliente")).asInteger();
    }
    ProgressBar->setRange(0, int(ids.size()));
    // The callback runs with the count done so far, moving the bar from 0 up to ids.size().
    const BulkChangeResult result = changeSubAgent(dm_.cnTarsello(), ids, CB_SubAgente->currentData().toString(), [this](int n) {
        ProgressBar->setValue(n);
    });
    // Any failure turns the summary into an error message; otherwise it is shown as information.
    if (result.failed.isEmpty())
        messages.information(this, result.summary());
    else
        messages.error(this, result.summary());
    // Closes as accepted whether or not some changes failed.
    accept();
}

} // namespace masterdata

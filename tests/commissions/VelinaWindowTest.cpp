#include "VelinaFixture.h"
#include "common/GridTyping.h"
#include "common/WaysInAndOut.h"
#include "commissions/CercaVelineU.h"
#include "commissions/CommissionsWindows.h"
#include "commissions/FiltraVelineU.h"
#include "commissions/Gest_VelineU.h"
#include "platform/WindowFit.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using commissions::TCercaVeline;
using commissions::TFiltraVeline;
using commissions::TGest_Veline;
using testing_support::VelinaFixture;
using Nav = widgets::DbNavigator;

namespace {

const QString kSubAgentKept = QStringLiteral("Ci sono documenti già inseriti. Impossibile cambiare SubAgente.");

void press(TGest_Veline& w, Nav::Button b)
{
    Nav* nav = b <= Nav::Last ? w.DBNScroll : w.DBNEdit;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

void choose(widgets::DbLookupCombo* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
    emit combo->activated(combo->currentIndex());
}

void set(db::Dataset& d, const char* field, const QVariant& value)
{
    d.field(QString::fromLatin1(field)).setValue(value);
}

QString money(db::Dataset& d, const char* field)
{
    return d.field(QString::fromLatin1(field)).asMoney().toPlainString();
}

int column(TGest_Veline& w, const char* field)
{
    return w.Grid_RigheVelina->datasetModel()->columnOf(QString::fromLatin1(field));
}

void clickTitle(TGest_Veline& w, const char* field)
{
    emit w.Grid_RigheVelina->horizontalHeader()->sectionClicked(column(w, field));
}

// A mouse click in the middle of the column's title, where the shown grid has it now.
void pressTitle(TGest_Veline& w, const char* field)
{
    QHeaderView* header = w.Grid_RigheVelina->horizontalHeader();
    const int section = column(w, field);
    const QPoint middle(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    ASSERT_TRUE(header->viewport()->rect().contains(middle)) << field;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// The window as it opens on a laptop's screen (1366x768 less a panel), shown.
void showOnALaptop(TGest_Veline& w)
{
    QWidget owner;
    platform::fitWindow(w, &owner, QRect(0, 0, 1366, 768 - 32));
    w.show();
    QApplication::processEvents();
}

// A second row of velina 1, "Resi".
void addReturnsRow(VelinaFixture& f)
{
    f.c.db().exec(QStringLiteral("INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelTot, ImpVelIva) "
                                 "VALUES (1, 'Resi', 100, 0, 22, 122, 22)"));
}

enum class Part { Header, Rows };

// The velina window on velina `id`, the navigators on its rows.
void onVelina(TGest_Veline& w, qint64 id, Part part = Part::Rows)
{
    ASSERT_TRUE(w.TestaVeline.locate(QStringLiteral("IdVelina"), id));
    if (part == Part::Rows)
        w.parts.selectRows();
    else
        w.parts.selectHeader();
}

} // namespace

// The window opens on the latest velina. A new header is checked in order, the client brings its
// sub-agent, a number the principal used this year is refused; once saved the rows reminder follows.
TEST(VelinaWindow, NewHeader)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Veline (Lettura)"));
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("NumVelina")).asString(), QStringLiteral("102"));
    EXPECT_FALSE(w.Btn_RimuoviFiltro->isVisible());
    EXPECT_FALSE(w.UltimaRicerca->isEnabled());
    EXPECT_EQ(w.Grid_RigheVelina->footerText(QStringLiteral("ImpVelTot")), QStringLiteral("€ 0,00"));

    press(w, Nav::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Veline (Modifica)"));
    EXPECT_FALSE(w.Grid_RigheVelina->isEnabled());
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("DataVelina")).asDate(), QDate(2019, 9, 12));
    press(w, Nav::Post);
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(f.c.fakes.messages.shown[0].text, QStringLiteral("Mancano i dati della ditta."));
    EXPECT_EQ(f.c.fakes.messages.shown[0].icon, platform::MessageIcon::Question);

    choose(w.IdMand, QStringLiteral("Alfa Spa"));
    choose(w.IdCli, QStringLiteral("Bianchi Spa"));
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("CodSubAge")).asString(), QStringLiteral("SG1"));
    QTest::keyClicks(w.NumVelina, QStringLiteral("100"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Numero Velina già utilizzato nell'anno in corso."));
    EXPECT_TRUE(w.TestaVeline.isEditing());

    w.NumVelina->clear();
    QTest::keyClicks(w.NumVelina, QStringLiteral("103"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().size(), 2);
    EXPECT_EQ(f.value(QStringLiteral("SELECT CodSubAge || '/' || FlagIvaMan || '/' || FlagSaldata FROM TestaVeline WHERE NumVelina = '103'"))
                  .toString(),
              QStringLiteral("SG1/1/0"));
    ASSERT_EQ(f.c.fakes.windows.modal.size(), 1u);
    EXPECT_EQ(f.c.fakes.windows.modal[0].objectName, QStringLiteral("PromemoriaRigheVelina"));
}

// A new header has no rows yet: its footers read zero, not the totals of the velina shown before.
TEST(VelinaWindow, ANewHeaderShowsZeroInTheFooters)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 1, Part::Header);
    ASSERT_NE(w.Grid_RigheVelina->footerText(QStringLiteral("ImpVelTot")), QStringLiteral("€ 0,00"));
    press(w, Nav::Insert);
    ASSERT_EQ(w.TestaVeline.state(), db::DatasetState::Insert);
    for (const char* field : {"ImpVelTot", "ProvvVel", "ImpVelSaldato"})
        EXPECT_EQ(w.Grid_RigheVelina->footerText(QString::fromLatin1(field)), QStringLiteral("€ 0,00")) << field;
    press(w, Nav::Cancel);
    EXPECT_NE(w.Grid_RigheVelina->footerText(QStringLiteral("ImpVelTot")), QStringLiteral("€ 0,00"));
}

// A row in automatic VAT: its defaults, its checks, the VAT of the chosen rate with the costs in the
// total, the commission of the title click, and what is stored with its footers.
TEST(VelinaWindow, RowInAutomaticVat)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 1);
    EXPECT_FALSE(w.Grid_RigheVelina->isColumnHidden(column(w, "IVA")));
    press(w, Nav::Insert);
    EXPECT_FALSE(w.Grp_Testata->isEnabled());
    EXPECT_EQ(w.RigheVelina.field(QStringLiteral("DataScad")).asDate(), QDate(2019, 3, 1));
    EXPECT_EQ(w.RigheVelina.field(QStringLiteral("Flag_Sped_Incasso")).asString(), QStringLiteral("N"));
    const qint64 tag = w.RigheVelina.field(QStringLiteral("UniRiga")).asInteger();
    EXPECT_TRUE(tag >= 1 && tag <= 999999) << tag;

    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Manca descrizione."));
    set(w.RigheVelina, "DescrVelina", QStringLiteral("Fattura 12"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Manca Iva."));

    set(w.RigheVelina, "ImpVel", 1000);
    set(w.RigheVelina, "ScFin", 2);
    set(w.RigheVelina, "Trasp_Costi_Ivati", 10);
    set(w.RigheVelina, "AliIva", 22);   // as the rate's drop-down does
    EXPECT_EQ(money(w.RigheVelina, "TotSCFin"), QStringLiteral("980.0000"));
    EXPECT_EQ(money(w.RigheVelina, "ImpVelIva"), QStringLiteral("215.6000"));
    EXPECT_EQ(money(w.RigheVelina, "ImpVelTot"), QStringLiteral("1205.6000"));

    set(w.RigheVelina, "ImpVelSaldato", 1205.6);
    clickTitle(w, "ProvvVel");
    EXPECT_EQ(w.Grid_RigheVelina->currentIndex().column(), column(w, "DescrVelina"));
    EXPECT_EQ(money(w.RigheVelina, "ProvvVel"), QStringLiteral("50.0000"));   // (1205.60 - 10) / 1.22 / 0.98 at 5 %
    press(w, Nav::Post);
    EXPECT_FALSE(w.RigheVelina.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT printf('%.4f/%.4f/%.4f/%.4f/%.4f', ImpTotVelScFin, ImpVelIva, ProvvVel, ProvvVelAge, "
                                     "ProvvVelSubAge) FROM RigheVelina WHERE DescrVelina = 'Fattura 12'"))
                  .toString(),
              QStringLiteral("980.0000/215.6000/50.0000/50.0000/0.0000"));
    EXPECT_EQ(w.Grid_RigheVelina->footerText(QStringLiteral("ImpVelTot")), QStringLiteral("€ 2.425,60"));
    EXPECT_EQ(w.Grid_RigheVelina->footerText(QStringLiteral("ProvvVel")), QStringLiteral("€ 50,00"));
    // The row's cells read as money and percent.
    const QAbstractItemModel* cells = w.Grid_RigheVelina->model();
    int saved = -1;
    for (int r = 0; r < cells->rowCount(); ++r)
        if (cells->index(r, column(w, "DescrVelina")).data().toString() == QStringLiteral("Fattura 12"))
            saved = r;
    ASSERT_GE(saved, 0);
    EXPECT_EQ(cells->index(saved, column(w, "ImpVelTot")).data().toString(), QStringLiteral("€ 1.205,60"));
    EXPECT_EQ(cells->index(saved, column(w, "ScFin")).data().toString(), QStringLiteral("2"));
    // The first row is still unpaid: no question about the whole velina.
    EXPECT_FALSE(f.messages().last().startsWith(QStringLiteral("Tutti gli importi")));
}

// A linked sub-agent with a rate of his own: the commission cell is read-only, the click splits it,
// saving keeps the split; every amount being paid, the velina is marked paid on "Sì".
TEST(VelinaWindow, LinkedSubAgentSplitAndAllPaid)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 2);
    EXPECT_TRUE(commissions::commissionReadOnly(w.rates()));
    press(w, Nav::Edit);
    const QModelIndex cell = w.Grid_RigheVelina->model()->index(0, column(w, "ProvvVel"));
    EXPECT_FALSE(w.Grid_RigheVelina->model()->flags(cell) & Qt::ItemIsEditable);
    clickTitle(w, "ProvvVel");
    EXPECT_EQ(money(w.RigheVelina, "ProvvVel"), QStringLiteral("30.0000"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(),
              QStringLiteral("Tutti gli importi risultano saldati, si vuole impostare lo stato\r\ngenerale del documento come \"Saldato\" ?"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT printf('%.4f/%.4f/%.4f', ProvvVel, ProvvVelAge, ProvvVelSubAge) FROM RigheVelina WHERE IdVelina = 2"))
                  .toString(),
              QStringLiteral("30.0000/20.0000/30.0000"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT FlagSaldata FROM TestaVeline WHERE IdVelina = 2")).toInt(), 1);
}

// Manual VAT: no rate column, no rate needed, the total kept, no commission click; a typed commission
// goes to the agent when there is no sub-agent.
TEST(VelinaWindow, ManualVat)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 3);
    EXPECT_TRUE(w.Grid_RigheVelina->isColumnHidden(column(w, "IVA")));
    press(w, Nav::Edit);
    set(w.RigheVelina, "AliIva", QVariant());
    set(w.RigheVelina, "ImpVel", 700);
    clickTitle(w, "ProvvVel");
    EXPECT_EQ(money(w.RigheVelina, "ProvvVel"), QStringLiteral("25.0000"));
    set(w.RigheVelina, "ProvvVel", 40);
    press(w, Nav::Post);
    EXPECT_FALSE(w.RigheVelina.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f/%.2f', ImpVelTot, ProvvVelAge, ProvvVelSubAge, ImpTotVelScFin) "
                                     "FROM RigheVelina WHERE IdVelina = 3"))
                  .toString(),
              QStringLiteral("610.00/40.00/0.00/700.00"));
}

// A velina with rows keeps its sub-agent: choosing a client of another sub-agent is refused and the
// header restored, as the sub-agent's own drop-down does; without rows the client brings its sub-agent.
TEST(VelinaWindow, SubAgentGuards)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 1, Part::Header);
    press(w, Nav::Edit);
    choose(w.IdCli, QStringLiteral("Bianchi Spa"));
    EXPECT_EQ(f.messages().last(), kSubAgentKept);
    EXPECT_FALSE(w.TestaVeline.isEditing());
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("IdCli")).asInteger(), 201);
    EXPECT_TRUE(w.TestaVeline.field(QStringLiteral("CodSubAge")).isNull());

    press(w, Nav::Edit);
    choose(w.CodSubAge, QStringLiteral("Gialli"));
    EXPECT_EQ(f.messages().size(), 2);
    EXPECT_FALSE(w.TestaVeline.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM TestaVeline WHERE IdVelina = 1 AND CodSubAge IS NULL")).toInt(), 1);

    onVelina(w, 4, Part::Header);
    press(w, Nav::Edit);
    choose(w.IdCli, QStringLiteral("Bianchi Spa"));
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("CodSubAge")).asString(), QStringLiteral("SG1"));
    EXPECT_EQ(f.messages().size(), 2);
}

// Deleting a velina asks first; its rows go with it.
TEST(VelinaWindow, DeleteHeaderWithItsRows)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 2, Part::Header);
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    press(w, Nav::Delete);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Operazione annullata"));
    EXPECT_TRUE(f.messages().first().startsWith(QStringLiteral("Confermi la cancellazione del documento n° \r\n< 101 > ?")));
    press(w, Nav::Delete);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM TestaVeline WHERE IdVelina = 2")).toInt(), 0);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheVelina WHERE IdVelina = 2")).toInt(), 0);
}

// The search marks paid exactly the veline chosen, shows them ticked, and a click on a number shows
// that velina; closing keeps the criteria, which "Ultima Ricerca" of a later window runs at once.
TEST(VelinaWindow, SearchMarksChosenVelinePaidAndLinks)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    const auto row = [](TCercaVeline& s, qint64 id) -> int {
        for (int r = 0; r < s.QryCercaVeline.recordCount(); ++r) {
            if (s.Grid_Veline->datasetModel()->value(r, QStringLiteral("IdVelina")).toLongLong() == id)
                return r;
        }
        return -1;
    };
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* s = qobject_cast<TCercaVeline*>(&dialog);
        if (!s)
            return int(QDialog::Rejected);
        s->DT_Ini->setDate(QDate(2018, 1, 1));
        EXPECT_TRUE(s->eseguiRicerca());
        EXPECT_EQ(s->QryCercaVeline.recordCount(), 3);
        for (qint64 id : {1, 3})
            s->Grid_Veline->selectionModel()->select(s->Grid_Veline->model()->index(row(*s, id), 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        s->impostaSaldate();
        EXPECT_TRUE(s->Grid_Veline->datasetModel()->value(row(*s, 1), QStringLiteral("FlagSaldata")).toBool());
        f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        s->vaiAlDocumento(row(*s, 3));
        return s->result();
    };
    w.cercaVeline(1);
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(IdVelina) FROM (SELECT IdVelina FROM TestaVeline WHERE FlagSaldata = 1 "
                                     "ORDER BY IdVelina)"))
                  .toString(),
              QStringLiteral("1,3"));
    EXPECT_EQ(f.messages().last(), QStringLiteral("Vado al Documento n° < 100 > ? "));
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("IdVelina")).asInteger(), 3);
    EXPECT_TRUE(QFile::exists(f.c.dm().paths().file(commissions::kLastSearchFile)));

    TGest_Veline later(f.c.dm());
    EXPECT_TRUE(later.UltimaRicerca->isEnabled());
    int rows = -1;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* s = qobject_cast<TCercaVeline*>(&dialog)) {
            EXPECT_EQ(s->DT_Ini->date(), QDate(2018, 1, 1));
            EXPECT_FALSE(s->RG_Ditta->single());
            rows = s->QryCercaVeline.recordCount();
            // Nothing chosen: "No" closes the search.
            f.c.fakes.messages.answers = {platform::MessageAnswer::No};
            s->impostaSaldate();
            EXPECT_EQ(f.messages().last(), QStringLiteral("Nessuna Velina selezionata.\r\nSelezionarle ora ? "));
            return s->result();
        }
        return int(QDialog::Rejected);
    };
    later.UltimaRicerca->trigger();
    EXPECT_EQ(later.vRicercaTag, 2);
    EXPECT_EQ(rows, 3);
}

// The filter: a single principal must be chosen; the list narrows to it with its mark, and a new velina
// removes the filter first.
TEST(VelinaWindow, Filter)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* d = qobject_cast<TFiltraVeline*>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->RG_Ditta->Singola->setChecked(true);
        EXPECT_FALSE(d->filtra());
        EXPECT_EQ(f.messages().last(), QStringLiteral("Nessuna ditta selezionata."));
        d->RG_Ditta->setKey(102);
        EXPECT_TRUE(d->filtra());
        return d->result();
    };
    w.filtraVeline();
    EXPECT_EQ(w.TestaVeline.recordCount(), 1);
    EXPECT_EQ(w.TestaVeline.field(QStringLiteral("IdVelina")).asInteger(), 3);
    EXPECT_FALSE(w.Btn_RimuoviFiltro->isHidden());
    EXPECT_FALSE(w.Img_Filt_Ditta->isHidden());
    EXPECT_TRUE(w.Img_Filt_Cli->isHidden());

    press(w, Nav::Insert);
    EXPECT_FALSE(w.activeFilter().active());
    EXPECT_TRUE(w.Btn_RimuoviFiltro->isHidden());
    EXPECT_TRUE(w.Img_Filt_Ditta->isHidden());
}

// While a row is edited the computed columns are passed over and entering the commission explains its
// click, until the reminder is dismissed for good; the header reminder comes with every activation.
TEST(VelinaWindow, ColumnSkippingAndReminders)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    onVelina(w, 1);
    press(w, Nav::Edit);
    const QAbstractItemModel* model = w.Grid_RigheVelina->model();
    w.Grid_RigheVelina->setCurrentIndex(model->index(0, column(w, "TotSCFin")));
    EXPECT_EQ(w.Grid_RigheVelina->currentIndex().column(), column(w, "IVA"));
    w.Grid_RigheVelina->setCurrentIndex(model->index(0, column(w, "ImpVelTot")));
    EXPECT_EQ(w.Grid_RigheVelina->currentIndex().column(), column(w, "DataScad"));
    w.Grid_RigheVelina->setCurrentIndex(model->index(0, column(w, "ProvvVel")));
    ASSERT_EQ(f.c.fakes.windows.modal.size(), 1u);
    EXPECT_EQ(f.c.fakes.windows.modal[0].objectName, QStringLiteral("PromemoriaCalcProv"));
    press(w, Nav::Cancel);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    ASSERT_EQ(f.c.fakes.windows.modal.size(), 2u);
    EXPECT_EQ(f.c.fakes.windows.modal[1].objectName, QStringLiteral("PromemoriaTestaVelina"));
    QApplication::sendEvent(&w, &activate);   // back from the reminder
    EXPECT_EQ(f.c.fakes.windows.modal.size(), 2u);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(f.c.fakes.windows.modal.size(), 3u);
    f.c.dm().paths().createMarker(QStringLiteral("PromTestaVelina.txt"));
    QApplication::sendEvent(&w, &activate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(f.c.fakes.windows.modal.size(), 3u);
}

// Other windows open the velina window on one velina by principal, client and number, through the
// window registry.
TEST(VelinaWindow, OpensOnAVelinaByItsKey)
{
    VelinaFixture f;
    commissions::registerCommissionsWindows(f.c.dm().windows());
    qint64 shown = 0;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* w = qobject_cast<TGest_Veline*>(&dialog))
            shown = w->TestaVeline.field(QStringLiteral("IdVelina")).asInteger();
        return int(QDialog::Rejected);
    };
    commissions::openVelina(f.c.dm(), nullptr, 102, 201, QStringLiteral("100"));
    EXPECT_EQ(shown, 3);
    commissions::openVelina(f.c.dm(), nullptr, 101, 202, QStringLiteral("999"));
    EXPECT_EQ(shown, 4);   // none matches: the latest
}

// At 1366x768 the window opens wide enough for every column up to the commission; on a narrower grid
// "Descrizione" stays in place while the grid scrolls, and computing the commission from its title
// moves the cursor to "Descrizione" without scrolling the grid back.
TEST(VelinaWindow, DescriptionStaysAndTheCommissionClickDoesNotScrollBack)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    showOnALaptop(w);
    widgets::DbGrid* grid = w.Grid_RigheVelina;
    const int commission = column(w, "ProvvVel");
    EXPECT_LE(grid->columnViewportPosition(commission) + grid->columnWidth(commission), grid->viewport()->width());
    auto* fixed = grid->findChild<QTableView*>(QStringLiteral("Grid_RigheVelina_Fisso"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->columnWidth(0), grid->columnWidth(column(w, "DescrVelina")));

    w.resize(700, w.height());   // a narrow window: the grid scrolls sideways
    QApplication::processEvents();
    onVelina(w, 1);
    press(w, Nav::Edit);
    const size_t reminders = f.c.fakes.windows.modal.size();
    grid->setCurrentIndex(grid->model()->index(grid->datasetModel()->currentRow(), commission));   // shows the reminder
    ASSERT_EQ(f.c.fakes.windows.modal.size(), reminders + 1);
    EXPECT_EQ(f.c.fakes.windows.modal.back().objectName, QStringLiteral("PromemoriaCalcProv"));
    const int scrolled = grid->horizontalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    pressTitle(w, "ProvvVel");
    EXPECT_EQ(grid->currentIndex().column(), column(w, "DescrVelina"));
    EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled);
    press(w, Nav::Cancel);
}

// A row's dates are typed as the user writes them: "13122026" and Tab, "131226" and "Conferma"; anything
// else is refused with a message and the row keeps its date. Paying the row in full marks the velina
// "Saldata" without the rows reminder, which belongs to the user's own save of a header.
TEST(VelinaWindow, RowDatesAreTypedAndPayingInFullBringsNoReminder)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    onVelina(w, 1);
    const auto typeIn = [&w](const char* field, const QString& typed) {
        QApplication::processEvents();   // a cell left with Tab has opened the next one
        const QModelIndex cell = w.Grid_RigheVelina->model()->index(0, column(w, field));
        w.Grid_RigheVelina->setCurrentIndex(cell);
        if (!w.Grid_RigheVelina->indexWidget(cell))
            w.Grid_RigheVelina->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(w.Grid_RigheVelina->indexWidget(cell));
        if (!editor)
            return static_cast<QLineEdit*>(nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        return editor;
    };
    const auto stored = [&f](const char* field) {
        return f.value(QStringLiteral("SELECT %1 FROM RigheVelina WHERE IdVelina = 1").arg(QString::fromLatin1(field))).toString();
    };

    press(w, Nav::Edit);
    QLineEdit* paid = typeIn("DataPag", QStringLiteral("13122026"));
    ASSERT_NE(paid, nullptr) << "\"Data Pagam.\" has no date editor";
    QTest::keyClick(paid, Qt::Key_Tab);
    EXPECT_EQ(w.RigheVelina.field(QStringLiteral("DataPag")).asDate(), QDate(2026, 12, 13));
    ASSERT_NE(typeIn("ImpVelSaldato", QStringLiteral("1220")), nullptr);
    press(w, Nav::Post);
    EXPECT_EQ(stored("DataPag"), QStringLiteral("2026-12-13"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT FlagSaldata FROM TestaVeline WHERE IdVelina = 1")).toInt(), 1);
    for (const auto& shown : f.c.fakes.windows.modal)
        EXPECT_NE(shown.objectName, QStringLiteral("PromemoriaRigheVelina"));

    press(w, Nav::Edit);
    ASSERT_NE(typeIn("DataScad", QStringLiteral("131226")), nullptr);
    press(w, Nav::Post);
    EXPECT_EQ(stored("DataScad"), QStringLiteral("2026-12-13"));

    f.c.fakes.messages.shown.clear();
    press(w, Nav::Edit);
    ASSERT_NE(typeIn("DataScad", QStringLiteral("3112")), nullptr);
    press(w, Nav::Post);
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages().front().startsWith(QStringLiteral("Data non valida")));
    EXPECT_TRUE(w.RigheVelina.isEditing());
    auto* refused = qobject_cast<QLineEdit*>(w.Grid_RigheVelina->indexWidget(w.Grid_RigheVelina->currentIndex()));
    ASSERT_NE(refused, nullptr);   // open on what was typed, to be typed again
    EXPECT_EQ(refused->text(), QStringLiteral("3112"));
    press(w, Nav::Cancel);
    EXPECT_EQ(stored("DataScad"), QStringLiteral("2026-12-13"));
    w.hide();
}

// The rows' cells, dates and amounts, typed and left with Tab, Enter or Escape, write nothing to the
// program's output; an open date editor stays inside its cell, the date whole in it and the next cell
// readable.
TEST(VelinaWindow, CellsWriteNothingToTheOutputAndAnOpenDateLeavesItsNeighboursReadable)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    showOnALaptop(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    onVelina(w, 1);
    widgets::DbGrid& grid = *w.Grid_RigheVelina;
    testing_support::OutputWatch output;
    using testing_support::LeaveCell;
    press(w, Nav::Edit);
    const struct {
        const char* field;
        const char* typed;
        Qt::Key leave;
    } steps[] = {{"DataPag", "13122026", Qt::Key_Tab}, {"DataScad", "131226", Qt::Key_Escape}, {"DataScad", "010227", Qt::Key_Return},
                 {"ImpVelSaldato", "100", Qt::Key_Tab}, {"DataRifOrd", "3112", Qt::Key_Tab}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.field);
        QWidget* editor = testing_support::typeIntoCell(grid, 0, QString::fromLatin1(step.field), QString::fromLatin1(step.typed));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, step.leave);
        QApplication::processEvents();
    }
    EXPECT_EQ(f.messages().size(), 1);   // "3112" refused: its cell stays open on it until given up
    QTest::keyClick(grid.indexWidget(grid.currentIndex()), Qt::Key_Escape);
    press(w, Nav::Post);
    EXPECT_EQ(f.value(QStringLiteral("SELECT DataPag || ' ' || DataScad FROM RigheVelina WHERE IdVelina = 1")).toString(),
              QStringLiteral("2026-12-13 2027-02-01"));
    EXPECT_EQ(output.warnings(), QStringList());

    press(w, Nav::Edit);
    const int scad = column(w, "DataScad");
    auto* editor = qobject_cast<QLineEdit*>(testing_support::typeIntoCell(grid, 0, QStringLiteral("DataScad"), QString()));
    ASSERT_NE(editor, nullptr);
    const QRect cell = grid.visualRect(grid.model()->index(0, scad));
    const QRect next = grid.visualRect(grid.model()->index(0, scad + 1));
    EXPECT_TRUE(cell.contains(editor->geometry())) << editor->geometry().width() << " in " << cell.width();
    EXPECT_LT(editor->geometry().right(), next.left());
    editor->setText(QStringLiteral("28/02/2027"));
    editor->end(false);
    EXPECT_EQ(editor->cursorPositionAt(QPoint(3, editor->height() / 2)), 0) << "the start of the date is scrolled out of sight";
    QTest::keyClick(editor, Qt::Key_Escape);
    press(w, Nav::Cancel);
    EXPECT_EQ(output.warnings(), QStringList());
    w.hide();
}

// A date typed whole in the header, then "Conferma" at once: the date is saved with the header (the
// navigator's button takes no focus, so the field is not left before the save).
TEST(VelinaWindow, AHeaderDateTypedWholeIsSavedByConferma)
{
    VelinaFixture f;
    TGest_Veline w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    onVelina(w, 1, Part::Header);
    press(w, Nav::Edit);
    ASSERT_TRUE(w.TestaVeline.isEditing());
    w.DataVelina->setFocus();
    QTest::keyClick(w.DataVelina, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.DataVelina, QStringLiteral("15032019"));
    press(w, Nav::Post);
    EXPECT_FALSE(w.TestaVeline.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT DataVelina FROM TestaVeline WHERE IdVelina = 1")).toString(), QStringLiteral("2019-03-15"));
    EXPECT_TRUE(f.messages().isEmpty());
    w.hide();
}

// A date typed in a row's cell and the navigator moved on at once (its buttons take no focus, so the
// cell is not left first): the date is saved with the row it was typed in, row by row.
TEST(VelinaWindow, ARowDateTypedIsSavedWhenTheNavigatorMovesOn)
{
    VelinaFixture f;
    addReturnsRow(f);
    TGest_Veline w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    onVelina(w, 1);
    ASSERT_EQ(w.RigheVelina.recordCount(), 2);
    const struct {
        int row;
        const char* field;
        const char* typed;
        Nav::Button then;
    } steps[] = {{0, "DataPag", "13122026", Nav::Next}, {1, "DataScad", "010227", Nav::Prior}, {0, "DataRifOrd", "28/02/2019", Nav::Last}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.field);
        ASSERT_EQ(w.RigheVelina.recNo(), step.row);
        press(w, Nav::Edit);
        ASSERT_NE(testing_support::typeIntoCell(*w.Grid_RigheVelina, step.row, QString::fromLatin1(step.field),
                                                QString::fromLatin1(step.typed)),
                  nullptr);
        press(w, step.then);
        EXPECT_FALSE(w.RigheVelina.isEditing());
    }
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(DescrVelina || ' ' || ifnull(DataRifOrd, '-') || ' ' || ifnull(DataScad, '-') || ' ' "
                                     "|| ifnull(DataPag, '-'), ' | ') FROM (SELECT * FROM RigheVelina WHERE IdVelina = 1 ORDER BY DescrVelina)"))
                  .toString(),
              QStringLiteral("Merce 2019-02-28 2019-03-31 2026-12-13 | Resi - 2027-02-01 -"));
    EXPECT_TRUE(f.messages().isEmpty());
    w.hide();
}

// A date refused in a row's cell, however the cell is left (Enter, Tab, Shift+Tab, a click on another
// row, the navigator's "Successivo" or "Conferma", a click on "Esci", the arrows and the page keys), is
// told once and keeps the cell current with its editor open on what was typed, selected: what the user
// types next corrects the date and goes nowhere else. "Esci" does not act and is not left pressed.
TEST(VelinaWindow, WhatIsTypedAfterARefusedDateCorrectsThatDate)
{
    VelinaFixture f;
    addReturnsRow(f);
    TGest_Veline w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    onVelina(w, 1);
    widgets::DbGrid& grid = *w.Grid_RigheVelina;
    using namespace testing_support;
    const Surroundings around{.otherRow = 1,
                              .button = w.DBNScroll->button(Nav::Next),
                              .save = [&w] { press(w, Nav::Post); },
                              .focusButton = w.Btn_Esci};
    const QString paid = QStringLiteral("DataPag");
    // A message box runs an event loop of its own while the user reads it.
    f.c.fakes.messages.onShow = [](const platform::Message&) { testing_support::runAsAMessageBox(); };
    int row = 0;
    for (WayOut out : cellWaysOut()) {
        if (out == WayOut::Escape)
            continue;
        SCOPED_TRACE(name(out));
        f.c.fakes.messages.shown.clear();
        ASSERT_TRUE(w.RigheVelina.locate(QStringLiteral("DescrVelina"), QStringLiteral("Merce")));
        row = w.RigheVelina.recNo();
        const QString amountBefore = money(w.RigheVelina, "ImpVelSaldato");
        press(w, Nav::Edit);
        enterCell(grid, row, paid, WayIn::DoubleClick, around);
        typeKeys(grid, QStringLiteral("01011899"));
        leaveCell(grid, paid, out, around);
        ASSERT_EQ(f.messages().size(), 1);
        EXPECT_TRUE(f.messages().front().startsWith(QStringLiteral("Data non valida")));
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Btn_Esci->isDown());
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(row, column(w, "DataPag")));
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->selectedText(), QStringLiteral("01011899"));
        EXPECT_TRUE(w.RigheVelina.isEditing());
        typeKeys(grid, QStringLiteral("13122026"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        press(w, Nav::Post);
        EXPECT_EQ(f.value(QStringLiteral("SELECT DataPag FROM RigheVelina WHERE IdVelina = 1 AND DescrVelina = 'Merce'")).toString(),
                  QStringLiteral("2026-12-13"));
        EXPECT_EQ(money(w.RigheVelina, "ImpVelSaldato"), amountBefore);
        EXPECT_EQ(f.messages().size(), 1);
        f.c.db().exec(QStringLiteral("UPDATE RigheVelina SET DataPag = NULL WHERE IdVelina = 1"));
        w.RigheVelina.requery();
    }
    w.hide();
}

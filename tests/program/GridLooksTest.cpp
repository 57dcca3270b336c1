// What a user reads in the order and velina windows without pressing anything: the cell hints of the
// two searches, and whether a move arrow of the order window can act.

#include "commissions/CercaVelineU.h"
#include "common/TestContext.h"
#include "orders/CercaOrdiniU.h"
#include "orders/OrdiniU.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const char* kData =
    "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (101, 'ALFA', 'Alfa Spa', 'MI');"
    "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'C1', 'Rossi Ferramenta e Casalinghi Srl');"
    "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato) VALUES "
    "(1, '2019-03-01', 101, 201, 1, 'O', 'N'), (2, '2019-04-01', 101, 201, 2, 'O', 'N');"
    "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, UnMis, Qta, PrzUn, AliIVA, Sc1, Sc2, Sc3, TotArt, TotArtIvato) VALUES "
    "(1, 101, 'A1', 'PZ', 1, 10, 22, 0, 0, 0, 10, 12.2), (2, 101, 'A1', 'PZ', 1, 10, 22, 0, 0, 0, 10, 12.2);"
    "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina, FlagIvaMan, FlagSaldata) VALUES "
    "(1, 101, 201, '100', '2019-03-01', 1, 0);"
    "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelTot, ImpVelIva) VALUES "
    "(1, 'Merce', 1000, 0, 22, 1220, 220);";

// The hint over the cell of the first row in the column of `field`: its text, and its colours.
struct Hint {
    QString text;
    QColor foreground;
    QColor background;
};

Hint hintOver(widgets::DbGrid& grid, const QString& field)
{
    const QModelIndex cell = grid.model()->index(0, grid.datasetModel()->columnOf(field));
    const QPoint at = grid.visualRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    if (!QToolTip::isVisible())
        return {};
    Hint hint{QToolTip::text(), {}, {}};
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            top->ensurePolished();
            hint.foreground = top->palette().color(top->foregroundRole());
            hint.background = top->palette().color(top->backgroundRole());
        }
    }
    QToolTip::hideText();
    return hint;
}

// How far a button's picture stands out from the button: the mean difference of grey from its corner.
double ink(QToolButton* button)
{
    const QImage image = button->grab().toImage();
    const int ground = qGray(image.pixel(1, 1));
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += std::abs(qGray(image.pixel(x, y)) - ground);
    }
    return sum / (image.width() * image.height());
}

} // namespace

// The cells of the order search and of the velina search show their whole text, black on white.
TEST(GridLooks, TheOrderAndVelinaSearchesHintTheWholeTextOfACell)
{
    testing_support::TestContext c;
    c.connected();
    c.db().execScript(QString::fromUtf8(kData));
    const QString client = QStringLiteral("Rossi Ferramenta e Casalinghi Srl");

    orders::TCercaOrdini orders(c.dm());
    orders.DT_Ini->setDate(QDate(2019, 1, 1));
    orders.DT_Fin->setDate(QDate(2019, 12, 31));
    orders.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&orders));
    ASSERT_TRUE(orders.Btn_EseguiClick());
    const Hint order = hintOver(*orders.Grid_Ordini, QStringLiteral("Cliente"));
    EXPECT_EQ(order.text, client);
    EXPECT_EQ(order.foreground, QColor(Qt::black));
    EXPECT_EQ(order.background, QColor(Qt::white));
    orders.hide();

    commissions::TCercaVeline veline(c.dm());
    veline.DT_Ini->setDate(QDate(2019, 1, 1));
    veline.DT_Fin->setDate(QDate(2019, 12, 31));
    veline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&veline));
    ASSERT_TRUE(veline.eseguiRicerca());
    const Hint velina = hintOver(*veline.Grid_Veline, QStringLiteral("Cliente"));
    EXPECT_EQ(velina.text, client);
    EXPECT_EQ(velina.foreground, QColor(Qt::black));
    EXPECT_EQ(velina.background, QColor(Qt::white));
    veline.hide();
}

// On the last order "Successivo" cannot act and looks so: its arrow fades, and comes back on the first.
TEST(GridLooks, AnOrderArrowThatCannotActLooksFaded)
{
    testing_support::TestContext c;
    c.connected();
    c.db().execScript(QString::fromUtf8(kData));
    orders::TOrdini w(c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QToolButton* next = w.DBNScroll->button(widgets::DbNavigator::Next);
    QTest::mouseClick(w.DBNScroll->button(widgets::DbNavigator::Last), Qt::LeftButton);
    ASSERT_FALSE(next->isEnabled());
    const double disabled = ink(next);
    QTest::mouseClick(w.DBNScroll->button(widgets::DbNavigator::First), Qt::LeftButton);
    ASSERT_TRUE(next->isEnabled());
    const double enabled = ink(next);
    EXPECT_LT(disabled, enabled * 0.5) << "enabled " << enabled << ", disabled " << disabled;
    w.hide();
}

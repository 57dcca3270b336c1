#include "db/Dataset.h"
#include "widgets/DbLookupCombo.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolTip>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("Ditta di Esempio (modificabile o cancellabile)");

// What the tip shows over the combo now.
QString tipOver(QWidget* combo)
{
    QToolTip::hideText();
    const QPoint centre = combo->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, combo->mapToGlobal(centre));
    QApplication::sendEvent(combo, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// A combo kept small enough for a laptop screen (as the order window keeps its "Ditta") shows the chosen
// name whole where its row has room; where the window is narrower the name is cut with "…" and the tip
// shows it whole before the combo's own tip. Its list opens as wide as the longest name.
TEST(WholeNameCombo, ShowsTheChosenNameWholeOrCutWithTheWholeNameInItsTip)
{
    db::Dataset principals({db::makeField(QStringLiteral("Idmand"), db::FieldType::Integer),
                            db::makeField(QStringLiteral("RagioneSociale"), db::FieldType::Text, 80)});
    principals.open();
    int id = 0;
    for (const QString& name : {QStringLiteral("Alfa"), kLong, QStringLiteral("Beta Srl")}) {
        principals.append();
        principals.field(QStringLiteral("Idmand")).setValue(++id);
        principals.field(QStringLiteral("RagioneSociale")).setValue(name);
        principals.post();
    }
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* combo = new widgets::DbLookupCombo(&form);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    combo->setToolTip(QStringLiteral("Canc svuota la scelta"));
    combo->setList(&principals, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));
    row->addWidget(combo);
    row->addStretch(1);
    ASSERT_TRUE(combo->setCurrentKey(2));
    const int nameWidth = combo->fontMetrics().horizontalAdvance(kLong);

    form.resize(900, 60);
    form.show();
    row->activate();
    EXPECT_GT(combo->width(), nameWidth);
    EXPECT_EQ(combo->shownText(), kLong);
    EXPECT_EQ(tipOver(combo), QStringLiteral("Canc svuota la scelta"));

    form.resize(combo->minimumSizeHint().width() + 2 * row->contentsMargins().left(), 60);
    row->activate();
    EXPECT_LT(combo->width(), nameWidth);
    EXPECT_TRUE(combo->shownText().startsWith(QStringLiteral("Ditta di Esempio"))) << combo->shownText().toStdString();
    EXPECT_TRUE(combo->shownText().endsWith(QChar(0x2026))) << combo->shownText().toStdString();
    EXPECT_EQ(tipOver(combo), kLong + QStringLiteral("\nCanc svuota la scelta"));

    ASSERT_TRUE(combo->setCurrentKey(1));   // a short name fits: whole, and the combo's own tip
    EXPECT_EQ(combo->shownText(), QStringLiteral("Alfa"));
    EXPECT_EQ(tipOver(combo), QStringLiteral("Canc svuota la scelta"));

    combo->showPopup();
    EXPECT_GT(combo->view()->width(), nameWidth);
    combo->hidePopup();
}

// The combo asks room for its widest name, not its longest: among thousands of long names of narrow
// letters, a short name of wide letters shows whole once chosen.
TEST(WholeNameCombo, AsksRoomForTheWidestNameNotTheLongest)
{
    const QString wide = QStringLiteral("MWM WMW MWM WMW MWM SpA");
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* combo = new widgets::WholeNameCombo(&form);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    for (int i = 0; i < 5000; ++i)
        combo->addItem(QStringLiteral("Filati di lino e fili illimitati %1").arg(i, 5, 10, QLatin1Char('0')));
    combo->addItem(wide);
    row->addWidget(combo);
    row->addStretch(1);
    const QFontMetrics metrics = combo->fontMetrics();
    ASSERT_GT(metrics.horizontalAdvance(wide), metrics.horizontalAdvance(combo->itemText(0)));
    ASSERT_LT(wide.size() * 4, combo->itemText(0).size() * 3);   // far shorter in characters
    combo->setCurrentText(wide);
    form.resize(1200, 60);
    form.show();
    row->activate();
    EXPECT_EQ(combo->shownText(), wide);
    EXPECT_GE(combo->width(), combo->sizeHint().width());
}

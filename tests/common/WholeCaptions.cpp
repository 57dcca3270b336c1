#include "common/WholeCaptions.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace testing_support {

namespace {

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool shown(const QWidget* w)
{
    return w->isVisible() && w->width() > 0;
}

void checkHeader(const QHeaderView* header, const QAbstractItemModel* model, QStringList& cut)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int last = header->count() - 1;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || (section == last && header->stretchLastSection()))
            continue;
        const QString title = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        int needed = 0;
        for (const QString& line : title.split(QLatin1Char('\n')))
            needed = qMax(needed, header->fontMetrics().horizontalAdvance(line.trimmed()));
        if (header->sectionSize(section) < needed + margin)
            cut << nameOf(header->parentWidget()) + QStringLiteral(": column ") + title;
    }
}

} // namespace

QStringList cutCaptions(QWidget& window)
{
    if (window.layout())
        window.layout()->activate();
    QStringList cut;
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!shown(bar))
            continue;
        const QWidget* holder = bar->parentWidget();
        const int room = holder ? holder->width() : bar->width();
        const int needed = bar->sizeHint().width();   // every visible tab at its full size
        if (needed > room)
            cut << nameOf(holder) + QStringLiteral(": tabs need ") + QString::number(needed) + QStringLiteral(" px, have ") +
                       QString::number(room);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!shown(button) || button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
            continue;
        if (button->width() < button->minimumSizeHint().width() || button->height() < button->minimumSizeHint().height())
            cut << nameOf(button) + QStringLiteral(": ") + button->text();
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!shown(label) || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        if (label->width() < label->minimumSizeHint().width())
            cut << nameOf(label) + QStringLiteral(": ") + label->text();
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (shown(group) && !group->title().isEmpty() && group->width() < group->minimumSizeHint().width())
            cut << nameOf(group) + QStringLiteral(": ") + group->title();
    }
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (shown(grid) && grid->model() && !grid->horizontalHeader()->isHidden())
            checkHeader(grid->horizontalHeader(), grid->model(), cut);
    }
    return cut;
}

} // namespace testing_support

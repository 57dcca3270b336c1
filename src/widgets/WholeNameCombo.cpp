#include "widgets/WholeNameCombo.h"

#include <QtCore/QHash>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolTip>
#include <algorithm>
#include <functional>
#include <vector>

namespace widgets {

WholeNameCombo::WholeNameCombo(QWidget* parent) : QComboBox(parent)
{
    QAbstractItemModel* names = model();
    connect(names, &QAbstractItemModel::rowsInserted, this, &WholeNameCombo::namesChanged);
    connect(names, &QAbstractItemModel::rowsRemoved, this, &WholeNameCombo::namesChanged);
    connect(names, &QAbstractItemModel::modelReset, this, &WholeNameCombo::namesChanged);
    connect(names, &QAbstractItemModel::dataChanged, this, &WholeNameCombo::namesChanged);
}

void WholeNameCombo::namesChanged()
{
    // Measured again when the layout next asks (a list of thousands arrives one name at a time).
    if (widestName_ < 0)
        return;
    widestName_ = -1;
    updateGeometry();
}

// Every name's width is first reckoned from the advances of its characters, each character of the font
// measured once; only the widest names by that reckoning are then measured whole (kerning and shaping
// aside, the reckoning is the measure). A list of 20 000 clients takes a few milliseconds, whatever the
// lengths of its names, and a short name of wide letters counts as much as a long one of narrow letters.
int WholeNameCombo::widestName() const
{
    if (widestName_ >= 0)
        return widestName_;
    const QFontMetricsF metrics(font());
    QHash<char16_t, qreal> advances;
    const auto advance = [&](QChar c) -> qreal {
        auto found = advances.constFind(c.unicode());
        if (found == advances.constEnd())
            found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
        return *found;
    };
    std::vector<std::pair<qreal, int>> reckoned;   // (width reckoned, row)
    reckoned.reserve(size_t(count()));
    for (int i = 0; i < count(); ++i) {
        qreal width = 0;
        for (const QChar c : itemText(i))
            width += advance(c);
        reckoned.emplace_back(width, i);
    }
    const auto measured = reckoned.begin() + std::min<qsizetype>(qsizetype(reckoned.size()), kMeasuredNames);
    std::partial_sort(reckoned.begin(), measured, reckoned.end(), std::greater<>());
    const QFontMetrics whole = fontMetrics();
    int widest = 0;
    for (auto it = reckoned.begin(); it != measured; ++it)
        widest = std::max(widest, whole.horizontalAdvance(itemText(it->second)));
    widestName_ = widest;
    return widest;
}

QSize WholeNameCombo::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    if (isEditable())
        return hint;
    const int text = std::min(widestName(), kWidestChars * fontMetrics().averageCharWidth());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize whole = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + 2, hint.height()), this);
    hint.setWidth(std::max(hint.width(), whole.width()));
    return hint;
}

QString WholeNameCombo::shownText() const
{
    if (isEditable())
        return currentText();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style writes the name one pixel inside the field on either side.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width() - 2);
}

QString WholeNameCombo::tipText() const
{
    if (shownText() == currentText())
        return toolTip();
    return toolTip().isEmpty() ? currentText() : currentText() + QLatin1Char('\n') + toolTip();
}

// QComboBox's own painting, with the chosen name as shownText() gives it.
void WholeNameCombo::paintEvent(QPaintEvent* event)
{
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    } else {
        option.currentText = shownText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool WholeNameCombo::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        widestName_ = -1;
    if (event->type() == QEvent::ToolTip && shownText() != currentText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tipText(), this);
        return true;
    }
    return QComboBox::event(event);
}

void WholeNameCombo::showPopup()
{
    QAbstractItemView* list = view();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(list->sizeHintForColumn(modelColumn()) + scrollBar + 2 * list->frameWidth() + 8);
    QComboBox::showPopup();
}

} // namespace widgets

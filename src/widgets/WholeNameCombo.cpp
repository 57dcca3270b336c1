#include "widgets/WholeNameCombo.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QToolTip>
#include <algorithm>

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

// The longest names by their characters are measured, not every name of a long list.
int WholeNameCombo::widestName() const
{
    if (widestName_ >= 0)
        return widestName_;
    qsizetype longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = std::max(longest, itemText(i).size());
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString name = itemText(i);
        if (name.size() * 4 >= longest * 3)
            widest = std::max(widest, metrics.horizontalAdvance(name));
    }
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

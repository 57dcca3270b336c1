/*
 * Builds accordion-style navigation: each item is a checkable title button followed by a hidden
 * scroll area, and both sit above one trailing stretch. A click on a title calls openItem, which
 * builds the item's frame once through its factory, widens the bar when needed and shows only that
 * item's area. open_ records the open item, or -1 when none is open.
 */
#include "shell/FrameBar.h"

#include "widgets/Icons.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

FrameBar::FrameBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(1);
    // This stretch must stay the layout's last item, because addItem and openItem address it as
    // count() - 1.
    layout_->addStretch(1);
}

int FrameBar::addItem(const QString& caption, const QIcon& icon, FrameFactory createFrame)
{
    // Indices are positions in items_, starting at 0 and never reused; the click lambda keeps this
    // index.
    const int index = count();
    Item item;
    item.createFrame = std::move(createFrame);
    item.title = new QToolButton(this);
    item.title->setObjectName(QStringLiteral("sFrameBar1_Item%1").arg(index));
    item.title->setText(caption);
    item.title->setIcon(icon);
    item.title->setIconSize(widgets::iconSize());
    item.title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    item.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item.title->setFixedHeight(kTitleHeight);
    item.title->setCheckable(true);
    item.title->setAutoRaise(false);
    QFont bold = item.title->font();
    bold.setBold(true);
    item.title->setFont(bold);
    item.area = new QScrollArea(this);
    item.area->setWidgetResizable(true);
    item.area->setFrameShape(QFrame::NoFrame);
    item.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    item.area->hide();
    // Titles and areas stay in order above the final stretch.
    layout_->insertWidget(layout_->count() - 1, item.title);
    // Stretch 1 lets the one visible area take the bar's spare height. For example, after one item
    // the layout is title, area, stretch, so the next title goes in at 2 and its area at 3.
    layout_->insertWidget(layout_->count() - 1, item.area, 1);
    // A click first toggles the checkable title off; openItem checks it again, so clicking the
    // open title leaves its item open.
    connect(item.title, &QToolButton::clicked, this, [this, index] { openItem(index); });
    items_.push_back(std::move(item));
    return index;
}

void FrameBar::setItemVisible(int index, bool visible)
{
    // at() throws std::out_of_range for an index outside the items.
    Item& item = items_.at(static_cast<size_t>(index));
    item.title->setVisible(visible);
    // Hiding the open item also closes it, so no area stays shown under a hidden title.
    if (!visible && open_ == index) {
        item.area->hide();
        item.title->setChecked(false);
        open_ = -1;
    }
}

bool FrameBar::isItemVisible(int index) const
{
    return !items_.at(static_cast<size_t>(index)).title->isHidden();
}

QString FrameBar::caption(int index) const
{
    return items_.at(static_cast<size_t>(index)).title->text();
}

QToolButton* FrameBar::titleButton(int index) const
{
    return items_.at(static_cast<size_t>(index)).title;
}

QWidget* FrameBar::frame(int index) const
{
    return items_.at(static_cast<size_t>(index)).frame;
}

void FrameBar::openItem(int index)
{
    Item& item = items_.at(static_cast<size_t>(index));
    // With no factory the area stays empty, but the item still opens.
    if (!item.frame && item.createFrame) {
        item.frame = item.createFrame();
        item.area->setWidget(item.frame);
        // The bar grows to show the new frame's buttons whole (their captions are never cut).
        const int needed = item.frame->minimumSizeHint().width() + item.area->verticalScrollBar()->sizeHint().width() +
                           2 * item.area->frameWidth();
        // setFixedWidth also raises the minimum, so the bar only grows. For example, a frame hint
        // of 200, a scroll bar of 17 and no frame width ask for 217.
        if (needed > minimumWidth())
            setFixedWidth(needed);
    }
    for (int i = 0; i < count(); ++i) {
        Item& other = items_[static_cast<size_t>(i)];
        other.area->setVisible(i == index);
        other.title->setChecked(i == index);
    }
    // The stretch below the titles only while no frame is open.
    layout_->setStretch(layout_->count() - 1, 0);
    open_ = index;
}

} // namespace shell

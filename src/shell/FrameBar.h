#pragma once
// The navigation on the left of the main window: one title item per area; opening an item shows its
// frame of buttons under the title (the other items close). A frame is created the first time its
// item opens and kept for the rest of the run.

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace shell {

class FrameBar : public QWidget {
    Q_OBJECT
public:
    using FrameFactory = std::function<QWidget*()>;

    explicit FrameBar(QWidget* parent = nullptr);

    int addItem(const QString& caption, const QIcon& icon, FrameFactory createFrame);
    int count() const { return static_cast<int>(items_.size()); }

    void setItemVisible(int index, bool visible);
    bool isItemVisible(int index) const;
    QString caption(int index) const;
    QToolButton* titleButton(int index) const;

    // Opens the item (creating its frame on first use) and closes the others.
    void openItem(int index);
    int openIndex() const { return open_; }
    // The item's frame, or nullptr while it was never opened.
    QWidget* frame(int index) const;

    static constexpr int kTitleHeight = 34;

private:
    struct Item {
        QToolButton* title = nullptr;
        QScrollArea* area = nullptr;
        QWidget* frame = nullptr;
        FrameFactory createFrame;
    };

    std::vector<Item> items_;
    QVBoxLayout* layout_;
    int open_ = -1;
};

} // namespace shell

#pragma once
// The footer row of a data grid: one text per column, drawn under the column and following its width
// and the horizontal scroll.

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class QTableView;

namespace widgets {

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView* view);

    void setText(int column, const QString& text, Qt::Alignment alignment);
    QString text(int column) const { return texts_.value(column).text; }
    void clearTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* view_;
    struct Text {
        QString text;
        Qt::Alignment alignment;
    };
    QHash<int, Text> texts_;
};

} // namespace widgets

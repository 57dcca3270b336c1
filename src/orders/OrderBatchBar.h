#pragma once
// The progress of a batch of orders at the bottom of its window: a bar, the order in hand, and
// "Interrompi", which stops the batch before the next order. While a batch runs the window keeps
// working (the bar moves, "Interrompi" answers) but a second batch cannot start.

#include "orders/OrderBatch.h"

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orders {

class OrderBatchBar final : public QWidget {
    Q_OBJECT
public:
    explicit OrderBatchBar(QWidget* parent);

    QProgressBar* ProgressBar;
    QLabel* lbl_Stato;
    QPushButton* btn_Interrompi;

    bool running() const { return running_; }
    // Runs `work` with the progress of this bar; false, and nothing run, while a batch is running.
    // `controls` are disabled for the time of the batch.
    bool run(const std::function<void(const BatchProgress&)>& work, const QList<QWidget*>& controls);
    void stop() { stopAsked_ = true; }

    // Leaves the order window that opened the batch's window (`owner`) on the last order handled; with
    // `reread`, after reading its headers again (the batch changed them). Nothing while it edits.
    static void showLastOrder(QWidget* owner, qint64 codOrd, bool reread);

private:
    bool progress(int done, int total);

    bool running_ = false;
    bool stopAsked_ = false;
};

} // namespace orders

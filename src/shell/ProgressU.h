#pragma once
// The small progress dialog of long checks: a bar from 0 to 100, an animation and a message. The
// caller creates it, calls ShowProgress as often as it likes (the dialog shows itself without
// blocking and repaints at once), and finally hides and frees it.

#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;

namespace shell {

class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    enum class Animation { FindFile, DeleteFile };

    explicit TProgressDlg(QWidget* owner = nullptr);

    void ShowProgress(int Progress, const QString& Msg);
    void setAnimation(Animation animation);

    QProgressBar* ProgressBar;
    QLabel* Animate;
    QLabel* Pan_Msg;

    Animation animation() const { return animation_; }
    bool isAnimating() const { return animating_; }

private:
    Animation animation_ = Animation::FindFile;
    bool animating_ = false;
};

} // namespace shell

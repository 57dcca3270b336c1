/*
 * Builds the frameless, non-modal progress dialog: an icon and a message on one row, with a 0 to
 * 100 bar below. ShowProgress clamps the value and sets the text. The first time, it also shows
 * the dialog centred on the owner's window. It then repaints at once, so the update is painted
 * without waiting for the event loop.
 */
#include "shell/ProgressU.h"
#include "widgets/Icons.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TProgressDlg::TProgressDlg(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Animate = new QLabel(this);
    Animate->setObjectName(QStringLiteral("Animate"));
    Animate->setFixedSize(32, 32);
    Pan_Msg = new QLabel(this);
    Pan_Msg->setObjectName(QStringLiteral("Pan_Msg"));
    Pan_Msg->setMinimumWidth(280);
    row->addWidget(Animate);
    row->addWidget(Pan_Msg, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    layout->addLayout(row);
    layout->addWidget(ProgressBar);
    // The icon starts as the search picture.
    setAnimation(Animation::FindFile);
}

void TProgressDlg::setAnimation(Animation animation)
{
    animation_ = animation;
    // Any animation other than FindFile shows the delete picture.
    const widgets::Icon picture = animation == Animation::FindFile ? widgets::Icon::Search : widgets::Icon::Delete;
    Animate->setPixmap(widgets::icon(picture).pixmap(32, 32));
}

void TProgressDlg::ShowProgress(int Progress, const QString& Msg)
{
    // Values out of range are clamped, e.g. 130 shows 100 and -5 shows 0.
    ProgressBar->setValue(qBound(0, Progress, 100));
    Pan_Msg->setText(Msg);
    // isAnimating turns true at the first call, and nothing here sets it back.
    animating_ = true;
    if (!isVisible()) {
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        show();
    }
    repaint();
}

} // namespace shell

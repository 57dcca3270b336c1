/*
 * Builds the frameless splash window: a centred picture, a fixed caption and a 0 to 100 progress
 * bar with no text. Startup loads the edition's picture into it and then advances the bar.
 */
#include "app/SplahFormU.h"

#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace app {

TSplahForm::TSplahForm(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplahForm"));
    setWindowTitle(QStringLiteral("Inizializzazione"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(480, 300);
    auto* label = new QLabel(QStringLiteral("Caricamento procedura....."), this);
    label->setObjectName(QStringLiteral("Label1"));
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setRange(0, 100);
    PBar->setValue(0);
    PBar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(label);
    layout->addWidget(PBar);
}

void TSplahForm::loadPicture(const QString& path)
{
    // Cleared first, so a failed load shows no picture rather than the previous one.
    Image1->clear();
    QPixmap picture;
    if (picture.load(path))
        Image1->setPixmap(picture);
}

void TSplahForm::setProgress(int percent)
{
    PBar->setValue(percent);
    // Paints immediately instead of waiting for the event loop, so each step shows even when the
    // caller does not return to it between steps.
    repaint();
}

} // namespace app

/*
 * Builds the main window: a fixed-width frame bar on the left, filled from the shared item list,
 * and a picture label taking the rest of the width. The constructor wires a one-shot reminder
 * timer, runs FormCreate, then sizes the window to the free screen area before asking for the
 * maximised state. dressForEdition shows only the items of an edition, opens the first one shown
 * and reloads the background, which every resize rescales. Closing stores the current skin while
 * connected.
 */
#include "shell/MenuU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "shell/FrameBar.h"
#include "shell/FrameBarItems.h"
#include "widgets/Icons.h"
#include "platform/WindowFit.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace shell {

TPrincipale::TPrincipale(app::TDM_Tarsello& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Principale"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    sFrameBar1 = new FrameBar(central);
    sFrameBar1->setObjectName(QStringLiteral("sFrameBar1"));
    sFrameBar1->setFixedWidth(270);
    createFrameBarItems();
    sImage1 = new QLabel(central);
    sImage1->setObjectName(QStringLiteral("sImage1"));
    // The Ignored size policy and the 1x1 minimum let the label shrink with the window. Without
    // them the scaled pixmap would set its size hint and stop the window from getting smaller.
    sImage1->setAlignment(Qt::AlignRight | Qt::AlignBottom);   // the brand stays in view when cropped
    sImage1->setMinimumSize(1, 1);
    sImage1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(sFrameBar1);
    // Stretch 1 gives the label all the width that the frame bar leaves.
    layout->addWidget(sImage1, 1);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Once FormCreate starts the timer, the window named TRiep_Visite opens three seconds later.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TPrincipale::Timer1Timer);

    FormCreate();

    // The whole free area of the screen, title bar included: maximised by the window manager, and sized
    // to the area (less the frame) where the window manager does not maximise.
    const QRect area = platform::availableArea(nullptr);
    // Where the window manager ignores the maximise request, the window still covers the free
    // area. The estimated frame is taken off so that the title bar and borders fit inside it.
    resize(area.size().shrunkBy(platform::estimatedFrame()));
    move(area.topLeft());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TPrincipale::createFrameBarItems()
{
    for (const FrameBarItem& item : frameBarItems()) {
        const auto create = item.createFrame;
        // The item's factory is copied into the lambda and handed to the bar, which builds the
        // frame with this window's data module when it calls it.
        sFrameBar1->addItem(item.caption, widgets::icon(item.picture), [this, create] { return create(dm_); });
    }
}

void TPrincipale::FormCreate()
{
    if (app::ParametriVex::load(dm_.cnTarsello()).showReminderAtStart())
        Timer1->start();

    // mkpath also returns true when the folder already exists, so only a real failure reaches the
    // message; the window opens either way.
    if (!QDir().mkpath(dm_.paths().xmlTempDir())) {
        platform::Message m;
        m.icon = platform::MessageIcon::Question;
        m.buttons = platform::MessageButtons::YesNo;
        m.text = QStringLiteral("Si è verificato un errore durante la creazione \r\ndella cartella XML_Temp per la "
                                "fatturazione elettronica\r\nContattare il servizio di assistenza.");
        dm_.messages().show(this, m);
    }
}

void TPrincipale::dressForEdition(app::Edition edition, const app::EditionDress& dress, const QString& backgroundPath)
{
    const std::vector<FrameBarItem>& items = frameBarItems();
    int first = -1;
    // Visibility is set index by index, so the bar's items must stay in the order of
    // frameBarItems(), the order createFrameBarItems added them.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool shown = items[static_cast<size_t>(i)].shownIn(edition);
        sFrameBar1->setItemVisible(i, shown);
        if (shown && first < 0)
            first = i;
    }
    // When no item belongs to the edition, none is opened.
    if (first >= 0)
        sFrameBar1->openItem(first);

    sImage1->clear();
    background_ = QPixmap();
    setWindowTitle(dress.title);
    // A path that fails to load leaves a null pixmap, and showBackground turns that into an empty
    // label.
    if (!background_.load(backgroundPath))
        background_ = QPixmap();
    showBackground();
}

void TPrincipale::showBackground()
{
    if (background_.isNull()) {
        sImage1->clear();
        return;
    }
    // Scaling by expanding covers the whole label and crops the overflow, and the bottom-right
    // alignment makes the cut fall on the top and left. E.g. a 1600x900 picture in a 1000x800
    // label scales by 800/900 to about 1422x800.
    sImage1->setPixmap(background_.scaled(sImage1->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void TPrincipale::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The picture is always rescaled from the stored original, so repeated resizes never lose
    // quality.
    showBackground();
}

void TPrincipale::Timer1Timer()
{
    Timer1->stop();
    dm_.windows().open(QStringLiteral("TRiep_Visite"), this, dm_);
}

void TPrincipale::closeEvent(QCloseEvent* event)
{
    // The skin of this run is the skin of the next; a failure to store it never blocks closing.
    try {
        // Without a connection or a skin service nothing is stored. Any std::exception from
        // storing is swallowed, so the close is always accepted.
        if (dm_.isConnected() && dm_.platform().skins)
            app::storeSkinName(dm_.cnTarsello(), dm_.platform().skins->current());
    } catch (const std::exception&) {
    }
    event->accept();
}

} // namespace shell

#include "common/TestContext.h"
#include "common/WholeCaptions.h"
#include "shell/FrameBar.h"
#include "shell/MenuU.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

TEST(MainWindow, DressedForTheEditionWithItsBackground)
{
    testing_support::TestContext c;
    c.connected();
    shell::TPrincipale w(c.dm());
    const QString missing = QDir(c.dataDir()).filePath(QStringLiteral("Modelli/none.png"));
    w.dressForEdition(app::Edition::Agent, app::dressFor(app::Edition::Agent), missing);
    EXPECT_EQ(w.windowTitle(), app::dressFor(app::Edition::Agent).title);
    EXPECT_TRUE(w.sImage1->pixmap().isNull());   // a missing picture leaves the background empty
    EXPECT_TRUE(QDir(c.dm().paths().xmlTempDir()).exists());
    EXPECT_FALSE(w.Timer1->isActive());   // no reminder unless P_Bool02 is "T"
}

TEST(MainWindow, ReminderTimerAndSkinStoredOnClosing)
{
    testing_support::TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool02 = 'T'"));
    shell::TPrincipale w(c.dm());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 3000);
    EXPECT_TRUE(w.Timer1->isSingleShot());

    // The timer opens the reminder through the registry; until it exists, the user is told.
    QMetaObject::invokeMethod(w.Timer1, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(c.fakes.messages.shown.size(), 1u);

    c.fakes.skins.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), QStringLiteral("Vista (internal)"));
    w.close();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT P_Str100_01 FROM Parametri_Vex")).toString(),
              QStringLiteral("Vista (internal)"));
}

// Every frame of the bar shows its buttons whole at 1366x768: the bar grows for a long caption
// ("Reset Data Visite / Cambio Freq. Visite").
TEST(MainWindow, EveryFrameShowsItsButtonsWhole)
{
    testing_support::TestContext c;
    c.connected();
    shell::TPrincipale w(c.dm());
    w.setWindowState(Qt::WindowNoState);
    w.setGeometry(0, 0, 1366, 706);
    w.show();
    for (int i = 0; i < w.sFrameBar1->count(); ++i) {
        if (!w.sFrameBar1->isItemVisible(i))
            continue;
        w.sFrameBar1->openItem(i);
        QApplication::processEvents();
        EXPECT_EQ(testing_support::cutCaptions(*w.sFrameBar1).join(QStringLiteral(" | ")).toStdString(), "")
            << w.sFrameBar1->caption(i).toStdString();
    }
}

/*
 * Checks that each of the seven skin names applies with the Fusion style, becomes current, and
 * gives a palette whose window and highlight colours no other skin shares. Unknown or empty names
 * fall back to the default skin. The test needs a QApplication, and restores the original palette
 * at the end so later tests are not affected.
 */
#include "platform/Skins.h"

#include <QtCore/QSet>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <gtest/gtest.h>

using platform::Skins;

TEST(Skins, EveryNameAppliesItsOwnPalette)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QPalette before = QApplication::palette();

    Skins skins;
    EXPECT_EQ(Skins::names().size(), 7);
    EXPECT_TRUE(Skins::isKnown(Skins::defaultName()));
    QSet<QString> looks;
    for (const QString& name : Skins::names()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(skins.apply(*app, name), name);
        EXPECT_EQ(skins.current(), name);
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        const QPalette p = QApplication::palette();
        // A skin's look is keyed by its window colour and highlight colour together.
        looks << p.color(QPalette::Window).name() + p.color(QPalette::Highlight).name();
    }
    EXPECT_EQ(looks.size(), 7) << "two skins look the same";

    for (const QString& unknown : {QString(), QStringLiteral("Aqua"), QStringLiteral("MacMetal")}) {
        skins.apply(*app, QStringLiteral("Vista (internal)"));
        EXPECT_EQ(skins.apply(*app, unknown), Skins::defaultName());
        EXPECT_EQ(skins.current(), Skins::defaultName());
    }
    QApplication::setPalette(before);
}

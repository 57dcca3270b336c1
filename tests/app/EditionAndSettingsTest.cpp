/*
 * Checks that the edition flag chooses its title and pictures, and that password hashes are salted
 * and store no plain text. It also checks the shipped settings row against its slot defaults, how
 * flags and numbers outside their expected values are read, and which field is reported first as
 * out of range.
 */
#include "app/AccessPassword.h"
#include "app/Edition.h"
#include "app/Settings.h"
#include "common/TestDatabase.h"

#include <gtest/gtest.h>

TEST(Edition, TheFlagChoosesTitleLockAndPictures)
{
    struct Case {
        QString flag;
        app::Edition edition;
    };
    // Only "O" selects Organizer; an empty flag and an unknown "X" both fall to Agent, like "A".
    for (const Case& c : {Case{QStringLiteral("O"), app::Edition::Organizer}, Case{QStringLiteral("A"), app::Edition::Agent},
                          Case{QString(), app::Edition::Agent}, Case{QStringLiteral("X"), app::Edition::Agent}}) {
        EXPECT_EQ(app::editionFromFlag(c.flag), c.edition) << c.flag.toStdString();
    }
    const app::EditionDress organizer = app::dressFor(app::Edition::Organizer);
    EXPECT_EQ(organizer.title, QStringLiteral("Corvalto Organizer v. 5.9.8.6 - Pianificazione Visite e Geolocalizzazione"));
    EXPECT_EQ(organizer.lockName, QStringLiteral("CorvaltoOrganizer"));
    EXPECT_EQ(organizer.splashPicture, QStringLiteral("splash_organizer.png"));
    EXPECT_EQ(organizer.backgroundPicture, QStringLiteral("vex-organizer.png"));
    const app::EditionDress agent = app::dressFor(app::Edition::Agent);
    // The agent title ends with a space, and the comparison is exact, so removing it fails the
    // test.
    EXPECT_EQ(agent.title, QStringLiteral("Corvalto Rivova v. 5.9.8.6 - Gestione Rivova di Commercio "));
    EXPECT_EQ(agent.lockName, QStringLiteral("CorvaltoRivova"));
    EXPECT_EQ(agent.splashPicture, QStringLiteral("splash_rivova.gif"));
    EXPECT_EQ(agent.backgroundPicture, QStringLiteral("vex-rivova.png"));
}

TEST(AccessPassword, HashIsSaltedSlowAndCaseSensitive)
{
    auto random = core::seededRandom(7);
    // 1000 iterations keep the test fast. The stored form starts with the scheme and iteration
    // count separated by "$".
    const QString stored = app::hashPassword(QStringLiteral("Segreto15Caratt"), *random, 1000);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Segreto")));
    // The same password and the same random source give a different string the second time,
    // because each call draws a new salt.
    EXPECT_NE(stored, app::hashPassword(QStringLiteral("Segreto15Caratt"), *random, 1000));   // a new salt each time
    EXPECT_TRUE(app::verifyPassword(QStringLiteral("Segreto15Caratt"), stored));
    // Case changes, one character fewer and an empty string are all rejected against the stored
    // hash.
    for (const QString& wrong : {QStringLiteral("segreto15caratt"), QStringLiteral("Segreto15Carat"), QString()})
        EXPECT_FALSE(app::verifyPassword(wrong, stored)) << wrong.toStdString();
    // Hashing an empty password gives an empty string, which is how "no password" is stored.
    EXPECT_TRUE(app::hashPassword(QString(), *random).isEmpty());   // no password
    // Empty, unstructured, non-numeric and empty-field stored strings all verify as false, even
    // for an empty password.
    for (const QString& malformed : {QString(), QStringLiteral("abc"), QStringLiteral("pbkdf2-sha256$x$y$z"),
                                     QStringLiteral("pbkdf2-sha256$1000$$")})
        EXPECT_FALSE(app::verifyPassword(QString(), malformed)) << malformed.toStdString();
}

TEST(AccessPassword, SetAndRemoveInTheDatabase)
{
    testing_support::TestDatabase t;
    auto random = core::seededRandom(1);
    EXPECT_FALSE(app::isPasswordSet(t.db()));
    app::setPassword(t.db(), QStringLiteral("Pippo"), *random, 1000);
    EXPECT_TRUE(app::isPasswordSet(t.db()));
    EXPECT_TRUE(app::verifyPassword(QStringLiteral("Pippo"), app::storedPassword(t.db())));
    // Setting an empty password removes it, so isPasswordSet becomes false again.
    app::setPassword(t.db(), QString(), *random);
    EXPECT_FALSE(app::isPasswordSet(t.db()));
}

TEST(Settings, TheShippedRowHoldsTheDocumentedDefaults)
{
    testing_support::TestDatabase t;
    const app::ParametriVex p = app::ParametriVex::load(t.db());
    for (const app::SettingSlot& slot : app::settingSlots()) {
        const QString field = QLatin1String(slot.field);
        // Numbers are compared as doubles so that a stored 2 and a default 2.0 match; other kinds
        // are compared as text.
        if (slot.kind == app::SettingSlot::Kind::Number)
            EXPECT_DOUBLE_EQ(p.raw(field).toDouble(), slot.defaultValue.toDouble()) << slot.field;
        else
            EXPECT_EQ(p.raw(field).toString(), slot.defaultValue.toString()) << slot.field;
        // The range check is skipped for a number slot whose maximum is not above its minimum.
        if (slot.kind == app::SettingSlot::Kind::Number && slot.maximum > slot.minimum) {
            EXPECT_GE(slot.defaultValue.toDouble(), slot.minimum) << slot.field;
            EXPECT_LE(slot.defaultValue.toDouble(), slot.maximum) << slot.field;
        }
    }
    // An empty string means that no slot is out of range.
    EXPECT_EQ(p.firstSlotOutOfRange(), QString());
    EXPECT_EQ(p.skinName(), QStringLiteral("Snow Leopard (internal)"));
    const app::ParametriGenerali g = app::ParametriGenerali::load(t.db());
    EXPECT_DOUBLE_EQ(g.percEnasarco, 8.5);
    EXPECT_EQ(g.massimaleEnas, core::Money::fromInt(45000));
}

TEST(Settings, AFlagOutsideItsTwoValuesCountsAsTheOpposite)
{
    const auto with = [](const char* field, QVariant value) {
        return app::ParametriVex::fromValues({{QLatin1String(field), value}});
    };
    // P_Bool08 is false only for "F", so both empty and "X" read as true. The other cases trace
    // the same rule: P_Bool02 is true only for "T", P_Bool05 is true for "F" and false for empty,
    // and P_Bool09 is true for "S" and false for "T".
    EXPECT_TRUE(with("P_Bool08", QString()).orderWindowResizes());
    EXPECT_TRUE(with("P_Bool08", QStringLiteral("X")).orderWindowResizes());
    EXPECT_FALSE(with("P_Bool08", QStringLiteral("F")).orderWindowResizes());
    EXPECT_FALSE(with("P_Bool02", QString()).showReminderAtStart());
    EXPECT_TRUE(with("P_Bool02", QStringLiteral("T")).showReminderAtStart());
    EXPECT_TRUE(with("P_Bool05", QStringLiteral("F")).pickerShowsLastPrice());
    EXPECT_FALSE(with("P_Bool05", QString()).pickerShowsLastPrice());
    EXPECT_TRUE(with("P_Bool09", QStringLiteral("S")).packsShownInPieces());
    EXPECT_FALSE(with("P_Bool09", QStringLiteral("T")).packsShownInPieces());
}

TEST(Settings, RangesCheckedOnSave)
{
    struct Case {
        const char* field;
        QVariant value;
        QString firstBad;
    };
    const Case cases[] = {
        {"P_Num02", 5, QStringLiteral("P_Num02")},
        {"P_Num02", 2.5, QString()},
        {"P_Num02", 4, QString()},
        {"P_Num03", 3, QStringLiteral("P_Num03")},
        {"P_Num06", QVariant(), QStringLiteral("P_Num06")},   // empty counts as 0
        {"P_Num11", -1, QStringLiteral("P_Num11")},
    };
    for (const Case& c : cases) {
        // Each case starts from base values that are all in range and replaces one field, so the
        // expected name is the only one that can be out of range.
        QHash<QString, QVariant> values{{QStringLiteral("P_Num02"), 2}, {QStringLiteral("P_Num03"), 0},
                                        {QStringLiteral("P_Num06"), 1}, {QStringLiteral("P_Num11"), 0}};
        values.insert(QLatin1String(c.field), c.value);
        EXPECT_EQ(app::ParametriVex::fromValues(values).firstSlotOutOfRange(), c.firstBad) << c.field;
    }
    // Readers take the whole part inside the range.
    EXPECT_EQ(app::ParametriVex::fromValues({{QStringLiteral("P_Num02"), 2.5}}).unitPriceDecimals(), 2);
    // Empty counts as 0, which is below the range, and the reader gives 1.
    EXPECT_EQ(app::ParametriVex::fromValues({{QStringLiteral("P_Num06"), QVariant()}}).priceListsInUse(), 1);
}

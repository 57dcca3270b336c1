#include "common/TestContext.h"
#include "db/Errors.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace {

QString errorLog(testing_support::TestContext& c)
{
    QFile log(c.dm().errorLog().path());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

// A database error reaches the user as the Italian cause in the standard error box; the database's
// own text goes to error.log only. The program's own messages are shown as they are and logged nowhere.
TEST(ErrorReport, TheUserReadsTheCauseAndErrorLogKeepsTheTechnicalText)
{
    testing_support::TestContext c;
    c.connected();
    try {
        c.db().exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) VALUES ('KG', 'Chili')"));
        c.db().exec(QStringLiteral("INSERT INTO TabUM (Valore, Nome) VALUES ('KG', 'Chilogrammi')"));
        FAIL() << "the duplicate was saved";
    } catch (const db::Error& e) {
        c.dm().messages().standardError(nullptr, e);
    }
    c.dm().messages().standardError(nullptr, db::Error(QStringLiteral("Manca Codice Cliente.")));

    ASSERT_EQ(c.fakes.messages.shown.size(), 2u);
    EXPECT_EQ(c.fakes.messages.shown[0].title, QStringLiteral("Corvalto"));
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(c.fakes.messages.shown[0].text,
              QStringLiteral("Esiste già un elemento con lo stesso codice o la stessa descrizione: il dato non è stato salvato."));
    EXPECT_EQ(c.fakes.messages.shown[1].text, QStringLiteral("Manca Codice Cliente."));
    const QString log = errorLog(c);
    EXPECT_TRUE(log.contains(QStringLiteral("Error Class: db::ConstraintError"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("UNIQUE constraint failed: TabUM.Valore"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Manca Codice Cliente.")));
}

#include "common/FileSizeLimit.h"
#include "common/TestContext.h"
#include "core/SystemError.h"
#include "program/ProgramWindows.h"
#include "statistics/Export_Ord_ExcelU.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QDialog>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The windows that keep their choices in a file of the data folder when they close (the searches' last
// criteria, the export columns): a file that cannot be written is said, with its name and why, in an
// error box; the window closes as always and the older file stays.
TEST(SettingsFiles, AFileThatCannotBeSavedIsSaidWithItsCause)
{
    testing_support::TestContext c;
    c.connected();
    program::registerProgramWindows(c.dm().windows());
    QWidget owner;
    struct Case {
        const char* file;
        std::function<QDialog*()> open;
    };
    const auto registered = [&c, &owner](const char* name) {
        return [&c, &owner, name]() -> QDialog* { return c.dm().windows().create(QString::fromUtf8(name), &owner, c.dm()); };
    };
    const Case cases[] = {
        {"UltimaRicercaOrdini.ini", registered("TCercaOrdini")},
        {"UltimaRicercaVeline.ini", registered("TCercaVeline")},
        {"UltimaRicercaFattProvv.ini", registered("TCercaFatture")},
        {"ConfExpColonne.ini", registered("TExport_Ord_Corrente")},
        {"ConfExpColonne.ini", [&c, &owner]() -> QDialog* { return new statistics::TExport_Ord_Excel(c.dm(), {}, &owner); }},
    };
    for (const Case& k : cases) {
        const QString path = c.dm().paths().file(QString::fromUtf8(k.file));
        SCOPED_TRACE(k.file);
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("[Vecchio]\r\n");
        older.close();
        const std::unique_ptr<QDialog> window(k.open());
        ASSERT_NE(window, nullptr);
        window->show();
        c.fakes.messages.shown.clear();
        {
            const testing_support::FileSizeLimit disk(16);
            window->reject();
        }
        EXPECT_FALSE(window->isVisible());
        ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
        EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
        EXPECT_EQ(c.fakes.messages.shown[0].text, QStringLiteral("Impossibile scrivere il file \"%1\": %2.")
                                                      .arg(QDir::toNativeSeparators(path), core::systemErrorCause(EFBIG)));
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), QByteArray("[Vecchio]\r\n"));
        older.close();

        // Room again: saved without a word.
        window->show();
        c.fakes.messages.shown.clear();
        window->reject();
        EXPECT_TRUE(c.fakes.messages.shown.empty());
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_NE(older.readAll(), QByteArray("[Vecchio]\r\n"));
        older.close();
    }
}

/*
 * Checks the store functions that pick the next sending progressive, write an accepted file into a
 * folder, record its path on the document and delete it. Each test starts from a fresh
 * EInvoiceFixture whose counter stands at 41, so the first free progressive is 42. The counter is
 * read back after each step to show which operations advance it.
 */
#include "EInvoiceFixture.h"
#include "invoicing/einvoice/EInvoiceStore.h"
#include "invoicing/einvoice/FileName.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::EInvoiceFixture;

namespace {

// The file name paired with progressive 42 in every acceptance below.
const QString kName = QStringLiteral("ITBNCMRA70A01A944X_00042.xml");

QByteArray read(const QString& path)
{
    QFile f(path);
    // An unreadable file yields "<missing>" instead of an empty array, so a missing file can never
    // match expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

qint64 counter(EInvoiceFixture& f)
{
    return f.value(QStringLiteral("SELECT FA_Age_ProgInvio FROM Rivova")).toLongLong();
}

} // namespace

// The counter's next value, skipping a name that a document already records.
TEST(EInvoiceStore, NextProgressiveSkipsRecordedNames)
{
    EInvoiceFixture f;
    EXPECT_EQ(nextProgressive(f.c.db(), agentFiscalCode(f.c.db())), 42);
    // A name for 42 recorded in lower case, behind a backslash folder, in the client table still
    // counts as used.
    f.c.db().exec(QStringLiteral("UPDATE TestaFattAcc SET FA_NomeXML = 'C:\\Fatture\\itbncmra70a01a944x_00042.xml' WHERE IdDoc = 1"));
    // The space makes this a different name, so 43 stays free and becomes the next value.
    f.c.db().exec(QStringLiteral("UPDATE TestaFattura SET FA_NomeXML = '/home/a/IT BNCMRA70A01A944X_00043.xml' WHERE IdFatt = 2"));
    EXPECT_EQ(nextProgressive(f.c.db(), agentFiscalCode(f.c.db())), 43);
    // With 43 recorded as well, both 42 and 43 are skipped and 44 comes next.
    f.c.db().exec(QStringLiteral("UPDATE TestaFattura SET FA_NomeXML = '/home/a/ITBNCMRA70A01A944X_00043.xml' WHERE IdFatt = 2"));
    EXPECT_EQ(nextProgressive(f.c.db(), agentFiscalCode(f.c.db())), 44);
    f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_ProgInvio = 99999"));
    EXPECT_EQ(progressiveText(nextProgressive(f.c.db(), agentFiscalCode(f.c.db()))), QStringLiteral("A0000"));
}

// Acceptance writes the file and records it with the counter together; a refusal leaves nothing.
TEST(EInvoiceStore, AcceptanceRecordsFileAndCounterTogether)
{
    EInvoiceFixture f;
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(QStringLiteral("Fatture"));
    // The folder has trailing spaces and does not exist yet, yet the file lands in target/kName.
    // The stored path uses native separators, and the counter moves from 41 to 42.
    EXPECT_EQ(acceptInvoiceFile(f.c.db(), InvoiceKind::Commission, 2, "<x/>", target + QStringLiteral("  "), kName, 42), QString());
    const QString path = QDir(target).filePath(kName);
    EXPECT_EQ(read(path), QByteArray("<x/>"));
    EXPECT_EQ(storedInvoiceFile(f.c.db(), InvoiceKind::Commission, 2), QDir::toNativeSeparators(path));
    EXPECT_EQ(counter(f), 42);

    // The same progressive a second time (another window accepted it meanwhile): refused, no copy left.
    QTemporaryDir other;
    // The other folder is empty, so this refusal comes from the reused progressive, not from a
    // file clash.
    const QString reason = acceptInvoiceFile(f.c.db(), InvoiceKind::Client, 1, "<y/>", other.path(), kName, 42);
    EXPECT_EQ(reason, QStringLiteral("Il progressivo di invio 00042 è già stato usato: creare di nuovo il file."));
    EXPECT_FALSE(QFile::exists(QDir(other.path()).filePath(kName)));
    EXPECT_EQ(storedInvoiceFile(f.c.db(), InvoiceKind::Client, 1), QString());
    EXPECT_EQ(counter(f), 42);

    // A file of that name already in the folder is never overwritten.
    const QString name43 = invoiceFileName(agentFiscalCode(f.c.db()), 43);
    QFile existing(QDir(other.path()).filePath(name43));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier");
    existing.close();
    // 43 is an unused progressive, so here the refusal comes only from the existing file; the
    // progressive is not consumed.
    EXPECT_TRUE(acceptInvoiceFile(f.c.db(), InvoiceKind::Client, 1, "<y/>", other.path(), name43, 43).startsWith(QStringLiteral("Nella cartella scelta")));
    EXPECT_EQ(read(existing.fileName()), QByteArray("earlier"));
    EXPECT_EQ(counter(f), 42);
}

// Deletion removes only the recorded invoice file; the work copy and the counter stay.
TEST(EInvoiceStore, DeleteRemovesOnlyTheRecordedInvoiceFile)
{
    EInvoiceFixture f;
    QTemporaryDir folder;
    QString error;
    // A work copy with the same name in the temporary XML folder, to show that deletion goes by
    // the recorded path rather than by the file name.
    const QString work = writeInvoiceFile(f.c.dm().paths().xmlTempDir(), kName, "<w/>", &error);
    ASSERT_FALSE(work.isEmpty()) << error.toStdString();
    ASSERT_EQ(acceptInvoiceFile(f.c.db(), InvoiceKind::Client, 1, "<x/>", folder.path(), kName, 42), QString());
    const QString accepted = QDir(folder.path()).filePath(kName);

    EXPECT_EQ(deleteInvoiceFile(f.c.db(), InvoiceKind::Client, 1), QString());
    EXPECT_FALSE(QFile::exists(accepted));
    EXPECT_EQ(storedInvoiceFile(f.c.db(), InvoiceKind::Client, 1), QString());
    EXPECT_EQ(read(work), QByteArray("<w/>"));
    EXPECT_EQ(counter(f), 42);

    // A recorded path that is not an invoice file (or is missing, or a folder) is left alone.
    const QString precious = QDir(folder.path()).filePath(QStringLiteral("Tarsello.db"));
    QFile p(precious);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ITBNCMRA70A01A944X_00050.xml")));
    // Each of these paths gets the same refusal text and keeps its stored value, whether it is a
    // non-invoice file, an invoice name with no file, or a folder.
    for (const QString& stored : {precious, QDir(folder.path()).filePath(QStringLiteral("ITBNCMRA70A01A944X_00049.xml")),
                                  QDir(folder.path()).filePath(QStringLiteral("ITBNCMRA70A01A944X_00050.xml"))}) {
        f.c.db().exec(QStringLiteral("UPDATE TestaFattura SET FA_NomeXML = ? WHERE IdFatt = 2"), {stored});
        EXPECT_EQ(deleteInvoiceFile(f.c.db(), InvoiceKind::Commission, 2), QStringLiteral("il file non è stato eliminato")) << stored.toStdString();
        EXPECT_EQ(storedInvoiceFile(f.c.db(), InvoiceKind::Commission, 2), stored);
    }
    EXPECT_TRUE(QFile::exists(precious));
}

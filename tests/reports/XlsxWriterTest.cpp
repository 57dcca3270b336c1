/*
 * Writes xlsx workbooks with writeWorkbook and XlsxStream and reads them back through unzip and
 * sheetRows to check cell XML, styles, sheet names, file names, progress and failures. An
 * XlsxSheet holds columns, each with a title, a source field, a cell kind and optional further
 * values, and rows either copied from a dataset with addRows or pushed as variant lists.
 * XlsxStream takes the same sheet head, accepts rows one at a time and writes on finish;
 * destroying it unfinished leaves no file. Failure tests use a missing folder or a FileSizeLimit
 * and require the older file to stay intact.
 */
#include "ReadBack.h"
#include "common/FileSizeLimit.h"
#include "common/SheetCells.h"
#include "db/Dataset.h"
#include "reports/XlsxStream.h"
#include "reports/XlsxWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using reports::CellKind;

TEST(XlsxWriterTest, DatasetSheetWithBannerTitlesAndTypedCells)
{
    db::Dataset clients({db::makeField(QStringLiteral("RagioneSociale"), db::FieldType::Text, 80),
                         db::makeField(QStringLiteral("Fido"), db::FieldType::Currency),
                         db::makeField(QStringLiteral("UltimaVisita"), db::FieldType::Date),
                         db::makeField(QStringLiteral("Visite"), db::FieldType::Integer)});
    clients.open();
    // The second row has text starting with "=" and null money and date, to check formula-looking
    // text and empty cells; the third has a leap day and a negative amount.
    const std::vector<std::tuple<QString, QVariant, QVariant, int>> rows = {
        {QStringLiteral("Rossi & Figli Srl"), 1234.5, QDate(2019, 9, 12), 3},
        {QStringLiteral("=1+1 Società"), QVariant(), QVariant(), 0},
        {QStringLiteral("Verdi"), -0.25, QDate(2020, 2, 29), 12},
    };
    for (const auto& [name, fido, visit, count] : rows) {
        clients.append();
        clients.field(QStringLiteral("RagioneSociale")).setValue(name);
        clients.field(QStringLiteral("Fido")).setValue(fido);
        clients.field(QStringLiteral("UltimaVisita")).setValue(visit);
        clients.field(QStringLiteral("Visite")).setValue(count);
        clients.post();
    }

    reports::XlsxSheet sheet;
    sheet.name = QStringLiteral("Clienti: elenco");
    sheet.banner = QStringLiteral("Elenco clienti al 12/09/2019");
    // Only the first column passes the extra values 0 and 40; the 40 shows up as that column's
    // width in the <col> element checked below.
    sheet.columns = {{QStringLiteral("Ragione sociale"), QStringLiteral("RagioneSociale"), CellKind::Text, 0, 40},
                     {QStringLiteral("Fido"), QStringLiteral("Fido"), CellKind::Currency},
                     {QStringLiteral("Ultima visita"), QStringLiteral("UltimaVisita"), CellKind::Date},
                     {QStringLiteral("N. visite"), QStringLiteral("Visite"), CellKind::Integer}};
    // addRows takes cell values from the dataset through the columns' field names.
    sheet.addRows(clients);

    QTemporaryDir dir;
    // The .xls suffix given is replaced, so the written path ends in Clienti.xlsx.
    const reports::XlsxResult result = reports::writeWorkbook(dir.filePath(QStringLiteral("Clienti.xls")), {sheet});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.path.endsWith(QStringLiteral("Clienti.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(result.path));

    const QString xml = reports_test::zipMember(result.path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString styles = reports_test::zipMember(result.path, QStringLiteral("xl/styles.xml"));
    const QString book = reports_test::zipMember(result.path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(reports_test::matchesGolden(QStringLiteral("clienti-sheet1.xml"), xml));
    EXPECT_EQ(xml.count(QStringLiteral("<row ")), 2 + 3);   // banner, titles, three rows
    for (const QString& text : {QStringLiteral("Elenco clienti al 12/09/2019"), QStringLiteral("Ragione sociale"),
                                QStringLiteral("Ultima visita"), QStringLiteral("Rossi &amp; Figli Srl"),
                                QStringLiteral("=1+1 Società")})
        EXPECT_TRUE(xml.contains(QStringLiteral("<is><t>") + text + QStringLiteral("</t></is>"))) << text.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<f>")));   // text that looks like a formula stays text
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>-0.25</v>")));
    // Row 1 is the banner and row 2 the titles, so the first data row is row 3 and its date sits
    // in column C.
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"C3\" s=\"3\"><v>43720</v></c>")));   // 12/09/2019 as a date
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>43890</v>")));                          // 29/02/2020
    // Row 4 is the second data row, whose Fido was null, so it gets no cell element at all.
    EXPECT_FALSE(xml.contains(QStringLiteral("r=\"B4\"")));                             // empty money stays empty
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"40.7109375\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    // The colon in the sheet name is dropped from the workbook's sheet name, since xlsx sheet
    // names cannot contain one.
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Clienti elenco\"")));
}

TEST(XlsxWriterTest, FileNamesAndFailures)
{
    // A suffix already .xlsx stays in any case, .xls is swapped, and any other name gets .xlsx
    // appended, even one with a dot such as "Ordine 12.2019".
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("Listino"), QStringLiteral("Listino.xlsx")},
        {QStringLiteral("Listino.xls"), QStringLiteral("Listino.xlsx")},
        {QStringLiteral("Listino.XLSX"), QStringLiteral("Listino.XLSX")},
        {QStringLiteral("Ordine 12.2019"), QStringLiteral("Ordine 12.2019.xlsx")},
    };
    for (const auto& [given, expected] : names)
        EXPECT_EQ(reports::xlsxFileName(given), expected);

    QTemporaryDir dir;
    // The folder "manca" does not exist in the temporary directory, so writing fails with an error
    // naming the file and the reason.
    const reports::XlsxResult result =
        reports::writeWorkbook(dir.filePath(QStringLiteral("manca/Listino")), {reports::XlsxSheet{}});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Impossibile scrivere il file Excel")));
    EXPECT_TRUE(result.error.endsWith(QStringLiteral(": il file o la cartella non esiste."))) << result.error.toStdString();
}

// A sheet of many rows: the progress climbs to every row of the sheet, and the rows read back whole and
// in order (the rows leave for the file one by one).
TEST(XlsxWriterTest, ManyRowsWithProgress)
{
    reports::XlsxSheet sheet;
    // Columns with no field name; rows are given directly as lists in column order.
    sheet.columns = {{QStringLiteral("Riga"), QString(), CellKind::Integer}, {QStringLiteral("Testo"), QString(), CellKind::Text}};
    const int count = 4500;
    for (int i = 1; i <= count; ++i)
        sheet.rows.push_back({i, QStringLiteral("riga %1").arg(i)});
    std::vector<std::pair<qint64, qint64>> calls;
    QTemporaryDir dir;
    const reports::XlsxResult result = reports::writeWorkbook(dir.filePath(QStringLiteral("Righe")), {sheet},
                                                              [&calls](qint64 written, qint64 total) { calls.emplace_back(written, total); });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_FALSE(calls.empty());
    // The last call reports 4500 of 4500, the calls never go back (the pairs are sorted), and
    // there is more than one, so progress arrives during the writing and not only at the end.
    EXPECT_EQ(calls.back(), std::make_pair(qint64(count), qint64(count)));
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()));
    EXPECT_GT(calls.size(), 1u);

    const QList<QStringList> rows = testing_support::sheetRows(result.path);
    // The title row is at index 0, so data row i sits at index i and the list has count + 1
    // entries.
    ASSERT_EQ(rows.size(), count + 1);
    EXPECT_EQ(rows[0], QStringList({"Riga", "Testo"}));
    EXPECT_EQ(rows[count], QStringList({"4500", "riga 4500"}));
}

// Rows handed over one by one: all of them read back in order; a stream given up (its reading failed)
// leaves no file; a folder that does not exist gives the error and no file.
TEST(XlsxWriterTest, StreamedRows)
{
    reports::XlsxSheet head;
    head.columns = {{QStringLiteral("Riga"), QString(), CellKind::Integer}, {QStringLiteral("Data"), QString(), CellKind::Date}};
    const int count = 5321;
    QTemporaryDir dir;
    {
        reports::XlsxStream stream(dir.filePath(QStringLiteral("Righe.xls")), head);
        for (int i = 1; i <= count; ++i)
            stream.add({i, QDate(2020, 2, 29)});
        int waits = 0;
        // finish writes the workbook and returns the final path, with the .xls suffix again
        // swapped for .xlsx.
        const reports::XlsxResult result = stream.finish([&waits] { ++waits; });
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.path.endsWith(QStringLiteral("Righe.xlsx")));
        EXPECT_EQ(stream.rowsWritten(), count);
        const QList<QStringList> rows = testing_support::sheetRows(result.path);
        ASSERT_EQ(rows.size(), count + 1);
        // Dates read back as the stored serial number, the same 43890 the first test expects for
        // 29/02/2020.
        EXPECT_EQ(rows[1], QStringList({"1", "43890"}));
        EXPECT_EQ(rows[count], QStringList({QString::number(count), "43890"}));
    }
    const QString abandoned = dir.filePath(QStringLiteral("Interrotto.xlsx"));
    {
        // A stream destroyed without finish is given up: none of its added rows reach a file.
        reports::XlsxStream stream(abandoned, head);
        for (int i = 1; i <= count; ++i)
            stream.add({i, QDate(2020, 2, 29)});
    }
    EXPECT_FALSE(QFileInfo::exists(abandoned));

    reports::XlsxStream stream(dir.filePath(QStringLiteral("manca/Righe")), head);
    for (int i = 1; i <= count; ++i)
        stream.add({i, QVariant()});
    // With the folder missing, the error comes back from finish after every row was added.
    const reports::XlsxResult failed = stream.finish();
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Impossibile scrivere il file Excel")));
}

// A disk that fills up while the rows are written (no file may grow past 64 KiB): the workbook library
// itself does not see it; the workbook is refused with the reason, the older file of that name stays
// as it was and nothing of the new one is left.
TEST(XlsxWriterTest, AFullDiskIsAFailureAndKeepsTheOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Righe.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("cartella di lavoro precedente");
    }
    reports::XlsxSheet sheet;
    sheet.columns = {{QStringLiteral("Codice"), {}, CellKind::Text}, {QStringLiteral("Quantità"), {}, CellKind::Number}};
    // Base-36 codes of hashed numbers vary from row to row, and 100 000 such rows make a workbook
    // larger than the 64 KiB limit, so both writes below must fail.
    for (int i = 0; i < 100000; ++i)
        sheet.rows.push_back({QString::number(qHash(i) * 7919u, 36), i * 1.5});
    // Written at once and streamed: the message names the file and why (found before the unfinished file
    // is removed and the disk has room again).
    const auto atOnce = [&]() -> reports::XlsxResult { return reports::writeWorkbook(path, {sheet}); };
    const auto streamed = [&]() -> reports::XlsxResult {
        reports::XlsxStream stream(path, sheet);
        for (const QVariantList& row : sheet.rows)
            stream.add(row);
        return stream.finish();
    };
    // Both ways of writing run under the same limit and must fail with the same message, leaving
    // the old file as the only one in the folder.
    for (const auto& write : {std::function<reports::XlsxResult()>(atOnce), std::function<reports::XlsxResult()>(streamed)}) {
        reports::XlsxResult result;
        {
            // The limit ends at the closing brace, before the old file is read back.
            const testing_support::FileSizeLimit fullDisk(64 * 1024);
            result = write();
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("Impossibile scrivere il file Excel \"%1\": il file ha raggiunto la dimensione massima che il "
                                               "disco ammette.").arg(QDir::toNativeSeparators(path)));
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("cartella di lavoro precedente"));
        // Listing every file, not just Righe*, shows no temporary file of any name was left.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Righe.xlsx")});
    }

    // Without the limit the same sheet writes fully: 100 000 data rows plus the title row make 100
    // 001 row elements.
    const reports::XlsxResult whole = reports::writeWorkbook(path, {sheet});   // room again: written whole
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_EQ(reports_test::zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")).count(QStringLiteral("<row ")), 100001);
}

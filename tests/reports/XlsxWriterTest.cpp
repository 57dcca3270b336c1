#include "ReadBack.h"
#include "db/Dataset.h"
#include "reports/XlsxWriter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using reports::CellKind;

TEST(XlsxWriterTest, DatasetSheetWithBannerTitlesAndTypedCells)
{
    db::Dataset clients({db::makeField(QStringLiteral("RagioneSociale"), db::FieldType::Text, 80),
                         db::makeField(QStringLiteral("Fido"), db::FieldType::Currency),
                         db::makeField(QStringLiteral("UltimaVisita"), db::FieldType::Date),
                         db::makeField(QStringLiteral("Visite"), db::FieldType::Integer)});
    clients.open();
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
    sheet.columns = {{QStringLiteral("Ragione sociale"), QStringLiteral("RagioneSociale"), CellKind::Text, 0, 40},
                     {QStringLiteral("Fido"), QStringLiteral("Fido"), CellKind::Currency},
                     {QStringLiteral("Ultima visita"), QStringLiteral("UltimaVisita"), CellKind::Date},
                     {QStringLiteral("N. visite"), QStringLiteral("Visite"), CellKind::Integer}};
    sheet.addRows(clients);

    QTemporaryDir dir;
    const reports::XlsxResult result = reports::writeWorkbook(dir.filePath(QStringLiteral("Clienti.xls")), {sheet});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.path.endsWith(QStringLiteral("Clienti.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(result.path));

    const QString xml = reports_test::zipMember(result.path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = reports_test::zipMember(result.path, QStringLiteral("xl/sharedStrings.xml"));
    const QString styles = reports_test::zipMember(result.path, QStringLiteral("xl/styles.xml"));
    const QString book = reports_test::zipMember(result.path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(reports_test::matchesGolden(QStringLiteral("clienti-sheet1.xml"), xml));
    EXPECT_EQ(xml.count(QStringLiteral("<row ")), 2 + 3);   // banner, titles, three rows
    for (const QString& text : {QStringLiteral("Elenco clienti al 12/09/2019"), QStringLiteral("Ragione sociale"),
                                QStringLiteral("Ultima visita"), QStringLiteral("Rossi &amp; Figli Srl"),
                                QStringLiteral("=1+1 Società")})
        EXPECT_TRUE(strings.contains(text)) << text.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<f>")));   // text that looks like a formula stays text
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>-0.25</v>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"C3\" s=\"3\"><v>43720</v></c>")));   // 12/09/2019 as a date
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>43890</v>")));                          // 29/02/2020
    EXPECT_FALSE(xml.contains(QStringLiteral("r=\"B4\"")));                             // empty money stays empty
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"40.7109375\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Clienti elenco\"")));
}

TEST(XlsxWriterTest, FileNamesAndFailures)
{
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("Listino"), QStringLiteral("Listino.xlsx")},
        {QStringLiteral("Listino.xls"), QStringLiteral("Listino.xlsx")},
        {QStringLiteral("Listino.XLSX"), QStringLiteral("Listino.XLSX")},
        {QStringLiteral("Ordine 12.2019"), QStringLiteral("Ordine 12.2019.xlsx")},
    };
    for (const auto& [given, expected] : names)
        EXPECT_EQ(reports::xlsxFileName(given), expected);

    QTemporaryDir dir;
    const reports::XlsxResult result =
        reports::writeWorkbook(dir.filePath(QStringLiteral("manca/Listino")), {reports::XlsxSheet{}});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Impossibile scrivere il file Excel")));
    EXPECT_TRUE(result.error.endsWith(QStringLiteral(": il file o la cartella non esiste."))) << result.error.toStdString();
}

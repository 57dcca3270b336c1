/*
 * Tests for the banded report engine. A fixture fills a sales table over three zones and their
 * clients, keeps the totals it expects per zone, per zone and client, and overall, and opens an
 * ordered dataset on it; declare() then builds the same two-group layout on any Report. Each test
 * either writes a PDF and reads its text back, or calls prepare() and inspects the page model
 * through page(i).texts() and items. Together they check the band order, sums, row handlers and
 * regions, page numbers, wrapping, pictures and keep-together groups. They also check that
 * laid-out pages keep their texts when the data change, and that a long list keeps its pages small
 * on the heap.
 */
#include "ReadBack.h"
#include "common/TestDatabase.h"
#include "core/Format.h"
#include "db/Dataset.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator takes over malloc, so glibc's mallinfo2 would not see its blocks;
// the runtime's own counter is asked instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes();   // the address sanitizer's allocator
#else
#include <malloc.h>
#endif

using core::Money;
using reports::Report;
using reports::ValueFormat;

namespace {

// The bytes the program holds on its heap.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    // Bytes currently allocated through the sanitizer's allocator, freed ones excluded.
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks is the total of bytes in blocks handed out and not freed; mallinfo2 reports it as
    // size_t, so it does not overflow past 2 GiB as the older int-based mallinfo would.
    return mallinfo2().uordblks;
#endif
}

// Sales by zone and client: more rows than one page holds; a client name recurs in the next zone, so
// the inner group must break with the outer one even where its own value does not change.
class BandedReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t->execScript(QStringLiteral(
            "CREATE TABLE Vendite (Id INTEGER PRIMARY KEY AUTOINCREMENT, Zona TEXT, Cliente TEXT, Articolo TEXT,"
            " Importo CURRENCY)"));
        // With ORDER BY Zona, Cliente, Centro's last client Verdi is followed directly by Nord's
        // first client Verdi, so the Cliente value stays the same across the zone change.
        const std::vector<std::pair<QString, QStringList>> zones = {
            {QStringLiteral("Centro"), {QStringLiteral("Bianchi"), QStringLiteral("Rossi"), QStringLiteral("Verdi")}},
            {QStringLiteral("Nord"), {QStringLiteral("Verdi"), QStringLiteral("Zanetti")}},
            {QStringLiteral("Sud"), {QStringLiteral("Bianchi"), QStringLiteral("Neri"), QStringLiteral("Rossi")}},
        };
        int n = 0;
        for (const auto& [zone, clients] : zones) {
            for (const QString& client : clients) {
                // Eight clients of seven rows each give 56 rows; n runs 0 to 55 across all zones
                // and numbers the articles Art-000 to Art-055.
                for (int row = 0; row < 7; ++row, ++n) {
                    // n = 0 gives 10000000 units and n = 55 gives 10000000 + 55 × 123457 =
                    // 16790135, so every amount is distinct.
                    const Money amount = Money::fromUnits(10000000 + n * 123457);   // 1.000,00 and up, odd cents
                    // Only Nord has this: row 3 of Verdi (n = 24) and of Zanetti (n = 31), so
                    // Art-024 and Art-031 are never written.
                    const QString article = (zone == QStringLiteral("Nord") && row == 3)
                                                ? QStringLiteral("RIGA-NASCOSTA")
                                                : QStringLiteral("Art-%1").arg(n, 3, 10, QLatin1Char('0'));
                    t->exec(QStringLiteral("INSERT INTO Vendite (Zona, Cliente, Articolo, Importo) VALUES (?, ?, ?, ?)"),
                            {zone, client, article, amount.toDb()});
                    // Totals add every row, hidden ones included, because the report's sums are
                    // expected to count rows whose detail band is not printed.
                    zoneTotal[zone] += amount;
                    // The zone is part of the key so that Verdi of Centro and Verdi of Nord stay
                    // separate; the map's alphabetical order of these keys is the same as the
                    // query's order by zone and client, which the first test relies on.
                    clientTotal[zone + QLatin1Char('/') + client] += amount;
                    grandTotal += amount;
                }
            }
        }
        // Id as the last sort key keeps rows within a client in insertion order, so the first
        // detail row printed is Art-000.
        data.setQuery(QStringLiteral("SELECT Zona, Cliente, Articolo, Importo FROM Vendite ORDER BY Zona, Cliente, Id"));
        data.open();
    }

    // The layout a window would declare: two groups with sums, a row handler, page n of N.
    void declare(Report& r)
    {
        r.setData(&data);
        // Width between the page margins; the amount columns start at w - 120 so their right edge
        // meets the right margin.
        const qreal w = r.contentWidth();
        r.title.height = 40;
        r.title.label(QStringLiteral("Titolo"), {0, 0, w, 24}, QStringLiteral("Vendite per zona")).bold().pointSize(14);
        r.pageHeader.height = 18;
        r.pageHeader.label({}, {0, 0, 200, 16}, QStringLiteral("Articolo")).bold();
        r.pageHeader.label({}, {w - 120, 0, 120, 16}, QStringLiteral("Importo")).bold().align(Qt::AlignRight);
        r.pageHeader.line({0, 17, w, 0});

        // Added before the client group, so it is the outer break and groups()[0].
        reports::Group& zone = r.addGroup(QStringLiteral("Zona"), 20, 22);
        zone.header.label({}, {0, 2, 40, 16}, QStringLiteral("Zona :")).bold();
        zone.header.field({}, {42, 2, 200, 16}, QStringLiteral("Zona")).bold();
        zone.footer.label({}, {0, 2, 80, 16}, QStringLiteral("Totale zona"));
        zone.footer.field({}, {82, 2, 150, 16}, QStringLiteral("Zona"));
        // Named sums can be read back with r.sum() after prepare, as SommaTotale is below.
        zone.footer.sum(QStringLiteral("SommaZona"), {w - 120, 2, 120, 16}, QStringLiteral("Importo"));

        // The inner group, groups()[1], which the keep-together test switches on.
        reports::Group& client = r.addGroup(QStringLiteral("Cliente"), 18, 18);
        client.header.field({}, {10, 0, 200, 16}, QStringLiteral("Cliente")).bold();
        client.footer.label({}, {10, 0, 90, 16}, QStringLiteral("Totale cliente"));
        client.footer.field({}, {102, 0, 150, 16}, QStringLiteral("Cliente"));
        client.footer.sum(QStringLiteral("SommaCliente"), {w - 120, 0, 120, 16}, QStringLiteral("Importo"));

        r.detail.height = 20;
        r.detail.field(QStringLiteral("Articolo"), {20, 0, 200, 16}, QStringLiteral("Articolo"));
        r.detail.field(QStringLiteral("Importo"), {w - 120, 0, 120, 16}, QStringLiteral("Importo"),
                       ValueFormat::currency()).align(Qt::AlignRight);
        // Runs before each detail row and sets visible on every row, both ways; if it only cleared
        // the flag, every row after the first hidden one would stay hidden.
        r.detail.beforePrint = [&r, this] {
            r.detail.visible = data.field(QStringLiteral("Articolo")).asString() != QStringLiteral("RIGA-NASCOSTA");
        };

        r.summary.height = 24;
        r.summary.label({}, {0, 4, 120, 16}, QStringLiteral("Totale generale")).bold();
        r.summary.sum(QStringLiteral("SommaTotale"), {w - 120, 4, 120, 16}, QStringLiteral("Importo")).bold();

        r.pageFooter.height = 20;
        // Prints "Pagina n di N", which the tests look for on each page.
        r.pageFooter.pageNumber({0, 4, w, 14});
    }

    // Declared before data, so the database exists when data is constructed on t.db().
    testing_support::TestDatabase t;
    db::Dataset data{t.db()};
    std::map<QString, Money> zoneTotal;
    std::map<QString, Money> clientTotal;
    Money grandTotal;
    // Removed with the fixture, so the PDFs written by each test go away.
    QTemporaryDir dir;
};

} // namespace

TEST_F(BandedReportTest, GroupsSumsHiddenRowsAndPageNumbersReachThePdf)
{
    Report r(QStringLiteral("Vendite"));
    declare(r);
    // A position other than the first record, so a writer that left the cursor at the start or the
    // end would fail the check below.
    data.moveTo(5);
    const QString path = dir.filePath(QStringLiteral("vendite.pdf"));
    ASSERT_TRUE(reports::writePdf(r, path).ok);
    EXPECT_EQ(data.recNo(), 5);   // the cursor is put back

    // 56 rows with their zone and client bands, title, summary and page bands take three portrait
    // pages.
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(reports_test::pdfPageCount(path), 3);
    const QString text = reports_test::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Vendite per zona")));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 di 3").arg(page))) << page;
    EXPECT_FALSE(text.contains(QStringLiteral("RIGA-NASCOSTA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Art-000")));

    // Every group closes with its own sum (the hidden row counts: its data are there), in order.
    qsizetype from = 0;
    // Map order matches print order, and each search starts where the previous footer was found,
    // so the client footers must appear in exactly this order; the zone header must come before
    // its clients' footers.
    for (const auto& [key, total] : clientTotal) {
        const QString zone = key.section(u'/', 0, 0);
        const QString client = key.section(u'/', 1, 1);
        const qsizetype header = text.indexOf(QStringLiteral("Zona : ") + zone);
        const qsizetype line = text.indexOf(QStringLiteral("Totale cliente %1 %2").arg(client, core::fmt::currency(total)), from);
        ASSERT_GE(line, 0) << key.toStdString();
        EXPECT_GT(line, header);
        from = line;
    }
    for (const auto& [zone, total] : zoneTotal) {
        EXPECT_TRUE(text.contains(QStringLiteral("Totale zona %1 %2").arg(zone, core::fmt::currency(total))))
            << zone.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Totale generale ") + core::fmt::currency(grandTotal)));
    // Verdi closes once in Centro and once in Nord: the inner group broke at the zone change
    // though its own value did not change.
    EXPECT_EQ(text.count(QStringLiteral("Totale cliente Verdi")), 2);
}

TEST_F(BandedReportTest, PageModelHoldsTheBandsInPrintOrder)
{
    Report r;
    declare(r);
    // Lays out the pages without writing any output, so the model can be read directly.
    r.prepare();
    const QStringList first = r.page(0).texts();
    ASSERT_GE(first.size(), 6);
    // Title, the two page header labels, the zone header label and field, then the first client
    // header, in print order.
    EXPECT_EQ(first.mid(0, 6), (QStringList{QStringLiteral("Vendite per zona"), QStringLiteral("Articolo"),
                                            QStringLiteral("Importo"), QStringLiteral("Zona :"),
                                            QStringLiteral("Centro"), QStringLiteral("Bianchi")}));
    // The page header opens every later page; the summary comes last, before the page footer.
    const QStringList last = r.page(r.pageCount() - 1).texts();
    // The title is only on the first page, so the last page starts with the page header.
    EXPECT_EQ(last.mid(0, 2), (QStringList{QStringLiteral("Articolo"), QStringLiteral("Importo")}));
    // The summary's label and sum, then the page footer, are the last three texts of the report.
    EXPECT_EQ(last.mid(last.size() - 3),
              (QStringList{QStringLiteral("Totale generale"), core::fmt::currency(grandTotal), QStringLiteral("Pagina 3 di 3")}));
    // The whole model, page by page, against its reviewed reference.
    QString model;
    for (int i = 0; i < r.pageCount(); ++i)
        model += QStringLiteral("--- pagina %1\n").arg(i + 1) + r.page(i).texts().join(u'\n') + u'\n';
    EXPECT_TRUE(reports_test::matchesGolden(QStringLiteral("vendite-per-zona.txt"), model));
    // Computing again starts the sums afresh.
    r.prepare();
    // A second prepare must not add onto the first one's sums: the total is still the single grand
    // total, not twice it.
    EXPECT_EQ(r.sum(QStringLiteral("SommaTotale")), grandTotal);
}

// Pages laid out stay as they were when the report's data change afterwards (read again with other
// values, sorted, filtered, edited, closed or destroyed): they take the texts of their rows first.
TEST_F(BandedReportTest, PagesStayAsLaidOutWhenTheDataChange)
{
    // Joins the texts of all pages into one list, so a change to any page is caught.
    const auto allTexts = [](const Report& r) -> QStringList {
        QStringList texts;
        for (int i = 0; i < r.pageCount(); ++i)
            texts << r.page(i).texts();
        return texts;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"sorted", [&] { data.setSort({QStringLiteral("Importo DESC")}); }},
        {"filtered", [&] { data.setFilter([](db::Dataset& d) { return d.field(QStringLiteral("Zona")).asString() == QStringLiteral("Sud"); }); }},
        {"closed", [&] { data.close(); }},
        {"read again", [&] {
             // This change stays in the table after the reset below, so it is listed last: earlier
             // entries must still see the original rows.
             t->exec(QStringLiteral("UPDATE Vendite SET Importo = 1, Articolo = 'Altro'"));
             data.requery();
         }},
    };
    // Each change is undone before the next: the dataset is closed, unsorted, unfiltered and
    // reopened, so every report is laid out from the same rows.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        data.close();
        data.setSort({});
        data.setFilter(nullptr);
        data.open();
        Report r;
        declare(r);
        r.prepare();
        const QStringList before = allTexts(r);
        ASSERT_TRUE(before.contains(QStringLiteral("Art-000")));
        change();
        // Compared after the change, against the texts taken right after prepare.
        EXPECT_EQ(allTexts(r), before);
    }

    // Held in a unique_ptr so it can be destroyed while the report still holds its pages.
    auto rows = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{db::makeField(QStringLiteral("Nome"), db::FieldType::Text)});
    rows->open();
    rows->appendRows({{QStringLiteral("Bianchi")}, {QStringLiteral("Rossi")}});
    Report r;
    r.setData(rows.get());
    r.detail.height = 16;
    r.detail.field({}, {0, 0, 200, 16}, QStringLiteral("Nome"));
    r.prepare();
    rows->first();
    // The row is edited and changed but not yet posted; the page must keep the value it was laid
    // out with.
    ASSERT_TRUE(rows->edit());
    rows->field(QStringLiteral("Nome")).setValue(QStringLiteral("Verdi"));
    EXPECT_EQ(r.page(0).texts(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));   // edited
    ASSERT_TRUE(rows->post());
    // The dataset is gone; reading the page after this must still give the old texts.
    rows.reset();
    EXPECT_EQ(r.page(0).texts(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));   // saved, then destroyed

    // A record added or removed, in a list as it came and in a sorted one.
    const std::vector<std::pair<const char*, std::function<void(db::Dataset&)>>> records = {
        {"added", [](db::Dataset& d) {
             // In the sorted list "Abate" comes first and would push every name down if the page
             // still read the rows.
             d.append();
             d.field(QStringLiteral("Nome")).setValue(QStringLiteral("Abate"));
             ASSERT_TRUE(d.post());
         }},
        {"removed", [](db::Dataset& d) {
             // In the unsorted list this removes Rossi, in the sorted one Bianchi.
             d.first();
             ASSERT_TRUE(d.remove());
         }},
    };
    // Each change is tried on a list in its order of arrival and on a sorted one, with a fresh
    // dataset and report each time.
    for (const bool sorted : {false, true}) {
        for (const auto& [what, change] : records) {
            SCOPED_TRACE(std::string(what) + (sorted ? ", sorted" : ""));
            db::Dataset names({db::makeField(QStringLiteral("Nome"), db::FieldType::Text)});
            names.open();
            names.appendRows({{QStringLiteral("Rossi")}, {QStringLiteral("Bianchi")}});
            if (sorted)
                names.setSort({QStringLiteral("Nome")});
            Report list;
            list.setData(&names);
            list.detail.height = 16;
            list.detail.field({}, {0, 0, 200, 16}, QStringLiteral("Nome"));
            list.prepare();
            const QStringList before = list.page(0).texts();
            change(names);
            EXPECT_EQ(list.page(0).texts(), before);
        }
    }
}

TEST_F(BandedReportTest, LandscapeGivesALandscapePage)
{
    Report r(QStringLiteral("Vendite"), QPageLayout::Landscape);
    declare(r);
    // A4 landscape is 842 points wide; the left and right margins together take 56 of them.
    EXPECT_NEAR(r.contentWidth(), 842 - 56, 1);
    const QString path = dir.filePath(QStringLiteral("orizzontale.pdf"));
    ASSERT_TRUE(reports::writePdf(r, path).ok);
    const QSizeF size = reports_test::pdfPageSize(path);
    EXPECT_EQ(qRound(size.width()), 842);
    EXPECT_EQ(qRound(size.height()), 595);
    // A landscape page is 595 points high, so the 56 rows need more than the three portrait pages.
    EXPECT_GT(r.pageCount(), 3);   // shorter pages hold fewer rows
}

TEST(ReportElementsTest, HandlersTextsRegionsWrappingAndPictures)
{
    QTemporaryDir dir;
    // A logo written by hand (saving through QImage would load every image plugin).
    const QString logo = dir.filePath(QStringLiteral("logo.ppm"));
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A plain-text PPM image of 2 by 1 pixels with a maximum of 255; both pixels are (0, 0, 128),
    // the colour checked in the drawn page.
    file.write("P3\n2 1\n255\n0 0 128 0 0 128\n");
    file.close();

    // A single-row dataset, read by the title field through its own dataset instead of the
    // report's rows.
    db::Dataset header({db::makeField(QStringLiteral("Ditta"), db::FieldType::Text)});
    header.open();
    header.append();
    header.field(QStringLiteral("Ditta")).setValue(QStringLiteral("Mandante Spa"));
    header.post();
    db::Dataset rows({db::makeField(QStringLiteral("Descr"), db::FieldType::Text),
                      db::makeField(QStringLiteral("PrzUn"), db::FieldType::Currency)});
    rows.open();
    // Six copies joined and trimmed, far wider than the 150-point description column, so it must
    // wrap.
    const QString longText = QStringLiteral("Descrizione lunga che va a capo ").repeated(6).trimmed();
    // The middle row has a zero price, so the detail handler shows "Omaggio" instead of its price.
    for (const auto& [text, price] : {std::pair{QStringLiteral("Vite"), 1.5}, std::pair{longText, 0.0},
                                      std::pair{QStringLiteral("Dado"), 2.0}}) {
        rows.append();
        rows.field(QStringLiteral("Descr")).setValue(text);
        rows.field(QStringLiteral("PrzUn")).setValue(price);
        rows.post();
    }

    Report r(QStringLiteral("Elementi"));
    r.setData(&rows);
    r.title.height = 40;
    r.title.picture(QStringLiteral("LogoDitta"), {0, 0, 80, 40});
    r.title.picture(QStringLiteral("LogoAgente"), {100, 0, 80, 40});
    // This field reads the header dataset instead of the report's data.
    r.title.field({}, {200, 0, 200, 16}, QStringLiteral("Ditta")).dataset = &header;   // another pipeline
    // The label belongs to Region_Preventivo, which the report handler hides, so its text never
    // reaches the page.
    r.title.label(QStringLiteral("Banner"), {200, 20, 200, 16}, QStringLiteral("P R E V E N T I V O")).inRegion(
        QStringLiteral("Region_Preventivo"));
    r.detail.height = 14;
    r.detail.field(QStringLiteral("Descr"), {0, 0, 150, 14}, QStringLiteral("Descr")).wrap();
    // Three decimals: 1.5 prints as "€ 1,500".
    r.detail.field(QStringLiteral("Prezzo"), {200, 0, 100, 14}, QStringLiteral("PrzUn"), ValueFormat::currency(3));
    r.detail.label(QStringLiteral("Omaggio"), {320, 0, 60, 14}, QStringLiteral("Omaggio"));
    // Runs before the report is laid out: it sets both picture paths, one to a file never written,
    // and hides the region.
    r.beforePrint = [&] {
        r.element(QStringLiteral("LogoDitta")).picturePath = logo;
        r.element(QStringLiteral("LogoAgente")).picturePath = dir.filePath(QStringLiteral("manca.png"));
        r.setRegionVisible(QStringLiteral("Region_Preventivo"), false);
    };
    // For each row it shows exactly one of the price and the "Omaggio" label, depending on whether
    // the price is zero.
    r.detail.beforePrint = [&] {
        const bool free = rows.field(QStringLiteral("PrzUn")).asMoney().isZero();
        r.element(QStringLiteral("Omaggio")).visible = free;
        r.element(QStringLiteral("Prezzo")).visible = !free;
    };
    // An unknown element name throws instead of giving a default element.
    EXPECT_THROW(r.element(QStringLiteral("Manca")), std::out_of_range);

    r.prepare();
    const reports::Page page = r.page(0);
    // Pictures give no text and the hidden banner is missing; the zero-price row has "Omaggio" in
    // place of its price.
    EXPECT_EQ(page.texts(), (QStringList{QStringLiteral("Mandante Spa"), QStringLiteral("Vite"), QStringLiteral("€ 1,500"),
                                         longText, QStringLiteral("Omaggio"), QStringLiteral("Dado"),
                                         QStringLiteral("€ 2,000")}));
    // The wrapped description makes its row taller: the next row starts below all of its lines.
    auto placed = [&](const QString& text) {
        for (const reports::PageItem& item : page.items) {
            if (item.text == text)
                return item.rect;
        }
        return QRectF();
    };
    // More than two lines of the 14-point band height, so the band grew with the wrapped text.
    EXPECT_GT(placed(longText).height(), 14 * 2);
    EXPECT_GE(placed(QStringLiteral("Dado")).top(), placed(longText).bottom());
    // The logo that exists is placed and drawn; the missing one is placed and draws nothing. (Checked on
    // an image: a PDF with a picture loads every image plugin, which the leak checker cannot follow.)
    QImage drawn(595, 842, QImage::Format_RGB32);
    drawn.setDotsPerMeterX(qRound(72 / 0.0254));
    drawn.setDotsPerMeterY(qRound(72 / 0.0254));
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        r.paintPage(painter, 0);
    }
    // Items are placed inside the margins, so the picture positions are offset by them.
    const int left = int(r.margins().left());
    const int y = int(r.margins().top());
    // x = left + 20 falls inside LogoDitta (0 to 80) and left + 120 inside LogoAgente (100 to
    // 180).
    EXPECT_EQ(drawn.pixelColor(left + 20, y + 10), QColor(0, 0, 128));    // "LogoDitta"
    EXPECT_EQ(drawn.pixelColor(left + 120, y + 10), QColor(Qt::white));   // "LogoAgente": nothing
}

TEST(ReportElementsTest, WrappedFieldsInATallBandKeepTheirOwnPlace)
{
    db::Dataset rows({db::makeField(QStringLiteral("A"), db::FieldType::Text), db::makeField(QStringLiteral("B"), db::FieldType::Text)});
    rows.open();
    rows.append();
    rows.field(QStringLiteral("A")).setValue(QStringLiteral("Via Roma 1"));
    rows.field(QStringLiteral("B")).setValue(QStringLiteral("info@rossi.it"));
    rows.post();
    Report r(QStringLiteral("Scheda"));
    r.setData(&rows);
    // A band taller than its fields: wrapping must not move B from its own place at y = 20.
    r.detail.height = 120;
    r.detail.field(QStringLiteral("A"), {0, 0, 200, 16}, QStringLiteral("A")).wrap();
    r.detail.field(QStringLiteral("B"), {0, 20, 200, 16}, QStringLiteral("B")).wrap();
    r.prepare();
    QRectF a;
    QRectF b;
    for (const reports::PageItem& item : r.page(0).items) {
        if (item.text == QStringLiteral("Via Roma 1"))
            a = item.rect;
        if (item.text == QStringLiteral("info@rossi.it"))
            b = item.rect;
    }
    // A short text that fits in one line stays one line high, so it does not reach B at y = 20.
    EXPECT_FALSE(a.intersects(b));
    EXPECT_LE(a.height(), 20);
}

// A group kept together starts on the next page when it does not fit in the rest of this one: every
// client then opens and closes on the same page, which the plain layout does not do.
TEST_F(BandedReportTest, AGroupKeptTogetherIsNotSplitAcrossPages)
{
    const QStringList clients{QStringLiteral("Bianchi"), QStringLiteral("Neri"), QStringLiteral("Rossi"), QStringLiteral("Verdi"),
                              QStringLiteral("Zanetti")};
    // Pages on which a client opens without closing, or closes having opened on an earlier page.
    const auto splitPages = [&clients](Report& r) {
        // A client page shows its name twice, in its header and its footer, with one footer; a
        // page is balanced when names = 2 × footers. A page with Bianchi opened and closed plus
        // Rossi only opened has names 3 and footers 1, so 3 - 1 = 2 ≠ 1 and it counts as split.
        int split = 0;
        for (int page = 0; page < r.pageCount(); ++page) {
            const QStringList texts = r.page(page).texts();
            int names = 0;
            for (const QString& text : texts)
                names += clients.contains(text) ? 1 : 0;
            const int footers = int(texts.count(QStringLiteral("Totale cliente")));
            split += names - footers != footers ? 1 : 0;
        }
        return split;
    };
    Report plain;
    declare(plain);
    plain.prepare();
    // The plain layout has at least one client crossing a page break, so the kept layout below is
    // tested against a real split.
    EXPECT_GT(splitPages(plain), 0);

    Report kept;
    declare(kept);
    // groups()[1] is the client group, the second one added by declare().
    kept.groups()[1].keepTogether = true;
    // The cursor is moved first, to check that prepare puts it back.
    data.moveTo(4);
    kept.prepare();
    EXPECT_EQ(splitPages(kept), 0);
    EXPECT_EQ(data.recNo(), 4);
    // Moving whole groups to later pages leaves the sums unchanged.
    EXPECT_EQ(kept.sum(QStringLiteral("SommaTotale")), grandTotal);
    // Moved groups leave space at the bottom of pages, so the kept layout needs at least as many
    // pages.
    EXPECT_GE(kept.pageCount(), plain.pageCount());
}

// A list of thousands of lines keeps each page as the bands placed on it, a few dozen bytes a line
// instead of every item of every page, and makes a page's items when it is painted, printed or saved,
// as it was laid out: the client sums that break on change, the running total and "Pagina n di N".
TEST(LongListTest, KeepsItsPagesSmallAndMakesThemAsLaidOut)
{
    // 120 clients of 50 lines give 6000 lines.
    constexpr int kClients = 120;
    constexpr int kLines = 50;
    db::Dataset rows({db::makeField(QStringLiteral("Cliente"), db::FieldType::Text), db::makeField(QStringLiteral("Articolo"), db::FieldType::Text),
                      db::makeField(QStringLiteral("Descrizione"), db::FieldType::Text), db::makeField(QStringLiteral("Qta"), db::FieldType::Double),
                      db::makeField(QStringLiteral("Importo"), db::FieldType::Currency)});
    std::vector<std::vector<QVariant>> values;
    std::map<QString, Money> clientTotal;
    Money grandTotal;
    for (int c = 0; c < kClients; ++c) {
        // Zero-padded numbers make the clients' alphabetical order, used by the map below, the
        // same as the order they were added in.
        const QString client = QStringLiteral("Cliente %1 Srl").arg(c, 3, 10, QLatin1Char('0'));
        for (int l = 0; l < kLines; ++l) {
            // c = 0, l = 0 gives 5000 units; the last line, c = 119, l = 49, gives 5999 × 12347 +
            // 5000 = 74074653.
            const Money amount = Money::fromUnits(qint64(c * kLines + l) * 12347 + 5000);
            // Every seventh line has a description long enough to wrap in its 200-point column.
            const QString description = l % 7 == 0 ? QStringLiteral("Confezione regalo in cartone con nastro e biglietto d'auguri")
                                                    : QStringLiteral("Articolo %1").arg(l % 5);
            values.push_back({client, QStringLiteral("A-%1").arg(l, 4, 10, QLatin1Char('0')), description, double(l % 9) + 0.5, amount.toDb()});
            clientTotal[client] += amount;
            grandTotal += amount;
        }
    }
    rows.open();
    rows.appendRows(std::move(values));

    Report r(QStringLiteral("Elenco lungo"));
    r.setData(&rows);
    const qreal w = r.contentWidth();
    r.title.height = 24;
    r.title.label({}, {0, 0, w, 20}, QStringLiteral("Vendite per cliente")).bold().pointSize(12);
    r.pageHeader.height = 16;
    r.pageHeader.label({}, {0, 0, 80, 14}, QStringLiteral("Articolo")).bold();
    r.pageHeader.label({}, {w - 200, 0, 100, 14}, QStringLiteral("Importo")).bold().align(Qt::AlignRight | Qt::AlignVCenter);
    r.pageHeader.label({}, {w - 100, 0, 100, 14}, QStringLiteral("Progressivo")).bold().align(Qt::AlignRight | Qt::AlignVCenter);
    reports::Group& client = r.addGroup(QStringLiteral("Cliente"), 18, 18);
    client.header.field({}, {0, 2, 300, 14}, QStringLiteral("Cliente")).bold();
    client.footer.label({}, {0, 2, 100, 14}, QStringLiteral("Totale cliente"));
    client.footer.sum({}, {w - 200, 2, 100, 14}, QStringLiteral("Importo"));
    r.detail.height = 14;
    r.detail.field({}, {0, 0, 60, 14}, QStringLiteral("Articolo"));
    r.detail.field({}, {62, 0, 200, 14}, QStringLiteral("Descrizione")).wrap();
    r.detail.field({}, {270, 0, 50, 14}, QStringLiteral("Qta"), ValueFormat::number(1)).align(Qt::AlignRight | Qt::AlignVCenter);
    r.detail.field({}, {w - 200, 0, 100, 14}, QStringLiteral("Importo"), ValueFormat::currency()).align(Qt::AlignRight | Qt::AlignVCenter);
    r.detail.sum({}, {w - 100, 0, 100, 14}, QStringLiteral("Importo"));   // the running total
    r.summary.height = 20;
    r.summary.label({}, {0, 4, 120, 14}, QStringLiteral("Totale generale")).bold();
    r.summary.sum({}, {w - 200, 4, 100, 14}, QStringLiteral("Importo")).bold();
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14});

    // Heap growth across prepare only, the rows having been added before.
    const size_t before = heapInUse();
    r.prepare();
    const size_t held = heapInUse() - before;
    // On average under 300 bytes a line, that is under 1,800,000 bytes for the 6000 lines.
    EXPECT_LT(held / (kClients * kLines), 300u) << held << " bytes for the pages of " << kClients * kLines << " lines";

    const int pages = r.pageCount();
    ASSERT_GT(pages, 100);
    QStringList texts;
    for (int i = 0; i < pages; ++i) {
        const QStringList page = r.page(i).texts();
        // The page footer is the last text of each page and numbers it against the final page
        // count.
        EXPECT_EQ(page.back(), QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pages));
        texts << page;
    }
    QStringList footers;   // each client's sum, in the order the clients close
    // The text right after each "Totale cliente" label is that client's sum; i + 1 stays inside
    // the list.
    for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
        if (texts.at(i) == QStringLiteral("Totale cliente"))
            footers << texts.at(i + 1);
    }
    QStringList sums;
    for (const auto& [name, total] : clientTotal)
        sums << core::fmt::currency(total);
    EXPECT_EQ(footers, sums);
    // The last line's running total, its client's sum, the summary and the last page's number.
    const QStringList last = r.page(pages - 1).texts();
    ASSERT_GE(last.size(), 6);
    // The last detail row's running total equals the grand total, then its client's footer, the
    // summary and the page number.
    EXPECT_EQ(last.mid(last.size() - 6),
              (QStringList{core::fmt::currency(grandTotal), QStringLiteral("Totale cliente"), sums.back(), QStringLiteral("Totale generale"),
                           core::fmt::currency(grandTotal), QStringLiteral("Pagina %1 di %1").arg(pages)}));

    // Painted, printed and saved as they stand.
    QImage image(595, 842, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        r.paintPage(painter, pages / 2);
    }
    // Counts dark pixels on a middle page; more than 2000 shows that the text of its items was
    // drawn.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 2000);
    QTemporaryDir dir;
    // The same pass is given to the PDF writer and the printer, and each result must have the page
    // count prepared above.
    const reports::OutputPass asLaidOut{true, {}};
    const QString path = dir.filePath(QStringLiteral("elenco.pdf"));
    ASSERT_TRUE(reports::writePdf(r, path, asLaidOut).ok);
    EXPECT_EQ(reports_test::pdfPageCount(path), pages);
    const QString pdf = reports_test::pdfText(path);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Totale generale ") + core::fmt::currency(grandTotal)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Totale cliente ") + core::fmt::currency(clientTotal.begin()->second)));
    // With PdfFormat and a file name the printer writes a PDF file, so the print path can be read
    // back with the same helpers.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("stampa.pdf")));
    ASSERT_TRUE(reports::printOn(r, printer, QStringLiteral("Stampante di prova"), asLaidOut).printed);
    EXPECT_EQ(reports_test::pdfPageCount(printer.outputFileName()), pages);
    EXPECT_TRUE(reports_test::pdfText(printer.outputFileName()).contains(QStringLiteral("Pagina %1 di %1").arg(pages)));
}

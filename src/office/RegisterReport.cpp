/*
 * Declares the expiry-schedule report over a dataset: a title, a client header, break groups for
 * date, binder and dossier, an entry header with its data and column headings, one detail line per
 * document, and a page-number footer. The detail fields use the same x offsets as the entry's
 * headings, so each value sits under its heading. A string shared by two callbacks is cleared at
 * each entry header and updated at each detail line, which hides a description equal to the one
 * printed just above it.
 */
#include "office/RegisterReport.h"

#include "db/Dataset.h"
#include "reports/Report.h"

#include <memory>

namespace office {

namespace {

using reports::ValueFormat;

constexpr qreal kRow = 16;

} // namespace

void declareExpiryReport(reports::Report& r, db::Dataset& data)
{
    r.setDocumentName(QStringLiteral("Scadenzario Documenti"));
    r.setData(&data);
    const qreal w = r.contentWidth();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    r.title.height = 30;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 22}, QStringLiteral("Scadenzario Documenti")).bold().pointSize(13);

    reports::Group& client = r.addGroup(QStringLiteral("RagioneSociale"), kRow + 10, 6);
    client.header.field(QStringLiteral("RagioneSociale"), {0, 4, w, kRow}, QStringLiteral("RagioneSociale")).bold().pointSize(11);
    client.header.line({0, kRow + 6, w, 0});
    // These three groups declare no content and zero sizes; they break the data by registration
    // date, binder and dossier, so the entry group below restarts whenever any of them changes.
    r.addGroup(QStringLiteral("DataReg"), 0, 0);
    r.addGroup(QStringLiteral("FaldDoc"), 0, 0);
    r.addGroup(QStringLiteral("PratDoc"), 0, 0);

    // The entry: its data, then the headings of its documents.
    reports::Group& entry = r.addGroup(QStringLiteral("RifDoc"), 2 * kRow + 8, 6);
    // Four equal quarters: with w = 500 the blocks start at 0, 125, 250 and 375, each a 62-wide
    // bold label and then a field 125 - 66 = 59 wide, leaving 4 between blocks.
    const qreal x[] = {0, w * 0.25, w * 0.5, w * 0.75};
    const struct {
        const char* label;
        const char* field;
        ValueFormat format;
    } items[] = {{"Data Reg.:", "DataReg", ValueFormat::date()},
                 {"Faldone :", "FaldDoc", ValueFormat::plain()},
                 {"Pratica :", "PratDoc", ValueFormat::plain()},
                 {"Rif. N° :", "RifDoc", ValueFormat::plain()}};
    for (int i = 0; i < 4; ++i) {
        entry.header.label({}, {x[i], 4, 62, kRow}, QString::fromUtf8(items[i].label)).bold().align(left);
        entry.header.field(QString::fromUtf8(items[i].field), {x[i] + 62, 4, w * 0.25 - 66, kRow},
                           QString::fromUtf8(items[i].field), items[i].format)
            .align(left);
    }
    // With w = 500 the columns start at 0, 275, 380 and 440; each heading is 4 narrower than its
    // column, and the last one runs to the right edge (500 - 440 - 4 = 56).
    const qreal columns[] = {0, w * 0.55, w * 0.76, w * 0.88};
    const char* headings[] = {"Documento", "Tipo Documento", "Inizio Effic.", "Fine Effic."};
    for (int i = 0; i < 4; ++i)
        entry.header.label({}, {columns[i], kRow + 6, (i < 3 ? columns[i + 1] : w) - columns[i] - 4, kRow},
                           QString::fromUtf8(headings[i]))
            .bold()
            .pointSize(8)
            .align(left);

    r.detail.height = kRow;
    r.detail.field(QStringLiteral("DesDoc"), {columns[0], 0, columns[1] - 4, kRow}, QStringLiteral("DesDoc")).wrap();
    r.detail.field(QStringLiteral("TipoDoc"), {columns[1], 0, columns[2] - columns[1] - 4, kRow}, QStringLiteral("TipoDoc"));
    r.detail.field(QStringLiteral("DtInEf"), {columns[2], 0, columns[3] - columns[2] - 4, kRow}, QStringLiteral("DtInEf"),
                   ValueFormat::date());
    r.detail.field(QStringLiteral("DtFnEf"), {columns[3], 0, w - columns[3], kRow}, QStringLiteral("DtFnEf"), ValueFormat::date());

    // A description equal to the one above it, in the same entry, prints once.
    auto previous = std::make_shared<QString>();
    // Clearing at each entry header means the first document of every entry shows its description.
    entry.header.beforePrint = [previous] { previous->clear(); };
    r.detail.beforePrint = [&r, &data, previous] {
        const QString description = data.field(QStringLiteral("DesDoc")).asString();
        r.element(QStringLiteral("DesDoc")).visible = description != *previous;
        *previous = description;
    };
    for (reports::Group& g : r.groups())
        g.keepTogether = true;

    r.pageFooter.height = kRow + 2;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace office

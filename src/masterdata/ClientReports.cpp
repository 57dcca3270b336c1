/*
 * Declares and feeds the client window's six reports: the client card, the principals one client
 * ordered from, the full and compact client lists, the year comparison and the last-order list.
 * The constructor binds each report to its dataset and lays out its bands once. Titles and
 * parameters that change later are applied in each report's beforePrint hook, so the title setters
 * must run before printing. The card reads the current client record directly, and its detail
 * lines from an in-memory dataset refilled on each print. The compact list shares Qry_Ele_Cli with
 * the full list.
 */
#include "masterdata/ClientReports.h"

#include "core/Format.h"
#include "db/Database.h"
#include "masterdata/ClientLists.h"
#include "masterdata/ClientQueries.h"
#include "reports/ValueFormat.h"

#include <algorithm>
#include <array>

namespace masterdata {

namespace {

using reports::ValueFormat;

// Height of one printed line in report units; the rows of every band are stacked by it.
constexpr qreal kRow = 14;

// The short names are the stem of the opening-hour field names. For "Lun", the card reads Lun,
// LunP, OLun, OLunFM, OLunPI and OLunPF. kDayNames holds the printed name at the same index.
const std::array<const char*, 7> kDays = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
const std::array<const char*, 7> kDayNames = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};

QString text(db::Dataset& data, const QString& field)
{
    // Returns empty text when the dataset is closed, has no current record or lacks the field, so
    // a card printed without a client shows blanks.
    return data.isActive() && !data.isEmpty() && data.hasField(field) ? data.field(field).asString() : QString();
}

QString hourText(db::Dataset& data, const QString& field)
{
    // Only the time part of the value is shown, as hh:mm; a null value prints nothing.
    if (!data.isActive() || data.isEmpty() || data.field(field).isNull())
        return {};
    return data.field(field).asDateTime().time().toString(QStringLiteral("hh:mm"));
}

QString tick(db::Dataset& data, const QString& field)
{
    // A checked box for a true field and an empty box otherwise, including when there is no
    // current record.
    const bool on = data.isActive() && !data.isEmpty() && data.field(field).asBool();
    return on ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
}

// "Label :" in bold and the value of the client's field beside it.
void labelled(reports::Band& band, db::Dataset& data, qreal x, qreal y, qreal labelWidth, qreal valueWidth, const QString& label,
          const QString& field)
{
    band.label({}, {x, y, labelWidth, kRow}, label).bold();
    // The lambda holds the dataset by reference and reads it when the element prints, so it shows
    // the record current at print time, not at declaration.
    band.computed({}, {x + labelWidth, y, valueWidth, kRow}, [&data, field] { return text(data, field); });
}

QString number(const QVariant& value)
{
    // Null stays blank rather than printing a zero; any other value gets two decimals through
    // core::fmt::number.
    return value.isNull() ? QString() : core::fmt::number(value.toDouble(), 2);
}

} // namespace

// cardLines_ is an in-memory dataset of a section number and seven text columns, C1 to C7, with
// one record per printed line of the card's three lists.
ClientReports::ClientReports(db::Database& db, db::Dataset& client)
    : QryDitteUtilizzate(db),
      Qry_Ele_Cli(db),
      Qry_Ele_Comp_Ord(db),
      Qry_Ult_Ord_Cli(db),
      db_(db),
      client_(client),
      cardLines_({db::makeField(QStringLiteral("Sezione"), db::FieldType::Integer),
                  db::makeField(QStringLiteral("C1"), db::FieldType::Text), db::makeField(QStringLiteral("C2"), db::FieldType::Text),
                  db::makeField(QStringLiteral("C3"), db::FieldType::Text), db::makeField(QStringLiteral("C4"), db::FieldType::Text),
                  db::makeField(QStringLiteral("C5"), db::FieldType::Text), db::makeField(QStringLiteral("C6"), db::FieldType::Text),
                  db::makeField(QStringLiteral("C7"), db::FieldType::Text)})
{
    // Qry_Ele_Cli starts with every client ordered by name. The declare steps that follow only lay
    // out bands and hooks; nothing is read until a report prints.
    QryDitteUtilizzate.setQuery(clients::ditteUtilizzateSql());
    Qry_Ele_Cli.setQuery(lists::allClients().sql);
    Qry_Ult_Ord_Cli.setQuery(lists::lastOrdersQuery().sql);
    declareCard();
    declareDitteUtilizzate();
    declareElencoAlfa();
    declareCompatto();
    declareCompOrd();
    declareCompattoUltOrd();
}

void ClientReports::setListTitle(const QString& title)
{
    // Only stored here. The full list's beforePrint copies it into the title element and the
    // document name.
    listTitle_ = title;
}

void ClientReports::setCompactTitle(const QString& title)
{
    // Shared by the three compact reports, each of which copies it into its title when it prints.
    compactTitle_ = title;
}

void ClientReports::fillCardLines()
{
    // Closing and reopening empties the memory dataset, so with no current client the card prints
    // no list lines.
    cardLines_.close();
    cardLines_.open();
    if (!client_.isActive() || client_.isEmpty())
        return;
    // Records go in section order 1, 2, 3, and within each section in the query's order, so the
    // Sezione group meets each section as one run.
    const QVariant id = client_.field(QStringLiteral("IdCliente")).value();
    // Values land in C1, C2 and onward in column order; columns past the row's size are not set.
    const auto add = [this](int section, const QVariantList& row) {
        cardLines_.append();
        cardLines_.field(QStringLiteral("Sezione")).setValue(section);
        for (int i = 0; i < row.size(); ++i)
            cardLines_.field(QStringLiteral("C") + QString::number(i + 1)).setValue(row.at(i).toString());
        cardLines_.post();
    };
    // Section 1: the code and three base discounts each principal gives the client. The left join
    // keeps a code whose principal is missing, with an empty name. Discounts print with two
    // decimals.
    for (const QVariantList& r :
         db_.query(QStringLiteral("SELECT Mandante.RagioneSociale, ClienteDitta.CodCliDitta, ClienteDitta.Sc1Cli, ClienteDitta.Sc2Cli, "
                                  "ClienteDitta.Sc3Cli FROM ClienteDitta LEFT JOIN Mandante ON Mandante.Idmand = ClienteDitta.IdMan "
                                  "WHERE ClienteDitta.IdCli = ? ORDER BY Mandante.RagioneSociale"),
                   {id})
             .rows)
        add(1, {r.at(0), r.at(1), number(r.at(2)), number(r.at(3)), number(r.at(4))});
    // Section 2: delivery destinations, five columns in IdDest order.
    for (const QVariantList& r : db_.query(QStringLiteral("SELECT Destinaz, DestInd, DestLoc, DestCAP, DestProv FROM DestCliente "
                                                          "WHERE IdCliente = ? ORDER BY IdDest"),
                                           {id})
                                     .rows)
        add(2, r);
    // Section 3: the contact book, seven columns, the only section that fills C6 and C7.
    for (const QVariantList& r : db_.query(QStringLiteral("SELECT Referente, IndReferente, Tel, Cel1, Cel2, Email, Note FROM Rubrica "
                                                          "WHERE IdCli = ? ORDER BY Referente"),
                                           {id})
                                     .rows)
        add(3, r);
    // Rewinds to the first record, so printing starts from section 1's first line.
    cardLines_.first();
}

void ClientReports::declareCard()
{
    reports::Report& r = Rep_Cliente;
    // The report iterates the card lines, while the title band carries the whole client card and
    // reads client_ itself.
    r.setData(&cardLines_);
    const qreal w = r.contentWidth();
    db::Dataset& c = client_;
    reports::Band& t = r.title;
    t.label({}, {0, 0, w, 20}, QStringLiteral("Scheda Cliente")).bold().pointSize(14);
    struct Line {
        const char* leftLabel;
        const char* leftField;
        const char* rightLabel;
        const char* rightField;
    };
    const std::array<Line, 15> lines = {{
        {"Cod. Cliente :", "CodCli", "Tipo cliente :", "TPCliente"},
        {"Rag. Soc. :", "RagioneSociale", "Qualità :", "QualitaCli"},
        {"Indirizzo :", "Indirizzo", "Località :", "Località"},
        {"Cap :", "Cap", "Prov :", "Prov"},
        {"Nazione :", "Naz", "Tel :", "Tel"},
        {"Cell :", "Cell", "Fax :", "Fax"},
        {"Partita IVA :", "PartitaIVA", "Codice Fiscale :", "CodiceFiscale"},
        {"E-mail :", "EMail", "PEC :", "PEC"},
        {"Ref. principale :", "Contatto", "Zona :", "Zona"},
        {"Codice SDI per FE :", "FA_CodDest_Cli", "SubAge :", "CodSubAge"},
        {"Giorno chiusura :", "GGChiusura", "Freq. visite (gg.) :", "Freq_visite"},
        {"Ultima visita :", "UltimaVisita", "Corriere :", "Corriere"},
        {"Banca :", "Banca", "Agenzia :", "AgBanca"},
        {"IBAN :", "IBANCli", "BIC :", "BIC"},
        {"Note :", "Note", nullptr, nullptr},
    }};
    // Below the 20-high heading, each of the 15 lines takes kRow. A left pair puts a 100-wide
    // label at 0 and a 170-wide value. A right pair puts a 105-wide label at 275 and the value
    // from 380 to the right edge.
    qreal y = 28;
    for (const Line& line : lines) {
        // Only the note line has no right half; it spans the full width after its label and wraps.
        if (!line.rightLabel) {
            t.label({}, {0, y, 100, kRow}, QString::fromUtf8(line.leftLabel)).bold();
            t.computed({}, {100, y, w - 100, kRow}, [&c, f = QString::fromUtf8(line.leftField)] { return text(c, f); }).wrap();
        } else {
            labelled(t, c, 0, y, 100, 170, QString::fromUtf8(line.leftLabel), QString::fromUtf8(line.leftField));
            labelled(t, c, 275, y, 105, w - 380, QString::fromUtf8(line.rightLabel), QString::fromUtf8(line.rightField));
        }
        y += kRow;
    }
    y += 10;
    t.label({}, {0, y, w, kRow}, QStringLiteral("Orari di apertura")).bold();
    y += kRow + 2;
    const std::array<const char*, 7> heads = {"Giorno", "Mattina", "Apertura", "Chiusura", "Pomeriggio", "Apertura", "Chiusura"};
    const std::array<qreal, 7> xs = {0, 90, 160, 230, 300, 380, 450};
    for (size_t i = 0; i < heads.size(); ++i)
        t.label({}, {xs[i], y, 70, kRow}, QString::fromUtf8(heads[i])).bold();
    y += kRow;
    // Each day row shows the morning flag and its opening and closing times, then the afternoon
    // flag and its times, using field names built from kDays.
    for (size_t d = 0; d < kDays.size(); ++d) {
        const QString day = QString::fromUtf8(kDays[d]);
        t.label({}, {xs[0], y, 90, kRow}, QString::fromUtf8(kDayNames[d]));
        t.computed({}, {xs[1], y, 70, kRow}, [&c, day] { return tick(c, day); });
        t.computed({}, {xs[2], y, 70, kRow}, [&c, day] { return hourText(c, QLatin1Char('O') + day); });
        t.computed({}, {xs[3], y, 70, kRow}, [&c, day] { return hourText(c, QLatin1Char('O') + day + QStringLiteral("FM")); });
        t.computed({}, {xs[4], y, 70, kRow}, [&c, day] { return tick(c, day + QLatin1Char('P')); });
        t.computed({}, {xs[5], y, 70, kRow}, [&c, day] { return hourText(c, QLatin1Char('O') + day + QStringLiteral("PI")); });
        t.computed({}, {xs[6], y, 70, kRow}, [&c, day] { return hourText(c, QLatin1Char('O') + day + QStringLiteral("PF")); });
        y += kRow;
    }
    // Tracing y: 28 + 15 × 14 = 238, plus 10 gives 248 for the hours heading, plus 16 gives 264
    // for the column titles, and plus 14 gives 278 for Monday. The seven days end at 376, so the
    // band is 384 high.
    t.height = y + 8;

    // The three lists, one group each, with their own column titles.
    // The e-mail of a contact takes the room it needs; a longer one wraps rather than being cut.
    const std::array<qreal, 7> cx = {0, 84, 164, 230, 296, 362, 480};
    const std::array<qreal, 7> cw = {82, 78, 64, 64, 64, 116, w - 480};
    // Grouping on Sezione prints a header whenever the section number changes. Its labels are
    // created empty and named, so beforePrint can fill them.
    reports::Group& section = r.addGroup(QStringLiteral("Sezione"), 2 * kRow + 10, 6);
    section.header.label(QStringLiteral("SezTitolo"), {0, 6, w, kRow}, {}).bold().pointSize(10);
    for (size_t i = 0; i < cx.size(); ++i)
        section.header.label(QStringLiteral("SezCol") + QString::number(i + 1), {cx[i], 6 + kRow, cw[i], kRow}, {}).bold();
    // Fills the header from the section of the record about to print, clamped to 1..3, so an
    // out-of-range value shows the titles of section 1 or 3. value(i) gives an empty string past
    // the list's end. Sections 1 and 2 have five column titles, leaving SezCol6 and SezCol7 blank;
    // section 3 has seven.
    section.header.beforePrint = [this] {
        static const std::array<QStringList, 3> titles = {
            QStringList{QStringLiteral("Codici assegnati dalle ditte al cliente e Sconti base"), QStringLiteral("Ditta"),
                        QStringLiteral("Codice assegnato"), QStringLiteral("Sc1 (%)"), QStringLiteral("Sc2 (%)"),
                        QStringLiteral("Sc3 (%)")},
            QStringList{QStringLiteral("Destinazioni merce diverse da indirizzo cliente"), QStringLiteral("Definizione"),
                        QStringLiteral("Indirizzo"), QStringLiteral("Località"), QStringLiteral("CAP"), QStringLiteral("Prov.")},
            QStringList{QStringLiteral("Rubrica Referenti"), QStringLiteral("Referente"), QStringLiteral("Indirizzo"),
                        QStringLiteral("Telefono"), QStringLiteral("Cellulare 1"), QStringLiteral("Cellulare 2"),
                        QStringLiteral("E-mail"), QStringLiteral("Note")},
        };
        const QStringList& s = titles.at(size_t(std::clamp<qint64>(cardLines_.field(QStringLiteral("Sezione")).asInteger(), 1, 3) - 1));
        Rep_Cliente.element(QStringLiteral("SezTitolo")).text = s.at(0);
        for (int i = 1; i <= 7; ++i)
            Rep_Cliente.element(QStringLiteral("SezCol") + QString::number(i)).text = s.value(i);
    };
    // Every line prints C1 to C7 at the same x as the header titles, each wrapping within its
    // width.
    r.detail.height = kRow;
    for (size_t i = 0; i < cx.size(); ++i)
        r.detail.field({}, {cx[i], 0, cw[i], kRow}, QStringLiteral("C") + QString::number(i + 1)).wrap();
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    // Refills the lines on each print, so the card follows the client current at that moment.
    r.beforePrint = [this] { fillCardLines(); };
}

void ClientReports::declareDitteUtilizzate()
{
    reports::Report& r = Rep_DitteUtilizzate;
    // Rows come from QryDitteUtilizzate, one per principal; the title shows the client's name read
    // from client_.
    r.setData(&QryDitteUtilizzate);
    const qreal w = r.contentWidth();
    r.title.height = 30;
    r.title.label({}, {0, 0, 230, 20}, QStringLiteral("Elenco ditte utilizzate dal cliente :")).bold().pointSize(11);
    r.title.computed({}, {235, 0, w - 235, 20}, [this] { return text(client_, QStringLiteral("RagioneSociale")); }).bold().pointSize(11);
    reports::Band& d = r.detail;
    // Each principal takes four lines plus 10: the name; the address with the ordered total; the
    // town, cap and province with the commission total; and a rule at 4 × 14 + 4 = 60.
    d.height = 4 * kRow + 10;
    d.field({}, {0, 0, w, kRow}, QStringLiteral("RagioneSociale")).bold();
    d.field({}, {0, kRow, 300, kRow}, QStringLiteral("Indirizzo"));
    d.field({}, {0, 2 * kRow, 200, kRow}, QStringLiteral("Località"));
    d.field({}, {205, 2 * kRow, 50, kRow}, QStringLiteral("Cap"));
    d.field({}, {260, 2 * kRow, 40, kRow}, QStringLiteral("Prov"));
    d.label({}, {310, kRow, 100, kRow}, QStringLiteral("Tot. ordinato :")).bold();
    d.field(QStringLiteral("TotOrdinato"), {410, kRow, w - 410, kRow}, QStringLiteral("SommaDiTotArt"), ValueFormat::currency())
        .align(Qt::AlignRight | Qt::AlignVCenter);
    d.label({}, {310, 2 * kRow, 100, kRow}, QStringLiteral("Tot. provvigione :")).bold();
    d.field(QStringLiteral("TotProvvigione"), {410, 2 * kRow, w - 410, kRow}, QStringLiteral("SommaDiTotProvv"), ValueFormat::currency())
        .align(Qt::AlignRight | Qt::AlignVCenter);
    d.line({0, 4 * kRow + 4, w, 0});
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    // Reopened on every print with the current client's key. With no current client the key is
    // null, which matches no TestaOrdine.IdCli, so the report comes out empty.
    r.beforePrint = [this] {
        QryDitteUtilizzate.close();
        QryDitteUtilizzate.setParam(QStringLiteral("IdCli"), client_.isActive() && !client_.isEmpty()
                                                                 ? client_.field(QStringLiteral("IdCliente")).value()
                                                                 : QVariant());
        QryDitteUtilizzate.open();
    };
}

void ClientReports::declareElencoAlfa()
{
    reports::Report& r = Rep_Elenco_Alfa;
    // Shares Qry_Ele_Cli with the compact list, so both print whatever statement that query holds
    // at print time.
    r.setData(&Qry_Ele_Cli);
    const qreal w = r.contentWidth();
    r.title.height = 28;
    // Created with the title of the moment, which is empty at construction; beforePrint replaces
    // it.
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, listTitle_).bold().pointSize(14).wrap();
    struct Line {
        const char* label;
        const char* field;
    };
    const std::array<Line, 13> lines = {{{"Cod. Cliente :", "CodCli"},
                                         {"Rag. Sociale :", "RagioneSociale"},
                                         {"Indirizzo :", "Indirizzo"},
                                         {"Località :", "Località"},
                                         {"Cap :", "Cap"},
                                         {"Prov. :", "Prov"},
                                         {"P.IVA :", "PartitaIva"},
                                         {"Tel. :", "Tel"},
                                         {"Cell. :", "Cell"},
                                         {"E-mail :", "EMail"},
                                         {"PEC :", "PEC"},
                                         {"Zona :", "Zona"},
                                         {"SubAgente :", "SubAgente"}}};
    // Identity and address on the left, the rest on the right.
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool left = i < 6;
        const qreal x = left ? 0 : 300;
        const qreal y = qreal(left ? i : i - 6) * kRow;
        r.detail.label({}, {x, y, 85, kRow}, QString::fromUtf8(lines[i].label)).bold();
        r.detail.field({}, {x + 85, y, left ? 210 : w - 385, kRow}, QString::fromUtf8(lines[i].field));
    }
    // The right half has seven lines, so the band is 7 × 14 + 8 = 106 high, with the rule at 101.
    r.detail.height = 7 * kRow + 8;
    r.detail.line({0, 7 * kRow + 3, w, 0});
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    // Sets the title and the document name from listTitle_ on each print, since the label kept its
    // construction-time text.
    r.beforePrint = [this] {
        Rep_Elenco_Alfa.element(QStringLiteral("Titolo")).text = listTitle_;
        Rep_Elenco_Alfa.setDocumentName(listTitle_);
    };
}

void ClientReports::declareCompatto()
{
    reports::Report& r = Rep_Elenco_Compatto;
    r.setData(&Qry_Ele_Cli);
    const qreal w = r.contentWidth();
    r.title.height = 28;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, compactTitle_).bold().pointSize(14).wrap();   // a long sub-agent: two lines
    // Five columns with a two-unit gap; for example, the name runs from 0 to 148 and the address
    // from 150 to 363. The Cell column runs to the right edge.
    const std::array<qreal, 5> x = {0, 150, 365, 425, 485};
    const std::array<qreal, 5> cw = {148, 213, 58, 58, w - 485};
    const std::array<const char*, 5> titles = {"RagioneSociale", "Indirizzo", "Zona", "Tel", "Cell"};
    r.pageHeader.height = kRow + 4;
    for (size_t i = 0; i < x.size(); ++i)
        r.pageHeader.label({}, {x[i], 0, cw[i], kRow}, QString::fromUtf8(titles[i])).bold();
    r.pageHeader.line({0, kRow + 2, w, 0});
    r.detail.height = kRow;
    r.detail.field({}, {x[0], 0, cw[0], kRow}, QStringLiteral("RagioneSociale")).wrap();
    // The address is composed from the current row of Qry_Ele_Cli when the line prints.
    r.detail
        .computed({}, {x[1], 0, cw[1], kRow},
                  [this] {
                      return clients::compactAddress(text(Qry_Ele_Cli, QStringLiteral("Indirizzo")), text(Qry_Ele_Cli, QStringLiteral("Cap")),
                                                     text(Qry_Ele_Cli, QStringLiteral("Località")), text(Qry_Ele_Cli, QStringLiteral("Prov")));
                  })
        .wrap();
    r.detail.field({}, {x[2], 0, cw[2], kRow}, QStringLiteral("Zona"));
    r.detail.field({}, {x[3], 0, cw[3], kRow}, QStringLiteral("Tel"));
    r.detail.field({}, {x[4], 0, cw[4], kRow}, QStringLiteral("Cell"));
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    // compactTitle_ is copied in at print time, as in the other two compact reports.
    r.beforePrint = [this] { Rep_Elenco_Compatto.element(QStringLiteral("Titolo")).text = compactTitle_; };
}

void ClientReports::declareCompOrd()
{
    reports::Report& r = Rep_Ele_Comp_Ord;
    r.setOrientation(QPageLayout::Landscape);
    r.setData(&Qry_Ele_Comp_Ord);
    const qreal w = r.contentWidth();
    r.title.height = 28;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, compactTitle_).bold().pointSize(14).wrap();   // a long sub-agent: two lines
    // The last two columns split the space after 595 in half. width(i) runs to the next column, or
    // to the right edge for the last one, less a 3-unit gap; for example, width(0) = 45 - 0 - 3 =
    // 42.
    const std::array<qreal, 8> x = {0, 45, 200, 400, 465, 530, 595, 595 + (w - 595) / 2};
    const std::array<const char*, 8> titles = {"Cod.", "RagioneSociale", "Indirizzo", "Zona", "Tel", "Cell", "Ord. Anno prec.", "Ord. corrente"};
    const auto width = [&](size_t i) { return (i + 1 < x.size() ? x[i + 1] : w) - x[i] - 3; };
    r.pageHeader.height = kRow + 4;
    for (size_t i = 0; i < x.size(); ++i) {
        auto& e = r.pageHeader.label({}, {x[i], 0, width(i), kRow}, QString::fromUtf8(titles[i])).bold();
        // Only the two amount titles align right, above their right-aligned values.
        if (i >= 6)
            e.align(Qt::AlignRight | Qt::AlignVCenter);
    }
    r.pageHeader.line({0, kRow + 2, w, 0});
    r.detail.height = kRow;
    // The detail follows the header's columns. The two totals are the TotOrdinato_P and
    // TotOrdinato_C fields, in currency format.
    r.detail.field({}, {x[0], 0, width(0), kRow}, QStringLiteral("CodCli"));
    r.detail.field({}, {x[1], 0, width(1), kRow}, QStringLiteral("RagioneSociale")).wrap();
    r.detail
        .computed({}, {x[2], 0, width(2), kRow},
                  [this]() -> QString {
                      // Address of the current row, followed by a space.
                      return clients::compactAddress(text(Qry_Ele_Comp_Ord, QStringLiteral("Indirizzo")),
                                                     text(Qry_Ele_Comp_Ord, QStringLiteral("Cap")),
                                                     text(Qry_Ele_Comp_Ord, QStringLiteral("Località")),
                                                     text(Qry_Ele_Comp_Ord, QStringLiteral("Prov")))
                          + QLatin1Char(' ');
                  })
        .wrap();
    r.detail.field({}, {x[3], 0, width(3), kRow}, QStringLiteral("Zona"));
    r.detail.field({}, {x[4], 0, width(4), kRow}, QStringLiteral("Tel"));
    r.detail.field({}, {x[5], 0, width(5), kRow}, QStringLiteral("Cell"));
    r.detail.field({}, {x[6], 0, width(6), kRow}, QStringLiteral("TotOrdinato_P"), ValueFormat::currency())
        .align(Qt::AlignRight | Qt::AlignVCenter);
    r.detail.field({}, {x[7], 0, width(7), kRow}, QStringLiteral("TotOrdinato_C"), ValueFormat::currency())
        .align(Qt::AlignRight | Qt::AlignVCenter);
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    r.beforePrint = [this] { Rep_Ele_Comp_Ord.element(QStringLiteral("Titolo")).text = compactTitle_; };
}

void ClientReports::declareCompattoUltOrd()
{
    reports::Report& r = Rep_Elenco_Compatto_UO;
    r.setOrientation(QPageLayout::Landscape);
    // Reads Appo_Ult_Ord_Cli through lastOrdersQuery, in its Id order.
    r.setData(&Qry_Ult_Ord_Cli);
    const qreal w = r.contentWidth();
    r.title.height = 28;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, compactTitle_).bold().pointSize(14).wrap();   // a long sub-agent: two lines
    // Same column scheme as the comparison list, with the split starting at 650. width(7) is (w -
    // 650) / 2 less 3, reaching the right edge.
    const std::array<qreal, 8> x = {0, 170, 380, 445, 510, 575, 650, 650 + (w - 650) / 2};
    const std::array<const char*, 8> titles = {"RagioneSociale", "Indirizzo", "Zona", "Tel", "Cell", "Responsabile", "Data Ord",
                                               "Tot Ult Ord"};
    const auto width = [&](size_t i) { return (i + 1 < x.size() ? x[i + 1] : w) - x[i] - 3; };
    r.pageHeader.height = kRow + 4;
    for (size_t i = 0; i < x.size(); ++i) {
        auto& e = r.pageHeader.label({}, {x[i], 0, width(i), kRow}, QString::fromUtf8(titles[i])).bold();
        // Only the last-order total is right-aligned; the date keeps the default alignment.
        if (i == 7)
            e.align(Qt::AlignRight | Qt::AlignVCenter);
    }
    r.pageHeader.line({0, kRow + 2, w, 0});
    r.detail.height = kRow;
    r.detail.field({}, {x[0], 0, width(0), kRow}, QStringLiteral("RagioneSociale")).wrap();
    r.detail
        .computed({}, {x[1], 0, width(1), kRow},
                  [this] {
                      return clients::compactAddress(text(Qry_Ult_Ord_Cli, QStringLiteral("Indirizzo")),
                                                     text(Qry_Ult_Ord_Cli, QStringLiteral("Cap")),
                                                     text(Qry_Ult_Ord_Cli, QStringLiteral("Località")),
                                                     text(Qry_Ult_Ord_Cli, QStringLiteral("Prov")));
                  })
        .wrap();
    r.detail.field({}, {x[2], 0, width(2), kRow}, QStringLiteral("Zona"));
    r.detail.field({}, {x[3], 0, width(3), kRow}, QStringLiteral("Tel"));
    r.detail.field({}, {x[4], 0, width(4), kRow}, QStringLiteral("Cell"));
    // The Responsabile column prints the client's Contatto, wrapping when it is long.
    r.detail.field({}, {x[5], 0, width(5), kRow}, QStringLiteral("Contatto")).wrap();
    // DataOrd and TotaliArticoli are the client's last order, as fillLastOrders stored it.
    r.detail.field({}, {x[6], 0, width(6), kRow}, QStringLiteral("DataOrd"), ValueFormat::date());
    r.detail.field({}, {x[7], 0, width(7), kRow}, QStringLiteral("TotaliArticoli"), ValueFormat::currency())
        .align(Qt::AlignRight | Qt::AlignVCenter);
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
    // compactTitle_ is copied in at print time, as in the other two compact reports.
    r.beforePrint = [this] { Rep_Elenco_Compatto_UO.element(QStringLiteral("Titolo")).text = compactTitle_; };
}

} // namespace masterdata

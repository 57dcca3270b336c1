/*
 * Lays out the printed reports of the principals window: one report per price list, all lists side
 * by side, a principal card and an article card. The constructor declares every layout once; the
 * list reports read from PriceListQuery datasets, the all-lists report from Qry_TuttiListini, and
 * each card from its own query. loadPrincipalCard and loadArticleCard reopen those card queries
 * with the id of the current row of the shared principal and article datasets, so they must run
 * before a card prints. What depends on the row or on the discount setting (visibility, pictures)
 * is settled in beforePrint hooks at print time.
 */
#include "principals/PrincipalReports.h"

#include "core/Format.h"
#include "db/Database.h"
#include "reports/ValueFormat.h"

#include <QtCore/QFileInfo>

namespace principals {

namespace {

using reports::ValueFormat;

// Height of one detail line in the list reports; kCardRow is the height of a line on the two
// cards.
constexpr qreal kRow = 13;
constexpr qreal kCardRow = 15;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kTopRight = Qt::AlignRight | Qt::AlignTop;

QString tick(bool on)
{
    // A checked box when the flag is on, an empty box otherwise, for the offer column.
    return on ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
}

// A picture path when the file is there, else nothing.
QString existingFile(const QString& path)
{
    // Trimmed first, so blanks around a path don't hide the file; an empty or missing path leaves
    // the picture empty.
    const QString p = path.trimmed();
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

// "Label :" in bold and the value of a field beside it.
void labelled(reports::Band& band, qreal x, qreal y, qreal labelWidth, qreal valueWidth, const QString& label, const QString& field,
              ValueFormat format = {}, const QString& name = {})
{
    // A non-empty name names the value and its label the name plus "Lbl", so a beforePrint hook
    // can find and hide both, as the article card does with Peso and PesoLbl; without a name both
    // stay unnamed.
    band.label(name.isEmpty() ? QString() : name + QStringLiteral("Lbl"), {x, y, labelWidth, kCardRow}, label).bold().align(kTopLeft);
    band.field(name, {x + labelWidth, y, valueWidth, kCardRow}, field, std::move(format)).align(kTopLeft);
}

} // namespace

PrincipalReports::PrincipalReports(db::Database& db, db::Dataset& principal, db::Dataset& article, const QString& vSconto,
                                   PrintFormats formats)
    : Qry_TuttiListini(db),
      Qry_Ditta(db),
      Qry_Articolo(db),
      principal_(principal),
      article_(article),
      vSconto_(vSconto),
      formats_(formats)
{
    // Each list's query is created before declareList, which binds the report to that query's
    // dataset.
    for (int i = 0; i < kPriceLists; ++i) {
        const auto list = PriceList(i);
        listQueries_[size_t(i)] = std::make_unique<PriceListQuery>(db, list);
        listReports_[size_t(i)] = std::make_unique<reports::Report>(priceListName(list));
        declareList(list);
    }
    // One positional parameter each, supplied when loadPrincipalCard or loadArticleCard reopens
    // the query.
    Qry_Ditta.setQuery(QStringLiteral("SELECT * FROM Mandante WHERE Idmand = ?"));
    Qry_Articolo.setQuery(QStringLiteral("SELECT * FROM Articoli WHERE IdArticolo = ?"));
    declareAllLists();
    declarePrincipalCard();
    declareArticleCard();
}

void PrincipalReports::loadPrincipalCard()
{
    Qry_Ditta.close();
    // Closed and reopened so the new parameter takes effect; with no active principal or an empty
    // one the parameter is a null value instead of an id.
    Qry_Ditta.setParams({principal_.isActive() && !principal_.isEmpty() ? principal_.field(QStringLiteral("Idmand")).value() : QVariant()});
    Qry_Ditta.open();
}

void PrincipalReports::loadArticleCard()
{
    Qry_Articolo.close();
    // As in loadPrincipalCard, with the current article's IdArticolo.
    Qry_Articolo.setParams({article_.isActive() && !article_.isEmpty() ? article_.field(QStringLiteral("IdArticolo")).value() : QVariant()});
    Qry_Articolo.open();
}

void PrincipalReports::declareListPage(reports::Report& r, const QString& title, std::span<const Column> columns)
{
    const qreal w = r.contentWidth();
    reports::Band& h = r.pageHeader;
    // The name comes from the current row of principal_, not from the report's own data, so each
    // list page is headed by the principal selected there.
    h.field(QStringLiteral("Ditta"), {0, 0, w, 18}, QStringLiteral("RagioneSociale")).bold().pointSize(13).dataset = &principal_;
    h.label(QStringLiteral("Titolo"), {0, 20, w, 16}, title).bold().pointSize(11);
    for (const Column& c : columns)
        h.label({}, {c.x, 42, c.width, kRow}, QString::fromUtf8(c.title)).bold().pointSize(8).align(c.alignment);
    h.line({0, 57, w, 0});
    h.height = 60;
    // One point more than a line, leaving a gap between articles.
    r.detail.height = kRow + 1;
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 4, w, 12}).pointSize(8).align(kRight);
}

void PrincipalReports::declareList(PriceList list)
{
    reports::Report& r = listReport(list);
    PriceListQuery& query = listQuery(list);
    r.setData(&query.dataset());
    const qreal w = r.contentWidth();

    // The last column runs from 478 to the content width, so it ends at the right margin whatever
    // the page size.
    const std::array<Column, 11> columns = {{
        {"Cod. Articolo", 0, 64, Qt::AlignLeft | Qt::AlignTop},
        {"Descr. Articolo", 66, 124, Qt::AlignLeft | Qt::AlignTop},
        {"U.M.", 192, 26, Qt::AlignLeft | Qt::AlignTop},
        {"Prz. corr.", 220, 54, Qt::AlignRight | Qt::AlignTop},
        {"IVA", 276, 28, Qt::AlignRight | Qt::AlignTop},
        {"Sc1", 306, 28, Qt::AlignRight | Qt::AlignTop},
        {"Sc2", 336, 28, Qt::AlignRight | Qt::AlignTop},
        {"Sc3", 366, 28, Qt::AlignRight | Qt::AlignTop},
        {"Prz. scont.", 396, 54, Qt::AlignRight | Qt::AlignTop},
        {"Off.", 452, 22, Qt::AlignHCenter | Qt::AlignTop},
        {"Tassa/Accisa", 478, w - 478, Qt::AlignRight | Qt::AlignTop},
    }};
    declareListPage(r, priceListName(list), columns);

    db::Dataset& data = query.dataset();
    const ValueFormat price = ValueFormat::currency(formats_.priceDecimals);
    // Places a detail field under the header column of the same index, with its x, width and
    // alignment, so values line up with their titles.
    const auto column = [&](int i, const QString& name, const QString& field, ValueFormat format) -> reports::Element& {
        const Column& c = columns[size_t(i)];
        return r.detail.field(name, {c.x, 0, c.width, kRow}, field, std::move(format)).pointSize(8).align(c.alignment);
    };
    column(0, {}, QStringLiteral("CodiceArticolo"), {});
    column(1, {}, QStringLiteral("DesArticolo"), {}).wrap();
    column(2, {}, QStringLiteral("UM"), {});
    // Espr1 is the price before discounts and TF4 the net after the cascade, both in the price
    // format.
    column(3, {}, QStringLiteral("Espr1"), price);
    column(4, {}, QStringLiteral("AliquotaIva"), ValueFormat::number(formats_.vatDecimals));
    // These three and TF4 are named so beforePrint can find and hide them.
    column(5, QStringLiteral("Sc1"), QStringLiteral("Sc1"), ValueFormat::number(2));
    column(6, QStringLiteral("Sc2"), QStringLiteral("Sc2"), ValueFormat::number(2));
    column(7, QStringLiteral("Sc3"), QStringLiteral("Sc3"), ValueFormat::number(2));
    column(8, QStringLiteral("TF4"), QStringLiteral("TF4"), price);
    const Column& off = columns[9];
    // Evaluated per printed row on the list's dataset, so the box follows each article's FlagOff.
    r.detail.computed({}, {off.x, 0, off.width, kRow}, [&data]() -> QString { return tick(data.field(QStringLiteral("FlagOff")).asBool()); })
        .pointSize(8)
        .align(off.alignment);
    column(10, {}, QStringLiteral("Accisa"), price);

    // Without discounts the three discounts and the discounted price are left blank; their titles stay.
    r.beforePrint = [&r, this] {
        // Read when the report prints, so the setting then in force decides; any value other than
        // "N" shows the discounts.
        const bool withDiscounts = vSconto_ != QLatin1String("N");
        for (const char* name : {"Sc1", "Sc2", "Sc3", "TF4"})
            r.element(QString::fromUtf8(name)).visible = withDiscounts;
    };
}

void PrincipalReports::declareAllLists()
{
    // Same page header as the single lists, with the five list prices in place of discounts.
    reports::Report& r = Rep_TuttiListini;
    r.setData(&Qry_TuttiListini.dataset());
    const qreal w = r.contentWidth();
    const std::array<Column, 9> columns = {{
        {"Cod. Articolo", 0, 64, Qt::AlignLeft | Qt::AlignTop},
        {"Descr. Articolo", 66, 86, Qt::AlignLeft | Qt::AlignTop},
        {"U.M.", 154, 24, Qt::AlignLeft | Qt::AlignTop},
        {"Listino Base", 180, 58, Qt::AlignRight | Qt::AlignTop},
        {"Listino 1", 240, 58, Qt::AlignRight | Qt::AlignTop},
        {"Listino 2", 300, 58, Qt::AlignRight | Qt::AlignTop},
        {"Listino 3", 360, 58, Qt::AlignRight | Qt::AlignTop},
        {"Listino 4", 420, 58, Qt::AlignRight | Qt::AlignTop},
        {"Tassa/Accisa", 480, w - 480, Qt::AlignRight | Qt::AlignTop},
    }};
    declareListPage(r, QStringLiteral("Listini "), columns);

    const ValueFormat price = ValueFormat::currency(formats_.priceDecimals);
    QStringList fields = {QStringLiteral("CodiceArticolo"), QStringLiteral("DesArticolo"), QStringLiteral("UM")};
    for (int i = 0; i < kPriceLists; ++i)
        fields << AllListsQuery::priceColumn(PriceList(i));
    fields << QStringLiteral("Accisa");
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // fields and columns pair by index; from index 3 on (the five lists and Accisa) values
        // take the price format, the first three none.
        reports::Element& e = r.detail.field({}, {c.x, 0, c.width, kRow}, fields.at(qsizetype(i)), i >= 3 ? price : ValueFormat{})
                                  .pointSize(8)
                                  .align(c.alignment);
        // Only the description wraps.
        e.wrap(i == 1);
    }
}

void PrincipalReports::declarePrincipalCard()
{
    reports::Report& r = Rep_Scheda_Ditta;
    r.setData(&Qry_Ditta);
    const qreal w = r.contentWidth();
    r.title.height = 30;
    r.title.label({}, {0, 0, w, 22}, QStringLiteral("Scheda Ditta")).bold().pointSize(14);

    reports::Band& d = r.detail;
    // The logo is 160 wide at the top right; the values below end at 90 + (w - 260) = w - 170, 10
    // points left of it.
    d.picture(QStringLiteral("Logo"), {w - 160, 0, 160, 100});
    struct Line {
        const char* label;
        const char* field;
    };
    const std::array<Line, 21> lines = {{
        {"Rag. Sociale :", "RagioneSociale"}, {"Indirizzo :", "Indirizzo"},   {"Località :", "Località"},
        {"CAP :", "Cap"},                     {"Prov. :", "Prov"},            {"Nazione :", "Naz"},
        {"Tel. :", "Tel"},                    {"Cell. :", "Cell"},            {"Fax. :", "Fax"},
        {"P. IVA :", "PartitaIVA"},           {"Cod. Fisc. :", "CodFiscale"}, {"E-mail :", "EMail"},
        {"PEC :", "PEC"},                     {"Referente :", "ContattoPrincipale"}, {"Corriere :", "Corriere"},
        {"Banca :", "Banca"},                 {"Agenzia :", "AgBanca"},       {"IBAN :", "IBANMan"},
        {"BIC :", "BIC"},                     {"Provvigione :", "ProvvDittaAgente"}, {"Budget  :", "Budget_Anno"},
    }};
    qreal y = 0;
    for (const Line& l : lines) {
        const QString field = QString::fromUtf8(l.field);
        ValueFormat format;
        // Commission as a number with two decimals, budget as currency with two, every other line
        // unformatted.
        if (field == QLatin1String("ProvvDittaAgente"))
            format = ValueFormat::number(2);
        else if (field == QLatin1String("Budget_Anno"))
            format = ValueFormat::currency(2);
        labelled(d, 0, y, 90, w - 260, QString::fromUtf8(l.label), field, format);
        // 21 lines of 15 points end at 315, so the note starts at 319 and the band is 338 high.
        y += kCardRow;
    }
    // The note grows with its text, so it comes last; the footer note follows in the summary.
    d.label({}, {0, y + 4, 90, kCardRow}, QStringLiteral("Note :")).bold().align(kTopLeft);
    d.field({}, {90, y + 4, w - 90, kCardRow}, QStringLiteral("Note")).wrap().align(kTopLeft);
    d.height = y + 4 + kCardRow + 4;
    r.summary.height = kCardRow + 4;
    r.summary.label({}, {0, 4, 90, kCardRow}, QStringLiteral("Note piè Pag. :")).bold().align(kTopLeft);
    r.summary.field({}, {90, 4, w - 90, kCardRow}, QStringLiteral("Note_Piede")).wrap().align(kTopLeft);
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 4, w, 12}).pointSize(8).align(kRight);

    // Runs for each printed row: the logo path is set only when LogoDitta names an existing file,
    // else emptied, so a picture from an earlier row doesn't carry over.
    r.detail.beforePrint = [this] {
        Rep_Scheda_Ditta.element(QStringLiteral("Logo")).picturePath = existingFile(Qry_Ditta.field(QStringLiteral("LogoDitta")).asString());
    };
}

void PrincipalReports::declareArticleCard()
{
    reports::Report& r = Rep_Articolo;
    r.setData(&Qry_Articolo);
    const qreal w = r.contentWidth();
    r.title.height = 30;
    r.title.label({}, {0, 0, w, 22}, QStringLiteral("Scheda articolo")).bold().pointSize(14);

    reports::Band& d = r.detail;
    // The image is 180 wide at the top right; values end at 100 + (w - 290) = w - 190, 10 points
    // left of it.
    d.picture(QStringLiteral("Immagine"), {w - 180, 0, 180, 140});
    const ValueFormat price = ValueFormat::currency(formats_.priceDecimals);
    const ValueFormat vat = ValueFormat::number(formats_.vatDecimals);
    db::Dataset& a = Qry_Articolo;
    // The list prices as stored, through the price rule.
    const auto listPrice = [&a](PriceList list, int decimals) -> QString {
        // Empty with no article row; otherwise the row goes through the price rule under
        // StoredList, which takes no offer and no pack, so the date passed is left invalid.
        if (!a.isActive() || a.isEmpty())
            return {};
        return core::fmt::currency(priceOf(ArticlePriceData::fromDataset(a), list, PriceUse::StoredList, {}).price, decimals);
    };
    struct Line {
        const char* label;
        const char* field;
        ValueFormat format;
    };
    const std::vector<Line> lines = {
        {"Codice Articolo : ", "CodiceArticolo", {}},
        {"Descrizione :", "DesArticolo", {}},
        {"Listino Base :", nullptr, {}},
        {"Tassa/Accisa :", "Accisa", price},
        {"UM :", "UM", {}},
        {"Aliquota IVA :", "AliquotaIVA", vat},
        {"Sconto 1 :", "Sconto1", ValueFormat::number(2)},
        {"Sconto 2 :", "Sconto2", ValueFormat::number(2)},
        {"Sconto 3 :", "Sconto3", ValueFormat::number(2)},
        {"Provvigione :", "ProvvProdotto", ValueFormat::number(2)},
        {"Prezzo Offerta :", "PrezzoOfferta", price},
        {"Qta x Confez. :", "QtaConfezione", {}},
        {"Inizio Offerta :", "IniOfferta", ValueFormat::date()},
        {"Fine Offerta :", "FinOfferta", ValueFormat::date()},
        {"Offerta :", "DesOfferta", {}},
        {"Stagione :", "Stagione", {}},
        {"Set taglie :", "SetTaglie", {}},
        {"Peso (kg) :", "PesoProdotto", ValueFormat::number(3)},
        {"Cod. Barre Art. : ", "CodEAN", {}},
        {"Cat. Articolo :", "Categoria", {}},
        {"Qta Min. ord :", "QtaMinima", {}},
    };
    qreal y = 0;
    for (const Line& l : lines) {
        const QString label = QString::fromUtf8(l.label);
        if (!l.field) {
            d.label({}, {0, y, 100, kCardRow}, label).bold().align(kTopLeft);
            d.computed({}, {100, y, 160, kCardRow}, [listPrice, this]() -> QString { return listPrice(PriceList::Base, formats_.priceDecimals); })
                .align(kTopLeft);
        } else {
            const QString field = QString::fromUtf8(l.field);
            // Only the weight gets a name, giving Peso and PesoLbl for beforePrint to hide.
            labelled(d, 0, y, 100, w - 290, label, field, l.format, field == QLatin1String("PesoProdotto") ? QStringLiteral("Peso") : QString());
            if (field == QLatin1String("DesArticolo")) {
                // labelled adds the value last, so back() is the description field, not its label;
                // the second line is reserved by the extra step of y.
                d.elements.back().wrap().rect.setHeight(2 * kCardRow);   // a description of two lines
                y += kCardRow;
            }
        }
        y += kCardRow;
    }

    // Lists 1 to 4: price, three discounts, commission.
    y += 8;
    // 21 lines plus the description's second line end at 330, so after the gap of 8 these titles
    // sit at 338.
    const std::array<const char*, 6> heads = {"", "Prezzo", "Sconto 1", "Sconto 2", "Sconto 3", "Provvigione"};
    const std::array<qreal, 6> xs = {0, 100, 200, 270, 340, 410};
    // Starts at 1 to skip the empty title over the row labels.
    for (size_t i = 1; i < heads.size(); ++i)
        d.label({}, {xs[i], y, 68, kCardRow}, QString::fromUtf8(heads[i])).bold().align(kTopRight);
    y += kCardRow;
    for (int i = 1; i < kPriceLists; ++i) {
        const auto list = PriceList(i);
        const QStringList discounts = discountFields(list);
        d.label({}, {0, y, 100, kCardRow}, QStringLiteral("Listino %1 :").arg(i)).bold().align(kTopLeft);
        // The list is captured by value, so each row's computed price keeps its own list after the
        // loop moves on.
        d.computed({}, {xs[1], y, 68, kCardRow}, [listPrice, list, this]() -> QString { return listPrice(list, formats_.priceDecimals); }).align(kTopRight);
        for (int k = 0; k < 3; ++k)
            d.field({}, {xs[size_t(2 + k)], y, 68, kCardRow}, discounts.at(k), ValueFormat::number(2)).align(kTopRight);
        d.field({}, {xs[5], y, 68, kCardRow}, agentCommissionField(list), ValueFormat::number(2)).align(kTopRight);
        y += kCardRow;
    }
    // Four rows from 353 end at 413, so the band is 417 high.
    d.height = y + 4;
    // The colour set can be long: it closes the card.
    r.summary.height = kCardRow + 4;
    r.summary.label({}, {0, 4, 100, kCardRow}, QStringLiteral("Set colori :")).bold().align(kTopLeft);
    r.summary.field({}, {100, 4, w - 100, kCardRow}, QStringLiteral("SetColori")).wrap().align(kTopLeft);
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 4, w, 12}).pointSize(8).align(kRight);

    r.detail.beforePrint = [this] {
        Rep_Articolo.element(QStringLiteral("Immagine")).picturePath = existingFile(Qry_Articolo.field(QStringLiteral("ImmagineArt")).asString());
        // The weight only for an article sold by weight.
        const bool byWeight = Qry_Articolo.field(QStringLiteral("FlagPeso")).asString().trimmed().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
        Rep_Articolo.element(QStringLiteral("PesoLbl")).visible = byWeight;
        Rep_Articolo.element(QStringLiteral("Peso")).visible = byWeight;
    };
}

} // namespace principals

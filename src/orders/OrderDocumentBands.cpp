/*
 * Lays out and fills the title and footer bands of the order documents in two stages. The declare
 * functions place named elements in a report once. The apply functions later look those elements
 * up by name and set their text, pictures and visibility from the order's data. A value and its
 * caption share a name, the caption's ending in "Lbl", which is how setPair finds both. Regions
 * group elements that are shown or hidden together: the offer header or the addressee, the
 * quotation banner, and the PEC and e-invoice lines. vatRate formats a VAT rate with only the
 * decimals it needs.
 */
#include "orders/OrderDocumentBands.h"

#include "core/Format.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/OrderHeader.h"
#include "orders/OrderPrintData.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

namespace orders::bands {

namespace {

constexpr qreal kFormFont = 8;

// The static is built on the first call and shared by all three banner lines.
const QString& preventivo()
{
    static const QString text = QStringLiteral("P R E V E N T I V O   D' O R D I N E");
    return text;
}

} // namespace

// The caption sits at `x`, `labelWidth` wide, and the value starts right after it; e.g. x 0 and
// labelWidth 104 put the value at 104. The value is returned so that callers can chain more
// settings or a region onto it.
reports::Element& pair(reports::Band& band, qreal x, qreal y, qreal labelWidth, qreal valueWidth, const QString& label,
                       const QString& name)
{
    band.label(name + QStringLiteral("Lbl"), {x, y, labelWidth, kLine}, label).bold().pointSize(kFormFont).align(kLeft);
    // A long value (a client's name, an e-mail address) goes on in a second line, and what is below moves down.
    return band.label(name, {x + labelWidth, y, valueWidth, kLine}, {}).pointSize(kFormFont).align(kLeft).wrap();
}

// The caption is shown or hidden together with its value, so a missing value leaves no caption
// standing alone.
void setPair(reports::Report& r, const QString& name, const QString& text, bool visible)
{
    reports::Element& value = r.element(name);
    value.text = text;
    value.visible = visible;
    r.element(name + QStringLiteral("Lbl")).visible = visible;
}

void declareAddressee(reports::Band& t, qreal w, const QString& region)
{
    // The principal's name on up to two lines (80 characters), its address under it.
    const qreal ax = w - 340;
    t.label(QStringLiteral("SpettLbl"), {ax, 1, 50, kLine}, QStringLiteral("Spett.le :")).bold().pointSize(kFormFont).align(kLeft).inRegion(region);
    t.label(QStringLiteral("Ditta"), {ax + 50, 0, 290, 26}, {}).bold().pointSize(10).align(kLeft).wrap().inRegion(region);
    t.label(QStringLiteral("Ditta_Ind"), {ax + 50, 28, 290, kLine}, {}).pointSize(kFormFont).inRegion(region);
    t.label(QStringLiteral("Ditta_CapLocProv"), {ax + 50, 40, 290, kLine}, {}).pointSize(kFormFont).inRegion(region);
}

void declareOrderForm(reports::Report& r, bool withPecAndFe)
{
    reports::Band& t = r.title;
    const qreal w = r.contentWidth();
    t.picture(QStringLiteral("LogoDitta"), {0, 0, 160, 60});
    t.label(QStringLiteral("Ditta_IVA_IBAN_BIC"), {0, 64, w, kLine}, {}).pointSize(7).inRegion(QStringLiteral("Offerta"));

    declareAddressee(t, w, QStringLiteral("Destinatario"));

    // An offer: its title and the principal as its sender.
    const qreal ox = w - 330;
    t.label(QStringLiteral("LBL_OFFERTA"), {ox, 0, 330, 16}, QStringLiteral("P R E V E N T I V O  /  O F F E R T A"))
        .bold()
        .pointSize(11)
        .align(kRight)
        .inRegion(QStringLiteral("Offerta"));
    t.label(QStringLiteral("Ditta_Offerta"), {ox, 18, 330, kLine}, {}).pointSize(kFormFont).align(kRight).wrap().inRegion(QStringLiteral("Offerta"));
    t.label(QStringLiteral("Ditta_Offerta_Mail"), {ox, 40, 330, kLine}, {}).pointSize(7).align(kRight).wrap().inRegion(QStringLiteral("Offerta"));

    // Three identical banner lines go at y 78, 88 and 98; applyOrderForm shows their region only
    // for a quotation.
    for (int i = 0; i < 3; ++i)
        t.label(QStringLiteral("Preventivo%1").arg(i + 1), {0, 78 + 10.0 * i, w, 10}, preventivo())
            .bold()
            .pointSize(kFormFont)
            .align(Qt::AlignHCenter | Qt::AlignTop)
            .inRegion(QStringLiteral("Region_Preventivo"));

    // The four pairs start at 0, 172, 290 and 414; SubAgente's width w - 446 makes it end exactly
    // at w (414 + 32 + w - 446).
    constexpr qreal top = 112;
    pair(t, 0, top, 48, 120, QStringLiteral("N° ord.:"), QStringLiteral("NumerazOrd")).bold();
    pair(t, 172, top, 52, 60, QStringLiteral("Consegna :"), QStringLiteral("DataCons"));
    pair(t, 290, top, 40, 80, QStringLiteral("Sc.Cli.:"), QStringLiteral("ScontoCliente"));
    pair(t, 414, top, 32, w - 446, QStringLiteral("Resp.:"), QStringLiteral("SubAgente"));
    t.line({0, top + 14, w, 0});

    // The client on the left, delivery, payment and bank on the right.
    qreal y = top + 18;
    // Each call places one row and moves `y` down one line from top + 18; the right column starts
    // again from that same y.
    const auto left = [&](const char* label, const char* name) -> reports::Element& {
        reports::Element& e = pair(t, 0, y, 104, 164, QString::fromUtf8(label), QString::fromUtf8(name));
        y += kLine;
        return e;
    };
    left("Cliente :", "Cli_Id").bold();
    left("", "Cli_Ind");
    left("", "Cli_CapLocProv");
    left("P.IVA :", "Cli_PIVA");
    left("Cod. Fisc. :", "Cli_CF");
    left("Tel. :", "Cli_Tel");
    left("Cell. :", "Cli_Cell");
    left("Fax :", "Cli_Fax");
    left("E-Mail :", "Cli_EMail");
    left("Referente :", "Cli_Referente");
    left("PEC :", "Cli_PEC").inRegion(QStringLiteral("PecFe"));
    left("Cod. Destinat. per FE :", "Cli_FA_CodDest_cli").inRegion(QStringLiteral("PecFe"));
    // pair() creates the captions outside any region, so the two PEC and e-invoice captions are
    // added to PecFe here as well as their values.
    r.element(QStringLiteral("Cli_PECLbl")).inRegion(QStringLiteral("PecFe"));
    r.element(QStringLiteral("Cli_FA_CodDest_cliLbl")).inRegion(QStringLiteral("PecFe"));
    // Whether PEC and the e-invoice code show is fixed when the form is declared; applyOrderForm
    // still fills their text either way.
    r.setRegionVisible(QStringLiteral("PecFe"), withPecAndFe);
    const qreal leftEnd = y;
    y = top + 18;
    const auto right = [&](const char* label, const char* name) -> reports::Element& {
        // The right column starts at 276 with a 62-point caption and a w - 338 value, which again
        // ends at w.
        reports::Element& e = pair(t, 276, y, 62, w - 338, QString::fromUtf8(label), QString::fromUtf8(name));
        y += kLine;
        return e;
    };
    right("Destinaz. :", "Con_Indirizzo");
    right("", "Con_CapLocProv");
    right("Corriere :", "Cli_Corriere");
    right("Pagamento :", "Pagamento");
    right("Banca :", "Banca_Agenzia");
    right("IBAN :", "Cli_IBAN");
    right("BIC :", "Cli_BIC");
    right("Note :", "Annotazioni").wrap();
    // Two extra lines are allowed below the right column for wrapped notes, and the taller column
    // wins. With 12 rows on the left and 8 on the right, left ends at top + 18 + 12 lines and
    // right at top + 18 + 10, so the VAT note goes under the left column.
    y = std::max(leftEnd, y + 2 * kLine) + 4;
    t.label(QStringLiteral("NotaIva"), {0, y, w, kLine}, QStringLiteral("NB.: prezzo unitario articolo è da intendersi IVA esclusa"))
        .pointSize(7)
        .font.setItalic(true);
    t.height = y + kLine + 6;
}

void applyOrderForm(reports::Report& r, const OrderPrintData& d, const HeaderTexts& t, bool offer, bool clientDiscountShown)
{
    r.element(QStringLiteral("LogoDitta")).picturePath = existingPicture(d.text("LogoDitta"));
    // The offer header and the addressee block are mutually exclusive: exactly one of the two
    // regions is shown.
    r.setRegionVisible(QStringLiteral("Offerta"), offer);
    r.setRegionVisible(QStringLiteral("Destinatario"), !offer);
    r.setRegionVisible(QStringLiteral("Region_Preventivo"), d.quotation());
    r.element(QStringLiteral("Ditta")).text = d.text("Ditta");
    r.element(QStringLiteral("Ditta_Ind")).text = d.text("Ditta_Ind");
    r.element(QStringLiteral("Ditta_CapLocProv")).text = t.dittaCapLocProv;
    r.element(QStringLiteral("Ditta_Offerta")).text = t.dittaOfferta;
    r.element(QStringLiteral("Ditta_Offerta_Mail")).text = t.dittaOffertaMail;
    r.element(QStringLiteral("Ditta_IVA_IBAN_BIC")).text = t.dittaIvaIbanBic;

    setPair(r, QStringLiteral("NumerazOrd"), t.numerazOrd);
    // The same caption element reads "Offerta:" on an offer and "N° ord.:" otherwise.
    r.element(QStringLiteral("NumerazOrdLbl")).text = offer ? QStringLiteral("Offerta:") : QStringLiteral("N° ord.:");
    const QDate delivery = orderDate(d.header.value(QStringLiteral("DataCons")));
    // A missing or invalid delivery date hides both the date and its caption.
    setPair(r, QStringLiteral("DataCons"), core::fmt::date(delivery), delivery.isValid());
    setPair(r, QStringLiteral("ScontoCliente"), t.scontoCliente, clientDiscountShown);
    setPair(r, QStringLiteral("SubAgente"), t.subAgente.value_or(QString()), t.subAgente.has_value());

    // plain() copies the print data's text under the element's own name, so each element name must
    // also be a print-data field name.
    const auto plain = [&](const char* name) { setPair(r, QString::fromUtf8(name), d.text(name)); };
    setPair(r, QStringLiteral("Cli_Id"), t.cliId);
    plain("Cli_Ind");
    setPair(r, QStringLiteral("Cli_CapLocProv"), t.cliCapLocProv);
    for (const char* name : {"Cli_PIVA", "Cli_CF", "Cli_Tel", "Cli_Cell", "Cli_Fax", "Cli_EMail", "Cli_Referente", "Cli_PEC",
                             "Cli_FA_CodDest_cli", "Cli_Corriere", "Pagamento", "Cli_IBAN", "Cli_BIC", "Annotazioni"})
        plain(name);
    setPair(r, QStringLiteral("Con_Indirizzo"), t.conIndirizzo);
    setPair(r, QStringLiteral("Con_CapLocProv"), t.conCapLocProv);
    setPair(r, QStringLiteral("Banca_Agenzia"), t.bancaAgenzia);
}

void declareAgentFooter(reports::Report& r)
{
    reports::Band& f = r.pageFooter;
    const qreal w = r.contentWidth();
    f.height = 40;
    f.line({0, 0, w, 0});
    f.picture(QStringLiteral("LogoAgente"), {0, 3, 70, 34});
    // The text lines span 76 to w - 100, leaving the last 100 points for the page number.
    f.label(QStringLiteral("NomeAgente"), {76, 3, w - 176, 11}, {}).bold().pointSize(8);
    f.label(QStringLiteral("IndirizzoAgente"), {76, 15, w - 176, 10}, {}).pointSize(7);
    f.label(QStringLiteral("TelFaxMailAgente"), {76, 26, w - 176, 10}, {}).pointSize(7);
    f.pageNumber({w - 100, 26, 100, 10}).pointSize(7).align(kRight);
}

void applyAgentFooter(reports::Report& r, const AgentLetterhead& agent)
{
    r.element(QStringLiteral("LogoAgente")).picturePath = existingPicture(agent.logo);
    r.element(QStringLiteral("NomeAgente")).text = agent.nome;
    r.element(QStringLiteral("IndirizzoAgente")).text = agent.indirizzo;
    r.element(QStringLiteral("TelFaxMailAgente")).text = agent.telFaxMail;
}

void applyEmail(reports::Report& r, const QString& recipient, const QString& subject, const QString& body)
{
    // The recipients are cleared first, so a blank address leaves the message with no recipient
    // rather than the previous one.
    r.email.recipients.clear();
    if (!recipient.trimmed().isEmpty())
        r.email.recipients << recipient.trimmed();
    r.email.subject = subject;
    r.email.body = body;
}

reports::ValueFormat vatRate()
{
    reports::ValueFormat f;
    // A null rate shows as empty. Otherwise the rate is rounded half away from zero to two
    // decimals and shown with 0, 1 or 2 of them: 22 gives "22", 10.5 gives one decimal, 4.25 gives
    // two.
    f.custom = [](const QVariant& value) -> QString {
        if (value.isNull())
            return {};
        const double rate = core::roundHalfAwayFromZero(value.toDouble(), 2);
        return core::fmt::number(rate, std::floor(rate) == rate ? 0 : (std::floor(rate * 10) == rate * 10 ? 1 : 2));
    };
    return f;
}

} // namespace orders::bands

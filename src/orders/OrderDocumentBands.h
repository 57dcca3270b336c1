#pragma once
// The parts that the order documents share: the order form at the top of the first page (principal,
// offer or addressee block, number and date, client, delivery place, bank), the agent's letterhead with
// the page number at the foot of every page, and the e-mail settings and formats they print with.

#include "reports/Report.h"
#include "reports/ValueFormat.h"

#include <QtCore/QString>

namespace orders {

struct AgentLetterhead;
struct HeaderTexts;
struct OrderPrintData;

namespace bands {

inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
inline constexpr qreal kLine = 12;

// "Label :" in bold (element `name` + "Lbl") and the value beside it (element `name`), a label whose
// text the preparation sets; a value too long for its width wraps, and what is below it moves down.
reports::Element& pair(reports::Band& band, qreal x, qreal y, qreal labelWidth, qreal valueWidth, const QString& label,
                       const QString& name);
// Sets the value of a pair and shows or hides it with its caption.
void setPair(reports::Report& r, const QString& name, const QString& text, bool visible = true);

// The order form in the title band. `withPecAndFe`: the client's PEC and recipient code are printed.
// Its height: the band's.
void declareOrderForm(reports::Report& r, bool withPecAndFe);
// "Spett.le :" with the principal's name, address and town line (elements "Ditta", "Ditta_Ind",
// "Ditta_CapLocProv"), at the top right of a title band of width `w`.
void declareAddressee(reports::Band& t, qreal w, const QString& region = {});
// Its texts, pictures and what it shows: the principal's logo, the offer blocks or the addressee, the
// quotation banner, the delivery date only when set, the sub-agent only when known, the client discount
// as the caller decides (`clientDiscountShown`).
void applyOrderForm(reports::Report& r, const OrderPrintData& d, const HeaderTexts& t, bool offer, bool clientDiscountShown);

// The page footer: the agent's logo, name, address, phone/fax/e-mail line and "Pagina n di N".
void declareAgentFooter(reports::Report& r);
void applyAgentFooter(reports::Report& r, const AgentLetterhead& agent);

// The e-mail of a document: the recipient when there is one, the subject, the body.
void applyEmail(reports::Report& r, const QString& recipient, const QString& subject, const QString& body);

// A VAT rate as "#,#.##": 22 -> "22", 10,5 -> "10,5".
reports::ValueFormat vatRate();

} // namespace bands
} // namespace orders

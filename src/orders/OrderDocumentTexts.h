#pragma once
// The texts that the printed order documents compose: the discount texts of the header and of a row,
// a row's description, the header's town lines and contact lines, the agent's letterhead, the
// document's name, and the block of totals under the rows. Plain rules, the same for every document
// that prints them.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <optional>
#include <vector>

namespace orders {

// A number in the general format: as many decimals as it has (up to 15 significant digits), decimal
// comma, no thousands separator: 2.5 -> "2,5", 10 -> "10".
QString generalNumber(double value);

// TestoSconti: the non-zero percentages of up to three cascading discounts joined by "+", each whole
// value without decimals and any other with thousands separators and two decimals (four significant
// digits): 10, 5, 0 -> "10+5"; 12.5, 0, 0 -> "12,50"; "0" when all are 0.
QString testoSconti(double s1, double s2, double s3);

// The discount text of an order row: its Sc1..Sc3 as TestoSconti writes them, then ScontoProv in the
// general format when it is set and not 0: Sc1 10 and ScontoProv 2.5 -> "10+2,5"; "0" when none.
QString rowDiscountText(double sc1, double sc2, double sc3, const QVariant& scontoProv);

// The discount of a size/colour line: TestoSconti of Sc1..Sc3, then "+" and ScontoProv in the general
// format when ScontoProv is not 0.
QString matrixDiscountText(double sc1, double sc2, double sc3, const QVariant& scontoProv);

// The client discounts as the totals block lists them: each non-zero one in the general format
// (rounded to two decimals), joined by "+": 12.5 -> "12,5"; "0" when all are 0.
QString summaryDiscountList(double s1, double s2, double s3);

// The description of a row: the article's description, " - " and TGColore when the row has a size
// and colour; a free row (unit price 0) starts with the header's Ind_Omaggio and a blank.
QString rowDescription(const QString& dArticolo, const QString& tgColore, bool free, const QString& indOmaggio);
// The same in the document with commissions, where a free row starts with "< OMAGGIO > ".
QString commissionRowDescription(const QString& dArticolo, const QString& tgColore, bool free);

// The header of an order as the documents read it: TestaOrdine with the look-up fields of its
// principal (Ditta, Ditta_Ind, ...), client (Cli, Cli_Cod, ...), delivery place (DestinDestinaz, ...),
// sub-agent (SubAgente) and the client's code at the principal (CodCliDitta).
using HeaderValues = QVariantHash;

// The composed header texts (two blanks between parts, trimmed where a user would not want blanks).
struct HeaderTexts {
    QString numerazOrd;         // "12 del 12/09/2019"
    QString dittaCapLocProv;    // the principal's town line
    QString cliCapLocProv;      // the client's town line with the nation
    QString cliCapLocProvShort; // ... without province and nation (the document with commissions)
    QString bancaAgenzia;       // the client's bank and agency
    QString conIndirizzo;       // the delivery place and its address
    QString conCapLocProv;      // the delivery place's town line
    QString cliId;              // the client, with its code first when the settings ask for it
    std::optional<QString> subAgente;   // none when the order has no sub-agent known by its code
    QString scontoCliente;      // TestoSconti of the client discounts
    QString dittaOfferta;       // the principal as the sender of an offer
    QString dittaOffertaMail;   // its contacts
    QString dittaIvaIbanBic;    // its fiscal and bank data
};

// `clientCodeFirst`: the setting that puts the client's code before its name (Parametri_Vex.P_Bool01).
HeaderTexts headerTexts(const HeaderValues& header, bool clientCodeFirst);

// The agent's letterhead of the page footers (the first row of Rivova).
struct AgentLetterhead {
    QString nome;
    QString indirizzo;
    QString telFaxMail;   // "Tel./Fax. 051 1 / 051 2 - e-mail : a@b.it"
    QString logo;         // LogoAgente as stored
};
AgentLetterhead agentLetterhead(const QVariantHash& rivova);

// "Ordine n° 12 del 12/09/2019" (or "Offerta n° ..."): the name of a document, also the default name of
// its PDF file once made safe as a file name.
QString documentTitle(const QString& kind, const QVariant& nOrdDitta, const QDate& dataOrd);
// The default PDF file name of a document: its title without the characters a file name cannot hold
// ("Ordine n° 12 del 12-09-2019.pdf").
QString documentPdfName(const QString& title);

// The block of totals under the rows of a printed order, from the rows' stored values and the
// header's discounts. The client discounts apply only to the rows that take them (FlagSC "S") and the
// excise is never discounted, as in the order's net value, so that the lines add up to it:
// NettoOrdine - SCFinanziario + TotaleAccise = the order's net total.
struct SummaryRow {
    core::Money totArt;
    core::Money totAccisaArt;
    bool clientDiscounts = true;   // FlagSC "S"
    double colli = 0;
};
struct SummaryHeader {
    double sc1Cli = 0;
    double sc2Cli = 0;
    double sc3Cli = 0;
    double pScFin = 0;
    QString dScFin;
};
struct SummaryTexts {
    QString nettoOrdine;     // "Netto Ordine : € 81,00", also when 0
    QString scontoCl;        // "Sc. Cliente (10%) : € 9,00"; "" when 0
    QString totaleAccise;    // "Totale Accise : € 10,00"; "" when 0
    QString scFinanziario;   // D_SCFin trimmed + " : € 1,62"; "" when 0
    QString nColli;          // "Tot. colli : 3,00"; "" when 0
};
SummaryTexts summaryTexts(const std::vector<SummaryRow>& rows, const SummaryHeader& header);

// "Totale imponibile :  € 89,38" and its twins: a caption and a money amount to cents.
QString totalLine(const QString& caption, core::Money amount);
// The transport line: "Trasporto IVA comp.:  € 12,20" when the order has a transport, else "".
QString transportLine(const QVariant& idTrasp, const QVariant& costoTrasportoIvato);

} // namespace orders

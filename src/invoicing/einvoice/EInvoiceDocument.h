#pragma once
// The electronic invoice of one document as it is written (FatturaPA 1.2, format FPR12): every value
// already trimmed and in the form the file takes, optional values empty when absent. The builders
// (EInvoiceSources.h) fill it from a client or a commission document; the writer (FatturaPAWriter.h)
// turns it into the file; documentProblems() says, in Italian, what the file could not hold.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace invoicing {

struct FeAddress {
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia;   // optional
    QString nazione;
};

struct FeParty {
    QString idPaese;         // IdFiscaleIVA
    QString idCodice;
    QString nome;            // a person: Nome and Cognome
    QString cognome;
    QString denominazione;   // otherwise
    QString regimeFiscale;   // the seller only
    FeAddress sede;
};

struct FeLine {
    QString codiceArticolo;                // optional
    QString descrizione;
    std::optional<double> quantita;
    QString unitaMisura;                   // optional
    core::Money prezzoUnitario;
    int prezzoDecimals = 2;                // the decimals the row keeps (2 to 4)
    QList<double> sconti;                  // percentages, in order
    core::Money prezzoTotale;
    int totaleDecimals = 2;
    double aliquota = 0;
    bool ritenuta = false;
    QString natura;                        // at rate zero
    std::optional<core::Money> enasarco;   // AltriDatiGestionali "CASSA-PREV"
};

struct FeSummary {
    double aliquota = 0;
    QString natura;
    core::Money imponibile;   // cents
    core::Money imposta;      // cents
    QString riferimentoNormativo;
};

struct FeWithholding {
    QString tipo;   // RT01 person, RT02 company
    core::Money importo;
    double aliquota = 0;
    QString causale;
};

struct FeTransport {
    bool vettore = false;   // DatiAnagraficiVettore written
    QString vettorePaese;
    QString vettorePIva;
    QString vettoreCodiceFiscale;   // optional
    QString vettoreDenominazione;
    QString causale;                // optional
    int colli = 0;                  // written from 1
    QString descrizione;            // optional
    double peso = 0;
};

struct FeDocument {
    // DatiTrasmissione
    QString trasmittentePaese;
    QString trasmittenteCodice;
    QString progressivo;
    QString codiceDestinatario;
    QString pecDestinatario;   // optional: only beside "0000000" (Recipient.h)

    FeParty cedente;
    FeParty cessionario;
    std::optional<FeParty> terzo;   // the intermediary

    // DatiGeneraliDocumento
    QString tipoDocumento;
    QDate data;
    QString numero;
    std::optional<FeWithholding> ritenuta;
    core::Money importoTotale;
    std::optional<FeTransport> trasporto;

    QList<FeLine> righe;
    QList<FeSummary> riepiloghi;   // by rate, ascending

    QString modalitaPagamento;
    core::Money importoPagamento;
    QString iban;   // optional

    // Where the user mends the counterparty's data: "Scheda Cliente" or "Scheda Mandante".
    QString schedaControparte = QStringLiteral("Scheda Cliente");
};

// What the file could not hold (a text too long or outside Latin-1, a code of the wrong form), one
// Italian line each; empty when the document can be written.
QStringList documentProblems(const FeDocument& doc);

// Text as the file takes it: trimmed, control characters and line breaks as blanks, typographic
// quotes, dashes, the ellipsis and the euro sign in their plain Latin form.
QString plainText(const QString& text);

// The codes the schema accepts.
bool validRegimeFiscale(const QString& code);
bool validCausalePagamento(const QString& code);

} // namespace invoicing

/*
 * Two fixed, hand-written electronic-invoice files for tests that read, show or validate such
 * files rather than create them. Each function returns one whole document in a raw string literal,
 * so the caller gets the text byte for byte, including its XML declaration and line breaks. In
 * each file the line amounts, VAT summaries, document total and payment agree with one another, so
 * changing one figure means changing every figure it feeds.
 */
#pragma once
// Electronic-invoice files for the XML layer and the viewer, valid against the official schema:
// - commission: agent as a natural person, 1 000.00 at 22 %, withholding 11.5 % (115.00), ENASARCO 8.5 %
//   (85.00), payment 1 020.00, through an intermediary, with PEC; it names a stylesheet on a local disk;
// - client: a credit note with rates 22 and 0 (N2.2), a carrier, discounts and an IBAN.

#include <QtCore/QByteArray>

namespace testing_support {

// The viewer tests write this sample out and expect "Fattura n. 12B del 12/09/2019" and "€
// 1.020,00" on the page. They also break it by replacing the exact text
// "<CodiceDestinatario>0000000<". So Numero, Data, ImportoPagamento and that element must keep
// these values and this spelling.
inline QByteArray commissionInvoiceXml()
{
    // Totals: 1000.00 plus 22 % VAT of 220.00 gives the 1220.00 document total. The payment is
    // 1220.00 − 115.00 withholding − 85.00 ENASARCO = 1020.00. The withholding is flagged on the
    // line with Ritenuta SI and summed once in DatiRitenuta at 11.50 %. ENASARCO appears only in
    // the line's AltriDatiGestionali, never in DatiRiepilogo or the total. The sender is a person
    // (Nome and Cognome), the file names an intermediary, and the recipient also gets a
    // PECDestinatario.
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<?xml-stylesheet type="text/xsl" href="C:\Programmi\Agente\Modelli\foglio.xsl"?>
<p:FatturaElettronica xmlns:ds="http://www.w3.org/2000/09/xmldsig#" xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" versione="FPR12" xsi:schemaLocation="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2 http://www.fatturapa.gov.it/export/fatturazione/sdi/fatturapa/v1.2/Schema_del_file_xml_FatturaPA_versione_1.2.xsd">
  <FatturaElettronicaHeader>
    <DatiTrasmissione>
      <IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>BNCMRA70A01A944X</IdCodice></IdTrasmittente>
      <ProgressivoInvio>00042</ProgressivoInvio>
      <FormatoTrasmissione>FPR12</FormatoTrasmissione>
      <CodiceDestinatario>0000000</CodiceDestinatario>
      <PECDestinatario>fatture@pec.alfa.it</PECDestinatario>
    </DatiTrasmissione>
    <CedentePrestatore>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdFiscaleIVA>
        <Anagrafica><Nome>Mario</Nome><Cognome>Bianchi</Cognome></Anagrafica>
        <RegimeFiscale>RF01</RegimeFiscale>
      </DatiAnagrafici>
      <Sede><Indirizzo>Via Verdi 2</Indirizzo><CAP>40100</CAP><Comune>Bologna</Comune><Provincia>BO</Provincia><Nazione>IT</Nazione></Sede>
    </CedentePrestatore>
    <CessionarioCommittente>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Alfa Spa</Denominazione></Anagrafica>
      </DatiAnagrafici>
      <Sede><Indirizzo>Via Roma 1</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Provincia>MI</Provincia><Nazione>IT</Nazione></Sede>
    </CessionarioCommittente>
    <TerzoIntermediarioOSoggettoEmittente>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>05555555555</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Studio Conti Srl</Denominazione></Anagrafica>
      </DatiAnagrafici>
    </TerzoIntermediarioOSoggettoEmittente>
  </FatturaElettronicaHeader>
  <FatturaElettronicaBody>
    <DatiGenerali>
      <DatiGeneraliDocumento>
        <TipoDocumento>TD01</TipoDocumento>
        <Divisa>EUR</Divisa>
        <Data>2019-09-12</Data>
        <Numero>12B</Numero>
        <DatiRitenuta>
          <TipoRitenuta>RT01</TipoRitenuta>
          <ImportoRitenuta>115.00</ImportoRitenuta>
          <AliquotaRitenuta>11.50</AliquotaRitenuta>
          <CausalePagamento>A</CausalePagamento>
        </DatiRitenuta>
        <ImportoTotaleDocumento>1220.00</ImportoTotaleDocumento>
      </DatiGeneraliDocumento>
    </DatiGenerali>
    <DatiBeniServizi>
      <DettaglioLinee>
        <NumeroLinea>1</NumeroLinea>
        <Descrizione>Provvigioni agosto 2019</Descrizione>
        <PrezzoUnitario>1000.00</PrezzoUnitario>
        <PrezzoTotale>1000.00</PrezzoTotale>
        <AliquotaIVA>22.00</AliquotaIVA>
        <Ritenuta>SI</Ritenuta>
        <AltriDatiGestionali>
          <TipoDato>CASSA-PREV</TipoDato>
          <RiferimentoTesto>ENASARCO TC07</RiferimentoTesto>
          <RiferimentoNumero>85.00</RiferimentoNumero>
        </AltriDatiGestionali>
      </DettaglioLinee>
      <DatiRiepilogo>
        <AliquotaIVA>22.00</AliquotaIVA>
        <ImponibileImporto>1000.00</ImponibileImporto>
        <Imposta>220.00</Imposta>
      </DatiRiepilogo>
    </DatiBeniServizi>
    <DatiPagamento>
      <CondizioniPagamento>TP02</CondizioniPagamento>
      <DettaglioPagamento>
        <ModalitaPagamento>MP05</ModalitaPagamento>
        <ImportoPagamento>1020.00</ImportoPagamento>
      </DettaglioPagamento>
    </DatiPagamento>
  </FatturaElettronicaBody>
</p:FatturaElettronica>
)");
}

// Credit-note sample (TD04) with no withholding, so ImportoPagamento equals ImportoTotaleDocumento
// (1568.21). Unlike the commission sample, its header has no schemaLocation, no stylesheet
// instruction and no intermediary, and its sender is a company named by Denominazione.
inline QByteArray clientCreditNoteXml()
{
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<p:FatturaElettronica xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2" versione="FPR12">
  <FatturaElettronicaHeader>
    <DatiTrasmissione>
      <IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>01122334455</IdCodice></IdTrasmittente>
      <ProgressivoInvio>00043</ProgressivoInvio>
      <FormatoTrasmissione>FPR12</FormatoTrasmissione>
      <CodiceDestinatario>ABC1234</CodiceDestinatario>
    </DatiTrasmissione>
    <CedentePrestatore>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01122334455</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Agenzia Bianchi Srl</Denominazione></Anagrafica>
        <RegimeFiscale>RF01</RegimeFiscale>
      </DatiAnagrafici>
      <Sede><Indirizzo>Via Verdi 2</Indirizzo><CAP>40100</CAP><Comune>Bologna</Comune><Nazione>IT</Nazione></Sede>
    </CedentePrestatore>
    <CessionarioCommittente>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>02468024680</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Bottega Rossi &amp; Figli</Denominazione></Anagrafica>
      </DatiAnagrafici>
      <Sede><Indirizzo>Piazza Duomo 5</Indirizzo><CAP>50100</CAP><Comune>Firenze</Comune><Nazione>IT</Nazione></Sede>
    </CessionarioCommittente>
  </FatturaElettronicaHeader>
  <FatturaElettronicaBody>
    <DatiGenerali>
      <DatiGeneraliDocumento>
        <TipoDocumento>TD04</TipoDocumento>
        <Divisa>EUR</Divisa>
        <Data>2019-09-12</Data>
        <Numero>7</Numero>
        <ImportoTotaleDocumento>1568.21</ImportoTotaleDocumento>
      </DatiGeneraliDocumento>
      <DatiTrasporto>
        <DatiAnagraficiVettore>
          <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>03333333333</IdCodice></IdFiscaleIVA>
          <Anagrafica><Denominazione>Trasporti Veloci</Denominazione></Anagrafica>
        </DatiAnagraficiVettore>
        <CausaleTrasporto>Reso</CausaleTrasporto>
        <NumeroColli>3</NumeroColli>
        <Descrizione>Scatole</Descrizione>
        <PesoLordo>12.50</PesoLordo>
      </DatiTrasporto>
    </DatiGenerali>
    <DatiBeniServizi>
      <DettaglioLinee>
        <NumeroLinea>1</NumeroLinea>
        <CodiceArticolo><CodiceTipo>INTERNO</CodiceTipo><CodiceValore>ART-9</CodiceValore></CodiceArticolo>
        <Descrizione>Giacca in lana</Descrizione>
        <Quantita>12.50</Quantita>
        <UnitaMisura>PZ</UnitaMisura>
        <PrezzoUnitario>100.125</PrezzoUnitario>
        <ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale></ScontoMaggiorazione>
        <ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>5.00</Percentuale></ScontoMaggiorazione>
        <PrezzoTotale>1070.09</PrezzoTotale>
        <AliquotaIVA>22.00</AliquotaIVA>
      </DettaglioLinee>
      <DettaglioLinee>
        <NumeroLinea>2</NumeroLinea>
        <Descrizione>Campionario omaggio</Descrizione>
        <Quantita>1.00</Quantita>
        <PrezzoUnitario>262.70</PrezzoUnitario>
        <PrezzoTotale>262.70</PrezzoTotale>
        <AliquotaIVA>0.00</AliquotaIVA>
        <Natura>N2.2</Natura>
      </DettaglioLinee>
      <DatiRiepilogo>
        <AliquotaIVA>0.00</AliquotaIVA>
        <Natura>N2.2</Natura>
        <ImponibileImporto>262.70</ImponibileImporto>
        <Imposta>0.00</Imposta>
        <RiferimentoNormativo>Art. 2 DPR 633/72</RiferimentoNormativo>
      </DatiRiepilogo>
      <DatiRiepilogo>
        <AliquotaIVA>22.00</AliquotaIVA>
        <ImponibileImporto>1070.09</ImponibileImporto>
        <Imposta>235.42</Imposta>
      </DatiRiepilogo>
    </DatiBeniServizi>
    <DatiPagamento>
      <CondizioniPagamento>TP02</CondizioniPagamento>
      <DettaglioPagamento>
        <ModalitaPagamento>MP05</ModalitaPagamento>
        <ImportoPagamento>1568.21</ImportoPagamento>
        <IBAN>IT60X0542811101000000123456</IBAN>
      </DettaglioPagamento>
    </DatiPagamento>
  </FatturaElettronicaBody>
</p:FatturaElettronica>
)");
}

} // namespace testing_support

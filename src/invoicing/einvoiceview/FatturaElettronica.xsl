<?xml version="1.0" encoding="UTF-8"?>
<!--
  The program's own view of an electronic invoice (FatturaPA 1.2, ordinary invoice): parties, document
  data, transport, rows, VAT summaries, payment and totals, as a plain Italian page for the viewer.
  Only text of the file is copied into the page, always escaped; the page has no scripts, pictures or
  links, and nothing outside the file is read.
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2">

  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <!-- A page of thousands of rows would keep the viewer busy for long: the rows shown stop here (the
       summaries and totals still cover the whole document). -->
  <xsl:param name="righeMostrate" select="300"/>

  <!-- Italian numbers: thousands ".", decimals "," -->
  <xsl:decimal-format name="it" decimal-separator="," grouping-separator="."/>

  <xsl:template match="/">
    <html>
      <head>
        <title>Fattura elettronica</title>
      </head>
      <body>
        <xsl:choose>
          <xsl:when test="p:FatturaElettronica">
            <xsl:apply-templates select="p:FatturaElettronica"/>
          </xsl:when>
          <xsl:otherwise>
            <p><b>Il file non contiene una fattura elettronica ordinaria (FatturaPA 1.2).</b></p>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="p:FatturaElettronica">
    <xsl:variable name="h" select="FatturaElettronicaHeader"/>
    <xsl:for-each select="FatturaElettronicaBody">
      <h2><xsl:call-template name="titolo"/></h2>
    </xsl:for-each>
    <table width="100%" border="0" cellspacing="0" cellpadding="4">
      <tr>
        <td width="50%" valign="top">
          <h3>Cedente / prestatore</h3>
          <xsl:apply-templates select="$h/CedentePrestatore/DatiAnagrafici" mode="soggetto"/>
          <xsl:apply-templates select="$h/CedentePrestatore/Sede"/>
          <xsl:if test="$h/CedentePrestatore/DatiAnagrafici/RegimeFiscale">
            <br/>Regime fiscale: <xsl:call-template name="regime">
              <xsl:with-param name="codice" select="$h/CedentePrestatore/DatiAnagrafici/RegimeFiscale"/>
            </xsl:call-template>
          </xsl:if>
        </td>
        <td width="50%" valign="top">
          <h3>Cessionario / committente</h3>
          <xsl:apply-templates select="$h/CessionarioCommittente/DatiAnagrafici" mode="soggetto"/>
          <xsl:apply-templates select="$h/CessionarioCommittente/Sede"/>
        </td>
      </tr>
    </table>
    <xsl:if test="$h/TerzoIntermediarioOSoggettoEmittente">
      <p>Emessa tramite intermediario:
        <xsl:apply-templates select="$h/TerzoIntermediarioOSoggettoEmittente/DatiAnagrafici" mode="soggetto"/>
      </p>
    </xsl:if>

    <xsl:apply-templates select="FatturaElettronicaBody"/>

    <h3>Trasmissione</h3>
    <xsl:variable name="t" select="$h/DatiTrasmissione"/>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <th align="left">Trasmittente</th>
        <th align="left">Progressivo invio</th>
        <th align="left">Formato</th>
        <th align="left">Codice destinatario</th>
        <th align="left">PEC destinatario</th>
      </tr>
      <tr>
        <td><xsl:value-of select="concat($t/IdTrasmittente/IdPaese, $t/IdTrasmittente/IdCodice)"/></td>
        <td><xsl:value-of select="$t/ProgressivoInvio"/></td>
        <td><xsl:value-of select="$t/FormatoTrasmissione"/></td>
        <td><xsl:value-of select="$t/CodiceDestinatario"/></td>
        <td><xsl:value-of select="$t/PECDestinatario"/></td>
      </tr>
    </table>
  </xsl:template>

  <!-- "Fattura n. 12B del 12/09/2019" -->
  <xsl:template name="titolo">
    <xsl:variable name="d" select="DatiGenerali/DatiGeneraliDocumento"/>
    <xsl:call-template name="tipo-documento"><xsl:with-param name="codice" select="$d/TipoDocumento"/></xsl:call-template>
    <xsl:value-of select="concat(' n. ', $d/Numero, ' del ')"/>
    <xsl:call-template name="data"><xsl:with-param name="valore" select="$d/Data"/></xsl:call-template>
  </xsl:template>

  <!-- Name and fiscal identifiers of a party -->
  <xsl:template match="DatiAnagrafici" mode="soggetto">
    <b>
      <xsl:choose>
        <xsl:when test="Anagrafica/Denominazione"><xsl:value-of select="Anagrafica/Denominazione"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="concat(Anagrafica/Nome, ' ', Anagrafica/Cognome)"/></xsl:otherwise>
      </xsl:choose>
    </b>
    <xsl:if test="IdFiscaleIVA">
      <br/>Partita IVA: <xsl:value-of select="concat(IdFiscaleIVA/IdPaese, IdFiscaleIVA/IdCodice)"/>
    </xsl:if>
    <xsl:if test="CodiceFiscale">
      <br/>Codice fiscale: <xsl:value-of select="CodiceFiscale"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="Sede">
    <br/><xsl:value-of select="Indirizzo"/>
    <xsl:if test="NumeroCivico"><xsl:value-of select="concat(' ', NumeroCivico)"/></xsl:if>
    <br/><xsl:value-of select="concat(CAP, ' ', Comune)"/>
    <xsl:if test="Provincia"><xsl:value-of select="concat(' (', Provincia, ')')"/></xsl:if>
    <xsl:value-of select="concat(' - ', Nazione)"/>
  </xsl:template>

  <xsl:template match="FatturaElettronicaBody">
    <xsl:variable name="d" select="DatiGenerali/DatiGeneraliDocumento"/>
    <xsl:if test="count(../FatturaElettronicaBody) &gt; 1">
      <h2><xsl:call-template name="titolo"/></h2>
    </xsl:if>
    <h3>Documento</h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <th align="left">Tipo documento</th>
        <th align="left">Numero</th>
        <th align="left">Data</th>
        <th align="left">Divisa</th>
        <th align="right">Totale documento</th>
      </tr>
      <tr>
        <td><xsl:value-of select="$d/TipoDocumento"/></td>
        <td><xsl:value-of select="$d/Numero"/></td>
        <td><xsl:call-template name="data"><xsl:with-param name="valore" select="$d/Data"/></xsl:call-template></td>
        <td><xsl:value-of select="$d/Divisa"/></td>
        <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="$d/ImportoTotaleDocumento"/></xsl:call-template></td>
      </tr>
    </table>
    <xsl:for-each select="$d/Causale">
      <p>Causale: <xsl:value-of select="."/></p>
    </xsl:for-each>

    <xsl:if test="$d/DatiRitenuta">
      <h3>Ritenuta</h3>
      <table border="1" cellspacing="0" cellpadding="3">
        <tr><th align="left">Tipo</th><th align="right">Aliquota %</th><th align="right">Importo</th><th align="left">Causale pagamento</th></tr>
        <xsl:for-each select="$d/DatiRitenuta">
          <tr>
            <td><xsl:call-template name="tipo-ritenuta"><xsl:with-param name="codice" select="TipoRitenuta"/></xsl:call-template></td>
            <td align="right"><xsl:call-template name="numero"><xsl:with-param name="valore" select="AliquotaRitenuta"/></xsl:call-template></td>
            <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="ImportoRitenuta"/></xsl:call-template></td>
            <td><xsl:value-of select="CausalePagamento"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>

    <xsl:apply-templates select="DatiGenerali/DatiTrasporto"/>

    <h3>Dettaglio</h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <th align="right">N.</th>
        <th align="left">Codice</th>
        <th align="left">Descrizione</th>
        <th align="right">Quantità</th>
        <th align="left">U.M.</th>
        <th align="right">Prezzo unitario</th>
        <th align="left">Sconti %</th>
        <th align="right">Prezzo totale</th>
        <th align="right">IVA %</th>
        <th align="left">Note</th>
      </tr>
      <xsl:apply-templates select="DatiBeniServizi/DettaglioLinee[position() &lt;= $righeMostrate]"/>
    </table>
    <xsl:variable name="righe" select="count(DatiBeniServizi/DettaglioLinee)"/>
    <xsl:if test="$righe &gt; $righeMostrate">
      <p><b><xsl:value-of select="concat('Sono mostrate le prime ', $righeMostrate, ' righe su ', $righe, '.')"/></b></p>
    </xsl:if>

    <h3>Riepilogo IVA</h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <th align="right">Aliquota %</th>
        <th align="left">Natura</th>
        <th align="right">Imponibile</th>
        <th align="right">Imposta</th>
        <th align="left">Riferimento normativo</th>
      </tr>
      <xsl:for-each select="DatiBeniServizi/DatiRiepilogo">
        <tr>
          <td align="right"><xsl:call-template name="numero"><xsl:with-param name="valore" select="AliquotaIVA"/></xsl:call-template></td>
          <td><xsl:call-template name="natura"><xsl:with-param name="codice" select="Natura"/></xsl:call-template></td>
          <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="ImponibileImporto"/></xsl:call-template></td>
          <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="Imposta"/></xsl:call-template></td>
          <td><xsl:value-of select="RiferimentoNormativo"/></td>
        </tr>
      </xsl:for-each>
    </table>

    <xsl:apply-templates select="DatiPagamento"/>

    <h3>Totali</h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr>
        <td>Imponibile</td>
        <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="sum(DatiBeniServizi/DatiRiepilogo/ImponibileImporto)"/></xsl:call-template></td>
      </tr>
      <tr>
        <td>Imposta</td>
        <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="sum(DatiBeniServizi/DatiRiepilogo/Imposta)"/></xsl:call-template></td>
      </tr>
      <xsl:if test="$d/ImportoTotaleDocumento">
        <tr>
          <td><b>Totale documento</b></td>
          <td align="right"><b><xsl:call-template name="importo"><xsl:with-param name="valore" select="$d/ImportoTotaleDocumento"/></xsl:call-template></b></td>
        </tr>
      </xsl:if>
      <xsl:if test="$d/DatiRitenuta">
        <tr>
          <td>Ritenuta</td>
          <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="sum($d/DatiRitenuta/ImportoRitenuta)"/></xsl:call-template></td>
        </tr>
      </xsl:if>
      <xsl:variable name="cassa" select="DatiBeniServizi/DettaglioLinee/AltriDatiGestionali[TipoDato = 'CASSA-PREV']/RiferimentoNumero"/>
      <xsl:if test="$cassa">
        <tr>
          <td>Contributo ENASARCO</td>
          <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="sum($cassa)"/></xsl:call-template></td>
        </tr>
      </xsl:if>
      <xsl:if test="DatiPagamento/DettaglioPagamento/ImportoPagamento">
        <tr>
          <td><b>Netto a pagare</b></td>
          <td align="right"><b><xsl:call-template name="importo"><xsl:with-param name="valore" select="sum(DatiPagamento/DettaglioPagamento/ImportoPagamento)"/></xsl:call-template></b></td>
        </tr>
      </xsl:if>
    </table>
  </xsl:template>

  <xsl:template match="DatiTrasporto">
    <h3>Trasporto</h3>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr><th align="left">Vettore</th><th align="left">Causale</th><th align="right">Colli</th><th align="left">Aspetto dei beni</th><th align="right">Peso lordo</th></tr>
      <tr>
        <td><xsl:apply-templates select="DatiAnagraficiVettore" mode="soggetto"/></td>
        <td><xsl:value-of select="CausaleTrasporto"/></td>
        <td align="right"><xsl:value-of select="NumeroColli"/></td>
        <td><xsl:value-of select="Descrizione"/></td>
        <td align="right">
          <xsl:if test="PesoLordo">
            <xsl:call-template name="numero"><xsl:with-param name="valore" select="PesoLordo"/></xsl:call-template>
            <xsl:value-of select="concat(' ', UnitaMisuraPeso)"/>
          </xsl:if>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="DatiAnagraficiVettore" mode="soggetto">
    <xsl:value-of select="Anagrafica/Denominazione"/>
    <xsl:if test="not(Anagrafica/Denominazione)"><xsl:value-of select="concat(Anagrafica/Nome, ' ', Anagrafica/Cognome)"/></xsl:if>
    <xsl:if test="IdFiscaleIVA"><br/>Partita IVA: <xsl:value-of select="concat(IdFiscaleIVA/IdPaese, IdFiscaleIVA/IdCodice)"/></xsl:if>
    <xsl:if test="CodiceFiscale"><br/>Codice fiscale: <xsl:value-of select="CodiceFiscale"/></xsl:if>
  </xsl:template>

  <xsl:template match="DettaglioLinee">
    <tr>
      <td align="right"><xsl:value-of select="NumeroLinea"/></td>
      <td><xsl:value-of select="CodiceArticolo/CodiceValore"/></td>
      <td><xsl:value-of select="Descrizione"/></td>
      <td align="right"><xsl:if test="Quantita"><xsl:call-template name="numero"><xsl:with-param name="valore" select="Quantita"/></xsl:call-template></xsl:if></td>
      <td><xsl:value-of select="UnitaMisura"/></td>
      <td align="right"><xsl:call-template name="numero"><xsl:with-param name="valore" select="PrezzoUnitario"/></xsl:call-template></td>
      <td>
        <xsl:for-each select="ScontoMaggiorazione">
          <xsl:if test="position() &gt; 1"><xsl:text> + </xsl:text></xsl:if>
          <xsl:if test="Tipo = 'MG'"><xsl:text>magg. </xsl:text></xsl:if>
          <xsl:choose>
            <xsl:when test="Percentuale"><xsl:call-template name="numero"><xsl:with-param name="valore" select="Percentuale"/></xsl:call-template></xsl:when>
            <xsl:otherwise><xsl:call-template name="importo"><xsl:with-param name="valore" select="Importo"/></xsl:call-template></xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </td>
      <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="PrezzoTotale"/></xsl:call-template></td>
      <td align="right"><xsl:call-template name="numero"><xsl:with-param name="valore" select="AliquotaIVA"/></xsl:call-template></td>
      <td>
        <xsl:if test="Natura"><xsl:call-template name="natura"><xsl:with-param name="codice" select="Natura"/></xsl:call-template></xsl:if>
        <xsl:if test="Ritenuta = 'SI'"><xsl:if test="Natura"><br/></xsl:if>soggetta a ritenuta</xsl:if>
        <xsl:for-each select="AltriDatiGestionali">
          <br/>
          <xsl:value-of select="RiferimentoTesto"/>
          <xsl:if test="RiferimentoNumero">
            <xsl:text>: </xsl:text>
            <xsl:call-template name="importo"><xsl:with-param name="valore" select="RiferimentoNumero"/></xsl:call-template>
          </xsl:if>
        </xsl:for-each>
      </td>
    </tr>
  </xsl:template>

  <xsl:template match="DatiPagamento">
    <h3>Pagamento</h3>
    <p>Condizioni: <xsl:call-template name="condizioni"><xsl:with-param name="codice" select="CondizioniPagamento"/></xsl:call-template></p>
    <table border="1" cellspacing="0" cellpadding="3">
      <tr><th align="left">Modalità</th><th align="left">Scadenza</th><th align="right">Importo</th><th align="left">IBAN</th></tr>
      <xsl:for-each select="DettaglioPagamento">
        <tr>
          <td><xsl:call-template name="modalita"><xsl:with-param name="codice" select="ModalitaPagamento"/></xsl:call-template></td>
          <td><xsl:if test="DataScadenzaPagamento"><xsl:call-template name="data"><xsl:with-param name="valore" select="DataScadenzaPagamento"/></xsl:call-template></xsl:if></td>
          <td align="right"><xsl:call-template name="importo"><xsl:with-param name="valore" select="ImportoPagamento"/></xsl:call-template></td>
          <td><xsl:value-of select="IBAN"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- Formats -->

  <xsl:template name="importo">
    <xsl:param name="valore"/>
    <xsl:if test="string($valore) != ''">
      <xsl:value-of select="concat('€ ', format-number($valore, '#.##0,00', 'it'))"/>
    </xsl:if>
  </xsl:template>

  <!-- Quantities, prices and rates keep their own decimals (at least two) -->
  <xsl:template name="numero">
    <xsl:param name="valore"/>
    <xsl:if test="string($valore) != ''">
      <xsl:value-of select="format-number($valore, '#.##0,00######', 'it')"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="data">
    <xsl:param name="valore"/>
    <xsl:value-of select="concat(substring($valore, 9, 2), '/', substring($valore, 6, 2), '/', substring($valore, 1, 4))"/>
  </xsl:template>

  <!-- Codes: the description, or the code itself when it is not one of the usual ones -->

  <xsl:template name="tipo-documento">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'TD01'">Fattura</xsl:when>
      <xsl:when test="$codice = 'TD02'">Acconto/anticipo su fattura</xsl:when>
      <xsl:when test="$codice = 'TD04'">Nota di credito</xsl:when>
      <xsl:when test="$codice = 'TD05'">Nota di debito</xsl:when>
      <xsl:when test="$codice = 'TD06'">Parcella</xsl:when>
      <xsl:otherwise><xsl:value-of select="concat('Documento ', $codice)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="regime">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'RF01'">RF01 ordinario</xsl:when>
      <xsl:when test="$codice = 'RF02'">RF02 contribuenti minimi</xsl:when>
      <xsl:when test="$codice = 'RF19'">RF19 forfettario</xsl:when>
      <xsl:otherwise><xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="tipo-ritenuta">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'RT01'">RT01 ritenuta persone fisiche</xsl:when>
      <xsl:when test="$codice = 'RT02'">RT02 ritenuta persone giuridiche</xsl:when>
      <xsl:when test="$codice = 'RT04'">RT04 contributo ENASARCO</xsl:when>
      <xsl:otherwise><xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="natura">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'N1'">N1 escluse ex art. 15</xsl:when>
      <xsl:when test="$codice = 'N2.1'">N2.1 non soggette (artt. da 7 a 7-septies)</xsl:when>
      <xsl:when test="$codice = 'N2.2'">N2.2 non soggette - altri casi</xsl:when>
      <xsl:when test="starts-with($codice, 'N3')"><xsl:value-of select="$codice"/> non imponibili</xsl:when>
      <xsl:when test="$codice = 'N4'">N4 esenti</xsl:when>
      <xsl:when test="$codice = 'N5'">N5 regime del margine</xsl:when>
      <xsl:when test="starts-with($codice, 'N6')"><xsl:value-of select="$codice"/> inversione contabile</xsl:when>
      <xsl:otherwise><xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="condizioni">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'TP01'">pagamento a rate</xsl:when>
      <xsl:when test="$codice = 'TP02'">pagamento completo</xsl:when>
      <xsl:when test="$codice = 'TP03'">anticipo</xsl:when>
      <xsl:otherwise><xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="modalita">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'MP01'">contanti</xsl:when>
      <xsl:when test="$codice = 'MP02'">assegno</xsl:when>
      <xsl:when test="$codice = 'MP03'">assegno circolare</xsl:when>
      <xsl:when test="$codice = 'MP04'">contanti presso Tesoreria</xsl:when>
      <xsl:when test="$codice = 'MP05'">bonifico</xsl:when>
      <xsl:when test="$codice = 'MP06'">vaglia cambiario</xsl:when>
      <xsl:when test="$codice = 'MP07'">bollettino bancario</xsl:when>
      <xsl:when test="$codice = 'MP08'">carta di pagamento</xsl:when>
      <xsl:when test="$codice = 'MP09'">RID</xsl:when>
      <xsl:when test="$codice = 'MP10'">RID utenze</xsl:when>
      <xsl:when test="$codice = 'MP11'">RID veloce</xsl:when>
      <xsl:when test="$codice = 'MP12'">RIBA</xsl:when>
      <xsl:when test="$codice = 'MP13'">MAV</xsl:when>
      <xsl:when test="$codice = 'MP14'">quietanza erario</xsl:when>
      <xsl:when test="$codice = 'MP15'">giroconto su conti di contabilità speciale</xsl:when>
      <xsl:when test="$codice = 'MP16'">domiciliazione bancaria</xsl:when>
      <xsl:when test="$codice = 'MP17'">domiciliazione postale</xsl:when>
      <xsl:when test="$codice = 'MP18'">bollettino c/c postale</xsl:when>
      <xsl:when test="$codice = 'MP19'">SEPA Direct Debit</xsl:when>
      <xsl:when test="$codice = 'MP20'">SEPA Direct Debit CORE</xsl:when>
      <xsl:when test="$codice = 'MP21'">SEPA Direct Debit B2B</xsl:when>
      <xsl:when test="$codice = 'MP22'">trattenuta su somme già riscosse</xsl:when>
      <xsl:otherwise><xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>

-- Master data: the agent's own record, the sub-agents with their commission per principal, and the
-- look-up tables offered in the combos of every window (VAT rates, units, client types and qualities,
-- payment terms, sizes, colours, categories, carriers and transport data, invoice numbering series,
-- topics, document types, financial discounts, banks, order transport kinds).
-- Type names: TEXT(n) is a text of at most n characters (checked when a record is saved), TEXT alone a
-- memo, BOOLEAN 0/1. The value meaning "no sub-agent" is NULL.

-- The agent: one row, maintained by the agent window; letterhead of documents and issuer of the
-- electronic invoices. FA_Age_ProgInvio is the last electronic-invoice file progressive used.
CREATE TABLE Rivova (
    IdAgente INTEGER PRIMARY KEY AUTOINCREMENT,
    Agente TEXT(60) COLLATE NOCASE NOT NULL,
    IndAgente TEXT(60) COLLATE NOCASE,
    TelAgente TEXT(20) COLLATE NOCASE,
    FaxAgente TEXT(20) COLLATE NOCASE,
    EmailAgente TEXT(110) COLLATE NOCASE,
    LogoAgente TEXT(100) COLLATE NOCASE,
    RitAcc REAL DEFAULT 0,
    Enasarco REAL DEFAULT 0,
    Banca TEXT(80) COLLATE NOCASE,
    AgBanca TEXT(80) COLLATE NOCASE,
    IBANAgente TEXT(27) COLLATE NOCASE,
    PIva TEXT(11) COLLATE NOCASE,
    CFisc TEXT(16) COLLATE NOCASE,
    CodAgente TEXT(5) COLLATE NOCASE NOT NULL,
    SedeOperat TEXT(65) COLLATE NOCASE,
    Libero1 TEXT(65) COLLATE NOCASE,
    Libero2 TEXT(65) COLLATE NOCASE,
    Libero3 TEXT(65) COLLATE NOCASE,
    Libero4 TEXT(65) COLLATE NOCASE,
    FA_Age_Ind TEXT(60) COLLATE NOCASE,
    FA_Age_Cap TEXT(5) COLLATE NOCASE,
    FA_Age_Comune TEXT(60) COLLATE NOCASE,
    FA_Age_Prov TEXT(2) COLLATE NOCASE,
    FA_Age_Naz TEXT(2) COLLATE NOCASE,
    FA_Age_RegFisc TEXT(4) COLLATE NOCASE,
    FA_Age_Nome TEXT(60) COLLATE NOCASE,
    FA_Age_Cognome TEXT(60) COLLATE NOCASE,
    FA_Age_ProgInvio INTEGER DEFAULT 0,
    FA_Age_PEC TEXT(255) COLLATE NOCASE,
    FA_Age_FisGiur TEXT(1) COLLATE NOCASE DEFAULT 'F',
    FA_Age_RifNormativa TEXT(100) COLLATE NOCASE NOT NULL DEFAULT 'Art. 10 DPR 633/1972',
    FA_Terz_Denominazione TEXT(60) COLLATE NOCASE,
    FA_Terz_Naz TEXT(2) COLLATE NOCASE,
    FA_Terz_PIVA TEXT(15) COLLATE NOCASE,
    FA_Age_RifNormativaOMG TEXT(100) COLLATE NOCASE NOT NULL DEFAULT 'Art. 15 DPR 633/1972',
    FA_Age_CodDest TEXT(7) COLLATE NOCASE
);

-- Sub-agents. Everywhere else a sub-agent is named by its code CodSubAgente (stored as CodSubAge in
-- clients, orders and veline); the order import adds missing sub-agents with code and name only.
CREATE TABLE SubRivova (
    IdAgente INTEGER PRIMARY KEY AUTOINCREMENT,
    SubAgente TEXT(60) COLLATE NOCASE,
    IndSubAgente TEXT(60) COLLATE NOCASE,
    TelSubAgente TEXT(20) COLLATE NOCASE,
    FaxSubAgente TEXT(20) COLLATE NOCASE,
    EmailSubAgente TEXT(50) COLLATE NOCASE,
    LogoSubAgente TEXT(100) COLLATE NOCASE,
    RitAcc REAL DEFAULT 0,
    Enasarco REAL DEFAULT 0,
    Banca TEXT(80) COLLATE NOCASE,
    AgBanca TEXT(80) COLLATE NOCASE,
    IBANSubAgente TEXT(27) COLLATE NOCASE,
    PIva TEXT(15) COLLATE NOCASE,
    CFisc TEXT(16) COLLATE NOCASE,
    CodSubAgente TEXT(5) COLLATE NOCASE NOT NULL
);

CREATE UNIQUE INDEX UX_SubRivova_CodSubAgente ON SubRivova (CodSubAgente);
CREATE INDEX IX_SubRivova_SubAgente ON SubRivova (SubAgente);

-- Commission of a sub-agent at a principal: at most one row per sub-agent and principal. The rows go
-- with their sub-agent. CodSubAgente is the sub-agent's code copied when the row is created; commission
-- look-ups go by principal and that code.
CREATE TABLE SubRivova_Ditte (
    IdAgente INTEGER REFERENCES SubRivova (IdAgente) ON DELETE CASCADE,
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT,
    IdMand INTEGER,
    ProvDitta REAL DEFAULT 0,
    ProvDittaVelina REAL DEFAULT 0,
    CodSubAgente TEXT(5) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_SubRivova_Ditte_IdAgente_IdMand ON SubRivova_Ditte (IdAgente, IdMand);
CREATE INDEX IX_SubRivova_Ditte_CodSubAgente_IdMand ON SubRivova_Ditte (CodSubAgente, IdMand);

-- VAT rates. Valore (percent, 0 to 100) is what articles, orders, veline and invoices store.
CREATE TABLE TabIva (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Valore REAL,
    Nome TEXT(50) COLLATE NOCASE
);

CREATE INDEX IX_TabIva_Valore ON TabIva (Valore);

-- Units of measure. Valore is the unit code stored in articles.
CREATE TABLE TabUM (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Valore TEXT(3) COLLATE NOCASE,
    Nome TEXT(50) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TabUM_Valore ON TabUM (Valore);

-- Client types. Imports find a type by its description and add it when missing.
CREATE TABLE TipoCliente (
    IdTipoCliente INTEGER PRIMARY KEY AUTOINCREMENT,
    CodTipoCliente TEXT(1) COLLATE NOCASE,
    DesTipoCliente TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipoCliente_DesTipoCliente ON TipoCliente (DesTipoCliente);

-- Payment terms. Orders and documents store the text Scadenza; the order import finds terms by text.
CREATE TABLE TipoScadenze (
    IdTpScad INTEGER PRIMARY KEY AUTOINCREMENT,
    Scadenza TEXT(50) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipoScadenze_Scadenza ON TipoScadenze (Scadenza);

-- Size grids: a code and the sizes separated by ";" (articles copy the Taglie text).
CREATE TABLE Taglie (
    IdTaglie INTEGER PRIMARY KEY AUTOINCREMENT,
    CodTaglie TEXT(8) COLLATE NOCASE,
    Taglie TEXT(150) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Taglie_CodTaglie ON Taglie (CodTaglie);

-- Colours (articles store their colour set as Colore values joined by ";").
CREATE TABLE Colori (
    IdColore INTEGER PRIMARY KEY AUTOINCREMENT,
    Colore TEXT(30) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Colori_Colore ON Colori (Colore);

-- Article categories or brands (articles store the text).
CREATE TABLE CategorieArt (
    IdCategoria INTEGER PRIMARY KEY AUTOINCREMENT,
    Categoria TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_CategorieArt_Categoria ON CategorieArt (Categoria);

-- Client quality classes.
CREATE TABLE Qual_Cli (
    IdQualita INTEGER PRIMARY KEY AUTOINCREMENT,
    DesQualita TEXT(30) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Qual_Cli_DesQualita ON Qual_Cli (DesQualita);

-- Carriers (client documents store the name Vettore).
CREATE TABLE Vettori (
    IdVettore INTEGER PRIMARY KEY AUTOINCREMENT,
    Vettore TEXT(60) COLLATE NOCASE,
    IndVettore TEXT(120) COLLATE NOCASE,
    NazVettore TEXT(2) COLLATE NOCASE,
    PIvaVettore TEXT(15) COLLATE NOCASE,
    CFisVettore TEXT(16) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Vettori_Vettore ON Vettori (Vettore);

-- Transport data of client documents: transport by, appearance of the goods, reason of transport,
-- carriage terms (the documents store the texts).
CREATE TABLE TipoTrasporti (
    IdTrasporto INTEGER PRIMARY KEY AUTOINCREMENT,
    Trasporto TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipoTrasporti_Trasporto ON TipoTrasporti (Trasporto);

CREATE TABLE TipoBeni (
    IdBene INTEGER PRIMARY KEY AUTOINCREMENT,
    Bene TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipoBeni_Bene ON TipoBeni (Bene);

CREATE TABLE TipiCausTrasp (
    IdCausTrasp INTEGER PRIMARY KEY AUTOINCREMENT,
    CausaleTrasp TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipiCausTrasp_CausaleTrasp ON TipiCausTrasp (CausaleTrasp);

CREATE TABLE TipiPorto (
    IdTipoPorto INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoPorto TEXT(15) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipiPorto_TipoPorto ON TipiPorto (TipoPorto);

-- Invoice numbering series (invoices store the code Numerazione).
CREATE TABLE NumerazioniFatt (
    IdNumerazione INTEGER PRIMARY KEY AUTOINCREMENT,
    Numerazione TEXT(8) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_NumerazioniFatt_Numerazione ON NumerazioniFatt (Numerazione);

-- Topics of interest (the agenda's topic rows store the code CodArg).
CREATE TABLE TabArgomenti (
    IdArg INTEGER PRIMARY KEY AUTOINCREMENT,
    CodArg TEXT(15) COLLATE NOCASE,
    DesArg TEXT(60) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TabArgomenti_CodArg ON TabArgomenti (CodArg);

-- Document types of the document register (which stores the name).
CREATE TABLE TipiDocumento (
    IdTipoDoc INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDoc TEXT(25) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipiDocumento_TipoDoc ON TipiDocumento (TipoDoc);

-- Financial discounts: description and percent (orders copy both; the order import finds them by
-- description).
CREATE TABLE ScontiFinanziari (
    IdScontoFin INTEGER PRIMARY KEY AUTOINCREMENT,
    D_ScontoFin TEXT(40) COLLATE NOCASE,
    P_ScontoFin REAL
);

CREATE UNIQUE INDEX UX_ScontiFinanziari_D_ScontoFin ON ScontiFinanziari (D_ScontoFin);

-- The agent's banks (invoices store IdBanca; the IBAN goes into the electronic invoice as typed).
CREATE TABLE Banche (
    IdBanca INTEGER PRIMARY KEY AUTOINCREMENT,
    Banca TEXT(80) COLLATE NOCASE,
    Agenzia TEXT(80) COLLATE NOCASE,
    IBAN TEXT(27) COLLATE NOCASE
);

-- Transport kinds of orders (the client's transport choices store the text).
CREATE TABLE TipoTraspOrd (
    IdTipotraspOrd INTEGER PRIMARY KEY AUTOINCREMENT,
    TrasportoOrd TEXT(50) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TipoTraspOrd_TrasportoOrd ON TipoTraspOrd (TrasportoOrd);

-- The shipped VAT rates. A new article takes the 22 % rate when that row exists.
INSERT INTO TabIva (Valore, Nome) VALUES (22, 'IVA 22%');
INSERT INTO TabIva (Valore, Nome) VALUES (10, 'IVA 10%');
INSERT INTO TabIva (Valore, Nome) VALUES (5, 'IVA 5%');
INSERT INTO TabIva (Valore, Nome) VALUES (4, 'IVA 4%');
INSERT INTO TabIva (Valore, Nome) VALUES (0, 'Esente IVA');

-- Clients: the client master, its detail tables (codes and base discounts per principal, transport per
-- principal, contact persons, attached documents), its delivery places, and the work tables of the client
-- lists. Type names: TEXT(n) is a text of at most n characters (checked when a record is saved), TEXT alone
-- a memo, CURRENCY a 4-decimal amount, BOOLEAN 0/1, DATE 'YYYY-MM-DD', DATETIME 'YYYY-MM-DD HH:MM:SS'.

-- One row per client. CodCli is the code the user types and the match key of the exchange files; it is
-- frozen once an order of the client exists. CodSubAge is NULL when the agent follows the client himself.
-- The visit fields: ProxVisita = UltimaVisita + Freq_visite days; a client with an empty or zero interval
-- is never due. Posiz_Giro is the place in the visiting tour, 0 = none.
-- Opening hours: for each day (Lun, Mar, Mer, Gio, Ven, Sab, Dom) a morning flag with its opening and
-- closing time (OLun, OLunFM) and an afternoon flag with its opening and closing time (OLunPI, OLunPF);
-- only the time part of those fields is used.
CREATE TABLE Cliente (
    IdCliente INTEGER PRIMARY KEY AUTOINCREMENT,
    CodCli TEXT(10) COLLATE NOCASE NOT NULL,
    RagioneSociale TEXT(80) COLLATE NOCASE,
    Indirizzo TEXT(80) COLLATE NOCASE,
    Località TEXT(60) COLLATE NOCASE,
    Cap TEXT(5) COLLATE NOCASE,
    Prov TEXT(2) COLLATE NOCASE,
    Naz TEXT(15) COLLATE NOCASE,
    Tel TEXT(15) COLLATE NOCASE,
    Cell TEXT(15) COLLATE NOCASE,
    Fax TEXT(15) COLLATE NOCASE,
    EMail TEXT(110) COLLATE NOCASE,
    PEC TEXT(50) COLLATE NOCASE,
    PartitaIVA TEXT(15) COLLATE NOCASE,
    CodiceFiscale TEXT(16) COLLATE NOCASE,
    Contatto TEXT(80) COLLATE NOCASE,
    Corriere TEXT(40) COLLATE NOCASE,
    GGChiusura TEXT(25) COLLATE NOCASE,
    Note TEXT COLLATE NOCASE,
    Destinaz TEXT(50) COLLATE NOCASE DEFAULT 'Intestazione',
    InConsegna TEXT(50) COLLATE NOCASE,
    LocConsegna TEXT(60) COLLATE NOCASE,
    CapConsegna TEXT(5) COLLATE NOCASE,
    ProvConsegna TEXT(2) COLLATE NOCASE,
    IdTipoCliente INTEGER,
    IdQualCli INTEGER,
    Zona TEXT(20) COLLATE NOCASE,
    CodSubAge TEXT(5) COLLATE NOCASE,
    CodAge TEXT(5) COLLATE NOCASE,
    CodProvvigione INTEGER,
    ScontoCliente INTEGER,
    Banca TEXT(80) COLLATE NOCASE,
    AgBanca TEXT(80) COLLATE NOCASE,
    IBANCli TEXT(27) COLLATE NOCASE,
    BIC TEXT(15) COLLATE NOCASE,
    FA_CodDest_Cli TEXT(7) COLLATE NOCASE,
    Freq_visite INTEGER DEFAULT 30,
    UltimaVisita DATE,
    ProxVisita DATE,
    Posiz_Giro INTEGER DEFAULT 0,
    Lun BOOLEAN NOT NULL DEFAULT 0,
    Mar BOOLEAN NOT NULL DEFAULT 0,
    Mer BOOLEAN NOT NULL DEFAULT 0,
    Gio BOOLEAN NOT NULL DEFAULT 0,
    Ven BOOLEAN NOT NULL DEFAULT 0,
    Sab BOOLEAN NOT NULL DEFAULT 0,
    Dom BOOLEAN NOT NULL DEFAULT 0,
    OLun DATETIME,
    OMar DATETIME,
    OMer DATETIME,
    OGio DATETIME,
    OVen DATETIME,
    OSab DATETIME,
    ODom DATETIME,
    OLunFM DATETIME,
    OMarFM DATETIME,
    OMerFM DATETIME,
    OGioFM DATETIME,
    OVenFM DATETIME,
    OSabFM DATETIME,
    ODomFM DATETIME,
    LunP BOOLEAN NOT NULL DEFAULT 0,
    MarP BOOLEAN NOT NULL DEFAULT 0,
    MerP BOOLEAN NOT NULL DEFAULT 0,
    GioP BOOLEAN NOT NULL DEFAULT 0,
    VenP BOOLEAN NOT NULL DEFAULT 0,
    SabP BOOLEAN NOT NULL DEFAULT 0,
    DomP BOOLEAN NOT NULL DEFAULT 0,
    OLunPI DATETIME,
    OMarPI DATETIME,
    OMerPI DATETIME,
    OGioPI DATETIME,
    OVenPI DATETIME,
    OSabPI DATETIME,
    ODomPI DATETIME,
    OLunPF DATETIME,
    OMarPF DATETIME,
    OMerPF DATETIME,
    OGioPF DATETIME,
    OVenPF DATETIME,
    OSabPF DATETIME,
    ODomPF DATETIME
);

CREATE UNIQUE INDEX UX_Cliente_CodCli ON Cliente (CodCli);
CREATE INDEX IX_Cliente_RagioneSociale ON Cliente (RagioneSociale);
CREATE INDEX IX_Cliente_PartitaIVA ON Cliente (PartitaIVA);
CREATE INDEX IX_Cliente_Prov ON Cliente (Prov);
CREATE INDEX IX_Cliente_Zona ON Cliente (Zona);
CREATE INDEX IX_Cliente_IdTipoCliente ON Cliente (IdTipoCliente);
CREATE INDEX IX_Cliente_CodSubAge ON Cliente (CodSubAge);

-- The client's code and base discounts at a principal: at most one row per client and principal.
-- The principal may be missing (IdMan NULL).
CREATE TABLE ClienteDitta (
    Prg INTEGER PRIMARY KEY AUTOINCREMENT,
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    IdMan INTEGER,
    CodCliDitta TEXT(10) COLLATE NOCASE NOT NULL,
    Sc1Cli REAL DEFAULT 0,
    Sc2Cli REAL DEFAULT 0,
    Sc3Cli REAL DEFAULT 0
);

CREATE UNIQUE INDEX UX_ClienteDitta_IdCli_IdMan ON ClienteDitta (IdCli, IdMan);

-- The transport a client gets from a principal, proposed on its orders; TrasportoOrd holds the text of
-- the transport kind, IvaCostoTraspOrd the VAT rate in percent.
CREATE TABLE ClienteTraspOrd (
    IdTrasp INTEGER PRIMARY KEY AUTOINCREMENT,
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    IdMan INTEGER NOT NULL,
    TrasportoOrd TEXT(50) COLLATE NOCASE NOT NULL,
    CostoTraspOrd CURRENCY NOT NULL DEFAULT 0,
    IvaCostoTraspOrd REAL NOT NULL
);

CREATE INDEX IX_ClienteTraspOrd_IdCli_IdMan ON ClienteTraspOrd (IdCli, IdMan);

-- The contact persons of a client; a person's name is unique within the client. Every client saved
-- from the client window has a "Direzione" row.
CREATE TABLE Rubrica (
    Prg INTEGER PRIMARY KEY AUTOINCREMENT,
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    Referente TEXT(80) COLLATE NOCASE NOT NULL,
    IndReferente TEXT(80) COLLATE NOCASE,
    Tel TEXT(15) COLLATE NOCASE,
    Cel1 TEXT(15) COLLATE NOCASE,
    Cel2 TEXT(15) COLLATE NOCASE,
    Email TEXT(120) COLLATE NOCASE,
    Note TEXT(150) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Rubrica_IdCli_Referente ON Rubrica (IdCli, Referente);

-- Documents attached to a client: references to files where they lie (nothing is copied).
CREATE TABLE AllegatiCliente (
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT,
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    DocAllegato TEXT(100) COLLATE NOCASE,
    PathAllegato TEXT(200) COLLATE NOCASE
);

CREATE INDEX IX_AllegatiCliente_IdCli ON AllegatiCliente (IdCli);

-- Delivery places of a client; orders store IdDest. CodCli and Destinaz together identify a place in the
-- exchange files. An imported place whose client is unknown is kept with IdCliente 0, so the place is not
-- tied to the client table by a relation.
CREATE TABLE DestCliente (
    IdDest INTEGER PRIMARY KEY AUTOINCREMENT,
    IdCliente INTEGER,
    Destinaz TEXT(50) COLLATE NOCASE,
    DestInd TEXT(60) COLLATE NOCASE,
    DestLoc TEXT(60) COLLATE NOCASE,
    DestCAP TEXT(5) COLLATE NOCASE,
    DestProv TEXT(2) COLLATE NOCASE,
    CodCli TEXT(10) COLLATE NOCASE
);

CREATE INDEX IX_DestCliente_IdCliente ON DestCliente (IdCliente);
CREATE INDEX IX_DestCliente_CodCli_Destinaz ON DestCliente (CodCli, Destinaz);

-- Work table of the compact client list with the last order of each client; emptied and refilled at
-- each print, Id numbering the rows from 1.
CREATE TABLE Appo_Ult_Ord_Cli (
    Id INTEGER,
    DataOrd DATE,
    CodOrd INTEGER,
    FlagPreventivo TEXT(1) COLLATE NOCASE,
    TotaliArticoli CURRENCY,
    SubAgente TEXT(60) COLLATE NOCASE,
    CodSubAge TEXT(5) COLLATE NOCASE,
    RagioneSociale TEXT(80) COLLATE NOCASE,
    Indirizzo TEXT(80) COLLATE NOCASE,
    Località TEXT(60) COLLATE NOCASE,
    Cap TEXT(5) COLLATE NOCASE,
    Prov TEXT(2) COLLATE NOCASE,
    Tel TEXT(15) COLLATE NOCASE,
    Cell TEXT(15) COLLATE NOCASE,
    EMail TEXT(110) COLLATE NOCASE,
    Zona TEXT(20) COLLATE NOCASE,
    PEC TEXT(50) COLLATE NOCASE,
    CodCli TEXT(10) COLLATE NOCASE,
    PartitaIva TEXT(15) COLLATE NOCASE,
    Contatto TEXT(80) COLLATE NOCASE
);

CREATE INDEX IX_Appo_Ult_Ord_Cli_Id ON Appo_Ult_Ord_Cli (Id);

-- Work table of the compact client list comparing the amount ordered in the previous calendar year
-- (TotOrdinato_P) with the current year up to today (TotOrdinato_C); emptied and refilled at each print,
-- id numbering the rows from 1.
CREATE TABLE Appo_Cli_Ordinato (
    id INTEGER,
    RagioneSociale TEXT(80) COLLATE NOCASE,
    Indirizzo TEXT(80) COLLATE NOCASE,
    Località TEXT(60) COLLATE NOCASE,
    Cap TEXT(5) COLLATE NOCASE,
    Prov TEXT(2) COLLATE NOCASE,
    Tel TEXT(15) COLLATE NOCASE,
    Cell TEXT(15) COLLATE NOCASE,
    EMail TEXT(110) COLLATE NOCASE,
    Zona TEXT(20) COLLATE NOCASE,
    PEC TEXT(50) COLLATE NOCASE,
    SubAgente TEXT(60) COLLATE NOCASE,
    CodCli TEXT(10) COLLATE NOCASE,
    PartitaIva TEXT(11) COLLATE NOCASE,
    TotOrdinato_P CURRENCY,
    TotOrdinato_C CURRENCY
);

CREATE INDEX IX_Appo_Cli_Ordinato_id ON Appo_Cli_Ordinato (id);

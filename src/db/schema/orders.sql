-- Orders: headers, rows and attached documents (quotations live in the same tables, told apart by
-- FlagPreventivo), and the picker's work table of a client's most ordered articles. Type names:
-- TEXT(n) is a text of at most n characters (checked when a record is saved), TEXT alone a memo,
-- CURRENCY a 4-decimal amount, DATETIME 'YYYY-MM-DD HH:MM:SS' (only the date part is used here).

-- CodOrd is handed out by the order counter Progressivi.PrgOrd, never by the database.
-- NOrd_Ditta is unique per principal and calendar year of DataOrd; the program checks it at every
-- save of a header, in the transaction that writes it (a unique index cannot express the year).
-- CodSubAge NULL means the agent's own order (older data may hold '', blanks or '--').
CREATE TABLE TestaOrdine (
    CodOrd INTEGER PRIMARY KEY,
    DataOrd DATE NOT NULL,
    DataCons DATE,
    IdMand INTEGER NOT NULL,
    IdCli INTEGER NOT NULL,
    NOrd_Ditta INTEGER NOT NULL,
    FlagPreventivo TEXT(1) COLLATE NOCASE DEFAULT 'O',
    FlagInviato TEXT(1) COLLATE NOCASE DEFAULT 'N',
    DataTrasm DATE,
    Flg_Contab TEXT(1) COLLATE NOCASE DEFAULT 'N',
    ScontoCli INTEGER DEFAULT 0,
    Sc1Cli REAL DEFAULT 0,
    Sc2Cli REAL DEFAULT 0,
    Sc3Cli REAL DEFAULT 0,
    D_SCFin TEXT(40) COLLATE NOCASE,
    P_SCFin REAL DEFAULT 0,
    Pagamento TEXT(50) COLLATE NOCASE,
    IdDest INTEGER,
    CodSubAge TEXT(5) COLLATE NOCASE,
    Ind_Omaggio TEXT(15) COLLATE NOCASE,
    Annotazioni TEXT(250) COLLATE NOCASE,
    Note_Piede TEXT COLLATE NOCASE,
    RifOrdDitta TEXT(30) COLLATE NOCASE,
    DocAllegato TEXT(250) COLLATE NOCASE,
    IdTrasp INTEGER,
    Trasporto TEXT(50) COLLATE NOCASE,
    CostoTrasporto CURRENCY DEFAULT 0,
    CostoTrasportoIvato CURRENCY DEFAULT 0
);

CREATE INDEX IX_TestaOrdine_IdMand_DataOrd ON TestaOrdine (IdMand, DataOrd);
CREATE INDEX IX_TestaOrdine_IdMand_NOrd_Ditta_DataOrd ON TestaOrdine (IdMand, NOrd_Ditta, DataOrd);
CREATE INDEX IX_TestaOrdine_IdCli ON TestaOrdine (IdCli);
CREATE INDEX IX_TestaOrdine_DataOrd ON TestaOrdine (DataOrd);
CREATE INDEX IX_TestaOrdine_CodSubAge ON TestaOrdine (CodSubAge);

-- The article of a row is IdMand + CodArt + Stagione. TotArt .. TotProvvEAge are stored by the
-- order window when a row is saved (the exchange import stores the values of its files); they are
-- never typed. FlagSC 'S' = the header's client discounts apply; anything else is a net row.
CREATE TABLE RigheOrdine (
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT,
    CodOrd INTEGER REFERENCES TestaOrdine(CodOrd) ON DELETE CASCADE,
    IdMand INTEGER,
    CodArt TEXT(16) COLLATE NOCASE NOT NULL,
    Stagione TEXT(30) COLLATE NOCASE,
    TGColore TEXT(35) COLLATE NOCASE,
    UnMis TEXT(10) COLLATE NOCASE,
    Qta REAL,
    QtaEvasa REAL DEFAULT 0,
    FlagConf TEXT(1) COLLATE NOCASE DEFAULT 'C',
    PrzUn CURRENCY,
    PrzListino CURRENCY,
    PrzOfferta CURRENCY,
    FlagOfferta TEXT(1) COLLATE NOCASE,
    Sc1 REAL,
    Sc2 REAL,
    Sc3 REAL,
    Sc4 INTEGER,
    ScontoProv REAL,
    DiffProvv REAL,
    ProvvDitta REAL,
    ProvvAge REAL,
    AliIVA REAL,
    AccisaArt CURRENCY,
    FlagPeso TEXT(1) COLLATE NOCASE,
    PesoProdotto REAL,
    FlagSC TEXT(1) COLLATE NOCASE DEFAULT 'S',
    Nota_Art TEXT(250) COLLATE NOCASE,
    UniRiga INTEGER,
    TotArt CURRENCY,
    TotArtIvato CURRENCY,
    TotAccisaArt CURRENCY,
    TotAccisaArtIvato CURRENCY,
    TotProvv CURRENCY,
    TotProvvAge CURRENCY,
    TotArtE CURRENCY,
    TotProvvE CURRENCY,
    TotProvvEAge CURRENCY
);

CREATE INDEX IX_RigheOrdine_CodOrd_CodArt_TGColore ON RigheOrdine (CodOrd, CodArt, TGColore);
CREATE INDEX IX_RigheOrdine_IdMand_CodArt_Stagione ON RigheOrdine (IdMand, CodArt, Stagione);

-- Files attached to an order, linked by full path and never copied.
CREATE TABLE AllegatiOrdine (
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT,
    CodOrd INTEGER REFERENCES TestaOrdine(CodOrd) ON DELETE CASCADE,
    DocAllegato TEXT(255) COLLATE NOCASE,
    PathAllegato TEXT(200) COLLATE NOCASE
);

CREATE INDEX IX_AllegatiOrdine_CodOrd ON AllegatiOrdine (CodOrd);

-- Work table of the article picker: per article, the client's last row and total quantity ordered
-- from one principal. Emptied and refilled at every opening of the picker.
CREATE TABLE Appo_UltProd (
    UltimaRiga INTEGER,
    CodArt TEXT(16) COLLATE NOCASE,
    IdMand INTEGER,
    IdCli INTEGER,
    TotQtaMov REAL
);

-- Invoicing: the agent's documents to clients or third parties (TestaFattAcc / RigheFattAcc) and the
-- commission documents to principals (TestaFattura / RigheFattura), each a header with its rows.
-- Type names: TEXT(n) is a text of at most n characters (checked when a record is saved), TEXT alone
-- a memo, CURRENCY a 4-decimal amount, BOOLEAN 0/1, DATETIME 'YYYY-MM-DD HH:MM:SS'.

-- Documents to clients or third parties. TipoDoc: "F" deferred invoice, "A" accompanying invoice
-- (with the transport data), "N" credit note, "D" debit note. Numerazione is the numbering series,
-- '' when the document has none. FA_NomeXML: path of the accepted electronic-invoice file, '' or
-- NULL when none.
CREATE TABLE TestaFattAcc (
    IdDoc INTEGER PRIMARY KEY AUTOINCREMENT,
    NDoc INTEGER NOT NULL,
    DataDoc DATE NOT NULL,
    IdCli INTEGER NOT NULL,
    Pagamento TEXT(50) COLLATE NOCASE NOT NULL,
    DataScadenza DATE,
    Note TEXT COLLATE NOCASE,
    TipoDoc TEXT(1) COLLATE NOCASE DEFAULT 'F',
    NColli REAL DEFAULT 1,
    Peso REAL DEFAULT 0,
    DataTrasp DATE,
    OreTrasp DATETIME,
    Trasporto TEXT(15) COLLATE NOCASE,
    Bene TEXT(15) COLLATE NOCASE,
    CausaleTrasp TEXT(15) COLLATE NOCASE,
    Porto TEXT(15) COLLATE NOCASE,
    AnnoCompetenza INTEGER,
    IdDest INTEGER DEFAULT 0,
    Vettore TEXT(60) COLLATE NOCASE,
    IndVettore TEXT(120) COLLATE NOCASE,
    Numerazione TEXT(8) COLLATE NOCASE DEFAULT '',
    Note_PieFattura TEXT COLLATE NOCASE,
    Flg_Pagata BOOLEAN NOT NULL DEFAULT 0,
    Data_Pagata DATE,
    IdBanca INTEGER,
    FA_NomeXML TEXT(255) COLLATE NOCASE
);

-- A document number is used once per calendar year of DataDoc and series; the database refuses a
-- second one.
CREATE UNIQUE INDEX UX_TestaFattAcc_NDoc_DataDoc_Numerazione
    ON TestaFattAcc (NDoc, strftime('%Y', DataDoc), Numerazione);
CREATE INDEX IX_TestaFattAcc_DataDoc_NDoc ON TestaFattAcc (DataDoc, NDoc);
CREATE INDEX IX_TestaFattAcc_IdCli ON TestaFattAcc (IdCli);
CREATE INDEX IX_TestaFattAcc_IdBanca ON TestaFattAcc (IdBanca);

-- Rows of a client document; they go with their header.
CREATE TABLE RigheFattAcc (
    CodProd TEXT(16) COLLATE NOCASE,
    DescProd TEXT(250) COLLATE NOCASE NOT NULL,
    UnMis TEXT(2) COLLATE NOCASE DEFAULT 'NR',
    Qta REAL DEFAULT 1,
    PrzUn CURRENCY DEFAULT 1,
    Sconto REAL DEFAULT 0,
    Sconto2 REAL DEFAULT 0,
    Sconto3 REAL DEFAULT 0,
    Iva REAL NOT NULL DEFAULT 0,
    ImpProd CURRENCY,
    ImpIvato CURRENCY,
    ImpTot CURRENCY,
    IdDoc INTEGER NOT NULL REFERENCES TestaFattAcc (IdDoc) ON DELETE CASCADE,
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX IX_RigheFattAcc_IdDoc ON RigheFattAcc (IdDoc);

-- Commission documents to principals. TipoDoc: "F" invoice, "N" credit note, "D" debit note.
-- AnnoCompet is the competence year of the commissions (the pension-contribution ceiling is kept per
-- principal and competence year). Numerazione and FA_NomeXML as for the client documents.
CREATE TABLE TestaFattura (
    IdFatt INTEGER PRIMARY KEY AUTOINCREMENT,
    NFatt INTEGER NOT NULL,
    DataFatt DATE NOT NULL,
    IdMand INTEGER NOT NULL,
    Pagamento TEXT(50) COLLATE NOCASE NOT NULL,
    Flg_Evasa BOOLEAN NOT NULL DEFAULT 0,
    Data_Evasa DATE,
    Flg_Ritenuta BOOLEAN NOT NULL DEFAULT 0,
    Flg_Enasarco BOOLEAN NOT NULL DEFAULT 0,
    Note TEXT COLLATE NOCASE,
    TipoDoc TEXT(1) COLLATE NOCASE DEFAULT 'F',
    Numerazione TEXT(8) COLLATE NOCASE DEFAULT '',
    AnnoCompet INTEGER NOT NULL,
    IdBanca INTEGER,
    FA_NomeXML TEXT(255) COLLATE NOCASE
);

-- A document number is used once per calendar year of DataFatt and series; the database refuses a
-- second one.
CREATE UNIQUE INDEX UX_TestaFattura_NFatt_DataFatt_Numerazione
    ON TestaFattura (NFatt, strftime('%Y', DataFatt), Numerazione);
CREATE INDEX IX_TestaFattura_DataFatt_NFatt ON TestaFattura (DataFatt, NFatt);
CREATE INDEX IX_TestaFattura_IdMand_AnnoCompet ON TestaFattura (IdMand, AnnoCompet);
CREATE INDEX IX_TestaFattura_IdBanca ON TestaFattura (IdBanca);

-- Rows of a commission document: the amount with its VAT, pension contribution and withholding tax.
-- They go with their header.
CREATE TABLE RigheFattura (
    Desc_Fattura TEXT(250) COLLATE NOCASE NOT NULL,
    Importo CURRENCY NOT NULL,
    Iva REAL NOT NULL,
    P_Enasarco REAL,
    I_Enasarco CURRENCY,
    P_Ritenuta REAL,
    I_Ritenuta CURRENCY,
    ImportoIvato CURRENCY,
    IdFatt INTEGER NOT NULL REFERENCES TestaFattura (IdFatt) ON DELETE CASCADE,
    PrgRiga INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX IX_RigheFattura_IdFatt ON RigheFattura (IdFatt);

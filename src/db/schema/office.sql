-- Office: the agent's expense notes with their three look-up lists, and the register of the
-- documents he keeps for his clients (entries and the documents of each entry; an entry's documents
-- go with it). Files are referred to by path only.

-- Expense notes. Deducib is the deductible percentage, 0 to 100; Flg_Rimborsabile and Flg_Rimborsato
-- are "S"/"N". The cost type, payment method and reimbursing party may be empty, and a deleted
-- look-up entry leaves its key behind.
CREATE TABLE NotaSpese (
    IdNotaSpesa INTEGER PRIMARY KEY AUTOINCREMENT,
    DataSpesa DATE,
    Intestatario TEXT(50) COLLATE NOCASE,
    IdTipoCosto INTEGER,
    DesCosto TEXT(120) COLLATE NOCASE,
    ValSpesa CURRENCY DEFAULT 0,
    Deducib REAL DEFAULT 100,
    IdModPag INTEGER,
    Flg_Rimborsabile TEXT(1) COLLATE NOCASE DEFAULT 'N',
    Flg_Rimborsato TEXT(1) COLLATE NOCASE DEFAULT 'N',
    IdPertin INTEGER,
    DataRimborso DATE,
    Distanza REAL DEFAULT 0,
    CostoKM CURRENCY DEFAULT 0,
    ExtraKM CURRENCY DEFAULT 0,
    Note TEXT(255) COLLATE NOCASE,
    DocAllegato TEXT(120) COLLATE NOCASE,
    PathAllegato TEXT(200) COLLATE NOCASE
);

CREATE INDEX IX_NotaSpese_DataSpesa ON NotaSpese (DataSpesa);
CREATE INDEX IX_NotaSpese_IdTipoCosto ON NotaSpese (IdTipoCosto);
CREATE INDEX IX_NotaSpese_IdModPag ON NotaSpese (IdModPag);
CREATE INDEX IX_NotaSpese_IdPertin ON NotaSpese (IdPertin);

-- Cost types.
CREATE TABLE TipoCostiSpese (
    IdTipoCosto INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoCosto TEXT(40) COLLATE NOCASE
);

-- Payment methods.
CREATE TABLE TipoModPagamento (
    IdModPag INTEGER PRIMARY KEY AUTOINCREMENT,
    ModPag TEXT(60) COLLATE NOCASE
);

-- Parties that can reimburse an expense.
CREATE TABLE SogPertinenze (
    IdPertin INTEGER PRIMARY KEY AUTOINCREMENT,
    Pertinenze TEXT(60) COLLATE NOCASE
);

-- Register entries: a client, a reference number (one entry per reference), a dossier and a binder.
CREATE TABLE TestaRegDoc (
    IDDoc INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCli INTEGER NOT NULL,
    RifDoc TEXT(50) COLLATE NOCASE NOT NULL,
    PratDoc TEXT(50) COLLATE NOCASE,
    FaldDoc TEXT(50) COLLATE NOCASE,
    DataReg DATE NOT NULL,
    Note TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_TestaRegDoc_RifDoc ON TestaRegDoc (RifDoc);
CREATE INDEX IX_TestaRegDoc_IDCli ON TestaRegDoc (IDCli);
CREATE INDEX IX_TestaRegDoc_DataReg ON TestaRegDoc (DataReg);

-- Documents of an entry, each with its type (the name of a document type, not its key), its validity
-- period and the path of its file (may be empty).
CREATE TABLE RigheRegDoc (
    DesDoc TEXT(255) COLLATE NOCASE NOT NULL,
    LinkDoc TEXT(150) COLLATE NOCASE,
    DtInEf DATE,
    DtFnEf DATE,
    TipoDoc TEXT(25) COLLATE NOCASE,
    IDDoc INTEGER REFERENCES TestaRegDoc(IDDoc) ON DELETE CASCADE,
    PrgDoc INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX IX_RigheRegDoc_IDDoc ON RigheRegDoc (IDDoc);
CREATE INDEX IX_RigheRegDoc_DtFnEf ON RigheRegDoc (DtFnEf);

-- Veline, commissions and collections: velina headers and rows (with the stored commission shares
-- of agent and sub-agent), and the work tables of the annual turnover per client and of the
-- remittance lists. Type names: TEXT(n) is a text of at most n characters (checked when a record is
-- saved), TEXT alone a memo, CURRENCY a 4-decimal amount, BOOLEAN 0/1, DATE 'YYYY-MM-DD',
-- DATETIME 'YYYY-MM-DD HH:MM:SS'.

-- Velina header: the principal's confirmed or invoiced copy of an order. Written by the velina
-- window and by the order-to-velina conversion; CodSubAge NULL = the agent's own velina.
CREATE TABLE TestaVeline (
    IdVelina INTEGER PRIMARY KEY AUTOINCREMENT,
    IdMand INTEGER NOT NULL,
    IdCli INTEGER NOT NULL,
    NumVelina TEXT(10) COLLATE NOCASE NOT NULL,
    DataVelina DATE NOT NULL,
    Note TEXT COLLATE NOCASE,
    FlagSaldata BOOLEAN NOT NULL DEFAULT 0,
    IdTipScad INTEGER,
    CodSubAge TEXT(5) COLLATE NOCASE,
    FlagIvaMan BOOLEAN NOT NULL DEFAULT 1,
    Flag_Provv_Pag BOOLEAN NOT NULL DEFAULT 0
);

-- A principal's document number is used once per calendar year of DataVelina; the database refuses
-- a second one (the conversion from an order relies on this refusal).
CREATE UNIQUE INDEX UX_TestaVeline_IdMand_NumVelina_DataVelina
    ON TestaVeline (IdMand, NumVelina, strftime('%Y', DataVelina));
CREATE INDEX IX_TestaVeline_IdMand_DataVelina ON TestaVeline (IdMand, DataVelina);
CREATE INDEX IX_TestaVeline_IdCli_DataVelina ON TestaVeline (IdCli, DataVelina);
CREATE INDEX IX_TestaVeline_DataVelina ON TestaVeline (DataVelina);
CREATE INDEX IX_TestaVeline_CodSubAge ON TestaVeline (CodSubAge);

-- Velina row: one amount with its VAT, due date, payment, commission (ProvvVel) and its split
-- (ProvvVelAge + ProvvVelSubAge). Rows go with their header.
CREATE TABLE RigheVelina (
    DescrVelina TEXT(250) COLLATE NOCASE NOT NULL,
    RifOrd INTEGER,
    DataRifOrd DATE,
    ImpVel CURRENCY DEFAULT 0,
    ScFin REAL DEFAULT 0,
    AliIva REAL,
    Trasp_Costi_Ivati CURRENCY DEFAULT 0,
    ImpVelTot CURRENCY,
    DataScad DATE,
    DataPag DATE,
    ImpVelSaldato CURRENCY,
    ProvvVel CURRENCY,
    ImpVelIva CURRENCY,
    ImpTotVelScFin CURRENCY,
    IdVelina INTEGER NOT NULL REFERENCES TestaVeline (IdVelina) ON DELETE CASCADE,
    PrgVelina INTEGER PRIMARY KEY AUTOINCREMENT,
    ProvvVelAge CURRENCY,
    ProvvVelSubAge CURRENCY,
    Flag_Sped_Incasso TEXT(1) COLLATE NOCASE DEFAULT 'N',
    Data_Sped_Incasso DATE,
    UniRiga INTEGER,
    CodOrd INTEGER
);

CREATE INDEX IX_RigheVelina_IdVelina ON RigheVelina (IdVelina);
CREATE INDEX IX_RigheVelina_DataScad ON RigheVelina (DataScad);

-- Annual turnover per client: the velina rows of the current year (Appo_Piv_AC) and of the previous
-- year (Appo_Piv_AP), and the monthly totals per client name (Appo_Piv_Tot). Emptied and refilled on
-- every run.
CREATE TABLE Appo_Piv_AC (
    IdMand INTEGER,
    Ditta TEXT(80) COLLATE NOCASE,
    IdCli INTEGER,
    Cliente TEXT(255) COLLATE NOCASE,
    NumVelina TEXT(10) COLLATE NOCASE,
    FlagSaldata BOOLEAN NOT NULL DEFAULT 0,
    DataVelina DATE,
    ImpVelTot CURRENCY,
    ImpVelSaldato CURRENCY,
    ImpVel CURRENCY,
    Note TEXT COLLATE NOCASE,
    StampoNote TEXT(255) COLLATE NOCASE,
    ProvvVel CURRENCY,
    DataScad DATE,
    DataPag DATE,
    CodSubAge TEXT(5) COLLATE NOCASE,
    SubAgente TEXT(60) COLLATE NOCASE,
    Zona TEXT(20) COLLATE NOCASE,
    Avere CURRENCY
);

CREATE TABLE Appo_Piv_AP (
    IdMand INTEGER,
    Ditta TEXT(80) COLLATE NOCASE,
    IdCli INTEGER,
    Cliente TEXT(255) COLLATE NOCASE,
    NumVelina TEXT(10) COLLATE NOCASE,
    FlagSaldata BOOLEAN NOT NULL DEFAULT 0,
    DataVelina DATE,
    ImpVelTot CURRENCY,
    ImpVelSaldato CURRENCY,
    ImpVel CURRENCY,
    Note TEXT COLLATE NOCASE,
    StampoNote TEXT(255) COLLATE NOCASE,
    ProvvVel CURRENCY,
    DataScad DATE,
    DataPag DATE,
    CodSubAge TEXT(5) COLLATE NOCASE,
    SubAgente TEXT(60) COLLATE NOCASE,
    Zona TEXT(20) COLLATE NOCASE,
    Avere CURRENCY
);

CREATE TABLE Appo_Piv_Tot (
    Cliente TEXT(255) COLLATE NOCASE,
    Gennaio CURRENCY,
    Febbraio CURRENCY,
    Marzo CURRENCY,
    Aprile CURRENCY,
    Maggio CURRENCY,
    Giugno CURRENCY,
    Luglio CURRENCY,
    Agosto CURRENCY,
    Settembre CURRENCY,
    Ottobre CURRENCY,
    Novembre CURRENCY,
    Dicembre CURRENCY,
    Tot_AC CURRENCY,
    Tot_AP CURRENCY,
    Scost CURRENCY
);

-- Rows are matched and read by client name.
CREATE INDEX IX_Appo_Piv_Tot_Cliente ON Appo_Piv_Tot (Cliente);

-- Remittance list of collections: the velina rows chosen for the last printed list. The amount
-- still due (ImpVelTot - ImpVelSaldato) is computed, not stored.
CREATE TABLE Appo_Distinte (
    IdMand INTEGER,
    Ditta TEXT(80) COLLATE NOCASE,
    IdCli INTEGER,
    Cliente TEXT(255) COLLATE NOCASE,
    NumVelina TEXT(10) COLLATE NOCASE,
    FlagSaldata BOOLEAN NOT NULL DEFAULT 0,
    DataVelina DATE,
    ImpVelTot CURRENCY,
    ImpVelSaldato CURRENCY,
    Note TEXT COLLATE NOCASE,
    ProvvVel CURRENCY,
    DataScad DATE,
    DataPag DATE,
    CodSubAge TEXT(5) COLLATE NOCASE,
    SubAgente TEXT(60) COLLATE NOCASE,
    Zona TEXT(20) COLLATE NOCASE,
    Flag_Sped_Incasso TEXT(1) COLLATE NOCASE,
    Data_Sped_Incasso DATE,
    CodCliDitta TEXT(10) COLLATE NOCASE,
    DescrVelina TEXT(250) COLLATE NOCASE,
    IdVelina INTEGER,
    PrgVelina INTEGER
);

-- Exchange: the orders that sub-agents send from their own installations, kept apart from the
-- agent's own orders. Keys, principals and clients are those of the sending installation; names and
-- addresses are copies, with no link to the agent's master data. Only the sub-agents' import writes
-- these tables; the browsing window deletes whole orders, and an order's rows go with it.

-- Sub-agents' order headers, one per order of one sub-agent. FlagPreventivo "O" order, "P" quotation.
CREATE TABLE CA_TestaOrdine (
    CodAgente TEXT(5) COLLATE NOCASE NOT NULL,
    CodOrd INTEGER NOT NULL,
    DataOrd DATE,
    IdMand INTEGER,
    IdCli INTEGER,
    DataCons DATE,
    ScontoCli INTEGER,
    Annotazioni TEXT(250) COLLATE NOCASE,
    FlagPreventivo TEXT(1) COLLATE NOCASE,
    NOrd_Ditta INTEGER,
    Cliente TEXT(80) COLLATE NOCASE,
    CliInd TEXT(80) COLLATE NOCASE,
    CliCap TEXT(5) COLLATE NOCASE,
    CliLoc TEXT(60) COLLATE NOCASE,
    CliProv TEXT(2) COLLATE NOCASE,
    CliNaz TEXT(15) COLLATE NOCASE,
    CliTel TEXT(15) COLLATE NOCASE,
    CliCell TEXT(15) COLLATE NOCASE,
    CliFax TEXT(15) COLLATE NOCASE,
    CliPIva TEXT(15) COLLATE NOCASE,
    CliCFis TEXT(16) COLLATE NOCASE,
    CliMail TEXT(40) COLLATE NOCASE,
    IdTipoCliente INTEGER,
    CliZona TEXT(20) COLLATE NOCASE,
    CliTipologia TEXT(15) COLLATE NOCASE,
    Agente TEXT(60) COLLATE NOCASE,
    Ditta TEXT(80) COLLATE NOCASE,
    DittaInd TEXT(80) COLLATE NOCASE,
    DittaCap TEXT(5) COLLATE NOCASE,
    DittaLoc TEXT(60) COLLATE NOCASE,
    DittaProv TEXT(2) COLLATE NOCASE,
    DittaNaz TEXT(15) COLLATE NOCASE,
    DittaTel TEXT(15) COLLATE NOCASE,
    DittaCell TEXT(15) COLLATE NOCASE,
    DittaFax TEXT(15) COLLATE NOCASE,
    DittaPIva TEXT(15) COLLATE NOCASE,
    DittaCFis TEXT(16) COLLATE NOCASE,
    DittaMail TEXT(40) COLLATE NOCASE,
    PRIMARY KEY (CodAgente, CodOrd)
);

CREATE INDEX IX_CA_TestaOrdine_DataOrd ON CA_TestaOrdine (DataOrd);

-- Sub-agents' order rows. FlagOfferta "O" when the offer price applied; FlagSC "S" when the client's
-- discount applies to the row, "N" when not.
CREATE TABLE CA_RigheOrdine (
    CodAgente TEXT(5) COLLATE NOCASE NOT NULL,
    CodOrd INTEGER NOT NULL,
    PrgRiga INTEGER NOT NULL,
    CodArt TEXT(15) COLLATE NOCASE,
    Qta REAL,
    Sc1 REAL,
    Sc2 REAL,
    Sc3 REAL,
    Sc4 INTEGER,
    UnMis TEXT(10) COLLATE NOCASE,
    PrzUn CURRENCY,
    TotArt CURRENCY,
    AliIva REAL,
    TotArtIvato CURRENCY,
    PrzListino CURRENCY,
    PrzOfferta CURRENCY,
    FlagOfferta TEXT(1) COLLATE NOCASE,
    ScontoProv REAL,
    DiffProvv REAL,
    TotProvv CURRENCY,
    ProvvDitta REAL,
    IdMand INTEGER,
    DesArticolo TEXT(50) COLLATE NOCASE,
    TGColore TEXT(35) COLLATE NOCASE,
    TGDesArticolo TEXT(150) COLLATE NOCASE,
    FlagSC TEXT(1) COLLATE NOCASE,
    PesoProdotto REAL,
    FlagPeso TEXT(1) COLLATE NOCASE,
    PRIMARY KEY (CodAgente, CodOrd, PrgRiga),
    FOREIGN KEY (CodAgente, CodOrd) REFERENCES CA_TestaOrdine(CodAgente, CodOrd) ON DELETE CASCADE
);

-- Principals: the firms the agent works for, their articles with the five price lists, and their
-- commission reductions by extra discount. Type names: TEXT(n) is a text of at most n characters
-- (checked when a record is saved), TEXT alone a memo, CURRENCY a 4-decimal amount, DATETIME
-- 'YYYY-MM-DD HH:MM:SS'.
-- A principal can be deleted only while no order header and no commission invoice names it; its
-- articles and its commission reductions are its own details and go with it.

CREATE TABLE Mandante (
    Idmand INTEGER PRIMARY KEY AUTOINCREMENT,
    RagioneSociale TEXT(80) COLLATE NOCASE NOT NULL,
    Indirizzo TEXT(80) COLLATE NOCASE,
    Località TEXT(60) COLLATE NOCASE,
    Prov TEXT(2) COLLATE NOCASE NOT NULL,
    Naz TEXT(15) COLLATE NOCASE,
    Tel TEXT(15) COLLATE NOCASE,
    Cell TEXT(15) COLLATE NOCASE,
    Fax TEXT(15) COLLATE NOCASE,
    Corriere TEXT(40) COLLATE NOCASE,
    PartitaIVA TEXT(16) COLLATE NOCASE,
    CodFiscale TEXT(16) COLLATE NOCASE,
    ContattoPrincipale TEXT(40) COLLATE NOCASE,
    EMail TEXT(110) COLLATE NOCASE,
    Note TEXT COLLATE NOCASE,
    Banca TEXT(80) COLLATE NOCASE,
    AgBanca TEXT(80) COLLATE NOCASE,
    IBANMan TEXT(27) COLLATE NOCASE,
    CodProvvigione INTEGER,
    ProvvDittaAgente REAL DEFAULT 0,
    Cap TEXT(5) COLLATE NOCASE,
    Flg_TaglieColori TEXT(1) COLLATE NOCASE DEFAULT 'N',
    LogoDitta TEXT(100) COLLATE NOCASE,
    CodDitta TEXT(10) COLLATE NOCASE NOT NULL,
    PEC TEXT(50) COLLATE NOCASE,
    Flg_Accisa TEXT(1) COLLATE NOCASE DEFAULT 'N',
    Ind_Omaggio TEXT(15) COLLATE NOCASE DEFAULT '< Omaggio >',
    BIC TEXT(15) COLLATE NOCASE,
    Note_Piede TEXT COLLATE NOCASE,
    Budget_Anno CURRENCY DEFAULT 0,
    FA_CodDest_Ditta TEXT(7) COLLATE NOCASE
);

CREATE UNIQUE INDEX UX_Mandante_CodDitta ON Mandante (CodDitta);
CREATE INDEX IX_Mandante_RagioneSociale ON Mandante (RagioneSociale);

-- An article is identified by principal, code and season. "Listino Base" is PrezzoUnitario,
-- Sconto1..Sconto3, ProvvProdotto, ProvvProdottoSub; lists 1 to 4 are Prz_Ln, Sc1_Ln..Sc3_Ln,
-- ProvvProd_Ln, ProvvProdSub_Ln. Sconto4, the VAT rate, offer, pack, weight, excise and stock are
-- shared by all five. A new article's agent commissions come from the principal and its VAT rate
-- from the VAT table, so those columns have no default.
CREATE TABLE Articoli (
    CodiceArticolo TEXT(16) COLLATE NOCASE NOT NULL,
    DesArticolo TEXT(120) COLLATE NOCASE NOT NULL,
    PrezzoUnitario CURRENCY DEFAULT 0,
    Prz_L1 CURRENCY DEFAULT 0,
    Prz_L2 CURRENCY DEFAULT 0,
    Prz_L3 CURRENCY DEFAULT 0,
    Prz_L4 CURRENCY DEFAULT 0,
    IdArticolo INTEGER PRIMARY KEY AUTOINCREMENT,
    IdMand INTEGER REFERENCES Mandante(Idmand) ON DELETE CASCADE,
    CodiceListino TEXT(4) COLLATE NOCASE,
    QtaMinima INTEGER DEFAULT 1,
    QtaConfezione INTEGER DEFAULT 1,
    UM TEXT(10) COLLATE NOCASE NOT NULL,
    AliquotaIVA REAL,
    Sconto4 INTEGER DEFAULT 0,
    ImmagineArt TEXT(120) COLLATE NOCASE,
    PrezzoOfferta CURRENCY,
    IniOfferta DATE,
    FinOfferta DATE,
    DesOfferta TEXT(50) COLLATE NOCASE,
    ProvvProdotto REAL,
    Stagione TEXT(30) COLLATE NOCASE NOT NULL DEFAULT 'Art. non Stagionale',
    SetTaglie TEXT(150) COLLATE NOCASE,
    SetColori TEXT COLLATE NOCASE,
    PesoProdotto REAL DEFAULT 0,
    FlagPeso TEXT(1) COLLATE NOCASE DEFAULT 'N',
    CodEAN TEXT(13) COLLATE NOCASE,
    Categoria TEXT(15) COLLATE NOCASE,
    Sconto1 REAL DEFAULT 0,
    Sconto2 REAL DEFAULT 0,
    Sconto3 REAL DEFAULT 0,
    Sc1_L1 REAL DEFAULT 0,
    Sc2_L1 REAL DEFAULT 0,
    Sc3_L1 REAL DEFAULT 0,
    Sc1_L2 REAL DEFAULT 0,
    Sc2_L2 REAL DEFAULT 0,
    Sc3_L2 REAL DEFAULT 0,
    ProvvProd_L1 REAL,
    ProvvProd_L2 REAL,
    Video TEXT(250) COLLATE NOCASE,
    SchedaTec TEXT(250) COLLATE NOCASE,
    Sc1_L3 REAL DEFAULT 0,
    Sc2_L3 REAL DEFAULT 0,
    Sc3_L3 REAL DEFAULT 0,
    Sc1_L4 REAL DEFAULT 0,
    Sc2_L4 REAL DEFAULT 0,
    Sc3_L4 REAL DEFAULT 0,
    ProvvProd_L3 REAL,
    ProvvProd_L4 REAL,
    Accisa CURRENCY DEFAULT 0,
    Giacenza INTEGER DEFAULT 0,
    FlagMoltiplicatore TEXT(1) COLLATE NOCASE DEFAULT 'N',
    ProvvProdottoSub REAL DEFAULT 0,
    ProvvProdSub_L1 REAL DEFAULT 0,
    ProvvProdSub_L2 REAL DEFAULT 0,
    ProvvProdSub_L3 REAL DEFAULT 0,
    ProvvProdSub_L4 REAL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Articoli_IdMand_CodiceArticolo_Stagione ON Articoli (IdMand, CodiceArticolo, Stagione);

-- Pairs of extra discount and commission points taken off, per principal; the pair 0/0 is always
-- kept by the program. One discount value may appear more than once for a principal (e.g. 0/0
-- beside 0/2), so there is no unique key beyond Prg.
CREATE TABLE ProvvigioniSconti (
    IdMand INTEGER REFERENCES Mandante(Idmand) ON DELETE CASCADE,
    Sconto INTEGER NOT NULL,
    DiffProvv INTEGER NOT NULL,
    Prg INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX IX_ProvvigioniSconti_IdMand_Sconto ON ProvvigioniSconti (IdMand, Sconto);

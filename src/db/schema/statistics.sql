-- Sales statistics: the work tables of the order statistics. Each window empties and refills its
-- table in one transaction before it draws a chart or prints a report; nothing here is lasting data.

-- Compare months of the monthly ordered-value chart, written in time order.
CREATE TABLE Appo_Conf (
    NumMese INTEGER,
    Mese TEXT(50) COLLATE NOCASE,
    FatMensile CURRENCY
);

-- Month-by-month deviation of the current period from the compare period, written in time order and
-- read in the order written. A period longer than a year holds two rows with the same NumMese, so the
-- month is not a key.
CREATE TABLE Appo_Scostamento (
    Mese TEXT(5) COLLATE NOCASE,
    NumMese INTEGER,
    FattAnCorrente CURRENCY,
    FattAnConfronto CURRENCY,
    Diff_Fatturato CURRENCY,
    Scostamento REAL
);

-- Period comparison of articles per principal, client, sub-agent and article. The four text fields
-- name a row: compare rows are merged into current rows by them, and the report reads in their order.
CREATE TABLE Appo_Scost_Art (
    Ditta TEXT(80) COLLATE NOCASE,
    Cliente TEXT(80) COLLATE NOCASE,
    SubAgente TEXT(60) COLLATE NOCASE,
    Articolo TEXT(70) COLLATE NOCASE,
    OrdAnCor CURRENCY,
    OrdAnConf CURRENCY,
    QtaAnCor REAL,
    QtaAnConf REAL,
    ValMedAnCor CURRENCY,
    ValMedAnConf CURRENCY,
    ScoQta REAL,
    ScoOrd REAL
);

CREATE INDEX IX_Appo_Scost_Art_Ditta_Cliente_SubAgente_Articolo
    ON Appo_Scost_Art (Ditta, Cliente, SubAgente, Articolo);

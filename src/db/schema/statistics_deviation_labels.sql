-- Order statistics (step 9): the deviation's month label names its year where the period spans more
-- than one calendar year ("Feb-19"), so the work table's label holds six characters. The table holds
-- no lasting data: it is made again.
DROP TABLE IF EXISTS Appo_Scostamento;
CREATE TABLE Appo_Scostamento (
    Mese TEXT(6) COLLATE NOCASE,
    NumMese INTEGER,
    FattAnCorrente CURRENCY,
    FattAnConfronto CURRENCY,
    Diff_Fatturato CURRENCY,
    Scostamento REAL
);

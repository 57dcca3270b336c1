-- Settings: the single rows of the numbered settings slots, the general parameters and the order
-- counter. Type names: TEXT(n) is a text of at most n characters (checked when a record is saved),
-- TEXT alone a memo, CURRENCY a 4-decimal amount, BOOLEAN 0/1, DATE 'YYYY-MM-DD'.

CREATE TABLE Parametri_Vex (
    P_Bool01 TEXT(1) COLLATE NOCASE,
    P_Bool02 TEXT(1) COLLATE NOCASE,
    P_Bool03 TEXT(1) COLLATE NOCASE,
    P_Bool04 TEXT(1) COLLATE NOCASE,
    P_Bool05 TEXT(1) COLLATE NOCASE,
    P_Bool06 TEXT(1) COLLATE NOCASE,
    P_Bool07 TEXT(1) COLLATE NOCASE,
    P_Bool08 TEXT(1) COLLATE NOCASE,
    P_Bool09 TEXT(1) COLLATE NOCASE,
    P_Bool10 TEXT(1) COLLATE NOCASE,
    P_Bool11 TEXT(1) COLLATE NOCASE,
    P_Num01 REAL,
    P_Num02 REAL,
    P_Num03 REAL,
    P_Num04 REAL,
    P_Num05 REAL,
    P_Num06 REAL,
    P_Num07 REAL,
    P_Num08 REAL,
    P_Num09 REAL,
    P_Num10 REAL,
    P_Num11 REAL,
    P_Str100_01 TEXT(100) COLLATE NOCASE,
    P_Str100_02 TEXT(100) COLLATE NOCASE,
    P_Str100_03 TEXT(100) COLLATE NOCASE,
    P_Str100_04 TEXT(100) COLLATE NOCASE,
    P_Str100_05 TEXT(100) COLLATE NOCASE,
    P_Str100_06 TEXT(100) COLLATE NOCASE,
    P_Memo1 TEXT COLLATE NOCASE
);

-- Registrazione holds the access password as a salted PBKDF2 hash ("" = no password).
CREATE TABLE ParametriGenerali (
    Perc_Enasarco REAL,
    Perc_Ritenuta REAL,
    Massimale_Enas CURRENCY,
    Registrazione TEXT(200) COLLATE BINARY
);

CREATE TABLE Progressivi (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anno TEXT(4) COLLATE NOCASE,
    PrgOrd INTEGER NOT NULL DEFAULT 0
);

-- The shipped settings row: agent edition, two-decimal prices, the base price list only, reminder off.
INSERT INTO Parametri_Vex (
    P_Bool01, P_Bool02, P_Bool03, P_Bool04, P_Bool05, P_Bool06, P_Bool07, P_Bool08, P_Bool09, P_Bool10, P_Bool11,
    P_Num01, P_Num02, P_Num03, P_Num04, P_Num05, P_Num06, P_Num07, P_Num08, P_Num09, P_Num10, P_Num11,
    P_Str100_01, P_Str100_02, P_Str100_03, P_Str100_04, P_Str100_05, P_Str100_06, P_Memo1)
VALUES (
    'F', 'F', 'F', 'A', 'F', 'T', 'F', 'T', 'N', 'N', 'A',
    7, 2, 0, 587, 2, 1, 30, 30, 60, 90, 0,
    'Snow Leopard (internal)', '', '', '', '', '', '');

INSERT INTO ParametriGenerali (Perc_Enasarco, Perc_Ritenuta, Massimale_Enas, Registrazione)
VALUES (8.5, 11.5, 45000, '');

INSERT INTO Progressivi (Anno, PrgOrd) VALUES ('', 0);

-- Order statistics (step 5): the indexes that let the monthly statistics read the orders of a period
-- and their lines without touching the tables. The header index holds every column the statistics filter
-- on; the line index every column they sum and the season they filter on, after the order's key.
CREATE INDEX IX_TestaOrdine_DataOrd_Statistiche
    ON TestaOrdine (DataOrd, FlagPreventivo, CodSubAge, IdMand, IdCli, Sc1Cli, Sc2Cli, Sc3Cli);
CREATE INDEX IX_RigheOrdine_CodOrd_Statistiche
    ON RigheOrdine (CodOrd, Stagione, FlagSC, TotArt, TotAccisaArt, CodArt);

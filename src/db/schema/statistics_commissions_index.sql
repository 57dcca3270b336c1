-- Order-commission statistics (step 8): the line index of the monthly statistics holds the two
-- commissions of a line too, so that the commission statistics read it without touching the table.
DROP INDEX IF EXISTS IX_RigheOrdine_CodOrd_Statistiche;
CREATE INDEX IX_RigheOrdine_CodOrd_Statistiche
    ON RigheOrdine (CodOrd, Stagione, FlagSC, TotArt, TotAccisaArt, CodArt, TotProvv, TotProvvAge);

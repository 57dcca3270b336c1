-- Orders: what the order search reads over ten years (step 5): the value of each order net of the client
-- discounts, kept beside the order so that the search reads one number per order instead of summing
-- every row again, and an index of the header columns it lists.
--
-- SommeOrdini sums, over the rows of each order with rows, the row's value without the financial
-- discount: (TotArt - TotAccisaArt) after Sc1Cli..Sc3Cli in cascade when the row's FlagSC is "S", then
-- the excise added back; an empty value counts as 0. TotaliOrdine keeps what it says for every order,
-- and the triggers below keep it so after every change of the rows (added, changed, moved, deleted, also
-- by the cascade of a deleted order) and of the header's client discounts, whatever makes the change.
-- A condition on CodOrd reaches into the view: one order is summed over its own rows only.
CREATE VIEW SommeOrdini AS
SELECT RigheOrdine.CodOrd AS CodOrd,
       Sum(CASE WHEN RigheOrdine.FlagSC = 'S'
                THEN (coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0))
                     * ((100 - coalesce(TestaOrdine.Sc1Cli, 0)) / 100.0) * ((100 - coalesce(TestaOrdine.Sc2Cli, 0)) / 100.0)
                     * (100 - coalesce(TestaOrdine.Sc3Cli, 0)) / 100.0
                ELSE (coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0)) END
           + coalesce(RigheOrdine.TotAccisaArt, 0)) AS SommaTotOrdine
FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd
GROUP BY RigheOrdine.CodOrd;

-- The order search lists the headers of a period principal by principal: this index holds every column
-- of the header it shows, so that the headers are read from the index alone.
CREATE INDEX IX_TestaOrdine_Ricerca ON TestaOrdine (IdMand, DataOrd, IdCli, NOrd_Ditta, DataCons, FlagPreventivo, FlagInviato);

CREATE TABLE TotaliOrdine (
    CodOrd INTEGER PRIMARY KEY,
    SommaTotOrdine REAL NOT NULL
);

INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine) SELECT CodOrd, SommaTotOrdine FROM SommeOrdini;

CREATE TRIGGER RigheOrdine_Totali_Insert AFTER INSERT ON RigheOrdine
BEGIN
    DELETE FROM TotaliOrdine WHERE CodOrd = NEW.CodOrd;
    INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine) SELECT CodOrd, SommaTotOrdine FROM SommeOrdini WHERE CodOrd = NEW.CodOrd;
END;

CREATE TRIGGER RigheOrdine_Totali_Update AFTER UPDATE OF CodOrd, FlagSC, TotArt, TotAccisaArt ON RigheOrdine
WHEN OLD.CodOrd IS NOT NEW.CodOrd OR OLD.FlagSC IS NOT NEW.FlagSC OR OLD.TotArt IS NOT NEW.TotArt
     OR OLD.TotAccisaArt IS NOT NEW.TotAccisaArt
BEGIN
    DELETE FROM TotaliOrdine WHERE CodOrd IN (OLD.CodOrd, NEW.CodOrd);
    INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine)
    SELECT CodOrd, SommaTotOrdine FROM SommeOrdini WHERE CodOrd IN (OLD.CodOrd, NEW.CodOrd);
END;

CREATE TRIGGER RigheOrdine_Totali_Delete AFTER DELETE ON RigheOrdine
BEGIN
    DELETE FROM TotaliOrdine WHERE CodOrd = OLD.CodOrd;
    INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine) SELECT CodOrd, SommaTotOrdine FROM SommeOrdini WHERE CodOrd = OLD.CodOrd;
END;

CREATE TRIGGER TestaOrdine_Totali_Update AFTER UPDATE OF CodOrd, Sc1Cli, Sc2Cli, Sc3Cli ON TestaOrdine
WHEN OLD.CodOrd IS NOT NEW.CodOrd OR OLD.Sc1Cli IS NOT NEW.Sc1Cli OR OLD.Sc2Cli IS NOT NEW.Sc2Cli OR OLD.Sc3Cli IS NOT NEW.Sc3Cli
BEGIN
    DELETE FROM TotaliOrdine WHERE CodOrd IN (OLD.CodOrd, NEW.CodOrd);
    INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine)
    SELECT CodOrd, SommaTotOrdine FROM SommeOrdini WHERE CodOrd IN (OLD.CodOrd, NEW.CodOrd);
END;

CREATE TRIGGER TestaOrdine_Totali_Delete AFTER DELETE ON TestaOrdine
BEGIN
    DELETE FROM TotaliOrdine WHERE CodOrd = OLD.CodOrd;
END;

-- Run by step 12 only on a base written before step 11, whose every negative row of a credit note holds
-- the 0.00 of that version: the notes with such a row at a contribution rate. A base that an earlier
-- program already took to step 11 is left as it is: there a note's negative row at 0.00 cannot be told
-- from one charged nothing with the year's room full.
INSERT INTO NoteEnasarcoDaRicalcolare (IdFatt)
SELECT DISTINCT r.IdFatt
FROM RigheFattura r
JOIN TestaFattura t ON t.IdFatt = r.IdFatt
WHERE upper(trim(t.TipoDoc)) = 'N' AND r.Importo < 0 AND coalesce(r.I_Enasarco, 0) = 0 AND r.P_Enasarco <> 0;

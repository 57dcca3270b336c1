-- Commission invoices (step 11): whether a row's contribution (I_Enasarco) was typed by hand. A typed
-- contribution stays as typed, within the bounds of the principal's year, wherever the rows of its
-- document are settled again; a computed one follows where its row stands.
ALTER TABLE RigheFattura ADD COLUMN Flg_EnasarcoDigitato BOOLEAN NOT NULL DEFAULT 0;
-- The rows already there keep their contributions: a base written before cannot tell one typed by hand
-- from one the program computed, so every row that holds one counts as typed and stays as it is while
-- the year allows it, until its own amount or rate changes. A credit note's row of a negative amount
-- was always stored at 0: it stays computed. Step 12 marks the notes holding one; in the current
-- competence year such a note is settled as a whole at its first save, the marks set here on its rows
-- not holding (in another year its row takes its charge, as any charge there, when its own amount or
-- rate changes).
UPDATE RigheFattura SET Flg_EnasarcoDigitato = 1
WHERE I_Enasarco IS NOT NULL
  AND NOT (Importo < 0 AND IdFatt IN (SELECT IdFatt FROM TestaFattura WHERE upper(trim(TipoDoc)) = 'N'));

-- Commission invoices (step 11): whether a row's contribution (I_Enasarco) was typed by hand. A typed
-- contribution stays as typed, within the bounds of the principal's year, wherever the rows of its
-- document are settled again; a computed one follows where its row stands. The rows already there count
-- as computed, and their contributions stay as they are.
ALTER TABLE RigheFattura ADD COLUMN Flg_EnasarcoDigitato BOOLEAN NOT NULL DEFAULT 0;

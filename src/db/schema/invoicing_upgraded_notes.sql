-- Commission invoices (step 12): the credit notes an upgrade left to be settled as a whole. A version
-- of the program before the typed mark (step 11) stored a credit note's negative row at 0.00, and step 11
-- marked the note's other contributions as typed; such a note of the current competence year is settled
-- once, every row computed where it stands, at its first save, and leaves this table then. A note goes
-- with its document.
CREATE TABLE NoteEnasarcoDaRicalcolare (
    IdFatt INTEGER PRIMARY KEY REFERENCES TestaFattura (IdFatt) ON DELETE CASCADE
);

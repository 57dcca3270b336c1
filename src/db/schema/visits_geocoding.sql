-- Visits: where the maps found each address. The address is the text given to the address-search
-- service; an address the service does not know is kept too (Trovato 0, with the day of the search), so
-- that it is not asked again until the address changes or the answer is more than 30 days old. A failed
-- search (no network) is not kept.
CREATE TABLE CoordinateIndirizzi (
    Indirizzo TEXT(255) COLLATE NOCASE PRIMARY KEY,
    Trovato BOOLEAN NOT NULL DEFAULT 0,
    Latitudine REAL,
    Longitudine REAL,
    DataRicerca DATE
);

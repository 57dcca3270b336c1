-- Articles by season (step 10): the pick lists of seasons find each season of the articles through this
-- index, one look-up per season, instead of reading every article.
CREATE INDEX IF NOT EXISTS IX_Articoli_Stagione ON Articoli (Stagione);

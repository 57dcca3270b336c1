-- Orders: the order search over ten years (step 7). The search lists each order with its client's name;
-- read from the client table, each of those look-ups walks a wide row. This narrow index holds the key and
-- the name alone, so that the search (which names it) looks every client up in a few pages.
CREATE INDEX IX_Cliente_IdCliente_RagioneSociale ON Cliente (IdCliente, RagioneSociale);

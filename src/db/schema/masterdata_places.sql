-- A client's delivery places go with the client, in the same statement that deletes it. The places are
-- not tied to the client by a relation (an imported place of an unknown client has IdCliente 0), so a
-- trigger removes them.
CREATE TRIGGER Cliente_AfterDelete_Places AFTER DELETE ON Cliente
BEGIN
    DELETE FROM DestCliente WHERE IdCliente = OLD.IdCliente;
END;

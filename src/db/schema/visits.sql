-- Visits: the client agenda. Visit reports and appointments are details of their client and go with
-- it; the persons met and the topics discussed at a visit are details of that visit report and go
-- with it. Visit dates are date-times; the times of visits and appointments are date-times whose
-- hours and minutes are the ones shown.

-- Visit reports and telephone contacts. TipoVisita "P" in person, "T" by telephone; StatoVisita is the
-- state of the visit's project: "A" open, "S" suspended, "C" closed (empty on reports of the reduced
-- agenda, which keeps no project).
CREATE TABLE AgendaCli (
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    PrgVisita INTEGER PRIMARY KEY AUTOINCREMENT,
    DataVisita DATE NOT NULL,
    OraVisita DATETIME,
    RapportoVisita TEXT COLLATE NOCASE,
    CodArg TEXT(15) COLLATE NOCASE,
    TipoVisita TEXT(1) COLLATE NOCASE DEFAULT 'P',
    Referente TEXT(80) COLLATE NOCASE,
    OggettoVisita TEXT(60) COLLATE NOCASE,
    StatoVisita TEXT(1) COLLATE NOCASE
);

CREATE INDEX IX_AgendaCli_IdCli_DataVisita ON AgendaCli (IdCli, DataVisita);
CREATE INDEX IX_AgendaCli_DataVisita ON AgendaCli (DataVisita);

-- Appointments; Esito is set when the appointment has been kept.
CREATE TABLE AppuntamCli (
    IdCli INTEGER REFERENCES Cliente(IdCliente) ON DELETE CASCADE,
    PrgApp INTEGER PRIMARY KEY AUTOINCREMENT,
    DataApp DATE NOT NULL,
    OraApp DATETIME,
    NoteApp TEXT COLLATE NOCASE,
    Esito BOOLEAN NOT NULL DEFAULT 0
);

CREATE INDEX IX_AppuntamCli_IdCli_DataApp ON AppuntamCli (IdCli, DataApp);
CREATE INDEX IX_AppuntamCli_DataApp ON AppuntamCli (DataApp);

-- Persons met at a visit; their telephones and e-mail are looked up in the client's contacts by name.
CREATE TABLE Interlocutori (
    IdCli INTEGER,
    PrgVisita INTEGER REFERENCES AgendaCli(PrgVisita) ON DELETE CASCADE,
    PrgInterloc INTEGER PRIMARY KEY AUTOINCREMENT,
    Referente TEXT(80) COLLATE NOCASE
);

CREATE INDEX IX_Interlocutori_PrgVisita ON Interlocutori (PrgVisita);

-- Topics discussed at a visit, by topic code; the topics table refuses to drop or recode a topic in use.
CREATE TABLE CliEleArgomenti (
    IdCli INTEGER,
    PrgVisita INTEGER REFERENCES AgendaCli(PrgVisita) ON DELETE CASCADE,
    PrgArg INTEGER PRIMARY KEY AUTOINCREMENT,
    CodArg TEXT(15) COLLATE NOCASE
);

CREATE INDEX IX_CliEleArgomenti_PrgVisita ON CliEleArgomenti (PrgVisita);
CREATE INDEX IX_CliEleArgomenti_CodArg ON CliEleArgomenti (CodArg);

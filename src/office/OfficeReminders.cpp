/*
 * Defines the reminders of three office windows, each built once on first call and returned by
 * reference. Each reminder holds a class name, a caption, two steps with their pictures, and a
 * closing pair of a text file name and a caption.
 */
#include "office/OfficeReminders.h"

namespace office::reminders {

namespace {

// The closing step shared by every reminder here: confirm with the Conferma button.
const QString kConfirm = QStringLiteral("al termine confermare premendo\r\nil bottone Conferma ");

} // namespace

const shell::Reminder& notaSpesa()
{
    // The \r\n pairs are line breaks inside each step's text.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaNotaSpesa"),
        QStringLiteral("Gestione Note Spese Agente"),
        {{QStringLiteral("Per registrare una nuova Nota\r\npremere il bottone Crea Nuovo"), shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromNotaSpesa.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione Nota Spesa ...")}};
    return reminder;
}

const shell::Reminder& testaRegDoc()
{
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaTestaRegDoc"),
        QStringLiteral("Gestione Documentale"),
        {{QStringLiteral("Per registrare un nuovo Documento\r\npremere il bottone Crea Nuovo"), shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromTestaRegDoc.txt"),
         QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione Documenti ...")}};
    return reminder;
}

const shell::Reminder& righeRegDoc()
{
    // Unlike the other two, its first step points to the lower section's "Documento" column before
    // Crea Nuovo.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaRigheRegDoc"),
        QStringLiteral("Compilazione Righe dettaglio Documento"),
        {{QStringLiteral("Per inserire un nuovo documento spostarsi\r\nnella sezione inferiore, colonna \"Documento\",\r\n"
                         "e premere il bottone Crea Nuovo"),
          shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromRigheRegDoc.txt"),
         QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione righe Documento ...")}};
    return reminder;
}

} // namespace office::reminders

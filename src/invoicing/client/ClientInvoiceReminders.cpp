/*
 * Defines the two help reminders of the client-invoice window, each a function-local static built
 * on the first call and returned by reference. Each holds an identifier, a title, two steps that
 * pair a text with a button picture, and a file name with its dismissal text.
 */
#include "invoicing/client/ClientInvoiceReminders.h"

namespace invoicing::reminders {

const shell::Reminder& testaFattCli()
{
    // The static lives until the program ends, so the returned reference stays valid for any
    // caller.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaTestaFattCli"),
        QStringLiteral("Compilazione Fattura a Clienti o terzi"),
        {{QStringLiteral("Per creare una nuova Fattura\r\npremere il bottone Crea Nuovo"), shell::ReminderPicture::CreaNuovo},
         {QStringLiteral("al termine confermare premendo\r\nil bottone Conferma "), shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromTestaFattCli.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione fattura ...")}};
    return reminder;
}

const shell::Reminder& righeFattCli()
{
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaRigheFattCli"),
        QStringLiteral("Compilazione Righe dettaglio Fattura a Clienti"),
        {{QStringLiteral("Posizionati nella sezione in basso, \r\ncampo \"Cod.\", \r\ne premi il bottone Crea Nuovo\r\n per inserire "
                         "una riga nella fattura"),
          shell::ReminderPicture::CreaNuovo},
         {QStringLiteral("al termine confermare premendo\r\nil bottone Conferma "), shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromRigheFattCli.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione righe Fattura...")}};
    return reminder;
}

} // namespace invoicing::reminders

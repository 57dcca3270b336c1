/*
 * Defines the two reminders of the commission-invoice window as function-local statics, built on
 * the first call and returned by reference, so every caller shares one object. Each reminder holds
 * an identifier, a title, its steps paired with pictures, and a text file name with the caption
 * for dismissing it for good.
 */
#include "invoicing/InvoicingReminders.h"

namespace invoicing::reminders {

namespace {

// The closing step, shared by both reminders so that their last line reads the same.
const QString kConfirm = QStringLiteral("al termine confermare premendo\r\nil bottone Conferma ");

} // namespace

const shell::Reminder& testaFattProvv()
{
    // The first step points at Crea Nuovo for a new document, and the second at Conferma.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaTestaFattProvv"),
        QStringLiteral("Compilazione Fattura Provvigionale"),
        {{QStringLiteral("Per creare una nuova Fattura\r\npremere il bottone Crea Nuovo"), shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromTestaFattProvv.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione fattura ...")}};
    return reminder;
}

const shell::Reminder& righeFattProvv()
{
    // The first step sends the user to the Descrizione field of the lower part before Crea Nuovo,
    // because a row is added there.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaRigheFattProvv"),
        QStringLiteral("Compilazione Righe dettaglio Fattura"),
        {{QStringLiteral("Posizionati nella sezione in basso, \r\ncampo \"Descrizione\", \r\ne premi il bottone Crea Nuovo\r\n per inserire "
                         "una riga nella fattura"),
          shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromRigheFattProvv.txt"),
         QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione righe Fattura...")}};
    return reminder;
}

} // namespace invoicing::reminders

/*
 * Builds the three reminders of the velina window as function-local statics, each constructed on
 * the first call and then returned by reference. Each holds an identifier, a title, a list of text
 * lines each paired with a picture, and a file name with the text of the choice that stops the
 * reminder.
 */
#include "commissions/VelinaReminders.h"

namespace commissions::reminders {

namespace {

// The closing line shared by the first two reminders; the \r\n pairs break the text into lines.
const QString kConfirm = QStringLiteral("al termine confermare premendo\r\nil bottone Conferma ");

} // namespace

const shell::Reminder& testaVelina()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // call at the same time, so every caller gets the same object.
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaTestaVelina"),
        QStringLiteral("Compilazione Veline"),
        {{QStringLiteral("Per creare una nuova Velina\r\npremere il bottone Crea Nuovo"), shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromTestaVelina.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione velina ...")}};
    return reminder;
}

const shell::Reminder& righeVelina()
{
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaRigheVelina"),
        QStringLiteral("Compilazione Righe dettaglio Velina"),
        {{QStringLiteral("Posizionati nella sezione in basso, \r\ncampo \"Descrizione\", \r\ne premi il bottone Crea Nuovo\r\n per inserire "
                         "una riga nella velina"),
          shell::ReminderPicture::CreaNuovo},
         {kConfirm, shell::ReminderPicture::Conferma}},
        {QStringLiteral("PromRigheVelina.txt"),
         QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione righe velina...")}};
    return reminder;
}

const shell::Reminder& calcProv()
{
    static const shell::Reminder reminder{
        QStringLiteral("TPromemoriaCalcProv"),
        QStringLiteral("Calcolo Automatico Provvigione"),
        {{QStringLiteral("Cliccando sull'iconcina indicata, "), shell::ReminderPicture::Calcolo},
         {QStringLiteral("viene effettuato il calcolo automatico sulla base\r\ndella provvigione stabilita per la ditta mandante, \r\nper "
                         "l'importo saldato al netto dell'Iva."),
          shell::ReminderPicture::None}},
        {QStringLiteral("PromCalcProvv.txt"), QStringLiteral("Ok Non visualizzo più questa informazione.")}};
    return reminder;
}

} // namespace commissions::reminders

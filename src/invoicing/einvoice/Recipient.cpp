/*
 * Turns a counterparty's code and PEC into the file's recipient fields. The PEC is kept only
 * beside "0000000", or when no code is given.
 */
#include "invoicing/einvoice/Recipient.h"

namespace invoicing {

FeRecipient feRecipient(const QString& code, const QString& pec)
{
    if (code.isEmpty())
        return pec.isEmpty() ? FeRecipient{} : FeRecipient{kNoChannelCode, pec};
    return {code, pecAllowedBeside(code) ? pec : QString()};
}

bool pecAllowedBeside(const QString& codiceDestinatario)
{
    return codiceDestinatario == kNoChannelCode;
}

} // namespace invoicing

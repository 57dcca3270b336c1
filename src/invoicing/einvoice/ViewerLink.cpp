#include "invoicing/einvoice/EInvoiceFlow.h"

namespace invoicing {

// Until the viewer and the schema check are part of the program, a file is never offered for
// acceptance (the flow says that the check is not available).
EInvoiceViewer programViewer()
{
    return {};
}

} // namespace invoicing

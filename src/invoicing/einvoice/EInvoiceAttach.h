#pragma once
// The electronic invoice of the two invoice windows: their menu "Fattura Elettronica" runs the flow of
// EInvoiceFlow.h on the current document.

#include "invoicing/einvoice/EInvoiceFlow.h"

namespace invoicing {

class TFatture_Clienti;
class TFatture_Provv;

// Sets the window's creaXml and eliminaXml.
void attachEInvoice(TFatture_Provv& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer = programViewer());
void attachEInvoice(TFatture_Clienti& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer = programViewer());

} // namespace invoicing

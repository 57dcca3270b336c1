/*
 * Wraps Qt's print dialog and its printer lookup behind the Printing interface.
 */
#include "platform/Printing.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace platform {

PrintChoice QtPrinting::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    // A cancelled dialog yields the default PrintChoice: accepted is false and the printer name is
    // empty.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return PrintChoice{true, printer.printerName()};
}

QStringList QtPrinting::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinting::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace platform

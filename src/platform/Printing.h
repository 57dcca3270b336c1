#pragma once
// The print dialog and the choice of printer. The dialog can be cancelled; the caller learns it and the
// printer chosen.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QPrinter;
class QWidget;

namespace platform {

struct PrintChoice {
    bool accepted = false;
    QString printerName;
};

class Printing {
public:
    virtual ~Printing() = default;
    // Shows the print dialog for the printer; on acceptance the printer is set up as chosen.
    virtual PrintChoice choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;
};

class QtPrinting final : public Printing {
public:
    PrintChoice choosePrinter(QWidget* parent, QPrinter& printer) override;
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
};

} // namespace platform

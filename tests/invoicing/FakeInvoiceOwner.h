#pragma once
// An opener of the client-document search as the client-invoice window is seen by it: the search mode
// as a property and the invokable that positions the window on a document.

#include <QtWidgets/QDialog>

namespace testing_support {

class FakeInvoiceOwner : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vRicercaFattCliTag MEMBER vRicercaFattCliTag)
public:
    int vRicercaFattCliTag = 1;
    QList<qint64> positioned;

    Q_INVOKABLE void goToInvoice(qint64 idDoc) { positioned << idDoc; }
};

} // namespace testing_support

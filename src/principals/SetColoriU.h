#pragma once
// "Selezione Set Colori": the colours of the look-up table, ticked in any order; "Ok" hands the
// ticked colours, joined by ";" in the order they were ticked, to the opener (the article being
// edited), which saves them with the article.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace principals {

class TSetColori : public QDialog {
    Q_OBJECT
public:
    TSetColori(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QListWidget* Grid_Colori;
    QPushButton* Btn_Azzera;   // "Azzera tutte le selezioni"
    QPushButton* Btn_OK;
    QPushButton* Btn_Esci;

    // Receives the confirmed colour set.
    std::function<void(const QString&)> onConfirmed;

    QStringList selected() const { return ticked_; }
    void Btn_OKClick();
    void toggleAll();

private:
    void itemChanged(QListWidgetItem* item);

    app::TDM_Tarsello& dm_;
    QStringList ticked_;
};

} // namespace principals

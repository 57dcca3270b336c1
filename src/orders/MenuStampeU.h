#pragma once
// The print menu of the order window ("Gestione Stampe"): a pop-up at the mouse with the documents of
// the current order, the multiple prints and the fulfilment report. Registered as "MenuStampe"; the
// order window opens it through the registry and names the order (and whether it is being edited):
//
//   orders::openPrintMenu(dm, this, codOrd, headerOrRowsEditing);
//   // or, by name alone:
//   dm.windows().open("MenuStampe", this, dm, app::Placement::Default, [&](QDialog& menu) {
//       menu.setProperty("CodOrd", codOrd);
//       menu.setProperty("OrdineInModifica", editing);
//   });
//
// Each entry prints with its own print kind. The documents open in the preview, owned by the order
// window, and live as long as their preview.

#include <QtWidgets/QDialog>

class QToolButton;
class QMenu;
class QAction;

namespace app {
class TDM_Tarsello;
}

namespace reports {
class ReportPreview;
}

namespace orders {

struct PrintKind;
enum class OrderDocument;

class TMenuStampe final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint64 CodOrd READ order WRITE setOrder)
    Q_PROPERTY(bool OrdineInModifica READ editing WRITE setEditing)
public:
    TMenuStampe(app::TDM_Tarsello& dm, QWidget* owner);

    qint64 order() const { return codOrd_; }
    // The size and colour prints are offered only for an order of a principal with sizes and colours.
    void setOrder(qint64 codOrd);
    bool editing() const { return editing_; }
    void setEditing(bool editing) { editing_ = editing; }

    // The entries, as the menu calls them.
    void StampaOrdinecorrente1Click();
    void S3Click();
    void StampaOrdineconprovvigioni1Click();
    void StampaOrdinecorrenteimponibile1Click();
    void StampaOrdinecorrentecostiIvati1Click();
    void ReportTGCClick();
    void MultiOrdStndClick();
    void MultiTGIVAInclClick();
    void MultiTGIVAEsclClick();
    void S2Click();
    void RapportoEvasoClick();

    // The preview opened by the last entry (nullptr when none opened).
    reports::ReportPreview* lastPreview() const { return lastPreview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* entry(const char* objectName, const QString& text, void (TMenuStampe::*handler)());
    // Whether the current order may print now; otherwise tells the user why.
    bool canPrintCurrentOrder(bool checkEditing);
    // Opens the document's preview (Rep_Ordini in `kind`).
    void preview(OrderDocument document, const PrintKind& kind);
    void openWindow(const QString& className);

    app::TDM_Tarsello& dm_;
    qint64 codOrd_ = 0;
    QToolButton* reportTGC_ = nullptr;
    QMenu* multiSizes_ = nullptr;
    bool editing_ = false;
    reports::ReportPreview* lastPreview_ = nullptr;
};

// Opens the print menu of the order `codOrd` at the mouse; `editing`: the order's header or rows are
// being edited (the entries that print the current order then refuse).
void openPrintMenu(app::TDM_Tarsello& dm, QWidget* owner, qint64 codOrd, bool editing);

} // namespace orders

#pragma once
// The pies of the best twenty (ties at the twentieth kept) by net ordered value of a period:
// - TTopClienti, TTopDitte: every client or principal; a click on a slice opens the pie of that
//   client's principals (TTop20DitteperClienti) or of that principal's clients (TTop20ClientiperDitta);
// - the second-level pies do nothing on click.
// The largest slice stands out, the legend on the right shows each value, the tip shows what RG_Valori
// says, and the print button previews the chart. What a pie shows is computed once, when it opens,
// from the context its opener gives it.

#include "reports/ChartPrint.h"
#include "statistics/StatRiepilogo.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class PieChartView;
}
namespace widgets {
class ChoiceGroup;
}

namespace statistics {

// What a pie ranks: the kind, the period, and for the second level the clicked client or principal.
struct PieContext {
    RankingKind kind = RankingKind::Clienti;
    StatPeriod period;
    qint64 of = 0;
    QString ofName;
};

class TTopPie : public QDialog {
    Q_OBJECT
public:
    TTopPie(app::TDM_Tarsello& dm, PieContext context, QWidget* owner);
    ~TTopPie() override;

    QPushButton* btn_Stampa;
    widgets::ChoiceGroup* RG_Valori;   // "Valore", "Percentuale", "Valore e Percentuale"
    reports::PieChartView* DBChart1;

    const PieContext& context() const { return context_; }
    const std::vector<RankingRow>& rows() const { return rows_; }
    // The slice's client or principal (ClienteSelezionato, DittaSelezionata) after a click; 0 before.
    qint64 selected() const { return selected_; }

    // A click on the slice: the second-level pie of that row (first level only); false when none opened.
    bool sliceClicked(int index);
    bool stampaGrafico();

private:
    app::TDM_Tarsello& dm_;
    PieContext context_;
    std::vector<RankingRow> rows_;
    qint64 selected_ = 0;
    reports::ChartPrint print_;   // its preview closes before the chart goes
};

class TTopClienti final : public TTopPie {
    Q_OBJECT
public:
    TTopClienti(app::TDM_Tarsello& dm, const StatPeriod& period, QWidget* owner = nullptr);
};

class TTopDitte final : public TTopPie {
    Q_OBJECT
public:
    TTopDitte(app::TDM_Tarsello& dm, const StatPeriod& period, QWidget* owner = nullptr);
};

class TTop20DitteperClienti final : public TTopPie {
    Q_OBJECT
public:
    TTop20DitteperClienti(app::TDM_Tarsello& dm, const StatPeriod& period, qint64 idCliente, const QString& cliente, QWidget* owner = nullptr);
};

class TTop20ClientiperDitta final : public TTopPie {
    Q_OBJECT
public:
    TTop20ClientiperDitta(app::TDM_Tarsello& dm, const StatPeriod& period, qint64 idMand, const QString& ditta, QWidget* owner = nullptr);
};

// The pie's caption, foot and title of a context.
QString pieCaption(RankingKind kind);
QStringList pieTitleLines(const PieContext& context);

} // namespace statistics

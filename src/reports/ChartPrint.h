#pragma once
// The print preview of a chart that a window keeps open beside it: showing another chart (or the same
// again) closes the previous preview first, and the window's end closes it before the charts go.
//
//   reports::ChartPrint print_;                                   // a member after the charts
//   print_.show(DBChart1->chart(), QStringLiteral("Grafico"), dm_.platform(), this);

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QWidget;

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace platform {
class Platform;
}

namespace reports {

class ChartDocument;
class ReportPreview;

class ChartPrint {
public:
    ChartPrint();
    ~ChartPrint();
    ChartPrint(const ChartPrint&) = delete;
    ChartPrint& operator=(const ChartPrint&) = delete;

    // Opens the preview of the chart as it is shown, titled "Anteprima di stampa" unless another title
    // is given; false when none opened.
    bool show(QChart* chart, const QString& documentName, const platform::Platform& platform, QWidget* owner,
              const QString& title = QStringLiteral("Anteprima di stampa"));
    void close();

private:
    std::unique_ptr<ChartDocument> document_;
    QPointer<ReportPreview> preview_;
};

} // namespace reports

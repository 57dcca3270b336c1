#include "reports/ReportPreview.h"

#include "reports/Document.h"
#include "reports/Report.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace reports {

namespace {

// One page at its real size, painted when it shows: a long report costs no memory for its pages.
class PageView final : public QWidget {
public:
    PageView(const Document& document, int index) : document_(document), index_(index)
    {
        const QSizeF points = document.pageLayout().fullRect(QPageLayout::Point).size();
        setFixedSize((points * logicalDpiY() / 72.0).toSize());
        setObjectName(QStringLiteral("pagina%1").arg(index + 1));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        document_.paintPage(painter, index_);
    }

private:
    const Document& document_;
    int index_;
};

} // namespace

ReportPreview::ReportPreview(Document& document, const platform::Platform& platform, QWidget* owner)
    : QWidget(owner, Qt::Window), document_(document), platform_(platform)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(document.documentName().isEmpty() ? QStringLiteral("Anteprima di stampa") : document.documentName());

    auto* buttons = new QHBoxLayout;
    btn_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
    btn_SalvaPdf = new QPushButton(QStringLiteral("Salva PDF"), this);
    btn_Email = new QPushButton(QStringLiteral("Invia e-mail"), this);
    btn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    lbl_Pagine = new QLabel(this);
    btn_Stampa->setObjectName(QStringLiteral("btn_Stampa"));
    btn_SalvaPdf->setObjectName(QStringLiteral("btn_SalvaPdf"));
    btn_Email->setObjectName(QStringLiteral("btn_Email"));
    btn_Chiudi->setObjectName(QStringLiteral("btn_Chiudi"));
    lbl_Pagine->setObjectName(QStringLiteral("lbl_Pagine"));
    btn_Email->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(btn_Stampa), static_cast<QWidget*>(btn_SalvaPdf),
                       static_cast<QWidget*>(btn_Email), static_cast<QWidget*>(btn_Chiudi)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(lbl_Pagine);

    auto* pages = new QWidget;
    pagesLayout_ = new QVBoxLayout(pages);
    pagesLayout_->setAlignment(Qt::AlignHCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scr_Pagine"));
    scroll->setWidget(pages);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll);

    connect(btn_Stampa, &QPushButton::clicked, this, [this] { printDocument(); });
    connect(btn_SalvaPdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(btn_Email, &QPushButton::clicked, this, [this] { sendEmail(); });
    connect(btn_Chiudi, &QPushButton::clicked, this, &QWidget::close);
}

bool ReportPreview::refresh()
{
    const std::optional<QString> failure = prepareFailure(document_);
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shownPages_ = failure ? 0 : document_.pageCount();
    for (int i = 0; i < shownPages_; ++i)
        pagesLayout_->addWidget(new PageView(document_, i));
    lbl_Pagine->setText(shownPages_ == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(shownPages_));
    if (failure)
        platform_.messages->warning(isVisible() ? this : parentWidget(), *failure);
    return !failure;
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    document_.previewClosed();
    QWidget::closeEvent(event);
}

void ReportPreview::setEmailAction(std::function<platform::MailResult()> action)
{
    emailAction_ = std::move(action);
    btn_Email->setVisible(bool(emailAction_));
}

PrintResult ReportPreview::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    const PrintResult result = print(document_, *platform_.printing, printer, this);
    if (!result.error.isEmpty())
        platform_.messages->error(this, result.error);
    return result;
}

OutputResult ReportPreview::savePdf()
{
    QString path = platform_.fileDialogs->saveFile(this, QStringLiteral("Salva PDF"),
                                                   fileNameFor(document_.documentName()) + QStringLiteral(".pdf"),
                                                   QStringLiteral("Documenti PDF (*.pdf);;Tutti i file (*)"));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const OutputResult result = writePdf(document_, path);
    if (!result.ok)
        platform_.messages->error(this, result.error);
    return result;
}

platform::MailResult ReportPreview::sendEmail()
{
    if (!emailAction_)
        return {};
    const platform::MailResult result = emailAction_();
    if (!result.ok)
        platform_.messages->error(this, result.error);
    return result;
}

namespace {

ReportPreview* open(ReportPreview* preview, const platform::Platform& platform)
{
    if (!preview->refresh()) {
        delete preview;
        return nullptr;
    }
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    // Over a modal window (a window of the program opened from a frame, or a list dialog) a free-standing
    // preview would take no input: it then waits on top until it is closed.
    if (QApplication::activeModalWidget())
        preview->setWindowModality(Qt::ApplicationModal);
    platform.windows->showModeless(*preview);
    return preview;
}

} // namespace

ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner)
{
    auto* preview = new ReportPreview(report, platform, owner);
    platform::MailClient* mail = platform.mail;
    preview->setEmailAction([&report, mail] { return emailReport(report, *mail); });
    return open(preview, platform);
}

ReportPreview* showPreview(Document& document, const platform::Platform& platform, QWidget* owner)
{
    auto* preview = new ReportPreview(document, platform, owner);
    preview->setWindowTitle(QStringLiteral("Anteprima di stampa"));
    return open(preview, platform);
}

} // namespace reports

/*
 * A preview window for a Document: a row of output, paging and zoom buttons above a progress row
 * and a PageStrip that draws the pages. prepare lays the pages out step by step while an InputGate
 * holds back the other windows' input and deletions. Its layout callback pumps events every
 * kBreathMs, shows each newly finished page at once and stops the work once cancelled_ is set.
 * Printing and PDF saving reuse the pages as laid out through outputPass, which turns the window
 * busy on the first page so that "Annulla" works during output as well. open refuses a document
 * whose refusal is not empty, and deletes the preview when preparation fails or is cancelled.
 */
#include "reports/ReportPreview.h"

#include "db/Errors.h"
#include "db/SideReader.h"
#include "reports/Document.h"
#include "reports/PageStrip.h"
#include "reports/Report.h"
#include "widgets/Icons.h"
#include "platform/WindowFit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>
#include <array>

namespace reports {

namespace {

// zoomIn and zoomOut move to the neighbouring step; setZoom clamps any percentage to the range
// between the first step and the last.
constexpr std::array<int, 9> kZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Each pump of the event loop is given at most half of this time.
constexpr int kBreathMs = 40;   // how long the work runs between two looks at the window

// While a preview prepares, the user's input goes to the preview (its "Annulla", its pages, its fields'
// menus) and to the modal boxes shown meanwhile only: the other windows, whose data the preparation
// reads, wait until it ends (the preview's owners too, modal or not). They do not close meanwhile (the
// close is refused, as a window refuses it itself; tips and menus close), and nothing is deleted under the
// preparation: the deletions asked for meanwhile (deleteLater, a window closed with WA_DeleteOnClose) are
// asked for again once it has ended.
class InputGate final : public QObject {
public:
    // The filter is installed on the application, so it sees the events of every object for as
    // long as the gate lives; it is used as a local in prepare, printDocument and savePdf, so it
    // lasts exactly that call.
    explicit InputGate(QWidget* preview) : preview_(preview) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputGate() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // Each deletion held back is posted again; QPointer skips objects destroyed in the
        // meantime, which would otherwise be deleted twice.
        for (const QPointer<QObject>& object : deferred_) {
            if (object)
                object->deleteLater();
        }
    }
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        // The deletion is swallowed and the object remembered, so nothing is destroyed while the
        // preparation still reads it.
        case QEvent::DeferredDelete:
            deferred_.emplace_back(object);
            return true;
        case QEvent::Close: {
            // The preview, a modal box shown meanwhile (not one of the preview's owners), a tip or a menu
            // close as they always do: what they delete on closing is held all the same.
            QWidget* window = windowOf(object);
            if (!window || window == preview_ || (window->isModal() && !owns(window)) || window->windowType() == Qt::ToolTip
                || window->windowType() == Qt::Popup)
                return false;
            event->ignore();   // swallowed but accepted, the close would hide the window and delete it
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ContextMenu: {
            // Not to the preview's own owners, modal as they may be: another click there would prepare
            // the same report again under this preparation.
            QWidget* window = windowOf(object);
            // The event is swallowed only for a window outside the preview that is not modal or is
            // one of its owners. A modal message box shown during the preparation therefore still
            // takes clicks, while the window that opened the preview takes none.
            return window && !ofPreview(window) && (!window->isModal() || owns(window));
        }
        default:
            return false;
        }
    }

private:
    // The preview, or a window of its own: the menu of one of its fields, and that menu's own menus.
    bool ofPreview(const QWidget* window) const
    {
        // The walk climbs from a window to the window of its parent widget, so a menu whose parent
        // is a widget inside the preview, or a menu opened from such a menu, counts as the
        // preview's.
        for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
            if (w == preview_)
                return true;
        }
        return false;
    }

    // The window the preview belongs to, or one of its owners'.
    bool owns(const QWidget* window) const
    {
        // The walk follows the preview's parent widgets upward, so any ancestor of the preview,
        // and not only its immediate owner, counts as an owner.
        for (const QWidget* w = preview_->parentWidget(); w; w = w->parentWidget()) {
            if (w == window)
                return true;
        }
        return false;
    }

    // An object that is not a widget is judged by its parent widget's window; when neither is a
    // widget the result is null and the filter lets the event pass.
    static QWidget* windowOf(QObject* object)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget && object)
            widget = qobject_cast<QWidget*>(object->parent());
        return widget ? widget->window() : nullptr;
    }

    QWidget* preview_;
    std::vector<QPointer<QObject>> deferred_;
};

// Buttons take focus from Tab only, so clicking one leaves the keyboard focus where it was.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        widgets::Icon picture)
{
    auto* b = new QPushButton(widgets::icon(picture), text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setIconSize(widgets::iconSize());
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

ReportPreview::ReportPreview(Document& document, const platform::Platform& platform, QWidget* owner)
    : QWidget(owner, Qt::Window), document_(document), platform_(platform)
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The preview deletes itself once it closes; closeEvent refuses to close while pages are being
    // prepared, so it is never deleted in the middle of that work.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(document.documentName().isEmpty() ? QStringLiteral("Anteprima di stampa") : document.documentName());

    btn_Stampa = makeButton(this, "btn_Stampa", QStringLiteral("Stampa"), QStringLiteral("Stampa il documento"),
                            widgets::Icon::Print);
    btn_SalvaPdf = makeButton(this, "btn_SalvaPdf", QStringLiteral("Salva PDF"), QStringLiteral("Salva il documento in un file PDF"),
                              widgets::Icon::Save);
    btn_Email = makeButton(this, "btn_Email", QStringLiteral("Invia e-mail"), QStringLiteral("Invia il documento per e-mail"),
                           widgets::Icon::Mail);
    btn_Chiudi = makeButton(this, "btn_Chiudi", QStringLiteral("Chiudi"), QStringLiteral("Chiude l'anteprima (Esc)"),
                            widgets::Icon::Exit);
    auto* first = makeButton(this, "btn_PrimaPagina", QString(), QStringLiteral("Prima pagina"), widgets::Icon::First);
    auto* prior = makeButton(this, "btn_PaginaPrecedente", QString(), QStringLiteral("Pagina precedente (PagSu)"), widgets::Icon::Prior);
    auto* next = makeButton(this, "btn_PaginaSuccessiva", QString(), QStringLiteral("Pagina successiva (PagGiù)"), widgets::Icon::Next);
    auto* last = makeButton(this, "btn_UltimaPagina", QString(), QStringLiteral("Ultima pagina"), widgets::Icon::Last);
    auto* smaller = makeButton(this, "btn_Riduci", QString(), QStringLiteral("Riduci (Ctrl -)"), widgets::Icon::ZoomOut);
    auto* larger = makeButton(this, "btn_Ingrandisci", QString(), QStringLiteral("Ingrandisci (Ctrl +)"), widgets::Icon::ZoomIn);
    auto* wholePage = makeButton(this, "btn_PaginaIntera", QStringLiteral("Pagina intera"), QStringLiteral("Mostra la pagina intera"),
                                 widgets::Icon::ZoomFit);
    auto* pageWidth = makeButton(this, "btn_LarghezzaPagina", QStringLiteral("Larghezza pagina"),
                                 QStringLiteral("Adatta la pagina alla larghezza della finestra"), widgets::Icon::ZoomWidth);
    sp_Pagina = new QSpinBox(this);
    sp_Pagina->setObjectName(QStringLiteral("sp_Pagina"));
    sp_Pagina->setToolTip(QStringLiteral("Vai alla pagina"));
    sp_Pagina->setMinimum(1);
    lbl_Pagine = new QLabel(this);
    lbl_Pagine->setObjectName(QStringLiteral("lbl_Pagine"));
    lbl_Zoom = new QLabel(this);
    lbl_Zoom->setObjectName(QStringLiteral("lbl_Zoom"));
    lbl_Zoom->setMinimumWidth(lbl_Zoom->fontMetrics().horizontalAdvance(QStringLiteral("400 %")));
    lbl_Zoom->setAlignment(Qt::AlignCenter);
    // The e-mail button stays hidden until setEmailAction gives it an action.
    btn_Email->setVisible(false);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Stampa, btn_SalvaPdf, btn_Email})
        buttons->addWidget(w);
    buttons->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, sp_Pagina, lbl_Pagine, next, last})
        buttons->addWidget(w);
    buttons->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{smaller, lbl_Zoom, larger, wholePage, pageWidth})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(btn_Chiudi);

    lbl_Avanzamento = new QLabel(this);
    lbl_Avanzamento->setObjectName(QStringLiteral("lbl_Avanzamento"));
    pb_Avanzamento = new QProgressBar(this);
    pb_Avanzamento->setObjectName(QStringLiteral("pb_Avanzamento"));
    pb_Avanzamento->setTextVisible(false);
    btn_Annulla = makeButton(this, "btn_Annulla", QStringLiteral("Annulla"), QStringLiteral("Interrompe la preparazione e chiude l'anteprima"),
                             widgets::Icon::Cancel);
    auto* progress = new QHBoxLayout;
    progress->addWidget(lbl_Avanzamento);
    progress->addWidget(pb_Avanzamento, 1);
    progress->addWidget(btn_Annulla);

    strip_ = new PageStrip(document_, this);
    strip_->setObjectName(QStringLiteral("scr_Pagine"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(progress);
    layout->addWidget(strip_);
    // These buttons are disabled while the preview is busy; the paging and zoom buttons keep
    // working.
    idleOnly_ = {btn_Stampa, btn_SalvaPdf, btn_Email};
    // Starts idle, with the progress row hidden.
    setBusy(false);

    connect(btn_Stampa, &QPushButton::clicked, this, [this] { printDocument(); });
    connect(btn_SalvaPdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(btn_Email, &QPushButton::clicked, this, [this] { sendEmail(); });
    connect(btn_Chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(shownPages_ - 1); });
    connect(smaller, &QPushButton::clicked, this, &ReportPreview::zoomOut);
    connect(larger, &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(wholePage, &QPushButton::clicked, this, &ReportPreview::fitPage);
    connect(pageWidth, &QPushButton::clicked, this, &ReportPreview::fitWidth);
    // The spin box counts pages from 1 while the strip counts from 0.
    connect(sp_Pagina, &QSpinBox::editingFinished, this, [this] { showPage(sp_Pagina->value() - 1); });
    connect(btn_Annulla, &QPushButton::clicked, this, &ReportPreview::cancel);
    // Scrolling the strip keeps the page number in the spin box up to date.
    connect(strip_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::showPosition);

    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        // The shortcuts fire only while the focus is inside the preview.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(currentPage() + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(currentPage() - 1); });
}

// Converts the page's size in points to pixels at the screen's logical DPI and the zoom: an A4
// page (about 595 by 842 points) at 96 DPI and 100% is about 794 pixels wide.
QSize ReportPreview::pageSize(int percent) const
{
    const QSizeF points = document_.pageLayout().fullRect(QPageLayout::Point).size();
    return (points * logicalDpiY() / 72.0 * percent / 100.0).toSize();
}

QSize ReportPreview::viewRoom() const
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize room = strip_->viewport()->size();
    if (!isVisible()) {
        // Not laid out yet: the window's size less the row of buttons.
        room = size() - QSize(2 * layout()->contentsMargins().left() + 4, layout()->contentsMargins().top() * 3 + 56);
    }
    // The room left for one page once the strip's gaps and a vertical scroll bar are taken off.
    return room - QSize(2 * PageStrip::kGap + scrollBar, 2 * PageStrip::kGap);
}

// A page that fits the width is shown at 100%; otherwise at the percentage that fits it, but never
// below the first step. A page 794 pixels wide with 600 pixels of room gives 60000 / 794 = 75%.
int ReportPreview::readableZoom() const
{
    const int width = pageSize(100).width();
    const int room = viewRoom().width();
    if (width <= 0 || room >= width)
        return 100;
    return qMax(kZoomSteps.front(), room * 100 / width);
}

void ReportPreview::setZoom(int percent)
{
    zoom_ = qBound(kZoomSteps.front(), percent, kZoomSteps.back());
    // The current page is read before the page size changes, so the same page is shown again at
    // the new zoom.
    const int page = currentPage();
    strip_->setPages(strip_->pageCount(), pageSize(zoom_), zoom_);
    lbl_Zoom->setText(QStringLiteral("%1 %").arg(zoom_));
    showPage(page);
}

void ReportPreview::zoomIn()
{
    // Any zoom chosen by the user ends the automatic zoom, so later resizes leave it alone. At the
    // last step no step is larger and nothing changes; from a fitted 110% the next step is 125.
    autoZoom_ = false;
    for (int step : kZoomSteps) {
        if (step > zoom_) {
            setZoom(step);
            return;
        }
    }
}

void ReportPreview::zoomOut()
{
    autoZoom_ = false;
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < zoom_) {
            setZoom(*it);
            return;
        }
    }
}

void ReportPreview::fitPage()
{
    autoZoom_ = false;
    const QSize page = pageSize(100);
    const QSize room = viewRoom();
    if (page.isEmpty())
        return;
    // The smaller of the two ratios makes the whole page fit; setZoom then clamps it to the steps'
    // range.
    setZoom(qMin(room.width() * 100 / page.width(), room.height() * 100 / page.height()));
}

void ReportPreview::fitWidth()
{
    autoZoom_ = false;
    const QSize page = pageSize(100);
    if (!page.isEmpty())
        setZoom(viewRoom().width() * 100 / page.width());
}

int ReportPreview::currentPage() const
{
    return strip_->currentPage();
}

void ReportPreview::showPage(int index)
{
    strip_->showPage(index);
    showPosition();
}

void ReportPreview::showPosition()
{
    // The spin box's signals are blocked while it merely follows the strip's position.
    const QSignalBlocker block(sp_Pagina);
    sp_Pagina->setValue(currentPage() + 1);
}

void ReportPreview::showReady(int pages)
{
    strip_->setPages(pages, pageSize(zoom_), zoom_);
    sp_Pagina->setMaximum(qMax(1, pages));
    // While pages are still being prepared, "…" after the count shows that it is not final.
    lbl_Pagine->setText(QStringLiteral("di %1").arg(pages) + (preparing_ ? QStringLiteral("…") : QString()));
    showPosition();
}

void ReportPreview::setBusy(bool busy)
{
    preparing_ = busy;
    for (QWidget* w : idleOnly_)
        w->setEnabled(!busy);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_Avanzamento, pb_Avanzamento, btn_Annulla})
        w->setVisible(busy);
}

bool ReportPreview::keepGoing()
{
    // The event loop is pumped at most once every kBreathMs; an invalidated timer forces a pump on
    // the next call. The flag returned may have been set during that pump by "Annulla" or by
    // closing the window.
    if (!sinceBreath_.isValid() || sinceBreath_.elapsed() >= kBreathMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kBreathMs / 2);
        sinceBreath_.start();
    }
    return !cancelled_;
}

bool ReportPreview::stepDone(int done, int all, const std::function<QString()>& text)
{
    // The progress row is updated under the same condition that makes keepGoing pump, so the text
    // is built only when it can be seen.
    if (!sinceBreath_.isValid() || sinceBreath_.elapsed() >= kBreathMs) {
        pb_Avanzamento->setRange(0, qMax(1, all));
        pb_Avanzamento->setValue(done);
        lbl_Avanzamento->setText(text());
    }
    return keepGoing();
}

void ReportPreview::cancel()
{
    // Outside a busy phase a click is ignored, so no stale flag stops the next run.
    if (preparing_)
        cancelled_ = true;
}

bool ReportPreview::refresh()
{
    return prepare({});
}

bool ReportPreview::prepare(const RowsReader& rows)
{
    // Called again while preparing (from an event pumped during the work) it refuses at once and
    // returns false.
    if (preparing_)
        return false;
    cancelled_ = false;
    shownPages_ = 0;
    setBusy(true);
    // The strip is emptied before the work starts, so no page of an earlier preparation stays on
    // view.
    showReady(0);
    const InputGate gate(this);
    std::optional<db::Error> failure;
    bool ready = false;
    try {
        if (rows.read) {
            lbl_Avanzamento->setText(QStringLiteral("Lettura dei dati…"));
            pb_Avanzamento->setRange(0, 0);
            sinceBreath_.invalidate();
            keepGoing();
            std::optional<db::SideReader> aside;   // the rows read where no event runs, the window answering
            if (rows.db)
                aside.emplace(*rows.db, [this] { return keepGoing(); });
            // A failed or cancelled read ends here, leaving the strip empty and showing no
            // message.
            if (!rows.read() || cancelled_) {
                setBusy(false);
                return false;
            }
        }
        lbl_Avanzamento->setText(QStringLiteral("Impaginazione…"));
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        document_.prepareStepwise([&](int done, int all, int pages) {
            // The engine reports the finished pages with each row; the strip grows only when that
            // count changes.
            if (pages != strip_->pageCount())
                showReady(pages);   // a page is complete: it can be seen at once
            return stepDone(done, all, [&]() -> QString {
                return QStringLiteral("Impaginazione: riga %1 di %2, pagine pronte %3")
                    .arg(italian.toString(done), italian.toString(all), italian.toString(pages));
            });
        });
        // A preparation cancelled in its last step still counts as not ready.
        ready = !cancelled_;
    } catch (const LayoutCancelled&) {
    } catch (const db::Error& e) {
        // After "Annulla" or a close, an error caused by the interruption is not shown.
        if (!cancelled_)
            failure = e;
    }
    setBusy(false);
    // A failed or cancelled preparation shows no pages.
    shownPages_ = ready ? document_.pageCount() : 0;
    showReady(shownPages_);
    lbl_Zoom->setText(QStringLiteral("%1 %").arg(zoom_));
    // When the preview was never shown, the message goes over its owner instead.
    QWidget* over = isVisible() ? this : parentWidget();
    if (failure && failure->sqliteCode() == 0)
        platform_.messages->warning(over, failure->message());   // the program's own reason
    else if (failure)
        platform_.messages->standardError(over, *failure);   // the likely cause; the technical text to the log
    return ready;
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    // Closing while the pages are prepared cancels; the preview closes once the work has stopped.
    if (preparing_) {
        cancelled_ = true;
        event->ignore();
        return;
    }
    // The document hears of the close only when the window really closes.
    document_.previewClosed();
    QWidget::closeEvent(event);
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    // Esc closes, also when the key reaches the window past its shortcut.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // While the automatic zoom is on, each resize picks the readable zoom again; any zoom button
    // or shortcut turns it off.
    if (autoZoom_)
        setZoom(readableZoom());
}

void ReportPreview::setEmailAction(std::function<platform::MailResult()> action)
{
    emailAction_ = std::move(action);
    btn_Email->setVisible(bool(emailAction_));
}

PrintResult ReportPreview::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    const InputGate gate(this);
    // The pass is prepared, so the pages print as they are shown; an error is shown here, while a
    // cancel shows nothing.
    const PrintResult result = print(document_, *platform_.printing, printer, this, outputPass(QStringLiteral("Stampa")));
    // Ends the busy phase that the first page's step began.
    endOutput();
    if (!result.error.isEmpty())
        platform_.messages->error(this, result.error);
    return result;
}

OutputResult ReportPreview::savePdf()
{
    QString path = platform_.fileDialogs->saveFile(this, QStringLiteral("Salva PDF"),
                                                   fileNameFor(document_.documentName()) + QStringLiteral(".pdf"),
                                                   QStringLiteral("Documenti PDF (*.pdf);;Tutti i file (*)"));
    // A cancelled file dialog returns a default result: not ok, not cancelled and with no error,
    // so nothing is shown.
    if (path.isEmpty())
        return {};
    // A name without a suffix gets ".pdf": "rapporto" becomes "rapporto.pdf", while "a.txt" stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const InputGate gate(this);
    const OutputResult result = writePdf(document_, path, outputPass(QStringLiteral("Salvataggio PDF")));
    endOutput();
    if (!result.ok && !result.cancelled)
        platform_.messages->error(this, result.error);
    return result;
}

// The pages shown go out as they are, one by one: from the first page on, the window shows how far it
// is, with "Annulla".
OutputPass ReportPreview::outputPass(const QString& doing)
{
    OutputPass pass;
    pass.prepared = true;
    // On the first page the window turns busy and clears cancelled_; the invalidated timer makes
    // that first page update the progress row and pump events. doing is captured by value, so the
    // step does not depend on the caller's string.
    pass.step = [this, doing](int page, int pages) {
        if (!preparing_) {
            cancelled_ = false;
            setBusy(true);
            sinceBreath_.invalidate();
        }
        return stepDone(page, pages, [&]() -> QString {
            const QLocale italian(QLocale::Italian, QLocale::Italy);
            return QStringLiteral("%1: pagina %2 di %3").arg(doing, italian.toString(page + 1), italian.toString(pages));
        });
    };
    return pass;
}

void ReportPreview::endOutput()
{
    // Nothing to undo when no page was output, for instance after a cancelled dialog.
    if (preparing_)
        setBusy(false);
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

// The caller gets null both for a refused document and for a preparation that failed or was
// cancelled; in both cases the preview has already been deleted.
ReportPreview* open(ReportPreview* preview, const platform::Platform& platform, QWidget* owner, const RowsReader& rows = {})
{
    if (const QString refusal = preview->document().refusal(); !refusal.isEmpty()) {
        platform.messages->warning(owner, refusal);
        delete preview;
        return nullptr;
    }
    // The size of the screen, also where the window manager does not maximise it.
    const QRect area = platform::availableArea(owner);
    // The geometry is set to the available area less the frame before the window is maximised.
    preview->setGeometry(area.marginsRemoved(platform::estimatedFrame()));
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    // Over a modal window (a window of the program opened from a frame, or a list dialog) a free-standing
    // preview would take no input: it then waits on top until it is closed.
    if (QApplication::activeModalWidget())
        preview->setWindowModality(Qt::ApplicationModal);
    platform.windows->showModeless(*preview);
    // prepare runs after the window is shown, so the pages appear in it as they are made.
    if (!preview->prepare(rows)) {
        delete preview;
        return nullptr;
    }
    return preview;
}

} // namespace

ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner)
{
    auto* preview = new ReportPreview(report, platform, owner);
    platform::MailClient* mail = platform.mail;
    // The action holds the report by reference: the report must outlive the preview.
    preview->setEmailAction([&report, mail] { return emailReport(report, *mail); });
    return open(preview, platform, owner);
}

ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner, const RowsReader& rows)
{
    auto* preview = new ReportPreview(report, platform, owner);
    platform::MailClient* mail = platform.mail;
    preview->setEmailAction([&report, mail] { return emailReport(report, *mail); });
    return open(preview, platform, owner, rows);
}

ReportPreview* showPreview(Document& document, const platform::Platform& platform, QWidget* owner)
{
    auto* preview = new ReportPreview(document, platform, owner);
    // A plain document gets no e-mail action, so its e-mail button stays hidden.
    preview->setWindowTitle(QStringLiteral("Anteprima di stampa"));
    return open(preview, platform, owner);
}

} // namespace reports

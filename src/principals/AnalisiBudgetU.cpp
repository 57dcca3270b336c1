/*
 * A dialog that compares a principal's budget targets for each period with the amounts ordered
 * this year. The constructor reads the principal's name, Idmand and yearly budget from the
 * principal window's current record. It computes the achieved amounts once, and fills the one-row
 * target grid either from the targets stored in the budget file or from a split of the yearly
 * budget. drawChart reads the grid and achieved_ into the bar chart. Every close passes through
 * done(), which calls FormClose: it checks the targets, writes them back, and keeps the dialog
 * open while a cell holds text that is not a number.
 */
#include "principals/AnalisiBudgetU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/ErrorLog.h"
#include "db/Dataset.h"
#include "principals/PrincipalWindowView.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"
#include "widgets/KeyFilter.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <tuple>
#include <utility>

namespace principals {

namespace {

const QString kHelp = QStringLiteral(
    "Il budget annuale impostato nell'anagrafica\r\ndella ditta mandante viene distribuito nei\r\nsemestri e trimestri per valutare "
    "l'andamento\r\ndell'ordinato nell'anno in corso.\r\nEventuali modifiche manuali apportate nella\r\ngriglia sono salvate "
    "automaticamente alla\r\nchiusura della finestra.");

// The target cells take digits and the comma; any other typed character is refused with "Solo numeri".
class TargetDelegate final : public QStyledItemDelegate {
public:
    // refused is called each time the event filter turns a key down.
    TargetDelegate(std::function<void()> refused, QObject* parent) : QStyledItemDelegate(parent), refused_(std::move(refused)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("EditTarget"));
            line->setValidator(widgets::KeyFilter::digitsAndComma(line));   // pasted text too
            // The cell follows the typing, so that the chart and the closing read what is typed.
            auto* self = const_cast<TargetDelegate*>(this);
            // Every edit commits the text to the item at once, so targetText reads the typed value
            // even while the editor is still open.
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    // While not edited a target reads as money ("€ 12.500,00"); the editor shows the typed number.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString text = value.toString().trimmed();
        // Only non-empty text that parses as an amount is shown as currency; anything else is
        // shown as it was typed.
        if (const std::optional<core::Money> amount = budget::parseAmount(text); amount && !text.isEmpty())
            return core::fmt::currency(*amount);
        return QStyledItemDelegate::displayText(value, locale);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys such as arrows, Backspace or Enter carry empty or non-printable text, so they
            // pass on to the editor.
            const bool printable = text.size() == 1 && text.at(0).isPrint();
            if (printable && !text.at(0).isDigit() && text.at(0) != QLatin1Char(',')) {
                refused_();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> refused_;
};

} // namespace

TAnalisiBudget::TAnalisiBudget(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("AnalisiBudget"));
    setWindowTitle(QStringLiteral("Analisi Budget"));

    // When the owner is not the principal window, openPrincipalWindow supplies one. Without an
    // active, non-empty current record, the name stays empty and idMand_ and yearlyBudget_ are not
    // set here.
    PrincipalWindowView* principals = dynamic_cast<PrincipalWindowView*>(owner);
    if (!principals)
        principals = openPrincipalWindow(dm);
    QString name;
    if (principals && principals->currentPrincipal().isActive() && !principals->currentPrincipal().isEmpty()) {
        db::Dataset& p = principals->currentPrincipal();
        name = p.field(QStringLiteral("RagioneSociale")).asString();
        idMand_ = p.field(QStringLiteral("Idmand")).asInteger();
        // A null Budget_Anno leaves yearlyBudget_ as it was.
        if (!p.field(QStringLiteral("Budget_Anno")).isNull())
            yearlyBudget_ = p.field(QStringLiteral("Budget_Anno")).asMoney();
    }

    auto* layout = new QVBoxLayout(this);
    Ed_Ditta = new QLabel(name, this);
    Ed_Ditta->setObjectName(QStringLiteral("Ed_Ditta"));
    Ed_Ditta->setAlignment(Qt::AlignCenter);
    Ed_Ditta->setFrameShape(QFrame::StyledPanel);
    QFont bold = Ed_Ditta->font();
    bold.setBold(true);
    Ed_Ditta->setFont(bold);
    layout->addWidget(Ed_Ditta);

    // The achieved amounts are computed once, at opening.
    achieved_ = budget::orderedAmounts(dm.cnTarsello(), idMand_, dm.clock().today().year());

    StrGrid_Targets = new QTableWidget(1, budget::kPeriods, this);
    StrGrid_Targets->setObjectName(QStringLiteral("StrGrid_Targets"));
    QStringList headers;
    for (const budget::Period& p : budget::periods())
        headers << p.header;
    StrGrid_Targets->setHorizontalHeaderLabels(headers);
    StrGrid_Targets->verticalHeader()->hide();
    StrGrid_Targets->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StrGrid_Targets->setItemDelegate(new TargetDelegate([this] {
        platform::Message m;
        m.icon = platform::MessageIcon::Information;
        m.title = QStringLiteral("Corvalto");
        m.text = QStringLiteral("Solo numeri");
        dm_.messages().show(this, m);
    }, StrGrid_Targets));
    // Each cell gets an item here, and setTargetText relies on that when it uses item(0, column)
    // without a check.
    for (int c = 0; c < budget::kPeriods; ++c)
        StrGrid_Targets->setItem(0, c, new QTableWidgetItem);
    // The grid is fixed to the header height, one row and 6 pixels, so it never scrolls or grows.
    StrGrid_Targets->setFixedHeight(StrGrid_Targets->horizontalHeader()->sizeHint().height() + StrGrid_Targets->rowHeight(0) + 6);
    layout->addWidget(StrGrid_Targets);

    auto* bar = new QHBoxLayout;
    btn_budget = new QPushButton(QStringLiteral("Analisi budget"), this);
    btn_budget->setObjectName(QStringLiteral("btn_budget"));
    bar->addWidget(btn_budget);
    // Two choices in a titled box, the first chosen: "<group>_<caption>" names each button.
    const auto twoChoices = [&](const QString& title, const char* group, const QString& first, const QString& second) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(group));
        auto* boxLayout = new QHBoxLayout(box);
        std::pair<QRadioButton*, QRadioButton*> choices;
        for (QRadioButton** button : {&choices.first, &choices.second}) {
            // The caption is chosen by comparing the pointers: the first slot gets first and the
            // second gets second.
            const QString caption = button == &choices.first ? first : second;
            *button = new QRadioButton(caption, box);
            (*button)->setObjectName(QString::fromLatin1(group) + QLatin1Char('_') + caption);
            boxLayout->addWidget(*button);
        }
        choices.first->setChecked(true);
        bar->addWidget(box);
        return choices;
    };
    std::tie(RG_Visualizzazione_2D, RG_Visualizzazione_3D) =
        twoChoices(QStringLiteral(" Visualizzazione "), "RG_Visualizzazione", QStringLiteral("2D"), QStringLiteral("3D"));
    std::tie(RG_Etichette_Si, RG_Etichette_No) =
        twoChoices(QStringLiteral(" Visualizza valori  "), "RG_Etichette", QStringLiteral("Si"), QStringLiteral("No"));
    bar->addStretch(1);
    BTNStampa = new QToolButton(this);
    BTNStampa->setObjectName(QStringLiteral("BTNStampa"));
    BTNStampa->setText(QStringLiteral("Stampa"));
    BTNStampa->setToolTip(QStringLiteral("Stampa Grafico "));
    bnt_help = new QToolButton(this);
    bnt_help->setObjectName(QStringLiteral("bnt_help"));
    bnt_help->setText(QStringLiteral("Guida"));
    bnt_help->setToolTip(QStringLiteral("Guida"));
    bar->addWidget(BTNStampa);
    bar->addWidget(bnt_help);
    layout->addLayout(bar);

    Chart1 = new reports::BarChartView(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setTitle(QStringLiteral("Analisi budget anno corrente"));
    Chart1->setValueAffixes(QStringLiteral("€ "), {});
    // The marks and the tip "€ #,##0.###".
    Chart1->setValueText([](int, double v) -> QString { return reports::chartValueText(v, QStringLiteral("€ "), {}, 3); });
    // Bands behind the year, the two half-years and the four quarters; the bars grow in.
    Chart1->setBands({{0, 0}, {1, 2}, {3, 6}});
    Chart1->setGrowIn(true);
    layout->addWidget(Chart1, 1);

    // The stored targets of the principal, or its yearly budget split.
    core::IniFile ini(budget::budgetFile(dm.paths()));
    std::optional<budget::Amounts> stored;
    // If the file cannot be read, the failure is logged and the grid is filled from the yearly
    // budget, as when no targets are stored.
    if (ini.load())
        stored = budget::readTargets(ini, idMand_);
    else
        dm.errorLog().append(QStringLiteral("IniFile"), QStringLiteral("Lettura non riuscita: ") + ini.path());
    if (stored) {
        for (int c = 0; c < budget::kPeriods; ++c)
            setTargetText(c, budget::amountText((*stored)[size_t(c)]));
    } else {
        fillFromYearlyBudget();
    }
    // The chart is drawn here and again only in btn_budgetClick; typing in a cell does not redraw
    // it.
    drawChart();

    connect(btn_budget, &QPushButton::clicked, this, &TAnalisiBudget::btn_budgetClick);
    // Only the Si and 3D buttons are connected. Choosing the other button of a pair unchecks them,
    // and toggled then arrives with false.
    connect(RG_Etichette_Si, &QRadioButton::toggled, this, [this](bool on) { Chart1->setValueMarksVisible(on); });
    connect(RG_Visualizzazione_3D, &QRadioButton::toggled, this, [this](bool on) { Chart1->setThreeD(on); });
    connect(BTNStampa, &QToolButton::clicked, this, &TAnalisiBudget::BTNStampaClick);
    connect(bnt_help, &QToolButton::clicked, this, &TAnalisiBudget::bnt_helpClick);
    resize(900, 600);
}

TAnalisiBudget::~TAnalisiBudget() = default;

QString TAnalisiBudget::targetText(int column) const
{
    const QTableWidgetItem* item = StrGrid_Targets->item(0, column);
    return item ? item->text() : QString();
}

void TAnalisiBudget::setTargetText(int column, const QString& text)
{
    StrGrid_Targets->item(0, column)->setText(text);
}

void TAnalisiBudget::fillFromYearlyBudget()
{
    // The yearly budget is split into one amount per period, and each amount is written as text in
    // its cell.
    const budget::Amounts split = budget::splitYearlyBudget(yearlyBudget_);
    for (int c = 0; c < budget::kPeriods; ++c)
        setTargetText(c, budget::amountText(split[size_t(c)]));
}

void TAnalisiBudget::drawChart()
{
    reports::CategoryData bars;
    reports::ChartSeries targets{QStringLiteral("Obiettivo"), {}, {}, {}};
    reports::ChartSeries reached{QStringLiteral("Val. raggiunto"), {}, {}, {}};
    for (int c = 0; c < budget::kPeriods; ++c) {
        bars.categories << budget::periods()[size_t(c)].chartLabel;
        // An empty cell, or one that holds no number, counts as 0.
        targets.values.push_back(budget::parseAmount(targetText(c)).value_or(core::Money()).toDouble());
        reached.values.push_back(achieved_[size_t(c)].toDouble());
    }
    bars.series = {targets, reached};
    Chart1->setData(std::move(bars));
    Chart1->setValueMarksVisible(RG_Etichette_Si->isChecked());
}

void TAnalisiBudget::btn_budgetClick()
{
    bool allEmpty = true;
    for (int c = 0; c < budget::kPeriods; ++c)
        allEmpty = allEmpty && targetText(c).trimmed().isEmpty();
    if (allEmpty)
        fillFromYearlyBudget();
    for (int c = 0; c < budget::kPeriods; ++c) {
        if (targetText(c).trimmed().isEmpty())
            setTargetText(c, QStringLiteral("0"));
    }
    drawChart();
}

void TAnalisiBudget::BTNStampaClick()
{
    // The document is kept in a member and replaced on each click, so it stays alive after
    // showPreview returns.
    chartDocument_ = std::make_unique<reports::ChartDocument>(Chart1->chart(), QStringLiteral("Analisi Budget"));
    reports::showPreview(*chartDocument_, dm_.platform(), this);
}

void TAnalisiBudget::bnt_helpClick()
{
    dm_.messages().information(this, kHelp);
}

bool TAnalisiBudget::FormClose()
{
    budget::Amounts targets{};
    bool anyNonZero = false;
    for (int c = 0; c < budget::kPeriods; ++c) {
        const QString text = targetText(c).trimmed();
        // An empty cell counts as zero. A cell whose text does not parse stops the save, selects
        // that cell, and returns false, so done() keeps the dialog open.
        const std::optional<core::Money> value = text.isEmpty() ? std::optional<core::Money>(core::Money()) : budget::parseAmount(text);
        if (!value) {
            dm_.messages().warning(this, QStringLiteral("L'obiettivo \"%1\" non è un numero valido.").arg(budget::periods()[size_t(c)].header.trimmed()));
            StrGrid_Targets->setCurrentCell(0, c);
            return false;
        }
        targets[size_t(c)] = *value;
        anyNonZero = anyNonZero || !value->isZero();
    }
    // When every target is zero, or no principal is known, nothing is written.
    if (!anyNonZero || idMand_ == 0)
        return true;   // no target set: an existing section stays as it is
    core::IniFile ini(budget::budgetFile(dm_.paths()));
    // The file is loaded again before writing, so the save starts from what the file holds now;
    // the result of the load is not checked.
    ini.load();
    budget::writeTargets(ini, idMand_, targets);
    // A failed save is reported, but the dialog closes all the same.
    if (const core::WriteResult saved = ini.save(); !saved)
        dm_.messages().error(this, saved.message());
    return true;
}

// Accept, reject and the close button all end in done(), so FormClose runs on every close.
// Returning without calling QDialog::done keeps the dialog open.
void TAnalisiBudget::done(int result)
{
    if (!FormClose())
        return;
    QDialog::done(result);
}

} // namespace principals

/*
 * Helpers shared by the article picker windows. They check whether the picker may close, fill and
 * read the search, season and category combos, sort and filter the article list, build the title,
 * bottom row and picture box, and wire an article insertion to the window's progress gauge and
 * message boxes. Sorting and filtering catch db::Abort, so a refused change does not reach the
 * caller.
 */
#include "orders/PickerControls.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "orders/PickerGrid.h"
#include "orders/PickerLists.h"
#include "platform/Messages.h"
#include "principals/ArticleIntoOrder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orders {

// Closes at once when no grid holds picks. Otherwise it closes only if the user confirms losing
// them. The dynamic_cast skips any grid that is not a PickerGrid.
bool pickerMayClose(app::TDM_Tarsello& dm, QWidget* picker, const std::vector<widgets::DbGrid*>& grids)
{
    const bool holds = std::any_of(grids.begin(), grids.end(), [](const widgets::DbGrid* g) {
        const auto* picks = dynamic_cast<const PickerGrid*>(g);
        return picks && picks->holdsPicks();
    });
    return !holds
           || dm.messages().question(picker, QStringLiteral("Uscendo si perdono gli articoli selezionati e le quantità o gli sconti corretti.\r\n"
                                                            "Uscire comunque ?"));
}

// Each item shows a caption and carries a field name as item data, which is the form
// sortBySearchField expects.
void addSearchFields(QComboBox* fields)
{
    fields->addItem(QStringLiteral("Cod. Art."), QStringLiteral("CodiceArticolo"));
    fields->addItem(QStringLiteral("Descrizione"), QStringLiteral("DesArticolo"));
    fields->addItem(QStringLiteral("Prezzo Unit."), QStringLiteral("PrezzoUnitario"));
    fields->addItem(QStringLiteral("Posizione Art."), QStringLiteral("PosizioneArt"));
}

void sortBySearchField(db::Dataset* rows, const QString& field)
{
    // A missing dataset or a field the dataset lacks leaves the sort unchanged.
    if (!rows || !rows->hasField(field))
        return;
    try {
        rows->setSort({field});
    } catch (const db::Abort&) {
    }
}

// Returns true only when the last ordered season was found and preselected. Without sizes and
// colours the combo stays empty and disabled.
bool fillSeasons(QComboBox* seasons, db::Database& db, qint64 idMand, bool sizesAndColours)
{
    seasons->clear();
    seasons->setEnabled(sizesAndColours);
    if (!sizesAndColours)
        return false;
    seasons->addItem(principals::allChoice());
    seasons->addItems(principalSeasons(db, idMand));
    seasons->setCurrentIndex(0);
    const QString last = lastOrderedSeason(db, idMand);
    const int index = last.isEmpty() ? -1 : seasons->findText(last);
    // Index 0 is the "all" choice, so an absent season (-1) and a match on item 0 both leave "all"
    // selected. For example, with items all, S1, S2 and last S2, index 2 is selected and the
    // result is true.
    if (index <= 0)
        return false;
    seasons->setCurrentIndex(index);
    return true;
}

// Index 0 in either combo means no restriction. The season counts only while its combo is enabled,
// that is, after fillSeasons was given sizes and colours.
principals::CategorySeason categorySeasonChoice(const QComboBox* categories, const QComboBox* seasons)
{
    principals::CategorySeason choice;
    if (categories->currentIndex() > 0)
        choice.category = categories->currentText();
    if (seasons->isEnabled() && seasons->currentIndex() > 0)
        choice.season = seasons->currentText();
    return choice;
}

void filterList(db::Dataset* rows, const principals::CategorySeason& choice)
{
    if (!rows)
        return;
    try {
        rows->setFilter(principals::categorySeasonFilter(choice));
    } catch (const db::Abort&) {
    }
}

QLabel* makeTitlePanel(QWidget* parent)
{
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("Pan_Titolo"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::StyledPanel);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    return title;
}

// The gauge and both buttons reach the caller through the reference parameters. Turning
// autoDefault off keeps Enter from pressing Run or Esci.
QHBoxLayout* makeBottomRow(QWidget* parent, const QString& gaugeCaption, const QString& runCaption, const QString& runName,
                           QProgressBar*& bar, QPushButton*& run, QPushButton*& exit)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(gaugeCaption, parent));
    bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bottom->addWidget(bar, 1);
    run = new QPushButton(runCaption, parent);
    run->setObjectName(runName);
    run->setAutoDefault(false);
    exit = new QPushButton(QStringLiteral("Esci"), parent);
    exit->setObjectName(QStringLiteral("Btn_Esci"));
    exit->setAutoDefault(false);
    bottom->addWidget(run);
    bottom->addWidget(exit);
    return bottom;
}

QFrame* makePictureBox(QWidget* parent, QLabel*& label, QLabel*& picture, QObject* clicks)
{
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(box);
    label = new QLabel(box);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    picture = new QLabel(box);
    picture->setObjectName(QStringLiteral("Imm_Art"));
    picture->setToolTip(QStringLiteral("Clicca sull'immagine per ingrandirla"));
    picture->setScaledContents(true);
    // The picture is a fixed square 28 average character widths of the parent's font on a side.
    // Its events go to clicks through the event filter.
    const int side = parent->fontMetrics().averageCharWidth() * 28;
    picture->setMinimumSize(side, side);
    picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picture->installEventFilter(clicks);
    layout->addWidget(label);
    layout->addWidget(picture);
    layout->addStretch(1);
    return box;
}

QString showPicture(QLabel* label, QLabel* picture, const QString& path)
{
    const QString shown = path.trimmed();
    QPixmap image;
    // An empty path gives "non disponibile", and a path that is not a file or fails to load gives
    // "non trovata". The label hides only when the image loaded.
    if (shown.isEmpty())
        label->setText(QStringLiteral("Immagine non disponibile"));
    else if (QFileInfo(shown).isFile() && image.load(shown))
        label->clear();
    else
        label->setText(QStringLiteral("Immagine non trovata"));
    label->setVisible(!label->text().isEmpty());
    // In the failed cases the pixmap is null, so this also clears the previous picture.
    picture->setPixmap(image);
    return shown;
}

PickerInsertSteps windowInsertSteps(app::TDM_Tarsello& dm, QWidget* window, QProgressBar* bar)
{
    PickerInsertSteps steps;
    // The lambdas keep a reference to dm and raw pointers to window and bar, so the steps must not
    // outlive them.
    steps.confirm = [&dm, window](const QString& text) { return dm.messages().question(window, text); };
    steps.tabStarted = [bar](int rows) {
        // The max keeps the range non-empty for a tab with no rows: 0 rows gives a range of 0 to
        // 1.
        bar->setRange(0, std::max(1, rows));
        bar->setValue(0);
    };
    steps.progress = [bar](int index) {
        bar->setValue(index);
        // The gauge moves and the window repaints; no click reaches the picker meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    steps.failed = [&dm, window](const QString& code, const QString& error) {
        // The error text is logged only when present, but the failure message is shown every time.
        if (!error.isEmpty())
            dm.errorLog().append(QStringLiteral("Error"), error);
        platform::Message failure;
        failure.icon = platform::MessageIcon::Error;
        failure.title = QStringLiteral("ERRORE");
        failure.text = principals::articleIntoOrderFailure(code);
        dm.messages().show(window, failure);
    };
    return steps;
}

} // namespace orders

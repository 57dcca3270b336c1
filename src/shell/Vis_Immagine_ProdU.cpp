/*
 * Shows one picture file in a resizable window. On each show, loadPicture reads the file named by
 * percorsoImm into picture_, or sets a notice on Lbl_No_Immagine when there is no path or no such
 * file. showPicture then paints picture_ into Imm_Art, either at its own size or stretched to the
 * label when CB_Espansa is ticked. Resizing and toggling the check box only repaint from the kept
 * pixmap; the file is not read again. Read failures are reported through Messages with an Italian
 * cause.
 */
#include "shell/Vis_Immagine_ProdU.h"

#include "platform/Messages.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TVis_Immagine_Prod::TVis_Immagine_Prod(platform::Messages& messages, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                         | Qt::WindowCloseButtonHint),
      messages_(messages)
{
    setObjectName(QStringLiteral("Vis_Immagine_Prod"));
    setWindowTitle(QStringLiteral("Visualizzazione immagini"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    Lbl_No_Immagine = new QLabel(this);
    Lbl_No_Immagine->setObjectName(QStringLiteral("Lbl_No_Immagine"));
    Lbl_No_Immagine->setAlignment(Qt::AlignCenter);
    Imm_Art = new QLabel(this);
    Imm_Art->setObjectName(QStringLiteral("Imm_Art"));
    Imm_Art->setAlignment(Qt::AlignCenter);
    // The Ignored size policy and the 1x1 minimum stop the pixmap from setting the label's size.
    // The layout then sizes Imm_Art from the window, so a stretched picture can shrink as well as
    // grow.
    Imm_Art->setMinimumSize(1, 1);
    Imm_Art->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(Lbl_No_Immagine);
    // Stretch factor 1 gives Imm_Art all the spare height.
    layout->addWidget(Imm_Art, 1);
    auto* bottom = new QHBoxLayout;
    L_Immagine = new QLabel(QStringLiteral("Immagine : "), this);
    L_Immagine->setObjectName(QStringLiteral("L_Immagine"));
    CB_Espansa = new QCheckBox(QStringLiteral("Normale"), this);
    CB_Espansa->setObjectName(QStringLiteral("CB_Espansa"));
    Btn_Esci = new QPushButton(QStringLiteral("&Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    bottom->addWidget(L_Immagine, 1);
    bottom->addWidget(CB_Espansa);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::accept);
    // The caption names the current mode ("Espansa" when ticked, "Normale" when not), then the
    // view repaints from picture_.
    connect(CB_Espansa, &QCheckBox::toggled, this, [this](bool expanded) {
        CB_Espansa->setText(expanded ? QStringLiteral("Espansa") : QStringLiteral("Normale"));
        showPicture();
    });
}

void TVis_Immagine_Prod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloads on every show, so a caller can change percorsoImm between showings.
    loadPicture();
}

namespace {

// Why a picture could not be read, in Italian (the reader's own text is English).
QString imageReadCause(const QImageReader& reader)
{
    // Maps the reader's error after a failed read; any other code falls to the generic cause.
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("il file non esiste");
    case QImageReader::DeviceError:
        return QStringLiteral("il file non si può leggere");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("il formato del file non è un formato di immagine riconosciuto");
    case QImageReader::InvalidDataError:
        return QStringLiteral("il file è danneggiato");
    default:
        return QStringLiteral("il file non è un'immagine leggibile");
    }
}

} // namespace

void TVis_Immagine_Prod::loadPicture()
{
    // Resets first, so a skipped or failed load never leaves the previous picture on screen.
    picture_ = QPixmap();
    L_Immagine->setText(QStringLiteral("Immagine : "));
    Lbl_No_Immagine->setVisible(true);
    if (percorsoImm.isEmpty()) {
        Lbl_No_Immagine->setText(QStringLiteral("Immagine non disponibile"));
    } else if (!QFileInfo(percorsoImm).isFile()) {
        Lbl_No_Immagine->setText(QStringLiteral("Immagine non trovata"));
    } else {
        Lbl_No_Immagine->setVisible(false);
        // The path is shown trimmed, but the file is opened with the path exactly as stored.
        L_Immagine->setText(QStringLiteral("Immagine : ") + percorsoImm.trimmed());
        QImageReader reader(percorsoImm);
        const QImage image = reader.read();
        // On failure picture_ stays null, so Imm_Art is cleared while the notice label stays
        // hidden; only the message tells why.
        if (image.isNull())
            messages_.standardError(this, QStringLiteral("Impossibile leggere l'immagine \"%1\": %2.")
                                              .arg(percorsoImm.trimmed(), imageReadCause(reader)));
        else
            picture_ = QPixmap::fromImage(image);
    }
    showPicture();
}

void TVis_Immagine_Prod::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    showPicture();
}

void TVis_Immagine_Prod::showPicture()
{
    if (picture_.isNull()) {
        Imm_Art->clear();
        return;
    }
    // Scales a fresh copy of the unscaled picture_ each time, so repeated resizes lose no quality.
    // IgnoreAspectRatio fills the label exactly: a 400x300 picture in a 780x520 label is drawn
    // 780x520.
    Imm_Art->setPixmap(CB_Espansa->isChecked()
                           ? picture_.scaled(Imm_Art->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           : picture_);
}

} // namespace shell

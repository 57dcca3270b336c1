/*
 * Builds the label settings dialog, with spin boxes and a font choice for the label, page and font
 * parameters, filled from the label settings file when it opens. display copies a LabelSettings
 * into the widgets, and settings reads them back. done writes them to the same file on every
 * close, whether through Applica or a cancel, and reports a failed save before closing.
 */
#include "office/Config_EtichetteU.h"

#include "app/DM_TarselloU.h"
#include "core/IniFile.h"


#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Integer entry from 0 to maximum; QSpinBox clamps any value set outside that range.
QSpinBox* wholeNumber(const char* name, int maximum, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromUtf8(name));
    spin->setRange(0, maximum);
    return spin;
}

// One decimal, step 1, with the decimal comma.
QDoubleSpinBox* margin(const char* name, QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromUtf8(name));
    // The Italian locale is what makes the box show and accept a decimal comma, as in 12,5.
    spin->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    spin->setDecimals(1);
    spin->setSingleStep(1);
    spin->setRange(0, 999);
    return spin;
}

} // namespace

// path_ is worked out once here, and done later loads and saves that same file.
TConfig_Etichette::TConfig_Etichette(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), dm_(dm), path_(labelSettingsPath(dm.paths()))
{
    setObjectName(QStringLiteral("Config_Etichette"));
    setWindowTitle(QStringLiteral("Parametri Etichetta"));

    auto* label = new QGroupBox(QStringLiteral("Parametri Etichetta"), this);
    auto* labelForm = new QFormLayout(label);
    Et_Alt = wholeNumber("Et_Alt", 999, label);
    Et_Larg = wholeNumber("Et_Larg", 999, label);
    ET_Colonne = wholeNumber("ET_Colonne", 99, label);
    ET_IntSpazio = wholeNumber("ET_IntSpazio", 999, label);
    ET_Bordi = new QCheckBox(QStringLiteral("Visualizza bordi etichette"), label);
    ET_Bordi->setObjectName(QStringLiteral("ET_Bordi"));
    labelForm->addRow(QStringLiteral("Altezza (mm) : "), Et_Alt);
    labelForm->addRow(QStringLiteral("Larghezza (mm) :"), Et_Larg);
    labelForm->addRow(QStringLiteral("Colonne (n°) :"), ET_Colonne);
    labelForm->addRow(QStringLiteral("Interspazio (mm) :"), ET_IntSpazio);
    labelForm->addRow(ET_Bordi);

    auto* page = new QGroupBox(QStringLiteral("Parametri Pagina"), this);
    auto* pageForm = new QFormLayout(page);
    ET_AltPagina = wholeNumber("ET_AltPagina", 9999, page);
    ET_LargPagina = wholeNumber("ET_LargPagina", 9999, page);
    ET_MargAlto = margin("ET_MargAlto", page);
    ET_MargBasso = margin("ET_MargBasso", page);
    ET_MargSX = margin("ET_MargSX", page);
    ET_MargDX = margin("ET_MargDX", page);
    pageForm->addRow(QStringLiteral("Altezza Pagina (mm) : "), ET_AltPagina);
    pageForm->addRow(QStringLiteral("Larghezza Pagina (mm) :"), ET_LargPagina);
    pageForm->addRow(QStringLiteral("Margine Alto (mm) :"), ET_MargAlto);
    pageForm->addRow(QStringLiteral("Margine Basso (mm) :"), ET_MargBasso);
    pageForm->addRow(QStringLiteral("Margine Sinistro (mm) :"), ET_MargSX);
    pageForm->addRow(QStringLiteral("Margine Destro (mm) :"), ET_MargDX);

    auto* font = new QGroupBox(QStringLiteral("Parametri Font"), this);
    auto* fontForm = new QFormLayout(font);
    CB_Font = new QFontComboBox(font);
    CB_Font->setObjectName(QStringLiteral("CB_Font"));
    // A stored size above 10 is shown as 10, and because done saves the widgets, it is written
    // back as 10.
    ET_DimFont = wholeNumber("ET_DimFont", 10, font);
    fontForm->addRow(QStringLiteral("Font :"), CB_Font);
    fontForm->addRow(QStringLiteral("Dim. Font :"), ET_DimFont);

    Btn_Applica = new QPushButton(QStringLiteral("Applica"), this);
    Btn_Applica->setObjectName(QStringLiteral("Btn_Applica"));
    connect(Btn_Applica, &QPushButton::clicked, this, &QDialog::accept);

    auto* groups = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(font);
    left->addStretch(1);
    groups->addLayout(left);
    groups->addWidget(page, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(Btn_Applica, 0, Qt::AlignRight);

    // The settings are loaded last, once every widget exists, because display writes into all of
    // them.
    core::IniFile ini(path_);
    ini.load();
    display(readLabelSettings(ini));
}

void TConfig_Etichette::display(const LabelSettings& s)
{
    // setValue clamps, so a stored height of 1200 mm shows as 999 and is saved as 999 on close.
    Et_Alt->setValue(s.height);
    Et_Larg->setValue(s.width);
    ET_Colonne->setValue(s.columns);
    ET_IntSpazio->setValue(s.gap);
    ET_Bordi->setChecked(s.borders);
    ET_AltPagina->setValue(s.pageHeight);
    ET_LargPagina->setValue(s.pageWidth);
    ET_MargAlto->setValue(s.marginTop);
    ET_MargBasso->setValue(s.marginBottom);
    ET_MargSX->setValue(s.marginLeft);
    ET_MargDX->setValue(s.marginRight);
    // A font that is not installed stays the setting, shown as typed.
    CB_Font->setEditable(true);
    CB_Font->setEditText(s.fontName);
    ET_DimFont->setValue(s.fontSize);
}

LabelSettings TConfig_Etichette::settings() const
{
    LabelSettings s;
    s.height = Et_Alt->value();
    s.width = Et_Larg->value();
    s.columns = ET_Colonne->value();
    s.gap = ET_IntSpazio->value();
    s.borders = ET_Bordi->isChecked();
    s.pageHeight = ET_AltPagina->value();
    s.pageWidth = ET_LargPagina->value();
    s.marginTop = ET_MargAlto->value();
    s.marginBottom = ET_MargBasso->value();
    s.marginLeft = ET_MargSX->value();
    s.marginRight = ET_MargDX->value();
    // Trimmed so that spaces typed around an edited font name are not saved.
    s.fontName = CB_Font->currentText().trimmed();
    s.fontSize = ET_DimFont->value();
    return s;
}

void TConfig_Etichette::done(int result)
{
    // The file is loaded first, so the save starts from its current contents rather than from an
    // empty file.
    core::IniFile ini(path_);
    ini.load();
    writeLabelSettings(ini, settings());
    // A failed save is reported, but the dialog still closes with the given result.
    if (const core::WriteResult saved = ini.save(); !saved)
        dm_.messages().error(this, saved.message());
    QDialog::done(result);
}

} // namespace office

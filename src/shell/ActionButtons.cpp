/*
 * Adds the standard bottom row to a dialog's layout and returns its three buttons, so that the
 * caller can keep them as its own fields. The action button is left unconnected for the caller to
 * wire; only "Annulla" and help are connected here.
 */
#include "shell/ActionButtons.h"

#include "platform/Help.h"
#include "widgets/Icons.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace shell {

ActionButtons addActionButtons(QDialog& window, QBoxLayout& layout, const QString& action, platform::Help& help,
                               int helpContext)
{
    // All three buttons are parented to the window, which deletes them. The help button shows only
    // an icon, with its name as the tooltip.
    ActionButtons b{new QPushButton(widgets::icon(widgets::Icon::Help), QString(), &window),
                    new QPushButton(action, &window), new QPushButton(QStringLiteral("Annulla"), &window)};
    b.btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    b.btn_Guida->setToolTip(QStringLiteral("Guida"));
    b.btn_Guida->setIconSize(widgets::iconSize());
    b.btn_Esegui->setObjectName(QStringLiteral("btn_Esegui"));
    b.btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    auto* row = new QHBoxLayout;
    row->addWidget(b.btn_Guida);
    row->addStretch(1);
    row->addWidget(b.btn_Esegui);
    row->addWidget(b.btn_Esci);
    layout.addLayout(row);
    QObject::connect(b.btn_Esci, &QPushButton::clicked, &window, &QDialog::reject);
    // The lambda holds `help` by reference, so the help object must outlive the window.
    QObject::connect(b.btn_Guida, &QPushButton::clicked, &window,
                     [&window, &help, helpContext] { help.showContext(&window, helpContext); });
    return b;
}

} // namespace shell

/*
 * Keeps a fixed list of named colour sets and turns the chosen one into a full application palette
 * on the Fusion style. Skins remembers the name applied and whether the skin is on, so setActive
 * can switch to the style's standard palette and back without losing the choice. Names must match
 * exactly, and any other name falls back to defaultName.
 */
#include "platform/Skins.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

namespace platform {

namespace {

// The colours a skin is made of; the rest of the palette is derived from them.
struct SkinColours {
    QColor window;       // window and dialog background
    QColor button;       // buttons, headers, tool bars
    QColor base;         // edit fields and grids
    QColor alternate;    // alternating grid rows
    QColor highlight;    // selection
    // text and highlightedText have defaults, so each entry in the skin list gives only the first
    // five colours.
    QColor text = QColor(0x1a, 0x1a, 0x1a);
    QColor highlightedText = Qt::white;
};

struct Skin {
    QString name;
    SkinColours colours;
};

const std::vector<Skin>& skins()
{
    // The list is a function-local static built once on first use, so the pointers findSkin
    // returns into it stay valid for the program's life. Its order is the order names() reports.
    static const std::vector<Skin> all = {
        // brushed metal: mid greys, slate selection
        {QStringLiteral("MacMetal (internal)"),
         {QColor(0xc4, 0xc4, 0xc4), QColor(0xd2, 0xd2, 0xd2), QColor(0xf5, 0xf5, 0xf5), QColor(0xe8, 0xe8, 0xe8),
          QColor(0x5f, 0x6f, 0x88)}},
        // light blue throughout
        {QStringLiteral("WLM (internal)"),
         {QColor(0xdc, 0xe8, 0xf5), QColor(0xe7, 0xf0, 0xfa), QColor(0xff, 0xff, 0xff), QColor(0xee, 0xf4, 0xfb),
          QColor(0x3b, 0x7f, 0xc4)}},
        // a lighter, flatter metal
        {QStringLiteral("MacMetal unpacked (internal)"),
         {QColor(0xdb, 0xdb, 0xdb), QColor(0xe6, 0xe6, 0xe6), QColor(0xff, 0xff, 0xff), QColor(0xf1, 0xf1, 0xf1),
          QColor(0x76, 0x88, 0xa3)}},
        // near-white greys with a clear blue selection
        {QStringLiteral("Snow Leopard (internal)"),
         {QColor(0xec, 0xec, 0xec), QColor(0xf4, 0xf4, 0xf4), QColor(0xff, 0xff, 0xff), QColor(0xf3, 0xf6, 0xfa),
          QColor(0x38, 0x75, 0xd7)}},
        // cool glassy blue-grey
        {QStringLiteral("Vista (internal)"),
         {QColor(0xe6, 0xec, 0xf3), QColor(0xf0, 0xf4, 0xf9), QColor(0xff, 0xff, 0xff), QColor(0xf0, 0xf5, 0xfb),
          QColor(0x33, 0x99, 0xff)}},
        // soft grey-green with a teal selection
        {QStringLiteral("Acryl (internal)"),
         {QColor(0xe2, 0xe8, 0xe6), QColor(0xec, 0xf1, 0xef), QColor(0xfd, 0xfe, 0xfe), QColor(0xee, 0xf4, 0xf2),
          QColor(0x2a, 0x8a, 0x86)}},
        // silver with a lavender tint
        {QStringLiteral("XPSilver (internal)"),
         {QColor(0xe0, 0xe0, 0xe8), QColor(0xec, 0xec, 0xf2), QColor(0xff, 0xff, 0xff), QColor(0xf2, 0xf2, 0xf7),
          QColor(0x6f, 0x74, 0x9c)}},
    };
    return all;
}

QPalette makePalette(const SkinColours& c)
{
    // The roles below are set on a default QPalette for every colour group at once; only the
    // Disabled entries at the end differ by group.
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternate);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, c.text);
    // Placeholder text is the text colour made three times lighter. The shades from Light to
    // Shadow are all derived from the button colour; darker(130), for instance, divides the HSV
    // value by 1.3, so a button of value 210 gives a Mid of value 161.
    p.setColor(QPalette::PlaceholderText, c.text.lighter(300));
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, c.button.lighter(150));
    p.setColor(QPalette::Midlight, c.button.lighter(115));
    p.setColor(QPalette::Mid, c.button.darker(130));
    p.setColor(QPalette::Dark, c.button.darker(160));
    p.setColor(QPalette::Shadow, c.button.darker(300));
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Link, c.highlight.darker(120));
    p.setColor(QPalette::LinkVisited, c.highlight.darker(160));

    // Disabled text is the window colour darkened by a factor of 1.7, so it follows each skin's
    // background. Disabled fields take the window colour as their base.
    const QColor disabledText = c.window.darker(170);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, c.window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.window.darker(130));
    // Disabled selected text uses the base colour, set against a highlight made from the darkened
    // window colour.
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, c.base);
    return p;
}

// The match is exact and case-sensitive, so an empty or differently cased name gives nullptr.
const Skin* findSkin(const QString& name)
{
    for (const Skin& skin : skins()) {
        if (skin.name == name)
            return &skin;
    }
    return nullptr;
}

} // namespace

QStringList Skins::names()
{
    QStringList list;
    for (const Skin& skin : skins())
        list << skin.name;
    return list;
}

QString Skins::defaultName()
{
    return QStringLiteral("Snow Leopard (internal)");
}

bool Skins::isKnown(const QString& name)
{
    return findSkin(name) != nullptr;
}

QString Skins::apply(QApplication& app, const QString& name)
{
    const Skin* skin = findSkin(name);
    if (!skin)
        skin = findSkin(defaultName());

    const QString styleName = QStringLiteral("Fusion");
    // The style is created only when the current one is not already Fusion, compared ignoring
    // case. If the factory cannot create it, the palette is still applied on the current style.
    if (app.style()->name().compare(styleName, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);   // the application takes ownership
    }
    QApplication::setPalette(makePalette(skin->colours));
    // current_ records the name actually applied, so an unknown request leaves the default's name.
    current_ = skin->name;
    active_ = true;
    return current_;
}

void Skins::setActive(QApplication& app, bool active)
{
    if (active) {
        // Turning the skin on goes through apply, which also sets active_ and restores Fusion if
        // the style changed.
        apply(app, current_);
        return;
    }
    // Turning the skin off resets only the palette, to the current style's standard one. The style
    // and current_ are left as they are.
    QApplication::setPalette(app.style()->standardPalette());
    active_ = false;
}

} // namespace platform

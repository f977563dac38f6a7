#include "sales_look.h"

#include "ui/theme.h"
#include "ui/theme_looks.h"
#include "ui/tokens.h"

#include <QPushButton>

namespace {

// The colour comes per kind (Theme::setRoleColors): palette(button) the
// ink, palette(midlight) its hover, palette(mid) its faded form while off.
void saleRules(QString &s)
{
    s += QStringLiteral("QPushButton[uiRole=\"saleFilled\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 10px; padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"saleFilled\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"saleFilled\"]:disabled { background: palette(mid); }"
                        "QPushButton[uiRole=\"saleOutlined\"] { background: white; color: palette(button); border: 1.5px solid palette(button);"
                        " border-radius: 10px; padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"saleOutlined\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"saleOutlined\"]:disabled { color: palette(mid); border-color: palette(mid); }"
                        "QFrame[uiRole=\"saleBanner\"] { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 10px; }"
                        // A period's chip: light grey, filled in the kind's colour once chosen.
                        "QPushButton[uiRole=\"salePeriodChip\"] { background: #E9ECEF; color: #495057; border: none;"
                        " border-radius: 8px; padding: 8px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:hover { background: #DEE2E6; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:checked { background: palette(button); color: white; }"
                        "QPushButton[uiRole=\"salePeriodChip\"]:disabled { color: #ADB5BD; }");
}

} // namespace

TESSA_LOOKS(registerSaleLooks)
{
    ThemeLooks::add({QStringLiteral("sales"), saleRules});
}

void SaleLooks::stylePeriodChip(QPushButton *chip, const QColor &ink)
{
    Theme::setStyleRole(chip, QStringLiteral("salePeriodChip"));
    Theme::setRoleColors(chip, ink, ink.lighter(115), Tokens::alpha(ink, 115));
}

void SaleLooks::style(QPushButton *button, const SaleButtonLook &look, MaterialIcon icon, bool filled)
{
    if (!look.ink.isValid()) {
        if (filled)
            button->setProperty("kind", "primary");
        else
            Theme::setStyleRole(button, QStringLiteral("outlineButton"));
        if (!icon.isNull())
            button->setIcon(icon.toIcon(filled ? QColor(Qt::white) : Tokens::primary, 18));
        return;
    }
    const QColor faded = Tokens::alpha(look.ink, 115);
    if (look.outlined) {
        Theme::setStyleRole(button, QStringLiteral("saleOutlined"));
        Theme::setRoleColors(button, look.ink, Tokens::alpha(look.ink, 20), faded);
        if (!icon.isNull())
            button->setIcon(icon.toIcon(look.ink, 18));
    } else {
        Theme::setStyleRole(button, QStringLiteral("saleFilled"));
        Theme::setRoleColors(button, look.ink, look.ink.lighter(115), faded);
        if (!icon.isNull())
            button->setIcon(icon.toIcon(Qt::white, 18));
    }
}

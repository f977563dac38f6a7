// The visitor screens' own roles: the details' section boxes and their
// rules, the status chip, the editor's summary box.
#include "ui/theme_looks.h"
#include "ui/tokens.h"

namespace {

void visitorRules(QString &s)
{
    using ThemeLooks::css;
    const QColor navy(0x1E, 0x3A, 0x8A);
    s += QStringLiteral("QFrame[uiRole=\"visitorSectionBox\"] { background: rgba(255,255,255,178); border: 1px solid %1;"
                        " border-radius: 16px; }"
                        "QFrame[uiRole=\"visitorRule\"] { background: %1; border: none; }"
                        "QLabel[uiRole=\"visitorChip\"] { background: palette(button); color: palette(button-text);"
                        " border: 1px solid palette(mid); border-radius: 10px; padding: 2px 10px; font-weight: 600; }")
             .arg(css(ThemeLooks::alphaF(navy, 15 / 255.0)));
}

} // namespace

TESSA_LOOKS(registerVisitorLooks)
{
    ThemeLooks::add({QStringLiteral("visitors"), visitorRules});
}

// The visitor screens' own roles: the details' section boxes and their
// rules, the status chip, the editor's summary box, the outlined grey
// buttons and the editor's failure box.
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
    // The sheets' outlined grey buttons, and the editor's failure box.
    const QColor grey(0x6B, 0x72, 0x80);
    s += QStringLiteral("QPushButton[uiRole=\"visitorOutline\"] { background: %1; color: %3; border: 1px solid %2;"
                        " border-radius: 14px; min-height: 40px; padding: 0 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"visitorOutline\"]:disabled { color: %2; }"
                        "QLabel[uiRole=\"visitorErrorBox\"] { background: #FDECEC; color: #B71C1C; border: 1px solid #F5C2C2;"
                        " border-radius: 12px; padding: 10px 12px; }")
             .arg(css(ThemeLooks::alphaF(grey, 0.12)), css(ThemeLooks::alphaF(grey, 0.28)), css(grey));
}

} // namespace

TESSA_LOOKS(registerVisitorLooks)
{
    ThemeLooks::add({QStringLiteral("visitors"), visitorRules});
}

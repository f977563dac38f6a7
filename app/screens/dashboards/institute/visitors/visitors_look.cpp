// The visitor screens' own roles: the details' section boxes and their
// rules, the status chip, the editor's summary box, the outlined grey
// buttons, the editor's inputs and its failure box.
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
    // The editor's three inputs: 75 % white, round corners, a faint navy
    // rim that turns teal while focused. Inside a form field too, whose
    // own rules would win otherwise.
    QString fields;
    for (const char *type : {"QComboBox", "QLineEdit", "QPlainTextEdit"})
        for (const char *within : {"", "QWidget[uiRole=\"formField\"] "})
            fields += QStringLiteral("%1%2[uiRole=\"visitorField\"]@, ").arg(QLatin1String(within), QLatin1String(type));
    fields.chop(2);
    const auto rule = [&fields](const QString &state, const QString &body) {
        return QString(fields).replace(QLatin1String("@"), state) + QStringLiteral(" { ") + body + QStringLiteral(" }");
    };
    s += rule({}, QStringLiteral("background: rgba(255,255,255,191); border: 1px solid %1; border-radius: 14px;"
                                 " padding: 8px 12px; color: %2; font-size: %3px;")
                      .arg(css(ThemeLooks::alphaF(navy, 0.15)), css(Tokens::text))
                      .arg(Tokens::Type::body.px));
    s += rule(QStringLiteral(":focus"), QStringLiteral("border: 2px solid #38AECC; padding: 7px 11px;"));
    s += rule(QStringLiteral(":disabled"), QStringLiteral("color: %1;").arg(css(Tokens::mutedText)));
    s += QStringLiteral("QComboBox[uiRole=\"visitorField\"]::drop-down { border: none; width: 28px; }");
    // "Save changes" while it saves: off, yet navy in full under its ring.
    s += QStringLiteral("QPushButton[uiRole=\"visitorBusyButton\"], QPushButton[uiRole=\"visitorBusyButton\"]:disabled {"
                        " color: white; background: %1; border: none; border-radius: 14px; padding: 9px 16px; }")
             .arg(css(Tokens::Periods::navy));
}

} // namespace

TESSA_LOOKS(registerVisitorLooks)
{
    ThemeLooks::add({QStringLiteral("visitors"), visitorRules});
}

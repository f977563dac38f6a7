#include "notifications_look.h"

#include "ui/theme_looks.h"

namespace {

void notificationRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The bar's menu button: clear, lighter while hovered, pressed or open.
    s += QStringLiteral("QToolButton[uiRole=\"plainMenuButton\"] { background: transparent; border: none; border-radius: 18px; padding: 6px; }"
                        "QToolButton[uiRole=\"plainMenuButton\"]:hover { background: rgba(255,255,255,0.18); }"
                        "QToolButton[uiRole=\"plainMenuButton\"]:pressed, QToolButton[uiRole=\"plainMenuButton\"]:open { background: rgba(255,255,255,0.3); }"
                        "QToolButton[uiRole=\"plainMenuButton\"]::menu-indicator { image: none; }");
    // The notification feed's menu: a white rounded sheet, roomy entries.
    s += QStringLiteral("QMenu[uiRole=\"feedMenu\"] { background: white; border: 1px solid %1; border-radius: 12px; padding: 6px; }"
                        "QMenu[uiRole=\"feedMenu\"]::item { color: %2; padding: 0 20px 0 8px; min-height: 44px; border-radius: 8px; }"
                        "QMenu[uiRole=\"feedMenu\"]::item:selected { background: %3; }"
                        "QMenu[uiRole=\"feedMenu\"]::icon { padding-left: 10px; }")
             .arg(css(border), css(text), css(alpha(Notifications::primary, 20)));
    // The notification feed.
    s += QStringLiteral("QLabel[uiRole=\"unreadPill\"] { color: white; background: %1; border-radius: 9px; padding: 1px 8px; }"
                        "QLabel[uiRole=\"unreadDot\"] { background: %1; border-radius: 4px; }"
                        "QWidget[uiRole=\"unreadBanner\"] { background: %2; }"
                        "QPushButton[uiRole=\"markAllButton\"] { color: %3; font-weight: 600; border: none; padding: 6px 10px; }"
                        "QPushButton[uiRole=\"markAllButton\"]:hover { background: %4; border-radius: 8px; }"
                        "QPushButton[uiRole=\"glassCancel\"] { color: %5; border: none; padding: 10px 16px; font-weight: 600; }")
             .arg(css(Notifications::accent), css(alpha(Notifications::primary, 20)), css(Notifications::primary),
                  css(alpha(Notifications::primary, 25)), css(Notifications::cancelText));
}

} // namespace

TESSA_LOOKS(registerNotificationLooks)
{
    ThemeLooks::add({QStringLiteral("notifications"), notificationRules});
}

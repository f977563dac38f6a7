#pragma once
#include "app_harness.h"
#include "ui/shell/dashboard_shell.h"

#include <QImage>

// The page's drawer opened: its panel, or nullptr when it does not show.
inline QWidget *openedSidebar(AppHarness &app, DashboardShell *page)
{
    page->openDrawer();
    app.settle();
    auto *sidebar = page->findChild<QWidget *>("sidebar");
    return sidebar && sidebar->isVisible() ? sidebar : nullptr;
}

// Whether the panel covers its outer top corner: square, not rounded off.
inline bool squareCorner(QWidget *sidebar)
{
    const QImage drawn = sidebar->grab().toImage();
    return qAlpha(drawn.pixel(drawn.width() - 2, 1)) == 255;
}

// The height of the drawer's head (logo, greeting, name, address).
inline int headHeight(QWidget *sidebar) { return sidebar->findChild<QWidget *>("sidebarHeader")->height(); }

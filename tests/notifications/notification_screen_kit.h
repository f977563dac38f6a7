#pragma once
// What the notification tests share: the screen opened as the bell opens it.
#include "screens/notifications/notification_screen.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"

#include <QVBoxLayout>
#include <QWidget>

// The notification screen opened through the catalogue in a shown window
// with a navigator, over a first page.
inline NotificationScreen *openNotificationScreen(QWidget &window)
{
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(&window);
    layout->addWidget(nav);
    nav->push(new QWidget);
    auto *screen = qobject_cast<NotificationScreen *>(ScreenCatalogue::open(nav->top(), "NotificationScreen", {}));
    window.show();
    return screen;
}

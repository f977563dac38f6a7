#pragma once
#include "ui/fees/reminder_list.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

// What the fee lists' tests share.
namespace FeeListKit {

// The chat links of every reminder of a list, as the launcher was given them.
struct Chats
{
    bool allOpened = true;
    QStringList paths;
    QString firstMessage;
    QString firstLink; // fully encoded
};

inline Chats openChats(ReminderListPage *screen, QList<QUrl> &opened)
{
    opened.clear();
    Chats out;
    for (const QJsonObject &e : screen->reminders())
        out.allOpened = screen->sendWhatsAppReminder(e) && out.allOpened;
    for (const QUrl &url : opened)
        out.paths << url.path();
    if (!opened.isEmpty()) {
        out.firstMessage = QUrlQuery(opened.first()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        out.firstLink = opened.first().toString(QUrl::FullyEncoded);
    }
    return out;
}

} // namespace FeeListKit

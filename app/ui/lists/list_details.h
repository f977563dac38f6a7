#pragma once
#include "ui/popup/popup.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

// A record's details over the page: a title, labelled rows, what the page
// adds below them, its actions and Close.
struct ListDetailsSetup
{
    struct Action
    {
        QString text;
        QString name;
        std::function<void(const QJsonObject &record)> run;
        // The details stay under what it does (a download, a share panel); else they close first.
        bool keepsOpen = false;
    };
    QString title;
    QString name; // the overlay's object name
    std::function<QList<QPair<QString, QString>>(const QJsonObject &record)> rows;
    QList<Action> actions;
    QString close = QStringLiteral("Close"); // the main button when there are actions
    QString closeName;
    PopupBadge badge; // above the title
    // The page's own part under the rows (a record's lines, asked when shown).
    std::function<void(Popup *popup, const QJsonObject &record)> extend;
};

namespace ListDetails {
// Opens the details of a record; `extend` adds the page's own part (a
// picture) under the rows. The overlay is the caller's to keep or close.
Popup *open(QWidget *page, const ListDetailsSetup &setup, const QJsonObject &record,
               const std::function<void(Popup *)> &extend = {});
} // namespace ListDetails

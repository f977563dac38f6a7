#pragma once
#include "ui/icons.h"
#include "ui/popup/popup.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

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
        MaterialIcon icon; // before its words (null: none)
    };
    QString title;
    QString name; // the overlay's object name
    std::function<QList<QPair<QString, QString>>(const QJsonObject &record)> rows;
    QList<Action> actions;
    QString close = QStringLiteral("Close"); // the main button when there are actions
    QString closeName;
    // A round close mark at the title's right; the close button under the
    // rows (with the mark, it may go).
    bool headerClose = false;
    bool closeButton = true;
    // At most this wide and this share of the window's height (0: the popup's own).
    int widest = 0;
    qreal tallest = 0;
    // Else always these shares of the window's width and height.
    std::optional<std::pair<qreal, qreal>> fill;
    // A layer of the page: nothing dimmed, the page beside it usable.
    bool layer = false;
    // The plain rows' labels bold.
    bool boldLabels = false;
    PopupBadge badge; // above the title
    QColor titleInk;  // invalid: the popup's own
    // The rows on a tinted box under this title, each label in a column
    // `labelWidth` wide, the value wrapping beside it, the row labelled
    // `boldRow` bold (empty title: the popup's own rows).
    QString rowsTitle;
    int labelWidth = 120;
    QString boldRow;
    // Each row on a tile of this look, under a rule below the title
    // (unset: plain rows).
    std::optional<PopupRowTiles> tiles;
    QColor rule;
    // The page's own part under the rows (a record's lines, asked when shown).
    std::function<void(Popup *popup, const QJsonObject &record)> extend;
};

namespace ListDetails {
// Opens the details of a record; `extend` adds the page's own part (a
// picture) under the rows. The overlay is the caller's to keep or close.
Popup *open(QWidget *page, const ListDetailsSetup &setup, const QJsonObject &record,
               const std::function<void(Popup *)> &extend = {});
} // namespace ListDetails

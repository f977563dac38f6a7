#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A layer over the whole page in one fill; it follows the page's size.
class PageCover : public QWidget
{
public:
    PageCover(const QColor &fill, QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill;
};

// The page while its first load runs, its header too: on `ground`, the icon
// white on a rounded box of `box`, the product's name in `box`, `title`, a
// ring in `ring` and `words` (none when empty) in `ink`.
class PageStartScreen : public PageCover
{
public:
    struct Look
    {
        MaterialIcon icon;
        QString title;
        QColor box;
        QColor ring;
        QColor ink;
        QColor ground;
        QString words = QStringLiteral("Loading...");
    };
    PageStartScreen(const Look &look, QWidget *page);
};

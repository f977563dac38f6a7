#pragma once
#include "ui/card_delegate.h"

#include <QListView>

// The list of notification cards: a tap marks an unread card read, the bin
// deletes, and a drag from right to left past a third of the width asks to
// delete. A swiped card is held aside until the question is answered; it
// leaves only when its record leaves the model.
class NotificationListView : public QListView
{
    Q_OBJECT
public:
    explicit NotificationListView(QWidget *parent = nullptr);

    // The swiped row and how far it is pulled (negative, in pixels).
    int swipedRow() const { return m_swipeRow; }
    int swipeOffset() const { return m_swipeOffset; }
    void releaseSwipe();

    // Where a card's delete button lies, for a row's rectangle.
    static QRect deleteButtonRect(const QRect &cardRect);

signals:
    void markReadRequested(qint64 id);
    void deleteRequested(qint64 id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint m_pressPos;
    int m_pressRow = -1;
    bool m_dragging = false;
    int m_swipeRow = -1;
    int m_swipeOffset = 0;
};

// Paints one notification card: badge with a bell, the message on at most two
// lines, how long ago, the unread marker and the bin.
class NotificationCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit NotificationCardDelegate(NotificationListView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    NotificationListView *m_view;
};

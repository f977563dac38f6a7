#pragma once
#include "ui/card_delegate.h"

#include <QHash>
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

    // A card's motion as it is painted. A card is known by its record's id
    // and its row: the first time it is painted (it came into view, or its
    // row changed) it enters over 400 ms, rising a twentieth of its height
    // from 80 % opacity; a change between read and unread moves its look
    // over 300 ms. Cards scrolled far out of view are forgotten and enter
    // again when they come back.
    qreal entranceOf(const QModelIndex &index);
    // 0: the unread look, 1: the read look, in between while it changes.
    qreal readLookOf(const QModelIndex &index);
    // The cards shown now enter again (the list came back after a bulk change).
    void replayEntrances();
    // For checks: a row's entrance and read look as last painted; -1 when
    // its card is not built.
    qreal cardEntrance(int row) const;
    qreal cardReadLook(int row) const;

signals:
    void markReadRequested(qint64 id);
    void deleteRequested(qint64 id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct CardMotion
    {
        int row = 0;
        qreal entrance = 0;
        bool read = false;
        qreal readLook = 0;
        int entering = 0;   // which entrance is playing
        int readMotion = 0; // which read change is playing
    };
    QString identityOf(const QModelIndex &index) const;
    CardMotion &motionOf(const QModelIndex &index);
    void forgetStale();
    void forgetFarAway();

    QHash<QString, CardMotion> m_cards;
    int m_motions = 0; // numbers each motion started, so an old one never moves a new card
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

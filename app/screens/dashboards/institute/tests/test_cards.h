#pragma once
#include "ui/card_delegate.h"

#include <QJsonObject>
#include <QListView>

// A test record as a painted card: the subject (two lines at most) beside
// its date badge, the labelled rows (the label in a fixed column, each value
// two lines at most, "Checked By:" only when it names someone), and View and
// Delete side by side. Every text cut at its room shows whole in a tooltip.
class TestCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit TestCardDelegate(QObject *parent = nullptr);

    void setSmall(bool small) { m_small = small; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // Where a button ("view", "delete") lies on the card in `cell`.
    QRectF buttonRect(const QRectF &cell, const QString &key) const;
    // Each painted text with its room and whether it was cut: the title,
    // the date badge, then each row's label and value.
    struct Piece
    {
        QRectF rect;
        QString text;
        bool cut = false;
    };
    QList<Piece> layOut(const QRectF &card, const QJsonObject &record, const QFont &base) const;
    // The height a card this wide needs for every one of the record's rows.
    qreal heightNeeded(qreal cardWidth, const QJsonObject &record, const QFont &base) const;
    // A button's face: its word's room, and its icon's before it where both fit.
    struct Face
    {
        QRectF icon; // empty: no icon
        QRectF words;
        bool cut = false;
    };
    Face faceOf(const QRectF &button, const QString &text, const QFont &base) const;

signals:
    void action(const QString &key, const QJsonObject &record);

private:
    // The labelled rows of a record, in order.
    static QList<QPair<QString, QString>> rowsOf(const QJsonObject &record);
    bool m_small = false;
};

// The grid of test cards: 1 column in a window narrower than 450, 2 up to
// 768, 3 from there; cards 1.2 times as wide as high in one column and 0.9
// in several (taller where a card's rows would not fit), 8 apart (12 from 450 up).
class ExamCardGrid : public QListView
{
    Q_OBJECT
public:
    explicit ExamCardGrid(QWidget *parent = nullptr);

    static int columnsFor(int windowWidth);
    static double ratioFor(int windowWidth);
    static int gapFor(int windowWidth);
    int columns() const { return m_columns; }
    TestCardDelegate *cards() const { return m_delegate; }
    // The centre of a card's button (viewport coordinates).
    QPoint buttonCentre(int row, const QString &key) const;

    void setModel(QAbstractItemModel *model) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    TestCardDelegate *m_delegate = nullptr;
    int m_columns = 1;
};

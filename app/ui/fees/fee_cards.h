#pragma once
#include "ui/card_delegate.h"

#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>

// The painted cards of the fee lists (receipts, pending fees, reminder
// records): a title with an amount at its right, a few lines, an optional
// chip, a coloured left edge and tint, and a note under the lines (the
// e-mail lock). One model row per record; no widget per card.
namespace FeeCards {

enum Role {
    RecordRole = Qt::UserRole + 1, // the record (QJsonObject)
    AmountRole,      // text at the title's right
    AmountColorRole,
    LinesRole,       // QStringList
    ChipRole,        // text
    ChipColorRole,
    EdgeRole,        // colour of the left edge; none: no edge
    TintRole,        // colour laid over the card
    NoteRole,        // text under the lines
    NoteColorRole,
};

struct Card
{
    QString title;
    QString amount;
    QColor amountColor;
    QStringList lines;
    QString chip;
    QColor chipColor;
    QColor edge;
    QColor tint;
    QString note;
    QColor noteColor;
};

QStandardItem *item(const QJsonObject &record, const Card &card);
QJsonObject recordAt(const QModelIndex &index);

class Delegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit Delegate(QObject *parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A list view of such cards, the current card selected by click.
class List : public QListView
{
    Q_OBJECT
public:
    explicit List(QWidget *parent = nullptr);
    QStandardItemModel *cards() const { return m_model; }
    // The record of the card clicked last (none after a reload).
    std::optional<QJsonObject> current() const;

private:
    QStandardItemModel *m_model = nullptr;
};

} // namespace FeeCards

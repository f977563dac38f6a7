#pragma once
#include "support_desks.h"
#include "ticket_format.h"
#include "ui/card_delegate.h"
#include "ui/lists/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <functional>

// The tickets of a list, each read once when it arrives (title, date,
// status, attachment), and the previews of their pictures, decoded off the
// UI thread at the size a card shows them.
class TicketModel : public ListModel
{
    Q_OBJECT
public:
    struct Ticket
    {
        QString title, date, status, message, reply, solution, id;
        QColor statusColor;
        bool followUp = false;
        TicketText::Attachment attachment;
    };
    enum class Preview { None, Pending, Ready, Broken };

    TicketModel(const Support::Desk &desk, QObject *parent = nullptr);

    const Support::Desk &desk() const { return m_desk; }
    const Ticket &ticketAt(int source) const { return m_tickets.at(source); }
    Preview previewState(int source) const;
    QImage preview(int source) const { return m_previews.value(source); }
    // The height a preview is decoded for (the card's width follows the view).
    static constexpr int kPreviewHeight = 200;

protected:
    void recordsAdded(int first) override;

private:
    QCoro::Task<> decodePreview(int source, quint64 generation);
    const Support::Desk &m_desk;
    QList<Ticket> m_tickets;
    QHash<int, QImage> m_previews;
    QHash<int, Preview> m_states;
    quint64 m_generation = 0;
};

// One ticket's card: title and status badge, date, the message, the
// attachment (a preview of a picture, else a row to tap), the reply and the
// solution, and the footer with the ticket number and "Follow Up". Painted,
// no widget per ticket; a press on the attachment or on "Follow Up" is told.
class TicketCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    enum class Part { None, Attachment, FollowUp };
    TicketCardDelegate(TicketModel *model, std::function<void(Part, const QModelIndex &)> pressed, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where a part of a card lies in its cell (empty when the card has none).
    QRectF partRect(const QRect &cell, const QModelIndex &index, Part part, const QFont &font) const;

    struct Geometry;

private:
    Geometry geometry(const QRectF &cell, int source, const QFont &font) const;
    TicketModel *m_model;
    std::function<void(Part, const QModelIndex &)> m_pressed;
};

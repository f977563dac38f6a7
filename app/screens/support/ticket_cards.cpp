/*
 * Turns ticket records into cards: the model prepares what each card shows, and the delegate
 * measures, paints and handles taps. As records arrive the model stores a ticket for each, and
 * where the desk wants previews it decodes pictures on a background pool, then tells the view
 * which row changed. The delegate takes every position from one geometry function, so size,
 * drawing and tap areas agree. Tickets, preview states and images are all keyed by the source
 * index, not by the visible row.
 */
#include "ticket_cards.h"

#include "platform/background_work.h"

#include <QAbstractItemView>
#include <QCoro/QCoroFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

// ---------------------------------------------------------------------------
// The model

TicketModel::TicketModel(const Support::Desk &desk, QObject *parent) : ListModel(parent), m_desk(desk)
{
}

// A source with no stored state reads as None: its ticket has no picture, or the desk shows no
// previews. The geometry then lays out a row instead of a preview.
TicketModel::Preview TicketModel::previewState(int source) const
{
    return m_states.value(source, Preview::None);
}

// Brings the tickets up to date with the records; a first index of 0 means the list begins anew.
void TicketModel::recordsAdded(int first)
{
    if (first == 0) {
        m_tickets.clear();
        m_previews.clear();
        m_states.clear();
        // Decodings still running for the old list carry the old number and drop their result,
        // which would otherwise land on a new ticket with the same index.
        ++m_generation;
    }
    const RecordList &all = records();
    // Starts at the count of tickets already made, so ticket i stays the match of record i: with
    // 20 tickets and 30 records, it makes 20 to 29.
    for (int i = int(m_tickets.size()); i < all.size(); ++i) {
        const QJsonObject r = all.at(i);
        Ticket t;
        t.title = TicketText::title(r);
        t.date = TicketText::date(TicketText::text(r.value(QStringLiteral("created_at"))));
        t.status = TicketText::statusOf(r);
        t.statusColor = TicketText::statusColor(m_desk, t.status);
        const QJsonValue description = r.value(QStringLiteral("description"));
        t.message = description.isNull() || description.isUndefined() ? QStringLiteral("No description")
                                                                       : TicketText::text(description);
        t.reply = TicketText::text(r.value(QStringLiteral("admin_reply")));
        t.solution = TicketText::text(r.value(QStringLiteral("solution")));
        t.id = TicketText::text(r.value(QStringLiteral("id")));
        t.followUp = TicketText::followUpShown(m_desk, t.status);
        t.attachment = TicketText::attachment(m_desk, r);
        // Has to come before the decoding starts, as decodePreview() reads the ticket from this
        // list straight away.
        m_tickets.append(t);
        if (m_desk.tickets.attachmentPreview && t.attachment.isPicture()) {
            // Pending is set first, so the card reserves the preview's space from its first
            // layout.
            m_states.insert(i, Preview::Pending);
            decodePreview(i, m_generation);
        }
    }
}

// Decodes one picture off the interface's thread and stores the outcome. The generation is passed
// by value, so it still names the list the call was made for after the wait.
QCoro::Task<> TicketModel::decodePreview(int source, quint64 generation)
{
    // The model may be destroyed during the wait; this pointer then turns null.
    QPointer<TicketModel> self(this);
    // The bytes and the type are copied out, because the worker must not reach into m_tickets,
    // which may grow or be cleared meanwhile.
    const QByteArray bytes = m_tickets.at(source).attachment.bytes;
    const FileContent::Type type = m_tickets.at(source).attachment.type;
    // Wide enough for a card across a large window, at twice the pixels.
    const QSize box(1800, kPreviewHeight * 2);
    // Named first: a lambda inside the co_await expression is destroyed twice by g++ 12.
    QFuture<QImage> decoding = QtConcurrent::run(BackgroundWork::pool(), [bytes, type, box] { return FileContent::decodePicture(bytes, type, box); });
    const QImage image = co_await decoding;
    // The pointer is tested first, since the other two tests read members of the model. Nothing of
    // the model may be touched above this line once the wait is over.
    if (!self || generation != m_generation || source >= m_tickets.size())
        co_return;
    // Stored before the signal below, so a view that measures or paints again finds the new state.
    m_states.insert(source, image.isNull() ? Preview::Broken : Preview::Ready);
    if (!image.isNull())
        m_previews.insert(source, image);
    // Goes from the source back to its visible row. If the ticket is filtered out no row matches
    // and nothing is signalled; the stored state serves when it shows again.
    for (int row = 0; row < rowCount(); ++row)
        if (sourceRow(row) == source)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ---------------------------------------------------------------------------
// The card

namespace {

constexpr qreal kSide = 16, kInner = 16, kGap = 12, kLabelGap = 6, kBoxPad = 10;
// At this width the preview is 848 wide (880 less 16 on each side). Twice that is 1696, which fits
// the 1800 the pictures are decoded for.
constexpr qreal kMaxCardWidth = 880;
constexpr int kMaxMessageLines = 14;
const QColor kTicketInk{0x33, 0x33, 0x33};
const QColor kTicketGrey{0x75, 0x75, 0x75};
const QColor kBox{0xF5, 0xF5, 0xF5};
const QColor kBorder{0xE0, 0xE0, 0xE0};
const QColor kReplyBox{0xE3, 0xF2, 0xFD};
const QColor kSolutionBox{0xE8, 0xF5, 0xE9};
const QColor kSolutionBar{0x4C, 0xAF, 0x50};

QFont fontOf(const QFont &base, int px, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    QFont f = CardDelegate::sized(base, px, weight);
    f.setItalic(italic);
    return f;
}

// Lines break between words, and inside a word only where it is wider than
// the box alone (a link, a long code), so none runs out of its box.
QTextOption wrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Gives the height the text takes when wrapped to the width, limited to maxLines lines. It uses
// the same wrapping option as the painted boxes, so a box fits the lines drawn in it.
qreal wrappedHeight(const QString &text, const QFont &font, qreal width, int maxLines)
{
    // QTextLayout does not break lines at a newline character, only at the line separator, so
    // typed line breaks would be lost from the height.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    layout.setTextOption(wrapping());
    qreal h = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the height is
        // read and the next line is created.
        line.setLineWidth(width);
        h += line.height();
    }
    layout.endLayout();
    // A message of 20 lines gets the height of 14, so one long ticket cannot fill the whole list.
    return std::min(h, QFontMetricsF(font).lineSpacing() * maxLines);
}

// Derives the card's frame from the desk: the corner radius is the desk's (20 for the library, 16
// for the others) and the shadow is its primary colour, nearly clear. A glass desk then replaces
// the fill, the border and the shadow.
CardDelegate::Look lookOf(const Support::Desk &desk)
{
    CardDelegate::Look look;
    look.margins = QMarginsF(kSide, 8, kSide, 8);
    look.radius = 16;
    look.border = QColor(0xE6, 0xEB, 0xF0);
    look.shadowColor = QColor(desk.tickets.primary.red(), desk.tickets.primary.green(), desk.tickets.primary.blue(), 10);
    look.followsView = true;
    look.minWidth = 320;
    look.cell = QSize(0, 200);
    look.radius = desk.tickets.cardRadius;
    if (desk.tickets.glass) {
        // A glass panel: translucent white, a white edge, one soft shadow of
        // the ink (stacked copies would show through the fill as grey).
        look.fill = QColor(255, 255, 255, 235);
        look.fillEnd = QColor(255, 255, 255, 190);
        look.border = QColor(255, 255, 255, 230);
        look.borderWidth = 1.2;
        look.spread = 0;
        look.shadowDy = 4;
        look.shadowColor = QColor(desk.tickets.primary.red(), desk.tickets.primary.green(), desk.tickets.primary.blue(), 14);
    }
    return look;
}

} // namespace

// Places of a card's parts, in the coordinates of the cell passed in. A part the ticket lacks
// keeps its empty rectangle; painting and tapping rely on that to skip it.
struct TicketCardDelegate::Geometry
{
    QRectF card, title, badge, date, messageLabel, messageBox, attachmentLabel, preview, nameRow, viewFull, row;
    QRectF replyLabel, replyBox, solutionLabel, solutionBox, footer, followUp;
    QString badgeText;
    qreal height = 0;
};

// The look is worked out once here, from the parameter, because the base class is built before
// m_model is set.
TicketCardDelegate::TicketCardDelegate(TicketModel *model, std::function<void(Part, const QModelIndex &)> pressed,
                                       QObject *parent)
    : CardDelegate(lookOf(model->desk()), parent), m_model(model), m_pressed(std::move(pressed))
{
}

// Lays the card out from top to bottom, with y as the running edge. It reads the cell's position
// and width but not its height, so sizeHint() can pass a height of 0 and learn the real one.
TicketCardDelegate::Geometry TicketCardDelegate::geometry(const QRectF &cell, int source, const QFont &base) const
{
    const TicketModel::Ticket &t = m_model->ticketAt(source);
    const Support::Desk::Tickets &look = m_model->desk().tickets;
    Geometry g;
    // A cell 1000 wide gives a card of 880 starting at 60, with 848 inside; a cell of 320 gives
    // 288 starting at 16, with 256 inside.
    const qreal width = std::min(cell.width() - 2 * kSide, kMaxCardWidth);
    const qreal left = cell.left() + (cell.width() - width) / 2;
    const qreal inner = width - 2 * kInner;
    const qreal x = left + kInner;
    // The 8 repeats the top margin set in lookOf(), and the sums at the end use it again; change
    // them together.
    qreal y = cell.top() + 8 + kInner;

    g.badgeText = t.status.toUpper();
    const QFont badgeFont = fontOf(base, 12, QFont::DemiBold);
    // The 28 covers the 12 and 8 the badge's text is inset by when painted, with 8 to spare.
    const qreal badgeWidth = std::ceil(QFontMetricsF(badgeFont).horizontalAdvance(g.badgeText)) + 28;
    const QFont titleFont = fontOf(base, 18, QFont::DemiBold);
    const qreal titleWidth = inner - badgeWidth - 12;
    // At least the badge's 24, so the date below a one-line title does not run into the badge.
    const qreal titleHeight = std::max<qreal>(24, wrappedHeight(t.title, titleFont, titleWidth, 2));
    g.title = QRectF(x, y, titleWidth, titleHeight);
    g.badge = QRectF(x + inner - badgeWidth, y, badgeWidth, 24);
    y += titleHeight + 8;
    g.date = QRectF(x, y, inner, 18);
    y += 18 + kGap;

    g.messageLabel = QRectF(x, y, inner, 18);
    y += 18 + kLabelGap;
    // The width is less the padding on both sides, exactly what paint() leaves for the text.
    const qreal messageHeight = wrappedHeight(t.message, fontOf(base, 14), inner - 2 * kBoxPad, kMaxMessageLines);
    g.messageBox = QRectF(x, y, inner, messageHeight + 2 * kBoxPad);
    y += g.messageBox.height();

    const TicketText::Attachment &a = t.attachment;
    if (a.shown) {
        y += kGap;
        g.attachmentLabel = QRectF(x, y, inner, 18);
        y += 18 + kLabelGap;
        const TicketModel::Preview preview = m_model->previewState(source);
        if (preview != TicketModel::Preview::None) {
            // A pending preview has the full height already, so the card does not jump when its
            // picture is ready; only a broken one shrinks, to 150.
            const qreal h = preview == TicketModel::Preview::Broken ? 150 : TicketModel::kPreviewHeight;
            g.preview = QRectF(x, y, inner, h);
            y += h + 4;
            g.nameRow = QRectF(x, y, inner, 30);
            g.viewFull = QRectF(x + inner - 100, y, 100, 30);
            y += 30;
        } else {
            g.row = QRectF(x, y, inner, 58);
            y += 58;
        }
    }
    const QFont replyFont = fontOf(base, 14);
    if (!t.reply.isEmpty()) {
        y += kGap;
        g.replyLabel = QRectF(x, y, inner, 18);
        y += 18 + kLabelGap;
        // The extra 4 is the bar along the left edge. paint() insets the text by the same amount,
        // and the two must match or the lines would wrap differently from the measure.
        g.replyBox = QRectF(x, y, inner, wrappedHeight(t.reply, replyFont, inner - 2 * kBoxPad - 4, kMaxMessageLines) + 2 * kBoxPad);
        y += g.replyBox.height();
    }
    if (!t.solution.isEmpty()) {
        y += kGap;
        g.solutionLabel = QRectF(x, y, inner, 18);
        y += 18 + kLabelGap;
        g.solutionBox = QRectF(x, y, inner,
                               wrappedHeight(t.solution, replyFont, inner - 2 * kBoxPad - 4, kMaxMessageLines) + 2 * kBoxPad);
        y += g.solutionBox.height();
    }
    y += 14;
    g.footer = QRectF(x, y, inner, 34);
    if (t.followUp)
        g.followUp = QRectF(x + inner - 112, y, 112, 34);
    y += 34 + kInner;
    // Here y is the card's lower edge. With the cell at 0 and y at 300, the card runs from 8 for
    // 292, and the row is 308 high with its lower margin.
    g.card = QRectF(left, cell.top() + 8, width, y - cell.top() - 8);
    g.height = y + 8 - cell.top();
    Q_UNUSED(look);
    return g;
}

QSize TicketCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The height depends on the wrapping, so the viewport's real width is used, not below 320;
    // without a view 600 stands in.
    const int width = std::max(320, view ? view->viewport()->width() : 600);
    const int source = m_model->sourceRow(index.row());
    // A row with no source record gets the same 200 as the look's default cell.
    if (source < 0)
        return {width, 200};
    const Geometry g = geometry(QRectF(0, 0, width, 0), source, option.font);
    // Rounded up, as rounding down could cut the lower edge by a part of a pixel.
    return {width, int(std::ceil(g.height))};
}

// Tells where a part of a card stands, from the same geometry as the painting. The result is empty
// when the row has no source or the ticket lacks that part.
QRectF TicketCardDelegate::partRect(const QRect &cell, const QModelIndex &index, Part part, const QFont &font) const
{
    const int source = m_model->sourceRow(index.row());
    if (source < 0)
        return {};
    const Geometry g = geometry(cell, source, font);
    if (part == Part::FollowUp)
        return g.followUp;
    if (part == Part::Attachment)
        return g.preview.isEmpty() ? g.row : g.preview;
    return {};
}

void TicketCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int source = m_model->sourceRow(index.row());
    if (source < 0)
        return;
    const TicketModel::Ticket &t = m_model->ticketAt(source);
    const Support::Desk::Tickets &look = m_model->desk().tickets;
    const Geometry g = geometry(option.rect, source, option.font);
    // Paired with the restore at the end, so pens, brushes and hints do not leak into the next
    // card; the early return above comes before it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The local `look` holds the desk's ticket data and hides the delegate's look(), hence
    // `this->`.
    paintCard(painter, g.card, this->look(), {});

    // Title and the status badge.
    const QFont titleFont = fontOf(option.font, 18, QFont::DemiBold);
    painter->setFont(titleFont);
    painter->setPen(look.primary);
    // Two lines at most, the same limit the title was measured with. The lines are joined by
    // newlines, so the drawing breaks only where they were split.
    const QStringList titleLines = elidedLines(t.title, titleFont, int(g.title.width()), 2);
    painter->drawText(g.title, Qt::AlignLeft | Qt::AlignTop, titleLines.join(QLatin1Char('\n')));
    Chip badge;
    badge.fill = QColor(t.statusColor.red(), t.statusColor.green(), t.statusColor.blue(), 26);
    badge.textColor = t.statusColor;
    badge.font = fontOf(option.font, 12, QFont::DemiBold);
    badge.radius = 12;
    badge.textLeft = 12;
    badge.textRight = 8;
    paintChip(painter, g.badge, g.badgeText, badge);

    // The date.
    Icons::calendarToday.paint(*painter, QRectF(g.date.left(), g.date.top() + 1, 16, 16), kTicketGrey, 16);
    paintLine(painter, g.date.adjusted(22, 0, 0, 0), t.date, fontOf(option.font, 12), kTicketGrey);

    // The message.
    const QFont labelFont = fontOf(option.font, 14, QFont::DemiBold);
    paintLine(painter, g.messageLabel, QStringLiteral("Your Message:"), labelFont, look.primary);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kBox);
    painter->drawRoundedRect(g.messageBox, 8, 8);
    const QFont bodyFont = fontOf(option.font, 14);
    painter->setFont(bodyFont);
    painter->setPen(kTicketInk);
    painter->drawText(g.messageBox.adjusted(kBoxPad, kBoxPad, -kBoxPad, -kBoxPad), t.message, wrapping());

    // The attachment.
    const TicketText::Attachment &a = t.attachment;
    if (a.shown) {
        paintLine(painter, g.attachmentLabel, QStringLiteral("Attachment:"), labelFont, look.primary);
        // An unnamed picture is called "image" under its preview; the row further down says
        // "Attachment" instead.
        const QString name = a.name.isEmpty() ? QStringLiteral("image") : a.name;
        if (!g.preview.isEmpty()) {
            const TicketModel::Preview state = m_model->previewState(source);
            Picture picture;
            picture.radius = 10;
            picture.fallbackIcon = Icons::brokenImage;
            picture.fallbackFill = QColor(0xEE, 0xEE, 0xEE);
            // Of the 150, the fallback picture takes the upper 120 and the words stand from 116 to
            // 140.
            if (state == TicketModel::Preview::Broken) {
                paintPicture(painter, g.preview.adjusted(0, 0, 0, -30), QImage(), picture);
                paintLine(painter, QRectF(g.preview.left(), g.preview.bottom() - 34, g.preview.width(), 24),
                          QStringLiteral("Failed to load image"), fontOf(option.font, 13), kTicketGrey, Qt::AlignCenter);
            } else {
                // While the picture is pending there is no image for it yet, and the last argument
                // tells the painting so.
                paintPicture(painter, g.preview, m_model->preview(source), picture, state == TicketModel::Preview::Pending);
            }
            painter->setPen(QPen(kBorder, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(g.preview, 10, 10);
            // The name ends 8 before "View Full", so a long one does not run into it.
            paintLine(painter, g.nameRow.adjusted(0, 0, -g.viewFull.width() - 8, 0), name, fontOf(option.font, 12, QFont::Normal, true), kTicketGrey);
            MaterialIcon(0xe5d0).paint(*painter, QRectF(g.viewFull.left() + 8, g.viewFull.center().y() - 9, 18, 18), look.accent, 18); // fullscreen
            paintLine(painter, g.viewFull.adjusted(30, 0, 0, 0), QStringLiteral("View Full"), fontOf(option.font, 13, QFont::DemiBold), look.accent);
        } else {
            const QColor tint(look.accent.red(), look.accent.green(), look.accent.blue(), 22);
            painter->setPen(QPen(QColor(look.accent.red(), look.accent.green(), look.accent.blue(), 70), 1));
            painter->setBrush(tint);
            painter->drawRoundedRect(g.row, 10, 10);
            // The name is consulted only when the ticket came without the attachment's bytes; with
            // bytes present it has no say.
            const bool pdf = a.isPdf() || (a.bytes.isEmpty() && FileContent::claimedBy(a.name) == FileContent::Kind::Pdf);
            MaterialIcon(pdf ? 0xe415 : 0xe3f4).paint(*painter, QRectF(g.row.left() + 14, g.row.center().y() - 12, 24, 24), look.accent, 24); // picture_as_pdf / image
            // The 90 is the 50 taken by the icon on the left and 40 kept for the arrow on the
            // right.
            paintLine(painter, QRectF(g.row.left() + 50, g.row.top() + 8, g.row.width() - 90, 22),
                      a.name.isEmpty() ? QStringLiteral("Attachment") : a.name, fontOf(option.font, 14, QFont::DemiBold), kTicketInk);
            paintLine(painter, QRectF(g.row.left() + 50, g.row.top() + 30, g.row.width() - 90, 18),
                      pdf ? QStringLiteral("Tap to view PDF") : QStringLiteral("Tap to view image"), fontOf(option.font, 12), kTicketGrey);
            MaterialIcon(0xe5cc).paint(*painter, QRectF(g.row.right() - 32, g.row.center().y() - 11, 22, 22), kTicketGrey, 22); // chevron_right
        }
    }

    // The reply and the solution: a tinted box with a bar along its left edge.
    const auto answer = [&](const QRectF &label, const QRectF &box, const QString &title, const QString &text,
                            const QColor &fill, const QColor &bar) {
        // The geometry sets a box only for text that is not empty, so a ticket without a reply or
        // a solution draws no label either.
        if (box.isEmpty())
            return;
        paintLine(painter, label, title, labelFont, look.primary);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, 8, 8);
        painter->setBrush(bar);
        painter->drawRoundedRect(QRectF(box.left(), box.top(), 4, box.height()), 2, 2);
        painter->setFont(bodyFont);
        painter->setPen(kTicketInk);
        painter->drawText(box.adjusted(kBoxPad + 4, kBoxPad, -kBoxPad, -kBoxPad), text, wrapping());
    };
    // The reply's bar takes the desk's accent, while the solution's is the same green for every
    // kind.
    answer(g.replyLabel, g.replyBox, QStringLiteral("Admin Response:"), t.reply, kReplyBox, look.accent);
    answer(g.solutionLabel, g.solutionBox, QStringLiteral("Solution:"), t.solution, kSolutionBox, kSolutionBar);

    // The footer.
    paintLine(painter, g.footer, QStringLiteral("Ticket ID: #") + t.id, fontOf(option.font, 12), kTicketGrey);
    if (!g.followUp.isEmpty()) {
        painter->setPen(QPen(look.accent, 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(g.followUp.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        paintLine(painter, g.followUp, QStringLiteral("Follow Up"), fontOf(option.font, 13, QFont::DemiBold), look.accent,
                  Qt::AlignCenter);
    }
    painter->restore();
}

// Finds the tapped part on release of the left button by laying the card out again in its current
// cell. A hit calls m_pressed and ends the event; whatever is not a hit goes to the base class.
bool TicketCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int source = m_model->sourceRow(index.row());
        if (mouse->button() == Qt::LeftButton && source >= 0) {
            const Geometry g = geometry(option.rect, source, option.font);
            const QPointF at = mouse->position();
            // Empty rectangles contain no point, so parts the ticket lacks cannot be hit. Beside a
            // preview's file name only "View Full" reacts, not the name.
            if (g.preview.contains(at) || g.viewFull.contains(at) || g.row.contains(at)) {
                m_pressed(Part::Attachment, index);
                return true;
            }
            if (g.followUp.contains(at)) {
                m_pressed(Part::FollowUp, index);
                return true;
            }
        }
    }
    return CardDelegate::editorEvent(event, model, option, index);
}

#include "moc_ticket_cards.cpp"

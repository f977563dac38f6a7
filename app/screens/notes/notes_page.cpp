#include "notes_page.h"

#include "ui/product_logo.h"

#include "core/json_read.h"
#include "notes_calls.h"
#include "ui/files/document_viewer.h"
#include "ui/floating_scroll_bar.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_style.h"
#include "ui/lists/list_view.h"
#include "ui/records/record_cards.h"
#include "ui/image_store.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/shell/company_logo.h"
#include "ui/theme.h"
#include "services/user_data_store.h"

#include <QApplication>
#include <QLabel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace {

constexpr char16_t kDeleteIcon = 0xe872;  // a bin
constexpr char16_t kPdfIcon = 0xe415;     // picture_as_pdf
constexpr char16_t kImageIcon = 0xe3f4;   // image
constexpr char16_t kBrokenIcon = 0xe3ad;  // broken_image
constexpr char16_t kVideoIcon = 0xe04b;   // videocam
constexpr char16_t kFileIcon = 0xe24d;    // insert_drive_file
constexpr char16_t kNoteIcon = 0xe06f;    // a note
constexpr int kNoteCardHeight = 340;
constexpr qreal kCaption = 22, kNoteCardPad = 16, kDelete = 30;
// The least a preview keeps.
constexpr qreal kLeastPreview = 80;
// The room the empty state keeps under a heading that scrolls with the cards: a card's.
constexpr int kEmptyRoom = 320;

CardDelegate::Look noteLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(8, 8, 8, 8);
    look.radius = 14;
    look.spread = 0;
    look.shadowDy = 3;
    look.shadowColor = Tokens::Records::cardShadow;
    look.border = Tokens::Forms::cardBorder;
    look.cell = QSize(320, kNoteCardHeight);
    return look;
}

QString filePathOf(const QJsonObject &note)
{
    return JsonRead::text(note, QStringLiteral("file_path")).trimmed();
}

// The account's logo in a small white square, a business mark there
// without one or while it does not load.
QPixmap squareLogo(const QImage &picture, const QColor &mark, int side, qreal dpr)
{
    QPixmap out(QSize(side, side) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, side, side), 8, 8);
    p.fillPath(square, Qt::white);
    if (picture.isNull()) {
        const int icon = side * 2 / 3;
        p.drawPixmap(QPointF((side - icon) / 2.0, (side - icon) / 2.0),
                     Icons::pixmap(MaterialIcon(0xe0af) /* business */, mark, icon, dpr));
    } else {
        p.setClipPath(square);
        CardDelegate::Picture style;
        style.shape = CardDelegate::Picture::Shape::Clip;
        CardDelegate::paintPicture(&p, QRectF(0, 0, side, side), picture, style);
    }
    return out;
}

// A widget of its own height for its width, shown only as far as the room
// it is given goes: it asks no height of the page.
class CutToRoom : public QWidget
{
public:
    explicit CutToRoom(QWidget *content) : m_content(content)
    {
        content->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_content->setGeometry(0, 0, width(), m_content->heightForWidth(width())); }

private:
    QWidget *m_content;
};

// The band's own placeholder while the page's shows: its colours, and
// translucent blocks where the back, the logo, the name and the title stand.
class BandSkeleton : public QObject
{
public:
    BandSkeleton(PageHeader *header, QWidget *follows, const QList<QColor> &fill) : QObject(header), m_header(header)
    {
        const QColor from = fill.value(0, Tokens::primary), to = fill.value(1, from);
        m_view = new ShimmerView(ShimmerSweep{}, [this, from, to](qreal) {
            ShimmerShape shape;
            ShimmerShape::Panel band;
            band.rect = QRectF(m_header->rect());
            band.radius = 0;
            band.fill = from;
            band.fillEnd = to;
            band.edge = Qt::transparent;
            shape.panels.append(band);
            const QColor veil(255, 255, 255, 77);
            const QGradientStops stops{{0, veil}, {1, veil}};
            const auto at = [this](const char *name) {
                QWidget *w = m_header->findChild<QWidget *>(QLatin1String(name));
                return w ? QRectF(w->mapTo(m_header, QPoint()), w->size()) : QRectF();
            };
            const QRectF back(m_header->backButton()->mapTo(m_header, QPoint()), m_header->backButton()->size());
            shape.blocks.append({back, back.height() / 2, stops});
            if (const QRectF logo = at("bandLogo"); !logo.isEmpty())
                shape.blocks.append({logo, 8, stops});
            if (const QRectF name = at("brandName"); !name.isEmpty())
                shape.blocks.append({QRectF(name.left(), name.center().y() - 9, qMin<qreal>(150, name.width()), 18), 6, stops});
            const QRectF title(m_header->titleLabel()->mapTo(m_header, QPoint()), m_header->titleLabel()->size());
            shape.blocks.append({QRectF(title.center().x() - 100, title.center().y() - 11, 200, 22), 6, stops});
            shape.height = m_header->height();
            return shape;
        }, header);
        m_view->setObjectName(QStringLiteral("notesBandSkeleton"));
        m_view->setStill(true);
        m_view->setGeometry(header->rect());
        m_view->setVisible(!follows->isHidden());
        m_view->raise();
        header->installEventFilter(this);
        follows->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_header && event->type() == QEvent::Resize)
            m_view->setGeometry(m_header->rect());
        else if (watched != m_header && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            m_view->setVisible(event->type() == QEvent::Show);
        return false;
    }

private:
    PageHeader *m_header;
    ShimmerView *m_view = nullptr;
};

// Starts its timer when what it watches is resized or shown.
class EventWatch : public QObject
{
public:
    explicit EventWatch(QTimer *timer) : QObject(timer), m_timer(timer) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_timer->start();
        return false;
    }

private:
    QTimer *m_timer;
};

// Over the grid of a page scrolled up into the room kept under the offline
// box: a wheel step down takes the page back past the room before the grid
// scrolls, so the grid's foot and its bar's down arrow come back to the
// window's foot first (a step up at the grid's top goes on to the page).
class PageFirstDown : public QObject
{
public:
    PageFirstDown(QScrollArea *page, QWidget *over) : QObject(over), m_page(page) { over->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !m_page)
            return false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_page->verticalScrollBar();
        const int down = wheel->angleDelta().y();
        if (down >= 0 || bar->value() >= bar->maximum())
            return false;
        const int by = qMax(1, qRound(-down / 120.0 * QApplication::wheelScrollLines() * bar->singleStep()));
        bar->setValue(qMin(bar->maximum(), bar->value() + by));
        return true;
    }

private:
    QPointer<QScrollArea> m_page;
};

// A page whose grid scrolls in its own view, set in an area that scrolls it
// only by the room kept at its top under the offline box: the heading the
// box covers is reached by scrolling up. It shows no bar of its own.
QWidget *scrollingByKeptRoom(QWidget *body)
{
    auto *inside = new QWidget;
    auto *column = new WindowTallColumn(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("roomScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inside);
    Glass::makeClear(scroll);
    return scroll;
}

// The mark a preview shows in place of its picture.
MaterialIcon previewIcon(Notes::FileKind kind, const RecordPhotos::Photo &photo)
{
    if (kind == Notes::FileKind::Image)
        return MaterialIcon(photo.failed ? kBrokenIcon : kImageIcon);
    return MaterialIcon(kind == Notes::FileKind::Pdf ? kPdfIcon : kind == Notes::FileKind::Video ? kVideoIcon : kFileIcon);
}

// Where `paint` inks in `area`: its rows from its first stroke (a faint
// row over it is no part a person sees cut) down to its last faint edge, its
// columns from the first faint edge to the last: a mark's glyph or a line's
// letters take less room than they are drawn in. Empty when it inks none.
QRectF inkedBox(const QRectF &area, const std::function<void(QPainter *, const QRectF &)> &paint)
{
    constexpr int pad = 4;
    const QPointF origin(std::floor(area.left()) - pad, std::floor(area.top()) - pad);
    QImage drawn(qCeil(area.width()) + 2 * pad + 1, qCeil(area.height()) + 2 * pad + 1, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        paint(&p, area.translated(-origin));
    }
    int first = -1, last = -1, left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (const int alpha = qAlpha(line[x]); alpha > 16) {
                first = first < 0 && alpha >= 128 ? y : first;
                last = y;
                left = qMin(left, x);
                right = qMax(right, x);
            }
    }
    if (first < 0)
        return {};
    return QRectF(origin + QPointF(left, first), origin + QPointF(right + 1, last + 1));
}

// Whether the lines shown cut the text: one ends in an ellipsis the text
// itself does not have there.
bool isCut(const QStringList &lines, const QString &text)
{
    const QString whole = text.simplified();
    for (const QString &line : lines)
        if (line.endsWith(QChar(0x2026)) && !whole.contains(line.simplified()))
            return true;
    return false;
}

} // namespace

NoteCardDelegate::NoteCardDelegate(const Notes::Desk &desk, QObject *parent) : CardDelegate(noteLook(), parent), m_desk(desk) {}

QString NoteCardDelegate::captionOf(Notes::FileKind kind)
{
    switch (kind) {
    case Notes::FileKind::Image: return QStringLiteral("Click to view image");
    case Notes::FileKind::Pdf: return QStringLiteral("Click to view PDF");
    case Notes::FileKind::Video: return QStringLiteral("Click to view video");
    default: return {};
    }
}

QString NoteCardDelegate::markOf(Notes::FileKind kind) const
{
    switch (kind) {
    case Notes::FileKind::Pdf: return m_desk.pdfMark;
    case Notes::FileKind::Video: return QStringLiteral("Video File");
    case Notes::FileKind::Image: return QStringLiteral("Image");
    default: return m_desk.otherMark;
    }
}

QString NoteCardDelegate::markShown(Notes::FileKind kind, const RecordPhotos::Photo &photo) const
{
    if (kind != Notes::FileKind::Image)
        return markOf(kind);
    return photo.failed ? m_desk.failedPictureWords : photo.waiting ? QStringLiteral("Loading...") : markOf(kind);
}

NoteCardDelegate::PreviewMarks NoteCardDelegate::previewMarks(const QRectF &box, const QString &words, const QFont &font) const
{
    constexpr qreal icon = 40, gap = 4, line = 22;
    PreviewMarks m;
    // A small dark label in the preview's lower right corner, where the kind has one.
    if (!m_desk.cornerLabel.isEmpty()) {
        const qreal w = QFontMetricsF(sized(font, 11, QFont::DemiBold)).horizontalAdvance(m_desk.cornerLabel) + 16;
        m.label = QRectF(box.right() - 8 - w, box.bottom() - 8 - 22, w, 22);
    }
    // The mark over its words, the two in the box's middle; raised where
    // the words would reach the label, down to the box's top at most.
    const qreal across = QFontMetricsF(sized(font, 13)).horizontalAdvance(words);
    // A mark with no words stands alone in the middle.
    const qreal group = words.isEmpty() ? icon : icon + gap + line;
    qreal top = box.top() + (box.height() - group) / 2;
    const auto wordsAt = [&](qreal t) { return QRectF(box.center().x() - across / 2 - 2, t + icon + gap, across + 4, line); };
    if (!m.label.isNull() && wordsAt(top).intersects(m.label.adjusted(-6, -2, 0, 0)))
        top = qMax(box.top() + 4, m.label.top() - 2 - group);
    m.icon = QRectF(box.center().x() - icon / 2, top, icon, icon);
    m.words = wordsAt(top);
    return m;
}

QRectF NoteCardDelegate::deleteRect(const QRectF &card, const QJsonObject &note) const
{
    if (!Notes::usableId(note))
        return {};
    return QRectF(card.right() - 12 - kDelete, card.top() + 12, kDelete, kDelete);
}

NoteCardDelegate::Words NoteCardDelegate::wordsOf(const QRectF &card, const QJsonObject &note, const QFont &font) const
{
    Words w;
    const qreal textRight = card.right() - kNoteCardPad - kDelete - 4;
    const qreal across = card.width() - 2 * kNoteCardPad;
    w.titleFont = sized(font, 17, QFont::Bold);
    w.bodyFont = sized(font, 14);
    w.dateFont = sized(font, 12);
    const QString title = JsonRead::text(note, m_desk.titleKey, m_desk.missingTitle);
    w.title = elidedLines(title, w.titleFont, int(textRight - card.left() - kNoteCardPad), 2);
    if (isCut(w.title, title))
        w.wholeTitle = title;
    qreal y = card.top() + kNoteCardPad + w.title.size() * QFontMetricsF(w.titleFont).height() + 6;
    const QString content = m_desk.showsContent ? JsonRead::text(note, QStringLiteral("content")).trimmed() : QString();
    if (!content.isEmpty()) {
        w.content = elidedLines(content, w.bodyFont, int(across), 3);
        if (isCut(w.content, content))
            w.wholeContent = content;
        y += w.content.size() * QFontMetricsF(w.bodyFont).height() + 6;
    }
    w.dateTop = y;
    w.bottom = y + QFontMetricsF(w.dateFont).height();
    return w;
}

QString NoteCardDelegate::wholeTextAt(const QRectF &card, const QJsonObject &note, const QFont &font, const QPointF &at) const
{
    const Words w = wordsOf(card, note, font);
    const qreal left = card.left() + kNoteCardPad;
    const qreal titleTop = card.top() + kNoteCardPad;
    const qreal titleEnd = titleTop + w.title.size() * QFontMetricsF(w.titleFont).height();
    if (!w.wholeTitle.isEmpty() && QRectF(left, titleTop, card.right() - kNoteCardPad - kDelete - 4 - left, titleEnd - titleTop).contains(at))
        return w.wholeTitle;
    const qreal contentTop = titleEnd + 6;
    const qreal contentEnd = contentTop + w.content.size() * QFontMetricsF(w.bodyFont).height();
    if (!w.wholeContent.isEmpty() && QRectF(left, contentTop, card.width() - 2 * kNoteCardPad, contentEnd - contentTop).contains(at))
        return w.wholeContent;
    return {};
}

bool NoteCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return CardDelegate::helpEvent(event, view, option, index);
    const QString whole = wholeTextAt(cardRect(QRectF(option.rect)), index.data(ListModel::RecordRole).toJsonObject(),
                                      option.font, event->pos());
    if (whole.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Wrapped to a paragraph: a long text never runs a line past the screen.
    QToolTip::showText(event->globalPos(), QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(whole.toHtmlEscaped()),
                       view);
    return true;
}

QRectF NoteCardDelegate::previewRect(const QRectF &card, const QJsonObject &note, const QFont &font) const
{
    const Notes::FileKind kind = Notes::fileKindOf(filePathOf(note), m_desk.videoTypes);
    if (kind == Notes::FileKind::None || (kind == Notes::FileKind::Video && !m_desk.playsVideos)
        || (kind == Notes::FileKind::Other && m_desk.otherWithoutSection))
        return {};
    // Right under the date: of its own height (the card's room below stays
    // empty), or as high as the card's room allows down to the caption, up
    // to the kind's most where it has one.
    const qreal top = wordsOf(card, note, font).bottom + 10;
    if (m_desk.previewHeight > 0)
        return QRectF(card.left() + kNoteCardPad, top, card.width() - 2 * kNoteCardPad, m_desk.previewHeight);
    // A label in the preview's corner leaves the caption's room to the preview.
    const qreal caption = m_desk.cornerLabel.isEmpty() ? kCaption : 0;
    const qreal room = qMax(kLeastPreview, card.bottom() - kNoteCardPad - caption - top);
    return QRectF(card.left() + kNoteCardPad, top, card.width() - 2 * kNoteCardPad,
                  m_desk.previewMost > 0 ? qMin(room, qreal(m_desk.previewMost)) : room);
}

int NoteCardDelegate::leastCell(const QFont &font) const
{
    const auto height = [&font](int px, QFont::Weight weight = QFont::Normal) { return QFontMetricsF(sized(font, px, weight)).height(); };
    // As wordsOf lays them out at their most.
    qreal words = 2 * height(17, QFont::Bold) + 6 + height(12);
    if (m_desk.showsContent)
        words += 3 * height(14) + 6;
    const qreal preview = m_desk.previewHeight > 0 ? m_desk.previewHeight : kLeastPreview;
    const qreal caption = m_desk.cornerLabel.isEmpty() ? kCaption : 0;
    const QMarginsF m = look().margins;
    return int(std::ceil(m.top() + kNoteCardPad + words + 10 + preview + caption + kNoteCardPad + m.bottom()));
}

QList<QRectF> NoteCardDelegate::reachesBelow(const QRectF &card, const QJsonObject &note, const QFont &font, qreal y) const
{
    // As paint lays them out, each line where it inks.
    QList<QRectF> parts{QRectF(card.left(), card.top(), card.width(), 5)};
    if (const QRectF bin = deleteRect(card, note); !bin.isEmpty())
        parts << bin;
    const auto line = [&parts](const QRectF &room, const QString &text, const QFont &lineFont, Qt::Alignment align) {
        parts << inkedBox(room, [&](QPainter *p, const QRectF &at) { paintLine(p, at, text, lineFont, Qt::black, align); });
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Words words = wordsOf(card, note, font);
    const qreal textRight = card.right() - kNoteCardPad - kDelete - 4;
    qreal top = card.top() + kNoteCardPad;
    const qreal th = QFontMetricsF(words.titleFont).height();
    for (const QString &title : words.title) {
        line(QRectF(card.left() + kNoteCardPad, top, textRight - card.left() - kNoteCardPad, th), title, words.titleFont, left);
        top += th;
    }
    top += 6;
    const qreal bh = QFontMetricsF(words.bodyFont).height();
    for (const QString &content : words.content) {
        line(QRectF(card.left() + kNoteCardPad, top, card.width() - 2 * kNoteCardPad, bh), content, words.bodyFont, left);
        top += bh;
    }
    line(QRectF(card.left() + kNoteCardPad, words.dateTop, card.width() - 2 * kNoteCardPad, words.bottom - words.dateTop),
         Notes::dateText(JsonRead::text(note, QStringLiteral("created_at")), m_desk.invalidDate), words.dateFont, left);
    if (const QRectF box = previewRect(card, note, font); !box.isEmpty()) {
        const Notes::FileKind kind = Notes::fileKindOf(filePathOf(note), m_desk.videoTypes);
        const RecordPhotos::Photo photo
            = kind == Notes::FileKind::Image ? RecordPhotos::photoOf(QStringList{m_desk.addressOf(filePathOf(note))}) : RecordPhotos::Photo();
        const bool picture = !photo.image.isNull();
        const QString mark = markShown(kind, photo);
        const PreviewMarks marks = previewMarks(box, mark, font);
        if (!picture) {
            // The mark drawn in place of a picture, and the words under it:
            // the room around them hides nothing.
            parts << inkedBox(marks.icon, [&](QPainter *p, const QRectF &at) {
                previewIcon(kind, photo).paint(*p, at, Qt::black, marks.icon.height());
            });
            line(marks.words, mark, sized(font, 13), Qt::AlignCenter);
        }
        if (m_desk.cornerLabel.isEmpty())
            line(QRectF(box.left(), box.bottom() + 2, box.width(), kCaption), captionOf(kind), sized(font, 12, QFont::DemiBold), Qt::AlignCenter);
        else
            parts << marks.label;
    }
    // Only what the row runs through, each over its own width: a line or
    // mark below it stays, beside it or under another's reach alike.
    QList<QRectF> reach;
    for (const QRectF &part : std::as_const(parts))
        if (part.top() < y && y < part.bottom())
            reach << QRectF(part.left(), y, part.width(), part.bottom() - y);
    return reach;
}

void NoteCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(QRectF(option.rect));
    const QPainterPath shape = paintCard(p, card, option);
    const Tokens::Accent &accent = Tokens::Records::blue;

    // A strip of the accent along the top edge.
    p->save();
    p->setClipPath(shape);
    QLinearGradient strip(card.topLeft(), card.topRight());
    strip.setColorAt(0, accent.strong);
    strip.setColorAt(1, accent.bright);
    p->fillRect(QRectF(card.left(), card.top(), card.width(), 5), strip);
    p->restore();

    if (const QRectF bin = deleteRect(card, note); !bin.isEmpty()) {
        p->save();
        // Off while its delete runs: a press does nothing then.
        if (m_deleting && m_deleting(note))
            p->setOpacity(0.38);
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::error);
        p->drawEllipse(bin);
        const QPixmap icon = Icons::pixmap(MaterialIcon(kDeleteIcon), Tokens::white, 18, p->device()->devicePixelRatioF());
        p->drawPixmap(QPointF(bin.center().x() - 9, bin.center().y() - 9), icon);
        p->restore();
    }

    const qreal textRight = card.right() - kNoteCardPad - kDelete - 4;
    const Words words = wordsOf(card, note, option.font);
    qreal y = card.top() + kNoteCardPad;
    const qreal th = QFontMetricsF(words.titleFont).height();
    for (const QString &line : words.title) {
        paintLine(p, QRectF(card.left() + kNoteCardPad, y, textRight - card.left() - kNoteCardPad, th), line, words.titleFont, accent.deep);
        y += th;
    }
    y += 6;
    const qreal bh = QFontMetricsF(words.bodyFont).height();
    for (const QString &line : words.content) {
        paintLine(p, QRectF(card.left() + kNoteCardPad, y, card.width() - 2 * kNoteCardPad, bh), line, words.bodyFont, Tokens::Forms::ink);
        y += bh;
    }
    paintLine(p, QRectF(card.left() + kNoteCardPad, words.dateTop, card.width() - 2 * kNoteCardPad, words.bottom - words.dateTop),
              Notes::dateText(JsonRead::text(note, QStringLiteral("created_at")), m_desk.invalidDate), words.dateFont,
              Tokens::Forms::hint);

    const Notes::FileKind kind = Notes::fileKindOf(filePathOf(note), m_desk.videoTypes);
    if (const QRectF box = previewRect(card, note, option.font); !box.isEmpty()) {
        if (m_desk.ruleOverPreview) {
            p->setPen(QPen(Tokens::Forms::cardBorder, 1));
            const qreal at = qRound(qMin(words.bottom + 8, box.top() - 4)) + 0.5; // under the date
            p->drawLine(QPointF(box.left(), at), QPointF(box.right(), at));
        }
        Picture style;
        style.shape = Picture::Shape::Clip;
        style.fallbackFill = Tokens::Records::pictureFill;
        style.fallbackIconColor = Tokens::Forms::hint;
        style.fallbackIconSize = 40;
        RecordPhotos::Photo photo;
        if (kind == Notes::FileKind::Image)
            photo = RecordPhotos::photoOf(QStringList{m_desk.addressOf(filePathOf(note))});
        else
            style.fallbackIconColor = kind == Notes::FileKind::Pdf ? Tokens::error : accent.strong;
        style.fallbackIcon = previewIcon(kind, photo);
        const QImage &picture = photo.image;
        const QString mark = markShown(kind, photo);
        const PreviewMarks marks = previewMarks(box, mark, option.font);
        const bool drawn = kind != Notes::FileKind::Other || !m_desk.otherPreviewEmpty;
        paintPreviewGround(p, box, picture, drawn);
        if (drawn && picture.isNull()) {
            // The mark and its words centred together in the box.
            QPainterPath rounded;
            rounded.addRoundedRect(box, 10, 10);
            p->save();
            p->setClipPath(rounded, Qt::IntersectClip);
            const QPointF mid = marks.icon.center();
            const qreal half = qMin(mid.y() - box.top(), box.bottom() - mid.y());
            paintPicture(p, QRectF(box.left(), mid.y() - half, box.width(), 2 * half), picture, style, false);
            paintLine(p, marks.words, mark, sized(option.font, 13), Tokens::Forms::hint, Qt::AlignCenter);
            p->restore();
        }
        if (m_desk.cornerLabel.isEmpty()) {
            paintLine(p, QRectF(box.left(), box.bottom() + 2, box.width(), kCaption), captionOf(kind),
                      sized(option.font, 12, QFont::DemiBold), accent.strong, Qt::AlignCenter);
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0, 0, 0, 160));
            p->drawRoundedRect(marks.label, 6, 6);
            paintLine(p, marks.label, m_desk.cornerLabel, sized(option.font, 11, QFont::DemiBold), Qt::white, Qt::AlignCenter);
        }
    }
    p->restore();
}

void NoteCardDelegate::paintPreviewGround(QPainter *p, const QRectF &box, const QImage &picture, bool drawn) const
{
    QPainterPath rounded;
    rounded.addRoundedRect(box, 10, 10);
    if (drawn && picture.isNull()) {
        p->fillPath(rounded, Tokens::Records::pictureFill);
    } else if (drawn) {
        Picture style;
        style.radius = 10;
        paintPicture(p, box, picture, style, false);
    }
    p->setPen(QPen(Tokens::Forms::cardBorder, 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(rounded);
}

void NoteCardDelegate::paintBare(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(QRectF(option.rect));
    paintCard(p, card, look());
    if (const QRectF box = previewRect(card, note, option.font); !box.isEmpty()) {
        const Notes::FileKind kind = Notes::fileKindOf(filePathOf(note), m_desk.videoTypes);
        const QImage picture
            = kind == Notes::FileKind::Image ? RecordPhotos::photoOf(QStringList{m_desk.addressOf(filePathOf(note))}).image : QImage();
        paintPreviewGround(p, box, picture, kind != Notes::FileKind::Other || !m_desk.otherPreviewEmpty);
    }
    p->restore();
}

NoteCardGrid::NoteCardGrid(const Notes::Desk &desk, QWidget *parent) : QListView(parent)
{
    setUpCardGrid(this);
    // A pressed card becomes current: the grid stays where it is scrolled.
    setAutoScroll(false);
    setViewportMargins(8, 8, 8, 8);
    setMouseTracking(true);
    verticalScrollBar()->setSingleStep(24);
    if (desk.barOverCards)
        m_bar = floatScrollBarOver(this, QStringLiteral("notesScrollBar"));
    m_delegate = new NoteCardDelegate(desk, this);
    setItemDelegate(m_delegate);
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { viewport()->update(); });
}

void NoteCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    placeBar();
    relayout();
}

void NoteCardGrid::setBarTop(int top)
{
    if (m_barTop == top)
        return;
    m_barTop = top;
    placeBar();
}

void NoteCardGrid::placeBar()
{
    if (m_bar)
        m_bar->setGeometry(m_bar->x(), m_barTop, m_bar->width(), qMax(0, height() - m_barTop));
}

NoteCardGrid::Row NoteCardGrid::rowFor(const Notes::Desk &desk, int gridWidth, int measured, int barRoom)
{
    Row row;
    row.columns = measured >= desk.twoColumnsFrom ? 2 : 1;
    // The grid's 8 each side, then the cells; what they leave is shared by the sides.
    const int inner = gridWidth - 16 - barRoom;
    int cell = inner / row.columns;
    if (barRoom == 0) {
        // Cells that fill the viewport exactly wrap a row early: keep a pixel
        // over, and an even room left for the sides where the columns allow.
        cell = (inner - 1) / row.columns;
        if ((inner - cell * row.columns) % 2 == 1 && row.columns % 2 == 1)
            --cell;
    }
    row.cell = qMax(160, cell);
    row.left = 8 + qMax(0, inner - row.cell * row.columns) / 2;
    return row;
}

void NoteCardGrid::relayout()
{
    const Notes::Desk &desk = m_delegate->desk();
    const int measured = desk.columnsByPage ? window()->width() : width();
    // A floating bar takes no room, nor one that never shows (the page
    // scrolls, the grid grows with its rows); else a scroll bar's room is kept
    // whether one shows or not: a bar that comes and goes never changes the cards' width.
    const bool noBar = desk.barOverCards || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const int barRoom = noBar ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4;
    const Row row = rowFor(desk, width(), measured, barRoom);
    m_columns = row.columns;
    const int across = row.cell;
    if (desk.barOverCards) {
        const QMargins centred(row.left, 8, qMax(0, width() - row.left - row.cell * row.columns - 1), 8);
        if (viewportMargins() != centred)
            setViewportMargins(centred);
    }
    // The kind's width to height, the 16 between cards in the cell.
    const qreal ratio = desk.cardRatio ? desk.cardRatio(measured) : 0;
    const int high = ratio > 0 ? qRound((across - 16) / ratio) + 16 : kNoteCardHeight;
    // Never lower than its words, its preview and the caption under it.
    const QSize cell(across, qMax(m_delegate->leastCell(font()), high));
    if (cell == m_delegate->look().cell)
        return;
    m_delegate->setCell(cell);
    scheduleDelayedItemsLayout();
}

int NoteCardGrid::wholeRowBelow(int y) const
{
    int end = y;
    for (const QRect &card : wholeRowsBelow(y))
        end = qMax(end, card.bottom() + 1);
    return end;
}

QList<QRect> NoteCardGrid::wholeRowsBelow(int y) const
{
    const int at = y - viewport()->y();
    if (at <= 0 || at >= viewport()->height())
        return {};
    QList<QRect> reach;
    QSet<int> seen;
    for (int x = 0; x < viewport()->width(); x += 20) {
        const QModelIndex index = indexAt(QPoint(x, at));
        if (!index.isValid() || seen.contains(index.row()))
            continue;
        seen.insert(index.row());
        const QRectF card = m_delegate->cardRect(QRectF(visualRect(index)));
        const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
        // Within the cell, never over the scroll bar beside the cards.
        const QRect cell = visualRect(index) & QRect(QPoint(), viewport()->size());
        for (const QRectF &part : m_delegate->reachesBelow(card, note, font(), at)) {
            const QRect whole = QRect(QPoint(int(std::floor(part.left())), at),
                                      QPoint(int(std::ceil(part.right())) - 1, int(std::ceil(part.bottom())) - 1)) & cell;
            if (!whole.isEmpty())
                reach << whole.translated(viewport()->pos());
        }
    }
    return reach;
}

void NoteCardGrid::paintBare(QPainter &painter) const
{
    if (!model())
        return;
    const QRect view = viewport()->geometry();
    painter.save();
    painter.translate(view.topLeft());
    painter.setClipRect(QRect(QPoint(), view.size()), Qt::IntersectClip);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        option.rect = visualRect(index);
        if (option.rect.intersects(QRect(QPoint(), view.size())))
            m_delegate->paintBare(&painter, option, index);
    }
    painter.restore();
}

std::optional<int> NoteCardGrid::firstCardTop() const
{
    if (!model() || model()->rowCount() == 0)
        return std::nullopt;
    const QRectF card = m_delegate->cardRect(QRectF(visualRect(model()->index(0, 0))));
    return int(std::floor(card.top())) + verticalOffset() + viewport()->y();
}

QPoint NoteCardGrid::partCentre(const QModelIndex &index, const QString &part) const
{
    const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF card = m_delegate->cardRect(QRectF(visualRect(index)));
    const QRectF rect = part == QLatin1String("delete") ? m_delegate->deleteRect(card, note) : m_delegate->previewRect(card, note, font());
    return rect.isEmpty() ? QPoint() : rect.center().toPoint();
}

void NoteCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const QJsonObject note = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF card = m_delegate->cardRect(QRectF(visualRect(index)));
    if (m_delegate->deleteRect(card, note).contains(at))
        emit partActivated(QStringLiteral("delete"), note);
    else if (m_delegate->previewRect(card, note, font()).contains(at))
        emit partActivated(QStringLiteral("open"), note);
}

ListPageSetup NotesPage::setupOf(const Notes::Desk &desk, Self self)
{
    const NotesCalls::Calls &calls = NotesCalls::of(desk.business);
    ListPageSetup s;
    s.screenName = desk.listScreen;
    s.title = desk.listTitle; // alone in its bar, no mark before it
    s.business = desk.business;
    s.back = desk.listBack;
    s.brandBand = desk.brandHeader;
    s.brandFill = desk.brandFill;
    s.call.shape = calls.list;
    s.call.input = [&calls](const ListQuery &q) { return calls.listInput(q.userId, q.userEmail); };
    s.call.answerKey = calls.listKey;
    s.failures = calls.listTexts;
    if (desk.listConnection)
        s.loadRefusal = [self] {
            NotesPage *page = self ? self->data() : nullptr;
            if (!page || !page->m_connection || !page->m_connection->refuseIfOffline())
                return QString();
            return page->m_desk.listConnection->banner;
        };
    // No search of its own: the notes come whole, under the heading.
    s.cardView = [&desk](ListModel *) { return new NoteCardGrid(desk); };
    // The heading and the banner go up with the cards; the empty state keeps a card's room under them.
    if (desk.pageScrolls)
        s.pageScrollsBelow = kEmptyRoom;
    else if (desk.listConnection)
        s.around = &scrollingByKeptRoom;
    s.listName = QStringLiteral("notes");
    s.states.empty = desk.empty;
    s.states.emptyIcon = desk.emptyIcon ? desk.emptyIcon : kNoteIcon;
    s.startScreen = desk.startScreen;
    ListPageSetup::Removal removal;
    removal.words = desk.removal;
    removal.shape = calls.remove;
    removal.failures = calls.removeTexts;
    removal.input = [&calls](const ListQuery &q, const QJsonObject &note) {
        return calls.removeInput(Notes::usableId(note).value_or(0), q.userId, q.userEmail);
    };
    removal.reloadBeforeNote = desk.reloadsAfterDelete;
    s.removal = removal;
    return s;
}

NotesPage::NotesPage(const Notes::Desk &desk, QWidget *parent)
    : NotesPage(desk, std::make_shared<QPointer<NotesPage>>(), parent)
{
}

NotesPage::NotesPage(const Notes::Desk &desk, Self self, QWidget *parent)
    : ListPage(setupOf(desk, self), parent), m_desk(desk)
{
    *self = this;
    if (m_desk.titleCentred)
        frame()->header()->setTitleCentred();
    if (m_desk.brandTitleCentred)
        frame()->header()->titleLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (m_desk.logoInBar) {
        // The product's logo before the title.
        auto *logo = new ProductLogo(40, 36);
        logo->setObjectName(QStringLiteral("barLogo"));
        frame()->header()->addLeading(logo);
    }
    if (m_desk.listConnection) {
        m_connection = new ConnectionWatch(this, *m_desk.listConnection);
        // Over the heading: a lost connection moves no card under the pointer.
        // Floating, it keeps no room under its box for the heading.
        if (QWidget *banner = m_connection->banner()) {
            banner->layout()->setContentsMargins(0, 0, 0, 0);
            floatOverListHead(banner);
            // The page opens with room under the box while it shows, so the
            // heading it covers is reached by scrolling up.
            m_keptRoom = KeptTopRoom::under(banner, column());
        }
        if (m_connection->mark())
            frame()->header()->addTrailing(m_connection->mark());
        connect(m_connection, &ConnectionWatch::restored, this, [this] { reloadInPlace(); });
    }
    m_grid = qobject_cast<NoteCardGrid *>(view()->cards());
    if (auto *roomScroll = findChild<QScrollArea *>(QStringLiteral("roomScroll")); roomScroll && m_grid)
        new PageFirstDown(roomScroll, m_grid->viewport());
    auto *heading = new QLabel(desk.heading);
    m_heading = heading;
    heading->setObjectName(QStringLiteral("notesHeading"));
    Theme::setText(heading, Tokens::Records::heading, Tokens::Forms::ink);
    addAboveList(heading);
    keepRoomForBox();
    // Each list that comes, the same notes or not.
    connect(this, &ListPage::loaded, this, &NotesPage::retryFailedThumbnails);
    if (desk.companyLogo)
        showCompanyLogo();
    if (desk.sweptSkeleton || desk.fadingSkeleton || desk.stillSkeleton) {
        auto *skeleton = new ShimmerView(skeletonSweep(desk), [this, &desk](qreal width) { return skeletonAt(desk, width, window()->width()); });
        skeleton->setObjectName(QStringLiteral("notesSkeleton"));
        QWidget *placeholder = skeleton;
        if (desk.stillSkeleton) {
            skeleton->setStill(true);
            // Cut at the window's foot: taller than the page, it would squeeze the band.
            placeholder = new CutToRoom(skeleton);
            placeholder->setObjectName(QStringLiteral("notesPlaceholder"));
            new BandSkeleton(frame()->header(), placeholder, desk.brandFill);
        }
        // The bar stands in the heading's place while it shows (a fading one keeps the heading).
        setPagePlaceholder(placeholder, false, desk.fadingSkeleton ? QList<QWidget *>{} : QList<QWidget *>{heading});
    }
    if (m_grid) {
        m_grid->delegate()->setDeleting([this](const QJsonObject &note) { return isDeleting(note); });
        connect(m_grid, &NoteCardGrid::partActivated, this, [this](const QString &part, const QJsonObject &note) {
            if (part == QLatin1String("delete"))
                askDelete(note);
            else
                openFile(note);
        });
    }
}

void NotesPage::keepRoomForBox()
{
    QWidget *box = m_connection ? m_connection->banner() : nullptr;
    QWidget *page = column()->parentWidget();
    if (!box || !m_grid || !page)
        return;
    // The area showing the page (the list's own, or one scrolling by the room kept over it).
    QScrollArea *scroll = nullptr;
    for (QWidget *w = page->parentWidget(); w && !scroll; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && (area->widget() == page || area->widget()->isAncestorOf(page)))
            scroll = area;
    auto fit = [this, box, page, scroll] {
        const std::optional<int> first = m_grid->firstCardTop();
        if (!first || !m_grid->isVisible())
            return;
        // The box stands at the column's top margin over the list's top
        // (the page's top, scrolled or not), as high as its words need.
        constexpr int gap = 4;
        const QMargins m = column()->contentsMargins();
        const int w = qMax(0, page->width() - m.left() - m.right());
        const int boxEnd = m.top() + (box->hasHeightForWidth() ? box->heightForWidth(w) : box->sizeHint().height());
        const int room = m_heading->contentsMargins().bottom();
        // Measured from the column's head: the room kept over it shifts the page alike.
        QWidget *kept = m_keptRoom ? m_keptRoom->room() : nullptr;
        const int above = kept && !kept->isHidden() ? kept->height() + qMax(0, column()->spacing()) : 0;
        const int cardTop = m_grid->mapTo(page, QPoint(0, *first)).y() - room - above;
        const int need = qMax(0, boxEnd + gap - cardTop);
        if (need != room)
            m_heading->setContentsMargins(0, 0, 0, need);
        // The grid's floating bar starts below the box while it shows: its
        // up arrow is never under it. The box stands over what shows of the
        // page, scrolled or not.
        QWidget *shown = scroll ? static_cast<QWidget *>(scroll) : page;
        const int boxBottom = m_grid->mapFrom(shown, shownTopPoint(page, scroll, QPoint(0, boxEnd + gap))).y();
        m_grid->setBarTop(!box->isHidden() ? qMax(0, boxBottom) : 0);
    };
    // Measured once the layout has settled at a new width, or with the first cards.
    auto *later = new QTimer(this);
    later->setSingleShot(true);
    later->setInterval(0);
    connect(later, &QTimer::timeout, this, fit);
    auto *watch = new EventWatch(later);
    page->installEventFilter(watch);
    m_grid->installEventFilter(watch);
    box->installEventFilter(watch);
    // Scrolled by the room kept over it, at once: the bar never passes under the box.
    if (scroll)
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, fit);
    connect(m_grid->model(), &QAbstractItemModel::modelReset, later, qOverload<>(&QTimer::start));
    connect(m_grid->model(), &QAbstractItemModel::rowsInserted, later, qOverload<>(&QTimer::start));
}

void NotesPage::retryFailedThumbnails()
{
    QStringList pictures;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QString stored = filePathOf(model()->recordAt(row));
        if (Notes::fileKindOf(stored, m_desk.videoTypes) == Notes::FileKind::Image)
            pictures << m_desk.addressOf(stored);
    }
    RecordPhotos::retryFailed(pictures);
}

void NotesPage::showCompanyLogo()
{
    PageHeader *header = frame()->header();
    constexpr int side = 36;
    const QColor mark = m_desk.brandFill.value(0, Tokens::primary);
    auto *logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("bandLogo"));
    logo->setFixedSize(side, side);
    logo->setProperty("showsPicture", false);
    logo->setPixmap(squareLogo({}, mark, side, logo->devicePixelRatioF()));
    if (QWidget *product = header->findChild<QWidget *>(QStringLiteral("brandMark"))) {
        delete header->layout()->replaceWidget(product, logo);
        product->deleteLater();
    }
    // The back a white circle.
    QToolButton *back = header->backButton();
    back->setFixedSize(36, 36);
    back->setStyleSheet(QStringLiteral("QToolButton { background: white; border: none; border-radius: 18px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(QColor(0xE8, 0xEE, 0xF8).name()));
    const QString path = UserDataStore::signedInUser().logoPath.trimmed();
    if (path.isEmpty())
        return;
    // Straight from its address, without the session's token.
    const bool full = path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                      || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl address = full ? QUrl(path) : LogoRules::logoAddress(m_desk.addressOf(path));
    auto *image = new RemoteImage({address, ImageStore::Access::Public, 2 * side}, logo);
    connect(image, &RemoteImage::loaded, logo, [logo, image, mark](const QImage &picture) {
        logo->setPixmap(squareLogo(picture, mark, side, logo->devicePixelRatioF()));
        logo->setProperty("showsPicture", !picture.isNull());
        image->deleteLater();
    });
    connect(image, &RemoteImage::failed, image, &QObject::deleteLater);
    image->start();
}

ShimmerSweep NotesPage::skeletonSweep(const Notes::Desk &desk)
{
    if (desk.stillSkeleton) {
        ShimmerSweep grey;
        grey.stops = {{0, Shimmer::cardBlock}, {1, Shimmer::cardBlock}};
        return grey;
    }
    if (desk.fadingSkeleton) {
        ShimmerSweep fade = ShimmerSweep::pulsing(Shimmer::cardBlock, 500, 0.3, 1.0);
        fade.cycleMs = 1000;
        fade.pulse->once = true;
        return fade;
    }
    // #E8ECF1, #F5F7FA, #E8ECF1; the band's ends at 2v - 1 and 2v - 0.5 of each block.
    return ShimmerSweep::moving(ShimmerSweep::band(QColor(0xE8, 0xEC, 0xF1), QColor(0xF5, 0xF7, 0xFA)), -1, -0.5, 2, 1500);
}

ShimmerShape NotesPage::skeletonAt(const Notes::Desk &desk, qreal width, std::optional<qreal> pageWidth)
{
    const qreal measured = desk.columnsByPage ? pageWidth.value_or(width) : width;
    ShimmerShape shape;
    constexpr qreal gap = 16, pad = 16, circle = 28;
    const bool bar = !desk.fadingSkeleton; // the heading stays over a fading one
    // A still one's bar where its heading stands, at the left.
    if (bar)
        shape.blocks.append({QRectF(desk.stillSkeleton ? 0 : (width - 220) / 2, 4, 220, 28), 6});
    const qreal top = bar ? 4 + 28 + 20 : 0;
    const int columns = measured >= desk.twoColumnsFrom ? 2 : 1;
    // Inset as the grid's cards are (its margins and each cell's); where the
    // grid's bar floats, in the grid's own cells.
    qreal inset = 16;
    qreal across = (width - 2 * inset - gap * (columns - 1)) / columns;
    if (desk.barOverCards) {
        const NoteCardGrid::Row row = NoteCardGrid::rowFor(desk, int(width), int(measured), 0);
        inset = row.left + 8;
        across = row.cell - gap;
    }
    // A still one by its own ratio, not the cards'.
    const qreal ratio = desk.stillSkeleton ? (measured >= 400 ? 1.1 : 1.0) : desk.cardRatio ? desk.cardRatio(int(measured)) : 0;
    const qreal high = ratio > 0 ? across / ratio : kNoteCardHeight;
    const QGradientStops grey{{0, Tokens::Forms::cardBorder}, {1, Tokens::Forms::cardBorder}};
    const QGradientStops stripe{{0, Tokens::Records::blue.strong}, {1, Tokens::Records::blue.bright}};
    for (int i = 0; i < 4; ++i) {
        const QRectF card(inset + (i % columns) * (across + gap), top + (i / columns) * (high + gap), across, high);
        ShimmerShape::Panel panel;
        panel.rect = card;
        panel.radius = 12;
        panel.fill = Qt::white;
        panel.edge = Tokens::Forms::cardBorder;
        shape.panels.append(panel);
        // The strip along its top, the delete button's circle, then the blocks.
        shape.blocks.append({QRectF(card.left() + 6, card.top(), card.width() - 12, 4), 2, desk.stillSkeleton ? stripe : grey});
        shape.blocks.append({QRectF(card.right() - 12 - circle, card.top() + 12, circle, circle), circle / 2});
        const qreal full = card.width() - 2 * pad;
        qreal y = card.top() + pad + 4;
        // A fading card: the topic, the date, the preview in the room left and its caption.
        const qreal room = card.bottom() - pad - (y + 20 + 10 + 12 + 8 + 10) - 12 - 8;
        // A still card: the title, two text lines, the date and the picture's box.
        const QList<QPair<qreal, qreal>> blocks
            = desk.fadingSkeleton ? QList<QPair<qreal, qreal>>{{full - circle - 8, 20}, {160, 12}, {full, qMax<qreal>(40, room)}, {140, 12}}
              : desk.stillSkeleton ? QList<QPair<qreal, qreal>>{{full - circle - 8, 20}, {full, 12}, {full * 0.7, 12}, {120, 12}, {full, 80}}
                                   : QList<QPair<qreal, qreal>>{{full - circle - 8, 20}, {180, 20}, {full, 12}, {full, 12},
                                                                {220, 12}, {150, 12}, {full, 120}};
        for (const auto &[w, h] : blocks) {
            shape.blocks.append({QRectF(card.left() + pad, y, qMin(w, full), h), h >= 20 ? 6.0 : 4.0});
            y += h + (h >= 20 ? 10 : 8);
        }
        if (desk.stillSkeleton) // an image mark in the picture's box
            shape.marks.append({shape.blocks.last().rect.adjusted(0, 24, 0, -24), MaterialIcon(kImageIcon), QColor(0xBD, 0xBD, 0xBD)});
    }
    const int rows = (4 + columns - 1) / columns;
    shape.height = top + rows * high + (rows - 1) * gap + 8;
    return shape;
}

void NotesPage::askDelete(const QJsonObject &note)
{
    // A note without a usable id is never sent to be deleted, and one being
    // deleted is not asked about again.
    const std::optional<qint64> id = Notes::usableId(note);
    if (!id || m_deleting.contains(*id))
        return;
    QPointer<NotesPage> self(this);
    SoftDeleteWords words = m_desk.removal.forRecord(note);
    if (m_desk.panelsOverPage)
        words.confirmOver = frame()->body();
    // The connection is looked at when Delete is pressed: offline, the
    // confirmation closes with that said, and nothing goes.
    DeleteConfirmation::open(this, words, [self, note, id = *id]() -> QCoro::Task<bool> {
        if (!self || self->m_deleting.contains(id))
            co_return false;
        if (self->m_connection && self->m_connection->refuseIfOffline())
            co_return false;
        self->setDeleting(id, true);
        const bool deleted = co_await self->deleteRecord(note);
        if (self)
            self->setDeleting(id, false);
        co_return deleted;
    });
}

void NotesPage::setDeleting(qint64 id, bool running)
{
    if (running)
        m_deleting.insert(id);
    else
        m_deleting.remove(id);
    if (m_grid)
        m_grid->viewport()->update(); // its bin drawn off, or back
}

bool NotesPage::isDeleting(const QJsonObject &note) const
{
    const std::optional<qint64> id = Notes::usableId(note);
    return id && m_deleting.contains(*id);
}

DocumentViewer *NotesPage::openFile(const QJsonObject &note)
{
    const QString stored = filePathOf(note);
    const Notes::FileKind kind = Notes::fileKindOf(stored, m_desk.videoTypes);
    if (kind == Notes::FileKind::None || kind == Notes::FileKind::Other
        || (kind == Notes::FileKind::Video && !m_desk.playsVideos))
        return nullptr;
    const QString path = m_desk.addressOf(stored);
    DocumentViewer::Options o;
    o.title = JsonRead::text(note, m_desk.titleKey);
    if (path.isEmpty())
        o.bytes = QByteArray(); // not ours to fetch: the viewer says it cannot show it
    o.path = path;
    o.name = Notes::downloadName(o.title, stored);
    o.maxBytes = m_desk.largestFile + 1024;
    o.timeoutMs = 120000;
    // A file that does not start coming is told as soon as a list that does not come would be.
    o.answerStartMs = NotesCalls::of(m_desk.business).list.timeoutMs;
    o.texts.badPicture = QStringLiteral("Failed to load image");
    o.texts.badPdf = QStringLiteral("Failed to load PDF");
    if (m_desk.playsVideos)
        o.video = DocumentViewer::Video{m_desk.videoAutoPlay, Tokens::Records::blue.strong, {}};
    o.fetchTexts = NotesCalls::of(m_desk.business).listTexts;
    o.fetchTexts.networkPrefix.clear(); // a file's fetch: the transport's own words
    o.pdf = DocumentViewer::PdfPlace::Inline;
    if (m_desk.panelsOverPage)
        o.cover = frame()->body();
    if (m_desk.viewer)
        m_desk.viewer(o, kind);
    if (m_desk.viewerSays) {
        QPointer<NotesPage> self(this);
        o.problem = [self, kind](DocumentViewer::Shown, const QString &why) {
            if (!self)
                return;
            if (const QString said = self->m_desk.viewerSays(kind, why); !said.isEmpty())
                RecordSession::showError(self, said, self->m_desk.viewerSaysMs);
        };
    }
    return DocumentViewer::open(this, o);
}

#include "moc_notes_page.cpp"

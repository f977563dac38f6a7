#include "ui/over_page_top.h"
#include "ui/image_viewer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtMath>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {
constexpr int smallMark = 64;
constexpr char kHiddenWhole[] = "hiddenWholeUnderCover";
constexpr char kKeepWhole[] = "keptWholeUnderCover";

// Child widgets it shows inside it (a field's hidden popup is no part of it).
bool hasShownParts(const QWidget *w)
{
    for (const QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible())
            return true;
    return false;
}

// A label, or a widget painting lines of its own and nothing else: where the
// cover ends on one of its lines, that end cuts nothing more of it.
bool paintsOwnLines(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || (dynamic_cast<const WholeRows *>(w) && !hasShownParts(w));
}

// A tile or badge holding its icon: hidden whole, never bared as a card.
bool isSmallMark(const QWidget *w)
{
    return w->width() <= smallMark && w->height() <= smallMark;
}

// A picture (a card's photo tile): cut at the part's edge, its lower part
// left painted, where a face or a chip kept whole goes whole.
bool isPicture(const QWidget *w)
{
    return w->property(kKeepWhole).toInt() == 3;
}

// The room above a stack's pieces, across the whole of what shows (the
// margins beside the stack too): what a card that has gone under it paints
// beyond itself (its soft shadow) shows neither there nor beside it.
class RoomAcross : public QWidget
{
public:
    RoomAcross(OverTopStack *stack, QWidget *parent) : QWidget(parent), m_stack(stack)
    {
        setObjectName(QStringLiteral("overTopRoom"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_stack)
            m_stack->paintRoomOn(p, this);
    }

private:
    QPointer<OverTopStack> m_stack;
};

class OverPageTop : public QObject
{
public:
    OverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge, bool wholeLines, int topRoom)
        : QObject(part), m_part(part), m_column(column), m_page(column->parentWidget()), m_edgeToEdge(edgeToEdge)
        , m_wholeLines(wholeLines), m_topRoom(topRoom)
    {
        m_page->installEventFilter(this);
        part->installEventFilter(this);
        // A part made of pieces that come and go (a message over an offline
        // box) takes their height the moment one shows.
        for (QWidget *piece : part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            piece->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // It has no scrolling of its own: a wheel turned over it scrolls
        // what lies under it.
        if (type == QEvent::Wheel && watched == m_part)
            return passWheelUnder(static_cast<QWheelEvent *>(event));
        if (watched->parent() == m_part && watched != m_part) {
            if (type == QEvent::Show || type == QEvent::Hide)
                place();
            return QObject::eventFilter(watched, event);
        }
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Move
            || type == QEvent::ParentChange || (watched == m_part && type == QEvent::Hide))
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    // The scroll area showing the page, once the page is in one.
    QScrollArea *scrollOf() const
    {
        for (QWidget *w = m_page->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                if (scroll->widget() && (scroll->widget() == m_page || scroll->widget()->isAncestorOf(m_page)))
                    return scroll;
        return nullptr;
    }

    void place()
    {
        if (m_placing)
            return;
        m_placing = true;
        // On a scrolled page it stands over the top of what shows, not of the
        // page: it stays in sight however far the page is scrolled.
        if (!m_scroll) {
            if (QScrollArea *scroll = scrollOf()) {
                m_scroll = scroll;
                const bool shown = !m_part->isHidden();
                m_part->setParent(scroll);
                m_part->setVisible(shown);
                scroll->viewport()->installEventFilter(this);
                // It closes up to the top as the page scrolls, and what lies
                // under its lower edge changes.
                connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &OverPageTop::place);
            }
        }
        const QMargins margins = m_edgeToEdge ? QMargins() : m_column->contentsMargins();
        const int w = qMax(0, m_page->width() - margins.left() - margins.right());
        int h = m_part->hasHeightForWidth() ? m_part->heightForWidth(w) : m_part->sizeHint().height();
        QPoint at = shownTopPoint(m_page, m_scroll, QPoint(margins.left(), margins.top()));
        auto *stack = dynamic_cast<OverTopStack *>(m_part);
        if (m_scroll && m_wholeLines && stack) {
            // On its own ground it stands from the top of what shows, its
            // pieces under the column's top margin, at the page's top and
            // scrolled alike: they never jump as the page scrolls (nor
            // reach further into the head at its top), and the margin's
            // room above them is the page's ground, no sliver of the page.
            stack->setTopRoom(m_topRoom < 0 ? margins.top() : m_topRoom);
            h = stack->heightForWidth(w);
            at.setY(m_scroll->viewport()->geometry().top());
        } else if (m_scroll) {
            // Once the page's top margin has scrolled away it stands flush
            // with the top of what shows: no cut sliver of the page above it.
            const int top = m_scroll->viewport()->geometry().top();
            const int marginEnd = m_page->mapTo(m_scroll, QPoint(0, margins.top())).y();
            at.setY(qMax(top, qMin(at.y(), marginEnd)));
        }
        // It ends on whole lines of what passes under it, at the page's top
        // and scrolled alike; a picture it meets is cut at its edge.
        if (m_wholeLines)
            followOwnScrolls();
        QRegion cover;
        QList<QWidget *> hidden;
        if (m_wholeLines && h > 0) {
            cover = wholeLinesCover(QRect(at, QSize(w, h)), m_part->isHidden() ? nullptr : &hidden);
            h = cover.boundingRect().bottom() + 1 - at.y();
        }
        markHidden(hidden);
        m_part->setGeometry(QRect(at, QSize(w, h)));
        if (stack && m_wholeLines)
            stack->setCover(cover.translated(-at), cover.isEmpty() ? nullptr : pageRoot());
        if (stack && m_wholeLines && m_scroll) {
            if (!m_room)
                m_room = new RoomAcross(stack, m_scroll);
            const QRect shown = m_scroll->viewport()->geometry();
            m_room->setGeometry(shown.left(), shown.top(), shown.width(), qMin(stack->topRoom(), h));
            m_room->setVisible(!m_part->isHidden() && h > 0 && stack->topRoom() > 0);
            m_room->raise();
            m_room->update();
        }
        // Laid out at once: it is shown the moment the connection goes.
        if (m_part->layout())
            m_part->layout()->activate();
        m_part->raise();
        m_placing = false;
    }

    // To the widget under the pointer as if the part were not there, on up
    // through its parents until one takes it.
    bool passWheelUnder(const QWheelEvent *wheel)
    {
        QWidget *host = m_part->parentWidget();
        if (!host)
            return false;
        const QPointF global = wheel->globalPosition();
        const bool transparent = m_part->testAttribute(Qt::WA_TransparentForMouseEvents);
        m_part->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        QWidget *under = host->childAt(host->mapFromGlobal(global).toPoint());
        m_part->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
        for (QWidget *w = under ? under : host; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            QWheelEvent passed(w->mapFromGlobal(global), global, wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                               wheel->source(), wheel->pointingDevice());
            passed.ignore();
            QCoreApplication::sendEvent(w, &passed);
            if (passed.isAccepted())
                break;
        }
        return true;
    }

    // A list or a column under it that scrolls in its own view changes what
    // lies under its edge as a scrolled page does.
    void followOwnScrolls()
    {
        QWidget *root = m_scroll && m_scroll->widget() ? m_scroll->widget() : m_page;
        for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>()) {
            if (area == m_scroll || m_followed.contains(area))
                continue;
            m_followed << area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &OverPageTop::place);
        }
    }

    // Marks it hides whole are told so (their shadows go with them); those
    // it leaves again, too.
    void markHidden(const QList<QWidget *> &hidden)
    {
        for (const QPointer<QWidget> &was : std::as_const(m_hidden))
            if (was && !hidden.contains(was.data()))
                was->setProperty(kHiddenWhole, false);
        m_hidden.clear();
        for (QWidget *mark : hidden) {
            if (!mark->property(kHiddenWhole).toBool())
                mark->setProperty(kHiddenWhole, true);
            m_hidden << mark;
        }
    }

    QWidget *pageRoot() const { return m_scroll && m_scroll->widget() ? m_scroll->widget() : m_page; }

    // What `band` (in the part's parent) covers so as to cut no line of
    // text, button or small mark of the page under it: the band and, under
    // it, each line or mark its lower edge cuts, over that one's width only,
    // so what lies beside it (an avatar by a greeting) stays in sight. Each
    // reaches at most a line (a mark, a button, a card's bare rim: its own
    // small height) past the edge it hangs from, so a picture under the edge
    // is cut there, not hidden whole.
    QRegion wholeLinesCover(const QRect &band, QList<QWidget *> *hidden) const
    {
        QWidget *host = m_part->parentWidget();
        const int limit = qMax(band.top() + band.height(), host->height());
        const QList<QWidget *> under = pageRoot()->findChildren<QWidget *>();
        // Each edge with the label it hangs from: a line's end cuts nothing
        // more of that label, so the cover never runs on down its lines.
        QList<QPair<QRect, QWidget *>> edges{{band, nullptr}};
        QRegion cover(band);
        QRegion shadows;
        for (int i = 0; i < edges.size() && i < 512; ++i) {
            const QRect edge = edges[i].first;
            const int bottom = edge.top() + edge.height();
            for (QWidget *c : under) {
                if (!c->isVisible() || c == m_part || m_part->isAncestorOf(c) || c == edges[i].second)
                    continue;
                const QRect r(c->mapTo(host, QPoint()), c->size());
                if (r.right() < edge.left() || r.left() > edge.right() || r.top() >= bottom || r.bottom() < bottom)
                    continue;
                // Cards side by side: each reaches down over its own width
                // only, so its line never pulls in a mark of the card beside it.
                if (auto *rows = dynamic_cast<const WholeRows *>(c); rows && !c->property(kKeepWhole).toBool()) {
                    const QList<QRect> parts = rows->wholeRowsBelow(bottom - r.top());
                    for (QRect part : parts) {
                        part.translate(r.topLeft());
                        if (part.right() < edge.left() || part.left() > edge.right())
                            continue;
                        const QRect more(QPoint(qMax(part.left(), band.left()), bottom),
                                         QPoint(qMin(part.right(), band.right()), qMin(part.bottom(), limit - 1)));
                        if (more.isEmpty() || (QRegion(more) - cover - shadows).isEmpty())
                            continue;
                        cover += more;
                        edges << qMakePair(more, nullptr);
                    }
                    if (!parts.isEmpty())
                        continue;
                }
                const int end = qMin(wholeEnd(c, r, bottom), limit);
                if (end <= bottom)
                    continue;
                // Over a list's cards, not its scroll bar.
                QRect across = r;
                if (auto *area = qobject_cast<QAbstractScrollArea *>(c); area && end != r.top() + r.height())
                    across = QRect(area->viewport()->mapTo(host, QPoint()), area->viewport()->size());
                const QRect more(QPoint(qMax(across.left(), band.left()), bottom), QPoint(qMin(across.right(), band.right()), end - 1));
                if ((QRegion(more) - cover - shadows).isEmpty())
                    continue;
                cover += more;
                // A card reached down to its foot goes whole: its side rims
                // too, up to the band, never a strip of them left beside
                // what went over its inner part.
                // Its shadow goes with it: no outline of it left on the ground.
                if (end == r.top() + r.height())
                    if (const std::optional<QRegion> rims = rimsOfCardGone(c, r, band, cover)) {
                        cover += *rims;
                        if (hidden && !hidden->contains(c))
                            *hidden << c;
                    }
                edges << qMakePair(more, paintsOwnLines(c) ? c : nullptr);
                // A mark hidden whole takes its soft shadow along (a card's
                // shadow is the page's, painted on the ground), but over no
                // other line or mark: what lies there stays whole.
                if (auto *beyond = dynamic_cast<const PaintsBeyond *>(c); beyond && end == r.top() + r.height()
                    && (isSmallMark(c) || c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())) {
                    if (hidden && !hidden->contains(c))
                        *hidden << c;
                    // Its near, darker part: the faint rest is no slab.
                    constexpr int nearShadow = 12;
                    const QMargins far = beyond->paintedBeyond();
                    const QMargins m(qMin(far.left(), nearShadow), 0, qMin(far.right(), nearShadow), qMin(far.bottom(), nearShadow));
                    QRegion shadow = QRegion(more.adjusted(-m.left(), 0, m.right(), m.bottom()) & QRect(band.left(), bottom, band.width(), limit - bottom)) - cover;
                    for (QWidget *other : under)
                        if (other != c && other->isVisible() && !c->isAncestorOf(other) && !m_part->isAncestorOf(other)
                            && (qobject_cast<QLabel *>(other) || qobject_cast<QAbstractButton *>(other)
                                || other->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()))
                            shadow -= QRect(other->mapTo(host, QPoint()), other->size());
                    shadows += shadow;
                }
            }
        }
        // Nor under a line or mark it leaves beside them: down each column
        // the cover goes on from the top, nothing showing through above it.
        if (!shadows.isEmpty())
            for (QWidget *other : under)
                if (other->isVisible() && !m_part->isAncestorOf(other) && other != m_part
                    && (qobject_cast<QLabel *>(other) || qobject_cast<QAbstractButton *>(other)
                        || (other->height() <= smallMark && other->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()))) {
                    const QRect at(other->mapTo(host, QPoint()), other->size());
                    const QRect below(at.left(), at.top(), at.width(), qMax(at.height(), limit - at.top()));
                    if (shadows.intersects(below) && !(QRegion(at) - cover).isEmpty())
                        shadows -= below;
                }
        // A card it covers whole, as far as the card shows, takes its shadow
        // along: none of it left beside the part or in the room above it.
        if (hidden) {
            const QRect shown = m_scroll ? m_scroll->viewport()->geometry() : host->rect();
            const QRegion all = cover + shadows;
            for (QWidget *c : under) {
                if (!c->isVisible() || m_part->isAncestorOf(c) || hidden->contains(c))
                    continue;
                const QRect r = QRect(c->mapTo(host, QPoint()), c->size()) & shown;
                if (!r.isEmpty() && (QRegion(r) - all).isEmpty())
                    *hidden << c;
            }
        }
        return cover + shadows;
    }

    // What is left of card `c` (at `r`) above its foot under `band` once the
    // cover reaches that foot: only its bare rim, so it is covered too.
    // None when it is no card or a part of its own stands there uncovered
    // (that is whole).
    static std::optional<QRegion> rimsOfCardGone(QWidget *c, const QRect &r, const QRect &band, const QRegion &cover)
    {
        const QRect rows(QPoint(qMax(r.left(), band.left()), qMax(r.top(), band.top())),
                         QPoint(qMin(r.right(), band.right()), r.bottom()));
        if (rows.isEmpty() || !isCard(c))
            return std::nullopt;
        const QRegion left = QRegion(rows) - cover;
        for (const QRect &part : contentOf(c))
            if (left.intersects(part.translated(r.topLeft())))
                return std::nullopt;
        return left;
    }

    // A card: its own look (a glass card's, a styled panel's) under its parts.
    static bool isCard(const QWidget *c)
    {
        return dynamic_cast<const BareLook *>(c)
               || (c->testAttribute(Qt::WA_StyledBackground) && !qobject_cast<const QLabel *>(c)
                   && !qobject_cast<const QAbstractButton *>(c) && !isSmallMark(c) && !c->property(kKeepWhole).toBool());
    }

    // Where `c` (at `r`, cut by the row `bottom`) leaves no part of a line or
    // mark hanging under that row; `bottom` when it is no such thing.
    static int wholeEnd(QWidget *c, const QRect &r, int bottom)
    {
        const int end = r.top() + r.height();
        if (isPicture(c))
            return bottom;
        if (const int kept = c->property(kKeepWhole).toInt(); kept)
            return kept == 1 || paintsAbove(c, bottom - r.top()) ? end : bottom;
        // What it paints of its own is left whole; its parts then as any other's.
        if (auto *rows = dynamic_cast<const WholeRows *>(c)) {
            if (const int own = r.top() + rows->wholeRowBelow(bottom - r.top()); own != bottom)
                return own;
            // Lines of its own alone, none cut at that row.
            if (!hasShownParts(c))
                return bottom;
        }
        // A field's frame and its one line of words go together.
        if (qobject_cast<QLineEdit *>(c))
            return paintsAbove(c, bottom - r.top()) ? end : bottom;
        if (auto *label = qobject_cast<QLabel *>(c); label && !label->text().isEmpty()) {
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            // Words laid out richly go whole once their ink is reached.
            if (rich)
                return paintsAbove(label, bottom - r.top()) ? end : bottom;
            const int line = lineEnd(label, r, bottom);
            // A chip (its words on a fill within a rim) whose rim is reached
            // above its words goes whole: never its top sliced off.
            if (line == bottom && r.height() <= smallMark && paintsAbove(label, bottom - r.top()))
                return end;
            return line;
        }
        // Only what it shows inside it counts: a field's hidden popup is no part of it.
        QList<QWidget *> inside = c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        inside.removeIf([](const QWidget *w) { return w->isWindow() || !w->isVisible(); });
        if (qobject_cast<QAbstractButton *>(c) || (inside.isEmpty() && r.height() <= smallMark) || isSmallMark(c))
            return paintsAbove(c, bottom - r.top()) ? end : bottom;
        // A card whose content is all above the row leaves no bare strip of
        // its rim; nor, however tall, its empty foot: it goes whole.
        const QList<QRect> parts = contentOf(c);
        for (const QRect &part : parts)
            if (part.top() + part.height() + r.top() > bottom)
                return bottom;
        return !parts.isEmpty() && (isCard(c) || end - bottom <= smallMark) ? end : bottom;
    }

    // A holder painting nothing of its own (a card's inner column): only
    // what it holds shows.
    static bool isPlainHolder(const QWidget *w)
    {
        return !w->testAttribute(Qt::WA_StyledBackground) && !w->autoFillBackground() && !dynamic_cast<const BareLook *>(w)
               && !dynamic_cast<const WholeRows *>(w) && !qobject_cast<const QLabel *>(w) && !qobject_cast<const QAbstractButton *>(w)
               && !w->property(kKeepWhole).toBool() && hasShownParts(w);
    }

    // What `c` shows inside it, in its own coordinates: its parts, and
    // through a plain holder what that holds.
    static QList<QRect> contentOf(const QWidget *c)
    {
        QList<QRect> parts;
        for (const QWidget *child : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisible())
                continue;
            if (isPlainHolder(child))
                for (const QRect &part : contentOf(child))
                    parts << part.translated(child->pos());
            else
                parts << child->geometry();
        }
        return parts;
    }

    // Whether `mark` paints anything (its fill, its glyph) in its rows above
    // `y`: a mark that only stands in the room over its ink is not reached.
    static bool paintsAbove(QWidget *mark, int y)
    {
        if (y <= 0)
            return false;
        QImage drawn(mark->width(), qMin(y, mark->height()), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        mark->render(&drawn, QPoint(), QRegion(drawn.rect()), QWidget::DrawChildren);
        // Half strength or more: a stroke, a face. A faint tint across half
        // a row or more (a tinted button's face) is seen too; the soft
        // fringe of a glyph is not.
        constexpr int strong = 128, tint = 8;
        for (int row = 0; row < drawn.height(); ++row) {
            const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(row));
            int tinted = 0;
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(line[x]) >= strong)
                    return true;
                tinted += qAlpha(line[x]) >= tint ? 1 : 0;
            }
            if (2 * tinted >= drawn.width())
                return true;
        }
        return false;
    }

    // Where `label` draws its words, and with which flags, as it draws them.
    static QRect wordsRect(const QLabel *label, int *flags)
    {
        QRect inside = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        int indent = label->indent();
        if (indent < 0 && label->frameWidth())
            indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                inside.setLeft(inside.left() + indent);
            else if (align & Qt::AlignRight)
                inside.setRight(inside.right() - indent);
            if (align & Qt::AlignTop)
                inside.setTop(inside.top() + indent);
            else if (align & Qt::AlignBottom)
                inside.setBottom(inside.bottom() - indent);
        }
        *flags = int(align) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0)
            | (label->buddy() ? int(Qt::TextShowMnemonic) : int(Qt::TextHideMnemonic));
        return inside;
    }

    // How much of its words' ink `label` paints in each of its rows, drawn
    // as it draws them (its lines' real places, not a font's line spacing).
    static QList<int> inkRows(const QLabel *label)
    {
        int flags = 0;
        const QRect inside = wordsRect(label, &flags);
        QImage drawn(label->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.setFont(label->font());
            p.setPen(Qt::black);
            p.drawText(inside, flags, label->text());
        }
        QList<int> rows(drawn.height(), 0);
        for (int y = 0; y < drawn.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x)
                rows[y] = qMax(rows[y], qAlpha(line[x]));
        }
        return rows;
    }

    // The rows each line of `label`'s words takes, top to bottom, laid out
    // as a painter lays out a label's text (lines on whole pixels).
    static QList<QPair<int, int>> lineRows(const QLabel *label)
    {
        int flags = 0;
        const QRect inside = wordsRect(label, &flags);
        QString text = label->text();
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        const qreal leading = QFontMetricsF(label->font()).leading();
        QList<QPair<qreal, qreal>> lines;
        qreal height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->wordWrap() ? qMax(0, inside.width()) : 0x01000000);
            height = qCeil(height + leading);
            lines << qMakePair(height, height + line.ascent() + line.descent());
            height += line.ascent() + line.descent();
        }
        layout.endLayout();
        qreal off = 0;
        if (flags & Qt::AlignBottom)
            off = inside.height() - height;
        else if (flags & Qt::AlignVCenter)
            off = (inside.height() - height) / 2;
        QList<QPair<int, int>> rows;
        for (const auto &[top, end] : std::as_const(lines))
            rows << qMakePair(qRound(inside.top() + off + top), qRound(inside.top() + off + end));
        return rows;
    }

    // The end of the line of `label`'s words that the row `bottom` runs
    // through: a line is reached when some of its ink lies on the rows
    // above `bottom` (under the part), and then goes whole, its
    // descenders and their soft edge too.
    static int lineEnd(QLabel *label, const QRect &r, int bottom)
    {
        const QList<int> rows = inkRows(label);
        const int y = bottom - r.top();
        // Ink a person reads as a stroke, and the faint edge of one.
        constexpr int stroke = 128, faint = 16;
        int last = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i] > faint)
                last = i;
        // Under its words: only its own margin (a chip's rim) is left to cover.
        if (last >= 0 && y > last)
            return r.top() + r.height() - bottom <= qMax(1, label->fontMetrics().lineSpacing()) ? r.top() + r.height() : bottom;
        if (y <= 0 || y >= rows.size())
            return bottom;
        const QList<QPair<int, int>> lines = lineRows(label);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The line whose room the part's last row lies in (the last one down to the words' end).
            const int from = qMax(0, lines[i].first);
            const int to = i + 1 < lines.size() ? qMax(from, lines[i + 1].first) : int(rows.size());
            if (y - 1 < from || y - 1 >= to)
                continue;
            bool reached = false;
            for (int row = from; row < y && !reached; ++row)
                reached = rows[row] >= stroke;
            if (!reached)
                return bottom;
            int end = y;
            for (int row = y; row < qMin(to, int(rows.size())); ++row)
                if (rows[row] > faint)
                    end = row + 1;
            // Its last line: its margin (a chip's rim) goes with it.
            if (end > last && r.height() - end <= qMax(1, label->fontMetrics().lineSpacing()))
                end = r.height();
            return r.top() + end;
        }
        return bottom;
    }

    QWidget *m_part;
    QBoxLayout *m_column;
    QWidget *m_page;
    QPointer<QScrollArea> m_scroll;
    QList<QPointer<QAbstractScrollArea>> m_followed;
    QList<QPointer<QWidget>> m_hidden;
    QPointer<QWidget> m_room; // the room above a stack's pieces, across
    bool m_edgeToEdge;
    bool m_wholeLines;
    int m_topRoom;
    bool m_placing = false;
};
} // namespace

bool hiddenWhole(const QWidget *mark)
{
    return mark->property(kHiddenWhole).toBool();
}

void keepWhole(QWidget *mark, bool oncePainted)
{
    mark->setProperty(kKeepWhole, oncePainted ? 2 : 1);
}

void cutAtEdge(QWidget *picture)
{
    picture->setProperty(kKeepWhole, 3);
}

QPoint shownTopPoint(QWidget *page, QScrollArea *scroll, QPoint inPage)
{
    if (!scroll)
        return inPage;
    return QPoint(page->mapTo(scroll, inPage).x(), scroll->viewport()->geometry().top() + inPage.y());
}

void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge, bool wholeLines, const PageGround &ground,
                      int topRoom)
{
    if (column->indexOf(part) >= 0)
        column->removeWidget(part);
    part->setParent(column->parentWidget());
    if (wholeLines && !dynamic_cast<OverTopStack *>(part)) {
        // The room it reaches down to needs the page's ground under it.
        auto *stack = new OverTopStack(column->parentWidget());
        stack->setGround(ground);
        stack->addPiece(part);
        part = stack;
    }
    new OverPageTop(part, column, edgeToEdge, wholeLines, topRoom);
}

OverTopStack::OverTopStack(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overTopStack"));
}

void OverTopStack::addPiece(QWidget *piece)
{
    // It reaches from its box's painted edge: the margin a plain holder
    // keeps under its box (a gap in a column) would lay a band of the
    // ground over the page, and what lies in it would count as reached.
    if (piece->metaObject() == &QWidget::staticMetaObject && !piece->testAttribute(Qt::WA_StyledBackground)
        && !piece->autoFillBackground() && piece->layout()) {
        QMargins margins = piece->layout()->contentsMargins();
        margins.setBottom(0);
        piece->layout()->setContentsMargins(margins);
    }
    piece->setParent(this);
    piece->installEventFilter(this);
    m_pieces << piece;
}

void OverTopStack::settle(int width) const
{
    if (width != m_width) {
        // At another width only what shows keeps a place, at its new height.
        m_width = width;
        m_room.clear();
        m_order.removeIf([](QWidget *p) { return p->isHidden(); });
    }
    bool any = false;
    for (QWidget *p : m_pieces)
        any = any || !p->isHidden();
    if (!any) {
        m_order.clear();
        m_room.clear();
        return;
    }
    // One gone from under all those showing leaves no room: none stands
    // below it to jump, and the head it covered shows again.
    while (!m_order.isEmpty() && m_order.last()->isHidden())
        m_room.remove(m_order.takeLast());
    while (m_closesUpFromTop && !m_order.isEmpty() && m_order.first()->isHidden())
        m_room.remove(m_order.takeFirst());
    for (QWidget *p : m_pieces)
        if (!p->isHidden() && !m_order.contains(p))
            m_order << p;
    for (QWidget *p : std::as_const(m_order)) {
        if (p->isHidden())
            continue;
        const int h = p->hasHeightForWidth() ? p->heightForWidth(width) : p->sizeHint().height();
        m_room[p] = qMax(m_room.value(p), h);
    }
}

void OverTopStack::setTopRoom(int room)
{
    if (room == m_topRoom)
        return;
    m_topRoom = room;
    arrange();
    updateGeometry();
}

int OverTopStack::heightForWidth(int width) const
{
    settle(width);
    int h = m_order.isEmpty() ? 0 : m_topRoom;
    for (QWidget *p : std::as_const(m_order))
        h += m_room.value(p);
    return h;
}

QSize OverTopStack::sizeHint() const
{
    return QSize(width(), heightForWidth(width()));
}

void OverTopStack::arrange()
{
    settle(width());
    int y = m_topRoom;
    for (QWidget *p : std::as_const(m_order)) {
        if (!p->isHidden())
            p->setGeometry(0, y, width(), p->hasHeightForWidth() ? p->heightForWidth(width()) : p->sizeHint().height());
        y += m_room.value(p);
    }
}

bool OverTopStack::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

bool OverTopStack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        arrange();
        updateGeometry();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void OverTopStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void OverTopStack::setCover(const QRegion &shape, QWidget *under)
{
    m_under = under;
    m_shape = shape == QRegion(rect()) ? QRegion() : shape;
    // Only what it covers is its own: beside the lines it hides, the page
    // shows and takes the pointer.
    if (shape.isEmpty() || shape == QRegion(rect()))
        clearMask();
    else if (shape != mask())
        setMask(shape);
    update();
}

void OverTopStack::paintRoomOn(QPainter &painter, const QWidget *over) const
{
    // As its own paint lays it: its ground, the page's bare ground over it.
    if (!m_ground || !m_ground(painter, over))
        painter.fillRect(over->rect(), palette().color(QPalette::Window));
    if (m_bareGround)
        m_bareGround(painter, over);
}

void OverTopStack::paintEvent(QPaintEvent *event)
{
    if (height() <= 0)
        return;
    QPainter p(this);
    if (!m_ground || !m_ground(p, this))
        p.fillRect(rect(), palette().color(QPalette::Window));
    // The page's ground alone, where the page gives it (false: it does not).
    const auto paintBare = [&](const QRegion &where) {
        if (!m_bareGround)
            return false;
        p.save();
        p.setClipRegion(where);
        const bool painted = m_bareGround(p, this);
        p.restore();
        return painted;
    };
    bool anyShown = false;
    for (QWidget *piece : std::as_const(m_pieces))
        anyShown = anyShown || !piece->isHidden();
    // The room above the pieces (a column's top margin) shows no card: the
    // page's ground alone, or where the page has none of its own, the
    // stack's ground painted above.
    QRect room = anyShown ? QRect(0, 0, width(), m_topRoom) : QRect();
    if (room.isEmpty() || (!paintBare(room) && !m_bareGround))
        room = QRect();
    // Under the pieces too: a rounded box's corners show the ground beside
    // them, not the face of a card gone under it.
    if (anyShown && m_bareGround) {
        QRegion pieces;
        for (QWidget *piece : std::as_const(m_pieces))
            if (!piece->isHidden())
                pieces += piece->geometry();
        paintBare(pieces & event->region());
    }
    if (!m_under)
        return;
    // The cards under it, from the page down, as they paint with nothing on them.
    // (The page itself: its ground is painted above.) Not under the pieces:
    // one that lets the ground show through looks the same however the
    // page under it scrolls.
    QRegion around = event->region() - room;
    for (QWidget *piece : std::as_const(m_pieces))
        if (!piece->isHidden())
            around -= piece->geometry();
    const QRegion covered = m_shape.isEmpty() ? QRegion(rect()) : m_shape;
    // Each card's bare look, at its place, within `clip`: drawn apart first,
    // as a look that sets a clip of its own (its rounded shape) would
    // otherwise paint all of itself.
    const qreal dpr = devicePixelRatioF();
    const auto paintLook = [&](const QWidget *w, QPoint at, const QRegion &clip) {
        const QRect inside = (clip.translated(-at) & QRect(QPoint(), w->size())).boundingRect();
        if (inside.isEmpty())
            return;
        QImage look((QSizeF(inside.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        look.setDevicePixelRatio(dpr);
        look.fill(Qt::transparent);
        {
            QPainter lp(&look);
            lp.translate(-inside.topLeft());
            lp.setClipRegion(clip.translated(-at));
            if (auto *bare = dynamic_cast<const BareLook *>(w)) {
                bare->paintBare(lp);
            } else {
                QStyleOption option;
                option.initFrom(w);
                w->style()->drawPrimitive(QStyle::PE_Widget, &option, &lp, w);
            }
        }
        p.save();
        p.setClipRegion(clip);
        p.drawImage(at + inside.topLeft(), look);
        p.restore();
    };
    QList<QPair<const QWidget *, QPoint>> bared; // painted bare, outermost first
    const QList<QWidget *> under = m_under->findChildren<QWidget *>();
    const QPoint origin = mapTo(window(), QPoint());
    for (QWidget *w : std::as_const(under)) {
        if (!w->isVisible() || w->window() != window())
            continue;
        const QPoint at = w->mapTo(window(), QPoint()) - origin;
        // Only where it shows: a block sliding into place is clipped by its holder.
        QRect shown(at, w->size());
        bool inKept = false; // a panel inside a mark hidden whole goes with it, no bare rim of it left
        for (QWidget *holder = w->parentWidget(); holder && holder != m_under; holder = holder->parentWidget()) {
            shown &= QRect(holder->mapTo(window(), QPoint()) - origin, holder->size());
            inKept = inKept || holder->property(kKeepWhole).toBool();
        }
        const QRegion part = around & shown;
        if (part.isEmpty())
            continue;
        // A styled panel; a chip or a button is a mark, hidden whole.
        const bool panel = w->testAttribute(Qt::WA_StyledBackground) && !inKept && !qobject_cast<QLabel *>(w)
                           && !isSmallMark(w) && !qobject_cast<QAbstractButton *>(w) && !w->property(kKeepWhole).toBool()
                           && !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
        if (!dynamic_cast<const BareLook *>(w) && !panel)
            continue;
        // Reached down to its foot, all it has left there is its rim: it
        // goes whole, the page's ground in its place (on a page with no
        // ground of its own, the one painted above), under what it lies on.
        const QRect foot(at.x(), at.y() + w->height() - 1, w->width(), 1);
        if (m_bareGround && !(QRegion(foot) & shown & covered).isEmpty()) {
            if (paintBare(part))
                for (const auto &[holder, holderAt] : std::as_const(bared))
                    if (holder->isAncestorOf(w))
                        paintLook(holder, holderAt, part);
            continue;
        }
        bared.append({w, at});
        paintLook(w, at, part);
    }
}

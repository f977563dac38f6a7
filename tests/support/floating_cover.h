#pragma once
// What is wrong, as painted, with a part floating over a page: the window
// grabbed with it and without it, compared row by row.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <QSizePolicy>
#include "ui/over_page_top.h"
#include <functional>

// What is wrong, as painted, with what floats over a page's head: `shown`
// is the window, `bare` the same window with the floating stack hidden,
// `area` the column's rows under the bar (device pixels). Taken a column of
// pixels at a time (what floats may reach further down over a line than
// beside it): in each, the floating parts end on the row under the last one
// where the two differ; no stroke of the page's words (a run of three rows
// or more with `ink` in them: a card's rim is thinner) may stand both above
// and below that row, and none may show through above it. `bottom` is the lowest such end. "" when nothing is wrong.
inline QString coverFault(const QImage &shown, const QImage &bare, const QRect &area, const std::function<bool(const QColor &)> &ink,
                          int *bottom, const QRegion &picture = {})
{
    *bottom = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        int first = -1, last = -1;
        // Seen to differ: the far, faint reach of a hidden mark's soft
        // shadow on the glass, gone with it, is no part of what floats.
        const auto differs = [&](int y) {
            const QColor a = shown.pixelColor(x, y), b = bare.pixelColor(x, y);
            return qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 || qAbs(a.blue() - b.blue()) > 2;
        };
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (differs(y)) {
                first = first < 0 ? y : first;
                last = y;
            }
        if (last < 0)
            continue;
        const int end = last + 1;
        *bottom = qMax(*bottom, end);
        const auto hasInk = [&](int y) { return !picture.contains(QPoint(x, y)) && ink(bare.pixelColor(x, y)); };
        for (int y = area.top(); y <= area.bottom();) {
            if (!hasInk(y)) {
                ++y;
                continue;
            }
            int runEnd = y;
            while (runEnd <= area.bottom() && hasInk(runEnd))
                ++runEnd;
            if (y < end && runEnd > end && runEnd - y >= 3)
                return QStringLiteral("the words in rows %1..%2 are cut at row %3 (column %4)").arg(y).arg(runEnd - 1).arg(end).arg(x);
            y = runEnd;
        }
        for (int y = first; y + 2 < end; ++y)
            if (hasInk(y) && hasInk(y + 1) && hasInk(y + 2) && shown.pixel(x, y) == bare.pixel(x, y)
                && shown.pixel(x, y + 1) == bare.pixel(x, y + 1) && shown.pixel(x, y + 2) == bare.pixel(x, y + 2))
                return QStringLiteral("the page's words show through at row %1 (column %2), between rows %3 and %4")
                    .arg(y).arg(x).arg(first).arg(end);
    }
    if (*bottom < 0)
        return QStringLiteral("nothing floats over the head");
    return {};
}


// The part's ground at its left edge (column `left`) in rows
// [`from`, `to`): what the page paints there without it (`bare`: the
// page's ground, a card's fill; where a word it hides stands there, `ink`,
// there is nothing to compare), not a slab of another colour, within
// `tolerance` (by default a card's soft shadow darkens the ground a little).
// "" when it is.
inline QString groundFault(const QImage &with, const QImage &bare, int left, int from, int to, int tolerance = 12,
                           const std::function<bool(const QColor &)> &ink = {})
{
    for (int y = from; y < to; ++y) {
        const QColor ground = with.pixelColor(left + 1, y), page = bare.pixelColor(left + 1, y);
        bool word = false; // the soft edge of a stroke beside it counts as the word
        for (int x = qMax(0, left - 1); ink && x <= qMin(bare.width() - 1, left + 5); ++x)
            word = word || ink(bare.pixelColor(x, y));
        if (word)
            continue;
        if (qAbs(ground.red() - page.red()) > tolerance || qAbs(ground.green() - page.green()) > tolerance
            || qAbs(ground.blue() - page.blue()) > tolerance)
            return QStringLiteral("its ground at row %1 is %2 where the page's is %3").arg(y).arg(ground.name(), page.name());
    }
    return {};
}

// The window grabbed as it is and with `stack` hidden.
inline QPair<QImage, QImage> withAndBare(QWidget *window, QWidget *stack, const std::function<void()> &settle)
{
    const auto shot = [&] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage with = shot();
    stack->hide();
    settle();
    const QImage bare = shot();
    stack->show();
    settle();
    return {with, bare};
}

// What `stack` (floating, holding `piece`) wrongly does to `marks` (lines
// and marks of the page, in `window`): each lying wholly below the piece's
// lower edge is painted as without the stack; each the piece reaches is
// hidden whole, none of its `ink` left below that edge. A label of several
// lines (or a widget painting lines of its own alone) is taken a line at a
// time (rows of its ink parted by a bare row): one wholly below the edge is
// left painted, as is one whose letters start below it (the blank over them
// may lie above). A mark inside another that the piece reaches goes with
// it. "Painted as it is" allows the
// soft shadow of a mark hidden whole to have gone from it: nothing darker,
// none of its ink lost. Of `pictures` (among the marks) one the edge runs
// through is cut there: its rows below the edge painted as they are, none
// of it above. "" when nothing is wrong.
inline QString overlapFault(QWidget *window, QWidget *stack, QWidget *piece, const QList<QWidget *> &marks,
                            const std::function<void()> &settle, const std::function<bool(const QColor &)> &ink,
                            const QList<QWidget *> &pictures = {})
{
    const qreal dpr = window->devicePixelRatioF();
    const auto [with, bare] = withAndBare(window, stack, settle);
    const int edge = int((piece->mapTo(window, QPoint()).y() + piece->height()) * dpr);
    const auto paintedAsItIs = [&](const QRect &r) -> int {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor a = with.pixelColor(x, y), b = bare.pixelColor(x, y);
                // Ink lost: gone lighter by more than the soft shadow a mark hidden whole takes along.
                if ((ink(b) && !ink(a) && a.lightness() - b.lightness() > 32) || a.red() < b.red() - 2 || a.green() < b.green() - 2
                    || a.blue() < b.blue() - 2)
                    return y;
            }
        return -1;
    };
    const auto onWindow = [&](const QWidget *w) { return QRect(w->mapTo(window, QPoint()) * dpr, w->size() * dpr); };
    for (QWidget *mark : marks) {
        if (!mark->isVisible())
            continue;
        const QRect r = onWindow(mark);
        // A mark inside another that the piece reaches (a tile's icon) goes with that one.
        bool withOther = false;
        for (QWidget *other : marks)
            if (other != mark && other->isVisible() && other->isAncestorOf(mark))
                withOther = withOther || (onWindow(other).top() < edge && onWindow(other).bottom() >= edge);
        if (withOther)
            continue;
        const auto *label = qobject_cast<QLabel *>(mark);
        // Lines of words (a label's, or painted by a widget of its own); a
        // picture label is a mark.
        const bool lines = (label && !label->text().isEmpty()) || (dynamic_cast<const WholeRows *>(mark) && mark->findChildren<QWidget *>().isEmpty());
        const QString name = label ? QStringLiteral("\"%1\"").arg(label->text())
                             : lines ? QStringLiteral("\"%1\"").arg(mark->accessibleName())
                                     : QString::fromLatin1(mark->metaObject()->className()) + QLatin1Char(' ') + mark->objectName();
        // A mark that paints nothing over the edge (only its room stands
        // there, its glyph or fill below: none of its own painting at half
        // strength or more, nor the faint tint of a tile's face across half
        // a row) lies below it.
        const auto paintsAbove = [&] {
            QImage own(mark->size() * dpr, QImage::Format_ARGB32_Premultiplied);
            own.setDevicePixelRatio(dpr);
            own.fill(Qt::transparent);
            mark->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
            for (int y = 0; y < qMin(own.height(), edge - r.top()); ++y) {
                int tinted = 0;
                for (int x = 0; x < own.width(); ++x) {
                    if (qAlpha(own.pixel(x, y)) >= 128)
                        return true;
                    tinted += qAlpha(own.pixel(x, y)) >= 8 ? 1 : 0;
                }
                if (2 * tinted >= own.width())
                    return true;
            }
            return false;
        };
        if (pictures.contains(mark) && r.top() < edge && r.bottom() >= edge) {
            if (const int y = paintedAsItIs(QRect(QPoint(r.left(), edge), r.bottomRight())); y >= 0)
                return QStringLiteral("%1 at rows %2..%3 is not painted as it is below the edge (%4) (row %5)")
                    .arg(name).arg(r.top()).arg(r.bottom()).arg(edge).arg(y);
            const int mid = r.center().x(), beside = r.left() - 3;
            // From the stack's top: above it the page is out of sight.
            for (int y = qMax(r.top(), int(stack->mapTo(window, QPoint()).y() * dpr)); beside >= 0 && y < edge; ++y)
                if (with.pixel(mid, y) == bare.pixel(mid, y) && bare.pixel(mid, y) != bare.pixel(beside, y))
                    return QStringLiteral("%1 at rows %2..%3 shows above the edge (%4) at row %5")
                        .arg(name).arg(r.top()).arg(r.bottom()).arg(edge).arg(y);
            continue;
        }
        if (r.top() >= edge || (!lines && r.bottom() >= edge && !paintsAbove())) {
            if (const int y = paintedAsItIs(QRect(QPoint(r.left(), qMax(r.top(), edge)), r.bottomRight())); y >= 0)
                return QStringLiteral("%1 at rows %2..%3 lies below the edge (%4) and is not painted as it is (row %5)")
                    .arg(name).arg(r.top()).arg(r.bottom()).arg(edge).arg(y);
            continue;
        }
        const auto inkRow = [&](int y) {
            for (int x = r.left(); x <= r.right(); ++x)
                if (ink(bare.pixelColor(x, y)))
                    return true;
            return false;
        };
        // The line whose letters the edge runs through ends at the first two
        // bare rows under it (one may part a descender from its letter); an
        // edge in the blank over a line's letters reaches none of it.
        int reached = qMax(edge, r.top());
        if (lines && inkRow(edge - 1))
            while (reached <= r.bottom() && (inkRow(reached) || (reached < r.bottom() && inkRow(reached + 1))))
                ++reached;
        else if (!lines)
            reached = r.bottom() + 1;
        for (int y = qMax(edge, r.top()); y < reached; ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (ink(with.pixelColor(x, y)) && with.pixel(x, y) == bare.pixel(x, y))
                    return QStringLiteral("%1 is cut at the edge (%2): row %3 of it shows").arg(name).arg(edge).arg(y);
        // A mark of its own colour (a tile) cut at the edge: its lower part shows there as it is.
        const int mid = r.center().x(), beside = r.left() - 3;
        for (int y = qMax(edge, r.top()); !lines && beside >= 0 && y < r.bottom() - 2; ++y)
            if (with.pixel(mid, y) == bare.pixel(mid, y) && bare.pixel(mid, y) != bare.pixel(beside, y))
                return QStringLiteral("%1 is cut at the edge (%2): its row %3 shows").arg(name).arg(edge).arg(y);
        if (reached <= r.bottom())
            if (const int y = paintedAsItIs(QRect(QPoint(r.left(), reached), r.bottomRight())); y >= 0)
                return QStringLiteral("%1: its lines below the edge (%2), from row %3, are not painted as they are (row %4)")
                    .arg(name).arg(edge).arg(reached).arg(y);
    }
    return {};
}

// The window grabbed as it is (`with`), with `stack` hidden (`bare`), and
// with `mark` hidden too, its room kept (`without`).
struct MarkShots
{
    QImage with, bare, without;
};
inline MarkShots markShots(QWidget *window, QWidget *stack, QWidget *mark, const std::function<void()> &settle)
{
    const auto shot = [&] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    MarkShots shots;
    shots.with = shot();
    QSizePolicy kept = mark->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(kept);
    stack->hide();
    settle();
    shots.bare = shot();
    mark->hide();
    settle();
    shots.without = shot();
    mark->show();
    stack->show();
    settle();
    return shots;
}

// What `mark`, hidden whole by `stack` (holding `piece`), leaves of itself
// below the piece's edge: there, over `around` (its reach, in `window`),
// the window is to look as without the stack and without the mark, within
// `tolerance`, no lighter box of the card's bare fill nor the rest of its
// shadow; save over `others` (lines it hides too, in `window`). "" when it
// leaves nothing.
inline QString ghostFault(QWidget *window, QWidget *stack, QWidget *piece, QWidget *mark, const QRect &around,
                          const QRegion &others, const std::function<void()> &settle, int tolerance = 2)
{
    const qreal dpr = window->devicePixelRatioF();
    const MarkShots shots = markShots(window, stack, mark, settle);
    const QImage &with = shots.with, &without = shots.without;
    const int edge = int((piece->mapTo(window, QPoint()).y() + piece->height()) * dpr);
    const QRect r = QRect(around.topLeft() * dpr, around.size() * dpr) & with.rect();
    for (int y = qMax(edge, r.top()); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (others.contains(QPoint(int(x / dpr), int(y / dpr))))
                continue;
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) > tolerance || qAbs(a.green() - b.green()) > tolerance || qAbs(a.blue() - b.blue()) > tolerance)
                return QStringLiteral("a ghost of the hidden %1 stays at %2,%3 (%4 where the card without it is %5)")
                    .arg(mark->objectName().isEmpty() ? QString::fromLatin1(mark->metaObject()->className()) : mark->objectName())
                    .arg(x).arg(y).arg(a.name(), b.name());
        }
    return {};
}

// What `stack` floating over `mark` (a chip holding its words, beside the
// floating pieces or under their room) wrongly shows of it: the mark is to
// be hidden whole, the card it lies on painted there as without it (within
// `tolerance`), or left whole, painted as without the stack; never a part
// of it, nor its fill without its words. Where the stack's pieces stand
// over it, it is hidden (unless it shows through as itself): a mark cut by
// a piece's own edge is cut. "" when nothing is wrong.
inline QString wholeOrGoneFault(QWidget *window, QWidget *stack, QWidget *mark, const std::function<void()> &settle, int tolerance = 4)
{
    const qreal dpr = window->devicePixelRatioF();
    const MarkShots shots = markShots(window, stack, mark, settle);
    const QImage &with = shots.with, &bare = shots.bare, &without = shots.without;
    QRegion pieces;
    int firstPiece = stack->height();
    for (QWidget *piece : stack->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (piece->isVisible()) {
            pieces += QRect(piece->mapTo(window, QPoint()) * dpr, piece->size() * dpr);
            firstPiece = qMin(firstPiece, piece->y());
        }
    // The stack's own room above its pieces, on the page's ground alone.
    pieces += QRect(stack->mapTo(window, QPoint()) * dpr, QSize(stack->width(), firstPiece) * dpr);
    const auto near = [](const QColor &a, const QColor &b, int by) {
        return qAbs(a.red() - b.red()) <= by && qAbs(a.green() - b.green()) <= by && qAbs(a.blue() - b.blue()) <= by;
    };
    const QRect r = QRect(mark->mapTo(window, QPoint()) * dpr, mark->size() * dpr) & with.rect();
    const QString name = mark->objectName().isEmpty() ? QString::fromLatin1(mark->metaObject()->className()) : mark->objectName();
    QPoint whole(-1, -1), gone(-1, -1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor own = bare.pixelColor(x, y), card = without.pixelColor(x, y);
            // Only where the mark paints something of its own.
            if (near(own, card, 2 * tolerance))
                continue;
            const QColor shown = with.pixelColor(x, y);
            if (near(shown, own, 1))
                whole = whole.x() < 0 ? QPoint(x, y) : whole;
            else if (near(shown, card, tolerance) || pieces.contains(QPoint(x, y)))
                gone = gone.x() < 0 ? QPoint(x, y) : gone;
            else
                return QStringLiteral("%1 at %2,%3 is painted %4, neither itself (%5) nor the card without it (%6)")
                    .arg(name).arg(x).arg(y).arg(shown.name(), own.name(), card.name());
            if (whole.x() >= 0 && gone.x() >= 0)
                return QStringLiteral("%1 is cut: it shows at %2,%3 and is hidden at %4,%5")
                    .arg(name).arg(whole.x()).arg(whole.y()).arg(gone.x()).arg(gone.y());
        }
    return {};
}

// The same at one position of a scrolled page, the part standing from row
// `top` and its own pieces ending at row `parts`: besides coverFault's
// faults, no ink of the page may show between the top of `area` (the top
// of what shows) and the part, and its ground may reach no further than
// `reach` past its pieces. Pixels in `picture` are no ink: a picture may be
// cut at the part's edge.
inline QString scrolledCoverFault(const QImage &with, const QImage &bare, const QRect &area,
                                  const std::function<bool(const QColor &)> &ink, int top, int parts, int reach,
                                  const QRegion &picture = {})
{
    for (int y = area.top(); y < top; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!picture.contains(QPoint(x, y)) && ink(with.pixelColor(x, y)))
                return QStringLiteral("the page shows at row %1 above the part (from %2)").arg(y).arg(top);
    int bottom = -1;
    const QString fault = coverFault(with, bare, area, ink, &bottom, picture);
    if (!fault.isEmpty())
        return fault;
    if (bottom > parts + reach)
        return QStringLiteral("covered down to row %1, its pieces end at %2").arg(bottom).arg(parts);
    return {};
}

// A part floating over `scroll`'s page (or over a list scrolling in its
// own view under it), grabbed with and without it at
// positions from the page's top to its end, each checked as above over the
// part's width (clear of `inset` at each side) from the top of what shows
// down to `foot` above the view's end (a snack may stand there). Its pieces
// stand at one place all the while (none jumps as the page scrolls), and
// with `groundEdge` the ground it reaches down to below them is the page's
// colour beside it, and at each of `groundColumns` (window columns inside
// the cards passing under it, clear of their words) what the page paints
// there: a card's own fill and rim, not a band of the page across it.
struct ScrolledCover
{
    QWidget *window = nullptr;
    QAbstractScrollArea *scroll = nullptr;
    QWidget *part = nullptr;
    std::function<void()> settle;
    std::function<bool(const QColor &)> ink;
    QWidget *picture = nullptr;
    // Pictures drawn inside a widget (a chart's bars), in the window: cut at the part's edge too.
    std::function<QRegion()> pictures;
    int inset = 24, foot = 120, reach = 64;
    bool groundEdge = false;
    int groundTolerance = 12; // less where no card's shadow reaches the margin
    QList<int> groundColumns;
};

// The check of `piece` floating in `scroll` (or beside it, over it): of the
// piece itself, or of what holds it there.
inline ScrolledCover scrolledCoverOf(QWidget *window, QAbstractScrollArea *scroll, QWidget *piece, std::function<void()> settle,
                                     std::function<bool(const QColor &)> ink)
{
    ScrolledCover c;
    c.window = window;
    c.scroll = scroll;
    c.part = piece;
    while (c.part && c.part->parentWidget() != scroll && !(c.part->parentWidget() && c.part->parentWidget()->isAncestorOf(scroll)))
        c.part = c.part->parentWidget();
    c.settle = std::move(settle);
    c.ink = std::move(ink);
    return c;
}

inline QString scrolledCoverFaults(const ScrolledCover &c)
{
    if (!c.part)
        return QStringLiteral("nothing floats in the scroll area");
    const qreal dpr = c.window->devicePixelRatioF();
    const auto onWindow = [&](const QWidget *w) { return QRect(w->mapTo(c.window, QPoint()) * dpr, w->size() * dpr); };
    const auto shot = [&] { return c.window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QScrollBar *bar = c.scroll->verticalScrollBar();
    if (bar->maximum() <= 60)
        return QStringLiteral("the page scrolls by %1 only").arg(bar->maximum());
    QList<int> steps{0, 6, 16};
    for (int v = 30; v < bar->maximum(); v += 37)
        steps << v;
    steps << bar->maximum();
    // Where its pieces stood at the first position.
    QList<QPoint> pieces;
    const auto piecesAt = [&] {
        QList<QPoint> at;
        for (QWidget *piece : c.part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (piece->isVisible())
                at << piece->mapTo(c.window, QPoint());
        return at;
    };
    for (const int v : std::as_const(steps)) {
        bar->setValue(v);
        c.settle();
        const QString at = QStringLiteral("scrolled %1: ").arg(v);
        const QImage with = shot();
        c.part->hide();
        c.settle();
        const QImage bare = shot();
        c.part->show();
        c.settle();
        const QRect part = onWindow(c.part);
        const QRect view = onWindow(c.scroll->viewport());
        const QRect area(QPoint(part.left() + c.inset * dpr, view.top()),
                         QPoint(part.right() - c.inset * dpr, view.bottom() - c.foot * dpr));
        const int own = c.part->hasHeightForWidth() ? c.part->heightForWidth(c.part->width()) : c.part->sizeHint().height();
        const int parts = part.top() + int(own * dpr);
        QRegion pictures = c.picture ? QRegion(onWindow(c.picture)) : QRegion();
        if (c.pictures)
            for (const QRect &r : c.pictures())
                pictures += QRect(r.topLeft() * dpr, r.size() * dpr);
        QString fault = scrolledCoverFault(with, bare, area, c.ink, part.top(), parts, int(c.reach * dpr), pictures);
        if (fault.isEmpty() && c.groundEdge) {
            int bottom = parts;
            coverFault(with, bare, area, c.ink, &bottom, pictures);
            fault = groundFault(with, bare, part.left(), parts, bottom, c.groundTolerance, c.ink);
            for (const int column : c.groundColumns)
                if (fault.isEmpty())
                    if (fault = groundFault(with, bare, int(column * dpr) - 1, parts, bottom, c.groundTolerance, c.ink);
                        !fault.isEmpty())
                        fault = QStringLiteral("at column %1, %2").arg(column).arg(fault);
        }
        if (pieces.isEmpty())
            pieces = piecesAt();
        else if (piecesAt() != pieces)
            fault = QStringLiteral("its pieces moved from %1,%2 to %3,%4")
                        .arg(pieces.value(0).x()).arg(pieces.value(0).y()).arg(piecesAt().value(0).x()).arg(piecesAt().value(0).y());
        if (!fault.isEmpty())
            return at + fault;
    }
    return {};
}

// `banner` floating over what `scroll` shows, grabbed `steps` wheel steps
// down: it stands at the row it stood at the first and is painted alike
// (what passes under it never shows through nor moves it). "" when it does.
inline QString wheelStepsFault(QWidget *window, QAbstractScrollArea *scroll, QWidget *banner, const std::function<void()> &settle,
                               const QList<int> &steps = {0, 1, 3})
{
    const qreal dpr = window->devicePixelRatioF();
    QScrollBar *bar = scroll->verticalScrollBar();
    const int step = bar->singleStep() * QApplication::wheelScrollLines();
    if (bar->maximum() <= steps.last() * step)
        return QStringLiteral("it scrolls by %1 only").arg(bar->maximum());
    int top = -1;
    QImage look;
    for (const int n : steps) {
        bar->setValue(n * step);
        settle();
        const QRect at(banner->mapTo(window, QPoint()), banner->size());
        const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(at.topLeft() * dpr, at.size() * dpr));
        if (top < 0) {
            top = at.top();
            look = painted;
        } else if (at.top() != top) {
            return QStringLiteral("%1 steps down the banner stands at %2, at the first at %3").arg(n).arg(at.top()).arg(top);
        } else if (painted != look) {
            return QStringLiteral("%1 steps down the banner is painted otherwise").arg(n);
        }
    }
    return {};
}

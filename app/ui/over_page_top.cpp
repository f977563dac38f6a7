#include "ui/over_page_top.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {
class OverPageTop : public QObject
{
public:
    OverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge, bool wholeLines)
        : QObject(part), m_part(part), m_column(column), m_page(column->parentWidget()), m_edgeToEdge(edgeToEdge)
        , m_wholeLines(wholeLines)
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
        if (watched->parent() == m_part && watched != m_part) {
            if (type == QEvent::Show || type == QEvent::Hide)
                place();
            return QObject::eventFilter(watched, event);
        }
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Move
            || type == QEvent::ParentChange)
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
        if (m_scroll) {
            // Once the page's top margin has scrolled away it stands flush
            // with the top of what shows: no cut sliver of the page above it.
            const int top = m_scroll->viewport()->geometry().top();
            const int marginEnd = m_page->mapTo(m_scroll, QPoint(0, margins.top())).y();
            at.setY(qMax(top, qMin(at.y(), marginEnd)));
        }
        // At the page's top it ends on whole lines of the head under it; on
        // a scrolled page what passes under it is cut at its edge, as under
        // any bar, rather than covered down to a whole picture.
        const bool scrolled = m_scroll && m_scroll->verticalScrollBar()->value() > 0;
        if (m_wholeLines && h > 0 && !scrolled)
            h = wholeLinesBottom(QRect(at, QSize(w, h))) - at.y();
        m_part->setGeometry(QRect(at, QSize(w, h)));
        // Laid out at once: it is shown the moment the connection goes.
        if (m_part->layout())
            m_part->layout()->activate();
        m_part->raise();
        m_placing = false;
    }

    // The first row under `band` (in the part's parent) that cuts no text,
    // button or small mark of the page under it.
    int wholeLinesBottom(const QRect &band) const
    {
        QWidget *host = m_part->parentWidget();
        QWidget *root = m_scroll && m_scroll->widget() ? m_scroll->widget() : m_page;
        int bottom = band.top() + band.height();
        const auto cuts = [&bottom](int top, int end) { return top < bottom && bottom < end; };
        for (int pass = 0; pass < 32; ++pass) {
            int next = bottom;
            for (QWidget *c : root->findChildren<QWidget *>()) {
                if (!c->isVisible() || c == m_part || m_part->isAncestorOf(c))
                    continue;
                const QRect r(c->mapTo(host, QPoint()), c->size());
                if (r.right() < band.left() || r.left() > band.right() || r.top() >= bottom || r.bottom() < bottom)
                    continue;
                // Words stay whole, the lines of a paragraph together (no
                // word of it left hanging under the part); so do buttons
                // and small marks with nothing in them.
                auto *label = qobject_cast<QLabel *>(c);
                const bool words = label && !label->text().isEmpty();
                const bool leaf = c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
                // A card whose content is all covered leaves no bare strip of its frame.
                bool frameOnly = !leaf;
                for (QWidget *child : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (child->isVisible() && child->mapTo(host, QPoint()).y() + child->height() > bottom)
                        frameOnly = false;
                if ((words || frameOnly || qobject_cast<QAbstractButton *>(c) || (leaf && r.height() <= 64))
                    && cuts(r.top(), r.top() + r.height()))
                    next = qMax(next, r.top() + r.height());
            }
            if (next == bottom)
                break;
            bottom = next;
        }
        return qMin(bottom, qMax(band.top() + band.height(), host->height()));
    }

    QWidget *m_part;
    QBoxLayout *m_column;
    QWidget *m_page;
    QPointer<QScrollArea> m_scroll;
    bool m_edgeToEdge;
    bool m_wholeLines;
    bool m_placing = false;
};
} // namespace

QPoint shownTopPoint(QWidget *page, QScrollArea *scroll, QPoint inPage)
{
    if (!scroll)
        return inPage;
    return QPoint(page->mapTo(scroll, inPage).x(), scroll->viewport()->geometry().top() + inPage.y());
}

void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge, bool wholeLines)
{
    if (column->indexOf(part) >= 0)
        column->removeWidget(part);
    part->setParent(column->parentWidget());
    new OverPageTop(part, column, edgeToEdge, wholeLines);
}

OverTopStack::OverTopStack(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overTopStack"));
}

void OverTopStack::addPiece(QWidget *piece)
{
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

int OverTopStack::heightForWidth(int width) const
{
    settle(width);
    int h = 0;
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
    int y = 0;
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

void OverTopStack::paintEvent(QPaintEvent *)
{
    if (height() <= 0)
        return;
    QPainter p(this);
    if (!m_ground || !m_ground(p))
        p.fillRect(rect(), palette().color(QPalette::Window));
}

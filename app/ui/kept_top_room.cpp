#include "ui/kept_top_room.h"

#include "ui/over_page_top.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

KeptTopRoom::KeptTopRoom(QWidget *floating, QBoxLayout *column, const QList<QWidget *> &pieces)
    : QObject(floating), m_floating(floating), m_column(column)
{
    for (QWidget *piece : pieces.isEmpty() ? QList<QWidget *>{floating} : pieces) {
        m_pieces << piece;
        piece->installEventFilter(this);
    }
    if (!pieces.isEmpty())
        floating->installEventFilter(this);
    m_room = new QWidget;
    m_room->setObjectName(QStringLiteral("keptTopRoom"));
    m_room->hide();
    column->insertWidget(0, m_room);
    m_width = floating->width();
    follow(false);
}

KeptTopRoom *KeptTopRoom::under(QWidget *piece, QBoxLayout *column)
{
    QWidget *stack = dynamic_cast<OverTopStack *>(piece->parentWidget()) ? piece->parentWidget() : piece;
    return new KeptTopRoom(stack, column, {piece});
}

QScrollArea *KeptTopRoom::scrollOf() const
{
    QWidget *inside = m_column ? m_column->parentWidget() : nullptr;
    for (QWidget *w = inside; w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            if (scroll->widget() && (scroll->widget() == inside || scroll->widget()->isAncestorOf(inside)))
                return scroll;
    return nullptr;
}

void KeptTopRoom::letGo()
{
    if (!m_leftOver)
        return;
    m_lettingGo = true;
    follow(true);
    m_lettingGo = false;
}

bool KeptTopRoom::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Nothing the user aims at moves: the window takes another size, or
    // the pointer is off the page.
    if (m_leftOver && ((type == QEvent::Resize && watched == m_window.data())
                       || (type == QEvent::Leave && watched == m_followed.data()))) {
        letGo();
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::Resize && m_followed && watched == m_followed->viewport()) {
        fitGrownPage();
        toFootAfterResize();
        return QObject::eventFilter(watched, event);
    }
    bool piece = false;
    for (const QPointer<QWidget> &p : std::as_const(m_pieces))
        piece = piece || p.data() == watched;
    // Shown or hidden by the page itself, not only with it.
    if (piece && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        follow(true);
    } else if (type == QEvent::Resize && watched == m_floating.data() && m_floating->width() != m_width) {
        // At another width the pieces may take more or fewer lines. Only
        // the width: the floating part's height follows the lines under it.
        m_width = m_floating->width();
        follow(false);
        fitGrownPage();
    }
    return QObject::eventFilter(watched, event);
}

void KeptTopRoom::follow(bool keepView)
{
    QScrollArea *scroll = scrollOf();
    QWidget *page = scroll ? scroll->widget() : nullptr;
    if (!m_floating || !m_column || !m_room || !page || m_floating->width() <= 0)
        return;
    // A room kept for pieces gone waits for the window's resize (letGo),
    // not the floating part's.
    if (m_leftOver && !keepView)
        return;
    bool shows = false;
    for (const QPointer<QWidget> &piece : std::as_const(m_pieces))
        shows = shows || (piece && !piece->isHidden());
    QWidget *window = page->window();
    QWidget *column = m_column->parentWidget();
    // Only what floats over the top of what shows: room kept lower down
    // would move what lies above it.
    if (m_floating->mapTo(window, QPoint()).y() > scroll->viewport()->mapTo(window, QPoint()).y())
        return;
    // Down to the pieces' lower edge, from where the column's first part
    // stands when the page is at its top.
    int room = m_room->height();
    if (shows) {
        QWidget *floating = m_floating;
        const int own = dynamic_cast<OverTopStack *>(floating) || floating->hasHeightForWidth()
                            ? floating->heightForWidth(floating->width())
                            : floating->sizeHint().height();
        const int edge = floating->mapTo(window, QPoint()).y() + own;
        const int head = scroll->viewport()->mapTo(window, QPoint()).y()
                         + column->mapTo(page, QPoint(0, m_column->contentsMargins().top())).y();
        room = qMax(0, edge - head);
    }
    const bool wants = shows && room > 0;
    const bool kept = !m_room->isHidden();
    const int spacing = qMax(0, m_column->spacing());
    const int was = kept ? m_room->height() + spacing : 0;
    const int now = wants ? room + spacing : 0;
    QScrollBar *bar = scroll->verticalScrollBar();
    if (m_followed != scroll) {
        if (m_followed) {
            m_followed->removeEventFilter(this);
            m_followed->viewport()->removeEventFilter(this);
        }
        m_followed = scroll;
        scroll->installEventFilter(this);
        scroll->viewport()->installEventFilter(this);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_leftOver)
                follow(true);
        });
        // The area sets the range as it takes its new size, after the
        // viewport's resize is seen here.
        connect(bar, &QScrollBar::rangeChanged, this, [this] { scrollToFoot(); });
    }
    if (m_window != window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }
    const int value = bar->value();
    keepView = keepView && page->isVisible();
    // Kept only in sight under the pointer: dropped, it would pull the
    // page up under it.
    m_leftOver = !m_lettingGo && !wants && kept && keepView && value < was && scroll->underMouse();
    if (m_leftOver || (wants == kept && (!wants || m_room->height() == room)))
        return;
    const int shift = now - was;
    // A page that needed no scroll bar shows none for the room either,
    // which would narrow the page: decided before the room is laid out.
    if (keepView && shift > 0 && !m_hidBar && bar->maximum() == 0
        && scroll->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
        m_hidBar = true;
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_room->setFixedHeight(wants ? room : m_room->height());
    m_room->setVisible(wants);
    // Laid out now, so the page's new height is known before it is drawn.
    const auto layOut = [&] {
        for (QWidget *w = column; w; w = w == page ? nullptr : w->parentWidget())
            if (w->layout())
                w->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // The page first takes the height its area gives it without the room:
    // laid out at its old height, a part that stretches (a list) would take
    // the room for a moment, and one scrolled to its end lose its place.
    const auto shrinkPage = [&] {
        for (QWidget *w = column; w; w = w == page ? nullptr : w->parentWidget())
            if (w->layout())
                w->layout()->invalidate();
        int height = page->minimumHeight() > 0 ? page->minimumHeight() : page->minimumSizeHint().height();
        if (page->hasHeightForWidth())
            height = qMax(height, page->heightForWidth(page->width()));
        height = qMin(qMax(height, scroll->viewport()->height()), page->maximumHeight());
        if (scroll->widgetResizable() && height < page->height())
            page->resize(page->width(), height);
    };
    if (!wants) {
        if (m_grewPage)
            page->setMinimumHeight(m_pageMinimum);
        if (keepView)
            shrinkPage();
        // The bar is given back once the page is as short as it was: a bar
        // shown for a moment would narrow it and lay it out anew.
        if (m_hidBar) {
            layOut();
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
        m_grewPage = m_hidBar = false;
    }
    if (!keepView)
        return;
    layOut();
    // A page shorter than its window grows at its foot, so it can scroll by
    // the room.
    if (shift > 0 && bar->maximum() < value + shift) {
        if (!m_grewPage)
            m_pageMinimum = page->minimumHeight();
        m_grewPage = true;
        page->setMinimumHeight(page->height() + value + shift - bar->maximum());
        layOut();
    }
    bar->setValue(value + shift);
}

void KeptTopRoom::fitGrownPage()
{
    QWidget *page = m_followed ? m_followed->widget() : nullptr;
    if (!m_grewPage || !page || !m_room || m_room->isHidden())
        return;
    // Grown for the window it had: kept, it would stay that tall in a
    // shorter one (running past its foot) or too short to scroll by the
    // room in a taller one.
    int own = m_pageMinimum > 0 ? m_pageMinimum : page->minimumSizeHint().height();
    if (page->hasHeightForWidth())
        own = qMax(own, page->heightForWidth(page->width()));
    const int kept = m_room->height() + qMax(0, m_column->spacing());
    page->setMinimumHeight(qMax(own, m_followed->viewport()->height() + kept));
}

void KeptTopRoom::toFootAfterResize()
{
    QWidget *page = m_followed ? m_followed->widget() : nullptr;
    // Only a page whose parts stretch to its foot: scrolled up by the room,
    // their foot would lie below the window, and a wheel step would go to
    // what scrolls inside them.
    if (!m_grewPage || !page || !dynamic_cast<WindowTallColumn *>(page->layout()) || !m_room || m_room->isHidden())
        return;
    m_toFoot = true;
    // Where the range stays as it was (another width alone).
    QMetaObject::invokeMethod(this, [this] { scrollToFoot(); }, Qt::QueuedConnection);
}

void KeptTopRoom::scrollToFoot()
{
    if (!m_toFoot || !m_followed)
        return;
    m_toFoot = false;
    if (m_grewPage && m_room && !m_room->isHidden())
        m_followed->verticalScrollBar()->setValue(m_followed->verticalScrollBar()->maximum());
}

#include "navigator.h"

#include "client_parts.h"
#include "core/clock.h"
#include "core/heap_use.h"
#include "core/session_generation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPixmapCache>
#include <QStackedLayout>
#include <QVariant>

#include <utility>

namespace {
const char *kRouteProperty = "tessaRouteName";

// Qt's pixmap cache keeps the text key of each picture given to it until that
// same key is asked for again (its clear() and its own flush keep them), and
// Qt's icons and styles make their keys of a picture's or palette's serial
// number, new for every screen made: each screen opened left its keys behind
// for the rest of the session. So the cache takes pictures only while the
// first page is shown (the page shown again and again, whose keys come back);
// on the pages above it, a limit of 0 takes none.
int g_pixmapCacheLimit = 0;

void keepQtPicturesOnFirstPageOnly(bool firstPage)
{
    if (firstPage) {
        if (g_pixmapCacheLimit > 0)
            QPixmapCache::setCacheLimit(std::exchange(g_pixmapCacheLimit, 0));
    } else if (QPixmapCache::cacheLimit() > 0) {
        g_pixmapCacheLimit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(0);
    }
}

// While a navigator makes a page: the first widget made without a parent is
// the page (its QWidget part is made before anything it holds), given the
// navigator as parent as soon as it exists, before it makes its children.
class FirstParentless : public QObject
{
public:
    FirstParentless(QWidget *host, QPointer<QWidget> *hosting)
        : m_host(host)
        , m_hosting(hosting)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstParentless() override { QCoreApplication::instance()->removeEventFilter(this); }

    QWidget *caught() const { return m_caught; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Create || m_taken || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Dialogs, menus and popups made first keep their own windows.
        if (widget->parentWidget() || widget->windowType() != Qt::Window)
            return false;
        m_taken = true;
        m_caught = widget;
        *m_hosting = widget;
        widget->setParent(m_host);
        return false;
    }

private:
    QWidget *m_host;
    QPointer<QWidget> *m_hosting;
    bool m_taken = false;
    QPointer<QWidget> m_caught;
};
} // namespace

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
}

bool Navigator::hasRoute(const QString &name) const
{
    if (m_routes.contains(name))
        return true;
    const ClientParts::Parts *client = ClientParts::load();
    return client && client->hasRoute(name);
}

QWidget *Navigator::build(const QString &name) const
{
    if (const auto it = m_routes.constFind(name); it != m_routes.constEnd())
        return (*it)();
    const ClientParts::Parts *client = ClientParts::load();
    return client ? client->buildRoute(name) : nullptr;
}

QWidget *Navigator::host(const std::function<QWidget *()> &make)
{
    const QPointer<QWidget> outer = m_hosting;
    QWidget *page = nullptr;
    QPointer<QWidget> caught;
    {
        FirstParentless catcher(this, &m_hosting);
        page = make();
        caught = catcher.caught();
    }
    m_hosting = outer;
    // What the page was made from, not the page: parentless, as it was made.
    if (caught && caught != page && caught->parentWidget() == this)
        caught->setParent(nullptr);
    // A page that made itself a window is a page again, as the stack would make it.
    if (page && page->parentWidget() == this && page->isWindow())
        page->setParent(this, page->windowFlags() & ~Qt::WindowType_Mask);
    return page;
}

QWidget *Navigator::named(const QString &name)
{
    QWidget *page = host([this, &name] { return build(name); });
    if (page)
        page->setProperty(kRouteProperty, name);
    return page;
}

QString Navigator::routeNameOf(const QWidget *page)
{
    return page ? page->property(kRouteProperty).toString() : QString();
}

void Navigator::setRouteName(QWidget *page, const QString &route)
{
    if (page)
        page->setProperty(kRouteProperty, route);
}

void Navigator::showPage(QWidget *page)
{
    // The page belongs to the session it is first shown in; what it says
    // once that session has ended is not shown.
    SessionGeneration::stamp(page);
    if (m_pages.size() == 1)
        m_firstShownMs = Clock::nowMs();
    keepQtPicturesOnFirstPageOnly(m_pages.size() == 1);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    page->setFocus();
    emit topChanged(page);
}

void Navigator::discard(QWidget *page)
{
    if (!page)
        return;
    m_stack->removeWidget(page);
    page->hide();
    // Back at the first page, Qt's pixmap cache and font cache (every face
    // and size drawn since the start, with their glyphs and shaping tables:
    // Qt trims it only past megabytes) go at once, while the closed page is
    // still alive: what the first page draws again then takes the room they
    // leave, not the holes the page leaves as it goes, which the heap can
    // then give back whole. QFont::cleanup is the font cache's only way out
    // (Qt itself calls it when a thread ends).
    if (m_pages.size() == 1) {
        QPixmapCache::clear();
        keepQtPicturesOnFirstPageOnly(true);
        QFont::cleanup();
    }
    page->deleteLater();
    askSettle();
}

void Navigator::settleWhenStill()
{
    if (m_pages.size() == 1)
        askSettle();
}

void Navigator::askSettle()
{
    // Back at the first page, what the closed pages painted and showed is let
    // go of once the program is still (the first page has painted again by
    // then, so its own pictures are the newest and stay).
    if (m_settleAsked) {
        HeapUse::giveBackSoon();
        return;
    }
    m_settleAsked = true;
    HeapUse::giveBackSoon([nav = QPointer<Navigator>(this)] {
        if (!nav)
            return;
        nav->m_settleAsked = false;
        if (nav->m_pages.size() != 1)
            return;
        emit nav->settledAtFirstPage(nav->m_firstShownMs);
    });
}

void Navigator::push(QWidget *page)
{
    m_pages.append(page);
    showPage(page);
}

void Navigator::replace(QWidget *page)
{
    QPointer<QWidget> old = m_pages.isEmpty() ? nullptr : m_pages.takeLast();
    m_pages.append(page);
    showPage(page);
    discard(old);
}

void Navigator::resetTo(QWidget *page)
{
    const auto old = m_pages;
    m_pages.clear();
    m_pages.append(page);
    showPage(page);
    for (const auto &p : old)
        discard(p);
}

bool Navigator::pop()
{
    if (m_pages.size() < 2)
        return false;
    QPointer<QWidget> old = m_pages.takeLast();
    QWidget *next = m_pages.last();
    if (m_pages.size() == 1)
        m_firstShownMs = Clock::nowMs();
    m_stack->setCurrentWidget(next);
    discard(old);
    emit topChanged(next);
    return true;
}

bool Navigator::pushNamed(const QString &name)
{
    QWidget *page = named(name);
    if (page)
        push(page);
    return page;
}

bool Navigator::replaceNamed(const QString &name)
{
    QWidget *page = named(name);
    if (page)
        replace(page);
    return page;
}

bool Navigator::resetToNamed(const QString &name)
{
    QWidget *page = named(name);
    if (page)
        resetTo(page);
    return page;
}

QList<QWidget *> Navigator::pages() const
{
    QList<QWidget *> out;
    for (const auto &p : m_pages)
        if (p)
            out.append(p);
    return out;
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *nav = qobject_cast<Navigator *>(w->parentWidget()))
            return nav->m_hosting == w ? nullptr : nav;
    return nullptr;
}

QWidget *Navigator::pageOf(const QWidget *widget, Navigator **nav)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *n = qobject_cast<Navigator *>(w->parentWidget())) {
            if (n->m_hosting == w)
                return nullptr;
            *nav = n;
            return const_cast<QWidget *>(w);
        }
    }
    return nullptr;
}

bool Navigator::isCurrent(const QWidget *widget)
{
    Navigator *nav = nullptr;
    QWidget *page = pageOf(widget, &nav);
    return page && nav->top() == page;
}

bool Navigator::isShown(const QWidget *widget)
{
    return widget && (!of(widget) || isMounted(widget));
}

bool Navigator::isOnTop(const QWidget *widget)
{
    return widget && (!of(widget) || isCurrent(widget));
}

bool Navigator::isMounted(const QWidget *widget)
{
    Navigator *nav = nullptr;
    QWidget *page = pageOf(widget, &nav);
    return page && nav->m_pages.contains(page);
}

#include "moc_navigator.cpp"

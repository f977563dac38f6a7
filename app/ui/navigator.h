#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedLayout;

using RouteBuilder = std::function<QWidget *()>;

// The page stack of the application frame. Pages removed from the stack are
// deleted; a page that awaits something checks it is still current after.
// Named routes are the screen catalogue's; a navigator may be given routes of
// its own that come first (tests).
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);

    void setRoutes(QHash<QString, RouteBuilder> routes) { m_routes = std::move(routes); }
    bool hasRoute(const QString &name) const;
    // The page a route gives (the navigator's own, else the catalogue's), or null.
    QWidget *build(const QString &name) const;

    // Makes a page to be pushed, replaced or reset to next (or deleted): the
    // navigator's child from its first moment, so what its building lays out,
    // measures or shows is styled once, under its final parent. A page made
    // without a parent is styled again, whole, when the stack takes it (the
    // application has a style sheet). While it is made it counts as outside
    // any navigator, as a page made on its own does.
    QWidget *host(const std::function<QWidget *()> &make);

    void push(QWidget *page);
    void replace(QWidget *page); // the top page only
    void resetTo(QWidget *page); // the only page
    bool pop();                  // false when only one page is left
    // Named forms; false when the name has no route.
    bool pushNamed(const QString &name);
    bool replaceNamed(const QString &name);
    bool resetToNamed(const QString &name);

    QWidget *top() const { return m_pages.isEmpty() ? nullptr : m_pages.last().data(); }
    int depth() const { return int(m_pages.size()); }
    QList<QWidget *> pages() const;
    static QString routeNameOf(const QWidget *page);
    static void setRouteName(QWidget *page, const QString &route);

    // The navigator a widget lives in, if any.
    static Navigator *of(const QWidget *widget);
    // Whether the widget's page is the top page of its navigator.
    static bool isCurrent(const QWidget *widget);
    // Whether the widget's page is still on its navigator's stack.
    static bool isMounted(const QWidget *widget);
    // Whether the widget is there and shown where it lives: on its
    // navigator's stack, or, outside any navigator, at all.
    static bool isShown(const QWidget *widget);
    // Whether the widget is there and looked at: its page the top one, or,
    // outside any navigator, at all.
    static bool isOnTop(const QWidget *widget);

    // Something shown over the first page (a prompt, a dialog) has gone:
    // once the program is still, what it alone used is let go of, as after a
    // return to the first page. Nothing while a page is above the first.
    void settleWhenStill();

signals:
    void topChanged(QWidget *page);
    // Back at the first page after others closed, and still: what only the
    // closed pages used (nothing asked for since `shownSinceMs`, the
    // program's clock) may be let go of.
    void settledAtFirstPage(qint64 shownSinceMs);

private:
    static QWidget *pageOf(const QWidget *widget, Navigator **nav);
    QWidget *named(const QString &name);
    void showPage(QWidget *page);
    void discard(QWidget *page);
    void askSettle();
    QStackedLayout *m_stack = nullptr;
    QPointer<QWidget> m_hosting; // the page host() is making
    QList<QPointer<QWidget>> m_pages;
    QHash<QString, RouteBuilder> m_routes;
    bool m_settleAsked = false; // a settle waits for the program to be still
    qint64 m_firstShownMs = 0;  // when the first page last became the top
};

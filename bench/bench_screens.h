#pragma once
// What the benchmarks that open the program's screens share: a key pressed,
// the event loop run idle, what a page shows of its records, a screen picked
// from the search palette as a person picks it, a window drawn and let be.
#include "bench_walk.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "ui/cards/list_cards.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/search_palette_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

namespace BenchScreens {

using BenchWalk::runUntil;
using BenchWalk::visible;

inline void press(QWidget *to, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &down);
}

inline void idle(int ms)
{
    runUntil([] { return false; }, ms);
}

inline bool isPlaceholderRow(const QAbstractItemModel *model, int row)
{
    // A list's model says it itself: a model made on it may give the
    // placeholder's role number a meaning of its own (a record card's line keys).
    if (auto *list = qobject_cast<const ListModel *>(model))
        return list->isPlaceholder(model->index(row, 0));
    return model->index(row, 0).data(ListCards::PlaceholderRole).toBool();
}

// What the page shows of its records: "rows" once a view on show holds a
// record (not a placeholder), "empty" or "failed" for a list's empty or error
// view, else nothing yet.
inline QString recordsOn(QWidget *page, const char *record)
{
    if (record && visible(page, QString::fromLatin1(record)))
        return QStringLiteral("rows");
    for (auto *states : page->findChildren<ListStates *>()) {
        if (!states->isVisible())
            continue;
        if (!states->errorText().isEmpty())
            return QStringLiteral("failed");
        if (!states->emptyText().isEmpty())
            return QStringLiteral("empty");
    }
    // A list's own model: its cards may be drawn by a view of the page's own.
    for (auto *list : page->findChildren<ListView *>()) {
        if (!list->isVisible() || list->showsPlaceholders() || !list->model())
            continue;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (!isPlaceholderRow(list->model(), row))
                return QStringLiteral("rows");
    }
    for (auto *view : page->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model())
            continue;
        bool placeholding = false;
        for (QWidget *up = view->parentWidget(); up && up != page; up = up->parentWidget())
            if (auto *list = qobject_cast<ListView *>(up); list && list->showsPlaceholders())
                placeholding = true;
        if (placeholding)
            continue;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (!isPlaceholderRow(model, row))
                return QStringLiteral("rows");
    }
    return {};
}

// What a page that showed no records holds: its views and list states, on stderr.
inline void describe(QWidget *page)
{
    if (!page) {
        std::fprintf(stderr, "  no page opened\n");
        return;
    }
    std::fprintf(stderr, "  page %s (%s)\n", page->metaObject()->className(), qPrintable(page->objectName()));
    for (auto *states : page->findChildren<ListStates *>())
        std::fprintf(stderr, "  states %s visible %d error '%s' empty '%s'\n", qPrintable(states->objectName()), states->isVisible(),
                     qPrintable(states->errorText()), qPrintable(states->emptyText()));
    for (auto *list : page->findChildren<ListView *>())
        std::fprintf(stderr, "  list visible %d placeholders %d rows %d\n", list->isVisible(), list->showsPlaceholders(),
                     list->model() ? list->model()->rowCount() : -1);
    for (auto *view : page->findChildren<QAbstractItemView *>())
        std::fprintf(stderr, "  view %s visible %d rows %d\n", view->metaObject()->className(), view->isVisible(),
                     view->model() ? view->model()->rowCount() : -1);
}

inline SearchPaletteScreen *shownPalette(QWidget *window)
{
    for (SearchPaletteScreen *p : window->findChildren<SearchPaletteScreen *>())
        if (p->isVisible())
            return p;
    return nullptr;
}

// Picks the screen of `title` in the search palette, as a person does
// (the title typed, the arrow down to its card, Enter); false when none came.
inline bool pickFromSearch(QWidget *window, const QString &title)
{
    auto *search = visible<QAbstractButton>(window, QStringLiteral("searchButton"));
    if (!search)
        return false;
    search->click();
    SearchPaletteScreen *palette = nullptr;
    if (!runUntil([&] { return (palette = shownPalette(window)) != nullptr; }, 10000))
        return false;
    palette->searchField()->setText(title);
    for (int i = 0; i < 30; ++i) {
        press(palette->searchField(), Qt::Key_Down);
        for (SearchResultCard *card : palette->findChildren<SearchResultCard *>())
            if (card->isHighlighted() && card->title() == title) {
                press(palette->searchField(), Qt::Key_Return);
                return true;
            }
    }
    return false;
}

// Drawn as a person sees it, then still again, the pictures a paint keeps
// for a moment gone.
inline void drawnAndStill(QWidget &window)
{
    BenchWalk::drawnAgain(window);
    runUntil([] { return false; }, 1200);
}

// Back at the first page as a person leaves a screen: a dialog it opened
// closed with Escape, then every page above the first. This walk runs
// outside the program's own event loop, whose return is where pages left
// with deleteLater go: they go here, as there.
inline void leaveToFirstPage(Navigator *nav)
{
    for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) {
        press(QApplication::activeModalWidget(), Qt::Key_Escape);
        idle(300);
    }
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    while (nav->depth() > 1 && nav->pop())
        idle(50);
    runUntil([&] { return nav->depth() == 1; }, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// When a dashboard's month overview and every card were first seen on show,
// from `clock`'s start (-1: not yet).
struct DashboardSeen
{
    qint64 overview = -1;
    qint64 cards = -1;
    // Looks at the window now; whether both have been seen.
    bool look(QWidget &window, const QElapsedTimer &clock)
    {
        auto *dashboard = window.findChild<DashboardScreen *>();
        if (!dashboard || !dashboard->isVisible())
            return false;
        if (overview < 0 && !dashboard->isOverviewLoading() && dashboard->stage() == DashboardScreen::Stage::Ready)
            overview = clock.elapsed();
        if (cards < 0 && dashboard->everyCardFetched())
            cards = clock.elapsed();
        return overview >= 0 && cards >= 0;
    }
};

} // namespace BenchScreens

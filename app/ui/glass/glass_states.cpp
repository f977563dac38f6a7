/*
 * Assembles two centred cards, one for a state such as an empty list and one for loading. Both
 * work the same way: a transparent content column is filled from Params, wrapped in a GlassCard
 * and centred by stretches. The state view puts its card in a scroll area, while the loading view
 * hands its finished body to the GlassScaffold base. Everything is built once in the constructors.
 */
#include "glass_states.h"
#include "ui/tokens.h"

#include "glass_card.h"
#include "glass_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QScrollArea *transparentScrollArea()
{
    auto *scroll = new QScrollArea;
    // The page grows to fill the viewport, which gives its stretches room to centre the card; a
    // taller page scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

GlassStateView::GlassStateView(const Params &params, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("glassStateView"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = transparentScrollArea();
    outer->addWidget(scroll);

    auto *page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(24, 24, 24, 24);
    pageColumn->addStretch(1);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlassIconBadge({.icon = params.icon, .colors = params.colors, .size = 68, .iconSize = 32, .circle = true}),
                      0, Qt::AlignHCenter);
    column->addSpacing(18);
    auto *title = Glass::label(params.title, 16.5, QFont::Bold, Glass::ink, Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("glassStateTitle"));
    column->addWidget(title);
    // Without a message its gap is left out as well, so the actions follow the title directly.
    if (params.message) {
        column->addSpacing(6);
        auto *message = Glass::label(*params.message, 14, QFont::Normal, Glass::withAlpha(Glass::slate, 0.6), Qt::AlignCenter, true);
        message->setObjectName(QStringLiteral("glassStateMessage"));
        column->addWidget(message);
    }
    if (!params.actions.isEmpty()) {
        column->addSpacing(20);
        for (int i = 0; i < params.actions.size(); ++i) {
            // Gaps go only between actions: three actions get 20 above the first and 10 twice.
            if (i > 0)
                column->addSpacing(10);
            // Centred, unless it is made to take the card's width; words
            // that wrap take it too, else they get the height of one line.
            QWidget *action = params.actions[i];
            const auto *words = qobject_cast<QLabel *>(action);
            // The pointer is used unchecked, so actions must hold no null. Expanding and
            // MinimumExpanding carry ExpandFlag; Preferred does not, so such a button stays
            // centred at its own width.
            const bool wide = (action->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) || (words && words->wordWrap());
            // An empty alignment lets the widget fill the column. Adding it also makes content its
            // parent, so the view then owns the caller's action.
            column->addWidget(action, 0, wide ? Qt::Alignment() : Qt::AlignHCenter);
        }
    }
    m_card = new GlassCard({.child = content, .padding = QMargins(24, 28, 24, 24), .radius = 24, .blur = 16, .fullWidth = true});
    // In a 600 pixel viewport the page margins leave 552: the card stops at 380 and the sides
    // share 172. In a narrow one the 1000 to 1 stretch gives the card nearly all the width.
    m_card->setMaximumWidth(380);
    // Centred, as wide as it may be up to 380: the card takes the room, the sides the rest.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_card, 1000);
    row->addStretch(1);
    pageColumn->addLayout(row);
    pageColumn->addStretch(1);
    scroll->setWidget(page);
    // Must follow setWidget, which turns on the page's background filling; makeClear turns it off
    // again, and can reach the page only once it is set.
    Glass::makeClear(scroll);
}

namespace {

// A free function because its result is an argument to the base constructor, which runs before the
// view's own members exist.
QWidget *loadingBody(const GlassLoadingView::Params &params)
{
    auto *body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(24, 24, 24, 24);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlassIconBadge({.icon = params.icon, .colors = params.colors, .size = 80, .iconSize = 40, .circle = false}),
                      0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(Glass::label(QStringLiteral("tessarivolund"), 24, QFont::ExtraBold, Glass::ink, Qt::AlignCenter));
    column->addSpacing(8);
    auto *title = Glass::label(params.title, 16, QFont::Normal, Glass::withAlpha(Glass::slate, 0.7), Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("glassLoadingTitle"));
    column->addWidget(title);
    column->addSpacing(26);
    // last() needs a non-empty list, hence the accent. With a single colour the spinner uses it
    // while the badge falls back to its default pair.
    const QColor spin = params.colors.isEmpty() ? Glass::accent : params.colors.last();
    // The spinner needs no starting: its timer runs from its show event to its hide event.
    column->addWidget(new GlassSpinner(36, 3, spin), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(Glass::label(QStringLiteral("Loading..."), 14, QFont::Normal, Glass::withAlpha(Glass::slate, 0.55), Qt::AlignCenter));

    auto *card = new GlassCard({.child = content, .padding = QMargins(40, 32, 40, 28), .radius = 24, .blur = 16, .fullWidth = false});
    card->setObjectName(QStringLiteral("glassLoadingCard"));
    outer->addStretch(1);
    // The alignment keeps the card at its hinted size instead of stretching it across the page.
    outer->addWidget(card, 0, Qt::AlignCenter);
    outer->addStretch(1);
    return body;
}

} // namespace

GlassLoadingView::GlassLoadingView(const Params &params, QWidget *parent)
    : GlassScaffold(nullptr, loadingBody(params), {Tokens::Dashboard::teal, Tokens::Dashboard::mint, Tokens::Dashboard::violet},
                    parent)
{
    setObjectName(QStringLiteral("glassLoadingView"));
}

#include "moc_glass_states.cpp"

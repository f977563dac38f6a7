/*
 * Stacks three views in one place: the list itself, an empty view and a failure view, of which one
 * shows at a time. The constructor builds the last two once from `ListTexts` through `stateView`;
 * afterwards `showContent`, `showEmpty` and `showError` set words and visibility and switch the
 * page. The buttons load and clear nothing themselves: their clicks go out as signals, and the
 * list's owner acts and calls back with the next state. `showEmpty` reads the hints afresh at each
 * call, so those changed in between take effect there.
 */
#include "ui/lists/list_states.h"

#include "ui/glass/glass_card.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QLabel>
#include <QPainter>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A big icon (none for 0) over a line of text and one button; on a glass
// card where asked. `column` gives the layout the items stand in.
// The icon in its colour on a circle of that colour at 10 %.
void paintTinted(QLabel *mark, char16_t icon, const QColor &color)
{
    QColor pale = color;
    pale.setAlphaF(0.10);
    mark->setPixmap(Icons::onDisc(MaterialIcon(icon), color, 44, pale, 88, mark->devicePixelRatioF()));
    mark->setProperty("tint", color);
}

// Builds one view and hands its parts back through the out pointers, so the caller can restyle
// them. The icon's look is picked in the order tint, disc, quiet; an icon of 0 gives none. `text`
// and `button` are written without a check and must not be null, while `column` and `tinted` may
// be.
QWidget *stateView(QWidget *parent, char16_t icon, QLabel **text, QPushButton **button, const QString &buttonText,
                   QVBoxLayout **column = nullptr, bool glass = false, const QColor &disc = {}, const QColor &tint = {},
                   QLabel **tinted = nullptr, bool white = false, bool whiteCentred = false, qreal quietSize = 64,
                   qreal outline = 0, const QColor &quietColor = {})
{
    // The white card is the same `GlassCard` with other parameters, so white alone is enough to
    // get a card.
    glass = glass || white;
    auto *view = new QWidget(parent);
    auto *v = new QVBoxLayout(view);
    if (!white || whiteCentred)
        v->addStretch(1); // a white card stands at the top, under what is above it, unless centred
    QWidget *holder = view;
    QVBoxLayout *items = v;
    if (glass) {
        // Made without a parent: it goes to the card below as its child, and the icon, words and
        // button are created inside it.
        holder = new QWidget;
        items = new QVBoxLayout(holder);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(12);
    }
    if (icon && tint.isValid()) {
        auto *mark = new QLabel(holder);
        mark->setObjectName(QStringLiteral("stateMark"));
        mark->setFixedSize(88, 88);
        paintTinted(mark, icon, tint);
        items->addWidget(mark, 0, Qt::AlignHCenter);
        // Set for the tinted look alone. `showEmpty` tells the looks apart by this, as
        // `m_emptyMark` stays null for the others.
        if (tinted)
            *tinted = mark;
    } else if (icon && disc.isValid()) {
        auto *mark = new QLabel(holder);
        mark->setObjectName(QStringLiteral("emptyDisc"));
        mark->setFixedSize(100, 100);
        mark->setProperty("disc", disc);
        const QPixmap round = Icons::onDisc(MaterialIcon(icon), Qt::white, 56, disc, 100, holder->devicePixelRatioF());
        mark->setPixmap(round);
        items->addWidget(mark, 0, Qt::AlignHCenter);
    } else if (icon) {
        auto *quiet = new GlassIconLabel(MaterialIcon(icon), quietColor.isValid() ? quietColor : Tokens::Forms::quietIcon, quietSize, holder);
        // `showEmpty` finds the quiet icon again by this name, so the two must change together.
        quiet->setObjectName(QStringLiteral("stateIcon"));
        quiet->setOutline(outline);
        items->addWidget(quiet, 0, Qt::AlignHCenter);
    }
    *text = new Glass::WrapLabel({}, holder);
    (*text)->setAlignment(Qt::AlignCenter);
    if (tint.isValid())
        Theme::setText(*text, Tokens::Type::titleSmall, Tokens::Forms::ink);
    else
        Theme::setText(*text, Tokens::Forms::message, Tokens::Forms::icon);
    *button = new QPushButton(buttonText, holder);
    (*button)->setProperty("kind", "primary");
    (*button)->setCursor(Qt::PointingHandCursor);
    items->addWidget(*text);
    items->addWidget(*button, 0, Qt::AlignHCenter);
    if (glass) {
        GlassCard::Params params;
        params.child = holder;
        params.padding = white ? QMargins(30, 30, 30, 30) : QMargins(24, 24, 24, 24);
        params.radius = white ? 10 : 24;
        // Across the list's place, as the glass cards above it are.
        params.fullWidth = true;
        if (white) {
            params.colors = {Qt::white, Qt::white};
            params.border = Tokens::divider;
            params.blur = 0;
        }
        auto *card = new GlassCard(params, view);
        card->setObjectName(QStringLiteral("emptyCard"));
        if (white)
            v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(card);
    }
    // The stretches above and below part the spare height. With 300 pixels to spare, a usual view
    // gets 100 above and 200 below and so sits a little high; a centred white card gets 150 and
    // 150; any other white card gets all 300 below.
    v->addStretch(whiteCentred ? 1 : 2);
    // On a card this is the layout inside it, so what the caller inserts later lands on the card
    // too and not under it.
    if (column)
        *column = items;
    return view;
}

} // namespace

ListStates::ListStates(QWidget *content, ListTexts texts, QWidget *parent)
    : QStackedWidget(parent), m_texts(std::move(texts)), m_content(content)
{
    addWidget(content);
    QVBoxLayout *emptyColumn = nullptr;
    // An outlined icon gets a line a twelfth of its size, about 5.3 for the usual 64; otherwise 0
    // is passed.
    m_empty = stateView(this, m_texts.emptyIcon, &m_emptyText, &m_clear, m_texts.clearSearch, &emptyColumn,
                        m_texts.emptyOnGlass, m_texts.emptyDisc, m_texts.emptyTint, &m_emptyMark, m_texts.emptyOnWhite,
                        false, m_texts.emptyIconSize, m_texts.emptyIconOutlined ? m_texts.emptyIconSize / 12 : 0,
                        m_texts.emptyIconColor);
    // Has to follow `stateView`, which sets a white view's margins to 0.
    if (m_texts.emptyOnWhite)
        m_empty->layout()->setContentsMargins(m_texts.emptyMargins);
    if (m_texts.emptyTitle)
        Theme::setText(m_emptyText, *m_texts.emptyTitle, m_texts.emptyTitleInk.isValid() ? m_texts.emptyTitleInk : Tokens::Forms::ink);
    if (m_texts.emptyButtons.isValid()) {
        Theme::setStyleRole(m_clear, QStringLiteral("promptFilled"));
        m_clear->setMinimumHeight(40);
        Theme::setRoleColors(m_clear, m_texts.emptyButtons, m_texts.emptyButtons.darker(115));
    }
    m_emptyText->setObjectName(m_texts.emptyName);
    m_clear->setObjectName(m_texts.clearName);
    // Comes after the `emptyButtons` step, so where both colours are given the button's role is
    // last set to plain words.
    if (m_texts.clearAsText.isValid()) {
        Theme::setStyleRole(m_clear, QStringLiteral("promptText"));
        Theme::setRoleColors(m_clear, Qt::transparent, Tokens::alpha(m_texts.clearAsText, 24), {}, m_texts.clearAsText);
    }
    if (m_texts.clearIcon)
        m_clear->setIcon(Icons::icon(MaterialIcon(m_texts.clearIcon),
                                     m_texts.clearAsText.isValid() ? m_texts.clearAsText : QColor(Qt::white), 18));
    connect(m_clear, &QPushButton::clicked, this, &ListStates::clearRequested);
    // What a list with nothing at all, or with nothing left, says further.
    if (!m_texts.emptyHint.isEmpty() || !m_texts.noMatchHint.isEmpty() || !m_texts.emptyHints.isEmpty()) {
        // The label is made only here. Hints given later by `setEmptyHint` or `setHints` therefore
        // show only if one of these three texts was set at the start.
        m_emptyHint = new Glass::WrapLabel(m_texts.emptyHint);
        m_emptyHint->setObjectName(QStringLiteral("emptyHint"));
        m_emptyHint->setAlignment(Qt::AlignCenter);
        Theme::setText(m_emptyHint, Tokens::Type::bodySmall, Tokens::Forms::icon);
        const int clearAt = emptyColumn->indexOf(m_clear);
        // Places are looked up, not counted, because a view without a card begins its column with
        // a stretch. Usually the order becomes words, hint, clear button; with `hintsLast` it is
        // words, clear button, hint.
        emptyColumn->insertWidget(m_texts.hintsLast && clearAt >= 0 ? clearAt + 1 : emptyColumn->indexOf(m_emptyText) + 1, m_emptyHint);
    }
    if (!m_texts.emptyAction.isEmpty()) {
        m_action = new QPushButton(m_texts.emptyAction, m_empty);
        m_action->setObjectName(m_texts.emptyActionName);
        m_action->setProperty("kind", "primary");
        if (m_texts.emptyActionFill.isValid()) {
            Theme::setStyleRole(m_action, QStringLiteral("promptFilled"));
            m_action->setMinimumHeight(40);
            Theme::setRoleColors(m_action, m_texts.emptyActionFill, m_texts.emptyActionFill.darker(115));
        }
        m_action->setCursor(Qt::PointingHandCursor);
        // Goes right after the clear button, so a hint put last stays last. The retry button below
        // is inserted at the same spot and pushes this one down: clear, retry, action, hint.
        // Inserting also moves the button from `m_empty` to the widget that holds the column.
        emptyColumn->insertWidget(emptyColumn->indexOf(m_clear) + 1, m_action, 0, Qt::AlignHCenter);
        connect(m_action, &QPushButton::clicked, this, &ListStates::actionRequested);
    }
    if (!m_texts.emptyRetry.isEmpty()) {
        m_emptyRetry = new QPushButton(m_texts.emptyRetry, m_empty);
        m_emptyRetry->setObjectName(m_texts.emptyRetryName);
        m_emptyRetry->setProperty("kind", "primary");
        m_emptyRetry->setCursor(Qt::PointingHandCursor);
        // Under the text, where the clear button would be.
        emptyColumn->insertWidget(emptyColumn->indexOf(m_clear) + 1, m_emptyRetry, 0, Qt::AlignHCenter);
        connect(m_emptyRetry, &QPushButton::clicked, this, &ListStates::retryRequested);
    }
    QVBoxLayout *failedColumn = nullptr;
    // No pointer to the icon is kept, as the failure's icon does not change after this.
    // `errorOnWhite` is passed twice: once for the card and once to centre it.
    m_failed = stateView(this, m_texts.errorIcon, &m_failedText, &m_retry, m_texts.retry, &failedColumn, false, {},
                         m_texts.errorTint, nullptr, m_texts.errorOnWhite, m_texts.errorOnWhite, 64, 0, m_texts.errorIconColor);
    m_retry->setObjectName(m_texts.retryName);
    if (m_texts.errorTint.isValid()) // under the bold title, the failure's words are the quieter line
        Theme::setText(m_failedText, Tokens::Forms::message, Tokens::Forms::icon);
    if (m_texts.retryFill.isValid()) {
        Theme::setStyleRole(m_retry, QStringLiteral("promptFilled"));
        Theme::setRoleColors(m_retry, m_texts.retryFill, m_texts.retryFill.lighter(140));
        m_retry->setMinimumHeight(40);
        m_retry->setIcon(Icons::icon(Icons::refresh, Qt::white, 18));
    }
    if (!m_texts.errorTitle.isEmpty()) {
        auto *title = new Glass::WrapLabel(m_texts.errorTitle, m_failed);
        title->setObjectName(QStringLiteral("errorTitle"));
        title->setAlignment(Qt::AlignCenter);
        Theme::setText(title, Tokens::Type::titleSmall, Tokens::Forms::ink);
        // Inserting at the index of the failure's words puts the heading directly above them.
        failedColumn->insertWidget(failedColumn->indexOf(m_failedText), title);
    }
    connect(m_retry, &QPushButton::clicked, this, &ListStates::retryRequested);
    addWidget(m_empty);
    addWidget(m_failed);
    setCurrentWidget(content);
}

void ListStates::showContent()
{
    setCurrentWidget(m_content);
}

// No search and no filter means the list holds nothing at all. That shows the empty words, the
// action and the retry button. A search for "abc" shows the no-match words and the clear button,
// without retry. A filter alone shows the no-match words and retry, and the clear button only with
// `clearWhenFiltered`.
void ListStates::showEmpty(const QString &search, bool filtered)
{
    const bool nothing = search.isEmpty() && !filtered;
    if (m_emptyHint) {
        m_emptyHint->setText(nothing ? m_texts.emptyHint : m_texts.noMatchHint);
        // An empty hint is hidden so that it takes no room or spacing in the column.
        m_emptyHint->setVisible(!m_emptyHint->text().isEmpty());
    }
    if (m_action)
        m_action->setVisible(nothing);
    if (m_emptyMark) {
        const bool own = !nothing && m_texts.noMatchIcon;
        // Painted on each call, in both directions, so an earlier no-match icon gives way to the
        // empty one again. `noMatchTint` counts only together with a `noMatchIcon`; without one
        // the icon and colour of the empty view stay.
        paintTinted(m_emptyMark, own ? m_texts.noMatchIcon : m_texts.emptyIcon,
                    own && m_texts.noMatchTint.isValid() ? m_texts.noMatchTint : m_texts.emptyTint);
    } else if (m_texts.noMatchIcon) {
        // The quiet mark takes the no-match view's own icon too.
        if (auto *quiet = m_empty->findChild<GlassIconLabel *>(QStringLiteral("stateIcon")))
            quiet->setIcon(MaterialIcon(nothing ? m_texts.emptyIcon : m_texts.noMatchIcon));
    }
    if (nothing) {
        m_emptyText->setText(m_texts.empty);
        m_clear->hide();
        if (m_emptyRetry)
            m_emptyRetry->show();
    } else {
        const QString &noMatch = m_texts.noMatch.isEmpty() ? m_texts.empty : m_texts.noMatch;
        // `arg` is called only where there is a %1 to fill, since Qt warns about a missing place
        // marker. "Nothing for %1" with the search "abc" reads "Nothing for abc".
        m_emptyText->setText(noMatch.contains(QLatin1String("%1")) ? noMatch.arg(search) : noMatch);
        // An empty `clearSearch` text means no such button, whatever was searched or filtered.
        m_clear->setVisible((!search.isEmpty() || (filtered && m_texts.clearWhenFiltered)) && !m_texts.clearSearch.isEmpty());
        if (m_emptyRetry)
            m_emptyRetry->setVisible(search.isEmpty());
    }
    setCurrentWidget(m_empty);
}

void ListStates::showError(const QString &message)
{
    // With an `errorLine` set, `message` is not shown here, and `errorText` returns that line
    // instead.
    m_failedText->setText(m_texts.errorLine.isEmpty() ? message : m_texts.errorLine);
    setCurrentWidget(m_failed);
}

void ListStates::replaceRetry(QWidget *own)
{
    // The button's parent is the view or, on a card, the widget inside it; its layout is the
    // column the button stands in either way.
    auto *column = qobject_cast<QBoxLayout *>(m_retry->parentWidget()->layout());
    if (!column)
        return;
    // The new button takes the place just before the old one and becomes a child of the same
    // widget. Its clicks are not connected to `retryRequested` here, so the caller has to do that.
    // The old button is hidden but not deleted, so `retryButton` still returns it.
    column->insertWidget(column->indexOf(m_retry), own, 0, Qt::AlignHCenter);
    m_retry->hide();
}

void ListStates::setEmptyRetryWidth(int width)
{
    if (!m_emptyRetry)
        return;
    QLayout *column = m_emptyRetry->parentWidget()->layout();
    // A width of 200 sets both limits to 200 and so fixes the button. For 0 or less the limits
    // open up again, and clearing the alignment below lets the button fill the column, which a
    // centred one would not do.
    m_emptyRetry->setMinimumWidth(qMax(0, width));
    m_emptyRetry->setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX);
    if (column)
        column->setAlignment(m_emptyRetry, width > 0 ? Qt::AlignHCenter : Qt::Alignment());
}

void ListStates::setEmptyHint(const QString &hint)
{
    // Only stored: an empty view already on show keeps its line until the next `showEmpty`.
    m_texts.emptyHint = hint;
}

void ListStates::setHints(const QString &empty, const QString &noMatch)
{
    m_texts.emptyHint = empty;
    m_texts.noMatchHint = noMatch;
}

bool ListStates::showsContent() const
{
    return currentWidget() == m_content;
}

QString ListStates::emptyText() const
{
    return currentWidget() == m_empty ? m_emptyText->text() : QString();
}

QString ListStates::errorText() const
{
    return currentWidget() == m_failed ? m_failedText->text() : QString();
}

void ListStates::setLeastHeight(int height)
{
    m_leastHeight = height;
    // Makes the surrounding layout ask for `minimumSizeHint` again; without it the new height
    // would wait for some other change.
    updateGeometry();
}

QSize ListStates::minimumSizeHint() const
{
    QSize hint = QStackedWidget::minimumSizeHint();
    // The larger of the two wins: with a least height of 300, views needing 180 give 300 and views
    // needing 900 give 900.
    hint.setHeight(qMax(hint.height(), m_leastHeight));
    return hint;
}

#include "moc_list_states.cpp"

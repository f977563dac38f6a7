#include "snack_bar.h"
#include "ui/colour_marks.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "core/session_generation.h"
#include "services/auth_service.h"
#include "ui/connection_watch.h"
#include "connectivity.h"
#include "core/app_services.h"
#include "ui/navigator.h"
#include "ui/visibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QPointer>
#include <QQueue>
#include <QTextLayout>
#include <optional>

namespace {

constexpr int kIconSide = 20;
constexpr int kBarPadding = 12; // above and below the words

// A bar's width in `window`: the window's less its margins, at most the style's.
int barWidth(const QWidget *window, const SnackBar::Style &style)
{
    return qMax(qMin(window->width() - 2 * style.margin, style.maxWidth), 120);
}

// A page may keep its bars to a width of its own on a wide window (its "snackWideWidth").
SnackBar::Style widened(const QWidget *context, SnackBar::Style style)
{
    for (const QObject *o = context; o; o = o->parent())
        if (const QVariant wide = o->property("snackWideWidth"); wide.isValid()) {
            if (context->window()->width() >= SnackBar::kWideWindow)
                style.maxWidth = wide.toInt();
            break;
        }
    return style;
}

// The room kept on the page on show, if it keeps one.
const QWidget *keptRoomOf(const QWidget *window)
{
    for (const QWidget *room : window->findChildren<QWidget *>(QStringLiteral("snackRoom")))
        if (room->isVisible() && room->window() == window)
            return room;
    return nullptr;
}

class SnackBarWidget : public QLabel
{
public:
    SnackBarWidget(const QString &text, const SnackBar::Style &style, QWidget *parent)
        : QLabel(text, parent)
        , m_style(style)
    {
        setObjectName(QStringLiteral("snackBar"));
        // Whole for a screen reader, also when the words shown are cut.
        setAccessibleName(text);
        setTextFormat(Qt::PlainText); // messages often carry a server's words: never markup
        setWordWrap(true);
        Theme::setText(this, Tokens::Type::bodySmall, Qt::white);
        int right = 18;
        if (!style.action.isEmpty()) {
            m_action = new QPushButton(style.action, this);
            m_action->setObjectName(QStringLiteral("snackBarAction"));
            m_action->setCursor(Qt::PointingHandCursor);
            m_action->setFlat(true);
            QPalette colours = m_action->palette();
            colours.setColor(QPalette::ButtonText, Qt::white);
            m_action->setPalette(colours);
            QFont bold = m_action->font();
            bold.setBold(true);
            m_action->setFont(bold);
            // Sized by its words: the application's button rules would widen it.
            m_action->setFixedSize(QFontMetrics(bold).horizontalAdvance(style.action) + 20, 28);
            right += m_action->width() + 8;
        } else {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        m_margins = QMargins(style.icon ? 18 + kIconSide + 10 : 18, kBarPadding, right, kBarPadding);
        setContentsMargins(m_margins);
    }

    QPushButton *action() const { return m_action; }

    // As tall as its words at its width. Not the label's size hint: that
    // keeps the width it was first taken at, so a window narrowed since
    // would have two lines drawn in a bar one line high.
    void fitHeight() { resize(width(), heightForWidth(width())); }

    // A word wider than the bar (a saved file's path) broken where it must
    // be: the bar's own wrap keeps to whole words and would run it out of
    // sight past the bar's edge. Breaks between words stay where they were.
    void breakLongWords()
    {
        const int width = qMax(1, contentsRect().width());
        QString laid = text();
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        const auto lineStarts = [&](QTextOption::WrapMode mode, bool *tooWide) {
            QTextLayout layout(laid, font());
            QTextOption option;
            option.setWrapMode(mode);
            layout.setTextOption(option);
            QList<int> starts;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                starts << line.textStart();
                if (tooWide && line.naturalTextWidth() > width + 0.5)
                    *tooWide = true;
            }
            layout.endLayout();
            return starts;
        };
        bool tooWide = false;
        lineStarts(QTextOption::WordWrap, &tooWide);
        if (!tooWide)
            return;
        QString broken = text();
        const QList<int> starts = lineStarts(QTextOption::WrapAtWordBoundaryOrAnywhere, nullptr);
        for (auto at = starts.crbegin(); at != starts.crend(); ++at)
            if (*at > 0 && !broken.at(*at - 1).isSpace())
                broken.insert(*at, QChar(0x200B));
        setText(broken);
    }

    // The words cut to `lines` lines at the bar's width, the last one ending
    // in an ellipsis.
    void cutTo(int lines)
    {
        const int width = qMax(1, contentsRect().width());
        QTextLayout layout(text(), font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        int kept = 0;
        int lastStart = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (++kept == lines)
                lastStart = line.textStart();
        }
        layout.endLayout();
        if (kept <= lines)
            return;
        QString rest = text().mid(lastStart);
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        setText(text().left(lastStart) + fontMetrics().elidedText(rest, Qt::ElideRight, width));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = m_style.color;
        c.setAlphaF(m_style.opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(rect(), m_style.radius, m_style.radius);
        if (m_style.icon)
            p.drawPixmap(18, (height() - kIconSide) / 2,
                         Icons::pixmap(MaterialIcon(m_style.icon), Qt::white, kIconSide, devicePixelRatioF()));
        ColourMarks::paintGround(p, this);
        p.end();
        QLabel::paintEvent(event);
    }

    bool event(QEvent *event) override
    {
        const bool handled = QLabel::event(event);
        // A style polish may reset the margins; the mark and the action need them.
        if ((event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) && contentsMargins() != m_margins)
            setContentsMargins(m_margins);
        return handled;
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        if (m_action)
            m_action->move(width() - m_action->width() - 10, (height() - m_action->height()) / 2);
    }

private:
    SnackBar::Style m_style;
    QPushButton *m_action = nullptr;
    QMargins m_margins;
};

// One per window: the bar on show and the ones waiting.
class SnackHost : public QObject
{
public:
    explicit SnackHost(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("snackHost"));
        window->installEventFilter(this);
        // Messages end with their session: a logout or a lost session takes
        // the one on show and those waiting, so none reaches the next account.
        connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, &SnackHost::clear);
        // Back online: what says the connection is lost no longer holds.
        connect(&AppServices::connectivity(), &Connectivity::changed, this, [this](const QList<NetworkKind> &kinds) {
            if (ConnectionWatch::onlineIn(kinds))
                dropConnection([](const Waiting &w) { return w.style.connection == SnackBar::Style::Connection::Lost; });
        });
    }

    void clear()
    {
        m_waiting.clear();
        if (!m_current)
            return;
        m_current->deleteLater();
        m_current = nullptr;
        qApp->removeEventFilter(this);
    }

    void enqueue(const QString &text, const SnackBar::Style &style, QWidget *origin)
    {
        using Connection = SnackBar::Style::Connection;
        bool replaces = style.replacesShown || m_currentPersistent;
        if (style.connection != Connection::None) {
            watchTop(origin);
            // The other state's words no longer hold: those waiting go, the one on show at once.
            const auto other = [&style](const Waiting &w) {
                return w.style.connection != Connection::None && w.style.connection != style.connection;
            };
            m_waiting.removeIf(other);
            replaces = replaces || (m_current && other(m_currentItem));
        }
        // A bar that waits for its action gives way to the next message.
        if (replaces && m_current) {
            takeDown();
            m_waiting.prepend({text, style, origin});
            next();
            return;
        }
        m_waiting.enqueue({text, style, origin});
        if (!m_current)
            next();
    }

    void withdraw(const QString &text)
    {
        m_waiting.removeIf([&text](const Waiting &w) { return w.text == text; });
        if (!m_current || m_currentItem.text != text)
            return;
        hideCurrent();
    }

    QString currentText() const { return m_current ? m_currentItem.text : QString(); }
    QStringList shownTexts() const { return m_shown; }
    QStringList waitingTexts() const
    {
        QStringList out;
        for (const Waiting &w : m_waiting)
            out << w.text;
        return out;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            place();
        // A widget of the window shown, hidden or raised while a bar is on
        // show (a page pushed, an overlay opened over everything): the bar
        // stays on top and clear of the buttons that show now.
        const QEvent::Type type = event->type();
        if (m_current && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ZOrderChange)
            && watched->isWidgetType() && watched != m_current.data()) {
            const auto *widget = static_cast<QWidget *>(watched);
            if (widget->window() == m_window && !widget->isWindow()) {
                m_current->raise();
                placeLater();
            }
        }
        // A page scrolled under the bar (a form bringing its note into view
        // after the message came) brings its buttons with it: kept clear.
        if (m_current && type == QEvent::Move && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            const QWidget *viewport = widget->parentWidget();
            if (widget->window() == m_window && viewport && qobject_cast<QAbstractScrollArea *>(viewport->parentWidget())
                && static_cast<QAbstractScrollArea *>(viewport->parentWidget())->viewport() == viewport)
                placeLater();
        }
        return false;
    }

private:
    struct Waiting
    {
        QString text;
        SnackBar::Style style;
        QPointer<QWidget> origin;
    };

    // A message of the connection holds while its page is on top.
    static bool covered(const Waiting &w)
    {
        return w.style.connection != SnackBar::Style::Connection::None && !Navigator::isOnTop(w.origin);
    }

    // The bar on show leaves the window at once, not only once deleted.
    static void remove(QWidget *bar)
    {
        bar->hide();
        bar->setParent(nullptr);
        bar->deleteLater();
    }

    void takeDown()
    {
        if (!m_current)
            return;
        remove(m_current);
        m_current = nullptr;
        qApp->removeEventFilter(this);
    }

    void hideCurrent()
    {
        takeDown();
        next();
    }

    // Drops the connection's messages that `stale` picks, the one on show too.
    void dropConnection(const std::function<bool(const Waiting &)> &stale)
    {
        m_waiting.removeIf(stale);
        if (m_current && stale(m_currentItem))
            hideCurrent();
    }

    // A page pushed over the one that spoke of the connection silences it.
    void watchTop(QWidget *origin)
    {
        Navigator *nav = origin ? Navigator::of(origin) : nullptr;
        if (!nav || m_watchedNavigators.contains(nav))
            return;
        m_watchedNavigators << nav;
        connect(nav, &Navigator::topChanged, this, [this] { dropConnection(&SnackHost::covered); });
    }

    void next()
    {
        m_waiting.removeIf(&SnackHost::covered);
        if (m_waiting.isEmpty())
            return;
        m_currentItem = m_waiting.dequeue();
        const QString &text = m_currentItem.text;
        const SnackBar::Style &style = m_currentItem.style;
        m_current = new SnackBarWidget(text, style, m_window);
        m_currentPersistent = style.persistent;
        m_margin = style.margin;
        m_current->show();
        m_current->raise();
        place();
        m_shown << text;
        qApp->installEventFilter(this);
        QPointer<SnackBarWidget> shown = m_current;
        const auto hide = [this, shown] {
            if (!shown)
                return;
            if (m_current == shown) {
                hideCurrent();
                return;
            }
            remove(shown);
        };
        if (QPushButton *action = m_current->action())
            connect(action, &QPushButton::clicked, this, hide);
        // Each message owns its timer: it hides only itself.
        if (!style.persistent)
            Timing::singleShot(style.durationMs, this, hide);
    }

    // Once the widgets shown together are all there.
    void placeLater()
    {
        if (m_placePending)
            return;
        m_placePending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_placePending = false;
            place();
        }, Qt::QueuedConnection);
    }

    // At the foot of the window, centred; moved up above any button it
    // would hide there (a form's submit row), unless no place above is free.
    void place()
    {
        if (!m_current)
            return;
        m_current->setText(m_currentItem.text);
        m_current->setFixedWidth(barWidth(m_window, m_currentItem.style));
        m_current->breakLongWords();
        m_current->fitHeight();
        // Where the page keeps room for its bars, the bar holds to it.
        if (const QWidget *room = keptRoomOf(m_window)) {
            const int most = room->height() - m_margin;
            for (int lines = (most - 2 * kBarPadding) / m_current->fontMetrics().lineSpacing(); m_current->height() > most && lines >= 1; --lines) {
                m_current->setText(m_currentItem.text);
                m_current->breakLongWords();
                m_current->cutTo(lines);
                m_current->fitHeight();
            }
        }
        const int x = (m_window->width() - m_current->width()) / 2;
        const int foot = m_window->height() - m_margin - m_current->height();
        QList<QRect> buttons;
        for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
            // A button that says a bar may lie over it (a tile of pictures) is no row to keep clear,
            // nor is the bar's own DISMISS.
            if (!button->isVisible() || button->isWindow() || button->window() != m_window || button->property("snackMayCover").toBool()
                || m_current->isAncestorOf(button))
                continue;
            const QRegion seen = Visibility::of(button, {m_current.data()}).seen;
            if (!seen.isEmpty())
                buttons << seen.boundingRect();
        }
        // A note the user must read where it is (a form's word that its
        // last sending got no answer) is kept clear as a button is.
        for (const QLabel *note : m_window->findChildren<QLabel *>()) {
            if (note == m_current.data() || !note->property("snackKeepClear").toBool() || !note->isVisible()
                || note->window() != m_window)
                continue;
            const QRegion seen = Visibility::of(note, {m_current.data()}).seen;
            if (!seen.isEmpty())
                buttons << seen.boundingRect();
        }
        int y = foot;
        for (;;) {
            const QRect bar(x, y, m_current->width(), m_current->height());
            std::optional<int> top;
            for (const QRect &b : buttons)
                if (b.intersects(bar))
                    top = qMin(top.value_or(b.top()), b.top());
            if (!top)
                break;
            y = *top - kButtonGap - m_current->height();
            if (y < m_margin) {
                y = foot;
                break;
            }
        }
        m_current->move(x, y);
    }

    static constexpr int kButtonGap = 8;

    QWidget *m_window;
    QPointer<SnackBarWidget> m_current;
    QQueue<Waiting> m_waiting;
    Waiting m_currentItem; // what m_current shows
    QList<QPointer<Navigator>> m_watchedNavigators;
    QStringList m_shown;
    int m_margin = 16;
    bool m_placePending = false;
    bool m_currentPersistent = false;
};

class KeptRoom : public QWidget
{
public:
    explicit KeptRoom(SnackBar::Room room) : m_room(std::move(room))
    {
        setObjectName(QStringLiteral("snackRoom"));
        fit();
    }

protected:
    // A new width lays the words out anew.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const SnackBar::Style style = widened(this, m_room.style);
        const int width = barWidth(window(), style);
        if (width == m_width)
            return;
        m_width = width;
        SnackBarWidget probe(QStringList(qMax(1, m_room.lines), QStringLiteral("M")).join(QLatin1Char('\n')), style, nullptr);
        probe.ensurePolished();
        int bar = probe.heightForWidth(width);
        for (const QString &words : m_room.longest) {
            probe.setText(words);
            bar = qMax(bar, probe.heightForWidth(width));
        }
        setFixedHeight(bar + style.margin);
    }

    SnackBar::Room m_room;
    int m_width = -1;
};

SnackHost *hostFor(QWidget *context, bool create)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    auto *host = window->findChild<SnackHost *>(QStringLiteral("snackHost"), Qt::FindDirectChildrenOnly);
    if (!host && create)
        host = new SnackHost(window);
    return host;
}

} // namespace

namespace SnackBar {

void show(QWidget *context, const QString &text, const Style &style)
{
    // A page or dialog of a session that has ended says nothing more.
    if (SessionGeneration::ended(context))
        return;
    const Style shown = widened(context, style);
    if (style.connection != Style::Connection::None && !Navigator::isOnTop(context))
        return;
    if (auto *host = hostFor(context, true))
        host->enqueue(text, shown, context);
}

QWidget *keptRoom(const Room &room)
{
    return new KeptRoom(room);
}

void withdraw(QWidget *context, const QString &text)
{
    if (auto *host = hostFor(context, false))
        host->withdraw(text);
}

QString current(QWidget *context)
{
    const auto *host = hostFor(context, false);
    return host ? host->currentText() : QString();
}

QStringList queued(QWidget *context)
{
    const auto *host = hostFor(context, false);
    return host ? host->waitingTexts() : QStringList();
}

QStringList shown(QWidget *context)
{
    const auto *host = hostFor(context, false);
    return host ? host->shownTexts() : QStringList();
}

} // namespace SnackBar

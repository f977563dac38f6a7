#include "snack_bar.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "ui/visibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QQueue>
#include <optional>

namespace {

class SnackBarWidget : public QLabel
{
public:
    SnackBarWidget(const QString &text, const SnackBar::Style &style, QWidget *parent)
        : QLabel(text, parent)
        , m_style(style)
    {
        setObjectName(QStringLiteral("snackBar"));
        setTextFormat(Qt::PlainText); // messages often carry a server's words: never markup
        setWordWrap(true);
        setContentsMargins(18, 12, 18, 12);
        Theme::setText(this, Tokens::Type::bodySmall, Qt::white);
        setAttribute(Qt::WA_TransparentForMouseEvents);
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
        p.end();
        QLabel::paintEvent(event);
    }

private:
    SnackBar::Style m_style;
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
    }

    void enqueue(const QString &text, const SnackBar::Style &style)
    {
        if (style.replacesShown && m_current) {
            m_current->deleteLater();
            m_current = nullptr;
            m_waiting.prepend({text, style});
            next();
            return;
        }
        m_waiting.enqueue({text, style});
        if (!m_current)
            next();
    }

    QString currentText() const { return m_current ? m_current->text() : QString(); }
    QStringList shownTexts() const { return m_shown; }
    QStringList waitingTexts() const
    {
        QStringList out;
        for (const auto &w : m_waiting)
            out << w.first;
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
        return false;
    }

private:
    void next()
    {
        if (m_waiting.isEmpty())
            return;
        const auto [text, style] = m_waiting.dequeue();
        m_current = new SnackBarWidget(text, style, m_window);
        m_margin = style.margin;
        m_current->show();
        m_current->raise();
        place();
        m_shown << text;
        qApp->installEventFilter(this);
        QPointer<SnackBarWidget> shown = m_current;
        // Each message owns its timer: it hides only itself.
        Timing::singleShot(style.durationMs, this, [this, shown] {
            if (!shown)
                return;
            shown->deleteLater();
            if (m_current == shown) {
                m_current = nullptr;
                qApp->removeEventFilter(this);
                next();
            }
        });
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
        const int width = qMin(m_window->width() - 2 * m_margin, 640);
        m_current->setFixedWidth(qMax(width, 120));
        m_current->adjustSize();
        const int x = (m_window->width() - m_current->width()) / 2;
        const int foot = m_window->height() - m_margin - m_current->height();
        QList<QRect> buttons;
        for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || button->isWindow() || button->window() != m_window)
                continue;
            const QRegion seen = Visibility::of(button, {m_current.data()}).seen;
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
    QQueue<QPair<QString, SnackBar::Style>> m_waiting;
    QStringList m_shown;
    int m_margin = 16;
    bool m_placePending = false;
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
    if (auto *host = hostFor(context, true))
        host->enqueue(text, style);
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

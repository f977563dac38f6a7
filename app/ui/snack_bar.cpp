#include "snack_bar.h"
#include "ui/theme.h"

#include "core/clock.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QQueue>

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
        place();
        m_current->show();
        m_current->raise();
        m_shown << text;
        QPointer<SnackBarWidget> shown = m_current;
        // Each message owns its timer: it hides only itself.
        Timing::singleShot(style.durationMs, this, [this, shown] {
            if (!shown)
                return;
            shown->deleteLater();
            if (m_current == shown) {
                m_current = nullptr;
                next();
            }
        });
    }

    void place()
    {
        if (!m_current)
            return;
        const int width = qMin(m_window->width() - 2 * m_margin, 640);
        m_current->setFixedWidth(qMax(width, 120));
        m_current->adjustSize();
        const int x = (m_window->width() - m_current->width()) / 2;
        m_current->move(x, m_window->height() - m_margin - m_current->height());
    }

    QWidget *m_window;
    QPointer<SnackBarWidget> m_current;
    QQueue<QPair<QString, SnackBar::Style>> m_waiting;
    QStringList m_shown;
    int m_margin = 16;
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

/*
 * Shows why a load of figures failed and offers to retry. setState drives it: a state without a
 * failure hides the notice, the first failure builds the labels and the button, and later states
 * just change texts and visibility. With older figures held the title is hidden and one line says
 * how old they are; otherwise title and failure words stand together.
 */
#include "figures_notice.h"

#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/tokens.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace FiguresWords {

QString cachedLine(const FiguresState &state)
{
    const QString when = state.takenAt.isEmpty() ? QStringLiteral("an earlier load") : state.takenAt;
    // Both values go in through one arg call, so a "%1" or "%2" inside the failure text is left as
    // it is and not replaced.
    return QStringLiteral("Showing figures from %1. They could not be refreshed: %2").arg(when, state.failure);
}

} // namespace FiguresWords

FiguresNotice::FiguresNotice(const QString &failedTitle, QWidget *parent)
    : QWidget(parent)
    , m_failedTitle(failedTitle)
{
    setObjectName(QStringLiteral("figuresNotice"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Hidden explicitly, so showing the parent does not reveal it and isHidden() is true until a
    // failure arrives.
    hide();
}

// Its parts are made at the first failure: most loads never show them, and
// each widget under the application sheet takes its styles' room.
void FiguresNotice::makeParts()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new GlassIconLabel(Icons::errorOutline, Tokens::Dashboard::negative, 22, this);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_title = Glass::label(QString(), 15, QFont::Bold, Tokens::Dashboard::negative, left, true, this);
    m_title->setObjectName(QStringLiteral("figuresFailedTitle"));
    m_title->setMinimumWidth(40);
    texts->addWidget(m_title);
    m_words = Glass::label(QString(), 13, QFont::Normal, Tokens::Dashboard::muted, left, true, this);
    m_words->setObjectName(QStringLiteral("figuresFailedWords"));
    m_words->setMinimumWidth(40);
    texts->addWidget(m_words);
    row->addLayout(texts, 1);
    m_retry = new QPushButton(FiguresWords::retry, this);
    m_retry->setObjectName(QStringLiteral("figuresRetry"));
    m_retry->setProperty("kind", "primary");
    m_retry->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    connect(m_retry, &QPushButton::clicked, this, &FiguresNotice::retryRequested);
}

void FiguresNotice::setState(const FiguresState &state)
{
    m_state = state;
    if (!state.failed()) {
        hide();
        return;
    }
    // The button is the last part made, so it stands for all three. This test keeps makeParts from
    // running twice and adding a second layout.
    if (!m_retry)
        makeParts();
    if (state.cached()) {
        m_title->hide();
        m_words->setText(FiguresWords::cachedLine(state));
    } else {
        m_title->setText(m_failedTitle);
        // An earlier state with kept figures may have hidden the title, so it is shown again
        // explicitly.
        m_title->show();
        m_words->setText(state.failure);
    }
    show();
}

void FiguresNotice::setGround(const QColor &ground)
{
    m_ground = ground;
    update();
}

void FiguresNotice::paintEvent(QPaintEvent *)
{
    if (m_ground.isValid())
        QPainter(this).fillRect(rect(), m_ground);
}

QString FiguresNotice::text() const
{
    // isHidden() tells whether the notice itself was hidden, so the text is also given while a
    // parent is not on screen yet. Returning early also keeps the labels, null before the first
    // failure, from being read.
    if (isHidden())
        return {};
    return m_title->isHidden() ? m_words->text() : m_title->text() + QLatin1Char('\n') + m_words->text();
}

#include "moc_figures_notice.cpp"

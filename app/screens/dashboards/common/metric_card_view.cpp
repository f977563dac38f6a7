/*
 * Shows one metric card and stores no figures itself: value, caption, fetched line and loading
 * state are read from the engine by the card's key. The constructor builds the fixed widgets once
 * and ends in refresh(), which fills texts and colours, rebuilds the action buttons when their
 * labels change and asks for a repaint. paintEvent() then draws the card's face behind the labels,
 * with placeholder bars while the first value is awaited. Clicks leave as signals, so whoever owns
 * the card decides what a refresh or an action does.
 */
#include "metric_card_view.h"

#include "card_engine.h"
#include "core/clock.h"
#include "core/formats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kInk(0x0F172A);
const QColor kMuted(0x64748B);
const QColor kAmber(0xB45309);
const QColor kGreen(0x047857);

class IconTile : public QWidget
{
public:
    IconTile(const CardDef &card, QWidget *parent)
        : QWidget(parent), m_card(card)
    {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, m_card.from);
        g.setColorAt(1, m_card.to);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 12, 12);
        QFont f = font();
        // A pixel size, unlike a point size, keeps the icon in proportion to the fixed 44-pixel
        // tile at any font DPI.
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_card.icon);
    }

private:
    // A reference, not a copy: the CardDef must outlive the tile, since each paint reads it.
    const CardDef &m_card;
};
} // namespace

MetricCardView::MetricCardView(const CardDef &card, CardEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("metricCard_") + card.key);
    setAttribute(Qt::WA_StyledBackground, false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 16, 18, 14);
    outer->setSpacing(6);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new IconTile(card, this), 0, Qt::AlignTop);
    m_title = new QLabel(card.title, this);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color:#334155;font-size:14px;font-weight:600;background:transparent;"));
    top->addWidget(m_title, 1);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("refreshCard"));
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setAutoRaise(true);
    m_refresh->setStyleSheet(QStringLiteral("QToolButton{font-size:18px;color:%1;border:none;padding:2px 6px;background:transparent;}"
                                            "QToolButton:hover{background:rgba(15,23,42,0.06);border-radius:8px;}")
                                 .arg(card.to.name()));
    connect(m_refresh, &QToolButton::clicked, this, &MetricCardView::refreshRequested);
    top->addWidget(m_refresh, 0, Qt::AlignTop);
    outer->addLayout(top);

    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("cardValue"));
    outer->addWidget(m_value);
    m_caption = new QLabel(this);
    m_caption->setWordWrap(true);
    m_caption->setStyleSheet(QStringLiteral("color:#64748B;font-size:12px;background:transparent;"));
    outer->addWidget(m_caption);
    // The stretch takes up spare height, so the fetched line and the actions stay at the bottom of
    // a taller card.
    outer->addStretch(1);
    m_fetched = new QLabel(this);
    m_fetched->setObjectName(QStringLiteral("cardFetched"));
    outer->addWidget(m_fetched);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(8);
    outer->addLayout(m_actions);
    // Must come last: it writes to the labels, button and layout made above, and already queries
    // the engine, which therefore cannot be null.
    refresh();
}

bool MetricCardView::isWaiting() const
{
    // Waiting ends for good with the first fetch, so reloading a fetched card keeps its old value
    // on view. A card never fetched, no longer loading and with the cards ready is not waiting
    // either, and valueText() gives it a dash.
    return !m_engine->fetchedAt(m_card.key) && (m_engine->isLoading(m_card.key) || !m_engine->cardsReady());
}

QString MetricCardView::valueText() const
{
    if (!m_engine->fetchedAt(m_card.key))
        return isWaiting() ? QString() : QStringLiteral("—");
    const QJsonObject d = m_engine->data(m_card.key);
    const DashboardConfig &config = m_engine->config();
    switch (m_card.show) {
    case CardDef::Show::Money:
        return Formats::formatInr(Formats::toDouble(d.value(m_card.valueKey)));
    case CardDef::Show::Count:
        return CardReaders::countText(Formats::toInt(d.value(m_card.valueKey)));
    case CardDef::Show::Qr:
        return d.value("hasQr").toBool() ? QStringLiteral("QR Available") : config.qrValueWithout;
    case CardDef::Show::Schedule:
        return d.value("created").toBool() ? QStringLiteral("Schedule Created") : QStringLiteral("Schedule Not Created Today");
    }
    return {};
}

QString MetricCardView::captionText() const
{
    if (!m_engine->fetchedAt(m_card.key))
        return {};
    const QJsonObject d = m_engine->data(m_card.key);
    if (m_card.show == CardDef::Show::Qr) {
        const DashboardConfig &config = m_engine->config();
        return d.value("hasQr").toBool() ? config.qrCaptionWith : config.qrCaptionWithout;
    }
    return m_card.caption ? m_card.caption(d, Clock::now().date()) : QString();
}

QString MetricCardView::fetchedText() const
{
    return m_engine->lastFetchedLabel(m_card.key);
}

void MetricCardView::refresh()
{
    const QString value = valueText();
    const bool textValue = m_card.show == CardDef::Show::Qr || m_card.show == CardDef::Show::Schedule;
    QString color = kInk.name();
    if (textValue && m_engine->fetchedAt(m_card.key)) {
        const QJsonObject d = m_engine->data(m_card.key);
        const bool good = m_card.show == CardDef::Show::Qr ? d.value("hasQr").toBool() : d.value("created").toBool();
        color = (good ? kGreen : kAmber).name();
    }
    // paintEvent() sizes the placeholder bar from this label's geometry, so a single space holds
    // the line's height while there is no value.
    m_value->setText(isWaiting() ? QStringLiteral(" ") : value);
    // Worded values (QR, schedule) are set at 20 pixels, as they are longer than the figures shown
    // at 28.
    m_value->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:800;background:transparent;").arg(color).arg(textValue ? 20 : 28));
    m_caption->setText(captionText());
    const bool stale = m_engine->isStale(m_card.key);
    m_fetched->setText(fetchedText());
    m_fetched->setStyleSheet(QStringLiteral("color:%1;font-size:11px;background:transparent;").arg((stale ? kAmber : kMuted).name()));
    const bool loading = m_engine->isLoading(m_card.key);
    // Disabled while loading, so further clicks cannot ask for the same card again.
    m_refresh->setEnabled(!loading);
    m_refresh->setText(loading ? QStringLiteral("…") : QStringLiteral("⟳"));

    const QList<CardActionDef> actions = m_card.actions ? m_card.actions(m_engine->data(m_card.key)) : QList<CardActionDef>();
    QStringList labels;
    for (const CardActionDef &a : actions)
        labels.append(a.label);
    // Buttons are rebuilt just when the list of labels differs, which spares them on the frequent
    // refreshes. Actions that differ in anything but their label count as unchanged here, and the
    // existing button keeps the action it captured.
    if (labels != m_actionLabels) {
        m_actionLabels = labels;
        // takeAt() passes the layout item to the caller, and the button belongs to the card rather
        // than the layout, so both are deleted here.
        while (QLayoutItem *item = m_actions->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        bool first = true;
        for (const CardActionDef &action : actions) {
            auto *button = new QPushButton(action.label, this);
            button->setCursor(Qt::PointingHandCursor);
            button->setMinimumHeight(34);
            button->setStyleSheet(first ? QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                                                         "padding:6px 14px;font-weight:700;}QPushButton:hover{background:%2;}")
                                              .arg(m_card.to.name(), m_card.from.name())
                                        : QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;border-radius:10px;"
                                                         "padding:6px 14px;font-weight:700;}QPushButton:hover{background:#F8FAFC;}")
                                              .arg(m_card.to.name()));
            // The action is captured by value because `actions` is a local list that is gone when
            // the click comes.
            connect(button, &QPushButton::clicked, this, [this, action] { emit actionTriggered(action); });
            m_actions->addWidget(button, 1);
            first = false;
        }
    }
    // The stale border and the placeholder bars are painted by the card itself, so changing the
    // labels alone would not redraw them.
    update();
}

void MetricCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the border: its pen is 1.2 wide and centred on the edge, so
    // 0.6 falls outside the shape.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(r, 22, 22);
    // A soft shadow under the card, then the white face with the tint's glow.
    for (int i = 1; i <= 3; ++i) {
        QPainterPath s;
        // Each pass is wider and lower: i = 1 is 1 pixel narrower per side and 2 down, i = 2
        // equally wide and 3 down, i = 3 is 1 wider per side and 4 down. The overlapping faint
        // fills darken towards the middle.
        s.addRoundedRect(r.adjusted(-i + 2, i + 1, i - 2, i + 1), 22, 22);
        p.fillPath(s, QColor(15, 23, 42, 6));
    }
    p.fillPath(shape, QColor(255, 255, 255, 245));
    p.save();
    // The glow is filled as a plain rectangle, so without this clip it would show in the rounded
    // corners. The restore below lifts the clip before the border is drawn, which would otherwise
    // lose its outer half.
    p.setClipPath(shape);
    QRadialGradient glow(r.topRight(), r.width() * 0.6);
    QColor tint = m_card.to;
    tint.setAlpha(40);
    glow.setColorAt(0, tint);
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
    if (isWaiting()) {
        // Placeholder bars where the value and caption will stand.
        const QRect v = m_value->geometry();
        // Child labels are drawn over this with transparent backgrounds, so the bar shows through.
        // It is 4 pixels short at top and bottom: a label 36 high gets a bar of 28.
        p.fillPath([&] { QPainterPath b; b.addRoundedRect(QRectF(v.left(), v.top() + 4, 140, v.height() - 8), 8, 8); return b; }(),
                   QColor(226, 232, 240));
        const QRect c = m_caption->geometry();
        p.fillPath([&] { QPainterPath b; b.addRoundedRect(QRectF(c.left(), c.top(), 200, 12), 6, 6); return b; }(),
                   QColor(236, 240, 245));
    }
    p.restore();
    QPen border(m_engine->isStale(m_card.key) ? QColor(245, 158, 11, 140) : QColor(226, 232, 240));
    border.setWidthF(1.2);
    p.setPen(border);
    p.drawPath(shape);
}

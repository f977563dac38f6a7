#pragma once
#include "ui/glass/glass_style.h"
#include "ui/over_page_top.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;
namespace Timing {
class Timer;
}

// One button of a metric card's action row.
struct CardAction
{
    MaterialIcon icon;
    QString label;
    std::function<void()> onTap;
};

// The frame every dashboard card shares: icon tile, title, counted-up value
// (or a short text), caption, last-fetched line, refresh button and action
// buttons. It takes plain data and tells its owner of presses; the whole card
// is painted by this one widget.
class MetricCard : public QWidget, public WholeRows, public BareLook
{
    Q_OBJECT
public:
    // A banner floating over the card leaves its tile, title, value and
    // lines whole or covers them whole.
    int wholeRowBelow(int y) const override;
    void paintBare(QPainter &painter) const override;
    struct Params
    {
        QString key;
        QString title;
        double value = 0;
        QList<QColor> gradient; // two colours; the last is the tint
        MaterialIcon icon;
        QList<CardAction> actions;
        std::optional<QString> caption;
        std::function<QString(double)> formatter; // empty: whole number, "#,##0"
        std::optional<QColor> valueColor;
        std::optional<QString> valueText;
    };
    // What the card shows besides its data.
    struct Status
    {
        bool hasValue = false;   // a fetch time is set
        bool loading = false;    // a refresh of this card runs
        bool cardsReady = false; // the pass over the card cache has ended
        bool stale = false;
        QString fetchedLabel;    // "Fetching…", "Not fetched yet", "Updated …", "Outdated · …"
    };

    static constexpr int kHeight = 256;

    explicit MetricCard(const Params &params, QWidget *parent = nullptr);
    ~MetricCard() override;

    // Redraws with new data; a changed value counts from the number shown.
    void setParams(const Params &params);
    void setStatus(const Status &status);
    const Params &params() const { return m_params; }
    const Status &status() const { return m_status; }

    // The text of the value line as drawn now ("" while the placeholder shows).
    QString displayedText() const;
    bool isCounting() const;
    bool holdsPicture() const { return !m_frame.isNull(); }
    QColor tint() const;
    QColor ink() const; // the tint with HSL lightness 0.3
    // The card fills its cell; its soft shadow falls in the gaps around it,
    // painted by what it lies on with the card's panel at `at`.
    void paintShadow(QPainter &painter, const QRectF &at) const;

    static QString defaultFormat(double value);

    QSize sizeHint() const override { return {300, kHeight}; }

    QRectF captionRect() const;
    // Where the value line is drawn.
    QRectF valueRect() const;

signals:
    void refreshRequested(const QString &key);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void leaveEvent(QEvent *) override;
    bool event(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    // Shadow, white panel, corner glow and rim: the card with nothing on it.
    void paintPanel(QPainter &painter) const;
    enum class ValueLook { Placeholder, Dash, Text, Number };
    ValueLook valueLook() const;
    void startCount(double from, double to);
    QRectF refreshRect() const;
    QList<QRectF> actionRects() const;
    int hitAction(const QPointF &pos) const;
    void onPulse();

    Params m_params;
    Status m_status;
    double m_shown = 0;          // the number on screen
    bool m_counted = false;      // a count-up started since the value appeared
    QVariantAnimation *m_count = nullptr;
    int m_pressed = -2;          // -1 refresh, >= 0 action, -2 none
    int m_hovered = -2;
    QPixmap m_frame;             // the static parts, redrawn on data or size change
    bool m_frameDirty = true;
    Timing::Timer *m_frameTimer = nullptr; // lets the frame go once the card is still
    bool m_pulsing = false;
};

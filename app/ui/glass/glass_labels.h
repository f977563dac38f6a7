#pragma once
#include "glass_card.h"
#include "glass_style.h"

#include <QWidget>

// A capsule status label: icon and bold text in one colour on a tint of it.
class GlassPill : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString label{};
        QColor color{};
        MaterialIcon icon{};
        qreal fontSize = 12.5;
    };
    explicit GlassPill(const Params &params, QWidget *parent = nullptr);
    const Params &params() const { return m_params; }
    void setParams(const Params &params);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The size a pill of these would take, measured without making one.
    static QSize sizeFor(const Params &params);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Params m_params;
};

// A white icon on a gradient circle or rounded square, with a coloured shadow.
class GlassIconBadge : public QWidget, public Glass::ShadowCaster
{
    Q_OBJECT
public:
    struct Params
    {
        MaterialIcon icon{};
        QList<QColor> colors{}; // top-left to bottom-right; at least two
        qreal size = 48;      // side or diameter
        qreal iconSize = 24;
        bool circle = false;
    };
    explicit GlassIconBadge(const Params &params, QWidget *parent = nullptr);
    const Params &params() const { return m_params; }
    void setParams(const Params &params);

    std::optional<Glass::Shadow> shadow() const override;
    QRectF shadowShape() const override { return QRectF(rect()); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Params m_params;
};

// A small statistic: badge, big value and a label, stacked on a card.
class GlassStatTile : public GlassCard
{
    Q_OBJECT
public:
    struct Params
    {
        QString value{};
        QString label{};
        MaterialIcon icon{};
        QList<QColor> colors{};
    };
    explicit GlassStatTile(const Params &params, QWidget *parent = nullptr);
    QString value() const;
    QString label() const;
    void setValue(const QString &value);

private:
    GlassFitLabel *m_value = nullptr;
    GlassFitLabel *m_label = nullptr;
};

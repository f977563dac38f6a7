#pragma once
#include "glass_style.h"
#include "ui/tokens.h"

#include <QAbstractButton>
#include <functional>

class QVariantAnimation;

// A gradient button: white icon and bold label, a soft shadow in its first
// colour, a ripple on press; while loading, a spinner in place of its
// content, or in place of its icon beside its busy words.
class GlassButton : public QAbstractButton, public Glass::ShadowCaster
{
    Q_OBJECT
public:
    struct Params
    {
        QString label{};
        MaterialIcon icon{};
        std::function<void()> onPressed{}; // none: drawn at half opacity, no taps
        bool isLoading = false;
        QString busyLabel{}; // said beside the spinner while loading ("Saving..."); empty: the spinner alone
        QList<QColor> colors{Tokens::Dashboard::teal, Tokens::Dashboard::mint}; // left to right
        qreal height = 52;
        qreal fontSize = 16;
        bool expand = false; // full width, content centred
    };
    explicit GlassButton(const Params &params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    void setLoading(bool loading);
    void setOnPressed(std::function<void()> onPressed);
    void setLabel(const QString &label);

    qreal cornerRadius() const { return m_params.height >= 48 ? 16 : 12; }
    // Half when it has nothing to do and is not loading, else whole.
    qreal paintOpacity() const { return !m_params.onPressed && !m_params.isLoading ? 0.5 : 1.0; }
    bool reactsToTaps() const { return m_params.onPressed && !m_params.isLoading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    std::optional<Glass::Shadow> shadow() const override;
    QRectF shadowShape() const override { return QRectF(rect()); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    void applyState();
    Params m_params;
    QPointF m_rippleCenter;
    qreal m_ripple = 0; // 0..1 while a ripple runs
    QVariantAnimation *m_rippleAnimation = nullptr;
    int m_spinTimer = 0;
    int m_spinStep = 0;
};

// A square of frosted glass holding an icon (a page's back arrow, a bar's
// search or bell): its fill lighter under the pointer or with the focus, a
// rim, and a soft shadow in a few pixels of room around the square.
class GlassSquareButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        int side = 48;
        qreal radius = 16;
        QColor fill = QColor(255, 255, 255, 178); // white at 70 %
        QColor hoverFill = QColor(255, 255, 255, 230);
        QColor rim = Qt::white;
        QColor ink = Glass::ink;
        int iconSize = 22;
        int shadowRoom = 4; // 0: no shadow, the widget is the square
    };
    // On a dark page: faint white glass, a faint white rim, a white icon, no shadow.
    static Look onDark(int side);

    GlassSquareButton(MaterialIcon icon, const Look &look, QWidget *parent = nullptr);
    const Look &look() const { return m_look; }
    MaterialIcon icon() const { return m_icon; }
    // The square, inside the room kept for its shadow.
    QRectF square() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    Look m_look;
};

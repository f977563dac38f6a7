#pragma once
#include <QColor>
#include <QWidget>

// The app bar's "Offer" pill: a tag icon, the label from 420 wide windows
// up, and a dot on its upper right corner while offers exist.
class OfferButton : public QWidget
{
    Q_OBJECT
public:
    explicit OfferButton(const QColor &primary, QWidget *parent = nullptr);

    void setHasOffers(bool has);
    bool hasDot() const { return m_dot; }
    // Narrow windows (below 420) show the icon alone.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    static bool compactFor(int windowWidth) { return windowWidth < 420; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QColor m_primary;
    bool m_dot = false;
    bool m_compact = false;
    bool m_down = false;
    bool m_hover = false;
};

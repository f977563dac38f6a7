#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

// A cover over a page's body while one of its requests runs: it darkens
// the body, takes every click on it and shows a card with a spinner and
// its text in the middle. It follows its body's size; what lies outside
// the body (the page's header, its back arrow) stays usable.
class BusyCover : public QWidget
{
    Q_OBJECT
public:
    // A card with a spinner and the text on the body darkened; or a ring
    // alone on the body dimmed a little (black at 15 %); or (Frosted) the
    // body blurred and washed with white under a small glass card, its
    // spinner and text in the `gradient`.
    enum class Look { Card, Ring, Frosted };
    explicit BusyCover(QWidget *body, const QString &text = QStringLiteral("Processing..."), Look look = Look::Card,
                       const QList<QColor> &gradient = {});
    // A cover holding the page's own card (its own lines and buttons) in
    // the middle of the body shaded with `shade`; the card takes `share` of
    // the body's width, at most `widest`.
    BusyCover(QWidget *body, QWidget *card, const QColor &shade, qreal share, int widest);
    QLabel *textLabel() const { return m_text; }
    QString text() const;
    Look look() const { return m_look; }
    // Frosted: the body's picture as the cover came up, blurred.
    const QImage &blurredBody() const { return m_picture; }
    void setVisible(bool visible) override;
    // The body's shade under the cover (invalid: the look's own).
    void setShade(const QColor &shade);
    // The ring's colour (Ring and Card looks).
    void setRingColor(const QColor &color);
    // While shown it also takes the keyboard: no key, Tab included, reaches
    // what lies under it.
    void holdKeys();
    // Frosted: this widget of the body (a sending button with its ring)
    // shows through as it is, live, neither blurred nor washed; clicks on
    // it still go to the cover.
    void keepClear(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void fitCard();
    QLabel *m_text = nullptr;
    QWidget *m_gradientText = nullptr;
    QWidget *m_card = nullptr;
    qreal m_share = 0;
    int m_widest = 0;
    Look m_look = Look::Card;
    QImage m_picture;
    QColor m_shade;
    bool m_holdsKeys = false;
    QList<QPointer<QWidget>> m_clear;
    QRegion clearRegion() const;
};

#pragma once
#include <QAbstractButton>
#include <QColor>

// An on/off switch: a pill with a round knob, filled in its colour while
// on, grey while off. Space, a click or a tap flips it.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    void setOnColor(const QColor &color);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_on;
};

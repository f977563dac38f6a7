#pragma once
#include <QTimer>
#include <QWidget>

// A spinning progress ring, painted, for loading states.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(int diameter = 36, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override { m_timer.start(); }
    void hideEvent(QHideEvent *) override { m_timer.stop(); }

private:
    int m_diameter;
    int m_angle = 0;
    QTimer m_timer;
};

#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;

// A white strip with the product's logo (a rounded tile, 40 wide) and its
// name in `ink`, with a line under them when given: the head of the
// hotel's room list and check-out desk. As a band, the name is white on
// `fill` beside a 32 wide logo (the head of a panel).
class ProductStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ProductStrip(const QColor &ink, const QString &subtitle = {}, QWidget *parent = nullptr);
    static ProductStrip *band(const QColor &fill, QWidget *parent = nullptr);
    // A control at the right end of the logo's row (a close button).
    void addTrailing(QWidget *widget);
    // A page's own title beside the logo in place of the product's name,
    // with a small muted line under it (none when empty).
    void setHeading(const QString &title, const QString &line = {});

private:
    ProductStrip(const QColor &ink, const QString &subtitle, int logoSize, QWidget *parent);
    QHBoxLayout *m_row = nullptr;
    class QVBoxLayout *m_names = nullptr;
    class ElidingLabel *m_name = nullptr;
};

#pragma once

#include <QLabel>

// A one-line text that asks the room of its whole text, takes what it is
// given down to a little, and shows what fits with an ellipsis (the whole
// text in its tooltip when cut). Made not `eliding`, it is a plain label
// until `setFullText` is first called.
class ElidingLabel : public QLabel
{
public:
    explicit ElidingLabel(const QString &text = {}, QWidget *parent = nullptr, bool eliding = true);
    void setFullText(const QString &full);
    QString fullText() const { return m_full; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void fit();
    QString m_full;
    bool m_elides = true;
};

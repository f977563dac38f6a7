#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// The bins' own filled buttons, flat in one colour with white words: the
// wide one (the cards' Restore, the result's OK) at least as high as the
// window's width gives, corners of 10; the small one (the confirmation's
// Restore) at least 40 high, corners of 8. Off, its fill is at 45 %; busy,
// a white ring and its busy words stand in its icon's and label's place.
class BinButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Style { Wide, Small };
    BinButton(const QString &label, MaterialIcon icon, QColor fill, Style style, QWidget *parent = nullptr);

    // The wide style's least height at a window's width: taller buttons on a phone-sized window.
    static int heightAt(int windowWidth) { return windowWidth < 700 ? 48 : 44; }
    QColor fill() const { return m_fill; }
    QString label() const { return m_label; }
    void setBusyLabel(const QString &words) { m_busyLabel = words; }
    QString busyLabel() const { return m_busyLabel; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The least height and the words' size, from the window's width.
    void followWindow();
    QFont labelFont() const;

    QString m_label;
    QString m_busyLabel;
    MaterialIcon m_icon;
    QColor m_fill;
    Style m_style;
    bool m_busy = false;
    bool m_compact = false;
    int m_angle = 0;
    QTimer m_spin;
    QPointer<QWidget> m_watched;
};

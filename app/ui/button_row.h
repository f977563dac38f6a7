#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QPushButton;

// Buttons side by side, of equal width, where they fit whole; one under
// another where they do not (a narrow window never cuts their words).
class ButtonRow : public QWidget
{
public:
    ButtonRow(const QList<QPushButton *> &buttons, int spacing, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // One under another also while the window is narrower than this (0: only where they do not fit).
    void setStackedBelow(int windowWidth);
    // One under another also while the row's own width is at most `width`,
    // `stackedSpacing` apart (0: only where they do not fit).
    void setStackedUpTo(int width, int stackedSpacing);
    // Abreast only in equal shares: where a share is narrower than a
    // button's words with their usual padding, the padding beside the words
    // narrows; only where even that cannot fit are they one under another.
    void setEqualShares(bool equal);
    // Abreast at their own widths at the row's end (a dialog's actions);
    // one under another they still take the row's whole width.
    void setAbreastAtEnd(bool atEnd);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QBoxLayout *m_box = nullptr;
    QList<QPushButton *> m_buttons;
    void arrange();
    // Every button's words in `share`: with the usual padding, or the narrow one.
    bool abreastFits(int share, bool usual) const;
    // Button `i`'s width with the usual padding, and with the narrow one (none before it was ever narrowed).
    int usualWidth(int i) const;
    std::optional<int> tightWidth(int i) const;
    // The buttons' padding beside their words narrow or as usual.
    void setTight(bool tight);
    bool m_equalShares = false;
    bool m_atEnd = false;
    class QSpacerItem *m_lead = nullptr; // before the buttons, open while they are abreast at the end
    // How much wider each button is with the usual padding (-1: not known
    // yet; 0: the narrow padding is not used).
    QList<int> m_looser;
    int m_stackedBelow = 0;
    int m_stackedUpTo = 0;
    int m_spacing = 0, m_stackedSpacing = 0;
};

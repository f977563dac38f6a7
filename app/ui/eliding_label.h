#pragma once

#include <QLabel>
#include <QPushButton>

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

// One line shown whole: past its width its font is made smaller, as far
// as `least` px (then it is cut), its own size the most it takes.
class FittedLabel : public QLabel
{
public:
    explicit FittedLabel(int least, QWidget *parent = nullptr);
    void setFullText(const QString &full);
    QString fullText() const { return m_full; }
    // The size its font is drawn at now.
    int shownPixels() const { return font().pixelSize(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    QString m_full;
    int m_least;
    int m_own = 0; // the font's own size, before any fitting
    bool m_fitting = false;
};

namespace ElidedLines {
// The text wrapped to the width in at most `maxLines` lines, the last cut
// with an ellipsis when the text goes on.
QStringList of(const QString &text, const QFont &font, int width, int maxLines);
} // namespace ElidedLines

// A wrapped text of at most `maxLines` lines: past them the last line is cut
// with an ellipsis and the whole text is in its tooltip (and `fullText`).
class ClampedLabel : public QLabel
{
public:
    explicit ClampedLabel(const QString &text, int maxLines, QWidget *parent = nullptr);
    QString fullText() const { return m_full; }
    // Another whole text, cut again to the lines it may take.
    void setFullText(const QString &text);
    // The lines the text takes at a width (the last one cut).
    QStringList lines(int width) const;
    // Measured on the whole text, not on the lines cut for the last width,
    // so that a label cut while narrow takes one line again once it is wide.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    // What shows in a text width: the whole text, or its lines cut.
    QString shownAt(int textWidth) const;
    QMargins frame() const;
    QString m_full;
    int m_maxLines;
};

// A push button that draws its words cut with an ellipsis where its width
// cannot hold them whole (beside its icon); its text stays the whole words.
class ElidingButton : public QPushButton
{
public:
    explicit ElidingButton(const QString &text = {}, QWidget *parent = nullptr);
    // The words as drawn at the button's width now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

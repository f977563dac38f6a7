#pragma once

#include <QFontMetricsF>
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
// with an ellipsis when the text goes on. A word wider than the width is cut
// on its line, or with `breakWords` goes on over the next lines.
QStringList of(const QString &text, const QFont &font, int width, int maxLines, bool breakWords = false);
} // namespace ElidedLines

// A wrapped text shown as worked out for its width (`shownAt`), again as
// the width or the font changes; `fullText` is the text it was given, and
// its tooltip holds that whole text while what shows is cut.
class WidthFittedLabel : public QLabel
{
public:
    QString fullText() const { return m_full; }
    // Another whole text, worked out again for the width.
    void setFullText(const QString &text);
    // Measured on what shows at that width.
    int heightForWidth(int width) const override;
    // What shows in a text width.
    virtual QString shownAt(int textWidth) const = 0;
    // The font it is drawn in at a text width (its own, unless made smaller to fit).
    virtual QFont fontAt(int textWidth) const;

protected:
    explicit WidthFittedLabel(const QString &text, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMargins frame() const;
    void fit();
    QString m_full;
    bool m_fitting = false; // its own font change while it fits, not a new font from outside
};

// A wrapped text of at most `maxLines` lines: past them the last line is cut
// with an ellipsis and the whole text is in its tooltip (and `fullText`).
// Its height is measured on the whole text, not on the lines cut for the
// last width, so that a label cut while narrow takes one line again once it
// is wide.
class ClampedLabel : public WidthFittedLabel
{
public:
    explicit ClampedLabel(const QString &text, int maxLines, QWidget *parent = nullptr);
    // The lines the text takes at a width (the last one cut).
    QStringList lines(int width) const;
    // A word wider than the label goes on over the next lines, not cut.
    void setBreakWords(bool on) { m_breakWords = on; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The whole text, or its lines cut.
    QString shownAt(int textWidth) const override;

private:
    int m_maxLines;
    bool m_breakWords = false;
};

// A text wrapped to its width that never widens its page nor is cut: it
// breaks at spaces and also after "@" and dots (an e-mail address), and a
// piece still wider than the label breaks where the width ends (a long
// phone number). `fullText` keeps it unbroken.
class BreakingLabel : public WidthFittedLabel
{
public:
    explicit BreakingLabel(QWidget *parent = nullptr);
    // Made a title whose words never break: it wraps at spaces and before
    // an opening bracket only, a lone mark after a word ("Score *") stays on
    // its line, and where a word is wider than the label the font is made
    // smaller, as far as `leastPixels`; a word wider still is cut with an
    // ellipsis, the whole text in the tooltip.
    void setWholeWords(int leastPixels);
    QSize minimumSizeHint() const override;
    // The text with its breaks (zero-width spaces) for a text width.
    QString shownAt(int textWidth) const override;
    QFont fontAt(int textWidth) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The pieces no line may break: words, each with a lone mark after it.
    QStringList units() const;
    int m_least = 0; // 0: pieces break where the width ends
    int m_own = 0;   // the font's own pixel size, before any fitting
};

// `text` as two lines, broken at the space that leaves the longer line
// shortest in these metrics; the text alone where it has no space.
QStringList balancedLinesOf(const QString &text, const QFontMetricsF &metrics);

// A push button that draws its words cut with an ellipsis where its width
// cannot hold them whole (beside its icon); its text stays the whole words.
class ElidingButton : public QPushButton
{
public:
    explicit ElidingButton(const QString &text = {}, QWidget *parent = nullptr);
    // The words as drawn at the button's width now ("\n" between two lines).
    QString shownText() const;
    // Where one line cannot hold the words whole: two lines, broken at the
    // space that leaves the longer line shortest, the button taller by one.
    void setTwoLines(bool twoLines);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int roomForWords() const;
    void tellShown();
    bool m_twoLines = false;
    int m_oneLineMinimum = 0;
};

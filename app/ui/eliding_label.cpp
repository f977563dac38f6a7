#include "eliding_label.h"

#include "drawn_texts.h"

#include <QEvent>
#include <QFontInfo>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QResizeEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent, bool eliding)
    : QLabel(text, parent)
    , m_full(text)
    , m_elides(eliding)
{
}

void ElidingLabel::setFullText(const QString &full)
{
    m_full = full;
    m_elides = true;
    setWordWrap(false);
    updateGeometry();
    fit();
}

QSize ElidingLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    if (m_elides)
        hint.setWidth(fontMetrics().horizontalAdvance(m_full) + 2);
    return hint;
}

QSize ElidingLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    if (m_elides)
        hint.setWidth(qMin(hint.width(), 24));
    return hint;
}

bool ElidingLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
        fit();
    return handled;
}

void ElidingLabel::fit()
{
    if (!m_elides)
        return;
    // Inside its padding (a boxed value's sheet gives it some), not its whole width.
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, contentsRect().width() - 2 * margin());
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

WidthFittedLabel::WidthFittedLabel(const QString &text, QWidget *parent) : QLabel(text, parent), m_full(text)
{
    setWordWrap(true);
}

void WidthFittedLabel::setFullText(const QString &text)
{
    m_full = text;
    setText(text);
    fit();
    updateGeometry();
}

QMargins WidthFittedLabel::frame() const
{
    const int m = margin();
    return contentsMargins() + QMargins(m, m, m, m);
}

int WidthFittedLabel::heightForWidth(int width) const
{
    const QMargins f = frame();
    const int inner = std::max(20, width - f.left() - f.right());
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::TextWordWrap;
    const QRect box = QFontMetrics(fontAt(inner)).boundingRect(QRect(0, 0, inner, 100000), flags, shownAt(inner));
    return box.height() + f.top() + f.bottom();
}

QFont WidthFittedLabel::fontAt(int) const
{
    return font();
}

void WidthFittedLabel::fit()
{
    if (width() <= 0)
        return;
    const QMargins f = frame();
    const int inner = std::max(20, width() - f.left() - f.right());
    if (const QFont fitted = fontAt(inner); fitted != font()) {
        m_fitting = true;
        setFont(fitted);
        m_fitting = false;
        updateGeometry();
    }
    const QString text = shownAt(inner);
    if (QLabel::text() != text) {
        setText(text);
        updateGeometry();
    }
    // Cut when what shows, less its break marks and kept spaces, is not the whole text.
    // (A word broken over lines is not cut: its breaks count as none.)
    const auto plain = [](QString t) {
        t = t.remove(QChar(0x200B)).replace(QChar(0x00A0), QLatin1Char(' '));
        return t.contains(QChar(0x2026)) ? t : t.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    };
    setToolTip(plain(text) == plain(m_full) ? QString() : m_full);
}

void WidthFittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void WidthFittedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_fitting)
        fit();
}

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : WidthFittedLabel(text, parent)
    , m_maxLines(maxLines)
{
}

QStringList ClampedLabel::lines(int width) const
{
    return ElidedLines::of(m_full, font(), std::max(20, width), m_maxLines, m_breakWords);
}

QString ClampedLabel::shownAt(int textWidth) const
{
    const QStringList shown = lines(textWidth);
    // Cut where a line ends in an ellipsis the text itself does not have there
    // (the last line, or a word too wide for its own line).
    bool cut = false;
    for (const QString &line : shown)
        cut = cut || (line.endsWith(QChar(0x2026)) && !m_full.simplified().contains(line.simplified()));
    // Words broken over lines are drawn and measured as broken: the label's
    // own wrapping keeps a word whole and would lose its end.
    return cut || m_breakWords ? shown.join(QLatin1Char('\n')) : m_full;
}

QSize ClampedLabel::sizeHint() const
{
    // The room of the whole text on one line, as far as a label asks.
    const QMargins f = frame();
    const int inner = std::min(fontMetrics().horizontalAdvance(m_full) + 2, fontMetrics().averageCharWidth() * 80);
    const int width = inner + f.left() + f.right();
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    const QMargins f = frame();
    hint.setHeight(fontMetrics().height() + f.top() + f.bottom());
    return hint;
}

QStringList ElidedLines::of(const QString &text, const QFont &font, int width, int maxLines, bool breakWords)
{
    QStringList lines;
    if (maxLines < 1)
        return lines;
    QTextLayout layout(text, font);
    if (breakWords) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
    }
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        const QString own = text.mid(line.textStart(), line.textLength()).trimmed();
        // A word wider than the room cannot wrap: its line is cut, and the
        // words after it go on the next.
        const bool overWide = line.naturalTextWidth() > width + 0.5;
        lines.append(overWide ? QFontMetrics(font).elidedText(own, Qt::ElideRight, width) : own);
    }
    layout.endLayout();
    return lines;
}

FittedLabel::FittedLabel(int least, QWidget *parent) : QLabel(parent), m_least(least)
{
    setTextFormat(Qt::PlainText);
}

void FittedLabel::setFullText(const QString &full)
{
    m_full = full;
    fit();
    updateGeometry();
}

QSize FittedLabel::sizeHint() const
{
    QFont own = font();
    if (m_own > 0)
        own.setPixelSize(m_own);
    const QFontMetrics fm(own);
    return {fm.horizontalAdvance(m_full) + 2, fm.height()};
}

QSize FittedLabel::minimumSizeHint() const
{
    return {24, sizeHint().height()};
}

void FittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A font set from outside is the new own size.
    if (event->type() == QEvent::FontChange && !m_fitting)
        m_own = font().pixelSize();
}

void FittedLabel::fit()
{
    if (m_own <= 0)
        m_own = font().pixelSize();
    if (m_own <= 0)
        return;
    QFont f = font();
    int px = m_own;
    f.setPixelSize(px);
    const int room = width() - 2;
    // Measured as the cut below measures (a whole advance can still be cut).
    while (px > m_least && QFontMetrics(f).elidedText(m_full, Qt::ElideRight, room) != m_full) {
        --px;
        f.setPixelSize(px);
    }
    m_fitting = true;
    setFont(f);
    m_fitting = false;
    // Still too wide at the least size: cut, the whole in the tooltip.
    const QString shown = QFontMetrics(f).elidedText(m_full, Qt::ElideRight, qMax(0, room));
    setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

BreakingLabel::BreakingLabel(QWidget *parent) : WidthFittedLabel(QString(), parent)
{
    setTextFormat(Qt::PlainText);
}

void BreakingLabel::setWholeWords(int leastPixels)
{
    m_least = std::max(1, leastPixels);
    fit();
    updateGeometry();
}

void BreakingLabel::changeEvent(QEvent *event)
{
    // A font set from outside is the new own size.
    if (event->type() == QEvent::FontChange && !m_fitting)
        m_own = QFontInfo(font()).pixelSize();
    WidthFittedLabel::changeEvent(event);
}

QStringList BreakingLabel::units() const
{
    // Split at spaces and before "(", each piece keeping the spaces after it;
    // a piece of marks alone ("*") joins the one before it.
    QStringList pieces;
    QString piece;
    for (const QChar c : m_full) {
        if (!piece.isEmpty() && ((c == QLatin1Char('(') && !piece.back().isSpace()) || (!c.isSpace() && piece.back().isSpace()))) {
            pieces << piece;
            piece.clear();
        }
        piece += c;
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList out;
    for (const QString &p : std::as_const(pieces)) {
        const bool marks = std::none_of(p.cbegin(), p.cend(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('('); });
        if (marks && !out.isEmpty() && out.back().back().isSpace())
            out.back() += p;
        else
            out << p;
    }
    return out;
}

namespace {
// Whole pixels up, as a wrapped label measures its lines.
bool fitsIn(const QFont &font, const QString &text, int width)
{
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) <= width;
}
} // namespace

QFont BreakingLabel::fontAt(int textWidth) const
{
    if (m_least <= 0)
        return font();
    QFont f = font();
    int px = m_own > 0 ? m_own : QFontInfo(f).pixelSize();
    const QStringList pieces = units();
    const auto fits = [&] {
        return std::all_of(pieces.cbegin(), pieces.cend(), [&](const QString &u) { return fitsIn(f, u.trimmed(), textWidth); });
    };
    f.setPixelSize(px);
    while (px > m_least && !fits())
        f.setPixelSize(--px);
    return f;
}

QString BreakingLabel::shownAt(int textWidth) const
{
    constexpr QChar kBreak(0x200B);
    if (m_least > 0) {
        const QFont f = fontAt(textWidth);
        QString out;
        for (const QString &u : units()) {
            if (!out.isEmpty() && !out.back().isSpace())
                out += kBreak; // before "("
            const QString word = u.trimmed();
            QString kept = fitsIn(f, word, textWidth) ? word : QFontMetrics(f).elidedText(word, Qt::ElideRight, textWidth);
            // The space before a mark holds it on its word's line.
            kept.replace(QLatin1Char(' '), QChar(0x00A0));
            out += kept + u.mid(u.indexOf(word) + word.size());
        }
        return out;
    }
    const QFontMetrics metrics(font());
    QString out, piece;
    const auto flush = [&] {
        if (metrics.horizontalAdvance(piece.trimmed()) <= textWidth) {
            out += piece;
        } else {
            QString line;
            for (const QChar c : std::as_const(piece)) {
                if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > textWidth) {
                    out += line + kBreak;
                    line.clear();
                }
                line += c;
            }
            out += line;
        }
        piece.clear();
    };
    for (const QChar c : m_full) {
        piece += c;
        if (c.isSpace()) {
            flush();
        } else if (c == QLatin1Char('@') || c == QLatin1Char('.')) {
            flush();
            out += kBreak;
        }
    }
    flush();
    return out;
}

QSize BreakingLabel::minimumSizeHint() const
{
    // Any width down to a few letters: the pieces break to it.
    const QMargins f = frame();
    return {fontMetrics().averageCharWidth() * 3 + f.left() + f.right(), fontMetrics().height() + f.top() + f.bottom()};
}

QStringList balancedLinesOf(const QString &text, const QFontMetricsF &metrics)
{
    QStringList lines{text};
    qreal longest = -1;
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const qreal wider = qMax(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (longest < 0 || wider < longest) {
            longest = wider;
            lines = {text.left(at), text.mid(at + 1)};
        }
    }
    return lines;
}

ElidingButton::ElidingButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

int ElidingButton::roomForWords() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The room around the words: the button's own size for the whole words less their width.
    const int words = option.fontMetrics.horizontalAdvance(text());
    QSize content(words, option.fontMetrics.height());
    if (!icon().isNull())
        content.rwidth() += iconSize().width() + 4;
    const int around = style()->sizeFromContents(QStyle::CT_PushButton, &option, content, this).width() - words;
    return qMax(0, width() - around);
}

QString ElidingButton::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int room = roomForWords();
    if (m_twoLines && metrics.horizontalAdvance(text()) > room) {
        QStringList lines = balancedLinesOf(text(), QFontMetricsF(font()));
        for (QString &line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, room);
        return lines.join(QLatin1Char('\n'));
    }
    return metrics.elidedText(text(), Qt::ElideRight, room);
}

void ElidingButton::setTwoLines(bool twoLines)
{
    m_twoLines = twoLines;
    m_oneLineMinimum = minimumHeight();
    updateGeometry();
}

void ElidingButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    tellShown();
    if (!m_twoLines)
        return;
    // One line more of height while the words take two.
    const int wanted = m_oneLineMinimum + (shownText().contains(QLatin1Char('\n')) ? fontMetrics().lineSpacing() : 0);
    if (minimumHeight() != wanted)
        setMinimumHeight(wanted);
}

void ElidingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
    tellShown();
}

void ElidingButton::tellShown()
{
    // What it draws, for the check of cut words (also while scrolled out of
    // sight): the lines it chose when they hold the words whole, else the
    // whole words on one line.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    QRect box = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!option.icon.isNull())
        box.setWidth(box.width() - option.iconSize.width() - 4);
    const bool whole = !option.text.contains(QChar(0x2026)) || text().contains(QChar(0x2026));
    const QSize needed = fontMetrics().size(Qt::TextShowMnemonic, whole ? option.text : text());
    DrawnTexts::tell(this, {{text(), needed, box}});
}

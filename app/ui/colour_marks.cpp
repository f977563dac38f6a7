#include "ui/colour_marks.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace {

// Whether the font draws `mark` in its own colours rather than in the pen's:
// drawn in pure blue, a mark of the pen's colour has no red nor green in it.
bool drawnInOwnColours(const QString &mark, const QFont &font)
{
    static QHash<QString, bool> known;
    const QString key = font.key() + QLatin1Char('|') + mark;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    const QSize size = QSizeF(metrics.horizontalAdvance(mark) + 4, metrics.height() + 4).toSize();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QColor(0, 0, 255));
        p.drawText(QRectF(image.rect()), Qt::AlignCenter, mark);
    }
    bool coloured = false;
    for (int y = 0; y < image.height() && !coloured; ++y)
        for (int x = 0; x < image.width() && !coloured; ++x) {
            const QColor c = image.pixelColor(x, y);
            coloured = c.alpha() > 96 && (c.red() > 96 || c.green() > 96);
        }
    known.insert(key, coloured);
    return coloured;
}

} // namespace

QRectF ColourMarks::leadingMark(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || !(label->alignment() & Qt::AlignLeft))
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    if (end <= 0)
        return {};
    const QString mark = text.left(end);
    const char32_t first = mark.toUcs4().value(0);
    if (QChar::category(first) != QChar::Symbol_Other || !drawnInOwnColours(mark, label->font()))
        return {};
    const int margin = label->margin();
    const QRect inside = label->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
    const QFontMetricsF metrics(label->font());
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The words' block as the label lays it: the mark starts its first line.
    const QRectF block = metrics.boundingRect(QRectF(inside), flags, text);
    return {qreal(inside.left()), block.top(), metrics.horizontalAdvance(mark), metrics.height()};
}

void ColourMarks::paintGround(QPainter &painter, const QLabel *label)
{
    const QRectF mark = leadingMark(label);
    if (mark.isEmpty())
        return;
    // A little larger than the mark, reaching out before it rather than
    // into the words after it.
    const qreal side = qMax(mark.width(), mark.height()) + 4;
    const QRectF round(mark.right() + 1 - side, mark.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawEllipse(round);
    painter.restore();
}

#pragma once
#include <QRectF>

class QLabel;
class QPainter;

// A message that starts with a mark the font draws in colours of its own
// ("❌", "✅") keeps those colours on any fill: a red cross on a red bar
// cannot be made out. Its bar lays a light round under the mark.
namespace ColourMarks {
// Where the label's words start with such a mark, its box in the label
// (as the label draws its first line), else an empty box.
QRectF leadingMark(const QLabel *label);
// The light round under that mark, the painter in the label's coordinates.
void paintGround(QPainter &painter, const QLabel *label);
} // namespace ColourMarks

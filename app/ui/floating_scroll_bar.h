#pragma once
#include <QString>

class QAbstractScrollArea;
class QScrollBar;

// The area's vertical scroll bar over its right edge (in the content's side
// room), taking none of the content's width: columns and sides follow the
// whole width whether the content is long enough to scroll or not. The bar
// shows only while there is something to scroll; the area's own bar stays
// off and keeps the position (wheel, keys and code still move it). With
// `widest` the bar is at most that wide, so it fits the side room it covers.
QScrollBar *floatScrollBarOver(QAbstractScrollArea *area, const QString &objectName, int widest = 0);

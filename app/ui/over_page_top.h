#pragma once

#include <QPoint>

class QBoxLayout;
class QScrollArea;
class QWidget;

// Floats `part` over the top of `column`'s page (of what shows of it, when the
// page scrolls: it stays in sight), inside the column's side and
// top margins (or edge to edge from the page's top), as high as it asks for
// that width and above its siblings. What comes and goes there (an offline
// banner) then moves nothing under the pointer; it covers the page's head
// while it shows.
void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge = false);

// Where a part floating over `page`'s top band stands for the point `inPage`
// of the page (page coordinates without `scroll`; with `scroll`, the area
// showing the page and holding the part, as far below the top of what shows
// as the point lies below the page's top, so it stays in sight as the page
// scrolls).
QPoint shownTopPoint(QWidget *page, QScrollArea *scroll, QPoint inPage);

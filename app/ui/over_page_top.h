#pragma once

class QBoxLayout;
class QWidget;

// Floats `part` over the top of `column`'s page (of what shows of it, when the
// page scrolls: it stays in sight), inside the column's side and
// top margins (or edge to edge from the page's top), as high as it asks for
// that width and above its siblings. What comes and goes there (an offline
// banner) then moves nothing under the pointer; it covers the page's head
// while it shows.
void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge = false);

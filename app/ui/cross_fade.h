#pragma once
#include <QCoro/QCoroTask>

class QPixmap;
class QWidget;

namespace CrossFade {

// Swaps one piece of a page for the next in place: the old piece's picture
// fades out over the new one (ease-out) in a short-lived overlay, so no
// graphics effect ever sits on the live widgets. A piece not on screen is
// swapped at once. A piece that keeps a picture of itself as it shows may
// hand it over (`picture`, what grab() would give): nothing is painted again.
void swap(QWidget *from, QWidget *to, int durationMs = 450);
void swap(QWidget *from, QWidget *to, const QPixmap &picture, int durationMs = 450);
// Completes once no fade runs over any part of `page` (at once when none
// does; also when the page goes meanwhile).
QCoro::Task<> settled(QWidget *page);

} // namespace CrossFade

#pragma once

class QWidget;

// The drawer and the search palette: while one shows, a person is about to
// open a screen, and that screen's calls find their connections open
// (`Api::ConnectionsAhead`) rather than each waiting for a handshake.
namespace ChoosingNext {
void whileShown(QWidget *chooser);
} // namespace ChoosingNext

#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

// Floating message bars at the bottom of a window, moved up above the buttons
// they would hide there (not above a button whose "snackMayCover" property
// is true: a large tile), and above a label whose "snackKeepClear" property
// is true (a note to be read where it is). Messages wait their turn:
// each is shown for its own time, then the next one. Every screen passes its
// own text, colour and duration.
namespace SnackBar {

struct Style
{
    QColor color;
    int durationMs = 4000;
    int radius = 8;
    int margin = 16;     // from the window's left, right and bottom edges
    int maxWidth = 640;  // the bar's width, when the window leaves room for it
    qreal opacity = 1.0; // of the background colour
    // The message on show goes at once and this one takes its place (a form
    // whose newer outcome makes the older message wrong); others still wait.
    bool replacesShown = false;
    // A button at the bar's end that hides it ("DISMISS"; empty: none).
    QString action;
    // Stays until its action is pressed or a message that replaces it
    // comes; `durationMs` is not counted.
    bool persistent = false;
    // A mark before the text (0: none), in the text's colour.
    char16_t icon = 0;
    // What the message says of the connection. Such a message is said only
    // by the page on top of its navigator (outside one: by any), and goes
    // once a page covers its own; one of the other state takes its place
    // at once, and the connection's return drops those saying it is lost.
    enum class Connection { None, Lost, Back };
    Connection connection = Connection::None;
};

// A page whose "snackWideWidth" property is set (or a page above `context`)
// has its bars that wide while the window is at least this wide.
inline constexpr int kWideWindow = 700;
void show(QWidget *context, const QString &text, const Style &style);
// Room a page keeps at its foot for the bars of its window (a form whose
// rows and buttons run on to the window's foot): its bars lie there over
// nothing of the page, and nothing moves as they come and go. It holds a
// bar of `lines` lines and the tallest of `longest` (in `style`) as the
// window's width lays them out: its height follows the width, never a
// message. A bar still taller while the room is shown is cut to the room's
// lines with an ellipsis, so none rises out of it.
struct Room
{
    int lines = 2;
    QStringList longest;
    Style style;
};
QWidget *keptRoom(const Room &room = {});
// Takes back a message that no longer holds (a failure mended since), on
// show or waiting; another message is left as it is.
void withdraw(QWidget *context, const QString &text);

// Common colours, for screens that do not name their own.
inline const QColor successColor{0x38, 0x8E, 0x3C};
inline const QColor errorColor{0xD3, 0x2F, 0x2F};
inline const QColor warningColor{0xF5, 0x7C, 0x00};

// What the window of `context` shows now, then what waits (for tests).
QString current(QWidget *context);
QStringList queued(QWidget *context);
// Every message the window has shown so far, oldest first (for tests: a short
// message may already be gone when a test looks).
QStringList shown(QWidget *context);

} // namespace SnackBar

#pragma once
#include "ui/tokens.h"

#include <QColor>
#include <QFrame>
#include <functional>

class ClampedLabel;
class QLabel;
class QToolButton;
class QVBoxLayout;

// A page's message bar: a success or an error across the top of the page,
// gone after its own time. It keeps its room while nothing is said (the room
// of `Look::lines` lines; longer words are cut there, whole in the tooltip),
// so nothing under it moves as messages come and go and a click aimed at a
// button lands on it. Each message owns its timer, so an older message's
// never hides a newer one.
class PageBanner : public QFrame
{
    Q_OBJECT
public:
    struct Look
    {
        // White words on the message's colour; else the colour's words on a
        // faint tint of it, rimmed in it.
        bool solid = true;
        QColor success = Tokens::HotelRooms::bannerSuccess;
        QColor error = Tokens::HotelRooms::bannerError;
        bool mark = false;       // a tick or an error mark before the words
        bool closeCross = false; // a cross at its end that hides it at once
        qint64 successMs = 5000;
        qint64 errorMs = 5000;
        int lines = 2; // the most the words take, and the room kept
        int radius = 8;
        bool opaque = false; // the faint tint laid on white (a banner over other content)
        // Its room kept while nothing is said; else (a banner floating over
        // the page) it takes none then, and only its words' height while shown.
        bool keepsRoom = true;
    };
    // The same time for both kinds, no mark and no cross.
    static Look lasting(qint64 ms);

    explicit PageBanner(const Look &look, QWidget *parent = nullptr);
    void showSuccess(const QString &text);
    void showError(const QString &text);
    // What the connection became (lost: an error): shown at once, and kept
    // for its whole time; other messages said meanwhile wait for its end.
    void showConnection(const QString &text, bool lost);
    // An error's fill of the page's own (invalid: the look's).
    void setErrorColor(const QColor &color);
    // A list page's messages (ListPageSetup::messages): a banner added to
    // the page's column.
    static std::function<std::function<void(bool error, const QString &)>(QVBoxLayout *)> inColumn(const Look &look);
    // The text while shown, else "".
    QString shownText() const;
    bool isError() const { return m_error; }
    // Where the bar is drawn, in the banner: its top, as tall as its words;
    // the rest of the room stays empty.
    QRect barRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_look.keepsRoom; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showMessage(const QString &text, bool error);
    void display(const QString &text, bool error, bool holds);
    void ended(); // hidden by its time or its cross
    void placeParts();
    int roomHeight() const;
    int barHeight(int width) const; // the drawn bar's, at that width
    int wordsLeft() const;
    int wordsRight() const;
    Look m_look;
    QLabel *m_mark = nullptr;
    ClampedLabel *m_words = nullptr;
    QToolButton *m_close = nullptr;
    QColor m_color;
    quint64 m_serial = 0;
    bool m_error = false;
    bool m_holding = false; // a message of the connection on show
    QList<QPair<QString, bool>> m_waiting; // said while it holds, with their kind
};

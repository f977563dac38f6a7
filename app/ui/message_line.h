#pragma once

#include <QLabel>

// A message in a form or dialog (a field's problem, a refusal over the
// buttons) that keeps its room: `lines` lines from the start, said or not,
// and the room of the longest message it has said, at whatever width it is
// given. What lies under it never moves as messages come and go, so a click
// aimed at a button lands on it. With no lines kept it takes no room until
// its first message. It is hidden while it says nothing, its room kept.
class MessageLine : public QLabel
{
public:
    explicit MessageLine(int lines = 1, QWidget *parent = nullptr);
    // "" leaves the room empty.
    void setMessage(const QString &text);
    QString message() const { return text(); }
    void setReservedLines(int lines);
    // Says nothing and keeps no room for what was said before (the reserved
    // lines and the room kept for a message stay): a form emptied afresh.
    void forgetSaid();
    // Keeps from the start the room `text` takes at any width, said or not
    // (the longest of those given).
    void keepRoomFor(const QString &text);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Its height follows its width: a new width asks the layout again.
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int measured(int width, const QString &text) const;
    // Its hints' height, at the width it has.
    int hintHeight() const;
    void keepRoom();
    int m_lines;
    mutable bool m_checking = false; // a look at its width after the layout is due
    mutable int m_hintWidth = -1;    // the width its hints were last measured at
    QString m_longest; // the longest message said
    QString m_kept;    // the longest message room is kept for
};

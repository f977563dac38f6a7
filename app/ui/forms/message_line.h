#pragma once

#include <QHash>
#include <QLabel>

// A wrapped message in a form or dialog (a field's problem, a refusal over
// the buttons) that keeps its room: `lines` lines from the start, said or
// not, and at each width the room of the tallest message it has said there.
// What lies under it never moves as messages come and go, so a click aimed
// at a button lands on it.
class MessageLine : public QLabel
{
public:
    explicit MessageLine(int lines = 1, QWidget *parent = nullptr);
    // "" leaves the room empty.
    void setMessage(const QString &text);
    QString message() const { return text(); }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    int reserved() const;
    int m_lines;
    mutable QHash<int, int> m_tallest; // by width
};

#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// What a card or summary of figures knows of its last load besides the
// figures: a failed load is never drawn as figures (a 0 that was never
// sent); figures of an earlier answer stay, marked as such.
struct FiguresState
{
    bool loading = false;    // a load runs and nothing was taken yet
    bool hasFigures = false; // an answer's figures are held (this load's or an earlier one's)
    QString failure;         // the last load's failure in plain words; empty: it went well
    QString takenAt;         // "h:mm AP" of the answer the figures came from

    bool failed() const { return !failure.isEmpty(); }
    // Figures of an earlier answer stand while the last load failed.
    bool cached() const { return hasFigures && failed(); }
    // The figures may be drawn: taken now or kept from before.
    bool drawsFigures() const { return hasFigures; }
};

namespace FiguresWords {
inline const QString retry = QStringLiteral("Retry");
// "Showing figures from 10:42 AM. They could not be refreshed: <why>"
QString cachedLine(const FiguresState &state);
} // namespace FiguresWords

// The notice of a failed load over figures: with none held, the failure's
// title, its words and Retry in the place of the figures; with figures kept
// from before, one line over them saying so, with Retry. Hidden otherwise.
class FiguresNotice : public QWidget
{
    Q_OBJECT
public:
    explicit FiguresNotice(const QString &failedTitle, QWidget *parent = nullptr);

    void setState(const FiguresState &state);
    const FiguresState &state() const { return m_state; }
    // What it says while shown ("" hidden).
    QString text() const;
    // Made with the first failure; null before.
    QPushButton *retryButton() const { return m_retry; }
    // Standing over other parts, it is drawn on this ground (none: see-through).
    void setGround(const QColor &ground);

signals:
    void retryRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeParts();

    FiguresState m_state;
    QString m_failedTitle;
    QColor m_ground;
    QLabel *m_title = nullptr;
    QLabel *m_words = nullptr;
    QPushButton *m_retry = nullptr;
};

#pragma once
#include <QColor>
#include <QLabel>
#include <functional>

class QVBoxLayout;

// A message bar across the top of a page (the hotel room and bill pages):
// a success or an error, hidden `hideAfterMs` after it was shown. Each
// message owns its timer, so an older message's never hides a newer one.
class PageBanner : public QLabel
{
    Q_OBJECT
public:
    explicit PageBanner(qint64 hideAfterMs, QWidget *parent = nullptr);
    void showSuccess(const QString &text);
    void showError(const QString &text);
    // An error's fill of the page's own (invalid: the kit's red).
    void setErrorColor(const QColor &color) { m_errorColor = color; }
    // A list page's messages (ListPageSetup::messages): a banner added to
    // the page's column, each message hidden `hideAfterMs` after it showed.
    static std::function<std::function<void(bool error, const QString &)>(QVBoxLayout *)> inColumn(qint64 hideAfterMs);
    // The text while shown, else "".
    QString shownText() const { return isVisible() ? text() : QString(); }
    bool isError() const { return m_error; }

private:
    void showMessage(const QString &text, const QColor &color, bool error);
    qint64 m_hideAfterMs;
    quint64 m_serial = 0;
    bool m_error = false;
    QColor m_errorColor;
};

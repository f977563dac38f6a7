#pragma once
#include "ui/icons.h"
#include "ui/page_banner.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class FormPageFrame;
class QPushButton;

class QLayout;
class QStackedWidget;

class QLabel;
class QLayout;

// Small pieces the hotel guest screens share: the in-page notices, the
// confirmation and result dialogs, room chips and labelled rows.
namespace GuestWidgets {

// A tinted notice inside a page: green for success, red for errors, one at a
// time; each message goes 5 s after it was shown, never taking a newer one
// with it. Its room is kept while nothing is said.
class Alerts : public PageBanner
{
    Q_OBJECT
public:
    explicit Alerts(QWidget *parent = nullptr);
    QString successText() const { return isError() ? QString() : shownText(); }
    QString errorText() const { return isError() ? shownText() : QString(); }
};

// Asks a question; true only for the confirming button.
QCoro::Task<bool> confirm(QWidget *context, const QString &title, const QString &text, const QString &confirmText,
                          bool danger);
// Tells an outcome; over once "OK" was pressed (or the window went).
QCoro::Task<> result(QWidget *context, const QString &message, bool success);

// One chip per room, wrapping in a row.
QWidget *roomChips(const QStringList &rooms);
// "Label:" in a column of `labelWidth`, the value beside it.
QWidget *detailRow(const QString &label, const QString &value, int labelWidth = 100);
// A guest page's frame over the whole page: the hotel's accent, the back
// arrow leaving the page, `firstShown` when it is first shown.
FormPageFrame *frame(QWidget *page, const QString &title, MaterialIcon icon, std::function<void()> firstShown = {});
// A stack whose first view is the waiting one (a spinner and the words).
QStackedWidget *loadingStack(const QString &words = {});
// "No internet connection. Form submission disabled.", hidden at first.
QLabel *offlineWarning();
// Empties a layout rebuilt from a click inside it: its widgets go once the
// click is over.
void clear(QLayout *layout);
// The quiet centred words of an empty list.
QLabel *emptyState(const QString &name, const QString &text);
// Long lists show their cards a page at a time: "Show more (n left)".
inline constexpr int kCardsPerPage = 30;
QPushButton *showMore(int left);
// A filled button in a colour (white text).
void paintButton(QWidget *button, const QColor &color);

} // namespace GuestWidgets

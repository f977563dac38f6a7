#pragma once
#include <QCoro/QCoroTask>
#include <QString>

class QAbstractButton;
class QWidget;

// The question asked before a press replaces what a day already holds (a
// finished day's times, a saved mark): what goes is named, and nothing is
// sent unless the user chooses to replace it. A call sent after that says
// so in `field`, so the back end replaces only what the user agreed to.
namespace AttendanceReplace {

inline const QString field = QStringLiteral("replace_existing");

// Asks over `over`; `keep` and `replace` are the page's own buttons (named
// "keepStored" and "replaceStored" here). True once the user chose to replace.
QCoro::Task<bool> ask(QWidget *over, QString text, QAbstractButton *keep, QAbstractButton *replace);

} // namespace AttendanceReplace

/*
 * Builds a yes-or-no dialog around the caller's two buttons and suspends the caller until it is
 * answered: each button closes the dialog with its own bool, which the coroutine then returns.
 */
#include "attendance_replace.h"

#include "ui/glass/glass_dialog.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLabel>

namespace AttendanceReplace {

QCoro::Task<bool> ask(QWidget *over, QString text, QAbstractButton *keep, QAbstractButton *replace)
{
    auto *words = new QLabel(text);
    words->setObjectName(QStringLiteral("replaceQuestion"));
    words->setWordWrap(true);
    Theme::setText(words, Tokens::Type::bodySmall, Tokens::Glass::ink);
    keep->setObjectName(QStringLiteral("keepStored"));
    replace->setObjectName(QStringLiteral("replaceStored"));
    QObject::connect(keep, &QAbstractButton::clicked, keep, [keep] { closeGlassDialog(keep, false); });
    QObject::connect(replace, &QAbstractButton::clicked, replace, [replace] { closeGlassDialog(replace, true); });
    GlassDialog *dialog = openGlassDialog(over, QStringLiteral("Replace Attendance?"), words, {keep, replace},
                                          {MaterialIcon(0xe002), Tokens::warning}); // warning
    const std::optional<bool> answer = co_await awaitGlassDialog<bool>(dialog);
    // An empty answer, one that neither button gave, counts as false, so only a press on `replace`
    // lets the caller go on to overwrite.
    co_return answer.value_or(false);
}

} // namespace AttendanceReplace

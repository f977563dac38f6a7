/*
 * Turns a bin tab's setup into the fields of its list and restore calls, and into the words for
 * their failures. Both inputs take the account's fields from addIdentity(); a restore also needs
 * an id read from the record.
 */
#include "screens/deleted/bin_calls.h"

#include "ui/bin_tabs/bin_values.h"

namespace BinCalls {

namespace {

void addIdentity(CallInput &in, const QStringList &identity, const QString &userId, const QString &email)
{
    // The one name "user_email" gets the email; any other name in the setup gets the user id.
    for (const QString &field : identity)
        in.add(field, field == QLatin1String("user_email") ? email : userId);
}

} // namespace

CallShape shape(const BinSetup &setup)
{
    return CallShape::post(setup.path);
}

CallInput listInput(const BinTab &tab, const QString &userId, const QString &email)
{
    CallInput in;
    addIdentity(in, tab.listIdentity, userId, email);
    in.add(QStringLiteral("action"), tab.listAction);
    return in;
}

std::optional<CallInput> restoreInput(const BinTab &tab, const QJsonObject &record, const QString &userId,
                                      const QString &email)
{
    const std::optional<qint64> id = BinValues::idOf(record);
    // Without an id there is no input at all, so the caller has to test the optional before it
    // uses it.
    if (!id)
        return std::nullopt;
    CallInput in;
    in.add(tab.idField, QString::number(*id));
    if (!tab.tableField.isEmpty())
        in.add(tab.tableField, BinValues::textOf(record.value(QStringLiteral("table"))));
    // The action goes in exactly once: before the identity fields when actionFirst is set, after
    // them otherwise. The id, and the table where the tab has one, come before both.
    if (tab.actionFirst)
        in.add(QStringLiteral("action"), tab.restoreAction);
    addIdentity(in, tab.restoreIdentity, userId, email);
    if (!tab.actionFirst)
        in.add(QStringLiteral("action"), tab.restoreAction);
    return in;
}

FailureTexts listTexts()
{
    FailureTexts t;
    t.rateLimited = QStringLiteral("Too many requests; please try again later.");
    t.rateLimitedFromAnswer = false;
    t.refusedPrefix = QStringLiteral("Could not load the deleted records: ");
    t.refusedFallback = QStringLiteral("the server refused");
    return t;
}

FailureTexts restoreTexts(const BinTab &tab)
{
    FailureTexts t;
    t.rateLimited = QStringLiteral("Too many requests; please try again later.");
    t.rateLimitedFromAnswer = false;
    t.refusedPrefix = tab.errorPrefix;
    t.refusedFallback = QStringLiteral("Unknown");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error: ");
    t.timeout = QStringLiteral("Error: the server did not answer in time.");
    return t;
}

} // namespace BinCalls

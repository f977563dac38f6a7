#pragma once
// What the attendance tests ask of the stand-in: the people they add and the
// marks it stored.
#include "app_harness.h"
#include "standin.h"

#include "core/clock.h"
#include "store/record_store.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>

namespace AttendanceWorld {

inline QDate today()
{
    return Clock::now().toLocalTime().date();
}

// The time of day now, as the marks store it.
inline QString clockNow()
{
    return Clock::now().toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
}

inline qint64 accountOf(AppHarness &app, BusinessKind kind)
{
    const auto account = app.standIn().backend->accountByEmail(app.email(kind));
    return account ? account->id : 0;
}

inline qint64 addPerson(AppHarness &app, BusinessKind kind, const QString &recordKind, const QJsonObject &data)
{
    return app.standIn().backend->records().insert(accountOf(app, kind), recordKind, data).value_or(0);
}

// The stand-in's marks of one person, newest data, by date.
inline QHash<QString, QJsonObject> storedMarks(AppHarness &app, BusinessKind kind, const QString &markKind,
                                               const QString &personKey, qint64 person)
{
    QHash<QString, QJsonObject> out;
    const qint64 owner = accountOf(app, kind);
    if (!owner)
        return out;
    for (const tessa::backend::Record &r : app.standIn().backend->records().list(owner, markKind))
        if (r.data.value(personKey).toInteger() == person)
            out.insert(r.data.value("date").toString(), r.data);
    return out;
}

} // namespace AttendanceWorld

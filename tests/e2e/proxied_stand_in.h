#pragma once
#include "app_harness.h"
#include "fault_proxy.h"
#include "standin.h"
#include "store/record_store.h"

#include <QVariantMap>

// The stand-in behind a fault proxy, the program's calls going through it.
struct ProxiedStandIn
{
    AppHarness app;
    FaultProxy proxy;
    qint64 owner = 0;
    explicit ProxiedStandIn(BusinessKind kind, QSize size = {1280, 860})
        : app(size, AppHarness::Backend::StandIn), proxy(app.standIn().backend->baseUrl())
    {
        if (!proxy.listen())
            qFatal("the fault proxy found no port");
        app.env.setServiceHost(proxy.baseUrl());
        app.signIn(kind);
        owner = app.standIn().backend->accountByEmail(app.email(kind))->id;
    }
    int live(const QString &storeKind) { return int(app.standIn().backend->records().list(owner, storeKind).size()); }
    // Deletes sent to `path`: named so by their path or by what they carry
    // (a path that also reads).
    int deletesTo(const QString &path) const
    {
        int n = 0;
        for (const FaultProxy::Exchange &e : proxy.exchanges())
            n += e.path == path && (e.path.contains(QStringLiteral("delete")) || e.body.contains("delete"));
        return n;
    }
    int exchangesTo(const QString &path) const
    {
        int n = 0;
        for (const FaultProxy::Exchange &e : proxy.exchanges())
            n += e.path == path;
        return n;
    }
};

// Records the lost-answer tests store and change: a member (of a gym or a
// library) and an institute's student.
namespace LostAnswerRecords {
inline QVariantMap member()
{
    return {{"member_name", "Asha Rao"}, {"phone", "9820012345"}, {"city", "Pune"}, {"joining_date", "2026-12-01"},
            {"reminder_days", "30"}, {"membership_fee", "1500"}};
}
inline QVariantMap student()
{
    return {{"name", "Asha Rao"}, {"city", "Pune"}, {"phone", "9820012345"}, {"fee_amount", "4500"},
            {"course_name", "JEE Foundation"}, {"joining_date", "2026-12-01"}, {"status", "active"}};
}
} // namespace LostAnswerRecords

#pragma once
#include "app_harness.h"
#include "fault_proxy.h"
#include "standin.h"
#include "store/record_store.h"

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
    int exchangesTo(const QString &path) const
    {
        int n = 0;
        for (const FaultProxy::Exchange &e : proxy.exchanges())
            n += e.path == path;
        return n;
    }
};

#pragma once
// A stand-in of the test's own (its outbox and uploads in the test's
// folder) with one account, for the fee screens' tests (link tessa_test_standin).
#include "standin.h"
#include "store/record_store.h"
#include "test_env.h"

struct ReceiptFormWorld
{
    TestEnv env;
    StandIn standIn{[this](tessa::backend::BackendConfig &c) {
        c.outboxDir = env.dir.filePath("outbox");
        c.uploadsDir = env.dir.filePath("uploads");
    }};
    qint64 owner = 0;
    ReceiptFormWorld(const char *email, const char *kind)
    {
        env.setServiceHost(standIn.backend->baseUrl());
        owner = standIn.addAccount(email, kind);
    }
    tessa::backend::RecordStore &records() { return standIn.backend->records(); }
};

#pragma once
// A library account on the real stand-in, with its stores at hand, for the
// book and lending screen tests.
#include "../gym_members/members_kit.h"
#include "standin.h"

#include "store/record_store.h"

struct BooksLibrary
{
    TestEnv env;
    StandIn standIn;
    qint64 owner = 0;
    BooksLibrary()
    {
        env.setServiceHost(standIn.backend->baseUrl());
        owner = standIn.addAccount("owner@library.test", "library");
    }
    tessa::backend::RecordStore &records() { return standIn.backend->records(); }
    qint64 addBook(const QJsonObject &data) { return *records().insert(owner, "book", data); }
    QList<tessa::backend::Record> books() { return records().list(owner, "book"); }
    int shelf(qint64 id) { return records().get(owner, id)->data.value("quantity").toInt(); }
};

// A library session against a scripted server (answers the test gives).
struct ScriptedLibrary
{
    TestEnv env;
    ScriptedServer server;
    explicit ScriptedLibrary(bool signedIn = true)
    {
        env.setServiceHost(server.baseUrl());
        if (signedIn)
            env.signIn(42, "owner@library.test", "library", "token-42");
    }
};

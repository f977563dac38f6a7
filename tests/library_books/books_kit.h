#pragma once
// A library account on the real stand-in, with its stores at hand, for the
// book and lending screen tests.
#include "../gym_members/members_kit.h"
#include "standin.h"

#include "store/record_store.h"

struct BooksLibrary
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    TestEnv &env = app.env;
    StandIn &standIn = app.standIn();
    qint64 owner = 0;
    BooksLibrary()
    {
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
    AppHarness app{{1280, 800}};
    TestEnv &env = app.env;
    ScriptedServer &server = app.server();
    explicit ScriptedLibrary(bool signedIn = true)
    {
        if (signedIn)
            env.signIn(42, "owner@library.test", "library", "token-42");
    }
};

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

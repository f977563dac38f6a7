#pragma once
#include <QString>
#include <functional>
#include <optional>

struct ApiRequest;

// Calls that change what the back end keeps (a save, an update, a delete, a
// restore, a mark) told apart from those that only read: figures drawn
// before such a call may no longer be the records' own, whatever their age.
namespace RecordChanges {

// Whether the request changes records: its own word where its call says
// (CallShape::changing), else a PUT or DELETE, else by the word that names
// what it does: its `action` field, a JSON flag set true, or its path's
// last part ("submit_sale1", "delete_note1").
bool changes(const ApiRequest &request);
// The same judgement on a bare word ("get_staff", "update_item").
bool wordChanges(const QString &word);
// Whether the request only reads: a GET, or a call whose shape says it
// changes nothing (CallShape::changing(false)). Only such a request may be
// sent again by the transport.
bool onlyReads(const ApiRequest &request);

// Said by the request layer once a change went out (answered or not: an
// answer lost may still have been done): the recorder is told when.
void note();
// How many changes went out in this run: what was asked when the count was
// lower may predate one, whatever the clock says.
quint64 count();

// Who keeps the changes (the card cache, with the signed-in user's cards):
// one, set as the program loads.
void setRecorder(std::function<void(qint64 atMs)> recorder);

} // namespace RecordChanges

#pragma once
#include "store/record_data.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace tessa::backend {

class RecordStore;

// The JSON type of a stored record's key.
enum class KeyType {
    Text,   // a string
    Whole,  // an integer number
    Number, // a number or decimal text (hours, a percentage)
    Amount, // rupees: a number or decimal text
    Date,   // "yyyy-MM-dd"
    Time,   // ISO-8601 date and time ("2026-03-05T10:00:00Z")
    List,   // a JSON array (a record's rows)
};

struct ShapeKey {
    QString name;
    KeyType type;
    // An optional key holds its type or "" (nothing given); a typed text
    // key is always text anyway.
    bool optional = false;
};

// One kind of business record as every part of the stand-in reads and
// writes it: its handlers, its demo rows, the dashboard cards and the month
// overview. A stored record has every key of its shape (it may have more:
// a kind's own extras).
struct RecordShape {
    QString kind;         // the RecordStore kind
    QList<ShapeKey> keys;
    QString idParam;      // the field a call names one record by
    QString amountKey;    // what sums add up (an Amount key); empty: not summed
    QString dateKey;      // the day a record counts on (a Date or Time key)

    // The first key that is missing or of another type; empty when the data
    // has the shape.
    QString mismatch(const QJsonObject &data) const;
    // The record's day: the date key's date as written (a time's date part);
    // invalid without one.
    QDate dayOf(const QJsonObject &data) const;
    // The same read from the stored text, not the whole record parsed.
    QDate dayOf(const RecordData &data) const;
    // The data with each missing text and optional key blank ("") and each
    // missing list empty; the other keys as given.
    QJsonObject withBlanks(QJsonObject data) const;
};

// The names a family of calls gives some keys of a shape where they differ
// from the shape's own, which are those of the kind's own create and list
// calls (the hotel's staff calls say `name` for `employee_name`). The
// handler of those calls maps with these, in both directions.
struct KeyNames {
    QList<QPair<QString, QString>> names; // the shape's key, the calls' name

    // The calls' name of a key; the key itself where they agree.
    QString nameOf(const QString &key) const;
    // A record's data under the calls' names.
    QJsonObject renamed(const QJsonObject &data) const;
};

// What the caller's live records of a summed kind hold in one month.
struct MonthSum {
    qint64 paise = 0;
    int count = 0;
};
MonthSum sumOfMonth(const RecordStore &records, qint64 ownerId, const RecordShape &shape, int year, int month);

namespace RecordShapes {

// Staff of every kind of business (the hotel's staff too).
const RecordShape &employee();
const KeyNames &hotelStaff();
// The hotel's staff form and its spreadsheet import (`staffName` ...).
const KeyNames &hotelStaffForm();
// A salary worked out from attendance and saved; it counts in the month it
// was saved.
const RecordShape &salary();
// Support tickets of every kind of business; `attachment` holds the stored
// file's name ("" without one), `status` is "open", "solved" or "closed".
const RecordShape &supportTicket();
// Counter sales.
const RecordShape &sale();
const KeyNames &hotelSales();
// Income the receipt family and the invoices write; described by the keys
// the sums read (their other keys are their handlers').
const RecordShape &feeReceipt();
const RecordShape &hotelBill();
const RecordShape &invoice();

// Notes of every kind of business: a title, a text and one stored file
// (`file_path` below the service's folder, `file_type` "image" or "pdf",
// both empty without one).
const RecordShape &note();

// The institute's test records (`students`: the rows of names and
// scores; `question_paper_path` below the service's folder, "" without
// one), class schedules (one record per slot, times "HH:mm") and visitor
// enquiries (`institute_record_shapes.cpp`).
const RecordShape &testRecord();
const RecordShape &schedule();
const RecordShape &visitor();

// Inventory items of every kind of business: one set of keys each kind's
// calls map their own names onto (handlers/inventory_handlers.cpp); the
// stock `quantity` a whole number of at least 0 (handlers/inventory_stock.h),
// `image_path` the stored picture ("" without one).
const RecordShape &inventoryItem();

// Each shape is added where it is written, with TESSA_RECORD_SHAPE (a new
// kind's in its own store file, declared in its own header).
using ShapeOf = const RecordShape &(*)();
bool addShape(ShapeOf shape);
// Every shape added, by kind.
QList<const RecordShape *> all();

}  // namespace RecordShapes

}  // namespace tessa::backend

// Adds a shape function of RecordShapes to all():
//   const RecordShape &RecordShapes::visitor() { ... }
//   TESSA_RECORD_SHAPE(visitor);
#define TESSA_RECORD_SHAPE(function)                                                                                   \
    [[maybe_unused]] static const bool function##Shaped =                                                              \
        ::tessa::backend::RecordShapes::addShape(&::tessa::backend::RecordShapes::function)

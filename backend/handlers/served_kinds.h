#pragma once

#include "http/api_request.h"
#include "store/business_categories.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace tessa::backend {

// The record kinds the stand-in keeps: each is added by the handlers file
// that serves it, beside its routes, with the call that lists the caller's
// records of it for each business that keeps it.
namespace ServedKinds {

// How a listing call sends its fields: a form, a JSON body, or a GET's query.
enum class Sent { Form, Json, Query };

struct Listing {
    QList<Business> businesses;
    QString path;
    Sent sent = Sent::Form;
    // Sent beside `user_id` and `user_email`. Values that name the day the
    // call is made: "%today", "%sixtyDaysAgo" (yyyy-MM-dd), "%yearMonth"
    // (yyyy-MM), "%month" (MM), "%year"; "%first:KIND" the id of the
    // caller's first record of KIND.
    QJsonObject fields;
    // Where the listed records are in the answer ("data", "data.members");
    // an array, or one record as an object.
    QString answerKey;
};

struct Kind {
    QString kind; // the RecordStore kind
    QList<Listing> listings;
};

// Each handlers file adds the kinds it serves with TESSA_SERVED_KIND; the
// kinds are made when they are first read.
bool addKind(Kind (*make)());
// `more` with the month the call is made in ("%month", "%year").
QJsonObject thisMonth(QJsonObject more = {});
// The businesses of a kind every business keeps.
QList<Business> everyBusiness();
// Every kind added, by name.
const QList<Kind> &all();
// A listing's own fields as sent on `today`, its "%first:KIND" values the
// ids `firstId` gives; and the same as the texts of a form or a query.
QJsonObject fieldsOn(const Listing &listing, const QDate &today, const std::function<QString(const QString &kind)> &firstId);
QList<QPair<QString, QString>> fieldTexts(const QJsonObject &fields);

}  // namespace ServedKinds

}  // namespace tessa::backend

// Adds a kind a handlers file serves, with its listings (their `sent` as
// Form, Json or Query):
//   TESSA_SERVED_KIND(RecordKinds::note, {{Business::Gym}, "/institute/gym/get_gym_notes1", Json, {}, "notes"});
#define TESSA_SERVED_KIND(kind, ...)                                                                                   \
    [[maybe_unused]] static const bool TESSA_SERVED_KIND_ADDED(__COUNTER__) =                                          \
        ::tessa::backend::ServedKinds::addKind([] {                                                                    \
            using enum ::tessa::backend::ServedKinds::Sent;                                                            \
            using ::tessa::backend::Business;                                                                          \
            return ::tessa::backend::ServedKinds::Kind{kind, {__VA_ARGS__}};                                           \
        })
#define TESSA_SERVED_KIND_ADDED(n) TESSA_SERVED_KIND_ADDED_AS(n)
#define TESSA_SERVED_KIND_ADDED_AS(n) servedKindAdded##n

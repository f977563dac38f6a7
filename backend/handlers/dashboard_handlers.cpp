// The dashboard cards of the four business kinds: every figure is worked out
// from the caller's own stored records at the time of the call, zero where
// nothing is stored.

#include "handlers/dashboard_handlers.h"
#include "handlers/sale_handlers.h"
#include "handlers/attendance_marks.h"

#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/api_request.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

namespace tessa::backend {

namespace K = RecordKinds;

namespace {

// The current day in the server's local time zone, taken from the services' clock. Every "today"
// and "this month" in these handlers comes from here, so they change at local midnight, not at UTC
// midnight.
QDate today(const Services &s)
{
    return QDateTime::fromMSecsSinceEpoch(s.clock()).date();
}

QString monthKey(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}

// A date field of a record, as yyyy-MM-dd (a longer date-time text is cut);
// of its object or read from its stored text.
template<typename Data>
QDate dateOf(const Data &data, const char *key)
{
    // "2024-03-05T18:30:00" is cut to "2024-03-05". A missing or unreadable value gives an invalid
    // date, which callers must expect: it equals no real day and falls in no month.
    return QDate::fromString(data.value(QLatin1String(key)).toString().left(10), Qt::ISODate);
}

// Only the year and month of the second date matter, so any day of the wanted month will do. The
// validity test keeps records without a usable date out of the monthly counts.
bool sameMonth(const QDate &d, const QDate &month)
{
    return d.isValid() && d.year() == month.year() && d.month() == month.month();
}

template<typename Data>
bool inMonth(const Data &data, const char *key, const QDate &month)
{
    return sameMonth(dateOf(data, key), month);
}

// Reads a number kept either as a JSON number or as text: " 12.5 " gives 12.5. Null, empty or
// unreadable text gives 0, and so does "1,200", since the conversion takes no group separators.
double number(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// Money sums in paise, so totals never drift.
qint64 paise(const QJsonValue &v)
{
    // An amount that cannot be read counts as zero instead of failing the whole answer.
    return Amounts::paise(v).value_or(0);
}

// Works on a copy of the record's data. The id goes in last, so it replaces any "id" the data
// itself holds.
QJsonObject withId(const Record &r)
{
    QJsonObject o = r.data;
    o.insert("id", r.id);
    return o;
}

QList<Record> live(const Services &s, const Account &caller, const QString &kind)
{
    // Loads all the caller's records of the kind into memory; for a mere count over a large kind,
    // countWhere keeps none of them.
    return s.records.list(caller.id, kind);
}

// Copies the matching records into a new list in their original order.
template<typename Pred>
QList<Record> where(const QList<Record> &records, Pred pred)
{
    QList<Record> out;
    for (const Record &r : records)
        if (pred(r.data))
            out.append(r);
    return out;
}

// The live records of the kind that `pred` takes, counted as they are read
// (each read from its stored text, none kept).
template<typename Pred>
int countWhere(const Services &s, const Account &caller, const QString &kind, Pred pred)
{
    int n = 0;
    s.records.forEach(caller.id, kind, [&](Record &&r) {
        n += pred(r.data) ? 1 : 0;
        return true;
    });
    return n;
}

// Takes the object by value and sets "success" on it, overwriting a field of that name if the
// caller had put one in.
Reply ok(QJsonObject answer)
{
    answer.insert("success", true);
    return Reply::json(answer);
}

// This month's sum of a summed kind, under `totalName`, with the count.
Reply monthTotal(const Services &s, const Account &caller, const RecordShape &shape, const char *totalName)
{
    // The date is read once, so the summed month and the "month" label agree even when the call
    // runs across midnight. The sum stays in paise until the answer is built.
    const QDate now = today(s);
    const MonthSum sum = sumOfMonth(s.records, caller.id, shape, now.year(), now.month());
    return ok({{QLatin1String(totalName), Amounts::rupees(sum.paise)}, {"count", sum.count}, {"month", monthKey(now)}});
}

// Gives the number of item records, not of pieces, and their total value in rupees. Each line is
// rounded to whole paise before it is added: 3 at 19.99 is 5997 paise, whatever the floating-point
// product leaves behind. An item without a quantity or price adds nothing to the value but is
// still counted.
QPair<int, double> inventory(const QList<Record> &items)
{
    qint64 value = 0;
    for (const Record &r : items)
        value += qint64(std::llround(number(r.data.value("quantity")) * number(r.data.value("unit_price")) * 100.0));
    return {int(items.size()), Amounts::rupees(value)};
}

int presentToday(const Services &s, const Account &caller)
{
    // Fixed before the walk, so all records are compared with the same day. The status must be
    // exactly "present", in lower case.
    const QDate now = today(s);
    return countWhere(s, caller, K::employeeAttendance, [&](const auto &d) {
                   return dateOf(d, "date") == now && d.value("status").toString() == QLatin1String("present");
               });
}

Reply ticketsCount(Services &s, const ApiRequest &request, const Account &caller)
{
    // Only "month" narrows the count to tickets created this month; any other value, or none,
    // counts them all without reading their contents.
    const bool month = request.param("time").value_or(QString()) == QLatin1String("month");
    const QDate now = today(s);
    const int count = month ? countWhere(s, caller, K::supportTicket, [&](const auto &d) { return inMonth(d, "created_at", now); })
                            : int(s.records.count(caller.id, K::supportTicket));
    return ok({{"ticket_count", count}});
}

// ---- institute card values (the token names the account) ----

Reply cardValue(Services &s, const ApiRequest &request, const Account &caller)
{
    // A missing card becomes empty text, matches none of the names and ends in the 400 at the
    // bottom.
    const QString card = request.param("card").value_or(QString());
    const QDate now = today(s);
    if (card == QLatin1String("receipts"))
        return monthTotal(s, caller, RecordShapes::feeReceipt(), "total_amount");
    if (card == QLatin1String("invoices"))
        return monthTotal(s, caller, RecordShapes::invoice(), "total_amount");
    if (card == QLatin1String("inventory")) {
        const auto [count, value] = inventory(live(s, caller, K::inventoryItem));
        return ok({{"count", count}, {"total_value", value}});
    }
    if (card == QLatin1String("schedule")) {
        // One record per slot.
        const QList<Record> todays = where(live(s, caller, K::schedule),
                                           [&](const QJsonObject &d) { return dateOf(d, "schedule_date") == now; });
        // "created" turns true as soon as today has one slot, while "count" gives the number of
        // slots.
        return ok({{"created", !todays.isEmpty()}, {"count", int(todays.size())}, {"date", now.toString(Qt::ISODate)}});
    }
    return Reply::failure(400, QStringLiteral("Unknown card."));
}

}  // namespace

// Adds the caller's consent to a record being answered. The last stored answer decides, which is
// the same one saveConsent updates, and anything but a stored true reads as not given.
void addConsent(Services &s, const Account &caller, QJsonObject &record)
{
    // An account never asked (a new one) has not given it: the client asks for it.
    const QList<Record> answers = live(s, caller, K::consent);
    record.insert("consent", !answers.isEmpty() && answers.last().data.value("given").toBool());
}

Reply saveConsent(Services &s, const ApiRequest &request, const Account &caller)
{
    // Both boxes must arrive as exactly "1". A missing parameter is an empty optional, which
    // differs from "1", so it is refused like an unticked box.
    if (request.param("consent_terms") != QStringLiteral("1") || request.param("consent_privacy") != QStringLiteral("1"))
        return Reply::json({{"success", false}, {"error", "Please accept the terms and the privacy policy."}}, 400);
    // The moment is written in UTC, ending in "Z", unlike the local dates the cards use.
    const QJsonObject given{{"given", true},
                            {"terms", true},
                            {"privacy", true},
                            {"at", QDateTime::fromMSecsSinceEpoch(s.clock(), Qt::UTC).toString(Qt::ISODate)}};
    // A later consent overwrites the last answer instead of adding another, so repeated saving
    // does not pile up records. Only an account without an answer gets an insert.
    const QList<Record> answers = live(s, caller, K::consent);
    const bool stored = answers.isEmpty() ? s.records.insert(caller.id, K::consent, given).has_value()
                                          : s.records.update(caller.id, answers.last().id, given);
    if (!stored)
        return Reply::failure(500, QStringLiteral("Could not save your consent."));
    return ok({{"message", "Consent saved"}});
}

TESSA_ROUTES(registerDashboardRoutes)(Router &router, Services &s)
{
    // The cards only read: a dashboard's calls are answered side by side.
    auto post = [&router](const char *path, std::function<Reply(const ApiRequest &, const Account &)> handler) {
        // Every route added through this helper or the next is also marked as only reading, so a
        // handler that writes must not be registered with them unless the mark is narrowed
        // afterwards, as for the gym sales route below.
        router.addBusiness(HttpMethod::Post, QString::fromLatin1(path), std::move(handler));
        router.setReadsOnly(HttpMethod::Post, QString::fromLatin1(path));
    };
    auto get = [&router](const char *path, std::function<Reply(const ApiRequest &, const Account &)> handler) {
        router.addBusiness(HttpMethod::Get, QString::fromLatin1(path), std::move(handler));
        router.setReadsOnly(HttpMethod::Get, QString::fromLatin1(path));
    };
    // The handlers copy this pointer and run long after this function has returned, so the
    // services must live as long as the router.
    Services *sp = &s;

    // ---- shared ----
    post("/institute/get_employees_count", [sp](const ApiRequest &, const Account &c) {
        return ok({{"employee_count", sp->records.count(c.id, RecordShapes::employee().kind)}});
    });
    post("/institute/get_today_employee_attendance_count", [sp](const ApiRequest &, const Account &c) {
        return ok({{"present_count", presentToday(*sp, c)}, {"date", today(*sp).toString(Qt::ISODate)}});
    });
    post("/institute/get_tickets_count", [sp](const ApiRequest &r, const Account &c) { return ticketsCount(*sp, r, c); });

    // ---- gym ----
    // The pending fees (/institute/get_gym_fee_reminders1) are the gym fee calls' (gym_fee_handlers.cpp).
    post("/institute/sales_mobile_api1", [sp](const ApiRequest &r, const Account &c) {
        // Every action except the monthly total, a missing one included, is passed on to the sale
        // calls.
        if (r.param("action").value_or(QString()) != QLatin1String("get_monthly_sales_total"))
            return SaleCalls::gymAction(*sp, r, c);
        const QDate now = today(*sp);
        const MonthSum sum = sumOfMonth(sp->records, c.id, RecordShapes::sale(), now.year(), now.month());
        return ok({{"total_monthly_sales", Amounts::rupees(sum.paise)}, {"month", monthKey(now)}});
    });
    // The same route edits and deletes sales: only its reading actions go beside the others.
    router.setReadsOnly(HttpMethod::Post, QStringLiteral("/institute/sales_mobile_api1"), [](const ApiRequest &r) {
        // An action not listed here, or none at all, is treated as possibly writing. A new reading
        // action has to be added to run beside the others, and one that changes records must stay
        // out.
        static const QStringList reading{QStringLiteral("get_monthly_sales_total"), QStringLiteral("get_sales"),
                                         QStringLiteral("get_sale_items")};
        return reading.contains(r.param("action").value_or(QString()));
    });
    post("/institute/get_inventory_summary_api1", [sp](const ApiRequest &, const Account &c) {
        const auto [count, value] = inventory(live(*sp, c, K::inventoryItem));
        return ok({{"data", QJsonObject{{"total_items", count}, {"total_value", value}}}});
    });
    post("/institute/showgymmembers_api1", [sp](const ApiRequest &r, const Account &c) {
        // Trimmed, so a search of only spaces lists every member, just as an absent one does.
        const QString search = r.param("search").value_or(QString()).trimmed();
        // Written from the stored texts as they are read: the card counts 100,000 members.
        ListAnswer out(u"members");
        sp->records.forEach(c.id, K::gymMember, [&](Record &&m) {
            // The name matches in any letter case and the phone by a run of characters as stored,
            // so a number typed with different spacing is not found. Each match is written
            // straight to the answer with its id, without building a list first.
            if (search.isEmpty() || m.data.value("member_name").toString().contains(search, Qt::CaseInsensitive)
                || m.data.value("phone").toString().contains(search))
                StoredRow(m.data).set(u"id", m.id).writeTo(out.next());
            return true;
        });
        return out.finish();
    });
    // "/institute/gymself_mobile1" (the self-registered count) is the member calls' own, the QR
    // code checks are qr_code_handlers.cpp's.
    post("/institute/get_gym_notes_count1", [sp](const ApiRequest &, const Account &c) {
        return ok({{"count", sp->records.count(c.id, K::note)}});
    });

    // ---- hotel ----
    post("/institute/get_sales_records_mobile1", [sp](const ApiRequest &r, const Account &c) {
        return SaleCalls::hotelRecords(*sp, r, c);
    });
    post("/institute/get_active_guests_count_mobile1", [sp](const ApiRequest &, const Account &c) {
        // Goes by status alone, with no date test: a guest who checked in last month and is still
        // staying is counted here, though not in the monthly guest count.
        return ok({{"total_active_guests", countWhere(*sp, c, K::hotelGuest, [](const auto &d) {
                        return d.value("status").toString() == QLatin1String("checked_in");
                    })}});
    });
    post("/institute/get_pending_advance_bookings_count1", [sp](const ApiRequest &, const Account &c) {
        return ok({{"pending_count", countWhere(*sp, c, K::hotelBooking, [](const auto &d) {
                        return d.value("status").toString() == QLatin1String("pending");
                    })}});
    });
    post("/institute/get_monthly_guest_count1", [sp](const ApiRequest &, const Account &c) {
        const QDate now = today(*sp);
        int total = 0, in = 0, out = 0;
        // The two dates are judged separately. A guest who came on 30 April and left on 2 May adds
        // nothing to May's total but one to its check-outs, so the check-outs can exceed the
        // total.
        for (const Record &r : live(*sp, c, K::hotelGuest)) {
            if (inMonth(r.data, "check_in_date", now)) {
                // The checked-in figure is a part of this total: arrivals of this month whose
                // status is still "checked_in".
                ++total;
                in += r.data.value("status").toString() == QLatin1String("checked_in") ? 1 : 0;
            }
            out += inMonth(r.data, "check_out_date", now) ? 1 : 0;
        }
        return ok({{"total_guests", total}, {"checked_in_guests", in}, {"total_checkout_in_month", out},
                   {"month", monthKey(now)}});
    });
    // The room list (the rooms card's count too) is in hotel_room_handlers.cpp,
    // the staff list (the staff card's) in employee_handlers.cpp.
    // The inventory calls ("/institute/inventory_mobile1" ...) are in inventory_handlers.cpp.
    // The notes calls ("/institute/hotel_notes_mobile1" ...) are in note_handlers.cpp.

    // ---- institute ----
    // The students' own calls (list, completion) are in student_handlers.cpp.
    post("/institute/get_students_count", [sp](const ApiRequest &, const Account &c) {
        // A student counts as current until the completion status holds some text; a missing, null
        // or blank one means not completed.
        return ok({{"total_students", countWhere(*sp, c, K::student, [](const auto &d) {
                        return d.value("completion_status").toString().trimmed().isEmpty();
                    })}});
    });
    post("/institute/get_fee_reminders_summary", [sp](const ApiRequest &, const Account &c) {
        const QDate now = today(*sp);
        QJsonArray due;
        for (const Record &r : live(*sp, c, K::studentFee)) {
            const QDate d = dateOf(r.data, "due_date");
            // Keeps what is due today or overdue. On 10 May a fee due on the 10th is listed and
            // one due on the 11th is not; a fee without a readable date is left out.
            if (!d.isValid() || d > now)
                continue;
            // The changes below touch only this copy for the answer; the stored fee stays as it
            // is.
            QJsonObject o = withId(r);
            // Only a settled due carries a status: one whose course fee is marked completed is settled.
            const bool completed = r.data.value("course_fee_completed").toString().trimmed().compare(QLatin1String("completed"),
                                                                                                      Qt::CaseInsensitive) == 0;
            // A stored status that is not null wins over the course fee mark. Otherwise
            // "Completed", in any letter case, gives "completed", and a fee with neither gets an
            // explicit null, so each row carries the field.
            if (completed && (!o.contains("status") || o.value("status").isNull()))
                o.insert("status", QStringLiteral("completed"));
            else if (!o.contains("status"))
                o.insert("status", QJsonValue::Null);
            // Stored as number or text, the amount leaves as a number in rupees, with 0 for one
            // that cannot be read.
            o.insert("fee_amount", Amounts::rupees(paise(r.data.value("fee_amount"))));
            due.append(o);
        }
        return ok({{"due_reminders", due}});
    });
    post("/institute/get_visitors_count", [sp](const ApiRequest &, const Account &c) {
        const QDate now = today(*sp);
        return ok({{"visitor_count", countWhere(*sp, c, K::visitor, [&](const auto &d) {
                        return inMonth(d, "visit_date", now);
                    })}});
    });
    post("/institute/attendance_view1", [sp](const ApiRequest &r, const Account &c) {
        // One path serves two actions, the month view and today's count; anything else, including
        // no action, is refused.
        if (r.param("action").value_or(QString()) == QLatin1String("get_attendance"))
            return AttendanceMarks::studentMonth(*sp, r, c);
        if (r.param("action").value_or(QString()) != QLatin1String("get_today_attendance_count"))
            return Reply::failure(400, QStringLiteral("Unknown action."));
        const QDate now = today(*sp);
        return ok({{"present_count", countWhere(*sp, c, K::studentAttendance, [&](const auto &d) {
                        return dateOf(d, "date") == now && d.value("status").toString() == QLatin1String("present");
                    })}});
    });
    get("/institute/get_monthly_test_count", [sp](const ApiRequest &, const Account &c) {
        const QDate now = today(*sp);
        return ok({{"test_count", countWhere(*sp, c, K::testRecord, [&](const auto &d) {
                        return inMonth(d, "test_date", now);
                    })}});
    });
    post("/institute/get_notes_count", [sp](const ApiRequest &, const Account &c) {
        return ok({{"total_notes", sp->records.count(c.id, K::note)}});
    });
    post("/institute/dashboard_card_value", [sp](const ApiRequest &r, const Account &c) { return cardValue(*sp, r, c); });

    // ---- library ----
    post("/institute/library_dashboard_sales_card1", [sp](const ApiRequest &, const Account &c) {
        // The same sum as the gym's monthly sales total, but under another field name and with the
        // count beside it.
        return monthTotal(*sp, c, RecordShapes::sale(), "total_amount");
    });
    post("/institute/library_dashboard_invoice_card1", [sp](const ApiRequest &, const Account &c) {
        return monthTotal(*sp, c, RecordShapes::invoice(), "total_amount");
    });
    // The pending fees ("reminders") are answered by the library's fee calls.
    post("/library/get_library_members_count_api1", [sp](const ApiRequest &, const Account &c) {
        return ok({{"total_members", sp->records.count(c.id, K::libraryMember)}});
    });
    // The open issues ("issues") and the books ("books") are answered by the
    // book calls, which the dashboard's cards share.
    // The pre-registered count ("count") is answered by the library member
    // calls, whose list shares the path.
    post("/institute/library_dashboard_salary_card1", [sp](const ApiRequest &, const Account &c) {
        return monthTotal(*sp, c, RecordShapes::salary(), "total_salary");
    });
    post("/library/get_returned_books_count_mobile1", [sp](const ApiRequest &r, const Account &c) {
        bool monthOk = false, yearOk = false;
        // A missing or non-numeric parameter leaves its flag false and is refused below; there is
        // no fallback to the current month.
        const int month = r.param("month").value_or(QString()).toInt(&monthOk);
        const int year = r.param("year").value_or(QString()).toInt(&yearOk);
        if (!monthOk || !yearOk || month < 1 || month > 12 || year < 1900 || year > 9999)
            return Reply::json({{"success", false}, {"error", "Invalid month or year."}}, 400);
        // Stands for the whole month, since inMonth ignores the day. The range checks above make
        // sure it is a real date.
        const QDate first(year, month, 1);
        // Needs both the status and a return date in the month: a book marked returned without a
        // readable date is in no month's count.
        return ok({{"count", countWhere(*sp, c, K::bookIssue, [&](const auto &d) {
                        return d.value("status").toString() == QLatin1String("returned") && inMonth(d, "return_date", first);
                    })}});
    });
    get("/institute/get_library_inventory/summary", [sp](const ApiRequest &, const Account &c) {
        // The same figures as the gym's inventory summary, answered to a GET and under "summary"
        // instead of "data".
        const auto [count, value] = inventory(live(*sp, c, K::inventoryItem));
        return ok({{"summary", QJsonObject{{"total_items", count}, {"total_value", value}}}});
    });
}

// Declares the consent kind as served to every business through the user data call. The closing
// name is the field addConsent fills, so the two must stay alike.
TESSA_SERVED_KIND(RecordKinds::consent,
                   {ServedKinds::everyBusiness(), "/institute/get_user_data1",
                   Form, {}, "consent"});

}  // namespace tessa::backend

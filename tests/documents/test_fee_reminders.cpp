// The fee reminder engine: urgency and days-left texts by calendar date, the
// five-day filter, the totals, the e-mail lock, the selection and the batch.
#include "documents/fee_reminders.h"
#include "test_main.h"

#include <QJsonDocument>

#include <limits>

using namespace FeeReminders;

namespace {
// Every date and time in these tests hangs on this fixed day instead of the machine's clock, so
// the expected texts hold whenever the tests run. day(-1) gives "2025-03-09" and day(30) gives
// "2025-04-09".
const QDate kToday(2025, 3, 10);
QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }
} // namespace

// The slots share no state: each passes its own day or moment to the engine, so one can run alone
// or in another order. Qt Test pairs daysLeftAndUrgency with the rows of its _data slot.
class TestFeeReminders : public QObject
{
    Q_OBJECT
private slots:
    // The rows sit on both sides of each limit. Urgency turns from warning to normal between 3 and
    // 4 days, and an entry stops being shown between 5 and 6. A readable reminder date of today or
    // later decides in place of the due date; a past or unreadable one leaves the due date in
    // charge.
    void daysLeftAndUrgency_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("urgency");
        QTest::addColumn<bool>("shown");
        QTest::newRow("due today") << day(0) << "" << "🔴 Due today" << "urgent" << true;
        QTest::newRow("yesterday") << day(-1) << "" << "⚠️ 1 day overdue" << "overdue" << true;
        QTest::newRow("two days ago") << day(-2) << "" << "⚠️ 2 days overdue" << "overdue" << true;
        QTest::newRow("in one day") << day(1) << "" << "🟡 1 day left" << "warning" << true;
        QTest::newRow("in three days") << day(3) << "" << "🟡 3 days left" << "warning" << true;
        QTest::newRow("in four days") << day(4) << "" << "🟢 4 days left" << "normal" << true;
        QTest::newRow("in five days") << day(5) << "" << "🟢 5 days left" << "normal" << true;
        QTest::newRow("in six days") << day(6) << "" << "🟢 6 days left" << "normal" << false;
        // Due in ten days, this entry would be hidden on its due date alone; the reminder date of
        // today is what shows it and raises it to a warning.
        QTest::newRow("reminder today") << day(10) << day(0) << "📢 Reminder today" << "warning" << true;
        QTest::newRow("reminder in 2") << day(10) << day(2) << "📢 2 days until reminder" << "warning" << true;
        QTest::newRow("reminder in 1") << day(10) << day(1) << "📢 1 day until reminder" << "warning" << true;
        // Further off, a reminder loses its icon and its warning, but the five-day limit still
        // counts from the reminder date, not from the due date 20 days away.
        QTest::newRow("reminder in 5") << day(20) << day(5) << "5 days until reminder" << "normal" << true;
        QTest::newRow("reminder in 6") << day(20) << day(6) << "6 days until reminder" << "normal" << false;
        // Yesterday's reminder is spent, so the text counts the 2 days to the due date instead of
        // calling the entry overdue.
        QTest::newRow("reminder past") << day(2) << day(-1) << "🟡 2 days left" << "warning" << true;
        QTest::newRow("reminder unreadable") << day(2) << "soon" << "🟡 2 days left" << "warning" << true;
        // A reminder for today cannot stand in for a missing due date: the entry stays hidden.
        QTest::newRow("no due date") << "" << day(0) << "No due date" << "normal" << false;
        QTest::newRow("due unreadable") << "31/12/2025" << "" << "Invalid date" << "normal" << false;
        // Only the date part counts, whether a T or a blank stands before the time: 23:59 today is
        // still due today, and one second past midnight yesterday is a full day overdue.
        QTest::newRow("due with a time") << day(0) + "T23:59:00" << "" << "🔴 Due today" << "urgent" << true;
        QTest::newRow("due with a blank time") << day(-1) + " 00:00:01" << "" << "⚠️ 1 day overdue" << "overdue" << true;
        // This has the right shape but is no calendar day; it must be refused, not rolled over
        // into March.
        QTest::newRow("impossible date") << "2025-02-30" << "" << "Invalid date" << "normal" << false;
    }
    // One row checks text, urgency and visibility together, so the three cannot drift apart for
    // the same pair of dates.
    void daysLeftAndUrgency()
    {
        QFETCH(QString, due);
        QFETCH(QString, reminder);
        QFETCH(QString, text);
        QFETCH(QString, urgency);
        QFETCH(bool, shown);
        QCOMPARE(daysLeftText(due, reminder, kToday), text);
        // The namespace has to be spelled out here, because the fetched QString named urgency
        // hides the function of that name.
        QCOMPARE(urgencyName(FeeReminders::urgency(due, reminder, kToday)), urgency);
        QCOMPARE(shouldShow(QJsonObject{{"due_date", due}, {"before_reminder_date", reminder}}, kToday), shown);
    }

    // Calendar days, not 24-hour spans: late yesterday is still one day ago.
    void daysCountCalendarDates()
    {
        QCOMPARE(daysFrom(QStringLiteral("2025-03-09T23:59:59"), kToday), std::optional<qint64>(-1));
        // Where clocks go forward on 30 March 2025, that day lasts 23 hours. Counting whole
        // 24-hour spans would give 0 here; the calendar gives 1.
        QCOMPARE(daysFrom(QStringLiteral("2025-03-31"), QDate(2025, 3, 30)), std::optional<qint64>(1));
        // Across the change to summer time in many zones.
        QCOMPARE(daysFrom(QStringLiteral("2025-03-31"), QDate(2025, 3, 29)), std::optional<qint64>(2));
    }

    // Amounts may arrive as numbers or as text, and the total is worked out in paise, so 150 and
    // "50.5" add up to 20050 without rounding errors.
    void normalisationAndTotals()
    {
        // With no total given, it is the sum of the two amounts, 120 + 30.5, written with two
        // decimals. The name is filled from student_name, which keeps its own value too.
        const QJsonObject e = normalise({{"id", 4}, {"student_name", "Ravi"}, {"remaining_balance", "120"}, {"fee_amount", "30.5"}});
        QCOMPARE(e.value("name").toString(), QStringLiteral("Ravi"));
        QCOMPARE(e.value("student_name").toString(), QStringLiteral("Ravi"));
        QCOMPARE(e.value("total_amount").toString(), QStringLiteral("150.50"));
        QCOMPARE(e.value("father_name").toString(), QStringLiteral("N/A"));
        QCOMPARE(e.value("course_fee_completed").toString(), QStringLiteral("not completed"));
        QVERIFY(e.value("can_send_email").toBool());
        // An empty record still gets a value for the fields checked here, so later steps need not
        // test for absence. The total is formatted as "0.00", while the fee's default stays a bare
        // "0".
        const QJsonObject none = normalise({});
        QCOMPARE(none.value("name").toString(), QStringLiteral("N/A"));
        QCOMPARE(none.value("total_amount").toString(), QStringLiteral("0.00"));
        QCOMPARE(none.value("fee_amount").toString(), QStringLiteral("0"));
        // A total that does not read falls back to the sum.
        QCOMPARE(totalPaise({{"total_amount", "n/a"}, {"remaining_balance", 150}, {"fee_amount", "50.5"}}), 20050);

        // Of these four, only the entry 3 days overdue and the one due in 2 days pass. 30 days is
        // beyond the limit, and the string is skipped without ending the list. The order of the
        // answer is kept.
        const QJsonArray answer{QJsonObject{{"id", 1}, {"name", "A"}, {"due_date", day(-3)}},
                                QJsonObject{{"id", 2}, {"name", "B"}, {"due_date", day(30)}},
                                QJsonValue("not an object"),
                                QJsonObject{{"id", 3}, {"name", "C"}, {"due_date", day(2)}}};
        const QList<QJsonObject> shown = pending(answer, kToday);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].value("name").toString(), QStringLiteral("A"));
        QCOMPARE(shown[1].value("name").toString(), QStringLiteral("C"));
        // An answer that is no array counts as an empty list, not as an error.
        QVERIFY(pending(QJsonValue::Null, kToday).isEmpty());
    }

    void emailLock()
    {
        // This is local time, which Qt::ISODate writes without an offset; the engine has to read
        // such a text back as local time for the 60-second checks to hold.
        const QDateTime now(kToday, QTime(12, 0));
        QVERIFY(!canSendEmail({{"can_send_email", false}}, now));
        QVERIFY(canSendEmail({{"can_send_email", true}}, now));
        // A missing flag means sending is allowed; only an explicit false locks the entry.
        QVERIFY(canSendEmail({}, now));
        const QString ahead = now.addSecs(60).toString(Qt::ISODate);
        // A time still ahead locks the entry even though the flag says true. The end is inclusive:
        // at exactly 60 seconds later sending is free again.
        QVERIFY(!canSendEmail({{"can_send_email", true}, {"retry_after", ahead}}, now));
        QVERIFY(canSendEmail({{"can_send_email", true}, {"retry_after", ahead}}, now.addSecs(60)));
        // An unreadable time does not lock the entry, and it gives an empty text, so no broken
        // date is displayed.
        QVERIFY(canSendEmail({{"retry_after", "whenever"}}, now));
        QCOMPARE(retryText({{"retry_after", "whenever"}}), QString());
        // A zone is converted to local time, for the comparison and the text.
        const QDateTime utc(kToday, QTime(15, 30), Qt::UTC);
        const QJsonObject zoned{{"retry_after", utc.toString(Qt::ISODate)}};
        // The expected text is converted with toLocalTime, so the check holds in whatever zone the
        // machine uses. The fixed US English locale keeps month names and AM/PM independent of the
        // system's language.
        QCOMPARE(retryText(zoned), QLocale(QLocale::English, QLocale::UnitedStates)
                                       .toString(utc.toLocalTime(), QStringLiteral("dd MMM yyyy hh:mm AP")));
        QVERIFY(!canSendEmail(zoned, utc.addSecs(-1)));
        QVERIFY(canSendEmail(zoned, utc));
        // Without a zone the time is taken as local and not shifted: 15:30 stays 03:30 PM. A blank
        // is accepted in place of the T.
        QCOMPARE(retryText({{"retry_after", "2024-03-05 15:30:00"}}), QStringLiteral("05 Mar 2024 03:30 PM"));
    }

    // The moment the lock ends is the one from which canSendEmail holds,
    // just before it and after it, for every kind of lock.
    void emailFreeFromIsWhenTheLockEnds()
    {
        const QDateTime now(kToday, QTime(12, 0));
        const QDateTime utc(kToday, QTime(15, 30), Qt::UTC);
        // These cover the flag absent, false and true, alone or with a time that is ahead, past,
        // unreadable, in UTC or separated by a blank.
        const QList<QJsonObject> records{{},
                                         {{"can_send_email", false}},
                                         {{"can_send_email", true}},
                                         {{"can_send_email", true}, {"retry_after", now.addSecs(60).toString(Qt::ISODate)}},
                                         {{"can_send_email", false}, {"retry_after", now.addSecs(60).toString(Qt::ISODate)}},
                                         {{"retry_after", now.addSecs(-60).toString(Qt::ISODate)}},
                                         {{"retry_after", "whenever"}},
                                         {{"retry_after", utc.toString(Qt::ISODate)}},
                                         {{"retry_after", "2024-03-05 15:30:00"}}};
        for (const QJsonObject &r : records) {
            // No value means the entry never becomes free by waiting; the lowest qint64 means it
            // is free at every moment. Any other value is the first free millisecond since the
            // epoch.
            const std::optional<qint64> from = emailFreeFrom(r);
            QList<QDateTime> moments{now.addDays(-400), now.addSecs(-61), now, now.addSecs(59), now.addSecs(60), now.addDays(400), utc.addSecs(-1), utc};
            // The lowest value is left out because subtracting 1 from it would overflow. For a
            // real end, the millisecond before must be locked and the end itself free.
            if (from && *from != std::numeric_limits<qint64>::min())
                moments << QDateTime::fromMSecsSinceEpoch(*from - 1) << QDateTime::fromMSecsSinceEpoch(*from);
            for (const QDateTime &at : moments)
                QVERIFY2(canSendEmail(r, at) == (from && at.toMSecsSinceEpoch() >= *from),
                         qPrintable(QJsonDocument(r).toJson(QJsonDocument::Compact) + " at " + at.toString(Qt::ISODateWithMs)));
        }
    }

    void selectionIsKeyedById()
    {
        const QDateTime now(kToday, QTime(12, 0));
        // The second id is text, yet it must land under the number 2. The third entry has no id
        // and so has no key to be selected by.
        const QList<QJsonObject> entries{normalise({{"id", 1}, {"name", "A"}, {"due_date", day(0)}}),
                                         normalise({{"id", "2"}, {"name", "B"}, {"can_send_email", false}, {"due_date", day(0)}}),
                                         normalise({{"name", "No id"}, {"due_date", day(0)}}),
                                         normalise({{"id", 4}, {"name", "D"}, {"due_date", day(0)},
                                                    {"retry_after", now.addSecs(60).toString(Qt::ISODate)}})};
        Selection s = initialSelection(entries);
        QCOMPARE(s.value(1), true);
        QCOMPARE(s.value(2), false);
        // An absent id must not turn into key 0, where all entries without one would share a
        // single tick.
        QVERIFY(!s.contains(0));
        QCOMPARE(s.value(4), true); // selected, but locked for a minute
        QCOMPARE(freeEntries(entries, now).size(), 2); // A and the one without an id
        // Being chosen takes a tick, an id and no lock at that moment. At noon only A passes; 61
        // seconds later D's lock has ended and it joins.
        QCOMPARE(chosen(entries, s, now).size(), 1);
        QCOMPARE(chosen(entries, s, now.addSecs(61)).size(), 2);
        // Only entries free at this moment change: A loses its tick, while D keeps the one it had.
        // Nothing is chosen afterwards, since D is ticked but still locked.
        selectAll(entries, s, false, now);
        QCOMPARE(s.value(1), false);
        QCOMPARE(s.value(4), true); // locked: kept
        QVERIFY(chosen(entries, s, now).isEmpty());
    }

    // The order is checked on the raw text, because QJsonObject sorts its keys and parsing would
    // lose it.
    void batchFieldsKeepTheirOrder()
    {
        // Fields the profile lacks, here pincode and email, are still written, as empty strings.
        const QString company = companyJson({{"company_name", "Bright Minds"}, {"address", "MG Road"}, {"phone_number", "0201234"}},
                                            QStringLiteral("Your Institution"));
        QCOMPARE(company, QStringLiteral(R"({"name":"Bright Minds","address":"MG Road","pincode":"","phone":"0201234","email":""})"));
        // The first 26 characters are just the opening brace and the name pair, enough to see the
        // fallback name take over.
        QCOMPARE(companyJson({}, QStringLiteral("Your Institution")).left(26), QStringLiteral(R"({"name":"Your Institution")"));
        const QJsonObject e = normalise({{"id", 7}, {"name", "Asha"}, {"student_email", "asha@example.test"},
                                         {"remaining_balance", "150"}, {"fee_amount", "50.5"}, {"due_date", day(-2)}});
        const QString students = studentsJson({e}, kToday);
        QVERIFY2(students.startsWith(QStringLiteral(R"([{"reminder_id":7,"name":"Asha","fatherName":"N/A","rollNumber":"N/A",)")),
                 qPrintable(students));
        // Parsing is fine from here on, as only values are compared: 150 and 50.5 gain two
        // decimals, and their sum gives 200.50.
        const QJsonObject parsed = QJsonDocument::fromJson(students.toUtf8()).array().at(0).toObject();
        QCOMPARE(parsed.value("remainingBalance").toString(), QStringLiteral("150.00"));
        QCOMPARE(parsed.value("totalCourseFee").toString(), QStringLiteral("50.50"));
        QCOMPARE(parsed.value("totalAmount").toString(), QStringLiteral("200.50"));
        QCOMPARE(parsed.value("status").toString(), QStringLiteral("⚠️ 2 days overdue"));
    }

    // The outcome says what the back end counted, never more.
    void outcomeCountsWhatTheBackEndCounted()
    {
        // One sent is enough for success even though two failed. The noun is singular for 1, and
        // the failures get a line of their own, which a count of 0 leaves out.
        BatchOutcome o = acceptedOutcome({{"success", true}, {"stats", QJsonObject{{"sent", 1}, {"failed", 2}}}});
        QVERIFY(o.success);
        QCOMPARE(o.text, QStringLiteral("Successfully sent 1 email reminder\n2 failed."));
        o = acceptedOutcome({{"success", true}, {"stats", QJsonObject{{"sent", 3}, {"failed", 0}}}});
        QCOMPARE(o.text, QStringLiteral("Successfully sent 3 email reminders"));
        // The reply claims success but carries no counts, so sent is 0 and the outcome is not a
        // success.
        o = acceptedOutcome({{"success", true}});
        QVERIFY(!o.success);
        QCOMPARE(o.sent, 0);
        QCOMPARE(o.text, QStringLiteral("No email reminders were sent"));
    }
};

TESSA_TEST_MAIN(TestFeeReminders)
#include "test_fee_reminders.moc"

// The rules of the institute's schedules, test records and visitors that
// hold whatever screen shows them: 12-hour times, slot order and overlaps,
// the share text, the test rows a record may be sent with, scores and
// averages, and the visitor form's checks.
#include "test_main.h"

#include "screens/dashboards/institute/schedules/schedule_format.h"
#include "screens/dashboards/institute/tests/test_rows.h"
#include "screens/dashboards/institute/visitors/visitor_record.h"

#include <QTest>

// Pins how stored schedule text becomes times, dates, order and share text. Qt Test finds the
// checks through the meta-object, so a check has to stay under private slots to run. A slot ending
// in _data fills a table, and the slot of the same name without that ending runs once for each
// row.
class ScheduleTimes : public QObject
{
    Q_OBJECT
private slots:
    void time12_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("minutes");
        // Minutes count from midnight: 9 * 60 + 5 = 545.
        QTest::newRow("morning") << "09:05" << "9:05 AM" << 545;
        QTest::newRow("noon") << "12:00" << "12:00 PM" << 720;
        QTest::newRow("half past midnight") << "00:30" << "12:30 AM" << 30;
        QTest::newRow("midnight") << "00:00" << "12:00 AM" << 0;
        QTest::newRow("afternoon with seconds") << "13:30:00" << "1:30 PM" << 810;
        QTest::newRow("one minute to midnight") << "23:59" << "11:59 PM" << 1439;
        QTest::newRow("bare hour") << "9" << "9:00 AM" << 540;
        QTest::newRow("unpadded") << "9:5" << "9:05 AM" << 545;
        // Text that is empty or holds no number reads as midnight rather than as an error, so a
        // caller can't tell a missing time from a real 00:00.
        QTest::newRow("empty") << "" << "12:00 AM" << 0;
        QTest::newRow("no number") << "soon" << "12:00 AM" << 0;
        QTest::newRow("past a day") << "24:15" << "12:15 AM" << 1455;
        // Hours and minutes aren't range checked. 25 * 60 + 70 = 1570 minutes, and the shown time
        // wraps at 1440: 1570 - 1440 = 130, which is 2:10 AM. The minute count itself doesn't
        // wrap, so it can exceed a day.
        QTest::newRow("no range test") << "25:70" << "2:10 AM" << 1570;
    }
    void time12()
    {
        // The name and type in each QFETCH must match an addColumn call in the data slot, or the
        // test aborts.
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, minutes);
        QCOMPARE(ScheduleFormat::time12(stored), shown);
        QCOMPARE(ScheduleFormat::minutes(stored), minutes);
    }

    void datesReadStrictly()
    {
        QCOMPARE(ScheduleFormat::parseDate("2025-03-14"), QDate(2025, 3, 14));
        // A day that doesn't exist, an unpadded month and an empty string all fall back to today
        // instead of giving an invalid date.
        QCOMPARE(ScheduleFormat::parseDate("2025-02-30"), QDate::currentDate());
        QCOMPARE(ScheduleFormat::parseDate("2025-3-14"), QDate::currentDate());
        QCOMPARE(ScheduleFormat::parseDate(""), QDate::currentDate());
        QCOMPARE(ScheduleFormat::longDate(QDate(2025, 3, 14)), QString("Friday, 14 March 2025"));
    }

    void slotsSortByTimeOfDayNotText()
    {
        QList<ScheduleEntry> slotList;
        // Each start doubles as the entry's title, so the sorted titles show which entry went
        // where. As text "9:00" would come after "14:00"; as minutes both nine o'clock spellings
        // are 540 and tie, which is what tests that the sort is stable.
        for (const char *start : {"14:00", "9:00", "11:30", "09:00"})
            slotList.append({std::nullopt, "2025-03-14", start, "23:00", start});
        const QList<ScheduleEntry> sorted = ScheduleFormat::sorted(slotList);
        QStringList titles;
        for (const ScheduleEntry &e : sorted)
            titles << e.title;
        // Equal starts keep the order they were given in.
        QCOMPARE(titles, (QStringList{"9:00", "09:00", "11:30", "14:00"}));
        QCOMPARE(slotList.first().title, QString("14:00")); // the caller's list is left as it was
    }

    void overlapsAreFound_data()
    {
        QTest::addColumn<QStringList>("times"); // start-end pairs
        QTest::addColumn<int>("clashes");
        // A slot that starts at the minute another ends doesn't clash with it, so the end time
        // counts as outside the slot.
        QTest::newRow("back to back") << QStringList{"09:00-10:00", "10:00-11:00"} << 0;
        QTest::newRow("one inside another") << QStringList{"08:00-12:00", "09:00-10:00"} << 1;
        // Only the first two slots share time, from 10:00 to 10:30; the third starts after both
        // have ended, so one clash is expected.
        QTest::newRow("crossing") << QStringList{"09:00-10:30", "10:00-11:00", "12:00-13:00"} << 1;
        QTest::newRow("same slot twice") << QStringList{"09:00-10:00", "09:00-10:00"} << 1;
    }
    void overlapsAreFound()
    {
        QFETCH(QStringList, times);
        QFETCH(int, clashes);
        QList<ScheduleEntry> slotList;
        for (const QString &t : times)
            slotList.append({std::nullopt, "2025-03-14", t.section('-', 0, 0), t.section('-', 1, 1), "x"});
        QCOMPARE(ScheduleFormat::overlaps(slotList).size(), clashes);
    }

    void summaryCountsAndSpansTheDay()
    {
        // After sorting, the 08:00 slot comes first and the 09:00 slot last. The last slot ends at
        // 10:00, so the expected 12:00 PM can only come from the latest end, not from the end of
        // the last slot.
        const QList<ScheduleEntry> two = ScheduleFormat::sorted(
            {{std::nullopt, "d", "09:00", "10:00", "a"}, {std::nullopt, "d", "08:00", "12:00", "b"}});
        QCOMPARE(ScheduleFormat::summary(two), QString("2 sessions, 8:00 AM to 12:00 PM"));
        QCOMPARE(ScheduleFormat::summary({{std::nullopt, "d", "13:45", "14:00", "a"}}), QString("1 session, 1:45 PM to 2:00 PM"));
        QCOMPARE(ScheduleFormat::summary({}), QString("Nothing scheduled"));
    }

    void shareTextLaysOutTheDay()
    {
        // The later slot is given first on purpose: the text must come out in time order whatever
        // order the caller has. The fields after the title are teacher, room and notes, and
        // Chemistry leaves them out to show that no blank lines or labels remain.
        const QList<ScheduleEntry> entries{{std::nullopt, "2026-01-05", "10:15", "11:00", "Chemistry"},
                                           {std::nullopt, "2026-01-05", "09:00", "10:00", "Physics", "Head of Science", "Lab 2",
                                            "Bring calculators"}};
        QCOMPARE(ScheduleFormat::shareText(QDate(2026, 1, 5), entries, "  Sample Academy "),
                 QString("Sample Academy\nSchedule for Monday, 5 January 2026\n\n9:00 AM - 10:00 AM\nPhysics\n"
                         "Teacher: Head of Science | Room: Lab 2\nBring calculators\n\n10:15 AM - 11:00 AM\nChemistry"));
        // A blank academy name drops its whole line, and an empty teacher drops both its label and
        // the separator before the room. The entry's date is just "d", so the heading's date has
        // to come from the QDate argument.
        QCOMPARE(ScheduleFormat::shareText(QDate(2026, 1, 5), {{std::nullopt, "d", "09:00", "10:00", "Art", "", "Studio"}}, " "),
                 QString("Schedule for Monday, 5 January 2026\n\n9:00 AM - 10:00 AM\nArt\nRoom: Studio"));
    }

    void entryReadsIdsAndWritesOnlyAnId()
    {
        // Ids may arrive as text and rooms as numbers, and both are converted. A missing start
        // time becomes an empty string.
        const ScheduleEntry fromText = ScheduleEntry::fromJson({{"id", "7"}, {"title", "Maths"}, {"room", 12}});
        QCOMPARE(fromText.id, std::optional<qint64>(7));
        QCOMPARE(fromText.room, QString("12"));
        QCOMPARE(fromText.startTime, QString());
        // A fraction, a word or null gives no id at all, rather than a rounded or zero one that
        // could point at some other record.
        QVERIFY(!ScheduleEntry::fromJson({{"id", 3.5}}).id);
        QVERIFY(!ScheduleEntry::fromJson({{"id", "seven"}}).id);
        QVERIFY(!ScheduleEntry::fromJson({{"id", QJsonValue::Null}}).id);
        QVERIFY(!fromText.id || fromText.toJson().value("id").toDouble() == 7);
        ScheduleEntry unsaved = fromText;
        // An entry without an id must leave the key out altogether, not write null or 0.
        unsaved.id.reset();
        QVERIFY(!unsaved.toJson().contains("id"));
    }
};

// Holds the checks made on a test record before it is sent, and the reading of scores, totals,
// dates and ids from stored JSON. An empty expected problem stands for no problem found.
class TestRecordRules : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndFields_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("row1"); // name, score
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("problem");
        const QStringList ok{"Asha", "40"};
        QTest::newRow("valid") << "50" << ok << QStringList{"Ravi", "12.5"} << "Maths" << "";
        // Both ends of the score range are allowed: the total itself here, and 0 in the next row,
        // where it must not be taken for a missing score. That next row also uses 1000, the
        // highest total accepted.
        QTest::newRow("score equal to the total") << "50" << ok << QStringList{"Ravi", "50"} << "Maths" << "";
        QTest::newRow("score of zero") << "1000" << ok << QStringList{"Ravi", "0"} << "Maths" << "";
        QTest::newRow("blank subject") << "50" << ok << ok << "   " << "Please fill all required fields";
        // Asha's 40 is above a total of 0 as well, yet the message is about the total, so the
        // total is judged before the scores.
        QTest::newRow("total of 0") << "0" << ok << ok << "Maths" << "Total marks must be between 1 and 1000";
        QTest::newRow("total of 1001") << "1001" << ok << ok << "Maths" << "Total marks must be between 1 and 1000";
        // Rows are numbered from 1 in messages, and a name of spaces only counts as missing.
        QTest::newRow("score without a name") << "50" << ok << QStringList{"  ", "30"} << "Maths" << "Student 2: Name is required";
        QTest::newRow("name without a score") << "50" << ok << QStringList{"Ravi", ""} << "Maths" << "Student 2: Score is required";
        QTest::newRow("above the total") << "50" << ok << QStringList{"Ravi", "50.5"} << "Maths"
                                         << "Student 2: Score must be between 0 and 50";
        QTest::newRow("negative") << "50" << QStringList{"Asha", "-1"} << ok << "Maths" << "Student 1: Score must be between 0 and 50";
        QTest::newRow("no number") << "50" << QStringList{"Asha", "abc"} << ok << "Maths" << "Student 1: Score must be between 0 and 50";
        QTest::newRow("not a finite number") << "50" << QStringList{"Asha", "inf"} << ok << "Maths"
                                             << "Student 1: Score must be between 0 and 50";
    }
    void rowsAndFields()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(QString, subject);
        QFETCH(QString, problem);
        // Just the name and score of each row vary; the two fields between them stay empty, which
        // must not raise a problem.
        const QList<TestRow> rows{{row1[0], "", "", row1[1]}, {row2[0], "", "", row2[1]}};
        const auto found = TestRules::check({subject, "Class 10", total, "Ritu", "Arun", "07:00"}, total, rows);
        QCOMPARE(found.value_or(QString()), problem);
    }

    void scoresPercentagesAndAverage()
    {
        // One score is a number, one is text and one is missing. The missing one counts as 0 and
        // still takes part in the average.
        const QList<QJsonObject> students{{{"score", 40}}, {{"score", "35"}}, {{"student_name", "absent"}}};
        const double total = TestRules::totalOf({{"total_marks", "50"}});
        QCOMPARE(total, 50.0);
        QCOMPARE(TestRules::percent(TestRules::scoreOf(students[0]), total), QString("80.00%"));
        QCOMPARE(TestRules::percent(TestRules::scoreOf(students[1]), total), QString("70.00%"));
        QCOMPARE(TestRules::percent(TestRules::scoreOf(students[2]), total), QString("0.00%"));
        // The average is a percentage, not marks: (40 + 35 + 0) / 3 = 25 marks, which is 50% of
        // 50.
        QCOMPARE(TestRules::classAverage(students, total), 50.0);
        // A total of 0 gives 0 instead of a division by zero, while a record with no total at all
        // is taken to be out of 100.
        QCOMPARE(TestRules::percent(40, 0), QString("0.00%"));
        QCOMPARE(TestRules::classAverage(students, 0), 0.0);
        QCOMPARE(TestRules::totalOf({}), 100.0);
    }

    void datesPathsAndIds()
    {
        QCOMPARE(TestRules::dateText("2024-03-05 14:30:00"), QString("5 Mar 2024"));
        QCOMPARE(TestRules::dateText("2024-03-05T14:30:00Z"), QString("5 Mar 2024"));
        // Text that isn't a date is shown as it stands, so nothing stored is hidden from the user.
        QCOMPARE(TestRules::dateText("pending"), QString("pending"));
        QCOMPARE(TestRules::dateText(""), QString());
        QVERIFY(TestRules::isPdfPath("question_papers/Paper.PDF"));
        QVERIFY(!TestRules::isPdfPath("paper.jpg"));
        QCOMPARE(TestRules::idOf({{"id", "17"}}), std::optional<qint64>(17));
        QCOMPARE(TestRules::idOf({{"id", 17}}), std::optional<qint64>(17));
        // Zero isn't an id, and text must be a number from end to end: "17a" isn't cut down to 17.
        QVERIFY(!TestRules::idOf({{"id", 0}}));
        QVERIFY(!TestRules::idOf({{"id", "17a"}}));
        QVERIFY(!TestRules::idOf({}));
    }
};

// Covers the visitor form's checks and the short texts made from a stored visitor.
class VisitorRules : public QObject
{
    Q_OBJECT
private slots:
    void formChecks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problem");
        QTest::newRow("valid") << "remarks" << "" << "";
        // Spaces, the plus sign and the dash aren't counted: this number has 12 digits, within the
        // 10 to 15 allowed. The next two rows sit just outside that range, with 9 and 16.
        QTest::newRow("country code") << "phone" << "+91 98765-43210" << "";
        QTest::newRow("nine digits") << "phone" << "987654321" << "Enter a valid phone number (10-15 digits).";
        QTest::newRow("sixteen digits") << "phone" << "1234567890123456" << "Enter a valid phone number (10-15 digits).";
        // A phone of spaces is reported as missing, not as invalid.
        QTest::newRow("no phone") << "phone" << " " << "Phone Number is required.";
        QTest::newRow("blank name") << "student_name" << "  " << "Student Name is required.";
        QTest::newRow("short alternate") << "alt_phone" << "987654321" << "Enter a valid alternate phone number.";
        QTest::newRow("mail without dot") << "email" << "a@b" << "Enter a valid email address.";
        QTest::newRow("short pincode") << "pincode" << "123" << "Enter a valid pincode.";
        QTest::newRow("ten digit pincode") << "pincode" << "1234567890" << "";
        QTest::newRow("100 percent") << "percentage" << "100" << "";
        QTest::newRow("over 100") << "percentage" << "100.5" << "Percentage must be between 0 and 100.";
        QTest::newRow("lone point") << "percentage" << "." << "Percentage must be between 0 and 100.";
    }
    void formChecks()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        QJsonObject v{{"student_name", "Asha"}, {"phone", "9876543210"}};
        // Insert replaces a key that is already there, so each row changes one field of a form
        // that is otherwise valid, and the problem found must come from that field.
        v.insert(key, value);
        QCOMPARE(VisitorRecord::problem(v, QDate(2025, 3, 5), std::nullopt).value_or(QString()), problem);
    }

    void followUpNotBeforeTheVisit()
    {
        const QJsonObject v{{"student_name", "Asha"}, {"phone", "9876543210"}};
        // A follow-up on the day of the visit is allowed; only an earlier day is refused.
        QVERIFY(!VisitorRecord::problem(v, QDate(2025, 3, 5), QDate(2025, 3, 5)));
        QCOMPARE(VisitorRecord::problem(v, QDate(2025, 3, 5), QDate(2025, 3, 4)).value_or(QString()),
                 QString("Follow-up date cannot be before the visit date."));
    }

    void listTexts()
    {
        // Today is passed in, so the tags don't depend on the day the test runs.
        const QDate today(2025, 3, 5);
        QCOMPARE(VisitorRecord::followUpTag("2025-03-05 18:30:00", "Interested", today), QString("Today"));
        QCOMPARE(VisitorRecord::followUpTag("2025-03-04", "New", today), QString("Overdue"));
        // The same past date that is overdue for a new visitor gets no tag once admission is
        // confirmed.
        QCOMPARE(VisitorRecord::followUpTag("2025-03-04", "Admission Confirmed", today), QString());
        QCOMPARE(VisitorRecord::followUpTag("2025-03-06", "New", today), QString());
        QCOMPARE(VisitorRecord::followUpTag("soon", "New", today), QString());
        QCOMPARE(VisitorRecord::feeText("12500"), QString("₹12,500.00"));
        // A fee that isn't a plain number is shown unchanged.
        QCOMPARE(VisitorRecord::feeText("12,500/-"), QString("12,500/-"));
        QCOMPARE(VisitorRecord::percentText("85"), QString("85%"));
        QCOMPARE(VisitorRecord::dateText("2025-03-05"), QString("05 Mar 2025"));
        QCOMPARE(VisitorRecord::statusColor("Pending"), VisitorRecord::statusColor("New"));
        // The dot and the space after K each become an underscore, which gives the double one
        // before Rao.
        QCOMPARE(VisitorRecord::fileName("Asha K. Rao", QDateTime(QDate(2025, 3, 5), QTime(14, 7))),
                 QString("Visitor_Asha_K__Rao_20250305_1407.pdf"));
        QVERIFY(!VisitorRecord::idOf({{"id", "x"}}));
    }
};

// Each test class needs its own line here. The .moc include below must stay, because classes with
// Q_OBJECT declared in a .cpp file need their generated code compiled with it.
TESSA_TEST_MAIN(ScheduleTimes)
TESSA_TEST_MAIN(TestRecordRules)
TESSA_TEST_MAIN(VisitorRules)

#include "test_institute_rules.moc"

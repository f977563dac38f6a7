// The student record as plain data: its two sets of keys, the fee-duration
// table and the reminder days every send works out, completion dates and
// the completed list's filter, the import's cap and its failure report.
#include "models/student.h"
#include "test_main.h"
#include "ui/records/record_import.h"

#include "screens/dashboards/institute/students/student_pages.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Checks the rules for student data with no window and no server. Record values go through
// RecordKinds::input and come back as a call's fields, which the helpers here turn into a hash to
// check values or a list to check order. Spreadsheets are built in memory and read by
// RecordImport::readSheet, whose rows then go to requestFor or valuesToSend. The remaining tests
// call the date, status, filter and picture functions directly. Each test builds its own input, so
// none relies on another having run first.
QHash<QString, QString> fieldsOf(const CallInput &in)
{
    // A hash forgets order and keeps one value per name, so a field sent twice would go unnoticed
    // here; tests that care about either compare namesOf instead.
    QHash<QString, QString> out;
    for (const auto &[name, value] : in.fields)
        out.insert(name, value.toString());
    return out;
}

QStringList namesOf(const CallInput &in)
{
    // Keeps the call's own order and any repeated name, so comparing the whole list catches a
    // field that is missing, extra, doubled or moved.
    QStringList out;
    for (const auto &[name, value] : in.fields)
        out.append(name);
    return out;
}

// A header over one row of twenty text cells, all blank.
SpreadsheetSheet oneStudentSheet()
{
    SpreadsheetSheet sheet;
    // Row 1 is the header and row 2 the student. These are the sheet's own row numbers, counted
    // from 1, not list positions.
    for (int n : {1, 2}) {
        SpreadsheetRow row;
        row.number = n;
        // Tests write straight to cells by position, up to index 17 and 18, so the row must
        // already have its twenty cells; indexing past the end of a QList is not allowed.
        for (int c = 0; c < 20; ++c) {
            row.cells.append(SpreadsheetCell());
            // Marked as text even while blank, so a test only has to fill in the text of the cells
            // it uses.
            row.cells.last().kind = SpreadsheetCell::Kind::Text;
        }
        sheet.rows.append(row);
    }
    // The other headings stay blank, yet values put at index 6 still come back as the city:
    // columns are found by position, not by heading.
    sheet.rows.first().cells.first().text = "Student Name";
    return sheet;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. Renaming one means renaming the other. The column names
// given to addColumn must likewise match the names and types in QFETCH.
class TestStudentRecord : public QObject
{
    Q_OBJECT
private slots:
    void keysRenamedBothWays_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("sent");
        QTest::newRow("name") << "name" << "student_name";
        QTest::newRow("address") << "address" << "student_address";
        QTest::newRow("city") << "city" << "city_name";
        QTest::newRow("email") << "email" << "student_email";
        QTest::newRow("phone") << "phone" << "student_phone";
        QTest::newRow("home phone") << "home_phone" << "student_home_number";
        // This key and the fee keep one name on both sides, which guards against a blanket
        // "student_" prefix.
        QTest::newRow("unchanged") << "roll_number" << "roll_number";
        QTest::newRow("fee") << "fee_amount" << "fee_amount";
    }
    void keysRenamedBothWays()
    {
        QFETCH(QString, read);
        QFETCH(QString, sent);
        const QHash<QString, QString> record{{read, "value"}};
        // Comparing the whole hash shows that the sent name replaces the read name instead of
        // joining it: {home_phone} must become {student_home_number} alone. The next line takes it
        // back again, so the two tables must stay exact inverses for these keys.
        QCOMPARE(Students::toSent(record), (QHash<QString, QString>{{sent, "value"}}));
        QCOMPARE(Students::fromSent(Students::toSent(record)), record);
    }

    // The admission sends every key under its sent name, in the call's order,
    // after user_email and user_id.
    void admissionOrderAndNames()
    {
        const RecordKind &kind = Students::kind();
        RecordInput in;
        in.userEmail = "me@institute.test";
        in.userId = "7";
        // Gives each key a value of its own, such as "name-v", so that a value sent under the
        // wrong name would show.
        for (const QString &key : Students::keys())
            in.values.insert(key, key + "-v");
        // Overwrites the made-up value with a real duration, because days_before is worked out
        // from it: "6 months" gives 180, while an unknown text would give 30.
        in.values.insert("course_fee_duration", "6 months");
        const CallInput out = RecordKinds::input(kind, kind.create, in);
        const QStringList expected{"user_email", "user_id", "student_name", "roll_number", "father_name", "date_of_birth",
                                   "gender", "student_address", "city_name", "pincode", "student_email",
                                   "student_phone", "student_home_number", "teacher_name", "batch_time", "course_name",
                                   "batch_days", "joining_date", "course_fee_duration", "days_before", "fee_amount",
                                   "course_fee_status", "fee_notes"};
        QCOMPARE(namesOf(out), expected);
        QCOMPARE(fieldsOf(out).value("student_name"), QString("name-v"));
        QCOMPARE(fieldsOf(out).value("days_before"), QString("180"));
    }

    // The update: id first, days_before after fee_notes, the stored photo last.
    void updateOrderAndStoredPhoto()
    {
        const RecordKind &kind = Students::kind();
        RecordInput in;
        in.userId = "7";
        in.id = 42;
        // The update reads the photo's path from the stored record, not from the form's values,
        // and sends it on as existing_image.
        in.stored = QJsonObject{{"image_path", "student_images/a.png"}};
        in.values = {{"name", "Asha"}, {"course_fee_duration", "full course fees"}, {"fee_amount", ""}};
        const CallInput out = RecordKinds::input(kind, kind.update, in);
        const QStringList names = namesOf(out);
        QCOMPARE(names.first(), QString("id"));
        QCOMPARE(names.at(1), QString("user_id"));
        QCOMPARE(names.at(names.size() - 2), QString("days_before"));
        QCOMPARE(names.last(), QString("existing_image"));
        // The name itself must be absent; a user_email sent with an empty value would fail here
        // too.
        QVERIFY(!names.contains("user_email"));
        const auto f = fieldsOf(out);
        QCOMPARE(f.value("id"), QString("42"));
        QCOMPARE(f.value("days_before"), QString("0"));
        QCOMPARE(f.value("fee_amount"), QString()); // never "0" in place of an empty fee
        QCOMPARE(f.value("existing_image"), QString("student_images/a.png"));
    }

    void durationTable_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("days");
        QTest::newRow("1 month") << "1 month" << 30;
        QTest::newRow("2 months") << "2 months" << 60;
        QTest::newRow("3 months") << "3 months" << 90;
        QTest::newRow("6 months") << "6 months" << 180;
        QTest::newRow("1 year") << "1 year" << 365;
        QTest::newRow("full course") << "full course fees" << 0;
        // From here on the durations are not in the table and fall back to 30 days. "1 Year" is
        // one of them, as the table matches case exactly. Only the full course gives 0, so a 0
        // can't be taken to mean "unknown".
        QTest::newRow("unknown") << "4 months" << 30;
        QTest::newRow("other case") << "1 Year" << 30;
        QTest::newRow("empty") << "" << 30;
    }
    void durationTable()
    {
        QFETCH(QString, duration);
        QFETCH(int, days);
        QCOMPARE(Students::daysBefore(duration), days);
        // The form's choice fills in the same days (for the table's durations).
        const RecordField *field = Students::kind().form("create").field("course_fee_duration");
        // QVERIFY leaves the test when it fails, which keeps the lines below from following a null
        // field.
        QVERIFY(field);
        // Durations that the form doesn't offer, such as "4 months", match no choice, so the loop
        // compares nothing for them. A choice that does match must have the days as its first
        // fill, or first() has nothing to return.
        for (const RecordChoice &c : field->choices)
            if (c.value == duration)
                QCOMPARE(c.fills.first().second, QString::number(days));
        // The admission shows the days in words; the full course has none.
        const RecordField *remind = Students::kind().form("create").field("days_before");
        QVERIFY(remind && remind->compute);
        // The computed text asks for other fields through this callback, which answers only for
        // the duration. The words must therefore depend on that alone: "1 year" reads "365 days",
        // and an empty duration reads "30 days".
        const QString shown = RecordKinds::computed(*remind->compute, [&](const QString &key) {
            return key == QLatin1String("course_fee_duration") ? duration : QString();
        });
        QCOMPARE(shown, duration == "full course fees" ? QStringLiteral("N/A (Full course)") : QStringLiteral("%1 days").arg(days));
    }

    // The full course is paid in one go: whatever status the form or an edit
    // was left at, it goes out completed; other durations keep theirs.
    void fullCourseSendsCompleted_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sent");
        QTest::newRow("full course, not completed") << "full course fees" << "not completed" << "completed";
        QTest::newRow("full course, no status") << "full course fees" << "" << "completed";
        // The completed rule ignores case, unlike the table of days, where "1 Year" is not
        // recognised as "1 year".
        QTest::newRow("full course, other case") << "Full Course Fees" << "not completed" << "completed";
        QTest::newRow("1 month, not completed") << "1 month" << "not completed" << "not completed";
        QTest::newRow("1 year, completed") << "1 year" << "completed" << "completed";
    }
    void fullCourseSendsCompleted()
    {
        QFETCH(QString, duration);
        QFETCH(QString, status);
        QFETCH(QString, sent);
        const RecordKind &kind = Students::kind();
        RecordInput in;
        in.userId = "7";
        in.id = 42;
        in.values = {{"name", "Asha"}, {"course_fee_duration", duration}, {"course_fee_status", status}};
        // The admission and the update are separate calls with their own field lists, so the rule
        // is checked on both.
        for (const RecordCall *call : {&kind.create, &kind.update})
            QCOMPARE(fieldsOf(RecordKinds::input(kind, *call, in)).value("course_fee_status"), sent);
    }

    // The import sends the same derived days as the form, from the row's own duration.
    void importDerivesDaysBefore()
    {
        const RecordImportPlan &shape = StudentPages::importPlan();
        RecordImportRow row;
        // The name is padded to show that the import trims it. The joining date and the fee status
        // are left out on purpose: the first is then filled from the date handed to requestFor,
        // the second with "not completed".
        row.values = {{"name", "  Asha  "}, {"city", "Pune"}, {"course_fee_duration", "1 year"}};
        const ApiRequest request = RecordImport::requestFor(shape, row, 0, "me@x.test", "7", "2026-01-05", 1);
        QVERIFY(!request.parts.isEmpty());
        QHash<QString, QString> sent;
        // A part with a file name carries a file rather than a field, so only the others are
        // gathered as values.
        for (const MultipartPart &part : request.parts)
            if (part.fileName.isEmpty())
                sent.insert(part.name, QString::fromUtf8(part.data));
        QCOMPARE(sent.value("student_name"), QString("Asha"));
        QCOMPARE(sent.value("days_before"), QString("365"));
        QCOMPARE(sent.value("joining_date"), QString("2026-01-05"));
        QCOMPARE(sent.value("course_fee_status"), QString("not completed"));
    }

    // A sheet row goes out as found: its own fee status even for the full
    // course, its own casing of choices; only the reminder days are worked out.
    void importSendsCellsAsFound_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("sentDuration");
        QTest::addColumn<QString>("sentStatus");
        // The blank status becomes the import's default, "not completed". The form's calls would
        // send "completed" for the same duration, so that rule must not leak into the import.
        QTest::newRow("full course, no status") << "full course fees" << "" << "male" << "0" << "full course fees"
                                                << "not completed";
        QTest::newRow("full course, not completed") << "full course fees" << "not completed" << "FEMALE" << "0"
                                                    << "full course fees" << "not completed";
        QTest::newRow("other case kept") << "full course fees" << "Completed" << "Other" << "0" << "full course fees"
                                         << "Completed";
        // A blank duration is sent as "1 month" and gives 30 days. The next row also gives 30, but
        // by the fallback for unknown durations, and its "3 Weeks" goes out unchanged.
        QTest::newRow("no duration, no status") << "" << "" << "" << "30" << "1 month" << "not completed";
        QTest::newRow("duration outside the list") << "3 Weeks" << "pending" << "m" << "30" << "3 Weeks" << "pending";
    }
    void importSendsCellsAsFound()
    {
        QFETCH(QString, duration);
        QFETCH(QString, status);
        QFETCH(QString, gender);
        QFETCH(QString, days);
        QFETCH(QString, sentDuration);
        QFETCH(QString, sentStatus);
        // Twenty empty strings, filled by column position: 0 name, 4 gender, 6 city, 14 batch
        // days, 16 duration, 18 status and 19 fee notes.
        QStringList cells(20);
        cells[0] = "Asha";
        cells[4] = gender;
        cells[6] = "Pune";
        cells[14] = "ALLDAY";
        cells[16] = duration;
        cells[18] = status;
        cells[19] = "Paid 1,500";
        SpreadsheetSheet sheet;
        for (const QStringList &line : {QStringList{"Student Name"}, cells}) {
            SpreadsheetRow row;
            // Counts the rows already added, so the header gets number 1 and the student number 2.
            row.number = int(sheet.rows.size()) + 1;
            for (const QString &text : line) {
                row.cells.append(SpreadsheetCell());
                // A blank is marked Empty here, unlike the blank text cells of oneStudentSheet, so
                // between them the tests cover both forms of a blank cell.
                row.cells.last().kind = text.isEmpty() ? SpreadsheetCell::Kind::Empty : SpreadsheetCell::Kind::Text;
                row.cells.last().text = text;
            }
            sheet.rows.append(row);
        }
        const RecordImportPlan &shape = StudentPages::importPlan();
        const RecordSheetRead read = RecordImport::readSheet(shape, sheet, "2026-01-05");
        // One row means the header was not taken for a student. The check also has to come before
        // first(), which needs a list that isn't empty.
        QCOMPARE(read.rows.size(), 1);
        // The preview shows what will be sent.
        QCOMPARE(read.rows.first().value("gender"), gender);
        QCOMPARE(read.rows.first().value("batch_days"), QString("ALLDAY"));
        // The default status is already in place once the sheet is read, not added only on
        // sending, so the preview and the request agree.
        QCOMPARE(read.rows.first().value("course_fee_status"), sentStatus);
        const ApiRequest request = RecordImport::requestFor(shape, read.rows.first(), 0, "me@x.test", "7", "2026-01-05", 1);
        QHash<QString, QString> sent;
        for (const MultipartPart &part : request.parts)
            if (part.fileName.isEmpty())
                sent.insert(part.name, QString::fromUtf8(part.data));
        QCOMPARE(sent.value("gender"), gender);
        QCOMPARE(sent.value("batch_days"), QString("ALLDAY"));
        QCOMPARE(sent.value("course_fee_duration"), sentDuration);
        QCOMPARE(sent.value("course_fee_status"), sentStatus);
        QCOMPARE(sent.value("days_before"), days);
        QCOMPARE(sent.value("fee_notes"), QString("Paid 1,500"));
    }

    // Only a name and a city are asked of a row: any other cell goes out as
    // it was found, however little it looks like the form's choices.
    void importChecksOnlyNameAndCity_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cell");
        QTest::newRow("duration") << 16 << "course_fee_duration" << "weird dur";
        QTest::newRow("batch time") << 12 << "batch_time" << "morning";
        QTest::newRow("fee") << 17 << "fee_amount" << "1,500 rs";
        QTest::newRow("status") << 18 << "course_fee_status" << "pending";
        QTest::newRow("batch days") << 14 << "batch_days" << "SAT";
        QTest::newRow("joining date") << 15 << "joining_date" << "next monday";
        // Even a day that doesn't exist goes through: 31 February is sent as typed, neither
        // corrected nor refused.
        QTest::newRow("birth date") << 3 << "date_of_birth" << "31-02-2001";
        QTest::newRow("gender") << 4 << "gender" << "Unknown";
        QTest::newRow("email") << 8 << "email" << "not an address";
        QTest::newRow("phone") << 9 << "phone" << "call the office";
    }
    void importChecksOnlyNameAndCity()
    {
        QFETCH(int, column);
        QFETCH(QString, key);
        QFETCH(QString, cell);
        SpreadsheetSheet sheet = oneStudentSheet();
        QList<SpreadsheetCell> &cells = sheet.rows.last().cells;
        cells[0].text = "Asha";
        cells[6].text = "Pune";
        cells[column].text = cell;
        const RecordImportPlan &shape = StudentPages::importPlan();
        const RecordSheetRead read = RecordImport::readSheet(shape, sheet, "2026-01-05");
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(read.rows.first().value(key), cell);
        // An empty problem text means that the row may be sent.
        QCOMPARE(RecordImport::problemOf(shape, read.rows.first()), QString());
        // These values still carry the record's own keys, such as "email"; the sent names, such as
        // "student_email", appear only in the finished request.
        const QHash<QString, QString> sent = RecordImport::valuesToSend(shape, read.rows.first(), "2026-01-05");
        QCOMPARE(sent.value(key), cell);
    }

    // A shape that names a key in two columns keeps the later column's value.
    void aKeyInTwoColumnsKeepsTheLaterValue()
    {
        SpreadsheetSheet sheet = oneStudentSheet();
        QList<SpreadsheetCell> &cells = sheet.rows.last().cells;
        cells[0].text = "Asha";
        cells[6].text = "Pune";
        cells[8].text = "asha@x.in";
        cells[9].text = "9811111111";
        // A copy, because the next lines change a column's key; the plan the other tests read must
        // keep its own.
        RecordImportPlan shape = StudentPages::importPlan();
        const QString email = shape.columns.at(8).key;
        shape.columns[9].key = email;
        const RecordSheetRead read = RecordImport::readSheet(shape, sheet, "2026-01-05");
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(read.rows.first().value(email), QString("9811111111"));
        QCOMPARE(read.rows.first().value("city"), QString("Pune"));
    }

    // A cell without a value gives nothing: a blank, its column's default.
    void importCellWithoutValueIsBlank()
    {
        SpreadsheetSheet sheet = oneStudentSheet();
        QList<SpreadsheetCell> &cells = sheet.rows.last().cells;
        cells[0].text = "Asha";
        cells[6].text = "Pune";
        for (int column : {16, 17}) {
            // The cell's kind decides, not its text. If the text were used, "#REF!" would go out
            // as the duration, since the import passes unknown durations on. As blanks, the
            // duration takes its default of "1 month" and the fee, which has none, stays empty.
            cells[column].kind = SpreadsheetCell::Kind::Error;
            cells[column].text = column == 16 ? "#REF!" : "#DIV/0!";
        }
        const RecordImportPlan &shape = StudentPages::importPlan();
        const RecordSheetRead read = RecordImport::readSheet(shape, sheet, "2026-01-05");
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(RecordImport::problemOf(shape, read.rows.first()), QString());
        const QHash<QString, QString> sent = RecordImport::valuesToSend(shape, read.rows.first(), "2026-01-05");
        QCOMPARE(sent.value("course_fee_duration"), QString("1 month"));
        QCOMPARE(sent.value("fee_amount"), QString());
    }

    // The sheet rows a lost session leaves unsaved, said shortly.
    void sheetRowList_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("one") << QList<int>{7} << "7";
        // Two neighbours are written out; a dash is used from three in a row, as in "6-9" below.
        QTest::newRow("two in a run") << QList<int>{3, 4} << "3, 4";
        QTest::newRow("a run") << QList<int>{4, 6, 7, 8, 9} << "4, 6-9";
        // The list is sorted and repeats are dropped before runs are sought: 9, 3, 5, 4, 3, 12
        // becomes 3, 4, 5, 9, 12 and then "3-5, 9, 12".
        QTest::newRow("out of order, twice") << QList<int>{9, 3, 5, 4, 3, 12} << "3-5, 9, 12";
        QTest::newRow("the whole cap") << [] { QList<int> all; for (int r = 2; r <= 51; ++r) all.append(r); return all; }()
                                       << "2-51";
    }
    void sheetRowList()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        QCOMPARE(RecordImport::sheetRowList(rows), text);
    }

    // Sheet rows 2 to 51 are read, whatever they hold; the rest is left.
    void importCapsAtFifty()
    {
        SpreadsheetSheet sheet;
        // A header and sixty students, ten more than the cap lets through.
        for (int n = 1; n <= 61; ++n) {
            SpreadsheetRow row;
            row.number = n;
            SpreadsheetCell name;
            name.kind = SpreadsheetCell::Kind::Text;
            name.text = n == 1 ? "Student Name" : QStringLiteral("Student %1").arg(n);
            SpreadsheetCell city = name;
            city.text = n == 5 ? QString() : "Pune";
            if (n == 5)
                city.kind = SpreadsheetCell::Kind::Empty;
            // The city belongs at index 6, hence the five default cells between. The row ends
            // there, so the later columns are missing altogether and the duration still has to get
            // its default.
            row.cells = {name, {}, {}, {}, {}, {}, city};
            sheet.rows.append(row);
        }
        const RecordSheetRead read = RecordImport::readSheet(StudentPages::importPlan(), sheet, "2026-01-05");
        QVERIFY(read.capped);
        // Fifty sheet rows are read and row 5 has no city, which leaves 49. The row left out still
        // uses up one of the fifty: otherwise the last row read would be 52, not 51.
        QCOMPARE(read.rows.size(), 49);
        QCOMPARE(read.leftOut.size(), 1);
        QCOMPARE(read.leftOut.first().excelRow, 5);
        QCOMPARE(read.rows.last().excelRow, 51);
        QCOMPARE(read.rows.first().value("course_fee_duration"), QString("1 month"));
    }

    void failureReport()
    {
        // Each failure holds its sheet row, the student's name and the reason. The report gives
        // each a line under the title and ends with a line break.
        const QString text = RecordImport::failureReport("Failed student imports",
                                                         {{3, "Asha", "City is missing"}, {7, "Ravi", "HTTP Error 500"}});
        QCOMPARE(text, QString("Failed student imports\nRow 3 - Asha: City is missing\nRow 7 - Ravi: HTTP Error 500\n"));
    }

    void completionDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("iso") << "2024-03-15" << QDate(2024, 3, 15);
        QTest::newRow("iso with time") << "2024-03-15 10:20:00" << QDate(2024, 3, 15);
        QTest::newRow("dashes") << "15-03-2024" << QDate(2024, 3, 15);
        QTest::newRow("slashes, one digit") << "15/3/2024" << QDate(2024, 3, 15);
        QTest::newRow("dots") << "15.03.2024" << QDate(2024, 3, 15);
        QTest::newRow("blanks around") << "  15-03-2024 " << QDate(2024, 3, 15);
        // Dates written with slashes are read day first. This would be day 3 of month 15, and it
        // is refused rather than swapped round to 15 March.
        QTest::newRow("month 15") << "03/15/2024" << QDate();
        QTest::newRow("31 April refused") << "31-04-2024" << QDate();
        QTest::newRow("iso 31 April refused") << "2024-04-31" << QDate();
        QTest::newRow("29 Feb of a leap year") << "29-02-2024" << QDate(2024, 2, 29);
        QTest::newRow("29 Feb otherwise") << "29-02-2023" << QDate();
        QTest::newRow("n/a") << "N/A" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("words") << "last week" << QDate();
    }
    void completionDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        const auto parsed = Students::parseDate(text);
        QCOMPARE(parsed.value_or(QDate()), day);
        // The line above can't tell "no date" from a date object that is invalid, since value_or
        // turns the first into the second. Callers test has_value, so a text that can't be read
        // must give no value at all.
        QCOMPARE(parsed.has_value(), day.isValid());
    }

    void statusChips()
    {
        // " Completed " and "completed" make one option, while "N/A" and the record without a
        // status make none. "notcoming" stands before "left" here, so the expected list also
        // proves the sorting.
        const QList<QJsonObject> records{{{"completion_status", " Completed "}}, {{"completion_status", "completed"}},
                                         {{"completion_status", "N/A"}},         {{"completion_status", "notcoming"}},
                                         {{"completion_status", "left"}},        {}};
        QCOMPARE(Students::statusOptions(records), (QStringList{"completed", "left", "notcoming"}));
        QCOMPARE(Students::statusLabel("notcoming"), QString("Notcoming"));
    }

    void completedFilter_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("recordStatus");
        QTest::addColumn<QString>("recordDate");
        QTest::addColumn<bool>("passes");
        // A record with an unreadable date passes only while neither bound is set; the last two
        // rows show that setting one shuts such records out.
        QTest::newRow("no filter, unreadable date") << "" << QDate() << QDate() << "left" << "N/A" << true;
        QTest::newRow("status any case and blanks") << "completed" << QDate() << QDate() << " Completed " << "" << true;
        QTest::newRow("other status") << "left" << QDate() << QDate() << "completed" << "" << false;
        // The bounds include their own day: a record of 15 March passes a filter from 15 March,
        // and the next row shows the same for the upper bound.
        QTest::newRow("from bound kept") << "" << QDate(2024, 3, 15) << QDate() << "" << "15-03-2024" << true;
        QTest::newRow("to bound kept") << "" << QDate() << QDate(2024, 3, 15) << "" << "2024-03-15" << true;
        QTest::newRow("before from") << "" << QDate(2024, 3, 16) << QDate() << "" << "2024-03-15" << false;
        QTest::newRow("after to") << "" << QDate() << QDate(2024, 3, 14) << "" << "2024-03-15" << false;
        QTest::newRow("date filter, empty date") << "" << QDate(2024, 1, 1) << QDate() << "" << "" << false;
        QTest::newRow("date filter, impossible date") << "" << QDate(2024, 1, 1) << QDate() << "" << "31-04-2024" << false;
    }
    void completedFilter()
    {
        QFETCH(QString, status);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, recordStatus);
        QFETCH(QString, recordDate);
        QFETCH(bool, passes);
        Students::CompletedFilter filter;
        filter.status = status;
        // An invalid QDate in the table stands for "no bound", so the filter's field is left unset
        // instead of being given an invalid day.
        if (from.isValid())
            filter.from = from;
        if (to.isValid())
            filter.to = to;
        const QJsonObject record{{"completion_status", recordStatus}, {"completion_date", recordDate}};
        QCOMPARE(filter.accepts(record), passes);
    }

    // The student's own picture: girl for female and other, boy for male and
    // for an unknown or missing gender. The course-completion cards: the boy
    // picture only for a male student (in any case), the girl one otherwise.
    void stockPictureByGenderInAnyCase_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<bool>("girl");
        QTest::addColumn<bool>("girlOnCompletion");
        QTest::newRow("male") << "male" << false << false;
        QTest::newRow("Male") << "Male" << false << false;
        QTest::newRow("female") << "female" << true << true;
        QTest::newRow("FEMALE") << "FEMALE" << true << true;
        QTest::newRow("other") << "other" << true << true;
        QTest::newRow("Other") << " Other " << true << true;
        // An unknown or missing gender is where the two rules part: the student's own picture is
        // the boy, the completion card's is the girl. The two can't be merged into one function
        // without changing one of them.
        QTest::newRow("unknown") << "x" << false << true;
        QTest::newRow("none") << "" << false << true;
    }
    void stockPictureByGenderInAnyCase()
    {
        QFETCH(QString, gender);
        QFETCH(bool, girl);
        QFETCH(bool, girlOnCompletion);
        QCOMPARE(Students::stockPicture(gender).contains("girl"), girl);
        const RecordKind *completion = StudentPages::completion().kind;
        // The kind, its photo settings and the fallback function may each be absent, so they are
        // checked in this order before the fallback is called.
        QVERIFY(completion && completion->photo && completion->photo->fallback);
        const QString picture = completion->photo->fallback(QJsonObject{{"gender", gender}});
        QCOMPARE(picture.contains("girl"), girlOnCompletion);
        // Together with the line above, this asks for exactly one of the two words in the
        // picture's name.
        QCOMPARE(picture.contains("boy"), !girlOnCompletion);
    }
};

// The moc include that follows must stay: the class uses Q_OBJECT inside a .cpp file, and without
// that generated code the program would not link.
TESSA_TEST_MAIN(TestStudentRecord)
#include "test_student_record.moc"

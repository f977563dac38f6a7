// The employee and the hotel staff as plain data: what each call sends and
// under which names, the salary settings' checks in their order, the
// salary preview's rounding, and the stored-value rules (any case, values
// outside the form's lists kept).
#include "models/employee.h"
#include "test_main.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Indexes the call's fields by name for value checks. The hash drops their order, and a name sent
// twice would leave just its later value, so order and repeats have to be checked through namesOf.
QHash<QString, QJsonValue> fieldsOf(const CallInput &in)
{
    QHash<QString, QJsonValue> out;
    for (const auto &[name, value] : in.fields)
        out.insert(name, value);
    return out;
}

// Keeps the send order and any repeated name, which fieldsOf loses. Comparing this whole list
// therefore also catches an extra or missing field.
QStringList namesOf(const CallInput &in)
{
    QStringList out;
    for (const auto &[name, value] : in.fields)
        out.append(name);
    return out;
}

// Turns a table of values into the lookup function that the salary checks take. The function holds
// its own copy of the table, so it stays valid after a temporary argument is gone. A key that is
// absent reads as an empty string, the same as a field left blank.
std::function<QString(const QString &)> values(const QHash<QString, QString> &held)
{
    return [held](const QString &key) { return held.value(key); };
}

// Builds the input for one call, with a fixed account. Leave the id out for a create and give it
// for an update or delete. The user id is held as text here, while the delete is expected to send
// it as a number, so that conversion belongs to RecordKinds::input.
RecordInput input(const QHash<QString, QString> &values, std::optional<qint64> id = std::nullopt)
{
    RecordInput in;
    in.userId = QStringLiteral("42");
    in.userEmail = QStringLiteral("owner@gym.test");
    in.id = id;
    in.values = values;
    return in;
}

} // namespace

// Works on plain values without a window or server. The class has no fields, so the slots can run
// in any order. Qt Test runs a slot once for each row that the slot of the same name ending in
// _data adds, and the row's name is what a failure reports.
class TestEmployeeRecord : public QObject
{
    Q_OBJECT
private slots:
    // The create sends user_id, user_email, then every key in the record's
    // order; the update names the record by employee_id and sends the code
    // as employee_id_field; the delete sends numbers.
    void callsNameTheRecordTheirWay()
    {
        const RecordKind &kind = Employees::kind();
        QHash<QString, QString> v;
        // Gives each key a value made from its own name, so a value that ended up under another
        // key could be told apart.
        for (const QString &key : Employees::keys())
            v.insert(key, key + QStringLiteral("-value"));
        // Must come after the loop, since insert replaces the earlier value. The code EMP-7 is
        // deliberately unlike the record id 31 used below, so mixing up the two would show.
        v.insert(QStringLiteral("employee_id"), QStringLiteral("EMP-7"));

        const CallInput created = RecordKinds::input(kind, kind.create, input(v));
        // Compares the complete list, so a new key in Employees::keys() is expected in the create
        // at the same position.
        QCOMPARE(namesOf(created), QStringList({"user_id", "user_email"}) + Employees::keys());
        // On a create, employee_id carries the typed code. On the update below the same name
        // carries the record's id, and the code moves to employee_id_field.
        QCOMPARE(fieldsOf(created).value("employee_id").toString(), QString("EMP-7"));
        QCOMPARE(kind.create.shape.path, QString("/institute/submit_employee1"));

        const CallInput updated = RecordKinds::input(kind, kind.update, input(v, 31));
        const auto sent = fieldsOf(updated);
        // Checks just the leading three names, leaving the order of the rest open.
        QCOMPARE(namesOf(updated).mid(0, 3), QStringList({"action", "employee_id", "user_id"}));
        QCOMPARE(sent.value("action").toString(), QString("update_employee"));
        // QJsonValue::toString gives an empty string for a number, so this also holds the update
        // to sending its id as text, unlike the delete.
        QCOMPARE(sent.value("employee_id").toString(), QString("31"));
        QCOMPARE(sent.value("employee_id_field").toString(), QString("EMP-7"));
        QVERIFY(!namesOf(updated).contains("user_email"));
        // Looks for each salary key separately so that a failure prints the one that is missing.
        for (const QString &key : Employees::salaryKeys())
            QVERIFY2(sent.contains(key), qPrintable(key));

        // No values are needed for a delete: the record id and the account are enough.
        const CallInput removed = RecordKinds::input(kind, kind.remove, input({}, 31));
        QCOMPARE(kind.remove.shape.method, ApiRequest::Method::Delete);
        QCOMPARE(kind.remove.shape.body, CallShape::Body::Json);
        // The type is checked as well as the value, because the text "31" would be a different
        // JSON body.
        QVERIFY(fieldsOf(removed).value("employee_id").isDouble());
        QCOMPARE(fieldsOf(removed).value("employee_id").toInteger(), 31);
        QCOMPARE(fieldsOf(removed).value("user_id").toInteger(), 42);
    }

    // The hotel sends staffName ... on a create, name ... on an update,
    // and reads name ... back: each key one way in, the other way out.
    void staffKeysBothWays_data()
    {
        // "read" is the key the record is held under, which the update sends unchanged. "created"
        // is the name the same value takes in a create.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("created");
        QTest::newRow("name") << "name" << "staffName";
        QTest::newRow("position") << "position" << "staffPosition";
        QTest::newRow("phone") << "phone" << "staffPhone";
        // The row where the two names differ by more than a staff prefix: emergency_contact
        // becomes emergencyContact, as fathers_name becomes fathersName.
        QTest::newRow("emergency") << "emergency_contact" << "emergencyContact";
        QTest::newRow("father") << "fathers_name" << "fathersName";
        QTest::newRow("email") << "email" << "staffEmail";
        QTest::newRow("salary") << "salary" << "staffSalary";
        QTest::newRow("join date") << "join_date" << "staffJoinDate";
        QTest::newRow("address") << "address" << "staffAddress";
    }
    void staffKeysBothWays()
    {
        QFETCH(QString, read);
        QFETCH(QString, created);
        const RecordKind &kind = Employees::staffKind();
        // Fills one key only, so finding "value" under the other name shows that this key was the
        // one translated.
        const QHash<QString, QString> v{{read, "value"}};
        QCOMPARE(fieldsOf(RecordKinds::input(kind, kind.create, input(v))).value(created).toString(), QString("value"));
        const auto updated = fieldsOf(RecordKinds::input(kind, kind.update, input(v, 9)));
        QCOMPARE(updated.value(read).toString(), QString("value"));
        QCOMPARE(updated.value("staff_id").toString(), QString("9"));
        QCOMPARE(updated.value("action").toString(), QString("update_staff"));
    }

    // Every check in its order, each case with the first message only.
    void salaryChecks_data()
    {
        // "held" lists just the settings under test, and the others read as blank. An empty
        // "message" means the settings are accepted.
        QTest::addColumn<QVariantMap>("held");
        QTest::addColumn<QString>("message");
        // Lets each row write its settings as a short braced list of pairs.
        const auto m = [](std::initializer_list<std::pair<QString, QVariant>> l) {
            QVariantMap out;
            for (const auto &[k, v] : l)
                out.insert(k, v);
            return out;
        };
        // Every salary setting may be left blank.
        QTest::newRow("nothing") << QVariantMap{} << QString();
        // Holds two faults at once: a start without an end, and 40 paid leaves where 31 is the
        // most. The expected message is the one about times, which shows that the times are
        // checked first.
        QTest::newRow("start only") << m({{"work_start_time", "09:00"}, {"paid_leaves_per_month", "40"}})
                                    << "Please set both work start time and work end time.";
        QTest::newRow("same times") << m({{"work_start_time", "09:00"}, {"work_end_time", "09:00"}})
                                    << "Work start time and end time cannot be the same.";
        // An end earlier than the start is accepted as a shift over midnight, here eight hours.
        // Equal times are refused instead, since they could mean no hours or a full day.
        QTest::newRow("night shift") << m({{"work_start_time", "22:00"}, {"work_end_time", "06:00"}}) << QString();
        // The sum may reach its limit: 26 + 5 = 31 passes. In the next row 27 + 5 = 32 fails,
        // although each number is within its own range.
        QTest::newRow("26 and 5") << m({{"working_days_per_month", "26"}, {"days_off_per_month", "5"}}) << QString();
        QTest::newRow("27 and 5") << m({{"working_days_per_month", "27"}, {"days_off_per_month", "5"}})
                                  << "Working days + days off cannot be more than 31.";
        QTest::newRow("half a day") << m({{"working_days_per_month", "26.5"}})
                                    << "Working days must be a whole number between 0 and 31.";
        QTest::newRow("days off 32") << m({{"days_off_per_month", "32"}}) << "Days off must be a whole number between 0 and 31.";
        // Amounts may carry grouping commas, so this reads as 25000.
        QTest::newRow("grouped amount") << m({{"salary_amount", "25,000"}}) << QString();
        QTest::newRow("words") << m({{"salary_amount", "abc"}}) << "Salary amount must be a number between 0 and 9999999999.";
        QTest::newRow("negative") << m({{"salary_amount", "-1"}}) << "Salary amount must be a number between 0 and 9999999999.";
        // NaN compares false with both bounds, so a check written as "below 0 or above the
        // maximum" would let it through. It has to be refused explicitly.
        QTest::newRow("NaN") << m({{"salary_amount", "NaN"}}) << "Salary amount must be a number between 0 and 9999999999.";
        // One more than the largest amount allowed.
        QTest::newRow("too much") << m({{"salary_amount", "10000000000"}})
                                  << "Salary amount must be a number between 0 and 9999999999.";
        QTest::newRow("paise") << m({{"salary_amount", "1250.50"}}) << QString();
        // Within the range but with three decimals, so it gets the message about decimals and not
        // the one about the range.
        QTest::newRow("three decimals") << m({{"salary_amount", "1250.505"}}) << "Salary amount can have at most two decimals.";
        QTest::newRow("overtime") << m({{"overtime_rate_per_hour", "100000000"}})
                                  << "Overtime rate must be a number between 0 and 99999999.";
        // One minute over the limit of 720, which is twelve hours.
        QTest::newRow("grace 721") << m({{"late_grace_minutes", "721"}})
                                   << "Late grace minutes must be a whole number between 0 and 720.";
        // The number readers' edges: a sign, a point alone on one side, an
        // exponent of up to three digits, and digits of ASCII only.
        QTest::newRow("days with a plus") << m({{"working_days_per_month", "+26"}}) << QString();
        // Worth 26 and so within the range, yet refused: the length of the text counts too,
        // leading zeros included.
        QTest::newRow("days of thirteen digits") << m({{"working_days_per_month", "0000000000026"}})
                                                 << "Working days must be a whole number between 0 and 31.";
        // These characters are digits in Unicode, and QChar::isDigit accepts them, so a reader
        // built on it would let this row through.
        QTest::newRow("days in another script") << m({{"working_days_per_month", "\u0662\u0666"}})
                                                << "Working days must be a whole number between 0 and 31.";
        // Reads as 2500, which has no decimals.
        QTest::newRow("amount as an exponent") << m({{"salary_amount", "2.5e3"}}) << QString();
        // Reads as 12.5. A negative exponent is fine as long as the result keeps to two decimals.
        QTest::newRow("amount under an exponent") << m({{"salary_amount", "125E-1"}}) << QString();
        // No point is written, but the value is 0.001. Decimals are counted after the exponent is
        // applied, giving three.
        QTest::newRow("amount past its exponent's places") << m({{"salary_amount", "1e-3"}})
                                                           << "Salary amount can have at most two decimals.";
        // The limit on the exponent's digits turns this into an unreadable number, so it gets the
        // range message.
        QTest::newRow("exponent of four digits") << m({{"salary_amount", "1e1000"}})
                                                 << "Salary amount must be a number between 0 and 9999999999.";
        QTest::newRow("exponent without digits") << m({{"salary_amount", "5e"}})
                                                 << "Salary amount must be a number between 0 and 9999999999.";
        QTest::newRow("half day of a point first") << m({{"half_day_min_hours", ".5"}}) << QString();
        QTest::newRow("half day of a point last") << m({{"half_day_min_hours", "5."}}) << QString();
        QTest::newRow("half day of a point alone") << m({{"half_day_min_hours", "."}})
                                                   << "Half-day hours must be a number between 0 and 24.";
        // The upper bound is included: 24 passes and 25 in the next row does not.
        QTest::newRow("half day 24") << m({{"half_day_min_hours", "24"}}) << QString();
        QTest::newRow("half day 25") << m({{"half_day_min_hours", "25"}}) << "Half-day hours must be a number between 0 and 24.";
        QTest::newRow("half day 1,5") << m({{"half_day_min_hours", "1,5"}}) << "Half-day hours must be a number between 0 and 24.";
        QTest::newRow("half day 1.5") << m({{"half_day_min_hours", "1.5"}}) << QString();
        QTest::newRow("leaves 32") << m({{"paid_leaves_per_month", "32"}})
                                   << "Paid leaves must be a whole number between 0 and 31.";
    }
    void salaryChecks()
    {
        QFETCH(QVariantMap, held);
        QFETCH(QString, message);
        // The rows travel as a variant map, while the checks read strings by key, so the values
        // are turned back into text here.
        QHash<QString, QString> v;
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            v.insert(it.key(), it.value().toString());
        QCOMPARE(Employees::salaryProblem(values(v)), message);
    }

    // What is checked is what goes: the commas of the amounts are gone from
    // every send; half-day hours go exactly as typed, and a comma there is
    // refused rather than read as fifteen hours.
    void sentAsChecked()
    {
        const RecordKind &kind = Employees::kind();
        // Uses a value with a trailing zero and a comma so that the checks below can tell removing
        // commas apart from reformatting the number.
        const QHash<QString, QString> v{{"salary_amount", "25,000"}, {"overtime_rate_per_hour", "1,200.50"},
                                        {"half_day_min_hours", "1.5"}};
        const auto sent = fieldsOf(RecordKinds::input(kind, kind.create, input(v)));
        QCOMPARE(sent.value("salary_amount").toString(), QString("25000"));
        // The final zero stays. Passing the text through a number would have sent 1200.5.
        QCOMPARE(sent.value("overtime_rate_per_hour").toString(), QString("1200.50"));
        QCOMPARE(sent.value("half_day_min_hours").toString(), QString("1.5"));
        // The telling case of the two: with its comma dropped this would be 15, inside 0 to 24,
        // and would pass unnoticed. In the next check 25 would be out of range anyway.
        QCOMPARE(Employees::salaryProblem(values({{"half_day_min_hours", "1,5"}})),
                 QString("Half-day hours must be a number between 0 and 24."));
        QCOMPARE(Employees::salaryProblem(values({{"half_day_min_hours", "2,5"}})),
                 QString("Half-day hours must be a number between 0 and 24."));
    }

    void salaryPreview_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("shown"); // shift, daily, hourly, monthly
        // The shift is 9 hours, a day is 26000 / 26 = 1000, and an hour is 1000 / 9 = 111.11.
        QTest::newRow("monthly") << "monthly" << "26000" << "26" << "09:00" << "18:00"
                                 << QStringList{"9.0 hrs", "₹1000.00", "₹111.11", "₹26000.00"};
        // Works outwards from the day: 1000 / 8 hours = 125 an hour, and 1000 x 26 days = 26000 a
        // month.
        QTest::newRow("daily") << "daily" << "1000" << "26" << "10:00" << "18:00"
                               << QStringList{"8.0 hrs", "₹1000.00", "₹125.00", "₹26000.00"};
        // 09:15 to 17:30 is 8.25 hours, shown as 8.3. The pay uses the unrounded hours: 150 x 8.25
        // = 1237.50 a day, where 8.3 would give 1245. The month is 1237.50 x 22 = 27225.
        QTest::newRow("hourly, halves up") << "hourly" << "150" << "22" << "09:15" << "17:30"
                                           << QStringList{"8.3 hrs", "₹1237.50", "₹150.00", "₹27225.00"};
        // The end is taken as the next day, giving 8 hours and 800 / 8 = 100 an hour. With the
        // working days blank there is no monthly figure.
        QTest::newRow("night") << "daily" << "800" << "" << "22:00" << "06:00"
                               << QStringList{"8.0 hrs", "₹800.00", "₹100.00", "—"};
        // Zero days must not be divided by, so the daily and hourly figures show a dash. The
        // monthly amount was typed in and needs no days.
        QTest::newRow("no days") << "monthly" << "30000" << "0" << "" << "" << QStringList{"—", "—", "—", "₹30000.00"};
        // Without a shift length an hourly rate cannot become a day's pay, and so not a month's
        // either. The rate itself is still shown.
        QTest::newRow("no times, hourly") << "hourly" << "150" << "22" << "" << "" << QStringList{"—", "—", "₹150.00", "—"};
        // 1 / 8 = 0.125, exactly halfway between two paise, and the half goes up to 0.13.
        QTest::newRow("eighth of a rupee") << "daily" << "1" << "" << "00:00" << "08:00"
                                           << QStringList{"8.0 hrs", "₹1.00", "₹0.13", "—"};
        // An amount that does not read removes the pay figures but leaves the shift, which depends
        // on the times alone.
        QTest::newRow("no amount") << "monthly" << "NaN" << "26" << "09:00" << "18:00" << QStringList{"9.0 hrs", "—", "—", "—"};
        // Combines a type in capitals, a grouped amount and times with seconds: 1000 / 8 = 125 an
        // hour and 1000 x 2 days = 2000.
        QTest::newRow("stored upper case") << "DAILY" << "1,000" << "2" << "09:00:00" << "17:00:00"
                                           << QStringList{"8.0 hrs", "₹1000.00", "₹125.00", "₹2000.00"};
    }
    void salaryPreview()
    {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(QString, days);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, shown);
        const auto p = Employees::salaryPreview(values({{"salary_type", type},
                                                        {"salary_amount", amount},
                                                        {"working_days_per_month", days},
                                                        {"work_start_time", start},
                                                        {"work_end_time", end}}));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // arguments of the macro.
        QCOMPARE((QStringList{p.shift, p.daily, p.hourly, p.monthly}), shown);
    }

    // Stored values are matched in any case, and one outside the form's
    // list is no fault of the record: it goes back as it was.
    void storedValuesKept_data()
    {
        // "form" matters because one key can follow different rules in the create and edit forms.
        // "listed" tells whether the stored value passes the field's own check.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("listed");
        QTest::newRow("gender as the old form wrote it") << "edit" << "gender" << "Male" << "male" << true;
        QTest::newRow("gender in capitals") << "edit" << "gender" << "FEMALE" << "female" << true;
        QTest::newRow("gender outside the list") << "edit" << "gender" << "transgender" << "transgender" << false;
        // A match in another case takes the spelling of the form's list, so the capital is
        // restored.
        QTest::newRow("work type chosen in lower case") << "create" << "work_type" << "part-time" << "Part-time" << true;
        QTest::newRow("work type outside the form's list") << "create" << "work_type" << "Seasonal" << "Seasonal" << false;
        // The view takes any work type as typed.
        QTest::newRow("work type in the view") << "edit" << "work_type" << "seasonal help" << "seasonal help" << true;
        QTest::newRow("salary type upper case") << "edit" << "salary_type" << "DAILY" << "daily" << true;
        // Not in the list, so it comes back unchanged but is reported as a problem.
        QTest::newRow("salary type outside") << "edit" << "salary_type" << "weekly" << "weekly" << false;
    }
    void storedValuesKept()
    {
        QFETCH(QString, form);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        QFETCH(bool, listed);
        const RecordField *field = Employees::kind().form(form).field(key);
        // Stops here if the form has no such field, before the pointer is used below.
        QVERIFY(field);
        QCOMPARE(RecordKinds::normalisedValue(*field, stored), sent);
        // A value outside the list would be refused only when typed anew;
        // the form keeps an unchanged stored value (tested on the page).
        QCOMPARE(RecordKinds::valueProblem(*field, stored).isEmpty(), listed);
    }

    // "male" in any case has the boy's picture (the form once sent "Male");
    // anyone else, and no gender at all, the girl's.
    void stockPictureByGenderInAnyCase_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("picture");
        const QString boy = "/institute/image/boy image.jpg", girl = "/institute/image/girl image.jpg";
        QTest::newRow("male") << "male" << boy;
        QTest::newRow("Male, as the old form wrote it") << "Male" << boy;
        // Blanks around the word are ignored along with its case.
        QTest::newRow("blanks around") << " MALE " << boy;
        QTest::newRow("female") << "Female" << girl;
        QTest::newRow("other") << "other" << girl;
        QTest::newRow("none") << "" << girl;
    }
    void stockPictureByGenderInAnyCase()
    {
        QFETCH(QString, gender);
        QFETCH(QString, picture);
        // Checks the function directly. The check after it goes through the record kind's photo
        // settings, so both ways must agree on the picture.
        QCOMPARE(Employees::stockPicture(gender), picture);
        // The card's fallback reads the record's own gender.
        QCOMPARE(Employees::kind().photo->fallback(QJsonObject{{"gender", gender}}), picture);
    }

    // A picked photo or ID proof goes under its own name, typed by its
    // extension (in any case): png, gif, pdf, else a JPEG.
    void filesSentUnderTheirOwnNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("photo in capitals") << "employee_image_path" << "portrait.PNG" << QByteArray("image/png");
        QTest::newRow("photo jpeg") << "employee_image_path" << "scan.jpeg" << QByteArray("image/jpeg");
        QTest::newRow("photo gif") << "employee_image_path" << "me.gif" << QByteArray("image/gif");
        QTest::newRow("proof pdf") << "id_proof_path" << "card.pdf" << QByteArray("application/pdf");
        QTest::newRow("proof jpg") << "id_proof_path" << "aadhaar front.jpg" << QByteArray("image/jpeg");
    }
    void filesSentUnderTheirOwnNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        // The folder and the file in it are removed when this goes out of scope at the end of the
        // row.
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        // Closing writes out what is still buffered. Without it the part read below could come out
        // empty.
        file.close();
        const RecordKind &kind = Employees::kind();
        // Both forms are tried, since each has its own set of fields and could describe the same
        // file differently.
        for (const QString form : {"create", "edit"}) {
            const RecordField *field = kind.form(form).field(key);
            // The photo's file settings sit on the record kind itself, while another file's sit on
            // its field in the form. The pointer stays null when neither is found, and the next
            // line then fails with the form's name.
            const RecordFile *sent = key == kind.photo->key ? &*kind.photo : field && field->file ? &*field->file : nullptr;
            QVERIFY2(sent, qPrintable(form));
            const std::optional<MultipartPart> part = sent->partOf(file.fileName(), 0);
            // The part is optional, so it has to be checked before its members are read.
            QVERIFY(part);
            QCOMPARE(part->fileName, name);
            QCOMPARE(part->mimeType, type);
            QCOMPARE(part->data, QByteArray("bytes"));
        }
    }

    // The view shows stored salary numbers and times as its fields take
    // them: whole numbers without their fraction, others in their shortest
    // decimals, the amounts at most to the paise, words as they are; times
    // with a padded hour and no seconds. A time goes out as HH:mm.
    void storedNumbersAndTimesAsTheViewShowsThem_data()
    {
        QTest::addColumn<QString>("key");
        // Held as a JSON value because a stored setting may be text, a number or null, and each
        // has to be shown.
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("days 26.00") << "working_days_per_month" << QJsonValue("26.00") << "26";
        QTest::newRow("grace 10.00") << "late_grace_minutes" << QJsonValue("10.00") << "10";
        QTest::newRow("leaves 1.00") << "paid_leaves_per_month" << QJsonValue("1.00") << "1";
        QTest::newRow("amount 25000.00") << "salary_amount" << QJsonValue("25000.00") << "25000";
        // The shown text drops the final zero, whereas a typed amount is sent with it kept.
        QTest::newRow("amount 1250.50") << "salary_amount" << QJsonValue("1250.50") << "1250.5";
        QTest::newRow("amount a JSON number") << "salary_amount" << QJsonValue(300) << "300";
        QTest::newRow("amount a JSON fraction") << "overtime_rate_per_hour" << QJsonValue(99.75) << "99.75";
        // Rounds a half up to two decimals, as the salary preview does. The hours in the next row
        // are no amount and keep their three decimals.
        QTest::newRow("amount past the paise") << "salary_amount" << QJsonValue("0.125") << "0.13";
        QTest::newRow("hours keep theirs") << "half_day_min_hours" << QJsonValue("4.125") << "4.125";
        QTest::newRow("words as they are") << "salary_amount" << QJsonValue("abc") << "abc";
        QTest::newRow("null") << "days_off_per_month" << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("time with seconds") << "work_start_time" << QJsonValue("09:00:00") << "09:00";
        // Only the hour is padded for display. The minute is completed when the time is sent, as
        // timesGoOutAsHoursAndMinutes shows.
        QTest::newRow("time unpadded") << "work_end_time" << QJsonValue("9:5") << "09:5";
        // With no colon there is no hour and minute to tell apart, so the field is left empty.
        QTest::newRow("time of one part") << "work_start_time" << QJsonValue("0900") << "";
        QTest::newRow("time null") << "work_end_time" << QJsonValue(QJsonValue::Null) << "";
    }
    // Runs one stored value through shownInView, then feeds the shown text back to the salary
    // checks. Time keys are left out of that last step because a single time without its partner
    // would be refused.
    void storedNumbersAndTimesAsTheViewShowsThem()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, shown);
        // The name is there as a bystander, to show that fields outside the salary settings pass
        // through untouched.
        const QJsonObject record{{key, stored}, {"employee_name", "Asha"}};
        const QJsonObject view = Employees::shownInView(record);
        // The shown value has to be text even where a number was stored, since toString gives an
        // empty string for a number.
        QCOMPARE(view.value(key).toString(), shown);
        QCOMPARE(view.value("employee_name").toString(), QString("Asha"));
        // What the view shows passes the update's checks (a word is the user's to mend).
        if (shown != "abc" && !key.endsWith("_time"))
            QCOMPARE(Employees::salaryProblem([&](const QString &k) { return k == key ? shown : QString(); }), QString());
    }

    void timesGoOutAsHoursAndMinutes()
    {
        const RecordKind &kind = Employees::kind();
        const CallInput in = RecordKinds::input(kind, kind.update,
                                                input({{"work_start_time", "09:5"}, {"work_end_time", "18:00:00"}}, 7));
        // The minute 5 is padded to 05. The next check covers the other change, the seconds cut
        // from 18:00:00.
        QCOMPARE(fieldsOf(in).value("work_start_time").toString(), QString("09:05"));
        QCOMPARE(fieldsOf(in).value("work_end_time").toString(), QString("18:00"));
        // A time that does not read goes as it is, for the checks to refuse.
        const CallInput bad = RecordKinds::input(kind, kind.create, input({{"work_start_time", "25:00"}}));
        // Hour 25 does not exist, and the text is neither corrected nor blanked. A blank would
        // look like a time that was never set.
        QCOMPARE(fieldsOf(bad).value("work_start_time").toString(), QString("25:00"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below, after the class.
TESSA_TEST_MAIN(TestEmployeeRecord)
#include "test_employee_record.moc"

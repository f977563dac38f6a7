// The attendance rules: statuses compared alike everywhere, times as
// they go out, batches by time of day. The members' and the hotel staff's
// cards: test_attendance_cards.cpp; the employees' pages:
// test_employee_attendance.cpp; the institute's students:
// test_student_attendance.cpp.
#include "test_main.h"

#include "screens/attendance/attendance_rules.h"

#include <QJsonValue>
#include <QTime>

class AttendanceRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void statusesComparedAlike_data()
    {
        QTest::addColumn<QJsonValue>("given");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("lower") << QJsonValue("present") << "present";
        QTest::newRow("capital") << QJsonValue("Present") << "present";
        QTest::newRow("blanks") << QJsonValue("  ABSENT ") << "absent";
        QTest::newRow("half day") << QJsonValue("Half Day") << "half_day";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("blank") << QJsonValue("  ") << "";
        QTest::newRow("not marked") << QJsonValue("not_marked") << "";
        QTest::newRow("number") << QJsonValue(1) << "";
    }
    void statusesComparedAlike()
    {
        QFETCH(QJsonValue, given);
        QFETCH(QString, normalised);
        QCOMPARE(AttendanceRules::normalise(given), normalised);
    }

    void times()
    {
        QCOMPARE(AttendanceRules::wireTime(QTime(6, 7)), QString("06:07:00"));
    }

    void batchesByTimeOfDay()
    {
        QCOMPARE(AttendanceRules::sortedBatches({"10:00:00", "9:00", "Unknown", "07:30 PM", "08:00"}),
                 QStringList({"08:00", "9:00", "10:00:00", "07:30 PM", "Unknown"}));
    }
};

TESSA_TEST_MAIN(AttendanceRulesTest)
#include "test_attendance.moc"

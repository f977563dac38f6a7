#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>

// Demo records of the shaped kinds (store/record_shapes.h), written with
// their shape's keys for every seed that adds them.
namespace tessa::backend::DemoRows {

struct Staff {
    const char *name;
    const char *code;
    const char *father;
    const char *gender;
    const char *phone;
    const char *position;
    double monthlySalary;
    QDate born;
    QDate joined;
};

QJsonObject employee(const Staff &staff);
// A round-faced portrait (PNG) in one of eight colours by `index`, with the
// person's initials.
QByteArray portrait(const QString &name, int index);
// The salary of an employee (its record's id and data) for the days `from`
// to `to` with full attendance, saved on `savedOn`.
QJsonObject salary(qint64 employeeId, const QJsonObject &employee, const QDate &from, const QDate &to,
                   const QDate &savedOn);
QJsonObject sale(const QDate &day, const QString &customer, const QString &phone, double total,
                 const QString &method, const QString &notes);
QJsonObject expense(const QDate &day, const QString &type, const QString &payee, double total,
                    const QString &method);

}  // namespace tessa::backend::DemoRows

#pragma once

#include <QByteArray>
#include <functional>

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Demo records of the shaped kinds (store/record_shapes.h), written with
// their shape's keys for every seed that adds them.
class QImage;
class QPainter;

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
// An inventory item without a picture (an invalid day: no purchase date).
QJsonObject inventoryItem(const QString &name, const QString &category, int quantity, double unitPrice,
                          const QString &supplier, const QString &location, const QDate &bought);

// A demo file's bytes: a picture as PNG, and an A5 PDF of one page drawn
// by `draw` (on a page of 540 by 760 at 96 dots an inch). The PNG keeps
// every pixel; a picture of at most 256 colours (most demo pictures) is
// written with a palette, which is smaller and several times quicker.
QByteArray pngOf(const QImage &image);
QByteArray a5PdfOf(const QString &title, const std::function<void(QPainter &)> &draw);

// The bytes `make` gives for `key`, made once in the process: every back
// end started in it (a test starts many) seeds the same demo files, and
// drawing and encoding them is most of a seed's work. `key` names the
// picture and everything it shows. Bounded: past a few megabytes, files
// are made anew each time.
QByteArray madeOnce(const QStringList &key, const std::function<QByteArray()> &make);

}  // namespace tessa::backend::DemoRows

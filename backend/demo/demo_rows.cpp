/*
 * Builds the JSON of demo records and the bytes of demo files for the seeds. The record builders
 * are plain functions of their arguments, and the salary builder reads back fields that the
 * employee builder wrote. Pictures go through a palette step before PNG encoding, and PDFs are
 * drawn by a function the caller passes in. Finished files are kept in a store shared by the whole
 * process and guarded by one mutex.
 */
#include "demo/demo_rows.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QMutex>
#include <QPageSize>
#include <QPdfWriter>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStringList>

namespace tessa::backend::DemoRows {

namespace {

QString isoDay(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

// The same pixels with a palette, or a null image past 256 colours or
// with any pixel not fully opaque.
QImage paletted(const QImage &image)
{
    // One fixed 32-bit layout lets the loop read each pixel as a QRgb, whatever format came in.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    // Maps a colour to its place in the table, so the two must grow together.
    QHash<QRgb, uchar> index;
    QList<QRgb> table;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *line = out.scanLine(y);
        QRgb last = 0;  // transparent: never a pixel kept
        uchar lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = in[x];
            // Drawn pages have long runs of one colour, so the hash is asked only when the colour
            // changes.
            if (colour != last) {
                if (qAlpha(colour) != 255)
                    return {};
                auto it = index.constFind(colour);
                if (it == index.constEnd()) {
                    // A pixel's index is a single byte, so the 257th colour ends the attempt and
                    // the caller writes the full image.
                    if (table.size() == 256)
                        return {};
                    // The table's size before the append is the new colour's index: the first
                    // colour gets 0.
                    it = index.insert(colour, uchar(table.size()));
                    table.append(colour);
                }
                last = colour;
                lastIndex = *it;
            }
            line[x] = lastIndex;
        }
    }
    out.setColorTable(table);
    return out;
}

// The drawn demo files of this process; see madeOnce.
constexpr qsizetype kMadeOnceBytes = 16 * 1024 * 1024;
// Guards both the hash and the byte count below, which must change together.
QMutex madeMutex;
QHash<QString, QByteArray> made;
qsizetype madeBytes = 0;

// The index wraps around the eight colours, so 9 gives the second one; it must not be negative.
// The background is a lighter shade of the same colour.
QByteArray drawnPortrait(const QString &name, int index)
{
    static const QList<QColor> colours{QColor(0x1E88E5), QColor(0x43A047), QColor(0xF4511E), QColor(0x8E24AA),
                                       QColor(0x00897B), QColor(0xFDD835), QColor(0x6D4C41), QColor(0xD81B60)};
    QImage image(192, 192, QImage::Format_RGB32);
    image.fill(colours.at(index % colours.size()).lighter(160));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.at(index % colours.size()));
    p.drawEllipse(QRectF(56, 28, 80, 80));
    // The shoulders reach down to 208 in an image 192 high, so the lower rounded corners fall
    // outside it.
    p.drawRoundedRect(QRectF(28, 118, 136, 90), 40, 40);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    QString initials;
    // Takes the first letter of each word; the drawing below keeps two of them, so "Anita Desai"
    // shows AD.
    for (const QString &part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        initials += part.left(1).toUpper();
    p.drawText(QRectF(56, 28, 80, 80), Qt::AlignCenter, initials.left(2));
    p.end();
    return pngOf(image);
}

}  // namespace

// Fields that Staff lacks get the same fixed value for each employee. The weekly day off, the
// salary amount and the overtime rate are read again by salary(), so their keys must stay the same
// in both.
QJsonObject employee(const Staff &staff)
{
    // The e-mail is built from the first name alone, so two staff with the same first name share
    // an address.
    const QString first = QString::fromUtf8(staff.name).section(QLatin1Char(' '), 0, 0).toLower();
    return {{"employee_name", QString::fromUtf8(staff.name)},
            {"employee_id", QString::fromUtf8(staff.code)},
            {"father_name", QString::fromUtf8(staff.father)},
            {"date_of_birth", isoDay(staff.born)},
            {"gender", QString::fromUtf8(staff.gender)},
            {"employee_address", "12 Station Road"},
            {"employee_area", "Andheri West"},
            {"employee_landmark", "Near the market"},
            {"employee_city", "Mumbai"},
            {"employee_pincode", "400058"},
            {"employee_email", first + QStringLiteral("@staff.example.in")},
            {"employee_phone", QString::fromUtf8(staff.phone)},
            {"emergency_contact", ""},
            {"position", QString::fromUtf8(staff.position)},
            {"work_type", "Full-time"},
            {"joining_date", isoDay(staff.joined)},
            {"work_start_time", "09:00"},
            {"work_end_time", "18:00"},
            {"working_days_per_month", 26},
            {"days_off_per_month", 4},
            {"weekly_off_days", "Sunday"},
            {"salary_type", "monthly"},
            {"salary_amount", staff.monthlySalary},
            {"overtime_rate_per_hour", 150},
            {"late_grace_minutes", 10},
            {"half_day_min_hours", 4},
            {"paid_leaves_per_month", 1},
            {"employee_image_path", ""},
            {"id_proof_path", ""}};
}

QByteArray portrait(const QString &name, int index)
{
    return madeOnce({QStringLiteral("portrait"), name, QString::number(index)}, [&] { return drawnPortrait(name, index); });
}

// Pays the full monthly amount whatever the length of the period, so callers pass whole months.
// Days off count as payable but not as worked.
QJsonObject salary(qint64 employeeId, const QJsonObject &employee, const QDate &from, const QDate &to,
                   const QDate &savedOn)
{
    // The names are compared as they are, without trimming, so several days must be joined by a
    // bare comma.
    const QStringList offDays = employee.value("weekly_off_days").toString().split(QLatin1Char(','));
    // Both ends count: the 1st to the 30th is 29 days apart and gives 30.
    const int days = int(from.daysTo(to)) + 1;
    int off = 0;
    // The C locale gives English day names on any machine, which is what the employee record
    // holds.
    for (QDate d = from; d <= to; d = d.addDays(1))
        off += offDays.contains(QLocale::c().dayName(d.dayOfWeek())) ? 1 : 0;
    // A month of 30 days with five Sundays gives 25 present days, so 225 worked hours against 270
    // payable ones.
    const int present = days - off;
    const double pay = employee.value("salary_amount").toDouble();
    return {{"employee_id", employeeId},
            {"employee_name", employee.value("employee_name")},
            {"employee_position", employee.value("position")},
            {"employee_image_path", employee.value("employee_image_path")},
            {"salary_type", employee.value("salary_type")},
            {"salary_amount", pay},
            {"period_start", isoDay(from)},
            {"period_end", isoDay(to)},
            {"total_days", days},
            {"present_days", present},
            {"half_days", 0},
            {"absent_days", 0},
            {"paid_leave_days", 0},
            {"unpaid_leave_days", 0},
            {"holiday_days", 0},
            {"weekly_off_days", off},
            {"not_marked_days", 0},
            {"late_count", 0},
            {"worked_hours", present * 9},
            {"overtime_hours", 0},
            {"payable_days", days},
            {"payable_hours", days * 9},
            {"basic_pay", pay},
            {"overtime_pay", 0},
            {"overtime_rate", employee.value("overtime_rate_per_hour")},
            {"bonus", 0},
            {"deductions", 0},
            {"net_salary", pay},
            {"notes", ""},
            {"created_at", QDateTime(savedOn, QTime(10, 0), Qt::UTC).toString(Qt::ISODate)}};
}

// With no discount and no tax, the subtotal and the grand total are the same amount.
QJsonObject sale(const QDate &day, const QString &customer, const QString &phone, double total,
                 const QString &method, const QString &notes)
{
    return {{"sale_date", isoDay(day)}, {"customer_name", customer}, {"customer_phone", phone},
            {"subtotal", total},        {"discount", 0},             {"tax_percentage", 0},
            {"grand_total", total},     {"payment_method", method},  {"notes", notes}};
}

// Fields without a demo value are written as empty texts, so their keys are still present.
QJsonObject expense(const QDate &day, const QString &type, const QString &payee, double total, const QString &method)
{
    return {{"expense_type", type},          {"payee_name", payee},        {"payment_date", isoDay(day)},
            {"total_amount", total},         {"payment_method", method},   {"property_address", ""},
            {"pincode", ""},                 {"amount_in_words", ""},      {"bill_image", ""}};
}

QJsonObject inventoryItem(const QString &name, const QString &category, int quantity, double unitPrice,
                          const QString &supplier, const QString &location, const QDate &bought)
{
    return {{"item_name", name},       {"category", category},  {"quantity", quantity},
            {"unit_price", unitPrice}, {"supplier", supplier},  {"location", location},
            {"description", ""},       {"purchase_date", bought.isValid() ? isoDay(bought) : QString()},
            {"unit", ""},              {"condition", ""},       {"notes", ""},
            {"image_path", ""}};
}

QByteArray pngOf(const QImage &image)
{
    // A null result means the picture does not fit a palette, and the image is then written as it
    // came.
    const QImage palette = paletted(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Quality 60 is zlib's level 3 here: nearly the default's size for a
    // fraction of its time.
    writer.setQuality(60);
    writer.write(palette.isNull() ? image : palette);
    return bytes;
}

// Looks the key up, makes the bytes without holding the lock, then locks again to keep them.
// Nothing is ever dropped from the store; once a file would pass the limit it is only returned.
QByteArray madeOnce(const QStringList &key, const std::function<QByteArray()> &make)
{
    // The separator keeps the parts apart: without it "ab", "c" and "a", "bc" would be the same
    // key.
    const QString joined = key.join(QChar(0x1F));
    {
        QMutexLocker lock(&madeMutex);
        if (const auto it = made.constFind(joined); it != made.constEnd())
            return *it;
    }
    // Drawing is slow, so other threads may use the store meanwhile. Two threads can then make the
    // same file at once.
    const QByteArray bytes = make();
    QMutexLocker lock(&madeMutex);
    // The second look stops a file made by two threads from being counted twice. Empty bytes are
    // not kept, so a later call tries again.
    if (!bytes.isEmpty() && madeBytes + bytes.size() <= kMadeOnceBytes && !made.contains(joined)) {
        made.insert(joined, bytes);
        madeBytes += bytes.size();
    }
    return bytes;
}

QByteArray a5PdfOf(const QString &title, const std::function<void(QPainter &)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Page size and resolution have to be set before the painter starts, since they fix the
    // coordinates that draw works in.
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(96);
    writer.setTitle(title);
    QPainter p(&writer);
    draw(p);
    // Ending the painter finishes the document; before that the bytes are not a complete PDF.
    p.end();
    return bytes;
}

}  // namespace tessa::backend::DemoRows

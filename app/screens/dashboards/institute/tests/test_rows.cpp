/*
 * Checks a typed test record and turns the loosely typed numbers, dates and ids of stored records
 * into what the details show. The functions keep no state of their own between calls. Marks pass
 * through numberOf, so a JSON number and its text form count alike, and the total and scores read
 * that way feed percent and classAverage.
 */
#include "test_rows.h"

#include "core/json_read.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace TestRules {

// Stops at the first problem, in the order a user meets the fields: required fields, total, then
// row by row with the name before the score. Rows are numbered from 1 in the messages. Father's
// name and roll number are not checked.
std::optional<QString> check(const QStringList &requiredFields, const QString &totalMarks, const QList<TestRow> &rows)
{
    for (const QString &field : requiredFields)
        if (field.trimmed().isEmpty())
            return QStringLiteral("Please fill all required fields");
    // Digits only, so "+50" and "12.5" are refused although a number could be read from them. Four
    // digits at most also keep toInt from overflowing; "0050" passes as 50.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString total = totalMarks.trimmed();
    const int marks = total.toInt();
    if (!digits.match(total).hasMatch() || marks < 1 || marks > 1000)
        return QStringLiteral("Total marks must be between 1 and 1000");
    if (rows.isEmpty())
        return QStringLiteral("At least one student is required");
    for (int i = 0; i < rows.size(); ++i) {
        const TestRow &r = rows[i];
        const int n = i + 1;
        if (r.name.trimmed().isEmpty())
            return QStringLiteral("Student %1: Name is required").arg(n);
        if (r.score.trimmed().isEmpty())
            return QStringLiteral("Student %1: Score is required").arg(n);
        bool ok = false;
        const double score = r.score.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(score) || score < 0 || score > marks)
            return QStringLiteral("Student %1: Score must be between 0 and %2").arg(n).arg(marks);
    }
    return std::nullopt;
}

namespace {
std::optional<double> numberOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = JsonRead::textForm(v).value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
}
} // namespace

// Only an unreadable total becomes 100; a stored 0 stays 0 and is caught before the divisions.
double totalOf(const QJsonObject &test) { return numberOf(test.value(QStringLiteral("total_marks"))).value_or(100); }

double scoreOf(const QJsonObject &student) { return numberOf(student.value(QStringLiteral("score"))).value_or(0); }

QString percent(double score, double total)
{
    const double p = total == 0 ? 0 : score / total * 100;
    return QString::number(p, 'f', 2) + QLatin1Char('%');
}

// Scores of 40 and 30 out of 50 give 70 / 2 / 50 * 100 = 70. A student without a score counts as 0
// and lowers the average.
double classAverage(const QList<QJsonObject> &students, double total)
{
    if (students.isEmpty() || total == 0)
        return 0;
    double sum = 0;
    for (const QJsonObject &s : students)
        sum += scoreOf(s);
    return sum / students.size() / total * 100;
}

QString dateText(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([ T].*)?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    // The pattern checks only the shape; QDate refuses days that do not exist, so "2024-02-30"
    // comes back as it was.
    const QDate day = m.hasMatch() ? QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!day.isValid())
        return text;
    // The fixed English locale keeps month names the same whatever the system's language.
    return QLocale(QLocale::English).toString(day, QStringLiteral("d MMM yyyy"));
}

bool isPdfPath(const QString &path) { return path.trimmed().toLower().endsWith(QLatin1String(".pdf")); }

std::optional<qint64> idOf(const QJsonObject &record)
{
    const std::optional<qint64> id = JsonRead::numberOrDigits(record.value(QStringLiteral("id")));
    return id && *id > 0 ? id : std::nullopt;
}

} // namespace TestRules

#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One student's line of a test record's scores, as typed.
struct TestRow
{
    QString name, father, roll, score;
};

// The rules of a test record: what the entry form checks before it sends,
// and the scores, percentages and class average the details show.
namespace TestRules {

// The first problem of a record, or none. Every field is checked as the
// back end will keep it (trimmed): blanks count as empty, a row with a score
// and no name is refused, and a score must lie between 0 and the total.
std::optional<QString> check(const QStringList &requiredFields, const QString &totalMarks, const QList<TestRow> &rows);

// Marks as a number: the total (100 when missing or no number), a score (0).
double totalOf(const QJsonObject &test);
double scoreOf(const QJsonObject &student);
// "80.00%": the score out of the total, 0 for a total of 0.
QString percent(double score, double total);
// The mean score of every student listed, as a percentage of the total.
double classAverage(const QList<QJsonObject> &students, double total);

// "5 Mar 2024" from "2024-03-05 14:30:00" (a date with an optional time);
// any other text unchanged.
QString dateText(const QString &text);
// Whether a stored path names a PDF (any case).
bool isPdfPath(const QString &path);
// A record's id as a whole number above 0, from a number or its digits.
std::optional<qint64> idOf(const QJsonObject &record);

} // namespace TestRules

// The rules of the record forms that are plain data: typed amounts, worked
// out fields and what counts as missing. The form widgets apply them; these
// never touch a widget.
#include "record_kind.h"

#include "core/exact_decimal.h"

#include <QFileInfo>
#include <QRegularExpression>

// Goes by the name's ending alone and does not open the file, unlike RecordFile::typeOf().
bool RecordFile::isPicture(const QString &path)
{
    static const QStringList pictures{"jpg", "jpeg", "png", "gif", "webp", "bmp"};
    return pictures.contains(QFileInfo(path).suffix().toLower());
}

bool RecordFile::isPdf(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

namespace RecordKinds {

// Cuts a typed amount down to its longest allowed start. With 3 digits and 2 decimals, "12.345"
// keeps "12.34" and "12345" keeps "123". All parts of the pattern may be empty, so text that
// starts with a letter gives an empty string, not a failed match.
QString keptAmount(const QString &typed, int digits, int decimals)
{
    const QRegularExpression lead(QStringLiteral("^\\d{0,%1}(\\.\\d{0,%2})?").arg(digits).arg(decimals));
    return lead.match(typed).captured(0);
}

namespace {

// Writes the value from its whole count of smallest units: -0.05 at 2 places is -5 units, a
// magnitude of 5, and so "-0.05". The sign is written apart because 5 / 100 is 0 and would lose
// it.
QString fixedText(const ExactDecimal &value, int places)
{
    const qint64 units = value.unitsAt(places);
    if (places <= 0)
        return QString::number(units);
    // Adding one before negating keeps the smallest qint64 in range, as its plain negation does
    // not fit.
    const quint64 magnitude = units < 0 ? quint64(-(units + 1)) + 1 : quint64(units);
    quint64 unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / unit)
        .arg(magnitude % unit, places, 10, QLatin1Char('0'));
}

// A written-out number ("18", "-2.5") is a number; anything else names a field.
bool isNumber(const QString &operand)
{
    // No plus sign, spaces or bare ".5" match, so such operands are looked up as field keys.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(operand).hasMatch();
}

} // namespace

QString fixedAmount(const QString &text, int places)
{
    return fixedText(ExactDecimal::parseOr0(text.trimmed()).rounded(places), places);
}

// Works out a field from its operands and returns text with a fixed number of places, or an empty
// string when no field it read held anything. Rule and Words return early, so the limits and the
// rounding do not touch them.
QString computed(const RecordCompute &how, const std::function<QString(const QString &key)> &valueOf,
                 const std::function<QStringList(const QString &key)> &columnOf)
{
    if (how.op == RecordCompute::Op::Rule)
        return how.rule ? how.rule(valueOf) : QString();
    // Each operand's values: a number as written, a field's value, or a
    // column's values over the rows.
    bool anyHeld = false;
    const auto valuesOf = [&](const QString &operand) {
        if (isNumber(operand))
            return QList<ExactDecimal>{ExactDecimal::parseOr0(operand)};
        QStringList texts;
        // A dot marks a column of the rows. Numbers such as "2.5" were sorted out above, so their
        // dot is not taken for one.
        if (operand.contains(QLatin1Char('.')) && columnOf)
            texts = columnOf(operand);
        else
            texts = {valueOf(operand)};
        QList<ExactDecimal> out;
        for (const QString &t : texts) {
            // Numbers written into the rule do not count as held: a blank form gives an empty
            // result, while a typed "0" gives a zero.
            anyHeld = anyHeld || !t.trimmed().isEmpty();
            out.append(ExactDecimal::parseOr0(t.trimmed()));
        }
        return out;
    };
    const auto one = [&](const QString &operand) {
        ExactDecimal total;
        for (const ExactDecimal &v : valuesOf(operand))
            total = total + v;
        return total;
    };
    if (how.op == RecordCompute::Op::Words) {
        // one() has to run before anyHeld is tested, because reading the operand is what sets it.
        const ExactDecimal amount = how.from.isEmpty() ? ExactDecimal() : one(how.from.first());
        if (!anyHeld || !how.words)
            return {};
        return how.words(amount.paise());
    }
    ExactDecimal result;
    switch (how.op) {
    case RecordCompute::Op::Sum:
        for (const QString &operand : how.from)
            result = result + one(operand);
        break;
    // Multiplies the single values, where the other operations add up a column first: a column of
    // 2 and 3 with an operand 4 gives 24. The first value is taken as it is, since a start from
    // zero would keep the product at zero.
    case RecordCompute::Op::Product: {
        bool first = true;
        for (const QString &operand : how.from) {
            for (const ExactDecimal &v : valuesOf(operand)) {
                result = first ? v : result * v;
                first = false;
            }
        }
        break;
    }
    case RecordCompute::Op::Difference:
        for (int i = 0; i < how.from.size(); ++i)
            result = i == 0 ? one(how.from[i]) : result - one(how.from[i]);
        break;
    case RecordCompute::Op::Percent:
        // 200 at a rate of 18 multiplies to 3600, which the shift by two places turns into the
        // percentage. Any other count of operands leaves the result at zero.
        if (how.from.size() == 2)
            result = (one(how.from[0]) * one(how.from[1])).shifted(2);
        break;
    case RecordCompute::Op::Words:
    case RecordCompute::Op::Rule:
        break;
    }
    if (!anyHeld)
        return {};
    // The limits are compared before rounding, the upper one last, so it wins if the two cross.
    if (!how.low.isEmpty() && result < one(how.low))
        result = one(how.low);
    if (!how.high.isEmpty() && result > one(how.high))
        result = one(how.high);
    return fixedText(result.rounded(how.places), how.places);
}

bool isMissing(const RecordField &field, const QString &value, bool trim)
{
    // A field that must be above zero is trimmed whatever the form says, and "0" or "-5" counts as
    // missing for it.
    const QString v = trim || field.aboveZero ? value.trimmed() : value;
    if (v.isEmpty())
        return true;
    return field.aboveZero && ExactDecimal::parseOr0(v).sign() <= 0;
}

} // namespace RecordKinds

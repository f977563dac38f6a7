#include "core/formats.h"

#include <QLocale>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

// Rounds |x| to `decimals` places on its shortest round-trip decimal form,
// half away from zero; returns the result scaled by 10^decimals.
// Precondition: x finite and |x| * 10^decimals well inside qint64.
qint64 roundScaled(double x, int decimals)
{
    // Qt's own shortest form, not std::to_chars: the same digits, from code
    // the program runs anyway (to_chars alone touches 128 KiB of libstdc++).
    const QByteArray form = QByteArray::number(std::fabs(x), 'f', QLocale::FloatingPointShortest);
    // The 'f' form has no exponent, so splitting at the point is enough.
    const std::string text(form.constData(), size_t(form.size()));
    const auto dot = text.find('.');
    const std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // The first dropped digit decides alone: 1.005 to two places has fraction "005", whose third
    // digit is 5, so 100 becomes 101.
    const bool roundUp = fraction.size() > size_t(decimals) && fraction[size_t(decimals)] >= '5';
    // Cuts or pads to exactly `decimals` digits, so 1.5 to two places reads as 150.
    fraction.resize(size_t(decimals), '0');
    qint64 scaled = 0;
    for (const char c : whole + fraction)
        scaled = scaled * 10 + (c - '0');
    return roundUp ? scaled + 1 : scaled;
}

constexpr double kMaxExact = 9.0e15; // beyond this a double holds no paise anyway

} // namespace

namespace Formats {

qint64 toPaise(double rupees)
{
    if (!std::isfinite(rupees))
        return 0;
    // Amounts this large come out as 9.0e15 paise with their sign, which keeps the conversion
    // inside qint64.
    if (std::fabs(rupees) * 100 >= kMaxExact)
        return qint64(std::llround(std::clamp(rupees * 100, -kMaxExact, kMaxExact)));
    const qint64 magnitude = roundScaled(rupees, 2);
    return rupees < 0 ? -magnitude : magnitude;
}

QString groupedCount(qint64 n)
{
    // Groups by threes whatever the system's locale: 1234567 gives 1,234,567. The locale object is
    // made once.
    static const QLocale threes(QLocale::English, QLocale::UnitedStates);
    return threes.toString(qlonglong(n));
}

// Patterns are written in the English plural, and for exactly 1 the noun is made singular: "%1
// staff members" gives "1 staff member". Zero and other counts keep the plural.
QString counted(const QString &pattern, qint64 n)
{
    QString text = pattern;
    const qsizetype at = text.indexOf(QLatin1String("%1"));
    if (at < 0)
        return text; // a wording that names its number itself ("… 1 staff record")
    // The word at `from` and where it ends.
    const auto wordAt = [&text](qsizetype from) {
        qsizetype end = from;
        while (end < text.size() && text.at(end).isLetter())
            ++end;
        return text.mid(from, end - from);
    };
    const auto plural = [](const QString &word) {
        // Short words and those in "ss" are left alone, so "address" keeps its ending.
        return word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"));
    };
    // The noun is looked for only when a space follows "%1" directly; at + 3 is then where the
    // word begins.
    if (n == 1 && at + 3 < text.size() && text.at(at + 2) == QLatin1Char(' ')) {
        qsizetype from = at + 3;
        QString word = wordAt(from);
        // "%1 staff members", "%1 inventory items": the noun after the word that describes it.
        if (!plural(word) && from + word.size() + 1 < text.size() && text.at(from + word.size()) == QLatin1Char(' ')
            && plural(wordAt(from + word.size() + 1))) {
            from += word.size() + 1;
            word = wordAt(from);
        }
        QString one = word;
        // Tested before the plain "s": "categories" must become "category", not "categorie".
        if (word.endsWith(QLatin1String("ies")) && word.size() > 3)
            one = word.chopped(3) + QLatin1Char('y');
        else if (plural(word))
            one = word.chopped(1);
        text.replace(from, word.size(), one);
    }
    // The number goes in without grouping, unlike groupedCount.
    return text.arg(n);
}

QString formatInr(double rupees)
{
    // Everything below works on whole paise: -1234.5 is -123450 and gives ₹-1,234.50. The sign
    // comes from the rounded paise, so -0.001 shows as ₹0.00 without a minus.
    const qint64 paise = toPaise(rupees);
    const qint64 magnitude = paise < 0 ? -paise : paise;
    QString text = QStringLiteral("₹");
    if (paise < 0)
        text += QLatin1Char('-');
    text += groupedCount(magnitude / 100);
    text += QLatin1Char('.');
    text += QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return text;
}

QString formatCompactInr(double rupees, CompactUnits units)
{
    if (!std::isfinite(rupees))
        return QStringLiteral("₹0");
    const double a = std::fabs(rupees);
    double n = a;
    QString suffix;
    if (units == CompactUnits::ThousandsMillions) {
        // Largest step first, as the first that fits ends the search: 2,500,000 passes over B and
        // becomes 2.5M.
        for (const auto &[step, name] : {std::pair{1e9, "B"}, std::pair{1e6, "M"}, std::pair{1e3, "K"}}) {
            if (a >= step) {
                n = a / step;
                suffix = QLatin1String(name);
                break;
            }
        }
    } else if (a >= 10'000'000) {
        // Indian units, a crore being a hundred lakh: 12,500,000 is 1.25 crore and, rounded to
        // tenths, shows as ₹1.3Cr.
        n = a / 10'000'000;
        suffix = QStringLiteral("Cr");
    } else if (a >= 100'000) {
        n = a / 100'000;
        suffix = QStringLiteral("L");
    } else if (a >= 1'000) {
        n = a / 1'000;
        suffix = QStringLiteral("K");
    }
    QString digits;
    // Too large for a meaningful decimal, and kept away from roundScaled, which needs room for a
    // further digit.
    if (n >= kMaxExact / 10) {
        digits = QString::number(n, 'f', 0);
    } else if (n == std::floor(n)) {
        // Whole results show no decimal: 200,000 gives ₹2L.
        digits = QString::number(qint64(n));
    } else {
        const qint64 tenths = roundScaled(n, 1);
        digits = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    }
    return QStringLiteral("₹") + digits + suffix;
}

// Gives the first of 1, 2, 2.5, 5 or 10 times a power of ten that is not below x: 37 is 3.7 times
// 10, so 50; 70 gives 100.
double niceCeil(double x)
{
    // Written as a negated test so that NaN lands here as well as zero and negatives.
    if (!(x > 0) || !std::isfinite(x))
        return 1;
    const int e = int(std::floor(std::log10(x)));
    double p;
    if (e >= 0) {
        // Repeated multiplication keeps whole powers of ten exact up to 10^22; negative powers
        // have no exact double, so pow serves there.
        p = 1;
        for (int i = 0; i < e; ++i)
            p *= 10;
    } else {
        p = std::pow(10.0, e);
    }
    const double f = x / p;
    double step = 10;
    if (f <= 1)
        step = 1;
    else if (f <= 2)
        step = 2;
    else if (f <= 2.5)
        step = 2.5;
    else if (f <= 5)
        step = 5;
    return step * p;
}

namespace {

qint64 truncateToInt(double d)
{
    if (!std::isfinite(d))
        return 0;
    // Just inside the qint64 range, since converting a double beyond it is undefined behaviour.
    constexpr double limit = 9.2e18;
    return qint64(std::trunc(std::clamp(d, -limit, limit)));
}

qint64 parseInt(const QString &text)
{
    bool ok = false;
    // The whole text must be an integer: "12.7" gives 0, while the JSON number 12.7 gives 12.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    return ok ? v : 0;
}

double parseDouble(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Qt also reads "inf" and "nan" as valid doubles, hence the finite test. Grouping commas make
    // the text unreadable, so "1,200" gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

qint64 toInt(const QJsonValue &value)
{
    if (value.isDouble())
        return truncateToInt(value.toDouble());
    if (value.isString())
        return parseInt(value.toString());
    return 0;
}

qint64 toInt(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return truncateToInt(value.toDouble());
    case QMetaType::QString:
        return parseInt(value.toString());
    // A JSON value wrapped in a variant follows the JSON rules above.
    case QMetaType::QJsonValue:
        return toInt(value.toJsonValue());
    // Types not listed, bool among them, count as 0.
    default:
        return 0;
    }
}

double toDouble(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    if (value.isString())
        return parseDouble(value.toString());
    return 0.0;
}

double toDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return double(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    case QMetaType::QString:
        return parseDouble(value.toString());
    case QMetaType::QJsonValue:
        return toDouble(value.toJsonValue());
    default:
        return 0.0;
    }
}

QString shortNumber(double x)
{
    // The bound leaves roundScaled room for two more digits within qint64.
    if (!std::isfinite(x) || std::fabs(x) > 9e15)
        return QStringLiteral("0");
    const qint64 hundredths = roundScaled(x, 2);
    QString text = QString::number(hundredths / 100) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    // Two decimals are always present, so this loop stops at the point at the latest and 100.00
    // becomes 100, not 1.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A negative that rounds to zero loses its sign: -0.004 gives "0".
    return (x < 0 && hundredths != 0 ? QStringLiteral("-") : QString()) + text;
}

QString timeWithAmPm(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("N/A");
    const QStringList parts = text.split(QLatin1Char(':'));
    // Text that is not hour:minute in digits comes back unchanged, so "2:05 PM" stays as it is.
    // Parts after the minutes are ignored: "14:05:30" gives "2:05 PM".
    if (parts.size() < 2)
        return text;
    bool hourOk = false, minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    const int minute = parts.at(1).toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return text;
    // The second modulo keeps a negative hour within 0 to 11. Both 0 and 12 then become 12, told
    // apart by AM and PM.
    int h = ((hour % 12) + 12) % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2 %3").arg(h).arg(minute, 2, 10, QLatin1Char('0')).arg(hour < 12 ? "AM" : "PM");
}

} // namespace Formats

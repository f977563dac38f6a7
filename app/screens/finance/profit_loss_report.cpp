/*
 * Builds the setup of each business kind's profit and loss page and uses it to turn a JSON answer
 * into a report. ProfitLossSetup::of makes the four setups on its first call and hands out
 * references to them afterwards. A setup is mostly data plus small functions that pick an amount,
 * a total or a title by JSON key. read() runs these over an answer in a fixed order: payload,
 * totals, sections, section totals, then the headline figures. It does not word the rows: each
 * section carries a function that words one row when called.
 */
#include "profit_loss_report.h"

#include "core/formats.h"
#include "net/api_client.h"
#include "profit_loss_calls.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <cmath>

namespace ProfitLossText {

// Reads an amount sent either as a JSON number or as text, and never fails: what cannot be read
// counts as 0, so one bad field cannot spoil a sum. " 1250.50 " gives 1250.5; null, a missing key,
// a boolean and "abc" give 0.
double number(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    if (!value.isString())
        return 0.0;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// The amounts in the notes and row lines below all pass through here, so a change of format
// reaches them together.
QString money(double rupees)
{
    return Formats::formatInr(rupees);
}

// Words a day by `pattern` from the date part alone: the time and any zone after it are ignored,
// so the day stays as it was sent. With "dd/MM/yyyy", "2024-03-05T23:30:00Z" gives 05/03/2024 on
// every machine. Text that is no date comes back trimmed, or as "N/A" when `unreadIsNa` is set.
QString date(const QString &text, const QString &pattern, bool unreadIsNa)
{
    const QString t = text.trimmed();
    // Empty text and the word "null" read "N/A" whatever `unreadIsNa` says; the flag decides only
    // about text that is there but is no date.
    if (t.isEmpty() || t == QLatin1String("null"))
        return QStringLiteral("N/A");
    QDate day = QDate::fromString(t.left(10), Qt::ISODate);
    // left(10) would accept a longer run such as "2024-03-0512" as 5 March. The eleventh character
    // must therefore be a space or a T, the two separators before a time; otherwise the day is
    // made invalid and handled as unread.
    if (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T'))
        day = {};
    if (!day.isValid())
        return unreadIsNa ? QStringLiteral("N/A") : t;
    // English is named outright so that a pattern with a month name, such as the hotel's "dd MMM",
    // gives "05 Mar" under any system language.
    return QLocale(QLocale::English).toString(day, pattern);
}

} // namespace ProfitLossText

namespace {

using Report = ProfitLossReport;
using Rule = ProfitLossSetup::SectionRule;
using ProfitLossText::number;

const QColor kReportGreen(0x4CAF50), kRed(0xF44336), kBlue(0x2196F3), kPurple(0x7C3AED), kOrange(0xFF9800),
    kSlate(0x4A6FA5), kBrown(0xC2410C);

namespace Glyph {
constexpr MaterialIcon money{0xe263};   // payments
constexpr MaterialIcon cart{0xe8cc};    // shopping_cart
constexpr MaterialIcon invoice{0xef6e}; // receipt_long
constexpr MaterialIcon receipt{0xe8b0}; // receipt
constexpr MaterialIcon book{0xe865};    // book
constexpr MaterialIcon badge{0xea67};   // badge
constexpr MaterialIcon hotel{0xe53a};   // hotel
constexpr MaterialIcon document{0xe873}; // description
} // namespace Glyph

// A field as display text, whatever simple JSON type it was sent in. Null, missing, array and
// object values all give an empty string, which the callers test to leave a part out or put a
// fallback in.
QString rowText(const QJsonObject &row, const char *key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    // Fifteen significant digits keep whole numbers exact and free of an exponent up to 15 digits,
    // so a room number sent as 101 reads "101", and 0.1 does not show binary rounding noise.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// The text of a key, or `fallback` when it is missing or empty.
QString textOr(const QJsonObject &row, const char *key, const QString &fallback)
{
    const QString t = rowText(row, key);
    return t.isEmpty() ? fallback : t;
}

// The library's rule: a missing (null) value reads "N/A"; so does an empty
// one, rather than a bare "()".
QString orNa(const QJsonObject &row, const char *key)
{
    const QString t = rowText(row, key);
    return t.isEmpty() ? QStringLiteral("N/A") : t;
}

// Makes a function that reads one row's amount. It keeps the pointer `key`, not a copy of the
// text, and runs long after this call, so the key must be a string literal or live as long as the
// setup. The same goes for totalOf.
std::function<double(const QJsonObject &)> amountOf(const char *key)
{
    return [key](const QJsonObject &row) { return number(row.value(QLatin1String(key))); };
}

// Makes a function that takes a total from the report's table of totals. read() fills that table
// only with the keys listed in the setup's `totalKeys`, so a key used here has to be listed there
// too.
std::function<double(const Report &)> totalOf(const char *key)
{
    return [key](const Report &r) { return r.total(QLatin1String(key)); };
}

// Day and month only, for a span of dates inside a title. Unlike ProfitLossText::date it gives an
// empty string for missing text, which lets expenseTitle drop the span, and it hands unread text
// back as it is.
QString shortDay(const QJsonObject &row, const char *key)
{
    const QString t = rowText(row, key).trimmed();
    if (t.isEmpty())
        return {};
    const QDate day = QDate::fromString(t.left(10), Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("dd/MM")) : t;
}

// The common part of a section's rule. The row amounts and the section total come from different
// places: `amountKey` is read in each row, `totalKey` in the answer's totals, so the total is not
// a sum of the rows on show. `dateKeys` are in order of preference. Optional parts such as
// `lines`, `figures` and `second` are set by the caller afterwards.
Rule reportSection(const char *title, MaterialIcon icon, const char *listKey, bool income,
             std::function<QString(const QJsonObject &)> name, QStringList dateKeys, const char *amountKey,
             const char *totalKey)
{
    Rule s;
    // Titles may hold characters beyond ASCII, so they are decoded as UTF-8; the list keys are
    // plain ASCII and need only Latin-1.
    s.title = QString::fromUtf8(title);
    s.icon = icon;
    s.listKey = QString::fromLatin1(listKey);
    s.income = income;
    s.name = std::move(name);
    s.dateKeys = std::move(dateKeys);
    s.amount = amountOf(amountKey);
    s.total = totalOf(totalKey);
    return s;
}

// The bar for the net result. It takes the size without the sign, so a loss of 500 and a profit of
// 500 give the same height. Its label and colour are left empty here, an invalid QColor being Qt's
// way of saying none is set.
ProfitLossSetup::Bar netBar()
{
    return {QString(), [](const Report &r) { return std::fabs(r.profitLoss); }, QColor()};
}

// ---- gym ----

// The gym's and the institute's look: the red offline box and the header's
// mark, a sweep of light across the placeholder, and blocks that rise into
// place after each load.
void frostedProfitLossLook(ProfitLossSetup &s)
{
    ConnectionWatchSetup c;
    c.banner = QStringLiteral("No internet connection. Some features may be unavailable.");
    c.bannerColour = QColor(0xF44336);
    c.offlineSaid = QStringLiteral("No internet connection");
    c.offlineSaidColour = QColor(0xF44336);
    c.offlineSaidMark = true;
    c.restored = QStringLiteral("Internet connection restored!");
    c.mark = true;
    s.connection = c;
    QColor ink(0x1A2A3A), light(Qt::white);
    ink.setAlphaF(0.12);
    light.setAlphaF(0.5);
    s.skeleton = ShimmerSweep{ShimmerSweep::band(ink, light), -1, 3, -0.5, 3, 1500};
    s.reveals = true;
    s.frostedHeader = true;
    s.stripSections = true;
    s.chart.dashedGrid = true;
    // Orange, blue, green and slate glows at 38 % on a pale wash.
    const auto glow = [](QColor c) {
        c.setAlphaF(0.38);
        return c;
    };
    s.backdropGlows = {glow(QColor(0xFF6B35)), glow(QColor(0x2196F3)), glow(QColor(0x4CAF50)), glow(QColor(0x4A6FA5))};
    s.backdropWash = {QColor(0xEEF3FB), QColor(0xF6F1EC), QColor(0xEDF6F1)};
}

// The gym's answer wraps everything in "data", so totals and lists are both looked up one level
// down. Income, expenses and the net result are taken as sent, not worked out from each other.
ProfitLossSetup gymReport()
{
    ProfitLossSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymProfitLossScreen");
    s.errorTitle = QStringLiteral("Error Loading Data");
    s.title = QStringLiteral("Profit/Loss Analysis");
    s.call = ProfitLossCalls::gym;
    s.texts = ProfitLossCalls::gymTexts();
    s.payloadKey = QStringLiteral("data");
    // These are the keys read() copies into the report. Cards, bars and sections ask for totals by
    // these same names, so a new figure needs its key added here first.
    s.totalKeys = {"total_income", "total_receipts", "total_sales", "total_invoices", "total_expenses", "profit_loss"};
    s.income = totalOf("total_income");
    s.expenses = totalOf("total_expenses");
    s.profitLoss = totalOf("profit_loss");
    s.cards = {{QStringLiteral("Total Income"), totalOf("total_income"), kReportGreen, {}, Glyph::money},
               {QStringLiteral("Total Expenses"), totalOf("total_expenses"), kRed, {}, Glyph::receipt}};
    s.bars = {{QStringLiteral("Receipts"), totalOf("total_receipts"), kReportGreen},
              {QStringLiteral("Sales"), totalOf("total_sales"), kBlue},
              {QStringLiteral("Invoices"), totalOf("total_invoices"), kPurple},
              {QStringLiteral("Expenses"), totalOf("total_expenses"), kRed},
              netBar()};
    s.sections = {
        reportSection("Income (Gym Receipts)", Glyph::money, "receipts", true,
                [](const QJsonObject &r) {
                    QString t = textOr(r, "member_name", QStringLiteral("Unknown"));
                    // The trainer is added only when there is one, so a plain receipt reads as the
                    // member's name alone.
                    if (const QString trainer = rowText(r, "trainer"); !trainer.isEmpty())
                        t += QStringLiteral(" • Trainer: ") + trainer;
                    return t;
                },
                {"receipt_date"}, "amount_paid", "total_receipts"),
        reportSection("Product Sales", Glyph::cart, "sales_data", true,
                [](const QJsonObject &r) {
                    QString t = textOr(r, "customer_name", QStringLiteral("Unknown"));
                    QStringList names;
                    // Items without a product name are skipped, so the joined list has no empty
                    // places between its commas.
                    for (const QJsonValue &v : r.value("items").toArray())
                        if (const QString n = rowText(v.toObject(), "product_name"); !n.isEmpty())
                            names.append(n);
                    if (!r.value("items").toArray().isEmpty())
                        t += QStringLiteral(" • ") + names.join(QStringLiteral(", "));
                    return t;
                },
                {"sale_date"}, "grand_total", "total_sales"),
        reportSection("Invoices", Glyph::invoice, "invoices", true,
                [](const QJsonObject &r) {
                    QString t = textOr(r, "invoice_number", QStringLiteral("Invoice")) + QStringLiteral(" • ")
                              + textOr(r, "customer_name", QStringLiteral("Unknown"));
                    // The status is bracketed in capitals, as in "(PARTIAL)", and left out
                    // altogether when the key is missing or null.
                    if (r.contains("payment_status") && !r.value("payment_status").isNull())
                        t += QStringLiteral(" (") + rowText(r, "payment_status").toUpper() + QLatin1Char(')');
                    return t;
                },
                {"invoice_date"}, "amount_paid", "total_invoices"),
        reportSection("Expenses", Glyph::receipt, "expenses", false,
                [](const QJsonObject &r) {
                    QString t = textOr(r, "expense_type", QStringLiteral("Expense"));
                    if (const QString payee = rowText(r, "payee_name"); !payee.isEmpty())
                        t += QStringLiteral(" (") + payee + QLatin1Char(')');
                    // The name of the table the expense came from, with underscores turned into
                    // spaces: "staff_salary" reads "From: staff salary".
                    if (r.contains("table") && !r.value("table").isNull())
                        t += QStringLiteral(" • From: ") + rowText(r, "table").replace(QLatin1Char('_'), QLatin1Char(' '));
                    return t;
                },
                {"payment_date"}, "total_amount", "total_expenses"),
    };
    // Index 2 is Invoices in the list just above. Moving or inserting a section before it means
    // changing this index, or the billed figure lands on another section.
    s.sections[2].secondLabel = QStringLiteral("Billed (all invoices)");
    // What the invoices were made out for, summed over the rows, beside the section's own total,
    // which comes from the answer. Two invoices of 1000 and 500 give 1500 here, however much of
    // them has been paid. read() calls this only when there are rows.
    s.sections[2].second = [](const RecordList &rows) {
        double sum = 0;
        for (qsizetype i = 0; i < rows.size(); ++i)
            sum += number(rows.field(i, "total_amount"));
        return sum;
    };
    s.applyText = QStringLiteral("Apply");
    s.applyIcon = MaterialIcon(0xe5d5); // refresh
    s.captionIcon = MaterialIcon(0xe916); // calendar_today
    s.filterWraps = true;
    s.chart.titleIcon = MaterialIcon(0xe26b); // bar_chart
    s.dashboardScreen = QStringLiteral("GymFinancialDataScreen");
    frostedProfitLossLook(s);
    // Amounts in thousands and millions, each over its bar; no legend.
    s.chart.units = Formats::CompactUnits::ThousandsMillions;
    s.chart.amountsOverBars = true;
    s.chartHeight = 320;
    return s;
}

// ---- institute ----

QString invoiceTitle(const QJsonObject &r)
{
    QString t = textOr(r, "invoice_number", QStringLiteral("Invoice"));
    if (const QString c = rowText(r, "customer_name"); !c.isEmpty())
        t += QStringLiteral(" (") + c + QLatin1Char(')');
    if (rowText(r, "payment_status") == QLatin1String("partial"))
        t += QStringLiteral(" • Partial");
    return t;
}

// An expense's title with its payee. Rows from the salary table also get the span they pay for, as
// in "Salary (payee) • 01/03 - 31/03".
QString expenseTitle(const QJsonObject &r)
{
    QString t = textOr(r, "expense_type", QStringLiteral("Expense"));
    if (const QString p = rowText(r, "payee_name"); !p.isEmpty())
        t += QStringLiteral(" (") + p + QLatin1Char(')');
    if (rowText(r, "table") == QLatin1String("employee_salary_records")) {
        const QString from = shortDay(r, "period_start"), to = shortDay(r, "period_end");
        // Both ends are needed: with one missing the span is left out, so no title ends in a loose
        // dash.
        if (!from.isEmpty() && !to.isEmpty())
            t += QStringLiteral(" • ") + from + QStringLiteral(" - ") + to;
    }
    return t;
}

// The institute's answer has no wrapper: with `payloadKey` left empty, read() takes totals and
// lists from the top level.
ProfitLossSetup instituteReport()
{
    ProfitLossSetup s;
    s.kind = BusinessKind::Institute;
    s.screenName = QStringLiteral("ProfitLossScreen");
    s.cardsBySpan = true;
    s.title = QStringLiteral("Profit/Loss Analysis");
    s.call = ProfitLossCalls::institute;
    s.texts = ProfitLossCalls::instituteTexts();
    s.totalKeys = {"total_receipts", "total_invoices", "total_expenses", "profit_loss"};
    // The answer has no income total: receipts and invoices together.
    s.income = [](const Report &r) { return r.total("total_receipts") + r.total("total_invoices"); };
    s.expenses = totalOf("total_expenses");
    s.profitLoss = totalOf("profit_loss");
    s.cards = {{QStringLiteral("Total Income"), s.income, kReportGreen, {}, Glyph::money},
               {QStringLiteral("Total Expenses"), totalOf("total_expenses"), kRed, {}, Glyph::receipt}};
    s.bars = {{QStringLiteral("Receipts"), totalOf("total_receipts"), kReportGreen},
              {QStringLiteral("Invoices"), totalOf("total_invoices"), kBlue},
              {QStringLiteral("Expenses"), totalOf("total_expenses"), kRed},
              netBar()};
    s.sections = {
        reportSection("Income (Receipts)", Glyph::money, "receipts", true,
                [](const QJsonObject &r) {
                    // A receipt without its course reads as the student alone.
                    const QString course = rowText(r, "course_name");
                    return textOr(r, "student_name", QStringLiteral("Student"))
                         + (course.isEmpty() ? QString() : QStringLiteral(" (") + course + QLatin1Char(')'));
                },
                {"receipt_date"}, "amount_paid", "total_receipts"),
        reportSection("Income (Invoices)", Glyph::document, "invoices", true, invoiceTitle, {"invoice_date"}, "amount_paid",
                "total_invoices"),
        reportSection("Expenses", Glyph::receipt, "expenses", false, expenseTitle, {"payment_date"}, "total_amount",
                "total_expenses"),
    };
    // Short amounts in thousands and millions, each over its bar; no legend
    // and no tips; bars half their column.
    s.chart.units = Formats::CompactUnits::ThousandsMillions;
    s.chart.amountsOverBars = true;
    s.chart.barShare = 0.5;
    s.chart.maxBarWidth = 0;
    s.chart.tips = false;
    s.chartHeight = 320;
    s.firstYear = 2021;
    s.refreshColour = QColor(0x1A2A3A);
    // The month, the year and Refresh in a row that wraps, each drop-down
    // under its mark; the cards' marks orange.
    s.captionIcon = MaterialIcon(0xe916);     // calendar_today
    s.yearCaptionIcon = MaterialIcon(0xebcc); // calendar_month
    s.filterWraps = true;
    s.filterIconColour = QColor(0xFF6B35);
    s.filterTitleColour = QColor(0x1A2A3A); // the page's titles' dark ink
    s.chart.titleIcon = MaterialIcon(0xe26b); // bar_chart
    // Copies the filter's icon colour, so it has to come after that is set.
    s.chart.titleIconColor = s.filterIconColour;
    s.showsEmail = true;
    frostedProfitLossLook(s);
    return s;
}

// ---- library ----

QString paymentLabel(const QString &method)
{
    static const QHash<QString, QString> labels{{"cash", "Cash"},
                                                {"credit_card", "Credit Card"},
                                                {"debit_card", "Debit Card"},
                                                {"bank_transfer", "Bank Transfer"},
                                                {"upi", "UPI"}};
    if (method.isEmpty())
        return QStringLiteral("Cash");
    return labels.value(method, method);
}

// The library's amounts and headings: their colour 35 % of the way to black.
constexpr double kLibraryShade = 0.35;

// Moves a colour towards black by `share`, from 0 (unchanged) to 1 (black), scaling each channel
// alike so that the hue stays. At 0.35 a red channel of 244 becomes about 159. The result is
// opaque, whatever the alpha of `c`.
QColor shaded(const QColor &c, double share)
{
    return QColor::fromRgbF(c.redF() * (1 - share), c.greenF() * (1 - share), c.blueF() * (1 - share));
}

// A library list's colour and its amounts' ink, by the words of its title,
// the first that fits.
std::pair<QColor, QColor> libraryAmountColours(const QString &title)
{
    const auto has = [&title](const char *word) { return title.contains(QLatin1String(word)); };
    const auto shadeOf = [](const QColor &c) { return std::pair{c, shaded(c, kLibraryShade)}; };
    if (has("Income") || has("Profit"))
        return shadeOf(kReportGreen);
    if (has("Expenses") || has("Loss"))
        return shadeOf(kRed);
    if (has("Book Returns"))
        return shadeOf(kOrange);
    if (has("Sales"))
        return shadeOf(kBlue);
    if (has("Invoices"))
        return {QColor(0x5B21B6), QColor(0x5B21B6)};
    if (has("Salaries"))
        return {QColor(0x9A3412), QColor(0x9A3412)};
    return {QColor(0x1A2A3A), QColor(0x1A2A3A)};
}

// The library splits its outgoings: `total_expenses` holds the expense entries, `total_salaries`
// the pay, and `total_expense_all` the whole. The headline and the Total Expenses card use the
// whole, while the chart and the sections show the two parts.
ProfitLossSetup libraryReport()
{
    ProfitLossSetup s;
    s.kind = BusinessKind::Library;
    s.screenName = QStringLiteral("LibraryProfitLossScreen");
    s.title = QStringLiteral("Library Profit/Loss Analysis");
    s.call = ProfitLossCalls::library;
    // Every load: the white page with blue, orange and green glows, a dark
    // ink tile with the analytics mark, and an orange ring.
    const auto glow = [](QColor c) {
        c.setAlphaF(0.22);
        return c;
    };
    s.loadingPanel = ProfitLossSetup::LoadingPanel{{glow(QColor(0x2196F3)), glow(QColor(0xFF6B35)), glow(QColor(0x4CAF50))},
                                                   QColor(0x1A2A3A), MaterialIcon(0xef3e), QColor(0x566470), QColor(0xFF6B35)}; // analytics
    s.texts = ProfitLossCalls::libraryTexts();
    s.totalKeys = {"total_receipts", "total_fines",    "total_rent",        "total_sales", "total_invoice_amount",
                   "total_income",   "total_expenses", "total_expense_all", "total_salaries", "profit_loss"};
    // When `total_expense_all` is missing, read() fills it in before any of these functions run,
    // so they need no fallback of their own.
    s.income = totalOf("total_income");
    s.expenses = totalOf("total_expense_all");
    s.profitLoss = totalOf("profit_loss");
    // Captured by value in the card notes, since those run long after this function has returned.
    const auto money = [](const Report &r, const char *key) { return ProfitLossText::money(r.total(QLatin1String(key))); };
    s.cardColumns = {{1000, 4, 0.85}, {700, 2, 1.3}, {0, 1, 0}};
    s.cardLook = ProfitLossSetup::CardLook::IconAboveWithStrip;
    s.cards = {
        {QStringLiteral("Total Income"), totalOf("total_income"), kReportGreen,
         [money](const Report &r) {
             // "Invoices" is what they billed, as on the chart, the section and the summary.
             return QStringList{QStringLiteral("Receipts: ") + money(r, "total_receipts"),
                                QStringLiteral("Sales: ") + money(r, "total_sales"),
                                QStringLiteral("Invoices: ") + money(r, "total_invoice_amount"),
                                QStringLiteral("Fines+Rent: ") + ProfitLossText::money(r.total("total_fines") + r.total("total_rent"))};
         },
         Glyph::money},
        {QStringLiteral("Total Expenses"), totalOf("total_expense_all"), kRed,
         [money](const Report &r) {
             return QStringList{QStringLiteral("Other: ") + money(r, "total_expenses"),
                                QStringLiteral("Salaries: ") + money(r, "total_salaries")};
         },
         Glyph::receipt},
        {QStringLiteral("Sales"), totalOf("total_sales"), kBlue,
         [](const Report &r) {
             // The number of sales is not among the totals, so it is taken from the report's
             // "Sales" section, found by title. The title has to match the section's below
             // exactly, or the count stays 0. One row reads "1 sale this month"; none reads "0
             // sales this month".
             qsizetype n = 0;
             for (const ProfitLossSection &sec : r.sections)
                 if (sec.title == QLatin1String("Sales"))
                     n = sec.size();
             return QStringList{QStringLiteral("%1 sale%2 this month").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"))};
         },
         Glyph::cart},
    };
    s.bars = {{QStringLiteral("Receipts"), totalOf("total_receipts"), kBlue},
              {QStringLiteral("Fines"), totalOf("total_fines"), kOrange},
              {QStringLiteral("Rent"), totalOf("total_rent"), kSlate},
              {QStringLiteral("Sales"), totalOf("total_sales"), kReportGreen},
              {QStringLiteral("Invoices"), totalOf("total_invoice_amount"), kPurple},
              {QStringLiteral("Expenses"), totalOf("total_expenses"), kRed},
              {QStringLiteral("Salaries"), totalOf("total_salaries"), kBrown}};
    // A return earns both a fine and a rent, but reportSection takes one key each for the amount
    // and the total. The keys given here only fill the places until the next two assignments
    // replace them.
    Rule returns = reportSection("Book Returns (Fines + Rent)", Glyph::book, "book_returns", true,
                           [](const QJsonObject &r) { return orNa(r, "member_name") + QStringLiteral(" - ") + orNa(r, "book_title"); },
                           {"return_date"}, "fine_amount", "total_fines");
    // The row amount and the section total must cover the same two parts, so they are replaced
    // together: a fine of 20 and a rent of 30 make a row of 50, and the total adds the two totals
    // likewise.
    returns.amount = [](const QJsonObject &r) { return number(r.value("fine_amount")) + number(r.value("rent_amount")); };
    returns.total = [](const Report &r) { return r.total("total_fines") + r.total("total_rent"); };
    // The fine in the shade of red, the rent in that of orange; what they
    // add up to said under the amount.
    returns.figures = [](const QJsonObject &r) {
        return QList<std::pair<QString, QColor>>{
            {QStringLiteral("Fine: ") + ProfitLossText::money(number(r.value("fine_amount"))), shaded(kRed, kLibraryShade)},
            {QStringLiteral("Rent: ") + ProfitLossText::money(number(r.value("rent_amount"))), shaded(kOrange, kLibraryShade)}};
    };
    returns.amountNote = QStringLiteral("(Fine + Rent)");
    Rule sales = reportSection("Sales", Glyph::cart, "sales", true,
                         [](const QJsonObject &r) {
                             QString t = orNa(r, "customer_name");
                             if (const QString p = rowText(r, "customer_phone"); !p.isEmpty())
                                 t += QStringLiteral(" · ") + p;
                             return t;
                         },
                         {"sale_date"}, "grand_total", "total_sales");
    sales.lines = [](const QJsonObject &r) { return QStringList{QStringLiteral("Payment: ") + paymentLabel(rowText(r, "payment_method"))}; };
    // The library counts an invoice at what was billed, `total_amount`, with the matching billed
    // total. What was actually paid goes in the line below the row.
    Rule invoices = reportSection("Invoices", Glyph::invoice, "invoices", true,
                            [](const QJsonObject &r) { return rowText(r, "invoice_number") + QStringLiteral(" - ") + orNa(r, "customer_name"); },
                            {"invoice_date"}, "total_amount", "total_invoice_amount");
    invoices.lines = [](const QJsonObject &r) {
        const double total = number(r.value("total_amount")), paid = number(r.value("amount_paid"));
        QString line = QStringLiteral("Paid: ") + ProfitLossText::money(paid);
        // Billed 1000 and paid 400 adds a balance of 600. The small margin keeps a rounding
        // remainder of floating point from showing as a balance of nothing, and an overpaid
        // invoice shows no balance either.
        if (total - paid > 0.001)
            line += QStringLiteral(" · Balance: ") + ProfitLossText::money(total - paid);
        line += QStringLiteral(" · ") + rowText(r, "payment_status").toUpper();
        return QStringList{line};
    };
    // The row's date is `created_date`, or `created_at` where the first is missing or null.
    Rule salaries = reportSection("Salaries", Glyph::badge, "salaries", false,
                            [](const QJsonObject &r) {
                                QString t = orNa(r, "employee_name");
                                if (const QString p = rowText(r, "employee_position"); !p.isEmpty())
                                    t += QStringLiteral(" · ") + p;
                                return t;
                            },
                            {"created_date", "created_at"}, "net_salary", "total_salaries");
    salaries.lines = [](const QJsonObject &r) {
        const auto day = [](const QJsonObject &row, const char *key) {
            return ProfitLossText::date(rowText(row, key), QStringLiteral("dd/MM/yyyy"), true);
        };
        QString pay = QStringLiteral("Basic: ") + ProfitLossText::money(number(r.value("basic_pay")));
        // Overtime, bonus and deductions appear only when above zero, in this order, so a plain
        // month reads as the basic pay alone. The labels hold a middle dot, which is why they are
        // decoded as UTF-8 while the keys are Latin-1.
        for (const auto &[key, label] : {std::pair{"overtime_pay", " · OT: "}, std::pair{"bonus", " · Bonus: "},
                                         std::pair{"deductions", " · Deduct: "}})
            if (const double v = number(r.value(QLatin1String(key))); v > 0)
                pay += QString::fromUtf8(label) + ProfitLossText::money(v);
        // Two lines: the period, then the pay. An end of the period that is missing or unread
        // shows as "N/A", so the line keeps its form.
        return QStringList{QStringLiteral("Period: ") + day(r, "period_start") + QStringLiteral(" - ") + day(r, "period_end"), pay};
    };
    Rule receipts = reportSection("Income (Receipts)", Glyph::money, "receipts", true,
                            [](const QJsonObject &r) { return orNa(r, "member_name") + QStringLiteral(" (") + orNa(r, "membership_type") + QLatin1Char(')'); },
                            {"receipt_date"}, "amount_paid", "total_receipts");
    Rule expenses = reportSection("Expenses", Glyph::receipt, "expenses", false,
                            [](const QJsonObject &r) { return orNa(r, "expense_type") + QStringLiteral(" (") + orNa(r, "payee_name") + QLatin1Char(')'); },
                            {"payment_date"}, "total_amount", "total_expenses");
    // The rules are copied into the list, so changes to the local ones after this point would have
    // no effect. The colours below are therefore set on the list's own copies, through a
    // reference.
    s.sections = {receipts, returns, sales, invoices, expenses, salaries};
    // Each list in its own colour, its amounts in that colour's shade (the
    // invoices' violet and the salaries' brown as they are).
    for (Rule &rule : s.sections) {
        const auto [colour, ink] = libraryAmountColours(rule.title);
        rule.colour = colour;
        rule.ink = ink;
    }
    s.stripSections = true;
    s.figureShade = kLibraryShade;
    // Takes the loading panel's glows so that the page keeps the same backdrop once loaded; the
    // panel must have been set before this.
    s.pageGlows = s.loadingPanel->glows;
    s.filterWraps = true;
    s.unreadDateIsNa = true;
    s.firstYear = 2021;
    s.netBanner = s.showsEmail = s.summary = true;
    s.pullToRefresh = true;
    // Amounts in thousands and millions inside each column; no legend and
    // no title; columns 70 % of their slot.
    s.chart.units = Formats::CompactUnits::ThousandsMillions;
    s.chart.amountsOverBars = true;
    s.chart.amountsInside = true;
    s.chart.titled = false;
    s.chart.barShare = 0.7;
    s.chart.maxBarWidth = 0;
    s.chartHeight = 320;
    return s;
}

// ---- hotel ----

ProfitLossSetup hotelReport()
{
    ProfitLossSetup s;
    s.kind = BusinessKind::Hotel;
    s.screenName = QStringLiteral("HotelProfitLossScreen");
    s.title = QStringLiteral("Profit/Loss Analysis");
    s.call = ProfitLossCalls::hotel;
    s.texts = ProfitLossCalls::hotelTexts();
    s.totalsKey = QStringLiteral("totals");
    // "receipts", "sales" and "expenses" name both a total and a list. They do not clash, because
    // the totals are read from inside "totals" and the lists from beside it.
    s.totalKeys = {"income", "receipts", "sales", "expenses", "profit_loss"};
    s.income = totalOf("income");
    s.expenses = totalOf("expenses");
    s.profitLoss = totalOf("profit_loss");
    s.cardColumns = {{1023, 3, 1.3}, {599, 2, 1.5}, {0, 1, 1.9}};
    s.cardsByWindow = true;
    s.cardLook = ProfitLossSetup::CardLook::IconAboveWithStrip;
    s.maxWidth = 1100;
    s.titleIcon = {};
    s.primary = Tokens::HotelGuests::primary;
    s.listStrip = std::pair{Tokens::HotelGuests::primary, Tokens::HotelGuests::secondary};
    s.dashboardAtEnd = false;
    s.roundedBar = true;
    s.figureShade = 0;
    s.errorColour = QColor(0xDC3545);
    s.sectionTotals = false;
    s.rowsOnOneLine = true;
    // Set before the cards and bars, which copy these colours for income and expenses.
    s.profit = QColor(0x28, 0xA7, 0x45);
    s.loss = QColor(0xDC, 0x35, 0x45);
    s.cards = {{QStringLiteral("Total Income"), totalOf("income"), s.profit,
                [](const Report &r) {
                    // The note writes the rupee sign itself, so the first character of the
                    // formatted amount is cut off.
                    const auto bare = [](double v) { return ProfitLossText::money(v).mid(1); };
                    return QStringList{QStringLiteral("(Guest Receipts: ₹") + bare(r.total("receipts"))
                                       + QStringLiteral(" + Other Sales: ₹") + bare(r.total("sales")) + QLatin1Char(')')};
                },
                Glyph::money},
               {QStringLiteral("Total Expenses"), totalOf("expenses"), s.loss, {}, Glyph::receipt}};
    s.bars = {{QStringLiteral("Income"), totalOf("income"), s.profit},
              {QStringLiteral("Expenses"), totalOf("expenses"), s.loss},
              netBar()};
    // One series, named in the legend; amounts over the bars in thousands
    // and millions; bars 70 % of their column.
    s.chart.units = Formats::CompactUnits::ThousandsMillions;
    s.chart.amountsOverBars = true;
    s.chart.seriesName = QStringLiteral("Amount (₹)");
    s.chart.seriesColor = Tokens::HotelGuests::primary;
    s.chart.barShare = 0.7;
    s.chart.maxBarWidth = 0;
    s.chartHeight = 300;
    Rule receipts = reportSection("Guest Receipts", Glyph::hotel, "receipts", true,
                            [](const QJsonObject &r) { return textOr(r, "guest_name", QStringLiteral("Unknown Guest")); },
                            {"receipt_date"}, "amount_paid", "receipts");
    receipts.lines = [](const QJsonObject &r) { return QStringList{QStringLiteral("Room: ") + textOr(r, "room_number", QStringLiteral("N/A"))}; };
    Rule sales = reportSection("Other Sales", Glyph::cart, "sales", true,
                         [](const QJsonObject &r) { return textOr(r, "customer_name", QStringLiteral("Unknown Customer")); },
                         {"sale_date"}, "grand_total", "sales");
    // One line for each item sold, such as "Tea, x2, " and the price of a single unit, not of the
    // two together. A sale without items gives no lines.
    sales.lines = [](const QJsonObject &r) {
        QStringList lines;
        for (const QJsonValue &v : r.value("items").toArray()) {
            const QJsonObject item = v.toObject();
            lines.append(textOr(item, "product_name", QStringLiteral("Unknown")) + QStringLiteral(", x")
                         + textOr(item, "quantity", QStringLiteral("0")) + QStringLiteral(", ")
                         + ProfitLossText::money(number(item.value("unit_price"))));
        }
        return lines;
    };
    Rule expenses = reportSection("Expenses", Glyph::receipt, "expenses", false,
                            [](const QJsonObject &r) { return textOr(r, "expense_type", QStringLiteral("Unknown Expense")); },
                            {"payment_date"}, "total_amount", "expenses");
    expenses.lines = [](const QJsonObject &r) { return QStringList{textOr(r, "payee_name", QStringLiteral("N/A"))}; };
    s.sections = {receipts, sales, expenses};
    s.dateFormat = QStringLiteral("dd MMM");
    s.unreadDateIsNa = true;
    s.applyText = QStringLiteral("Apply Filter");
    s.applyIcon = MaterialIcon(0xef4f); // filter_list
    s.shortMonths = false;
    // Its first load's placeholder: grey blocks with a near-white band
    // leaving each block to the left every 1400 ms.
    s.skeleton = ShimmerSweep{ShimmerSweep::band(QColor(0xE0, 0xE0, 0xE0), QColor(0xF5, 0xF5, 0xF5), 0.35, 0.65), -1, -2, 1,
                              -2, 1400};
    s.pullToRefresh = true;
    return s;
}

// Its lists read as the answer comes, off the screen's thread: a month's
// lists of a large business pass any limit for a whole answer.
ProfitLossSetup readingItsLists(ProfitLossSetup s)
{
    s.call.readingLists(s.listPaths());
    return s;
}

} // namespace

// The setups are function statics: all four are built on the first call, whichever kind is asked
// for, with initialisation that is safe across threads. They are const and last until the program
// ends, so callers may keep the reference.
const ProfitLossSetup &ProfitLossSetup::of(BusinessKind kind)
{
    static const ProfitLossSetup g = readingItsLists(gymReport()), i = readingItsLists(instituteReport()),
                                 l = readingItsLists(libraryReport()), h = readingItsLists(hotelReport());
    switch (kind) {
    case BusinessKind::Gym: return g;
    case BusinessKind::Institute: return i;
    case BusinessKind::Library: return l;
    case BusinessKind::Hotel: return h;
    }
    // Reached only by a value that is none of the four kinds, for example a bad cast. The switch
    // has no default, which lets the compiler warn when a new kind is added without a case.
    BusinessKinds::outOfRange(kind);
}

// Where each section's list sits in the answer, in section order: "data.receipts" for the gym,
// plain "receipts" where there is no payload key. read() builds the same path to find a list
// again, so the two must change together.
QStringList ProfitLossSetup::listPaths() const
{
    QStringList paths;
    for (const SectionRule &rule : sections)
        paths.append(payloadKey.isEmpty() ? rule.listKey : payloadKey + QLatin1Char('.') + rule.listKey);
    return paths;
}

// Builds the report, or gives nothing and says why in `problem`, which may be null. `lists` holds
// lists already read apart from the answer, keyed by the paths of listPaths(). A missing total is
// no failure and counts as 0; a payload, totals holder or list of the wrong type is one, and no
// half-filled report is returned.
std::optional<ProfitLossReport> ProfitLossSetup::read(const QJsonObject &answer, const QHash<QString, RecordList> &lists,
                                                      QString *problem) const
{
    const auto fail = [problem](const QString &why) -> std::optional<ProfitLossReport> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // A payload that is missing or null counts as empty; anything else but
    // an object cannot be read.
    const auto holder = [&](const QString &key) -> std::optional<QJsonObject> {
        if (key.isEmpty())
            return answer;
        const QJsonValue v = answer.value(key);
        if (v.isUndefined() || v.isNull())
            return QJsonObject();
        if (!v.isObject())
            return std::nullopt;
        return v.toObject();
    };
    const std::optional<QJsonObject> payload = holder(payloadKey);
    if (!payload)
        return fail(QStringLiteral("'%1' is not an object").arg(payloadKey));
    // Totals come from the payload itself unless the kind has a `totalsKey`; then they come from
    // that object inside it, under the same rule for missing, null and wrong types.
    std::optional<QJsonObject> totalsHolder = *payload;
    if (!totalsKey.isEmpty()) {
        const QJsonValue v = payload->value(totalsKey);
        totalsHolder = v.isUndefined() || v.isNull() ? QJsonObject() : v.isObject() ? std::optional(v.toObject()) : std::nullopt;
        if (!totalsHolder)
            return fail(QStringLiteral("'%1' is not an object").arg(totalsKey));
    }
    ProfitLossReport r;
    for (const QString &key : totalKeys)
        r.totals.insert(key, number(totalsHolder->value(key)));
    // The library's outgoings without `total_expense_all` are its expense entries.
    if (totalKeys.contains(QLatin1String("total_expense_all"))) {
        // The loop above has already stored a missing total as 0, so the raw value is looked at
        // again to tell missing from a real 0. With expenses of 800 and no overall figure, 800 is
        // used; an overall figure sent as 0 stays 0. This must follow the loop, as it reads
        // `total_expenses` from the table.
        const QJsonValue all = totalsHolder->value("total_expense_all");
        if (all.isUndefined() || all.isNull())
            r.totals.insert(QStringLiteral("total_expense_all"), r.total(QStringLiteral("total_expenses")));
    }
    for (const SectionRule &rule : sections) {
        const QString path = payloadKey.isEmpty() ? rule.listKey : payloadKey + QLatin1Char('.') + rule.listKey;
        // A list read beforehand wins over one inside the answer. contains() is asked, not whether
        // the list has rows, so a list that was read and found empty still counts as read.
        std::optional<RecordList> rows = lists.contains(path) ? std::optional(lists.value(path))
                                                              : Api::listIn({}, *payload, rule.listKey);
        if (!rows)
            return fail(QStringLiteral("'%1' is not a list").arg(rule.listKey));
        ProfitLossSection sec;
        sec.title = rule.title;
        sec.icon = rule.icon;
        sec.income = rule.income;
        sec.colour = rule.colour;
        sec.ink = rule.ink;
        sec.records = std::move(*rows);
        // Holds copies of the rule, the date format and the flag, because it is called after
        // read() has returned and must not depend on this setup still being there. Wording a row
        // only on request also spares a long list the cost up front.
        sec.worded = [rule, format = dateFormat, na = unreadDateIsNa](const QJsonObject &row) {
            ProfitLossRow out;
            out.title = rule.name(row);
            if (rule.lines)
                out.lines = rule.lines(row);
            if (rule.figures)
                out.figures = rule.figures(row);
            out.amountNote = rule.amountNote;
            QString day;
            // The first key with a value that is neither missing nor null settles the date, even
            // if its text is empty. A value that is not text gives an empty string, which is then
            // worded "N/A".
            for (const QString &key : rule.dateKeys)
                if (const QJsonValue d = row.value(key); !d.isUndefined() && !d.isNull()) {
                    day = d.toString();
                    break;
                }
            out.date = ProfitLossText::date(day, format, na);
            out.amount = rule.amount(row);
            return out;
        };
        // A second figure needs both a rule for it and at least one row, so an empty list shows no
        // billed amount of zero.
        if (rule.second && !sec.records.isEmpty()) {
            sec.secondLabel = rule.secondLabel;
            sec.secondTotal = rule.second(sec.records);
        }
        r.sections.append(sec);
    }
    // A second pass, so that a total's function sees the report with all its sections in place.
    // The two lists run in step: each rule appended exactly one section, and a failure has already
    // returned, so index i means the same section in both.
    for (int i = 0; i < sections.size(); ++i)
        r.sections[i].total = sections[i].total(r);
    // The headline figures come last because their functions read the finished totals. They are
    // not compared with the rows or with each other.
    r.income = income(r);
    r.expenses = expenses(r);
    r.profitLoss = profitLoss(r);
    // The address is taken from the payload, not from the totals' object. Anything but text, and
    // text of blanks only, leaves `email` as it was.
    if (const QJsonValue email = payload->value("user_email"); email.isString() && !email.toString().trimmed().isEmpty())
        r.email = email.toString().trimmed();
    return r;
}

/*
 * Gives each demo account a few expenses from recent months, some with a drawn bill. A fixed table
 * per business lists them by months back and day, and seedDemoExpenses turns these into real dates
 * counted from the current time. The bill is drawn once the date is known, since its text names
 * the month, and is stored before the record that refers to it. A marker on the records keeps an
 * account from being filled twice.
 */
#include "demo/demo_expenses.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace tessa::backend {

namespace {

// Set on every expense inserted here and looked for before an account is filled.
const QString kExpenseMarker = QStringLiteral("demo_expenses");

// The lines a drawn bill shows: who issued it, for what, and the amount.
void drawBill(QPainter &p, const QRect &page, const QString &payee, const QString &what, const QString &amount)
{
    // Sizes are fractions of the page height, so the same code serves the 520 by 360 picture and
    // the 500 by 700 PDF page. This band is 60 high on the first and 116 on the second.
    p.fillRect(QRect(page.left(), page.top(), page.width(), page.height() / 6), QColor(0x1E, 0x5A, 0xA8));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(page.height() / 14);
    f.setBold(true);
    p.setFont(f);
    // The y value is the text's baseline: 40 in the picture's 60 pixel band, 77 in the PDF's band
    // of 116.
    p.drawText(page.adjusted(24, 0, -24, 0).left(), page.top() + page.height() / 9, payee);
    p.setPen(QColor(0x22, 0x22, 0x22));
    f.setPixelSize(page.height() / 20);
    f.setBold(false);
    p.setFont(f);
    p.drawText(page.left() + 24, page.top() + page.height() / 3, what);
    f.setBold(true);
    p.setFont(f);
    p.drawText(page.left() + 24, page.top() + page.height() / 2, QStringLiteral("Amount paid: Rs. ") + amount);
    f.setBold(false);
    p.setFont(f);
    p.drawText(page.left() + 24, page.top() + page.height() * 2 / 3, QStringLiteral("Thank you for your payment"));
}

QByteArray billPicture(const QString &payee, const QString &what, const QString &amount)
{
    // The first word keeps this key apart from that of billPdf, which is built from the same three
    // texts but yields another format.
    return DemoRows::madeOnce({QStringLiteral("bill picture"), payee, what, amount}, [&] {
        QImage image(520, 360, QImage::Format_RGB32);
        image.fill(QColor(0xFB, 0xFB, 0xF7));
        QPainter p(&image);
        drawBill(p, image.rect(), payee, what, amount);
        p.end();
        return DemoRows::pngOf(image);
    });
}

QByteArray billPdf(const QString &payee, const QString &what, const QString &amount)
{
    return DemoRows::madeOnce({QStringLiteral("bill pdf"), payee, what, amount}, [&] {
        // The lambda captures by reference, so it must have run before billPdf returns.
        return DemoRows::a5PdfOf(QStringLiteral("Bill"), [&](QPainter &p) { drawBill(p, QRect(0, 0, 500, 700), payee, what, amount); });
    });
}

// With None no file is stored, and the seeding loop leaves bill_image alone.
enum class Bill { None, Picture, Pdf };

struct DemoExpense {
    // Counted from the current month. Every entry uses 1 or more, so no expense lies in the
    // future.
    int monthsBack;
    // Day of the month, cut to the month's last day when the date is built.
    int day;
    const char *type;
    const char *payee;
    double total;
    const char *method;
    QList<QPair<const char *, const char *>> own; // the type's own keys
    Bill bill;
};

// The details are typed by hand and must agree with the total. For the hotel, 1900 units x 7.50 =
// 14250 and 4000 service + 1600 parts = 5600; for the library, 330 units x 7 = 2310.
QList<DemoExpense> expensesOf(Business kind)
{
    switch (kind) {
    case Business::Hotel:
        return {
            {1, 3, "electricity", "State Electricity Board", 14250, "online",
             {{"receiver_name", "State Electricity Board"}, {"units_consumed", "1900"}, {"rate_per_unit", "7.50"}},
             Bill::Pdf},
            {1, 10, "employee_salary", "Ravi Kumar", 18000, "cash",
             {{"employee_name", "Ravi Kumar"}, {"employee_designation", "Housekeeping"}}, Bill::Picture},
            {2, 5, "water", "Lake City Water Works", 3200, "net banking",
             {{"receiver_name", "Lake City Water Works"}, {"bill_type", "supply"}, {"water_bill_amount", "3200"}},
             Bill::None},
            {3, 18, "repair", "Cool Air Services", 5600, "card",
             {{"repair_service", "Cool Air Services"}, {"repair_description", "AC servicing, rooms 201-205"},
              {"service_charge", "4000"}, {"parts_cost", "1600"}},
             Bill::Picture},
        };
    case Business::Institute:
        return {
            {1, 2, "rent", "Shree Properties", 20000, "Net Banking",
             {{"landlord_name", "Shree Properties"}, {"one_month_amount", "20000"}}, Bill::Pdf},
            {2, 12, "advertisement", "City Print Media", 7500, "UPI",
             {{"advertisement_type", "Newspaper"}, {"shop_details", "City Print Media"}, {"creater_name", "Anil"}},
             Bill::Picture},
            {3, 7, "recharge_bill", "FastNet Broadband", 1179, "Online",
             {{"recharge_type", "Internet"}, {"connection_details", "Office line"}}, Bill::None},
        };
    case Business::Library:
        return {
            {1, 4, "new_product", "City Books", 3450, "Debit Card",
             {{"product_name", "Reference shelf books"}, {"product_quantity", "12"}}, Bill::Picture},
            {2, 9, "electricity", "KSEB", 2310, "Online Payment",
             {{"receiver_name", "KSEB"}, {"units_consumed", "330"}, {"rate_per_unit", "7"}}, Bill::Pdf},
            {3, 15, "other", "Clean Sweep", 900, "Cash", {{"description", "Deep cleaning of reading hall"}},
             Bill::None},
        };
    case Business::Gym:
        break;
    }
    // The gym's rows, reached by the break above. Here the repair has only a parts cost, so that
    // equals the total of 4200.
    return {
        {1, 6, "repair", "FitServe Equipment", 4200, "UPI",
         {{"repair_service", "FitServe Equipment"}, {"repair_description", "Treadmill belt"}, {"parts_cost", "4200"}},
         Bill::Picture},
        {1, 1, "rent", "Hill Road Estates", 35000, "Net Banking",
         {{"landlord_name", "Hill Road Estates"}, {"one_month_amount", "35000"}}, Bill::Pdf},
        {2, 8, "new_product", "Muscle Mart", 12600, "Cash",
         {{"product_name", "Dumbbell set"}, {"product_quantity", "6"}}, Bill::None},
        {3, 20, "advertisement", "Radio City", 8000, "Online",
         {{"advertisement_type", "Radio"}, {"creater_name", "Radio City"}}, Bill::Picture},
    };
}

}  // namespace

bool seedDemoExpenses(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    // The local date is used, so around midnight the month is that of the machine's own time zone.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const QString folder = uploadsDir + QStringLiteral("/expense_bills");
    for (const Business kind : BusinessCategories::all) {
        const QString category = BusinessCategories::of(kind);
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        if (!account || DemoSeed::seeded(records, account->id, RecordShapes::expense().kind, kExpenseMarker))
            continue;
        for (const DemoExpense &e : expensesOf(kind)) {
            const QDate month = today.addMonths(-e.monthsBack);
            // Only the year and month of the shifted date count. From 31 March 2025, one month
            // back gives 28 February, and day 3 makes it 3 February 2025. The cut matters only for
            // days above 28; the table now goes up to 20.
            const QDate day(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
            QJsonObject data = DemoRows::expense(day, QString::fromLatin1(e.type), QString::fromUtf8(e.payee), e.total,
                                                 QString::fromLatin1(e.method));
            data.insert("property_address", account->address);
            data.insert("pincode", account->pincode);
            // These come after the common fields, so a type's own key would replace a common one
            // of the same name.
            for (const auto &[key, value] : e.own)
                data.insert(QString::fromLatin1(key), QString::fromUtf8(value));
            // Fixed notation with two decimals, so 14250 is printed as 14250.00.
            const QString amount = QString::number(e.total, 'f', 2);
            if (e.bill != Bill::None) {
                // Gives a line such as "Bill for electricity, Feb 2025", with the type spelled as
                // in the record.
                const QString what = QStringLiteral("Bill for %1, %2").arg(QString::fromLatin1(e.type), day.toString("MMM yyyy"));
                const bool pdf = e.bill == Bill::Pdf;
                const QByteArray bytes = pdf ? billPdf(QString::fromUtf8(e.payee), what, amount)
                                             : billPicture(QString::fromUtf8(e.payee), what, amount);
                // The extension follows the same flag that chose the bytes, so the two cannot
                // disagree.
                const QString stored = UploadedFiles::storeSeeded(folder, bytes, pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
                // Stops before the insert, so no expense is stored without the bill it was meant
                // to have.
                if (stored.isEmpty())
                    return false;
                // The record's prefix differs from the folder on disk: the file lies in
                // expense_bills, while the record says expensereceipt/ and then the stored name.
                data.insert("bill_image", QStringLiteral("expensereceipt/") + stored);
            }
            data.insert(kExpenseMarker, true);
            if (!records.insert(account->id, RecordShapes::expense().kind, data))
                return false;
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedExpensesAtStart, 90, "could not add the demo expenses")(const DemoSeedPlace &at)
{
    return seedDemoExpenses(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend

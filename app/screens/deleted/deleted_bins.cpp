// Each business's bin: its path, its tabs in order, and what each tab's
// cards show, row by row. Kinds that several businesses keep (notes,
// employees, expenses, receipts) are written once with what differs as
// parameters; the others are each business's own.
#include "deleted_bins.h"

#include "core/formats.h"
#include "ui/bin_tabs/bin_values.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

namespace V = BinValues;

const QColor kGreen{0x28, 0xA7, 0x45};
const QColor kBinRed{0xDC, 0x35, 0x45};
const QColor kAmber{0xC7, 0x8A, 0x00};
const QColor kMoneyIn{0x04, 0x78, 0x57};  // received, nothing owed
const QColor kMoneyOut{0xB9, 0x1C, 0x1C}; // owed
const QColor kFileBlue{0x4A, 0x6F, 0xA5};
const QColor kHotelBlue{0x25, 0x75, 0xFC};
const QColor kInstituteAccent{0x38, 0xAE, 0xCC};

constexpr char16_t kPeople = 0xe7fb, kPeopleOutline = 0xe7fc, kReceiptLong = 0xef6e, kReceipt = 0xe8b0, kInvoice = 0xe873,
                   kInventory = 0xe1a1, kSale = 0xf17e, kNote = 0xf040, kBadge = 0xea67, kWallet = 0xe850, kBook = 0xe865,
                   kPayments = 0xef63, kRoom = 0xeb4f, kSchool = 0xe80c, kAssignment = 0xe85d, kVisitor = 0xea4d,
                   kPerson = 0xe7fd, kPersonOutline = 0xe7ff, kGirl = 0xeb68, kCalendar = 0xe935, kDateRange = 0xe916,
                   kLayers = 0xe53b, kCart = 0xe8cc, kBag = 0xf1cc, kImage = 0xe3f4, kPdf = 0xe415, kSweep = 0xe16c;

// --- reading values

QString raw(const QJsonObject &r, const char *key)
{
    return V::textOf(r.value(QLatin1String(key)));
}

bool has(const QJsonObject &r, const char *key)
{
    const QJsonValue v = r.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

double num(const QJsonObject &r, const char *key)
{
    return V::number(r.value(QLatin1String(key)));
}

// A whole number as the record holds it; a fraction, or text that is no
// whole number, counts as 0.
qint64 whole(const QJsonObject &r, const char *key)
{
    const QJsonValue v = r.value(QLatin1String(key));
    if (v.isDouble())
        return v.toDouble() == std::floor(v.toDouble()) && std::abs(v.toDouble()) < 9e15 ? qint64(v.toDouble()) : 0;
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,15}$"));
    const QString t = V::textOf(v).trimmed();
    return digits.match(t).hasMatch() ? t.toLongLong() : 0;
}

// A number's whole part.
qint64 truncated(const QJsonObject &r, const char *key)
{
    return qint64(std::trunc(num(r, key)));
}

QString money(double amount)
{
    return V::amount(QJsonValue(amount));
}

QString day(const QJsonObject &r, const char *key)
{
    return V::date(raw(r, key));
}

// --- rules and values

BinText rule(QStringList keys, const char *absent = "N/A", std::optional<QString> empty = std::nullopt, bool trim = false)
{
    return {std::move(keys), QString::fromUtf8(absent), std::move(empty), trim};
}

// "N/A" when absent; an empty text shown as it is.
BinValueOf binText(QStringList keys)
{
    return V::text(std::move(keys));
}
// "N/A" when absent or empty.
BinValueOf textOrNA(QStringList keys)
{
    return V::text(rule(std::move(keys), "N/A", QStringLiteral("N/A")));
}
// Left out when absent or empty.
BinValueOf textIfAny(QStringList keys)
{
    return V::text(rule(std::move(keys), ""), true);
}
// Blanks cut; the fallback for an empty or missing text.
BinValueOf trimmedOr(QStringList keys, const char *fallback = "N/A")
{
    return V::text(rule(std::move(keys), fallback, QString::fromUtf8(fallback), true));
}
BinValueOf shown(std::function<QString(const QJsonObject &)> f, QColor ink = {}, bool strong = false)
{
    return [f = std::move(f), ink, strong](const QJsonObject &r) -> std::optional<BinShown> { return BinShown{f(r), ink, strong}; };
}
BinValueOf dayOf(QStringList keys)
{
    return V::day(std::move(keys));
}
BinValueOf moneyOf(QStringList keys, bool strong = false, QColor ink = {})
{
    return V::money(std::move(keys), strong, ink);
}
// An amount read as a number first ("abc" is ₹0.00).
BinValueOf numberMoney(const char *key, bool strong = false, QColor ink = {})
{
    return shown([key](const QJsonObject &r) { return money(num(r, key)); }, ink, strong);
}

BinEntry row(const char *label, BinValueOf value)
{
    return BinEntry::row(QString::fromUtf8(label), std::move(value));
}
BinEntry binSection(const char *heading)
{
    return BinEntry::section(QString::fromUtf8(heading));
}
BinLine sub(char16_t icon, BinTextOf text)
{
    return {BinLine::Look::Sub, icon, std::move(text), {}};
}
BinLine under(BinTextOf text)
{
    return {BinLine::Look::Under, 0, std::move(text), {}};
}
BinLine amountLine(const char *label, BinTextOf text)
{
    return {BinLine::Look::Amount, 0, std::move(text), QString::fromUtf8(label)};
}

BinFile fileButton(QStringList keys, const char *button, char16_t icon, QColor color, BinTextOf title)
{
    BinFile f;
    f.keys = std::move(keys);
    f.button = QString::fromUtf8(button);
    f.icon = icon;
    f.color = color;
    f.title = std::move(title);
    return f;
}
BinFile fileLine(QStringList keys, const char *label, const char *button, QColor color, BinTextOf title)
{
    BinFile f = fileButton(std::move(keys), button, kImage, color, std::move(title));
    f.lineLabel = QString::fromUtf8(label);
    return f;
}
BinTextOf prefixed(const char *prefix, BinTextOf name)
{
    return [prefix, name = std::move(name)](const QJsonObject &r) { return QString::fromUtf8(prefix) + name(r); };
}

// The text of a rule, after a prefix.
BinTextOf said(BinText rule, const char *prefix = "")
{
    return [rule = std::move(rule), prefix](const QJsonObject &r) { return QString::fromUtf8(prefix) + V::shownText(rule, r); };
}

BinPicture bandPicture(QStringList keys, char16_t icon, int size = 56)
{
    BinPicture p;
    p.keys = std::move(keys);
    p.icon = icon;
    p.size = size;
    return p;
}
// A picture the record carries as base64 text (nothing is fetched).
BinPicture carriedPicture(const QString &key, char16_t icon, int size)
{
    BinPicture p = bandPicture({key}, icon, size);
    p.base64 = true;
    p.onlyBase64 = true;
    return p;
}
BinPicture topPicture(QStringList keys, int height, BinPicture::Stand stand)
{
    BinPicture p;
    p.place = BinPicture::Place::Top;
    p.keys = std::move(keys);
    p.height = height;
    p.stand = stand;
    return p;
}

struct Words
{
    const char *word;     // "member"
    const char *restored; // "Member restored successfully!"
    const char *error;    // "Error restoring member: "
};

BinTab tab(const char *key, const char *label, char16_t icon, const char *list, const char *restore, const char *idField,
           const Words &w, const char *restoreLabel, int cardHeight)
{
    BinTab t;
    t.key = QString::fromUtf8(key);
    t.label = QString::fromUtf8(label);
    t.icon = icon;
    t.listAction = QString::fromUtf8(list);
    t.answerKey = t.key;
    t.restoreAction = QString::fromUtf8(restore);
    t.idField = QString::fromUtf8(idField);
    t.kindWord = QString::fromUtf8(w.word);
    t.keyWord = t.kindWord.section(QLatin1Char(' '), 0, 0);
    t.confirmLead = QStringLiteral("Are you sure you want to restore the ") + t.kindWord + QLatin1Char(' ');
    t.restored = QString::fromUtf8(w.restored);
    t.errorPrefix = QString::fromUtf8(w.error);
    t.restoreLabel = QString::fromUtf8(restoreLabel);
    t.cardHeight = cardHeight;
    return t;
}

void empty(BinTab &t, const char *title, const char *first, const char *second = "They can be restored within 30 days.")
{
    t.emptyTitle = QString::fromUtf8(title);
    t.emptyMessage = QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8(second);
}

// --- kinds several businesses keep, with what differs

const Words kNoteWords{"note", "Note restored successfully!", "Error restoring note: "};
const Words kEmployeeWords{"employee", "Employee restored successfully!", "Error restoring employee: "};
const Words kExpenseWords{"expense", "Expense restored successfully!", "Error restoring expense: "};
const Words kReceiptWords{"receipt", "Receipt restored successfully!", "Error restoring receipt: "};
const Words kInvoiceWords{"invoice", "Invoice restored successfully!", "Error restoring invoice: "};

bool isPicture(const QJsonObject &r, const QStringList &fileKeys, bool nextWhenEmpty)
{
    const std::optional<QJsonValue> stored = V::firstOf(r, fileKeys, nextWhenEmpty);
    const QString path = stored ? V::textOf(*stored).trimmed() : QString();
    static const QStringList pictures{"jpg", "jpeg", "png", "gif", "webp", "bmp"};
    return raw(r, "file_type") == QLatin1String("image") || pictures.contains(V::extension(path));
}

// A note: its file previewed across the top, a button for it beside
// "Attachment:" (red for a PDF).
struct NoteStyle
{
    QStringList nameKeys{"title"};
    QStringList fileKeys{"file_path"};
    bool nextWhenEmpty = false; // file_url, else file_path
    bool content = true;
    bool created = false;
    QColor imageColor = kFileBlue;
};

BinTab notes(const NoteStyle &style)
{
    BinTab t = tab("notes", "Notes", kNote, "list_notes", "restore_note", "note_id", kNoteWords, "Restore Note", 480);
    t.name = rule(style.nameKeys, "Untitled Note");
    t.titleIcon = kNote;
    BinFile file = fileLine(style.fileKeys, "Attachment:", "View Image", style.imageColor, {});
    file.nextWhenEmpty = style.nextWhenEmpty;
    file.typeKey = QStringLiteral("file_type");
    file.pdfButton = QStringLiteral("View PDF");
    file.title = [name = t.name](const QJsonObject &r) { return V::shownText(name, r); };
    BinPicture preview = topPicture(style.fileKeys, 120, BinPicture::Stand::NoteFile);
    preview.nextWhenEmpty = style.nextWhenEmpty;
    preview.topWithoutFile = false;
    preview.when = [keys = style.fileKeys, next = style.nextWhenEmpty](const QJsonObject &r) { return isPicture(r, keys, next); };
    preview.pdf = [file](const QJsonObject &r) { return V::isPdf(file, r); };
    t.picture = preview;
    if (style.content)
        t.body << row("Content:", textIfAny({"content"}));
    if (style.created)
        t.body << row("Created:", V::text(rule({"created_at"}, ""), true));
    t.body << BinEntry::attachment(file);
    return t;
}

// An expense: the type as the title, the payee named; its bill as a
// full-width "View Bill Image" button, or a "Bill Image:" line.
struct ExpenseStyle
{
    QStringList billKeys{"bill_image", "bill_image_url"};
    bool line = false;
    QColor color = kFileBlue;
};

BinTab expenses(const ExpenseStyle &style)
{
    BinTab t = tab("expenses", "Expenses", kWallet, "list_expenses", "restore_expense", "expense_id", kExpenseWords,
                   "Restore Expense", 480);
    empty(t, "No Deleted Expenses", "Deleted expense records will appear here.");
    t.withTable = true;
    t.name = rule({"payee_name"}, "Unknown Payee");
    const BinText type = rule({"expense_type"}, "Unknown Expense");
    t.titleOf = [type](const QJsonObject &r) { return V::shownText(type, r); };
    t.lines = {sub(kPerson, said(rule({"payee_name"}, "Unknown Payee"))),
               sub(kCalendar, prefixed("Payment Date: ", [](const QJsonObject &r) { return day(r, "payment_date"); }))};
    t.body = {row("Payee Name:", V::text(rule({"payee_name"}, "Unknown Payee"))), row("Payment Date:", dayOf({"payment_date"})),
              row("Total Amount:", moneyOf({"total_amount"})), row("Expense Type:", V::text(type)),
              row("Table:", V::text(rule({"table"}, "")))};
    const BinTextOf typeOf = [type](const QJsonObject &r) { return V::shownText(type, r); };
    t.body << BinEntry::attachment(style.line ? fileLine(style.billKeys, "Bill Image:", "View Image", style.color, typeOf)
                                              : fileButton(style.billKeys, "View Bill Image", kReceiptLong, style.color,
                                                           prefixed("Bill - ", typeOf)));
    return t;
}

// A receipt: the payer named, the receipt's day under the name.
BinTab receipts(const char *nameKey, const char *fallback, const char *restore, QList<BinEntry> rows)
{
    BinTab t = tab("receipts", "Receipts", kReceiptLong, "list_receipts", restore, "receipt_id", kReceiptWords,
                   "Restore Receipt", 520);
    t.name = rule({nameKey}, fallback);
    t.lines = {sub(kCalendar, prefixed("Receipt Date: ", [](const QJsonObject &r) { return day(r, "receipt_date"); }))};
    t.body = std::move(rows);
    return t;
}

// The gym's and the library's short employee card: seven rows.
BinTab shortEmployees(const QStringList &phone, const QStringList &email)
{
    BinTab t = tab("employees", "Employees", kBadge, "list_employees", "restore_employee", "employee_id", kEmployeeWords,
                   "Restore Employee", 600);
    empty(t, "No Deleted Employees", "Deleted employee records will appear here.");
    t.name = rule({"employee_name"}, "Unknown");
    t.lines = {under(said(rule({"position"}, "Staff")))};
    t.body = {row("Employee Name:", V::text(t.name)),
              row("Employee ID:", binText({"employee_id"})),
              row("Position:", V::text(rule({"position"}, "Staff"))),
              row("Phone:", V::text(rule(phone, "N/A", QStringLiteral("N/A")))),
              row("Email:", V::text(rule(email, "N/A", QStringLiteral("N/A")))),
              row("Father Name:", binText({"father_name"})),
              row("Work Type:", binText({"work_type"}))};
    return t;
}

// A divider, the heading and the text of `key`, only when it has text.
QList<BinEntry> notesOf(const char *key)
{
    const BinTest any = [key](const QJsonObject &r) { return !raw(r, key).trimmed().isEmpty(); };
    return {BinEntry::divider().onlyIf(any), binSection("Notes").onlyIf(any), BinEntry::paragraph(textIfAny({key}))};
}

// An invoice of the gym or the institute: titled by its number ("Invoice"
// without one), confirmed as the number with its customer, or the customer.
void namedByNumber(BinTab &t)
{
    t.name = rule({"customer_name"}, "Unknown Customer");
    t.titleOf = [](const QJsonObject &r) {
        const QString number = raw(r, "invoice_number");
        return number.isEmpty() ? QStringLiteral("Invoice") : number;
    };
    t.confirmName = [name = t.name](const QJsonObject &r) {
        const QString number = raw(r, "invoice_number");
        const QString customer = V::shownText(name, r);
        return number.isEmpty() ? customer : number + QStringLiteral(" (") + customer + QLatin1Char(')');
    };
}

// "Tax (18%)", "GST (12.50%)": a rate with no decimals when whole, else two.
QString rate(double percent)
{
    return percent == std::floor(percent) ? QString::number(qint64(percent)) : QString::number(percent, 'f', 2);
}

// --- the gym

BinSetup gym()
{
    BinSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymUserDeletedDataScreen");
    s.path = QStringLiteral("/institute/gym_user_deleted_data");
    s.firstTab = QStringLiteral("receipts");
    s.rootPrefixes = {QStringLiteral("receipts/"), QStringLiteral("expensereceipt/")};

    BinTab members = tab("members", "Members", kPeople, "list_members", "restore_member", "member_id",
                         {"member", "Member restored successfully!", "Error restoring member: "}, "Restore Member", 620);
    empty(members, "No Deleted Members", "Deleted gym member records will appear here.");
    members.name = rule({"member_name"}, "Unknown Member");
    members.picture = bandPicture({"member_image"}, kPerson);
    members.picture->folder = QStringLiteral("gymmember_image/");
    members.lines = {under([](const QJsonObject &r) {
        const QString father = raw(r, "father_name");
        return father.isEmpty() ? QString() : QStringLiteral("Father: ") + father;
    })};
    members.body = {row("Member Name:", V::text(members.name)), row("Father Name:", textOrNA({"father_name"})),
                    row("Email:", binText({"email"})), row("Phone:", binText({"phone"})),
                    row("Emergency Contact:", binText({"emergency_contact"})), row("Gender:", binText({"gender"})),
                    row("Date of Birth:", binText({"date_of_birth"})), row("Trainer:", textOrNA({"trainer_name"})),
                    row("Workout Time:", textOrNA({"workout_time"})), row("Joining Date:", binText({"joining_date"})),
                    row("Membership Type:", binText({"membership_type"})), row("Membership Fee:", moneyOf({"membership_fee"})),
                    row("Address:", textIfAny({"address_line1"})), row("City:", textIfAny({"city"})),
                    row("Pincode:", textIfAny({"pincode"})), row("Health Notes:", textIfAny({"health_notes"}))};

    BinTab receipt = receipts("member_name", "Unknown Member", "restore_receipt",
                              {row("Member Name:", V::text(rule({"member_name"}, "Unknown Member"))), row("Email:", binText({"email"})),
                               row("Contact:", binText({"contact"})), row("Membership Type:", binText({"membership_type"})),
                               row("Payment Method:", binText({"payment_method"})), row("Total Amount:", moneyOf({"total_amount"})),
                               row("Amount Paid:", moneyOf({"amount_paid"})), row("Remaining Balance:", moneyOf({"remaining_balance"})),
                               row("Received By:", binText({"received_by"})), row("Trainer:", binText({"trainer"}))});
    empty(receipt, "No Deleted Receipts", "Deleted gym receipt records will appear here.");
    receipt.body << BinEntry::attachment(fileButton({"receipt_image", "bill_image", "image"}, "View Receipt Image", kReceipt, kFileBlue,
                                                    said(rule({"member_name"}, "Unknown Member"), "Receipt - ")));

    BinTab invoices = tab("invoices", "Invoice", kInvoice, "list_invoices", "restore_invoice", "invoice_id", kInvoiceWords,
                          "Restore Invoice", 560);
    empty(invoices, "No Deleted Invoices", "Deleted invoices will appear here.");
    namedByNumber(invoices);
    invoices.lines = {sub(kPersonOutline, said(rule({"customer_name"}, "Unknown Customer")))};
    BinEntry gst = BinEntry::row({}, [](const QJsonObject &r) -> std::optional<BinShown> {
        if (num(r, "tax_percent") <= 0)
            return std::nullopt;
        return BinShown{V::amount(r.value(QStringLiteral("tax_amount")))};
    });
    gst.labelOf = [](const QJsonObject &r) { return QStringLiteral("GST (") + rate(num(r, "tax_percent")) + QStringLiteral("%):"); };
    invoices.body = {
        row("Invoice No:", V::text(rule({"invoice_number"}, "N/A", QStringLiteral("N/A")))),
        row("Customer:", V::text(rule({"customer_name"}, "Unknown Customer"))),
        row("Phone:", textOrNA({"customer_phone"})),
        row("Email:", textOrNA({"customer_email"})),
        row("Invoice Date:", dayOf({"invoice_date"})),
        row("Due Date:", [](const QJsonObject &r) -> std::optional<BinShown> {
            if (raw(r, "due_date").isEmpty())
                return std::nullopt;
            return BinShown{day(r, "due_date")};
        }),
        row("Payment Mode:", textOrNA({"payment_mode"})),
        row("Payment Status:", [](const QJsonObject &r) -> std::optional<BinShown> {
            const QString status = raw(r, "payment_status");
            return BinShown{V::statusLabel(status), V::statusColor(status), true};
        }),
        row("Subtotal:", moneyOf({"subtotal"})),
        row("Discount:", [](const QJsonObject &r) -> std::optional<BinShown> {
            const double discount = num(r, "discount_amount");
            if (discount <= 0)
                return std::nullopt;
            return BinShown{QStringLiteral("- ") + money(discount)};
        }),
        gst,
        row("Total Amount:", moneyOf({"total_amount"}, true)),
        row("Amount Paid:", moneyOf({"amount_paid"})),
        row("Balance Due:", [](const QJsonObject &r) -> std::optional<BinShown> {
            const double balance = num(r, "balance_due");
            return BinShown{money(qMax(0.0, balance)), balance > 0.001 ? kAmber : kGreen, true};
        })};

    BinTab items = tab("inventory", "Inventory", kInventory, "list_inventory", "restore_inventory", "inventory_id",
                       {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item",
                       520);
    empty(items, "No Deleted Inventory Items", "Deleted gym inventory items will appear here.");
    items.name = rule({"product_name"}, "Unnamed Item");
    items.picture = carriedPicture(QStringLiteral("product_image"), kInventory, 50);
    items.picture->circle = false;
    items.body = {row("Product Name:", V::text(items.name)), row("Category:", binText({"product_category"})),
                  row("Quantity:", V::text(rule({"quantity"}, "0"))), row("Price:", moneyOf({"price"})),
                  row("Supplier:", binText({"supplier"})), row("Description:", textIfAny({"description"}))};

    BinTab sales = tab("sales", "Sales", kSale, "list_sales", "restore_sale", "sale_id",
                       {"sale", "Sale restored successfully!", "Error restoring sale: "}, "Restore Sale", 520);
    empty(sales, "No Deleted Sales", "Deleted gym sales records will appear here.");
    sales.name = rule({"customer_name"}, "Unknown Customer");
    sales.lines = {sub(kCalendar, prefixed("Sale Date: ", [](const QJsonObject &r) { return day(r, "sale_date"); }))};
    sales.body = {row("Customer Name:", V::text(sales.name)), row("Customer Phone:", binText({"customer_phone"})),
                  row("Sale Date:", dayOf({"sale_date"})), row("Grand Total:", moneyOf({"grand_total"})),
                  row("Payment Method:", binText({"payment_method"})), row("Notes:", textIfAny({"notes"}))};

    BinTab notesTab = notes({});
    empty(notesTab, "No Deleted Notes", "Deleted gym notes will appear here.");

    BinTab employees = shortEmployees({"employee_phone", "phone"}, {"employee_email", "email"});
    employees.picture = bandPicture({"employee_image_path", "employee_image_url"}, kPerson);

    s.tabs = {members, receipt, invoices, items, sales, notesTab, employees, expenses({})};
    return s;
}

// --- the library

BinSetup library()
{
    BinSetup s;
    s.kind = BusinessKind::Library;
    s.screenName = QStringLiteral("LibraryUserDeletedDataScreen");
    s.path = QStringLiteral("/institute/library_user_deleted_data");
    s.firstTab = QStringLiteral("members");
    s.tabWidth = 104;
    s.narrowTabWidth = 92;

    BinTab members = tab("members", "Members", kPeopleOutline, "list_members", "restore_member", "member_id",
                         {"member", "Member restored successfully!", "Error restoring member: "}, "Restore Member", 480);
    empty(members, "No Deleted Members", "Deleted library member records will appear here.");
    members.name = rule({"member_name"}, "Unknown Member");
    // The photo comes in the record; a stored name is the stand-in's own photo.
    members.picture = bandPicture({"member_image"}, kPerson);
    members.picture->base64 = true;
    members.picture->folder = QStringLiteral("library_member_image/");
    members.lines = {sub(kCalendar, prefixed("Joining: ", [](const QJsonObject &r) { return day(r, "joining_date"); }))};
    members.body = {row("Member Name:", V::text(members.name)), row("Phone:", binText({"phone"})), row("Email:", binText({"email"})),
                    row("Father Name:", binText({"father_name"})), row("Table Number:", binText({"table_number"})),
                    row("Membership Type:", binText({"membership_type"})), row("Membership Fee:", moneyOf({"membership_fee"}))};
    members.restoreIdentity = {QStringLiteral("user_id")};

    BinTab receipt = receipts("member_name", "Unknown Member", "restore_receipt",
                              {row("Member Name:", V::text(rule({"member_name"}, "Unknown Member"))), row("Email:", binText({"email"})),
                               row("Phone:", binText({"phone"})), row("Table Number:", binText({"table_number"})),
                               row("Membership Type:", binText({"membership_type"})), row("Payment Method:", binText({"payment_method"})),
                               row("Total Amount:", moneyOf({"total_amount"})), row("Amount Paid:", moneyOf({"amount_paid"})),
                               row("Remaining Balance:", moneyOf({"remaining_balance"})), row("Received By:", binText({"received_by"})),
                               row("Purpose:", binText({"purpose"}))});
    empty(receipt, "No Deleted Receipts", "Deleted library receipt records will appear here.");

    BinTab books = tab("books", "Books", kBook, "list_books", "restore_book", "book_id",
                       {"book", "Book restored successfully!", "Error restoring book: "}, "Restore Book", 520);
    empty(books, "No Deleted Books", "Deleted book inventory records will appear here.");
    books.name = rule({"title"}, "Unknown Book");
    books.picture = topPicture({"cover_image_path"}, 130, BinPicture::Stand::NoImage);
    books.picture->folder = QStringLiteral("book_covers/");
    books.body = {row("Title:", V::text(books.name)), row("Author:", binText({"author"})), row("ISBN:", binText({"isbn"})),
                  row("Category:", binText({"category"})), row("Quantity:", V::text(rule({"quantity"}, "0"))),
                  row("Shelf Location:", binText({"shelf_location"})), row("Description:", textIfAny({"description"}))};

    BinTab items = tab("inventory", "Inventory", kInventory, "list_inventory", "restore_inventory", "inventory_id",
                       {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item",
                       520);
    empty(items, "No Deleted Inventory Items", "Deleted library inventory items will appear here.");
    items.name = rule({"item_name"}, "Unnamed Item");
    items.picture = topPicture({"image_path"}, 130, BinPicture::Stand::NoImage);
    items.body = {row("Item Name:", V::text(items.name)), row("Category:", binText({"category"})),
                  row("Quantity:", shown([](const QJsonObject &r) {
                      return V::shownText(rule({"quantity"}, "0"), r) + QLatin1Char(' ') + raw(r, "unit");
                  })),
                  row("Location:", binText({"location"})), row("Condition:", binText({"item_condition"})),
                  row("Description:", textIfAny({"description"}))};

    NoteStyle noteStyle;
    noteStyle.fileKeys = {"file_url", "file_path"};
    noteStyle.nextWhenEmpty = true;
    BinTab notesTab = notes(noteStyle);
    empty(notesTab, "No Deleted Notes", "Deleted library notes will appear here.");

    BinTab employees = shortEmployees({"phone"}, {"email"});
    employees.cardHeight = 560;
    employees.picture = topPicture({"employee_image_path"}, 150, BinPicture::Stand::NoPhoto);

    ExpenseStyle expenseStyle;
    expenseStyle.billKeys = {"bill_image"};
    expenseStyle.line = true;
    BinTab expense = expenses(expenseStyle);

    BinTab salaries = tab("salaries", "Deleted Salary", kPayments, "list_salaries", "restore_salary", "salary_id",
                          {"salary record of", "Salary record restored successfully!", "Error restoring salary record: "},
                          "Restore Salary", 600);
    salaries.keyWord = QStringLiteral("salary");
    empty(salaries, "No Deleted Salary Records", "Deleted salary records will appear here.");
    salaries.name = rule({"employee_name"}, "Unknown Employee", QStringLiteral("Unknown Employee"), true);
    const auto period = [](const QJsonObject &r) { return day(r, "period_start") + QStringLiteral(" to ") + day(r, "period_end"); };
    salaries.confirmName = [period](const QJsonObject &r) {
        return V::shownText(rule({"employee_name"}, "Unknown Employee", QStringLiteral("Unknown Employee"), true), r) +
               QStringLiteral(" (") + period(r) + QLatin1Char(')');
    };
    salaries.lines = {sub(kBadge, said(rule({"employee_position"}, "Employee", QStringLiteral("Employee"), true))),
                      sub(kDateRange, prefixed("Period: ", period))};
    salaries.body = {row("Employee:", V::text(salaries.name)), row("Employee Code:", trimmedOr({"employee_code"})),
                     row("Position:", trimmedOr({"employee_position"})), row("Period:", shown(period)),
                     row("Salary Type:", trimmedOr({"salary_type"})), row("Basic Pay:", moneyOf({"basic_pay"})),
                     row("Overtime Pay:", moneyOf({"overtime_pay"})), row("Bonus:", moneyOf({"bonus"})),
                     row("Deductions:", moneyOf({"deductions"})), row("Net Salary:", moneyOf({"net_salary"}, true, kGreen))};

    BinTab invoices = tab("invoices", "Deleted Invoice", kInvoice, "list_invoices", "restore_invoice", "invoice_id", kInvoiceWords,
                          "Restore Invoice", 600);
    empty(invoices, "No Deleted Invoices", "Deleted invoices will appear here.");
    const auto invoiceTitle = [](const QJsonObject &r) {
        const QString number = raw(r, "invoice_number").trimmed();
        return number.isEmpty() ? QStringLiteral("Invoice #") + QString::number(V::idOf(r).value_or(0)) : number;
    };
    invoices.name = rule({"customer_name"}, "Unknown Customer", QStringLiteral("Unknown Customer"), true);
    invoices.titleOf = invoiceTitle;
    invoices.confirmName = invoiceTitle;
    invoices.lines = {sub(kPerson, said(rule({"customer_name"}, "Unknown Customer", QStringLiteral("Unknown Customer"), true))),
                      sub(kCalendar, prefixed("Invoice Date: ", [](const QJsonObject &r) { return day(r, "invoice_date"); }))};
    invoices.body = {row("Invoice No:", shown(invoiceTitle)), row("Customer:", V::text(invoices.name)),
                     row("Phone:", trimmedOr({"customer_phone"})), row("Invoice Date:", dayOf({"invoice_date"})),
                     row("Due Date:", dayOf({"due_date"})), row("Total Amount:", moneyOf({"total_amount"}, true)),
                     row("Amount Paid:", moneyOf({"amount_paid"})),
                     row("Balance Due:", [](const QJsonObject &r) -> std::optional<BinShown> {
                         return BinShown{V::amount(r.value(QStringLiteral("balance_due"))), num(r, "balance_due") > 0 ? kBinRed : kGreen,
                                         true};
                     }),
                     row("Payment Status:", trimmedOr({"payment_status"})), row("Payment Mode:", trimmedOr({"payment_mode"}))};

    BinTab sales = tab("sales", "Deleted Sales", kSale, "list_sales", "restore_sale", "sale_id",
                       {"sale of", "Sale restored successfully!", "Error restoring sale: "}, "Restore Sale", 640);
    sales.keyWord = QStringLiteral("sale");
    empty(sales, "No Deleted Sales", "Deleted sales will appear here.");
    sales.name = rule({"customer_name"}, "Walk-in Customer", QStringLiteral("Walk-in Customer"), true);
    sales.confirmName = [name = sales.name](const QJsonObject &r) {
        return V::shownText(name, r) + QStringLiteral(" (") + day(r, "sale_date") + QLatin1Char(')');
    };
    const auto itemCount = [](const QJsonObject &r) { return qMax<qint64>(0, whole(r, "item_count")); };
    sales.lines = {sub(kBag,
                       [itemCount](const QJsonObject &r) {
                           const qint64 n = itemCount(r);
                           return QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
                       }),
                   sub(kCalendar, prefixed("Sale Date: ", [](const QJsonObject &r) { return day(r, "sale_date"); }))};
    sales.body = {row("Customer:", V::text(sales.name)), row("Phone:", trimmedOr({"customer_phone"})),
                  row("Sale Date:", dayOf({"sale_date"})),
                  row("Items:", shown([itemCount](const QJsonObject &r) {
                      const QString summary = raw(r, "items_summary").trimmed();
                      return QString::number(itemCount(r)) + (summary.isEmpty() ? QString() : QStringLiteral(" (") + summary + QLatin1Char(')'));
                  })),
                  row("Subtotal:", moneyOf({"subtotal"})), row("Discount:", moneyOf({"discount"})),
                  row("Tax:", shown([](const QJsonObject &r) {
                      return V::amount(r.value(QStringLiteral("tax_amount"))) + QStringLiteral(" (") + rate(num(r, "tax_percentage")) +
                             QStringLiteral("%)");
                  })),
                  row("Grand Total:", moneyOf({"grand_total"}, true, kGreen)), row("Payment Method:", trimmedOr({"payment_method"})),
                  row("Notes:", V::text(rule({"notes"}, "", std::nullopt, true), true))};

    // The library's own lists and restores name the account by id alone;
    // its salaries, invoices and sales send the action before the identity.
    for (BinTab *t : {&receipt, &books, &items, &notesTab, &employees})
        t->listIdentity = t->restoreIdentity = {QStringLiteral("user_id")};
    for (BinTab *t : {&salaries, &invoices, &sales})
        t->actionFirst = true;
    s.tabs = {members, receipt, books, items, notesTab, employees, expense, salaries, invoices, sales};
    return s;
}

// --- the hotel

QString roomNumber(const QJsonObject &r)
{
    return V::shownText(rule({"room_number"}), r);
}

// A sale's day as "5/3/2024 9:07" (a zoned time in UTC); "N/A" when it does not read.
QString saleDay(const QJsonObject &r)
{
    const QString text = has(r, "created_at") ? raw(r, "created_at") : has(r, "sale_date") ? raw(r, "sale_date") : QString();
    QDateTime when;
    const QString t = text.trimmed();
    if (t.size() == 10)
        when = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    else if (!t.isEmpty())
        when = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!when.isValid())
        return QStringLiteral("N/A");
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toUTC();
    return when.toString(QStringLiteral("d/M/yyyy H:mm"));
}

BinSetup hotel()
{
    BinSetup s;
    s.kind = BusinessKind::Hotel;
    s.screenName = QStringLiteral("UserDeletedDataScreen");
    s.path = QStringLiteral("/institute/user_deleted_data");
    s.firstTab = QStringLiteral("guests");
    s.bandStart = QColor(0x6A, 0x11, 0xCB);
    s.bandEnd = QColor(0x25, 0x75, 0xFC);
    s.afterRestore = BinSetup::AfterRestore::Reload;

    BinTab guests = tab("guests", "Guests", kPeopleOutline, "list", "restore", "guest_id",
                        {"guest", "Guest restored successfully!", "Error restoring guest: "}, "Restore Record", 480);
    guests.keyWord = QStringLiteral("guest");
    guests.emptyIcon = kSweep;
    empty(guests, "No Deleted Guests", "Deleted guest records will appear here.");
    guests.name = rule({"name"}, "Guest");
    guests.titleOf = said(rule({"name"}, "Unknown Guest"));
    guests.confirmLead = QStringLiteral("Are you sure you want to restore the guest record for ");
    guests.confirmQuoted = false;
    guests.lines = {sub(kCalendar, [](const QJsonObject &r) {
        const QString time = has(r, "checkin_time") ? raw(r, "checkin_time") : QString();
        return QStringLiteral("Check-in: ") + day(r, "checkin_date") + QStringLiteral(" at ") + Formats::timeWithAmPm(time);
    })};
    BinBoxes members;
    members.key = QStringLiteral("members");
    members.heading = QStringLiteral("Accompanying Members");
    members.icon = kPeople;
    members.rows = {{QStringLiteral("Name:"), rule({"name"})}, {QStringLiteral("Age:"), rule({"age"})},
                    {QStringLiteral("Gender:"), rule({"gender"})}};
    BinBoxes documents;
    documents.key = QStringLiteral("documents");
    documents.heading = QStringLiteral("ID Proof Documents");
    documents.icon = kInvoice;
    documents.look = BinBoxes::Look::Named;
    documents.name = rule({"document_name"}, "Document");
    guests.body = {row("Contact:", binText({"contact_number"})), row("Email:", binText({"email"})), row("Address:", binText({"address"})),
                   BinEntry::chips(QStringLiteral("Rooms:"),
                                   {"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"}),
                   row("ID Proof:", binText({"id_proof_type"})), BinEntry::deletion(), BinEntry::list(members),
                   BinEntry::list(documents)};

    BinTab bills = tab("bills", "Bills", kReceiptLong, "list_bills", "restore_bill", "receipt_id",
                       {"bill", "Bill restored successfully!", "Error restoring bill: "}, "Restore Bill", 520);
    empty(bills, "No Deleted Bills", "Deleted hotel bill records will appear here.");
    bills.name = rule({"guest_name"}, "Unknown Guest");
    bills.confirmLead = QStringLiteral("Are you sure you want to restore the hotel bill for ");
    bills.lines = {sub(kCalendar, prefixed("Receipt Date: ", [](const QJsonObject &r) { return day(r, "receipt_date"); }))};
    bills.body = {row("Contact:", binText({"contact"})), row("Email:", binText({"email"})), row("Room Number:", binText({"room_number"})),
                  row("Check-in Date:", dayOf({"checkin_date"})), row("Receptionist:", binText({"receptionist"})),
                  row("Total Amount:", moneyOf({"total_amount"})), row("Amount Paid:", moneyOf({"amount_paid"})),
                  row("Remaining Balance:", moneyOf({"remaining_balance"})), row("Received By:", binText({"received_by"})),
                  row("Food Included:", V::text(rule({"food_included"}, "No")))};

    ExpenseStyle expenseStyle;
    expenseStyle.billKeys = {"bill_image"};
    expenseStyle.line = true;
    expenseStyle.color = kHotelBlue;
    BinTab expense = expenses(expenseStyle);

    BinTab rooms = tab("rooms", "Rooms", kRoom, "list_rooms", "restore_room", "room_id",
                       {"room", "Room restored successfully!", "Error restoring room: "}, "Restore Room", 460);
    empty(rooms, "No Deleted Rooms", "Deleted room records will appear here.");
    rooms.name = rule({"room_number"});
    rooms.titleOf = [](const QJsonObject &r) { return QStringLiteral("Room ") + roomNumber(r); };
    rooms.confirmLead = QStringLiteral("Are you sure you want to restore Room ");
    rooms.confirmQuoted = false;
    rooms.confirmTail = QStringLiteral("? This will make the room active again.");
    rooms.lines = {sub(kLayers, [](const QJsonObject &r) { return QStringLiteral("Floor: ") + V::shownText(rule({"floor"}), r); })};
    rooms.body = {row("Room Number:", binText({"room_number"})), row("Floor:", binText({"floor"})), row("Room Type:", binText({"room_type"})),
                  row("Beds:", binText({"beds"})), row("Price Per Night:", moneyOf({"price_per_night"})), row("Status:", binText({"status"})),
                  row("Description:", textIfAny({"description"}))};

    BinTab items = tab("inventory", "Inventory", kInventory, "list_inventory", "restore_inventory", "inventory_id",
                       {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item",
                       520);
    empty(items, "No Deleted Inventory Items", "Deleted inventory items will appear here.");
    items.name = rule({"item_name"}, "Unnamed Item");
    items.confirmTail = QStringLiteral("? This will make the item active again.");
    // The record holds the picture's whole address; the stand-in keeps its stored path.
    items.picture = topPicture({"item_image", "image_path"}, 130, BinPicture::Stand::NoImage);
    items.body = {row("Category:", binText({"category"})),
                  row("Quantity:", shown([](const QJsonObject &r) {
                      return V::shownText(rule({"quantity"}, "0"), r) + QLatin1Char(' ') + raw(r, "unit");
                  })),
                  row("Location:", binText({"location"})), row("Description:", textIfAny({"description"}))};

    BinTab staff = tab("staff", "Staff", kBadge, "list_staff", "restore_staff", "staff_id",
                       {"staff member", "Staff member restored successfully!", "Error restoring staff: "}, "Restore Staff", 560);
    staff.keyWord = QStringLiteral("staff");
    empty(staff, "No Deleted Staff", "Deleted staff records will appear here.");
    staff.name = rule({"name"}, "Unknown");
    staff.picture = topPicture({"image_path"}, 150, BinPicture::Stand::NoPhoto);
    staff.lines = {under(said(rule({"position"}, "Staff")))};
    staff.body = {row("Phone:", textIfAny({"phone"})), row("Email:", textIfAny({"email"})), row("Salary:", moneyOf({"salary"})),
                  row("Join Date:", [](const QJsonObject &r) -> std::optional<BinShown> {
                      if (raw(r, "join_date").trimmed().isEmpty())
                          return std::nullopt;
                      return BinShown{day(r, "join_date")};
                  }),
                  row("Address:", textIfAny({"address"})), row("Emergency Contact:", textIfAny({"emergency_contact"})),
                  row("Father's Name:", textIfAny({"fathers_name"}))};
    BinFile proof = fileLine({"id_proof_path"}, "ID Proof:", "View ID Proof", kHotelBlue,
                             said(rule({"name"}, "Unknown"), "ID Proof - "));
    staff.body << BinEntry::attachment(proof);

    BinTab sales = tab("sales", "Sales", kSale, "list_sales", "restore_sale", "sale_id",
                       {"sale record", "Sale record restored successfully!", "Error restoring sale: "}, "Restore Sale", 620);
    sales.keyWord = QStringLiteral("sale");
    empty(sales, "No Deleted Sales", "Deleted sales records will appear here.");
    sales.name = rule({"customer_name"}, "Unknown Customer");
    sales.confirmLead = QStringLiteral("Are you sure you want to restore the sale record for ");
    sales.confirmTail = QStringLiteral("? This will make the sale and all its items active again.");
    sales.lines = {sub(kCalendar, [](const QJsonObject &r) { return QStringLiteral("Sale Date: ") + saleDay(r); }),
                   sub(kCart, [](const QJsonObject &r) { return V::shownText(rule({"item_count"}, "0"), r) + QStringLiteral(" item(s)"); })};
    BinBoxes sold;
    sold.key = QStringLiteral("items");
    sold.heading = QStringLiteral("Items Sold");
    sold.look = BinBoxes::Look::Sold;
    sold.name = rule({"product_name"});
    sold.quantityKey = QStringLiteral("quantity");
    sold.unitKey = QStringLiteral("unit_price");
    sold.totalKey = QStringLiteral("total_price");
    sales.body = {row("Customer Phone:", binText({"customer_phone"})), row("Customer Email:", binText({"customer_email"})),
                  row("Payment Method:", binText({"payment_method"})), row("Subtotal:", moneyOf({"subtotal"})),
                  row("Tax:", moneyOf({"tax"})), row("Discount:", moneyOf({"discount"})),
                  row("Total Amount:", moneyOf({"total_amount"}, true)), row("Notes:", textIfAny({"notes"})), BinEntry::list(sold)};

    NoteStyle noteStyle;
    noteStyle.fileKeys = {"file_url", "file_path"};
    noteStyle.nextWhenEmpty = true;
    noteStyle.created = true;
    noteStyle.imageColor = kHotelBlue;
    BinTab notesTab = notes(noteStyle);
    notesTab.confirmTail = QStringLiteral("? This will make the note active again.");
    empty(notesTab, "No Deleted Notes", "Deleted hotel notes will appear here.");

    // The hotel's lists and restores name the account by its e-mail, its
    // bills and notes by id, and its expenses by both.
    for (BinTab *t : {&guests, &rooms, &items, &staff, &sales})
        t->listIdentity = t->restoreIdentity = {QStringLiteral("user_email")};
    for (BinTab *t : {&bills, &notesTab})
        t->listIdentity = t->restoreIdentity = {QStringLiteral("user_id")};
    s.tabs = {guests, bills, expense, rooms, items, staff, sales, notesTab};
    return s;
}

// --- the institute

// "01 Mar – 31 Mar 2025"; the texts as they are when either is no date; "" when either is missing.
QString periodText(const QJsonObject &r)
{
    const QString start = raw(r, "period_start"), end = raw(r, "period_end");
    if (start.isEmpty() || end.isEmpty())
        return {};
    const QDate from = QDate::fromString(start.left(10), Qt::ISODate), to = QDate::fromString(end.left(10), Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return start + QStringLiteral(" – ") + end;
    const QLocale english(QLocale::English);
    return english.toString(from, QStringLiteral("dd MMM")) + QStringLiteral(" – ") + english.toString(to, QStringLiteral("dd MMM yyyy"));
}

// A count or hours: "N/A" for none, the text when it is no number, else its shortest form.
QString binCountText(const QJsonObject &r, const char *key)
{
    const QString t = raw(r, key).trimmed();
    if (t.isEmpty())
        return QStringLiteral("N/A");
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return t;
    return d == std::floor(d) && std::abs(d) < 9e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

// A time of day as 09:30; "N/A" for none; text without a colon as it is.
QString clockText(const QJsonObject &r, const char *key)
{
    const QString t = raw(r, key);
    if (t.trimmed().isEmpty())
        return QStringLiteral("N/A");
    if (!t.contains(QLatin1Char(':')))
        return t;
    return t.section(QLatin1Char(':'), 0, 0).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + t.section(QLatin1Char(':'), 1, 1);
}

BinSetup institute()
{
    BinSetup s;
    s.kind = BusinessKind::Institute;
    s.screenName = QStringLiteral("InstituteUserDeletedDataScreen");
    s.path = QStringLiteral("/institute/institute_user_deleted_data");
    s.firstTab = QStringLiteral("receipts");
    s.bandStart = QColor(0x02, 0x2F, 0x40);
    s.bandEnd = QColor(0x38, 0xAE, 0xCC);

    BinTab receipt = receipts(
        "student_name", "Unknown Student", "restore_receipt",
        {row("Student Name:", V::text(rule({"student_name"}, "Unknown Student"))), row("Father Name:", binText({"parent_name"})),
         row("Email:", binText({"email"})), row("Contact:", binText({"contact"})), row("Course:", binText({"course_name"})),
         row("Payment Method:", binText({"payment_method"})), row("Total Amount:", moneyOf({"total_amount"})),
         row("Amount Paid:", moneyOf({"amount_paid"})), row("Remaining Balance:", moneyOf({"remaining_balance"})),
         row("Collected By:", binText({"collected_by"}))});
    empty(receipt, "No Deleted Receipts", "Deleted institute receipt records will appear here.");
    receipt.body << BinEntry::attachment(fileButton({"receipt_image", "bill_image", "image"}, "View Receipt Image", kReceipt,
                                                    kInstituteAccent, said(rule({"student_name"}, "Unknown Student"), "Receipt - ")));

    BinTab students = tab("students", "Students", kSchool, "list_students", "restore_student", "student_id",
                          {"student", "Student restored successfully!", "Error restoring student: "}, "Restore Student", 620);
    empty(students, "No Deleted Students", "Deleted student records will appear here.");
    students.name = rule({"name"}, "Unknown Student");
    students.picture = bandPicture({"image_url", "image_path"}, kPerson);
    students.picture->nextWhenEmpty = true;
    students.picture->iconOf = [](const QJsonObject &r) {
        return raw(r, "gender").toLower() == QLatin1String("female") ? QString(QChar(kGirl)) : QString(QChar(kPerson));
    };
    students.lines = {under([](const QJsonObject &r) {
        const QString roll = raw(r, "roll_number");
        return roll.isEmpty() ? QStringLiteral("No Roll Number") : QStringLiteral("Roll: ") + roll;
    })};
    const auto studentText = [](const char *label, const char *key) { return row(label, binText({key})); };
    students.body = {row("Student Name:", V::text(students.name)), row("Roll Number:", textOrNA({"roll_number"})),
                     row("Father's Name:", textOrNA({"father_name"})),
                     row("Gender:", shown([](const QJsonObject &r) {
                         const QString gender = has(r, "gender") ? raw(r, "gender").toLower() : QStringLiteral("male");
                         return gender.isEmpty() ? QStringLiteral("N/A") : V::capitalised(gender);
                     })),
                     row("Date of Birth:", dayOf({"date_of_birth"})), studentText("Email:", "email"), studentText("Phone:", "phone"),
                     studentText("Home Phone:", "home_phone"), studentText("Address:", "address"), studentText("City:", "city"),
                     studentText("Pincode:", "pincode"), studentText("Teacher Name:", "teacher_name"),
                     studentText("Course Name:", "course_name"), studentText("Batch Time:", "batch_time"),
                     studentText("Batch Days:", "batch_days"), row("Joining Date:", dayOf({"joining_date"})),
                     studentText("Fee Duration:", "course_fee_duration"), row("Fee Amount:", moneyOf({"fee_amount"})),
                     studentText("Fee Status:", "course_fee_status"), row("Fee Notes:", textIfAny({"fee_notes"}))};

    BinTab tests = tab("tests", "Test Records", kAssignment, "list_test_records", "restore_test_record", "test_id",
                       {"test record", "Test record restored successfully!", "Error restoring test record: "}, "Restore Test Record",
                       520);
    tests.answerKey = QStringLiteral("test_records");
    tests.keyWord = QStringLiteral("test");
    empty(tests, "No Deleted Test Records", "Deleted test records will appear here.");
    tests.name = rule({"subject"}, "Unknown Subject");
    tests.picture = bandPicture({}, kAssignment, 48);
    tests.picture->circle = false;
    tests.lines = {under([](const QJsonObject &r) { return raw(r, "class_course"); })};
    tests.body = {row("Subject:", V::text(tests.name)), row("Class/Course:", textOrNA({"class_course"})),
                  row("Total Marks:", binText({"total_marks"})), row("Prepared By:", textOrNA({"prepared_by"})),
                  row("Checked By:", binText({"checked_by"})), row("Batch Time:", binText({"batch_time"})),
                  row("Created At:", dayOf({"created_at"})),
                  BinEntry::attachment(fileButton({"question_paper_path"}, "View Question Paper", kPdf, kInstituteAccent,
                                                  said(rule({"subject"}, "Unknown Subject"), "Question Paper - ")))};

    BinTab visitors = tab("visitors", "Visitors", kVisitor, "list_visitor_records", "restore_visitor_record", "visitor_id",
                          {"visitor record", "Visitor record restored successfully!", "Error restoring visitor record: "},
                          "Restore Visitor Record", 520);
    visitors.answerKey = QStringLiteral("visitor_records");
    visitors.keyWord = QStringLiteral("visitor");
    empty(visitors, "No Deleted Visitor Records", "Deleted visitor records will appear here.");
    visitors.name = rule({"student_name"}, "Unknown Visitor");
    visitors.lines = {sub(kCalendar, prefixed("Visit Date: ", [](const QJsonObject &r) { return day(r, "visit_date"); }))};
    visitors.body = {row("Student Name:", V::text(visitors.name)), row("Father Name:", textOrNA({"father_name"})),
                     row("Visit Date:", dayOf({"visit_date"})), row("Email:", binText({"email"})), row("Phone:", binText({"phone"})),
                     row("Alternate Phone:", binText({"alt_phone"})), row("Teacher Name:", binText({"teacher_name"})),
                     row("Course Name:", binText({"course_name"})), row("Address:", textIfAny({"address"}))};

    NoteStyle noteStyle;
    noteStyle.nameKeys = {"topic"};
    noteStyle.content = false;
    noteStyle.imageColor = kInstituteAccent;
    BinTab notesTab = notes(noteStyle);
    empty(notesTab, "No Deleted Notes", "Deleted institute notes will appear here.");

    BinTab employees = tab("employees", "Employees", kBadge, "list_employees", "restore_employee", "employee_id", kEmployeeWords,
                           "Restore Employee", 900);
    empty(employees, "No Deleted Employees", "Deleted employee records will appear here.");
    employees.name = rule({"employee_name"}, "Unknown");
    employees.picture = bandPicture({"employee_image_path", "employee_image_url"}, kPerson);
    employees.lines = {under(said(rule({"position"}, "Staff")))};
    const auto salaryType = [](const QJsonObject &r) { return has(r, "salary_type") ? raw(r, "salary_type").toLower() : QStringLiteral("monthly"); };
    employees.body = {
        binSection("Personal Information"), row("Employee Name:", V::text(employees.name)), row("Employee ID:", textOrNA({"employee_id"})),
        row("Father's Name:", textOrNA({"father_name"})), row("Date of Birth:", dayOf({"date_of_birth"})),
        row("Gender:", shown([](const QJsonObject &r) {
            const QString gender = raw(r, "gender");
            return gender.isEmpty() ? QStringLiteral("N/A") : V::capitalised(gender);
        })),
        BinEntry::space(), binSection("Contact & Address"),
        row("Phone:", V::text(rule({"employee_phone", "phone"}, "N/A", QStringLiteral("N/A")))),
        row("Email:", V::text(rule({"employee_email", "email"}, "N/A", QStringLiteral("N/A")))),
        row("Emergency Contact:", textOrNA({"emergency_contact"})), row("Address:", textOrNA({"employee_address"})),
        row("Area:", textOrNA({"employee_area"})), row("Landmark:", textOrNA({"employee_landmark"})),
        row("City:", textOrNA({"employee_city"})), row("Pincode:", textOrNA({"employee_pincode"})), BinEntry::space(),
        binSection("Work Information"), row("Position:", V::text(rule({"position"}, "Staff"))), row("Work Type:", textOrNA({"work_type"})),
        row("Joining Date:", dayOf({"joining_date"})), BinEntry::space(), binSection("Salary & Attendance"),
        row("Salary Type:", shown([salaryType](const QJsonObject &r) {
            const QString type = salaryType(r);
            return type == QLatin1String("daily") ? QStringLiteral("Daily") : type == QLatin1String("hourly") ? QStringLiteral("Hourly")
                                                                                                               : QStringLiteral("Monthly");
        })),
        row("Salary Amount:", shown([salaryType](const QJsonObject &r) {
            const QString type = salaryType(r);
            return V::amount(r.value(QStringLiteral("salary_amount"))) +
                   (type == QLatin1String("daily")    ? QStringLiteral(" / day")
                    : type == QLatin1String("hourly") ? QStringLiteral(" / hour")
                                                      : QStringLiteral(" / month"));
        })),
        row("Work Start Time:", shown([](const QJsonObject &r) { return clockText(r, "work_start_time"); })),
        row("Work End Time:", shown([](const QJsonObject &r) { return clockText(r, "work_end_time"); })),
        row("Working Days / Month:", shown([](const QJsonObject &r) { return binCountText(r, "working_days_per_month"); })),
        row("Days Off / Month:", shown([](const QJsonObject &r) { return binCountText(r, "days_off_per_month"); })),
        row("Weekly Off Days:", textOrNA({"weekly_off_days"})), row("Overtime Rate / Hour:", moneyOf({"overtime_rate_per_hour"})),
        row("Late Grace:", shown([](const QJsonObject &r) { return binCountText(r, "late_grace_minutes") + QStringLiteral(" min"); })),
        row("Half-day Min Hours:", shown([](const QJsonObject &r) { return binCountText(r, "half_day_min_hours"); })),
        row("Paid Leaves / Month:", shown([](const QJsonObject &r) { return binCountText(r, "paid_leaves_per_month"); })),
        BinEntry::attachment(fileButton({"id_proof_path"}, "View ID Proof", kBadge, kInstituteAccent,
                                        said(rule({"employee_name"}, "Unknown"), "ID Proof - ")))};

    BinTab salary = tab("salary", "Salaries", kPayments, "list_salary_records", "restore_salary_record", "salary_record_id",
                        {"salary record", "Salary record restored successfully!", "Error restoring salary record: "},
                        "Restore Salary Record", 760);
    salary.answerKey = QStringLiteral("salary_records");
    salary.keyWord = QStringLiteral("salary");
    empty(salary, "No Deleted Salary Records", "Deleted employee salary records from the last 30 days will appear here.",
          "They can be restored anytime before permanent deletion.");
    salary.name = rule({"employee_name"}, "Unknown Employee");
    salary.confirmName = [](const QJsonObject &r) {
        return V::shownText(rule({"employee_name"}, "Unknown Employee"), r) + QStringLiteral(" (") + periodText(r) + QLatin1Char(')');
    };
    salary.picture = bandPicture({"employee_image_path"}, kPerson, 50);
    salary.lines = {under([](const QJsonObject &r) {
                        const QString position = raw(r, "employee_position"), code = raw(r, "employee_code");
                        return !position.isEmpty() ? position : !code.isEmpty() ? QStringLiteral("Code: ") + code : QStringLiteral("Employee");
                    }),
                    sub(kDateRange, [](const QJsonObject &r) {
                        const qint64 days = truncated(r, "total_days");
                        return periodText(r) + QStringLiteral("  ·  ") + QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
                    }),
                    amountLine("Net salary: ", [](const QJsonObject &r) { return money(num(r, "net_salary")); })};
    const auto type = [](const QJsonObject &r) { return has(r, "salary_type") ? raw(r, "salary_type") : QStringLiteral("monthly"); };
    const auto positive = [](const char *key, QColor ink) {
        return [key, ink](const QJsonObject &r) -> std::optional<BinShown> {
            return BinShown{money(num(r, key)), num(r, key) > 0 ? ink : QColor()};
        };
    };
    const auto days = [](const char *label, const char *key) {
        return row(label, shown([key](const QJsonObject &r) { return QString::number(truncated(r, key)) + QStringLiteral(" days"); }));
    };
    const auto hours = [](const char *label, const char *key) {
        return row(label, shown([key](const QJsonObject &r) { return Formats::shortNumber(num(r, key)); }));
    };
    BinEntry rateRow = BinEntry::row({}, shown([type](const QJsonObject &r) {
        const QString t = type(r);
        return money(num(r, "salary_amount")) + QStringLiteral(" / ") +
               (t == QLatin1String("daily") ? QStringLiteral("day") : t == QLatin1String("hourly") ? QStringLiteral("hour") : QStringLiteral("month"));
    }));
    rateRow.labelOf = [type](const QJsonObject &r) {
        const QString t = type(r);
        return t == QLatin1String("daily") ? QStringLiteral("Daily wage") : t == QLatin1String("hourly") ? QStringLiteral("Hourly rate")
                                                                                                         : QStringLiteral("Monthly salary");
    };
    BinEntry payable = BinEntry::row({}, shown([type](const QJsonObject &r) {
        if (type(r) == QLatin1String("hourly"))
            return Formats::shortNumber(num(r, "payable_hours")) + QStringLiteral(" hrs");
        return Formats::shortNumber(num(r, "payable_days")) + QStringLiteral(" of ") + QString::number(truncated(r, "total_days"));
    }));
    payable.labelOf = [type](const QJsonObject &r) {
        return type(r) == QLatin1String("hourly") ? QStringLiteral("Payable hours") : QStringLiteral("Payable days");
    };
    salary.body = {binSection("Salary Breakdown"), rateRow, payable, row("Basic pay", numberMoney("basic_pay", true)),
                   row("Overtime pay", positive("overtime_pay", kMoneyIn)),
                   row("Overtime hours", shown([](const QJsonObject &r) {
                       const double overtime = num(r, "overtime_hours");
                       return overtime > 0 ? Formats::shortNumber(overtime) + QStringLiteral(" hrs × ") + money(num(r, "overtime_rate"))
                                           : QStringLiteral("0 hrs");
                   })),
                   row("Bonus (+)", positive("bonus", kMoneyIn)), row("Deductions (−)", positive("deductions", kMoneyOut)),
                   row("Net salary", numberMoney("net_salary", true, kMoneyIn)), BinEntry::divider(), binSection("Attendance Summary"),
                   days("Present", "present_days"), days("Half Day", "half_days"), days("Absent", "absent_days"),
                   days("Paid Leave", "paid_leave_days"), days("Unpaid Leave", "unpaid_leave_days"), days("Holiday", "holiday_days"),
                   days("Weekly Off", "weekly_off_days"), days("Not Marked", "not_marked_days"),
                   row("Late Marks", shown([](const QJsonObject &r) { return QString::number(truncated(r, "late_count")); })),
                   hours("Worked Hours", "worked_hours"), hours("Overtime Hours", "overtime_hours")};
    salary.body << notesOf("notes");

    ExpenseStyle expenseStyle;
    expenseStyle.color = kInstituteAccent;
    BinTab expense = expenses(expenseStyle);

    BinTab invoices = tab("invoices", "Deleted Invoices", kInvoice, "list_invoices", "restore_invoice", "invoice_id", kInvoiceWords,
                          "Restore Invoice", 640);
    empty(invoices, "No Deleted Invoices", "Deleted invoices from the last 30 days will appear here.",
          "They can be restored anytime before permanent deletion.");
    namedByNumber(invoices);
    invoices.picture = bandPicture({}, kInvoice, 50);
    invoices.lines = {under(said(rule({"customer_name"}, "Unknown Customer"))),
                      amountLine("Total: ", [](const QJsonObject &r) { return money(num(r, "total_amount")); })};
    const auto status = [](const QJsonObject &r) { return has(r, "payment_status") ? raw(r, "payment_status") : QStringLiteral("unpaid"); };
    BinEntry taxRow = BinEntry::row({}, [](const QJsonObject &r) -> std::optional<BinShown> {
        if (num(r, "tax_amount") <= 0 && num(r, "tax_percent") <= 0)
            return std::nullopt;
        return BinShown{money(num(r, "tax_amount"))};
    });
    taxRow.labelOf = [](const QJsonObject &r) { return QStringLiteral("Tax (") + Formats::shortNumber(num(r, "tax_percent")) + QStringLiteral("%):"); };
    invoices.body = {binSection("Invoice Details"), row("Invoice No:", V::text(rule({"invoice_number"}, "N/A", QStringLiteral("N/A")))),
                     row("Customer:", V::text(invoices.name)), row("Phone:", textIfAny({"customer_phone"})),
                     row("Email:", textIfAny({"customer_email"})), row("Invoice Date:", dayOf({"invoice_date"})),
                     row("Due Date:", dayOf({"due_date"})),
                     row("Items:", shown([](const QJsonObject &r) { return QString::number(whole(r, "item_count")); })),
                     BinEntry::divider(), binSection("Amounts"), row("Subtotal:", numberMoney("subtotal")),
                     row("Discount:", [](const QJsonObject &r) -> std::optional<BinShown> {
                         if (num(r, "discount_amount") <= 0)
                             return std::nullopt;
                         return BinShown{QStringLiteral("- ") + money(num(r, "discount_amount"))};
                     }),
                     taxRow, row("Total:", numberMoney("total_amount", true)), row("Amount Paid:", numberMoney("amount_paid", false, kMoneyIn)),
                     row("Balance Due:", [](const QJsonObject &r) -> std::optional<BinShown> {
                         return BinShown{money(num(r, "balance_due")), num(r, "balance_due") > 0 ? kMoneyOut : kMoneyIn, true};
                     }),
                     row("Payment Status:", [status](const QJsonObject &r) -> std::optional<BinShown> {
                         const QString st = status(r);
                         const QColor ink = st == QLatin1String("paid") ? kGreen : st == QLatin1String("partial") ? kAmber : kBinRed;
                         return BinShown{st.isEmpty() ? QStringLiteral("Unpaid") : V::capitalised(st), ink, true};
                     }),
                     row("Payment Mode:", textIfAny({"payment_mode"}))};
    invoices.body << notesOf("notes");

    BinTab items = tab("inventory", "Inventory", kInventory, "list_inventory", "restore_inventory", "inventory_id",
                       {"inventory item", "Inventory item restored successfully!", "Error restoring inventory item: "},
                       "Restore Inventory", 640);
    empty(items, "No Deleted Inventory", "Inventory items deleted in the last 30 days will appear here.",
          "They can be restored anytime before permanent deletion.");
    items.name = rule({"item_name"}, "Unnamed Item", QStringLiteral("Unnamed Item"));
    const auto isPdf = [](const QJsonObject &r) { return raw(r, "image_mime") == QLatin1String("application/pdf"); };
    // The picture comes in the record, with its type.
    items.picture = carriedPicture(QStringLiteral("image_base64"), kInventory, 50);
    items.picture->zoomable = true;
    items.picture->when = [](const QJsonObject &r) { return raw(r, "image_mime").startsWith(QLatin1String("image/")); };
    items.picture->iconOf = [isPdf](const QJsonObject &r) { return QString(QChar(isPdf(r) ? kPdf : kInventory)); };
    const auto total = [](const QJsonObject &r) { return money(double(whole(r, "quantity")) * num(r, "unit_price")); };
    items.lines = {under([](const QJsonObject &r) {
                       const QString category = raw(r, "category");
                       return category.isEmpty() ? QStringLiteral("No category") : category;
                   }),
                   amountLine("Total Value: ", total)};
    items.body = {BinEntry::picture(),
                  BinEntry::notice(kPdf, [isPdf](const QJsonObject &r) -> std::optional<BinShown> {
                      if (!isPdf(r))
                          return std::nullopt;
                      const QString name = raw(r, "image_name");
                      return BinShown{name.isEmpty() ? QStringLiteral("PDF document") : name};
                  }),
                  binSection("Inventory Details"), row("Item Name:", V::text(items.name)), row("Category:", textOrNA({"category"})),
                  row("Quantity:", shown([](const QJsonObject &r) { return QString::number(whole(r, "quantity")); })),
                  row("Unit Price:", numberMoney("unit_price")), row("Total Value:", shown(total, {}, true)),
                  row("Supplier:", textIfAny({"supplier"})), row("Location:", textIfAny({"location"})),
                  row("Purchased On:", [](const QJsonObject &r) -> std::optional<BinShown> {
                      if (raw(r, "purchase_date").isEmpty())
                          return std::nullopt;
                      return BinShown{day(r, "purchase_date")};
                  })};
    items.body << notesOf("description");

    s.tabs = {receipt, students, tests, visitors, notesTab, employees, salary, expense, invoices, items};
    return s;
}

} // namespace

namespace DeletedBins {

const BinSetup &of(BusinessKind kind)
{
    static const BinSetup bins[] = {gym(), hotel(), institute(), library()};
    switch (kind) {
    case BusinessKind::Gym:
        return bins[0];
    case BusinessKind::Hotel:
        return bins[1];
    case BusinessKind::Institute:
        return bins[2];
    case BusinessKind::Library:
        return bins[3];
    }
    BusinessKinds::outOfRange(kind);
}

} // namespace DeletedBins

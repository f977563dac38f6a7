// Each business's bin: its path, its tabs in order, and what each tab's
// cards show. Kinds that several businesses keep (notes, employees,
// expenses, invoices, sales) are written once and given to each.
#include "deleted_bins.h"

namespace {

using F = BinRow::Format;

BinRow text(const char *label, QStringList keys, bool hideWhenEmpty = false)
{
    return {QString::fromUtf8(label), std::move(keys), F::Text, hideWhenEmpty};
}
BinRow money(const char *label, QStringList keys, bool strong = false)
{
    return {QString::fromUtf8(label), std::move(keys), F::Amount, false, strong};
}
BinRow day(const char *label, QStringList keys)
{
    return {QString::fromUtf8(label), std::move(keys), F::Date};
}

struct Words
{
    const char *word;   // "member"
    const char *title;  // "Member": "Restore Member", "Member restored successfully!"
    const char *plural; // "Members": "No Deleted Members"
};

BinTab tab(const char *key, const char *label, char16_t icon, const char *list, const char *restore, const char *idField,
           const Words &w, int cardHeight)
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
    t.restoreLabel = QStringLiteral("Restore ") + QString::fromUtf8(w.title);
    t.restored = QString::fromUtf8(w.title) + QStringLiteral(" restored successfully!");
    t.errorPrefix = QStringLiteral("Error restoring ") + QString::fromUtf8(w.word) + QStringLiteral(": ");
    t.emptyTitle = QStringLiteral("No Deleted ") + QString::fromUtf8(w.plural);
    t.emptyMessage = QStringLiteral("Deleted ") + QString::fromUtf8(w.word) + QStringLiteral(" records will appear here.");
    t.cardHeight = cardHeight;
    return t;
}

// The band's picture: the first of `keys`; a bare name lives in `folder`.
BinPicture picture(QStringList keys, char16_t icon, bool base64 = false, const char *folder = "")
{
    return {std::move(keys), base64, QString::fromUtf8(folder), icon};
}

constexpr char16_t kPeople = 0xe7ef, kReceipt = 0xef6e, kInvoice = 0xe873, kInventory = 0xe1a1, kSale = 0xe263,
                   kNote = 0xe06f, kBadge = 0xea67, kWallet = 0xe850, kBook = 0xe865, kPayments = 0xef63,
                   kHotel = 0xe53a, kRoom = 0xea44, kSchool = 0xe80c, kQuiz = 0xf04c, kVisitor = 0xe7fe;

BinTab notes()
{
    BinTab t = tab("notes", "Notes", kNote, "list_notes", "restore_note", "note_id", {"note", "Note", "Notes"}, 480);
    t.emptyMessage = QStringLiteral("Deleted notes will appear here.");
    t.nameKeys = {"title", "topic"};
    t.nameFallback = QStringLiteral("Untitled Note");
    t.rows = {text("Title:", {"title", "topic"}), text("Content:", {"content"}, true), text("File Type:", {"file_type"}, true),
              text("Created:", {"created_at"}, true)};
    t.file = BinFile{{"file_url", "file_path"}, QStringLiteral("View File"), QStringLiteral("Note - "),
                     QStringLiteral("file_type"), QStringLiteral("View PDF"), QStringLiteral("View Image")};
    return t;
}

BinTab employees(const char *key = "employees", const char *label = "Employees", const char *list = "list_employees",
                 const char *restore = "restore_employee", const char *idField = "employee_id",
                 const Words &w = {"employee", "Employee", "Employees"})
{
    BinTab t = tab(key, label, kBadge, list, restore, idField, w, 600);
    t.nameKeys = {"employee_name", "name"};
    t.nameFallback = QStringLiteral("Unknown ") + QString::fromUtf8(w.title);
    t.subtitleKeys = {"position"};
    t.rows = {text("Name:", {"employee_name", "name"}),
              text("Position:", {"position"}),
              text("Employee ID:", {"employee_id"}, true),
              text("Phone:", {"employee_phone", "phone"}),
              text("Email:", {"employee_email", "email"}),
              text("Father Name:", {"father_name", "fathers_name"}, true),
              text("Work Type:", {"work_type"}, true),
              day("Joining Date:", {"joining_date", "join_date"}),
              money("Salary:", {"salary_amount", "salary"})};
    t.file = BinFile{{"id_proof_path"}, QStringLiteral("View ID Proof"), QStringLiteral("ID Proof - ")};
    return t;
}

BinTab expenses()
{
    BinTab t = tab("expenses", "Expenses", kWallet, "list_expenses", "restore_expense", "expense_id",
                   {"expense", "Expense", "Expenses"}, 480);
    t.withTable = true;
    t.nameKeys = {"payee_name", "expense_type"};
    t.nameFallback = QStringLiteral("Expense");
    t.subtitleLabel = QStringLiteral("Type: ");
    t.subtitleKeys = {"expense_type"};
    t.rows = {text("Expense Type:", {"expense_type"}), text("Payee:", {"payee_name"}), day("Payment Date:", {"payment_date"}),
              money("Total Amount:", {"total_amount"}, true), text("Payment Method:", {"payment_method"}, true)};
    t.file = BinFile{{"bill_image", "bill_image_url"}, QStringLiteral("View Bill Image"), QStringLiteral("Bill - ")};
    return t;
}

BinTab invoices()
{
    BinTab t = tab("invoices", "Invoice", kInvoice, "list_invoices", "restore_invoice", "invoice_id",
                   {"invoice", "Invoice", "Invoices"}, 560);
    t.emptyMessage = QStringLiteral("Deleted invoices will appear here.");
    t.nameKeys = {"invoice_number", "customer_name"};
    t.nameFallback = QStringLiteral("Invoice");
    t.subtitleKeys = {"customer_name"};
    t.rows = {text("Invoice No:", {"invoice_number"}), text("Customer:", {"customer_name"}),
              text("Phone:", {"customer_phone"}), text("Email:", {"customer_email"}, true),
              day("Invoice Date:", {"invoice_date"}), day("Due Date:", {"due_date"}),
              text("Payment Mode:", {"payment_mode"}),
              {QStringLiteral("Payment Status:"), {"payment_status"}, F::Status},
              money("Subtotal:", {"subtotal"}), money("Total Amount:", {"total_amount"}, true),
              money("Amount Paid:", {"amount_paid"}), money("Balance Due:", {"balance_due"}, true)};
    return t;
}

BinTab sales(const QStringList &totalKeys)
{
    BinTab t = tab("sales", "Sales", kSale, "list_sales", "restore_sale", "sale_id", {"sale", "Sale", "Sales"}, 520);
    t.nameKeys = {"customer_name"};
    t.nameFallback = QStringLiteral("Walk-in Customer");
    t.subtitleLabel = QStringLiteral("Sale Date: ");
    t.subtitleKeys = {"sale_date", "created_at"};
    t.rows = {text("Customer:", {"customer_name"}), text("Phone:", {"customer_phone"}),
              day("Sale Date:", {"sale_date", "created_at"}), text("Items:", {"items_summary", "item_count"}, true),
              money("Subtotal:", {"subtotal"}), money("Discount:", {"discount"}),
              money("Grand Total:", totalKeys, true), text("Payment Method:", {"payment_method"}),
              text("Notes:", {"notes"}, true)};
    return t;
}

BinTab inventory(const QStringList &nameKeys, const QStringList &categoryKeys, const QStringList &priceKeys)
{
    BinTab t = tab("inventory", "Inventory", kInventory, "list_inventory", "restore_inventory", "inventory_id",
                   {"inventory item", "Item", "Inventory Items"}, 520);
    t.errorPrefix = QStringLiteral("Error restoring inventory: ");
    t.restored = QStringLiteral("Inventory item restored successfully!");
    t.emptyMessage = QStringLiteral("Deleted inventory items will appear here.");
    t.nameKeys = nameKeys;
    t.nameFallback = QStringLiteral("Unnamed Item");
    t.rows = {text("Item Name:", nameKeys), text("Category:", categoryKeys), text("Quantity:", {"quantity"}),
              text("Unit:", {"unit"}, true), {QStringLiteral("Price:"), priceKeys, F::Amount, true},
              text("Supplier:", {"supplier"}, true),
              text("Location:", {"location"}, true), text("Description:", {"description"}, true)};
    t.file = BinFile{{"image_path"}, QStringLiteral("View Image"), QStringLiteral("Item - ")};
    t.picture = picture({"image_path"}, kInventory);
    return t;
}

BinTab salaries(const char *key, const char *label, const char *list, const char *restore, const char *idField)
{
    BinTab t = tab(key, label, kPayments, list, restore, idField, {"salary record", "Salary", "Salary Records"}, 560);
    t.nameKeys = {"employee_name"};
    t.nameFallback = QStringLiteral("Unknown Employee");
    t.subtitleKeys = {"employee_position"};
    t.rows = {text("Employee:", {"employee_name"}), text("Position:", {"employee_position"}, true),
              day("Period Start:", {"period_start"}), day("Period End:", {"period_end"}),
              text("Salary Type:", {"salary_type"}), money("Basic Pay:", {"basic_pay"}),
              money("Overtime Pay:", {"overtime_pay"}), money("Bonus:", {"bonus"}), money("Deductions:", {"deductions"}),
              money("Net Salary:", {"net_salary"}, true), text("Present Days:", {"present_days"}, true),
              text("Absent Days:", {"absent_days"}, true), text("Notes:", {"notes"}, true)};
    return t;
}

BinSetup gym()
{
    BinSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymUserDeletedDataScreen");
    s.path = QStringLiteral("/institute/gym_user_deleted_data");
    s.firstTab = QStringLiteral("receipts");
    s.rootPrefixes = {QStringLiteral("receipts/"), QStringLiteral("expensereceipt/")};
    BinTab members = tab("members", "Members", kPeople, "list_members", "restore_member", "member_id",
                         {"member", "Member", "Members"}, 620);
    members.emptyMessage = QStringLiteral("Deleted gym member records will appear here.");
    members.nameKeys = {"member_name"};
    members.nameFallback = QStringLiteral("Unknown Member");
    members.subtitleLabel = QStringLiteral("Father: ");
    members.subtitleKeys = {"father_name"};
    members.rows = {text("Member Name:", {"member_name"}), text("Father Name:", {"father_name"}),
                    text("Email:", {"email"}), text("Phone:", {"phone"}), text("Emergency Contact:", {"emergency_contact"}),
                    text("Gender:", {"gender"}), text("Date of Birth:", {"date_of_birth"}),
                    text("Trainer:", {"trainer_name"}), text("Workout Time:", {"workout_time"}),
                    text("Joining Date:", {"joining_date"}), text("Membership Type:", {"membership_type"}),
                    money("Membership Fee:", {"membership_fee"}), text("Address:", {"address_line1"}, true),
                    text("City:", {"city"}, true), text("Pincode:", {"pincode"}, true),
                    text("Health Notes:", {"health_notes"}, true)};
    members.picture = picture({"member_image"}, kPeople, false, "gymmember_image/");
    BinTab receipts = tab("receipts", "Receipts", kReceipt, "list_receipts", "restore_receipt", "receipt_id",
                          {"receipt", "Receipt", "Receipts"}, 520);
    receipts.emptyMessage = QStringLiteral("Deleted gym receipt records will appear here.");
    receipts.nameKeys = {"member_name"};
    receipts.nameFallback = QStringLiteral("Unknown Member");
    receipts.subtitleLabel = QStringLiteral("Receipt Date: ");
    receipts.subtitleKeys = {"receipt_date"};
    receipts.rows = {text("Member Name:", {"member_name"}), text("Email:", {"email"}), text("Contact:", {"contact"}),
                     text("Membership Type:", {"membership_type"}), text("Payment Method:", {"payment_method"}),
                     money("Total Amount:", {"total_amount"}), money("Amount Paid:", {"amount_paid"}),
                     money("Remaining Balance:", {"remaining_balance"}), text("Received By:", {"received_by"}),
                     text("Trainer:", {"trainer"})};
    receipts.file = BinFile{{"receipt_image", "bill_image", "image"}, QStringLiteral("View Receipt Image"),
                            QStringLiteral("Receipt - ")};
    BinTab notesTab = notes();
    notesTab.emptyMessage = QStringLiteral("Deleted gym notes will appear here.");
    BinTab items = inventory({"product_name", "item_name"}, {"product_category", "category"}, {"price", "unit_price"});
    // The gym's items carry their picture as base64 text, or its stored path.
    items.picture = picture({"product_image", "image_path"}, kInventory, true);
    s.tabs = {members, receipts, invoices(), items,
              sales({"grand_total", "total_amount"}), notesTab, employees(), expenses()};
    return s;
}

BinSetup library()
{
    BinSetup s;
    s.kind = BusinessKind::Library;
    s.screenName = QStringLiteral("LibraryUserDeletedDataScreen");
    s.path = QStringLiteral("/institute/library_user_deleted_data");
    s.firstTab = QStringLiteral("members");
    BinTab members = tab("members", "Members", kPeople, "list_members", "restore_member", "member_id",
                         {"member", "Member", "Members"}, 560);
    members.nameKeys = {"member_name"};
    members.nameFallback = QStringLiteral("Unknown Member");
    members.subtitleLabel = QStringLiteral("Father: ");
    members.subtitleKeys = {"father_name"};
    members.rows = {text("Member Name:", {"member_name"}), text("Phone:", {"phone"}), text("Email:", {"email"}),
                    text("Father Name:", {"father_name"}), text("Table Number:", {"table_number"}),
                    text("Membership Type:", {"membership_type"}), money("Membership Fee:", {"membership_fee"}),
                    day("Joining Date:", {"joining_date"})};
    members.restoreIdentity = {QStringLiteral("user_id")};
    members.picture = picture({"member_image"}, kPeople, true, "library_member_image/");
    BinTab receipts = tab("receipts", "Receipts", kReceipt, "list_receipts", "restore_receipt", "receipt_id",
                          {"receipt", "Receipt", "Receipts"}, 520);
    receipts.nameKeys = {"member_name"};
    receipts.nameFallback = QStringLiteral("Unknown Member");
    receipts.subtitleLabel = QStringLiteral("Receipt Date: ");
    receipts.subtitleKeys = {"receipt_date"};
    receipts.rows = {text("Member Name:", {"member_name"}), text("Email:", {"email"}), text("Phone:", {"phone"}),
                     text("Table Number:", {"table_number"}), text("Membership Type:", {"membership_type"}),
                     text("Payment Method:", {"payment_method"}), money("Total Amount:", {"total_amount"}),
                     money("Amount Paid:", {"amount_paid"}), money("Remaining Balance:", {"remaining_balance"}),
                     text("Received By:", {"received_by"}), text("Purpose:", {"purpose"}, true)};
    BinTab books = tab("books", "Books", kBook, "list_books", "restore_book", "book_id", {"book", "Book", "Books"}, 520);
    books.nameKeys = {"title"};
    books.nameFallback = QStringLiteral("Untitled Book");
    books.subtitleLabel = QStringLiteral("Author: ");
    books.subtitleKeys = {"author"};
    books.rows = {text("Title:", {"title"}), text("Author:", {"author"}), text("ISBN:", {"isbn"}),
                  text("Category:", {"category"}), text("Quantity:", {"quantity"}), text("Shelf:", {"shelf_location"}),
                  text("Description:", {"description"}, true)};
    books.file = BinFile{{"cover_image_path"}, QStringLiteral("View Cover"), QStringLiteral("Cover - ")};
    books.picture = picture({"cover_image_path"}, kBook, false, "book_covers/");
    BinTab items = inventory({"item_name"}, {"category"}, {"unit_price", "purchase_cost"});
    items.rows.append(text("Condition:", {"item_condition", "condition"}, true));
    BinTab expense = expenses();
    BinTab employee = employees();
    // The library's own lists and restores name the account by id alone.
    for (BinTab *t : {&receipts, &books, &items, &employee})
        t->listIdentity = t->restoreIdentity = {QStringLiteral("user_id")};
    BinTab notesTab = notes();
    notesTab.listIdentity = notesTab.restoreIdentity = {QStringLiteral("user_id")};
    s.tabs = {members, receipts, books, items, notesTab, employee, expense,
              salaries("salaries", "Salaries", "list_salaries", "restore_salary", "salary_id"), invoices(),
              sales({"grand_total"})};
    return s;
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
    BinTab guests = tab("guests", "Guests", kHotel, "list", "restore", "guest_id", {"guest", "Guest", "Guests"}, 560);
    guests.nameKeys = {"name", "guest_name"};
    guests.nameFallback = QStringLiteral("Unknown Guest");
    guests.subtitleLabel = QStringLiteral("Room: ");
    guests.subtitleKeys = {"room_number"};
    guests.rows = {text("Name:", {"name", "guest_name"}), text("Contact:", {"contact_number"}), text("Email:", {"email"}),
                   text("Address:", {"address"}, true),
                   day("Check-in Date:", {"checkin_date"}), text("Check-in Time:", {"checkin_time"}, true),
                   text("ID Proof:", {"id_proof_type"}, true)};
    guests.chips = BinChips{QStringLiteral("Rooms:"),
                            {"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"},
                            4};
    BinTab bills = tab("bills", "Bills", kReceipt, "list_bills", "restore_bill", "receipt_id", {"bill", "Bill", "Bills"}, 520);
    bills.nameKeys = {"guest_name"};
    bills.nameFallback = QStringLiteral("Unknown Guest");
    bills.subtitleLabel = QStringLiteral("Receipt Date: ");
    bills.subtitleKeys = {"receipt_date"};
    bills.rows = {text("Guest Name:", {"guest_name"}), text("Contact:", {"contact"}), text("Email:", {"email"}),
                  text("Room Number:", {"room_number"}), day("Check-in Date:", {"checkin_date"}),
                  text("Receptionist:", {"receptionist"}), money("Total Amount:", {"total_amount"}),
                  money("Amount Paid:", {"amount_paid"}), money("Remaining Balance:", {"remaining_balance"}),
                  text("Received By:", {"received_by"}), text("Food Included:", {"food_included"}, true)};
    BinTab rooms = tab("rooms", "Rooms", kRoom, "list_rooms", "restore_room", "room_id", {"room", "Room", "Rooms"}, 440);
    rooms.nameKeys = {"room_number"};
    rooms.nameFallback = QStringLiteral("Room");
    rooms.subtitleLabel = QStringLiteral("Type: ");
    rooms.subtitleKeys = {"room_type"};
    rooms.rows = {text("Room Number:", {"room_number"}), text("Floor:", {"floor"}), text("Room Type:", {"room_type"}),
                  text("Beds:", {"beds"}), money("Price per Night:", {"price_per_night"}), text("Status:", {"status"}),
                  text("Description:", {"description"}, true)};
    BinTab staff = employees("staff", "Staff", "list_staff", "restore_staff", "staff_id", {"staff member", "Staff", "Staff"});
    BinTab items = inventory({"item_name"}, {"category"}, {"unit_price"});
    items.picture = picture({"item_image", "image_path"}, kInventory);
    // The hotel's lists and restores name the account by its e-mail, its
    // bills and notes by id, and its expenses by both.
    for (BinTab *t : {&guests, &rooms, &items, &staff})
        t->listIdentity = t->restoreIdentity = {QStringLiteral("user_email")};
    BinTab sale = sales({"total_amount", "grand_total"});
    sale.listIdentity = sale.restoreIdentity = {QStringLiteral("user_email")};
    sale.items = BinItems{QStringLiteral("items"), QStringLiteral("Items Sold"), {"product_name"}, QStringLiteral("quantity"),
                          QStringLiteral("unit_price"), QStringLiteral("total_price")};
    bills.listIdentity = bills.restoreIdentity = {QStringLiteral("user_id")};
    BinTab notesTab = notes();
    notesTab.listIdentity = notesTab.restoreIdentity = {QStringLiteral("user_id")};
    s.tabs = {guests, bills, expenses(), rooms, items, staff, sale, notesTab};
    return s;
}

BinTab instituteItems()
{
    BinTab t = inventory({"item_name"}, {"category"}, {"unit_price"});
    t.picture = picture({"image_base64", "image_path"}, kInventory, true);
    return t;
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
    BinTab receipts = tab("receipts", "Receipts", kReceipt, "list_receipts", "restore_receipt", "receipt_id",
                          {"receipt", "Receipt", "Receipts"}, 520);
    receipts.nameKeys = {"student_name"};
    receipts.nameFallback = QStringLiteral("Unknown Student");
    receipts.subtitleLabel = QStringLiteral("Receipt Date: ");
    receipts.subtitleKeys = {"receipt_date"};
    receipts.rows = {text("Student Name:", {"student_name"}), text("Parent Name:", {"parent_name"}), text("Email:", {"email"}),
                     text("Contact:", {"contact"}), text("Course:", {"course_name"}), text("Payment Method:", {"payment_method"}),
                     money("Total Amount:", {"total_amount"}), money("Amount Paid:", {"amount_paid"}),
                     money("Remaining Balance:", {"remaining_balance"}), text("Collected By:", {"collected_by"})};
    receipts.file = BinFile{{"receipt_image", "bill_image", "image"}, QStringLiteral("View Receipt Image"),
                            QStringLiteral("Receipt - ")};
    BinTab students = tab("students", "Students", kSchool, "list_students", "restore_student", "student_id",
                          {"student", "Student", "Students"}, 620);
    students.nameKeys = {"name"};
    students.nameFallback = QStringLiteral("Unknown Student");
    students.subtitleLabel = QStringLiteral("Roll No: ");
    students.subtitleKeys = {"roll_number"};
    students.rows = {text("Name:", {"name"}), text("Roll Number:", {"roll_number"}), text("Father Name:", {"father_name"}),
                     text("Gender:", {"gender"}, true), text("Date of Birth:", {"date_of_birth"}, true),
                     text("Email:", {"email"}, true), text("Phone:", {"phone"}), text("Address:", {"address"}, true),
                     text("City:", {"city"}, true), text("Teacher:", {"teacher_name"}, true), text("Course:", {"course_name"}),
                     text("Batch Time:", {"batch_time"}, true), day("Joining Date:", {"joining_date"}),
                     money("Fee Amount:", {"fee_amount"}), text("Fee Status:", {"course_fee_status"}, true)};
    students.file = BinFile{{"image_path"}, QStringLiteral("View Photo"), QStringLiteral("Photo - ")};
    BinTab tests = tab("test_records", "Tests", kQuiz, "list_test_records", "restore_test_record", "test_id",
                       {"test record", "Test", "Test Records"}, 480);
    tests.nameKeys = {"subject"};
    tests.nameFallback = QStringLiteral("Test");
    tests.subtitleLabel = QStringLiteral("Class: ");
    tests.subtitleKeys = {"class_course"};
    tests.rows = {text("Subject:", {"subject"}), text("Class/Course:", {"class_course"}), text("Total Marks:", {"total_marks"}),
                  text("Prepared By:", {"prepared_by"}), text("Checked By:", {"checked_by"}),
                  text("Batch Time:", {"batch_time"}), day("Created:", {"created_at"})};
    tests.file = BinFile{{"question_paper_path"}, QStringLiteral("View Question Paper"), QStringLiteral("Question Paper - ")};
    BinTab visitors = tab("visitor_records", "Visitors", kVisitor, "list_visitor_records", "restore_visitor_record",
                          "visitor_id", {"visitor record", "Visitor", "Visitor Records"}, 480);
    visitors.nameKeys = {"student_name"};
    visitors.nameFallback = QStringLiteral("Unknown Visitor");
    visitors.subtitleLabel = QStringLiteral("Visit Date: ");
    visitors.subtitleKeys = {"visit_date"};
    visitors.rows = {text("Student Name:", {"student_name"}), text("Father Name:", {"father_name"}),
                     day("Visit Date:", {"visit_date"}), text("Email:", {"email"}, true), text("Phone:", {"phone"}),
                     text("Alternate Phone:", {"alt_phone"}, true), text("Teacher:", {"teacher_name"}),
                     text("Course:", {"course_name"}), text("Address:", {"address"}, true)};
    s.tabs = {receipts, students, tests, visitors, notes(), employees(),
              salaries("salary_records", "Salary", "list_salary_records", "restore_salary_record", "salary_record_id"),
              expenses(), invoices(), instituteItems()};
    return s;
}

} // namespace

namespace DeletedBins {

const BinSetup &of(BusinessKind kind)
{
    static const BinSetup bins[] = {gym(), hotel(), institute(), library()};
    switch (kind) {
    case BusinessKind::Hotel:
        return bins[1];
    case BusinessKind::Institute:
        return bins[2];
    case BusinessKind::Library:
        return bins[3];
    default:
        return bins[0];
    }
}

} // namespace DeletedBins

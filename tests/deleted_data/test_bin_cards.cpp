// Every kind's card in every business's bin, row by row: the title, the
// lines under it, the body's rows, sections and lists in their order with
// their fallbacks, the file's button, and the colours that carry meaning.
#include "test_main.h"

#include "core/app_services.h"
#include "screens/deleted/deleted_bins.h"
#include "screens/deleted/bin_card.h"
#include "ui/bin_tabs/bin_values.h"
#include "ui/glass/glass_button.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

} // namespace

class BinCardsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppServices::setServiceHost(QUrl("https://example.test/")); }

    void cards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("entries");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), hotel = int(BusinessKind::Hotel),
                  institute = int(BusinessKind::Institute);

        // The gym.
        QTest::newRow("gym member")
            << gym << "members"
            << json(R"({"id":1,"member_name":"Asha","father_name":"Ravi","email":"a@x.in","phone":"98","gender":"female",
                        "date_of_birth":"1990-01-01","trainer_name":"","joining_date":"2025-01-01","membership_type":"Gold",
                        "membership_fee":1500,"city":"Pune","pincode":""})")
            << "Asha" << QStringList{"Father: Ravi"}
            << QStringList{"Member Name:|Asha", "Father Name:|Ravi", "Email:|a@x.in", "Phone:|98", "Emergency Contact:|N/A",
                           "Gender:|female", "Date of Birth:|1990-01-01", "Trainer:|N/A", "Workout Time:|N/A",
                           "Joining Date:|2025-01-01", "Membership Type:|Gold", "Membership Fee:|₹1,500.00", "City:|Pune"};
        QTest::newRow("gym member without a name or father")
            << gym << "members" << json(R"({"id":2,"father_name":""})") << "Unknown Member" << QStringList{}
            << QStringList{"Member Name:|Unknown Member", "Father Name:|N/A", "Email:|N/A", "Phone:|N/A", "Emergency Contact:|N/A",
                           "Gender:|N/A", "Date of Birth:|N/A", "Trainer:|N/A", "Workout Time:|N/A", "Joining Date:|N/A",
                           "Membership Type:|N/A", "Membership Fee:|₹0.00"};
        QTest::newRow("gym receipt with a bill image")
            << gym << "receipts"
            << json(R"({"id":3,"member_name":"Asha","receipt_date":"2025-03-01","total_amount":"2000","amount_paid":1500,
                        "bill_image":"receipts/r.png"})")
            << "Asha" << QStringList{"Receipt Date: 2025-03-01"}
            << QStringList{"Member Name:|Asha", "Email:|N/A", "Contact:|N/A", "Membership Type:|N/A", "Payment Method:|N/A",
                           "Total Amount:|₹2,000.00", "Amount Paid:|₹1,500.00", "Remaining Balance:|₹0.00", "Received By:|N/A",
                           "Trainer:|N/A", "[View Receipt Image]"};
        QTest::newRow("gym receipt whose image is empty")
            << gym << "receipts" << json(R"({"id":3,"member_name":"Asha","receipt_image":"","bill_image":"receipts/r.png"})")
            << "Asha" << QStringList{"Receipt Date: N/A"}
            << QStringList{"Member Name:|Asha", "Email:|N/A", "Contact:|N/A", "Membership Type:|N/A", "Payment Method:|N/A",
                           "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00", "Received By:|N/A",
                           "Trainer:|N/A"};
        QTest::newRow("gym invoice")
            << gym << "invoices"
            << json(R"({"id":7,"invoice_number":"INV-1","customer_name":"Ravi","customer_phone":"","invoice_date":"2025-03-01",
                        "due_date":"","payment_mode":"UPI","payment_status":"Paid","subtotal":1000,"discount_amount":"50",
                        "tax_percent":12.5,"tax_amount":118.75,"total_amount":1068.75,"amount_paid":1068.75,"balance_due":-20})")
            << "INV-1" << QStringList{"Ravi"}
            << QStringList{"Invoice No:|INV-1", "Customer:|Ravi", "Phone:|N/A", "Email:|N/A", "Invoice Date:|2025-03-01",
                           "Payment Mode:|UPI", "Payment Status:|PAID", "Subtotal:|₹1,000.00", "Discount:|- ₹50.00",
                           "GST (12.50%):|₹118.75", "Total Amount:|₹1,068.75", "Amount Paid:|₹1,068.75", "Balance Due:|₹0.00"};
        QTest::newRow("gym invoice without a number")
            << gym << "invoices" << json(R"({"id":8,"customer_name":"Ravi","due_date":"2025-04-01","tax_percent":18,"tax_amount":90})")
            << "Invoice" << QStringList{"Ravi"}
            << QStringList{"Invoice No:|N/A", "Customer:|Ravi", "Phone:|N/A", "Email:|N/A", "Invoice Date:|N/A",
                           "Due Date:|2025-04-01", "Payment Mode:|N/A", "Payment Status:|N/A", "Subtotal:|₹0.00",
                           "GST (18%):|₹90.00", "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Balance Due:|₹0.00"};
        QTest::newRow("gym item")
            << gym << "inventory" << json(R"({"id":9,"product_name":"Whey","product_category":"Supplements","price":"2500","supplier":"ABC"})")
            << "Whey" << QStringList{}
            << QStringList{"Product Name:|Whey", "Category:|Supplements", "Quantity:|0", "Price:|₹2,500.00", "Supplier:|ABC"};
        QTest::newRow("gym sale")
            << gym << "sales" << json(R"({"id":10,"sale_date":"2025-03-02","grand_total":450,"notes":""})") << "Unknown Customer"
            << QStringList{"Sale Date: 2025-03-02"}
            << QStringList{"Customer Name:|Unknown Customer", "Customer Phone:|N/A", "Sale Date:|2025-03-02", "Grand Total:|₹450.00",
                           "Payment Method:|N/A"};
        QTest::newRow("gym note with a PDF") << gym << "notes"
                                             << json(R"({"id":11,"title":"Plan","content":"Leg day","file_path":"gymnotes/p.pdf"})")
                                             << "Plan" << QStringList{} << QStringList{"Content:|Leg day", "Attachment:|[View PDF]"};
        QTest::newRow("gym note said to be a PDF") << gym << "notes"
                                                   << json(R"({"id":11,"title":"Plan","file_type":"pdf","file_path":"gymnotes/p.jpg"})")
                                                   << "Plan" << QStringList{} << QStringList{"Attachment:|[View PDF]"};
        QTest::newRow("gym note with another file") << gym << "notes" << json(R"({"id":11,"file_path":"gymnotes/p.docx"})")
                                                    << "Untitled Note" << QStringList{} << QStringList{"Attachment:|[View Image]"};
        QTest::newRow("gym note without a file") << gym << "notes" << json(R"({"id":11,"title":"Plan","content":""})") << "Plan"
                                                 << QStringList{} << QStringList{};
        QTest::newRow("gym employee")
            << gym << "employees" << json(R"({"id":12,"employee_name":"Sunil","employee_phone":"","phone":"98","email":"s@x.in"})")
            << "Sunil" << QStringList{"Staff"}
            << QStringList{"Employee Name:|Sunil", "Employee ID:|N/A", "Position:|Staff", "Phone:|N/A", "Email:|s@x.in",
                           "Father Name:|N/A", "Work Type:|N/A"};
        QTest::newRow("gym expense without a table")
            << gym << "expenses"
            << json(R"({"id":13,"expense_type":"Rent","payee_name":"Sharma","payment_date":"2025-03-05","total_amount":12000,
                        "bill_image_url":"expensereceipt/b.jpg"})")
            << "Rent" << QStringList{"Sharma", "Payment Date: 2025-03-05"}
            << QStringList{"Payee Name:|Sharma", "Payment Date:|2025-03-05", "Total Amount:|₹12,000.00", "Expense Type:|Rent", "Table:|",
                           "[View Bill Image]"};

        // The library.
        QTest::newRow("library member")
            << library << "members" << json(R"({"id":1,"member_name":"Leela","table_number":12,"joining_date":"2025-02-01","membership_fee":"800"})")
            << "Leela" << QStringList{"Joining: 2025-02-01"}
            << QStringList{"Member Name:|Leela", "Phone:|N/A", "Email:|N/A", "Father Name:|N/A", "Table Number:|12",
                           "Membership Type:|N/A", "Membership Fee:|₹800.00"};
        QTest::newRow("library receipt")
            << library << "receipts" << json(R"({"id":2,"receipt_date":"2025-03-01","purpose":"Monthly"})") << "Unknown Member"
            << QStringList{"Receipt Date: 2025-03-01"}
            << QStringList{"Member Name:|Unknown Member", "Email:|N/A", "Phone:|N/A", "Table Number:|N/A", "Membership Type:|N/A",
                           "Payment Method:|N/A", "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00",
                           "Received By:|N/A", "Purpose:|Monthly"};
        QTest::newRow("library book") << library << "books"
                                      << json(R"({"id":3,"title":"Gita","author":"Vyasa","quantity":3,"description":""})") << "Gita"
                                      << QStringList{}
                                      << QStringList{"Title:|Gita", "Author:|Vyasa", "ISBN:|N/A", "Category:|N/A", "Quantity:|3",
                                                     "Shelf Location:|N/A"};
        QTest::newRow("library item without a unit")
            << library << "inventory" << json(R"({"id":4,"item_name":"Chair","quantity":5,"category":"Furniture","item_condition":"Good"})")
            << "Chair" << QStringList{}
            << QStringList{"Item Name:|Chair", "Category:|Furniture", "Quantity:|5 ", "Location:|N/A", "Condition:|Good"};
        QTest::newRow("library note: an empty file_url gives way")
            << library << "notes" << json(R"({"id":5,"title":"Rules","file_url":"","file_path":"librarynotesmobile/r.PDF"})") << "Rules"
            << QStringList{} << QStringList{"Attachment:|[View PDF]"};
        QTest::newRow("library employee reads its phone only")
            << library << "employees" << json(R"({"id":6,"employee_name":"Ritu","employee_phone":"98","phone":"99"})") << "Ritu"
            << QStringList{"Staff"}
            << QStringList{"Employee Name:|Ritu", "Employee ID:|N/A", "Position:|Staff", "Phone:|99", "Email:|N/A",
                           "Father Name:|N/A", "Work Type:|N/A"};
        QTest::newRow("library expense")
            << library << "expenses"
            << json(R"({"id":7,"table":"expenses","expense_type":"Books","payee_name":"Store","bill_image":"expensereceipt/x.jpg"})")
            << "Books" << QStringList{"Store", "Payment Date: N/A"}
            << QStringList{"Payee Name:|Store", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Books", "Table:|expenses",
                           "Bill Image:|[View Image]"};
        QTest::newRow("library expense with its bill elsewhere")
            << library << "expenses" << json(R"({"id":7,"expense_type":"Books","bill_image":"","bill_image_url":"expensereceipt/x.jpg"})")
            << "Books" << QStringList{"Unknown Payee", "Payment Date: N/A"}
            << QStringList{"Payee Name:|Unknown Payee", "Payment Date:|N/A", "Total Amount:|₹0.00", "Expense Type:|Books", "Table:|"};
        QTest::newRow("library salary")
            << library << "salaries"
            << json(R"({"id":8,"employee_name":"Meena","employee_position":"","period_start":"2025-03-01","period_end":"2025-03-31",
                        "salary_type":"monthly","basic_pay":20000,"net_salary":21000})")
            << "Meena" << QStringList{"Employee", "Period: 2025-03-01 to 2025-03-31"}
            << QStringList{"Employee:|Meena", "Employee Code:|N/A", "Position:|N/A", "Period:|2025-03-01 to 2025-03-31",
                           "Salary Type:|monthly", "Basic Pay:|₹20,000.00", "Overtime Pay:|₹0.00", "Bonus:|₹0.00", "Deductions:|₹0.00",
                           "Net Salary:|₹21,000.00"};
        QTest::newRow("library invoice without a number")
            << library << "invoices" << json(R"({"id":7,"customer_name":"Ravi","balance_due":120.5})") << "Invoice #7"
            << QStringList{"Ravi", "Invoice Date: N/A"}
            << QStringList{"Invoice No:|Invoice #7", "Customer:|Ravi", "Phone:|N/A", "Invoice Date:|N/A", "Due Date:|N/A",
                           "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Balance Due:|₹120.50", "Payment Status:|N/A",
                           "Payment Mode:|N/A"};
        QTest::newRow("library sale")
            << library << "sales"
            << json(R"({"id":9,"customer_name":"  ","sale_date":"2025-03-01","item_count":3,"items_summary":"Pen, Notebook",
                        "tax_amount":9,"tax_percentage":5.5,"grand_total":100})")
            << "Walk-in Customer" << QStringList{"3 items", "Sale Date: 2025-03-01"}
            << QStringList{"Customer:|Walk-in Customer", "Phone:|N/A", "Sale Date:|2025-03-01", "Items:|3 (Pen, Notebook)",
                           "Subtotal:|₹0.00", "Discount:|₹0.00", "Tax:|₹9.00 (5.50%)", "Grand Total:|₹100.00", "Payment Method:|N/A"};
        QTest::newRow("library sale of one, with notes")
            << library << "sales" << json(R"({"id":9,"customer_name":"Asha","item_count":1,"tax_percentage":18,"notes":"Gift"})")
            << "Asha" << QStringList{"1 item", "Sale Date: N/A"}
            << QStringList{"Customer:|Asha", "Phone:|N/A", "Sale Date:|N/A", "Items:|1", "Subtotal:|₹0.00", "Discount:|₹0.00",
                           "Tax:|₹0.00 (18%)", "Grand Total:|₹0.00", "Payment Method:|N/A", "Notes:|Gift"};

        // The hotel.
        QTest::newRow("hotel guest")
            << hotel << "guests"
            << json(R"({"id":1,"name":"Ravi","checkin_date":"2024-03-05","checkin_time":"14:05:00","room_number":"101",
                        "room_number_1":"","room_number_3":"104","members":[{"name":"A","age":30},{"gender":"male"}]})")
            << "Ravi" << QStringList{"Check-in: 2024-03-05 at 2:05 PM"}
            << QStringList{"Contact:|N/A", "Email:|N/A", "Address:|N/A", "Rooms:|[101, 104]", "ID Proof:|N/A",
                           "+ Accompanying Members (2)", "Name:|A;Age:|30;Gender:|N/A", "Name:|N/A;Age:|N/A;Gender:|male"};
        QTest::newRow("hotel guest with nothing")
            << hotel << "guests" << json(R"({"id":2,"documents":[{"document_name":"Aadhaar"},{}]})") << "Unknown Guest"
            << QStringList{"Check-in: N/A at N/A"}
            << QStringList{"Contact:|N/A", "Email:|N/A", "Address:|N/A", "ID Proof:|N/A", "+ ID Proof Documents (2)", "Aadhaar",
                           "Document"};
        QTest::newRow("hotel bill") << hotel << "bills" << json(R"({"id":3,"guest_name":"Anil"})") << "Anil"
                                    << QStringList{"Receipt Date: N/A"}
                                    << QStringList{"Contact:|N/A", "Email:|N/A", "Room Number:|N/A", "Check-in Date:|N/A",
                                                   "Receptionist:|N/A", "Total Amount:|₹0.00", "Amount Paid:|₹0.00",
                                                   "Remaining Balance:|₹0.00", "Received By:|N/A", "Food Included:|No"};
        QTest::newRow("hotel room without a number")
            << hotel << "rooms" << json(R"({"id":4,"floor":2,"price_per_night":"1,500"})") << "Room N/A" << QStringList{"Floor: 2"}
            << QStringList{"Room Number:|N/A", "Floor:|2", "Room Type:|N/A", "Beds:|N/A", "Price Per Night:|₹1,500", "Status:|N/A"};
        QTest::newRow("hotel item") << hotel << "inventory" << json(R"({"id":5,"item_name":"Towel","quantity":5})") << "Towel"
                                    << QStringList{} << QStringList{"Category:|N/A", "Quantity:|5 ", "Location:|N/A"};
        QTest::newRow("hotel staff with a name only") << hotel << "staff" << json(R"({"id":6,"name":"Gopal"})") << "Gopal"
                                                      << QStringList{"Staff"} << QStringList{"Salary:|₹0.00"};
        QTest::newRow("hotel staff")
            << hotel << "staff"
            << json(R"({"id":6,"name":"Gopal","position":"Chef","phone":"98","join_date":"2024-01-01","fathers_name":"Hari",
                        "id_proof_path":"ids/card.PDF?v=2"})")
            << "Gopal" << QStringList{"Chef"}
            << QStringList{"Phone:|98", "Salary:|₹0.00", "Join Date:|2024-01-01", "Father's Name:|Hari", "ID Proof:|[View ID Proof]"};
        QTest::newRow("hotel sale")
            << hotel << "sales"
            << json(R"({"id":7,"customer_name":"Meera","created_at":"2024-03-05 09:07:00","item_count":3,"items":[],
                        "total_amount":450})")
            << "Meera" << QStringList{"Sale Date: 5/3/2024 9:07", "3 item(s)"}
            << QStringList{"Customer Phone:|N/A", "Customer Email:|N/A", "Payment Method:|N/A", "Subtotal:|₹0.00", "Tax:|₹0.00",
                           "Discount:|₹0.00", "Total Amount:|₹450.00"};
        QTest::newRow("hotel sale of a day, with items")
            << hotel << "sales"
            << json(R"({"id":7,"sale_date":"2024-12-25","items":[{"product_name":"Soap","quantity":2,"unit_price":12.5,"total_price":25}]})")
            << "Unknown Customer" << QStringList{"Sale Date: 25/12/2024 0:00", "0 item(s)"}
            << QStringList{"Customer Phone:|N/A", "Customer Email:|N/A", "Payment Method:|N/A", "Subtotal:|₹0.00", "Tax:|₹0.00",
                           "Discount:|₹0.00", "Total Amount:|₹0.00", "+ Items Sold (1)", "Soap|Qty: 2|Unit: ₹12.50|Total: ₹25.00"};
        QTest::newRow("hotel sale whose time is empty")
            << hotel << "sales" << json(R"({"id":7,"created_at":"","sale_date":"2024-12-25"})") << "Unknown Customer"
            << QStringList{"Sale Date: N/A", "0 item(s)"}
            << QStringList{"Customer Phone:|N/A", "Customer Email:|N/A", "Payment Method:|N/A", "Subtotal:|₹0.00", "Tax:|₹0.00",
                           "Discount:|₹0.00", "Total Amount:|₹0.00"};
        QTest::newRow("hotel expense") << hotel << "expenses" << json(R"({"id":8,"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})")
                                       << "Rent" << QStringList{"Unknown Payee", "Payment Date: N/A"}
                                       << QStringList{"Payee Name:|Unknown Payee", "Payment Date:|N/A", "Total Amount:|₹0.00",
                                                      "Expense Type:|Rent", "Table:|", "Bill Image:|[View Image]"};
        QTest::newRow("hotel note") << hotel << "notes"
                                    << json(R"({"id":9,"title":"Menu","file_path":"notes/a.docx","created_at":"2025-03-01"})")
                                    << "Menu" << QStringList{} << QStringList{"Created:|2025-03-01", "Attachment:|[View Image]"};

        // The institute.
        QTest::newRow("institute receipt whose image is empty")
            << institute << "receipts"
            << json(R"({"id":1,"student_name":"Asha","parent_name":"","receipt_image":"","bill_image":"receipt_images/r1.png"})")
            << "Asha" << QStringList{"Receipt Date: N/A"}
            << QStringList{"Student Name:|Asha", "Father Name:|", "Email:|N/A", "Contact:|N/A", "Course:|N/A", "Payment Method:|N/A",
                           "Total Amount:|₹0.00", "Amount Paid:|₹0.00", "Remaining Balance:|₹0.00", "Collected By:|N/A"};
        QTest::newRow("institute receipt with a bill image")
            << institute << "receipts" << json(R"({"id":1,"student_name":"Asha","bill_image":"receipt_images/r1.png","total_amount":2000,
                                                   "amount_paid":1500})")
            << "Asha" << QStringList{"Receipt Date: N/A"}
            << QStringList{"Student Name:|Asha", "Father Name:|N/A", "Email:|N/A", "Contact:|N/A", "Course:|N/A", "Payment Method:|N/A",
                           "Total Amount:|₹2,000.00", "Amount Paid:|₹1,500.00", "Remaining Balance:|₹0.00", "Collected By:|N/A",
                           "[View Receipt Image]"};
        QTest::newRow("institute student")
            << institute << "students" << json(R"({"id":2,"name":"Priya","gender":"FEMALE","email":"","fee_amount":"1,500"})") << "Priya"
            << QStringList{"No Roll Number"}
            << QStringList{"Student Name:|Priya", "Roll Number:|N/A", "Father's Name:|N/A", "Gender:|Female", "Date of Birth:|N/A",
                           "Email:|", "Phone:|N/A", "Home Phone:|N/A", "Address:|N/A", "City:|N/A", "Pincode:|N/A",
                           "Teacher Name:|N/A", "Course Name:|N/A", "Batch Time:|N/A", "Batch Days:|N/A", "Joining Date:|N/A",
                           "Fee Duration:|N/A", "Fee Amount:|₹1,500", "Fee Status:|N/A"};
        QTest::newRow("institute student without a gender")
            << institute << "students" << json(R"({"id":2,"roll_number":"R-4","fee_notes":"Half paid"})") << "Unknown Student"
            << QStringList{"Roll: R-4"}
            << QStringList{"Student Name:|Unknown Student", "Roll Number:|R-4", "Father's Name:|N/A", "Gender:|Male",
                           "Date of Birth:|N/A", "Email:|N/A", "Phone:|N/A", "Home Phone:|N/A", "Address:|N/A", "City:|N/A",
                           "Pincode:|N/A", "Teacher Name:|N/A", "Course Name:|N/A", "Batch Time:|N/A", "Batch Days:|N/A",
                           "Joining Date:|N/A", "Fee Duration:|N/A", "Fee Amount:|₹0.00", "Fee Status:|N/A", "Fee Notes:|Half paid"};
        QTest::newRow("institute test record")
            << institute << "tests"
            << json(R"({"id":3,"subject":"Maths","class_course":"","total_marks":100,"question_paper_path":"question_papers/t1.jpg"})")
            << "Maths" << QStringList{}
            << QStringList{"Subject:|Maths", "Class/Course:|N/A", "Total Marks:|100", "Prepared By:|N/A", "Checked By:|N/A",
                           "Batch Time:|N/A", "Created At:|N/A", "[View Question Paper]"};
        QTest::newRow("institute visitor") << institute << "visitors" << json(R"({"id":4,"student_name":"Rohan","email":"","address":""})")
                                           << "Rohan" << QStringList{"Visit Date: N/A"}
                                           << QStringList{"Student Name:|Rohan", "Father Name:|N/A", "Visit Date:|N/A", "Email:|",
                                                          "Phone:|N/A", "Alternate Phone:|N/A", "Teacher Name:|N/A",
                                                          "Course Name:|N/A"};
        QTest::newRow("institute note") << institute << "notes" << json(R"({"id":5,"topic":"Syllabus","file_path":"notes/plan.PDF?v=2"})")
                                        << "Syllabus" << QStringList{} << QStringList{"Attachment:|[View PDF]"};
        QTest::newRow("institute note without a file") << institute << "notes" << json(R"({"id":5})") << "Untitled Note" << QStringList{}
                                                       << QStringList{};
        QTest::newRow("institute employee")
            << institute << "employees"
            << json(R"({"id":6,"employee_name":"Kiran","phone":"98765","gender":"male","salary_type":"HOURLY","salary_amount":150,
                        "work_start_time":"9:30:00","work_end_time":"0930","working_days_per_month":26,"days_off_per_month":"x",
                        "weekly_off_days":"   ","half_day_min_hours":4.5,"id_proof_path":"employee_images/id.png"})")
            << "Kiran" << QStringList{"Staff"}
            << QStringList{"# Personal Information", "Employee Name:|Kiran", "Employee ID:|N/A", "Father's Name:|N/A",
                           "Date of Birth:|N/A", "Gender:|Male", "# Contact & Address", "Phone:|98765", "Email:|N/A",
                           "Emergency Contact:|N/A", "Address:|N/A", "Area:|N/A", "Landmark:|N/A", "City:|N/A", "Pincode:|N/A",
                           "# Work Information", "Position:|Staff", "Work Type:|N/A", "Joining Date:|N/A", "# Salary & Attendance",
                           "Salary Type:|Hourly", "Salary Amount:|₹150.00 / hour", "Work Start Time:|09:30", "Work End Time:|0930",
                           "Working Days / Month:|26", "Days Off / Month:|x", "Weekly Off Days:|N/A", "Overtime Rate / Hour:|₹0.00",
                           "Late Grace:|N/A min", "Half-day Min Hours:|4.5", "Paid Leaves / Month:|N/A", "[View ID Proof]"};
        QTest::newRow("institute salary record")
            << institute << "salary"
            << json(R"({"id":7,"employee_name":"Meena","employee_code":"E-07","salary_type":"hourly","salary_amount":150,
                        "payable_hours":42.5,"total_days":30.9,"basic_pay":6375,"overtime_hours":2.5,"overtime_rate":100,
                        "overtime_pay":250,"net_salary":"12500.5","present_days":1,"period_start":"2025-03-01",
                        "period_end":"2025-03-31","notes":"Paid in cash"})")
            << "Meena" << QStringList{"Code: E-07", "01 Mar – 31 Mar 2025  ·  30 days", "Net salary: ₹12,500.50"}
            << QStringList{"# Salary Breakdown", "Hourly rate|₹150.00 / hour", "Payable hours|42.5 hrs", "Basic pay|₹6,375.00",
                           "Overtime pay|₹250.00", "Overtime hours|2.5 hrs × ₹100.00", "Bonus (+)|₹0.00", "Deductions (−)|₹0.00",
                           "Net salary|₹12,500.50", "# Attendance Summary", "Present|1 days", "Half Day|0 days", "Absent|0 days",
                           "Paid Leave|0 days", "Unpaid Leave|0 days", "Holiday|0 days", "Weekly Off|0 days", "Not Marked|0 days",
                           "Late Marks|0", "Worked Hours|0", "Overtime Hours|2.5", "# Notes", "= Paid in cash"};
        QTest::newRow("institute salary record, daily in capitals, no end")
            << institute << "salary"
            << json(R"({"id":7,"employee_name":"Meena","salary_type":"Daily","salary_amount":800,"payable_days":20,"total_days":1,
                        "net_salary":"abc","period_start":"2025-03-01"})")
            << "Meena" << QStringList{"Employee", "  ·  1 day", "Net salary: ₹0.00"}
            << QStringList{"# Salary Breakdown", "Monthly salary|₹800.00 / month", "Payable days|20 of 1", "Basic pay|₹0.00",
                           "Overtime pay|₹0.00", "Overtime hours|0 hrs", "Bonus (+)|₹0.00", "Deductions (−)|₹0.00",
                           "Net salary|₹0.00", "# Attendance Summary", "Present|0 days", "Half Day|0 days", "Absent|0 days",
                           "Paid Leave|0 days", "Unpaid Leave|0 days", "Holiday|0 days", "Weekly Off|0 days", "Not Marked|0 days",
                           "Late Marks|0", "Worked Hours|0", "Overtime Hours|0"};
        QTest::newRow("institute expense") << institute << "expenses"
                                           << json(R"({"id":8,"payee_name":"Sharma","bill_image_url":"expensereceipt/b.jpg"})")
                                           << "Unknown Expense" << QStringList{"Sharma", "Payment Date: N/A"}
                                           << QStringList{"Payee Name:|Sharma", "Payment Date:|N/A", "Total Amount:|₹0.00",
                                                          "Expense Type:|Unknown Expense", "Table:|", "[View Bill Image]"};
        QTest::newRow("institute invoice")
            << institute << "invoices"
            << json(R"({"id":9,"invoice_number":"INV-9","customer_name":"Ravi","customer_phone":"","payment_status":"Paid",
                        "tax_percent":5,"tax_amount":0,"discount_amount":0,"total_amount":"1050","balance_due":0,"item_count":2,
                        "notes":"Thanks"})")
            << "INV-9" << QStringList{"Ravi", "Total: ₹1,050.00"}
            << QStringList{"# Invoice Details", "Invoice No:|INV-9", "Customer:|Ravi", "Invoice Date:|N/A", "Due Date:|N/A", "Items:|2",
                           "# Amounts", "Subtotal:|₹0.00", "Tax (5%):|₹0.00", "Total:|₹1,050.00", "Amount Paid:|₹0.00",
                           "Balance Due:|₹0.00", "Payment Status:|Paid", "# Notes", "= Thanks"};
        QTest::newRow("institute invoice of a partial payment")
            << institute << "invoices" << json(R"({"id":9,"payment_status":"partial","tax_percent":12.5,"discount_amount":"10","balance_due":5})")
            << "Invoice" << QStringList{"Unknown Customer", "Total: ₹0.00"}
            << QStringList{"# Invoice Details", "Invoice No:|N/A", "Customer:|Unknown Customer", "Invoice Date:|N/A", "Due Date:|N/A",
                           "Items:|0", "# Amounts", "Subtotal:|₹0.00", "Discount:|- ₹10.00", "Tax (12.5%):|₹0.00", "Total:|₹0.00",
                           "Amount Paid:|₹0.00", "Balance Due:|₹5.00", "Payment Status:|Partial"};
        QTest::newRow("institute item as a PDF")
            << institute << "inventory"
            << json(R"({"id":10,"item_name":"Projector","quantity":"2.5","unit_price":1000,"image_mime":"application/pdf",
                        "image_name":"","description":"Old"})")
            << "Projector" << QStringList{"No category", "Total Value: ₹0.00"}
            << QStringList{"= PDF document", "# Inventory Details", "Item Name:|Projector", "Category:|N/A", "Quantity:|0",
                           "Unit Price:|₹1,000.00", "Total Value:|₹0.00", "# Notes", "= Old"};
        QTest::newRow("institute item")
            << institute << "inventory"
            << json(R"({"id":10,"item_name":"","category":"AV","quantity":3,"unit_price":"250.5","supplier":"ABC",
                        "purchase_date":"2025-01-01"})")
            << "Unnamed Item" << QStringList{"AV", "Total Value: ₹751.50"}
            << QStringList{"# Inventory Details", "Item Name:|Unnamed Item", "Category:|AV", "Quantity:|3", "Unit Price:|₹250.50",
                           "Total Value:|₹751.50", "Supplier:|ABC", "Purchased On:|2025-01-01"};
    }
    void cards()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, entries);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        const BinTab *t = setup.tab(tab);
        QVERIFY(t);
        BinCard card(setup, *t, record, kNow, 130);
        QCOMPARE(card.title(), title);
        QCOMPARE(card.bandLines(), lines);
        QCOMPARE(card.entries(), entries);
        // Every card ends in its deletion box.
        QCOMPARE(card.valueOf("Time Remaining:"), QString("N/A"));
    }

    // The colours and weights that say something.
    void inks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<bool>("strong");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), institute = int(BusinessKind::Institute);
        const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45), amber(0xC7, 0x8A, 0x00), grey(0x6C, 0x75, 0x7D),
            moneyIn(0x04, 0x78, 0x57), moneyOut(0xB9, 0x1C, 0x1C);
        QTest::newRow("gym balance owed") << gym << "invoices" << json(R"({"balance_due":0.01})") << "Balance Due:" << amber << true;
        QTest::newRow("gym balance all but paid") << gym << "invoices" << json(R"({"balance_due":0.001})") << "Balance Due:" << green
                                                  << true;
        QTest::newRow("gym status other") << gym << "invoices" << json(R"({"payment_status":"overdue"})") << "Payment Status:" << grey
                                          << true;
        QTest::newRow("library balance owed") << library << "invoices" << json(R"({"balance_due":120.5})") << "Balance Due:" << red
                                              << true;
        QTest::newRow("library balance not a number") << library << "invoices" << json(R"({"balance_due":"n/a"})") << "Balance Due:"
                                                      << green << true;
        QTest::newRow("library grand total") << library << "sales" << json(R"({"grand_total":5})") << "Grand Total:" << green << true;
        QTest::newRow("institute Paid in capitals") << institute << "invoices" << json(R"({"payment_status":"Paid"})")
                                                    << "Payment Status:" << red << true;
        QTest::newRow("institute paid") << institute << "invoices" << json(R"({"payment_status":"paid"})") << "Payment Status:" << green
                                        << true;
        QTest::newRow("institute balance owed") << institute << "invoices" << json(R"({"balance_due":1})") << "Balance Due:" << moneyOut
                                                << true;
        QTest::newRow("institute amount paid") << institute << "invoices" << json(R"({})") << "Amount Paid:" << moneyIn << false;
        QTest::newRow("institute overtime paid") << institute << "salary" << json(R"({"overtime_pay":10})") << "Overtime pay" << moneyIn
                                                 << false;
        QTest::newRow("institute deductions") << institute << "salary" << json(R"({"deductions":10})") << "Deductions (−)" << moneyOut
                                              << false;
        QTest::newRow("institute no deductions") << institute << "salary" << json(R"({})") << "Deductions (−)" << grey << false;
        QTest::newRow("days left soon") << gym << "members" << json(R"({"permanent_delete_date":"2025-03-11"})") << "Time Remaining:"
                                        << red << true;
        QTest::newRow("days left") << gym << "members" << json(R"({"permanent_delete_date":"2025-04-09 10:00:00"})")
                                   << "Time Remaining:" << green << true;
    }
    void inks()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, label);
        QFETCH(QColor, ink);
        QFETCH(bool, strong);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        BinCard card(setup, *setup.tab(tab), record, kNow, 130);
        QCOMPARE(card.inkOf(label), ink);
        QCOMPARE(card.isStrong(label), strong);
    }

    // A file opens under its card's title for the viewer.
    void fileTitles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        const int gym = int(BusinessKind::Gym), hotel = int(BusinessKind::Hotel), institute = int(BusinessKind::Institute);
        QTest::newRow("gym bill") << gym << "expenses" << json(R"({"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})")
                                  << "expensereceipt/b.jpg" << "Bill - Rent";
        QTest::newRow("hotel bill") << hotel << "expenses" << json(R"({"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})")
                                    << "expensereceipt/b.jpg" << "Rent";
        QTest::newRow("hotel ID proof") << hotel << "staff" << json(R"({"name":"Gopal","id_proof_path":"ids/card.PDF?v=2"})")
                                        << "ids/card.PDF?v=2" << "ID Proof - Gopal";
        QTest::newRow("institute question paper") << institute << "tests"
                                                  << json(R"({"subject":"Maths","question_paper_path":"question_papers/t1.jpg"})")
                                                  << "question_papers/t1.jpg" << "Question Paper - Maths";
        QTest::newRow("institute receipt") << institute << "receipts" << json(R"({"image":"receipt_images/r.png"})")
                                           << "receipt_images/r.png" << "Receipt - Unknown Student";
        QTest::newRow("note") << gym << "notes" << json(R"({"title":"Plan","file_path":"gymnotes/p.png"})") << "gymnotes/p.png" << "Plan";
    }
    void fileTitles()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, stored);
        QFETCH(QString, title);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        BinCard card(setup, *setup.tab(tab), record, kNow, 130);
        QVERIFY(card.fileButton());
        QSignalSpy asked(&card, &BinCard::fileAsked);
        QTest::mouseClick(card.fileButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(1).toString(), stored);
        QCOMPARE(asked.first().at(2).toString(), title);
    }

    // A student without a photo shows the figure of their gender.
    void studentFigures()
    {
        const BinSetup &institute = DeletedBins::of(BusinessKind::Institute);
        const BinPicture &picture = *institute.tab("students")->picture;
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({"gender":"FEMALE"})")), char16_t(0xeb68));
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({"gender":""})")), char16_t(0xe7fd));
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({})")), char16_t(0xe7fd));
    }
};

TESSA_TEST_MAIN(BinCardsTest)
#include "test_bin_cards.moc"

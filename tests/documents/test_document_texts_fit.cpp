// Every document kind drawn with long, real-looking values, as a PDF and as
// the preview's picture: no text runs past the rectangle it was given (a
// long e-mail, a room name, a long business name, amounts in the totals).
#include "test_main.h"

#include "documents/fee_receipt.h"
#include "documents/gym_receipt.h"
#include "documents/hotel_bill.h"
#include "documents/library_receipt.h"
#include "documents/sale_bill.h"
#include "screens/dashboards/institute/schedules/schedule_document.h"
#include "screens/dashboards/institute/visitors/visitor_record.h"
#include "screens/invoices/invoice_document.h"
#include "screens/invoices/invoice_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTest>

namespace {

// At 68 characters without a space, it can't be wrapped between words, so a drawing that relies on
// word wrap alone would overrun. The business and the person on a document both carry it, which
// tests both places at once.
const QString kFitEmail = QStringLiteral("accounts.department.northwing@brightpathacademyofsciences.example.in");
const QString kFitLongName = QStringLiteral("Venkatanarasimharajuvaripeta Subramanyam Lakshminarayanan");

// Only templateId changes with the argument. Name, address and contact details are the same for
// each design, so a text that fits in one row and not in another points to the design and not to
// the data.
ReceiptBusiness fitBusiness(int design)
{
    ReceiptBusiness b;
    b.name = QStringLiteral("Bright Path Academy of Sciences and Competitive Examinations");
    b.address = QStringLiteral("Plot 14, Second Cross, Industrial Suburb, Yeshwanthpur, Bengaluru");
    b.pincode = QStringLiteral("560022");
    b.phone = QStringLiteral("+91 98450 12345");
    b.email = kFitEmail;
    b.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    b.templateId = design;
    return b;
}

// Builds one filled document per kind, paired with the label that opens its failure message. A
// kind is covered only if it is appended here. The invoice and the schedule take just the name and
// address from fitBusiness, so the design number doesn't reach them and their input is the same in
// each row.
QList<QPair<QString, ReceiptDocument>> everyDocumentKind(int design)
{
    QList<QPair<QString, ReceiptDocument>> out;
    // A fixed day instead of today's date keeps the drawn texts, and so their widths, the same on
    // each run.
    const QDate day(2026, 12, 28);

    GymReceipt gym;
    gym.memberName = kFitLongName;
    gym.email = kFitEmail;
    gym.contact = QStringLiteral("+91 98765 43210");
    gym.time = QStringLiteral("06:00 AM - 07:30 AM");
    gym.month = QStringLiteral("12");
    gym.trainer = QStringLiteral("Raghavendra Krishnamurthy");
    gym.gstIncluded = true;
    gym.baseText = QStringLiteral("1234567.89");
    gym.gstPercentText = QStringLiteral("18");
    // Less than the base amount of 1234567.89, so the receipt is for a part payment; the fee,
    // library and hotel amounts below follow the same pattern.
    gym.paidText = QStringLiteral("1000000");
    gym.receivedBy = QStringLiteral("Front Desk Supervisor");
    gym.receiptDate = day;
    out.append({QStringLiteral("gym receipt"), gym.document(fitBusiness(design))});

    FeeReceipt fee;
    fee.studentName = kFitLongName;
    fee.rollNumber = QStringLiteral("2026-PHY-000123");
    fee.email = kFitEmail;
    fee.contact = QStringLiteral("+91 98765 43210");
    fee.parentName = QStringLiteral("Subramanyam Venkatanarasimharajuvaripeta");
    fee.courseName = QStringLiteral("Joint Entrance Examination Advanced Foundation (Two Years)");
    fee.batchTime = QStringLiteral("Morning 7:00 AM - 9:00 AM");
    fee.month = QStringLiteral("12");
    fee.gstIncluded = true;
    fee.baseText = QStringLiteral("987654.32");
    fee.gstPercentText = QStringLiteral("18");
    fee.paidText = QStringLiteral("500000");
    fee.collectedBy = QStringLiteral("Accounts Office");
    fee.receiptDate = day;
    out.append({QStringLiteral("fee receipt"), fee.document(fitBusiness(design))});

    LibraryReceipt library;
    library.memberName = kFitLongName;
    library.email = kFitEmail;
    library.phone = QStringLiteral("+91 98765 43210");
    library.tableNumber = QStringLiteral("Reading Hall B, Table 42");
    library.month = QStringLiteral("12");
    library.librarian = QStringLiteral("Chief Librarian");
    library.gstIncluded = true;
    library.baseText = QStringLiteral("123456.78");
    library.gstPercentText = QStringLiteral("18");
    library.paidText = QStringLiteral("100000");
    library.receivedBy = QStringLiteral("Circulation Desk");
    library.receiptDate = day;
    library.receiptId = QStringLiteral("LIB-2026-000123");
    out.append({QStringLiteral("library receipt"), library.document(fitBusiness(design))});
    // The same record goes through its second layout too, so both forms of the library receipt are
    // checked with identical values.
    out.append({QStringLiteral("library receipt printed"), library.printed(fitBusiness(design))});

    HotelBill hotel;
    hotel.guestName = kFitLongName;
    hotel.email = kFitEmail;
    hotel.contact = QStringLiteral("+91 98765 43210");
    hotel.roomNumber = QStringLiteral("Deluxe Suite 1204 (Sea View)");
    hotel.receptionist = QStringLiteral("Night Shift Receptionist");
    hotel.receivedBy = QStringLiteral("Front Office Manager");
    hotel.foodName = QStringLiteral("Breakfast buffet and three-course dinner");
    hotel.checkinDate = QStringLiteral("2026-12-24");
    hotel.amountText = QStringLiteral("2345678.90");
    hotel.paidText = QStringLiteral("2000000");
    hotel.gstPercentText = QStringLiteral("18");
    hotel.foodIncluded = true;
    hotel.gstIncluded = true;
    hotel.billDate = day;
    out.append({QStringLiteral("hotel bill"), hotel.document(fitBusiness(design))});

    SaleBill sale;
    sale.saleId = QStringLiteral("123456");
    sale.date = day;
    sale.customerName = kFitLongName;
    sale.customerPhone = QStringLiteral("+91 98765 43210");
    sale.items = {{QStringLiteral("Whey protein isolate, chocolate, two kilograms"), 12, 459999, QStringLiteral("Sealed")},
                  {QStringLiteral("Resistance band set"), 1000, 129900, {}}};
    // Sale amounts are whole paise, so 1234500 is a discount of 12,345.00 rupees. The tax is in
    // hundredths, so 1800 is the same 18 that the other kinds give as text.
    sale.discountPaise = 1234500;
    sale.taxHundredths = 1800;
    sale.paymentMethod = QStringLiteral("upi");
    sale.notes = QStringLiteral("Delivered to the member's locker; warranty card inside the box.");
    out.append({QStringLiteral("sale bill"), sale.document(fitBusiness(design))});

    InvoiceData invoice;
    invoice.invoiceNumber = QStringLiteral("INV-2026-000123");
    invoice.invoiceDate = QStringLiteral("2026-12-28");
    invoice.dueDate = QStringLiteral("2027-01-27");
    invoice.customerName = kFitLongName;
    invoice.customerEmail = kFitEmail;
    invoice.customerPhone = QStringLiteral("+91 98765 43210");
    invoice.customerAddress = QStringLiteral("Flat 12B, Tower 4, Prestige Lakeside Habitat, Varthur, Bengaluru 560087");
    invoice.customerGst = QStringLiteral("29ABCDE1234F1Z5");
    invoice.instituteName = fitBusiness(design).name;
    invoice.instituteAddress = fitBusiness(design).address;
    invoice.institutePincode = QStringLiteral("560022");
    invoice.institutePhone = QStringLiteral("+91 98450 12345");
    invoice.instituteEmail = kFitEmail;
    invoice.instituteGst = QStringLiteral("29ABCDE1234F1Z5");
    // Amounts are parsed from decimal text because a floating-point literal can't hold a value
    // such as 123456.78 exactly.
    const auto money = [](const char *text) { return ExactDecimal::parseOr0(QString::fromLatin1(text)); };
    // Quantity, rate and line amount agree: 12 x 123456.78 = 1481481.36.
    invoice.items = {{QStringLiteral("Joint Entrance Examination Advanced Foundation, full course with study material"),
                      money("12"), money("123456.78"), money("1481481.36")}};
    // The totals are written out by hand and have to agree with each other when one is changed:
    // 1481481.36 - 81481.36 = 1400000.00, 18 percent of that is 252000.00, and together they make
    // 1652000.00. With 1000000.00 paid, 652000.00 is left, hence the partially paid status.
    invoice.subtotal = money("1481481.36");
    invoice.discountAmount = money("81481.36");
    invoice.taxPercent = money("18");
    invoice.taxAmount = money("252000.00");
    invoice.totalAmount = money("1652000.00");
    invoice.amountPaid = money("1000000.00");
    invoice.paymentStatus = QStringLiteral("partially_paid");
    out.append({QStringLiteral("invoice"), InvoiceDocument::of(invoice)});

    // The first slot fills its text fields with long values, while the second leaves two of them
    // empty, so a row with gaps is laid out as well.
    const QList<ScheduleEntry> daySlots{
        {std::nullopt, "2026-12-28", "09:05", "10:00", "Organic Chemistry Revision", "Dr. Raghavendra Krishnamurthy",
         "Laboratory Block, Room 204 / Batch A2", "Bring the workbook and the lab record."},
        {std::nullopt, "2026-12-28", "11:30", "12:00", "Physics", "", "Room / Batch 12", ""}};
    ScheduleDocument::Company company{fitBusiness(design).name, fitBusiness(design).address, "560022", "+91 98450 12345", kFitEmail, {}};
    out.append({QStringLiteral("schedule"), ScheduleDocument::describe(day, daySlots, QStringLiteral("Bright Path"), company)});

    // Numbers such as the fee and the percentage are given as JSON strings, not as JSON numbers.
    const QJsonObject visitor{{"visit_date", "2026-12-28"}, {"student_name", kFitLongName}, {"gender", "Female"},
                              {"phone", "+91 98765 43210"}, {"email", kFitEmail}, {"city", "Bengaluru"},
                              {"course_name", "Joint Entrance Examination Advanced Foundation"}, {"fee_quoted", "150000"},
                              {"inquiry_status", "Interested"}, {"follow_up_date", "2027-01-04"},
                              {"remarks", "Call after the exams; prefers the weekend batch."}, {"percentage", "92.5"}};
    // The values are positional, and the order differs from the schedule's Company above: here the
    // e-mail comes before the phone.
    VisitorRecord::Letterhead head{fitBusiness(design).name, fitBusiness(design).address, "560022", kFitEmail, "+91 98450 12345", {}, design};
    // The time is passed in as a fixed 14:07, for the same reason as the fixed day.
    out.append({QStringLiteral("visitor enquiry"), VisitorRecord::document(visitor, head, {}, QDateTime(day, QTime(14, 7)))});
    return out;
}

// Turns one report into a line for the failure message, with sizes to one decimal, for example
// "Room 12": 48.0x12.0 needed in 40.0x12.0. Comparing the two pairs shows whether width or height
// ran out.
QString describeCut(const ReceiptPainter::CutText &cut)
{
    return QStringLiteral("\"%1\": %2x%3 needed in %4x%5")
        .arg(cut.text)
        .arg(cut.needed.width(), 0, 'f', 1)
        .arg(cut.needed.height(), 0, 'f', 1)
        .arg(cut.box.width(), 0, 'f', 1)
        .arg(cut.box.height(), 0, 'f', 1);
}

} // namespace

// The first test proves that the sink is really called for a cut text. Without it, the empty list
// that the second test expects could also mean that nothing was ever reported. The second then
// runs once per design, over each kind from everyDocumentKind.
class DocumentTextsFit : public QObject
{
    Q_OBJECT
private slots:
    // The check itself: a line too long for its box is told (a footer is
    // one line), the texts that fit are not.
    void theCheckFindsACutText()
    {
        ReceiptDocument doc;
        doc.businessName = QStringLiteral("Short");
        // Thirteen characters repeated twelve times make 156, far too many for one line in a
        // picture 300 wide.
        doc.footer = QStringLiteral("Room / Batch ").repeated(12);
        doc.table = ReceiptTable{{{QStringLiteral("Room / Batch"), 30}, {QStringLiteral("Notes"), 0}},
                                 {{QStringLiteral("Room 12"), QStringLiteral("fine")}}};
        QStringList cut;
        const auto sink = [&](const ReceiptPainter::CutText &c) { cut << c.text; };
        QVERIFY(!ReceiptOutput::image(doc, 300, 2, {}, sink).isNull());
        // Comparing the whole list also proves that the business name and the table's texts were
        // not reported, and that the footer was reported just once.
        QCOMPARE(cut, QStringList{doc.footer});
        // The same table with a footer that fits: nothing told.
        doc.footer = QStringLiteral("Thank you");
        // The sink only appends, so the footer from the first drawing would otherwise still be in
        // the list and fail the next comparison.
        cut.clear();
        QVERIFY(!ReceiptOutput::pdf(doc, {}, sink).isEmpty());
        QCOMPARE(cut, QStringList());
    }

    void everyKindKeepsItsTextsInTheirBoxes_data()
    {
        QTest::addColumn<int>("design");
        // Designs are numbered from 1 up to and including the count, so a design added to the
        // count gets its own row.
        for (int design = 1; design <= ReceiptTemplates::count; ++design)
            QTest::addRow("design %d", design) << design;
    }
    void everyKindKeepsItsTextsInTheirBoxes()
    {
        QFETCH(int, design);
        for (const auto &[kind, doc] : everyDocumentKind(design)) {
            // A fresh list for each kind keeps one kind's texts out of another's message. The
            // three drawings below share it, so a text cut in several of them is listed several
            // times.
            QStringList cut;
            const auto sink = [&](const ReceiptPainter::CutText &c) { cut << describeCut(c); };
            // Nor is any text shortened with an ellipsis: a document has no tooltip.
            const auto drawn = [&](const QString &text) {
                // Looks for the single character U+2026, not three dots. The sample values must
                // not contain it themselves, or they would be taken for shortened texts.
                if (text.contains(QChar(0x2026)))
                    cut << text;
            };
            // The result is checked as well as the list, because a drawing that failed outright
            // would report no cut text and seem to pass.
            QVERIFY2(!ReceiptOutput::pdf(doc, drawn, sink).isEmpty(), qPrintable(kind));
            QVERIFY2(!ReceiptOutput::image(doc, 560, 2, drawn, sink).isNull(), qPrintable(kind));
            // The preview at a narrow pane.
            QVERIFY2(!ReceiptOutput::image(doc, 360, 2, drawn, sink).isNull(), qPrintable(kind));
            // A failed check leaves the function, so the remaining kinds of this design are not
            // tried, while the other designs still run.
            QVERIFY2(cut.isEmpty(), qPrintable(kind + QStringLiteral(": ") + cut.join(QLatin1String("; "))));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included at the
// end for its meta-object code to be built.
TESSA_TEST_MAIN(DocumentTextsFit)
#include "test_document_texts_fit.moc"

// The hotel's bill form against the stand-in: opened from a guest's
// check-out filled in with that guest, its picture shared once saved, and
// a reset that starts a new bill.
#include "app_harness.h"
#include "receipt_form_kit.h"
#include "standin.h"
#include "test_main.h"

#include "core/clock.h"
#include "screens/dashboards/hotel/bills/hotel_bill_form.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "store/record_store.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/fees/receipt_preview.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ReceiptFormKit;

namespace {

// A hotel account with a guest staying in rooms 101 and 102.
struct Hotel
{
    // Declared before owner because members are initialised in the order they are declared, and
    // owner signs in through h. The constructor's body then finds the account in place.
    AppHarness h{{1280, 860}, AppHarness::Backend::StandIn};
    // The signed-in user's id is text, while the record store takes a qint64.
    const qint64 owner = h.signIn(BusinessKind::Hotel).userId.toLongLong();
    Hotel()
    {
        auto &records = h.standIn().backend->records();
        for (const char *n : {"101", "102"})
            records.insert(owner, "hotel_room", {{"room_number", n}, {"room_type", "Deluxe"}, {"price", 3500}});
        // The first room stands under room_number and the second under room_number_1; the bill has
        // to show both in its one room field.
        records.insert(owner, "hotel_guest",
                       {{"name", "Karan Malhotra"}, {"contact_number", "9820011223"}, {"email", "karan@example.test"},
                        {"checkin_date", "2025-03-03"}, {"checkin_time", "14:05"}, {"status", "checked_in"},
                        {"room_number", "101"}, {"room_number_1", "102"}});
    }
    // A bill filled in enough to be saved.
    ReceiptFormPage *filledBill(const QVariantMap &prefill)
    {
        auto *form = h.open<ReceiptFormPage>("HotelFeesCreateScreen", BusinessKind::Hotel, prefill);
        // A page that did not open or did not finish loading gives nullptr, so a caller checks the
        // result before using it.
        if (!form || !h.waitFor([&] { return !form->isLoading(); }))
            return nullptr;
        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "12");
        form->setValue("total_amount", "2500");
        form->setValue("amount_paid", "2800");
        form->setValue("received_by", "Front desk");
        return form;
    }
};

} // namespace

// Each test makes its own Hotel, with its own store and account. What a form shares is collected
// in m_share, which is not declared here but comes with the kit and its base class.
class HotelBillFormTest : public ReceiptFormTest
{
    Q_OBJECT

private slots:

    // Reaches the form through the desk's own createBill button, so what is tested is the prefill
    // that the desk hands over and not one written by the test.
    void checkOutOpensTheBillFilledIn()
    {
        Hotel w;
        auto *page = w.h.open<ExitEntryScreen>("ExitEntryScreen", BusinessKind::Hotel);
        QVERIFY(page);
        QVERIFY(w.h.waitFor([&] { return !page->isLoading() && page->activeGuests().size() == 1; }));
        QVERIFY(w.h.click("createBill"));
        w.h.settle();
        auto *form = w.h.top<ReceiptFormPage>();
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("HotelFeesCreateScreen"));
        QVERIFY(w.h.waitFor([&] { return !form->isLoading(); }));
        QCOMPARE(form->value("guest_name"), QStringLiteral("Karan Malhotra"));
        QCOMPARE(form->value("email"), QStringLiteral("karan@example.test"));
        QCOMPARE(form->value("contact"), QStringLiteral("9820011223"));
        QCOMPARE(form->value("checkin_date"), QStringLiteral("2025-03-03"));
        // The guest's two room fields arrive as one value, joined by a comma with no space.
        QCOMPARE(form->value("room_number"), QStringLiteral("101,102"));
        // The preview already names the guest; nothing is saved until asked.
        QStringList drawn;
        // Drawing the document passes its texts to the callback, so the words of the preview can
        // be searched without reading pixels. The name has to be drawn in one piece to be found.
        ReceiptOutput::pdf(form->preview()->document(), [&](const QString &text) { drawn << text; });
        QVERIFY2(drawn.join('\n').contains("Karan Malhotra"), qPrintable(drawn.join('|')));
        QVERIFY(w.h.standIn().backend->records().list(w.owner, "hotel_bill").isEmpty());
    }

    void savedBillsPictureShared()
    {
        Hotel w;
        ReceiptFormPage *form = w.filledBill({{"guest_name", "Karan Malhotra"}, {"contact", "9820011223"}, {"room_number", "101"}, {"checkin_date", "2025-03-03"}});
        QVERIFY(form);
        // GST on the amount typed: 2500 + 300; paid more than that leaves a negative balance.
        QCOMPARE(form->value("gst_amount"), QStringLiteral("300.00"));
        // 12 percent of the 2500 typed is 300.00, which makes 2800.00 in all; the 2800 paid leaves
        // a balance of 0.00.
        QCOMPARE(form->value("total_with_gst"), QStringLiteral("2800.00"));
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("0.00"));
        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        QVERIFY(form->imageStored());
        closePopups(form);

        // Emptied so that the count of one and the first items read below belong to this share and
        // not to anything before it.
        m_share.items.clear();
        m_share.firstFiles.clear();
        form->shareFile();
        QCOMPARE(m_share.items.size(), 1);
        QCOMPARE(m_share.items.first().mimeType, QStringLiteral("image/png"));
        QCOMPARE(m_share.items.first().subject, QStringLiteral("Hotel Bill Receipt"));
        QVERIFY(m_share.items.first().files.first().endsWith(".png"));
        // Spaces in the guest's name become underscores in the file name, and more follows after
        // the last one.
        QVERIFY(QFileInfo(m_share.items.first().files.first()).fileName().startsWith("hotel_bill_Karan_Malhotra_"));
        // The first bytes of a PNG: the content is checked here, not just the name and the type
        // announced with it.
        QVERIFY(m_share.firstFiles.first().startsWith("\x89PNG"));
        // The text carries the total with GST, 2,800.00, and not the 2,500 that was typed.
        QVERIFY2(m_share.items.first().text.contains(QStringLiteral("Total Amount: ₹2,800.00")), qPrintable(m_share.items.first().text));
        // What is shared is the saved bill, not what was typed after.
        form->setValue("amount_paid", "1");
        // The 1 typed after saving has to stay out of this second share, which still says 2,800.00
        // paid.
        form->shareFile();
        QVERIFY(m_share.items.last().text.contains(QStringLiteral("Amount Paid: ₹2,800.00")));
    }

    void resetStartsANewBill()
    {
        Hotel w;
        ReceiptFormPage *form = w.filledBill({{"guest_name", "Karan Malhotra"}, {"contact", "9820011223"}, {"room_number", "101"}, {"checkin_date", "2025-03-03"}});
        QVERIFY(form);
        form->setValue("food_included", "Yes");
        form->setValue("food_name", "Thali");
        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        closePopups(form);
        auto *guest = qobject_cast<TextField *>(form->field("guest_name"));
        // The guest's name is locked once the bill is saved. The same pointer is read again after
        // the reset, so the reset has to keep the field's widget and only unlock it.
        QVERIFY(guest && guest->lineEdit()->isReadOnly());

        QVERIFY(w.h.click(form->resetButton()));
        QVERIFY(!form->isSaved());
        QVERIFY(form->receiptId().isEmpty());
        QCOMPARE(form->value("guest_name"), QString());
        QCOMPARE(form->value("food_name"), QString());
        // Choices go back to "No", while the text fields above go back to empty.
        QCOMPARE(form->value("food_included"), QStringLiteral("No"));
        QCOMPARE(form->value("gst_included"), QStringLiteral("No"));
        QVERIFY(!guest->lineEdit()->isReadOnly());
        QVERIFY(form->saveButton()->isEnabled());
        QCOMPARE(form->saveButton()->text(), QStringLiteral("Save Bill"));
        // Nothing is saved yet on the new bill, so there is nothing to share, while saving is
        // possible again.
        QVERIFY(!form->shareButton()->isEnabled());
        VERIFY_SNACK_SEEN(w.h, "Form reset successfully. You can create a new bill.");
        // The worked-out fields stay locked for the new bill.
        auto *total = qobject_cast<TextField *>(form->field("total_with_gst"));
        QVERIFY(total && total->lineEdit()->isReadOnly());
    }
};

TESSA_TEST_MAIN(HotelBillFormTest)
#include "test_bill_form.moc"

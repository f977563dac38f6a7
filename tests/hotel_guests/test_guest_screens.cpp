// The hotel guest screens in the real program against the stand-in: a guest
// checked into two rooms with two documents (one refused for its size), the
// rooms leaving the available list; the check-out asking first, freeing
// every room and handing all of them to the bill form; the bookings'
// counters, chips and registration; a failed status update retried alone;
// the guest records' filters, documents (viewed, saved) and deletion; a lost
// session leaving the login page alone.
#include "app_harness.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "test_main.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "platform/connectivity.h"
#include "handlers/uploaded_files.h"
#include "screens/dashboards/hotel/guests/advance_booking_screen.h"
#include "screens/dashboards/hotel/guests/advance_result_screen.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "screens/dashboards/hotel/guests/guest_data_screen.h"
#include "screens/dashboards/hotel/guests/guest_entry_form.h"
#include "screens/dashboards/hotel/guests/guest_widgets.h"
#include "screens/dashboards/hotel/guests/new_guest_form_screen.h"
#include "store/record_store.h"
#include "ui/calendar_parts.h"
#include "ui/document_files.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/side_scroll_row.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QBuffer>
#include <QComboBox>
#include <QWheelEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using tessa::backend::Record;

// Encodes a small one-coloured picture in memory. Two calls give the same bytes, which the
// download test counts on when it compares a saved file with a fresh png().
QByteArray png()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Puts the file together piece by piece and notes where each object starts, since a PDF ends with
// a table of these places by which a reader finds its objects. The page is empty, 200 by 100
// points.
QByteArray pdf()
{
    // A one-page PDF small enough to write by hand.
    QByteArray body = "%PDF-1.4\n";
    QList<int> offsets;
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"};
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is added, because the entry has to point at the object's first
        // byte. The first one is 9, the length of the header line with its newline.
        offsets << body.size();
        body += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // Also taken before the text is added: startxref at the end has to name the place where the
    // word xref begins.
    const int xref = body.size();
    // Four entries: the free entry for object 0 with which such a table begins, then the three
    // objects.
    body += "xref\n0 4\n0000000000 65535 f \n";
    // An entry is twenty bytes long with its ending: ten digits of offset, five of generation, a
    // letter and the blanks between. An offset of 9 is written 0000000009.
    for (int o : offsets)
        body += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    body += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return body;
}

// Writes into the test's own directory and returns the full path. The file object is gone when the
// function returns, which closes it, so the bytes are on disk before a form opens the path.
QString writeFile(TestEnv &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The signed-in hotel and its records on the stand-in.
struct Hotel
{
    AppHarness h;
    qint64 owner = 0;
    // The harness has to exist and be signed in before the account can be looked up. The lookup's
    // result is dereferenced at once, so it counts on the account being there.
    explicit Hotel(QSize size = {1280, 860}) : h(size, AppHarness::Backend::StandIn)
    {
        h.signIn(BusinessKind::Hotel);
        owner = h.standIn().backend->accountByEmail(h.email(BusinessKind::Hotel))->id;
    }
    // A reference to the live store, so a test sees what the program wrote a moment ago.
    tessa::backend::RecordStore &records() { return h.standIn().backend->records(); }
    void room(const QString &number, const QString &type = QStringLiteral("Deluxe"), int price = 3500)
    {
        records().insert(owner, "hotel_room", {{"room_number", number}, {"room_type", type}, {"price", price}});
    }
    // Puts a stay straight into the store, checked in today. The status follows from the checkout
    // date: none means checked_in, one given means checked_out, so the two cannot disagree.
    qint64 guest(const QString &name, const QStringList &rooms, const QString &checkout = {}, const QJsonArray &documents = {})
    {
        QJsonObject d{{"name", name}, {"contact_number", "9820011223"}, {"email", "g@example.test"},
                      {"checkin_date", FormText::date(Clock::now().date())}, {"checkin_time", "14:05"},
                      {"checkout_date", checkout}, {"status", checkout.isEmpty() ? "checked_in" : "checked_out"},
                      {"documents", documents}};
        // The five places a stay has for its rooms. rooms.value(i) gives an empty text beyond the
        // list's end, so {"101", "102"} fills the first two keys and leaves the other three empty.
        const QStringList keys{"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"};
        for (int i = 0; i < keys.size(); ++i)
            d.insert(keys.at(i), rooms.value(i));
        return *records().insert(owner, "hotel_guest", d);
    }
    // Stores the bytes among the uploaded files first and then names that file in the entry, so
    // that a document listed on a guest can be fetched by the viewer and the download.
    QJsonObject document(const QString &name, const QByteArray &bytes, const QString &extension)
    {
        const QString file = tessa::backend::UploadedFiles::storeSeeded(h.standIn().backend->uploadsDir() + "/guest_documents", bytes, extension);
        return {{"document_name", name}, {"file", file}};
    }
    QList<Record> guests() { return records().list(owner, "hotel_guest"); }
};

// Looks through each dialog open on the window and gives the first button of that name, or
// nullptr. A test can therefore use it both to press a button and to wait for one to appear.
QPushButton *dialogButton(AppHarness &h, const QString &name)
{
    for (GlassDialog *d : GlassDialog::openOn(h.window()))
        if (auto *b = d->findChild<QPushButton *>(name))
            return b;
    return nullptr;
}

// Whether an open dialog has a line that reads `text` (whole, or within it).
bool dialogSays(AppHarness &h, const QString &text, bool whole = true)
{
    for (GlassDialog *d : GlassDialog::openOn(h.window()))
        for (QLabel *l : d->findChildren<QLabel *>())
            if (whole ? l->text() == text : l->text().contains(text))
                return true;
    return false;
}

// The connection as a test sets it, for as long as the test runs.
struct Network : ManualConnectivity
{
    Network() { AppServices::setConnectivity(this); }
    // Takes the pointer back, as the services would otherwise keep one to an object that is gone.
    // In the tests it is declared after the harness and so goes before it.
    ~Network() override { AppServices::setConnectivity(nullptr); }
};


// Cuts each entry at its first separator: "102 - Deluxe - Sea view" gives "102", and an entry
// without a separator comes back whole.
QStringList numbersOf(const QStringList &entries)
{
    QStringList out;
    for (const QString &e : entries)
        out << e.section(" - ", 0, 0);
    return out;
}

// The values a choice offers, in the order in which it offers them, so a test can compare the
// whole list at once.
QStringList choices(ChoiceField *field)
{
    QStringList out;
    for (const ChoiceField::Entry &e : field->entries())
        out << e.value;
    return out;
}

// Chooses by value, so a test does not depend on the order of the list. A value that is not
// offered changes nothing and reports nothing; the checks after it have to show whether the choice
// was made.
void choose(ChoiceField *field, const QString &value)
{
    for (int i = 0; i < field->entries().size(); ++i)
        if (field->entries().at(i).value == value)
            field->choose(i);
}

// A check-in that may go: one guest with a document, room 102, one member.
void fillForRoom102(AppHarness &h, GuestEntryForm *form)
{
    // Fills each part the form asks for before it sends: name, number, kind of proof, a document,
    // the room and the member's details. E-mail and address are left empty and do not stop it.
    form->field("customerName")->setValue("Asha Rao");
    form->field("contactNumber")->setValue("9820011223");
    choose(static_cast<ChoiceField *>(form->field("idProof")), "PAN Card");
    form->setDocument(0, writeFile(h.env, "id.png", png()));
    choose(form->roomChoice(0), "102");
    form->setMember(0, {"Ritu", "34", "Female"});
    h.settle();
}

} // namespace

class GuestScreensTest : public QObject
{
    Q_OBJECT
private slots:
    // Colours are the sheet's, as in the program.
    void initTestCase() { Theme::apply(*qApp); }
    void checkInTwoRoomsWithTwoDocuments();
    void formRefusesBeforeSending_data();
    void formRefusesBeforeSending();
    void checkOutAsksFreesEveryRoomAndBillsThemAll();
    void checkOutOutcomeSeenFromTheFootOfALongList_data();
    void checkOutOutcomeSeenFromTheFootOfALongList();
    void manyStayingGetTheirCardsAsTheListScrolls();
    void bookingsCountedFilteredAndRegistered();
    void failedStatusUpdateIsRetriedAlone();
    void advanceBookingSavedAndFollowsConnectivity();
    void guestRecordsFilteredDocumentsSavedAndDeleted();
    void recordsWithoutIdCannotBeCheckedOutOrDeleted();
    void longListsShowCardsAPageAtATime();
    void filterCardAtItsWidths_data();
    void filterCardAtItsWidths();
    void lostSessionLeavesLoginAlone();
    void checkInFormAtItsWidths_data();
    void checkInFormAtItsWidths();
    void checkInRoomsLimitAndReset();
    void checkInTimeIsWhenSubmitted();
    void checkInFieldsOpenPickersAndTimeOutIsSaid();
    void roomListFailuresAreSaid_data();
    void roomListFailuresAreSaid();
};

// Follows one check-in from the empty form to the stored record and then opens the form a second
// time, since the list of free rooms has to change with what the first one stored.
void GuestScreensTest::checkInTwoRoomsWithTwoDocuments()
{
    Hotel w;
    w.room("101");
    w.room("102", "Deluxe - Sea view", 4800);
    w.room("201", "Suite", 6500);
    w.guest("In The House", {"201"});
    ScriptedFileSelector files;
    const QString picture = writeFile(w.h.env, "front.png", png());
    // A whole PDF with 5 MB of blanks behind it: over the limit by the PDF's own length, while its
    // first bytes are still those of a PDF, so the size is the one thing to refuse.
    const QString big = writeFile(w.h.env, "big.pdf", pdf() + QByteArray(5 * 1024 * 1024, ' '));
    const QString paper = writeFile(w.h.env, "back.pdf", pdf());
    // Handed out in this order, one for each file dialog: the first pick fills document 0, the
    // second is refused, and the third is a new try for document 1.
    files.answers = {picture, big, paper};

    w.h.push(new QWidget); // the page the form was opened from
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(w.h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(page);
    QVERIFY(w.h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();
    QCOMPARE(numbersOf(form->availableRooms()), (QStringList{"101", "102"})); // 201 is taken
    // The check-in marks its e-mail and address, and picks its time on the twelve-hour clock.
    QCOMPARE(form->field("email")->labelText(), QStringLiteral("Email Address *"));
    QCOMPARE(form->field("address")->labelText(), QStringLiteral("Full Address *"));
    QVERIFY(QRegularExpression("^\\d{1,2}:\\d{2} (AM|PM)$").match(form->field("checkin_time")->value()).hasMatch());

    choose(form->roomChoice(0), "102");
    w.h.settle();
    QCOMPARE(form->chosenRooms(), QStringList{"102"});
    // The type with a dash keeps its price.
    QVERIFY(w.h.find<QWidget>("roomSummary0"));
    QVERIFY(w.h.find<QLabel>("roomSummary0")->text().contains("Type: Deluxe - Sea view"));
    QVERIFY2(w.h.find<QLabel>("roomSummary0")->text().contains("Price: ₹4800/night"), qPrintable(w.h.find<QLabel>("roomSummary0")->text()));
    QVERIFY(w.h.click("addRoom"));
    w.h.settle();
    QCOMPARE(choices(form->roomChoice(1)), QStringList{"101"}); // 102 is not offered twice
    choose(form->roomChoice(1), "101");
    w.h.settle();
    // A wheel over a chosen room scrolls the page past it; the choice stays.
    {
        QComboBox *combo = form->roomChoice(0)->findChild<QComboBox *>();
        QVERIFY(combo);
        const QPointF at = combo->rect().center();
        // One notch of a wheel, turned down, sent to the closed list itself. A combo box would
        // usually take it as a step to its next entry. An event it does not accept is what Qt
        // passes on to the parent, so this is how the page gets to scroll.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QVERIFY(!wheel.isAccepted());
        w.h.settle();
        QCOMPARE(form->chosenRooms(), (QStringList{"102", "101"}));
    }

    form->field("customerName")->setValue("Asha Rao");
    form->field("contactNumber")->setValue("9820011223");
    choose(static_cast<ChoiceField *>(form->field("idProof")), "Aadhar Card");
    form->setMember(0, {"Ritu Rao", "34", "Female"});
    // A document's tile is framed as the fields around it: white, its mark
    // and words at the left, the words grey until it holds a file.
    const auto tileLook = [&](const char *name) {
        // Measures the tile as it is painted and not by its properties. It gives the colour near
        // the right edge, the column where the attach mark starts, the darkest grey among the
        // words and the tile's width.
        auto *tile = w.h.find<QPushButton>(name);
        const QImage shot = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A picture of a widget can have more pixels than the widget has units. The scale turns
        // one into the other, so the limits below are in widget units.
        const QPoint scale(shot.width() / tile->width(), shot.height() / tile->height());
        // The first marked column (the attach mark), then the darkest of the words after it.
        int first = shot.width(), darkest = 255;
        // Four units are left out along each edge, or the tile's frame would be taken for the
        // mark. Columns are walked from left to right, so the mark is met before the words.
        for (int x = 4 * scale.x(); x < shot.width() - 4 * scale.x(); ++x)
            for (int y = 4 * scale.y(); y < shot.height() - 4 * scale.y(); ++y) {
                const int grey = qGray(shot.pixel(x, y));
                if (grey < 235)
                    first = qMin(first, x / scale.x());
                // Words count from 26 units after the mark's first column, so the ink of the mark
                // itself does not decide how dark the words are.
                if (first < shot.width() && x / scale.x() > first + 26)
                    darkest = qMin(darkest, grey);
            }
        return std::tuple{QColor(shot.pixel(shot.width() - 8 * scale.x(), shot.height() / 2)), first, darkest, tile->width()};
    };
    {
        // On a scale where 0 is black and 255 white, the words of an empty tile may not be darker
        // than 100; once a file is picked, the same measure has to fall below 90.
        const auto [ground, first, darkest, width] = tileLook("pickDocument0");
        QCOMPARE(ground, QColor(Qt::white));
        QVERIFY2(first < 40 && width > 300, qPrintable(QStringLiteral("%1 of %2").arg(first).arg(width)));
        QVERIFY2(darkest > 100, qPrintable(QString::number(darkest)));
    }
    QVERIFY(w.h.click("pickDocument0"));
    w.h.settle();
    QVERIFY2(std::get<2>(tileLook("pickDocument0")) < 90, qPrintable(QString::number(std::get<2>(tileLook("pickDocument0")))));
    QVERIFY(w.h.click("pickDocument1"));
    w.h.settle();
    VERIFY_SNACK_SEEN(w.h, "big.pdf is larger than 5MB. Please choose a smaller file.");
    // The refused file leaves its place empty and the first document untouched.
    QCOMPARE(form->documents(), (QStringList{picture, ""}));
    QVERIFY(w.h.click("pickDocument1"));
    w.h.settle();
    QCOMPARE(form->documents(), (QStringList{picture, paper}));

    QVERIFY(w.h.click("submitGuest"));
    // A form that has closed may be hidden or already deleted, so either ends the wait. If it
    // stays open, the failure prints the messages shown, which can say why the check-in was
    // refused.
    QVERIFY2(w.h.waitFor([&] { return !page || !Navigator::isShown(page); }), qPrintable(w.h.snacks().join(" | ")));
    VERIFY_SNACK_SEEN(w.h, "Guest added successfully!");
    // Then the form's reset says so, on the page below.
    VERIFY_SNACK_SEEN(w.h, "Form has been reset");
    {
        const QStringList said = w.h.snacks();
        // The two checks above have already found both messages. Without them a missing first one
        // would give -1 and pass here as the earlier.
        QVERIFY2(said.indexOf("Guest added successfully!") < said.indexOf("Form has been reset"), qPrintable(said.join(" | ")));
    }
    const QList<Record> guests = w.guests();
    QCOMPARE(guests.size(), 2);
    const QJsonObject asha = guests.last().data;
    QCOMPARE(asha.value("name").toString(), QStringLiteral("Asha Rao"));
    // The order of the rows is kept: 102 was chosen in the first row and 101 in the second, so the
    // lower number is not moved to the front.
    QCOMPARE(asha.value("room_number").toString(), QStringLiteral("102"));
    QCOMPARE(asha.value("room_number_1").toString(), QStringLiteral("101"));
    QCOMPARE(asha.value("documents").toArray().size(), 2);
    QCOMPARE(asha.value("members").toArray().first().toObject().value("name").toString(), QStringLiteral("Ritu Rao"));

    // The rooms have left the list the next form gets.
    QPointer<NewGuestFormScreen> next = qobject_cast<NewGuestFormScreen *>(w.h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !next->isLoadingRooms(); }));
    // 201 was taken from the start, and 102 and 101 have just gone, so none of the three rooms is
    // left.
    QVERIFY(next->form()->availableRooms().isEmpty());
}

void GuestScreensTest::formRefusesBeforeSending_data()
{
    // Each row spoils one part and leaves the others complete, so the message can come from that
    // part alone. A name of three blanks counts as no name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank name") << "   " << true << true << true
                                << "Customer Name, Contact Number, and ID Proof Type are required fields.";
    QTest::newRow("no document") << "Asha" << false << true << true << "Please upload at least one ID proof document.";
    QTest::newRow("no room") << "Asha" << true << false << true << "Please select a room for all room selections.";
    QTest::newRow("member half filled") << "Asha" << true << true << false
                                        << "Please fill all required fields for all accompanying members.";
}

void GuestScreensTest::formRefusesBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(bool, document);
    QFETCH(bool, room);
    QFETCH(bool, member);
    QFETCH(QString, message);
    Hotel w;
    w.room("101");
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(w.h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();
    form->field("customerName")->setValue(name);
    form->field("contactNumber")->setValue("98200");
    choose(static_cast<ChoiceField *>(form->field("idProof")), "PAN Card");
    // The file goes to the second place and leaves the first one empty; the row about the member
    // still gets past the check for documents, so either place will do.
    if (document)
        form->setDocument(1, writeFile(w.h.env, "id.png", png()));
    if (room)
        choose(form->roomChoice(0), "101");
    // A half-filled member has a name and a gender but no age.
    form->setMember(0, {"Ritu", member ? "34" : "", "Female"});
    w.h.settle();
    QVERIFY(w.h.click("submitGuest"));
    w.h.settle();
    VERIFY_SNACK_SEEN(w.h, message);
    // A refusal stores nothing and also leaves the form on screen, so the user can complete what
    // is missing.
    QVERIFY(w.guests().isEmpty());
    QVERIFY(Navigator::isShown(page));
}

void GuestScreensTest::checkOutAsksFreesEveryRoomAndBillsThemAll()
{
    Hotel w;
    // Three rooms but a stay in two of them, so the messages have to name the guest's own rooms
    // and not all that exist.
    for (const char *n : {"101", "102", "103"})
        w.room(n);
    const qint64 id = w.guest("Karan Malhotra", {"101", "102"});
    QVariantMap billed;
    // Puts a plain page in place of the bill form and keeps the arguments it is opened with. This
    // shows exactly what the desk hands over, without the form's own reading of it. billed is
    // declared first, as the lambda writes to it by reference.
    ScreenCatalogue::Override bill("HotelFeesCreateScreen", BusinessKind::Hotel, [&](const ScreenContext &c) {
        billed = c.args;
        auto *page = new QWidget;
        page->setObjectName("billForm");
        return page;
    });
    QPointer<ExitEntryScreen> page = qobject_cast<ExitEntryScreen *>(w.h.open("ExitEntryScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoading() && page->activeGuests().size() == 1; }));
    // The desk is headed by the product's logo and name, and its own title.
    VERIFY_SEEN(w.h.find("productStripLogo"));
    QCOMPARE(w.h.find<QLabel>("productStripTitle")->text(), QStringLiteral("Exit Entry Management"));

    QVERIFY(w.h.click("createBill"));
    w.h.settle();
    // Both rooms go to the bill in one value, joined by a bare comma, while the question and the
    // alert further down write them with a comma and a space.
    QCOMPARE(billed.value("room_number").toString(), QStringLiteral("101,102"));
    QCOMPARE(billed.value("guest_name").toString(), QStringLiteral("Karan Malhotra"));
    QCOMPARE(billed.value("contact").toString(), QStringLiteral("9820011223"));
    QVERIFY(w.h.top()->objectName() == "billForm");
    w.h.nav().pop();
    w.h.settle();

    // Nothing happens until the check-out is confirmed.
    QVERIFY(w.h.click("checkOut"));
    w.h.settle();
    QVERIFY(dialogButton(w.h, "dialogCancel"));
    QVERIFY(w.h.click(dialogButton(w.h, "dialogCancel")));
    w.h.settle();
    // Cancelling has to leave the stored record as it was, so the store is read and not the
    // screen.
    QCOMPARE(w.records().get(w.owner, id)->data.value("status").toString(), QStringLiteral("checked_in"));
    QVERIFY(w.h.click("checkOut"));
    w.h.settle();
    QVERIFY(dialogSays(w.h, QStringLiteral("Rooms 101, 102 will be free again."), false));
    QVERIFY(w.h.click(dialogButton(w.h, "dialogConfirm")));
    // Waits for the list to be loaded again without the guest; the alert and the stored status are
    // read after that.
    QVERIFY(w.h.waitFor([&] { return !page->isLoading() && page->activeGuests().isEmpty(); }));
    QVERIFY(page->alerts()->successText().contains("101, 102"));
    QCOMPARE(w.records().get(w.owner, id)->data.value("status").toString(), QStringLiteral("checked_out"));
    QVERIFY(w.h.find<QWidget>("emptyGuests"));
    // The alert goes by itself.
    w.h.advance(5100);
    // A little over five seconds on the test's clock is enough for the alert to empty itself.
    QVERIFY(page->alerts()->successText().isEmpty());
}

void GuestScreensTest::checkOutOutcomeSeenFromTheFootOfALongList_data()
{
    // alert names the one of the two alerts that has to speak, and shown is its whole text. status
    // and body are what the server answers to the check-out.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("shown");
    QTest::newRow("checked out") << 200 << QByteArray(R"({"success":true})") << "successAlert" << "Guest checked out successfully!";
    // Status 200 does not mean success here: the body says no and gives no reason, so a general
    // one takes its place.
    QTest::newRow("refused without words") << 200 << QByteArray(R"({"success":false})") << "errorAlert"
                                           << "Error checking out guest: Unknown error";
    QTest::newRow("server error, empty answer") << 500 << QByteArray("{}") << "errorAlert" << "HTTP Error: 500";
}

void GuestScreensTest::checkOutOutcomeSeenFromTheFootOfALongList()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, alert);
    QFETCH(QString, shown);
    AppHarness h({1280, 720});
    h.signIn(BusinessKind::Hotel);
    QJsonArray guests;
    // Eight cards make a list longer than the 720 high window. Room numbers are 100 more than the
    // ids, so the last guest, 8, is in room 108.
    for (int i = 1; i <= 8; ++i)
        guests.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Guest %1").arg(i)}, {"room_number", QString::number(100 + i)}});
    h.server().on("POST", "/institute/get_active_guests_mobile1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"guests", guests}}).toJson()));
    h.server().on("POST", "/institute/get_active_guests_mobile1/checkout", ScriptedServer::json(status, body));
    QPointer<ExitEntryScreen> desk = qobject_cast<ExitEntryScreen *>(h.open("ExitEntryScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !desk->isLoading() && desk->activeGuests().size() == 8; }));

    // Down to the last guest's card, as the user would scroll to it.
    QPushButton *last = desk->findChildren<QPushButton *>("checkOut").last();
    // The page widget lies in the scroll area's viewport, and the viewport in the scroll area, so
    // the area is two parents up. If that nesting changes, the cast gives nullptr and the check
    // below stops the test.
    auto *scroll = qobject_cast<QScrollArea *>(desk->findChild<QWidget *>("scrollPage")->parentWidget()->parentWidget());
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(last);
    h.settle();
    VERIFY_SEEN(last);
    QVERIFY(h.click(last));
    h.settle();
    // One room: said in the singular.
    QVERIFY(dialogSays(h, QStringLiteral("Are you sure you want to check out Guest 8? Room 108 will be free again.")));
    QVERIFY(h.click(dialogButton(h, "dialogConfirm")));
    // Waiting for the page to be idle is not enough, since it could be idle with no alert yet. The
    // text has to be there as well.
    QVERIFY(h.waitFor([&] { return !desk->isLoading() && !desk->alerts()->shownText().isEmpty(); }));
    QCOMPARE(alert == QLatin1String("errorAlert") ? desk->alerts()->errorText() : desk->alerts()->successText(), shown);
    // The alert has to be on screen although the list was scrolled to its last card when the
    // button was pressed.
    VERIFY_SEEN(desk->alerts());
}

// Hundreds staying: a screenful of cards is made at first and more as the
// list nears its end, in the answer's order, none twice; a card opened for
// its details keeps every card made so far.
void GuestScreensTest::manyStayingGetTheirCardsAsTheListScrolls()
{
    constexpr int kStaying = 300;
    AppHarness h({1280, 720});
    h.signIn(BusinessKind::Hotel);
    QJsonArray guests;
    for (int i = 1; i <= kStaying; ++i)
        guests.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Guest %1").arg(i)}, {"room_number", QString::number(100 + i)}});
    h.server().on("POST", "/institute/get_active_guests_mobile1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"guests", guests}}).toJson()));
    QPointer<ExitEntryScreen> desk = qobject_cast<ExitEntryScreen *>(h.open("ExitEntryScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !desk->isLoading() && desk->activeGuests().size() == kStaying; }));
    h.settle();
    // Reads the names from the cards that exist at that moment. Cards not yet made are not in the
    // widget tree, so the length of this list is the number of cards made so far.
    const auto names = [&] {
        QStringList out;
        for (QLabel *name : desk->findChildren<QLabel *>("guestName"))
            out << name->text();
        return out;
    };
    // Place i has to hold Guest i + 1. A card made twice or left out moves those after it, so this
    // one check covers order, repeats and gaps.
    const auto inOrder = [](const QStringList &shown) {
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i] != QStringLiteral("Guest %1").arg(i + 1))
                return false;
        return true;
    };
    const QStringList first = names();
    // Some cards at once but not all 300: otherwise the list would be empty at first sight, or
    // would make each card up front.
    QVERIFY2(!first.isEmpty() && first.size() < kStaying, qPrintable(QString::number(first.size())));
    QVERIFY(inOrder(first));
    auto *scroll = qobject_cast<QScrollArea *>(desk->findChild<QWidget *>("scrollPage")->parentWidget()->parentWidget());
    QVERIFY(scroll);
    // Each turn jumps to the present end of the list, which moves down as cards are added. The
    // limit of 100 turns ends the loop if no more come; the count after it then fails and the test
    // does not hang.
    for (int turn = 0; turn < 100 && names().size() < kStaying; ++turn) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        h.settle();
    }
    QCOMPARE(names().size(), kStaying);
    QVERIFY(inOrder(names()));
    desk->toggleDetails(1);
    h.settle();
    // Opening one card's details may not throw the list back to its first screenful.
    QCOMPARE(names().size(), kStaying);
    QCOMPARE(desk->findChildren<QWidget *>("guestDetails").size(), 1);
}

void GuestScreensTest::bookingsCountedFilteredAndRegistered()
{
    Hotel w;
    Network net;
    w.room("101");
    w.room("102");
    // Taken from the program's Clock, the one the screens read, so "today" means the same day in
    // the test and on the page.
    const QString today = FormText::date(Clock::now().date());
    // Forty days on is outside today, and outside this week and month too, whatever the date.
    const QString later = FormText::date(Clock::now().date().addDays(40));
    // Anil's booking is pending, for today and for a free room. The three after it differ in one
    // point each: no status and a room that does not exist, a status with a capital letter, and a
    // cancelled one. That gives 4 in all, 2 pending and 1 confirmed.
    const qint64 anil = *w.records().insert(w.owner, "hotel_booking",
                                            {{"customer_name", "Anil"}, {"customer_phone", "98100"}, {"room_number", "101"},
                                             {"advance_booking_date", today}, {"advance_booking_time", "15:00"},
                                             {"advance_payment_amount", "1500"}, {"status", "pending"}});
    w.records().insert(w.owner, "hotel_booking", {{"customer_name", "No Status"}, {"room_number", "999"}, {"advance_booking_date", later}});
    w.records().insert(w.owner, "hotel_booking", {{"customer_name", "Meena"}, {"advance_booking_date", later}, {"status", "Confirmed"}});
    w.records().insert(w.owner, "hotel_booking", {{"customer_name", "Suresh"}, {"advance_booking_date", later}, {"status", "cancelled"}});

    QPointer<AdvanceResultScreen> page = qobject_cast<AdvanceResultScreen *>(w.h.open("AdvanceResultScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoading(); }));
    QCOMPARE(w.h.find<QLabel>("totalCount")->text(), QStringLiteral("4"));
    QCOMPARE(w.h.find<QLabel>("pendingCount")->text(), QStringLiteral("2")); // the booking without a status counts
    QCOMPARE(w.h.find<QLabel>("confirmedCount")->text(), QStringLiteral("1"));
    // The advance as every list writes money.
    bool advanceShown = false;
    for (QLabel *details : page->findChildren<QLabel *>("bookingDetails"))
        advanceShown = advanceShown || details->text().contains(QStringLiteral("Advance: ₹1,500.00"));
    QVERIFY(advanceShown);

    page->tapChip("pending");
    QCOMPARE(page->shownBookings().size(), 2);
    page->tapChip("pending"); // a second tap keeps the status
    QCOMPARE(page->shownBookings().size(), 2);
    QVERIFY(w.h.find<QWidget>("clearFilters")->isVisibleTo(page));
    // A period takes the place of the status chosen before. Only Anil's booking is dated today.
    page->tapChip("today");
    QCOMPARE(page->shownBookings().size(), 1);
    // The two kinds of chip differ on a second tap: a status stays chosen, while a period is
    // switched off and the list goes back to all four.
    page->tapChip("today"); // unselected: all again
    QCOMPARE(page->filter(), QStringLiteral("all"));
    QCOMPARE(page->shownBookings().size(), 4);
    page->tapChip("cancelled");
    QCOMPARE(page->shownBookings().first().value("customer_name").toString(), QStringLiteral("Suresh"));
    page->clearFilters();

    // A booked room no longer free is dropped with a message.
    QJsonObject noStatus;
    // Looked up by name, so the test does not depend on the order in which the page lists its
    // bookings.
    for (const QJsonObject &b : page->allBookings())
        if (b.value("customer_name") == "No Status")
            noStatus = b;
    page->openRegisterGuestModal(noStatus);
    w.h.settle();
    VERIFY_SNACK_SEEN(w.h, "Booked room 999 is no longer available. Please select a new room.");
    // The row for the room is still there but holds nothing, so the user has to choose again
    // before the form can go.
    QCOMPARE(page->modal()->form()->chosenRooms(), QStringList{""});
    QVERIFY(w.h.click("cancelRegistration"));
    w.h.settle();
    QVERIFY(!page->modal());

    QJsonObject booking;
    for (const QJsonObject &b : page->allBookings())
        if (b.value("customer_name") == "Anil")
            booking = b;
    page->openRegisterGuestModal(booking);
    w.h.settle();
    GuestEntryForm *form = page->modal()->form();
    // Room 101 is free, so the booking's room is chosen in advance, unlike 999 above.
    QCOMPARE(form->chosenRooms(), QStringList{"101"});
    // The registration's contact details carry no mark.
    QCOMPARE(form->field("email")->labelText(), QStringLiteral("Email Address"));
    QCOMPARE(form->field("address")->labelText(), QStringLiteral("Address"));
    // The check-in day is held as yyyy-MM-dd and shown as 07 Mar 2025.
    QCOMPARE(form->field("checkin_date")->value(), today);
    QCOMPARE(form->field("checkin_date")->findChild<QLineEdit *>()->text(),
             QLocale(QLocale::English).toString(Clock::now().date(), QStringLiteral("dd MMM yyyy")));
    // Offline the form cannot be sent or its lists changed; it follows the connection back.
    QVERIFY(page->modal()->submitButton()->isEnabled());
    // No wait follows: the open registration has to react to the change of connection at once, in
    // both directions.
    net.set({NetworkKind::None});
    QVERIFY(!page->modal()->submitButton()->isEnabled());
    QVERIFY(!w.h.find<QWidget>("addRoom")->isEnabled());
    QVERIFY(w.h.find<QWidget>("offlineWarning")->isVisibleTo(page->modal()));
    net.set({NetworkKind::Ethernet});
    QVERIFY(page->modal()->submitButton()->isEnabled());
    // What was filled in from the booking is still there after the connection went and came back.
    QCOMPARE(form->field("customerName")->value(), QStringLiteral("Anil"));
    choose(static_cast<ChoiceField *>(form->field("idProof")), "PAN Card");
    form->setDocument(0, writeFile(w.h.env, "id.png", png()));
    QVERIFY(w.h.click("submitRegistration"));
    // The registration makes two changes, a new guest and a new status for the booking. The status
    // in the store is waited for here, and the guest is checked after it.
    QVERIFY(w.h.waitFor([&] {
        return w.records().get(w.owner, anil)->data.value("status").toString() == QLatin1String("confirmed");
    }));
    // The counter goes from 1 to 2, Meena and now Anil, once the page shows the new state.
    QVERIFY(w.h.waitFor([&] { return w.h.find<QLabel>("confirmedCount")->text() == QLatin1String("2"); }));
    QVERIFY(!page->modal());
    QCOMPARE(w.guests().size(), 1);
    QCOMPARE(w.guests().first().data.value("room_number").toString(), QStringLiteral("101"));
    VERIFY_SNACK_SEEN(w.h, "Guest registered successfully!");

    // Deleting names the booking and says it is for good, as the back end removes it.
    page->tapChip("cancelled");
    // With the list cut down to cancelled bookings, Suresh's card is the one left, so the delete
    // button found by name is his.
    w.h.settle();
    QVERIFY(w.h.click("deleteBooking"));
    w.h.settle();
    // Stays empty if no dialog asks, and the comparison below then fails.
    QString asked;
    for (GlassDialog *d : GlassDialog::openOn(w.h.window()))
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->text().startsWith(QLatin1String("Are you sure")))
                asked = l->text();
    QCOMPARE(asked, QStringLiteral("Are you sure you want to delete the booking for Suresh?\nThis action cannot be undone."));
    VERIFY_TEXT_SEEN(w.h.window(), asked);
    QVERIFY(w.h.click(dialogButton(w.h, "dialogConfirm")));
    VERIFY_SNACK_SEEN(w.h, "Booking deleted successfully!");
    QVERIFY(w.h.waitFor([&] { return page->allBookings().size() == 3; }));
}

void GuestScreensTest::failedStatusUpdateIsRetriedAlone()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    ScriptedServer &s = h.server();
    const QByteArray booking = R"({"id":5,"customer_name":"Anil","customer_phone":"98100","room_number":"101","status":"pending","advance_booking_date":"2030-01-01"})";
    s.on("POST", "/institute/get_advance_bookings1", ScriptedServer::json(200, "{\"success\":true,\"bookings\":[" + booking + "]}"));
    s.on("POST", "/institute/get_available_rooms_mobile1",
         ScriptedServer::json(200, R"j({"success":true,"rooms":["101 - Deluxe (₹3,500)"]})j"));
    s.on("POST", "/institute/process_guest_mobile1", ScriptedServer::json(200, R"({"success":true})"));
    // Counts the status updates: the first is answered with an error and later ones with success.
    // The test waits on the same counter to know how far the page has come.
    int updates = 0;
    s.on("POST", "/institute/update_advance_booking_status1", [&](const ScriptedServer::Request &) {
        return ++updates == 1 ? ScriptedServer::json(500, "{}") : ScriptedServer::json(200, R"({"success":true})");
    });
    QPointer<AdvanceResultScreen> page = qobject_cast<AdvanceResultScreen *>(h.open("AdvanceResultScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !page->isLoading(); }));
    page->openRegisterGuestModal(page->allBookings().first());
    h.settle();
    GuestEntryForm *form = page->modal()->form();
    choose(static_cast<ChoiceField *>(form->field("idProof")), "Other");
    form->setDocument(0, writeFile(h.env, "id.png", png()));
    QVERIFY(h.click("submitRegistration"));
    QVERIFY(h.waitFor([&] { return updates == 1 && !s.requestsTo("/institute/get_advance_bookings1").isEmpty() && !page->modal(); }));
    h.settle();
    VERIFY_SNACK_SEEN(h, "Guest registered successfully!");
    VERIFY_SNACK_SEEN(h, "HTTP Error: 500");
    // The guest is checked in but the booking does not know it yet. The page remembers the
    // booking's id, and that keeps the next try from checking the guest in again.
    QCOMPARE(page->registeredUnconfirmed(), QSet<qint64>{5});
    // Register Entry again: only the status goes, no second check-in.
    page->openRegisterGuestModal(page->allBookings().first());
    // Opening the registration is all the test does this time. The second update goes without a
    // form being filled in or sent.
    QVERIFY(h.waitFor([&] { return updates == 2; }));
    h.settle();
    QVERIFY(!page->modal());
    // One check-in over both tries, so the guest is not stored twice.
    QCOMPARE(s.requestsTo("/institute/process_guest_mobile1").size(), 1);
    // The id is dropped once the update has succeeded; a later registration would otherwise still
    // be taken for a retry.
    QVERIFY(page->registeredUnconfirmed().isEmpty());
    const QJsonObject sent = s.requestsTo("/institute/update_advance_booking_status1").last().json();
    // The id goes as a JSON number; the text "5" would not be equal to this value.
    QCOMPARE(sent.value("booking_id"), QJsonValue(5));
    QCOMPARE(sent.value("status").toString(), QStringLiteral("confirmed"));
}

void GuestScreensTest::advanceBookingSavedAndFollowsConnectivity()
{
    Hotel w;
    Network net;
    QPointer<AdvanceBookingScreen> page = qobject_cast<AdvanceBookingScreen *>(w.h.open("AdvanceBookingScreen", BusinessKind::Hotel));
    w.h.settle();
    QVERIFY(page->submitButton()->isEnabled());
    // The form follows the connection in the same call, with no wait between the change and the
    // check.
    net.set({NetworkKind::None});
    QVERIFY(!page->submitButton()->isEnabled());
    QVERIFY(w.h.find<QWidget>("offlineWarning")->isVisibleTo(page));
    net.set({NetworkKind::Wifi});
    QVERIFY(page->submitButton()->isEnabled());

    // The time is held as HH:mm and shown on the twelve-hour clock.
    page->setValue("advance_booking_time", "14:05");
    QCOMPARE(page->field("advance_booking_time")->findChild<QLineEdit *>()->text(), QStringLiteral("02:05 PM"));
    page->setValue("advance_booking_date", "2025-03-07");
    QCOMPARE(page->field("advance_booking_date")->findChild<QLineEdit *>()->text(), QStringLiteral("07 Mar 2025"));
    // The fixed day served to check how a date is shown. Today takes its place before the form is
    // sent, so the booking does not lie in the past.
    page->setValue("advance_booking_date", FormText::date(Clock::now().date()));
    page->setValue("customer_name", "Priya Raman");
    page->setValue("customer_phone", "9840012345");
    page->setValue("room_number", "210");
    // Zero is a number but not an amount to pay in advance, so the form refuses it with a message.
    // The amount typed next is sent from the same form, with the other fields as they were.
    page->setValue("advance_payment_amount", "0");
    QVERIFY(w.h.click(page->submitButton()));
    w.h.settle();
    VERIFY_SNACK_SEEN(w.h, "Please enter a valid advance payment amount");
    page->setValue("advance_payment_amount", "5000.50");
    QVERIFY(w.h.click(page->submitButton()));
    QVERIFY(w.h.waitFor([&] { return !w.records().list(w.owner, "hotel_booking").isEmpty(); }));
    w.h.settle();
    const QJsonObject saved = w.records().list(w.owner, "hotel_booking").first().data;
    QCOMPARE(saved.value("customer_name").toString(), QStringLiteral("Priya Raman"));
    QCOMPARE(saved.value("status").toString(), QStringLiteral("pending"));
    // Neither the payment type nor the number of members was set above: these are the form's
    // starting values, and both are stored as text.
    QCOMPARE(saved.value("payment_type").toString(), QStringLiteral("Cash"));
    QCOMPARE(saved.value("member_count").toString(), QStringLiteral("1"));
    // Stored as it was set, on the 24-hour clock, although the field showed 02:05 PM.
    QCOMPARE(saved.value("advance_booking_time").toString(), QStringLiteral("14:05"));
    VERIFY_SNACK_SEEN(w.h, "Advance booking submitted successfully!");
    QCOMPARE(page->value("customer_name"), QString()); // ready for the next one
}

void GuestScreensTest::guestRecordsFilteredDocumentsSavedAndDeleted()
{
    Hotel w;
    const QByteArray paper = pdf();
    // A guest still staying, with two files that really lie among the uploads: a picture and a
    // PDF, since the viewer shows each in its own way.
    const qint64 asha = w.guest("Asha Rao", {"101"}, {},
                                QJsonArray{w.document("front.png", png(), "png"), w.document("back.pdf", paper, "pdf")});
    w.guest("Past Guest", {"102"}, FormText::date(Clock::now().date()));
    QPointer<GuestDataScreen> page = qobject_cast<GuestDataScreen *>(w.h.open("GuestDataScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoading() && page->guestRecords().size() == 2; }));

    // A period backwards is refused before anything is sent.
    page->setDateFilter("custom");
    // From the 5th back to the 2nd. The message appears, and the list keeps the two records it
    // had.
    page->setCustomDays("2025-03-05", "2025-03-02");
    page->applyFilters();
    w.h.settle();
    QCOMPARE(page->alerts()->errorText(), QStringLiteral("The from date must not be after the to date."));
    VERIFY_TEXT_SEEN(page->alerts(), page->alerts()->errorText());
    QCOMPARE(page->guestRecords().size(), 2);
    page->setDateFilter("day");
    // Both guests checked in today, so the day alone would keep both. The status is what leaves
    // Asha, as the other one has checked out.
    page->setStatusFilter("checked_in");
    page->applyFilters();
    QVERIFY(w.h.waitFor([&] { return !page->isLoading() && page->guestRecords().size() == 1; }));
    const QJsonObject record = page->guestRecords().first();
    QCOMPARE(record.value("name").toString(), QStringLiteral("Asha Rao"));
    const QJsonArray docs = record.value("documents").toArray();
    QCOMPARE(docs.size(), 2);

    // Viewing: a picture, then the PDF's page.
    // The viewer opens at once and fetches the file behind its loading view.
    const auto viewerDone = [&] {
        // The viewer may not exist yet at the first look, so the pointer is tested before its
        // state is read. Any state other than loading ends the wait, a failure included.
        auto *viewer = w.h.find<DocumentViewer>("documentViewer");
        return viewer && viewer->shown() != DocumentViewer::Shown::Loading;
    };
    page->viewDocument(docs.at(0).toObject());
    QVERIFY(w.h.waitFor(viewerDone));
    QCOMPARE(w.h.find<DocumentViewer>("documentViewer")->shown(), DocumentViewer::Shown::Picture);
    // Closed before the next document is opened, so that looking the viewer up by name finds the
    // new one.
    w.h.find<DocumentViewer>("documentViewer")->finish();
    w.h.settle();
    page->viewDocument(docs.at(1).toObject());
    QVERIFY(w.h.waitFor(viewerDone));
    QCOMPARE(w.h.find<DocumentViewer>("documentViewer")->shown(), DocumentViewer::Shown::Pdf);
    w.h.find<DocumentViewer>("documentViewer")->finish();
    w.h.settle();
    // A document whose bytes the answer carries is shown from them, even
    // with no stored address; content that is no Base64 cannot be shown.
    page->viewDocument({{"document_name", "inline.png"}, {"document_content", QString::fromLatin1(png().toBase64())}});
    QVERIFY(w.h.waitFor(viewerDone));
    QCOMPARE(w.h.find<DocumentViewer>("documentViewer")->shown(), DocumentViewer::Shown::Picture);
    w.h.find<DocumentViewer>("documentViewer")->finish();
    w.h.settle();
    // Bytes were given but cannot be decoded, so the viewer does open and says so itself.
    page->viewDocument({{"document_name", "broken.png"}, {"document_content", "not base64 at all!"}});
    QVERIFY(w.h.waitFor(viewerDone));
    QCOMPARE(w.h.find<DocumentViewer>("documentViewer")->message(), QStringLiteral("Unable to display document"));
    w.h.find<DocumentViewer>("documentViewer")->finish();
    w.h.settle();
    // With neither content nor an address no viewer opens at all, and the message stands on the
    // page instead.
    page->viewDocument({{"document_name", "nothing.png"}});
    w.h.settle();
    QVERIFY(!w.h.find<DocumentViewer>("documentViewer"));
    QCOMPARE(page->alerts()->errorText(), QStringLiteral("No document content available"));
    VERIFY_TEXT_SEEN(page->alerts(), page->alerts()->errorText());

    // Download writes the file where the save dialog said.
    const QString target = w.h.env.dir.filePath("saved.pdf");
    ScriptedFileSelector files;
    files.answers = {target};
    page->downloadDocument(docs.at(1).toObject());
    // The download ends some time after the call, so the test waits for the file to appear and
    // then compares it byte for byte with what was stored.
    QVERIFY(w.h.waitFor([&] { return QFile::exists(target); }));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), paper);
    // Carried bytes are saved as they came.
    const QString carried = w.h.env.dir.filePath("carried.png");
    files.answers = {carried};
    page->downloadDocument({{"document_name", "inline.png"}, {"document_content", QString::fromLatin1(png().toBase64())}});
    QVERIFY(w.h.waitFor([&] { return QFile::exists(carried); }));
    QFile carriedFile(carried);
    QVERIFY(carriedFile.open(QIODevice::ReadOnly));
    // The content travels as Base64 and has to be decoded on the way to the disk, giving back the
    // picture's own bytes.
    QCOMPARE(carriedFile.readAll(), png());

    // Deleting asks, says it can be restored, and the record goes to the bin.
    QVERIFY(w.h.click("deleteGuest"));
    w.h.settle();
    QLabel *restorable = nullptr;
    // Searches the lines of the open dialogs for the promise that the record can be restored, and
    // keeps the label itself so that it can also be checked for being on screen.
    for (GlassDialog *d : GlassDialog::openOn(w.h.window()))
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->text().contains("restored from Deleted Data within 30 days"))
                restorable = l;
    QVERIFY(restorable);
    VERIFY_SEEN_SOON(restorable);
    QVERIFY(w.h.click(dialogButton(w.h, "dialogConfirm")));
    // A second dialog, with an OK button, follows when the deletion is done. The store is looked
    // at after that, and the list on the page is empty once the dialog has been answered.
    QVERIFY(w.h.waitFor([&] { return dialogButton(w.h, "dialogOk"); }));
    // Found under its old id among the deleted records, which is what makes the promised restoring
    // possible.
    QVERIFY(w.records().get(w.owner, asha, tessa::backend::RecordStore::Which::Deleted));
    QVERIFY(w.h.click(dialogButton(w.h, "dialogOk")));
    QVERIFY(w.h.waitFor([&] { return page->guestRecords().isEmpty(); }));
}

void GuestScreensTest::recordsWithoutIdCannotBeCheckedOutOrDeleted()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    // One guest has no id and the other an id that is no number; both count as having none. The
    // same answer serves the desk and the guest records.
    const QByteArray guests = R"({"success":true,"guests":[{"name":"No Id","room_number":"101"},{"id":"x","name":"Bad Id"}]})";
    h.server().on("POST", "/institute/get_active_guests_mobile1", ScriptedServer::json(200, guests));
    h.server().on("POST", "/institute/guest_data_mobile1", ScriptedServer::json(200, guests));
    QPointer<ExitEntryScreen> desk = qobject_cast<ExitEntryScreen *>(h.open("ExitEntryScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !desk->isLoading() && desk->activeGuests().size() == 2; }));
    for (QPushButton *b : desk->findChildren<QPushButton *>("checkOut"))
        QVERIFY(!b->isEnabled());
    // The count shows that the loop above really met two buttons; over an empty list it would pass
    // without checking anything.
    QCOMPARE(desk->findChildren<QPushButton *>("checkOut").size(), 2);
    QPointer<GuestDataScreen> records = qobject_cast<GuestDataScreen *>(h.open("GuestDataScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !records->isLoading() && records->guestRecords().size() == 2; }));
    QCOMPARE(records->findChildren<QPushButton *>("deleteGuest").size(), 2);
    for (QPushButton *b : records->findChildren<QPushButton *>("deleteGuest"))
        QVERIFY(!b->isEnabled());
    for (QPushButton *b : records->findChildren<QPushButton *>("checkOut"))
        QVERIFY(!b->isEnabled());
    // No check-out went to the server for either guest.
    QVERIFY(h.server().requestsTo("/institute/get_active_guests_mobile1/checkout").isEmpty());
}

void GuestScreensTest::longListsShowCardsAPageAtATime()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    QJsonArray guests;
    // Seventy guests make two full pages and a short one: 30 cards, then 60, then the last 10.
    for (int i = 1; i <= 70; ++i)
        guests.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Guest %1").arg(i)}, {"room_number", QString::number(100 + i)}});
    h.server().on("POST", "/institute/guest_data_mobile1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"guests", guests}}).toJson()));
    QPointer<GuestDataScreen> page = qobject_cast<GuestDataScreen *>(h.open("GuestDataScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !page->isLoading() && page->guestRecords().size() == 70; }));
    // Counts the cards that exist, shown or not, so a card made ahead of its page would be
    // noticed.
    const auto cards = [&] { return page->findChildren<QWidget *>("guestRecord").size(); };
    QCOMPARE(cards(), 30);
    QVERIFY(h.click(page->findChild<QPushButton *>("showMore")));
    h.settle();
    QCOMPARE(cards(), 60);
    QVERIFY(h.click(page->findChild<QPushButton *>("showMore")));
    h.settle();
    QCOMPARE(cards(), 70);
    // With no guest left to show the button is gone, not just disabled.
    QVERIFY(!page->findChild<QPushButton *>("showMore"));
}

void GuestScreensTest::filterCardAtItsWidths_data()
{
    // The widths stand on both sides of the change at 700, at the 1100 where a third column
    // begins, and at 1920, where the content stops growing with the window.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("custom");
    QTest::newRow("420") << 420 << false;
    QTest::newRow("420 custom") << 420 << true;
    QTest::newRow("699") << 699 << false;
    QTest::newRow("700") << 700 << false;
    QTest::newRow("1100") << 1100 << true;
    QTest::newRow("1920") << 1920 << false;
}

void GuestScreensTest::filterCardAtItsWidths()
{
    QFETCH(int, width);
    QFETCH(bool, custom);
    AppHarness h({width, 800});
    h.signIn(BusinessKind::Hotel);
    // One guest with a long e-mail address and a document: the two things most likely to push a
    // card wider than its column.
    h.server().on("POST", "/institute/guest_data_mobile1",
                  ScriptedServer::json(200, R"({"success":true,"guests":[{"id":1,"name":"Asha Rao","room_number":"101",
                      "email":"asha.rao.reservations@guest.example.test","address":"7 FC Road, Pune",
                      "documents":[{"document_name":"id_front.png","document_content":"iVBORw0KGgo="}]}]})"));
    QPointer<GuestDataScreen> page = qobject_cast<GuestDataScreen *>(h.open("GuestDataScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return page && !page->isLoading() && page->guestRecords().size() == 1; }));
    if (custom)
        QVERIFY(h.click(page->findChild<QToolButton *>("date_custom")));
    h.settle();
    // No part of the card holds the window wider than asked.
    VERIFY_WIDTH_KEPT(h);
    // A child that needs more room would make the page wider than the window, so the width has to
    // be exactly the one asked for.
    QCOMPARE(page->width(), width);
    const bool wide = width >= 700;
    auto *row = page->findChild<SideScrollRow *>("dateRow");
    auto *wrap = page->findChild<QWidget *>("dateWrap");
    QVERIFY(row && wrap);
    QCOMPARE(row->isVisible(), !wide);
    QCOMPARE(wrap->isVisible(), wide);
    // The same six buttons stand in one of two holders: a row that scrolls sideways when narrow,
    // or a wrapping box from 700 up. Each button has to be a child of the holder in use.
    QWidget *holder = wide ? wrap : row->widget();
    const QStringList keys{"all", "day", "week", "month", "year", "custom"};
    int right = 0;
    for (const QString &key : keys) {
        auto *b = page->findChild<QToolButton *>("date_" + key);
        QVERIFY2(b && b->parentWidget() == holder && b->isVisible(), qPrintable(key));
        // In order, never squeezed below their words; narrow, all on one line.
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(key));
        // right is the edge of the button before. When wide, a button may have moved to a next
        // line and started again at the left, so the order is checked for those level with the
        // first.
        if (!wide || b->y() == page->findChild<QToolButton *>("date_all")->y())
            QVERIFY2(b->x() >= right, qPrintable(key));
        if (!wide)
            QCOMPARE(b->y(), page->findChild<QToolButton *>("date_all")->y());
        right = b->x() + b->width();
    }
    // At 420 the six buttons do not fit side by side, so the row has to have something to scroll.
    // At 699 the test leaves this open.
    if (!wide && width < 500)
        QVERIFY(row->horizontalScrollBar()->maximum() > 0); // the row goes on sideways
    auto *status = page->findChild<ChoiceField *>("status");
    auto *apply = page->findChild<QPushButton *>("apply");
    // Both are turned into the page's coordinates, as they may have different parents and their
    // own positions could not be compared.
    const QRect s(status->mapTo(page, QPoint()), status->size());
    const QRect a(apply->mapTo(page, QPoint()), apply->size());
    if (wide) {
        // Side by side: the status two thirds, "Apply" one third.
        QVERIFY2(a.left() > s.right() && a.bottom() == s.bottom(), qPrintable(QStringLiteral("%1 %2").arg(a.x()).arg(s.x())));
        // Two thirds to one third means the status is twice as wide as the button. Twelve pixels
        // are allowed for the gap and for rounding.
        QVERIFY2(qAbs(s.width() - 2 * a.width()) <= 12, qPrintable(QStringLiteral("%1 %2").arg(s.width()).arg(a.width())));
    } else {
        // "Apply" under the status, as wide as it.
        QVERIFY(a.top() > s.bottom());
        QCOMPARE(a.left(), s.left());
        QCOMPARE(a.width(), s.width());
    }
    // Wide, the filters and the list stand in a centred column at most 1200 wide.
    QWidget *section = apply;
    // Climbs from the button to the card that holds the filters. Without one the loop ends at
    // nullptr, which the check after it catches.
    while (section && !qobject_cast<SectionCard *>(section))
        section = section->parentWidget();
    QVERIFY(section);
    const QRect filters(section->mapTo(page, QPoint()), section->size());
    // 16 pixels stay free on each side until the limit is reached: 420 gives 388 and 1100 gives
    // 1068, while 1920 would give 1888 and is held at 1200.
    QCOMPARE(filters.width(), qMin(width - 32, 1200));
    QVERIFY2(qAbs(filters.center().x() - page->width() / 2) <= 2, qPrintable(QString::number(filters.center().x())));
    auto *card = page->findChild<QWidget *>("guestRecord");
    const QRect c(card->mapTo(page, QPoint()), card->size());
    QVERIFY2(c.left() >= filters.left() && c.right() <= filters.right(), qPrintable(QStringLiteral("%1..%2").arg(c.left()).arg(c.right())));
    // A lone card takes one column of the grid: three from 1100, two from 700.
    const int columns = width >= 1100 ? 3 : wide ? 2 : 1;
    // The room the cards share, without the margins. In a grid of 1036 with three columns, a card
    // has to be between (1036 - 32) / 3 - 1 = 333 and 1036 / 3 + 1 = 346 wide: with both gaps of
    // 16 taken off, or with none.
    const int grid = card->parentWidget()->contentsRect().width() - card->parentWidget()->layout()->contentsMargins().left()
                     - card->parentWidget()->layout()->contentsMargins().right();
    // (An empty column takes no gap beside it.)
    QVERIFY2(c.width() >= (grid - (columns - 1) * 16) / columns - 1 && c.width() <= grid / columns + 1,
             qPrintable(QStringLiteral("%1 of %2").arg(c.width()).arg(grid)));
    // A long e-mail never widens the card: it shows what fits, whole in its tooltip.
    bool emailFound = false;
    for (QLabel *value : card->findChildren<QLabel *>("detailValue")) {
        const QString full = QStringLiteral("asha.rao.reservations@guest.example.test");
        // Other details are passed over. The address is known by its text when shown whole, or by
        // the tooltip when it is cut.
        if (value->text() != full && value->toolTip() != full)
            continue;
        emailFound = true;
        // A label that asks for the full width of its text as its minimum would hold the card
        // open, so its minimum has to stay under half the card.
        QVERIFY2(value->minimumSizeHint().width() < c.width() / 2, qPrintable(QString::number(value->minimumSizeHint().width())));
        QVERIFY2(value->text() == full ? value->width() >= value->fontMetrics().horizontalAdvance(full) : value->text().endsWith(QChar(0x2026)),
                 qPrintable(value->text()));
    }
    QVERIFY(emailFound);
    // The document's two buttons fit the card, side by side or one above the other, never scrolled sideways.
    for (QScrollArea *inner : card->findChildren<QScrollArea *>())
        QCOMPARE(inner->horizontalScrollBar()->maximum(), 0);
    for (const char *name : {"viewDocument", "downloadDocument"}) {
        auto *b = card->findChild<QPushButton *>(name);
        QVERIFY2(b && b->isVisible() && b->width() >= b->sizeHint().width(), name);
        // Taken in the card's coordinates, because the buttons may lie in a box inside it.
        // QRect::right() is the last pixel within, so it has to be less than the width.
        const QRect r(b->mapTo(card, QPoint()), b->size());
        QVERIFY2(r.left() >= 0 && r.right() < card->width(), qPrintable(QStringLiteral("%1 at %2..%3 of %4").arg(name).arg(r.left()).arg(r.right()).arg(card->width())));
    }
    if (custom) {
        auto *from = page->findChild<PickerField *>("from_date");
        auto *to = page->findChild<PickerField *>("to_date");
        QVERIFY(from->isVisible() && to->isVisible());
        // No day chosen yet: each box says which day it asks for.
        QCOMPARE(from->lineEdit()->text(), QString());
        QCOMPARE(from->lineEdit()->placeholderText(), QStringLiteral("Select From Date"));
        QCOMPARE(to->lineEdit()->placeholderText(), QStringLiteral("Select To Date"));
        for (PickerField *f : {from, to}) {
            const QLineEdit *line = f->lineEdit();
            const int room = line->contentsRect().width() - 2 * 6; // the line's own inner margins
            // The hint has to fit the line completely, or the field would not say which day it
            // asks for.
            QVERIFY2(room >= line->fontMetrics().horizontalAdvance(line->placeholderText()),
                     qPrintable(QStringLiteral("%1 in %2").arg(line->placeholderText()).arg(room)));
        }
        // Narrow, "To Date" under "From Date"; wide, beside it.
        if (wide)
            QCOMPARE(to->y(), from->y());
        else
            QVERIFY(to->y() > from->y() + from->height() - 1);
        // unseen gives an empty text for a widget that can be seen; otherwise its words show in
        // the failure.
        QCOMPARE(AppHarness::unseen(from), QString());
        QCOMPARE(AppHarness::unseen(to), QString());
    }
}

void GuestScreensTest::lostSessionLeavesLoginAlone()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    // The guest records answer that the session has expired, while the desk opened first loads
    // normally. The loss is thus noticed by the upper page alone.
    h.server().on("POST", "/institute/guest_data_mobile1", ScriptedServer::json(401, R"({"error":"expired"})"));
    h.server().on("POST", "/institute/get_active_guests_mobile1", ScriptedServer::json(200, R"({"success":true,"guests":[]})"));
    h.open("ExitEntryScreen", BusinessKind::Hotel); // a page below, which must go too
    h.settle();
    h.open("GuestDataScreen", BusinessKind::Hotel);
    // A depth of 1 means that both hotel pages are gone and that the login page has nothing below
    // it to go back to.
    QVERIFY(h.waitFor([&] {
        return h.depth() == 1 && h.top() && QByteArray(h.top()->metaObject()->className()) == "LoginScreen";
    }));
}


namespace {

// The field's mark before its text, in the hotel's colour, clear of the words.
QString leadingMarkProblem(FormField *field)
{
    auto *text = qobject_cast<TextField *>(field);
    if (!text)
        return field->key() + ": no text field";
    // Two kinds of field carry the mark in two ways. A single line has it as an action, and a line
    // edit keeps its text clear of its actions by itself. A field of several lines has a separate
    // widget, whose place has to be checked. An empty answer means no problem.
    if (QLineEdit *line = text->lineEdit()) {
        for (QAction *a : line->actions())
            if (a->objectName() == "leadingMark")
                return {};
        return field->key() + ": no mark";
    }
    QWidget *mark = text->leadingMark();
    if (!mark || !mark->isVisible())
        return field->key() + ": no mark";
    // The mark has to end before the area where the words are drawn begins.
    if (mark->geometry().right() >= text->textEdit()->viewport()->geometry().left())
        return field->key() + ": the mark lies over the words";
    return {};
}

// Words drawn in this ink (their glyphs' cores, as painted).
bool drawnIn(QWidget *w, const QColor &ink)
{
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int near = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c(shot.pixel(x, y));
            // Each of the three colours may be off by less than 30, since the edges of letters are
            // blended with the ground.
            near += qAbs(c.red() - ink.red()) < 30 && qAbs(c.green() - ink.green()) < 30 && qAbs(c.blue() - ink.blue()) < 30;
        }
    // Eight pixels are asked for, so that one or two stray ones are not taken for words.
    return near >= 8;
}

// Whether a label's words are drawn bold: its ink against that of the same
// words drawn plain and bold.
bool drawnBold(QLabel *label)
{
    const auto ink = [](QWidget *w) {
        const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The corner pixel stands for the ground, so the count works on any background. A pixel is
        // ink when its three colours together differ from it by more than 120.
        const QColor ground(shot.pixel(0, 0));
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                n += qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 120;
            }
        return n;
    };
    QTextDocument words;
    // The label's text may hold markup that sets the weight. Reading it into a document and taking
    // the plain text out leaves the words alone, so the two samples are bold or not by their font
    // only.
    words.setHtml(label->text());
    // Draws the words with the label's own font, colours and size, so that the weight is the one
    // thing in which the two samples differ.
    const auto drawn = [&](QFont::Weight weight) {
        QLabel plain(words.toPlainText());
        QFont f = label->font();
        f.setWeight(weight);
        plain.setFont(f);
        plain.setPalette(label->palette());
        plain.resize(label->size());
        return ink(&plain);
    };
    const int own = ink(label), normal = drawn(QFont::Normal), bold = drawn(QFont::Bold);
    // No fixed amount of ink is needed: the label counts as bold when its ink is nearer to the
    // bold sample than to the plain one.
    return qAbs(own - bold) < qAbs(own - normal);
}

// Climbs to the nearest scroll area around the widget, or gives nullptr when there is none, so a
// caller has to check.
QScrollArea *scrollOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(p))
            return scroll;
    return nullptr;
}

} // namespace

void GuestScreensTest::checkInFormAtItsWidths_data()
{
    // 600 and 601 stand on the two sides of the change: at 600 the contact and the e-mail are
    // still one under the other, and one pixel more puts them side by side.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("abreast");
    QTest::newRow("420") << 420 << false;
    QTest::newRow("600") << 600 << false;
    QTest::newRow("601") << 601 << true;
    QTest::newRow("1366") << 1366 << true;
}

// A long file name, two rooms and a chosen one: the form stays within the
// window (nothing to scroll sideways), the name cut in its tile, every
// control on screen once scrolled to; the contact and e-mail abreast only
// on a window wider than 600.
void GuestScreensTest::checkInFormAtItsWidths()
{
    QFETCH(int, width);
    QFETCH(bool, abreast);
    Hotel w({width, 860});
    w.room("101", "Deluxe", 3500);
    w.room("102");
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(w.h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();
    const QString longName = QStringLiteral("passport-scan-with-a-very-long-file-name-to-test-the-tile-abcdefghijklmnopqrstuvwxyz-"
                                            "0123456789-and-more-text-after-it.png");
    // Set directly, without a file dialog; the file has to exist under that long name because the
    // path is that of a real picture.
    form->setDocument(0, writeFile(w.h.env, longName, png()));
    choose(form->roomChoice(0), "101");
    w.h.settle();
    QVERIFY(w.h.click("addRoom"));
    w.h.settle();

    VERIFY_WIDTH_KEPT(w.h);
    QScrollArea *scroll = scrollOf(form);
    QVERIFY(scroll);
    QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(QStringLiteral("%1 in %2").arg(scroll->widget()->width())
                                                                          .arg(scroll->viewport()->width())));
    QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());

    auto *tile = w.h.find<QPushButton>("pickDocument0");
    QVERIFY(tile);
    // The tooltip holds the path, so the part after its last slash has to be the whole name even
    // when the tile shows it cut.
    QCOMPARE(tile->toolTip().section('/', -1), longName);
    QStyleOptionButton option;
    option.initFrom(tile);
    option.text = tile->text();
    option.icon = tile->icon();
    option.iconSize = tile->iconSize();
    // Asks the style how much room the button leaves for its content and takes the icon off, which
    // gives the width left for words. The tile's full width would count its padding too.
    const int words = tile->style()->subElementRect(QStyle::SE_PushButtonContents, &option, tile).width() - tile->iconSize().width();
    QVERIFY2(tile->fontMetrics().horizontalAdvance(tile->text()) <= words,
             qPrintable(QStringLiteral("\"%1\" in %2").arg(tile->text()).arg(words)));
    // Only a name too long for the tile may be cut. It then ends in an ellipsis and keeps more
    // than ten characters, so that it can still be recognised.
    if (tile->fontMetrics().horizontalAdvance(longName) > words)
        QVERIFY2(tile->text().endsWith(QChar(0x2026)) && tile->text().size() > 10, qPrintable(tile->text()));
    else
        QCOMPARE(tile->text(), longName);

    // The second row of rooms and the chosen document bring buttons of their own, so they are in
    // the list. Each one is scrolled to first: what matters is that it can be reached, not that
    // all fit at once.
    for (const char *name : {"addRoom", "removeRoom0", "removeRoom1", "clearDocument0", "addMember", "resetForm", "submitGuest"}) {
        QWidget *control = w.h.find<QWidget>(name);
        QVERIFY2(control, name);
        scroll->ensureWidgetVisible(control);
        w.h.settle();
        VERIFY_SEEN(control);
    }

    FormField *contact = form->field("contactNumber");
    FormField *email = form->field("email");
    const QRect c(contact->mapTo(form, QPoint()), contact->size());
    const QRect e(email->mapTo(form, QPoint()), email->size());
    if (abreast) {
        QCOMPARE(e.top(), c.top());
        // QRect::right() is the last pixel inside, hence the extra 1. If the contact covers 0 to
        // 299 and the e-mail starts at 316, the gap is 316 - 299 - 1 = 16. The same holds for
        // bottom() below.
        QCOMPARE(e.left() - c.right() - 1, 16);
        QVERIFY(qAbs(e.width() - c.width()) <= 1);
    } else {
        QCOMPARE(e.left(), c.left());
        QCOMPARE(e.top() - c.bottom() - 1, 16);
    }
    // At every width a member's name, narrow age and gender stand one under
    // another, and the check-in day over its time.
    const auto at = [&](QWidget *widget) { return QRect(widget->mapTo(form, QPoint()), widget->size()); };
    // Each place is taken in the form's coordinates, as the fields may lie in different boxes
    // within it.
    const QRect name = at(form->field("memberName0")), age = at(form->field("memberAge0")),
                gender = at(form->field("memberGender0"));
    QVERIFY(age.top() > name.bottom());
    QVERIFY(gender.top() > age.bottom());
    QCOMPARE(age.width(), 150);
    QCOMPARE(age.left(), name.left());
    const QRect day = at(form->field("checkin_date")), time = at(form->field("checkin_time"));
    QVERIFY(time.top() > day.bottom());
    QCOMPARE(time.width(), day.width());
}

// Up to five rooms, then no Add; one room or one member, no minus; the
// fields' marks; the chosen room's label and box; and the grey Reset Form
// that brings everything back to its start.
void GuestScreensTest::checkInRoomsLimitAndReset()
{
    Hotel w;
    // Six rooms here and one more below, so the fifth row is not the last because rooms have run
    // out: the limit is the form's own.
    for (const QString &n : {"101", "102", "103", "104", "105", "106"})
        w.room(n);
    // Stored with a number alone, for the summary that has neither a type nor a price to show.
    w.records().insert(w.owner, "hotel_room", {{"room_number", "301"}});
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(w.h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(w.h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();
    w.h.settle();

    {
        // The bar in the primary colour end to end, its white title alone;
        // the section's title on the page itself, in the primary colour.
        auto *header = page->findChild<PageHeader *>();
        QVERIFY(header);
        const QImage bar = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // One pixel near each end is read, which shows that the colour runs over the whole width
        // of the bar.
        QCOMPARE(QColor(bar.pixel(2, 2)), Tokens::HotelGuests::primary);
        QCOMPARE(QColor(bar.pixel(bar.width() - 3, 2)), Tokens::HotelGuests::primary);
        QVERIFY(!header->findChild<QWidget *>("headerIcon"));
        auto *title = page->findChild<QLabel *>("sectionTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Primary Guest Information"));
        QVERIFY(drawnIn(title, Tokens::HotelGuests::primary));
        QCOMPARE(title->font().pixelSize(), 18);
        QCOMPARE(title->font().weight(), QFont::Bold);
        // Walks from the form up to the page and finds no card on the way.
        for (QWidget *p = form; p && p != page; p = p->parentWidget())
            QVERIFY2(!qobject_cast<SectionCard *>(p), "the fields stand on the page, not in a card");
    }
    for (const QString &key : {"customerName", "contactNumber", "email", "address", "specialRequests", "memberName0", "memberAge0"}) {
        const QString problem = leadingMarkProblem(form->field(key));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // With a single row there is nothing to take away, so its button does not exist at all.
    QVERIFY(!w.h.find<QWidget>("removeRoom0"));
    QVERIFY(!w.h.find<QWidget>("removeMember0"));

    // A label that follows the row's state: primary and plain, then green and bold.
    const auto label = [&](int row) { return form->roomChoice(row)->findChild<QLabel *>(); };
    QCOMPARE(form->roomChoice(0)->labelText(), QStringLiteral("Select Room *"));
    QVERIFY(drawnIn(label(0), Tokens::HotelGuests::primary));
    // The wording, the colour and the weight have to change together. The painted label is
    // measured, so a style that was set but had no effect would be noticed.
    QVERIFY(!drawnBold(label(0)));
    choose(form->roomChoice(0), "101");
    w.h.settle();
    QCOMPARE(form->roomChoice(0)->labelText(), QStringLiteral("Room Selected Successfully ✓"));
    QVERIFY(drawnIn(label(0), Tokens::HotelGuests::success));
    QVERIFY(drawnBold(label(0)));
    auto *box = w.h.find<QWidget>("chosenRoom0");
    QVERIFY(box);
    VERIFY_SEEN(box);
    {
        // On its light green.
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Read near the right edge at half height, away from the words, where the box shows its
        // ground.
        QCOMPARE(QColor(shot.pixel(shot.width() - 12, shot.height() / 2)), Tokens::HotelGuests::chosenFill);
    }
    auto *words = w.h.find<QLabel>("roomSummary0");
    QVERIFY(words && words->text().startsWith("<b>Room 101</b>") && words->text().contains("Type: Deluxe"));
    QVERIFY2(words->geometry().left() >= 30, "the bed mark comes first");

    // A room listed with neither type nor price shows its number alone.
    QVERIFY(w.h.click("addRoom"));
    w.h.settle();
    choose(form->roomChoice(1), "301");
    w.h.settle();
    QCOMPARE(w.h.find<QLabel>("roomSummary1")->text(), QStringLiteral("<b>Room 301</b>"));

    // Adds rows until there are five. The Add button is then hidden but still exists, and it comes
    // back as soon as one row is taken away.
    while (form->roomRows() < 5) {
        QVERIFY(w.h.click("addRoom"));
        w.h.settle();
    }
    QVERIFY(!w.h.find<QWidget>("addRoom")->isVisible());
    QVERIFY(w.h.find<QWidget>("removeRoom4"));
    QVERIFY(w.h.click("removeRoom4"));
    w.h.settle();
    // Five rows less the one removed.
    QCOMPARE(form->roomRows(), 4);
    VERIFY_SEEN_SOON(w.h.find<QWidget>("addRoom"));

    // Everything else filled, then Reset Form.
    form->field("customerName")->setValue("Asha Rao");
    choose(static_cast<ChoiceField *>(form->field("idProof")), "PAN Card");
    form->setDocument(0, writeFile(w.h.env, "front.png", png()));
    form->setDocument(1, writeFile(w.h.env, "back.png", png()));
    QVERIFY(w.h.click("addMember"));
    w.h.settle();
    form->setMember(1, {"Ritu", "34", "Female"});
    form->field("checkin_date")->setValue("2031-01-01");
    form->field("checkin_time")->setValue("1:00 AM");
    // Ninety seconds is more than a minute, so the time shown when the form opened can no longer
    // be the right one after the reset.
    w.h.advance(90 * 1000); // the reset reads the time when it is pressed

    auto *reset = w.h.find<QPushButton>("resetForm");
    QVERIFY(reset);
    {
        // Grey, its words white.
        const QImage shot = reset->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // An eighth of the way across is left of the centred words, on the button's ground.
        const QColor ground(shot.pixel(shot.width() / 8, shot.height() / 2));
        QVERIFY2(qAbs(ground.red() - Tokens::mutedText.red()) < 12 && qAbs(ground.blue() - Tokens::mutedText.blue()) < 12,
                 qPrintable(ground.name()));
        int whitest = 0;
        // The brightest pixel along the middle third has to be nearly white, and the ground there
        // is grey, so it comes from the words.
        for (int x = shot.width() / 3; x < 2 * shot.width() / 3; ++x)
            whitest = qMax(whitest, qGray(shot.pixel(x, shot.height() / 2)));
        QVERIFY2(whitest > 230, qPrintable(QString::number(whitest)));
    }
    QCOMPARE(reset->height(), 50);
    QVERIFY(w.h.click("resetForm"));
    w.h.settle();
    VERIFY_SNACK_SEEN(w.h, "Form has been reset");
    QCOMPARE(form->roomRows(), 1);
    // One row remains, and it holds no room: the row itself is not removed.
    QCOMPARE(form->chosenRooms(), QStringList{QString()});
    QCOMPARE(form->roomChoice(0)->labelText(), QStringLiteral("Select Room *"));
    QVERIFY(!w.h.find<QWidget>("chosenRoom0"));
    QVERIFY(!w.h.find<QWidget>("removeRoom0"));
    QVERIFY(w.h.find<QWidget>("addRoom")->isVisible());
    QCOMPARE(form->field("idProof")->value(), QString());
    {
        auto *combo = form->field("idProof")->findChild<QComboBox *>();
        // No entry is current, which is what lets the box show its hint in place of a first
        // choice.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->placeholderText(), QStringLiteral("Select ID Proof"));
    }
    QCOMPARE(form->documents(), (QStringList{"", ""}));
    QCOMPARE(w.h.find<QPushButton>("pickDocument0")->text(), QStringLiteral("No file selected"));
    QCOMPARE(w.h.find<QPushButton>("pickDocument1")->text(), QStringLiteral("No file selected"));
    QCOMPARE(form->members().size(), 1);
    QCOMPARE(form->field("memberName0")->value(), QString());
    QVERIFY(!w.h.find<QWidget>("removeMember0"));
    QCOMPARE(form->field("customerName")->value(), QString());
    const QDateTime now = Clock::now();
    // Compared with the clock as it is now, so neither the 2031 date typed above nor the time of
    // opening may remain.
    QCOMPARE(form->field("checkin_date")->value(), FormText::date(now.date()));
    QCOMPARE(form->field("checkin_time")->value(), now.time().toString("h:mm AP"));
}

// A multipart body's field, as sent.
QString partValue(const QByteArray &body, const QString &name)
{
    // Wraps the bare bytes in a Request, so that the server's own reading of a multipart body can
    // be used on them.
    ScriptedServer::Request r;
    r.body = body;
    return r.part(name);
}

// The check-in's date and time are read when it is submitted, not when the
// form opened, unless the user picked them; the time picker opens at the
// clock's time. While it goes, a ring at the bar's right and one in place
// of the submit button's words. The chosen room's price as its entry gives it.
void GuestScreensTest::checkInTimeIsWhenSubmitted()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    ScriptedServer &s = h.server();
    s.on("POST", "/institute/get_available_rooms_mobile1",
         ScriptedServer::json(200, R"j({"success":true,"rooms":["101 - Deluxe (₹3,500)","102 - Suite (₹1,500.50)"]})j"));
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
    // The answer is kept back until the test releases it, which gives time to look at the page
    // while the check-in is under way.
    held.held = true;
    s.on("POST", "/institute/process_guest_mobile1", held);
    h.push(new QWidget);
    const auto fill = [&](GuestEntryForm *form) { fillForRoom102(h, form); };
    const auto twelveHour = [](QTime t) { return t.toString("h:mm AP"); };

    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();
    const QString opened = twelveHour(Clock::now().time());
    QCOMPARE(form->field("checkin_time")->value(), opened);
    fill(form);
    // The comma of the listed ₹1,500.50 goes and the decimals stay.
    QVERIFY(h.find<QLabel>("roomSummary0")->text().contains("Price: ₹1500.50/night"));

    // Five minutes later the field shows the clock's time, unopened; the
    // time picker opens at it; cancelled, nothing is set.
    h.advance(5 * 60 * 1000);
    // The field was not touched, so it follows the clock by itself.
    QCOMPARE(form->field("checkin_time")->value(), twelveHour(Clock::now().time()));
    auto *time = static_cast<PickerField *>(form->field("checkin_time"));
    time->openPicker();
    h.settle();
    auto *picker = form->findChild<QTimeEdit *>("timePicker");
    QVERIFY(picker);
    QCOMPARE(twelveHour(picker->time()), twelveHour(Clock::now().time()));
    // Closed without a choice. The time may not be fixed by this: the clock moves on below, and
    // the request still has to carry the later time.
    picker->window()->close();
    h.settle();

    h.advance(5 * 60 * 1000);
    auto *submit = h.find<QPushButton>("submitGuest");
    auto *barRing = page->findChild<QWidget *>("barRing");
    auto *submitRing = page->findChild<QWidget *>("submitRing");
    QVERIFY(submit && barRing && submitRing);
    QVERIFY(!barRing->isVisible() && !submitRing->isVisible());
    QCOMPARE(submit->text(), QStringLiteral("Submit Guest Information"));
    QVERIFY(h.click("submitGuest"));
    // The request has gone but its answer is held, so from here on the page is in the middle of
    // submitting.
    QVERIFY(h.waitFor([&] { return !s.requestsTo("/institute/process_guest_mobile1").isEmpty(); }));
    const QDateTime now = Clock::now();
    const QByteArray body = s.requestsTo("/institute/process_guest_mobile1").last().body;
    QCOMPARE(partValue(body, "checkin_time"), twelveHour(now.time()));
    // Ten minutes have passed in two steps, so the time sent can be told apart from the time the
    // form opened with.
    QVERIFY(partValue(body, "checkin_time") != opened);
    QCOMPARE(partValue(body, "checkin_date"), FormText::date(now.date()));
    QCOMPARE(form->field("checkin_time")->value(), twelveHour(now.time())); // what is shown is what went
    // Held: both rings turn (the button's in its middle), the button is off
    // and shows no words.
    VERIFY_SEEN(barRing);
    QVERIFY(submitRing->isVisible());
    QCOMPARE(submitRing->parentWidget(), submit);
    // The ring is a child of the button, so its geometry is in the button's own coordinates and
    // can be compared with its rectangle directly.
    QVERIFY(submit->rect().contains(submitRing->geometry()));
    QVERIFY(qAbs(submitRing->geometry().center().x() - submit->width() / 2) <= 2);
    QVERIFY(page->isSubmitting());
    QVERIFY(!submit->isEnabled());
    QCOMPARE(submit->text(), QString());
    {
        // Still in the primary colour under its white ring, not a refused
        // button's pale.
        const QImage shot = submit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Read left of the middle, clear of the ring. A disabled button is often drawn paler, so
        // the colour is checked as well as the state.
        QCOMPARE(QColor(shot.pixel(shot.width() / 8, shot.height() / 2)), Tokens::HotelGuests::primary);
        const qreal scale = qreal(shot.width()) / submit->width();
        const QRect ring = submitRing->geometry();
        int white = 0;
        // The ring's place is in widget units and the picture in pixels, hence the scale. The 1 is
        // added because bottom() and right() name the last unit inside, which would otherwise be
        // left out.
        for (int y = int(ring.top() * scale); y < int((ring.bottom() + 1) * scale); ++y)
            for (int x = int(ring.left() * scale); x < int((ring.right() + 1) * scale); ++x)
                white += qGray(shot.pixel(x, y)) > 235;
        QVERIFY2(white >= 8, qPrintable(QString::number(white)));
    }
    {
        // The bar's ring at its right end.
        const QPoint at = barRing->mapTo(page, QPoint(0, 0));
        QVERIFY2(at.x() > page->width() / 2 && at.y() < 80, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
    // Lets the held answer go; the form may close only now.
    QVERIFY(s.release("/institute/process_guest_mobile1"));
    QVERIFY(h.waitFor([&] { return !page || !Navigator::isShown(page); }));

    // A time the user picked goes as picked, however late the submit.
    s.clearRequests();
    QPointer<NewGuestFormScreen> next = qobject_cast<NewGuestFormScreen *>(h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !next->isLoadingRooms(); }));
    fill(next->form());
    // A picked time counts as the user's own, and from here on the clock no longer changes it.
    static_cast<PickerField *>(next->form()->field("checkin_time"))->pickTime(QTime(9, 5));
    h.advance(7 * 60 * 1000);
    QCOMPARE(next->form()->field("checkin_time")->value(), QStringLiteral("9:05 AM"));
    QVERIFY(h.click("submitGuest"));
    // The list of requests was cleared before this form was opened, so a request found here is
    // this one and not the first check-in.
    QVERIFY(h.waitFor([&] { return !s.requestsTo("/institute/process_guest_mobile1").isEmpty(); }));
    QCOMPARE(partValue(s.requestsTo("/institute/process_guest_mobile1").last().body, "checkin_time"), QStringLiteral("9:05 AM"));
    QVERIFY(s.release("/institute/process_guest_mobile1"));
    QVERIFY(h.waitFor([&] { return !next || !Navigator::isShown(next); }));
}

namespace {

// Each day the calendar draws, in the grid's order: its number and the
// darkest ink of its cell (the chosen day, on its own fill, left out).
QList<QPair<int, int>> drawnDays(QCalendarWidget *calendar)
{
    QAbstractItemView *days = CalendarParts::days(calendar);
    const QImage shot = days->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grid's cells are in widget units and the picture in pixels, so each edge is multiplied
    // by this before pixels are read.
    const qreal scale = qreal(shot.width()) / days->viewport()->width();
    const QAbstractItemModel *model = days->model();
    // QCalendarWidget keeps its day names and week numbers as a row and a column of the same
    // table. They are skipped when they are shown, or they would be read as days.
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    QList<QPair<int, int>> out;
    for (int r = firstRow; r < model->rowCount(); ++r)
        for (int c = firstColumn; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            // Two units are taken off each side, so that lines or colours of the neighbouring
            // cells do not count as this day's ink.
            const QRect cell = days->visualRect(index).adjusted(2, 2, -2, -2);
            int darkest = 255;
            for (int y = int(cell.top() * scale); y <= int(cell.bottom() * scale); ++y)
                for (int x = int(cell.left() * scale); x <= int(cell.right() * scale); ++x)
                    darkest = qMin(darkest, qGray(shot.pixel(x, y)));
            // The chosen day has its own fill, which would be read as dark ink; it gets -1 and
            // cannot be mistaken for a measured day.
            const bool chosen = days->selectionModel() && days->selectionModel()->isSelected(index);
            out.append({index.data().toInt(), chosen ? -1 : darkest});
        }
    return out;
}

} // namespace

// A tap on the day or the time field itself opens its picker; the day's
// opens on today, the first it offers, every day before it grey as those
// it cannot pick, the last month's included; a check-in left unanswered
// past its limit says the guest may be checked in already.
void GuestScreensTest::checkInFieldsOpenPickersAndTimeOutIsSaid()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    ScriptedServer &s = h.server();
    s.on("POST", "/institute/get_available_rooms_mobile1",
         ScriptedServer::json(200, R"j({"success":true,"rooms":["102 - Suite (₹1,500.50)"]})j"));
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
    held.held = true;
    s.on("POST", "/institute/process_guest_mobile1", held);
    h.push(new QWidget);
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(h.waitFor([&] { return !page->isLoadingRooms(); }));
    GuestEntryForm *form = page->form();

    // Each entry gives a field's key, the hint it shows while empty and the name of the picker
    // that has to open.
    const QList<std::tuple<QString, QString, QString>> fields{{"checkin_date", "Select date", "pickerCalendar"},
                                                             {"checkin_time", "Select time", "timePicker"}};
    for (const auto &[name, hint, picker] : fields) {
        auto *field = static_cast<PickerField *>(form->field(name));
        QLineEdit *line = field->lineEdit();
        QCOMPARE(line->placeholderText(), hint);
        QVERIFY(line->findChild<QAction *>("pickerMark"));
        line->ensurePolished();
        // A click is meant to land where the user could make it, so the field is scrolled into
        // view first.
        page->findChild<QScrollArea *>()->ensureWidgetVisible(line);
        h.settle();
        VERIFY_SEEN(line);
        // A real press in the middle of the line and not on the mark at its end, since the field
        // itself has to open the picker.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
        h.settle();
        QWidget *opened = form->findChild<QWidget *>(picker);
        QVERIFY2(opened && opened->isVisible(), qPrintable(name));
        if (auto *calendar = qobject_cast<QCalendarWidget *>(opened)) {
            const QDate today = Clock::now().date();
            QCOMPARE(calendar->selectedDate(), today);
            QCOMPARE(calendar->minimumDate(), today);
            QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
            QCOMPARE(calendar->monthShown(), today.month());
            const QList<QPair<int, int>> days = drawnDays(calendar);
            // The first cell reading 1 is where this month begins; those before it belong to the
            // last one. Day d stands at first + d - 1, so with the 1st at place 3 the 10th is at
            // place 12.
            const qsizetype first = std::find_if(days.begin(), days.end(), [](auto d) { return d.first == 1; }) - days.begin();
            QVERIFY(first > 0 && first < days.size()); // the last month's end shows before the 1st
            // Runs from the first cell drawn up to today. Each cell before today has to be pale,
            // lighter than 150 at its darkest point, the last month's included; today's cell ends
            // the loop.
            for (qsizetype i = 0; i < first + today.day(); ++i) {
                if (i == first + today.day() - 1) {
                    QCOMPARE(days.at(i), (QPair<int, int>{today.day(), -1})); // today, chosen
                    break;
                }
                QVERIFY2(days.at(i).second > 150, qPrintable(QStringLiteral("day %1: %2").arg(days.at(i).first).arg(days.at(i).second)));
            }
            // On the last day of a month the next cell is the 1st of the following one, and the
            // number checked here would not fit, so the check is left out on that day.
            if (today.day() < today.daysInMonth()) {
                const auto tomorrow = days.at(first + today.day());
                QCOMPARE(tomorrow.first, today.day() + 1);
                QVERIFY2(tomorrow.second < 100, qPrintable(QString::number(tomorrow.second))); // one to pick
            }
        }
        opened->window()->close();
        h.settle();
    }

    fillForRoom102(h, form);
    QVERIFY(h.click("submitGuest"));
    QVERIFY(h.waitFor([&] { return !s.requestsTo("/institute/process_guest_mobile1").isEmpty(); }));
    QVERIFY(page->isSubmitting());
    // The answer is never released, so only time can end the wait: one second more than two
    // minutes has to be past the limit.
    h.advance(121 * 1000);
    QVERIFY(h.waitFor([&] { return !page->isSubmitting(); }));
    VERIFY_SNACK_SEEN(h, "The request timed out. The guest may have been checked in: check the guest records before "
                         "trying again.");
    QVERIFY(Navigator::isShown(page));
    // The form stays open with its button working again, because the user may have to send it once
    // more after looking at the guest records.
    QVERIFY(h.find<QPushButton>("submitGuest")->isEnabled());
}

void GuestScreensTest::roomListFailuresAreSaid_data()
{
    // silent marks a server that gives no answer at all. said is the message for the user, on the
    // form or, for a lost session, on the login page.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("said");
    // Has a room to offer, but its success is the text "true" and not the JSON value, so it is not
    // taken for a success.
    const QByteArray listed = R"j({"success":"true","rooms":["101 - Deluxe (₹3,500)"]})j";
    QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"No rooms configured"})") << false
                             << "No rooms configured";
    // No reason given, so a general message takes the place of the server's own words, which the
    // row above passes on as they are.
    QTest::newRow("refused, no words") << 200 << QByteArray(R"({"success":false})") << false << "Failed to load rooms";
    QTest::newRow("success as text") << 200 << listed << false << "Failed to load rooms";
    QTest::newRow("rate limited") << 429 << QByteArray(R"({"error":"slow down"})") << false
                                  << "Too many requests. Please try again later.";
    QTest::newRow("server error") << 500 << QByteArray("{}") << false << "Failed to load rooms. Please try again.";
    QTest::newRow("time-out") << 200 << QByteArray() << true << "Connection timeout. Please check your internet connection.";
    QTest::newRow("session lost") << 401 << QByteArray(R"({"error":"expired"})") << false
                                  << "Session expired. Please login again.";
}

// A room list that did not come says why: the form then stands with room
// rows that offer nothing; a lost session ends at the login page alone.
void GuestScreensTest::roomListFailuresAreSaid()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(QString, said);
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    ScriptedServer::Reply reply = ScriptedServer::json(status, body);
    reply.silent = silent;
    h.server().on("POST", "/institute/get_available_rooms_mobile1", reply);
    h.push(new QWidget);
    QPointer<NewGuestFormScreen> page = qobject_cast<NewGuestFormScreen *>(h.open("NewGuestFormScreen", BusinessKind::Hotel));
    QVERIFY(page);
    // The lost session is a case of its own: the form is gone with the other pages, so nothing
    // after this branch could be checked on it, and the message is read from the login page.
    if (status == 401) {
        QVERIFY(h.waitFor([&] {
            return h.depth() == 1 && h.top() && QByteArray(h.top()->metaObject()->className()) == "LoginScreen";
        }));
        QCOMPARE(h.loginNotice(), said);
        return;
    }
    // A longer limit than elsewhere, for the row in which no answer comes and loading ends only by
    // its time-out.
    QVERIFY(h.waitFor([&] { return !page->isLoadingRooms(); }, 20 * 1000));
    VERIFY_SNACK_SEEN(h, said);
    QVERIFY(Navigator::isShown(page));
    QVERIFY(page->form()->availableRooms().isEmpty());
    // The row for a room is there although the list failed, and it offers nothing to choose.
    QCOMPARE(choices(page->form()->roomChoice(0)), QStringList());
}

TESSA_TEST_MAIN(GuestScreensTest)
#include "test_guest_screens.moc"

// A library's book calls over real HTTP: one book with its cover, batches of
// up to twenty with covers as data URLs and an outcome per row, the
// catalogue's list, update and delete on one path, the shelf's quantity
// through issues and returns, the month's returns, the protected covers, and
// the expense call's new-product kind.

#include "backend_test_kit.h"
#include "handlers/expense_shape.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

// The library's book and lending calls, and the general expense call's
// new-product kind.
class LibraryBookCallsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for
    // the slot of the same name without the ending, so the two must be renamed together.
    void guarded_data();
    void guarded();
    void addListUpdateAndDelete();
    void requiredValuesRefused_data();
    void requiredValuesRefused();
    void batchOutcomesPerRow();
    void batchCoversCheckedAndStored();
    void batchOverTwentyRefused();
    void issueLowersAndReturnRaisesTheShelf();
    void issueBeyondTheShelfRefused_data();
    void issueBeyondTheShelfRefused();
    void returnCountsTheFineAndIsListedInItsMonth();
    void searchMatchesTitleAuthorAndCategory();
    void coverServedOnlyToOwner();
    void productExpenseSaved();
    void productExpenseRefusals_data();
    void productExpenseRefusals();
    void productExpenseWithoutPayee();
    void demoLibraryHasBooksAndLoans();
};

namespace {

const QString kAdd = QStringLiteral("/institute/submit_librarybook_inventory_api1");
const QString kBulk = QStringLiteral("/institute/submit_librarybook_inventory_bulk_api1");
// One path does three jobs, told apart by the fields sent: user_id alone lists, book_id with
// user_id deletes, and edit_book with the book's values updates. A list call that also carried a
// book_id would be a delete.
const QString kBooks = QStringLiteral("/institute/get_books_inventory_mobile1");
const QString kSearch = QStringLiteral("/institute/search_books_api");
const QString kIssue = QStringLiteral("/institute/issue_books_api1");
const QString kBookOpen = QStringLiteral("/institute/get_return_book_mobile1");
const QString kReturn = QStringLiteral("/institute/return_book_mobile1");
const QString kReturned = QStringLiteral("/institute/get_returned_books_mobile1");
const QString kExpense = QStringLiteral("/institute/process_expense1");

// Encodes a real PNG in memory, because the batch call refuses bytes that are no image and one
// test decodes the served cover again.
QByteArray bookPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before it is saved.
    image.fill(QColor(0x3949AB));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Form and JSON requests here carry the user's id as text, while Owner holds it as a number.
QString userIdText(const Owner &o)
{
    return QString::number(o.id);
}

// Builds the add call's form with values that pass its checks. The order matters:
// requiredValuesRefused overwrites the entry at index 2, the author, by position. Each book gets
// the same author, which the search test counts on.
QList<QPair<QString, QString>> bookFields(const Owner &o, const QString &title, const QString &quantity,
                                          const QString &category = "Non-Fiction")
{
    return {{"user_id", userIdText(o)}, {"book_title", title}, {"author", "R. K. Narayan"}, {"isbn", "978-1"},
            {"category", category}, {"quantity", quantity}, {"shelf_location", "A-1"}, {"description", "d"},
            {"keywords", "k"}};
}

// Adds one book through the HTTP call and returns its id, or 0 when the call is refused. An empty
// cover sends no file field name. A given cover is labelled application/octet-stream, so the label
// does not say that it is an image.
qint64 addBook(Fixture &f, const Owner &o, const QString &title, const QString &quantity = "3",
               const QByteArray &cover = {}, const QString &category = "Non-Fiction")
{
    const Answer a = f.client->postMultipart(kAdd, bookFields(o, title, quantity, category),
                                             cover.isEmpty() ? QString() : "book_cover", "book_cover_1.png",
                                             "application/octet-stream", cover, o.token);
    // The comparison is with a JSON true, so a missing key, the text "true" or the number 1 counts
    // as a refusal.
    if (a.status != 200 || a.json.value("success") != QJsonValue(true))
        return 0;
    // The id is read as a double, as JSON numbers are, and cast back. That is exact for whole
    // numbers up to 2^53.
    return qint64(a.json.value("book_id").toDouble());
}

// Lists the owner's books by sending user_id alone. An answer without a "books" array also reads
// as an empty list.
QJsonArray books(Fixture &f, const Owner &o)
{
    return f.client->postForm(kBooks, {{"user_id", userIdText(o)}}, o.token).json.value("books").toArray();
}

// Fetches the whole list again on each call, so the result shows the stored state at that moment.
// An object kept from an earlier call does not follow later changes. An unknown id gives an empty
// object, whose values read as empty text.
QJsonObject bookById(Fixture &f, const Owner &o, qint64 id)
{
    for (const QJsonValue &v : books(f, o))
        if (qint64(v.toObject().value("id").toDouble()) == id)
            return v.toObject();
    return {};
}

// Gives an ISO date counted from the fixture's clock, not from the real day. Negative days go
// back, and addDays carries over month and year ends.
QString dayText(Fixture &f, int days = 0)
{
    return QDateTime::fromMSecsSinceEpoch(*f.now).date().addDays(days).toString(Qt::ISODate);
}

// Issues a book for a loan of fourteen days, moved back as a whole by issuedDaysAgo. With 17, the
// issue date is 17 days before the fixture's day and the due date is 14 - 17 = -3, so three days
// before it. The fine is an amount for each day late.
Answer issue(Fixture &f, const Owner &o, qint64 bookId, const QString &quantity, const QString &fine = "0",
             int issuedDaysAgo = 0)
{
    return f.client->postForm(kIssue,
                              {{"user_id", userIdText(o)}, {"member_name", "Aditi Iyer"}, {"book_id", QString::number(bookId)},
                               {"quantity", quantity}, {"rent_amount", "20"}, {"issue_date", dayText(f, -issuedDaysAgo)},
                               {"due_date", dayText(f, 14 - issuedDaysAgo)}, {"fine_amount", fine}, {"notes", ""}},
                              o.token);
}

// The rows returned here are what giveBack takes. The call lists only issues that are still out,
// so a returned one disappears from it.
QJsonArray openIssues(Fixture &f, const Owner &o)
{
    return f.client->postForm(kBookOpen, {{"user_id", userIdText(o)}}, o.token).json.value("issues").toArray();
}

// Returns an issue by echoing the values of its row from openIssues. Without a quantity the row's
// own is sent, which is the whole issue; another value tries a partial return. The row is a copy,
// so it can be sent again after the issue is closed.
Answer giveBack(Fixture &f, const Owner &o, const QJsonObject &open, const QString &quantity = {})
{
    // The issue's id arrives as a JSON number and the other values as text, so only the id is
    // converted. The cast to an integer keeps it in plain digits.
    return f.client->postJson(kReturn,
                              {{"return_book", "true"},
                               {"issue_id", QString::number(qint64(open.value("id").toDouble()))},
                               {"book_id", open.value("book_id").toString()},
                               {"quantity", quantity.isEmpty() ? open.value("quantity").toString() : quantity},
                               {"rent_amount", open.value("rent_amount").toString()},
                               {"notes", "fine"},
                               {"user_id", userIdText(o)}},
                              o.token);
}

// Makes one row of a batch. A blank title or author makes the row fail, which the outcome test
// uses.
QJsonObject batchRow(const QString &title, const QString &author, const QString &cover = {})
{
    QJsonObject row{{"book_title", title}, {"author", author}, {"isbn", ""}, {"category", "Poetry"},
                    {"quantity", "2"}, {"shelf_location", ""}, {"description", ""}, {"keywords", ""}};
    // Without a cover the key is left out altogether, not sent as empty text.
    if (!cover.isEmpty())
        row.insert("cover_image", cover);
    return row;
}

}  // namespace

// Nine paths with two rows each give eighteen runs. A missing token must answer 401, and a valid
// token with somebody else's user_id must answer 403.
void LibraryBookCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    for (const QString &path : {kAdd, kBulk, kBooks, kSearch, kIssue, kBookOpen, kReturn, kReturned, kExpense}) {
        QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
        QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
    }
}

// Each table row starts its own fixture, so no account or record carries over from one run to the
// next.
void LibraryBookCallsTest::guarded()
{
    QFETCH(QString, path);
    QFETCH(bool, withToken);
    QFETCH(int, status);
    Fixture f;
    // QVERIFY2 leaves the test function when it fails, so the client is not used after a failed
    // start. Helpers that need a running backend belong below this check.
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const Owner other = addOwner(f, "other@library.test");
    // Both kinds of row send the other account's id, and only the token differs. The body is a
    // plain form even for the batch and return calls, which take JSON in the other tests, so the
    // guard must answer before the body's contents matter.
    const Answer a = f.client->postForm(path, {{"user_id", userIdText(other)}, {"book_id", "1"}}, withToken ? me.token : QString());
    QCOMPARE(a.status, status);
}

void LibraryBookCallsTest::addListUpdateAndDelete()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    // The padded title and the empty quantity are deliberate: the list must show the title trimmed
    // and the quantity as "1".
    const qint64 id = addBook(f, me, "  Malgudi Days  ", "", bookPng(), "Literature");
    // addBook gives 0 on refusal, so this stops the test before it looks up a book that was not
    // stored.
    QVERIFY(id > 0);
    QJsonObject listed = bookById(f, me, id);
    QCOMPARE(listed.value("title").toString(), QString("Malgudi Days"));
    QCOMPARE(listed.value("category").toString(), QString("Literature"));
    QCOMPARE(listed.value("quantity").toString(), QString("1")); // empty quantity: one copy
    QVERIFY(listed.value("cover_image_path").toString().startsWith("book_covers/"));
    // Presence is checked apart from the values, since value() on a missing key reads as the same
    // empty text as a field that was left blank. The key is the failure message.
    for (const char *key : {"id", "title", "author", "isbn", "category", "quantity", "shelf_location", "description",
                            "keywords", "cover_image_path"})
        QVERIFY2(listed.contains(key), key);

    // The update keeps the category it is sent, and the cover without a new one.
    const Answer updated = f.client->postMultipart(
        kBooks,
        {{"edit_book", "1"}, {"book_id", QString::number(id)}, {"user_id", userIdText(me)}, {"title", "Malgudi Days"},
         {"author", "Narayan"}, {"isbn", ""}, {"category", "Literature"}, {"quantity", "5"}, {"shelf_location", "B-2"},
         {"description", ""}, {"keywords", ""}},
        {}, {}, {}, {}, me.token);
    QCOMPARE(updated.json.value("success"), QJsonValue(true));
    // The object read before the update is a copy, so the book has to be fetched again.
    listed = bookById(f, me, id);
    QCOMPARE(listed.value("category").toString(), QString("Literature"));
    QCOMPARE(listed.value("quantity").toString(), QString("5"));
    QCOMPARE(listed.value("author").toString(), QString("Narayan"));
    QVERIFY(listed.value("cover_image_path").toString().startsWith("book_covers/"));

    // The delete is soft: the record stays for the bin.
    const Answer removed = f.client->postForm(kBooks, {{"book_id", QString::number(id)}, {"user_id", userIdText(me)}}, me.token);
    QCOMPARE(removed.json.value("success"), QJsonValue(true));
    QVERIFY(books(f, me).isEmpty());
    // The list no longer shows the book, so the record store is asked directly, under its owner
    // and among the deleted records.
    QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::Deleted));

    // Another account's book is neither changed nor removed.
    const qint64 mine = addBook(f, me, "Swami and Friends");
    // Here the token and user_id belong together, so the request passes the guard that answers
    // 403. The book is then not found among this account's records, hence 404.
    const Owner other = addOwner(f, "other@library.test");
    QCOMPARE(f.client->postForm(kBooks, {{"book_id", QString::number(mine)}, {"user_id", userIdText(other)}}, other.token).status,
             404);
    // The first book was deleted above, so the one left is the book the other account tried to
    // remove.
    QCOMPARE(books(f, me).size(), 1);
}

// Each row spoils one value and leaves the other two valid, so a refusal can be traced to that
// value. The title is three spaces, not empty, which checks that blanks do not count as text. An
// empty quantity is not in the table because it is accepted as one copy.
void LibraryBookCallsTest::requiredValuesRefused_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("quantity");
    QTest::addRow("blank title") << "   " << "Someone" << "1";
    QTest::addRow("no author") << "A Title" << "" << "1";
    QTest::addRow("quantity not a number") << "A Title" << "Someone" << "three";
    QTest::addRow("negative quantity") << "A Title" << "Someone" << "-2";
}

// Runs each bad value through both the add and the edit, which have to agree on what they refuse.
void LibraryBookCallsTest::requiredValuesRefused()
{
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, quantity);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    auto fields = bookFields(me, title, quantity);
    // Index 2 is the author in the list built by bookFields.
    fields[2].second = author;
    const Answer a = f.client->postMultipart(kAdd, fields, {}, {}, {}, {}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QVERIFY(!a.json.value("error").toString().isEmpty());
    QVERIFY(books(f, me).isEmpty());

    // The edit refuses the same, and keeps the book as it was.
    const qint64 id = addBook(f, me, "Kept");
    const Answer edit = f.client->postMultipart(
        kBooks,
        {{"edit_book", "1"}, {"book_id", QString::number(id)}, {"user_id", userIdText(me)}, {"title", title},
         {"author", author}, {"isbn", ""}, {"category", ""}, {"quantity", quantity}, {"shelf_location", ""},
         {"description", ""}, {"keywords", ""}},
        {}, {}, {}, {}, me.token);
    QCOMPARE(edit.json.value("success"), QJsonValue(false));
    // Each row sends a title other than "Kept", so an edit that applied its valid fields before
    // refusing the bad one would show here.
    QCOMPARE(bookById(f, me, id).value("title").toString(), QString("Kept"));
}

// Rows succeed or fail one by one: the second and fourth lack an author or a title, and the other
// two are still stored. The call as a whole reports success even with failed rows, so a caller has
// to read the counts.
void LibraryBookCallsTest::batchOutcomesPerRow()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const QJsonArray rows{batchRow("One", "A"), batchRow("Two", ""), batchRow("Three", "C"), batchRow("", "D")};
    const Answer a = f.client->postJson(kBulk, {{"books", rows}, {"user_id", userIdText(me)}}, me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QCOMPARE(a.json.value("success_count").toInt(), 2);
    QCOMPARE(a.json.value("fail_count").toInt(), 2);
    const QJsonArray failed = a.json.value("failed_books").toArray();
    QCOMPARE(failed.size(), 2);
    // The index counts from zero over the rows as sent, so the second and fourth rows are reported
    // as 1 and 3.
    QCOMPARE(failed[0].toObject().value("index").toInt(), 1);
    QCOMPARE(failed[1].toObject().value("index").toInt(), 3);
    QVERIFY(!failed[0].toObject().value("reason").toString().isEmpty());
    const QJsonArray listed = books(f, me);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0].toObject().value("category").toString(), QString("Poetry")); // any text is kept
    QCOMPARE(listed[0].toObject().value("quantity").toString(), QString("2"));
}

// Three covers are tried: a real PNG, a data URL labelled image/png whose bytes are text, and an
// ordinary web link. The label alone is not enough, and a bad cover fails its whole row instead of
// storing the book without one.
void LibraryBookCallsTest::batchCoversCheckedAndStored()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const QString good = "data:image/png;base64," + QString::fromLatin1(bookPng().toBase64());
    const QString notImage = "data:image/png;base64," + QString::fromLatin1(QByteArray("<script>").toBase64());
    const QString notDataUrl = "https://example.org/cover.png";
    const QJsonArray rows{batchRow("Good", "A", good), batchRow("Script", "B", notImage), batchRow("Link", "C", notDataUrl)};
    const Answer a = f.client->postJson(kBulk, {{"books", rows}, {"user_id", userIdText(me)}}, me.token);
    QCOMPARE(a.json.value("success_count").toInt(), 1);
    const QJsonArray failed = a.json.value("failed_books").toArray();
    QCOMPARE(failed.size(), 2);
    // One row succeeded, so the first listed book is the one with the good cover.
    const QJsonObject stored = books(f, me).at(0).toObject();
    const QString path = stored.value("cover_image_path").toString();
    QVERIFY(path.startsWith("book_covers/"));
    // The stored path is relative, beginning with book_covers/, and is served below /institute/.
    const Answer cover = f.client->get("/institute/" + path, me.token);
    QCOMPARE(cover.status, 200);
    // QImage::fromData gives a null image for bytes it cannot decode, so this checks the content
    // as well as the status.
    QVERIFY(!QImage::fromData(cover.body).isNull());
}

// Tests the limit from both sides. Twenty-one rows are refused as a whole with 400 and none is
// stored, not even the first twenty; after one is removed, the remaining twenty all go in.
void LibraryBookCallsTest::batchOverTwentyRefused()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    QJsonArray rows;
    for (int i = 0; i < 21; ++i)
        rows.append(batchRow(QString("Book %1").arg(i), "A"));
    QCOMPARE(f.client->postJson(kBulk, {{"books", rows}, {"user_id", userIdText(me)}}, me.token).status, 400);
    QVERIFY(books(f, me).isEmpty());
    rows.removeLast();
    QCOMPARE(f.client->postJson(kBulk, {{"books", rows}, {"user_id", userIdText(me)}}, me.token).json.value("success_count").toInt(),
             20);
}

// Follows one book through a loan: 3 on the shelf, 2 issued leaves 1, and the return brings it
// back to 3. The book's quantity therefore means copies on the shelf now, not copies owned.
void LibraryBookCallsTest::issueLowersAndReturnRaisesTheShelf()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const qint64 id = addBook(f, me, "Wings of Fire", "3");
    const Answer issued = issue(f, me, id, "2");
    QCOMPARE(issued.json.value("success"), QJsonValue(true));
    QCOMPARE(issued.json.value("message").toString(), QString("Book issued successfully!"));
    QCOMPARE(bookById(f, me, id).value("quantity").toString(), QString("1"));

    const QJsonArray open = openIssues(f, me);
    QCOMPARE(open.size(), 1);
    const QJsonObject one = open[0].toObject();
    QCOMPARE(one.value("book_id").toString(), QString::number(id));
    QCOMPARE(one.value("book_title").toString(), QString("Wings of Fire"));
    QCOMPARE(one.value("quantity").toString(), QString("2"));
    QCOMPARE(one.value("due_date").toString(), dayText(f, 14));

    // Part of an issue cannot come back: the whole of it does.
    QCOMPARE(giveBack(f, me, one, "1").json.value("success"), QJsonValue(false));
    // The refused part return must not raise the shelf, so it stays at 1 and does not become 2.
    QCOMPARE(bookById(f, me, id).value("quantity").toString(), QString("1"));
    // No quantity is given, so giveBack sends the row's own "2".
    const Answer back = giveBack(f, me, one);
    QCOMPARE(back.json.value("success"), QJsonValue(true));
    QCOMPARE(bookById(f, me, id).value("quantity").toString(), QString("3"));
    QVERIFY(openIssues(f, me).isEmpty());
    // A second return of the same issue changes nothing.
    QCOMPARE(giveBack(f, me, one).json.value("success"), QJsonValue(false));
    // If the closed issue were counted again, the shelf would read 5.
    QCOMPARE(bookById(f, me, id).value("quantity").toString(), QString("3"));
}

// The first two rows ask for more than the shelf holds, and the message names the number left. The
// last two give no usable amount, so letters get the same message as zero.
void LibraryBookCallsTest::issueBeyondTheShelfRefused_data()
{
    QTest::addColumn<QString>("onShelf");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("error");
    QTest::addRow("more than there") << "2" << "3" << "Only 2 copies available";
    // A quantity of "0" is stored as zero copies, unlike an empty one, which becomes 1.
    QTest::addRow("none there") << "0" << "1" << "Only 0 copies available";
    QTest::addRow("zero wanted") << "2" << "0" << "Quantity must be greater than 0";
    QTest::addRow("letters") << "2" << "two" << "Quantity must be greater than 0";
}

void LibraryBookCallsTest::issueBeyondTheShelfRefused()
{
    QFETCH(QString, onShelf);
    QFETCH(QString, wanted);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const qint64 id = addBook(f, me, "Godan", onShelf);
    const Answer a = issue(f, me, id, wanted);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QCOMPARE(a.json.value("error").toString(), error);
    // A refused issue must leave both sides alone: the shelf keeps its number and no open issue
    // appears. A change to only one of them would put the two out of step.
    QCOMPARE(bookById(f, me, id).value("quantity").toString(), onShelf);
    QVERIFY(openIssues(f, me).isEmpty());
}

// Runs a late loan to its return and then reads it from the month's list. The fixture's clock sets
// both the loan's dates and the return date, so the month asked for is taken from it too.
void LibraryBookCallsTest::returnCountsTheFineAndIsListedInItsMonth()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const qint64 id = addBook(f, me, "Gitanjali", "1");
    // Issued seventeen days ago: three days past the due date.
    QCOMPARE(issue(f, me, id, "1", "5", 17).json.value("success"), QJsonValue(true));
    const QJsonObject open = openIssues(f, me).at(0).toObject();
    QCOMPARE(giveBack(f, me, open).json.value("success"), QJsonValue(true));
    const QDate back = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    const Answer month = f.client->postForm(
        kReturned, {{"user_id", userIdText(me)}, {"month", QString::number(back.month())}, {"year", QString::number(back.year())}},
        me.token);
    const QJsonArray returns = month.json.value("returns").toArray();
    QCOMPARE(returns.size(), 1);
    const QJsonObject r = returns[0].toObject();
    // The key is read exactly as the answer spells it; any other spelling would read as empty
    // text.
    QCOMPARE(r.value("quentity").toString(), QString("1"));
    QCOMPARE(r.value("book_title").toString(), QString("Gitanjali"));
    QCOMPARE(r.value("return_date").toString(), back.toString(Qt::ISODate));
    // Three days late at 5 a day makes 15. The fine is a JSON number here, while the rent comes
    // back as text.
    QCOMPARE(r.value("fine_amount").toDouble(), 15.0);
    QCOMPARE(r.value("rent_amount").toString(), QString("20"));
    // addMonths shortens the day where needed, so 31 March gives the last day of February and not
    // a day in March. January goes back to December of the year before, which is why the year is
    // taken from the same date.
    const QDate other = back.addMonths(-1);
    QVERIFY(f.client->postForm(kReturned,
                               {{"user_id", userIdText(me)}, {"month", QString::number(other.month())},
                                {"year", QString::number(other.year())}},
                               me.token)
                .json.value("returns").toArray().isEmpty());
    // A month outside the calendar is refused with 400 and not answered with an empty list.
    QCOMPARE(f.client->postForm(kReturned, {{"user_id", userIdText(me)}, {"month", "13"}, {"year", "2025"}}, me.token).status, 400);
}

// The two books share an author but differ in title and category, so each term shows which field
// matched: "narayan" finds both, "malgudi" one by title and "SCIENCE" one by category. Case does
// not matter, and an empty term returns all books.
void LibraryBookCallsTest::searchMatchesTitleAuthorAndCategory()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    addBook(f, me, "Malgudi Days", "3", {}, "Fiction");
    addBook(f, me, "A Brief History", "2", {}, "Science");
    const auto search = [&](const QString &term) {
        return f.client->postForm(kSearch, {{"user_id", userIdText(me)}, {"search_term", term}}, me.token).json.value("books").toArray();
    };
    QCOMPARE(search("").size(), 2);
    QCOMPARE(search("malgudi").size(), 1);
    QCOMPARE(search("narayan").size(), 2);
    QCOMPARE(search("SCIENCE").size(), 1);
    QCOMPARE(search("nothing").size(), 0);
    const QJsonObject b = search("malgudi").at(0).toObject();
    QVERIFY(b.value("quantity").isDouble()); // a JSON number here
    QCOMPARE(b.value("quantity").toInt(), 3);
}

// The same path gives three answers: 200 to the owner, 404 to another signed-in account, as if the
// cover did not exist, and 401 without a token.
void LibraryBookCallsTest::coverServedOnlyToOwner()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const Owner other = addOwner(f, "other@library.test");
    const qint64 id = addBook(f, me, "Covered", "1", bookPng());
    const QString path = "/institute/" + bookById(f, me, id).value("cover_image_path").toString();
    QCOMPARE(f.client->get(path, me.token).status, 200);
    QCOMPARE(f.client->get(path, other.token).status, 404);
    QCOMPARE(f.client->get(path).status, 401);
    // %2F is an encoded slash, so the decoded name would point above the covers' folder. The test
    // accepts any status except 200.
    QCOMPARE(f.client->get("/institute/book_covers/..%2Fsecret.png", me.token).status == 200, false);
}

// The form's own fields end in _product, while the record is stored under the names without that
// ending. The record is read straight from the store, because the stored names are what is being
// tested.
void LibraryBookCallsTest::productExpenseSaved()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const Answer a = f.client->postMultipart(
        kExpense,
        {{"save_product", "true"}, {"user_id", userIdText(me)}, {"user_email", me.email}, {"expense_type", "new_product"},
         {"property_address_product", "21 MG Road"}, {"payment_date_product", "2025-03-07"}, {"pincode_product", "682016"},
         {"payee_name_product", "City Books"}, {"product_name", "Malgudi Days"}, {"product_quantity", "3"},
         {"total_amount_product", "1234.50"},
         {"amount_in_words_product", "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only"},
         {"payment_method_product", "Online Payment"}},
        {}, {}, {}, {}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QCOMPARE(a.json.value("message").toString(), QString("Product expense created successfully!"));
    const QList<Record> stored = f.backend->records().list(me.id, "expense");
    QCOMPARE(stored.size(), 1);
    // Under the expense's own keys, whatever its form calls them.
    QCOMPARE(RecordShapes::expense().mismatch(stored[0].data), QString());
    QCOMPARE(stored[0].data.value("total_amount").toDouble(), 1234.5);
    QCOMPARE(stored[0].data.value("payment_date").toString(), QString("2025-03-07"));
    QCOMPARE(stored[0].data.value("payee_name").toString(), QString("City Books"));
    QCOMPARE(stored[0].data.value("property_address").toString(), QString("21 MG Road"));
    QCOMPARE(stored[0].data.value("product_name").toString(), QString("Malgudi Days"));
    QCOMPARE(stored[0].data.value("payment_method").toString(), QString("Online Payment"));
}

// An unknown kind is answered with 400. The bad values of a known kind are answered with 200 and
// success false, so the status alone does not tell a caller whether the expense was saved.
void LibraryBookCallsTest::productExpenseRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");
    QTest::addRow("unknown kind") << "expense_type" << "holiday" << 400;
    // 0.00 is taken (an item stocked without a price); below it is not.
    QTest::addRow("negative total") << "total_amount_product" << "-1.00" << 200;
    QTest::addRow("letters for total") << "total_amount_product" << "abc" << 200;
    QTest::addRow("method outside the list") << "payment_method_product" << "Barter" << 200;
    QTest::addRow("no date") << "payment_date_product" << "7 March" << 200;
}

void LibraryBookCallsTest::productExpenseRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    // The starting form is valid as it stands, so a refusal comes from the one replaced value. It
    // leaves out the address, pincode and amount in words, which productExpenseWithoutPayee shows
    // are not required.
    QList<QPair<QString, QString>> fields{
        {"save_product", "true"}, {"user_id", userIdText(me)}, {"user_email", me.email}, {"expense_type", "new_product"},
        {"payment_date_product", "2025-03-07"}, {"payee_name_product", "City Books"}, {"product_name", "Godan"},
        {"product_quantity", "1"}, {"total_amount_product", "100.00"}, {"payment_method_product", "Cash"}};
    // The binding is by reference, so the assignment changes the list itself. A field name in the
    // table that is not in this list would change nothing, and the valid form would then be saved.
    for (auto &[name, v] : fields)
        if (name == field)
            v = value;
    const Answer a = f.client->postMultipart(kExpense, fields, {}, {}, {}, {}, me.token);
    QCOMPARE(a.status, status);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QVERIFY(f.backend->records().list(me.id, "expense").isEmpty());
}

// A purchase may name no payee (an item bought from no named supplier):
// stored with none, never refused.
void LibraryBookCallsTest::productExpenseWithoutPayee()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const QList<QPair<QString, QString>> fields{
        {"save_product", "true"}, {"user_id", userIdText(me)}, {"user_email", me.email}, {"expense_type", "new_product"},
        {"payment_date_product", "2025-03-07"}, {"payee_name_product", " "}, {"product_name", "Godan"},
        {"product_quantity", "1"}, {"total_amount_product", "100.00"}, {"payment_method_product", "Cash"}};
    const Answer a = f.client->postMultipart(kExpense, fields, {}, {}, {}, {}, me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    const auto stored = f.backend->records().list(me.id, "expense");
    QCOMPARE(stored.size(), 1);
    // The payee was sent as a single space and must be stored as empty text. Qt compares a null
    // and an empty QString as equal.
    QCOMPARE(stored[0].data.value("payee_name").toString(), QString());
    QCOMPARE(stored[0].data.value("product_name").toString(), QString("Godan"));
}

// Checks that the demo library has enough data to show. The limits are minimums, so the demo data
// may grow without changing this test.
void LibraryBookCallsTest::demoLibraryHasBooksAndLoans()
{
    // The callback sets demo on the configuration the fixture starts from, so the demo accounts
    // exist without being added here.
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto library = f.backend->accountByEmail(QStringLiteral("library@demo.tessarivolund.test"));
    QVERIFY(library);
    const QList<Record> stock = f.backend->records().list(library->id, "book");
    QVERIFY(stock.size() >= 200);
    QSet<QString> categories;
    for (const Record &r : stock)
        categories.insert(r.data.value("category").toString());
    QVERIFY(categories.size() >= 11);
    const QDate today = QDate::currentDate(); // the demo is made for the real day
    int open = 0, overdue = 0;
    QSet<QString> months;
    // One pass sorts the loans by status: those marked "issued" are still out, and the rest are
    // counted by the month of their return.
    for (const Record &r : f.backend->records().list(library->id, "book_issue")) {
        if (r.data.value("status").toString() == "issued") {
            ++open;
            const QDate due = QDate::fromString(r.data.value("due_date").toString(), Qt::ISODate);
            // The comparison adds 1 or 0, and a loan due today is not overdue. Validity is checked
            // first because an invalid QDate sorts before every real date and would count as
            // overdue.
            overdue += due.isValid() && due < today;
        } else {
            // The first seven characters of an ISO date are its year and month, so "2025-03-07"
            // counts as "2025-03" and the same month in two years counts twice.
            months.insert(r.data.value("return_date").toString().left(7));
        }
    }
    QVERIFY(open >= 10);
    QVERIFY(overdue >= 3);
    QVERIFY(months.size() >= 3);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc file named after this source has to be
// included below the class.
TESSA_TEST_CLASS(LibraryBookCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_library_book_calls.moc"

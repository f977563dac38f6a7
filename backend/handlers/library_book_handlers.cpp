// The calls of a library's books and their lending: adding one book (with a
// cover) or a batch of up to twenty from a spreadsheet (covers as data
// URLs), the catalogue with its update and soft delete on one path, the
// issue screen's search and the issue itself, the open issues and their
// return, and the returns of one month. The quantity of a book is the copies
// on the shelf: an issue takes copies away (never more than are there) and
// its return puts them back. Covers are protected files, served only to the
// owning account.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>

#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// Listing, updating and deleting all share this path. The served kind at the end of the file
// spells it out again, so the two have to change together.
const QString kBooks = QStringLiteral("/institute/get_books_inventory_mobile1");
// The limit also sets how large a batch request may be, so raising it raises that size as well.
constexpr int kBatchLimit = 20;
// 2 MiB, measured on the image itself and not on its base64 text. The refusal in cover() states
// the size in words and has to follow a change here.
constexpr qint64 kCoverBytes = 2 * 1024 * 1024;

// These are the names the record uses, and the ones updateBook expects in a request. writeListed
// answers them in this order.
const QStringList &bookKeys()
{
    static const QStringList keys{"title", "author", "isbn", "category", "shelf_location", "description", "keywords"};
    return keys;
}

// Describes one kind of file for every use of covers. Only `part`, the name of the upload in the
// request, differs: addBook reads `book_cover`, updateBook `cover_image`, and it stays empty where
// no upload is read.
RecordFilePart cover(const QString &part)
{
    RecordFilePart file;
    file.key = QStringLiteral("cover_image_path");
    file.part = part;
    file.folder = QStringLiteral("book_covers");
    file.route = QStringLiteral("/institute/book_covers/");
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp")};
    file.maxBytes = kCoverBytes;
    file.tooLarge = QStringLiteral("Cover too large. Maximum 2MB allowed");
    file.wrongType = QStringLiteral("Only JPG, PNG, GIF or WebP covers are accepted");
    file.notStored = QStringLiteral("Failed to store the cover");
    // The record keeps this prefix plus the file name, while the functions that store and remove
    // files deal in the bare name; the code below adds the prefix or cuts it off.
    file.storedPrefix = QStringLiteral("book_covers/");
    return file;
}

// For input the user can correct: the reason goes out under `error` with `success` false.
// Reply::failure, with its status, is used for other refusals.
Reply bookRefused(const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}});
}

// A parameter that was not sent reads as "", so the checks below treat missing and empty alike.
QString bookParam(const ApiRequest &request, const char *name)
{
    return request.param(QLatin1String(name)).value_or(QString());
}

// A whole number of copies: empty means one when adding.
std::optional<int> copies(QString value, bool emptyIsOne)
{
    value = value.trimmed();
    // Text of spaces only counts as empty too. Where one is not the default, as in an update or an
    // issue, empty is refused, so a forgotten field cannot set a quantity.
    if (value.isEmpty())
        return emptyIsOne ? std::optional<int>(1) : std::nullopt;
    bool ok = false;
    const int n = value.toInt(&ok);
    // Text such as "2.5" or "3 copies" fails the conversion. 0 is allowed, for a title with no
    // copy on the shelf; issueBook asks for at least 1 by itself.
    if (!ok || n < 0 || n > 1000000)
        return std::nullopt;
    return n;
}

int quantityOf(const RecordData &data)
{
    // Quantities are read whether stored as a number or as text; text that is no whole number
    // counts as 0 copies.
    const QJsonValue v = data.value(QStringLiteral("quantity"));
    if (v.isDouble())
        return int(v.toDouble());
    return v.toString().trimmed().toInt();
}

// An amount in rupees: empty is 0; none for text that is no amount.
std::optional<double> amount(QString value)
{
    value = value.trimmed();
    if (value.isEmpty())
        return 0.0;
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || !std::isfinite(n) || n < 0 || n > 1e9)
        return std::nullopt;
    return n;
}

// The day a return is booked on, in the server's local time zone.
QDate lendingToday(const Services &s)
{
    return QDateTime::fromMSecsSinceEpoch(s.clock()).date();
}

// A book as the list gives it: its texts ("" for one that is none), its
// quantity as text; read from the stored text in one pass.
void writeListed(const Record &record, QByteArray &out)
{
    // Built once, from bookKeys with the cover added last. The texts come back in the same order,
    // which is why the loop can use one index for both lists and `last()` is the cover.
    static const QList<QByteArray> keys = [] {
        QList<QByteArray> utf8;
        for (const QString &key : bookKeys())
            utf8.append(key.toUtf8());
        utf8.append(QByteArrayLiteral("cover_image_path"));
        return utf8;
    }();
    const QList<QByteArray> texts = record.data.valueTexts(keys);
    // The texts are raw JSON, so a string still has its quotes: "Dune" in quotes is copied as it
    // stands, while a number, null or missing value does not start with a quote and becomes an
    // empty string.
    const auto textOr = [](const QByteArray &text) { return text.startsWith('"') ? QByteArrayView(text) : QByteArrayView("\"\""); };
    JsonRow row;
    row.add(u"id", record.id);
    for (qsizetype i = 0; i < bookKeys().size(); ++i)
        row.addJson(bookKeys()[i], textOr(texts[i]));
    // Written as JSON text, so 3 copies go out as "3"; searchBooks gives the same quantity as a
    // number.
    row.add(u"quantity", QString::number(quantityOf(record.data)));
    row.addJson(u"cover_image_path", textOr(texts.last()));
    row.takeInto(out);
}

// Finds a book by id among the caller's own records. The result is empty for a missing id, an
// unknown one and one that belongs to another kind of record, so callers have a single case to
// refuse.
std::optional<Record> ownBook(const Services &s, const Account &caller, const std::optional<qint64> &id)
{
    if (!id)
        return std::nullopt;
    std::optional<Record> record = s.records.get(caller.id, *id);
    // Ids are looked up across kinds, so without this test the id of an issue could be changed or
    // deleted as if it were a book.
    if (!record || record->kind != K::book)
        return std::nullopt;
    return record;
}

// What a new book holds, from the values sent under their names; the
// refusal when title, author or quantity will not do.
std::variant<QJsonObject, QString> newBook(const std::function<QString(const char *)> &sent)
{
    // Values are fetched through `sent`, so a form and a row of a batch go through the same
    // checks. The title arrives as `book_title` but is stored as `title`.
    QJsonObject data;
    data.insert("title", sent("book_title").trimmed());
    data.insert("author", sent("author").trimmed());
    if (data.value("title").toString().isEmpty() || data.value("author").toString().isEmpty())
        return QStringLiteral("Book Title and Author are required fields.");
    for (const char *key : {"isbn", "category", "shelf_location", "description", "keywords"})
        data.insert(key, sent(key).trimmed());
    // An empty quantity means one copy here, so a book can be added without giving it.
    const std::optional<int> n = copies(sent("quantity"), true);
    if (!n)
        return QStringLiteral("Quantity must be a whole number of at least 0");
    data.insert("quantity", *n);
    // The cover starts out empty; the caller puts a path here once a file has been stored.
    data.insert("cover_image_path", QString());
    return data;
}

Reply addBook(Services &s, const ApiRequest &request, const Account &caller)
{
    // The lambda refers to the request and is used only while newBook runs.
    auto book = newBook([&request](const char *key) { return bookParam(request, key); });
    if (auto *problem = std::get_if<QString>(&book))
        return bookRefused(*problem);
    QJsonObject data = std::get<QJsonObject>(book);
    const RecordFilePart file = cover(QStringLiteral("book_cover"));
    // The file is stored only once the texts have passed, so a refused book leaves no cover
    // behind.
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    // An empty name means no cover was stored and there was none to refuse; the book is then kept
    // without one.
    if (const QString name = std::get<QString>(stored); !name.isEmpty())
        data.insert("cover_image_path", file.storedPrefix + name);
    const std::optional<qint64> id = s.records.insert(caller.id, K::book, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to add book"));
    return Reply::json({{"success", true}, {"book_id", *id}, {"message", "Book added"}});
}

// A cover sent as "data:image/<ext>;base64,<text>": checked by its
// content like an uploaded one, then stored under a new name.
struct StoredCover {
    QString path;    // as the record keeps it
    QString problem; // why it was not taken
};

// Takes the URL apart, decodes it and stores the image. Exactly one of the two fields of the
// result is filled: `path` on success, `problem` otherwise, and addBatch tells the cases apart by
// `problem`.
StoredCover storeDataUrl(const Services &s, const QString &url)
{
    static const QString prefix = QStringLiteral("data:image/");
    const RecordFilePart file = cover({});
    // The first comma ends the head; everything after it is the encoded image.
    const int comma = url.indexOf(QLatin1Char(','));
    if (!url.startsWith(prefix) || comma < 0 || !url.left(comma).endsWith(QLatin1String(";base64")))
        return {{}, QStringLiteral("Cover is not an image data URL")};
    // The encoded text alone tells the size: refuse before decoding.
    if ((url.size() - comma - 1) / 4 * 3 > file.maxBytes + 3)
        return {{}, file.tooLarge};
    // Decoding stops at the first character that is not base64, so damaged text is refused and not
    // stored as a broken image.
    const auto decoded =
        QByteArray::fromBase64Encoding(url.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {{}, QStringLiteral("Cover is not valid base64")};
    // The check before decoding works in groups of 4 characters for 3 bytes and leaves 3 bytes of
    // room: a cover of exactly 2097152 bytes takes 2796204 characters, which it counts as 2097153.
    // The exact limit is therefore applied here.
    if (decoded.decoded.size() > file.maxBytes)
        return {{}, file.tooLarge};
    const auto image = UploadedFiles::acceptedImage(decoded.decoded, file.types);
    if (!image)
        return {{}, file.wrongType};
    // The extension comes from the format found in the content, not from the type the URL names.
    const QString name = UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + file.folder, image->bytes,
                                              QLatin1String(image->format.extension));
    if (name.isEmpty())
        return {{}, file.notStored};
    return {file.storedPrefix + name, {}};
}

// A row whose title, author, quantity or cover will not do is not added:
// it is named by its index in the batch with the reason.
Reply addBatch(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<QJsonObject> &body = request.json();
    // Checks that concern the whole batch refuse the whole request; after them a problem costs
    // only its own row.
    if (!body || !body->value("books").isArray())
        return Reply::failure(400, QStringLiteral("books is required"));
    const QJsonArray books = body->value("books").toArray();
    if (books.isEmpty() || books.size() > kBatchLimit)
        return Reply::failure(400, QStringLiteral("Send between 1 and %1 books at a time").arg(kBatchLimit));
    int added = 0;
    QJsonArray failed;
    for (int i = 0; i < books.size(); ++i) {
        // An entry that is not an object becomes an empty row, which newBook refuses for its
        // missing title, so it too is reported by its index.
        const QJsonObject row = books.at(i).toObject();
        const auto sent = [&row](const char *key) {
            const QJsonValue v = row.value(QLatin1String(key));
            // Rows may hold numbers where a form has text: a quantity of 3 becomes "3" and passes,
            // 2.5 becomes "2.5" and is refused like typed text.
            return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
        };
        auto book = newBook(sent);
        if (auto *problem = std::get_if<QString>(&book)) {
            failed.append(QJsonObject{{"index", i}, {"reason", *problem}});
            continue;
        }
        QJsonObject data = std::get<QJsonObject>(book);
        // The cover is stored after the row's texts have passed and before the insert, because the
        // record needs its path. A bad cover refuses the row; the book is not added without it.
        if (const QString url = row.value("cover_image").toString(); !url.isEmpty()) {
            const StoredCover stored = storeDataUrl(s, url);
            if (!stored.problem.isEmpty()) {
                failed.append(QJsonObject{{"index", i}, {"reason", stored.problem}});
                continue;
            }
            data.insert("cover_image_path", stored.path);
        }
        if (!s.records.insert(caller.id, K::book, data)) {
            failed.append(QJsonObject{{"index", i}, {"reason", "Could not be saved"}});
            continue;
        }
        ++added;
    }
    // `success` says that the batch was worked through, not that every book was added: of 3 rows
    // with one refused, `success_count` is 2 and `fail_count` is 1. The screen has to look at the
    // counts.
    return Reply::json({{"success", true},
                        {"success_count", added},
                        {"fail_count", int(failed.size())},
                        {"failed_books", failed},
                        {"errors", QJsonArray()}});
}

Reply listBooks(Services &s, const Account &caller)
{
    ListAnswer out(u"books");
    for (const Record &record : s.records.list(caller.id, K::book))
        writeListed(record, out.next());
    return out.finish();
}

// Title, author and quantity are required; the category is kept as sent.
Reply updateBook(Services &s, const ApiRequest &request, const Account &caller)
{
    std::optional<Record> book = ownBook(s, caller, RecordResources::idParam(request, QStringLiteral("book_id")));
    if (!book)
        return Reply::failure(404, QStringLiteral("Book not found"));
    // Starting from the stored data keeps what the request does not carry, such as the cover when
    // no new one is sent.
    QJsonObject data = book->data;
    // Every text is replaced, so one left out of the request is stored as "". A caller has to send
    // all of them, not just those that changed.
    for (const QString &key : bookKeys())
        data.insert(key, bookParam(request, key.toLatin1().constData()));
    // Only the local copy has changed so far; a refusal here or below leaves the stored book as it
    // was.
    if (data.value("title").toString().trimmed().isEmpty() || data.value("author").toString().trimmed().isEmpty())
        return bookRefused(QStringLiteral("Title and Author are required"));
    const std::optional<int> n = copies(bookParam(request, "quantity"), false);
    if (!n)
        return bookRefused(QStringLiteral("Quantity must be a whole number of at least 0"));
    // This sets the copies on the shelf, not those owned: with 5 owned and 2 lent out, 3 belongs
    // here, and the return brings it to 5.
    data.insert("quantity", *n);
    const RecordFilePart file = cover(QStringLiteral("cover_image"));
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    // The old path has to be read before a new one takes its place below; it is needed to remove
    // the old file.
    const QString old = data.value("cover_image_path").toString();
    if (const QString name = std::get<QString>(stored); !name.isEmpty())
        data.insert("cover_image_path", file.storedPrefix + name);
    if (!s.records.update(caller.id, book->id, data))
        return Reply::failure(500, QStringLiteral("Failed to update book"));
    // The old file goes only after the record has been saved with the new path. If the save fails,
    // the book still names a file that exists. Without a new cover the paths are equal and nothing
    // is removed.
    if (data.value("cover_image_path").toString() != old && old.startsWith(file.storedPrefix))
        RecordResources::removeFile(s, file, old.mid(file.storedPrefix.size()));
    return Reply::json({{"success", true}, {"message", "Book updated"}});
}

Reply deleteBook(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Deleted answer;
    answer.note = QStringLiteral("Book moved to Deleted Data");
    // The record found, or none, is passed on together with the refusal meant for a missing one.
    return RecordResources::softDelete(
        s, caller, {ownBook(s, caller, RecordResources::idParam(request, QStringLiteral("book_id"))),
                    Reply::failure(404, QStringLiteral("Book not found"))},
        QStringLiteral("Failed to delete book"), answer);
}

// Title, author or category holding the term, any case; all for "".
Reply searchBooks(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString term = bookParam(request, "search_term").trimmed();
    QJsonArray out;
    // Books with no copy left are listed as well; their quantity of 0 tells the screen that they
    // cannot be issued.
    for (const Record &record : s.records.list(caller.id, K::book)) {
        const RecordData &d = record.data;
        const bool match = term.isEmpty() || d.value("title").toString().contains(term, Qt::CaseInsensitive)
            || d.value("author").toString().contains(term, Qt::CaseInsensitive)
            || d.value("category").toString().contains(term, Qt::CaseInsensitive);
        if (!match)
            continue;
        out.append(QJsonObject{{"id", record.id},
                               {"title", d.value("title").toString()},
                               {"author", d.value("author").toString()},
                               {"category", d.value("category").toString()},
                               {"quantity", quantityOf(d)}});
    }
    return Reply::json({{"success", true}, {"books", out}});
}

std::optional<QDate> dayOf(const QString &value)
{
    // Text that is no date gives an empty result, so callers can test for it instead of comparing
    // with an invalid date.
    const QDate day = QDate::fromString(value.trimmed(), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

// Never more copies than the shelf holds: the refusal names what is left.
Reply issueBook(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString member = bookParam(request, "member_name").trimmed();
    if (member.isEmpty())
        return bookRefused(QStringLiteral("Please enter member name"));
    std::optional<Record> book = ownBook(s, caller, RecordResources::idParam(request, QStringLiteral("book_id")));
    if (!book)
        return bookRefused(QStringLiteral("Book not found"));
    // Empty is refused here, and `copies` lets 0 through, so the lower limit of 1 is tested
    // separately.
    const std::optional<int> wanted = copies(bookParam(request, "quantity"), false);
    if (!wanted || *wanted < 1)
        return bookRefused(QStringLiteral("Quantity must be greater than 0"));
    const int available = quantityOf(book->data);
    if (*wanted > available)
        return bookRefused(QStringLiteral("Only %1 copies available").arg(available));
    const std::optional<QDate> issued = dayOf(bookParam(request, "issue_date"));
    const std::optional<QDate> due = dayOf(bookParam(request, "due_date"));
    if (!issued || !due)
        return bookRefused(QStringLiteral("Issue and due dates must be dates (yyyy-MM-dd)"));
    // Due on the day of issue is allowed.
    if (*due < *issued)
        return bookRefused(QStringLiteral("The due date cannot be before the issue date"));
    // Empty means 0 for both. The numbers serve as a check; the rent is stored as the text that
    // was sent, the fine as the number.
    const std::optional<double> rent = amount(bookParam(request, "rent_amount"));
    const std::optional<double> fine = amount(bookParam(request, "fine_amount"));
    if (!rent || !fine)
        return bookRefused(QStringLiteral("Rent and fine must be amounts of at least 0"));

    QJsonObject bookData = book->data;
    // Cannot fall below 0, since a request for more than is available was refused above: 2 taken
    // from 5 leaves 3.
    bookData.insert("quantity", available - *wanted);
    // The book's id and the quantity are kept as text, and returnBook reads them that way. While
    // the issue is open, `fine_amount` is the fine for one day late, not a sum owed.
    QJsonObject issue{{"book_id", QString::number(book->id)},
                      {"book_title", book->data.value("title").toString()},
                      {"member_name", member},
                      {"quantity", QString::number(*wanted)},
                      {"rent_amount", bookParam(request, "rent_amount").trimmed().isEmpty() ? "0" : bookParam(request, "rent_amount").trimmed()},
                      {"issue_date", issued->toString(Qt::ISODate)},
                      {"due_date", due->toString(Qt::ISODate)},
                      {"fine_amount", *fine},
                      {"notes", bookParam(request, "notes")},
                      {"status", "issued"}};
    // The copies leave the shelf first. If the issue then cannot be saved, the book is written
    // back with the data read at the start, so no copies go missing without an issue to return.
    if (!s.records.update(caller.id, book->id, bookData))
        return Reply::failure(500, QStringLiteral("Failed to issue book"));
    if (!s.records.insert(caller.id, K::bookIssue, issue)) {
        s.records.update(caller.id, book->id, book->data);
        return Reply::failure(500, QStringLiteral("Failed to issue book"));
    }
    return Reply::json({{"success", true}, {"message", "Book issued successfully!"}});
}

// An issue is open from issueBook until returnBook sets its status to `returned`; any other status
// counts as closed.
bool isOpen(const QJsonObject &issue)
{
    return issue.value("status").toString() == QLatin1String("issued");
}

Reply openIssues(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString term = bookParam(request, "search").trimmed();
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, K::bookIssue)) {
        if (!isOpen(record.data))
            continue;
        if (!term.isEmpty() && !record.data.value("book_title").toString().contains(term, Qt::CaseInsensitive))
            continue;
        QJsonObject issue = record.data;
        // The id is not part of the stored data, so it is added here; it is what returnBook
        // expects as `issue_id`.
        issue.insert("id", record.id);
        out.append(issue);
    }
    return Reply::json({{"success", true}, {"issues", out}});
}

// The whole issue comes back: its copies go back on the shelf, and the
// fine is the back end's own count of days late.
Reply returnBook(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto id = RecordResources::idParam(request, QStringLiteral("issue_id"));
    std::optional<Record> issue = id ? s.records.get(caller.id, *id) : std::nullopt;
    // The test for an open issue also keeps a second return of the same issue from putting its
    // copies on the shelf twice.
    if (!issue || issue->kind != K::bookIssue || !isOpen(issue->data))
        return bookRefused(QStringLiteral("This issue is not open"));
    // Both are compared as text, in the form issueBook stored the id.
    if (bookParam(request, "book_id").trimmed() != issue->data.value("book_id").toString())
        return bookRefused(QStringLiteral("The book does not match this issue"));
    const int count = issue->data.value("quantity").toString().toInt();
    // Part of an issue cannot be returned. A missing or unreadable quantity reads as 0, which
    // matches no issue made by issueBook, since those hold at least 1.
    if (bookParam(request, "quantity").trimmed().toInt() != count)
        return bookRefused(QStringLiteral("The whole issue must be returned"));
    const QDate day = lendingToday(s);
    const std::optional<QDate> due = dayOf(issue->data.value("due_date").toString());
    // Nothing is late on the due date itself, or when the stored due date cannot be read. Due on
    // 10 May and returned on 13 May is 3 days.
    const qint64 late = due && day > *due ? due->daysTo(day) : 0;
    const QJsonValue perDay = issue->data.value("fine_amount");
    // The daily fine is read as a number or as text; text that is no number counts as 0.
    const double daily = perDay.isDouble() ? perDay.toDouble() : perDay.toString().toDouble();
    QJsonObject data = issue->data;
    data.insert("status", "returned");
    data.insert("return_date", day.toString(Qt::ISODate));
    // `fine_amount` changes its meaning on return, from the fine per day to the whole fine, so the
    // daily rate is kept under a key of its own.
    data.insert("daily_fine", daily);
    // Rounded to two decimals: 3 days at 2.5 is 7.5.
    data.insert("fine_amount", std::round(double(late) * daily * 100.0) / 100.0);
    data.insert("return_notes", bookParam(request, "notes"));
    // The issue is closed before the copies go back, so a failure here leaves the shelf untouched
    // and the issue open for another try.
    if (!s.records.update(caller.id, issue->id, data))
        return Reply::failure(500, QStringLiteral("Failed to return book"));
    // A book deleted meanwhile has no shelf to go back to.
    if (std::optional<Record> book = ownBook(s, caller, data.value("book_id").toString().toLongLong())) {
        QJsonObject bookData = book->data;
        // Added to what the shelf holds now, not to the number from the time of the issue, so
        // other issues and edits in between are kept: 3 there and 2 coming back make 5.
        bookData.insert("quantity", quantityOf(bookData) + count);
        s.records.update(caller.id, book->id, bookData);
    }
    return Reply::json({{"success", true}, {"message", "Book returned successfully!"}});
}

Reply returnedInMonth(Services &s, const ApiRequest &request, const Account &caller)
{
    bool monthOk = false, yearOk = false;
    const int month = bookParam(request, "month").toInt(&monthOk);
    const int year = bookParam(request, "year").toInt(&yearOk);
    // Month and year are both required here; unlike the list of invoices, nothing falls back to
    // today.
    if (!monthOk || !yearOk || month < 1 || month > 12 || year < 1900 || year > 9999)
        return Reply::failure(400, QStringLiteral("Invalid month or year."));
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, K::bookIssue)) {
        const QJsonObject &d = record.data;
        const std::optional<QDate> back = dayOf(d.value("return_date").toString());
        // The month is that of the return, not of the issue: a book issued in April and returned
        // in May is listed under May.
        if (d.value("status").toString() != QLatin1String("returned") || !back || back->month() != month
            || back->year() != year)
            continue;
        // `fine_amount` is the whole fine by now, passed on as stored, while rent and quantity go
        // out as text.
        out.append(QJsonObject{{"id", record.id},
                               {"book_title", d.value("book_title").toString()},
                               {"member_name", d.value("member_name").toString()},
                               {"issue_date", d.value("issue_date").toString()},
                               {"return_date", d.value("return_date").toString()},
                               {"fine_amount", d.value("fine_amount")},
                               {"quentity", d.value("quantity").toString()},
                               {"rent_amount", d.value("rent_amount").toString()}});
    }
    return Reply::json({{"success", true}, {"returns", out}});
}

}  // namespace

TESSA_ROUTES(registerLibraryBookRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    using Handler = RecordRoutes::Handler;
    // Fits a plain function to the router's handler type. The function pointer is copied and `s`
    // is referred to, so `s` has to outlive the routes.
    const auto with = [&s](Reply (*op)(Services &, const ApiRequest &, const Account &)) -> Handler {
        return [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); };
    };
    // One cover at its largest plus the usual room for the other fields, so that a cover just
    // within the limit is not refused for the size of the request.
    const qint64 oneCover = kCoverBytes + Router::kSmallBody;
    // Twenty covers as base64 text, with room for the rows themselves.
    const qint64 batch = kBatchLimit * (kCoverBytes / 3 * 4 + 8) + Router::kSmallBody;
    routes.add(RecordRoute::post(QStringLiteral("/institute/submit_librarybook_inventory_api1")), with(addBook), oneCover);
    routes.add(RecordRoute::post(QStringLiteral("/institute/submit_librarybook_inventory_bulk_api1")), with(addBatch),
               batch);
    // One path: the update carries `edit_book`, the delete `book_id`, the list neither.
    routes.add(RecordRoute::post(kBooks, QStringLiteral("edit_book"), QStringLiteral("1")), with(updateBook), oneCover);
    // Of the three routes on this path, the plain one added next carries no marker, so it is the
    // one that answers a request with neither `edit_book` nor `book_id`.
    routes.add(RecordRoute::post(kBooks, QStringLiteral("book_id")), with(deleteBook));
    routes.add(RecordRoute::post(kBooks), [&s](const ApiRequest &, const Account &caller) { return listBooks(s, caller); },
               -1, true);
    routes.add(RecordRoute::post(QStringLiteral("/institute/search_books_api")), with(searchBooks));
    routes.add(RecordRoute::post(QStringLiteral("/institute/issue_books_api1")), with(issueBook));
    routes.add(RecordRoute::post(QStringLiteral("/institute/get_return_book_mobile1")), with(openIssues), -1, true);
    routes.add(RecordRoute::post(QStringLiteral("/institute/return_book_mobile1")), with(returnBook));
    routes.add(RecordRoute::post(QStringLiteral("/institute/get_returned_books_mobile1")), with(returnedInMonth), -1, true);
    // The covers: a resource with no calls of its own serves them, only to
    // the account whose book names them.
    RecordResource covers;
    // The kind and the file description connect a cover's address to the book whose
    // `cover_image_path` names it.
    covers.kind = K::book;
    covers.file = cover({});
    routes.add(covers);
    // Comes last, after every route and the covers have been added.
    routes.install();
}

TESSA_BIN_TABS(addBookBinTabs)
{
    // Only a library gets this tab; the open and returned issues have none here.
    DeletedData::addTab(BusinessCategories::library, 20,
                        DeletedData::tab(RecordKinds::book, "list_books", "books", "restore_book", "book_id"));
}

// No parameters are given, and without `edit_book` or `book_id` a request to this path is the
// list.
TESSA_SERVED_KIND(RecordKinds::book,
                  {{Business::Library}, "/institute/get_books_inventory_mobile1", Form, {}, "books"});

// The issues are read through the list of returns, so this covers the books returned in the
// current month and not the ones still out.
TESSA_SERVED_KIND(RecordKinds::bookIssue,
                  {{Business::Library}, "/institute/get_returned_books_mobile1",
                   Form, ServedKinds::thisMonth(), "returns"});

}  // namespace tessa::backend

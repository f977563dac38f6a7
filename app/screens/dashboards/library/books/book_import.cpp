/*
 * Describes the book spreadsheet import and turns its rows into bulk requests and row outcomes.
 * build() fills one plan with columns, checks, texts and batch policy, and shape() keeps it for
 * the life of the program. The plan calls back into batchRequest() for the JSON body of a batch,
 * covers included, and into batchOutcomes() to read the answer row by row. Both of these call
 * shape() themselves, so build() may store them but must not call them while the plan is still
 * being made.
 */
#include "book_import.h"

#include "models/library_book.h"
#include "net/call.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace BookImport {

namespace {

// Rows per request, and so also the limit on how many covers are encoded into one body. Base64
// makes each cover about a third larger than its file.
constexpr int kBatchSize = 20;
constexpr qint64 kBatchTimeoutMs = 90000;

const QString kBulk = QStringLiteral("/institute/submit_librarybook_inventory_bulk_api1");

// "data:image/<ext>;base64,<bytes>", or nothing when the file cannot be read.
QString dataUrlOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty text, which batchRequest() takes as no cover: the row is
    // still sent, without one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The image type comes from the file's name, in lower case, and not from its bytes: cover.PNG
    // gives "data:image/png;base64," followed by the content.
    return QStringLiteral("data:image/") + QFileInfo(path).suffix().toLower() + QStringLiteral(";base64,")
        + QString::fromLatin1(file.readAll().toBase64());
}

RecordImportPlan build()
{
    RecordImportPlan shape;
    shape.kind = &LibraryBooks::kind();
    shape.form = QStringLiteral("import");
    // Key, heading and blank value of each column, appended to the plan in this order, so an entry
    // put in the middle shifts the ones after it. Only quantity has a blank value, "1".
    const QList<std::tuple<const char *, const char *, const char *>> columns{
        {"book_title", "Book Title *", ""}, {"author", "Author *", ""},
        {"isbn", "ISBN", ""},               {"category", "Category", ""},
        {"quantity", "Quantity", "1"},      {"shelf_location", "Shelf Location", ""},
        {"description", "Description", ""}, {"keywords", "Keywords", ""}};
    for (const auto &[key, label, blank] : columns)
        shape.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), QString::fromLatin1(blank)});
    // The second text of a pair is the short name for the missing value. leftOutReason below tests
    // for "title", not for "book_title", so the two must agree.
    shape.needed = {{"book_title", "title"}, {"author", "author"}};
    shape.leftOutReason = [](const QStringList &lacking) {
        // Needs at least one entry, since first() may not be called on an empty list. Two entries
        // name both fields; a single one is the title or else the author.
        if (lacking.size() > 1)
            return QStringLiteral("Title and author are missing");
        return lacking.first() == QLatin1String("title") ? QStringLiteral("Title is missing")
                                                         : QStringLiteral("Author is missing");
    };
    shape.titleKey = QStringLiteral("book_title");
    shape.listedAs = LibraryBooks::listedAs();
    shape.reportByKey = QStringLiteral("author");
    shape.report = RecordImportPlan::Report::Tiles;
    shape.checks = {{"book_title", "Title is missing"}, {"author", "Author is missing"}};
    // The same key list that batchRequest() walks, so a key added to the kind reaches both.
    shape.trimmed = LibraryBooks::kind().keys;
    shape.call = LibraryBooks::kind().create;
    shape.unreadablePhoto = QStringLiteral("The cover file cannot be read");
    shape.editable = false;
    const QList<QPair<const char *, const char *>> preview{
        {"Title*", "book_title"}, {"Author*", "author"}, {"ISBN", "isbn"},   {"Category", "category"},
        {"Qty", "quantity"},      {"Shelf", "shelf_location"}, {"Description", "description"}, {"Keywords", "keywords"}};
    for (const auto &[heading, key] : preview)
        shape.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});

    BulkImportPolicy &p = shape.policy;
    p.batchSize = kBatchSize;
    p.batchLine = QStringLiteral("Adding books %1-%2 of %3");
    p.maxAttempts = 1;
    p.timeoutMs = kBatchTimeoutMs;
    p.stopOnRateLimit = true;
    p.rateLimitedPrefix = QStringLiteral("Not imported - ");
    p.rateLimitedFallback = QStringLiteral("rate limit exceeded, please try again later");
    p.notSentAfterStop = QStringLiteral("Not imported - rate limit exceeded, please try again later");
    p.sessionExpired = QStringLiteral("Not imported - session expired");
    p.statusPrefix = QStringLiteral("Server error (HTTP ");
    p.noConnection = QStringLiteral("Network error - please check your connection");
    // A batch without an answer may be stored: never sent again blindly.
    p.timedOut = QStringLiteral("Request timed out: outcome unknown");
    p.uncertainNote = QStringLiteral(" - the book may already be in the catalogue. Check the catalogue (Book Inventory "
                                     "Data) before sending it again.");
    p.noAnswerForRow = QStringLiteral("The server gave no answer for this row: outcome unknown");
    shape.batchRequest = [](const RecordImportPlan::Batch &batch) { return batchRequest(batch.rows, batch.userId); };
    shape.batchAnswer = batchOutcomes;

    RecordImportTexts &t = shape.texts;
    t.tip = QStringLiteral("Tip: Click on any cover cell to add book cover image.\nEntries that cannot be added are "
                           "skipped and listed when the import finishes.");
    t.header = QStringLiteral("Excel Data (%1 books)");
    t.running = QStringLiteral("Importing books");
    t.loaded = QStringLiteral("Successfully loaded %1 books from Excel");
    t.leftOutNote = QStringLiteral(" (%1 %2 skipped: missing title/author)");
    t.photoChosen = QStringLiteral("Cover selected for book %1");
    t.nothingLoaded = QStringLiteral("No books loaded from Excel file");
    t.partlySaved = QStringLiteral("Added %1 books. %2 skipped.");
    t.sendAll = QStringLiteral("Add All Books");
    t.listName = QStringLiteral("the catalogue"); // where rows that got no answer are looked for
    t.photoHeading = QStringLiteral("Cover");
    t.copyHeading = QStringLiteral("Skipped book imports");
    t.copied = QStringLiteral("Skipped list copied");
    return shape;
}

} // namespace

const RecordImportPlan &shape()
{
    // Built on the first call and shared from then on, so the returned reference stays good and
    // callers may keep it.
    static const RecordImportPlan description = build();
    return description;
}

ApiRequest batchRequest(const QList<RecordImportRow> &rows, const QString &userId)
{
    QJsonArray books;
    for (const RecordImportRow &row : rows) {
        const QHash<QString, QString> values = RecordImport::valuesToSend(shape(), row, {});
        QJsonObject book;
        // Each key of the kind goes into the object. value() gives an empty text for a key the row
        // has nothing for, so the books of a batch all carry the same fields.
        for (const QString &key : LibraryBooks::kind().keys)
            book.insert(key, values.value(key));
        // Read only when its batch is built: one batch's covers at a time.
        if (!row.photoPath.isEmpty())
            if (const QString url = dataUrlOf(row.photoPath); !url.isEmpty())
                book.insert(QStringLiteral("cover_image"), url);
        // One object per row, in the order of the rows, even when a cover could not be read.
        // batchOutcomes() is given the row ids in order, so skipping a row here would shift the
        // answers of the rows after it.
        books.append(book);
    }
    CallInput input;
    input.add(QStringLiteral("books"), books);
    input.add(QStringLiteral("user_id"), userId);
    // Uses the same constant as the policy in build(), so the request and the policy keep one
    // limit of 90 seconds.
    return Calls::request(CallShape::post(kBulk, kBatchTimeoutMs, CallShape::Body::Json), input);
}

QHash<int, BulkRowOutcome> batchOutcomes(const QList<int> &rows, const ApiResult &result)
{
    // Built on the first answer and then reused. The texts up to errors name fields in the back
    // end's JSON and must match it to the letter; those from refused on are words for the user.
    static const BulkBatchAnswer answer = [] {
        BulkBatchAnswer a;
        a.added = {QStringLiteral("success_count")};
        a.failedCount = QStringLiteral("fail_count");
        a.failedRows = QStringLiteral("failed_books");
        a.errors = QStringLiteral("errors");
        a.refused = QStringLiteral("Server rejected this batch");
        a.unreadable = QStringLiteral("Unreadable answer: outcome unknown");
        a.rowFailed = QStringLiteral("Could not be saved");
        a.unsaid = QStringLiteral("Could not be saved");
        a.unsaidSuffix = QStringLiteral(": outcome unknown");
        // Taken from the plan, so that a doubtful row carries the same advice whether the policy
        // or this reader words it.
        a.uncertainNote = shape().policy.uncertainNote;
        return a;
    }();
    return answer.read(rows, result);
}

} // namespace BookImport

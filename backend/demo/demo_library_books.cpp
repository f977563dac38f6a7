/*
 * Fills the demo library with 200 books and then records 30 loans of the first of them. book()
 * works out each field from the book's index alone, so titles, stock and shelves come out the same
 * on every run. The books go in first because a loan refers to the id that the insert returned,
 * and the list keeps id and data together for that. An open loan also takes a copy off its book's
 * stored quantity, while a returned one leaves the stock as it was.
 */
#include "demo/demo_library_books.h"

#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

const QStringList kCategories{"Fiction", "Non-Fiction", "Science",   "History",   "Biography", "Technology",
                              "Art",     "Children",    "Literature", "Education", "Other"};
// These lists are walked by remainders of the book index, so adding or moving an entry changes the
// titles of many books, not just one.
const QStringList kAdjectives{"Silent", "Golden", "Hidden", "Last", "Distant", "Bright", "Quiet", "Lost",
                              "Secret", "Northern", "Broken", "Endless", "Little", "Wandering"};
const QStringList kNouns{"River", "Garden", "Monsoon", "Harbour", "Kingdom", "Lantern", "Orchard", "Voyage",
                         "Compass", "Horizon", "Letters", "Market", "Island", "Forest", "Mountain"};
const QStringList kAuthors{"Anita Desai", "Ruskin Bond", "Vikram Seth", "Kiran Nagarkar", "Amitav Ghosh",
                           "Shashi Deshpande", "Mulk Raj Anand", "Sudha Murty", "Perumal Murugan", "Bama Faustina",
                           "Jerry Pinto", "Manu Joseph", "Anuradha Roy", "Jeet Thayil", "Githa Hariharan"};
const QStringList kBorrowerNames{"Aditi Iyer", "Rahul Menon", "Meera Pillai", "Karthik Nair", "Fatima Khan",
                           "Arjun Reddy", "Lakshmi Das", "Vivek Joshi", "Nisha George", "Rohan Varghese"};

QJsonObject book(int i)
{
    // The adjective moves on by one per book and the noun by seven, plus one more after each full
    // round of the 14 adjectives. Book 15 takes adjective 1 and noun (105 + 1) % 15 = 1, "The
    // Golden Garden".
    const QString title = QStringLiteral("The %1 %2").arg(kAdjectives[i % kAdjectives.size()],
                                                          kNouns[(i * 7 + i / kAdjectives.size()) % kNouns.size()]);
    const QString category = kCategories[i % kCategories.size()];
    // The four-digit part of the ISBN differs for each of the 200 books, and the last digit is the
    // index's own: book 3 gets 978-81-1111-3. Quantity runs from 1 to 7, so each book has at least
    // one copy to lend.
    return {{"title", i >= kAdjectives.size() * kNouns.size() ? title + QStringLiteral(" II") : title},
            {"author", kAuthors[(i * 3) % kAuthors.size()]},
            {"isbn", QStringLiteral("978-81-%1-%2").arg(1000 + i * 37 % 9000).arg(i % 10)},
            {"category", category},
            {"quantity", 1 + (i * 5) % 7},
            {"shelf_location", QStringLiteral("%1-%2").arg(QChar(u'A' + i % 8)).arg(1 + i % 12)},
            {"description", QStringLiteral("A %1 title kept for the reading room.").arg(category.toLower())},
            {"keywords", QStringLiteral("%1, %2").arg(category.toLower(), kNouns[i % kNouns.size()].toLower())},
            {"cover_image_path", QString()}};
}

}  // namespace

bool addDemoLibraryBooks(RecordStore &records, qint64 ownerId, QDate today)
{
    QList<QPair<qint64, QJsonObject>> books;
    for (int i = 0; i < 200; ++i) {
        const QJsonObject data = book(i);
        const std::optional<qint64> id = records.insert(ownerId, K::book, data);
        if (!id)
            return false;
        books.append({*id, data});
    }
    // Lending: the first thirty books lent once each. The even ones came
    // back (one a month or so over half a year), the odd ones are still
    // out, every third of them past its due date.
    for (int i = 0; i < 30; ++i) {
        // These are references into the list, so a quantity changed below changes in the list as
        // well.
        auto &[id, data] = books[i];
        const bool returned = i % 2 == 0;
        // Returned loans began 10 to 178 days ago, 12 days apart. Open ones began 25 days ago and
        // are 11 days past due, or 5 days ago with 9 days left.
        const QDate issued = returned ? today.addDays(-(i * 6 + 10)) : today.addDays(-(i % 3 == 1 ? 25 : 5));
        const QDate due = issued.addDays(14);
        const int count = 1;
        // Id, quantity and rent are stored as text, whereas the fine fields added below are
        // numbers.
        QJsonObject issue{{"book_id", QString::number(id)},
                          {"book_title", data.value("title").toString()},
                          {"member_name", kBorrowerNames[i % kBorrowerNames.size()]},
                          {"quantity", QString::number(count)},
                          {"rent_amount", QString::number(20 + (i % 4) * 10)},
                          {"issue_date", issued.toString(Qt::ISODate)},
                          {"due_date", due.toString(Qt::ISODate)},
                          {"notes", QString()}};
        if (returned) {
            // The book was kept for 7, 10, 13, 16 or 19 days against the 14 allowed. Loan 4 took
            // 19, so five late days at 2 each make a fine of 10. Even the newest of these loans
            // came back three days ago, so no return lies in the future.
            const QDate back = issued.addDays(7 + (i % 5) * 3);
            const qint64 late = back > due ? due.daysTo(back) : 0;
            issue.insert("status", "returned");
            issue.insert("return_date", back.toString(Qt::ISODate));
            issue.insert("daily_fine", 2);
            issue.insert("fine_amount", double(late * 2));
        } else {
            issue.insert("status", "issued");
            // Here fine_amount is a flat 2 with no daily_fine beside it; on a returned loan it is
            // the sum for all late days.
            issue.insert("fine_amount", 2);
            // The book was stored with its full stock, so the lent copy has to come off and the
            // record be written again.
            data.insert("quantity", data.value("quantity").toInt() - count);
            if (data.value("quantity").toInt() < 0)
                data.insert("quantity", 0);
            if (!records.update(ownerId, id, data))
                return false;
        }
        if (!records.insert(ownerId, K::bookIssue, issue))
            return false;
    }
    return true;
}

}  // namespace tessa::backend

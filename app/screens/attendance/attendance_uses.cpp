#include "attendance_uses.h"

#include "core/json_read.h"
#include "models/inline_picture.h"

namespace AttendanceUses {

QList<BusinessKind> memberKinds()
{
    return BusinessKinds::where([](BusinessKind kind) {
        switch (kind) {
        case BusinessKind::Gym:
        case BusinessKind::Library: return true;
        case BusinessKind::Hotel:
        case BusinessKind::Institute: return false;
        }
        BusinessKinds::outOfRange(kind);
    });
}

QList<BusinessKind> employeeKinds()
{
    return BusinessKinds::where([](BusinessKind kind) {
        switch (kind) {
        case BusinessKind::Gym:
        case BusinessKind::Institute:
        case BusinessKind::Library: return true;
        case BusinessKind::Hotel: return false;
        }
        BusinessKinds::outOfRange(kind);
    });
}

namespace {

AttendanceStatus statusOf(const char *key, const char *label, QRgb color)
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), QColor::fromRgb(color)};
}

// The statuses of members and of the hotel's staff.
QList<AttendanceStatus> memberStatuses()
{
    return {statusOf("present", "Present", 0x4CAF50), statusOf("absent", "Absent", 0xF44336),
            statusOf("late", "Late", 0xFF9800)};
}

std::optional<qint64> personIdOf(const QJsonValue &v)
{
    return JsonRead::numberOrDigits(v);
}

AttendanceMark markOf(const QJsonObject &row, const QString &dateKey, const QDate &fallback)
{
    AttendanceMark m;
    m.status = AttendanceRules::normalise(row.value(QStringLiteral("status")));
    m.checkIn = JsonRead::text(row, QStringLiteral("check_in_time")).trimmed();
    m.checkOut = JsonRead::text(row, QStringLiteral("check_out_time")).trimmed();
    if (m.checkIn.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        m.checkIn.clear();
    if (m.checkOut.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        m.checkOut.clear();
    m.date = dateKey.isEmpty() ? fallback : QDate::fromString(JsonRead::text(row, dateKey).left(10), Qt::ISODate);
    return m;
}

// A list of marks under `listKey`, each naming its person by `idKey`.
std::function<std::optional<QList<AttendanceEntry>>(const QJsonObject &, const AttendanceQuery &)>
listReader(const QString &listKey, const QString &idKey, const QString &dateKey, bool keepUndated = false)
{
    return [listKey, idKey, dateKey, keepUndated](const QJsonObject &answer, const AttendanceQuery &q) -> std::optional<QList<AttendanceEntry>> {
        const auto rows = JsonRead::objects(answer.value(listKey));
        if (!rows)
            return std::nullopt;
        QList<AttendanceEntry> out;
        for (const QJsonObject &row : *rows) {
            const auto id = personIdOf(row.value(idKey));
            if (!id || *id < 1)
                continue;
            AttendanceEntry e{QString::number(*id), markOf(row, dateKey, q.date)};
            if (!e.mark.date.isValid() && !keepUndated)
                continue;
            out.append(e);
        }
        return out;
    };
}

CallInput withIdentity(const AttendanceQuery &q, std::initializer_list<QPair<QString, QJsonValue>> rest, bool email = true)
{
    CallInput in{{QStringLiteral("user_id"), q.userId}};
    if (email)
        in.add(QStringLiteral("user_email"), q.email);
    for (const auto &f : rest)
        in.add(f.first, f.second);
    return in;
}

QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- members and the hotel's staff, marked one at a time ----

// What members and the hotel's staff share: their people, a day, a range
// and a mark, under the family's field names.
struct MarkingDesk
{
    QString idField, idsField, nameField;
    bool sendEmail = true;
};

AttendanceSetup oneAtATime(BusinessKind kind, const QString &word, const MarkingDesk &d)
{
    AttendanceSetup s;
    s.kind = kind;
    s.peopleWord = word;
    s.statuses = memberStatuses();
    AttendanceMarksCall day;
    day.read = listReader(QStringLiteral("attendance"), d.idField, QString());
    day.input = [d](const AttendanceQuery &q) {
        return withIdentity(q, {{d.idsField, q.ids.join(QLatin1Char(','))}, {"attendance_date", isoDate(q.date)}}, d.sendEmail);
    };
    s.day = day;
    // A record without a date still counts in the month's totals.
    s.range.read = listReader(QStringLiteral("attendance"), d.idField, QStringLiteral("attendance_date"), true);
    s.range.input = [d](const AttendanceQuery &q) {
        return withIdentity(q, {{d.idsField, q.ids.join(QLatin1Char(','))}, {"start_date", isoDate(q.from)}, {"end_date", isoDate(q.to)}},
                            d.sendEmail);
    };
    s.mark.input = [d](const AttendanceQuery &q) {
        return withIdentity(q, {{d.idField, q.personId}, {d.nameField, q.personName}, {"status", q.status},
                                {"attendance_date", isoDate(q.date)}, {"check_in_time", q.time}, {"check_out_time", ""},
                                {"notes", ""}},
                            d.sendEmail);
    };
    return s;
}

// The words of a call family: a refusal after `refused`, any other failure
// of the request or its answer after `errors`.
FailureTexts wordsOf(const QString &sessionExpired, const QString &refused, const QString &errors)
{
    FailureTexts t = FailureTexts::family(refused, errors);
    t.sayErrorsAs(errors);
    t.sessionExpired = sessionExpired;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    return t;
}

AttendanceSetup memberBase(BusinessKind kind)
{
    if (!memberKinds().contains(kind))
        BusinessKinds::notServed(kind, "The member attendance pages");
    const bool library = kind == BusinessKind::Library;
    AttendanceSetup s = oneAtATime(kind, QStringLiteral("members"),
                                   {QStringLiteral("member_id"), QStringLiteral("member_ids"), QStringLiteral("member_name")});
    // The library's calls carry no time limit of their own: 30 s.
    const qint64 limit = library ? 30000 : 15000;
    const QString lost = library ? QStringLiteral("Session expired. Please log in again.")
                                 : QStringLiteral("Session expired. Please login again.");
    s.people.shape = CallShape::post(library ? QStringLiteral("/institute/get_library_members_api1")
                                             : QStringLiteral("/institute/get_members1"),
                                     limit);
    s.people.texts = wordsOf(lost, QStringLiteral("Failed to load members: "), QStringLiteral("Error loading members: "));
    // The library names a refusal without words as the answer has it.
    if (library)
        s.people.texts.refusedFallback = QStringLiteral("null");
    s.people.input = [](const AttendanceQuery &q) { return withIdentity(q, {{"search", q.search}}); };
    s.people.answerKey = QStringLiteral("members");
    s.people.nameKey = QStringLiteral("member_name");
    s.day.shape = CallShape::post(library ? QStringLiteral("/institute/get_library_attendance")
                                             : QStringLiteral("/institute/get_attendance"),
                                     limit);
    s.day.texts = wordsOf(lost, QStringLiteral("Failed to load attendance: "),
                             library ? QStringLiteral("Failed to load attendance: ") : QStringLiteral("Error loading attendance: "));
    s.day.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    s.range.shape = CallShape::post(library ? QStringLiteral("/institute/get_library_attendance_range")
                                            : QStringLiteral("/institute/get_attendance_range"),
                                    limit);
    s.range.texts = wordsOf(lost, QStringLiteral("Failed to load attendance data: "), QStringLiteral("Error loading attendance data: "));
    s.range.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    s.mark.shape = CallShape::post(library ? QStringLiteral("/institute/mark_library_attendance")
                                           : QStringLiteral("/institute/mark_attendance"),
                                   limit);
    s.mark.texts = wordsOf(lost, QStringLiteral("Failed to mark attendance: "), QStringLiteral("Error marking attendance: "));
    if (library)
        s.mark.texts.refusedFallback = QStringLiteral("null");
    s.mark.texts.rateLimited = QStringLiteral("Too many requests. Please wait a moment before trying again.");
    if (!library) {
        // The gym's own words for a 403 (which ends the session), a 404 and
        // a 429 of a mark; a 403 on the day's marks is a failed load only.
        for (FailureTexts *t : {&s.people.texts, &s.mark.texts}) {
            t->forbidden = QStringLiteral("Access denied. Please login again.");
            t->statusTexts.insert(404, QStringLiteral("API endpoint not found (404). Please contact support."));
        }
        s.day.texts.forbiddenMeansSessionLoss = false;
        s.mark.texts.rateLimitedFromAnswer = false;
        s.backTo = QStringLiteral("MemAttendInfoScreen");
    } else {
        s.backTo = QStringLiteral("LibMattenInfoScreen");
    }
    return s;
}

AttendanceSetup staffBase()
{
    AttendanceSetup s = oneAtATime(BusinessKind::Hotel, QStringLiteral("staff members"),
                                   {QStringLiteral("staff_id"), QStringLiteral("staff_ids"), QStringLiteral("staff_name"), false});
    const QString lost = QStringLiteral("Session expired. Please login again.");
    const QString busy = QStringLiteral("Too many requests. Please wait a moment and try again.");
    s.people.shape = CallShape::post(QStringLiteral("/institute/hotel_staff_change_mobile1"), 30000);
    s.people.texts = wordsOf(lost, QStringLiteral("Failed to load staff: "), QStringLiteral("Error loading staff: "));
    s.people.texts.forbiddenMeansSessionLoss = false;
    s.people.texts.emptyAnswer = QStringLiteral("Empty response from server");
    s.people.input = [](const AttendanceQuery &q) { return withIdentity(q, {{"action", "get_staff"}}); };
    s.people.answerKey = QStringLiteral("staff");
    s.people.nameKey = QStringLiteral("name");
    s.day.shape = CallShape::post(QStringLiteral("/institute/get_staff_attendance"), 10000);
    s.day.texts = wordsOf(lost, QStringLiteral("Failed to load attendance: "), QStringLiteral("Error loading attendance: "));
    s.day.texts.forbiddenMeansSessionLoss = false;
    s.day.texts.rateLimited = busy;
    s.day.texts.rateLimitedFromAnswer = false;
    s.range.shape = CallShape::post(QStringLiteral("/institute/get_staff_attendance_range"), 30000);
    s.range.texts = wordsOf(lost, QStringLiteral("Failed to load attendance data: "), QStringLiteral("Error loading attendance data: "));
    s.range.texts.forbiddenMeansSessionLoss = false;
    s.mark.shape = CallShape::post(QStringLiteral("/institute/mark_staff_attendance"), 30000);
    s.mark.texts = wordsOf(lost, QStringLiteral("Failed to mark attendance: "), QStringLiteral("Error marking attendance: "));
    s.mark.texts.forbiddenMeansSessionLoss = false;
    s.mark.texts.rateLimited = busy;
    s.mark.texts.rateLimitedFromAnswer = false;
    for (FailureTexts *t : {&s.people.texts, &s.mark.texts}) {
        t->timeout = QStringLiteral("Request timeout: Server took too long to respond");
        t->networkPrefix = QStringLiteral("Network error: Please check your internet connection");
        t->networkDetail = false;
    }
    s.people.texts.rateLimited = busy;
    s.people.texts.rateLimitedFromAnswer = false;
    s.people.texts.notJson = QStringLiteral("Data format error: Invalid response from server");
    return s;
}

} // namespace

namespace {

AttendanceSetup named(AttendanceSetup s, const QString &screen, const QString &title)
{
    s.screenName = screen;
    s.title = title;
    return s;
}

} // namespace

AttendanceSetup memberMarking(BusinessKind kind)
{
    const bool library = kind == BusinessKind::Library;
    return named(memberBase(kind), library ? QStringLiteral("LibraryMemberAttendanceScreen") : QStringLiteral("MemberAttendanceScreen"),
                 library ? QStringLiteral("Library Attendance") : QStringLiteral("Member Attendance"));
}

AttendanceSetup memberView(BusinessKind kind)
{
    const bool library = kind == BusinessKind::Library;
    AttendanceSetup s = named(memberBase(kind),
                              library ? QStringLiteral("LibraryAttendanceViewScreen") : QStringLiteral("MemberAttendanceViewScreen"),
                              QStringLiteral("Attendance View"));
    // The view names any failing status of its member list by its code
    // (a 429 too); the gym's view keeps the session on a 403 of either call.
    FailureTexts &people = s.people.texts;
    people.rateLimited = QStringLiteral("HTTP Error: 429");
    people.rateLimitedFromAnswer = false;
    // A refresh that the back end turns down keeps the marks shown, silently.
    s.range.quiet = {Failure::Kind::Status, Failure::Kind::Refused};
    if (library) {
        s.range.quiet.append(Failure::Kind::RateLimited);
    } else {
        people.forbiddenMeansSessionLoss = false;
        people.forbidden.clear();
        people.statusTexts.clear();
        s.range.texts.forbiddenMeansSessionLoss = false;
    }
    return s;
}

AttendanceSetup staffMarking()
{
    return named(staffBase(), QStringLiteral("HotelStaffAttendanceScreen"), QStringLiteral("Staff Attendance"));
}

AttendanceSetup staffView()
{
    AttendanceSetup s = named(staffBase(), QStringLiteral("StaffAttendanceViewScreen"), QStringLiteral("Staff Attendance View"));
    // The view's own words: any failing status by its code, a 429 too, and
    // every other failure of the staff list after "Error loading staff: ".
    const QString errors = QStringLiteral("Error loading staff: ");
    FailureTexts &people = s.people.texts;
    people.sayErrorsAs(errors);
    people.networkDetail = true;
    people.notJson.clear();
    for (FailureTexts *t : {&people, &s.range.texts}) {
        t->rateLimited = QStringLiteral("HTTP Error: 429");
        t->rateLimitedFromAnswer = false;
    }
    return s;
}

// ---- their cards ----

namespace {

using Step = AttendanceGridStep;
using UseLine = AttendanceCardLine;
using Shown = AttendanceSkeletonSetup::Shown;

constexpr char32_t kFitness = 0xeb43; // fitness_center
constexpr char32_t kBooks = 0xea19;   // menu_book
constexpr char32_t kHotel = 0xe53a;   // hotel

// The roll call's columns and card shape, alike for members of both kinds.
QList<Step> memberRollCallGrid()
{
    return {{400, 1, 0.8}, {450, 1, 0.85}, {600, 2, 0.85}, {800, 2, 0.9}, {900, 2, 0.95}, {1000, 3, 0.95}, {1260, 3, 1.0}, {0, 4, 1.0}};
}

// The review's columns: one below 500, two below 900, three below 1460.
QList<Step> reviewGrid(const QList<double> &ratios)
{
    const QList<int> below{400, 500, 600, 800, 900, 1000, 1460, 0};
    const QList<int> columns{1, 1, 2, 2, 2, 3, 3, 4};
    QList<Step> steps;
    for (int i = 0; i < below.size(); ++i)
        steps.append({below.at(i), columns.at(i), ratios.value(i, ratios.last())});
    return steps;
}

// A stored photo: base64 text the answer carries, or a file in `folder`.
std::function<QStringList(const QJsonObject &)> memberPhoto(const QString &key, const QString &folder, bool inline64)
{
    return [key, folder, inline64](const QJsonObject &record) -> QStringList {
        const QString value = JsonRead::text(record, key).trimmed();
        if (value.isEmpty() || value == QLatin1String("null"))
            return {};
        if (inline64) {
            // A stored file's name is no base64 (its dot); picture bytes are.
            const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (decoded && decoded.decoded.size() > 16)
                return InlinePicture::addressOf(value);
        }
        return {folder + value};
    };
}

// The staff photo's address: a full address as it is, a path from the
// service host's root, or one below its /institute/.
QStringList staffPhoto(const QJsonObject &record)
{
    const QString value = JsonRead::text(record, QStringLiteral("image_path")).trimmed();
    if (value.isEmpty() || value == QLatin1String("null"))
        return {};
    if (value.startsWith(QLatin1String("http")))
        return {value};
    if (value.startsWith(QLatin1String("institute/")))
        return {QLatin1Char('/') + value};
    return {QStringLiteral("/institute/") + value};
}

AttendanceCardsSetup memberCards(BusinessKind kind, AttendanceSetup calls)
{
    const bool library = kind == BusinessKind::Library;
    AttendanceCardsSetup s;
    s.calls = std::move(calls);
    s.titleIcon = MaterialIcon(library ? kBooks : kFitness);
    s.photo = library ? memberPhoto(QStringLiteral("member_image"), QStringLiteral("/institute/library_member_image/"), true)
                      : memberPhoto(QStringLiteral("member_image"), QStringLiteral("/institute/gymmember_image/"), false);
    if (library)
        s.empty = QStringLiteral("No library members found");
    return s;
}

QList<UseLine> libraryLines(bool withContact)
{
    QList<UseLine> lines;
    if (withContact)
        lines = {{"Phone: ", "phone"}, {"Email: ", "email"}};
    lines += QList<UseLine>{{"Table: ", "table_number"}, {"Type: ", "membership_type"}};
    return lines;
}

} // namespace

AttendanceCardsSetup memberRollCall(BusinessKind kind)
{
    const bool library = kind == BusinessKind::Library;
    AttendanceCardsSetup s = memberCards(kind, memberMarking(kind));
    s.back = RecordLeave::resetTo(s.calls.backTo);
    s.searchOnServer = true;
    s.grid = memberRollCallGrid();
    s.lines = library ? libraryLines(true)
                      : QList<UseLine>{{"Father: ", "father_name"}, {"Trainer: ", "trainer_name"}, {"Time: ", "workout_time"}};
    // The gym shows three rows of placeholders, the library six cards.
    s.skeletonRows = library ? 0 : 3;
    // While they show, the gym's bar buttons, date band and search are grey
    // shapes; the library's bar buttons stay, inactive.
    s.skeleton.barButtons = library ? Shown::Inactive : Shown::Placeholder;
    s.skeleton.search = Shown::Placeholder;
    s.skeleton.stripBars = true;
    return s;
}

AttendanceCardsSetup memberReview(BusinessKind kind)
{
    const bool library = kind == BusinessKind::Library;
    AttendanceCardsSetup s = memberCards(kind, memberView(kind));
    s.back = RecordLeave::replaceWith(s.calls.backTo);
    if (library) {
        s.searchHint = QStringLiteral("Search member by name, email, or phone...");
        s.searchKeys = {QStringLiteral("member_name"), QStringLiteral("email"), QStringLiteral("phone")};
        s.dailyLines = libraryLines(true);
        s.monthlyLines = libraryLines(false);
        s.dailyGrid = reviewGrid({1.2, 1.1, 0.9, 0.85, 0.9, 0.9, 0.95, 0.95});
        s.monthlyGrid = reviewGrid({1.3, 1.2, 1.1, 1.0, 0.95, 0.95, 0.9, 0.9});
    } else {
        s.searchKeys = {QStringLiteral("member_name"), QStringLiteral("father_name")};
        s.dailyLines = {{"Father: ", "father_name"}, {"Trainer: ", "trainer_name"}};
        s.monthlyLines = {{"Trainer: ", "trainer_name"}};
        s.dailyGrid = reviewGrid({0.65, 0.7, 0.75, 0.8, 0.85, 0.85, 0.9, 0.9});
        s.monthlyGrid = reviewGrid({0.9, 0.95, 1.0, 1.05, 1.1, 1.1, 1.15, 1.15});
        s.dailyNameLines = 1;
        s.checkOutIcon = MaterialIcon(0xefd6); // access_time_filled
    }
    // While the placeholders show: grey shapes for the strip's words, the
    // search and the three buttons; the gym's bar has no refresh then, the
    // library's one that does nothing.
    s.skeleton.barButtons = library ? Shown::Inactive : Shown::Hidden;
    s.skeleton.search = Shown::Placeholder;
    s.skeleton.modes = Shown::Placeholder;
    s.skeleton.stripBars = true;
    return s;
}

namespace {

AttendanceCardsSetup staffCards(AttendanceSetup calls)
{
    AttendanceCardsSetup s;
    s.calls = std::move(calls);
    s.titleIcon = MaterialIcon(kHotel);
    s.totalWord = QStringLiteral("staff");
    s.searchHint = QStringLiteral("Search staff by name...");
    s.empty = QStringLiteral("No staff members found");
    s.noMatch = QStringLiteral("No staff members found for \"%1\"");
    s.photo = staffPhoto;
    return s;
}

} // namespace

AttendanceCardsSetup staffRollCall()
{
    AttendanceCardsSetup s = staffCards(staffMarking());
    s.back = RecordLeave::pop();
    // The staff call narrows nothing: the page searches the names.
    s.searchKeys = {QStringLiteral("name")};
    s.markKeys = {QStringLiteral("present"), QStringLiteral("absent")};
    s.lines = {{"Position: ", "position", "N/A"},
               {"Phone: ", "phone", "N/A"},
               {"Father: ", "fathers_name", {}, true},
               {"Salary: ", "salary", "N/A", false, true}};
    s.grid = {{400, 1, 0.75}, {450, 1, 0.8}, {600, 2, 0.8}, {800, 2, 0.85}, {900, 2, 0.9}, {1000, 3, 0.9}, {1260, 3, 0.95}, {0, 4, 0.95}};
    s.nameLines = 1;
    // While the placeholders show: the bar's buttons inactive, the day and a
    // fixed total in the strip, a grey bar for the search, and six cards of
    // their own columns (more than 600, 900, 1260) and shape (0.9; 0.75 up to 400).
    s.skeleton.barButtons = Shown::Inactive;
    s.skeleton.search = Shown::Placeholder;
    s.skeleton.total = QStringLiteral("Total: 6 staff");
    s.skeleton.grid = {{401, 1, 0.75}, {601, 1, 0.9}, {901, 2, 0.9}, {1261, 3, 0.9}, {0, 4, 0.9}};
    return s;
}

AttendanceCardsSetup staffReview()
{
    AttendanceCardsSetup s = staffCards(staffView());
    s.back = RecordLeave::replaceWith(QStringLiteral("StaffListInfoScreen"));
    s.searchKeys = {QStringLiteral("name"), QStringLiteral("fathers_name"), QStringLiteral("position")};
    s.dailyLines = {{"Position: ", "position", "N/A"}, {"Phone: ", "phone", "N/A"}, {"Father: ", "fathers_name", {}, true}};
    s.checkIn = QStringLiteral("Check-in: ");
    s.checkOut = QStringLiteral("Check-out: ");
    s.monthlyLines = {{"Position: ", "position", "N/A"}, {"Salary: ", "salary", "N/A", false, true}};
    s.monthHeading = QStringLiteral("MMMM yyyy");
    s.dailyGrid = reviewGrid({0.75, 0.8, 0.8, 0.85, 0.9, 0.9, 0.95, 0.95});
    s.monthlyGrid = reviewGrid({1.1, 1.0, 1.0, 0.95, 0.9, 0.9, 0.85, 0.85});
    s.dailyNameLines = 1;
    // While the placeholders show: no refresh, "Loading..." for the total,
    // the search and the three buttons inactive with their words ("Date" in
    // either mode), and six cards in the columns by width at one shape per mode.
    s.skeleton.barButtons = Shown::Hidden;
    s.skeleton.search = Shown::Inactive;
    s.skeleton.modes = Shown::Inactive;
    s.skeleton.pickWords = QStringLiteral("Date");
    const QList<int> below{500, 900, 1460, 0};
    for (int i = 0; i < below.size(); ++i) {
        s.skeleton.dailyGrid.append({below.at(i), i + 1, 0.95});
        s.skeleton.monthlyGrid.append({below.at(i), i + 1, 0.85});
    }
    return s;
}

} // namespace AttendanceUses

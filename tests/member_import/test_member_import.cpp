/*
 * Tests the import of gym members from xlsx sheets, from the cells of small generated workbooks
 * through to the requests that reach a scripted server. The lower tests call the sheet reader, the
 * request builder and the bulk runner directly, while the others drive an import page: parse a
 * file, edit rows, submit, then compare the rows kept, the failures, the dialog and the snack
 * bars. Helpers at the top take a multipart body apart so that a test can read back a field by
 * name. In the server tests the service host is set and a user signed in before a page or run
 * starts, since the requests depend on both. Member numbers, table indexes and sheet rows differ
 * by fixed offsets, which many expected texts rely on.
 */
#include "app_harness.h"
#include "import_page.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"
#include "xlsx_fixture.h"

#include "ui/records/record_import_model.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "screens/dashboards/gym/members/member_import_screen.h"
#include "screens/dashboards/gym/members/member_import_tab.h"
#include "services/auth_service.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

using namespace XlsxFixture;

namespace {

// The path that handlers are registered on and that requests are counted by, so both must use the
// same string.
const QString kSubmit = QStringLiteral("/institute/submit_member1");

// One part of a multipart body as the server received it. The fileName is empty for a plain field,
// because the pattern that fills it then captures nothing.
struct Part
{
    QString name;
    QString fileName;
    QByteArray data;
};

// The parts of a multipart body, in order.
QList<Part> partsOf(const ScriptedServer::Request &request)
{
    // A request with no boundary in its content type gives an empty list, which field() in turn
    // reports as "<absent>".
    QList<Part> parts;
    const QByteArray type = request.header("content-type");
    const int at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // The 9 is the length of "boundary=". The rest of the header is taken as the boundary, so it
    // has to be the last parameter there. In the body each delimiter is the boundary with two more
    // dashes in front.
    QByteArray boundary = "--" + type.mid(at + 9);
    // A boundary may be quoted in the header but is bare in the body. For --"abc", seven
    // characters long, mid(3, 3) leaves abc, and the dashes are put back.
    if (boundary.startsWith("--\"") && boundary.endsWith('"'))
        boundary = "--" + boundary.mid(3, boundary.size() - 4);
    const QList<QByteArray> chunks = request.body.split('\n');
    Q_UNUSED(chunks)
    qsizetype pos = request.body.indexOf(boundary);
    // Each pass starts at one delimiter and ends at the next one. The search for the next begins
    // after the current delimiter, so the loop always moves forward.
    while (pos >= 0) {
        const qsizetype start = pos + boundary.size();
        // Two dashes straight after the boundary mark the end of the whole body.
        if (request.body.mid(start, 2) == "--")
            break;
        // A part without a delimiter after it is cut short and is dropped, not returned half read.
        const qsizetype next = request.body.indexOf(boundary, start);
        if (next < 0)
            break;
        // With start at 10 and next at 50 this takes the 36 bytes from 12 to 47: two bytes go for
        // the line end after the delimiter and two for the one before the next. Leaving either in
        // would add stray bytes to the part.
        const QByteArray chunk = request.body.mid(start + 2, next - start - 4); // skip CRLFs
        // The first blank line parts the headers from the data, so the data itself may hold
        // further blank lines.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        const QByteArray head = chunk.left(split);
        Part p;
        // This pattern would match inside filename="..." as well, so it relies on name coming
        // before filename in the part's headers.
        const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
        const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
        p.name = name.match(QString::fromUtf8(head)).captured(1);
        p.fileName = file.match(QString::fromUtf8(head)).captured(1);
        p.data = chunk.mid(split + 4);
        parts.append(p);
        pos = next;
    }
    return parts;
}

// Gives the first part with this name, read as UTF-8. The "<absent>" text keeps a field that was
// not sent apart from one sent empty, which a plain empty string would hide.
QString field(const ScriptedServer::Request &request, const QString &name)
{
    for (const Part &p : partsOf(request))
        if (p.name == name)
            return QString::fromUtf8(p.data);
    return QStringLiteral("<absent>");
}

// A member row as the sheet would give it: A name, H city, K phone.
QByteArray memberRow(int r, const QString &name, const QString &city, const QString &phone)
{
    // A null string leaves its cell out of the row, while an empty string that is not null still
    // writes a cell. Callers pass QString() when they want the cell missing.
    const QByteArray n = QByteArray::number(r);
    QByteArray cells;
    if (!name.isNull())
        cells += text(QByteArray("A" + n).constData(), name);
    if (!city.isNull())
        cells += text(QByteArray("H" + n).constData(), city);
    if (!phone.isNull())
        cells += text(QByteArray("K" + n).constData(), phone);
    return row(r, cells);
}

// The answer that the import counts as stored. The status alone is not enough: other tests answer
// 200 with success false, or with a page of HTML, and expect those rows to fail.
ScriptedServer::Reply saved() { return ScriptedServer::json(200, R"({"success":true})"); }

} // namespace

// Every private slot is run by Qt Test as a test of its own. The workbooks and photos are written
// to one temporary directory that all the tests share and that is removed with this object, so a
// file name used twice means the same path.
class TestMemberImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a sheet of complete members that pass the import's own checks. Row 1 is the header,
    // so Member 1 is in sheet row 2 and Member 3 in row 4, while their table indexes are 0 and 2.
    // The phone ends in the index padded to two digits: the eighth member gets 9800000007.
    QString workbookOf(int count, const QString &name = QStringLiteral("members.xlsx"))
    {
        QByteArray rows = row(1, text("A1", "Member Name *") + text("H1", "City *"));
        for (int i = 0; i < count; ++i)
            rows += memberRow(i + 2, QStringLiteral("Member %1").arg(i + 1), QStringLiteral("Pune"),
                              QStringLiteral("98000000%1").arg(i, 2, 10, QLatin1Char('0')));
        const QString path = m_dir.filePath(name);
        workbook(path, rows);
        return path;
    }

    using Page = ImportPage;

    // Closes the end-of-run dialog once it is open; gives its failure list.
    static QStringList closeEndDialog(QWidget *context)
    {
        // Entry 0 of the result is the "Saved: ..." line and the failures follow from entry 1,
        // which is why callers look up value(1) or value(2).
        QStringList entries;
        // A dialog that does not open in time gives a marker text, so the caller's comparison
        // fails with something readable and nothing is taken from an empty list.
        if (!waitUntil([&] { return !GlassDialog::openOn(context).isEmpty(); }))
            return {QStringLiteral("<no dialog>")};
        GlassDialog *dialog = GlassDialog::openOn(context).first();
        if (auto *list = dialog->findChild<QListWidget *>(QStringLiteral("failedEntries")))
            for (int i = 0; i < list->count(); ++i)
                entries.append(list->item(i)->text());
        // Prepended after the failures have been collected, so that the totals come first whatever
        // order the widgets are found in.
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Saved: ")))
                entries.prepend(l->text());
        // Clicked last, once every text has been copied out of the dialog.
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
        return entries;
    }

private slots:
    // Qt Test calls this once before the first test, so pages are built with the theme already in
    // place.
    void initTestCase() { Theme::apply(*qApp); }

    // A row's values as the import uses them: a key set again keeps one
    // value, the last; a key never set gives the fallback, one set empty
    // gives its empty value.
    void rowValuesByKey()
    {
        // The name is given twice in one list on purpose, and the second must replace the first
        // without disturbing the city between them.
        RecordValues v{{"member_name", "Asha"}, {"city", "Pune"}, {"member_name", "Asha Rao"}};
        QCOMPARE(v.value("member_name"), QString("Asha Rao"));
        QCOMPARE(v.value("city"), QString("Pune"));
        QCOMPARE(v.value("phone"), QString());
        QCOMPARE(v.value("phone", "none"), QString("none"));
        // Keys are compared with their case: "City" is not "city", so the fallback comes back.
        QCOMPARE(v.value("City", "none"), QString("none"));
        v.insert("city", QString());
        // The key is present, so the fallback must not be used. QString compares null and empty as
        // equal, so this tells an empty value from "none" but not from a null one.
        QCOMPARE(v.value("city", "none"), QString());
        v.insert("phone", "98");
        QCOMPARE(v.value("phone"), QString("98"));
        QCOMPARE(v.value("member_name"), QString("Asha Rao"));
    }

    void sheetRowsBecomeMembers()
    {
        // The first row has both a name and a city and would pass as a member, so only its place
        // as the header keeps it out.
        QByteArray rows = row(1, text("A1", "Asha the header is never a member") + text("H1", "Pune"));
        // One row with each kind of cell: a name in spaces, an empty text for the gender, a phone
        // stored as a number, two dates stored as day serials, a formula with its result, and a
        // membership label. The last argument of number() picks a cell format from the list given
        // to workbook() below.
        rows += row(2, text("A2", "  Asha Rao ") + text("D2", "") + text("H2", "Pune") + number("K2", "9876543210")
                           + number("C2", "36526", 1) + number("S2", "45000", 2)
                           + "<c r=\"Q2\"><f>500*3</f><v>1500</v></c>" + text("O2", "1 Month"));
        // Rows 3 and 4 each lack one required value. The name in row 4 is only spaces, which has
        // to count as no name once trimmed.
        rows += memberRow(3, QStringLiteral("No City"), QString(), QStringLiteral("1"));
        rows += memberRow(4, QStringLiteral("   "), QStringLiteral("Mumbai"), QStringLiteral("2"));
        rows += row(5, text("B5", "")); // an empty line
        // Row 6 is not in the sheet at all, so this checks that a member carries its own sheet row
        // number and not a count of the rows read.
        rows += memberRow(7, QStringLiteral("Ravi"), QStringLiteral("Nashik"), QString());
        const QString path = m_dir.filePath("rows.xlsx");
        // Format 0 is plain, 14 is the standard's built-in date format and 164 is the custom one
        // defined here. The serials 36526 and 45000 read as dates only because their cells point
        // at the last two; they become 2000-01-01 and 2023-03-15.
        QVERIFY(workbook(path, rows, {}, {{164, QStringLiteral("dd.mm.yyyy")}}, {0, 14, 164}));
        const auto sheet = Spreadsheet::readFirstSheet(path, MemberImport::columnCount);
        QVERIFY(sheet.ok());
        // Read whole and then made rows, or each row made as it is read (the
        // import screen's way): the same members.
        const RecordWorkbookRead streamed =
            RecordImport::readWorkbook(MemberImport::shape(), path, QStringLiteral("2026-12-01"), 1, {});
        QVERIFY2(streamed.error.isEmpty(), qPrintable(streamed.error));
        // Both ways of reading go through the same checks, so a rule changed in one and not in the
        // other shows up here.
        for (const MemberSheetRead &read : {MemberImport::readSheet(*sheet, QStringLiteral("2026-12-01")), streamed.read}) {
            QCOMPARE(read.rows.size(), 2);
            const MemberImportRow &asha = read.rows.at(0);
            QCOMPARE(asha.excelRow, 2);
            QCOMPARE(asha.value("member_name"), QStringLiteral("Asha Rao"));
            QCOMPARE(asha.value("phone"), QStringLiteral("9876543210"));
            QCOMPARE(asha.value("date_of_birth"), QStringLiteral("2000-01-01"));
            QCOMPARE(asha.value("joining_date"), QStringLiteral("2023-03-15")); // custom date format read as a date
            QCOMPARE(asha.value("membership_fee"), QStringLiteral("1500"));     // the formula's result, not its text
            QCOMPARE(asha.value("membership_type"), QStringLiteral("1_month")); // a label is read as its value
            // The empty gender cell stays empty in the row. The default "male" is put in later,
            // when the request is built.
            QCOMPARE(asha.value("gender"), QString());
            // The sheet has no trainer or reminder cells for this row, so these two are the
            // reader's defaults.
            QCOMPARE(asha.value("trainer_name"), QStringLiteral("self"));
            QCOMPARE(asha.value("reminder_days"), QStringLiteral("30"));
            const MemberImportRow &ravi = read.rows.at(1);
            QCOMPARE(ravi.excelRow, 7);
            // A blank joining date takes the day passed to the reader. Passing a fixed day keeps
            // the result from changing with the calendar.
            QCOMPARE(ravi.value("joining_date"), QStringLiteral("2026-12-01"));
            QCOMPARE(ravi.value("membership_type"), QStringLiteral("1_month"));
            QCOMPARE(ravi.value("membership_fee"), QStringLiteral("0"));
            // A missing phone does not leave the row out as a missing name or city does. The row
            // is loaded, so the user can fill the phone in before sending.
            QCOMPARE(ravi.value("phone"), QString());
            // Rows left out are counted and named.
            QCOMPARE(read.leftOut.size(), 2);
            QCOMPARE(read.leftOut.at(0).excelRow, 3);
            QCOMPARE(read.leftOut.at(0).reason, QStringLiteral("no city"));
            QCOMPARE(read.leftOut.at(1).reason, QStringLiteral("no member name"));
            QCOMPARE(MemberImport::leftOutText(read.leftOut),
                     QStringLiteral("2 rows left out: row 3 (no city), row 4 (no member name)."));
        }
    }

    // A sheet of many rows made records on the import's second thread: every
    // row in its place and order, ids counting on, rows left out where they
    // fall, as the whole sheet's read gives them.
    void manyRowsKeepTheirOrder()
    {
        QByteArray rows = row(1, text("A1", "Member Name"));
        // Every row whose number divides by 97 has no city: 97, 194 and so on up to 970. That
        // makes ten rows left out of a thousand, spread along the sheet and not gathered at one
        // end.
        for (int r = 2; r <= 1001; ++r)
            rows += memberRow(r, QStringLiteral("Member %1").arg(r), r % 97 ? QStringLiteral("Pune") : QString(),
                              QString::number(9800000000LL + r));
        const QString path = m_dir.filePath("many.xlsx");
        QVERIFY(workbook(path, rows, {}));
        const auto sheet = Spreadsheet::readFirstSheet(path, MemberImport::columnCount);
        QVERIFY(sheet.ok());
        // The 5 is the id of the first member. A start other than 0 shows that ids count on from
        // the given value and are not just list positions.
        const MemberSheetRead whole = MemberImport::readSheet(*sheet, QStringLiteral("2026-12-01"), 5);
        const RecordWorkbookRead streamed =
            RecordImport::readWorkbook(MemberImport::shape(), path, QStringLiteral("2026-12-01"), 5, {});
        QVERIFY2(streamed.error.isEmpty(), qPrintable(streamed.error));
        // The whole division 1000 / 97 is 10, so 990 rows are kept.
        QCOMPARE(whole.rows.size(), 1000 - 1000 / 97);
        QCOMPARE(streamed.read.rows.size(), whole.rows.size());
        for (int i = 0; i < whole.rows.size(); ++i) {
            const MemberImportRow &a = streamed.read.rows.at(i), &b = whole.rows.at(i);
            // Ids run over the kept rows without gaps. The member after the one left out at row 97
            // takes the next id, though its sheet row jumps by two.
            QCOMPARE(a.id, 5 + i);
            QCOMPARE(a.excelRow, b.excelRow);
            for (const QString &key : MemberImport::columnKeys())
                QCOMPARE(a.value(key), b.value(key));
        }
        QCOMPARE(streamed.read.leftOut.size(), 1000 / 97);
        // Entry 0 must be row 97 and entry 9 row 970, so the rows left out are in sheet order too.
        for (int i = 0; i < streamed.read.leftOut.size(); ++i)
            QCOMPARE(streamed.read.leftOut.at(i).excelRow, 97 * (i + 1));
    }

    // A birth date typed as text is read as the day it names, written
    // yyyy-mm-dd; one that names no day stays as typed and is the row's problem.
    void typedDatesReadAsTheDayTheyName_data()
    {
        // The columns are the text put in the cell, the value the row should hold, and whether
        // that value is a date. Where it is not, the first two are the same, as the text is kept
        // for the user to correct.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("aDate");
        QTest::newRow("yyyy-mm-dd") << "2026-01-05" << "2026-01-05" << true;
        QTest::newRow("in spaces") << " 2026-01-05 " << "2026-01-05" << true;
        // Read as the fifth of January. One-digit days and months are accepted, and the order is
        // day, month, year when the year comes last.
        QTest::newRow("day first") << "5/1/2026" << "2026-01-05" << true;
        QTest::newRow("day first, dashes") << "05-01-2026" << "2026-01-05" << true;
        QTest::newRow("leap day") << "2024-02-29" << "2024-02-29" << true;
        QTest::newRow("other stop") << "2026-01/05" << "2026-01-05" << true;
        // 2026 is not a leap year, so this is well formed and still names no day, unlike the 2024
        // date above.
        QTest::newRow("no such day") << "2026-02-29" << "2026-02-29" << false;
        QTest::newRow("month 13") << "2026-13-01" << "2026-13-01" << false;
        QTest::newRow("month 0") << "2026-00-10" << "2026-00-10" << false;
        QTest::newRow("year 0") << "0000-01-01" << "0000-01-01" << false;
        QTest::newRow("a letter") << "2026-01-0x" << "2026-01-0x" << false;
        // A number parser would take "+1" as 1, so this row holds the reader to digits only.
        QTest::newRow("a sign") << "2026-+1-05" << "2026-+1-05" << false;
        QTest::newRow("a letter for a stop") << "2026-01x05" << "2026-01x05" << false;
    }
    void typedDatesReadAsTheDayTheyName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        QFETCH(bool, aDate);
        const QString path = m_dir.filePath("dates.xlsx");
        // Each data row writes its workbook to the same path, so the one before is removed first.
        QFile::remove(path);
        // Name, city and phone are all filled in, which leaves the birth date as the one thing
        // problemOf() can object to.
        QVERIFY(workbook(path, row(1, text("A1", "Member Name")) + row(2, text("A2", "Asha") + text("C2", typed) + text("H2", "Pune") + text("K2", "9811111111")), {}));
        const auto sheet = Spreadsheet::readFirstSheet(path, MemberImport::columnCount);
        QVERIFY(sheet.ok());
        const MemberSheetRead members = MemberImport::readSheet(*sheet, QStringLiteral("2026-12-01"));
        QCOMPARE(members.rows.size(), 1);
        QCOMPARE(members.rows.first().value("date_of_birth"), read);
        // An empty text means the row has no problem. Otherwise the message quotes what was typed,
        // so the user can find it in the sheet.
        QCOMPARE(MemberImport::problemOf(members.rows.first()),
                 aDate ? QString()
                       : QStringLiteral("Date of Birth (optional): \"%1\" is not a date (yyyy-mm-dd or dd/mm/yyyy)").arg(typed));
    }

    void requestCarriesTheRecordInOrder()
    {
        MemberImportRow r;
        // The spaces around the values are there to show which fields are trimmed: name, city and
        // phone are, the father's name is not. The gender is only spaces and has to count as
        // blank.
        r.values = {{"member_name", " Asha "}, {"city", " Pune "}, {"phone", " 98 "}, {"gender", "  "},
                    {"father_name", " Raj "}, {"health_notes", "asthma"}};
        // The capitals in the extension matter: the name sent below must end in a lower-case
        // ".jpeg".
        const QString photo = m_dir.filePath("Front.JPEG");
        QImage(4, 4, QImage::Format_RGB32).save(photo, "JPEG");
        r.photoPath = photo;
        // The 2 is the row's place and 1234 the stamp. Both go into the photo's file name, giving
        // member_1234_2.jpeg, so the photos of two rows in one run do not share a name.
        const ApiRequest request = MemberImport::requestFor(r, 2, {QStringLiteral("g@x.in"), QStringLiteral("7")},
                                                            QStringLiteral("2026-12-17"), 1234);
        QStringList names;
        for (const MultipartPart &p : request.parts)
            names.append(p.name);
        // All the text fields are sent, also those the row has no value for, and the order is part
        // of what is checked. The indexes used with value() below are places in this list: 2 is
        // member_name and 19 is membership_fee.
        QCOMPARE(names, (QStringList{"user_email", "user_id", "member_name", "father_name", "date_of_birth", "gender",
                                     "email", "phone", "emergency_contact", "address_line1", "address_line2",
                                     "landmark", "city", "pincode", "trainer_name", "workout_time", "joining_date",
                                     "membership_type", "reminder_days", "membership_fee", "health_notes",
                                     "member_image"}));
        const auto value = [&](int i) { return QString::fromUtf8(request.parts.at(i).data); };
        QCOMPARE(value(2), QStringLiteral("Asha"));
        QCOMPARE(value(3), QStringLiteral(" Raj ")); // untrimmed
        QCOMPARE(value(5), QStringLiteral("male"));
        QCOMPARE(value(7), QStringLiteral("98"));
        QCOMPARE(value(14), QStringLiteral("self"));
        // The row has no joining date, so the date passed to requestFor() is sent.
        QCOMPARE(value(16), QStringLiteral("2026-12-17"));
        QCOMPARE(value(17), QStringLiteral("1_month"));
        QCOMPARE(value(18), QStringLiteral("30"));
        QCOMPARE(value(19), QStringLiteral("0"));
        QCOMPARE(request.parts.last().fileName, QStringLiteral("member_1234_2.jpeg"));
        // The photo goes out as plain bytes, not as an image type, even though its extension is
        // known.
        QCOMPARE(request.parts.last().mimeType, QByteArray("application/octet-stream"));
        // One minute for each request; a row whose request runs out of time is handled as
        // uncertain, not as refused.
        QCOMPARE(request.timeoutMs, 60000);
    }

    // A sheet's gender goes out as the sheet writes it, any case and any
    // word; a blank one as "male".
    void genderSentAsTheSheetWritesIt()
    {
        // The environment and the server are declared before the page and so are destroyed after
        // it. The page is gone before the things its requests use.
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        server.on("POST", kSubmit, saved());
        const QStringList written{QStringLiteral("Male"), QStringLiteral("FEMALE"), QStringLiteral("female"),
                                  QStringLiteral("Transgender"), QString()};
        QByteArray rows = row(1, text("A1", "Member Name *") + text("H1", "City *"));
        for (int i = 0; i < written.size(); ++i) {
            const QByteArray n = QByteArray::number(i + 2);
            QByteArray cells = text(QByteArray("A" + n).constData(), QStringLiteral("Member %1").arg(i + 1))
                               + text(QByteArray("H" + n).constData(), QStringLiteral("Pune"))
                               + text(QByteArray("K" + n).constData(), QStringLiteral("980000000%1").arg(i));
            // The last entry is a null string, so its row gets no gender cell at all.
            if (!written.at(i).isEmpty())
                cells += text(QByteArray("D" + n).constData(), written.at(i));
            rows += row(i + 2, cells);
        }
        const QString path = m_dir.filePath("genders.xlsx");
        QVERIFY(workbook(path, rows));
        Page page;
        await(page.tab()->parseExcelFile(path));
        QCOMPARE(page.tab()->rows().size(), written.size());
        // The rows must still hold the sheet's own words after parsing, the blank one included.
        // Only the request replaces the blank.
        for (int i = 0; i < written.size(); ++i)
            QCOMPARE(page.tab()->rows().at(i).value("gender"), written.at(i));
        await(page.tab()->submitExcelMembers());
        const auto sent = server.requestsTo(kSubmit);
        QCOMPARE(sent.size(), written.size());
        for (int i = 0; i < written.size(); ++i)
            QCOMPARE(field(sent.at(i), "gender"), written.at(i).isEmpty() ? QStringLiteral("male") : written.at(i));
        // All rows were saved, so the import screen gives way to the hub. Waiting for it lets the
        // run finish its last step before the page is destroyed.
        QVERIFY(waitUntil([&] { return page.nav.depth() == 1; }));
    }

    // Twelve rows, all saved: the hub becomes the only page.
    void allSavedGoesToTheHub()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        server.on("POST", kSubmit, saved());
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(12)));
        QCOMPARE(page.tab()->rows().size(), 12);
        await(page.tab()->submitExcelMembers());
        // Each member is a request of its own, sent in table order, as the first and last fields
        // below confirm.
        QCOMPARE(server.requestsTo(kSubmit).size(), 12);
        QCOMPARE(field(server.requestsTo(kSubmit).first(), "user_id"), QStringLiteral("7"));
        QCOMPARE(field(server.requestsTo(kSubmit).last(), "member_name"), QStringLiteral("Member 12"));
        QVERIFY(server.requestsTo(kSubmit).first().header("authorization") == "Bearer tok");
        // The change of page may come after the awaited submit is done, so it is waited for and
        // not checked at once.
        QVERIFY(waitUntil([&] { return page.nav.depth() == 1; }));
        QCOMPARE(page.nav.top()->objectName(), QStringLiteral("GymMemberInfoScreen")); // the hub
        // The dialog is for runs with failures; a run that saved everything reports through the
        // snack bar alone.
        QVERIFY(GlassDialog::openOn(&page.nav).isEmpty());
        // Another message may still be on screen, so the success text is accepted either as the
        // current one or as one waiting its turn.
        QVERIFY((SnackBar::queued(&page.nav) << SnackBar::current(&page.nav))
                    .contains(QStringLiteral("Successfully added 12 members")));
        QCOMPARE(AppHarness::unseenSnackOn(&page.nav, QStringLiteral("Successfully added 12 members")), QString());
    }

    // Failed rows stay with reasons; a retry sends only them, never the stored ones.
    void failuresStayAndStoredRowsAreNeverResent()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // The handler captures this by reference, so setting it later changes the answer for
        // Member 3 without registering a new handler.
        bool fixed = false;
        server.on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            const QString name = field(r, "member_name");
            if (name == QStringLiteral("Member 3") && !fixed)
                return ScriptedServer::json(200, R"({"success":false,"error":"Phone already registered"})");
            // Status 200 with a body that is not JSON. It must not pass as saved, and with no
            // error text to show the row's reason becomes "HTTP Error 200".
            if (name == QStringLiteral("Member 5"))
                return ScriptedServer::Reply{200, "<html>oops</html>", "text/html", {}, false};
            return saved();
        });
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(6)));
        // The first argument is the table index, so 3 is Member 4, which came from sheet row 5.
        // The phone is set to spaces, which must count as missing.
        page.tab()->updateMemberData(3, QStringLiteral("phone"), QStringLiteral("  ")); // Member 4 loses its phone
        page.tab()->updateMemberData(5, QStringLiteral("member_name"), QString());     // Member 6 loses its name
        // Not awaited, because the dialog at the end of the run is examined and closed by the test
        // itself.
        page.tab()->submitExcelMembers();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&page.nav).isEmpty(); }));
        tourSnapshot(page.nav, QStringLiteral("member_import_failures_dialog"));
        const QStringList dialog = closeEndDialog(&page.nav);
        // Members 1 and 2 are saved. Members 3 and 5 fail by the server's answer, 4 and 6 by the
        // import's own check, and all four are listed in sheet order, whichever way they failed.
        QCOMPARE(dialog, (QStringList{QStringLiteral("Saved: 2    Failed: 4"),
                                      QStringLiteral("Row 4 - Member 3\nPhone already registered"),
                                      QStringLiteral("Row 5 - Member 4\nPhone number is missing"),
                                      QStringLiteral("Row 6 - Member 5\nHTTP Error 200"),
                                      QStringLiteral("Row 7 - (no name)\nMember name is missing")}));
        QVERIFY(waitUntil([&] { return !page.tab()->isImportRunning() && GlassDialog::openOn(&page.nav).isEmpty(); }));
        // The requests are for Members 1, 2, 3 and 5.
        QCOMPARE(server.requestsTo(kSubmit).size(), 4); // rows without phone or name never sent
        // Saved rows leave the table as the run ends, so the indexes move: Members 3 to 6 are now
        // at 0 to 3.
        QCOMPARE(page.tab()->rows().size(), 4);
        QCOMPARE(page.tab()->failures().size(), 4);
        auto *send = page.screen->findChild<QPushButton *>(QStringLiteral("sendButton"));
        QCOMPARE(send->text(), QStringLiteral("Retry Failed"));
        QVERIFY(SnackBar::queued(&page.nav).contains(QStringLiteral("Added 2 members. 4 failed."))
                || SnackBar::current(&page.nav) == QStringLiteral("Added 2 members. 4 failed."));
        QCOMPARE(AppHarness::unseenSnackOn(&page.nav, QStringLiteral("Added 2 members. 4 failed.")), QString());
        page.screen->grab(); // settle layout
        tourSnapshot(*page.screen, QStringLiteral("member_import_failures"));

        // Fix two rows and retry: only the rows still in the table are sent.
        fixed = true;
        // Index 1 is now Member 4, since the two saved rows are gone from the table.
        page.tab()->updateMemberData(1, QStringLiteral("phone"), QStringLiteral("9811111111"));
        // The requests of the first run are forgotten, so the list below shows just what the retry
        // sent.
        server.clearRequests();
        page.tab()->submitExcelMembers();
        closeEndDialog(&page.nav);
        QVERIFY(waitUntil([&] { return !page.tab()->isImportRunning(); }));
        QStringList sent;
        for (const auto &r : server.requestsTo(kSubmit))
            sent.append(field(r, "member_name"));
        // Member 6 still has no name and is stopped before sending. Members 3 and 4 are saved this
        // time; Member 5 gets the HTML page again, which leaves two rows.
        QCOMPARE(sent, (QStringList{QStringLiteral("Member 3"), QStringLiteral("Member 4"), QStringLiteral("Member 5")}));
        QCOMPARE(page.tab()->rows().size(), 2);
        // Dismissing the panel keeps the rows and resets the button.
        for (QPushButton *b : page.screen->findChildren<QPushButton *>())
            if (b->toolTip() == QStringLiteral("Dismiss"))
                b->click();
        QCOMPARE(page.tab()->rows().size(), 2);
        QCOMPARE(send->text(), QStringLiteral("Add All Members"));
    }

    // 429: a countdown from retry_after, then the same row again; the third 429 fails it.
    void rateLimitWaitsThenFails()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // Counts the tries for Member 1 alone, so that each can get a different answer: a wait as
        // a number, a wait as text, and then a refusal with a reason.
        int calls = 0;
        server.on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            if (field(r, "member_name") == QStringLiteral("Member 1")) {
                ++calls;
                if (calls == 1)
                    return ScriptedServer::json(429, R"({"success":false,"retry_after":5})");
                if (calls == 2)
                    return ScriptedServer::json(429, R"({"success":false,"retry_after":"2.5"})");
                return ScriptedServer::json(429, R"({"success":false,"error":"Too many members today"})");
            }
            return saved();
        });
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(2)));
        QStringList lines;
        // Connected before the submit, so the first line of the countdown is not missed.
        connect(&page.tab()->runner(), &BulkImportRunner::statusLineChanged, this,
                [&](const QString &l) { lines.append(l); });
        page.tab()->submitExcelMembers();
        const QStringList dialog = closeEndDialog(&page.nav);
        QCOMPARE(calls, 3);
        QCOMPARE(dialog.value(1), QStringLiteral("Row 2 - Member 1\nRate limit exceeded - Too many members today"));
        // Three tries for Member 1 and one for Member 2.
        QCOMPARE(server.requestsTo(kSubmit).size(), 4); // and the run went on with the next row
        // The line is renewed each second from 5 down to 1 and then emptied, so no old countdown
        // is left while the row is sent again.
        QCOMPARE(lines.mid(0, 6), (QStringList{QStringLiteral("Server rate limit reached. Resuming in 5s..."),
                                               QStringLiteral("Server rate limit reached. Resuming in 4s..."),
                                               QStringLiteral("Server rate limit reached. Resuming in 3s..."),
                                               QStringLiteral("Server rate limit reached. Resuming in 2s..."),
                                               QStringLiteral("Server rate limit reached. Resuming in 1s..."),
                                               QString()}));
        // value() gives an empty string when the list is shorter, so a missing line fails the
        // comparison and does not stop the program.
        QCOMPARE(lines.value(6), QStringLiteral("Server rate limit reached. Resuming in 60s...")); // "2.5" is no whole number
    }

    void waitIsBounded_data()
    {
        // The wait is held between 1 and 660 seconds: 0 becomes 1 and 900 becomes 660. Where the
        // answer gives no usable whole number the wait is 60. A number written as text counts, so
        // "12" gives 12.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("seconds");
        QTest::newRow("zero") << QByteArray(R"({"retry_after":0})") << 1;
        QTest::newRow("too long") << QByteArray(R"({"retry_after":900})") << 660;
        QTest::newRow("missing") << QByteArray(R"({})") << 60;
        QTest::newRow("a word") << QByteArray(R"({"retry_after":"soon"})") << 60;
        QTest::newRow("text number") << QByteArray(R"({"retry_after":"12"})") << 12;
        QTest::newRow("no json") << QByteArray("busy") << 60;
    }
    void waitIsBounded()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, seconds);
        // The wait depends on the answer and the default policy alone, so no server or session is
        // needed here.
        BulkImportRunner runner;
        ApiResult result;
        result.status = 429;
        result.body = body;
        QCOMPARE(runner.waitSecondsFor(result), seconds);
    }

    // A refused token is a lost session: no more requests, the login screen takes over.
    void unauthorisedEndsTheSession()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        server.on("POST", kSubmit, ScriptedServer::json(401, R"({"error":"expired"})"));
        // Set up before anything is sent, because a spy records only the signals that come after
        // it is made.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(3)));
        await(page.tab()->submitExcelMembers());
        QCOMPARE(server.requestsTo(kSubmit).size(), 1); // not three identical refused requests, nor the next rows
        // At least once, since the test does not depend on how many times the loss is announced.
        QVERIFY(lost.count() >= 1);
        QVERIFY(!AuthService::getCurrentUser());
        // All three rows stay in the table, the unsent ones too, so losing the session costs the
        // user no data.
        QCOMPARE(page.tab()->rows().size(), 3);
        QCOMPARE(page.tab()->failures().first().reason, QStringLiteral("Session expired. Please login again."));
    }

    // A request that got no answer may have stored the member: not resent blindly.
    void timedOutRowIsNotResentBlindly()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // Member 1 gets a clear refusal and Member 2 silence, to show that the retry treats the
        // two kinds of failure differently.
        server.on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            if (field(r, "member_name") == QStringLiteral("Member 2"))
                return ScriptedServer::Reply{200, {}, "application/json", {}, true}; // never answers
            return ScriptedServer::json(200, R"({"success":false,"error":"Duplicate phone"})");
        });
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(2)));
        page.tab()->submitExcelMembers();
        const QStringList dialog = closeEndDialog(&page.nav);
        // Entry 0 is the totals and entry 1 is Member 1, so entry 2 is Member 2. Only the start is
        // compared, as the reason goes on after this.
        QVERIFY2(dialog.value(2).startsWith(QStringLiteral("Row 3 - Member 2\nRequest timed out - it may already be saved")),
                 qPrintable(dialog.join('|')));
        QVERIFY(waitUntil([&] { return !page.tab()->isImportRunning(); }));
        QCOMPARE(page.tab()->rows().size(), 2);

        server.clearRequests();
        page.tab()->submitExcelMembers(); // Retry Failed
        closeEndDialog(&page.nav);
        QVERIFY(waitUntil([&] { return !page.tab()->isImportRunning(); }));
        QStringList sent;
        for (const auto &r : server.requestsTo(kSubmit))
            sent.append(field(r, "member_name"));
        QCOMPARE(sent, QStringList{QStringLiteral("Member 1")}); // the uncertain row waits for the user
        // Member 1 was refused again and Member 2 keeps its earlier outcome, so both are still
        // listed though only one was sent.
        QVERIFY(page.tab()->failures().size() == 2);

        // Once the user edits it, it is theirs to send again.
        page.tab()->updateMemberData(1, QStringLiteral("email"), QStringLiteral("m2@x.in"));
        // Outcomes are kept by row id, not by table index, so the id is looked up from the row
        // first. Pending means the next run will send it.
        QCOMPARE(page.tab()->runner().outcome(page.tab()->rows().at(1).id).state, BulkRowOutcome::State::Pending);
    }

    // Stop ends the run after the request in flight; unsent rows stay pending.
    void stopLeavesUnsentRowsPending()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // The runner is used here without a page: it knows rows only as numbers, and buildRequest
        // turns them into requests.
        BulkImportRunner runner;
        server.on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            // Called while the first request is still being answered. Its answer must still count,
            // so row 10 ends as stored and not as uncertain.
            runner.stop();
            return saved();
        });
        // With the default policy a request carries one row, so the first entry is the whole list.
        runner.buildRequest = [](const QList<int> &rows, const QList<int> &) {
            MemberImportRow r;
            r.values = {{"member_name", QString::number(rows.first())}, {"city", "Pune"}, {"phone", "1"}};
            return MemberImport::requestFor(r, 0, {}, QStringLiteral("2026-12-17"), 1);
        };
        const BulkImportSummary summary = await(runner.run({10, 11, 12}));
        QVERIFY(summary.stopped);
        QCOMPARE(summary.stored, QList<int>{10});
        QCOMPARE(runner.outcome(11).state, BulkRowOutcome::State::Pending);
        // A new run never sends the stored row again.
        server.on("POST", kSubmit, saved());
        const BulkImportSummary again = await(runner.run({10, 11, 12}));
        // The same runner keeps its outcomes from one run to the next, and that is how it knows
        // row 10 is stored.
        QCOMPARE(again.skipped, QList<int>{10});
        QCOMPARE(again.stored, (QList<int>{11, 12}));
        // This counts both runs together: row 10 once in the first, then 11 and 12.
        QCOMPARE(server.requestsTo(kSubmit).size(), 3);
    }

    // Batches: a timed-out batch marks each of its rows uncertain, and the
    // answer's per-row results are kept row by row; the status line names
    // each batch's places while it is sent, and is empty after the run.
    void batchesTrackEachRow()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        BulkImportPolicy policy;
        // Four rows in batches of two give two requests. The line's places are the first row, the
        // last row and the total, so the second batch reads "Adding rows 3-4 of 4".
        policy.batchSize = 2;
        policy.batchLine = QStringLiteral("Adding rows %1-%2 of %3");
        BulkImportRunner runner(policy);
        int batch = 0;
        QStringList linesSeen;
        server.on("POST", QStringLiteral("/batch"), [&](const ScriptedServer::Request &) {
            // Read inside the handler, while the batch is in flight, because the line is emptied
            // by the time the run has ended.
            linesSeen.append(runner.statusLine());
            ++batch;
            // The second batch gets no answer, so what happened to its rows cannot be known.
            if (batch == 2)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            return ScriptedServer::json(200, R"({"results":{"1":true,"2":false}})");
        });
        runner.buildRequest = [](const QList<int> &, const QList<int> &) {
            return ApiRequest::post(QStringLiteral("/batch"));
        };
        // Turns one answer into an outcome for each row. The answer is keyed by the row number as
        // text, and a row it does not mention gets no entry here, which leaves the runner to
        // decide about it.
        runner.readAnswer = [](const QList<int> &rows, const ApiResult &result) {
            QHash<int, BulkRowOutcome> out;
            const QJsonObject results = result.object()->value("results").toObject();
            for (int row : rows)
                if (results.contains(QString::number(row)))
                    out.insert(row, results.value(QString::number(row)).toBool()
                                        ? BulkRowOutcome{BulkRowOutcome::State::Stored, {}}
                                        : BulkRowOutcome{BulkRowOutcome::State::Failed, QStringLiteral("refused")});
            return out;
        };
        const BulkImportSummary summary = await(runner.run({1, 2, 3, 4}));
        QCOMPARE(summary.stored, QList<int>{1});
        QCOMPARE(summary.failed, QList<int>{2});
        // Rows 3 and 4 are kept apart from the failed ones, as the server may have stored them
        // before the time ran out.
        QCOMPARE(summary.uncertain, (QList<int>{3, 4}));
        // Uncertain rows count as processed too, so the progress reaches the full four.
        QCOMPARE(runner.processed(), 4);
        QCOMPARE(linesSeen, (QStringList{"Adding rows 1-2 of 4", "Adding rows 3-4 of 4"}));
        QCOMPARE(runner.statusLine(), QString());
    }

    // Leaving the screen ends the run at once; nothing further is sent.
    void leavingTheScreenEndsTheRun()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        // A wait of 600 seconds is under the 660 limit, so it is used as given and holds the run
        // in its countdown for the rest of the test.
        server.on("POST", kSubmit, ScriptedServer::json(429, R"({"retry_after":600})"));
        auto page = std::make_unique<Page>();
        await(page->tab()->parseExcelFile(workbookOf(3)));
        page->tab()->submitExcelMembers();
        // A status line shows that the first answer has arrived and the wait has begun, so the
        // screen is left in the middle of it.
        QVERIFY(waitUntil([&] { return !page->tab()->runner().statusLine().isEmpty(); }));
        // The back arrow refuses while the import runs.
        page->screen->goBack();
        // The hub and the import screen on top of it; the screen has not been closed.
        QCOMPARE(page->nav.depth(), 2);
        QVERIFY(SnackBar::current(&page->nav).contains(QStringLiteral("Import in progress"))
                || SnackBar::queued(&page->nav).contains(QStringLiteral("Import in progress. Please wait until it finishes.")));
        QCOMPARE(AppHarness::unseenSnackOn(&page->nav, QStringLiteral("Import in progress. Please wait until it finishes.")), QString());
        tourSnapshot(*page->screen, QStringLiteral("member_import_rate_limit_wait"));
        // Popping through the navigator passes by the back arrow's refusal and really removes the
        // screen.
        page->nav.pop();
        QVERIFY(waitUntil([&] { return !page->screen; }));
        // This is 601 seconds in milliseconds, one past the wait. If the countdown had outlived
        // the screen it would now send Member 1 again, and the count below would be 2.
        TestTime::advance(601'000); // past the answer's 600 s wait
        QCOMPARE(server.requestsTo(kSubmit).size(), 1);
    }

    void emptyAndLoadedStatesLook()
    {
        TestEnv env;
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        Page page;
        auto *send = page.screen->findChild<QPushButton *>(QStringLiteral("sendButton"));
        tourSnapshot(*page.screen, QStringLiteral("member_import_empty"));
        // A bad file keeps what was loaded before.
        await(page.tab()->parseExcelFile(workbookOf(4)));
        // The name ends in .xlsx but the content is no workbook, so it is the read that fails and
        // not a check of the extension.
        QFile junk(m_dir.filePath("junk.xlsx"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a workbook");
        junk.close();
        await(page.tab()->parseExcelFile(junk.fileName()));
        QCOMPARE(page.tab()->rows().size(), 4);
        // The read ends off the UI thread: the message may already be on screen.
        QVERIFY((SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav)).join('|').contains(QStringLiteral("Error parsing Excel file: ")));
        {
            QString parseError;
            // The full text is kept as soon as the message is on screen, because only its
            // beginning is known here and the check after it needs all of it.
            QVERIFY(waitUntil([&] {
                parseError = SnackBar::current(&page.nav);
                return parseError.startsWith(QStringLiteral("Error parsing Excel file: "));
            }));
            QCOMPARE(AppHarness::unseenSnackOn(&page.nav, parseError), QString());
        }
        // Left-out rows are shown with the preview.
        QByteArray rows = row(1, text("A1", "h"));
        rows += memberRow(2, QStringLiteral("Asha Rao"), QStringLiteral("Pune"), QStringLiteral("9876543210"));
        // The missing city leaves this row out, so the preview holds one member and the label
        // names the other.
        rows += memberRow(3, QStringLiteral("Kiran"), QString(), QStringLiteral("1"));
        const QString path = m_dir.filePath("leftout.xlsx");
        QVERIFY(workbook(path, rows));
        await(page.tab()->parseExcelFile(path));
        auto *leftOut = page.screen->findChild<QLabel *>(QStringLiteral("leftOut"));
        QCOMPARE(leftOut->text(), QStringLiteral("1 row left out: row 3 (no city)."));
        QVERIFY(leftOut->isVisible());
        QCOMPARE(send->text(), QStringLiteral("Add All Members"));
        // Photo type check.
        QVERIFY(!page.tab()->setRowPhoto(0, m_dir.filePath("pic.gif")));
        // The extension in capitals must be accepted as a photo.
        const QString jpg = m_dir.filePath("Front.JPEG");
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(QColor(0x42, 0x85, 0xF4));
        img.save(jpg, "JPEG");
        QVERIFY(page.tab()->setRowPhoto(0, jpg));
        QCOMPARE(page.tab()->rows().first().photoPath, jpg);
        tourSnapshot(*page.screen, QStringLiteral("member_import_preview"));
        // The membership selector writes the value; reminder days stay.
        const int col = page.tab()->model()->columnOf(QStringLiteral("membership_type"));
        // Written through the table's own model, as an editor in the cell would do, so the change
        // has to find its way back to the tab's rows.
        page.tab()->table()->model()->setData(page.tab()->table()->model()->index(0, col), QStringLiteral("6_months"));
        QCOMPARE(page.tab()->rows().first().value("membership_type"), QStringLiteral("6_months"));
        // Choosing six months does not recalculate the reminder; it keeps the default of 30.
        QCOMPARE(page.tab()->rows().first().value("reminder_days"), QStringLiteral("30"));
        // The stored value is 6_months, but the cell shows its label. data() without a role asks
        // for the display text.
        QCOMPARE(page.tab()->table()->model()->index(0, col).data().toString(), QStringLiteral("6 MONTHS"));
        // Clearing goes back to the empty state.
        page.screen->findChild<QPushButton *>(QStringLiteral("clearAll"))->click();
        QVERIFY(page.tab()->rows().isEmpty());
    }

    void progressCardLooks()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        int n = 0;
        server.on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            // Three rows are saved and the fourth gets no answer, which holds the run still at 3
            // of 8 while the card is looked at.
            return ++n <= 3 ? saved() : ScriptedServer::Reply{200, {}, "application/json", {}, true};
        });
        Page page;
        await(page.tab()->parseExcelFile(workbookOf(8)));
        page.tab()->submitExcelMembers();
        QVERIFY(waitUntil([&] { return page.tab()->runner().processed() == 3; }));
        QVERIFY(page.tab()->isImportRunning());
        tourSnapshot(*page.screen, QStringLiteral("member_import_progress"));
        // Hidden labels are left out, so a text counts only when the user could see it.
        const QStringList texts = [&] {
            QStringList t;
            for (QLabel *l : page.screen->findChildren<QLabel *>())
                if (l->isVisible())
                    t.append(l->text());
            return t;
        }();
        // 3 of 8 is 37.5 percent, shown rounded up.
        QVERIFY(texts.contains(QStringLiteral("38%")));
        QVERIFY(texts.contains(QStringLiteral("3 of 8 processed")));
        // Three rows are done, so the name shown is that of the row in flight, not of the last one
        // saved.
        QVERIFY(texts.contains(QStringLiteral("Saving: Member 4")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, so
// its generated code has to be compiled together with it.
TESSA_TEST_MAIN(TestMemberImport)
#include "test_member_import.moc"

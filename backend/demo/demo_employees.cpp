/*
 * Adds eight employees to each demo account and then gives every employee of that account, old or
 * new, a photo and an identity proof. The photo path doubles as the sign that an account is done,
 * so it is checked before anything is read or inserted. Records are inserted without files first;
 * a second pass stores the files and updates each record with their paths. The position is the one
 * part of the staff table that depends on the business.
 */
#include "demo/demo_employees.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

namespace tessa::backend {

namespace {

// A made-up identity card as a one-page PDF: the person's name, father,
// birth date and a card number.
QByteArray identityCard(const QJsonObject &employee, int index)
{
    // The card number is padded to six digits and grows by 37 per person: index 0 gives
    // DEMO-004821, index 1 DEMO-004858 and index 10 DEMO-005191. A field that is missing from the
    // record leaves its line with only the label.
    const QStringList lines{
        QStringLiteral("Name: %1").arg(employee.value("employee_name").toString()),
        QStringLiteral("Father: %1").arg(employee.value("father_name").toString()),
        QStringLiteral("Date of birth: %1").arg(employee.value("date_of_birth").toString()),
        QStringLiteral("Card no: DEMO-%1").arg(4821 + index * 37, 6, 10, QLatin1Char('0')),
    };
    // All four printed lines are in the key, so two people whose cards differ never share a key.
    return DemoRows::madeOnce(QStringList{QStringLiteral("identity card")} + lines, [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The page is set up before the painter starts on it. At 96 dpi a landscape A6 page is
        // about 559 by 397 pixels, which leaves room for the 520 by 360 card.
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(96);
        writer.setTitle(QStringLiteral("Identity card"));
        QPainter p(&writer);
        const QRect card(0, 0, 520, 360);
        p.fillRect(card, QColor(0xE8EEF9));
        p.fillRect(QRect(0, 0, card.width(), 60), QColor(0x1E3A8A));
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(24);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(20, 0, card.width() - 40, 60), Qt::AlignVCenter, QStringLiteral("IDENTITY CARD (DEMO)"));
        p.setPen(QColor(0x1F2937));
        font.setPixelSize(18);
        font.setBold(false);
        p.setFont(font);
        // The four baselines fall at y = 100, 144, 188 and 232, below the 60 pixel header band and
        // well inside the card. A fifth or sixth line would still fit.
        int y = 100;
        for (const QString &line : lines) {
            p.drawText(QPoint(24, y), line);
            y += 44;
        }
        // Ending the painter finishes the document. The bytes must not be returned earlier, or the
        // end of the PDF would be missing.
        p.end();
        return bytes;
    });
}

// The positions the staff of each business hold, in the order of the table.
QStringList positionsOf(Business kind)
{
    // Each list needs at least as many entries as the staff table has rows, now eight, because
    // seedDemoEmployees reads both with the same index.
    switch (kind) {
    case Business::Gym:
        return {"Trainer", "Yoga instructor", "Front desk", "Nutritionist", "Cleaner", "Trainer", "Accounts", "Security"};
    case Business::Hotel:
        return {"Receptionist", "Chef", "Housekeeping", "Waiter", "Room service", "Security", "Driver", "Housekeeping"};
    case Business::Institute:
        return {"Physics teacher", "Maths teacher", "Counsellor", "Chemistry teacher", "Office assistant",
                "Biology teacher", "Accounts", "English teacher"};
    case Business::Library:
        break;
    }
    return {"Librarian", "Assistant librarian", "Front desk", "Cataloguer", "Cleaner", "Library assistant", "Accounts",
            "Security"};
}

}  // namespace

bool seedDemoEmployees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    // The same eight people go to every account. Their position is left open here and filled in
    // per business on a copy.
    static const DemoRows::Staff more[] = {
        {"Rohit Sharma", "EMP-004", "Mahesh Sharma", "male", "9820040004", "", 28000, {1993, 3, 12}, {2022, 8, 1}},
        {"Priya Nair", "EMP-005", "Suresh Nair", "female", "9820040005", "", 32000, {1990, 7, 2}, {2021, 11, 15}},
        {"Vikram Joshi", "EMP-006", "Anil Joshi", "male", "9820040006", "", 22000, {1998, 1, 25}, {2024, 2, 5}},
        {"Kavya Reddy", "EMP-007", "Ravi Reddy", "female", "9820040007", "", 26000, {1995, 9, 9}, {2023, 6, 19}},
        {"Manoj Yadav", "EMP-008", "Ramesh Yadav", "male", "9820040008", "", 15000, {1988, 12, 30}, {2020, 1, 6}},
        {"Ananya Gupta", "EMP-009", "Rajesh Gupta", "female", "9820040009", "", 30000, {1996, 4, 18}, {2024, 9, 2}},
        {"Deepak Kumar", "EMP-010", "Sanjay Kumar", "male", "9820040010", "", 27000, {1991, 6, 7}, {2022, 3, 14}},
        {"Farida Khan", "EMP-011", "Aslam Khan", "female", "9820040011", "", 18000, {1994, 10, 21}, {2023, 10, 30}},
    };
    const RecordShape &shape = RecordShapes::employee();
    const QString photos = uploadsDir + QStringLiteral("/employee_images");
    const QString proofs = uploadsDir + QStringLiteral("/employee_documents");
    // The birth and joining dates in the table are fixed, so the current time has no effect on the
    // result.
    Q_UNUSED(nowMs);
    for (const Business kind : BusinessCategories::all) {
        const QString category = BusinessCategories::of(kind);
        const std::optional<Account> owner = DemoSeed::account(accounts, category);
        if (!owner)
            continue;
        // Asked of the store first: a start over 100,000 staff reads none of them.
        if (records.anyText(owner->id, shape.kind, QStringLiteral("employee_image_path"), RecordStore::Which::All))
            continue;
        // Read before the inserts, so employees already in the store come first and take the
        // lowest indexes; the new ones are appended behind them.
        QList<Record> staff = records.list(owner->id, shape.kind, RecordStore::Which::All);
        const QStringList positions = positionsOf(kind);
        for (int i = 0; i < int(std::size(more)); ++i) {
            DemoRows::Staff person = more[i];
            // person.position only points into this byte array, so the array has to live until
            // DemoRows::employee has read the person.
            const QByteArray position = positions.at(i).toUtf8();
            person.position = position.constData();
            const QJsonObject data = DemoRows::employee(person);
            const std::optional<qint64> id = records.insert(owner->id, shape.kind, data);
            if (!id)
                return false;
            // Only the id and the data are set, which is all that the second pass reads.
            Record added;
            added.id = *id;
            added.data = data;
            staff.append(added);
        }
        // Every one gets a photo; most a PDF ID proof, two a picture of one.
        int index = 0;
        // The index restarts at 0 for each account. It chooses the kind of proof and feeds the
        // portrait and the card number.
        for (const Record &r : staff) {
            QJsonObject data = r.data;
            const QString name = data.value(QStringLiteral("employee_name")).toString();
            const QString photo = UploadedFiles::storeSeeded(photos, DemoRows::portrait(name, index), QStringLiteral("png"));
            // True for indexes 3, 8, 13 and so on, so among eleven employees two get a picture and
            // nine a PDF.
            const bool picture = index % 5 == 3;
            const QString proof = picture ? UploadedFiles::storeSeeded(proofs, DemoRows::portrait(name, index + 4), QStringLiteral("png"))
                                          : UploadedFiles::storeSeeded(proofs, identityCard(data, index), QStringLiteral("pdf"));
            // Both files must be stored before the record is touched, so no record is given the
            // path of a file that failed to store.
            if (photo.isEmpty() || proof.isEmpty())
                return false;
            // The paths are relative to the uploads folder, so their first part must match the
            // folder names in photos and proofs.
            data.insert(QStringLiteral("employee_image_path"), QStringLiteral("employee_images/") + photo);
            data.insert(QStringLiteral("id_proof_path"), QStringLiteral("employee_documents/") + proof);
            if (!records.update(owner->id, r.id, data))
                return false;
            ++index;
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedEmployeesAtStart, 110, "could not add the demo employees")(const DemoSeedPlace &at)
{
    return seedDemoEmployees(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend

/*
 * Puts three past support tickets, two of them with a drawn attachment, into the records of each
 * demo account. The startup seed at the end passes its stores, folder and clock to
 * seedDemoTickets, which walks the business categories and passes over those with no demo account
 * or with tickets already seeded. For the others it stores the two attachments first and inserts
 * the rows after, so that the rows can carry the stored files' names. The first failure ends the
 * walk with false, and accounts handled before it keep their tickets.
 */
#include "demo/demo_support.h"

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
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace tessa::backend {

namespace {

// Written as true into each ticket and handed to DemoSeed::seeded as the sign of an earlier run.
// Under another key, tickets already stored would no longer count as seeded.
const QString kTicketMarker = QStringLiteral("demo_tickets");

// A screenshot-like picture of the problem the ticket tells of.
QByteArray problemPicture(const QString &line)
{
    // The label keeps a picture and a PDF of the same line under different keys. A change to the
    // drawing code alone leaves the key as it was.
    return DemoRows::madeOnce({QStringLiteral("ticket picture"), line}, [&] {
        QImage image(480, 300, QImage::Format_RGB32);
        image.fill(QColor(0xF5, 0xF7, 0xFA));
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 480, 48), QColor(0x1A, 0x2A, 0x3A));
        p.setPen(QColor(0xB9, 0x1C, 0x1C));
        QFont f = p.font();
        f.setPixelSize(22);
        p.setFont(f);
        p.drawText(QRect(20, 90, 440, 120), Qt::AlignCenter | Qt::TextWordWrap, line);
        // The painter lets go of the image before pngOf reads it.
        p.end();
        return DemoRows::pngOf(image);
    });
}

QByteArray problemPdf(const QString &line)
{
    return DemoRows::madeOnce({QStringLiteral("ticket pdf"), line}, [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 96 dots per inch the 600 wide text box is 6.25 inches. At the writer's default of
        // 1200 the 18 pixel font would be only 0.015 inches high.
        writer.setResolution(96);
        writer.setTitle(QStringLiteral("Support attachment"));
        QPainter p(&writer);
        QFont f = p.font();
        f.setPixelSize(18);
        p.setFont(f);
        p.drawText(QRect(40, 40, 600, 200), Qt::TextWordWrap, line);
        // Ending the painter finishes the PDF and writes its closing part into the buffer; bytes
        // returned before this would be an incomplete document.
        p.end();
        return bytes;
    });
}

} // namespace

// The attachment keys start as empty texts. A caller with a file overwrites them afterwards, since
// inserting an existing key replaces its value.
QJsonObject DemoTickets::ticket(const QString &type, const QString &description, const QString &status,
                                const QString &createdAt, const QString &company, const QString &reply,
                                const QString &solution)
{
    return {{"ticket_type", type},   {"sub_type", QString()},  {"description", description}, {"company_type", company},
            {"status", status},      {"created_at", createdAt}, {"attachment", QString()},   {"attachment_name", QString()},
            {"admin_reply", reply},  {"solution", solution}};
}

bool seedDemoTickets(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    // Kept in UTC so the ISO texts made from it end in Z and do not depend on the machine's time
    // zone.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs).toUTC();
    const QString folder = uploadsDir + QStringLiteral("/ticket_attachments");
    const QString kind = RecordShapes::supportTicket().kind;
    for (const Business business : BusinessCategories::all) {
        const QString category = BusinessCategories::of(business);
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        if (!account || DemoSeed::seeded(records, account->id, kind, kTicketMarker))
            continue;
        const QString picture = UploadedFiles::storeSeeded(folder, problemPicture(QStringLiteral("Error: receipt could not be saved")),
                                                     QStringLiteral("png"));
        const QString pdf = UploadedFiles::storeSeeded(folder, problemPdf(QStringLiteral("Export of last month's records, rows 12-30 missing")),
                                                 QStringLiteral("pdf"));
        // Checked before any row is inserted, so no ticket is stored that names a file which could
        // not be written.
        if (picture.isEmpty() || pdf.isEmpty())
            return false;
        QJsonObject saved = DemoTickets::ticket(QStringLiteral("Data Not Saving"), QStringLiteral("The receipt screen shows an error when I press Save."),
                                                QStringLiteral("solved"), now.addDays(-40).toString(Qt::ISODate), category,
                                                QStringLiteral("Thank you, we found the cause."),
                                                QStringLiteral("Update to the latest version; the receipt saves again."));
        saved.insert("attachment", picture);
        saved.insert("attachment_name", QStringLiteral("receipt_error.png"));
        QJsonObject export_ = DemoTickets::ticket(QStringLiteral("Report_Export"), QStringLiteral("Some rows are missing from the export."),
                                                  QStringLiteral("closed"), now.addDays(-75).toString(Qt::ISODate), category,
                                                  QStringLiteral("Fixed on our side."));
        export_.insert("attachment", pdf);
        export_.insert("attachment_name", QStringLiteral("missing_rows.pdf"));
        // One still being worked on: a reply, no solution yet.
        const QJsonObject working = DemoTickets::ticket(QStringLiteral("member_import"), QStringLiteral("Importing my member list stops at row 200."),
                                                        QStringLiteral("in_progress"), now.addDays(-9).toString(Qt::ISODate), category,
                                                        QStringLiteral("We are looking into it; please keep the file handy."));
        // Taken by value because the marker is added to each copy; the elements of the braced list
        // are const.
        for (QJsonObject data : {saved, export_, working}) {
            data.insert(kTicketMarker, true);
            if (!records.insert(account->id, kind, data))
                return false;
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedTicketsAtStart, 100, "could not add the demo support tickets")(const DemoSeedPlace &at)
{
    return seedDemoTickets(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend

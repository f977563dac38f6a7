/*
 * Draws notebook pages, encodes them as PNG, PDF or AVI bytes and stores them with note records
 * for the demo account of each business. The seed walks the businesses, takes the notes written
 * for each, stores a note's file first and then inserts the record that holds its path. The three
 * encoders share one page drawing and keep their bytes through DemoRows::madeOnce. A marker in
 * each record lets a later run pass over an account that already has its notes.
 */
#include "demo/demo_notes.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QBuffer>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>
#include <QtEndian>

namespace tessa::backend {

namespace {

// Written into each record and also handed to the seeded check, so both must use this one key.
const QString kNotesMarker = QStringLiteral("demo_notes");

// A page of a notebook: ruled lines under a title and its lines of text.
void drawNotePage(QPainter &p, const QRect &page, const QString &title, const QStringList &lines)
{
    // All measures follow from a twelfth of the page height: 35 for the 420 high picture, 63 for
    // the 760 high PDF page and 20 for a 240 high video frame.
    p.fillRect(page, QColor(0xFF, 0xFD, 0xF4));
    const int step = page.height() / 12;
    p.setPen(QPen(QColor(0xB3, 0xD4, 0xF5), 1));
    for (int y = page.top() + 2 * step; y < page.bottom(); y += step)
        p.drawLine(page.left(), y, page.right(), y);
    p.setPen(QPen(QColor(0xE5, 0x73, 0x73), 2));
    p.drawLine(page.left() + step, page.top(), page.left() + step, page.bottom());
    QFont f = p.font();
    f.setBold(true);
    // Text starts ten pixels right of the red margin line, which itself stands one step in from
    // the edge.
    const int left = page.left() + step + 10;
    // A long title takes a smaller size rather than running off the page.
    for (int size = step * 2 / 3; size > 8; --size) {
        // With a step of 35 the sizes tried run from 23 down to 9, and the last one stays even if
        // the title is still too wide. Measuring against the painter's own device keeps the widths
        // right for both images and PDF pages.
        f.setPixelSize(size);
        if (QFontMetrics(f, p.device()).horizontalAdvance(title) <= page.right() - left - 10)
            break;
    }
    p.setFont(f);
    p.setPen(QColor(0x1A, 0x23, 0x7E));
    // The baseline lies halfway between the first and second step, above the first ruled line.
    p.drawText(left, page.top() + step + step / 2, title);
    f.setBold(false);
    f.setPixelSize(step / 2);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    // Each baseline sits a quarter step above a rule: with a step of 35 the first line is at 105 -
    // 8 = 97, over the rule at 105. Lines are neither wrapped nor shortened, and a page of twelve
    // steps has room for ten.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(left, page.top() + (i + 3) * step - step / 4, lines[i]);
}

QByteArray notePicture(const QString &title, const QStringList &lines)
{
    // The leading word keeps a picture and a PDF of the same title and lines under different keys.
    // The lines belong in the key because the drawing shows them.
    return DemoRows::madeOnce(QStringList{QStringLiteral("note picture"), title} + lines, [&] {
        QImage image(600, 420, QImage::Format_RGB32);
        QPainter p(&image);
        drawNotePage(p, image.rect(), title, lines);
        // The painter has to let go of the image before its pixels are read for encoding.
        p.end();
        return DemoRows::pngOf(image);
    });
}

QByteArray notePdf(const QString &title, const QStringList &lines)
{
    return DemoRows::madeOnce(QStringList{QStringLiteral("note pdf"), title} + lines, [&] {
        return DemoRows::a5PdfOf(title, [&](QPainter &p) { drawNotePage(p, QRect(0, 0, 540, 760), title, lines); });
    });
}

// RIFF pieces, little-endian.
void put32(QByteArray &out, quint32 value)
{
    // The bytes come out in little-endian order whatever the order of the machine.
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Gives a four-byte id, the data's size and the data. The id is read as exactly four characters.
// Data of 5 bytes gives a size field of 5 but 14 bytes in all: 4 + 4 + 5 and one of padding.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray out(id, 4);
    put32(out, quint32(data.size()));
    out.append(data);
    // RIFF chunks start on even offsets; the padding byte is left out of the size written above.
    if (data.size() % 2)
        out.append('\0');
    return out;
}

// The list's type is part of its data, so the size counts those four bytes too.
QByteArray listChunk(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

QByteArray videoFrame(const QString &title, int index, int count, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    drawNotePage(p, image.rect(), title, {QStringLiteral("Frame %1 of %2").arg(index + 1).arg(count)});
    // The bar is 40 wide, so in a 320 wide frame it travels 280: with 24 frames it stands at 0 for
    // the first, 146 for the thirteenth and 280 for the last. The lower bound of 1 avoids a
    // division by zero when the clip has a single frame.
    const int x = (size.width() - 40) * index / qMax(1, count - 1);
    p.fillRect(QRect(x, size.height() - 30, 40, 20), QColor(0x19, 0x76, 0xD2));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return jpeg;
}

// A note with None keeps an empty path and type in its record.
enum class Attached { None, Picture, Pdf, Video };

// The literals are read as UTF-8 when the record is built. A video leaves the lines empty, since
// its frames show the title and a frame count instead.
struct DemoNote {
    const char *title;
    const char *content;
    Attached file;
    QStringList lines; // what the file shows
};

QList<DemoNote> notesOf(Business kind)
{
    switch (kind) {
    case Business::Hotel:
        return {{"Housekeeping rota", "Floors 1-2 mornings, floor 3 after lunch.", Attached::Picture,
                 {"Mon-Wed: Priya, Ravi", "Thu-Sat: Anil, Sunita", "Sun: on call"}},
                {"Fire safety drill", "Drill report for the licence file.", Attached::Pdf,
                 {"Drill held at 11:00", "All guests out in 6 minutes", "Extinguishers checked"}}};
    case Business::Institute:
        return {{"Physics formula sheet", "", Attached::Pdf, {"v = u + at", "s = ut + at^2/2", "F = ma"}},
                {"Batch timings board", "", Attached::Picture, {"Morning: 7-9", "Evening: 5-7", "Weekend: 10-1"}},
                {"Parent meeting agenda", "", Attached::Picture, {"Results", "Fees", "Trips"}},
                {"Lab safety walkthrough", "", Attached::Video, {}}};
    case Business::Library:
        return {{"Reading hall rules", "Silence after 6 pm; no food.", Attached::Picture,
                 {"Silence after 6 pm", "No food or drinks", "Return books on time"}},
                {"New arrivals list", "Books to shelve this week.", Attached::Pdf,
                 {"The Guide - R. K. Narayan", "Wings of Fire", "Malgudi Days"}},
                {"Shelving how-to", "A short clip for new volunteers.", Attached::Video, {}}};
    case Business::Gym:
        // The gym's notes are the list after the switch, which also gives the function a return
        // value on every path.
        break;
    }
    return {{"Workout plan template", "Starter plan for new members.", Attached::Picture,
             {"Day 1: chest and triceps", "Day 2: back and biceps", "Day 3: legs"}},
            {"Equipment service record", "Treadmill and cross trainer service.", Attached::Pdf,
             {"Treadmill 2: belt replaced", "Cross trainer: greased", "Next service in 90 days"}},
            {"Warm-up routine clip", "Five minutes before every session.", Attached::Video, {}}};
}

}  // namespace

// Builds the AVI from the inside out, because each RIFF size comes before the data it measures.
// The frames are encoded first, as the headers need the size of the largest. The frame rate must
// be above zero, since it divides below.
QByteArray demoNoteVideo(const QString &title, int frames, int framesPerSecond)
{
    return DemoRows::madeOnce({QStringLiteral("note video"), title, QString::number(frames), QString::number(framesPerSecond)}, [&] {
        const QSize size(320, 240);
        QList<QByteArray> jpegs;
        quint32 largest = 0;
        for (int i = 0; i < frames; ++i) {
            jpegs.append(videoFrame(title, i, frames, size));
            largest = qMax(largest, quint32(jpegs.last().size()));
        }
        QByteArray avih;
        // At 8 frames a second this is 125000.
        put32(avih, quint32(1000000 / framesPerSecond)); // microseconds a frame
        // An upper bound for the bytes a second, as if each frame were as big as the largest.
        put32(avih, largest * quint32(framesPerSecond));
        put32(avih, 0);
        put32(avih, 0x10); // has an index
        put32(avih, quint32(frames));
        put32(avih, 0);
        put32(avih, 1); // streams
        put32(avih, largest);
        put32(avih, quint32(size.width()));
        put32(avih, quint32(size.height()));
        // Four empty words bring this header to its fixed 56 bytes.
        for (int i = 0; i < 4; ++i)
            put32(avih, 0);
        QByteArray strh("vidsMJPG", 8);
        put32(strh, 0);
        put16(strh, 0);
        put16(strh, 0);
        put32(strh, 0);
        // Rate divided by scale is the frame rate, so 24 frames at 8 over 1 last three seconds.
        put32(strh, 1); // scale
        put32(strh, quint32(framesPerSecond)); // rate
        put32(strh, 0);
        put32(strh, quint32(frames));
        put32(strh, largest);
        put32(strh, 0xFFFFFFFF);
        put32(strh, 0);
        // The frame's rectangle as left, top, right and bottom, in 16 bits each.
        put16(strh, 0);
        put16(strh, 0);
        put16(strh, quint16(size.width()));
        put16(strh, quint16(size.height()));
        QByteArray strf;
        // The header's own length: the fields from here on add up to 4 + 4 + 4 + 2 + 2 + 4 + 4 +
        // 16 = 40.
        put32(strf, 40);
        put32(strf, quint32(size.width()));
        put32(strf, quint32(size.height()));
        put16(strf, 1);
        put16(strf, 24);
        strf.append("MJPG", 4);
        // The size of a frame once unpacked, three bytes a pixel: 230400 for 320 by 240.
        put32(strf, quint32(size.width() * size.height() * 3));
        for (int i = 0; i < 4; ++i)
            put32(strf, 0);
        // The nesting is part of the format: the main header comes first, then the stream's list
        // with its header before its format.
        const QByteArray header = listChunk("hdrl", chunk("avih", avih) + listChunk("strl", chunk("strh", strh) + chunk("strf", strf)));
        QByteArray movi, index;
        for (const QByteArray &jpeg : std::as_const(jpegs)) {
            index.append("00dc", 4);
            put32(index, 0x10); // a key frame
            // Has to be taken before the frame is appended, while the size of movi is still the
            // frame's start. The first offset is 4; after a JPEG of 1001 bytes, which fills 1010
            // with its head and padding, the next is 1014.
            put32(index, quint32(4 + movi.size())); // from the "movi" mark
            put32(index, quint32(jpeg.size()));
            movi.append(chunk("00dc", jpeg));
        }
        const QByteArray body = QByteArray("AVI ", 4) + header + listChunk("movi", movi) + chunk("idx1", index);
        QByteArray out("RIFF", 4);
        // The size counts the "AVI " mark but not the RIFF id or the size field itself.
        put32(out, quint32(body.size()));
        return out + body;
    });
}

bool seedDemoNotes(AccountStore &accounts, RecordStore &records, const QString &uploadsDir)
{
    const QString folder = uploadsDir + QStringLiteral("/notes");
    const QString kind = RecordShapes::note().kind;
    for (const Business business : BusinessCategories::all) {
        const QString category = BusinessCategories::of(business);
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        // A missing account or one already seeded is passed over and does not count as a failure.
        if (!account || DemoSeed::seeded(records, account->id, kind, kNotesMarker))
            continue;
        // The library's files are fetched from their own folder.
        const QString prefix = category == BusinessCategories::library ? QStringLiteral("librarynotesmobile/")
                                                                      : QStringLiteral("uploads/notes/");
        for (const DemoNote &n : notesOf(business)) {
            const QString title = QString::fromUtf8(n.title);
            QString path, type;
            if (n.file == Attached::Video) {
                // An empty name means the file was not stored, and the seed stops before a record
                // could point to it.
                const QString stored = UploadedFiles::storeSeeded(folder, demoNoteVideo(title), QStringLiteral("avi"));
                if (stored.isEmpty())
                    return false;
                path = prefix + stored;
                type = QStringLiteral("video");
            } else if (n.file != Attached::None) {
                const bool pdf = n.file == Attached::Pdf;
                const QString stored = UploadedFiles::storeSeeded(folder, pdf ? notePdf(title, n.lines) : notePicture(title, n.lines),
                                                            pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
                if (stored.isEmpty())
                    return false;
                path = prefix + stored;
                type = pdf ? QStringLiteral("pdf") : QStringLiteral("image");
            }
            const QJsonObject data{{"title", title},          {"content", QString::fromUtf8(n.content)},
                                   {"file_path", path},       {"file_type", type},
                                   {kNotesMarker, true}};
            if (!records.insert(account->id, kind, data))
                return false;
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedNotesAtStart, 120, "could not add the demo notes")(const DemoSeedPlace &at)
{
    return seedDemoNotes(at.accounts, at.records, at.uploadsDir);
}

}  // namespace tessa::backend

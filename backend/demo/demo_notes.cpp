#include "demo/demo_notes.h"

#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QImage>
#include <QPainter>

namespace tessa::backend {

namespace {

const QString kNotesMarker = QStringLiteral("demo_notes");

// A page of a notebook: ruled lines under a title and its lines of text.
void drawNotePage(QPainter &p, const QRect &page, const QString &title, const QStringList &lines)
{
    p.fillRect(page, QColor(0xFF, 0xFD, 0xF4));
    const int step = page.height() / 12;
    p.setPen(QPen(QColor(0xB3, 0xD4, 0xF5), 1));
    for (int y = page.top() + 2 * step; y < page.bottom(); y += step)
        p.drawLine(page.left(), y, page.right(), y);
    p.setPen(QPen(QColor(0xE5, 0x73, 0x73), 2));
    p.drawLine(page.left() + step, page.top(), page.left() + step, page.bottom());
    QFont f = p.font();
    f.setPixelSize(step * 2 / 3);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1A, 0x23, 0x7E));
    p.drawText(page.left() + step + 10, page.top() + step + step / 2, title);
    f.setBold(false);
    f.setPixelSize(step / 2);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(page.left() + step + 10, page.top() + (i + 3) * step - step / 4, lines[i]);
}

QByteArray notePicture(const QString &title, const QStringList &lines)
{
    QImage image(600, 420, QImage::Format_RGB32);
    QPainter p(&image);
    drawNotePage(p, image.rect(), title, lines);
    p.end();
    return DemoRows::pngOf(image);
}

enum class Attached { None, Picture, Pdf };

struct DemoNote {
    const char *title;
    const char *content;
    Attached file;
    QStringList lines; // what the file shows
};

QList<DemoNote> notesOf(const QString &category)
{
    if (category == QLatin1String("hotel"))
        return {{"Housekeeping rota", "Floors 1-2 mornings, floor 3 after lunch.", Attached::Picture,
                 {"Mon-Wed: Priya, Ravi", "Thu-Sat: Anil, Sunita", "Sun: on call"}},
                {"Fire safety drill", "Drill report for the licence file.", Attached::Pdf,
                 {"Drill held at 11:00", "All guests out in 6 minutes", "Extinguishers checked"}}};
    if (category == QLatin1String("institute"))
        return {{"Physics formula sheet", "", Attached::Pdf, {"v = u + at", "s = ut + at^2/2", "F = ma"}},
                {"Batch timings board", "", Attached::Picture, {"Morning: 7-9", "Evening: 5-7", "Weekend: 10-1"}},
                {"Parent meeting agenda", "", Attached::Picture, {"Results", "Fees", "Trips"}}};
    if (category == QLatin1String("library"))
        return {{"Reading hall rules", "Silence after 6 pm; no food.", Attached::Picture,
                 {"Silence after 6 pm", "No food or drinks", "Return books on time"}},
                {"New arrivals list", "Books to shelve this week.", Attached::Pdf,
                 {"The Guide - R. K. Narayan", "Wings of Fire", "Malgudi Days"}}};
    return {{"Workout plan template", "Starter plan for new members.", Attached::Picture,
             {"Day 1: chest and triceps", "Day 2: back and biceps", "Day 3: legs"}},
            {"Equipment service record", "Treadmill and cross trainer service.", Attached::Pdf,
             {"Treadmill 2: belt replaced", "Cross trainer: greased", "Next service in 90 days"}}};
}

}  // namespace

bool seedDemoNotes(AccountStore &accounts, RecordStore &records, const QString &uploadsDir)
{
    const QString folder = uploadsDir + QStringLiteral("/notes");
    const QString kind = RecordShapes::note().kind;
    for (const QString &category : {QStringLiteral("gym"), QStringLiteral("hotel"), QStringLiteral("institute"),
                                    QStringLiteral("library")}) {
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        if (!account || DemoSeed::seeded(records, account->id, kind, kNotesMarker))
            continue;
        // The library's files are fetched from their own folder.
        const QString prefix = category == QLatin1String("library") ? QStringLiteral("librarynotesmobile/")
                                                                      : QStringLiteral("uploads/notes/");
        for (const DemoNote &n : notesOf(category)) {
            const QString title = QString::fromUtf8(n.title);
            QString path, type;
            if (n.file != Attached::None) {
                const bool pdf = n.file == Attached::Pdf;
                const QString stored = UploadedFiles::store(folder, pdf ? DemoRows::a5PdfOf(title, [&](QPainter &p) { drawNotePage(p, QRect(0, 0, 540, 760), title, n.lines); }) : notePicture(title, n.lines),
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

}  // namespace tessa::backend

// Time to read a member workbook of N rows (default 10,000) into import rows
// as the import screen does, and the sheet alone; and to read (or refuse) small crafted workbooks whose styles
// ask for work out of proportion to their size. Each figure gives the first
// read in this process beside the best of the runs; the goal is the median of
// the first reads of `runs` processes of their own, as one user meets it on
// one start (a single first read swings by half on a shared machine). Exits
// non-zero when it measured nothing. Usage: bench_spreadsheet [rows] [runs]
// [--members-only] (--members-only: the member workbook alone, for a
// profiler; --first-read FILE: one read of FILE, its time printed, for the
// processes above).
#include "bench_goal.h"
#include "crafted_styles.h"
#include "documents/spreadsheet.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "ui/records/record_import.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

struct Figures
{
    qint64 first = -1;
    qint64 best = -1;
    qint64 total = 0;
    int runs = 0;
    void add(qint64 ms)
    {
        if (runs++ == 0)
            first = ms;
        best = best < 0 ? ms : std::min(best, ms);
        total += ms;
    }
    QString text() const
    {
        return QStringLiteral("first %1 ms, best %2 ms, mean %3 ms over %4 runs").arg(first).arg(best).arg(total / std::max(1, runs)).arg(runs);
    }
};

// One read of the member workbook into member rows, as the import screen
// reads it (each row made its record as it is read): the rows (-1 when the
// read failed, its reason on the error stream) and the time. The rows are
// let go after the clock stops.
struct MembersRead
{
    int members = -1;
    qint64 ms = 0;
};

MembersRead readMembers(const QString &path)
{
    MembersRead read;
    QElapsedTimer t;
    t.start();
    const RecordWorkbookRead workbook =
        RecordImport::readWorkbook(MemberImport::shape(), path, QStringLiteral("2026-12-17"), 1, {});
    read.ms = t.elapsed();
    if (!workbook.error.isEmpty()) {
        QTextStream(stderr) << "read failed: " << workbook.error << "\n";
        return read;
    }
    read.members = int(workbook.read.rows.size());
    return read;
}

// The time to the member workbook's sheet alone, every cell kept; -1 when
// it could not be read.
qint64 readSheetAlone(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const auto sheet = Spreadsheet::readFirstSheet(path, MemberImport::columnCount);
    return sheet ? t.elapsed() : -1;
}

// The first read of the workbook in each of `count` processes of this program,
// in ms; a process that read nothing gives none.
QList<qint64> firstReadsInProcesses(const QString &path, int count)
{
    QList<qint64> times;
    for (int i = 0; i < count; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-read"), path});
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            continue;
        bool ok = false;
        const qint64 ms = child.readAllStandardOutput().trimmed().toLongLong(&ok);
        if (ok)
            times.append(ms);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--first-read") == 0) {
        const MembersRead read = readMembers(QString::fromLocal8Bit(argv[2]));
        if (read.members <= 0)
            return 1;
        std::printf("%lld\n", static_cast<long long>(read.ms));
        return 0;
    }
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    int measured = 0;
    const QString path = dir.filePath(QStringLiteral("members.xlsx"));
    QTextStream out(stdout);

    QList<QStringList> sample;
    sample.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        sample.append({QStringLiteral("Member %1 Sharma").arg(r), QStringLiteral("Father Name"),
                       QStringLiteral("1990-05-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')),
                       r % 2 ? QStringLiteral("male") : QStringLiteral("female"), QStringLiteral("12B"),
                       QStringLiteral("MG Road"), QStringLiteral("Near the temple"), QStringLiteral("Pune"),
                       QStringLiteral("411001"), QStringLiteral("member@example.in"), QString::number(9800000000LL + r),
                       QString::number(9700000000LL + r), QStringLiteral("self"), QStringLiteral("06:30"),
                       QStringLiteral("1_month"), QStringLiteral("30"), QStringLiteral("1500"), QString(),
                       QStringLiteral("2026-12-01")});
    if (const QString failed = Spreadsheet::writeTemplate(path, QStringLiteral("Members"), MemberImport::columnLabels(), sample);
        !failed.isEmpty()) {
        QTextStream(stderr) << failed << "\n";
        return 1;
    }

    out << "workbook: " << rows << " rows, " << QFileInfo(path).size() / 1024 << " KiB\n";
    Figures whole;
    Figures sheetOnly;
    int members = 0;
    for (int i = 0; i < runs; ++i) {
        const MembersRead read = readMembers(path);
        const qint64 sheetMs = readSheetAlone(path);
        if (read.members < 0 || sheetMs < 0)
            return 1;
        sheetOnly.add(sheetMs);
        whole.add(read.ms);
        members = read.members;
    }
    out << "members read: " << members << "\n";
    out << "members: " << whole.text() << "\n";
    out << "the sheet alone, every cell kept (each read after one into rows): " << sheetOnly.text() << "\n";
    out.flush();
    QList<qint64> firsts = firstReadsInProcesses(path, runs);
    if (firsts.isEmpty()) {
        out << "no process of its own read the workbook\n";
        return 1;
    }
    std::sort(firsts.begin(), firsts.end());
    const qint64 median = firsts.at(firsts.size() / 2);
    out << "members, the first read in each of " << firsts.size() << " processes: median " << median << " ms, "
        << firsts.first() << " to " << firsts.last() << " ms\n";
    out.flush();
    if (members > 0 && rows == 10000)
        BenchGoal::report("import", "10,000-row workbook into member rows, the first read in a process, median",
                          double(median), " ms", 150, 0);

    if (argc > 3 && qstrcmp(argv[3], "--members-only") == 0)
        return members > 0 ? 0 : 1;

    // Then the crafted workbooks, each its first read after the member workbook's.
    struct Crafted
    {
        const char *name;
        CraftedStyles::Shape shape;
    };
    const Crafted crafted[] = {
        {"a long format in every style", {65536, 1, 100000, 1}},
        {"styles part named 20000 times", {64000, 1, 255, 20000}},
        {"formats at their bounds", {65536, 4096, 1024, 1}},
    };
    for (const Crafted &c : crafted) {
        const QString file = dir.filePath(QStringLiteral("crafted.xlsx"));
        QFile::remove(file);
        if (!XlsxFixture::zip(file, CraftedStyles::parts(c.shape))) {
            out << c.name << ": could not be written\n";
            continue;
        }
        Figures t;
        QString outcome;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const auto sheet = Spreadsheet::readFirstSheet(file);
            t.add(timer.elapsed());
            outcome = sheet ? QStringLiteral("read") : QStringLiteral("refused: ") + sheet.error();
        }
        ++measured;
        out << "crafted, " << c.name << " (" << QFileInfo(file).size() / 1024 << " KiB): " << t.text() << "; "
            << outcome << "\n";
    }

    // A million empty rows in a small file: the reader walks them without keeping them.
    {
        const QString file = dir.filePath(QStringLiteral("empty-rows.xlsx"));
        if (XlsxFixture::zipWithRepeatedPart(
                file, XlsxFixture::parts({}), QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>",
                "<row><c s=\"0\"/></row>", 1000000,
                "<row><c t=\"inlineStr\"><is><t>last</t></is></c></row></sheetData></worksheet>")) {
            SpreadsheetReadOptions options;
            options.maxColumns = 19;
            options.limits.rows = 10;
            Figures t;
            bool read = true;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                read = Spreadsheet::readFirstSheet(file, options).ok() && read;
                t.add(timer.elapsed());
            }
            ++measured;
            out << "a million empty rows (" << QFileInfo(file).size() / 1024 << " KiB): " << t.text() << "; "
                << (read ? "read" : "refused") << "\n";
        } else {
            out << "a million empty rows: could not be written\n";
        }
    }

    if (members == 0 || measured == 0) {
        out << "measured nothing\n";
        return 1;
    }
    return 0;
}

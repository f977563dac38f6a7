// Time to read a member workbook of N rows (default 10,000) and turn it into
// import rows. Usage: bench_spreadsheet [rows] [runs]
#include "documents/spreadsheet.h"
#include "screens/dashboards/gym/members/member_import_rows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>


#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("members.xlsx")).toLocal8Bit();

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
    if (const QString failed = Spreadsheet::writeTemplate(QString::fromLocal8Bit(path), QStringLiteral("Members"),
                                                          MemberImport::columnLabels(), sample);
        !failed.isEmpty()) {
        QTextStream(stderr) << failed << "\n";
        return 1;
    }

    QTextStream out(stdout);
    out << "workbook: " << rows << " rows, " << QFileInfo(QString::fromLocal8Bit(path)).size() / 1024 << " KiB\n";
    qint64 best = -1;
    qint64 total = 0;
    qint64 bestSheet = -1;
    int members = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const auto sheet = Spreadsheet::readFirstSheet(QString::fromLocal8Bit(path), MemberImport::columnCount);
        if (!sheet) {
            out << "read failed: " << sheet.error() << "\n";
            return 1;
        }
        const qint64 sheetMs = t.elapsed();
        members = int(MemberImport::readSheet(*sheet, QStringLiteral("2026-12-17")).rows.size());
        const qint64 ms = t.elapsed();
        total += ms;
        best = best < 0 ? ms : std::min(best, ms);
        bestSheet = bestSheet < 0 ? sheetMs : std::min(bestSheet, sheetMs);
    }
    out << "members read: " << members << "\n";
    out << "best " << best << " ms (the sheet alone " << bestSheet << " ms), mean " << total / runs << " ms over "
        << runs << " runs\n";
    return 0;
}

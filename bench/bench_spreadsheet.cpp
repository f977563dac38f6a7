// Time to read a member workbook of N rows (default 10,000) and turn it into
// import rows. Usage: bench_spreadsheet [rows] [runs]
#include "documents/spreadsheet.h"
#include "screens/dashboards/gym/members_import/member_import_rows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("members.xlsx")).toLocal8Bit();

    lxw_workbook *book = workbook_new(path.constData());
    lxw_worksheet *ws = workbook_add_worksheet(book, "Members");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    const QStringList &labels = MemberImport::columnLabels();
    for (int c = 0; c < labels.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), labels.at(c).toUtf8().constData(), nullptr);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray name = QStringLiteral("Member %1 Sharma").arg(r).toUtf8();
        worksheet_write_string(ws, lxw_row_t(r), 0, name.constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 1, "Father Name", nullptr);
        lxw_datetime dob = {1980 + r % 30, 1 + r % 12, 1 + r % 28, 0, 0, 0};
        worksheet_write_datetime(ws, lxw_row_t(r), 2, &dob, date);
        worksheet_write_string(ws, lxw_row_t(r), 3, r % 2 ? "male" : "female", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 4, "12B", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 5, "MG Road", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 6, "Near the temple", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 7, "Pune", nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 8, 411001, nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 9, "member@example.in", nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 10, 9800000000.0 + r, nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 11, 9700000000.0 + r, nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 12, "self", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 13, "06:30", nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 14, "1_month", nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 15, 30, nullptr);
        worksheet_write_formula_num(ws, lxw_row_t(r), 16, "=500*3", nullptr, 1500);
        worksheet_write_string(ws, lxw_row_t(r), 17, "", nullptr);
        lxw_datetime joined = {2026, 1 + r % 12, 1 + r % 28, 0, 0, 0};
        worksheet_write_datetime(ws, lxw_row_t(r), 18, &joined, date);
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QTextStream(stderr) << "could not write the workbook\n";
        return 1;
    }

    QTextStream out(stdout);
    out << "workbook: " << rows << " rows, " << QFileInfo(QString::fromLocal8Bit(path)).size() / 1024 << " KiB\n";
    qint64 best = -1;
    qint64 total = 0;
    int members = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const auto sheet = Spreadsheet::readFirstSheet(QString::fromLocal8Bit(path), MemberImport::columnCount);
        if (!sheet) {
            out << "read failed: " << sheet.error() << "\n";
            return 1;
        }
        members = int(MemberImport::readSheet(*sheet, QStringLiteral("2026-12-17")).rows.size());
        const qint64 ms = t.elapsed();
        total += ms;
        best = best < 0 ? ms : std::min(best, ms);
    }
    out << "members read: " << members << "\n";
    out << "best " << best << " ms, mean " << total / runs << " ms over " << runs << " runs\n";
    return 0;
}

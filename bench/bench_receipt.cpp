// One fee receipt made into a PDF and into a PNG (2x), the way the receipt
// form and the list do: bench_receipt [rounds]. Figures reported, not asserted;
// fails when no document was made.
#include "bench_goal.h"
#include "documents/fee_receipt.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {
// Fixed values, so every run draws the same receipt and its figures can be compared with another
// run's.
FeeReceipt sample()
{
    FeeReceipt r;
    r.studentName = QStringLiteral("Aditi Sharma");
    r.rollNumber = QStringLiteral("JF-101");
    r.email = QStringLiteral("aditi@student.example");
    r.contact = QStringLiteral("9820011223");
    r.parentName = QStringLiteral("Rakesh Sharma");
    r.courseName = QStringLiteral("JEE Foundation");
    r.batchTime = QStringLiteral("09:00 AM - 05:00 PM");
    r.month = QStringLiteral("03");
    r.totalText = QStringLiteral("1234567.50");
    r.paidText = QStringLiteral("1000");
    r.collectedBy = QStringLiteral("Front desk");
    r.receiptDate = QDate(2025, 3, 5);
    return r;
}

// Sorts its own copy, so the caller's list keeps round order and front() is still the first round.
// An even count gives the upper middle: 20 values give index 10, the 11th smallest. The list must
// not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin as it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // At least one round: "0" or a word reads as 0 and becomes 1, so median() and front() have a
    // value.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    ReceiptBusiness business;
    business.name = QStringLiteral("Bright Path Academy");
    business.address = QStringLiteral("88 College Street, Kolkata");
    business.pincode = QStringLiteral("700073");
    // Built once, outside the clock: the times cover only the output.
    const ReceiptDocument doc = sample().document(business);
    std::vector<double> pdf, png;
    qsizetype pdfBytes = 0, pngBytes = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        pdfBytes = ReceiptOutput::pdf(doc).size();
        pdf.push_back(t.nsecsElapsed() / 1e6);
        // Starts again from zero, so the PNG's time leaves out the PDF's.
        t.restart();
        pngBytes = ReceiptOutput::png(doc, 560, 2).size();
        png.push_back(t.nsecsElapsed() / 1e6);
    }
    // The sizes are the last round's.
    if (pdfBytes == 0 || pngBytes == 0) {
        std::fprintf(stderr, "no receipt was made (PDF %lld bytes, PNG %lld bytes)\n", static_cast<long long>(pdfBytes),
                     static_cast<long long>(pngBytes));
        return 1;
    }
    // The first round stands apart because the median hides one-time start-up costs.
    std::printf("receipt to PDF: median %.1f ms, first %.1f ms (%lld bytes)\n", median(pdf), pdf.front(),
                static_cast<long long>(pdfBytes));
    std::printf("receipt to PNG 2x: median %.1f ms, first %.1f ms (%lld bytes)\n", median(png), png.front(),
                static_cast<long long>(pngBytes));
    BenchGoal::report("receipt-png", "receipt to a 2x PNG, median time", median(png), " ms", 30, 1);
    return 0;
}

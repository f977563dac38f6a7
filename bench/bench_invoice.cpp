// A 50-line invoice made into its A4 PDF (two pages), the way the download
// and share actions do, and the totals of a 50-line form worked out from its
// texts: bench_invoice [rounds]. Figures reported, not asserted; fails when
// no PDF was made.
#include "screens/invoices/invoice_document.h"
#include "screens/invoices/invoice_totals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Takes its own copy to sort, so the caller's vector stays in the order of the rounds. The vector
// must not be empty. With an even count the upper middle value is returned: of 20 times, index 10,
// the eleventh smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    // Set before the application is made, because Qt picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number becomes 0 and is raised to 1, so the medians below have at least one
    // time.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    InvoiceData d;
    d.invoiceNumber = QStringLiteral("INV-0050");
    d.instituteName = QStringLiteral("Iron Pulse Fitness");
    d.instituteAddress = QStringLiteral("12 Hill Road, Bandra West, Mumbai");
    d.institutePincode = QStringLiteral("400050");
    d.institutePhone = QStringLiteral("9876501234");
    d.instituteGst = QStringLiteral("27AAPFI1234K1Z5");
    d.customerName = QStringLiteral("Asha Rao");
    d.customerAddress = QStringLiteral("14 Palm Grove, Kochi");
    d.invoiceDate = QStringLiteral("2025-03-05");
    d.dueDate = QStringLiteral("2025-03-20");
    d.paymentMode = QStringLiteral("UPI");
    d.paymentStatus = QStringLiteral("partial");
    InvoiceTotals::Input input;
    for (int i = 1; i <= 50; ++i) {
        // Each line goes into both lists in the same pass, so index i means the same line in each.
        // Prices run from 101.25 to 150.25; twice their sum is 12,575.
        input.lines.append({QStringLiteral("2"), QStringLiteral("%1.25").arg(100 + i)});
        d.items.append({QStringLiteral("Personal training session, week %1").arg(i), ExactDecimal::parseOr0("2"),
                        ExactDecimal::parseOr0(QStringLiteral("%1.25").arg(100 + i)), {}});
    }
    input.discount = QStringLiteral("100");
    input.tax = QStringLiteral("18");
    input.paid = QStringLiteral("5000");

    std::vector<double> totalsMs, pdfMs;
    qsizetype bytes = 0;
    InvoiceTotals::Totals t;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        t = InvoiceTotals::compute(input);
        totalsMs.push_back(clock.nsecsElapsed() / 1e6);
        // Copying the totals into the invoice falls between the two timings: the first is already
        // stored, and the clock restarts afterwards.
        for (int i = 0; i < d.items.size(); ++i)
            d.items[i].amount = t.lineAmounts[i];
        d.subtotal = t.subtotal;
        d.discountAmount = t.discount;
        d.taxPercent = t.taxPercent;
        d.taxAmount = t.tax;
        d.totalAmount = t.total;
        d.amountPaid = t.paid;
        clock.restart();
        bytes = InvoiceDocument::pdf(d).size();
        pdfMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    // Holds the size from the last round only.
    if (bytes == 0) {
        std::fprintf(stderr, "no invoice PDF was made\n");
        return 1;
    }
    std::printf("50-line invoice, %d rounds\n", rounds);
    std::printf("totals from the form's texts: median %.3f ms\n", median(totalsMs));
    // The front is still round one's time, since the median sorted a copy.
    std::printf("A4 PDF (2 pages, %lld bytes): median %.1f ms, first %.1f ms\n", static_cast<long long>(bytes),
                median(pdfMs), pdfMs.front());
    std::printf("total %s\n", qPrintable(Invoices::inr(t.total)));
    return 0;
}

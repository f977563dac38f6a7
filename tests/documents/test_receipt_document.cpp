// The receipt rules (GST, totals, balance, status, checks) and the one
// document drawn as a PNG and as an A4 PDF that a third-party reader opens.
#include "documents/fee_receipt.h"
#include "documents/png_writer.h"
#include "test_main.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// The common starting point: a receipt with its required texts filled in, 1234567.5 due and 1000
// paid. Tests change only the fields they are about. The total is long enough to show digit
// grouping, and its half rupee shows up as paise.
FeeReceipt sample()
{
    FeeReceipt r;
    r.studentName = QStringLiteral("Asha Rao");
    r.rollNumber = QStringLiteral("R-12");
    r.email = QStringLiteral("asha@example.test");
    r.contact = QStringLiteral("9820012345");
    r.parentName = QStringLiteral("Vikram Rao");
    r.courseName = QStringLiteral("JEE Foundation");
    r.batchTime = QStringLiteral("09:00 AM - 05:00 PM");
    r.month = QStringLiteral("03");
    r.totalText = QStringLiteral("1234567.5");
    r.paidText = QStringLiteral("1000");
    r.collectedBy = QStringLiteral("Front desk");
    r.receiptDate = QDate(2025, 3, 5);
    return r;
}

// Gives a header with every line but e-mail and GST number, and a design other than the fallback
// one.
ReceiptBusiness business()
{
    ReceiptBusiness b;
    b.name = QStringLiteral("Bright Minds Academy");
    b.address = QStringLiteral("12 MG Road, Pune");
    b.pincode = QStringLiteral("411001");
    b.phone = QStringLiteral("020 2345 6789");
    b.templateId = 4;
    return b;
}

// What a PDF reader says of a file (`tool`: pdfinfo, or pdftotext with `arguments`).
QString pdfTool(const QString &tool, const QByteArray &pdf, const QStringList &arguments = {})
{
    // The directory lives until the function returns, so the file is there while the tool runs and
    // is removed afterwards. A file that cannot be opened, a run of over 20 seconds or a non-zero
    // exit code all give an empty string.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    // Closing writes out what QFile still buffers; the other process would otherwise read a file
    // cut short.
    f.close();
    QProcess p;
    // With both channels in one text, pdfNamesItsAuthor can search the result for "Error" and
    // "Warning".
    p.setProcessChannelMode(QProcess::MergedChannels); // complaints about the file too
    QStringList all = arguments;
    all << path;
    // Without the dash pdftotext writes a text file beside the PDF and prints nothing. pdfinfo
    // takes just the path.
    if (tool == QLatin1String("pdftotext"))
        all << QStringLiteral("-"); // to the output
    p.start(tool, all);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text a PDF reader finds in the file, with its layout.
QString pdfText(const QByteArray &pdf) { return pdfTool(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")}); }
} // namespace

// A device that draws nothing and keeps the text of every line drawn on it.
class LineRecorder : public QPaintDevice
{
public:
    // One entry for each baseline drawn on, in drawing order; the engine below fills it.
    QStringList lines;
    // QPainter asks the device for its engine when painting begins. The function is const but has
    // to give out a changeable engine, hence the mutable member.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // The sizes must agree with each other, because fonts given in points are scaled by the
    // resolution. At 96 dots per inch, 1000 pixels are 1000 / 96 x 25.4 = 264 mm and 4000 pixels
    // are 1058 mm, fractions dropped.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 1000;
        case PdmHeight: return 4000;
        case PdmWidthMM: return 264;
        case PdmHeightMM: return 1058;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this value by the same scale to get a fractional ratio, so one times the
        // scale means a plain 1.0.
        case PdmDevicePixelRatioScaled: return 1 * QPaintDevice::devicePixelRatioFScale();
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating any of them, so drawing calls come
        // to this engine as they were made.
        explicit Engine(LineRecorder *owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        // Returning false would make QPainter::begin() fail, and no text would arrive.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // Pieces on one baseline (a mark in a font of its own) make one line.
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            // The position comes in the painter's own coordinates. Mapping it to the device makes
            // pieces drawn under different translations comparable.
            const QPointF on = state->transform().map(at);
            // Baselines at 20.0 and 20.3 make one line; 20.0 and 38.0 make two. The comparison is
            // with the piece just before, and the very first piece skips it, as the list is still
            // empty.
            if (!m_owner->lines.isEmpty() && qAbs(on.y() - m_y) < 0.5)
                m_owner->lines.last() += item.text();
            else
                m_owner->lines << item.text();
            m_y = on.y();
        }
        Type type() const override { return User; }

    private:
        LineRecorder *m_owner;
        qreal m_y = 0;
    };
    mutable Engine m_engine{this};
};

// The rule tests read texts straight from a FeeReceipt. The drawing tests turn it into a
// ReceiptDocument, render that, and read the result back in one of four ways: the callback that is
// told each text, the pixels, the LineRecorder, or the PDF command-line tools.
class TestReceiptDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test calls this before the first test, and a failure here stops the rest. A missing
        // tool is thus named once, where pdfTool() would only give empty texts.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QFAIL("pdftotext and pdfinfo are needed (poppler-utils, scripts/setup-deps.sh installs it)");
    }

    void amounts_data()
    {
        // With GST on, the total is worked out from base and percent, so those rows leave the
        // typed total empty. With GST off, the typed total counts and base and percent do not.
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("gstText");
        QTest::addColumn<QString>("totalField");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("status");
        // 18% of 1000 is 180, the total 1180, and 500 paid leaves 680.
        QTest::newRow("gst 18") << true << "" << "1000" << "18" << "500" << "180.00" << "1180.00" << "680.00" << "PARTIAL";
        QTest::newRow("gst empty percent") << true << "" << "1000" << "" << "0" << "0.00" << "1000.00" << "1000.00" << "UNPAID";
        // A blank base leaves the total field empty rather than "0.00", yet the balance counts it
        // as zero: 0 - 100 = -100. A negative balance reads as PAID.
        QTest::newRow("gst base cleared") << true << "" << " " << "18" << "100" << "0.00" << "" << "-100.00" << "PAID";
        // 18% of 999.99 is 179.9982, shown as 180.00, and the sum 1179.9882 shows as 1179.99.
        // Paying the shown total must leave exactly 0.00, not a stray fraction or a minus sign.
        QTest::newRow("gst rounds once") << true << "" << "999.99" << "18" << "1179.99" << "180.00" << "1179.99" << "0.00" << "PAID";
        // The 18 is ignored while GST is off, and the total field keeps the text as typed, "1500"
        // and not "1500.00".
        QTest::newRow("no gst") << false << "1500" << "" << "18" << "1500" << "0.00" << "1500" << "0.00" << "PAID";
        QTest::newRow("overpaid") << false << "1500" << "" << "" << "2000" << "0.00" << "1500" << "-500.00" << "PAID";
        // A total that is no number stays in its field as typed and counts as zero in the balance.
        QTest::newRow("unreadable total") << false << "abc" << "" << "" << "100" << "0.00" << "abc" << "-100.00" << "PAID";
        QTest::newRow("nothing paid") << false << "0.02" << "" << "" << "" << "0.00" << "0.02" << "0.02" << "UNPAID";
        // The smallest part payment: 0.02 - 0.01 leaves 0.01, which must still count as owed. A
        // comparison with a tolerance of a whole paisa would call it PAID.
        QTest::newRow("a paisa paid") << false << "0.02" << "" << "" << "0.01" << "0.00" << "0.02" << "0.01" << "PARTIAL";
    }
    void amounts()
    {
        QFETCH(bool, gst);
        FeeReceipt r = sample();
        r.gstIncluded = gst;
        QFETCH(QString, total);
        QFETCH(QString, base);
        QFETCH(QString, percent);
        QFETCH(QString, paid);
        // All four amount texts are replaced, empty ones included, so none of the sample's own
        // amounts stay in a row's result.
        r.totalText = total;
        r.baseText = base;
        r.gstPercentText = percent;
        r.paidText = paid;
        // QTEST compares with the column of that name in the current row, so these expected values
        // need no QFETCH.
        QTEST(r.gstText(), "gstText");
        QTEST(r.totalFieldText(), "totalField");
        QTEST(r.balanceText(), "balance");
        QTEST(statusBadge(r.status()).word, "status");
    }

    void checksBeforeSaving()
    {
        FeeReceipt r = sample();
        r.totalText = QStringLiteral("1500");
        r.paidText = QStringLiteral("1500");
        // An empty text from problem() means the receipt may be saved.
        QCOMPARE(r.problem(), QString());
        // Blanks alone do not fill a required field.
        r.studentName = QStringLiteral("   ");
        QCOMPARE(r.problem(), QStringLiteral("Please fill all required fields"));
        // Begun afresh, because the blank name would still be there and its complaint would come
        // in place of the one about the amount.
        r = sample();
        r.rollNumber.clear(); // not required
        r.totalText = QStringLiteral("1500");
        // One paisa above the total is already too much; the equal amounts further up pass.
        r.paidText = QStringLiteral("1500.01");
        QCOMPARE(r.problem(), QStringLiteral("Amount paid cannot be more than the total amount"));
    }

    // The texts go as typed, the amounts without the blanks around them.
    void saveFieldsAsTypedAndOrdered()
    {
        FeeReceipt r = sample();
        r.studentName = QStringLiteral("  Asha Rao ");
        r.gstIncluded = true;
        r.baseText = QStringLiteral("1000");
        r.gstPercentText = QStringLiteral("18");
        r.paidText = QStringLiteral(" 500 ");
        // The arguments come out as the "user_id" and "template" fields; 9 is chosen as a design
        // that does not exist.
        const auto fields = r.saveFields(QStringLiteral("7"), 9);
        QStringList keys;
        for (const auto &f : fields)
            keys << f.first;
        // Comparing whole lists checks the order as well as the names, so a field added, dropped
        // or moved fails here.
        QCOMPARE(keys, (QStringList{"user_id", "student_name", "roll_number", "email", "contact", "parent_name", "course_name",
                                    "batch_time", "payment_method", "fee_type", "fee_period", "fee_category", "gst_included",
                                    "gst_percentage", "gst_amount", "total_amount", "amount_paid", "remaining_balance",
                                    "collected_by", "receipt_date", "template"}));
        // A key that is not there gives an empty string, which fails against every value expected
        // below, as none of them is empty.
        const auto value = [&](const char *k) {
            for (const auto &f : fields)
                if (f.first == QLatin1String(k))
                    return f.second.toString();
            return QString();
        };
        QCOMPARE(value("student_name"), QStringLiteral("  Asha Rao "));
        QCOMPARE(value("amount_paid"), QStringLiteral("500"));
        // The sample holds the month as "03" and the year only in its receipt date; the field
        // joins them in words.
        QCOMPARE(value("fee_period"), QStringLiteral("March 2025"));
        // The exact text counts: the percentage and the GST amount go out with one decimal, the
        // total and the balance with two.
        QCOMPARE(value("gst_percentage"), QStringLiteral("18.0"));
        QCOMPARE(value("gst_amount"), QStringLiteral("180.0"));
        QCOMPARE(value("total_amount"), QStringLiteral("1180.00"));
        QCOMPARE(value("remaining_balance"), QStringLiteral("680.00"));
        QCOMPARE(value("receipt_date"), QStringLiteral("2025-03-05"));
        QCOMPARE(value("template"), QStringLiteral("1")); // out of range: design 1
    }

    void headerSaysOnlyWhatTheAccountHas()
    {
        ReceiptBusiness b;
        // An account with nothing filled in gives no lines at all, not empty ones that would take
        // up room.
        QVERIFY(b.headerLines().isEmpty());
        b.pincode = QStringLiteral("411001");
        b.phone = QStringLiteral("   ");
        // The blank phone is left out as if it were missing, and a pincode without an address
        // stands alone, without the dash that joins the two.
        QCOMPARE(b.headerLines(), QStringList{"411001"});
        b.address = QStringLiteral(" MG Road ");
        b.gstNumber = QStringLiteral("27AAAAA0000A1Z5");
        // The address loses its outer blanks before the pincode is joined on.
        QCOMPARE(b.headerLines(), (QStringList{"MG Road - 411001", "GSTIN: 27AAAAA0000A1Z5"}));
        const ReceiptDocument d = sample().document(ReceiptBusiness{});
        QCOMPARE(d.businessName, QString());
        QVERIFY(d.headerLines.isEmpty());
    }

    // The institute's preview keeps the phone and the e-mail abreast on one
    // row under the name (the library's stacks them).
    void previewReachSharesARow()
    {
        ReceiptBusiness b;
        b.address = QStringLiteral("MG Road");
        b.pincode = QStringLiteral("411001");
        b.phone = QStringLiteral("020 2550000");
        b.email = QStringLiteral("desk@institute.example");
        b.gstNumber = QStringLiteral("27AAAAA0000A1Z5");
        // The tab inside the second text is what sets two parts abreast on one row. This header
        // also joins address and pincode with a comma and writes "GST:", where headerLines() has a
        // dash and "GSTIN:".
        QCOMPARE(sample().previewDocument(b).headerLines,
                 (QStringList{"MG Road, 411001", "📞 020 2550000\t📧 desk@institute.example", "GST: 27AAAAA0000A1Z5"}));
    }

    // A mark stays on the line of its words on a narrow receipt: an e-mail
    // too long for the line breaks inside itself, not after the mark. The
    // text the document says keeps its plain space.
    void markStaysWithItsWords()
    {
        ReceiptBusiness b;
        b.email = QStringLiteral("front.desk.of.the.reading.room@library-of-the-city.example");
        ReceiptDocument d = sample().previewDocument(b);
        // With name, logo and ring gone, the e-mail line is the first thing drawn, and the pixel
        // search below relies on that.
        d.businessName.clear();
        d.logo = QImage();
        d.logoRing.reset();
        QCOMPARE(d.headerLines, QStringList{QStringLiteral("📧 ") + b.email});
        QStringList said;
        // At ratio 1 a pixel is one unit of the layout, so the column and row numbers below can be
        // read as distances on a receipt 240 wide.
        const QImage shot = ReceiptOutput::image(d, 240, 1, [&](const QString &t) { said << t; }).convertToFormat(QImage::Format_RGB32);
        QVERIFY(said.contains(QStringLiteral("📧 ") + b.email));
        // Ink is either dark or coloured. A light orange of 255, 230, 150 has a grey value of
        // about 226 and fails the first test, but its red and blue differ by 105, so the second
        // one catches it; a pale grey background meets neither.
        const auto inked = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 200 || qAbs(qRed(shot.pixel(x, y)) - qBlue(shot.pixel(x, y))) > 40; };
        // The header's first ink at the left is the mark; where its column and the words' begin.
        int left = -1, markTop = -1;
        // Rows are searched from the top, so the first hit gives the mark's upper edge. The inner
        // break leaves the row and the loop's own condition ends the search. The column kept is
        // the leftmost ink of that row, not always of the whole mark.
        for (int y = 0; y < 80 && markTop < 0; ++y)
            for (int x = 0; x < shot.width() / 2; ++x)
                if (inked(x, y)) {
                    left = x;
                    markTop = y;
                    break;
                }
        QVERIFY2(markTop >= 0, "no mark drawn");
        int wordsTop = -1;
        // Starting 30 pixels further right passes over the mark, so the first ink found belongs to
        // the words.
        for (int y = 0; y < 80 && wordsTop < 0; ++y)
            for (int x = left + 30; x < left + 120; ++x)
                if (inked(x, y)) {
                    wordsTop = y;
                    break;
                }
        QVERIFY2(wordsTop >= 0, "no words drawn");
        // The tops of a mark and of letters differ by a few pixels even on one line. A mark from
        // 20 and words from 23 pass; words a whole line lower, say from 38, do not.
        QVERIFY2(qAbs(wordsTop - markTop) <= 4, qPrintable(QStringLiteral("mark from %1, words from %2").arg(markTop).arg(wordsTop)));
    }

    // An e-mail longer than a narrow line breaks after its "@" or a ".",
    // never leaving a letter or two of a word on the next line.
    void longAddressBreaksAtItsOwnPoints()
    {
        const QString email = QStringLiteral("library@demo.tessarivolund.test");
        ReceiptBusiness b;
        b.email = email;
        ReceiptDocument d = sample().previewDocument(b);
        d.businessName.clear();
        d.logo = QImage();
        d.logoRing.reset();
        // Counts the widths at which the address did break. Without it the test would also pass if
        // no width ever forced a break.
        int wrapped = 0;
        // 45 widths, from 100 to 320 in steps of 5, so that the line's end falls at many different
        // letters of the address.
        for (int width = 100; width <= 320; width += 5) {
            LineRecorder device;
            ReceiptPainter painter(d);
            {
                // The inner block ends the painter, and with it the drawing, before the recorded
                // lines are read.
                QPainter p(&device);
                painter.paintBody(p, 0, 0, width);
            }
            // The pieces of the address as drawn, line by line.
            QStringList pieces;
            QString run;
            for (const QString &drawn : std::as_const(device.lines)) {
                QString piece = drawn;
                // The drawn text may hold zero-width spaces and no-break spaces that steer the
                // line breaking. They are taken out or made plain so that the pieces can be
                // matched with the address as given.
                piece.remove(QChar(0x200B));
                piece.replace(QChar::Nbsp, QLatin1Char(' '));
                // The first piece keeps its blanks, since the space after the mark is part of the
                // text matched; later ones are trimmed, as a blank at a break belongs to neither
                // line.
                if (!run.isEmpty())
                    piece = piece.trimmed();
                if (piece.trimmed().isEmpty())
                    continue;
                // A line belongs to the address if it carries on what has been gathered: "📧
                // library@" followed by "demo." still begins the full text. Lines before the first
                // match are passed over; one that does not fit while the address is short ends the
                // search.
                const QString joined = run + piece;
                if ((QStringLiteral("📧 ") + email).startsWith(joined) && joined.size() > run.size()) {
                    pieces << piece;
                    run = joined;
                } else if (!run.isEmpty() && run.size() < email.size())
                    break;
            }
            QVERIFY2(!pieces.isEmpty(), qPrintable(QStringLiteral("at %1 no address drawn: %2").arg(width).arg(device.lines.join(" | "))));
            if (pieces.size() == 1)
                continue;
            ++wrapped;
            // The last piece is left out, because it ends where the address ends and not at a
            // break.
            for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
                // No piece is empty, as blank ones were skipped above, so back() has a character
                // to give. A mark left alone on its line fails here too, since it ends in neither
                // sign.
                const QChar last = pieces[i].back();
                QVERIFY2(last == QLatin1Char('@') || last == QLatin1Char('.'),
                         qPrintable(QStringLiteral("at %1 the address breaks as %2").arg(width).arg(pieces.join(" / "))));
            }
        }
        QVERIFY2(wrapped > 0, "the address kept one line at every width");
    }

    // One receipt, two files: the PNG and the PDF carry the same texts, and
    // a PDF reader finds the business, the amounts and the words.
    void pngAndPdfFromOneReceipt()
    {
        const ReceiptDocument doc = sample().document(business());
        QStringList fromPng, fromPdf;
        const QByteArray png = ReceiptOutput::png(doc, 560, 2, [&](const QString &t) { fromPng << t; });
        const QByteArray pdf = ReceiptOutput::pdf(doc, [&](const QString &t) { fromPdf << t; });
        QVERIFY(png.startsWith("\x89PNG"));
        QVERIFY(pdf.startsWith("%PDF"));
        QImage image;
        QVERIFY(image.loadFromData(png, "PNG"));
        // 560 units at ratio 2 make 1120 pixels.
        QCOMPARE(image.width(), 1120);
        QVERIFY(image.height() > 600);
        // The file holds exactly the pixels drawn, at their resolution.
        QImage drawn = ReceiptOutput::image(doc, 560, 2).convertToFormat(QImage::Format_RGB32);
        drawn.setDevicePixelRatio(1); // a file keeps its pixels; the ratio is the program's
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), drawn);
        QCOMPARE(image.dotsPerMeterX(), drawn.dotsPerMeterX());
        // The same texts, but for the page numbers only pages have.
        QCOMPARE(fromPdf.last(), QStringLiteral("This is a computer generated receipt.  Page 1/1"));
        // Only the footer may differ. With the plain one put in its place, the whole lists can be
        // compared, order included.
        fromPdf.last() = doc.footer;
        QCOMPARE(fromPng, fromPdf);
        // Figures are grouped by thousands, while the amount in words further down counts in lakh:
        // 1,234,567.50 reads as twelve lakh thirty four thousand. The next figure is the balance,
        // 1,234,567.50 less 1,000.
        QVERIFY(fromPng.contains(QStringLiteral("Rs. 1,234,567.50")));
        QVERIFY(fromPng.contains(QStringLiteral("Rs. 1,233,567.50")));
        QVERIFY(fromPng.contains(QStringLiteral("PARTIAL")));

        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Bright Minds Academy")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("FEE RECEIPT")));
        QVERIFY(text.contains(QStringLiteral("05 Mar 2025")));
        QVERIFY(text.contains(QStringLiteral("Rs. 1,234,567.50")));
        QVERIFY(text.contains(QStringLiteral("Rs. 1,000.00")));
        QVERIFY(text.contains(QStringLiteral("Rs. 1,233,567.50")));
        // The words wrap; compare them without the line breaks.
        const QString flat = text.simplified();
        QVERIFY2(flat.contains(QStringLiteral("Amount in words: Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven Rupees "
                                              "and Fifty Paise")),
                 qPrintable(flat));
        QVERIFY(text.contains(QStringLiteral("Page 1/1")));
        QVERIFY(!text.contains(QStringLiteral("Page 2")));
    }

    void longBodiesFlowToTheNextPage()
    {
        ReceiptDocument doc = sample().document(business());
        ReceiptSection lines;
        lines.heading = QStringLiteral("ITEMS");
        // Well past one page and well short of three, whatever the font metrics.
        for (int i = 1; i <= 40; ++i)
            lines.left.append({QStringLiteral("Line %1").arg(i), QStringLiteral("Rs. %1.00").arg(i * 10)});
        // Put between the receipt's own sections, so there is content after the long list that has
        // to move on to the second page.
        doc.sections.insert(1, lines);
        const QByteArray pdf = ReceiptOutput::pdf(doc);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Page 1/2")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Page 2/2")));
        QVERIFY(!text.contains(QStringLiteral("Page 3")));
        // Nothing lost at the break: every line is there once.
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bLine %1\\b").arg(i))), 1);
        // What stands after the long list has to survive the page break as well.
        QVERIFY(text.contains(QStringLiteral("Authorized Signature")));
    }

    // The business is the PDF's author whatever its name holds, and adding
    // it leaves the pages as they were.
    void pdfNamesItsAuthor_data()
    {
        QTest::addColumn<QString>("author");
        QTest::newRow("plain") << QStringLiteral("Bright Minds Academy");
        // All of these mean something inside a PDF: brackets enclose a string, a backslash starts
        // an escape, ">>" closes a dictionary and "endobj" an object. Written unescaped, the name
        // would end its own entry early.
        QTest::newRow("brackets and backslash") << QStringLiteral("Fit (Zone) \\ Gym >> endobj");
        // These characters are not in PDF's one-byte text encoding, so the name has to be written
        // as Unicode; the last one also takes two UTF-16 units.
        QTest::newRow("beyond Latin") << QStringLiteral("योग Studio ✓ 💪");
    }
    void pdfNamesItsAuthor()
    {
        QFETCH(QString, author);
        ReceiptDocument doc = sample().document(business());
        doc.author = author;
        doc.documentTitle = QStringLiteral("Fee Receipt - Asha Rao");
        const QByteArray pdf = ReceiptOutput::pdf(doc);
        const QString info = pdfTool(QStringLiteral("pdfinfo"), pdf);
        // pdfinfo pads its labels so that the values line up, and the spaces are part of the
        // match. The line break at the end shows that the name stops where it should.
        QVERIFY2(info.contains(QStringLiteral("Author:          ") + author + QLatin1Char('\n')), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Title:           Fee Receipt - Asha Rao\n")), qPrintable(info));
        // A PDF finds its objects by byte position, so text added without keeping those positions
        // right makes the reader complain, and pdfTool() passes the complaints on.
        QVERIFY2(!info.contains(QStringLiteral("Error")) && !info.contains(QStringLiteral("Warning")), qPrintable(info));
        const QString text = pdfText(pdf);
        // The name in the header comes from business() and not from the author field, so it must
        // be there in every row.
        QVERIFY2(text.contains(QStringLiteral("Bright Minds Academy")) && text.contains(QStringLiteral("Page 1/1")), qPrintable(text));
        // Nothing to add to, or nothing to add: the bytes stay as they are.
        QCOMPARE(ReceiptOutput::withAuthor("not a pdf", author), QByteArray("not a pdf"));
        doc.author.clear();
        QVERIFY(!pdfTool(QStringLiteral("pdfinfo"), ReceiptOutput::pdf(doc)).contains(QStringLiteral("Author:")));
    }

    // Under a rule across the page, a lone signature stands at the right.
    void signatureUnderARuleStandsRight()
    {
        ReceiptDocument doc = sample().document(business());
        doc.signatures = {QStringLiteral("Authorized Signature")};
        doc.signatureRule = QColor(0xE2, 0xE8, 0xF0);
        // With -bbox the tool lists each word with the corners of its box in points, which gives
        // the place on the page and not just the text.
        const QString boxes = pdfTool(QStringLiteral("pdftotext"), ReceiptOutput::pdf(doc), {QStringLiteral("-bbox")});
        // Captures the left and right edges of "Signature", the second word of the line; the
        // vertical edges are matched but not kept.
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>Signature</word>"));
        const QRegularExpressionMatch m = word.match(boxes);
        QVERIFY2(m.hasMatch(), qPrintable(boxes));
        // A4 is 595 points wide with margins of 32: the word ends at the right margin.
        QVERIFY2(m.captured(1).toDouble() > 400 && m.captured(2).toDouble() > 555, qPrintable(m.captured(0)));
    }

    // The PNG writer of receipts and the screen tour gives back the pixels Qt's writer does.
    void picturesReadBack_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QSize>("size");
        // The three rows cover a format without alpha, one whose colours are stored multiplied by
        // alpha, and one with plain alpha, the last at the smallest size there is.
        QTest::addRow("opaque window") << QImage::Format_RGB32 << QSize(420, 860);
        QTest::addRow("translucent, odd width") << QImage::Format_ARGB32_Premultiplied << QSize(333, 71);
        QTest::addRow("one pixel") << QImage::Format_ARGB32 << QSize(1, 1);
    }
    void picturesReadBack()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QSize, size);
        QImage image(size, format);
        // A new QImage holds whatever was in memory, so it is filled before anything is drawn over
        // it.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            QLinearGradient ramp(0, 0, size.width(), size.height());
            ramp.setColorAt(0, QColor(20, 90, 200, 255));
            // The fading alpha gives many half-clear pixels, where the multiplied format has to be
            // turned back into plain colours, as PNG stores them.
            ramp.setColorAt(1, QColor(250, 120, 10, 40));
            painter.fillRect(image.rect(), ramp);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Members 12,345"));
        }
        QByteArray qtPng;
        QBuffer buffer(&qtPng);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "png").write(image));
        // Both files go through the same Qt reader and only the pixels are compared. The bytes may
        // differ, since two writers can compress one picture differently.
        const QImage ours = QImage::fromData(PngWriter::encode(image), "PNG");
        const QImage qts = QImage::fromData(qtPng, "PNG");
        QCOMPARE(ours.size(), size);
        // The opaque picture must come back without an alpha channel, not with one that is full
        // everywhere.
        QCOMPARE(ours.hasAlphaChannel(), image.hasAlphaChannel());
        QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32), qts.convertToFormat(QImage::Format_ARGB32));
    }

    void sixDesignsOnly()
    {
        QCOMPARE(ReceiptTemplates::colors(4).primary, QColor(0x9B, 0x59, 0xB6));
        // Numbers below and above the range share one fallback, so 0 and 9 give the same colour;
        // saveFieldsAsTypedAndOrdered expects design 1 to be stored for that 9.
        QCOMPARE(ReceiptTemplates::colors(0).primary, QColor(0x34, 0x98, 0xDB));
        QCOMPARE(ReceiptTemplates::colors(9).primary, QColor(0x34, 0x98, 0xDB));
        QCOMPARE(ReceiptTemplates::colors(1).title, QColor(0x2C, 0x3E, 0x50));
    }
};

TESSA_TEST_MAIN(TestReceiptDocument)
#include "test_receipt_document.moc"

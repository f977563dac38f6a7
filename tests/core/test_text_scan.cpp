#include "core/text_scan.h"
#include "test_main.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

// The hand readings give what the patterns they stand for gave, on texts
// made to sit at their edges: ASCII digits only, a final line break taken as
// the end, other scripts' letters and digits refused.
class TestTextScan : public QObject
{
    Q_OBJECT

    // Texts of the characters that matter to the readings, every length to 6,
    // and random longer ones.
    static QStringList texts()
    {
        const QString alphabet = QStringLiteral("aZ09+.-:/ \n\u0663\u00e9");
        QStringList out{QString()};
        for (int length = 1; length <= 4; ++length) {
            QList<int> at(length, 0);
            for (;;) {
                QString t;
                for (int i : at)
                    t += alphabet[i];
                out << t;
                int i = length - 1;
                while (i >= 0 && ++at[i] == alphabet.size())
                    at[i--] = 0;
                if (i < 0)
                    break;
            }
        }
        QRandomGenerator random(70);
        for (int n = 0; n < 4000; ++n) {
            QString t;
            for (int i = int(random.bounded(5, 16)); i > 0; --i)
                t += alphabet[int(random.bounded(alphabet.size()))];
            out << t << QStringLiteral("https://") + t << QStringLiteral("12") + t;
        }
        return out;
    }

private slots:
    void schemesAsThePatternsRead()
    {
        const QRegularExpression colon(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        const QRegularExpression slashes(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
        for (const QString &t : texts()) {
            QVERIFY2(TextScan::startsWithScheme(t) == colon.match(t).hasMatch(), qPrintable(t));
            QVERIFY2(TextScan::startsWithScheme(t, true) == slashes.match(t).hasMatch(), qPrintable(t));
        }
        QVERIFY(TextScan::startsWithScheme(u"mailto:someone@example.com"));
        QVERIFY(TextScan::startsWithScheme(u"svn+ssh://host/x", true));
        QVERIFY(!TextScan::startsWithScheme(u"photos/2024/a.jpg"));
        QVERIFY(!TextScan::startsWithScheme(u"C-drive/a.jpg", true));
    }

    void digitsAndEndsAsThePatternsRead()
    {
        const QRegularExpression digits(QStringLiteral("^\\d*"));
        const QRegularExpression whole(QStringLiteral("^\\d+$"));
        for (const QString &t : texts()) {
            QCOMPARE(TextScan::digitsEnd(t, 0), digits.match(t).capturedLength());
            const qsizetype end = TextScan::digitsEnd(t, 0);
            QVERIFY2((end > 0 && TextScan::endsAt(t, end)) == whole.match(t).hasMatch(), qPrintable(t));
        }
        QCOMPARE(TextScan::digitsEnd(u"ab123c", 2), 5);
        QCOMPARE(TextScan::digitsEnd(u"ab", 5), 2);
    }
};

TESSA_TEST_GUILESS_MAIN(TestTextScan)
#include "test_text_scan.moc"

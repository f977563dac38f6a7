// What the program sets for the whole process before Qt starts: here, that
// expressions are matched without machine code of their own.
#include "native_layer.h"
#include "process_maps.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Anonymous mappings that may run code: where a compiled expression lives.
QStringList executableAnonymousMappings()
{
    QStringList found;
    for (const QByteArray &line : processMappings()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // address, permissions, offset, device, inode [, path]
        if (fields.size() == 5 && fields.at(1).contains('x'))
            found << QString::fromLatin1(line);
    }
    return found;
}

} // namespace

class TestProcessSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
        // As the program's main does, before anything matches an expression.
        KeepExpressionsInterpreted();
    }

    void expressionsMatchWithoutCodeOfTheirOwn()
    {
        const QStringList before = executableAnonymousMappings();
        // Patterns of the kind the forms check, each matched often enough
        // that Qt would have compiled it.
        const QRegularExpression amount(QStringLiteral("^-?(\\d{1,3}(,\\d{2,3})*|\\d+)(\\.\\d{1,2})?$"));
        const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        for (int i = 0; i < 50; ++i) {
            QVERIFY(amount.match(QStringLiteral("1,23,456.50")).hasMatch());
            QVERIFY(!amount.match(QStringLiteral("12.345")).hasMatch());
            QVERIFY(scheme.match(QStringLiteral("https://example.org")).hasMatch());
            QVERIFY(!scheme.match(QStringLiteral("9lives:")).hasMatch());
        }
        QCOMPARE(executableAnonymousMappings(), before);
    }
};

TESSA_TEST_MAIN(TestProcessSettings)
#include "test_process_settings.moc"

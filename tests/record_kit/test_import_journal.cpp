// The import's journal on its own: notes that outlive the program, a row
// counted once per note, sends without an answer told apart, old notes
// forgotten, a line cut short by a crash passed over, and the file kept
// small without losing a count.
#include "services/import_journal.h"

#include "core/clock.h"
#include "test_env.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using Known = ImportJournal::Known;

namespace {

const QByteArray a = ImportJournal::keyOf({"Asha", "Pune"});
const QByteArray b = ImportJournal::keyOf({"Ravi", "Pune"});
const QByteArray c = ImportJournal::keyOf({"Meera", "Kochi"});

QString journalFile()
{
    const QStringList files = QDir(ImportJournal::folder()).entryList({QStringLiteral("*.log")}, QDir::Files);
    return files.size() == 1 ? ImportJournal::folder() + QLatin1Char('/') + files.first() : QString();
}

} // namespace

class TestImportJournal : public QObject
{
    Q_OBJECT
private slots:
    void notesOutliveTheJournal()
    {
        TestEnv env;
        {
            ImportJournal first(QStringLiteral("host|7|member|/add"));
            first.sending({a, b, c});
            first.stored(a);
            first.notStored(b);
        } // the program ends with c unanswered
        ImportJournal again(QStringLiteral("host|7|member|/add"));
        QCOMPARE(again.lookup({a, b, c, ImportJournal::keyOf({"Other"})}), (QList<Known>{Known::Stored, Known::No, Known::Sent, Known::No}));
        // Another account, service or kind of record keeps notes of its own.
        QCOMPARE(ImportJournal(QStringLiteral("host|8|member|/add")).lookup({a, c}), (QList<Known>{Known::No, Known::No}));
        // Values told apart, not run together.
        QVERIFY(ImportJournal::keyOf({"ab", "c"}) != ImportJournal::keyOf({"a", "bc"}));
    }

    // Two rows of the same values are two rows: each matched to a note of its own.
    void repeatedRowsCountedApart()
    {
        TestEnv env;
        ImportJournal journal(QStringLiteral("scope"));
        journal.sending({a, a});
        journal.stored(a);
        QCOMPARE(journal.lookup({a, a, a}), (QList<Known>{Known::Stored, Known::Sent, Known::No}));
        // A refusal answers only a send: one never sent leaves the notes.
        journal.notStored(b);
        journal.stored(a);
        journal.notStored(a);
        QCOMPARE(journal.lookup({a, a, a}), (QList<Known>{Known::Stored, Known::Stored, Known::No}));
    }

    void oldNotesForgotten()
    {
        TestEnv env;
        ImportJournal journal(QStringLiteral("scope"));
        journal.sending({a});
        journal.stored(a);
        Clock::setFixed(Clock::nowMs() + ImportJournal::kKeptMs - 1000);
        QCOMPARE(journal.lookup({a}), QList<Known>{Known::Stored});
        Clock::setFixed(Clock::nowMs() + 2000);
        QCOMPARE(journal.lookup({a}), QList<Known>{Known::No});
    }

    // A crash in the middle of a write leaves at most a cut last line.
    void cutLineIgnored()
    {
        TestEnv env;
        ImportJournal journal(QStringLiteral("scope"));
        journal.sending({a, b});
        QFile file(journalFile());
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray::number(Clock::nowMs()) + " S " + a.left(20));
        file.close();
        QCOMPARE(journal.lookup({a, b}), (QList<Known>{Known::Sent, Known::Sent}));
        journal.stored(b); // written after the cut line, on a line of its own
        QCOMPARE(ImportJournal(QStringLiteral("scope")).lookup({a, b}), (QList<Known>{Known::Sent, Known::Stored}));
    }

    // Sends answered by refusals are dropped from the file once they are
    // most of it; what is stored or unanswered keeps its count.
    void keptSmall()
    {
        TestEnv env;
        ImportJournal journal(QStringLiteral("scope"));
        journal.sending({a, c});
        journal.stored(a);
        for (int i = 0; i < 1000; ++i) {
            journal.sending({b});
            journal.notStored(b);
        }
        const qint64 before = QFileInfo(journalFile()).size();
        QCOMPARE(journal.lookup({a, b, c}), (QList<Known>{Known::Stored, Known::No, Known::Sent}));
        QVERIFY2(QFileInfo(journalFile()).size() * 100 < before, qPrintable(QString::number(QFileInfo(journalFile()).size())));
        QCOMPARE(ImportJournal(QStringLiteral("scope")).lookup({a, b, c}), (QList<Known>{Known::Stored, Known::No, Known::Sent}));
    }
};

TESSA_TEST_GUILESS_MAIN(TestImportJournal)
#include "test_import_journal.moc"

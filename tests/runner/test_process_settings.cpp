// What the program sets for the whole process before Qt starts: that
// expressions are matched without machine code of their own, and that
// threads allocate from the one heap.
#include "native_layer.h"
#include "process_maps.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QTest>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#if defined(Q_OS_LINUX)
#include <malloc.h>
#endif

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

#if defined(Q_OS_LINUX)
// The heaps glibc has made so far, as it reports them.
int heapCount()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    fclose(out);
    const int count = QByteArray(text, qsizetype(size)).count("<heap nr=");
    free(text);
    return count;
}
#endif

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
        // As the program's main does, before anything matches an expression
        // and before the threads below start.
        ShareOneHeapAmongThreads();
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

    // Threads allocating at the same time, each holding what it took until
    // all have, would each be given a heap of their own.
    void threadsAllocateFromTheOneHeap()
    {
#if defined(Q_OS_LINUX)
        const int before = heapCount();
        QVERIFY(before >= 1);
        constexpr int kThreads = 6;
        std::mutex mutex;
        std::condition_variable allHold;
        int holding = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                std::vector<void *> blocks;
                for (int i = 0; i < 200; ++i)
                    blocks.push_back(malloc(64 + i));
                std::unique_lock lock(mutex);
                ++holding;
                allHold.notify_all();
                allHold.wait(lock, [&] { return holding == kThreads; });
                lock.unlock();
                for (void *block : blocks)
                    free(block);
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(heapCount(), before);
#endif
    }
};

TESSA_TEST_MAIN(TestProcessSettings)
#include "test_process_settings.moc"

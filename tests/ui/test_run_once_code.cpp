// The features' registration functions run once, at load, and sit with the
// libraries' other run-once code, not spread through each feature's code: the
// kernel maps the pages around every page run, so registrations spread there
// made a part of every feature resident before any of its screens opened.
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/screen_catalogue.h"
#include "ui/theme_looks.h"
#include "library_sections.h"
#include "test_main.h"

#include <QTest>

#include <dlfcn.h>

namespace {

// The section a function's code is in ("" where it cannot be told).
QByteArray sectionOf(void (*function)())
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(function), &info) || !info.dli_fname)
        return {};
    const quint64 linked = quint64(reinterpret_cast<quintptr>(function)) - quint64(reinterpret_cast<quintptr>(info.dli_fbase));
    for (const LibrarySection &s : librarySections(QString::fromLocal8Bit(info.dli_fname)))
        if (linked >= s.start && linked < s.end)
            return s.name;
    return {};
}

} // namespace

class TestRunOnceCode : public QObject
{
    Q_OBJECT
private slots:
    void registrationsSitWithTheRunOnceCode_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("screens") << 0;
        QTest::newRow("looks") << 1;
        QTest::newRow("bin tabs") << 2;
    }
    void registrationsSitWithTheRunOnceCode()
    {
#ifndef __OPTIMIZE__
        QSKIP("Code is laid out by use in optimised builds only");
#endif
        QFETCH(int, table);
        const QList<void (*)()> functions = table == 1   ? ThemeLooks::registrationFunctions()
                                            : table == 2 ? DeletedBins::registrationFunctions()
                                                         : ScreenCatalogue::registrationFunctions();
        QVERIFY(!functions.isEmpty());
        for (void (*function)() : functions) {
            const QByteArray section = sectionOf(function);
            QVERIFY2(section == ".text.unlikely" || section == ".text.startup",
                     qPrintable(QStringLiteral("a registration function in \"%1\"").arg(QString::fromLatin1(section))));
        }
    }
};

TESSA_TEST_MAIN(TestRunOnceCode)
#include "test_run_once_code.moc"

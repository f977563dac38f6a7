// How long the stand-in takes to answer each listing call it serves (every
// kind, every business that keeps it: the table of handlers/served_kinds.h)
// with the demo's database filled to `count` records of each kind
// (scale_fill.h): the first call (which may make records, as the fee
// reminders do) and the one after, on loopback, with the answer's size.
// The goal: every list within 1 s at 100,000. Fails when a call was not
// answered with its records. With --dashboard, the calls the gym's
// dashboard makes after its sign-in instead, one after the other, and
// their sum; then all at once, as the program sends them (the calls that
// only read are answered side by side). Processor time is the stand-in's
// threads' (its own and its readers').
// With --database, that file is used and kept (made by the demo's start when
// missing, filled only where it has fewer), so a second run starts at once.
// With --answers DIR, each listing's answer is written there (one file a
// call and business), to compare two builds' answers over the same file;
// with --dashboard, each of the dashboard's calls' first answers.
//   bench_standin_lists [count] [--kinds a,b,...] [--dashboard [library]] [--database FILE] [--answers DIR]
//   (default 100000)
#include "backend.h"
#include "bench_goal.h"
#include "handlers/served_kinds.h"
#include "scale_fill.h"
#include "store/business_categories.h"
#include "store/record_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace tessa::backend;

namespace {

// Processor time the stand-in's threads have used, in milliseconds: its
// own thread and its readers (every thread named "stand-in ...").
double standInCpuMs()
{
    double ms = 0;
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("stand-in") || !stat.open(QIODevice::ReadOnly))
            continue;
        // The first field of schedstat is the time spent running: 2500000 there adds 2.5 ms. An
        // empty read gives an empty field, which counts as 0.
        ms += stat.readAll().split(' ').value(0).toDouble() / 1e6; // nanoseconds on a processor
    }
    return ms;
}

// The outcome of one call. `status` stays 0 when no HTTP answer came at all, since the reply then
// has no status attribute to convert.
struct Timed {
    int status = 0;
    qint64 bytes = 0;
    double ms = 0;
    QByteArray body;
};

// Sends one request and waits for its answer in a local event loop, so calls made through here
// never overlap. `json` is used for Sent::Json alone; the query and form variants both take their
// fields from `form`, so a caller has to fill whichever one the listing needs.
Timed call(QNetworkAccessManager &net, const QUrl &base, const ServedKinds::Listing &listing, const QJsonObject &json,
           const QUrlQuery &form, const QString &token)
{
    QString path = listing.path;
    // Without its leading slash the path is resolved relative to the base address; with it, it
    // would replace any path the base has.
    QUrl url = base.resolved(QUrl(path.mid(1)));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    // Zero turns the transfer timeout off, so a list that takes very long is still timed to its
    // end and not aborted.
    request.setTransferTimeout(0);
    QElapsedTimer t;
    // Started before the body is built, so turning the fields into JSON or form text counts
    // towards the time as well.
    t.start();
    QNetworkReply *reply = nullptr;
    if (listing.sent == ServedKinds::Sent::Query) {
        // Starts from the query the listing's path may already carry, so the fields are added to
        // it and do not replace it.
        QUrlQuery q(url);
        for (const auto &item : form.queryItems(QUrl::FullyDecoded))
            q.addQueryItem(item.first, item.second);
        url.setQuery(q);
        // The request holds its own copy of the address, taken before the query was added, so it
        // has to be given the new one.
        request.setUrl(url);
        reply = net.get(request);
    } else if (listing.sent == ServedKinds::Sent::Json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        reply = net.post(request, QJsonDocument(json).toJson(QJsonDocument::Compact));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = net.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    }
    // The reply signals from the event loop, which runs again only in exec(), so connecting after
    // the request was sent cannot miss the end.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Timed out;
    // Taken once the answer has arrived whole, before its body is copied out or parsed.
    out.ms = t.nsecsElapsed() / 1e6;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.bytes = out.body.size();
    reply->deleteLater();
    return out;
}

// Follows a dotted path into the answer: "a.b" reads member "a", then "b" inside it. A missing
// step, or one that is not an object, ends as Undefined without an error, and the caller tells an
// answer lacking its list by that.
QJsonValue servedAt(const QJsonObject &answer, const QString &path)
{
    QJsonValue v = answer;
    for (const QString &part : path.split('.'))
        v = v.toObject().value(part);
    return v;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The count is positional: it is read only when the first argument is not an option, so
    // "--dashboard" alone keeps 100000.
    const qint64 count = args.size() > 1 && !args.at(1).startsWith("--") ? args.at(1).toLongLong() : 100000;
    // indexOf gives -1 for a missing option, and index 0 is the program's own name, hence the test
    // for greater than 0 here and for the options below. An option given last, with no value after
    // it, counts as not given.
    const qsizetype kindsAt = args.indexOf(QStringLiteral("--kinds"));
    const QStringList onlyKinds = kindsAt > 0 && kindsAt + 1 < args.size() ? args.at(kindsAt + 1).split(',') : QStringList();

    const qsizetype databaseAt = args.indexOf(QStringLiteral("--database"));
    const qsizetype answersAt = args.indexOf(QStringLiteral("--answers"));
    const QString answersDir = answersAt > 0 && answersAt + 1 < args.size() ? args.at(answersAt + 1) : QString();
    QTemporaryDir dir;
    BackendConfig config;
    config.port = 0;
    config.demo = true;
    config.databasePath = databaseAt > 0 && databaseAt + 1 < args.size() ? args.at(databaseAt + 1) : dir.filePath(QStringLiteral("demo.sqlite"));
    // Outbox and uploads go to the temporary directory even when --database names a file to keep,
    // and are removed with it when `dir` is destroyed.
    config.outboxDir = dir.filePath(QStringLiteral("outbox"));
    config.uploadsDir = dir.filePath(QStringLiteral("uploads"));
    config.fastPasswordHashing = true;
    config.print = [](const QString &) {};
    const qint64 noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
    config.nowMs = [noon] { return noon; };

    QThread thread;
    // Set before start(), because Qt names the system thread from the object name as it starts;
    // standInCpuMs() finds the thread by that name.
    thread.setObjectName(QStringLiteral("stand-in"));
    QObject onThread;
    onThread.moveToThread(&thread);
    thread.start();
    std::unique_ptr<Backend> backend;
    QUrl base;
    const auto onBackend = [&onThread](const std::function<void()> &f) {
        QMetaObject::invokeMethod(&onThread, f, Qt::BlockingQueuedConnection);
    };
    onBackend([&] {
        backend = std::make_unique<Backend>(config);
        QString error;
        if (backend->start(&error))
            base = backend->baseUrl();
        else
            std::fprintf(stderr, "the stand-in did not start: %s\n", qPrintable(error));
    });
    if (base.isEmpty())
        return 1;
    // Filling follows the start because the start makes the demo's database when it is missing.
    // The clock covers the filling alone.
    QElapsedTimer fillTime;
    fillTime.start();
    if (!ScaleFill::fill(config.databasePath, count, onlyKinds, {}, [](const QString &) {}))
        return 1;
    std::printf("bench_standin_lists: every listing at %lld records a kind (filled in %.1f s)\n", count,
                fillTime.elapsed() / 1000.0);

    QNetworkAccessManager net;
    if (args.contains(QStringLiteral("--dashboard"))) {
        // The gym dashboard's calls after its sign-in (the account, the month's
        // figures, the special offer, every card), as the program makes them.
        const qsizetype at = args.indexOf(QStringLiteral("--dashboard"));
        const bool library = at + 1 < args.size() && args.at(at + 1) == QLatin1String("library");
        std::optional<Account> account;
        QString token;
        onBackend([&] {
            account = backend->accountByEmail(library ? QStringLiteral("library@demo.tessarivolund.test")
                                                      : QStringLiteral("gym@demo.tessarivolund.test"));
            if (account)
                token = backend->issueToken(account->id, 3600);
        });
        if (!account)
            return 1;
        const QString id = QString::number(account->id);
        const QDate today = QDateTime::fromMSecsSinceEpoch(noon).date();
        // Path and fields of each call; user_id is added to every one when it is sent. In March
        // 2025 the month's figures are asked with month=03 and year=2025.
        const QList<QPair<QString, QList<QPair<QString, QString>>>> gymCalls{
            {"/institute/get_user_data1", {}},
            {"/institute/gym_profitloss_api1", {{"month", today.toString("MM")}, {"year", today.toString("yyyy")}}},
            {"/institute/get_gym_fee_reminders1", {}},
            {"/institute/sales_mobile_api1", {{"user_email", account->email}, {"action", "get_monthly_sales_total"}}},
            {"/institute/get_inventory_summary_api1", {{"user_email", account->email}}},
            {"/institute/showgymmembers_api1", {{"search", ""}}},
            {"/institute/gymself_mobile1", {{"user_email", account->email}}},
            {"/institute/check_existing_qr", {}},
            {"/institute/get_employees_count", {}},
            {"/institute/get_today_employee_attendance_count", {{"user_email", account->email}}},
            {"/institute/get_gym_notes_count1", {}},
            {"/institute/get_tickets_count", {{"time", "month"}}},
        };
        const QList<QPair<QString, QList<QPair<QString, QString>>>> libraryCalls{
            {"/institute/get_user_data1", {}},
            {"/institute/library_profit_loss_api1", {{"month", today.toString("MM")}, {"year", today.toString("yyyy")}}},
            {"/institute/library_dashboard_sales_card1", {}},
            {"/institute/library_dashboard_invoice_card1", {}},
            {"/institute/library_fees_reminder_mobile1", {}},
            {"/library/get_library_members_count_api1", {{"user_email", account->email}}},
            {"/institute/get_return_book_mobile1", {}},
            {"/institute/get_today_employee_attendance_count", {{"user_email", account->email}}},
            {"/institute/get_preregistered_members1", {{"user_email", account->email}}},
            {"/institute/library_dashboard_salary_card1", {}},
            {"/library/get_returned_books_count_mobile1", {{"month", today.toString("MM")}, {"year", today.toString("yyyy")}}},
            {"/institute/get_books_inventory_mobile1", {}},
            {"/institute/get_employees_count", {}},
        };
        const auto &calls = library ? libraryCalls : gymCalls;
        double total = 0;
        for (const auto &[path, fields] : calls) {
            ServedKinds::Listing listing;
            listing.path = path;
            QUrlQuery form;
            form.addQueryItem("user_id", id);
            for (const auto &[name, value] : fields)
                form.addQueryItem(name, value);
            const auto standInCpu = [] { return standInCpuMs(); };
            const double before = standInCpu();
            const Timed once = call(net, base, listing, {}, form, token);
            const double cpu = standInCpu() - before;
            total += once.ms;
            if (!answersDir.isEmpty()) {
                QString name = (library ? QStringLiteral("library") : QStringLiteral("gym")) + path;
                // Slashes become underscores, so the answers land side by side in one directory:
                // "gym" and "/institute/get_tickets_count" give
                // gym_institute_get_tickets_count.json.
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
                QDir().mkpath(answersDir);
                QFile answer(QDir(answersDir).filePath(name + QStringLiteral(".json")));
                if (answer.open(QIODevice::WriteOnly))
                    answer.write(once.body);
            }
            std::printf("%-46s %8.1f ms (stand-in processor %7.1f ms), %6.1f MB, status %d\n", qPrintable(path), once.ms, cpu,
                        once.bytes / 1e6, once.status);
            // Output sent to a pipe or file is buffered in blocks; flushing shows each line while
            // a long run goes on.
            std::fflush(stdout);
        }
        std::printf("the dashboard's calls, one after the other: %.1f ms\n", total);
        // All at once, as the program sends them (as many side by side as its network layer opens).
        QElapsedTimer together;
        together.start();
        // Set to the full number of calls before the first is sent: 12 for the gym, 13 for the
        // library. The handlers run on this thread, inside loop.exec(), so the counter needs no
        // lock.
        int left = int(calls.size());
        QEventLoop loop;
        bool allAnswered = true;
        for (const auto &[path, fields] : calls) {
            QUrlQuery form;
            form.addQueryItem("user_id", id);
            for (const auto &[name, value] : fields)
                form.addQueryItem(name, value);
            QNetworkRequest request(base.resolved(QUrl(path.mid(1))));
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            request.setTransferTimeout(0);
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply *reply = net.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
            // `reply` and `path` are captured by value because they change with every round of the
            // loop; the rest outlives it. The times run from the common start, so a call that
            // waited for a free connection shows that wait too.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, path] {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                std::printf("  at once: %-46s done at %8.1f ms, status %d\n", qPrintable(path), together.nsecsElapsed() / 1e6, status);
                allAnswered = allAnswered && status == 200;
                reply->deleteLater();
                // A failed call finishes as well and is counted down, so one failure does not
                // leave the loop waiting.
                if (--left == 0)
                    loop.quit();
            });
        }
        loop.exec();
        std::printf("the dashboard's calls, all at once: %.1f ms%s\n", together.nsecsElapsed() / 1e6,
                    allAnswered ? "" : " (some failed)");
        // Before quit(): once the thread's event loop has ended, nothing would run the blocking
        // call and it would not return.
        onBackend([&] { backend.reset(); });
        thread.quit();
        thread.wait();
        return 0;
    }
    bool failed = false;
    double worst = 0;
    QString worstCall;
    int measured = 0;
    for (const ServedKinds::Kind &kind : ServedKinds::all()) {
        if (!onlyKinds.isEmpty() && !onlyKinds.contains(kind.kind))
            continue;
        for (const ServedKinds::Listing &listing : kind.listings) {
            for (const Business business : listing.businesses) {
                const QString email = QString(BusinessCategories::of(business)) + "@demo.tessarivolund.test";
                std::optional<Account> account;
                QString token;
                QHash<QString, QString> first;
                onBackend([&] {
                    account = backend->accountByEmail(email);
                    if (!account)
                        return;
                    token = backend->issueToken(account->id, 3600);
                    for (auto it = listing.fields.constBegin(); it != listing.fields.constEnd(); ++it)
                        if (it.value().toString().startsWith("%first:")) {
                            const QString of = it.value().toString().mid(7);
                            const QList<Record> records = backend->records().list(account->id, of);
                            first.insert(of, records.isEmpty() ? QString() : QString::number(records.first().id));
                        }
                });
                // A business without a demo account is passed over, counted neither as measured
                // nor as failed.
                if (!account)
                    continue;
                const QDate today = QDateTime::fromMSecsSinceEpoch(noon).date();
                QJsonObject json = ServedKinds::fieldsOn(listing, today, [&first](const QString &of) { return first.value(of); });
                QUrlQuery form;
                form.addQueryItem("user_id", QString::number(account->id));
                form.addQueryItem("user_email", account->email);
                for (const auto &[name, text] : ServedKinds::fieldTexts(json))
                    form.addQueryItem(name, text);
                // Added after the form's fields were taken from `json`, or the form would carry
                // both twice. Here the id is a number, in the form it is text.
                json.insert("user_id", account->id);
                json.insert("user_email", account->email);
                // The stand-in's own processor time for the second call too:
                // on a loaded machine it moves less than the time to answer.
                const auto standInCpu = [] { return standInCpuMs(); };
                const Timed once = call(net, base, listing, json, form, token);
                // Read after the first call has returned, so records made by that call do not
                // weigh on this figure.
                const double before = standInCpu();
                const Timed again = call(net, base, listing, json, form, token);
                const double cpu = standInCpu() - before;
                if (!answersDir.isEmpty()) {
                    QString name = kind.kind + "_" + BusinessCategories::of(business).data() + listing.path;
                    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
                    QDir().mkpath(answersDir);
                    QFile answer(QDir(answersDir).filePath(name + QStringLiteral(".json")));
                    if (answer.open(QIODevice::WriteOnly))
                        answer.write(again.body);
                }
                const QJsonValue listed = servedAt(QJsonDocument::fromJson(again.body).object(), listing.answerKey);
                // An array counts its elements, any other value counts as 1, and a missing one
                // gives -1. An empty array is 0 and still passes as answered; a body that is not
                // JSON parses to an empty object and so ends at -1.
                const qsizetype records = listed.isArray() ? listed.toArray().size() : listed.isUndefined() ? -1 : 1;
                std::printf("%-26s %-9s %-52s first %8.1f ms, again %8.1f ms (stand-in processor %7.1f ms), %6.1f MB, %lld records, "
                            "status %d\n",
                            qPrintable(kind.kind), BusinessCategories::of(business).data(), qPrintable(listing.path), once.ms,
                            again.ms, cpu, again.bytes / 1e6, qlonglong(records), again.status);
                std::fflush(stdout);
                // A status of 200 is not enough: the answer must also hold something at the
                // listing's key. A failed listing is left out of the slowest time, and the run
                // goes on to the next.
                if (again.status != 200 || records < 0) {
                    failed = true;
                    continue;
                }
                ++measured;
                // The slower of the two calls counts: 420 ms first and 310 ms again enter as 420.
                if (std::max(once.ms, again.ms) > worst) {
                    worst = std::max(once.ms, again.ms);
                    worstCall = kind.kind + " " + BusinessCategories::of(business).data();
                }
            }
        }
    }
    onBackend([&] { backend.reset(); });
    thread.quit();
    thread.wait();
    // With nothing measured, for instance when --kinds matches no kind, `worst` is still 0 and
    // would pass for a very fast result.
    if (measured == 0) {
        std::fprintf(stderr, "no listing was answered\n");
        return 1;
    }
    std::printf("slowest: %s, %.1f ms\n", qPrintable(worstCall), worst);
    BenchGoal::report("standin-lists", "the stand-in's slowest listing at 100,000 records a kind, in ms", worst, " ms", 1000, 0);
    // The exit code tells whether listings were answered; a slow one does not change `failed`.
    return failed ? 1 : 0;
}

// The dashboards and list screens of every kind over a slow link: the real
// program (its module in its own window, in a process of its own) talks to
// the demo stand-in through a proxy of this benchmark on loopback that holds
// every byte 150 ms each way (300 ms a round trip) and a new connection's
// first bytes one round trip more (its handshake). From the press of Login it
// prints when the month overview, every card and the special offer's popup
// came, when every figure in view was on screen as the screen shows it (in
// a full-HD window: the month overview and the first row of cards), and the
// rounds: bursts of requests, a new one after a quiet 150 ms.
// Then, the dashboard settled, it opens a sample of the kind's list screens
// as a person does (the search palette, or the drawer) and prints for each
// the rounds and the time from its opening to its first records on screen;
// a directory with pictures is opened once more after the program let go of
// what it showed: the pictures it fetched again, and when its records looked
// as they did once its first open settled, as the screen shows them.
//
//   bench_slow_link [runs] [kind...]   (gym, hotel, institute, library; all by default)
// Fails when a run measured nothing (no dashboard, figures not on screen
// before a popup covered them, a list screen that showed no records: what
// its page held is printed). SLOW_LINK_TRACE=1 prints every request line and
// connection the proxy carried, with its time; SLOW_LINK_FIGURES=1 what each
// look at the figures saw.
#include "background_work.h"
#include "bench_goal.h"
#include "bench_process.h"
#include "bench_screen.h"
#include "bench_screens.h"
#include "bench_walk.h"
#include "engine_window.h"
#include "first_frame_report.h"
#include "native_layer.h"
#include "core/app_services.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/dashboard/metric_card.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h"
#include "ui/cards/list_cards.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/shell/dashboard_shell.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/search_palette_widgets.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using BenchWalk::runUntil;
using BenchWalk::visible;
using BenchScreens::describe;
using BenchScreens::idle;
using BenchScreens::recordsOn;

const QString kCaptcha = QStringLiteral("ABC234");
constexpr int kOneWayMs = 150;

// ---- the program's side ----

// A sample of each kind's list screens, by the title a person picks: in the
// search palette, or (`drawer`) in the drawer. A screen whose records are
// widgets rather than rows of a view names its record's widget.
struct ListScreen
{
    const char *kind;
    const char *title;
    bool drawer = false;
    const char *record = nullptr;
    // Rounds its calls need: one whose fields come from another's answer
    // cannot go out before that answer is in.
    int needs = 1;
    // Opened a second time once the program has let go of what the first
    // showed: its pictures come without being fetched again.
    bool again = false;
};
const ListScreen kListScreens[] = {
    {"gym", "Show Members", false, nullptr, 1, true}, {"gym", "Expenses"}, {"gym", "Sales Details"}, {"gym", "View Notes"},
    {"gym", "Inventory View"}, {"gym", "Fees Record"}, {"gym", "Member Fees List"}, {"gym", "Member Fees Reminder"},
    {"gym", "Employee Details"}, {"gym", "Employee Attendance Report"},
    {"hotel", "Guest Data", false, "guestRecord"}, {"hotel", "Expenses"}, {"hotel", "Sales Records"}, {"hotel", "Notes"},
    {"hotel", "Inventory"}, {"hotel", "Bills & Receipts"}, {"hotel", "Advance Booking Result And Create Full Entry", false, "bookingCard"},
    {"hotel", "View Staff Attendance", false, nullptr, 2}, // the attendance asks for the staff list's ids
     {"hotel", "Create Bills And Mark Exit Entry", false, "guestCard"}, {"hotel", "Room Data"},
    {"institute", "Students", false, nullptr, 1, true}, {"institute", "Expenses"}, {"institute", "Notes"}, {"institute", "View Inventory"},
    {"institute", "Receipts"}, {"institute", "Deleted Data", true, "binCard"}, {"institute", "Fees Reminders"},
    {"institute", "Student Test Record"}, {"institute", "View Salary"}, {"institute", "Complete Student Data"},
    {"institute", "Employees"}, {"institute", "Visitors"}, {"institute", "View Invoices"}, {"institute", "View Schedule", false, "slotCard"},
    {"library", "Library Member Data"}, {"library", "Expenses"}, {"library", "Notes"},
    {"library", "Library Inventory Data"}, {"library", "Fees Record"}, {"library", "Deleted Data", true, "binCard"},
    {"library", "Return Data"}, {"library", "Book Inventory Data"}, {"library", "Employee Attendance Report"},
    {"library", "Fees List"}, {"library", "View Fees Reminder Details"}, {"library", "Employee Details"},
};

// Picks the screen as a person does; false when its entry was not found.
bool pick(QWidget *window, const ListScreen &screen)
{
    const QString title = QString::fromLatin1(screen.title);
    if (screen.drawer) {
        DashboardShell *shell = nullptr;
        for (auto *each : window->findChildren<DashboardShell *>())
            if (each->isVisible())
                shell = each;
        if (!shell)
            return false;
        shell->openDrawer();
        QAbstractButton *row = nullptr;
        if (!runUntil(
                [&] {
                    for (auto *b : window->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
                        if (b->isVisible() && b->property("title").toString() == title)
                            return (row = b) != nullptr;
                    return false;
                },
                5000))
            return false;
        idle(400); // the drawer slides in before a person's tap
        row->click();
        return true;
    }
    return BenchScreens::pickFromSearch(window, title);
}

// The dashboard's figures as the screen shows them: each stat card of the
// month overview and each metric card's value line that is in view, read
// back from the screen at every look until a popup first covers the page.
// A figure is on screen once at least half the pixels that are its ink when
// settled (darker than half way from its background to its text) are that
// dark: a fade over it has gone more than half way, a count-up has begun;
// it counts from the look after which it stays so.
class FiguresOnScreen
{
public:
    void look(QWidget *window, DashboardScreen *dashboard, qint64 at)
    {
        if (m_covered >= 0)
            return;
        for (ModalOverlay *overlay : window->findChildren<ModalOverlay *>())
            if (overlay->isVisible()) {
                m_covered = at;
                return;
            }
        for (const auto &[name, where] : places(dashboard)) {
            std::vector<Look> &looks = m_looks[name];
            Look look{at, where.value_or(QRect()), where ? BenchScreen::greyOf(window, *where) : std::nullopt};
            // A frame like the last one is kept once.
            if (!looks.empty() && looks.back().where == look.where && looks.back().grey == look.grey)
                continue;
            looks.push_back(std::move(look));
        }
    }
    // When a popup first covered the page (-1: not yet).
    qint64 coveredAt() const { return m_covered; }
    // Once the page is settled: when every figure in view was on screen
    // (-1: one was not before a popup covered the page, or none was in
    // view); `each` says for each.
    qint64 settle(QWidget *window, DashboardScreen *dashboard, QString *each)
    {
        qint64 all = -1;
        bool missed = false;
        int judged = 0;
        for (const auto &[name, where] : places(dashboard)) {
            if (!where)
                continue;
            const std::optional<QImage> settled = BenchScreen::greyOf(window, *where);
            if (!settled)
                continue;
            const BenchScreen::Ink ink = BenchScreen::inkOf(BenchScreen::shadesOf(*settled));
            if (ink.pixels == 0)
                continue;
            ++judged;
            qint64 since = -1;
            QString trace;
            for (const Look &l : m_looks[name]) {
                // Drawn elsewhere than it settled (the page still moving): not yet in its place.
                const int dark = l.grey && l.where == *where ? BenchScreen::darkerThan(BenchScreen::shadesOf(*l.grey), ink.threshold) : -1;
                trace += QStringLiteral(" %1:%2").arg(l.at).arg(dark);
                if (2 * dark < ink.pixels)
                    since = -1;
                else if (since < 0)
                    since = l.at;
            }
            if (qEnvironmentVariableIsSet("SLOW_LINK_FIGURES"))
                std::fprintf(stderr, "FIGURE %s at %d,%d %dx%d ink below %d, %d pixels:%s\n", qPrintable(name), where->x(), where->y(),
                             where->width(), where->height(), ink.threshold, ink.pixels, qPrintable(trace));
            *each += QStringLiteral(" %1 %2").arg(name).arg(since);
            missed = missed || since < 0;
            all = std::max(all, since);
        }
        return missed || judged == 0 ? -1 : all;
    }

private:
    struct Look
    {
        qint64 at;
        QRect where;
        std::optional<QImage> grey; // none: not on screen
    };
    static std::vector<std::pair<QString, std::optional<QRect>>> places(DashboardScreen *dashboard)
    {
        std::vector<std::pair<QString, std::optional<QRect>>> all;
        auto *scroll = dashboard->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        for (StatCard *stat : dashboard->findChildren<StatCard *>())
            all.emplace_back(QStringLiteral("stat:") + stat->params().title, BenchScreen::inView(stat, stat->rect(), scroll));
        for (MetricCard *card : dashboard->findChildren<MetricCard *>())
            all.emplace_back(QStringLiteral("card:") + card->params().key,
                             BenchScreen::inView(card, card->valueRect().toAlignedRect(), scroll));
        return all;
    }
    std::map<QString, std::vector<Look>> m_looks;
    qint64 m_covered = -1;
};

// The start-up's popup closed, as a person does.
void closeThePopup(QWidget *window)
{
    QAbstractButton *close = nullptr;
    if (runUntil(
            [&] {
                QWidget *popup = visible(window, QStringLiteral("specialOfferPopup"));
                return popup && (close = visible<QAbstractButton>(popup, QStringLiteral("closeButton")));
            },
            3000))
        close->click();
}

// Where a page shows its records: its visible list's viewport, in the window.
std::optional<QRect> recordsArea(QWidget *page)
{
    for (auto *view : page->findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->model() && view->model()->rowCount() > 0)
            return QRect(view->viewport()->mapTo(page->window(), QPoint(0, 0)), view->viewport()->size());
    return std::nullopt;
}

// Pixels of two pictures of one size that differ by more than a few shades.
qint64 differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * qint64(a.height()) + 1;
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(int(p[x]) - int(q[x])) > 8 ? 1 : 0;
    }
    return n;
}

// A screen opened again: from its opening until its records look as its
// first open's did once settled (its pictures drawn; a caret's blink or a
// spinner aside: at most one pixel in 200 apart), "again <title>|<ms>"
// (-1: not within 5 s), after "open-again <title>".
void openAgain(QWidget *window, Navigator *nav, QWidget *home, const ListScreen &screen, const QImage &settled, const QRect &area)
{
    idle(1500); // the program still at its first page: what the screen showed is let go of
    QElapsedTimer clock;
    QPointer<QWidget> page;
    const QMetaObject::Connection opened = QObject::connect(nav, &Navigator::topChanged, nav, [&](QWidget *top) {
        if (!page && top && !qobject_cast<SearchPaletteScreen *>(top) && top != home) {
            page = top;
            clock.start();
        }
    });
    std::printf("open-again %s\n", screen.title);
    std::fflush(stdout);
    idle(100);
    qint64 ms = -1;
    if (pick(window, screen)) {
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 5000 && ms < 0) {
            if (page) {
                const std::optional<QImage> now = BenchScreen::greyOf(window, area);
                if (now && differing(*now, settled) * 200 <= qint64(settled.width()) * settled.height())
                    ms = clock.elapsed();
            }
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    QObject::disconnect(opened);
    if (qEnvironmentVariableIsSet("SLOW_LINK_FRAMES")) {
        const QString dir = qEnvironmentVariable("SLOW_LINK_FRAMES");
        settled.save(dir + QStringLiteral("/settled.png"));
        if (const std::optional<QImage> now = BenchScreen::greyOf(window, area))
            now->save(dir + QStringLiteral("/again.png"));
    }
    std::printf("again %s|%lld\n", screen.title, ms);
    std::fflush(stdout);
    idle(800);
    while (nav->depth() > 1 && nav->pop())
        idle(50);
    runUntil([&] { return nav->depth() == 1; }, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    idle(300);
}

// Opens the kind's sample of list screens one after the other from the
// settled dashboard, and prints for each "list <title>|<ms>|<what>" once its
// first records are on screen, after "open <title>" (said before it is
// picked, so that the benchmark's side counts the rounds from there).
int walkLists(QWidget *window, const QString &kind)
{
    closeThePopup(window);
    idle(1500); // the dashboard's last calls and pictures
    auto *dashboard = window->findChild<DashboardScreen *>();
    Navigator *nav = Navigator::of(dashboard);
    if (!nav)
        return 1;
    QWidget *home = nav->top();
    int measured = 0;
    for (const ListScreen &screen : kListScreens) {
        if (kind != QLatin1String(screen.kind))
            continue;
        QElapsedTimer clock, sinceSaid;
        qint64 openedAfter = -1;
        QPointer<QWidget> page;
        const QMetaObject::Connection opened = QObject::connect(nav, &Navigator::topChanged, nav, [&](QWidget *top) {
            if (!page && top && !qobject_cast<SearchPaletteScreen *>(top) && top != home) {
                page = top;
                clock.start();
                openedAfter = sinceSaid.elapsed();
            }
        });
        std::printf("open %s\n", screen.title);
        std::fflush(stdout);
        sinceSaid.start();
        idle(100); // the benchmark's side reads it
        if (!pick(window, screen)) {
            std::fprintf(stderr, "%s: not found in the %s\n", screen.title, screen.drawer ? "drawer" : "search");
            QObject::disconnect(opened);
            return 1;
        }
        QString shown;
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 15000 && (!page || (shown = recordsOn(page, screen.record)).isEmpty())) {
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QObject::disconnect(opened);
        if (shown.isEmpty())
            describe(page ? page.data() : nav->top());
        const qint64 ms = page ? clock.elapsed() : -1;
        std::printf("list %s|%lld|%lld|%lld|%s\n", screen.title, shown.isEmpty() ? -1LL : ms, openedAfter,
                    sinceSaid.elapsed(), shown.isEmpty() ? "nothing" : qPrintable(shown));
        std::fflush(stdout);
        if (shown == QLatin1String("rows"))
            ++measured;
        idle(800); // the rest of its first load
        std::optional<QImage> settled;
        std::optional<QRect> area = page ? recordsArea(page) : std::nullopt;
        if (screen.again && area) {
            // Its pictures in and drawn.
            runUntil([] { return ImageStore::instance().runningCount() == 0; }, 10000);
            idle(300);
            settled = BenchScreen::greyOf(window, *area);
        }
        while (nav->depth() > 1 && nav->pop())
            idle(50);
        runUntil([&] { return nav->depth() == 1; }, 5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle(300);
        if (screen.again) {
            if (!settled) {
                std::fprintf(stderr, "%s: no records to look at again\n", screen.title);
                return 1;
            }
            openAgain(window, nav, home, screen, *settled, *area);
        }
    }
    return measured > 0 ? 0 : 1;
}

int walk(const QUrl &backEnd, const QString &password, const QString &kind)
{
    BenchWalk::asTheProgram(backEnd);
    const QString data = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(TESSA_DATA_DIR));
    EngineWindow window{EngineProject(data)};
    // A full-HD window: the month overview and the first row of cards on screen.
    if (!window.Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1920, 1080)))
        return 1;
    QElapsedTimer clock;
    if (const char *failed = BenchWalk::logIn(window, kind + QStringLiteral("@demo.tessarivolund.test"), password, kCaptcha,
                                              [&clock] {
                                                  std::printf("pressed\n");
                                                  std::fflush(stdout);
                                                  clock.start();
                                              })) {
        std::fprintf(stderr, "no dashboard: %s\n", failed);
        return 1;
    }
    qint64 overview = -1, cards = -1, offer = -1;
    FiguresOnScreen figures;
    const auto seen = [&] {
        auto *dashboard = window.findChild<DashboardScreen *>();
        if (!dashboard || !dashboard->isVisible())
            return false;
        figures.look(&window, dashboard, clock.elapsed());
        if (overview < 0 && !dashboard->isOverviewLoading() && dashboard->stage() == DashboardScreen::Stage::Ready)
            overview = clock.elapsed();
        if (cards < 0 && dashboard->everyCardFetched())
            cards = clock.elapsed();
        if (offer < 0 && visible(&window, QStringLiteral("specialOfferPopup")))
            offer = clock.elapsed();
        // The figures are looked at a while longer: a fade may still be on its way.
        return overview >= 0 && cards >= 0 && offer >= 0 && clock.elapsed() > std::max({overview, cards, offer}) + 600;
    };
    // Looked at every 5 ms: the figures are in tens of milliseconds.
    QElapsedTimer limit;
    limit.start();
    while (!seen() && limit.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The figures judged against the page settled, its popup closed.
    closeThePopup(&window);
    idle(1500);
    QString each;
    auto *dashboard = window.findChild<DashboardScreen *>();
    const qint64 drawn = dashboard ? figures.settle(&window, dashboard, &each) : -1;
    std::printf("overview %lld\ncards %lld\noffer %lld\nfigures %lld\ncovered %lld\n", overview, cards, offer, drawn,
                figures.coveredAt());
    if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE"))
        std::fprintf(stderr, "TRACE figures:%s\n", qPrintable(each));
    std::fflush(stdout);
    if (overview < 0 || cards < 0)
        return 1;
    return walkLists(&window, kind);
}

// ---- the benchmark's side: the delaying proxy ----

class SlowLink : public QObject
{
public:
    explicit SlowLink(quint16 upstream) : m_upstream(upstream)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                carry(client);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    void startClock() { m_clock.start(); m_sends.clear(); m_opens.clear(); m_pictures.clear(); }
    void newProgram() { m_connections = 0; m_clock.invalidate(); }
    qint64 now() const { return m_clock.isValid() ? m_clock.elapsed() : -1; }
    // Times (from the clock's start) at which the program sent bytes, and
    // opened a connection.
    const std::vector<qint64> &sends() const { return m_sends; }
    const std::vector<qint64> &opens() const { return m_opens; }
    // Times at which the program asked for a picture.
    const std::vector<qint64> &pictures() const { return m_pictures; }
    int connections() const { return m_connections; }

private:
    // A request whose line asks for a picture file.
    static bool isPicture(const QByteArray &bytes)
    {
        const QList<QByteArray> line = bytes.left(bytes.indexOf('\r')).split(' ');
        if (line.size() < 2 || line[0] != "GET")
            return false;
        const qsizetype query = line[1].indexOf('?');
        const QByteArray path = (query < 0 ? line[1] : line[1].left(query)).toLower();
        return path.endsWith(".jpg") || path.endsWith(".jpeg") || path.endsWith(".png") || path.endsWith(".webp")
               || path.endsWith(".gif");
    }
    void carry(QTcpSocket *client)
    {
        ++m_connections;
        if (m_clock.isValid())
            m_opens.push_back(m_clock.elapsed());
        if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE"))
            std::fprintf(stderr, "TRACE %lld open\n", now());
        connect(client, &QTcpSocket::disconnected, this, [this] {
            if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE"))
                std::fprintf(stderr, "TRACE %lld closed\n", now());
        });
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, m_upstream);
        // The handshake takes a round trip before the first request goes.
        auto *opened = new QElapsedTimer;
        opened->start();
        QPointer<QTcpSocket> to(server), back(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client, to, opened] {
            const QByteArray bytes = client->readAll();
            if (m_clock.isValid()) {
                m_sends.push_back(m_clock.elapsed());
                if (isPicture(bytes))
                    m_pictures.push_back(m_clock.elapsed());
            }
            if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE") && m_clock.isValid())
                std::fprintf(stderr, "TRACE %lld %s\n", m_clock.elapsed(), bytes.left(bytes.indexOf('\r')).constData());
            const qint64 wait = std::max<qint64>(kOneWayMs, 3 * kOneWayMs - opened->elapsed());
            QTimer::singleShot(int(wait), Qt::PreciseTimer, this, [to, bytes] {
                if (to)
                    to->write(bytes);
            });
        });
        connect(server, &QTcpSocket::readyRead, this, [this, server, back] {
            const QByteArray bytes = server->readAll();
            if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE") && m_clock.isValid() && bytes.startsWith("HTTP/"))
                std::fprintf(stderr, "TRACE %lld answered %s\n", m_clock.elapsed(), bytes.left(bytes.indexOf('\r')).constData());
            QTimer::singleShot(kOneWayMs, Qt::PreciseTimer, this, [back, bytes] {
                if (back)
                    back->write(bytes);
            });
        });
        connect(client, &QTcpSocket::disconnected, client, [client, opened] {
            delete opened;
            client->deleteLater();
        });
        connect(server, &QTcpSocket::disconnected, this, [back] {
            if (back)
                QTimer::singleShot(kOneWayMs, back.data(), [back] { if (back) back->disconnectFromHost(); });
        });
    }
    QTcpServer m_server;
    quint16 m_upstream;
    QElapsedTimer m_clock;
    std::vector<qint64> m_sends, m_opens, m_pictures;
    int m_connections = 0;
};

// Bursts of sends: a new round after a quiet half round trip.
int roundsOf(std::vector<qint64> sends)
{
    std::sort(sends.begin(), sends.end());
    int rounds = 0;
    qint64 last = -1000000;
    for (qint64 t : sends) {
        if (t - last > kOneWayMs)
            ++rounds;
        last = t;
    }
    return rounds;
}

std::vector<qint64> within(const std::vector<qint64> &times, qint64 from, qint64 to)
{
    std::vector<qint64> in;
    std::copy_if(times.begin(), times.end(), std::back_inserter(in), [&](qint64 t) { return t > from && t <= to; });
    return in;
}

// One list screen's figures over the runs.
struct ListFigures
{
    QString kind, title;
    int needs = 1;
    std::vector<double> ms, rounds, connections;
    QStringList shown;
};

// A list screen opened a second time, over the runs.
struct AgainFigures
{
    QString kind, title;
    std::vector<double> ms, pictures;
};

int needsOf(const QString &kind, const QString &title)
{
    for (const ListScreen &screen : kListScreens)
        if (kind == QLatin1String(screen.kind) && title == QString::fromUtf8(screen.title))
            return screen.needs;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--walk") {
        return BenchWalk::asTheProgramDoes(argc, argv, [argv] { return walk(QUrl(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4])); });
    }
    BenchWalk::offscreenUnlessTold();
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchWalk::StandIn standIn;
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha))
        return 1;
    SlowLink link(quint16(standIn.url.port()));
    const QString through = QStringLiteral("http://127.0.0.1:%1/").arg(link.port());
    out << "bench_slow_link: " << 2 * kOneWayMs << " ms a round trip, " << runs << " runs a kind, platform "
        << qgetenv("QT_QPA_PLATFORM") << "\n";
    out.flush();
    double worstOverview = 0, worstRest = 0, worstFigures = 0;
    // Each kind's figures drawn on screen (median; -1: not measured).
    std::vector<std::pair<QString, double>> figuresOf;
    std::vector<ListFigures> lists;
    std::vector<AgainFigures> again;
    QStringList unmeasured;
    // The kinds named after the runs, else all four.
    QStringList kinds;
    for (int i = 2; i < argc; ++i)
        kinds << QString::fromLocal8Bit(argv[i]);
    if (kinds.isEmpty())
        kinds = {QStringLiteral("gym"), QStringLiteral("hotel"), QStringLiteral("institute"), QStringLiteral("library")};
    for (const QString &kind : std::as_const(kinds)) {
        std::vector<double> overview, cards, offer, figures, rounds, connections;
        for (int i = 0; i < runs; ++i) {
            QTemporaryDir home;
            QProcess program;
            program.setProcessEnvironment(BenchProcess::firstStart(home, home.filePath(QStringLiteral("first-frame")), kFirstFrameFileVariable));
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            link.newProgram();
            program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--walk"), through, standIn.password, kind});
            QByteArray said, pending;
            qint64 listsFrom = -1, mark = -1, againFrom = -1;
            QString listFailed;
            // Lines are taken as they come: an "open" line marks when the
            // program is about to pick a list screen, for its rounds.
            const auto take = [&] {
                const QByteArray bytes = program.readAllStandardOutput();
                said += bytes;
                pending += bytes;
                for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
                    const QByteArray line = pending.left(nl);
                    pending.remove(0, nl + 1);
                    if (line == "pressed") {
                        link.startClock(); // the rounds are counted from the press of Login
                    } else if (line.startsWith("open ")) {
                        mark = link.now();
                        if (listsFrom < 0)
                            listsFrom = mark;
                    } else if (line.startsWith("open-again ")) {
                        againFrom = link.now();
                    } else if (line.startsWith("again ")) {
                        const QList<QByteArray> parts = line.mid(6).split('|');
                        if (parts.size() != 2)
                            continue;
                        const QString title = QString::fromUtf8(parts[0]);
                        if (parts[1].toLongLong() < 0) {
                            listFailed = title + QStringLiteral(" (not drawn as before when opened again)");
                            continue;
                        }
                        auto at = std::find_if(again.begin(), again.end(),
                                               [&](const AgainFigures &f) { return f.kind == kind && f.title == title; });
                        if (at == again.end())
                            at = again.insert(again.end(), AgainFigures{kind, title, {}, {}});
                        at->ms.push_back(parts[1].toDouble());
                        at->pictures.push_back(double(within(link.pictures(), againFrom, link.now()).size()));
                    } else if (line.startsWith("list ")) {
                        const QList<QByteArray> parts = line.mid(5).split('|');
                        if (parts.size() != 5)
                            continue;
                        // The rounds from its opening (the palette's own pictures come
                        // before) whose answers could have come by its first records.
                        const QString title = QString::fromUtf8(parts[0]);
                        const double ms = parts[1].toDouble();
                        // (The mark is when this side read the line: up to a few tens of ms late.)
                        const qint64 from = mark + parts[2].toLongLong() - 50, until = mark + parts[3].toLongLong();
                        if (ms < 0 || parts[4] == "failed") {
                            listFailed = title + QStringLiteral(" (") + QString::fromUtf8(parts[4]) + QStringLiteral(")");
                            continue;
                        }
                        auto at = std::find_if(lists.begin(), lists.end(),
                                               [&](const ListFigures &f) { return f.kind == kind && f.title == title; });
                        if (at == lists.end())
                            at = lists.insert(lists.end(), ListFigures{kind, title, needsOf(kind, title), {}, {}, {}, {}});
                        at->ms.push_back(ms);
                        at->rounds.push_back(roundsOf(within(link.sends(), from, until - 2 * kOneWayMs + 50)));
                        at->connections.push_back(double(within(link.opens(), from, until).size()));
                        at->shown << QString::fromUtf8(parts[4]);
                    }
                }
            };
            const QMetaObject::Connection reading = QObject::connect(&program, &QProcess::readyReadStandardOutput, &program, take);
            runUntil([&] { return program.state() == QProcess::NotRunning; }, 240000);
            take();
            QObject::disconnect(reading);
            program.kill();
            program.waitForFinished();
            const auto figure = [&said](const char *name) {
                const qsizetype at = said.indexOf(QByteArray(name) + ' ');
                return at < 0 ? -1.0 : said.mid(at + qstrlen(name) + 1).split('\n').first().toDouble();
            };
            const double o = figure("overview"), c = figure("cards"), f = figure("offer"), d = figure("figures");
            if (qEnvironmentVariableIsSet("SLOW_LINK_TRACE"))
                std::fprintf(stderr, "TRACE %s run %d: overview %.0f, cards %.0f, offer %.0f, figures on screen %.0f ms\n", qPrintable(kind),
                             i + 1, o, c, f, d);
            if (o < 0 || c < 0) {
                out << kind << " run " << i + 1 << " measured nothing:\n" << said << "\n";
                return 1;
            }
            // The other kinds are still measured; the run fails at its end.
            if (d < 0) {
                out << kind << " run " << i + 1 << ": the figures were not all on screen before a popup covered them\n";
                unmeasured << kind + QStringLiteral(" figures");
            } else {
                figures.push_back(d);
            }
            // The other kinds are still measured; the run fails at its end.
            if (!listFailed.isEmpty() || listsFrom < 0 || program.exitCode() != 0) {
                out << kind << " run " << i + 1 << ": a list screen measured nothing " << listFailed << "\n";
                unmeasured << kind + QLatin1Char(' ') + listFailed;
                if (listsFrom < 0)
                    continue;
            }
            rounds.push_back(roundsOf(within(link.sends(), -1, listsFrom)));
            connections.push_back(double(within(link.opens(), -1, listsFrom).size()) + link.connections()
                                  - double(link.opens().size()));
            overview.push_back(o);
            cards.push_back(c);
            offer.push_back(f);
        }
        const double mo = BenchProcess::median(overview), mc = BenchProcess::median(cards), mf = BenchProcess::median(offer),
                     md = figures.empty() ? -1 : BenchProcess::median(figures);
        out << QStringLiteral("%1: %5 rounds over %6 connections; overview %2 ms, every card %3 ms, the offer's popup %4 ms, "
                              "every figure in view on screen %7 ms after Login (medians)\n")
                   .arg(kind)
                   .arg(mo, 0, 'f', 0)
                   .arg(mc, 0, 'f', 0)
                   .arg(mf, 0, 'f', 0)
                   .arg(BenchProcess::median(rounds), 0, 'f', 0)
                   .arg(BenchProcess::median(connections), 0, 'f', 0)
                   .arg(md, 0, 'f', 0);
        out.flush();
        worstOverview = std::max(worstOverview, mo);
        worstRest = std::max({worstRest, mc, mf});
        worstFigures = std::max(worstFigures, md);
        figuresOf.emplace_back(kind, md);
        for (const ListFigures &f : lists)
            if (f.kind == kind)
                out << QStringLiteral("  %1: %2 round(s)%6, %3 new connection(s); first records %4 ms after it opened (medians)%5\n")
                           .arg(f.title)
                           .arg(BenchProcess::median(f.rounds), 0, 'f', 0)
                           .arg(BenchProcess::median(f.connections), 0, 'f', 0)
                           .arg(BenchProcess::median(f.ms), 0, 'f', 0)
                           .arg(f.shown.contains(QStringLiteral("empty")) ? QStringLiteral(" (an empty list)") : QString())
                           .arg(f.needs > 1 ? QStringLiteral(" of the %1 its calls need").arg(f.needs) : QString());
        for (const AgainFigures &f : again)
            if (f.kind == kind)
                out << QStringLiteral("  %1, opened again: %2 picture(s) fetched; drawn as its first open settled %3 ms after it opened "
                                      "(medians)\n")
                           .arg(f.title)
                           .arg(BenchProcess::median(f.pictures), 0, 'f', 0)
                           .arg(BenchProcess::median(f.ms), 0, 'f', 0);
        out.flush();
    }
    double worstList = 0, worstListRounds = 0;
    QString slowest;
    // A round its calls need (one call's fields from another's answer) is not
    // a round lost: each screen is held to one round beyond those, and to the
    // time of its needed round trips.
    for (const ListFigures &f : lists) {
        const double needed = f.needs - 1, ms = BenchProcess::median(f.ms) - needed * 2 * kOneWayMs;
        if (ms > worstList)
            slowest = f.kind + QLatin1Char(' ') + f.title;
        worstList = std::max(worstList, ms);
        worstListRounds = std::max(worstListRounds, BenchProcess::median(f.rounds) - needed);
    }
    out << "the slowest list screen: " << slowest << "\n";
    out.flush();
    double mostPictures = 0, slowestAgain = 0;
    for (const AgainFigures &f : again) {
        mostPictures = std::max(mostPictures, *std::max_element(f.pictures.begin(), f.pictures.end()));
        slowestAgain = std::max(slowestAgain, BenchProcess::median(f.ms));
    }
    if (again.empty())
        unmeasured << QStringLiteral("no screen opened again");
    BenchGoal::report("slow-link-overview", "month overview after Login, 300 ms round trips, the slowest kind", worstOverview, " ms",
                      1000, 0);
    BenchGoal::report("slow-link-cards", "every card and prompt after Login, the slowest kind", worstRest, " ms", 1500, 0);
    BenchGoal::report("slow-link-figures", "every figure in view on screen after Login, as the screen shows it, the slowest kind",
                      worstFigures, " ms", 900, 0);
    for (const auto &[kind, ms] : figuresOf) {
        const QByteArray key = "slow-link-figures-" + kind.toLatin1();
        const QByteArray what = "every figure in view on screen after Login, as the screen shows it, the " + kind.toLatin1() + " dashboard";
        if (ms < 0)
            std::printf("goal %s: %s: not measured\n", key.constData(), what.constData());
        else
            BenchGoal::report(key.constData(), what.constData(), ms, " ms", 900, 0);
    }
    // One round trip for a list's first records, and a tenth of a second to draw them.
    BenchGoal::report("slow-link-list-rounds", "rounds before a list screen's first records beyond those its calls need, the slowest screen", worstListRounds,
                      "", 1, 0);
    BenchGoal::report("slow-link-lists", "a list screen's first records after it opened, less its needed round trips, the slowest screen", worstList, " ms",
                      2 * kOneWayMs + 100, 0);
    BenchGoal::report("slow-link-pictures-again", "pictures fetched again when a list screen is opened a second time, the most of any run",
                      mostPictures, "", 0, 0);
    BenchGoal::report("slow-link-again", "a list screen opened again drawn as its first open settled, pictures and all, the slowest",
                      slowestAgain, " ms", 2 * kOneWayMs + 100, 0);
    standIn.process.kill();
    standIn.process.waitForFinished();
    if (!unmeasured.isEmpty()) {
        out << "measured nothing: " << unmeasured.join(QStringLiteral(", ")) << "\n";
        return 1;
    }
    return 0;
}

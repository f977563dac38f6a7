#include "app_harness.h"
#include "ui/screen_catalogue.h"
#include "screens/splash_screen.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
// The account a route's screen is shown to: its own kind's.
BusinessKind kindOf(const QString &route)
{
    const ScreenEntry *entry = ScreenCatalogue::findRoute(route);
    return entry && entry->kind ? *entry->kind : BusinessKind::Institute;
}

// The app-bar titles on the page that are cut with an ellipsis; but for a
// title its page keeps at its own size on one line, which is cut where the
// bar is too short for it (its size and cut are pinned by the page's tests).
QStringList elidedTitles(QWidget *page)
{
    QStringList out;
    for (QLabel *title : page->findChildren<QLabel *>(QStringLiteral("shellTitle")))
        if (title->isVisible() && title->property("elided").toBool() && !title->property("cutNotShrunk").toBool())
            out << title->toolTip();
    return out;
}

const QList<QSize> kTourSizes{{420, 860}, {760, 900}, {1280, 720}, {1920, 1080}};

} // namespace

class ScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void splash()
    {
        AppHarness app;
        QVERIFY(app.waitFor([&] { return !app.top<SplashScreen>()->isCheckingPermissions(); }));
        tourSnapshot(*app.window(), QStringLiteral("splash"), TourPicture::Shown);
    }

    // Every route at a phone's, a tablet's, a laptop's and a wide screen's
    // width; pages that scroll are also pictured whole.
    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QStringList names = ScreenCatalogue::routes();
        names.sort();
        for (const QString &r : names)
            for (const QSize &size : kTourSizes)
                QTest::addRow("%s@%d", qPrintable(r), size.width()) << r << size;
    }
    void routes()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        AppHarness app(size, AppHarness::Backend::StandIn);
        app.signIn(kindOf(route));
        app.nav().resetToNamed(route);
        QVERIFY(app.waitFor([&] { return Navigator::routeNameOf(app.top()) == route; }));
        // Entrances and cross-fades run their course.
        app.advance(1500);
        QString name = route.mid(1);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        name = QStringLiteral("route-%1@%2").arg(name).arg(size.width());
        tourSnapshot(*app.window(), name, TourPicture::Shown);
        QCOMPARE(elidedTitles(app.top()), QStringList());
        if (const QString why = widerPageNotYetMended(route, size.width()); !why.isEmpty())
            QEXPECT_FAIL("", qPrintable(why + QStringLiteral(": ") + app.widerThanAsked()), Continue);
        VERIFY_WIDTH_KEPT(app);
        VERIFY_TEXTS_WHOLE(app);
        // The page's main scrolling content, whole.
        QScrollArea *longest = nullptr;
        for (QScrollArea *scroll : app.top()->findChildren<QScrollArea *>())
            if (scroll->isVisible() && scroll->widget() && scroll->widget()->height() > scroll->viewport()->height() + 40
                && (!longest || scroll->viewport()->width() > longest->viewport()->width()))
                longest = scroll;
        if (longest)
            tourSnapshot(*longest->widget(), name + QStringLiteral("-whole"));
    }

    // The app bar of every dashboard and section hub keeps its whole title,
    // from a phone's width up.
    void shellTitlesFit_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        const QList<QPair<QString, BusinessKind>> shells{
            {"GymDashboardOverviewScreen", BusinessKind::Gym},      {"GymMemberInfoScreen", BusinessKind::Gym},
            {"GymCreateFeesInfoScreen", BusinessKind::Gym},         {"GymFeesReminderInfoScreen", BusinessKind::Gym},
            {"HotelDashboardOverviewScreen", BusinessKind::Hotel},  {"GuestInfoScreen", BusinessKind::Hotel},
            {"AdvanceInfoScreen", BusinessKind::Hotel},             {"DashboardOverviewScreen", BusinessKind::Institute},
            {"LibraryDashboardOverviewScreen", BusinessKind::Library}, {"MemberInfoScreen", BusinessKind::Library},
            {"BookInfoScreen", BusinessKind::Library},              {"IssueBookInfoScreen", BusinessKind::Library}};
        for (const auto &[screen, kind] : shells)
            for (const QSize &size : kTourSizes)
                QTest::addRow("%s@%d", qPrintable(screen), size.width()) << screen << kind << size;
    }
    void shellTitlesFit()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        QLabel *title = nullptr;
        QVERIFY(app.waitFor([&] {
            title = page->findChild<QLabel *>(QStringLiteral("shellTitle"));
            return title && title->isVisible() && !title->text().isEmpty();
        }));
        app.advance(1500);
        tourSnapshot(*app.window(), QStringLiteral("shell-title-%1@%2").arg(screen).arg(size.width()), TourPicture::Shown);
        QVERIFY2(!title->property("elided").toBool(), qPrintable(title->text()));
        QVERIFY(!title->text().endsWith(QChar(0x2026)));
        // Not cut at the bottom either.
        QVERIFY(title->height() >= title->fontMetrics().height());
        VERIFY_WIDTH_KEPT(app);
        VERIFY_TEXTS_WHOLE(app);
    }
};

TESSA_TEST_MAIN(ScreenTour)
#include "screen_tour.moc"

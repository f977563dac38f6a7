// Every screen of the catalogue at the screen tour's four widths: no text on
// it cut by its box (tests/support/text_fits.h).
#include "app_harness.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/dashboard_shell.h"
#include "ui/theme.h"
#include "test_main.h"
#include "tour.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
const QList<QSize> kTextTourSizes{{420, 860}, {760, 900}, {1280, 720}, {1920, 1080}};
} // namespace

class ScreenTextsTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Every screen of the catalogue, opened as a menu or card opens it, at
    // the tour's widths: every text on it whole (a screen of every kind for
    // a gym and an institute, whose forms differ most).
    void screenTextsWhole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        for (const ScreenEntry &e : ScreenCatalogue::entries()) {
            if (!e.make)
                continue;
            const QList<BusinessKind> kinds = e.kind ? QList<BusinessKind>{*e.kind}
                                                     : QList<BusinessKind>{BusinessKind::Gym, BusinessKind::Institute};
            for (BusinessKind kind : kinds)
                for (const QSize &size : kTextTourSizes)
                    QTest::addRow("%s/%s@%d", qPrintable(e.name), qPrintable(BusinessKinds::category(kind)), size.width())
                        << e.name << kind << size;
        }
    }
    void screenTextsWhole()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QVERIFY(app.open(screen, kind));
        app.advance(1500);
        if (const QString why = widerPageNotYetMended(screen, size.width()); !why.isEmpty())
            QEXPECT_FAIL("", qPrintable(why + QStringLiteral(": ") + app.widerThanAsked()), Continue);
        VERIFY_WIDTH_KEPT(app);
        VERIFY_TEXTS_WHOLE(app);

        // A page that switches between cards and a table ("viewToggle"):
        // the other view too, its heads and cells whole.
        for (QAbstractButton *toggle : app.top()->findChildren<QAbstractButton *>(QStringLiteral("viewToggle"))) {
            if (!toggle->isVisible() || !toggle->isEnabled())
                continue;
            toggle->click();
            app.advance(1000);
            VERIFY_WIDTH_KEPT(app);
            VERIFY_TEXTS_WHOLE(app);
            toggle->click();
            app.advance(1000);
        }

        // The screen's drawer, where it has one, with every group open: its
        // rows paint their own titles and say what they drew.
        DashboardShell *shell = drawerOf(app);
        if (!shell)
            return;
        shell->openDrawer();
        for (const MenuEntry &e : shell->profile().menu)
            if (e.isGroup() && !shell->isGroupExpanded(e.groupId))
                shell->toggleGroup(e.groupId);
        app.advance(1000);
        VERIFY_TEXTS_WHOLE(app);
    }

private:
    // The shown page's shell whose menu button is there to open its drawer.
    static DashboardShell *drawerOf(AppHarness &app)
    {
        for (DashboardShell *shell : app.window()->findChildren<DashboardShell *>()) {
            auto *menu = shell->findChild<QToolButton *>(QStringLiteral("menuButton"));
            if (shell->isVisible() && menu && menu->isVisible())
                return shell;
        }
        return nullptr;
    }

};

TESSA_TEST_MAIN(ScreenTextsTour)
#include "screen_texts_tour.moc"

// Where the public pages' links lead: push, replace, pop or pop to the
// first page, as the site's page map says, and how a page closes.

#include "public_pages_kit.h"
#include "test_main.h"

namespace {

// The site's navigation, as the product's page map gives it: row = page,
// columns in the order of `kTargets`.
const QStringList kTargets = {"home", "about", "terms", "privacy", "payment", "institute", "gym", "hotel", "library", "login", "register"};
// Each row needs one effect per entry of `kTargets`, in the same order, because the data function
// indexes both lists with the same `i`; a new target therefore needs a new column in all eight
// rows. "-" leaves its pair out of the run, so about->privacy gets no case.
const QList<QPair<QString, QStringList>> kTable = {
    {"gym", {"first", "push", "push", "push", "push", "push", "menu", "push", "push", "replace", "replace"}},
    {"hotel", {"first", "push", "push", "push", "push", "push", "push", "menu", "push", "replace", "replace"}},
    {"institute", {"pop", "push", "push", "push", "push", "menu", "push", "push", "push", "replace", "replace"}},
    {"library", {"pop", "push", "push", "push", "push", "push", "push", "push", "menu", "replace", "replace"}},
    {"about", {"first", "pop", "push", "-", "push", "push", "push", "push", "push", "replace", "replace"}},
    {"terms", {"first", "push", "nothing", "push", "push", "push", "push", "push", "push", "replace", "replace"}},
    {"privacy", {"first", "push", "push", "nothing", "push", "push", "push", "push", "push", "replace", "replace"}},
    {"payment", {"first", "push", "push", "push", "menu", "push", "push", "push", "push", "replace", "replace"}},
};

} // namespace

// Each case builds its own World, so no stack carries over from one to the next. The table test
// hides the window, while the closing test shows it because it looks for the slides.
class TestPublicNavigation : public QObject
{
    Q_OBJECT
private slots:
    void navigationTable_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("effect");
        // Eight pages by eleven targets, less the one "-", make 87 rows, tagged like "gym->home".
        for (const auto &[from, effects] : kTable)
            for (int i = 0; i < kTargets.size(); ++i)
                if (effects[i] != QLatin1String("-"))
                    QTest::newRow(qPrintable(from + "->" + kTargets[i])) << from << kTargets[i] << effects[i];
    }

    // Each link of each page on a stack of three: onboarding, gym, the page.
    void navigationTable()
    {
        QFETCH(QString, from);
        QFETCH(QString, target);
        QFETCH(QString, effect);
        World w;
        // The table checks the stack; a hidden window skips the slides' pictures.
        w.nav.hide();
        // The two pages underneath tell the effects apart: from a depth of 3, "pop" leaves 2 with
        // the gym on top, "first" leaves 1 with the onboarding, and "replace" keeps 3 with another
        // page on top.
        w.nav.push(create(Page::Home));
        w.nav.push(create(Page::Gym));
        // The unchecked cast relies on every page in the first column of `kTable` being a
        // PublicPage.
        auto *page = static_cast<PublicPage *>(create(pageNamed(from)));
        w.nav.push(page);
        // Becomes null if the page is deleted, so the "push" check fails instead of reading a
        // freed page.
        QPointer<PublicPage> guard(page);
        // Opened beforehand, so that a menu found closed afterwards was closed by the navigation.
        page->setMenuOpen(true);
        page->navigate(targetNamed(target));
        QCoreApplication::processEvents();

        const QStringList stack = [&] {
            QStringList names;
            for (QWidget *p : w.nav.pages())
                names << p->objectName() + QString::fromLatin1(p->metaObject()->className());
            return names;
        }();
        if (effect == "push") {
            QCOMPARE(w.nav.depth(), 4);
            QCOMPARE(w.nav.pages().at(2), page);
            const QString expected = className(pageNamed(target));
            QCOMPARE(QString::fromLatin1(w.nav.top()->metaObject()->className()), expected);
            QVERIFY(guard && !guard->isMenuOpen());
        } else if (effect == "replace") {
            QCOMPARE(w.nav.depth(), 3);
            // Only the address is compared here, as a replaced page may already be deleted.
            QVERIFY(!w.nav.pages().contains(page));
            // The registration page is recognised by exclusion: neither a PublicPage nor the
            // LoginScreen.
            if (target == "login")
                QVERIFY(qobject_cast<LoginScreen *>(w.nav.top()));
            else
                QVERIFY(!qobject_cast<PublicPage *>(w.nav.top()) && !qobject_cast<LoginScreen *>(w.nav.top()));
        } else if (effect == "first") {
            QCOMPARE(w.nav.depth(), 1);
            QVERIFY(qobject_cast<HomePage *>(w.nav.top()));
        } else if (effect == "pop") {
            QCOMPARE(w.nav.depth(), 2);
            QVERIFY(qobject_cast<GymManagementPage *>(w.nav.top()));
        } else if (effect == "menu" || effect == "nothing") {
            QCOMPARE(w.nav.depth(), 3);
            QCOMPARE(w.nav.top(), page);
            // gym->gym ("menu") expects the menu closed, terms->terms ("nothing") expects it still
            // open; the stack is the same for both.
            QCOMPARE(page->isMenuOpen(), effect == "nothing");
        } else {
            // A misspelt effect in `kTable` fails here instead of passing with nothing checked.
            QFAIL(qPrintable(effect));
        }
    }

    void onboardingCardsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("about") << "about" << "AboutPage" << false;
        QTest::newRow("institute") << "institute" << "InstituteManagementPage" << false;
        QTest::newRow("terms") << "terms" << "TermsAndConditionsPage" << false;
        QTest::newRow("privacy") << "privacy" << "PrivacyPolicyPage" << false;
        QTest::newRow("login") << "login" << "LoginScreen" << true;
    }

    void onboardingCardsOpenTheirPages()
    {
        QFETCH(QString, type);
        QFETCH(QString, opens);
        QFETCH(bool, replaces);
        World w;
        auto *home = new HomePage;
        w.nav.push(home);
        home->navigateToPage(type);
        QCOMPARE(QString::fromLatin1(w.nav.top()->metaObject()->className()), opens);
        // The onboarding is the only page on the stack, so replacing it leaves 1 and pushing over
        // it gives 2.
        QCOMPARE(w.nav.depth(), replaces ? 1 : 2);
    }

    // A page closes the way it was opened: terms opened from the institute
    // (standard route) goes back without the slide; about opened from the
    // gym (slide route) slides off when it closes.
    void pagesCloseAsTheyOpened()
    {
        World w;
        w.nav.show();
        // Slides are found by object name alone: if those names changed, the checks that expect no
        // slide would still pass.
        const auto sliding = [&](const char *name) { return w.nav.findChild<QWidget *>(QLatin1String(name)) != nullptr; };
        auto *institute = static_cast<PublicPage *>(create(Page::Institute));
        w.nav.push(institute);
        institute->navigate(Target::Terms);
        QVERIFY(!sliding("slideIn"));
        auto *terms = qobject_cast<PublicPage *>(w.nav.top());
        QVERIFY(terms && terms->page() == Page::Terms);
        PublicSite::goBack(terms);
        QCOMPARE(w.nav.top(), institute);
        QVERIFY(!sliding("slideOut"));

        auto *gym = static_cast<PublicPage *>(create(Page::Gym));
        w.nav.push(gym);
        gym->navigate(Target::About);
        // Checked straight after the navigation, with no events run between, because the widget is
        // gone once the slide ends.
        QVERIFY(sliding("slideIn"));
        auto *about = qobject_cast<PublicPage *>(w.nav.top());
        QVERIFY(about && about->page() == Page::About);
        // The page closed below is this terms page, opened from about. Terms opened from the
        // institute closed without a slide, so the way of closing follows the opener, not the page
        // itself.
        about->navigate(Target::Terms);
        auto *terms2 = qobject_cast<PublicPage *>(w.nav.top());
        PublicSite::goBack(terms2);
        QCOMPARE(w.nav.top(), about);
        QVERIFY(sliding("slideOut"));
    }
};

TESSA_TEST_MAIN(TestPublicNavigation)
#include "test_public_navigation.moc"

// A page opened through the navigator is styled once: made as the
// navigator's child, it is not styled again, whole, when the stack takes it.
#include "ui/glass/input_field.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "test_env.h"
#include "test_main.h"

#include <QApplication>
#include <QFrame>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kProbe = QStringLiteral("PolishProbe");
const QString kProbeRoute = QStringLiteral("/polishprobe");

// The program's base style, counting how often each widget is polished
// (under the application's sheet every polish, first or again, reaches it).
class CountingStyle : public QProxyStyle
{
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    void polish(QWidget *widget) override
    {
        ++counts[widget];
        QProxyStyle::polish(widget);
    }
    using QProxyStyle::polish;
    QHash<const QWidget *, int> counts;
};

QPointer<CountingStyle> theCounting;

CountingStyle *counting()
{
    return theCounting;
}

// What the page saw of its navigator while it was made.
struct Seen
{
    bool inNavigator = true;
    bool shown = false;
};

// A page of the shared kits' parts, built as screens build theirs: an accent
// carried on the page (its own rules), a backdrop whose role's rules reach
// into its subtree (on the backdrop itself), and in it a scroll area whose
// content (a form field) is laid out and shown while the page is made.
QWidget *probePage(Seen *seen)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("probePage"));
    Theme::setAccent(page, Tokens::HotelGuests::accent);
    auto *layout = new QVBoxLayout(page);
    auto *backdrop = new QFrame(page);
    backdrop->setObjectName(QStringLiteral("probeBackdrop"));
    Theme::setStyleRole(backdrop, QStringLiteral("authBackdrop"));
    layout->addWidget(backdrop);
    auto *inside = new QVBoxLayout(backdrop);
    auto *scroll = new QScrollArea(backdrop);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("Probe"), content);
    title->setWordWrap(true);
    column->addWidget(title);
    InputField::Look look;
    InputField::Options options;
    options.editName = QStringLiteral("probeField");
    options.errorName = QStringLiteral("probeError");
    options.caption = QStringLiteral("Name");
    column->addWidget(new InputField(look, options, content));
    scroll->setWidget(content); // lays the content out and shows it, polishing it
    inside->addWidget(scroll);
    title->setVisible(title->sizeHint().width() > 0);
    if (seen) {
        seen->inNavigator = Navigator::of(title) != nullptr;
        seen->shown = Navigator::isShown(title);
    }
    return page;
}

QList<QWidget *> treeOf(QWidget *page)
{
    QList<QWidget *> all = page->findChildren<QWidget *>();
    all.prepend(page);
    return all;
}

// Every widget of the page polished exactly once; the first that was not, named.
QString polishedOnce(QWidget *page)
{
    for (QWidget *w : treeOf(page)) {
        const int n = counting()->counts.value(w);
        if (n != 1)
            return QStringLiteral("%1 \"%2\" polished %3 times")
                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                .arg(n);
    }
    return {};
}

struct Window
{
    QWidget window;
    Navigator *nav = new Navigator(&window);
    Window()
    {
        window.resize(800, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(nav);
        nav->push(new QLabel(QStringLiteral("first")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestPagePolish : public QObject
{
    Q_OBJECT
    TestEnv m_env;
    std::unique_ptr<ScreenCatalogue::Override> m_probe;
    Seen m_seen;

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        theCounting = new CountingStyle;
        QApplication::setStyle(theCounting); // under the sheet's style, which polishes through it
        QVERIFY(counting());
        ScreenCatalogue::add({kProbe, std::nullopt, kProbeRoute, QStringLiteral("Probe"), {}});
        m_probe = std::make_unique<ScreenCatalogue::Override>(kProbe, std::nullopt,
                                                               [this](const ScreenContext &) { return probePage(&m_seen); });
    }
    void cleanupTestCase() { m_probe.reset(); }

    void openedPagePolishedOnce_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"open", "replace", "resetTo", "openRoute", "pushNamed", "replaceNamed", "resetToNamed"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void openedPagePolishedOnce()
    {
        QFETCH(QString, how);
        Window w;
        QWidget *from = w.nav->top();
        const ScreenContext context = ScreenContext::current();
        counting()->counts.clear();
        m_seen = {};
        QWidget *page = nullptr;
        if (how == "open")
            page = ScreenCatalogue::open(from, kProbe, context);
        else if (how == "replace")
            page = ScreenCatalogue::replace(from, kProbe, context);
        else if (how == "resetTo")
            page = ScreenCatalogue::resetTo(from, kProbe, context);
        else if (how == "openRoute")
            page = ScreenCatalogue::openRoute(from, kProbeRoute, context);
        else if (how == "pushNamed")
            QVERIFY(w.nav->pushNamed(kProbeRoute));
        else if (how == "replaceNamed")
            QVERIFY(w.nav->replaceNamed(kProbeRoute));
        else
            QVERIFY(w.nav->resetToNamed(kProbeRoute));
        if (!page)
            page = w.nav->top();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("probePage"));
        QCOMPARE(w.nav->top(), page);
        QCOMPARE(page->parentWidget(), w.nav);
        QVERIFY(!page->isWindow());
        // Polished while it was made (the scroll area showed its content), and not again.
        QVERIFY(counting()->counts.value(page->findChild<InputField *>()) > 0);
        QCoreApplication::processEvents();
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(polishedOnce(page), QString());
        // The same rules as a page made on its own: its accent and the backdrop's.
        QVERIFY(!page->styleSheet().isEmpty());
        QVERIFY(page->findChild<QFrame *>(QStringLiteral("probeBackdrop"))->styleSheet().contains(QLatin1String("authBackdrop")));
        // While it was made it was outside any navigator, as a page made on its own is.
        QVERIFY(!m_seen.inNavigator);
        QVERIFY(m_seen.shown);
        QVERIFY(Navigator::isCurrent(page->findChild<QLabel *>()));
    }

    // A role whose rules reach inside the widget, set once its parts are
    // styled (a scroll area's bar is styled as soon as it is measured), is
    // what those parts show: a page styled once is never styled again to fix them.
    void roleReachesPartsStyledBefore()
    {
        Window w;
        QWidget *page = w.nav->host([] {
            auto *p = new QWidget;
            auto *area = new QScrollArea(p);
            area->setObjectName(QStringLiteral("menuArea"));
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            const int before = area->verticalScrollBar()->sizeHint().width();
            if (before == 6)
                return static_cast<QWidget *>(nullptr); // the role's width already: nothing to tell apart
            Theme::setStyleRole(area, QStringLiteral("drawerMenu"));
            (new QVBoxLayout(p))->addWidget(area);
            return p;
        });
        QVERIFY(page);
        w.nav->push(page);
        QTRY_VERIFY(page->isVisible());
        auto *bar = page->findChild<QScrollArea *>(QStringLiteral("menuArea"))->verticalScrollBar();
        QCOMPARE(bar->sizeHint().width(), 6); // the drawer menu's thin bar
        QCOMPARE(bar->width(), 6);
    }

    // Whether a role's rules reach inside its widget, read by hand: the same
    // answers as the expression it stands for, on crafted sheets and on the
    // application's own for every role it has.
    void rulesReachInsideAsTheExpressionSays()
    {
        const auto expression = [](const QString &sheet, const QString &role) {
            const QRegularExpression inside(
                QStringLiteral("\\[uiRole=\"%1\"\\](?:\\[[^\\]]*\\]|::?[-\\w]+)*\\s*[>\\s]\\s*[-\\w*#.\\[]")
                    .arg(QRegularExpression::escape(role)));
            return inside.match(sheet).hasMatch();
        };
        struct Case
        {
            const char *sheet;
            bool reaches;
        };
        const QList<Case> cases{
            {"QScrollArea[uiRole=\"r\"] QScrollBar { width: 6px; }", true},
            {"QFrame[uiRole=\"r\"] { color: red; }", false},
            {"QFrame[uiRole=\"r\"]{color: red}", false},
            {"QFrame[uiRole=\"r\"]:hover { color: red; }", false},
            {"QFrame[uiRole=\"r\"]:hover QLabel { color: red; }", true},
            {"QFrame[uiRole=\"r\"]::chunk:hover > .QLabel { }", true},
            {"QFrame[uiRole=\"r\"][brand=\"gym\"]>QLabel{}", true},
            {"QFrame[uiRole=\"r\"] > { }", false},
            {"QFrame[uiRole=\"r\"], QLabel { }", false},
            {"QFrame[uiRole=\"r\"]\n\t*{}", true},
            {"QFrame[uiRole=\"r\"] #name {}", true},
            {"QFrame[uiRole=\"r\"] [flat=\"true\"] {}", true},
            {"QFrame[uiRole=\"r\"] -x {}", true},
            {"QFrame[uiRole=\"r\"]: QLabel {}", false},
            {"QFrame[uiRole=\"r\"][open", false},
            {"QFrame[uiRole=\"r\"]", false},
            {"QFrame[uiRole=\"rr\"] QLabel {} QFrame[uiRole=\"r\"] {}", false},
            {"QFrame[uiRole=\"r\"] {} QFrame[uiRole=\"r\"]:focus QLabel {}", true},
            {"QFrame[uiRole=\"other\"] QLabel {}", false},
        };
        for (const Case &c : cases) {
            const QString sheet = QString::fromUtf8(c.sheet);
            QCOMPARE(expression(sheet, QStringLiteral("r")), c.reaches); // the table itself
            QVERIFY2(Theme::rulesReachInside(sheet, QStringLiteral("r")) == c.reaches, c.sheet);
        }
        const QString sheet = Theme::styleSheet();
        QStringList roles;
        for (qsizetype at = sheet.indexOf(QLatin1String("[uiRole=\"")); at >= 0; at = sheet.indexOf(QLatin1String("[uiRole=\""), at + 1)) {
            const qsizetype start = at + 9, end = sheet.indexOf(u'"', start);
            if (end > start)
                roles << sheet.mid(start, end - start);
        }
        roles.removeDuplicates();
        QVERIFY(roles.size() > 50);
        int reaching = 0;
        for (const QString &role : std::as_const(roles)) {
            const bool reaches = Theme::rulesReachInside(sheet, role);
            QVERIFY2(reaches == expression(sheet, role), qPrintable(role));
            reaching += reaches;
        }
        QVERIFY(reaching > 0 && reaching < roles.size());
    }

    // What a page is made from, made before it, stays as it was made; a
    // dialog made first keeps its window; a page that makes itself a window
    // is a page on the stack.
    void onlyThePageIsHosted()
    {
        Window w;
        QPointer<QWidget> stray;
        QPointer<QDialog> dialog;
        QWidget *page = w.nav->host([&] {
            dialog = new QDialog;
            stray = new QLabel(QStringLiteral("made first"));
            auto *p = new QWidget;
            new QLabel(QStringLiteral("inside"), p);
            return p;
        });
        QVERIFY(stray && dialog);
        QVERIFY(!stray->parentWidget());
        QVERIFY(!dialog->parentWidget());
        QVERIFY(dialog->isWindow());
        QVERIFY(!page->parentWidget()); // not the first made: as it was made
        w.nav->push(page);
        QCOMPARE(w.nav->top(), page);
        QCOMPARE(page->parentWidget(), w.nav);
        delete stray;
        delete dialog;

        QWidget *window = w.nav->host([] {
            auto *p = new QWidget;
            p->setWindowFlags(Qt::Dialog);
            return p;
        });
        QCOMPARE(window->parentWidget(), w.nav);
        QVERIFY(!window->isWindow());
        w.nav->push(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->mapTo(&w.window, QPoint(0, 0)), w.nav->mapTo(&w.window, QPoint(0, 0)));
    }
};

TESSA_TEST_MAIN(TestPagePolish)
#include "test_page_polish.moc"

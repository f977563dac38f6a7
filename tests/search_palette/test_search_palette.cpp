/*
 * Drives the search palette of the gym, hotel, institute and library as a user would, with typed
 * keys and clicks, and checks what it lists, opens, fetches and leaves behind. Each test that
 * needs a window builds a Stage, opens a palette on it and reads the result back through the
 * helpers, which look at the widgets on show rather than at the search code. Palettes close and
 * delete themselves once an entry is opened, so tests that go on past that point hold them in a
 * QPointer. Data rows carry the differences between the kinds.
 */
#include "entry_pins.h"
#include "services/user_data_store.h"
#include "ui/fees/template_picker.h"
#include "ui/image_store.h"
#include "app_harness.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/shell/search_palette.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/search_palette_widgets.h"
#include "ui/theme.h"
#include "core/app_services.h"
#include "documents/png_writer.h"
#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>
#include <QTest>

#include "business_kind_metatype.h"

namespace {
// Returns the PNG bytes for one picture path, the same bytes for the same path as long as the
// process runs. The cache is a plain static without a lock, so calls have to come from one thread.
QByteArray pictureFor(const QString &path)
{
    // Each palette of a test asks again for the same few pictures: made once.
    static QHash<QString, QByteArray> made;
    if (const auto it = made.constFind(path); it != made.constEnd())
        return *it;
    // A small picture with a colour of its own, as the real ones are photos.
    const uint h = qHash(path);
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 160, 120);
    // The modulo is taken while the hash is still unsigned, so the hue stays within 0 to 359
    // before the cast to int. Casting first could give a negative hue for large hashes. The second
    // colour divides by 7 to get a hue that differs from the first: a hash of 1000 gives 280 here
    // and 142 below.
    g.setColorAt(0, QColor::fromHsv(int(h % 360), 120, 230));
    g.setColorAt(1, QColor::fromHsv(int((h / 7) % 360), 170, 170));
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(80, 60), 26, 26);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(30, 92, 100, 12), 6, 6);
    // The painter has to let go of the image before its pixels are read for encoding.
    p.end();
    // The program's own writer: Qt's searches every filter at a higher level.
    return *made.insert(path, PngWriter::encode(image));
}

// What the results area shows, top to bottom: the count line, "# HEADING"
// for group headings, and the cards' titles.
QStringList shown(SearchPaletteScreen *palette)
{
    // The cards and headings are read from the layout that holds the count label, as its order is
    // the order on screen; findChildren would give the order of creation. Cards and headings must
    // therefore be direct items of that layout, since nested layouts are not entered. The label is
    // used without a null check, so a palette needs a "resultCount" label even where it keeps it
    // hidden.
    QStringList out;
    auto *count = palette->findChild<QLabel *>(QStringLiteral("resultCount"));
    QLayout *column = count->parentWidget()->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget *w = column->itemAt(i)->widget();
        // Spacers and nested layouts have no widget and are passed over. isHidden asks whether the
        // widget itself was hidden, so the answer does not depend on the window being on screen. A
        // hidden count label is left out too, which is why the gym and hotel rows of filter_data
        // have no count line.
        if (!w || w->isHidden())
            continue;
        if (auto *card = qobject_cast<SearchResultCard *>(w))
            out << card->title();
        else if (auto *label = qobject_cast<SearchCategoryLabel *>(w))
            out << QStringLiteral("# ") + label->text();
        else if (w == count)
            out << count->text();
    }
    return out;
}

QStringList cardTitles(SearchPaletteScreen *palette)
{
    // Takes the lines of shown() and drops headings and count lines by their wording: "14 results
    // found", "1 result" and "6 results" all go. The comparison minds case and looks at the end of
    // the line, so "Advance Booking Result And Create Full Entry" stays. A new card title ending
    // in "found", " result" or " results" would be lost here.
    QStringList out;
    for (const QString &s : shown(palette))
        if (!s.startsWith(QLatin1String("# ")) && !s.endsWith(QLatin1String("found"))
            && !s.endsWith(QLatin1String(" result")) && !s.endsWith(QLatin1String(" results")))
            out << s;
    return out;
}

SearchResultCard *cardOf(SearchPaletteScreen *palette, const QString &title)
{
    // Matches the whole title, so "Library Inventory" does not pick "Library Inventory Data".
    // Returns null when no such card is on show, and callers that click the result straight away
    // rely on the query having found it.
    for (auto *card : palette->findChildren<SearchResultCard *>())
        if (card->title() == title && !card->isHidden())
            return card;
    return nullptr;
}

// Every entry on show, in catalogue order (the institute's grouped by category).
bool showsWholeCatalogue(SearchPaletteScreen *palette)
{
    // Two orders are checked at once. With entries A in group X, B in group Y and C in group X,
    // the institute's cards must read A, C, B, while filteredResults() must still give A, B, C.
    // Groups come in the order in which their first entry appears.
    QStringList expected;
    QStringList categories;
    for (const GlobalSearchEntry &e : palette->allResults())
        if (!categories.contains(e.category))
            categories << e.category;
    // The other kinds show one flat list. A single empty category stands for it, and the loop
    // below lets an empty category match each entry, so the expected order is simply the
    // catalogue's.
    if (palette->kind() != BusinessKind::Institute)
        categories = QStringList{QString()};
    for (const QString &c : categories)
        for (const GlobalSearchEntry &e : palette->allResults())
            if (c.isEmpty() || e.category == c)
                expected << e.title;
    QStringList inOrder;
    for (const GlobalSearchEntry &e : palette->filteredResults())
        inOrder << e.title;
    QStringList catalogue;
    for (const GlobalSearchEntry &e : palette->allResults())
        catalogue << e.title;
    return cardTitles(palette) == expected && inOrder == catalogue;
}

bool emptyShown(SearchPaletteScreen *palette)
{
    // isVisible is stricter than the isHidden test used for cards: the parents up to the window
    // have to be shown as well. A palette without the widget counts as not showing it.
    auto *empty = palette->findChild<QWidget *>(QStringLiteral("emptyState"));
    return empty && empty->isVisible();
}

QToolButton *clearButton(SearchPaletteScreen *palette)
{
    // QLineEdit makes a tool button of its own for an action added to it, and that button has no
    // name to look up. It is found through the action it triggers. Null means that the field has
    // no button for the clear action.
    auto *clear = palette->findChild<QAction *>(QStringLiteral("clearSearch"));
    for (auto *b : palette->searchField()->findChildren<QToolButton *>())
        if (b->defaultAction() == clear)
            return b;
    return nullptr;
}

int titleIndex(const QList<GlobalSearchEntry> &entries, const QString &title)
{
    // Gives the position of the first match, or -1. catalogue() checks that titles are unique, so
    // the first match is also the only one.
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).title == title)
            return i;
    return -1;
}

SearchPaletteParams signedInParams()
{
    // The account most tests open the palette with. The template is 3 because 1 is what a palette
    // passes on when it was given none, so the rows of openAfterClosing_data can tell a forwarded
    // value from the default.
    SearchPaletteParams p;
    p.userId = QStringLiteral("42");
    p.userEmail = QStringLiteral("owner@example.in");
    p.userName = QStringLiteral("Asha Rao");
    p.templateId = 3;
    return p;
}
} // namespace

// The program's window (AppHarness) with an opener page, and its server
// for pictures.
struct Stage
{
    // The references below point into this harness, so it must be declared first: members are
    // built in this order and destroyed in reverse. The overrides, declared last, are therefore
    // lifted before the harness goes.
    AppHarness app;
    TestEnv &env;
    ScriptedServer &server;
    Navigator &nav;
    // Held weakly because the navigator may delete it: when leaving() resets the stack to the
    // palette alone, this pointer turns null, and the test waits for that.
    QPointer<QWidget> opener = new QWidget;
    std::vector<std::unique_ptr<ScreenCatalogue::Override>> bare;

    explicit Stage(const QSize &size = {1280, 720})
        : app(size)
        , env(app.env)
        , server(app.server())
        , nav(app.nav())
    {
        // The image store is shared by the whole process. Pictures kept from an earlier test would
        // be shown without a request, and the request count in pictures() would then depend on
        // which tests ran before.
        ImageStore::instance().clear();
        // Every built screen opens as a bare page that names itself and keeps
        // its arguments: what those screens do once open is theirs to test.
        for (const ScreenEntry &e : ScreenCatalogue::entries())
            if (e.make)
                bare.push_back(std::make_unique<ScreenCatalogue::Override>(e.name, e.kind, [name = e.name](const ScreenContext &c) {
                    // The name and the arguments kept here are what openAfterClosing() and the
                    // inventory test compare. Screens without a maker are not overridden and still
                    // open as placeholder pages. The name is copied into the closure, so it does
                    // not hang on the loop variable.
                    auto *page = new QWidget;
                    page->setObjectName(name);
                    page->setProperty("screenArgs", c.args);
                    return page;
                }));
        opener->setObjectName(QStringLiteral("opener"));
        app.push(opener);
    }
    // Scripts one reply for each catalogue picture that is fetched: a generated PNG, or a 404 for
    // the file names in missing. Call it before open(), since the palette starts to ask for
    // pictures as it comes up.
    void servePictures(BusinessKind kind, const QSet<QString> &missing = {})
    {
        for (const GlobalSearchEntry &e : SearchCatalogue::entries(kind, {})) {
            const QString path = QUrl(e.imageUrl).path();
            if (e.imageUrl.startsWith(QLatin1String("assets/")))
                continue;
            // The part after the last slash: "/institute/folder_images/testrecord.jpg" gives
            // "testrecord.jpg". Names in missing are written without a folder and have to match it
            // exactly.
            const QString file = path.section(QLatin1Char('/'), -1);
            if (missing.contains(file))
                server.on("GET", path, ScriptedServer::Reply{404, "no", "text/plain", {}, false});
            else
                server.on("GET", path, ScriptedServer::Reply{200, pictureFor(path), "image/png", {}, false});
        }
    }
    // Opens the palette above the opener and lets pending events run, so that layout and focus are
    // settled when the test reads them. The pointer returned is a plain one and dangles once the
    // palette has closed; a test that closes it should store it in a QPointer.
    SearchPaletteScreen *open(BusinessKind kind, SearchPaletteParams params = signedInParams())
    {
        SearchPaletteScreen *palette = SearchPalette::open(opener, kind, std::move(params));
        QCoreApplication::processEvents();
        return palette;
    }
};

class TestSearchPalette : public QObject
{
    Q_OBJECT
private slots:
    // Applied once for all tests, before the first window is made. The cast is needed because
    // instance() returns the core type; it holds as the test runs with a QApplication, which
    // widgets need anyway.
    void initTestCase() { Theme::apply(*static_cast<QApplication *>(QCoreApplication::instance())); }

    // The rows come from the list of kinds itself, so a kind added there is checked here without a
    // change to this test.
    void catalogue_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
    }
    void catalogue()
    {
        QFETCH(BusinessKind, kind);
        Stage stage;
        SearchPaletteScreen *palette = stage.open(kind);
        QVERIFY(!palette->allResults().isEmpty());
        // The other tests find entries and cards by title alone, and so do the pins. Two entries
        // of the same name in one catalogue would make them pick the first and overlook the
        // second.
        QStringList titles;
        QStringList actions;
        for (const GlobalSearchEntry &e : palette->allResults()) {
            // Titles name the entries: no two alike.
            QVERIFY2(!titles.contains(e.title), qPrintable(e.title));
            titles << e.title;
            // A form entry has an action and arguments, a page entry a screen.
            QCOMPARE(e.isForm, !e.action.isEmpty());
            // With the line above, this makes the two sorts of entry exclusive: a form has an
            // action and no page, a page entry has a page and no action. An entry with both, or
            // with neither, fails one of the two.
            QCOMPARE(e.isForm, e.page.isEmpty());
            QVERIFY2(!e.description.isEmpty() && !e.category.isEmpty() && !e.imageUrl.isEmpty(), qPrintable(e.title));
            if (e.isForm) {
                actions << e.action;
                QVERIFY2(!e.args.isEmpty(), qPrintable(e.title));
            }
        }
        // Every form of the catalogue opens a screen.
        QStringList handled;
        // Compares the actions named by the catalogue with those that have a screen. The check
        // runs one way: a form action that no entry uses would pass unnoticed.
        for (const SearchFormAction &a : SearchCatalogue::formActions(kind))
            handled << a.action;
        for (const QString &action : actions)
            QVERIFY2(handled.contains(action), qPrintable(action));
        // The whole catalogue shows with an empty field.
        QVERIFY(showsWholeCatalogue(palette));
        QVERIFY(palette->searchField()->text().isEmpty());
    }

    // Each feature pins its own entries beside its tests
    // (tests/<area>/*_entry_pins.cpp): title, what it opens and an entry
    // before it; with every entry pinned once they give each kind's whole
    // catalogue in order.
    void featuresPinTheirEntries_data() { EntryPins::addFeatureRows(EntryPins::Of::Palette); }
    // Checks the pins of one feature against the catalogue. Faults are gathered and reported
    // together, so one run names each pin that is off instead of stopping at the first. No window
    // is needed, as the catalogue is asked directly.
    void featuresPinTheirEntries()
    {
        QFETCH(int, feature);
        QStringList faults;
        for (const PalettePin &pin : EntryPins::all().at(feature).palette) {
            const QList<GlobalSearchEntry> entries = SearchCatalogue::entries(pin.kind, signedInParams());
            const QString title = QString::fromUtf8(pin.title);
            const QString where = BusinessKinds::category(pin.kind) + u' ' + title;
            // A pin whose title is not found ends here, since the checks below need the entry.
            // Without the jump, at(-1) would be read.
            const int at = titleIndex(entries, title);
            if (at < 0) {
                faults << where + QStringLiteral(": not in the catalogue");
                continue;
            }
            const GlobalSearchEntry &e = entries.at(at);
            if ((e.isForm ? e.action : e.page) != QString::fromLatin1(pin.opens))
                faults << where + QStringLiteral(": opens ") + (e.isForm ? e.action : e.page);
            const int after = titleIndex(entries, QString::fromUtf8(pin.after));
            // An empty "after" means that the pin makes no claim about its place. Otherwise the
            // named entry must exist and come earlier, though not directly before: for an entry at
            // 5, a neighbour at 2 passes, while one at 7, or one not found (-1), is a fault.
            if (*pin.after && !(after >= 0 && after < at))
                faults << where + QStringLiteral(": not after ") + QString::fromUtf8(pin.after);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The counterpart of featuresPinTheirEntries(). That test goes from the pins to the catalogue
    // and finds pins without an entry; this one goes from the catalogue to the pins and finds
    // entries without a pin, or with several.
    void everyEntryIsPinnedOnce()
    {
        QStringList faults;
        for (const BusinessKind kind : BusinessKinds::all())
            for (const GlobalSearchEntry &e : SearchCatalogue::entries(kind, signedInParams())) {
                int pins = 0;
                for (const FeaturePins &f : EntryPins::all())
                    for (const PalettePin &pin : f.palette)
                        pins += pin.kind == kind && QString::fromUtf8(pin.title) == e.title;
                if (pins != 1)
                    faults << QStringLiteral("%1 \"%2\" is pinned %3 times").arg(BusinessKinds::category(kind), e.title).arg(pins);
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void instituteGroupsTheWholeCatalogue()
    {
        Stage stage;
        SearchPaletteScreen *palette = stage.open(BusinessKind::Institute);
        QStringList headings;
        QStringList firstGroup;
        for (const QString &s : shown(palette)) {
            // While no heading has been seen, lines are skipped, which leaves out the count line.
            // While exactly one has been seen, titles belong to the first group. From the second
            // heading on they are ignored.
            if (s.startsWith(QLatin1String("# ")))
                headings << s.mid(2);
            else if (headings.size() == 1)
                firstGroup << s;
        }
        QCOMPARE(headings, (QStringList{"INSTITUTE DASHBOARD", "INSTITUTE SHOW DATA", "INSTITUTE DETAILS",
                                        "INSTITUTE EXPENSE", "INVENTORY", "INVOICES", "SCHEDULE", "HR & PAYROLL"}));
        QCOMPARE(firstGroup.size(), 14);
        // The first group has 14 cards, so mid(12) gives the last two, those at 12 and 13. The row
        // "institute dashboard via category" in filter_data names all 14.
        QCOMPARE(firstGroup.mid(12), (QStringList{"Create Completed Students", "Dashboard Overview"}));
        QCOMPARE(shown(palette).first(), QStringLiteral("40 results found"));
    }

    // Each row gives a query and the exact lines expected from shown(), in order. An empty list
    // stands for the empty state. The institute counts as "2 results found", the library as "2
    // results", and the gym and hotel show no count. Some titles in the lists do not contain the
    // query, as with "Create Fees" for "member": the search looks at more of an entry than its
    // title.
    void filter_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected"); // count line, headings and titles as shown
        const auto gym = BusinessKind::Gym;
        const auto hotel = BusinessKind::Hotel;
        const auto inst = BusinessKind::Institute;
        const auto lib = BusinessKind::Library;
        QTest::newRow("gym member") << gym << "member" << QStringList{"New Member", "Create Full Member", "Edit Member", "Member Fees", "Create Fees", "Member Attendance Mark", "View Member Attendance", "Show Members", "Member Fees List", "Member Fees Reminder"};
        QTest::newRow("gym fees") << gym << "fees" << QStringList{"Member Fees", "Create Fees", "Change Fees Template", "Member Fees List", "Fees Record", "Member Fees Reminder"};
        // Same list as the row above: case does not matter, and blanks at either end are cut off
        // before the search.
        QTest::newRow("gym FEES with blanks") << gym << "  FEES  " << QStringList{"Member Fees", "Create Fees", "Change Fees Template", "Member Fees List", "Fees Record", "Member Fees Reminder"};
        QTest::newRow("gym expense") << gym << "expense" << QStringList{"Expenses", "Add Expense", "View All Expenses"};
        // The category is part of the search for the institute but not for the gym or the library.
        // The same words bring 13 results in the institute row further down.
        QTest::newRow("gym category not searched") << gym << "show data" << QStringList();
        QTest::newRow("gym inner blank is part of the query") << gym << "fees r" << QStringList{"Member Fees List", "Fees Record", "Member Fees Reminder"};
        // Hyphens and blanks are alike: part of a hyphenated word finds "Pre Register".
        QTest::newRow("gym pre-reg") << gym << "Pre-Reg" << QStringList{"Create Full Member"};
        QTest::newRow("gym pre reg") << gym << "pre reg" << QStringList{"Create Full Member"};
        // Two hyphens in a row, and capitals, must still match, so a run of separators counts as a
        // single blank.
        QTest::newRow("gym pre--register") << gym << "PRE--REGISTER" << QStringList{"Create Full Member"};
        QTest::newRow("library pre-reg") << lib << "pre-reg" << QStringList{"1 result", "Create Full Register"};
        QTest::newRow("hotel staff") << hotel << "staff" << QStringList{"Create Staff List", "Mark Staff Attendance", "View Staff Attendance", "Staff"};
        QTest::newRow("hotel advance") << hotel << "Advance" << QStringList{"Create Advance Booking In Hotel", "Advance Booking Result And Create Full Entry", "Generate QR"};
        QTest::newRow("hotel bill") << hotel << "bill" << QStringList{"Create Bills And Mark Exit Entry", "Generate Bill", "Bills & Receipts"};
        QTest::newRow("institute show data") << inst << "show data"
                                             << QStringList{"13 results found", "# INSTITUTE SHOW DATA"}
                                                    + QStringList{"Students", "Fees Reminders", "Profit/Loss", "Receipts", "Expenses", "Notes", "Employees", "Visitors", "Attendance", "Student Test Record", "Reminders", "Complete Student Data", "Employee Attendance Report"};
        QTest::newRow("institute payroll via category")
            << inst << "payroll" << QStringList{"2 results found", "# HR & PAYROLL"} + QStringList{"Create Salary", "View Salary"};
        // A heading appears only for groups that have a result, and the singular or plural of the
        // count follows the total over the groups: one card here and two there make "3 results
        // found".
        QTest::newRow("institute reminder")
            << inst << " Reminder"
            << QStringList{"3 results found", "# INSTITUTE DASHBOARD"} + QStringList{"Fee Reminders"}
                   + QStringList{"# INSTITUTE SHOW DATA"} + QStringList{"Fees Reminders", "Reminders"};
        QTest::newRow("institute dashboard via category")
            << inst << "dashboard"
            << QStringList{"14 results found", "# INSTITUTE DASHBOARD"} + QStringList{"New Student Data", "Create Student Fees With Details", "Fee Reminders", "Edit Student Data", "Create Fees", "Change Fees Template", "Save Notes", "Student Visitor Form", "Student Attendance", "Save Test Record", "New Employee", "Employee Attendance", "Create Completed Students", "Dashboard Overview"};
        QTest::newRow("institute one result")
            << inst << "salary record" << QStringList{"1 result found", "# HR & PAYROLL"} + QStringList{"View Salary"};
        QTest::newRow("institute groups follow the results")
            << inst << "overview"
            << QStringList{"1 result found", "# INSTITUTE DASHBOARD"} + QStringList{"Dashboard Overview"};
        QTest::newRow("library book") << lib << "book" << QStringList{"6 results"} + QStringList{"Issue Books", "Return Books", "Book Inventory", "Library Inventory", "Book Inventory Data", "Return Data"};
        QTest::newRow("library inventory") << lib << "inventory" << QStringList{"4 results"} + QStringList{"Book Inventory", "Library Inventory", "Book Inventory Data", "Library Inventory Data"};
        QTest::newRow("library attendance") << lib << "attendance" << QStringList{"4 results"} + QStringList{"Employee Attendance", "Employee Attendance Report", "Member Attendance Mark", "View Member Attendance"};
        QTest::newRow("library one result") << lib << "qr" << QStringList{"1 result"} + QStringList{"QR Code Management"};
        QTest::newRow("library category not searched") << lib << "data show" << QStringList();
        // A screen the menu names that no entry opens is found by its title,
        // only where the catalogue itself finds nothing (above, "member" and
        // "book" keep their lists though the menus name more such screens).
        QTest::newRow("institute qr from the menu")
            << inst << "QR" << QStringList{"1 result found", "# MENU", "QR Code Information"};
        QTest::newRow("institute deleted from the menu")
            << inst << "deleted" << QStringList{"1 result found", "# MENU", "Deleted Data"};
        QTest::newRow("gym deleted from the support centre") << gym << "deleted" << QStringList{"Deleted Data"};
        QTest::newRow("library deleted from the menu") << lib << "deleted" << QStringList{"1 result", "Deleted Data"};
        // These words begin the title "QR Code Information", which the institute finds through its
        // menu. For the gym they lead to the empty state, so each kind has to search its own
        // menus.
        QTest::newRow("menu words, nothing anywhere") << gym << "qr code info" << QStringList();
    }
    void filter()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        Stage stage;
        SearchPaletteScreen *palette = stage.open(kind);
        // Real key events are sent, so the field's own signals drive the filter. The result is
        // read right after the last key without waiting; a delay between typing and filtering
        // would make this test and others like it fail.
        QTest::keyClicks(palette->searchField(), query);
        if (expected.isEmpty()) {
            QVERIFY(emptyShown(palette));
            QVERIFY(cardTitles(palette).isEmpty());
        } else {
            QVERIFY(!emptyShown(palette));
            QCOMPARE(shown(palette), expected);
        }
    }

    // A screen found through the menu shows its menu glyph, not a broken picture.
    void menuScreensDrawTheirGlyph()
    {
        Stage stage;
        SearchPaletteScreen *palette = stage.open(BusinessKind::Institute);
        QTest::keyClicks(palette->searchField(), QStringLiteral("qr"));
        SearchResultCard *card = cardOf(palette, QStringLiteral("QR Code Information"));
        QVERIFY(card);
        QCOMPARE(card->category(), QStringLiteral("Menu"));
        QCOMPARE(card->accessibleDescription(), QStringLiteral("Opens from the menu"));
        // Checked without waiting and with no picture scripted on the server: a glyph is drawn on
        // the spot and must not pass through the loading state.
        QCOMPARE(card->picture()->state(), SearchImageTile::State::Loaded);
        palette->searchField()->clear();
        QVERIFY(showsWholeCatalogue(palette));
        QVERIFY(!cardOf(palette, QStringLiteral("QR Code Information")));
        // The gym's bin is named by its support centre, and says so.
        SearchPaletteScreen *gym = stage.open(BusinessKind::Gym);
        QTest::keyClicks(gym->searchField(), QStringLiteral("deleted"));
        SearchResultCard *bin = cardOf(gym, QStringLiteral("Deleted Data"));
        QVERIFY(bin);
        QCOMPARE(bin->accessibleDescription(), QStringLiteral("Opens from Customer Support"));
    }

    void emptyStateAndClear_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("emptyHint");
        QTest::newRow("gym") << BusinessKind::Gym << "Search members, fees, reports…" << "Try searching with different keywords";
        QTest::newRow("hotel") << BusinessKind::Hotel << "Search anything..." << "Try searching with different keywords";
        QTest::newRow("institute") << BusinessKind::Institute << "Search students, fees, reports…"
                                   << "Try a different keyword or check the spelling";
        QTest::newRow("library") << BusinessKind::Library << "Search library tools & records..."
                                 << "Try searching with different keywords";
    }
    // Follows the field through one round: empty with the focus on it, a query that finds nothing,
    // then a click on the clear button. The button may show only while there is text, and the
    // click has to bring back the full catalogue as well as empty the field.
    void emptyStateAndClear()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, hint);
        QFETCH(QString, emptyHint);
        Stage stage;
        SearchPaletteScreen *palette = stage.open(kind);
        QCOMPARE(palette->searchField()->placeholderText(), hint);
        QVERIFY(palette->searchField()->hasFocus());
        QToolButton *clear = clearButton(palette);
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        // These letters must not occur in any entry or menu title of the four kinds, or the empty
        // state would not come up.
        QTest::keyClicks(palette->searchField(), "zzq");
        QVERIFY(emptyShown(palette));
        QCOMPARE(palette->findChild<QLabel *>("emptyTitle")->text(), QStringLiteral("No results found"));
        QCOMPARE(palette->findChild<QLabel *>("emptyHint")->text(), emptyHint);
        VERIFY_SEEN(palette->findChild<QLabel *>("emptyTitle"));
        VERIFY_SEEN(palette->findChild<QLabel *>("emptyHint"));
        QVERIFY(clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(palette->searchField()->text().isEmpty());
        QVERIFY(!emptyShown(palette));
        QVERIFY(showsWholeCatalogue(palette));
        QVERIFY(!clear->isVisible());
    }

    // A screen starting with a slash is a route, and for those rows the arguments are not
    // compared. The other rows pin the argument names, which differ between kinds for the same
    // thing: the template number travels as "currentTemplateId" for the gym and as
    // "selectedTemplate" for the library.
    void openAfterClosing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("withParams");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen"); // placeholder's screen, or the route it opens
        QTest::addColumn<QVariantMap>("args");
        const QVariantMap none;
        QTest::newRow("gym new member") << BusinessKind::Gym << true << "New Member" << "NewMemberScreen" << none;
        QTest::newRow("gym create full member") << BusinessKind::Gym << true << "Create Full Member" << "GymSelfResultScreen" << none;
        QTest::newRow("gym edit member") << BusinessKind::Gym << true << "Edit Member" << "EditMemberScreen" << none;
        QTest::newRow("gym show members") << BusinessKind::Gym << true << "Show Members" << "ShowGymMembersScreen" << none;
        // The name is empty here although the account has one. The hotel passes "Asha Rao" and the
        // institute the word "User", so these rows should not be made alike.
        QTest::newRow("gym refer") << BusinessKind::Gym << true << "Refer a Friend" << "ReferScreen"
                                   << QVariantMap{{"referrerId", "42"}, {"referrerEmail", "owner@example.in"}, {"referrerName", ""}};
        QTest::newRow("gym template") << BusinessKind::Gym << true << "Change Fees Template" << "TemplateSelectionScreen"
                                      << QVariantMap{{"userId", "42"}, {"currentTemplateId", 3}};
        // A palette opened without parameters must still hand over complete arguments: an empty
        // user and template 1.
        QTest::newRow("gym template, none passed") << BusinessKind::Gym << false << "Change Fees Template"
                                                   << "TemplateSelectionScreen"
                                                   << QVariantMap{{"userId", ""}, {"currentTemplateId", 1}};
        QTest::newRow("gym dashboard page") << BusinessKind::Gym << true << "Dashboard Overview" << "/gym-dashboard" << none;
        QTest::newRow("gym add expense route") << BusinessKind::Gym << true << "Add Expense" << "/gym_expensee" << none;
        QTest::newRow("hotel guest") << BusinessKind::Hotel << true << "New Guest" << "NewGuestFormScreen"
                                     << QVariantMap{{"userEmail", "owner@example.in"}};
        QTest::newRow("hotel guest, no parameters") << BusinessKind::Hotel << false << "New Guest" << "NewGuestFormScreen"
                                                    << QVariantMap{{"userEmail", ""}};
        QTest::newRow("hotel room") << BusinessKind::Hotel << true << "Create Room List" << "HotelAddRoomScreen"
                                    << QVariantMap{{"userEmail", "owner@example.in"}, {"userId", "42"}};
        QTest::newRow("hotel refer") << BusinessKind::Hotel << true << "Refer a Friend" << "ReferScreen"
                                     << QVariantMap{{"referrerId", "42"}, {"referrerEmail", "owner@example.in"}, {"referrerName", "Asha Rao"}};
        QTest::newRow("hotel page") << BusinessKind::Hotel << true << "Guest Data" << "GuestDataScreen" << none;
        QTest::newRow("institute fee reminders") << BusinessKind::Institute << true << "Fee Reminders"
                                                 << "/fees_reminder_list" << none;
        QTest::newRow("institute template") << BusinessKind::Institute << true << "Change Fees Template"
                                            << "ChangeFeesTemplateScreen"
                                            << QVariantMap{{"userId", "42"}, {"currentTemplateId", 3}};
        QTest::newRow("institute refer page") << BusinessKind::Institute << true << "Refer a Friend" << "ReferScreen"
                                              << QVariantMap{{"referrerId", "42"}, {"referrerEmail", "owner@example.in"}, {"referrerName", "User"}};
        QTest::newRow("institute schedule") << BusinessKind::Institute << true << "Create Schedule"
                                            << "CreateScheduleScreen" << QVariantMap{{"accountName", ""}};
        QTest::newRow("institute schedule day") << BusinessKind::Institute << true << "View Schedule"
                                                << "ViewScheduleScreen" << QVariantMap{{"accountName", ""}};
        QTest::newRow("institute students route") << BusinessKind::Institute << true << "Students" << "/showstudent" << none;
        QTest::newRow("library template") << BusinessKind::Library << true << "Change Fees Template"
                                          << "LibraryTemplateSelector"
                                          << QVariantMap{{"userId", "42"}, {"selectedTemplate", 3}};
        QTest::newRow("library attendance form") << BusinessKind::Library << true << "Member Attendance Mark"
                                                 << "LibraryMemberAttendanceScreen" << none;
        QTest::newRow("library refer page") << BusinessKind::Library << true << "Refer a Friend" << "ReferScreen"
                                            << QVariantMap{{"referrerId", "42"}, {"referrerEmail", "owner@example.in"}, {"referrerName", ""}};
        QTest::newRow("institute qr page from the menu") << BusinessKind::Institute << true << "QR Code Information"
                                                         << "InstituteQrInfoScreen" << none;
        QTest::newRow("gym bin from the support centre") << BusinessKind::Gym << true << "Deleted Data"
                                                         << "GymUserDeletedDataScreen" << none;
        QTest::newRow("hotel bin from the support centre") << BusinessKind::Hotel << false << "Deleted Data"
                                                           << "UserDeletedDataScreen" << none;
    }
    void openAfterClosing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, withParams);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        Stage stage;
        QPointer<SearchPaletteScreen> palette = stage.open(kind, withParams ? signedInParams() : SearchPaletteParams{});
        // Typing the title rather than using the full list lets the rows for menu screens work
        // too, as those cards appear only once the catalogue finds nothing. Other cards may match
        // as well, so the one to click is picked by its exact title.
        QTest::keyClicks(palette->searchField(), title);
        SearchResultCard *card = cardOf(palette, title);
        QVERIFY(card);

        // Each time the top changes, which pages the stack holds.
        QList<QStringList> stacks;
        // Records the whole stack at each change, since the final state alone cannot show the
        // order. Had the target opened before the palette left, the record would hold opener,
        // palette and target together.
        connect(&stage.nav, &Navigator::topChanged, &stage.nav, [&] {
            QStringList names;
            for (QWidget *p : stage.nav.pages())
                names << (p == stage.opener ? QStringLiteral("opener") : p == palette ? QStringLiteral("palette") : QStringLiteral("target"));
            stacks << names;
        });
        QTest::mouseClick(card, Qt::LeftButton);
        // The depth is 2 with the palette open as well, so this wait takes for granted that the
        // click has already removed it. The comparison below tells the two cases apart.
        QVERIFY(waitUntil([&] { return stage.nav.depth() == 2; }));
        // The palette left first; the target then opened above the opener.
        QCOMPARE(stacks, (QList<QStringList>{{"opener"}, {"opener", "target"}}));
        // The palette is off the stack before it is deleted, so its end is waited for rather than
        // checked at once.
        QVERIFY(waitUntil([&] { return palette.isNull(); }));

        QWidget *target = stage.nav.top();
        if (screen.startsWith(QLatin1Char('/'))) {
            QCOMPARE(Navigator::routeNameOf(target), screen);
        } else if (ScreenCatalogue::isBuilt(screen, kind)) {
            QVERIFY(!qobject_cast<PlaceholderPage *>(target));
            QCOMPARE(target->objectName(), screen);
            QCOMPARE(target->property("screenArgs").toMap(), args);
        } else {
            auto *page = qobject_cast<PlaceholderPage *>(target);
            QVERIFY(page);
            QCOMPARE(page->screenName(), screen);
            QCOMPARE(page->property("screenArgs").toMap(), args);
        }
        // Going back returns to the opener, not to the palette.
        QVERIFY(stage.nav.pop());
        QCOMPARE(stage.nav.top(), stage.opener.data());
    }

    // The last column says whether the opener is told of the new design: the gym and the library
    // do so, the hotel and the institute do not. The account record is fetched again in all four.
    void templateSavedReachesTheOpener_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("templateKey");
        QTest::addColumn<bool>("tells");
        QTest::newRow("gym") << BusinessKind::Gym << "TemplateSelectionScreen" << "currentTemplateId" << true;
        QTest::newRow("library") << BusinessKind::Library << "LibraryTemplateSelector" << "selectedTemplate" << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << "HotelTemplateSelector" << "currentTemplateId" << false;
        QTest::newRow("institute") << BusinessKind::Institute << "ChangeFeesTemplateScreen" << "currentTemplateId" << false;
    }
    // The account record is fetched again once a design is saved (new
    // receipts take theirs from it); then the opener, where it listens, hears.
    void templateSavedReachesTheOpener()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, templateKey);
        QFETCH(bool, tells);
        Stage stage;
        const SignedInUser user = stage.app.signIn(kind);
        const QString account = QStringLiteral("/institute/get_user_data1");
        ScriptedServer::Reply fresh = ScriptedServer::json(
            200, QStringLiteral(R"({"success":true,"id":%1,"email":"%2","selected_template":5})").arg(user.userId, user.email).toUtf8());
        // The reply is held back so that the test can look at the moment between the request and
        // the answer. If it came at once, telling the opener too early could not be told from
        // telling it in time.
        fresh.held = true;
        stage.server.on("POST", account, fresh);
        QVariantMap given;
        QPointer<ChangeFeesTemplateScreen> selector;
        // Replaces the bare page of Stage for this one screen with the real type, as the palette
        // listens to its templateSaved signal. It is declared after the variables its closure
        // refers to, so it is taken away before they are destroyed.
        ScreenCatalogue::Override standIn(screen, kind, [&](const ScreenContext &c) {
            given = c.args;
            selector = new ChangeFeesTemplateScreen(c.user.userId, c.args.value(templateKey).toInt(), {}, kind);
            return selector.data();
        });
        QList<int> told;
        SearchPaletteParams params = signedInParams();
        // Differs from the 5 saved later, so a callback that repeats the number passed in shows up
        // as 2.
        params.templateId = 2;
        params.onTemplateChanged = [&](int n) { told << n; };
        SearchPaletteScreen *palette = stage.open(kind, params);
        QTest::keyClicks(palette->searchField(), "template");
        QTest::mouseClick(cardOf(palette, "Change Fees Template"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !selector.isNull(); }));
        QCOMPARE(given.value(templateKey).toInt(), 2);
        QVERIFY(told.isEmpty());
        // The opener learns the design just saved, not the one it passed in,
        // once the record has come.
        emit selector->templateSaved(5);
        // The save is expected to cause exactly one request for the account record. Settling
        // afterwards gives a callback that comes too early the time to show itself before the list
        // is checked.
        QVERIFY(stage.app.waitFor([&] { return stage.server.requestsTo(account).size() == 1; }));
        stage.app.settle();
        QVERIFY(told.isEmpty());
        QVERIFY(stage.server.release(account));
        // The store is checked before the callback, as receipts made from now on read the design
        // from it. The second settle leaves room for a late or repeated call, which the list of
        // one number would reveal.
        QVERIFY(stage.app.waitFor([&] {
            const std::optional<UserData> record = UserDataStore::instance().getUserData();
            return record && record->selectedTemplate == 5;
        }));
        stage.app.settle();
        QCOMPARE(told, tells ? QList<int>{5} : QList<int>{});
    }

    // The library's two inventory entries: the first leads to the entry
    // form, the "Data" one to the list.
    void libraryInventoryEntriesOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::newRow("form") << "Library Inventory" << "LibraryInventoryScreen";
        QTest::newRow("list") << "Library Inventory Data" << "LibraryInventoryShowScreen";
    }
    void libraryInventoryEntriesOpenTheirScreens()
    {
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        Stage stage;
        SearchPaletteScreen *palette = stage.open(BusinessKind::Library);
        QTest::keyClicks(palette->searchField(), entry);
        QTest::mouseClick(cardOf(palette, entry), Qt::LeftButton);
        // Both conditions are needed: the depth is also 2 while the palette lies on the opener,
        // and the name tells the target from it.
        QVERIFY(waitUntil([&] { return stage.nav.depth() == 2 && stage.nav.top()->objectName() == screen; }));
    }

    void hotelHandsUnknownActionsToItsCallback()
    {
        // Every hotel form has a screen; the callback only gets what has none.
        Stage stage;
        QList<QString> handed;
        SearchPaletteParams params;
        params.onUnhandledAction = [&](const QString &action, const QVariantMap &) { handed << action; };
        SearchPaletteScreen *palette = stage.open(BusinessKind::Hotel, params);
        QTest::keyClicks(palette->searchField(), "New Guest");
        QTest::mouseClick(cardOf(palette, "New Guest"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return stage.nav.depth() == 2; }));
        // By the time the page is up, a wrongly made call would have been recorded. A form that
        // has a screen must open it without the callback hearing of it.
        QVERIFY(handed.isEmpty());
    }

    // Walks through the keys with the results for "fees": Member Fees, Create Fees, Change Fees
    // Template and so on. Three steps down and one up end on the second card, Create Fees.
    void keyboard()
    {
        Stage stage;
        QPointer<SearchPaletteScreen> palette = stage.open(BusinessKind::Gym);
        QLineEdit *field = palette->searchField();
        QTest::keyClicks(field, "fees");
        // Enter alone opens nothing; the arrows choose a card first.
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(stage.nav.top(), palette.data());
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Up);
        QVERIFY(cardOf(palette, "Create Fees")->isHighlighted());
        QVERIFY(!cardOf(palette, "Member Fees")->isHighlighted());
        // Typing starts the choice over.
        QTest::keyClick(field, Qt::Key_Space);
        // The blank and its removal leave the query and the results as they were, and the choice
        // is still dropped. It hangs on the typing, not on whether the list has changed.
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!cardOf(palette, "Create Fees")->isHighlighted());
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        // This is the Enter key of the number pad, while the press above used Return; both have to
        // work. Two steps down from no choice lead to Create Fees again, hence the screen expected
        // below.
        QTest::keyClick(field, Qt::Key_Enter);
        QVERIFY(waitUntil([&] { return stage.nav.depth() == 2 && palette.isNull(); }));
        QCOMPARE(stage.nav.top()->objectName(), QStringLiteral("GymFeesCreateScreen"));
        stage.nav.pop();

        // Escape closes the palette.
        palette = stage.open(BusinessKind::Gym);
        // The field is asked for anew, because the pointer taken at the start belonged to the
        // first palette, which is gone by now.
        QTest::keyClick(palette->searchField(), Qt::Key_Escape);
        QCOMPARE(stage.nav.top(), stage.opener.data());
        QCOMPARE(stage.nav.depth(), 1);
    }

    // With a page below, leaving returns to it. With none below, the kind's dashboard has to take
    // the palette's place, or the window would be left without a page. The rows mix the back arrow
    // and Escape, as both have to lead the same way.
    void leaving_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("onlyPage");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("after"); // route of the top page, or "opener"
        QTest::newRow("back arrow") << BusinessKind::Hotel << false << false << "opener";
        QTest::newRow("only page, gym") << BusinessKind::Gym << true << false << "/gym-dashboard";
        QTest::newRow("only page, hotel") << BusinessKind::Hotel << true << true << "/hotel-dashboard-overview";
        QTest::newRow("only page, institute") << BusinessKind::Institute << true << false << "/institute-dashboard";
        QTest::newRow("only page, library") << BusinessKind::Library << true << true << "/library-dashboard";
    }
    void leaving()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, onlyPage);
        QFETCH(bool, escape);
        QFETCH(QString, after);
        Stage stage;
        QPointer<SearchPaletteScreen> palette;
        if (onlyPage) {
            palette = SearchPalette::create(kind, signedInParams());
            // Makes the palette the sole page. The opener is deleted a little later, so the test
            // waits for that before it leaves the palette.
            stage.nav.resetTo(palette);
            QVERIFY(waitUntil([&] { return stage.opener.isNull(); }));
        } else {
            palette = stage.open(kind);
        }
        if (escape)
            QTest::keyClick(palette->searchField(), Qt::Key_Escape);
        else
            QTest::mouseClick(palette->findChild<QToolButton *>("backButton"), Qt::LeftButton);
        // One page in either case: the opener that was below, or the dashboard that replaced the
        // palette instead of lying on top of it.
        QCOMPARE(stage.nav.depth(), 1);
        if (after == QLatin1String("opener"))
            QCOMPARE(stage.nav.top(), stage.opener.data());
        else
            QCOMPARE(Navigator::routeNameOf(stage.nav.top()), after);
        QVERIFY(waitUntil([&] { return palette.isNull(); }));
    }

    // Checks how the shell turns the signed-in account into palette parameters, by reading them
    // back from the arguments of two entries: id 7 and template 4 in one, the email in the other.
    void openedThroughTheShell()
    {
        Stage stage;
        SignedInUser user{QStringLiteral("7"), QStringLiteral("lib@example.in"), QStringLiteral("Meera"), QString(), 4};
        ShellParts::openSearchPalette(stage.opener, BusinessKind::Library, user);
        auto *palette = qobject_cast<LibraryGlobalSearchScreen *>(stage.nav.top());
        QVERIFY(palette);
        // Entries are taken by position here and at 34 below, so adding or moving an entry earlier
        // in the library's catalogue means changing these numbers.
        const GlobalSearchEntry tmpl = palette->allResults().at(5);
        QCOMPARE(tmpl.args, (QVariantMap{{"userId", "7"}, {"selectedTemplate", 4}}));
        const GlobalSearchEntry mark = palette->allResults().at(34);
        QCOMPARE(mark.args, (QVariantMap{{"userEmail", "lib@example.in"}}));
    }

    void pictures()
    {
        Stage stage;
        // A session with a token is set up on purpose: the check at the end that requests carry no
        // authorization header would prove nothing without one.
        stage.env.signIn(42, "owner@example.in", "institute", "secret-token");
        stage.servePictures(BusinessKind::Institute, {"testrecord.jpg"});
        SearchPaletteScreen *palette = stage.open(BusinessKind::Institute);
        const auto tiles = [&] {
            QHash<QString, SearchImageTile::State> out;
            for (auto *card : palette->findChildren<SearchResultCard *>())
                out.insert(card->title(), card->picture()->state());
            return out;
        };
        // Waits until no tile is loading any more, whether it loaded or failed, so that the states
        // can be read once and compared together.
        QVERIFY(waitUntil([&] {
            for (auto s : tiles())
                if (s == SearchImageTile::State::Loading)
                    return false;
            return true;
        }));
        const auto states = tiles();
        QCOMPARE(states.value("Save Test Record"), SearchImageTile::State::Failed);
        QCOMPARE(states.value("Student Visitor Form"), SearchImageTile::State::Loaded); // a blank in its name
        QCOMPARE(states.value("Create Salary"), SearchImageTile::State::Loaded);        // built in
        QCOMPARE(states.value("Students"), SearchImageTile::State::Loaded);
        // Plain GETs of the service host's picture folder, without the session's token.
        const auto requests = stage.server.requests();
        // Fewer than the 40 entries, as built-in pictures never reach the server. The count is
        // exact, so fetching a picture twice or trying the failed one again would show up here.
        QCOMPARE(requests.size(), 32);
        for (const auto &r : requests) {
            QCOMPARE(r.method, QByteArray("GET"));
            QVERIFY2(r.path.startsWith("/institute/folder_images/"), qPrintable(r.path));
            QVERIFY(r.header("authorization").isEmpty());
        }
        // The server sees the path with the blank decoded, so the name is written here as it
        // stands in the folder.
        QVERIFY(!stage.server.requestsTo("/institute/folder_images/new-visit image.jpg").isEmpty());
    }

    void secondaryPictures()
    {
        Stage stage;
        ScriptedServer secondary;
        // Set before the palette opens, as the entries carry complete picture addresses. The
        // separate server then sees just the pictures of the second host, and its requests can be
        // counted on their own.
        SearchCatalogue::setSecondaryHost(secondary.baseUrl().toString());
        // The host is a setting of the whole process, and a failing check returns from the test
        // early. The guard puts it back on either way out, while the server above still exists.
        const auto restore = qScopeGuard([] { SearchCatalogue::setSecondaryHost(AppServices::catalogueImageHost()); });
        stage.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return secondary.requests().size() == 3; }));
        QStringList paths;
        for (const auto &r : secondary.requests())
            paths << r.path;
        // Pictures are asked for side by side, so the order of arrival means nothing; sorting
        // makes the comparison stable.
        paths.sort();
        QCOMPARE(paths, (QStringList{"/institute/image/attendanceimage.jpg", "/institute/image/refer_image.png",
                                     "/institute/image/seeattendanceimage.jpg"}));
    }

    // One row for each snapshot. The name becomes part of the snapshot's name and has to be
    // unique; the widths cover a wide window and a narrow one of 420 pixels. "chess" is there for
    // the library's empty state, and "support" brings up the card whose picture the server
    // refuses.
    void tour_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("width");
        QTest::newRow("gym") << BusinessKind::Gym << "gym" << "" << 1280;
        QTest::newRow("gym filtered") << BusinessKind::Gym << "gym-filtered" << "fees" << 1280;
        QTest::newRow("gym narrow") << BusinessKind::Gym << "gym-narrow" << "" << 420;
        QTest::newRow("hotel") << BusinessKind::Hotel << "hotel" << "" << 1280;
        QTest::newRow("hotel filtered") << BusinessKind::Hotel << "hotel-filtered" << "staff" << 1280;
        QTest::newRow("institute") << BusinessKind::Institute << "institute" << "" << 1280;
        QTest::newRow("institute filtered") << BusinessKind::Institute << "institute-filtered" << "reminder" << 1280;
        QTest::newRow("institute narrow") << BusinessKind::Institute << "institute-narrow" << "" << 420;
        QTest::newRow("library") << BusinessKind::Library << "library" << "" << 1280;
        QTest::newRow("library filtered") << BusinessKind::Library << "library-filtered" << "book" << 1280;
        QTest::newRow("library empty") << BusinessKind::Library << "library-empty" << "chess" << 1280;
        QTest::newRow("hotel missing picture") << BusinessKind::Hotel << "hotel-missing-picture" << "support" << 1280;
        QTest::newRow("institute built-in pictures") << BusinessKind::Institute << "institute-built-in" << "sa" << 1280;
    }
    void tour()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(int, width);
        Stage stage({width, 720});
        // The picture is missing in each row, not only in the one named for it, so other shots
        // that include that card show it without its photo as well.
        stage.servePictures(kind, {"customer-support.png"});
        SearchPaletteScreen *palette = stage.open(kind);
        QTest::keyClicks(palette->searchField(), query);
        // The snapshot has to wait for the pictures, or it would catch some tiles still loading
        // and differ from run to run.
        QVERIFY(waitUntil([&] {
            for (auto *card : palette->findChildren<SearchResultCard *>())
                if (card->picture()->state() == SearchImageTile::State::Loading)
                    return false;
            return true;
        }));
        // Filtered shots also show the highlight, on the first card. With the full list, or with
        // no result at all, the key is left out.
        if (!query.isEmpty() && !emptyShown(palette))
            QTest::keyClick(palette->searchField(), Qt::Key_Down);
        tourSnapshot(stage.nav, QStringLiteral("search-palette-") + name);
    }
};

// The class is declared in this source file, so the code that moc generates for it has to be
// included here, after the class.
TESSA_TEST_MAIN(TestSearchPalette)
#include "test_search_palette.moc"

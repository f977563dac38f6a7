#include "employee_pages.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/employee.h"
#include "ui/files/document_viewer.h"
#include "ui/record_session.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>

namespace EmployeePages {

namespace {

const QString kView = QStringLiteral("EmployeeViewScreen");
const QString kDirectory = QStringLiteral("EmployeeDetailsScreen");

const RecordKind &employees()
{
    return Employees::kind();
}

// The view's placeholder while the employee loads: the photo's card and
// four section cards (5, 6, 3 and 5 rows: a caption's bar over a field's)
// of blocks a light band sweeps over, the photo's card in a column 320
// wide at the left from a page 900 wide, as the loaded view stands.
QWidget *viewPlaceholder(QWidget *parent)
{
    const ShimmerSweep sweep = ShimmerSweep::across(QColor(0xE9, 0xEC, 0xEF), QColor(0xF3, 0xF4, 0xF6), 1400);
    const auto layout = [](qreal width) {
        ShimmerShape shape;
        const bool wide = width >= 900;
        const qreal w = qMin(width - 2 * (wide ? 32.0 : 16.0), 1100.0);
        const qreal left = (width - w) / 2;
        const auto card = [&](qreal x, qreal y, qreal cw, qreal h) {
            shape.panels.append({QRectF(x, y, cw, h), 14, Tokens::white, QColor(0xEF, 0xF1, 0xF5), Tokens::alpha(Tokens::black, 10), 4});
        };
        const auto block = [&](qreal x, qreal y, qreal bw, qreal bh, qreal radius = 8) {
            shape.blocks.append({QRectF(x, y, bw, bh), radius, {}});
        };
        const qreal top = 20;
        const qreal photoWidth = wide ? 320 : w, photoHeight = 24 + 160 + 18 + 16 + 8 + 12 + 24;
        card(left, top, photoWidth, photoHeight);
        const qreal centre = left + photoWidth / 2;
        block(centre - 80, top + 24, 160, 160, 80);
        block(centre - 70, top + 24 + 160 + 18, 140, 16);
        block(centre - 50, top + 24 + 160 + 18 + 16 + 8, 100, 12);
        const qreal x = wide ? left + 320 + 20 : left, cw = wide ? w - 340 : w;
        qreal y = wide ? top : top + photoHeight + 16;
        for (const int rows : {5, 6, 3, 5}) {
            const qreal h = 20 + 36 + 22 + rows * (11 + 8 + 46 + 16) + 20;
            card(x, y, cw, h);
            block(x + 20, y + 20, 36, 36, 10);
            block(x + 20 + 36 + 10, y + 29, qMin(140.0, cw - 86), 18);
            qreal row = y + 20 + 36 + 22;
            for (int r = 0; r < rows; ++r, row += 11 + 8 + 46 + 16) {
                block(x + 20, row, 90, 11);
                block(x + 20, row + 19, cw - 40, 46);
            }
            y += h + 16;
        }
        shape.height = qMax(y - 16, top + photoHeight) + 20;
        return shape;
    };
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("employeePlaceholder"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(new ShimmerView(sweep, layout));
    return scroll;
}

} // namespace

const Desk *Desk::find(BusinessKind kind)
{
    static const Desk gym{BusinessKind::Gym, QStringLiteral("NewEmployeeScreen"), QStringLiteral("GymEmployeeInfoScreen")};
    static const Desk institute{BusinessKind::Institute, QStringLiteral("EmployeeManagementScreen"), {}};
    static const Desk library{BusinessKind::Library, QStringLiteral("LibraryEmployeeScreen"), QStringLiteral("EmployeeInfoScreen")};
    switch (kind) {
    case BusinessKind::Gym: return &gym;
    case BusinessKind::Institute: return &institute;
    case BusinessKind::Library: return &library;
    case BusinessKind::Hotel: return nullptr; // its staff pages are the hotel's own
    }
    BusinessKinds::outOfRange(kind);
}

const Desk &Desk::of(BusinessKind kind)
{
    if (const Desk *desk = find(kind))
        return *desk;
    BusinessKinds::notServed(kind, "The employee pages");
}

QList<BusinessKind> Desk::kinds()
{
    return BusinessKinds::where([](BusinessKind kind) { return find(kind) != nullptr; });
}

RecordFormSetup newEmployee(const Desk &desk)
{
    RecordFormSetup s;
    s.kind = &employees();
    s.form = QStringLiteral("create");
    s.business = desk.kind;
    s.screenName = desk.newScreen;
    s.submit = employees().create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addEmployee");
    // Its still placeholder for a moment while it starts; the form under a
    // cover while it is sent.
    s.startHoldMs = 600;
    s.startFields = 8;
    s.startCard = QColor(0xEE, 0xEE, 0xEE);
    s.startBlocks = QColor(0xE0, 0xE0, 0xE0);
    s.busyCover = true;
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    s.submitColor = QColor(0x0D, 0x47, 0xA1); // dark blue
    return s;
}

RecordFormSetup view(const Desk &desk, qint64 employeeId)
{
    RecordFormSetup s;
    s.kind = &employees();
    s.form = QStringLiteral("edit");
    s.business = desk.kind;
    s.screenName = kView;
    s.id = employeeId;
    s.load = employees().get;
    // Stored times and salary numbers in the form the fields take them.
    s.shownAs = Employees::shownInView;
    s.submit = employees().update;
    s.reloadAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("updateEmployee");
    s.loadFailedNote = QStringLiteral("Nothing can be saved until the employee has loaded.");
    s.skeletonRows = {5, 6, 3, 5};
    s.loadingView = viewPlaceholder;
    s.remove = employees().remove;
    // A white ring in "Update Employee" while it runs.
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    s.afterDelete = RecordLeave::pop();
    return s;
}

RecordDirectorySetup directory(const Desk &desk)
{
    RecordDirectorySetup s;
    s.kind = &employees();
    s.business = desk.kind;
    s.screenName = kDirectory;
    s.title = QStringLiteral("Employee Directory");
    s.icon = 0xe7fb; // people
    // A search that finds no one says the same, with nothing more to press.
    s.states.empty = s.states.noMatch = QStringLiteral("No employee data found");
    s.states.clearSearch.clear();
    s.states.emptyIcon = 0xe7fc; // people outline
    s.calls.list = employees().list;
    s.search.hint = QStringLiteral("Search employee by name or ID...");
    s.search.onBand = true;
    // One to four columns by the page's width, each card 0.95 as wide as
    // high on a narrow page, else 0.8, whatever its height; the position as
    // a chip under the name.
    s.cards.columns = [](int width) { return width < 600 ? 1 : width < 900 ? 2 : width < 1300 ? 3 : 4; };
    s.cards.ratio = [](int width) { return width < 600 ? 0.95 : 0.8; };
    s.cards.keepRatio = true;
    // A blue-to-teal band, the photo half over it in a white ring; the name
    // on one line; each line's mark, under a rule; a stored empty text shows empty.
    s.cards.layout = [](RecordCardLayout &l) {
        l.band = RecordCardLayout::Band{56, Tokens::primary, QColor(0x26, 0xA6, 0x9A)};
        l.photoSize = 84;
        l.photoRing = Tokens::white;
        l.titleOnOneLine = true;
        l.ruleAboveLines = true;
        l.lineIcons = {{QStringLiteral("employee_id"), char16_t(0xea67)},  // badge
                       {QStringLiteral("father_name"), char16_t(0xe7ff)},  // person outline
                       {QStringLiteral("work_type"), char16_t(0xe8f9)}};   // work
        l.missingOnlyWhenAbsent = true;
    };
    // Six still cards of bars while the list loads: the band, the photo, the
    // name, the position, three lines.
    using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
    RecordDirectorySetup::Cards::Skeleton skeleton;
    const QList<Bar> line{Bar{90, 12, 8}, Bar{100, 12, 8}};
    skeleton.rows = {{Bar{0, 8, 6}}, {Bar{96, 96, 48}}, {Bar{150, 18, 6}}, {Bar{90, 12, 6}}, line, line, line};
    s.cards.skeleton = skeleton;
    s.cards.badge = [](const QJsonObject &r) {
        return RecordCardLayout::Badge{JsonRead::text(r, "position"), Tokens::Records::blue.soft, Tokens::Records::blue.strong};
    };
    s.cards.badgeUnderTitle = true;
    s.cards.lines = {{QStringLiteral("Employee ID"), QStringLiteral("employee_id")},
                     {QStringLiteral("Father's Name"), QStringLiteral("father_name")},
                     {QStringLiteral("Work Type"), QStringLiteral("work_type")}};
    s.actions.opens = kView;
    // A delete in the view leaves it: the list is asked again.
    s.actions.reloadOnReturn = true;
    return s;
}

namespace {
RecordHubSetup employeeHub(const Desk &desk, const QString &title, const QString &ownKey, const QString &details)
{
    RecordHubSetup s;
    s.kind = desk.kind;
    s.screenName = desk.hub;
    s.title = title;
    s.ownMenuKey = ownKey;
    s.ownEntryStays = true;
    s.loadingName = title;
    s.cards = {
        {"New Employee", "Add new employee information to the system", "/institute/folder_images/new-employee.jpg", {},
         desk.newScreen, 0xe7fe},
        {"Employee Details", details, "/institute/folder_images/empoyee-edit.jpg", {}, kDirectory, 0xe7fb},
    };
    // Both hubs check a logo before anything shows; a file that cannot even
    // be checked says so in these words.
    s.logoChanges = [](LogoVariant &v) { v.checkFailedPrefix = QStringLiteral("Error validating file: "); };
    return s;
}
} // namespace

RecordHubSetup gymHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Gym), QStringLiteral("Employee Info"),
                                   QStringLiteral("/gymemployeeinfo"),
                                   QStringLiteral("Manage employee information and details"));
    s.loadingIcon = 0xeb43; // fitness centre
    s.welcome = QStringLiteral("Manage your employees efficiently with all tools in one place");
    s.heading = QStringLiteral("EMPLOYEE MANAGEMENT");
    s.columnsAbove = {{1200, 3}, {800, 2}};
    s.ratio = 0.85;
    s.keepsRatio = true;
    s.cardGap = 16;
    for (RecordHubCard &card : s.cards)
        card.fallbackIcon = 0xe7fb; // people, on light grey
    // The title in the bar's middle, an orange mark after it while offline.
    s.shellChanges = [](ShellProfile &p) {
        p.centredTitle = true;
        p.offlineIconColor = Tokens::warning;
    };
    return s;
}

RecordHubSetup libraryHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Library), QStringLiteral("Employee Management"),
                                   QStringLiteral("EmployeeInfoScreen"),
                                   QStringLiteral("View, edit and manage employee information"));
    s.loadingIcon = 0xe7fb; // people
    s.welcome = QStringLiteral("Manage your employee operations efficiently");
    s.heading = QStringLiteral("Employee Management");
    s.headingLine = QStringLiteral("Add new employees or manage existing ones");
    // Two cards abreast where the grid (the window less 20 a side) is 600
    // wide, 1.1 wide to high; one, 1.2; 16 apart.
    s.columnsAbove = {{599 + 2 * 20, 2}};
    s.ratio = 1.2;
    s.ratioByColumns = {{2, 1.1}};
    s.cardGap = 16;
    s.keepsRatio = true;
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    s.glassWelcome = true;
    // Frosted cards, each in its own colour, on the glass page and its three glows.
    s.cards[0].accent = QColor(0x67, 0x3A, 0xB7); // deep purple
    s.cards[1].accent = QColor(0x21, 0x96, 0xF3); // blue
    for (RecordHubCard &card : s.cards)
        card.fallbackIcon = 0xe000; // error
    s.glassGlows = {Tokens::alpha(Tokens::Glass::accent, 64), Tokens::alpha(Tokens::Dashboard::mint, 43),
                    Tokens::alpha(Tokens::Dashboard::glowBlue, 38)};
    s.frosted = true;
    s.shellChanges = [](ShellProfile &p) {
        p.useLibraryTeal();
        p.glassAppBar = true;
        p.appBarColor = Tokens::Glass::ink;
        p.appUpdateNeedsUserId = true;
        // Logging out clears the cached account, not the dashboard's cards.
        p.logoutClearsCardCache = false;
        p.offlineBanner = p.offlineText; // "No internet connection. Some features may not work."
    };
    s.logoChanges = [](LogoVariant &v) { v.useLibraryHubRules(); };
    return s;
}

} // namespace EmployeePages

#include "view_visitors_screen.h"

#include "visitor_calls.h"
#include "visitor_record.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "ui/popup/popup.h"
#include "ui/glass/glass_background.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_fields.h"
#include "ui/product_logo.h"
#include "ui/lists/list_view.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace ViewVisitorParts {

using VisitorRecord::value;

const QColor kVisitBlue(0x4E, 0x73, 0xDF);
const QColor kVisitTeal(0x0E, 0x8F, 0xA6);
const QColor kVisitRed(0xE7, 0x4A, 0x3B);
const QColor kVisitAmber(0xC7, 0x77, 0x00);
const QColor kVisitNavy(0x1E, 0x3A, 0x8A);
const QColor kVisitOrange(0xF5, 0x7C, 0x00);

QString visitorName(const QJsonObject &r)
{
    const QString n = value(r, QStringLiteral("student_name"));
    return n.isEmpty() ? QStringLiteral("Unknown") : n;
}

QString visitorStatus(const QJsonObject &r)
{
    const QString s = value(r, QStringLiteral("inquiry_status"));
    return s.isEmpty() ? QStringLiteral("New") : s;
}

ListCards::Card visitorCard(const QJsonObject &r)
{
    ListCards::Card c;
    c.title = visitorName(r);
    c.avatarInitial = visitorName(r) == QLatin1String("Unknown") && value(r, QStringLiteral("student_name")).isEmpty()
                          ? QStringLiteral("?")
                          : visitorName(r).left(1).toUpper();
    c.chip = visitorStatus(r);
    c.chipColor = VisitorRecord::statusColor(c.chip);
    c.chipBeside = true;
    // The head (the name over the visit's day) closed by a thin rule, then
    // each contact line after its grey icon.
    c.avatarFrom = kVisitNavy;
    c.avatarTo = kVisitTeal;
    c.lines << VisitorRecord::dateText(value(r, QStringLiteral("visit_date")));
    c.lineIcons << MaterialIcon();
    c.ruleAfter = 1;
    const QString phone = value(r, QStringLiteral("phone"));
    c.lines << (phone.isEmpty() ? QStringLiteral("N/A") : phone);
    c.lineIcons << MaterialIcon(0xe0cd); // phone
    for (const auto &[key, icon] : {std::pair{"email", 0xe0be}, std::pair{"course_name", 0xe865}})
        if (const QString v = value(r, QLatin1String(key)); !v.isEmpty()) {
            c.lines << v;
            c.lineIcons << MaterialIcon(char32_t(icon)); // e-mail, book
        }
    if (const QString follow = value(r, QStringLiteral("follow_up_date")); !follow.isEmpty()) {
        c.lines << QStringLiteral("Follow-up: ") + VisitorRecord::dateText(follow);
        c.lineIcons << MaterialIcon(0xe878); // event
        const QString tag = VisitorRecord::followUpTag(follow, visitorStatus(r), Clock::now().date());
        if (!tag.isEmpty()) {
            c.tagLine = int(c.lines.size()) - 1;
            c.tag = tag;
            c.tagColor = tag == QLatin1String("Overdue") ? kVisitRed : kVisitAmber;
        }
    }
    c.buttons << ListCards::Button{QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), kVisitBlue};
    // A record without a usable id can be neither changed nor deleted.
    if (VisitorRecord::idOf(r))
        c.buttons << ListCards::Button{QStringLiteral("edit"), QStringLiteral("Edit"), MaterialIcon(0xe3c9), kVisitTeal}
                  << ListCards::Button{QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), kVisitRed};
    return c;
}

// The details' five sections, each with its icon and rows; an empty value
// shows as "—".
struct VisitorSection
{
    QString title;
    MaterialIcon icon;
    QList<QPair<QString, QString>> rows;
};

QList<VisitorSection> visitorSections(const QJsonObject &r)
{
    const auto v = [&](const char *key) { return value(r, QLatin1String(key)); };
    const auto d = [&](const char *key) { return VisitorRecord::dateText(v(key)); };
    return {{QStringLiteral("Student details"), MaterialIcon(0xe7fd),
             {{QStringLiteral("Visit date"), d("visit_date")},
              {QStringLiteral("Student name"), v("student_name")},
              {QStringLiteral("Father's / guardian's name"), v("father_name")},
              {QStringLiteral("Gender"), v("gender")},
              {QStringLiteral("Date of birth"), d("date_of_birth")}}},
            {QStringLiteral("Contact details"), MaterialIcon(0xe0cd),
             {{QStringLiteral("Phone number"), v("phone")},
              {QStringLiteral("Alternate phone"), v("alt_phone")},
              {QStringLiteral("Email"), v("email")},
              {QStringLiteral("City"), v("city")},
              {QStringLiteral("Pincode"), v("pincode")},
              {QStringLiteral("Address"), v("address")}}},
            {QStringLiteral("Academic background"), MaterialIcon(0xe80c),
             {{QStringLiteral("Highest qualification"), v("qualification")},
              {QStringLiteral("School / college"), v("school_college")},
              {QStringLiteral("Last percentage / marks"), VisitorRecord::percentText(v("percentage"))}}},
            {QStringLiteral("Course inquiry"), MaterialIcon(0xe865),
             {{QStringLiteral("Course interested in"), v("course_name")},
              {QStringLiteral("Attending teacher / counsellor"), v("teacher_name")},
              {QStringLiteral("Preferred batch"), v("preferred_batch")},
              {QStringLiteral("Mode of study"), v("mode_of_study")},
              {QStringLiteral("Fee quoted"), VisitorRecord::feeText(v("fee_quoted"))},
              {QStringLiteral("Expected joining date"), d("expected_joining_date")},
              {QStringLiteral("Course description"), v("course_description")}}},
            {QStringLiteral("Lead source and follow-up"), MaterialIcon(0xe040),
             {{QStringLiteral("How did you hear about us?"), v("source")},
              {QStringLiteral("Referred by"), v("referred_by")},
              {QStringLiteral("Inquiry status"), visitorStatus(r)},
              {QStringLiteral("Follow-up date"), d("follow_up_date")},
              {QStringLiteral("Remarks"), v("remarks")}}}};
}

// A round picture of the name's first letter on a navy-to-teal disc ("?"
// for no name).
QPixmap visitorAvatar(const QString &name, int diameter, qreal ratio)
{
    QPixmap pixmap(QSize(diameter, diameter) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, diameter, diameter);
    fill.setColorAt(0, kVisitNavy);
    fill.setColorAt(1, kVisitTeal);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    QFont font = p.font();
    font.setPixelSize(int(diameter * 0.4));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString trimmed = name.trimmed();
    p.drawText(QRectF(0, 0, diameter, diameter), Qt::AlignCenter, trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper());
    return pixmap;
}

// The status on a rounded chip in its colour, on that colour at 12 % with
// a rim at 35 %.
QLabel *visitorChip(const QString &status)
{
    auto *chip = new QLabel(status);
    Theme::setStyleRole(chip, QStringLiteral("visitorChip"));
    const QColor c = VisitorRecord::statusColor(status);
    Theme::setRoleColors(chip, QColor(c.red(), c.green(), c.blue(), 31), {}, QColor(c.red(), c.green(), c.blue(), 89), c);
    return chip;
}

// The first day a follow-up may fall on: the visit's, else 1 January 2000.
QDate earliestFollowUp(const QJsonObject &r)
{
    const QDate visit = QDate::fromString(value(r, QStringLiteral("visit_date")).left(10), Qt::ISODate);
    return visit.isValid() ? visit : QDate(2000, 1, 1);
}

SoftDeleteWords visitorDeleteWords()
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Confirm deletion");
    w.confirmLines = {QStringLiteral("Are you sure you want to delete the visitor record for {student_name|Unknown}?")};
    w.confirmNote = QStringLiteral("This action can be undone within 30 days.");
    w.confirmNoteColor = kVisitOrange; // bold, unboxed
    w.confirmButtonName = QStringLiteral("confirmDeleteVisitor");
    // A failed delete closes the question: the red message says why, and
    // the card's next "Delete" asks afresh (a question left open over the
    // cards took that press to close itself).
    w.retryInPlace = false;
    w.doneTitle = QStringLiteral("Record deleted");
    w.doneName = QStringLiteral("visitorDeleted");
    w.doneBadge = {MaterialIcon(0xe86c), QColor(0x13, 0xA0, 0x6F)};
    w.doneButtonColor = Tokens::Periods::navy; // a filled navy OK
    w.note.lines = {{QStringLiteral("Visitor record has been deleted successfully."), {}, true},
                    {QStringLiteral("You can restore this data within 30 days from the \"Deleted Data\" section in Customer Support.")},
                    {QStringLiteral("After 30 days, the data will be permanently deleted."), {}, true, false, kVisitRed}};
    return w;
}

// While the first load runs: the filter card (its title, five pills, the
// days' box), the heading and three cards (an avatar, name and line, a chip,
// two lines, three buttons), a light band passing over them every 1.5 s.
ShimmerView *visitorPlaceholders()
{
    ShimmerSweep sweep;
    sweep.stops = ShimmerSweep::band(QColor(0xE0, 0xE0, 0xE0), QColor(0xF5, 0xF5, 0xF5));
    // The band's ends at t - 0.3 and t + 0.3 of the block's width.
    sweep.startAt = -1.6;
    sweep.startPerCycle = 2;
    sweep.endAt = -0.4;
    sweep.endPerCycle = 2;
    sweep.cycleMs = 1500;
    auto *view = new ShimmerView(sweep, [](qreal width) {
        ShimmerShape shape;
        const QColor frost(255, 255, 255, 200);
        const QColor rim(255, 255, 255, 235);
        const QRectF filter(0, 8, width, 176);
        shape.panels.append({filter, 16, frost, rim});
        shape.blocks.append({QRectF(filter.left() + 16, filter.top() + 16, qMin<qreal>(160, width * 0.4), 20)});
        const qreal pill = (filter.width() - 32 - 4 * 8) / 5;
        for (int i = 0; i < 5; ++i)
            shape.blocks.append({QRectF(filter.left() + 16 + i * (pill + 8), filter.top() + 52, pill, 34), 17});
        shape.blocks.append({QRectF(filter.left() + 16, filter.top() + 102, filter.width() - 32, 56), 10});
        const qreal heading = filter.bottom() + 20;
        shape.blocks.append({QRectF(0, heading, qMin<qreal>(200, width * 0.5), 22)});
        qreal top = heading + 22 + 14;
        for (int i = 0; i < 3; ++i) {
            const QRectF card(0, top, width, 190);
            shape.panels.append({card, 16, frost, rim});
            shape.blocks.append({QRectF(card.left() + 16, card.top() + 16, 48, 48), 24});
            shape.blocks.append({QRectF(card.left() + 76, card.top() + 20, card.width() * 0.4, 16)});
            shape.blocks.append({QRectF(card.left() + 76, card.top() + 44, card.width() * 0.25, 12)});
            shape.blocks.append({QRectF(card.right() - 16 - 84, card.top() + 20, 84, 24), 12});
            shape.blocks.append({QRectF(card.left() + 16, card.top() + 80, card.width() * 0.6, 12)});
            shape.blocks.append({QRectF(card.left() + 16, card.top() + 102, card.width() * 0.45, 12)});
            const qreal button = (card.width() - 32 - 2 * 10) / 3;
            for (int b = 0; b < 3; ++b)
                shape.blocks.append({QRectF(card.left() + 16 + b * (button + 10), card.bottom() - 16 - 38, button, 38), 10});
            top = card.bottom() + 14;
        }
        shape.height = top;
        return shape;
    });
    view->setObjectName(QStringLiteral("visitorPlaceholders"));
    return view;
}

ListPageSetup visitorPageSetup(const ScreenContext &context)
{
    ListPageSetup s;
    s.screenName = QStringLiteral("ViewVisitorsScreen");
    s.title = QStringLiteral("Visitor Records");
    s.business = context.kind;
    s.failures = VisitorCalls::listTexts();
    s.noUserId = QStringLiteral("User ID not available. Please login again.");
    s.call.shape = VisitorCalls::list;
    s.call.input = [](const ListQuery &q) {
        const QString filter = q.period.preset.isEmpty() ? QStringLiteral("all") : q.period.preset;
        const bool range = filter == QLatin1String("custom");
        return CallInput{{"user_id", q.userId},
                         {"filter", filter},
                         {"startDate", range && q.period.from.isValid() ? q.period.from.toString(Qt::ISODate) : QString()},
                         {"endDate", range && q.period.to.isValid() ? q.period.to.toString(Qt::ISODate) : QString()}};
    };
    s.call.answerKey = QStringLiteral("visitors");
    PeriodFilterSetup period;
    period.title = QStringLiteral("Filter records");
    // Navy pills, each with its icon; the range has no pill (its button
    // stands under the days).
    period.presets = {{QStringLiteral("all"), QStringLiteral("All"), Period::Span::All, MaterialIcon(0xe896)},
                      {QStringLiteral("today"), QStringLiteral("Today"), Period::Span::All, MaterialIcon(0xe8df)},
                      {QStringLiteral("week"), QStringLiteral("This week"), Period::Span::All, MaterialIcon(0xefe8)},
                      {QStringLiteral("month"), QStringLiteral("This month"), Period::Span::All, MaterialIcon(0xebcc)},
                      {QStringLiteral("year"), QStringLiteral("This year"), Period::Span::All, MaterialIcon(0xe916)},
                      {QStringLiteral("custom"), QStringLiteral("Select date range"), Period::Span::Range}};
    period.chipRole = QStringLiteral("navyPeriodChip");
    period.firstPreset = QStringLiteral("all");
    period.pickers = PeriodFilterSetup::Pickers::None;
    // A tap on a pill loads at once, the one already chosen too; the range
    // is asked in a dialog, and the days stand in the box under the pills.
    period.apply.clear();
    period.sameChipReloads = true;
    PeriodFilterSetup::RangeDialog range;
    range.title = QStringLiteral("Select date range");
    range.confirm = QStringLiteral("Apply");
    range.chip = false;
    range.preselected = false; // both days to pick, each time
    const int year = Clock::now().date().year();
    range.yearsBack = qMax(0, year - 2000);
    range.yearsAhead = qMax(0, 2099 - year);
    period.rangeDialog = range;
    s.period = period;
    s.card = visitorCard;
    s.listName = QStringLiteral("visitorList");
    s.states.empty = QStringLiteral("No visitor records found");
    s.states.emptyHint = QStringLiteral("Try a different filter or date range.");
    s.states.emptyName = QStringLiteral("noVisitors");
    s.states.emptyIcon = 0xea76; // search off
    ListPageSetup::Removal removal;
    removal.words = visitorDeleteWords();
    removal.shape = VisitorCalls::remove;
    removal.failures = VisitorCalls::removeTexts();
    removal.input = [](const ListQuery &, const QJsonObject &r) {
        return CallInput{{"delete_id", double(VisitorRecord::idOf(r).value_or(0))}};
    };
    removal.allows = [](const QJsonObject &r) { return VisitorRecord::idOf(r).has_value(); };
    // The card stays until the note's OK; the list then loads again.
    removal.afterNote = true;
    s.removal = removal;
    // Another filter's load keeps the cards on show until its answer; a
    // failed one leaves them, with the filter back on theirs.
    s.periodLoadsInPlace = true;
    s.failedLoadKeepsRows = true;
    // One list that scrolls as a whole (the filter, the heading, the cards),
    // at most 720 wide in the middle of soft glows.
    s.pageScrollsBelow = 320;
    s.columnWidth = 720;
    s.around = [](QWidget *body) -> QWidget * {
        // Four soft glows partly off the corners.
        return new GlassBackground(body, {QColor(0x4E, 0x73, 0xDF, 150), QColor(0x0E, 0x8F, 0xA6, 140), QColor(0x38, 0xAE, 0xCC, 140),
                                          QColor(0x13, 0xA0, 0x6F, 120)});
    };
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        auto *screen = static_cast<ViewVisitorsScreen *>(page);
        if (key == QLatin1String("view"))
            screen->openVisitor(record);
        else if (key == QLatin1String("edit"))
            screen->openFollowUp(record);
    };
    return s;
}

} // namespace ViewVisitorParts

using namespace ViewVisitorParts;

ViewVisitorsScreen::ViewVisitorsScreen(const ScreenContext &context, QWidget *parent) : ListPage(visitorPageSetup(context), parent)
{
    connect(this, &ListPage::deleted, this, [this](const QJsonObject &) { reloadInPlace(); });
    // The cards frosted over the glows: translucent white, a white rim, round corners.
    if (ListCards::List *cards = view()->feeCards()) {
        cards->setFrosted(true);
        // As wide as the filter card above them: no inset at the sides.
        CardDelegate::Look look = cards->delegate()->look();
        look.margins.setLeft(0);
        look.margins.setRight(0);
        cards->delegate()->setLook(look);
    }
    // The first load's placeholders stand for the filter too.
    setPagePlaceholder(visitorPlaceholders(), true);
    // The product's mark before the title.
    auto *logo = new ProductLogo(40, 34);
    logo->setObjectName(QStringLiteral("productLogo"));
    frame()->header()->addLeading(logo);

    // The chosen range's days, "Not selected" without one, and Clear.
    auto *range = new QWidget;
    range->setObjectName(QStringLiteral("visitorRange"));
    // The two days in one framed box.
    range->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(range, QStringLiteral("rangeBox"));
    auto *grid = new QGridLayout(range);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(16);
    for (int column = 0; column < 2; ++column) {
        auto *caption = new QLabel(column == 0 ? QStringLiteral("From date") : QStringLiteral("To date"));
        Theme::setText(caption, Tokens::Type::small, Tokens::mutedText);
        auto *day = new QLabel;
        day->setObjectName(column == 0 ? QStringLiteral("rangeFromDay") : QStringLiteral("rangeToDay"));
        Theme::setText(day, Tokens::Type::label, Tokens::text);
        grid->addWidget(caption, 0, column);
        grid->addWidget(day, 1, column);
        (column == 0 ? m_fromDay : m_toDay) = day;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    periodFilter()->addRow(range);
    // Under the days: "Select date range" and the text button Clear.
    auto *buttons = new QWidget;
    auto *line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    auto *pick = new QPushButton(Icons::icon(MaterialIcon(0xe916), Qt::white, 18), QStringLiteral("Select date range"));
    pick->setObjectName(QStringLiteral("selectRange"));
    pick->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(pick, QStringLiteral("navyButton"));
    m_clear = new QPushButton(QStringLiteral("Clear"));
    m_clear->setObjectName(QStringLiteral("clearRange"));
    m_clear->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_clear, QStringLiteral("linkButton"));
    line->addWidget(pick);
    line->addWidget(m_clear);
    line->addStretch(1);
    periodFilter()->addRow(buttons);
    connect(pick, &QPushButton::clicked, this, [this] { periodFilter()->askRange(QStringLiteral("custom")); });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        periodFilter()->resetPeriod();
        periodFilter()->apply();
    });
    connect(periodFilter(), &PeriodFilter::applied, this, &ViewVisitorsScreen::showRange);
    // A failed load puts the filter back on the cards' own, days too.
    connect(this, &ListPage::loadFailed, this, [this] { showRange(periodFilter()->period()); });
    showRange(periodFilter()->period());

    // "Visitor records (N)" over the cards; without records, no count.
    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("visitorHeading"));
    Theme::setText(m_heading, Tokens::Type::subtitle, Tokens::text);
    addAboveList(m_heading);
    const auto count = [this] {
        const int n = model()->loadedCount();
        m_heading->setText(n > 0 ? QStringLiteral("Visitor records (%1)").arg(n) : QStringLiteral("Visitor records"));
    };
    connect(this, &ListPage::loaded, this, count);
    connect(this, &ListPage::loadFailed, this, count);
    connect(this, &ListPage::deleted, this, count);
    count();
}

void ViewVisitorsScreen::showRange(const Period &period)
{
    const bool custom = period.preset == QLatin1String("custom") && period.from.isValid();
    const QString format = QStringLiteral("dd MMM yyyy");
    const QLocale english(QLocale::English);
    m_fromDay->setText(custom ? english.toString(period.from, format) : QStringLiteral("Not selected"));
    m_toDay->setText(custom ? english.toString(period.to, format) : QStringLiteral("Not selected"));
}

Popup *ViewVisitorsScreen::openVisitor(const QJsonObject &record)
{
    if (m_details)
        m_details->finish();
    auto *popup = new Popup(this, QString());
    // A sheet from the foot of the window, 88 % of its height, dragged by its
    // handle between half and 96 % of it (below half it closes).
    popup->setSheet(0.88);
    popup->setSheetRange(0.5, 0.96);
    popup->setObjectName(QStringLiteral("visitorDetails"));
    // The head: the avatar, the name, the visit and the status.
    auto *head = new QWidget;
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *avatar = new QLabel;
    avatar->setPixmap(visitorAvatar(value(record, QStringLiteral("student_name")), 44, devicePixelRatioF()));
    avatar->setFixedSize(44, 44);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = new QLabel(visitorName(record));
    name->setObjectName(QStringLiteral("visitorName"));
    name->setWordWrap(true);
    Theme::setText(name, Tokens::Type::bodyLarge, Tokens::text);
    auto *visited = new QLabel(QStringLiteral("Visited on ") + VisitorRecord::dateText(value(record, QStringLiteral("visit_date"))));
    visited->setObjectName(QStringLiteral("visitedOn"));
    Theme::setText(visited, Tokens::Type::caption, Tokens::mutedText);
    names->addWidget(name);
    names->addWidget(visited);
    row->addLayout(names, 1);
    const QString status = visitorStatus(record);
    QLabel *chip = visitorChip(status);
    chip->setObjectName(QStringLiteral("visitorStatus"));
    row->addWidget(chip, 0, Qt::AlignTop);
    popup->body()->addWidget(head);
    // The five sections, each in a translucent box: a teal icon and title
    // over label and value rows parted by thin rules, each value
    // selectable; an empty one "—" in grey.
    for (const VisitorSection &section : visitorSections(record)) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("visitorSectionBox"));
        Theme::setStyleRole(box, QStringLiteral("visitorSectionBox"));
        auto *inside = new QVBoxLayout(box);
        inside->setContentsMargins(14, 12, 14, 12);
        inside->setSpacing(8);
        auto *title = new QLabel;
        title->setObjectName(QStringLiteral("visitorSection"));
        title->setText(section.title);
        auto *titleRow = new QHBoxLayout;
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("visitorSectionIcon"));
        icon->setPixmap(Icons::pixmap(section.icon, kVisitTeal, 18, devicePixelRatioF()));
        titleRow->addWidget(icon);
        titleRow->addWidget(title, 1);
        Theme::setText(title, Tokens::Type::bodyLarge, Tokens::text);
        inside->addLayout(titleRow);
        for (int i = 0; i < section.rows.size(); ++i) {
            if (i > 0) {
                auto *rule = new QFrame;
                rule->setObjectName(QStringLiteral("visitorRule"));
                Theme::setStyleRole(rule, QStringLiteral("visitorRule"));
                rule->setFixedHeight(1);
                inside->addWidget(rule);
            }
            auto *line = new QHBoxLayout;
            line->setSpacing(12);
            auto *label = new QLabel(section.rows[i].first);
            label->setWordWrap(true);
            Theme::setText(label, Tokens::Type::caption, Tokens::mutedText);
            const QString text = section.rows[i].second.trimmed();
            auto *shown = new QLabel(text.isEmpty() ? QStringLiteral("—") : text);
            shown->setObjectName(QStringLiteral("visitorValue"));
            shown->setWordWrap(true);
            shown->setTextFormat(Qt::PlainText);
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            Theme::setText(shown, Tokens::Type::bodySmall, text.isEmpty() ? Tokens::mutedText : Tokens::text);
            // Four tenths for the label, six for the value.
            line->addWidget(label, 4, Qt::AlignTop);
            line->addWidget(shown, 6, Qt::AlignTop);
            inside->addLayout(line);
        }
        popup->body()->addSpacing(4);
        popup->body()->addWidget(box);
    }
    QPushButton *close = popup->addButton(QStringLiteral("Close"), {});
    close->setObjectName(QStringLiteral("closeVisitor"));
    close->setIcon(Icons::icon(MaterialIcon(0xe5cd), Tokens::mutedText, 18));
    Theme::setStyleRole(close, QStringLiteral("visitorOutline"));
    // The editor opens once the details are gone, for the same record.
    QPushButton *edit = popup->addButton(QStringLiteral("Edit follow-up"), [this, record] { openFollowUp(record); }, true);
    edit->setObjectName(QStringLiteral("editFollowUp"));
    edit->setIcon(Icons::icon(MaterialIcon(0xe3c9), Qt::white, 18));
    Theme::setStyleRole(edit, QStringLiteral("navyButton"));
    edit->setEnabled(VisitorRecord::idOf(record).has_value());
    m_details = popup;
    popup->present();
    return popup;
}

Popup *ViewVisitorsScreen::openFollowUp(const QJsonObject &record)
{
    if (!VisitorRecord::idOf(record))
        return nullptr;
    if (m_editor)
        m_editor->finish();
    auto *popup = new Popup(this, QStringLiteral("Edit follow-up"));
    // A sheet from the foot of the window, as tall as what it holds.
    popup->setSheet(0);
    popup->setObjectName(QStringLiteral("followUpEditor"));
    QStringList summary;
    if (const QString phone = value(record, QStringLiteral("phone")); !phone.isEmpty())
        summary << phone;
    if (const QString visit = value(record, QStringLiteral("visit_date")); !visit.isEmpty())
        summary << QStringLiteral("Visited on ") + VisitorRecord::dateText(visit);
    // The summary: the avatar, the name, the phone and the visit.
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("followUpSummary"));
    Theme::setStyleRole(box, QStringLiteral("visitorSectionBox"));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    boxRow->setSpacing(12);
    auto *avatar = new QLabel;
    avatar->setPixmap(visitorAvatar(value(record, QStringLiteral("student_name")), 38, devicePixelRatioF()));
    avatar->setFixedSize(38, 38);
    boxRow->addWidget(avatar, 0, Qt::AlignTop);
    auto *boxText = new QVBoxLayout;
    boxText->setSpacing(2);
    // One line each, cut with the whole text in a tooltip.
    auto *name = new ElidingLabel(visitorName(record));
    name->setObjectName(QStringLiteral("followUpName"));
    Theme::setText(name, Tokens::Type::bodyLarge, Tokens::text);
    boxText->addWidget(name);
    if (!summary.isEmpty()) {
        auto *line = new ElidingLabel(summary.join(QStringLiteral("  |  ")));
        line->setObjectName(QStringLiteral("followUpSummaryLine"));
        Theme::setText(line, Tokens::Type::caption, Tokens::mutedText);
        boxText->addWidget(line);
    }
    boxRow->addLayout(boxText, 1);
    popup->body()->addWidget(box);
    popup->addText(QStringLiteral("Inquiry status"));
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("followUpStatus"));
    Theme::setStyleRole(m_status, QStringLiteral("visitorField"));
    for (const QString &s : VisitorRecord::statuses())
        m_status->addItem(Icons::icon(MaterialIcon(0xe061), VisitorRecord::statusColor(s), 12), s, s);
    const QString status = value(record, QStringLiteral("inquiry_status"));
    m_status->setCurrentIndex(qMax(0, VisitorRecord::statuses().indexOf(status)));
    popup->body()->addWidget(withDropArrow(m_status, Tokens::mutedText));
    popup->addText(QStringLiteral("Next follow-up date"));
    auto *dateRow = new QWidget;
    auto *h = new QHBoxLayout(dateRow);
    h->setContentsMargins(0, 0, 0, 0);
    // The day as dd MMM yyyy, "Not set" in grey without one; a tap (or the
    // teal calendar at its end) opens the picker from the visit day on.
    m_date = new PickerField(FormField::Kind::Date, QStringLiteral("follow_up_date"), QString());
    m_date->setObjectName(QStringLiteral("followUpDate"));
    m_date->setLook(PickerField::Look::MarkLast);
    m_date->setMarkColor(kVisitTeal);
    m_date->lineEdit()->setPlaceholderText(QStringLiteral("Not set"));
    Theme::setStyleRole(m_date->lineEdit(), QStringLiteral("visitorField"));
    m_date->setDisplay([](const QString &held) {
        const QDate day = QDate::fromString(held.left(10), Qt::ISODate);
        return day.isValid() ? day.toString(QStringLiteral("dd MMM yyyy")) : held;
    });
    const QDate earliest = earliestFollowUp(record);
    m_date->setRange(earliest, QDate(2100, 1, 1));
    m_date->setOpenOn(qMax(Clock::now().date(), earliest));
    // A stored day before the visit is shown as it is, and refused on save.
    const QDate stored = QDate::fromString(value(record, QStringLiteral("follow_up_date")).left(10), Qt::ISODate);
    m_date->setValue(stored.isValid() ? stored.toString(Qt::ISODate) : QString());
    // A small cross inside the field, left of the calendar, clears the day.
    m_clearDate = m_date->addClearMark(QStringLiteral("Clear the date"), QStringLiteral("followUpDateClear"));
    h->addWidget(m_date, 1);
    connect(m_date, &FormField::edited, popup, [this] {
        if (m_error)
            m_error->hide();
    });
    popup->body()->addWidget(dateRow);
    popup->addText(QStringLiteral("Remarks"));
    m_remarks = new QPlainTextEdit(JsonRead::textForm(record.value(QStringLiteral("remarks"))).value_or(QString()));
    m_remarks->setObjectName(QStringLiteral("followUpRemarks"));
    m_remarks->setFixedHeight(90);
    Theme::setStyleRole(m_remarks, QStringLiteral("visitorField"));
    QPlainTextEdit *remarks = m_remarks;
    // The count of characters under the field, at most 1000.
    auto *counter = new QLabel;
    counter->setObjectName(QStringLiteral("followUpRemarksCount"));
    counter->setAlignment(Qt::AlignRight);
    Theme::setText(counter, Tokens::Type::small, Tokens::mutedText);
    const auto count = [remarks, counter] {
        if (remarks->toPlainText().size() > 1000) {
            const QSignalBlocker block(remarks);
            remarks->setPlainText(remarks->toPlainText().left(1000));
            remarks->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/1000").arg(remarks->toPlainText().size()));
    };
    connect(remarks, &QPlainTextEdit::textChanged, counter, count);
    count();
    popup->body()->addWidget(m_remarks);
    popup->body()->addWidget(counter);
    // A failure in a light red box across the sheet, in dark red.
    m_error = popup->addText(QString());
    m_error->setObjectName(QStringLiteral("followUpError"));
    Theme::setStyleRole(m_error, QStringLiteral("visitorErrorBox"));
    m_error->hide();
    QPushButton *cancel = popup->addButton(QStringLiteral("Cancel"), {});
    cancel->setObjectName(QStringLiteral("cancelFollowUp"));
    cancel->setIcon(Icons::icon(MaterialIcon(0xe5cd), Tokens::mutedText, 18));
    Theme::setStyleRole(cancel, QStringLiteral("visitorOutline"));
    m_save = popup->addButton(QStringLiteral("Save changes"), [this, record] { saveFollowUp(record); }, true, false);
    m_save->setObjectName(QStringLiteral("saveFollowUp"));
    m_save->setIcon(Icons::icon(MaterialIcon(0xe5ca), Qt::white, 18));
    Theme::setStyleRole(m_save, QStringLiteral("navyButton"));
    // While it saves, a white ring in place of its icon and words.
    auto *ring = new Spinner(18, m_save);
    ring->setObjectName(QStringLiteral("saveFollowUpBusy"));
    ring->setColors(Qt::white, Qt::transparent, 2);
    ring->setFixedSize(18, 18);
    ring->hide();
    m_cancel = cancel;
    m_editor = popup;
    popup->present();
    return popup;
}

QCoro::Task<> ViewVisitorsScreen::saveFollowUp(QJsonObject record)
{
    if (m_saving || !m_editor)
        co_return;
    const std::optional<qint64> id = VisitorRecord::idOf(record);
    if (!id)
        co_return;
    QPointer<Popup> editor = m_editor;
    const QDate day = QDate::fromString(m_date->value().left(10), Qt::ISODate);
    const bool hasDate = day.isValid();
    if (hasDate && day < earliestFollowUp(record)) {
        m_error->setText(QStringLiteral("Follow-up date cannot be before the visit date."));
        m_error->show();
        editor->reveal(m_error);
        co_return;
    }
    m_saving = true;
    m_error->hide();
    CallOptions options;
    options.showErrors = false;
    options.texts = VisitorCalls::followUpTexts();
    options.busy = {m_save, m_cancel, m_status, m_date, m_clearDate, m_remarks};
    showSaving(true);
    const CallInput in{{"user_id", identity().userId},
                       {"visitor_id", double(*id)},
                       {"inquiry_status", m_status->currentData().toString()},
                       {"follow_up_date", hasDate ? day.toString(Qt::ISODate) : QString()},
                       {"remarks", m_remarks->toPlainText().trimmed()}};
    const auto outcome = co_await calls().run(VisitorCalls::followUp, in, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    if (!editor)
        co_return;
    showSaving(false);
    if (!outcome) {
        m_error->setText(outcome.failure.message);
        m_error->show();
        editor->reveal(m_error); // below the remarks, often under the fold
        co_return;
    }
    editor->finish();
    say(false, QStringLiteral("Follow-up details updated"));
    reloadInPlace();
}

void ViewVisitorsScreen::showSaving(bool saving)
{
    if (!m_save)
        return;
    auto *ring = m_save->findChild<Spinner *>(QStringLiteral("saveFollowUpBusy"));
    if (saving) {
        m_save->setProperty("idleText", m_save->text());
        m_save->setProperty("idleIcon", m_save->icon());
        // The same size without its words, the ring in its middle.
        m_save->setFixedSize(m_save->size());
        m_save->setText(QString());
        m_save->setIcon(QIcon());
        // Busy, it stays fully navy (not the faded look of a button that is off).
        Theme::setStyleRole(m_save, QStringLiteral("visitorBusyButton"));
        ring->move((m_save->width() - ring->width()) / 2, (m_save->height() - ring->height()) / 2);
        ring->show();
        ring->raise();
    } else {
        m_save->setText(m_save->property("idleText").toString());
        m_save->setIcon(m_save->property("idleIcon").value<QIcon>());
        m_save->setMinimumSize(0, 0);
        m_save->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Theme::setStyleRole(m_save, QStringLiteral("navyButton"));
        ring->hide();
    }
}

#include "moc_view_visitors_screen.cpp"

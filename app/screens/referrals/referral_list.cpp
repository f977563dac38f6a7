/*
 * Holds the loaded referrals, narrows them by name and date, and paints each as a card. The model
 * hands out the whole JSON record through one role; the filter reads that role to judge a row and
 * the delegate reads it again to paint, so neither keeps records of its own. New records come in
 * through reset() and new criteria through setFilters(), and both make the rows be judged afresh.
 */
#include "referral_list.h"
#include "ui/tokens.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "core/relative_time.h"
#include "ui/glass/glass_style.h"
#include "ui/lists/list_period.h"
#include "screens/referrals/referrals_look.h"

#include <QPainter>
#include <QPainterPath>

QVariant ReferralListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    // The record goes out whole, so a new field on the card needs no new role.
    if (role == RecordRole)
        return m_records.at(index.row());
    if (role == Qt::DisplayRole)
        return JsonRead::text(m_records.at(index.row()), QStringLiteral("referee_name"));
    return {};
}

void ReferralListModel::reset(QList<QJsonObject> records)
{
    // The swap has to sit between the begin and end calls, which tell attached proxies and views
    // to drop the indexes they hold into the old list.
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

void ReferralFilter::setFilters(const QString &query, const QString &month, const QString &date)
{
    m_query = query.trimmed().toLower();
    m_month = month;
    m_date = date;
    // Comes last because it makes the rows be tested again, and that test reads the three members
    // set above.
    invalidateFilter();
}

bool ReferralFilter::passes(const QJsonObject &record, const QString &query, const QString &month, const QString &date)
{
    // Normalised here too, since this static function can be called with text as typed; doing it
    // twice changes nothing.
    const QString q = query.trimmed().toLower();
    if (!q.isEmpty() && !JsonRead::text(record, QStringLiteral("referee_name")).toLower().contains(q))
        return false;
    // With no month or day chosen the stamp isn't read at all, so a record without a usable date
    // still shows. Once either is chosen, such a record drops out below.
    if (month.isEmpty() && date.isEmpty())
        return true;
    const QString created = JsonRead::text(record, QStringLiteral("created_at"));
    std::optional<QDateTime> when = created.isEmpty() ? std::nullopt : RelativeTime::parse(created);
    if (!when)
        return false;
    // A stamp with a zone counts in UTC; one without, as written.
    if (when->timeSpec() != Qt::LocalTime)
        when = when->toUTC();
    // A month matches whatever the year: "3" takes March 2023 and March 2024 alike. An empty
    // choice becomes a period that holds every day.
    const Period inMonth = month.isEmpty() ? Period::all() : Period::ofMonthInAnyYear(month.toInt());
    const Period onDay = date.isEmpty() ? Period::all() : Period::ofDay(QDate::fromString(date, Qt::ISODate));
    // Both must hold, so month "3" together with the day 2024-04-02 lets nothing through.
    return inMonth.contains(when->date()) && onDay.contains(when->date());
}

bool ReferralFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Relies on the source model answering RecordRole.
    const QJsonObject record = sourceModel()->index(sourceRow, 0, sourceParent).data(ReferralListModel::RecordRole).toJsonObject();
    return passes(record, m_query, m_month, m_date);
}

int ReferralFilter::withStatus(const QString &status) const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row) {
        // Walks the proxy's own rows, so filtered-out referrals aren't counted. The status must be
        // a string equal to the one asked for, letter case included.
        const QJsonValue value = index(row, 0).data(ReferralListModel::RecordRole).toJsonObject().value(QStringLiteral("status"));
        count += value.isString() && value.toString() == status ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------------------

namespace {
constexpr MaterialIcon kReferralHourglass{0xe88b};
constexpr MaterialIcon kCancel{0xe5c9};
constexpr int kReferralGap = 16;

// The glass card: shadow, translucent white, thin white border.
CardDelegate::Look referralLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(2, 0, 2, kReferralGap);
    look.radius = 24;
    look.spread = 4;
    look.shadowDy = 4;
    look.shadowColor = Tokens::alpha(Tokens::Glass::ink, 5);
    look.fill = Tokens::alpha(Tokens::white, 215);
    look.fillEnd = Tokens::alpha(Tokens::white, 150);
    look.border = Tokens::alpha(Tokens::white, 230);
    look.borderWidth = 1.2;
    // The height includes the bottom margin, so a change to the gap moves the cards apart without
    // changing the 262 left for the card.
    look.cell = QSize(0, 262 + kReferralGap);
    return look;
}
} // namespace

ReferralCardDelegate::ReferralCardDelegate(QObject *parent)
    : CardDelegate(referralLook(), parent)
{
}

QColor ReferralCardDelegate::statusColor(const QJsonValue &status)
{
    // Compares the JSON value itself, so just these exact strings match; anything else falls
    // through to the error colour.
    if (status == QJsonValue(QStringLiteral("pending")))
        return Tokens::Referrals::amber;
    if (status == QJsonValue(QStringLiteral("onboarded")))
        return Tokens::Glass::success;
    return Tokens::Glass::error;
}

bool ReferralCardDelegate::isOnboarded(const QJsonObject &record)
{
    // Either sign is enough: a record still marked "pending" but with a non-empty onboarddate
    // counts as onboarded.
    const QString status = JsonRead::textForm(record.value(QStringLiteral("status"))).value_or(QStringLiteral("pending"));
    return status == QLatin1String("onboarded") || !JsonRead::text(record, QStringLiteral("onboarddate")).isEmpty();
}

namespace {
// The step panel's columns: the dot, then the title, then the done mark.
constexpr qreal kCardInset = 18, kDot = 26;
// A narrow card (a phone's window) keeps less margin at its sides, so the
// steps' titles stay whole.
struct Sides
{
    qreal card, steps;
};
Sides sidesOf(const QRectF &card)
{
    // A card 319 px wide gets 12 and 6, one of 320 px gets 18 and 10.
    return card.width() < 320 ? Sides{12, 6} : Sides{kCardInset, 10};
}
QRectF innerOf(const QRectF &card)
{
    const Sides sides = sidesOf(card);
    // Only the sides shrink on a narrow card. The top and bottom inset stays, because the rows
    // painted inside have fixed heights.
    return card.adjusted(sides.card, kCardInset, -sides.card, -kCardInset);
}
} // namespace

QRectF ReferralCardDelegate::stepTitleRoom(const QRect &cell) const
{
    const QRectF card = cardRect(cell);
    const QRectF inner = innerOf(card);
    const qreal pad = sidesOf(card).steps;
    // For a 400 px card the inner width is 364, left is 10 + 26 + 12 = 48 and the mark takes 10 +
    // 20 + 4 = 34, leaving 282 for the title. The vertical part of the result is a placeholder:
    // paint() takes just the left edge and the width.
    const qreal left = pad + kDot + 12, markRoom = pad + 20 + 4;
    return QRectF(inner.left() + left, 0, inner.width() - left - markRoom, 18);
}

void ReferralCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject r = index.data(ReferralListModel::RecordRole).toJsonObject();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    paintCard(p, card, option);

    const QRectF inner = innerOf(card);
    const qreal stepsPad = sidesOf(card).steps;
    // The running top of the next row; each block paints at y and then moves it down.
    qreal y = inner.top();

    // Name and status pill.
    const QJsonValue status = r.value(QStringLiteral("status"));
    const QString pillText = JsonRead::textForm(status).value_or(QStringLiteral("pending")).toUpper();
    const QColor color = statusColor(status);
    // The icon is chosen by comparing colours, so it follows statusColor() without testing the
    // status again. This needs the amber and success tokens to stay different.
    const MaterialIcon icon = color == Tokens::Referrals::amber ? kReferralHourglass : color == Tokens::Glass::success ? Icons::checkCircle : kCancel;
    const QFont pillFont = sized(option.font, 12, QFont::Bold);
    // The pill is measured before the name is painted, because the name gets the width that
    // remains, less a 10 px gap.
    const qreal pillW = QFontMetrics(pillFont).horizontalAdvance(pillText) + 42;
    const QRectF pill(inner.right() - pillW, y + 2, pillW, 26);
    CardDelegate::Chip chip;
    chip.fill = color;
    // Fades the chip's own copy; color stays opaque for the text and the icon.
    chip.fill.setAlphaF(0.14);
    chip.border = color;
    chip.border.setAlphaF(0.35);
    chip.textColor = color;
    chip.font = pillFont;
    chip.icon = icon;
    chip.iconColor = color;
    paintChip(p, pill, pillText, chip);

    const QString name = JsonRead::textForm(r.value(QStringLiteral("referee_name"))).value_or(QStringLiteral("Unknown"));
    paintLine(p, QRectF(inner.left(), y, pill.left() - inner.left() - 10, 30), name, sized(option.font, 18, QFont::Bold), Tokens::Glass::ink);
    y += 30 + 12;

    // Contact lines.
    auto contact = [&](MaterialIcon ic, const QString &text) {
        const QRectF badge(inner.left(), y, 28, 28);
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::alpha(Tokens::Referrals::teal, 36));
        p->drawEllipse(badge);
        ic.paint(*p, badge.adjusted(6, 6, -6, -6), Tokens::Referrals::teal, 16);
        paintLine(p, QRectF(badge.right() + 10, y, inner.width() - 40, 28), text, sized(option.font, 14), Tokens::Glass::grey);
        // The 28 px badge plus a 6 px gap. y is captured by reference, so each call moves the rows
        // after it.
        y += 34;
    };
    contact(Icons::email, JsonRead::textForm(r.value(QStringLiteral("referee_email"))).value_or(QStringLiteral("No email")));
    contact(Icons::phone, JsonRead::textForm(r.value(QStringLiteral("referee_phone"))).value_or(QStringLiteral("No phone")));
    y += 4;
    p->setPen(QPen(Tokens::alpha(Tokens::Glass::ink, 30), 1));
    p->drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
    y += 10;

    // The two steps.
    const QRectF panel(inner.left(), y, inner.width(), inner.bottom() - y);
    // The panel takes the height that is left. The rows above use 42 + 68 + 4 + 10 = 124, so a 262
    // px card, 226 inside its insets, leaves 102. The steps reach down to 10 + 44 + 29 = 83, and a
    // further row above would eat into that slack.
    QPainterPath panelPath;
    panelPath.addRoundedRect(panel, 14, 14);
    p->fillPath(panelPath, Tokens::alpha(Tokens::white, 120));
    const bool onboarded = isOnboarded(r);
    // Read once, so both steps' relative times are measured from the same moment.
    const QDateTime now = Clock::now();
    auto step = [&](qreal top, bool done, const QString &title, const QString &stamp) {
        const QRectF dot(panel.left() + stepsPad, top, kDot, kDot);
        if (done) {
            QLinearGradient dg(dot.topLeft(), dot.bottomRight());
            dg.setColorAt(0, Tokens::Referrals::teal);
            dg.setColorAt(1, Tokens::Glass::success.lighter(105));
            p->setBrush(dg);
            p->setPen(QPen(Tokens::white, 1.5));
            p->drawEllipse(dot);
            Icons::check.paint(*p, dot.adjusted(5, 5, -5, -5), Tokens::white, 16);
        } else {
            p->setBrush(Tokens::alpha(Tokens::white, 150));
            p->setPen(QPen(Tokens::alpha(Tokens::Glass::ink, 40), 1));
            p->drawEllipse(dot);
        }
        const QRectF room = stepTitleRoom(option.rect);
        const bool hasDate = !stamp.isEmpty();
        // With a date the title moves up 3 px and is 18 high, ending at 15, just where the stamp
        // line starts. Without one it takes the dot's full 26 px height.
        paintLine(p, QRectF(room.left(), top + (hasDate ? -3 : 0), room.width(), hasDate ? 18 : 26), title,
                  sized(option.font, 14, done ? QFont::Bold : QFont::Medium), done ? Tokens::Glass::ink : Tokens::Glass::grey);
        if (hasDate)
            paintLine(p, QRectF(room.left(), top + 15, room.width(), 14), RelativeTime::historyLabel(stamp, now),
                      sized(option.font, 11), done ? Tokens::Glass::success : Tokens::Glass::grey);
        if (done)
            Icons::checkCircle.paint(*p, QRectF(panel.right() - stepsPad - 20, top + 3, 20, 20), Tokens::Glass::success, 20);
    };
    const qreal firstTop = panel.top() + 10;
    // The first step is always done, since the record itself is the referral.
    step(firstTop, true, QStringLiteral("Step 1: Refer Complete"), JsonRead::text(r, QStringLiteral("created_at")));
    // Centred under the dot: half of 26 less half of its own 2 px width. It runs from 28 to 42,
    // between the first dot's end at 26 and the second's start at 44, leaving 2 px free at both
    // ends.
    const QRectF connector(panel.left() + stepsPad + kDot / 2 - 1, firstTop + 28, 2, 14);
    p->fillRect(connector, onboarded ? Tokens::Glass::success : Tokens::alpha(Tokens::Glass::ink, 30));
    step(firstTop + 44, onboarded, QStringLiteral("Step 2: Onboard"), JsonRead::text(r, QStringLiteral("onboarddate")));
    // Pairs with the save() at the top, so the pen, brush and render hint don't carry over to
    // whatever is painted next. An early return added in between would have to restore too.
    p->restore();
}

#include "moc_referral_list.cpp"

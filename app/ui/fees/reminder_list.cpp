/*
 * Lists the people who owe fees as cards or a table, and reminds them by e-mail in a batch or by
 * WhatsApp one at a time. loadData() fetches the list, readAnswer() works out the first choice and
 * each lock's end on a worker thread, and showReminders() rebuilds the views, with moreRows()
 * adding rows as the page scrolls. A one-second timer runs followClock() over those who wait.
 * m_freeFrom runs parallel to m_reminders and m_waiting holds indexes into it, so they must change
 * together; m_selection goes by record key and outlives a redraw.
 */
#include "ui/fees/reminder_list.h"
#include "net/api_client.h"
#include "ui/lists/list_failure.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/whatsapp_link.h"
#include "platform/background_work.h"
#include "platform/print_dialog.h"
#include "platform/url_launcher.h"
#include "services/user_data_store.h"
#include "ui/forms/form_page.h"
#include "ui/document_files.h"
#include "ui/eliding_label.h"
#include "ui/floating_scroll_bar.h"
#include "ui/glass/glass_card.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_view.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/record_session.h"
#include "ui/shell/company_logo.h"
#include "ui/shimmer.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <limits>
#include <utility>

#include <cmath>
#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QDebug>
#include <QJsonArray>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QShortcut>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

using namespace FeeReminders;

namespace {

// The table's columns share its width while every head and value fits, else
// keep the widths they need and the table scrolls sideways: no head is cut.
class ColumnFit : public QObject
{
public:
    // `widest`: columns at most that wide, their longer values elided (the whole under the pointer).
    ColumnFit(QTableWidget *table, QHash<int, int> widest) : QObject(table), m_table(table), m_widest(std::move(widest))
    {
        // The viewport is watched rather than the table: its width is what the columns can fill,
        // and it also changes when a vertical scroll bar comes or goes.
        table->viewport()->installEventFilter(this);
    }

    // First the width each column needs, then the spare room and who shares it, then the resizing.
    // Needs of 100, 80 and 120 in a viewport of 407, with the third column capped, leave 107 to
    // spare: 53 for each of the first two and the odd pixel for the last sharer, which makes 153,
    // 134 and 120.
    void fit()
    {
        QHeaderView *head = m_table->horizontalHeader();
        QList<int> widths;
        int need = 0, growing = 0;
        for (int c = 0; c < m_table->columnCount(); ++c) {
            // The cast is needed because QTableView makes sizeHintForColumn() protected, while it
            // is public in QAbstractItemView.
            int w = qMax(head->sectionSizeHint(c), static_cast<QAbstractItemView *>(m_table)->sizeHintForColumn(c));
            // A cap never goes under the column's own head: a cap of 90 with a head of 110 gives
            // 110. Capped columns are not counted as growing.
            if (const auto cap = m_widest.constFind(c); cap != m_widest.cend())
                w = qMin(w, qMax(*cap, head->sectionSizeHint(c)));
            else
                ++growing;
            widths << w;
            need += w;
        }
        // Room to spare goes to every column alike but the capped ones, so
        // none gets less than its cells need (a chip's words stay whole);
        // too little scrolls sideways.
        const int spare = widths.isEmpty() ? 0 : qMax(0, m_table->viewport()->width() - need);
        // Where all columns are capped none would grow, so then they all share. With no columns
        // this is 0, but the loop that divides by it does not run.
        const int sharing = growing > 0 ? growing : int(widths.size());
        int last = -1;
        for (int c = 0; c < widths.size(); ++c)
            if (growing == 0 || !m_widest.contains(c))
                last = c;
        // The table starts out in Stretch mode, under which resizeSection() has no effect.
        head->setSectionResizeMode(QHeaderView::Interactive);
        for (int c = 0; c < widths.size(); ++c) {
            const bool shares = growing == 0 || !m_widest.contains(c);
            head->resizeSection(c, widths[c] + (shares ? spare / sharing + (c == last ? spare % sharing : 0) : 0));
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    QTableWidget *m_table;
    QHash<int, int> m_widest;
};
QColor urgencyColor(Urgency u)
{
    // Overdue and Urgent look alike here; the cards tell them apart by the strength of their tint
    // instead.
    switch (u) {
    case Urgency::Overdue:
    case Urgency::Urgent: return Tokens::Fees::urgent;
    case Urgency::Warning: return Tokens::Fees::warning;
    case Urgency::Normal: break;
    }
    return Tokens::Fees::normal;
}

constexpr int kTableAvatar = 28;
constexpr int kTileAvatar = 36;

// A member's picture (or initial) for a table row or an e-mail tile.
} // namespace

namespace {
// The cards and table rows made at first, and at each step as they scroll.
constexpr qsizetype kReminderRowsAhead = 40;
} // namespace

// The rim's room may be a fraction, so each side is rounded up rather than cutting the rim: a side
// of 28 with 1.2 on both edges is 30.4 and takes 31. Whoever shows an icon from avatarIcon() must
// use this size, not the bare side.
QSize ReminderLists::avatarExtent(int side, const ListCards::AvatarLook &look)
{
    const QMarginsF room = look.rim().room();
    return {qCeil(side + room.left() + room.right()), qCeil(side + room.top() + room.bottom())};
}

QIcon ReminderLists::avatarIcon(const QString &initial, const QString &picture, int side, const ListCards::AvatarLook &look)
{
    // Drawn at double size with the painter scaled by two, so everything below is written in
    // ordinary pixels while the icon stays sharp on a dense screen.
    QPixmap pixmap(avatarExtent(side, look) * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    CardDelegate::Picture style;
    if (look.isPlain()) {
        style.shape = CardDelegate::Picture::Shape::Circle;
        style.fallbackFill = Tokens::Cards::avatarFill;
        style.loadingFill = Tokens::Cards::avatarFill;
        style.initials = initial;
        style.initialsColor = Tokens::primary;
    } else {
        style = look.picture(initial);
    }
    // The picture moves in by the rim's room on each side, and the rim is painted before it so
    // that the picture lies on top where they touch.
    const QMarginsF room = look.rim().room();
    const QRectF area(room.left(), room.top(), side, side);
    CardDelegate::paintRim(&painter, area, look.rim());
    // The form of the path picks the source. An empty one passes no picture and leaves the style
    // to draw from; one that begins with "http", so https too, is taken as a full public address;
    // anything else is asked for as a protected file.
    if (picture.isEmpty())
        CardDelegate::paintPicture(&painter, area, {}, style);
    else if (picture.startsWith(QLatin1String("http")))
        CardDelegate::paintStoredPicture(&painter, area, {QUrl(picture), ImageStore::Access::Public, look.decodeScale * side}, style);
    else
        CardDelegate::paintStoredPicture(&painter, area, ImageStore::Source::protectedFile(picture, look.decodeScale * side), style);
    return QIcon(pixmap);
}

namespace {
using ReminderLists::avatarIcon;

// The page's message bar: a mark, the words (two lines at most) and a close
// cross, all in the message's colour on a faint tint of it; errors go after
// 5 s, successes after 3 s.
PageBanner::Look alertLook()
{
    PageBanner::Look look;
    look.solid = false;
    look.error = Tokens::Fees::urgent;
    look.success = QColor(0x4C, 0xC9, 0xF0);
    look.mark = true;
    look.closeCross = true;
    look.errorMs = 5000;
    look.successMs = 3000;
    look.radius = 12;
    return look;
}

// One person of the e-mail panel: the box, the name over the address, the
// total over "Ready" or the time the lock ends. A press anywhere on the row
// toggles the box while it may be picked; a picked row is tinted.
class ReminderEmailRow : public QFrame
{
public:
    // `card`: drawn as a tile (else only the press, as the select-all row).
    explicit ReminderEmailRow(QCheckBox *box, bool card = true) : m_box(box), m_card(card) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must still be inside the row, so a press can be taken back by dragging off
        // it. Toggling the box sends its signal, and the page stores the choice from that; the row
        // keeps no choice of its own.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_box->isEnabled())
            m_box->toggle();
        QFrame::mouseReleaseEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_card)
            return;
        const bool picked = m_box->isEnabled() && m_box->isChecked();
        // A change of choice eases the tint and the rim in over 180 ms.
        if (m_shown < 0) {
            // The first paint takes its look at once. Without the -1 mark, people picked from the
            // start would all fade in as their rows are built.
            m_shown = picked ? 1 : 0;
        } else if (picked != m_picked) {
            // Starts from what shows now rather than from 0 or 1, so a choice reversed half way
            // does not jump: unpicked at 0.4, it runs from 0.4 back to 0. The motion under way is
            // stopped first, or two would write m_shown in turn.
            const qreal from = m_shown;
            const qreal to = picked ? 1 : 0;
            if (m_motion)
                m_motion->stop();
            m_motion = Motion::play(this, 180, QEasingCurve(QEasingCurve::InOutQuad), [this, from, to](qreal t) {
                m_shown = from + (to - from) * t;
                update();
            });
        }
        // Stored in each paint, so that the repaints the motion asks for are not taken for a new
        // change of choice.
        m_picked = picked;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto mix = [](const QColor &a, const QColor &b, qreal t) {
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                    a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
        };
        QColor tint = Tokens::Fees::normal;
        tint.setAlphaF(0.06);
        const QColor rest = m_box->isEnabled() ? Tokens::card : Tokens::pageTint;
        QColor fill = rest;
        if (m_shown > 0) {
            // The tint over the card's white, as it shows.
            const QColor over = QColor::fromRgbF(rest.redF() + (tint.redF() - rest.redF()) * tint.alphaF(),
                                                 rest.greenF() + (tint.greenF() - rest.greenF()) * tint.alphaF(),
                                                 rest.blueF() + (tint.blueF() - rest.blueF()) * tint.alphaF());
            fill = mix(rest, over, m_shown);
        }
        const QColor edge = mix(Tokens::border, Tokens::Fees::normal, m_shown);
        // The line grows from 1 to 1.5 px, and the rectangle moves in by half of it, so the stroke
        // stays inside the row instead of being clipped.
        const qreal width = 1 + 0.5 * m_shown;
        p.setPen(QPen(edge, width));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 10, 10);
    }

private:
    QCheckBox *m_box;
    bool m_card;
    bool m_picked = false;
    qreal m_shown = -1; // how far the picked look shows (-1: not drawn yet)
    QPointer<QVariantAnimation> m_motion;
};
// A table's status as a tinted chip in the middle of its cell, where the
// cell asks for one; else the cell as Qt draws it.
class StatusChipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // moreRows() marks the cells that want a chip with the role tested here, and gives them their
    // two brushes. The base class is not called for them, so the background brush colours the chip
    // alone and not the whole cell.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!index.data(Qt::UserRole + 60).toBool()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QString words = index.data(Qt::DisplayRole).toString();
        QFont font = option.font;
        font.setBold(true);
        const QFontMetricsF metrics(font);
        // The words get 12 px on each side, but the chip stays 8 px narrower than its cell. Words
        // of 100 px in a cell of 90 give a chip of 82, inside which they are elided to 66.
        const qreal width = qMin<qreal>(option.rect.width() - 8, metrics.horizontalAdvance(words) + 24);
        const QRectF chip(option.rect.center().x() - width / 2 + 0.5, option.rect.center().y() - 13, width, 26);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(index.data(Qt::BackgroundRole).value<QBrush>());
        p->drawRoundedRect(chip, 13, 13);
        p->setFont(font);
        p->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        p->drawText(chip.adjusted(8, 0, -8, 0), Qt::AlignCenter, metrics.elidedText(words, Qt::ElideRight, chip.width() - 16));
        p->restore();
    }
    // As wide as the chip needs, its words bold, with its margins.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(Qt::UserRole + 60).toBool())
            return size;
        QFont font = option.font;
        font.setBold(true);
        // Must keep up with paint(): 24 px inside the chip, 8 beside it and 4 more in hand.
        // ColumnFit takes its widths from this, so a smaller answer would have paint() elide words
        // that had room. Words of 100 px ask for 136.
        const int chip = int(std::ceil(QFontMetricsF(font).horizontalAdvance(index.data(Qt::DisplayRole).toString()))) + 24 + 8 + 4;
        return {qMax(size.width(), chip), qMax(size.height(), 30)};
    }
};
} // namespace

namespace ReminderLists {

QJsonObject businessDetails(const std::optional<UserData> &data, const QString &email, const QString &fallbackName)
{
    // Without a cached record just the session's e-mail and the fallback name are given, and the
    // other keys are absent. With one, a name equal to that of a fresh UserData counts as missing,
    // and so does one of spaces alone: both end as the fallback.
    if (!data)
        return QJsonObject{{"email", email}, {"company_name", fallbackName}};
    const QString name = data->companyName == UserData().companyName ? QString() : data->companyName.trimmed();
    return QJsonObject{{"email", data->email.isEmpty() ? email : data->email},
                       {"company_name", name.isEmpty() ? fallbackName : name},
                       {"address", data->address}, {"pincode", data->pincode}, {"phone_number", data->phoneNumber},
                       {"company_image_path", data->companyImagePath}};
}

ReminderListSetup::Loaded answerLists(const QJsonObject &answer, const QHash<QString, RecordList> &lists)
{
    ReminderListSetup::Loaded out;
    // A key the answer lacks gives an empty list, so a partial answer shows as no reminders or a
    // count of 0 rather than failing.
    const auto listOf = [&](const QString &key) { return Api::listIn(lists, answer, key).value_or(RecordList()); };
    out.reminders = listOf(QStringLiteral("reminders")).toList();
    // Counted as read: the entries that are no records too.
    const auto count = [&](const QString &key) {
        // Five records and one skipped entry count as 6.
        const RecordList list = listOf(key);
        return int(list.size() + list.skipped());
    };
    out.dueToday = count(QStringLiteral("due_today"));
    out.pending = count(QStringLiteral("pending_fees"));
    return out;
}

} // namespace ReminderLists

// m_calls is made from m_setup's texts, so m_setup must be declared before it, and `setup` is
// empty from here on. The body builds the page from top to bottom; no call goes out from it, as
// the first load waits until the page is shown.
ReminderListPage::ReminderListPage(ReminderListSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.page.texts)
{
    setObjectName(m_setup.page.objectName);
    auto *frame = FormPageFrame::fill(this, m_setup.page.title, m_setup.page.icon);
    if (m_setup.page.accent)
        frame->setAccent(*m_setup.page.accent);
    // Where Back stands among the actions its words go on that button, so the header does not
    // repeat them.
    frame->header()->setBackText(m_setup.header.backAction ? QString() : m_setup.header.backText);
    if (!m_setup.header.subtitle.isEmpty())
        frame->header()->setSubtitle(m_setup.header.subtitle);
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // m_tick is made further down, so this signal must not come before the constructor has ended.
    connect(frame, &FormPageFrame::firstShown, this, [this] {
        loadData();
        m_tick->start();
    });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(m_setup.sides.wide, 16, m_setup.sides.wide, 16);
    m_body = layout;
    // The message bar stands above what scrolls, so a message is seen
    // wherever the list was scrolled to.
    const auto withAlert = [this](QWidget *page) -> QWidget * {
        // Without a banner the page passes through unwrapped and m_alert stays unset, which say()
        // reads as the sign to use RecordSession's messages.
        if (!m_setup.header.alertBanner)
            return page;
        auto *column = new QWidget;
        auto *lines = new QVBoxLayout(column);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        auto *alert = new PageBanner(alertLook());
        alert->setObjectName(QStringLiteral("alertBanner"));
        m_alert = alert;
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(16, 12, 16, 0);
        inset->addWidget(alert);
        lines->addLayout(inset);
        lines->addWidget(page, 1);
        return column;
    };
    if (!m_setup.header.clockFormat.isEmpty()) {
        auto *bar = new QHBoxLayout;
        bar->addStretch(1);
        auto *icon = new QLabel;
        icon->setPixmap(Icons::pixmap(MaterialIcon(0xe8b5), Tokens::mutedText, 18, devicePixelRatioF())); // schedule
        bar->addWidget(icon);
        m_clock = new QLabel;
        m_clock->setObjectName(QStringLiteral("clockBar"));
        Theme::setText(m_clock, Tokens::Type::label, Tokens::text);
        bar->addWidget(m_clock);
        bar->addStretch(1);
        // The button and its shortcut live inside the clock's bar, so a setup that asks for
        // refresh without a clock format gets neither.
        if (m_setup.header.refresh) {
            // The list asked again in place of a pull on the page; the clock
            // stays in the middle, as much room kept at the bar's start.
            m_refresh = new QToolButton;
            m_refresh->setObjectName(QStringLiteral("refreshReminders"));
            m_refresh->setAutoRaise(true);
            m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), QColor(0x43, 0x61, 0xEE), 22)); // refresh
            m_refresh->setIconSize(QSize(22, 22));
            m_refresh->setToolTip(QStringLiteral("Refresh"));
            m_refresh->setCursor(Qt::PointingHandCursor);
            bar->insertSpacing(0, m_refresh->sizeHint().width());
            bar->addWidget(m_refresh);
            connect(m_refresh, &QToolButton::clicked, this, [this] { loadData(); });
            auto *again = new QShortcut(QKeySequence::Refresh, this);
            connect(again, &QShortcut::activated, this, [this] { loadData(); });
        }
        layout->addLayout(bar);
        // Filled now, because the timer starts when the page is first shown and its first tick
        // comes a second after that.
        showClock();
    }
    const bool panel = !m_setup.header.panel.isEmpty();
    if (panel) {
        // The title on its own gradient panel; Back is among the actions.
        frame->header()->hide();
        auto *titles = new QWidget;
        auto *titleColumn = new QVBoxLayout(titles);
        titleColumn->setContentsMargins(0, 0, 0, 0);
        for (const auto &[words, style, name] : {std::tuple{m_setup.page.title, Tokens::Type::display, "panelTitle"},
                                                 std::tuple{m_setup.header.subtitle, Tokens::Type::body, "panelSubtitle"}}) {
            auto *label = new QLabel(words);
            label->setObjectName(QString::fromLatin1(name));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            Theme::setText(label, style, Qt::white);
            titleColumn->addWidget(label);
        }
        m_panel = new GlassCard({titles, QMargins(20, 18, 20, 18), 18, 0, true, m_setup.header.panel});
        m_panel->setObjectName(QStringLiteral("headingPanel"));
        layout->addWidget(m_panel);
    }
    auto *head = new SectionCard;
    m_companyCard = head;
    auto *headRow = new QHBoxLayout;
    if (m_setup.header.logo) {
        m_logo = new QLabel;
        m_logo->setObjectName(QStringLiteral("companyLogo"));
        m_logo->setFixedSize(m_setup.header.logoSide, m_setup.header.logoSide);
        m_logo->setAlignment(Qt::AlignCenter);
        headRow->addWidget(m_logo, 0, Qt::AlignTop);
    }
    auto *headText = new QVBoxLayout;
    m_companyLabel = new QLabel;
    m_companyLabel->setObjectName(QStringLiteral("company"));
    m_companyLabel->setWordWrap(true);
    m_companyLabel->setTextFormat(Qt::PlainText);
    Theme::setText(m_companyLabel, Tokens::Type::bodyLarge, Tokens::text);
    headText->addWidget(m_companyLabel);
    if (m_setup.header.companyInk.isValid()) {
        Theme::setText(m_companyLabel, Tokens::TextStyle{18, QFont::Bold}, m_setup.header.companyInk);
        // Room for two lines and 2 px over: a very long name is cut there instead of pushing the
        // rows under it down.
        m_companyLabel->setMaximumHeight(m_companyLabel->fontMetrics().lineSpacing() * 2 + 2);
        headText->setSpacing(4);
        // The order here has to match the order of the keys in showReminders(), which fills these
        // rows by position: address, pincode, phone, e-mail. A row added in the middle of one list
        // alone would put each later value in the wrong row.
        for (const auto &[name, mark] : {std::pair{"companyAddress", char16_t(0)}, std::pair{"companyPincode", char16_t(0)},
                                         std::pair{"companyPhone", char16_t(0xe0cd)} /* phone */,
                                         std::pair{"companyEmail", char16_t(0xe0be)} /* email */}) {
            auto *row = new QWidget;
            row->setObjectName(QString::fromLatin1(name));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            if (mark) {
                auto *icon = new QLabel;
                icon->setObjectName(QStringLiteral("companyMark"));
                icon->setPixmap(Icons::pixmap(MaterialIcon(mark), Tokens::mutedText, 16, devicePixelRatioF()));
                line->addWidget(icon, 0, Qt::AlignTop);
            }
            // Each line breaks to the room on a narrow page rather than widening it.
            auto *words = new BreakingLabel;
            Theme::setText(words, Tokens::Type::body, Tokens::text);
            line->addWidget(words, 1);
            headText->addWidget(row);
            m_companyRows.append({row, words});
        }
    }
    QWidget *countsPanel = nullptr;
    if (m_setup.header.countLine) {
        m_header = new QLabel;
        m_header->setObjectName(QStringLiteral("reminderHeader"));
        m_header->setWordWrap(true);
        // Either way it is the same label, held by m_header, so showReminders() writes the count
        // without knowing where it stands.
        if (!m_setup.header.countsPanel.isEmpty()) {
            // Centred in white on its own gradient panel under the business.
            m_header->setAlignment(Qt::AlignCenter);
            Theme::setText(m_header, Tokens::Type::body, Qt::white);
            auto *words = new QWidget;
            auto *column = new QVBoxLayout(words);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(m_header);
            countsPanel = new GlassCard({words, QMargins(20, 16, 20, 16), 18, 0, true, m_setup.header.countsPanel});
            countsPanel->setObjectName(QStringLiteral("countsPanel"));
        } else {
            Theme::setText(m_header, Tokens::Type::body, Tokens::mutedText);
            headText->addWidget(m_header);
        }
    }
    headRow->addLayout(headText, 1);
    head->body()->addLayout(headRow);
    layout->addWidget(head);
    if (countsPanel)
        layout->addWidget(countsPanel);

    m_actions = new QGridLayout;
    // Makes the button but puts it nowhere: the caller adds it to the first row, to the centred
    // flow, or to m_actionButtons, which layActions() then arranges.
    const auto action = [&](const char *label, const char *name, MaterialIcon icon, const QColor &color) {
        // On two lines where a narrow page leaves them less than their words on one.
        auto *b = new ElidingButton(QString::fromLatin1(label));
        b->setObjectName(QString::fromLatin1(name));
        Theme::setStyleRole(b, QStringLiteral("outlineButton"));
        b->setMinimumHeight(40);
        b->setTwoLines(true);
        // As tall as a neighbour whose words took two lines.
        b->setSizePolicy(b->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        // Their words never hold the page wide: a narrow page lays them two to a row.
        b->setMinimumWidth(60);
        b->setIcon(Icons::icon(icon, color, 18));
        return b;
    };
    // The heading panel's actions take its colours.
    const auto ink = [panel](QRgb own, const QColor &usual) { return panel ? QColor(own) : usual; };
    const bool table = !m_setup.table.headings.isEmpty();
    auto *firstRow = new QHBoxLayout;
    // Decides where the view toggle goes as well. With Back in the first row the toggle stands
    // beside it; otherwise it joins m_actionButtons and is laid out with the sending buttons.
    const bool backFirst = panel || m_setup.header.backAction;
    if (backFirst) {
        auto *back = action(panel ? "Back" : "", "backAction", MaterialIcon(0xe5c4), QColor(0x43, 0x61, 0xEE));
        // The setup's words are set afterwards because action() reads its label as Latin-1, which
        // would spoil other letters.
        if (!panel)
            back->setText(m_setup.header.backText);
        connect(back, &QPushButton::clicked, frame, &FormPageFrame::backRequested);
        firstRow->addWidget(back, 1);
    }
    if (table) {
        m_toggleInk = ink(0xFF4895EF, Tokens::textStrong);
        m_toggle = action("Table View", "viewToggle", MaterialIcon(0xe265), m_toggleInk);
        connect(m_toggle, &QPushButton::clicked, this, [this] { setTableView(!m_table); });
        if (backFirst)
            firstRow->addWidget(m_toggle, 1);
        else
            m_actionButtons << m_toggle;
    }
    m_send = action("Send Reminders", "sendReminders", Icons::email, ink(0xFF4361EE, Tokens::primary));
    m_whatsApp = action("WhatsApp", "whatsApp", MaterialIcon(0xe0b7), Tokens::success);
    // Centred, the two sending buttons leave m_actionButtons for a layout that wraps by itself, so
    // layActions() neither counts their width nor moves them.
    if (m_setup.header.actionsCentred) {
        m_centredActions = new QWidget;
        m_centredActions->setObjectName(QStringLiteral("reminderActions"));
        auto *flow = new SiteKit::FlowLayout(m_centredActions, 12, 8);
        flow->setCentered(true);
        flow->setContentsMargins(0, 0, 0, 0);
        for (QPushButton *b : {m_send, m_whatsApp}) {
            b->setMinimumWidth(170);
            flow->addWidget(b);
        }
        Theme::setStyleRole(m_whatsApp, QStringLiteral("promptFilled"));
        Theme::setRoleColors(m_whatsApp, Tokens::CardActions::whatsApp, Tokens::CardActions::whatsApp.darker(112));
        m_whatsApp->setIcon(Icons::icon(MaterialIcon(0xe0b7), Qt::white, 18));
    } else {
        m_actionButtons << m_send << m_whatsApp;
    }
    if (!m_setup.table.reportHeadings.isEmpty()) {
        m_print = action("Print Report", "printReport", MaterialIcon(0xe8ad), ink(0xFF3F37C9, Tokens::Fees::normal));
        connect(m_print, &QPushButton::clicked, this, &ReminderListPage::printReport);
        m_actionButtons << m_print;
    }
    layActions();
    connect(m_send, &QPushButton::clicked, this, &ReminderListPage::openEmailModal);
    connect(m_whatsApp, &QPushButton::clicked, this, &ReminderListPage::openWhatsAppModal);

    QHBoxLayout *stats = nullptr;
    if (m_setup.header.counts) {
        stats = new QHBoxLayout;
        const QStringList names = shownCountNames();
        // Colours are matched to names by position with at(), so each list needs as many colours
        // as shownCountNames() has names in that mode: four with e-mail counts, three without.
        const QList<QColor> inks = m_setup.header.emailCounts
                                       ? QList<QColor>{QColor(0x43, 0x61, 0xEE), QColor(0xF7, 0x25, 0x85), QColor(0x4C, 0xC9, 0xF0), QColor(0xF7, 0x7F, 0x00)}
                                       : QList<QColor>{Tokens::text, Tokens::text, Tokens::text};
        QList<QPair<QString, QColor>> tiles;
        for (qsizetype i = 0; i < names.size(); ++i)
            tiles.append({names.at(i), inks.at(i)});
        // The heading panel's tiles: an icon, a small label and the number.
        const QList<MaterialIcon> marks{MaterialIcon(0xe7f4) /* bell */, MaterialIcon(0xe002) /* warning */,
                                        MaterialIcon(0xe151) /* email read */, Icons::schedule};
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            const auto &[name, tileInk] = tiles.at(i);
            auto *card = panel ? new SectionCard : new SectionCard({name});
            if (panel) {
                // Four abreast down to a phone's width: slim margins, the words wrapping.
                card->body()->setContentsMargins(8, 12, 8, 12);
                card->body()->setSpacing(6);
                auto *mark = new QLabel;
                mark->setPixmap(Icons::pixmap(marks.value(i), tileInk, 22, devicePixelRatioF()));
                card->body()->addWidget(mark);
                auto *label = new QLabel(name);
                label->setWordWrap(true);
                Theme::setText(label, Tokens::Type::small, Tokens::mutedText);
                card->body()->addWidget(label);
            }
            auto *value = new QLabel(QStringLiteral("0"));
            value->setObjectName(name);
            Theme::setText(value, Tokens::Type::title, tileInk);
            card->body()->addWidget(value);
            stats->addWidget(card, 1);
            if (panel)
                stats->setSpacing(8);
            // Kept in the order of the names: showCounts() writes the values by position.
            m_stats << value;
        }
    }
    // The library's heading: statistics, then the two rows of actions; the others: the actions, then the statistics.
    if (panel && stats)
        layout->addLayout(stats);
    // A layout that was never added to another has no owner, so an unused one is deleted here.
    if (firstRow->count() > 0)
        layout->addLayout(firstRow);
    else
        delete firstRow;
    layout->addLayout(m_actions);
    if (m_centredActions)
        layout->addWidget(m_centredActions);
    if (!panel && stats)
        layout->addLayout(stats);

    m_stack = new QStackedWidget;
    m_list = new ListCards::List;
    m_list->setObjectName(QStringLiteral("reminders"));
    m_list->setPlaceholderStatusMarks(m_setup.cards.placeholderMarks);
    m_stack->addWidget(m_list);
    if (table) {
        m_tableView = new QTableWidget(0, int(m_setup.table.headings.size()));
        m_tableView->setObjectName(QStringLiteral("reminderTable"));
        m_tableView->setHorizontalHeaderLabels(m_setup.table.headings);
        m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Holds just until the first ColumnFit::fit(), which turns the sections Interactive and
        // sets their widths itself.
        m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_columnFit = new ColumnFit(m_tableView, m_setup.table.widest);
        m_tableView->verticalHeader()->hide();
        m_tableView->verticalHeader()->setDefaultSectionSize(56);
        m_tableView->setIconSize(ReminderLists::avatarExtent(kTableAvatar, m_setup.cards.avatarLook));
        // arg() replaces a place mark wherever it occurs, so the tint's red, green and blue are
        // given once and serve both the background and the line under the heads.
        if (const QColor tint = m_setup.table.headingTint; tint.isValid())
            m_tableView->horizontalHeader()->setStyleSheet(
                QStringLiteral("QHeaderView::section { background: rgba(%1, %2, %3, %4); color: %5; border: none;"
                               " border-bottom: 1px solid rgba(%1, %2, %3, 0.35); padding: 8px 6px; font-weight: 600; }")
                    .arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alphaF()).arg(QColor(Tokens::textStrong).name()));
        // A negative status column means the last one: with six headings the chip goes on column
        // 5. moreRows() finds the same column from a row's cells, so a finished row must have as
        // many cells as there are headings, the clock's cell included.
        if (m_setup.table.statusChip)
            m_tableView->setItemDelegateForColumn(m_setup.table.statusColumn < 0 ? int(m_setup.table.headings.size()) - 1 : m_setup.table.statusColumn,
                                                  new StatusChipDelegate(m_tableView));
        m_stack->addWidget(m_tableView);
    }
    ListTexts states;
    // The first line is the heading and the rest its hint. Without a line break indexOf() gives
    // -1, and left(-1) returns the whole text, so a single line needs no case of its own.
    const qsizetype lineEnd = m_setup.cards.emptyText.indexOf(QLatin1Char('\n'));
    states.empty = m_setup.cards.emptyText.left(lineEnd);
    states.emptyHint = lineEnd < 0 ? QString() : m_setup.cards.emptyText.mid(lineEnd + 1);
    states.emptyIcon = m_setup.cards.emptyIcon;
    states.emptyOnWhite = m_setup.cards.emptyOnWhite;
    states.emptyIconColor = m_setup.cards.emptyIconColor;
    m_states = new ListStates(m_stack, states);
    m_states->setObjectName(QStringLiteral("reminderStates"));
    connect(m_states, &ListStates::retryRequested, this, [this] { loadData(); });
    if (const int count = m_setup.cards.placeholderStats; count > 0) {
        // The statistics' shapes: a square and two lines on each white card.
        m_statShapes = new ShimmerView(ShimmerSweep::across(QColor(0xE6, 0xE9, 0xF2), QColor(0xF6, 0xF7, 0xFB), 1400), [count, this](qreal width) {
            ShimmerShape shape;
            // Abreast on a page 600 wide or more (the page's own side room aside).
            const bool abreast = this->width() >= 600;
            const qreal gap = 12, high = 84;
            // Three cards over 624 px get (624 - 24) / 3 = 200 each. On a page under 600 they
            // stand below each other at full width, and three of them make 3 x 84 + 2 x 12 = 276
            // px of height.
            const qreal each = abreast ? (width - gap * (count - 1)) / count : width;
            for (int i = 0; i < count; ++i) {
                const QRectF card(abreast ? i * (each + gap) : 0, abreast ? 0 : i * (high + gap), each, high);
                shape.panels.append({card, 12, Qt::white, QColor(0xE6, 0xE9, 0xF0)});
                shape.blocks.append({QRectF(card.left() + 16, card.top() + 21, 42, 42), 10, {}});
                // 70 px are taken at the left by the square and its room, and 20 are kept free at
                // the right: on a card 200 wide this bar is 110 long, not 120.
                shape.blocks.append({QRectF(card.left() + 70, card.top() + 24, qMin(120.0, each - 90), 14), 6, {}});
                shape.blocks.append({QRectF(card.left() + 70, card.top() + 48, qMin(70.0, each - 90), 12), 6, {}});
            }
            shape.height = abreast ? high : count * high + (count - 1) * gap;
            return shape;
        });
        m_statShapes->setObjectName(QStringLiteral("statShapes"));
        m_statShapes->hide();
        layout->addWidget(m_statShapes);
    }
    layout->addWidget(m_states, 1);
    // Either gradient panel makes the whole page scroll. From here on the flag decides who owns
    // the side margins, which scroll bar loads more rows, and whether fitRowsSoon() has work to
    // do.
    m_wholePage = panel || !m_setup.header.countsPanel.isEmpty();
    if (m_wholePage) {
        // One page scrolls: the rows grow it rather than scrolling inside it.
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (m_tableView)
            m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollingColumn page = ScrollingColumn::make(QWIDGETSIZE_MAX, layout->contentsMargins(), layout->spacing());
        // Comes after make() has read these margins: they belong to the scrolling column now, and
        // kept here too they would indent the body twice. m_body is pointed at that column next,
        // so that resizeEvent() changes the right sides.
        layout->setContentsMargins(0, 0, 0, 0);
        // The sides are the scrolling page's own.
        m_body = static_cast<QBoxLayout *>(page.scroll->widget()->layout());
        page.layout->addWidget(body);
        page.scroll->setObjectName(QStringLiteral("pageScroll"));
        m_pageScroll = page.scroll;
        if (m_setup.barOverSides)
            floatScrollBarOver(page.scroll, QStringLiteral("pageScrollBar"), qMin(m_setup.sides.narrow, m_setup.sides.wide));
        frame->setBody(withAlert(page.scroll));
    } else {
        frame->setBody(withAlert(body));
    }

    // More cards and rows as what scrolls nears the end of those made.
    QList<QAbstractScrollArea *> scrolls{m_pageScroll.data()};
    // With no scrolling page each view has a bar of its own, and both are watched. The table may
    // not exist, which the loop allows for.
    if (!m_pageScroll)
        scrolls = {m_list, m_tableView};
    for (QAbstractScrollArea *scroll : std::as_const(scrolls))
        if (scroll) {
            // The change of range is queued because moreRows() itself causes one while it adds
            // rows: called directly, it would start again in the middle of its own loop. It is
            // needed beside the scrolling, as a screen that is not full yet cannot be scrolled.
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReminderListPage::moreRowsIfNear);
            connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ReminderListPage::moreRowsIfNear,
                    Qt::QueuedConnection);
        }

    // Urgency, days left and the e-mail locks follow the clock.
    m_tick = new Timing::Timer(this);
    m_tick->setInterval(1000);
    // Nothing is done while another page covers this one. The first tick after coming back makes
    // up for it, since followClock() compares with the present time and does not count ticks.
    connect(m_tick, &Timing::Timer::timeout, this, [this] {
        if (Navigator::isShown(this))
            followClock();
    });
    // Draws the empty page before any load, so the labels, counts and button have their state from
    // the start.
    showReminders();
}

ReminderListPage::~ReminderListPage() = default;

// Moves the buttons just when the number of columns changes, so dragging the window's edge does
// not rebuild the grid at each step. Four buttons of 150 px with 6 px between them need 618: a
// room of 700 keeps them in one row, a room of 500 makes two rows of two.
void ReminderListPage::layActions()
{
    // Abreast while the page has room for every button's words; else two to a row.
    const qsizetype count = m_actionButtons.size();
    // A style may answer -1 when it has no single spacing to give; that counts as 0 here.
    int needed = int(count - 1) * qMax(0, m_actions->horizontalSpacing());
    for (QPushButton *b : std::as_const(m_actionButtons))
        needed += b->sizeHint().width();
    // Inside the page's margins, and beside the page's scroll bar where it scrolls whole.
    const int room = width() - 2 * m_body->contentsMargins().left()
                     - (m_wholePage && !m_setup.barOverSides ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
    const int columns = width() > 0 && room < needed ? 2 : int(count);
    if (columns == m_actionColumns)
        return;
    m_actionColumns = columns;
    // removeWidget() takes a button out of the grid without deleting it, so the same buttons go
    // back in below.
    for (QPushButton *b : std::as_const(m_actionButtons))
        m_actions->removeWidget(b);
    // A grid remembers the stretch of columns it once had. Uncleared, the first two columns would
    // still take the spare room after a change from two to a row back to all abreast.
    for (int c = 0; c < m_actions->columnCount(); ++c)
        m_actions->setColumnStretch(c, 0);
    for (int i = 0; i < count; ++i) {
        // Under the heading panel a last lone button stands in the middle of its row.
        if (m_panel && columns == 2 && count % 2 == 1 && i == count - 1)
            m_actions->addWidget(m_actionButtons[i], i / columns, 0, 1, 2, Qt::AlignHCenter);
        else
            m_actions->addWidget(m_actionButtons[i], i / columns, i % columns);
    }
    // Two to a row they share it equally; abreast each takes what its words need.
    if (columns == 2)
        for (int c = 0; c < columns; ++c)
            m_actions->setColumnStretch(c, 1);
}

void ReminderListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int side = width() < 600 ? m_setup.sides.narrow : m_setup.sides.wide;
    // Set only when the side really changes, as new margins make the layout do its work again.
    if (const QMargins m = m_body->contentsMargins(); m.left() != side)
        m_body->setContentsMargins(side, m.top(), side, m.bottom());
    // On a page that keeps its whole width, a narrow one's logo card keeps less room at its sides, so the words beside the logo stay whole.
    if (auto *head = qobject_cast<SectionCard *>(m_companyCard); head && m_setup.barOverSides) {
        const int room = width() < 600 ? 12 : 20;
        if (const QMargins m = head->body()->contentsMargins(); m.left() != room)
            head->body()->setContentsMargins(room, m.top(), room, m.bottom());
    }
    // Has to follow the margins above, from which it works out the room. The rows are measured
    // again after it because a new width may wrap their words differently.
    layActions();
    fitRowsSoon();
}

// On a page that scrolls whole the views have no vertical scroll bars, so the area around them
// must be as tall as their rows, or the last ones could not be reached. m_fitPosted folds the many
// calls of one change into a single measurement.
void ReminderListPage::fitRowsSoon()
{
    if (!m_wholePage || m_fitPosted)
        return;
    m_fitPosted = true;
    // Once the views have laid their rows out.
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before measuring, so a change that comes out of the measurement can ask for
        // another. While an error or the empty view shows, the height goes back to 0 and no blank
        // stretch is left.
        m_fitPosted = false;
        m_states->setMinimumHeight(m_states->showsContent() ? ListView::rowsHeightOf(m_stack->currentWidget()) : 0);
    }, Qt::QueuedConnection);
}

void ReminderListPage::showClock()
{
    if (m_clock)
        m_clock->setText(QLocale(QLocale::English).toString(Clock::now(), m_setup.header.clockFormat));
}

QDate ReminderListPage::today() const { return Clock::now().date(); }

// The device's clock corrected by what the last load told of the server's, for judging the e-mail
// locks. today() takes no such correction: urgency and days left go by the device's own date.
QDateTime ReminderListPage::now() const { return Clock::now().addMSecs(m_serverOffsetMs); }

// Takes the setup as an argument instead of reading the page, so readAnswer() can use it on its
// worker thread. Spaces alone count as no address, and so do "N/A" and "NA" in either case.
bool ReminderListPage::addressed(const ReminderListSetup &setup, const QJsonObject &e)
{
    const QString address = JsonRead::text(e, setup.people.emailKey).trimmed();
    return !address.isEmpty() && address.compare(QLatin1String("N/A"), Qt::CaseInsensitive) != 0
           && address.compare(QLatin1String("NA"), Qt::CaseInsensitive) != 0;
}

bool ReminderListPage::hasAddress(const QJsonObject &e) const { return addressed(m_setup, e); }

namespace {
constexpr qint64 kFreeAnyTime = std::numeric_limits<qint64>::min();
constexpr qint64 kFreeNever = std::numeric_limits<qint64>::max();
// A mark and not a time: it says the lock has to be asked afresh at each check. freeFromOf() holds
// real times at least one below it, so that a very late one cannot be taken for the mark.
constexpr qint64 kFreeAsk = kFreeNever - 1;
} // namespace

// Boils a record down to the moment its wait ends, in milliseconds since the epoch. Done once per
// load, it leaves the check of each second a comparison of two numbers instead of a reading of
// JSON for everyone who waits.
qint64 ReminderListPage::freeFromOf(const ReminderListSetup &setup, const QJsonObject &e)
{
    if (!addressed(setup, e))
        return kFreeNever;
    // This kind of lock can say whether someone is free but not from when, so waitsAt() has to put
    // the question each time.
    if (setup.picking.lock && !setup.picking.lock->freeFrom)
        return kFreeAsk;
    const std::optional<qint64> from = setup.picking.lock ? setup.picking.lock->freeFrom(e) : emailFreeFrom(e);
    return from ? qMin(*from, kFreeAsk - 1) : kFreeNever;
}

// A wait is over at its very millisecond: ending at 1000, it no longer holds at 1000. An index
// with no entry in m_freeFrom is handled like a lock that must be asked, by way of isFree().
bool ReminderListPage::waitsAt(qsizetype index, const QDateTime &at, qint64 atMs) const
{
    const qint64 from = m_freeFrom.value(index, kFreeAsk);
    return from == kFreeAsk ? !isFree(m_reminders[index], at) : from > atMs;
}

bool ReminderListPage::isFree(const QJsonObject &e, const QDateTime &at) const
{
    // Nobody without an address is ready for an e-mail, whatever the lock says.
    if (!hasAddress(e))
        return false;
    return m_setup.picking.lock ? m_setup.picking.lock->free(e, at) : canSendEmail(e, at);
}

QString ReminderListPage::waitingText(const QJsonObject &e, const QDateTime &at) const
{
    if (m_setup.picking.lock)
        return m_setup.picking.lock->waiting(e, at);
    return hasAddress(e) ? QStringLiteral("Email locked until ") + retryText(e) : QStringLiteral("No email address");
}

QString ReminderListPage::pillText(const QJsonObject &e, const QDateTime &at) const
{
    if (!m_setup.picking.lock)
        return hasAddress(e) ? retryText(e) : QStringLiteral("No email address");
    // `pill` is optional in a lock while `waiting` is not: the waiting text stands in for it.
    return m_setup.picking.lock->pill ? m_setup.picking.lock->pill(e, at) : m_setup.picking.lock->waiting(e, at);
}

// A record without a key is listed but cannot be picked, as there is nothing to keep its choice
// under: picked(), pickAll() and the e-mail panel's boxes all pass it over.
std::optional<qint64> ReminderListPage::keyIn(const ReminderListSetup &setup, const QJsonObject &e, qsizetype index)
{
    if (setup.picking.key)
        return setup.picking.key(e, index);
    return idOf(e);
}

std::optional<qint64> ReminderListPage::keyOf(const QJsonObject &e, qsizetype index) const { return keyIn(m_setup, e, index); }

// Parts those whose wait will end from those it never will. showReminders() counts the latter into
// m_never from among the waiting; a lock may bring its own rule, else a missing address decides.
bool ReminderListPage::isNever(const QJsonObject &e) const
{
    if (m_setup.picking.lock && m_setup.picking.lock->never)
        return m_setup.picking.lock->never(e);
    return !hasAddress(e);
}

QList<int> ReminderListPage::shownCounts() const
{
    // The third figure is the total less everyone in m_waiting, so that list has to be current
    // before the counts are shown: 20 reminders with 6 waiting give 14 ready.
    if (!m_setup.header.emailCounts)
        return counts();
    // Those never e-mailable are neither ready nor cooling.
    return {int(m_reminders.size()), m_dueToday, int(m_reminders.size() - m_waiting.size()), int(coolingCount())};
}

// Must name the figures of shownCounts() in the same order and number, in both modes. The tiles
// and the printed report pair the two by position.
QStringList ReminderListPage::shownCountNames() const
{
    if (m_setup.header.emailCounts)
        return {QStringLiteral("Total Reminders"), QStringLiteral("Due Today"), QStringLiteral("Email Ready"), QStringLiteral("In Cooldown")};
    return {QStringLiteral("Total Reminders"), QStringLiteral("Due Today"), QStringLiteral("Pending Fees")};
}

void ReminderListPage::showCounts()
{
    const QList<int> values = shownCounts();
    for (int i = 0; i < m_stats.size(); ++i)
        m_stats[i]->setText(QString::number(values[i]));
}

namespace {
// Each role set only when it differs: an unchanged card is not redrawn.
void setRole(QStandardItem *item, const QVariant &value, int role)
{
    if (item->data(role) != value)
        item->setData(value, role);
}
} // namespace

// Three answers are possible: a waiting person gets the reason in the warning colour, with the
// lock's own mark or else a clock; a free one gets "Email ready", but just where the setup has a
// lock; otherwise the note is empty and the card shows none.
ReminderListPage::LockNote ReminderListPage::lockNote(const QJsonObject &e, const QDateTime &at) const
{
    // A card says nothing of a missing address where the kind keeps no lock of its own.
    if (!m_setup.picking.lock && !hasAddress(e))
        return {};
    if (!isFree(e, at))
        return {waitingText(e, at), Tokens::Fees::warning,
                m_setup.picking.lock && m_setup.picking.lock->mark ? m_setup.picking.lock->mark(e) : Icons::schedule};
    if (m_setup.picking.lock)
        return {QStringLiteral("Email ready"), Tokens::success, Icons::checkCircle};
    return {};
}

// Works from what the last showReminders() left in m_shownDay, m_waiting and m_rowsMade. A tick
// therefore costs as much as there are people waiting, not as much as the list is long.
void ReminderListPage::followClock()
{
    showClock();
    if (m_reminders.isEmpty())
        return;
    // A new day moves urgency and days left: the whole list then.
    if (today() != m_shownDay) {
        // Done before the rebuild, which fills m_waiting anew and so forgets who had been waiting.
        // A person already in m_selection keeps the value there, so someone the user has unticked
        // is not ticked again when the lock ends.
        if (m_setup.picking.whenFreed) {
            const QDateTime at = now();
            for (qsizetype i : std::as_const(m_waiting))
                if (const std::optional<qint64> key = keyOf(m_reminders[i], i); key && !m_selection.contains(*key) && isFree(m_reminders[i], at))
                    m_selection.insert(*key, true);
        }
        showReminders();
        return;
    }
    // Otherwise only those who wait change: whoever's wait ends (known from
    // each record's end of wait, read with the list), and the countdowns of
    // the cards and rows made.
    const QDateTime at = now();
    const qint64 atMs = at.toMSecsSinceEpoch();
    QList<qsizetype> still;
    still.reserve(m_waiting.size());
    for (qsizetype i : std::as_const(m_waiting)) {
        if (!waitsAt(i, at, atMs)) {
            if (const std::optional<qint64> key = keyOf(m_reminders[i], i); m_setup.picking.whenFreed && key && !m_selection.contains(*key))
                m_selection.insert(*key, true);
            // Called for rows not made yet as well: showLock() finds no card or cell for them and
            // does nothing. When such a row is made later, moreRows() draws it free from the
            // start.
            showLock(i, at);
        } else {
            still << i;
            if (i < m_rowsMade)
                showLock(i, at);
        }
    }
    // Compared before the next line moves `still` away. The tiles change only through people
    // leaving m_waiting, so a tick on which nobody was freed leaves them alone.
    const bool freed = still.size() != m_waiting.size();
    m_waiting = std::move(still);
    if (freed)
        showCounts();
}

// Brings one card and one table cell up to date in place, which keeps the scroll position and the
// picked card. Either may be missing, since the row may not be made yet and the table or its clock
// column may not exist.
void ReminderListPage::showLock(qsizetype index, const QDateTime &at)
{
    const QJsonObject &e = m_reminders[index];
    if (QStandardItem *item = m_list->cards()->item(int(index))) {
        const LockNote note = lockNote(e, at);
        setRole(item, note.text, ListCards::NoteRole);
        setRole(item, note.ink, ListCards::NoteColorRole);
        // An empty QVariant takes the old icon away once the wait is over; skipping the role would
        // leave the lock's mark on a card that is free.
        setRole(item, note.icon.isNull() ? QVariant() : QVariant(uint(note.icon.code())), ListCards::NoteIconRole);
    }
    const int column = m_setup.table.clockColumn;
    if (!m_tableView || column < 0 || !m_setup.table.clockText)
        return;
    if (QTableWidgetItem *cell = m_tableView->item(int(index), column)) {
        const QString shown = m_setup.table.clockText(e, at);
        if (cell->text() != shown)
            cell->setText(shown);
        if (m_setup.table.cellInk)
            if (const QColor ink = m_setup.table.cellInk(e, column, at); ink.isValid() && cell->foreground().color() != ink)
                cell->setForeground(ink);
    }
}

// A tick alone is not enough: the lock is judged again at the moment of asking. Someone ticked but
// locked stays ticked in m_selection and is left out here.
QList<QJsonObject> ReminderListPage::picked() const
{
    QList<QJsonObject> out;
    const QDateTime at = now();
    for (qsizetype i = 0; i < m_reminders.size(); ++i)
        if (const std::optional<qint64> key = keyOf(m_reminders[i], i); key && isFree(m_reminders[i], at) && m_selection.value(*key, false))
            out.append(m_reminders[i]);
    return out;
}

// Touches just those who are free and have a key. Whoever is locked keeps the choice stored
// before, so "Select all" cannot slip a locked person in for later.
void ReminderListPage::pickAll(bool on)
{
    const QDateTime at = now();
    for (qsizetype i = 0; i < m_reminders.size(); ++i)
        if (const std::optional<qint64> key = keyOf(m_reminders[i], i); key && isFree(m_reminders[i], at))
            m_selection.insert(*key, on);
}

QCoro::Task<> ReminderListPage::loadPictures()
{
    if (!m_setup.cards.pictures)
        co_return;
    // The number of rows and the records are handed over as functions, so each call sees the list
    // as it then is: moreRows() may have added rows between the asking and the answer.
    QCoro::Task<> asking = m_pictures.ask(
        m_calls, *m_setup.cards.pictures, m_userId, [this] { return m_rowsMade; },
        [this](qsizetype from, qsizetype to) { return m_reminders.mid(from, to - from); }, [this] { showPictures(); });
    co_await std::move(asking);
}

// Runs when addresses of pictures arrive, over the rows made so far; later rows take theirs as
// they are made. The path last drawn is kept on the table's cell and compared first, so a second
// run redraws nothing that is already right.
void ReminderListPage::showPictures()
{
    auto *model = m_list->cards();
    for (int row = 0; row < m_rowsMade; ++row) {
        const QString path = avatarOf(m_reminders[row]);
        if (path.isEmpty())
            continue;
        if (QStandardItem *item = model->item(row); item && item->data(ListCards::AvatarUrlRole).toUrl() != QUrl(path))
            item->setData(QUrl(path), ListCards::AvatarUrlRole);
        if (QTableWidgetItem *cell = m_tableView ? m_tableView->item(row, 0) : nullptr; cell && cell->data(Qt::UserRole + 70).toString() != path) {
            cell->setIcon(avatarIcon(ListCards::initialOf(text(m_reminders[row], m_setup.people.nameKey)), path, kTableAvatar,
                                     m_setup.cards.avatarLook));
            cell->setData(Qt::UserRole + 70, path);
        }
    }
}

QString ReminderListPage::text(const QJsonObject &e, const QString &key, const QString &fallback) const
{
    return JsonRead::text(e, key, fallback);
}

// Both ways of writing start from the same whole number of paise, so a setup's choice of format
// cannot change the amount.
QString ReminderListPage::totalShown(const QJsonObject &e) const
{
    const qint64 paise = MoneyText::paiseOr0(m_setup.people.totalText(e));
    return m_setup.people.plainMoney ? MoneyText::format(paise, MoneyText::plain()) : MoneyText::listed(paise);
}

// Pictures asked for separately go before one named in the record. Until the answer is there the
// lookup gives an empty path, which avatarIcon() draws without a picture and showPictures() skips.
QString ReminderListPage::avatarOf(const QJsonObject &e) const
{
    if (m_setup.cards.pictures)
        return m_pictures.paths.value(m_setup.cards.pictures->key(e));
    return m_setup.cards.picture ? m_setup.cards.picture(e) : QString();
}

QString ReminderListPage::headerText() const
{
    return m_setup.header.countLine ? m_setup.header.countLine(m_reminders.size(), today()) : QString();
}

// Does nothing for a setup without a table. Otherwise the views are built anew and the rows start
// over from the first step, since m_rowsMade counts for cards and table together.
void ReminderListPage::setTableView(bool table)
{
    if (!m_tableView)
        return;
    m_table = table;
    m_toggle->setText(table ? QStringLiteral("Card View") : QStringLiteral("Table View"));
    m_toggle->setIcon(Icons::icon(table ? MaterialIcon(0xe896) : MaterialIcon(0xe265), m_toggleInk, 18));
    showReminders();
}

void ReminderListPage::showLogo()
{
    if (!m_logo)
        return;
    const QString path = text(m_company, QStringLiteral("company_image_path")).trimmed();
    // Each redraw comes through here, so a logo already shown must not be fetched again. The
    // pixmap is tested too because at the very first call both paths may be empty, and the label
    // would stay blank.
    if (path == m_logoPath && !m_logo->pixmap().isNull())
        return;
    m_logoPath = path;
    const int side = m_setup.header.logoSide;
    const QColor ringInk = m_setup.header.logoRingInk;
    const bool ring = m_setup.header.logoRing || ringInk.isValid();
    // The picture (or, without one, the business mark) in its circle, ringed in white where asked.
    const qreal dpr = m_logo->devicePixelRatioF();
    // Captures by value, because a copy is kept by the connection below and runs when the picture
    // arrives, long after this function has returned.
    const auto draw = [side, ring, ringInk, dpr](const QImage &picture) {
        // The pixmap is sized in the screen's real pixels and then told its ratio, so the painting
        // below stays in ordinary units: a side of 60 at a ratio of 1.5 has 90 real pixels and
        // still measures 60.
        QPixmap round(QSize(side, side) * dpr);
        round.setDevicePixelRatio(dpr);
        round.fill(Qt::transparent);
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ring is a 3 px line centred 1.5 px from the edge, so it covers 0 to 3, and the
        // picture begins where it ends.
        const qreal inset = ring ? 3 : 0;
        const QRectF circle(inset, inset, side - 2 * inset, side - 2 * inset);
        if (picture.isNull()) {
            if (ring) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Tokens::alpha(Tokens::primary, 28));
                painter.drawEllipse(circle);
            }
            const int icon = side / 2;
            painter.drawPixmap(QRectF((side - icon) / 2.0, (side - icon) / 2.0, icon, icon),
                               Icons::icon(MaterialIcon(0xe0af), Tokens::primary, icon).pixmap(icon, icon), QRectF()); // business
        } else {
            CardDelegate::Picture style;
            style.shape = CardDelegate::Picture::Shape::Circle;
            CardDelegate::paintPicture(&painter, circle, picture, style);
        }
        if (ring && ringInk.isValid()) {
            painter.setPen(QPen(ringInk, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
        } else if (ring) {
            painter.setPen(QPen(Qt::white, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
            // A faint edge, so the white ring reads on a light panel.
            painter.setPen(QPen(Tokens::alpha(Tokens::primary, 50), 1));
            painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
        }
        return round;
    };
    // The business mark goes up first and is what remains if the picture fails or there is no path
    // at all.
    m_logo->setPixmap(draw({}));
    if (path.isEmpty())
        return;
    // A full address is used as it is; a bare path from the account's record is turned into one by
    // the same rule the receipts use. The picture is asked for at twice the side, which keeps it
    // sharp on dense screens.
    const QUrl address = path.startsWith(QLatin1String("http")) ? QUrl(path) : LogoRules::logoAddress(path);
    auto *image = new RemoteImage({address, ImageStore::Access::Public, 2 * side}, m_logo);
    QPointer<QLabel> target = m_logo;
    connect(image, &RemoteImage::loaded, m_logo, [target, image, draw](const QImage &picture) {
        if (target)
            target->setPixmap(draw(picture));
        image->deleteLater();
    });
    connect(image, &RemoteImage::failed, image, &QObject::deleteLater);
    // Started after both signals are connected, so that neither answer can be missed. Whichever
    // comes deletes the loader.
    image->start();
}

// Draws the whole page from the state held in members, and is called after each larger change: a
// load begun, answered or failed, a send, a new day, a switch of view. Callers set the state
// first, as nothing here is passed in.
void ReminderListPage::showReminders()
{
    QString name = text(m_company, QStringLiteral("company_name")).trimmed();
    // No details at all means the account has not been read yet and gives neutral words; details
    // that lack a name give the setup's fallback.
    if (name.isEmpty())
        name = m_company.isEmpty() ? QStringLiteral("Your Institution") : m_setup.business.fallbackName;
    QStringList company{name};
    int line = 0;
    for (const char *key : {"address", "pincode", "phone_number", "email"}) {
        const QString t = text(m_company, QString::fromLatin1(key));
        const QString shown = t.trimmed().isEmpty() ? QString() : QLatin1String(key) == QLatin1String("pincode") ? QStringLiteral("PIN: ") + t : t;
        if (!shown.isEmpty())
            company << shown;
        // The counter moves on for empty values too, so each key keeps its row; a row with nothing
        // to say is hidden rather than closed up by the next.
        if (line < m_companyRows.size()) {
            m_companyRows[line].second->setFullText(shown);
            m_companyRows[line].first->setVisible(!shown.isEmpty());
        }
        ++line;
    }
    // Where the lines have rows of their own the label holds the name alone; otherwise it carries
    // everything, one value to a line.
    m_companyLabel->setText(m_companyRows.isEmpty() ? company.join(QLatin1Char('\n')) : name);
    // A failed load says so where the count would stand, never "0" (told in the bar instead: the count stays).
    if (m_header)
        m_header->setText(m_setup.header.heading
                          + (m_reminders.isEmpty() && !m_error.isEmpty() && !m_setup.header.failureBar ? m_error : headerText()));
    showLogo();

    const QDateTime at = now();
    const QDate day = today();
    m_shownDay = day;
    // Emptied before the way out for placeholders as well, since its indexes point into the list
    // as it was.
    m_waiting.clear();
    m_never = 0;
    if (m_statShapes)
        m_statShapes->setVisible(m_loading && m_reminders.isEmpty());
    // Placeholders are for a page that has nothing yet: during a reload the old rows stay. The
    // early return also keeps the empty view from showing before an answer has come.
    if (m_loading && m_reminders.isEmpty()) {
        showCounts();
        m_list->showPlaceholders(4, 3, false, m_setup.cards.placeholderCircle);
        m_stack->setCurrentWidget(m_list);
        m_states->showContent();
        fitRowsSoon();
        return;
    }
    auto *model = m_list->cards();
    // Keep the picked card across the redraws of every second.
    m_current = m_list->current();
    // This drops every item, which is why the picked card was read on the line above. moreRows()
    // picks it again by its id when it comes to that record.
    model->clear();
    if (m_tableView)
        m_tableView->setRowCount(0);
    // Who waits is known of every record; their cards and rows are made a
    // screenful or so ahead of the scrolling (thousands of reminders).
    const qint64 atMs = at.toMSecsSinceEpoch();
    for (qsizetype i = 0; i < m_reminders.size(); ++i)
        if (waitsAt(i, at, atMs)) {
            m_waiting << i;
            m_never += isNever(m_reminders[i]) ? 1 : 0;
        }
    // Both resets must come before moreRows(): it goes on from m_rowsMade and ends by asking for
    // the pictures of the rows it made.
    m_rowsMade = 0;
    m_pictures.restart();
    moreRows();
    showCounts();
    m_stack->setCurrentWidget(m_table ? static_cast<QWidget *>(m_tableView) : m_list);
    // After moreRows(), because the widths are measured from the cells. The member is held under a
    // more general type, so nothing but a ColumnFit may ever be stored in it for this cast to
    // hold.
    if (m_columnFit)
        static_cast<ColumnFit *>(m_columnFit)->fit();
    fitRowsSoon();
    // An error view goes before the empty one, so a failed load is never told as "nothing due". An
    // empty m_error after a failure means ListFailure chose to leave the rows in place.
    if (!m_error.isEmpty())
        m_states->showError(m_error);
    else if (m_reminders.isEmpty() && !m_loading)
        m_states->showEmpty();
    else
        m_states->showContent();
    // Taken from the state of the call and not assumed to be over, so a redraw while a batch is on
    // its way leaves the button saying "Sending...".
    showSending(m_calls.isBusy(QStringLiteral("send")));
}

// Makes cards and table rows together, forty at a time, going on from m_rowsMade: a list of 95
// grows to 40, 80 and then 95. Once all are made a further call does nothing.
void ReminderListPage::moreRows()
{
    if (m_rowsMade >= m_reminders.size())
        return;
    const QDateTime at = now();
    // The day of the last full draw and not today(): rows made just after midnight then agree with
    // those above them until followClock() redraws the list.
    const QDate day = m_shownDay;
    auto *model = m_list->cards();
    const qsizetype upTo = qMin(m_reminders.size(), m_rowsMade + kReminderRowsAhead);
    // The rows have to exist before setItem() can fill them.
    if (m_tableView)
        m_tableView->setRowCount(int(upTo));
    for (int row = int(m_rowsMade); row < upTo; ++row) {
        const QJsonObject &e = m_reminders[row];
        const Urgency u = m_setup.people.urgency(e, day);
        ListCards::Card card;
        card.title = text(e, m_setup.people.nameKey);
        card.titleLabel = m_setup.cards.nameLabel;
        card.amount = totalShown(e);
        card.amountColor = Tokens::error;
        card.chip = m_setup.people.daysText(e, day);
        card.chipColor = u == Urgency::Normal && m_setup.cards.normalChip.isValid() ? m_setup.cards.normalChip : urgencyColor(u);
        if (m_setup.cards.chipIcon)
            card.chipIcon = m_setup.cards.chipIcon(e, day);
        card.edge = urgencyColor(u);
        // The alpha is out of 255: 20 is about 8 per cent and 13 about 5, so an overdue card
        // stands out a little while its words stay readable.
        card.tint = QColor(card.edge.red(), card.edge.green(), card.edge.blue(), u == Urgency::Overdue ? 20 : 13);
        card.lines = m_setup.cards.lines(e);
        // A card with fields shows the record in columns laid out by the setup. The separate
        // amount set above is then cleared, so a setup that uses fields has to put the total among
        // them if it is to be seen.
        if (m_setup.cards.fields) {
            card.fields = m_setup.cards.fields(e, day);
            card.fieldGroups = m_setup.cards.fieldGroups;
            card.wideOnContent = m_setup.cards.wideOnContent;
            card.titleNarrowOnly = m_setup.cards.nameInColumns;
            card.fieldsByNeed = m_setup.cards.fieldsByNeed;
            card.fieldRows = m_setup.cards.fieldRows;
            card.narrowOrder = m_setup.cards.narrowOrder;
            card.noteAfter = m_setup.cards.noteAfter;
            card.chipColumn = m_setup.cards.chipColumn;
            card.noteColumn = m_setup.cards.noteColumn;
            card.amount.clear();
        }
        if (m_setup.cards.picture || m_setup.cards.pictures) {
            card.avatarInitial = ListCards::initialOf(card.title);
            card.avatarPicture = QUrl(avatarOf(e));
            card.avatarSide = m_setup.cards.avatarSide;
            card.avatarNarrowSide = m_setup.cards.avatarNarrowSide;
            card.setAvatarLook(m_setup.cards.avatarLook);
        }
        card.titleLabelColor = m_setup.cards.labelInk;
        card.fieldLook.labelColor = m_setup.cards.labelInk;
        const LockNote note = lockNote(e, at);
        card.note = note.text;
        card.noteColor = note.ink;
        card.noteIcon = note.icon;
        QStandardItem *item = ListCards::item(e, card);
        item->setData(urgencyName(u), Qt::UserRole + 50);
        model->appendRow(item);
        // A card beyond the first forty is picked again only when scrolling has brought its row
        // about.
        if (m_current && idOf(*m_current) == idOf(e))
            m_list->setCurrentIndex(model->index(row, 0));
        if (m_tableView) {
            QStringList cells = m_setup.table.row(e, day);
            // row() must leave the clock's cell out, because it is put in here; the headings must
            // count it. The index is held to the row's length, so a column of 9 in a row of five
            // cells adds the clock as the sixth.
            if (m_setup.table.clockColumn >= 0 && m_setup.table.clockText)
                cells.insert(qMin(qsizetype(m_setup.table.clockColumn), cells.size()), m_setup.table.clockText(e, at));
            // Worked out after the insertion, so that "last" means the last cell of the finished
            // row, the same one the chip's delegate was given.
            const qsizetype statusAt = m_setup.table.statusColumn < 0 ? cells.size() - 1 : m_setup.table.statusColumn;
            for (int c = 0; c < cells.size(); ++c) {
                auto *cell = new QTableWidgetItem(cells[c]);
                // A narrow column elides its text: the whole of it under the pointer.
                cell->setToolTip(cells[c]);
                if (c == 0 && (m_setup.cards.picture || m_setup.cards.pictures))
                    cell->setIcon(avatarIcon(ListCards::initialOf(text(e, m_setup.people.nameKey)), avatarOf(e), kTableAvatar,
                                             m_setup.cards.avatarLook));
                if (c == statusAt) {
                    const QColor ink = m_setup.table.statusColor ? m_setup.table.statusColor(e, day)
                                       : u == Urgency::Overdue || u == Urgency::Urgent ? QColor(Tokens::error)
                                                                                       : QColor(Tokens::success);
                    cell->setForeground(ink);
                    cell->setBackground(QColor(ink.red(), ink.green(), ink.blue(), 36));
                    // StatusChipDelegate looks for this mark and takes both brushes set above.
                    // When it is false the cell is drawn by Qt as a tinted cell with bold words.
                    cell->setData(Qt::UserRole + 60, m_setup.table.statusChip);
                    cell->setTextAlignment(Qt::AlignCenter);
                    QFont bold = cell->font();
                    bold.setBold(true);
                    cell->setFont(bold);
                }
                if (c != statusAt && m_setup.table.cellInk)
                    if (const QColor cellInk = m_setup.table.cellInk(e, c, at); cellInk.isValid())
                        cell->setForeground(cellInk);
                if (c != statusAt && m_setup.table.boldColumns.contains(c)) {
                    QFont bold = cell->font();
                    bold.setBold(true);
                    cell->setFont(bold);
                }
                m_tableView->setItem(row, c, cell);
            }
        }
    }
    // Moved on before the pictures are asked for, as they read it through a callback.
    // loadPictures() is not waited for: it runs on by itself and calls showPictures() when
    // addresses come.
    m_rowsMade = upTo;
    loadPictures();
    fitRowsSoon();
}

void ReminderListPage::moreRowsIfNear()
{
    if (m_rowsMade >= m_reminders.size())
        return;
    // The page scrolls whole, or the list or the table scrolls itself.
    const QAbstractScrollArea *own = m_table && m_tableView ? static_cast<QAbstractScrollArea *>(m_tableView) : m_list;
    const QScrollBar *bar = m_pageScroll ? m_pageScroll->verticalScrollBar() : own->verticalScrollBar();
    const int screen = m_pageScroll ? m_pageScroll->viewport()->height() : own->viewport()->height();
    // Asks one screen ahead: with a maximum of 2000 and a screen of 600 the next rows are made
    // from 1400 on. While everything still fits, the maximum is 0 and the test holds, so each
    // change of range brings another step until the screen is filled or the list ends.
    if (bar->value() >= bar->maximum() - screen)
        moreRows();
}

// May be called again and again with the same value, as each redraw does; the ring is made on the
// first call and then just switched on or off.
void ReminderListPage::showSending(bool sending)
{
    m_send->setText(sending ? QStringLiteral("Sending...") : QStringLiteral("Send Reminders"));
    m_send->setEnabled(!sending);
    // A small ring in the icon's place, before the words.
    if (!m_sendRing) {
        m_sendRing = new ButtonRing(m_send, 16, Tokens::mutedText, ButtonRing::Place::Icon);
        m_sendRing->setObjectName(QStringLiteral("sendingRing"));
    }
    m_sendRing->setRunning(sending);
}

// Works from its arguments alone, because it runs on a worker thread while the page stays in use:
// a member read from here could change in the middle. The day and the time are handed in, so all
// records are judged by the same moment.
ReminderListPage::Read ReminderListPage::readAnswer(const ReminderListSetup &setup, const QJsonObject &answer,
                                                    const QHash<QString, RecordList> &lists, QDate today, const QDateTime &at)
{
    Read out;
    out.loaded = setup.calls.read(answer, lists, today);
    const QList<QJsonObject> &reminders = out.loaded.reminders;
    // The locks by the back end's clock where the list gave it.
    const QDateTime judged = out.loaded.serverTime && out.loaded.serverTime->isValid() ? *out.loaded.serverTime : at;
    // Each reminder picked by its own id; nobody without an address.
    out.selection = setup.picking.first(reminders, judged);
    out.freeFrom.reserve(reminders.size());
    for (qsizetype i = 0; i < reminders.size(); ++i) {
        const QJsonObject &e = reminders[i];
        // Comes after the setup has made its first choice, and so overrules it for anyone without
        // an address.
        if (const std::optional<qint64> key = keyIn(setup, e, i); key && !addressed(setup, e))
            out.selection.insert(*key, false);
        // One entry per reminder in the list's own order, also for those without a key or an
        // address: waitsAt() finds it by position, so a skipped one would shift everybody after
        // it.
        out.freeFrom << freeFromOf(setup, e);
    }
    return out;
}

// Runs in four stretches: identity, call, reading on a worker thread, taking over the result.
// Between them other code can run, so after each wait it is tested whether the rest still applies.
// Callers may start it without waiting for it.
QCoro::Task<> ReminderListPage::loadData()
{
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, m_setup.page.sessionLost);
    if (!who)
        co_return;
    m_userId = who->userId;
    // The account's details first; the answer's own may complete them.
    m_company = m_setup.business.details(UserDataStore::instance().getUserData(), who->email);
    // m_reminders is left as it is, so a reload shows the old rows until the new ones are ready,
    // and just the first load shows placeholders.
    m_loading = true;
    m_error.clear();
    showReminders();
    CallOptions options;
    options.slot = QStringLiteral("load");
    // The call shows no errors of its own, since the failure branch below decides where the words
    // go; otherwise they would be said twice.
    options.showErrors = false;
    const CallInput input{{QStringLiteral("user_id"), m_userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.calls.load, input, options);
    // A dropped outcome changes nothing, m_loading included, so it cannot end a loading state that
    // belongs to another call.
    if (outcome.dropped)
        co_return;
    // Failures are counted too, so that an older answer still being read on the worker thread is
    // known as outdated when it comes back.
    const int readNumber = ++m_reads;
    if (!outcome) {
        m_loading = false;
        // After a send that failed, its words stay, the reload's failure under them.
        const QString before = std::exchange(m_sendFailure, QString());
        // ListFailure is told whether there are rows to keep. It either has the words said through
        // the callback or returns them for the error view, which then takes the place of the list.
        m_error = ListFailure::decide(this, outcome.failure, !m_reminders.isEmpty(), [this, before](const QString &words) {
                      say(true, before.isEmpty() ? words : before + QLatin1Char('\n') + words);
                  }).errorView;
        if (!m_error.isEmpty() && m_setup.header.failureBar)
            say(true, before.isEmpty() ? m_error : before + QLatin1Char('\n') + m_error);
        showReminders();
        co_return;
    }
    m_sendFailure.clear();
    // Thousands of records are read off the screen's thread (the page keeps
    // its placeholders meanwhile); a later load's answer wins. The thread
    // gets only the setup's reading parts: nothing of the screen's.
    ReminderListSetup parts;
    // readAnswer() reaches these through keyIn(), addressed() and freeFromOf(). A setting that one
    // of them begins to use has to be copied here as well, or it will be empty on the worker
    // thread.
    parts.calls.read = m_setup.calls.read;
    parts.people.emailKey = m_setup.people.emailKey;
    parts.picking.first = m_setup.picking.first;
    parts.picking.key = m_setup.picking.key;
    parts.picking.lock = m_setup.picking.lock;
    const auto watch = m_calls.watch();
    // The day and the time are read here, before the work is handed over, because both come from
    // the page. Everything the lambda needs is moved or copied into it, and it holds no pointer to
    // the page.
    QFuture<Read> reading = QtConcurrent::run(BackgroundWork::pool(), [parts = std::move(parts), answer = *outcome.value, lists = outcome.lists,
                                                                       day = today(), at = now()] {
        return readAnswer(parts, answer, lists, day, at);
    });
    Read read = co_await reading;
    // `watch` was taken before the wait and must be tested first: if the page is gone, m_reads is
    // gone with it. The number then weeds out an answer that a later load has overtaken.
    if (!watch || readNumber != m_reads)
        co_return;
    m_loading = false;
    const ReminderListSetup::Loaded &loaded = read.loaded;
    // The list and its times of release are replaced with no wait in between, as waitsAt() pairs
    // them by index and a tick between the two would read the wrong person's lock.
    m_reminders = loaded.reminders;
    m_freeFrom = std::move(read.freeFrom);
    m_dueToday = loaded.dueToday;
    // Server time less device time: 10:05 there and 10:00 here gives +300000 ms, which now() adds.
    // An answer without a time leaves the offset of an earlier load in force.
    if (loaded.serverTime && loaded.serverTime->isValid())
        m_serverOffsetMs = Clock::now().msecsTo(*loaded.serverTime);
    m_pendingCount = loaded.pending;
    // Laid over the account's details key by key, so a key the answer does not name keeps its
    // cached value.
    for (auto it = loaded.details.begin(); it != loaded.details.end(); ++it)
        m_company.insert(it.key(), it.value());
    // A reload puts the first choice for the new list in place of the user's ticks, which are gone
    // after it.
    m_selection = std::move(read.selection);
    if (m_reminders.isEmpty() && !m_setup.header.noneSnack.isEmpty())
        SnackBar::show(this, m_setup.header.noneSnack, {Tokens::Fees::normal, 3000});
    showReminders();
}

// Returning true means that the link was handed over, not that WhatsApp opened: that is known
// later, in the callback. False means no link could be made, and the user has been told.
bool ReminderListPage::sendWhatsAppReminder(const QJsonObject &e)
{
    const QString phone = text(e, m_setup.people.phoneKey).trimmed();
    std::optional<QUrl> link;
    if (phone.isEmpty() || phone == QLatin1String("N/A"))
        link = std::nullopt;
    else if (m_setup.chat.phoneAsWritten)
        link = WhatsApp::chatLinkAsWritten(phone, m_setup.chat.text(e, m_company, today()));
    else
        link = WhatsApp::chatLink(phone, m_setup.chat.text(e, m_company, today()));
    if (!link) {
        sayOverPanels(true, m_setup.chat.noPhone);
        return false;
    }
    // Told opened only once a handler took the link.
    const QString name = text(e, m_setup.people.nameKey);
    const bool snack = m_setup.chat.snack;
    // The name and the failure words are copied into the callback, because the answer may come
    // after this function has returned.
    DocumentFiles::openLinkExplained(this, *link, [this, name, snack, failed = m_setup.chat.openFailed](bool opened, const QString &why) {
        // No handler for such links: the system cannot open it, which is not a failure while opening.
        if (!opened)
            sayOverPanels(true, why.isEmpty() || why == UrlLauncher::noHandler() || failed.isEmpty() ? QStringLiteral("Could not launch WhatsApp")
                                                                                                  : failed + why);
        else if (snack)
            SnackBar::show(this, QStringLiteral("WhatsApp opened for ") + name, {SnackBar::successColor, 3000});
    });
    return true;
}

void ReminderListPage::openWhatsAppModal()
{
    auto *popup = new Popup(this, QStringLiteral("Send WhatsApp Fee Reminders"));
    if (m_setup.picking.scrim.isValid())
        popup->setBackdrop(m_setup.picking.scrim);
    popup->setObjectName(QStringLiteral("whatsAppModal"));
    popup->setTitleIcon(MaterialIcon(0xe0b7), Tokens::success); // chat
    popup->addCloseButton();
    popup->addText(QStringLiteral("Select %1 to send WhatsApp reminders:").arg(m_setup.people.many));
    auto *grid = new QGridLayout;
    int column = 0;
    for (const QString &h : m_setup.chat.headings) {
        auto *l = new QLabel(h);
        Theme::setText(l, Tokens::Type::label, Tokens::text);
        grid->addWidget(l, 0, column++);
    }
    // A row per reminder, a screenful or so ahead of the panel's scrolling.
    auto next = std::make_shared<qsizetype>(0);
    // The counter is shared on the heap, since this lambda is copied into the scrolling handlers:
    // counted in each copy on its own, rows would be built twice.
    const auto addRows = [this, grid, next] {
        for (const qsizetype upTo = qMin(m_reminders.size(), *next + kReminderRowsAhead); *next < upTo; ++*next) {
            // Copied and not referred to: the button's handler keeps it, so a row sends for the
            // person it shows even if a reload has replaced m_reminders meanwhile.
            const QJsonObject e = m_reminders[*next];
            // Row 0 of the grid holds the headings, so the first record stands in row 1, while the
            // object names count from 0: chat0 is the first record's button.
            const int row = int(*next) + 1;
            // The member's photo (or initial) beside the name.
            auto *who = new QWidget;
            auto *whoRow = new QHBoxLayout(who);
            whoRow->setContentsMargins(0, 0, 0, 0);
            whoRow->setSpacing(8);
            auto *avatar = new QLabel;
            avatar->setObjectName(QStringLiteral("chatAvatar%1").arg(row - 1));
            const int side = m_setup.chat.avatarSide;
            avatar->setPixmap(avatarIcon(ListCards::initialOf(text(e, m_setup.people.nameKey)), avatarOf(e), side, m_setup.cards.avatarLook)
                                  .pixmap(ReminderLists::avatarExtent(side, m_setup.cards.avatarLook)));
            whoRow->addWidget(avatar);
            whoRow->addWidget(new QLabel(text(e, m_setup.people.nameKey)), 1);
            grid->addWidget(who, row, 0);
            const QString phone = text(e, m_setup.people.phoneKey).trimmed();
            const bool hasPhone = !phone.isEmpty() && phone != QLatin1String("N/A");
            grid->addWidget(new QLabel(!m_setup.chat.send.isEmpty() && !hasPhone ? QStringLiteral("No phone")
                                                                                 : text(e, m_setup.people.phoneKey, QStringLiteral("N/A"))),
                            row, 1);
            grid->addWidget(new QLabel(totalShown(e)), row, 2);
            grid->addWidget(new QLabel(m_setup.people.dueText(e)), row, 3);
            auto *chat = new QPushButton(m_setup.chat.send);
            chat->setObjectName(QStringLiteral("chat%1").arg(row - 1));
            // The button without words stays enabled for a person who has no phone;
            // sendWhatsAppReminder() then says why nothing opens.
            if (m_setup.chat.send.isEmpty()) {
                chat->setIcon(Icons::icon(MaterialIcon(0xe0b7), Tokens::success, 18));
                chat->setToolTip(QStringLiteral("WhatsApp"));
                Theme::setStyleRole(chat, QStringLiteral("dialogButton"));
            } else {
                // A green button with its words, off without a phone.
                chat->setIcon(Icons::icon(MaterialIcon(0xe0b7), Qt::white, 16));
                chat->setEnabled(hasPhone);
                Theme::setStyleRole(chat, QStringLiteral("promptFilled"));
                Theme::setRoleColors(chat, Tokens::success, QColor(Tokens::success).darker(112));
            }
            connect(chat, &QPushButton::clicked, this, [this, e] { sendWhatsAppReminder(e); });
            grid->addWidget(chat, row, 4);
        }
    };
    addRows();
    auto *holder = new QWidget;
    holder->setLayout(grid);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    // Reckons 40 px for the heads and for each row, up to 400: three reminders give 160, nine or
    // more the full 400.
    scroll->setMinimumHeight(qMin(400, 40 + int(m_reminders.size()) * 40));
    const auto nearEnd = [this, scroll, next, addRows] {
        const QScrollBar *bar = scroll->verticalScrollBar();
        // The same rule as in moreRowsIfNear(): less than a screen left below, and the next rows
        // are made.
        if (*next < m_reminders.size() && bar->value() >= bar->maximum() - scroll->viewport()->height())
            addRows();
    };
    // The scroll area is the context of both connections, so they end with the popup's widgets.
    // The change of range is queued, because addRows() causes one itself.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, nearEnd);
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, nearEnd, Qt::QueuedConnection);
    popup->body()->addWidget(scroll);
    popup->addButton(QStringLiteral("Close"), {});
    popup->present();
}

// Builds the panel around a few lambdas: one draws a row, one the sums, one does both, one adds
// rows. m_selection is the single record of who is picked; the boxes mirror it and write to it
// when pressed. The panel stays live while open, as it listens to the page's timer.
void ReminderListPage::openEmailModal()
{
    if (m_calls.isBusy(QStringLiteral("send")))
        return;
    auto *popup = new Popup(this, QStringLiteral("Send Fee Reminder Emails"));
    popup->setObjectName(QStringLiteral("emailModal"));
    if (m_setup.picking.scrim.isValid())
        popup->setBackdrop(m_setup.picking.scrim);
    if (!m_setup.picking.panelIcon.isNull())
        popup->setTitleIcon(m_setup.picking.panelIcon, Tokens::primary);
    popup->addCloseButton();
    popup->addText(QStringLiteral("%1 %2 with pending fees").arg(m_reminders.size()).arg(m_setup.people.many));
    // Who waits for their lock: a clock-lock mark before the words, in the warning ink.
    auto *lockBox = new QWidget;
    lockBox->setObjectName(QStringLiteral("lockNotice"));
    auto *lockRow = new QHBoxLayout(lockBox);
    lockRow->setContentsMargins(0, 0, 0, 0);
    lockRow->setSpacing(8);
    auto *lockMark = new QLabel;
    lockMark->setObjectName(QStringLiteral("lockMark"));
    lockMark->setPixmap(Icons::pixmap(MaterialIcon(0xef57), Tokens::Fees::warning, 20, devicePixelRatioF())); // lock_clock
    lockRow->addWidget(lockMark, 0, Qt::AlignTop);
    auto *lockNote = new QLabel;
    lockNote->setObjectName(QStringLiteral("lockNote"));
    lockNote->setWordWrap(true);
    Theme::setText(lockNote, Tokens::Type::bodySmall, Tokens::Fees::warning);
    lockRow->addWidget(lockNote, 1);
    popup->body()->addWidget(lockBox);
    auto *all = new QCheckBox(QStringLiteral("Select all"));
    all->setObjectName(QStringLiteral("selectAll"));
    // A press anywhere on the row works as one on its box.
    auto *allFrame = new ReminderEmailRow(all, false);
    allFrame->setObjectName(QStringLiteral("selectAllRow"));
    auto *allRow = new QHBoxLayout(allFrame);
    allRow->setContentsMargins(0, 0, 0, 0);
    auto *picked = new QLabel;
    picked->setObjectName(QStringLiteral("selectedCount"));
    // The count on a pill of the primary's light tint.
    Theme::setText(picked, Tokens::Type::label, Tokens::primary);
    Theme::setStyleRole(picked, QStringLiteral("softPill"));
    {
        QColor tint = Tokens::primary;
        tint.setAlphaF(0.12);
        Theme::setRoleColors(picked, tint, {}, {}, Tokens::primary);
    }
    allRow->addWidget(all);
    allRow->addStretch(1);
    allRow->addWidget(picked);
    popup->body()->addWidget(allFrame);

    // One row per reminder, locked ones too; the rows wrap their words to
    // the panel's width and scroll inside it however many there are.
    struct Row
    {
        QJsonObject entry;
        // Empty for a record without a key: its row is shown, but its box stays disabled.
        std::optional<qint64> id;
        QCheckBox *box;
        QLabel *name;
        QLabel *amount;
        QLabel *status;
        QFrame *frame;
        bool locked = false; // as last drawn: only these follow the clock
    };
    // Shared among the lambdas below, and alive as long as one of them is still connected.
    auto rows = std::make_shared<QList<Row>>();
    auto *holder = new QWidget;
    auto *rowLayout = new QVBoxLayout(holder);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(10);
    // Up to a dozen rows take the room they need in the panel; more fill the
    // panel at its full height and scroll alone there, the panel's own
    // lines standing still above and below them, their rows built as they
    // come into view: thousands would take seconds to build at once.
    const bool manyRows = m_reminders.size() > 12;
    QScrollArea *scroll = nullptr;
    if (manyRows) {
        rowLayout->addStretch(1);
        scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("emailRows"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setMinimumHeight(140);
        scroll->setWidget(holder);
        popup->body()->addWidget(scroll, 1);
    } else {
        holder->setObjectName(QStringLiteral("emailRows"));
        popup->body()->addWidget(holder);
    }
    popup->setLimits(m_setup.picking.panelWidest, m_setup.picking.panelTallest, manyRows);

    popup->addButton(QStringLiteral("Cancel"), {});
    QPushButton *send = popup->addButton(QStringLiteral("Send Reminders"), [this] { sendEmailReminders(); }, true);
    send->setObjectName(QStringLiteral("sendBatch"));

    // One row as the lock and the selection have it now.
    const auto paintRow = [this](Row &r, const QDateTime &now) {
        const bool free = isFree(r.entry, now);
        // Someone free but without a key shows as ready and still cannot be ticked, since the
        // choice could not be stored.
        const bool canPick = free && r.id.has_value();
        r.locked = !free;
        r.box->setEnabled(canPick);
        {
            // Without the block setChecked() would send toggled(), whose handler writes
            // m_selection and redraws all rows, this one among them. The id is read in the next
            // line only after canPick has shown that there is one.
            const QSignalBlocker block(r.box);
            r.box->setChecked(canPick && m_selection.value(*r.id, false));
        }
        const QColor ink = free ? Tokens::text : Tokens::mutedText;
        Theme::setText(r.name, Tokens::Type::plainStrong, ink);
        Theme::setText(r.amount, Tokens::Type::plainStrong, free && m_setup.people.readyTotalInk.isValid() ? m_setup.people.readyTotalInk : ink);
        const QString pill = free ? QStringLiteral("✓ Ready") : QStringLiteral("🔒 ") + pillText(r.entry, now);
        if (r.status->text() != pill)
            r.status->setText(pill);
        Theme::setText(r.status, Tokens::Type::caption, free ? Tokens::Fees::done : Tokens::Fees::warning);
        r.frame->setCursor(canPick ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The frame draws its tint and rim from the box's state, and a changed box does not
        // repaint the frame around it.
        r.frame->update();
    };
    // The notice, the select-all box and the counts, over the whole list (built or not).
    const QPointer<QLabel> note = lockNote;
    const QPointer<QWidget> noteBox = lockBox;
    const auto sumUp = [this, all, picked, send, note, noteBox] {
        const QDateTime now = this->now();
        qsizetype pickable = 0;
        // It is the optional that is tested, not the number in it, so a key of 0 is a key like any
        // other.
        for (qsizetype i = 0; i < m_reminders.size(); ++i)
            pickable += isFree(m_reminders[i], now) && keyOf(m_reminders[i], i) ? 1 : 0;
        if (note && noteBox) {
            // The cooling wait; those without an address never can be e-mailed, and are said apart.
            const qsizetype cooling = coolingCount();
            const qsizetype never = neverCount();
            QStringList words;
            if (cooling > 0)
                words << QStringLiteral("%1 locked %2 can't be emailed until %3.")
                             .arg(cooling)
                             .arg(cooling == 1 ? m_setup.people.one : m_setup.people.many, m_setup.picking.lockedUntil);
            if (never > 0)
                words << QStringLiteral("No email address: %1 %2.").arg(never).arg(never == 1 ? m_setup.people.one : m_setup.people.many);
            noteBox->setVisible(!words.isEmpty());
            note->setText(words.join(QLatin1Char(' ')));
        }
        // Needs `this->` because the label captured as `picked` hides the method of that name.
        const qsizetype n = this->picked().size();
        // Setting the box would otherwise run its own handler: unticking one person unticks
        // "Select all", and that would untick everybody.
        const QSignalBlocker block(all);
        all->setEnabled(pickable > 0);
        // Ticked at 8 of 8 but not at 7 of 8. Where nobody can be picked it is off and disabled,
        // though 0 of 0 would match.
        all->setChecked(pickable > 0 && n == pickable);
        picked->setText(QStringLiteral("%1 selected").arg(n));
        send->setText(n > 0 ? QStringLiteral("Send to %1").arg(n) : QStringLiteral("Send Reminders"));
        send->setEnabled(n > 0);
    };
    // Every row and the sums again, after a change of selection.
    const auto sync = [this, rows, paintRow, sumUp] {
        const QDateTime now = this->now();
        for (Row &r : *rows)
            paintRow(r, now);
        sumUp();
    };
    // The rows up to `upTo`, built where none is yet.
    const auto build = [this, rows, rowLayout, popup, paintRow, sync](qsizetype upTo) {
        const QDateTime now = this->now();
        // Goes on from the rows already there, so the same `upTo` given twice builds nothing the
        // second time. Rows have to be added in list order, as a row's place here is also its
        // index in m_reminders.
        for (qsizetype index = rows->size(); index < qMin(upTo, m_reminders.size()); ++index) {
            const QJsonObject &e = m_reminders[index];
            auto *box = new QCheckBox;
            auto *frame = new ReminderEmailRow(box);
            frame->setObjectName(QStringLiteral("emailRow%1").arg(index));
            auto *line = new QHBoxLayout(frame);
            line->setContentsMargins(10, 8, 12, 8);
            line->setSpacing(10);
            line->addWidget(box, 0, Qt::AlignTop);
            if (m_setup.cards.picture || m_setup.cards.pictures) {
                auto *avatar = new QLabel;
                avatar->setObjectName(QStringLiteral("emailAvatar"));
                const QSize extent = ReminderLists::avatarExtent(kTileAvatar, m_setup.cards.avatarLook);
                avatar->setFixedSize(extent);
                avatar->setPixmap(avatarIcon(ListCards::initialOf(text(e, m_setup.people.nameKey)), avatarOf(e), kTileAvatar,
                                             m_setup.cards.avatarLook)
                                      .pixmap(extent));
                line->addWidget(avatar, 0, Qt::AlignVCenter);
            }
            auto *who = new QVBoxLayout;
            who->setSpacing(2);
            const QString shownName = text(e, m_setup.people.nameKey).trimmed();
            auto *name = new QLabel(shownName.isEmpty() ? QStringLiteral("N/A") : shownName);
            name->setObjectName(QStringLiteral("emailName"));
            name->setWordWrap(true);
            // Lets the layout make the label narrower than its longest word, so one long name
            // cannot widen the panel.
            name->setMinimumWidth(1);
            // An address breaks to the row's room rather than being cut.
            QString shownAddress = text(e, m_setup.people.emailKey).trimmed();
            if (shownAddress.isEmpty())
                shownAddress = QStringLiteral("N/A");
            auto *address = new BreakingLabel;
            address->setFullText(shownAddress);
            Theme::setText(address, Tokens::Type::caption, Tokens::mutedText);
            who->addWidget(name);
            who->addWidget(address);
            line->addLayout(who, 1);
            auto *right = new QVBoxLayout;
            right->setSpacing(2);
            auto *amount = new QLabel(totalShown(e));
            amount->setAlignment(Qt::AlignRight);
            auto *status = new QLabel;
            status->setObjectName(QStringLiteral("emailStatus"));
            status->setAlignment(Qt::AlignRight);
            right->addWidget(amount);
            if (!m_setup.people.totalLabel.isEmpty()) {
                auto *label = new QLabel(m_setup.people.totalLabel);
                label->setAlignment(Qt::AlignRight);
                Theme::setText(label, Tokens::Type::caption, Tokens::mutedText);
                right->addWidget(label);
            }
            right->addWidget(status);
            line->addLayout(right);
            // Before the stretch that keeps a short list at the top.
            rowLayout->insertWidget(int(index), frame);
            // The record is copied into the row, which therefore keeps its own data when the list
            // is replaced while the panel is open.
            rows->append({e, keyOf(e, index), box, name, amount, status, frame});
            paintRow(rows->last(), now);
            if (const std::optional<qint64> key = rows->last().id)
                connect(box, &QCheckBox::toggled, popup, [this, key, sync](bool on) {
                    // Stored before sync(), which sets each box from m_selection: the other way
                    // round the press would be undone at once.
                    m_selection.insert(*key, on);
                    sync();
                });
        }
    };
    // A screenful and a little more at first; the next as the end comes near.
    constexpr qsizetype kReminderRowsAhead = 20;
    // The constant just above hides the one of the same name used for the cards: this panel starts
    // with 20 rows and grows by 20, not by 40. A list of a dozen or fewer is built whole.
    build(manyRows ? kReminderRowsAhead : m_reminders.size());
    if (scroll) {
        QScrollBar *bar = scroll->verticalScrollBar();
        const auto more = [bar, rows, build, this] {
            // pageStep() is about the height in view, so the next rows are built while roughly one
            // screen remains. If the first twenty do not fill the panel the test holds at once,
            // and the change of range brings the rest.
            if (rows->size() < m_reminders.size() && bar->value() >= bar->maximum() - bar->pageStep())
                build(rows->size() + kReminderRowsAhead);
        };
        connect(bar, &QScrollBar::valueChanged, popup, more);
        connect(bar, &QScrollBar::rangeChanged, popup, more);
    }
    connect(all, &QCheckBox::toggled, popup, [this, sync](bool on) {
        // pickAll() writes the choice for the whole list, rows not built yet included; they take
        // their tick from m_selection when they are built.
        pickAll(on);
        sync();
    });
    // Each second only the rows that wait are looked at again; the sums
    // only when someone's wait has ended.
    auto waited = std::make_shared<qsizetype>(m_waiting.size());
    // The page's own handler was connected to this timer first, and Qt calls slots in the order
    // they were connected: followClock() has already updated m_waiting and ticked whoever was
    // freed when this runs. With the popup as context the connection ends when the popup is
    // destroyed.
    connect(m_tick, &Timing::Timer::timeout, popup, [this, rows, paintRow, sumUp, waited] {
        const QDateTime now = this->now();
        for (Row &r : *rows)
            if (r.locked)
                paintRow(r, now);
        // followClock() takes people out of m_waiting as their wait ends, so a changed size is
        // enough to know that the sums have moved.
        if (*waited != m_waiting.size()) {
            *waited = m_waiting.size();
            sumUp();
        }
    });
    sumUp();
    popup->present();
}

QCoro::Task<> ReminderListPage::sendEmailReminders()
{
    // Tested here as well as when the panel opens, since the panel may have stood open for a while
    // before its button was pressed.
    if (m_calls.isBusy(QStringLiteral("send")))
        co_return;
    // Judged at the press of the button and not when the panel was opened, so the batch holds
    // those who are free now.
    const QList<QJsonObject> chosenNow = picked();
    if (chosenNow.isEmpty()) {
        say(true, !m_setup.picking.noneText.isEmpty()
                                           ? m_setup.picking.noneText
                                           : QStringLiteral("Please select at least one %1 whose email is not locked.").arg(m_setup.people.one));
        co_return;
    }
    QList<QJsonObject> batch;
    QStringList addresses;
    qsizetype leftOut = 0;
    for (const QJsonObject &e : chosenNow) {
        const bool addressed = hasAddress(e);
        if (!addressed && m_setup.calls.leaveOutWithoutEmail) {
            ++leftOut;
            continue;
        }
        batch << e;
        if (addressed)
            addresses << text(e, m_setup.people.emailKey).trimmed();
    }
    const QString leftOutText = leftOut == 0 ? QString()
                                             : QStringLiteral("%1 %2 without an email address %3 left out.")
                                                   .arg(leftOut)
                                                   .arg(leftOut == 1 ? m_setup.people.one : m_setup.people.many)
                                                   .arg(leftOut == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    if (batch.isEmpty()) {
        say(true, leftOutText);
        showOutcome(QStringLiteral("Not sent"), leftOutText, {}, false);
        co_return;
    }
    // A spinner over the words, and the addresses in a box that scrolls past 150 px.
    QPointer<Popup> wait = new Popup(this, QStringLiteral("Sending Emails..."), false);
    wait->setObjectName(QStringLiteral("sendingOverlay"));
    wait->setBackdrop(QColor(255, 255, 255, 200));
    auto *ring = new Spinner(40);
    ring->setObjectName(QStringLiteral("sendingSpinner"));
    ring->setColors(Tokens::primary, Tokens::alpha(Tokens::primary, 40));
    wait->body()->addWidget(ring, 0, Qt::AlignHCenter);
    wait->addText(QStringLiteral("Please wait while we send the reminders"));
    if (!addresses.isEmpty()) {
        wait->addText(QStringLiteral("Sending to:"), true);
        auto *list = new QLabel(addresses.join(QLatin1Char('\n')));
        list->setObjectName(QStringLiteral("sendingAddresses"));
        list->setTextFormat(Qt::PlainText);
        list->setWordWrap(true);
        Theme::setText(list, Tokens::Type::bodySmall, Tokens::text);
        auto *box = new QScrollArea;
        box->setObjectName(QStringLiteral("sendingAddressBox"));
        box->setWidgetResizable(true);
        box->setFrameShape(QFrame::NoFrame);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setWidget(list);
        box->setFixedHeight(qMin(150, list->sizeHint().height() + 4));
        wait->body()->addWidget(box);
    }
    wait->present();
    // A copy, so that the page's loads keep their own words. The defaults for sending are filled
    // in first, then the setup's sendTexts() is given them to change.
    FailureTexts texts = m_setup.page.texts;
    texts.refusedPrefix.clear();
    texts.refusedFallback = QStringLiteral("Error sending email reminders");
    texts.rateLimited = QStringLiteral("Rate limit exceeded.");
    texts.rateLimitedFromAnswer = true;
    m_setup.calls.sendTexts(texts);
    texts.sayErrorsAs(QStringLiteral("Error sending email reminders: "));
    CallOptions options;
    options.slot = QStringLiteral("send");
    options.busy = {m_send};
    options.showErrors = false;
    options.texts = texts;
    const CallInput input = m_setup.calls.sendInput(m_userId, m_company, batch, today());
    showReminders();
    // Must follow showReminders(), which sets the button from the state of the call: the call has
    // not begun yet, so the other order would switch the ring off again.
    showSending(true);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.calls.send, input, options);
    // Closed before the outcome is looked at, so that no way out below can leave the overlay
    // standing. It is held by a QPointer, as it may have been deleted while the call ran.
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    showSending(m_calls.isBusy(QStringLiteral("send")));
    if (!outcome) {
        // The list and its choice stay as they were, to send again.
        m_outcome = ApiErrors::forDisplay(outcome.failure.message);
        // No answer came: the batch may have gone out all the same, so it is
        // not called unsent, and the list is asked again to show who was
        // reminded. With no connection at all nothing went out: the words stay.
        if (outcome.failure.mayHaveBeenDone()) {
            // Ends the failure's words with a full stop before the next sentence is joined on: "No
            // answer" becomes "No answer. The reminders may have been sent...".
            if (!m_outcome.isEmpty() && !m_outcome.endsWith(QLatin1Char('.')) && !m_outcome.endsWith(QLatin1Char('!')))
                m_outcome += QLatin1Char('.');
            m_outcome += QStringLiteral(" The reminders may have been sent: the list is loaded again to show who was reminded.");
            say(true, m_outcome);
            // Kept for the load that follows: should that fail too, its words go under these
            // instead of replacing them. A load that succeeds clears them.
            m_sendFailure = m_outcome;
            loadData();
        } else {
            say(true, m_outcome);
        }
        co_return;
    }
    // A setup that can read its own answer is given the size of the batch to measure it against.
    // The general reading gets the addresses just where the setup names its recipients.
    BatchOutcome result = m_setup.calls.outcome ? m_setup.calls.outcome(*outcome.value, batch.size())
                                          : acceptedOutcome(*outcome.value, m_setup.calls.namesRecipients ? addresses : QStringList());
    if (!leftOutText.isEmpty())
        result.text += QLatin1Char('\n') + leftOutText;
    // Only a batch that reached everyone picked is done; a part is said to be a part.
    const bool complete = result.success && result.failed == 0 && leftOut == 0;
    // A batch told in figures has its own popup: no message over it.
    const bool figures = result.success && !result.figures.isEmpty();
    if (result.success && !figures)
        say(false, QStringLiteral("%1 email reminder(s) sent successfully!").arg(result.sent)
                                             + (m_setup.calls.namesRecipients ? QStringLiteral(" Recipients: ") + addresses.join(QStringLiteral(", "))
                                                                        : QString()));
    else if (!result.success)
        say(true, result.text);
    // The two reports differ in when the list is loaded again: showFigures() does it at once
    // behind its popup, showOutcome() when its popup is closed.
    if (figures) {
        showFigures(result);
        co_return;
    }
    // Success with two failures is "Partly sent", and "Done!" needs a batch without any. The
    // popup's colour follows `success` alone, so a partial batch is still shown in green.
    showOutcome(complete ? QStringLiteral("Done!") : result.success ? QStringLiteral("Partly sent") : QStringLiteral("Not sent"),
                result.text, addresses, result.success);
}

// Reports a batch that came back as numbers: a line for each figure, then the notes, then OK. The
// words are also kept in m_outcome, as in the plain report.
void ReminderListPage::showFigures(const FeeReminders::BatchOutcome &result)
{
    using Ink = FeeReminders::BatchOutcome::Figure::Ink;
    m_outcome = result.text;
    // Not closed by a tap beside it: its figures are read before going on.
    auto *popup = new Popup(this, result.title, false);
    popup->setObjectName(QStringLiteral("sendOutcome"));
    popup->setBadge(result.issues ? PopupBadge{MaterialIcon(0xe002), Tokens::warning}   // warning
                                  : PopupBadge{MaterialIcon(0xe86c), Tokens::success}); // check_circle
    popup->addText(result.intro);
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("outcomeFigures"));
    Theme::setStyleRole(box, QStringLiteral("sectionCard"));
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(14, 8, 14, 8);
    rows->setSpacing(6);
    for (int i = 0; i < result.figures.size(); ++i) {
        const auto &f = result.figures[i];
        // A warning or a failure is drawn as one only when it counts something.
        QColor ink = Tokens::primary;
        // A warning of 0 is muted and one of 3 takes its colour, while a success of 0 stays green.
        // An ink not named here keeps the primary colour set above.
        if (f.ink == Ink::Success)
            ink = Tokens::success;
        else if (f.ink == Ink::Warning)
            ink = f.value > 0 ? Tokens::warning : Tokens::mutedText;
        else if (f.ink == Ink::Error)
            ink = f.value > 0 ? Tokens::error : Tokens::mutedText;
        if (i > 0) {
            auto *rule = new QFrame;
            rule->setFixedHeight(1);
            Theme::setStyleRole(rule, QStringLiteral("line"));
            rows->addWidget(rule);
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *mark = new QLabel;
        mark->setPixmap(Icons::pixmap(MaterialIcon(f.icon), ink, 18, devicePixelRatioF()));
        auto *label = new QLabel(f.label);
        label->setObjectName(QStringLiteral("outcomeLabel%1").arg(i));
        label->setWordWrap(true);
        Theme::setText(label, Tokens::Type::body, Tokens::textStrong);
        auto *value = new QLabel(QString::number(f.value));
        value->setObjectName(QStringLiteral("outcomeValue%1").arg(i));
        Theme::setText(value, Tokens::TextStyle{15, QFont::Bold}, ink);
        row->addWidget(mark);
        row->addWidget(label, 1);
        row->addWidget(value);
        rows->addLayout(row);
    }
    popup->body()->addWidget(box);
    // Each note in a light box of its own: its mark beside its lines.
    for (const FeeReminders::BatchOutcome::Note &note : result.notes) {
        auto *noteBox = new QFrame;
        noteBox->setObjectName(QStringLiteral("outcomeNoteBox"));
        Theme::setStyleRole(noteBox, QStringLiteral("sectionCard"));
        auto *noteRow = new QHBoxLayout(noteBox);
        noteRow->setContentsMargins(12, 8, 12, 8);
        noteRow->setSpacing(8);
        // An icon of 0 means none, and the lines then start at the box's edge.
        if (note.icon) {
            auto *mark = new QLabel;
            mark->setObjectName(QStringLiteral("outcomeNoteMark"));
            mark->setPixmap(Icons::pixmap(MaterialIcon(note.icon), Tokens::warning, 18, devicePixelRatioF()));
            noteRow->addWidget(mark, 0, Qt::AlignTop);
        }
        auto *noteLines = new QVBoxLayout;
        noteLines->setSpacing(2);
        for (const QString &words : note.lines) {
            auto *line = new QLabel(words);
            line->setObjectName(QStringLiteral("outcomeNote"));
            line->setWordWrap(true);
            Theme::setText(line, Tokens::Type::bodySmall, Tokens::warning);
            noteLines->addWidget(line);
        }
        noteRow->addLayout(noteLines, 1);
        popup->body()->addWidget(noteBox);
    }
    popup->addButton(QStringLiteral("OK"), {}, true);
    popup->present();
    // The list is asked again behind the report, while it is read.
    loadData();
}

// With a bar, words are shown only while this page is the one in view, and are not kept for later.
// Without one they go through RecordSession, whichever page shows.
void ReminderListPage::say(bool error, const QString &text)
{
    if (!m_alert) {
        if (error)
            RecordSession::showError(this, text);
        else
            RecordSession::showSuccess(this, text);
        return;
    }
    if (Navigator::isShown(this))
        error ? m_alert->showError(text) : m_alert->showSuccess(text);
}

// The bar is part of the page and would lie under an open popup, so words that answer a press
// inside a panel go through RecordSession while one is visible. Without a bar say() goes that way
// in any case.
void ReminderListPage::sayOverPanels(bool error, const QString &text)
{
    const QList<Popup *> popups = Popup::openOn(this);
    if (m_alert && std::any_of(popups.begin(), popups.end(), [](const Popup *p) { return p->isVisible(); })) {
        if (error)
            RecordSession::showError(this, text);
        else
            RecordSession::showSuccess(this, text);
        return;
    }
    say(error, text);
}

PageBanner *ReminderListPage::alertBanner() const { return m_alert; }
QString ReminderListPage::alertText() const { return m_alert ? m_alert->shownText() : QString(); }

void ReminderListPage::showOutcome(const QString &title, const QString &message, const QStringList &addresses, bool ok)
{
    m_outcome = message;
    auto *popup = new Popup(this, title, false);
    popup->setObjectName(QStringLiteral("sendOutcome"));
    QLabel *line = popup->addText(message, true);
    Theme::setText(line, Tokens::Type::bodyLarge, ok ? Tokens::success : Tokens::error);
    if (!addresses.isEmpty())
        popup->addText((ok ? QStringLiteral("Addressed to:\n") : QStringLiteral("Not sent to:\n")) + addresses.join(QLatin1Char('\n')));
    // The new load hangs on this button. The `false` given to the popup above keeps a tap beside
    // it from closing the report without one.
    popup->addButton(QStringLiteral("Close"), [this] { loadData(); }, true);
    popup->present();
}

QString ReminderListPage::reportHtml() const
{
    // Names and addresses are free text: unescaped, a "<" in one of them would be read as the
    // start of a tag and swallow what follows.
    const auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString name = text(m_company, QStringLiteral("company_name")).trimmed();
    QString html = QStringLiteral("<h2>%1</h2>").arg(esc(name.isEmpty() ? m_setup.business.fallbackName : name));
    for (const char *key : {"address", "phone_number", "email"})
        if (const QString t = text(m_company, QString::fromLatin1(key)); !t.isEmpty())
            html += QStringLiteral("<div>%1</div>").arg(esc(t));
    // Both values go in through one arg() call, so a "%2" that happened to stand in the title is
    // not taken for the place of the date.
    html += QStringLiteral("<h3>%1 — %2</h3>").arg(esc(m_setup.page.title), QLocale(QLocale::English).toString(today(), QStringLiteral("dd MMM yyyy")));
    // The figures the screen's tiles show, under their names: the report
    // says nothing its screen does not.
    const QList<int> n = shownCounts();
    const QStringList names = shownCountNames();
    QStringList figures;
    // value() gives 0 for a figure that is missing, so a name without a number cannot stop the
    // report.
    for (qsizetype i = 0; i < names.size(); ++i)
        figures << QStringLiteral("%1: %2").arg(esc(names.at(i))).arg(n.value(i));
    html += QStringLiteral("<p>") + figures.join(QStringLiteral(" &nbsp; ")) + QStringLiteral("</p>");
    html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='4' width='100%'><tr>");
    for (const QString &h : m_setup.table.reportHeadings)
        html += QStringLiteral("<th>%1</th>").arg(esc(h));
    html += QStringLiteral("</tr>");
    // Goes over the whole list and not just the rows made so far, so the report is complete
    // however little has been scrolled.
    for (const QJsonObject &e : m_reminders) {
        html += QStringLiteral("<tr>");
        // A value is never broken inside itself ("₹1,500.0" over "0"): the
        // report is printed across the page for the room they need.
        for (const QString &cell : m_setup.table.reportRow(e, today()))
            html += QStringLiteral("<td style='white-space:nowrap'>%1</td>").arg(esc(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void ReminderListPage::renderReport(QPagedPaintDevice *printer) const
{
    // Set before print(), which lays the document out to the page it finds on the device.
    printer->setPageOrientation(QPageLayout::Landscape);
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setHtml(reportHtml());
    document.print(printer);
}

void ReminderListPage::printReport()
{
    // The dialog belongs to this page: its answer cannot outlive it.
    QString problem;
    // The lambda runs when the dialog hands over a device to draw on. A false result means that
    // the dialog could not be had at all, with the reason in `problem`.
    const bool opened = PrintDialog::open(
        this,
        [this](QPagedPaintDevice *printer) {
            renderReport(printer);
            say(false, QStringLiteral("Report generated and sent to printer!"));
        },
        &problem);
    if (!opened) {
        // Say it where the user looks: a console line alone left the button doing nothing.
        qWarning().noquote() << "Printing cannot be loaded:" << problem;
        say(true, QStringLiteral("Printing is not available on this computer."));
    }
}

#include "moc_reminder_list.cpp"

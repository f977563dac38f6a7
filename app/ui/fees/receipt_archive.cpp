/*
 * Shows saved receipts as a list of cards and runs what can be done with one of them: viewing its
 * details and picture, downloading, sharing, e-mailing and deleting it. A setup value decides the
 * texts, the requests and the layout; archivePage() turns it into the list kit's setup, and the
 * constructor adds the page's own parts. The card buttons and the share popup pass on just a
 * receipt's id, and the methods look its record up again among the loaded ones. Picture bytes go
 * through one cache by id that the details, downloads and sharing have in common, with
 * m_imageError holding the reason when a fetch brings none. Network work runs in coroutines, so a
 * wait is usually followed by a look at a watch or at the outcome's dropped flag.
 */
#include "ui/fees/receipt_archive.h"
#include "ui/picture_reading.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/whatsapp_link.h"
#include "platform/url_launcher.h"
#include "platform/connectivity.h"
#include "ui/connection_watch.h"
#include "ui/document_files.h"
#include "ui/fees/email_sending_panel.h"
#include "ui/forms/start_screen.h"
#include "ui/glass/glass_background.h"
#include "ui/shimmer.h"
#include "ui/icons.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/forms/form_page.h"
#include "ui/product_logo.h"
#include "ui/lists/list_view.h"
#include "ui/glass/glass_dialog.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The floating refresh's room under it.
constexpr int kFloatingFoot = 12;
// How long the e-mail popup's opening step waits for its first paint.
constexpr qint64 kFirstStepLongestMs = 150;
// Where a shared text went when no app took it.
const QString kTextCopied = QStringLiteral("Receipt details copied to the clipboard");

// nullopt when the record has no usable id. Callers then leave the record alone or put -1 in the
// id's place.
std::optional<qint64> receiptIdOf(const QJsonObject &r) { return JsonRead::numberOrDigits(r.value(QStringLiteral("id"))); }

// One thing to do with a receipt. The key is what act() compares, and it also names the button
// under the list. The colour is held by reference, so what it refers to has to outlive the table.
struct ArchiveAction
{
    const char *key;
    const char *label;
    MaterialIcon icon;
    const QColor &color;
};
// The buttons appear in this order. A row added here needs a branch in act(), or its button does
// nothing. Two keys are also looked for elsewhere: the constructor keeps the "delete" button, and
// cardOf() marks "download" as busy.
const ArchiveAction kActions[] = {{"view", "View", MaterialIcon(0xe8f4), Tokens::CardActions::view},
                               {"download", "Download", MaterialIcon(0xf090), Tokens::CardActions::download},
                               {"share", "Share", Icons::share, Tokens::CardActions::share},
                               {"delete", "Delete", MaterialIcon(0xe872), Tokens::CardActions::remove}};

// The whole page while it loads: the bar in its colour with a disc and a
// long bar on it, a white card for the filter, then the cards' shapes.
ShimmerShape pageSkeletonAt(qreal width, int barHeight, const QColor &bar, int cards)
{
    // Laid out from the top down, with y as the edge reached so far, so the height returned
    // follows the number of cards. With a bar of 56 and 5 cards the filter starts at 72, the first
    // card at 56 + 16 + 172 + 12 = 256, and the height is 256 + 5 * 120 = 856, the gap under the
    // last card included.
    ShimmerShape shape;
    const QColor onBar(255, 255, 255, 60);
    // The same colour at both stops keeps the blocks on the bar one flat, see-through white from
    // end to end.
    const QGradientStops barBlocks{{0, onBar}, {1, onBar}};
    const QColor white(Qt::white), rim(0xE6, 0xE9, 0xF0);
    shape.panels.append({QRectF(0, 0, width, barHeight), 0, bar, QColor(0, 0, 0, 0)});
    // Both shapes on the bar are centred on this line: in a bar of 56 the disc runs from 10 to 46
    // and the long bar from 19 to 37. The long bar takes half the width up to 260, so 200 on a
    // page 400 wide and 260 from 520 on.
    const qreal mid = barHeight / 2.0;
    shape.blocks.append({QRectF(16, mid - 18, 36, 36), 18, barBlocks});
    shape.blocks.append({QRectF(64, mid - 9, qMin(260.0, width * 0.5), 18), 9, barBlocks});
    const qreal side = 16, inner = width - 2 * side;
    qreal y = barHeight + 16;
    // The filter: two choices side by side, the search, the button.
    shape.panels.append({QRectF(side, y, inner, 172), 14, white, rim});
    // The 48 is three gaps of 16: left, between and right. On a page 400 wide inner is 368 and
    // half is 160, so the boxes run from 32 to 192 and from 208 to 368, which leaves 16 to the
    // card's edge at 384.
    const qreal half = (inner - 48) / 2;
    shape.blocks.append({QRectF(side + 16, y + 16, half, 40), 8, {}});
    shape.blocks.append({QRectF(side + 32 + half, y + 16, half, 40), 8, {}});
    shape.blocks.append({QRectF(side + 16, y + 68, inner - 32, 36), 8, {}});
    shape.blocks.append({QRectF(side + 16, y + 116, inner - 32, 40), 8, {}});
    y += 172 + 12;
    for (int i = 0; i < cards; ++i) {
        shape.panels.append({QRectF(side, y, inner, 110), 12, white, rim});
        shape.blocks.append({QRectF(side + 16, y + 16, qMin(220.0, inner * 0.45), 18), 6, {}});
        shape.blocks.append({QRectF(side + inner - 16 - 90, y + 16, 90, 18), 6, {}});
        for (int line = 0; line < 3; ++line)
            shape.blocks.append({QRectF(side + 16, y + 46 + line * 20, qMin(180.0, inner * 0.35), 12), 6, {}});
        // Counted from the right edge inwards: discs of 24 at steps of 36 leave 12 between them.
        for (int mark = 0; mark < 3; ++mark)
            shape.blocks.append({QRectF(side + inner - 16 - 28 - mark * 36, y + 56, 24, 24), 12, {}});
        y += 110 + 10;
    }
    shape.height = y;
    return shape;
}

ReceiptArchiveSetup::Query archiveQuery(const ListQuery &list, qint64 id)
{
    // The list's filter with one receipt's id added. The list request passes -1, as it is about no
    // single receipt; the delete request passes -1 for a record without a usable id.
    return {list.userId, id, list.period.monthText(), list.period.yearText(), list.search};
}

// The archive as the list kit's page: a month and a year applied by a
// button, the search in the same card, the cards, the soft delete.
ListPageSetup archivePage(const ReceiptArchiveSetup &s)
{
    using Call = ReceiptArchiveSetup::Call;
    // Runs before the page exists, since its result is what the base class is built from. So
    // nothing here may reach for the page: the functions stored below get the page, the query or
    // the record as arguments.
    ListPageSetup p;
    p.screenName = s.page.objectName;
    p.title = s.page.title;
    p.icon = s.page.icon;
    p.signedOut = s.page.sessionLost;
    p.noUserId = s.noUserId;
    p.signInNeeded = s.signInNeeded;
    p.emailSubtitle = s.emailSubtitle;
    p.failures = s.page.texts;
    // Copied, and copied again into the lambdas below. The setup behind s is moved away once the
    // base class is built, long before the requests are made, so a lambda holding s by reference
    // would read a dead object.
    const auto request = s.calls.request;
    // The shape is taken once, with an empty query, and only the input is built anew for a load. A
    // request function whose List shape depended on the month or the search would therefore not
    // work here; the same goes for the Delete shape further down.
    p.call.shape = request(Call::List, {}).shape;
    p.call.input = [request](const ListQuery &q) { return request(Call::List, archiveQuery(q, -1)).input; };
    p.call.answerKey = QStringLiteral("receipts");
    PeriodFilterSetup period;
    period.title = s.filters.title;
    period.captions = s.filters.labels ? PeriodFilterSetup::Captions::Above : PeriodFilterSetup::Captions::None;
    period.applyIcon = MaterialIcon(0xef4f); // filter
    if (s.page.accent)
        period.applyFill = s.page.accent->strong;
    period.shortMonths = s.filters.shortMonths;
    p.period = period;
    p.veil = s.veil;
    p.startScreen = s.loadingScreen;
    p.startScreenEveryLoad = s.loadingScreen.has_value();
    // An empty hint means a page without a search of its own. setFilter() allows for that by
    // testing search() before it sets a text. The words typed go to the back end as they are,
    // untrimmed.
    if (!s.filters.searchHint.isEmpty()) {
        p.search.where = ListSearchSetup::Where::BackEnd;
        p.search.hint = s.filters.searchHint;
        p.search.trim = false;
        p.search.mark = s.filters.searchMark;
    }
    p.listName = s.cards.listName;
    p.states.empty = s.cards.emptyText;
    p.states.emptyIcon = 0xef6e; // receipt
    p.states.emptyName = QStringLiteral("noReceipts");
    ListPageSetup::Removal removal;
    removal.words = s.deletion;
    // Either setting is enough: with panelsInPage on, the deletion words cannot turn the in-page
    // question off.
    removal.words.confirmInPage = removal.words.confirmInPage || s.panelsInPage;
    removal.shape = request(Call::Delete, {}).shape;
    // The delete request carries the filter's month, year and search as well as the receipt's id,
    // because it is built by the same archiveQuery() as the list's.
    removal.input = [request](const ListQuery &q, const QJsonObject &record) {
        return request(Call::Delete, archiveQuery(q, receiptIdOf(record).value_or(-1))).input;
    };
    // Changed on a copy, so the delete wording stays out of p.failures, which serves the page's
    // loads.
    FailureTexts texts = s.page.texts;
    texts.refusedPrefix = QStringLiteral("Failed to delete receipt: ");
    texts.sayErrorsAs(QStringLiteral("Error deleting receipt: "));
    removal.failures = texts;
    p.removal = removal;
    // The cast holds because this setup is built in one place, the constructor of
    // ReceiptArchivePage, so the page handed in is one. A record without an id is ignored.
    p.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        if (const auto id = receiptIdOf(record))
            static_cast<ReceiptArchivePage *>(page)->act(*id, key);
    };
    // One setting drives both, so a failed load keeps the rows and the filter together or neither.
    p.failedLoadKeepsRows = p.failedLoadKeepsFilter = s.failedLoadKeepsReceipts;
    p.messages = s.messages;
    if (s.cards.frosted)
        p.around = [](QWidget *body) -> QWidget * { return new GlassBackground(body, Tokens::Cards::glows); };
    return p;
}

// The page's own colour: its bar's, its floating refresh's.
QColor barInk(const ReceiptArchiveSetup &s)
{
    // Also handed to the logout question and the loading skeleton, and used for the waiting ring
    // when the sharing setup names no valid colour.
    return s.page.accent ? s.page.accent->strong : QColor(Tokens::primary);
}
} // namespace

namespace ReceiptArchives {

// Returned by value, so a caller can change single words for its own archive without touching
// another's. Fields not set here keep the defaults of SoftDeleteWords.
SoftDeleteWords deletionWords()
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmButtonName = QStringLiteral("deleteReceipt");
    w.waitTitle = QStringLiteral("Deleting receipt...");
    w.doneTitle = QStringLiteral("Receipt Deleted");
    return w;
}

// Lets other code ask for one month's receipts with the archive's own list call and no page. What
// is kept is a plain function pointer, not a setup: each use of the returned function builds the
// setup anew and takes the List request from it. The id and the search stay at the query's
// defaults.
std::function<std::pair<CallShape, CallInput>(const QString &, const QString &, const QString &)>
monthList(ReceiptArchiveSetup (*archive)())
{
    return [archive](const QString &userId, const QString &month, const QString &year) {
        ReceiptArchiveSetup::Query query;
        query.userId = userId;
        query.month = month;
        query.year = year;
        ReceiptArchiveSetup::Request list = archive().calls.request(ReceiptArchiveSetup::Call::List, query);
        return std::pair{list.shape, list.input};
    };
}

} // namespace ReceiptArchives

// The base is built first, from a setup that is still whole, and only then is it moved into
// m_setup. The body therefore has to read m_setup; the parameter has been moved from.
ReceiptArchivePage::ReceiptArchivePage(ReceiptArchiveSetup setup, QWidget *parent)
    : ListPage(archivePage(setup), parent), m_setup(std::move(setup))
{
    ListCards::List *cards = list();
    cards->delegate()->setPulseLow(0.45);
    cards->setFrosted(m_setup.cards.frosted);
    // The kind's own colours on the bar and the buttons; the product's logo before the title.
    if (m_setup.page.accent)
        frame()->setAccent(*m_setup.page.accent);
    // A size of 0 or less keeps the page's icon. With 32 the label is 32 square and the logo is
    // given 32 and 28.
    if (m_setup.barLogo > 0) {
        frame()->header()->removeIcon();
        auto *logo = new ProductLogo(m_setup.barLogo, m_setup.barLogo - 4);
        logo->setObjectName(QStringLiteral("barLogo"));
        logo->setFixedSize(m_setup.barLogo, m_setup.barLogo);
        frame()->header()->addLeading(logo);
    }
    view()->setPlaceholderShape(5, 3, m_setup.cards.buttons);
    // Cards are built from the record and from m_downloading and m_imageLoading, which the model
    // knows nothing of. Code that changes either set has to call refreshCards(), or the cards go
    // on showing the old state.
    model()->setCard([this](const QJsonObject &r) { return cardOf(r); });
    // Kept aside for the double click, which is connected below for both layouts.
    const auto open = [this](const QModelIndex &index) {
        if (const auto id = receiptIdOf(ListCards::recordAt(index)))
            loadReceiptDetails(*id);
    };
    if (m_setup.cards.buttons) {
        // A click anywhere else on a card views it.
        connect(view(), &ListView::opened, this, [this](const QJsonObject &r) {
            if (const auto id = receiptIdOf(r))
                loadReceiptDetails(*id);
        });
    } else {
        // A click picks a card for the buttons under the list.
        auto *actions = new QHBoxLayout;
        // The whole table goes into this row. The setup's buttonKeys narrows only the buttons on
        // the cards, in cardOf().
        for (const ArchiveAction &a : kActions) {
            auto *b = new QPushButton(QString::fromLatin1(a.label));
            b->setObjectName(QString::fromLatin1(a.key));
            b->setIcon(Icons::icon(a.icon, a.color, 18));
            Theme::setStyleRole(b, QStringLiteral("outlineButton"));
            b->setMinimumHeight(40);
            actions->addWidget(b);
            // Compared as QLatin1String because the keys are char pointers, for which == would
            // compare addresses instead of letters.
            if (QLatin1String(a.key) == QLatin1String("delete"))
                m_delete = b;
            const QString key = QString::fromLatin1(a.key);
            connect(b, &QPushButton::clicked, this, [this, key] {
                // Read at the press, so the button acts on the card picked at that moment. A
                // picked record without an id is answered like no pick at all.
                const std::optional<QJsonObject> r = list()->current();
                const std::optional<qint64> id = r ? receiptIdOf(*r) : std::nullopt;
                // A press with nothing picked still answers.
                if (!id)
                    say(true, receipts().isEmpty() ? QStringLiteral("No receipts to act on") : QStringLiteral("Select a receipt first"));
                else
                    act(*id, key);
            });
        }
        column()->addLayout(actions);
        setRemovalBusy([this] { return QList<QWidget *>{m_delete}; });
    }
    connect(cards, &QListView::doubleClicked, this, open);
    connect(this, &ListPage::deleted, this, [this](const QJsonObject &r) {
        // No other method here takes a picture out of the cache, so without this the bytes of a
        // deleted receipt would stay in memory as long as the page.
        if (const auto id = receiptIdOf(r))
            m_imageCache.remove(*id);
    });
    if (m_setup.calls.preloadPictures)
        connect(this, &ListPage::loaded, this, &ReceiptArchivePage::preloadPictures);
    if (!m_setup.cards.emptySaid.isEmpty())
        connect(this, &ListPage::loaded, this, [this](bool reset) {
            // Only a reset load that leaves the list empty says it; a further load that brings
            // nothing stays silent.
            if (reset && receipts().isEmpty())
                say(false, m_setup.cards.emptySaid);
        });
    if (m_setup.barActions) {
        const auto barButton = [this](const char *name, MaterialIcon icon, const QString &tip) {
            auto *b = new QToolButton;
            b->setObjectName(QString::fromLatin1(name));
            b->setIcon(Icons::icon(icon, Qt::white, 22));
            b->setIconSize(QSize(22, 22));
            b->setToolTip(tip);
            b->setAutoRaise(true);
            b->setCursor(Qt::PointingHandCursor);
            frame()->header()->addTrailing(b);
            return b;
        };
        QToolButton *refresh = barButton("barRefresh", Icons::refresh, QStringLiteral("Refresh"));
        QToolButton *logout = barButton("barLogout", MaterialIcon(0xe9ba), QStringLiteral("Logout")); // logout
        connect(refresh, &QToolButton::clicked, this, [this] { load(); });
        connect(logout, &QToolButton::clicked, this, [this] { askLogout(QPointer<QWidget>(this), barInk(m_setup)); });
        // The bar of the page asking for a login has its logo and title alone.
        for (QToolButton *b : {refresh, logout}) {
            // Whichever way the next load is started, its signal brings the buttons back.
            connect(this, &ListPage::userIdMissing, b, &QWidget::hide);
            connect(this, &ListPage::loadStarted, b, &QWidget::show);
        }
    }
    if (m_setup.floatingRefresh) {
        // A child of the page outside any layout, so resizeEvent() has to place it and keep it on
        // top.
        m_floatingRefresh = new QToolButton(this);
        m_floatingRefresh->setObjectName(QStringLiteral("floatingRefresh"));
        m_floatingRefresh->setIcon(Icons::icon(Icons::refresh, Qt::white, 20));
        m_floatingRefresh->setIconSize(QSize(20, 20));
        m_floatingRefresh->setFixedSize(40, 40);
        m_floatingRefresh->setToolTip(QStringLiteral("Refresh"));
        m_floatingRefresh->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(m_floatingRefresh, QStringLiteral("fabSmall"));
        const QColor ink = barInk(m_setup);
        Theme::setRoleColors(m_floatingRefresh, ink, ink.lighter(120));
        connect(m_floatingRefresh, &QToolButton::clicked, this, [this] { load(); });
        m_floatingRefresh->raise();
        // Not over the page asking for a login.
        connect(this, &ListPage::userIdMissing, m_floatingRefresh, &QWidget::hide);
        connect(this, &ListPage::loadStarted, m_floatingRefresh, &QWidget::show);
        // The list ends above it, so no card's amount or buttons lie under it.
        QMargins room = column()->contentsMargins();
        // The button's top edge is 12 + 40 = 52 above the page's foot, and the same 52 is added to
        // the margin, so a bottom margin of 16 becomes 68. height() is right already because the
        // fixed size was set above.
        room.setBottom(room.bottom() + kFloatingFoot + m_floatingRefresh->height());
        column()->setContentsMargins(room);
    }
    if (m_setup.pageSkeletonCards > 0) {
        // Over everything, so nothing on the page reacts while a load runs.
        auto *cover = new PageCover(Tokens::Palette::pageBackground, this);
        cover->setObjectName(QStringLiteral("receiptsSkeleton"));
        auto *in = new QVBoxLayout(cover);
        in->setContentsMargins(0, 0, 0, 0);
        // The shape function outlives this constructor, so it takes copies, and the bar as a
        // QPointer. It reads the bar's height whenever it is called: 72 is drawn as 72, 48 as 56,
        // and a bar that is gone as 56.
        const QPointer<QWidget> bar = frame()->header();
        const QColor ink = barInk(m_setup);
        const int cards = m_setup.pageSkeletonCards;
        in->addWidget(new ShimmerView(ShimmerSweep::across(QColor(0xE6, 0xE9, 0xF2), QColor(0xF6, 0xF7, 0xFB), 1400),
                                      [bar, ink, cards](qreal width) {
                                          return pageSkeletonAt(width, bar ? qMax(56, bar->height()) : 56, ink, cards);
                                      }),
                      0, Qt::AlignTop);
        in->addStretch(1);
        m_skeleton = cover;
        // Asks isLoading() instead of trusting the signal that called it, so one function serves
        // the start, the end and the failure of a load. It needs isLoading() to be up to date by
        // the time those signals go out.
        const auto follow = [this] { m_skeleton->setVisible(isLoading()); if (isLoading()) m_skeleton->raise(); };
        connect(this, &ListPage::loadStarted, this, follow);
        connect(this, &ListPage::loaded, this, follow);
        connect(this, &ListPage::loadFailed, this, follow);
        // The page asking for a login shows under the bar.
        connect(this, &ListPage::userIdMissing, m_skeleton, &QWidget::hide);
        // Until the first load is asked for, the page is loading.
        cover->raise();
    }
}

void ReceiptArchivePage::resizeEvent(QResizeEvent *event)
{
    ListPage::resizeEvent(event);
    // Placed by hand from the page's size: on a page of 1000 by 700 the button lands at 932, 648.
    if (m_floatingRefresh) {
        // Clear of the list's scroll bar.
        m_floatingRefresh->move(width() - m_floatingRefresh->width() - 28, height() - m_floatingRefresh->height() - kFloatingFoot);
        // The order of the raises matters, as the last one raised lies on top: first the button,
        // then the veil, then the skeleton, so a loading view covers the button too.
        m_floatingRefresh->raise();
    }
    // Nothing of the page shows through its loading view.
    if (veil() && veil()->isVisible())
        veil()->raise();
    if (m_skeleton && m_skeleton->isVisible())
        m_skeleton->raise();
}

ListCards::List *ReceiptArchivePage::list() const
{
    return view()->feeCards();
}

// The setup's card for the record, with the state of running work added. It is called again by the
// model after refreshCards(), so it must read that state afresh and change nothing. A record
// without an id is looked up as -1.
ListCards::Card ReceiptArchivePage::cardOf(const QJsonObject &r) const
{
    ListCards::Card card = m_setup.cards.card(r);
    const qint64 id = receiptIdOf(r).value_or(-1);
    const bool busy = m_downloading.contains(id) || m_imageLoading.contains(id);
    const bool atEnd = m_setup.cards.buttons && m_setup.cards.buttonsAtEnd;
    // With the buttons at the end their ring shows the wait, so the note is left out. In the other
    // layouts a picture being loaded shows as the note alone, while a download also marks its own
    // button.
    if (busy && !atEnd) {
        card.note = m_setup.cards.busyNote;
        card.noteColor = Tokens::Fees::paid;
    }
    if (m_setup.cards.buttons) {
        for (const ArchiveAction &a : kActions) {
            const QString key = QString::fromLatin1(a.key);
            // An empty list of keys means all four buttons; with "view" and "download" in it,
            // share and delete are left out.
            if (!m_setup.cards.buttonKeys.isEmpty() && !m_setup.cards.buttonKeys.contains(key))
                continue;
            // At the end one ring stands for them all while the card is busy.
            card.buttons.append({key, QString::fromLatin1(a.label), a.icon, a.color,
                                 atEnd ? busy : key == QLatin1String("download") && m_downloading.contains(id)});
        }
        card.buttonsAtEnd = atEnd;
        card.buttonsBeside = atEnd && m_setup.cards.buttonsBeside;
        card.buttonsOneRowFrom = m_setup.cards.buttonsOneRowFrom;
    }
    return card;
}

// The single way from a key to its work; an unknown key does nothing. The tasks are not awaited: a
// QCoro task runs on after its handle is dropped, so act() returns as soon as the work first
// waits.
void ReceiptArchivePage::act(qint64 id, const QString &action)
{
    if (action == QLatin1String("view"))
        loadReceiptDetails(id);
    else if (action == QLatin1String("download"))
        downloadReceipt(id);
    else if (action == QLatin1String("share"))
        openShare(id);
    else if (action == QLatin1String("delete"))
        confirmDelete(id);
}

void ReceiptArchivePage::setFilter(const QString &month, const QString &year, const QString &search)
{
    // Texts that are not numbers become 0 here. This only fills in the filter and calls no load()
    // itself. The period filter can be used untested because archivePage() always sets one up.
    periodFilter()->setPeriod(Period::ofMonth(year.toInt(), month.toInt()));
    if (this->search())
        this->search()->setText(search);
}

// Searches the loaded records only, so a receipt the current filter leaves out gives an empty
// object, which callers test with isEmpty(). The record is returned by value: a caller can hold it
// across a wait while the list is loaded again.
QJsonObject ReceiptArchivePage::entry(qint64 id) const
{
    for (const QJsonObject &r : model()->records())
        if (receiptIdOf(r) == id)
            return r;
    return {};
}

// The filter as it stands, with the id added. The name hides the base's query(), hence the
// qualified call.
ReceiptArchiveSetup::Query ReceiptArchivePage::query(qint64 id) const
{
    return archiveQuery(ListPage::query(), id);
}

// Starts the fetches without waiting for one before the next, so they run side by side. Pictures
// already cached are skipped, so a further load asks for what is still lacking. A setup that turns
// preloading on must also give hasPicture, which is called here untested.
void ReceiptArchivePage::preloadPictures()
{
    // Nothing of a preload reaches the user; the actions fetch again when needed.
    for (const QJsonObject &r : model()->records())
        if (const auto id = receiptIdOf(r); id && m_setup.calls.hasPicture(r) && !m_imageCache.contains(*id))
            fetchImageBytes(*id);
}

// Gives the cached picture, or tries the setup's requests in turn until one brings a valid one.
// With two requests, a 404 on the first and a picture on the second still ends in the picture. On
// nullopt m_imageError has the reason of the last try that failed, and is empty when there was no
// request to try.
QCoro::Task<std::optional<QByteArray>> ReceiptArchivePage::fetchImageBytes(qint64 id)
{
    m_imageError.clear();
    // value() gives an empty array for an id that is not cached, so one lookup answers both
    // questions.
    if (const QByteArray cached = m_imageCache.value(id); !cached.isEmpty())
        co_return cached;
    // Taken before the first wait, so that afterwards it can tell whether the page may still be
    // touched.
    const auto watch = calls().watch();
    const QList<ReceiptArchiveSetup::Request> tries = m_setup.calls.pictureRequests(entry(id), query(id));
    for (const ReceiptArchiveSetup::Request &request : tries) {
        // perform() is given no slot, so the fetches started side by side by preloadPictures() do
        // not drop one another, as runs sharing a slot would.
        const CallReply<QJsonObject> reply = co_await Calls::perform(request.shape, request.input, calls().texts());
        if (!watch)
            co_return std::nullopt;
        const Failure &f = reply.failure;
        // Ends the tries at once: the requests left would run into the same lost session.
        if (f.kind == Failure::Kind::SessionLost) {
            co_await Calls::endLostSession(reply.result, f);
            co_return std::nullopt;
        }
        if (f) {
            // The order counts. Being rate limited and a 404 are tested before the general status,
            // which would otherwise swallow them; a 500, say, becomes "(HTTP 500)". Without any
            // status the failure's own message is used. The next request is tried in all four
            // cases.
            if (f.kind == Failure::Kind::RateLimited)
                m_imageError = QStringLiteral("Too many requests. Please wait a moment and try again.");
            else if (f.status == 404)
                m_imageError = QStringLiteral("No receipt image is saved for this receipt");
            else if (f.status > 0)
                m_imageError = QStringLiteral("Could not load receipt image (HTTP %1)").arg(f.status);
            else
                m_imageError = QStringLiteral("Error loading receipt image: ") + ApiErrors::forDisplay(f.message);
            continue;
        }
        // Only a picture is kept: an error page or another format is not.
        const QByteArray bytes = reply.result.body;
        if (!m_setup.calls.validPicture(bytes)) {
            m_imageError = QStringLiteral("Receipt image data is invalid");
            continue;
        }
        m_imageError.clear();
        m_imageCache.insert(id, bytes);
        co_return bytes;
    }
    co_return std::nullopt;
}

// Fetches one receipt's full record and opens the details popup on it. The popup shows the
// answer's record, not the list's, so a receipt that is no longer loaded can still be viewed.
QCoro::Task<> ReceiptArchivePage::loadReceiptDetails(qint64 id)
{
    // Checked only when the setup has words for it; without them the call is made and fails in its
    // own way.
    if (!m_setup.details.offline.isEmpty() && !ConnectionWatch::onlineIn(AppServices::connectivity().current())) {
        say(true, m_setup.details.offline);
        co_return;
    }
    CallOptions options;
    // Two quick openings share this slot, so the newer run drops the older and only one popup
    // opens.
    options.slot = QStringLiteral("details");
    FailureTexts texts = m_setup.page.texts;
    texts.refusedPrefix = QStringLiteral("Failed to load receipt details: ");
    texts.sayErrorsAs(QStringLiteral("Error loading receipt details: "));
    // The setup's own texts replace those built above as a whole, prefix included.
    options.texts = m_setup.details.texts ? m_setup.details.texts() : texts;
    const ReceiptArchiveSetup::Request request = m_setup.calls.request(ReceiptArchiveSetup::Call::Details, query(id));
    const CallOutcome<QJsonObject> outcome = co_await calls().run(request.shape, request.input, options);
    // Nothing is said here: unlike sendEmail(), this call leaves showErrors alone.
    if (outcome.dropped || !outcome)
        co_return;
    // A missing "receipt", or one that is not an object, turns into an empty object too, so one
    // test covers all three cases.
    const QJsonObject r = outcome.value->value(QStringLiteral("receipt")).toObject();
    if (r.isEmpty()) {
        say(true, QStringLiteral("Failed to load receipt details: Unknown error"));
        co_return;
    }
    // The fields set below describe a single popup, so one left open by staysOpen is closed before
    // they are given to the next.
    if (m_details)
        m_details->finish();
    ListDetailsSetup details;
    details.title = m_setup.details.title;
    details.name = m_setup.details.name;
    details.rows = m_setup.details.rows;
    details.headerClose = m_setup.details.closeMark;
    details.closeButton = m_setup.details.closeButton;
    details.widest = m_setup.details.widest;
    details.tallest = m_setup.details.tallest;
    details.layer = m_setup.panelsInPage;
    details.boldLabels = m_setup.details.boldLabels;
    const bool stays = m_setup.details.staysOpen;
    const bool icons = m_setup.details.actionIcons;
    if (m_setup.details.share)
        details.actions = {{QStringLiteral("Download Receipt"), QStringLiteral("detailsDownload"),
                            [this, id](const QJsonObject &) { downloadReceipt(id); }, stays,
                            icons ? MaterialIcon(0xf090) /* download */ : MaterialIcon()},
                           {QStringLiteral("Share"), QStringLiteral("detailsShare"), [this, id](const QJsonObject &) { openShare(id); },
                            stays, icons ? Icons::share : MaterialIcon()}};
    // Filled in by the function handed to ListDetails::open(), which holds them by reference and
    // so has to run before open() returns. They stay null when the setup shows no picture.
    QLabel *picture = nullptr;
    QPushButton *retry = nullptr;
    QPushButton *zoom = nullptr;
    const bool withPicture = !m_setup.details.picture.isEmpty();
    Popup *popup = ListDetails::open(this, details, r, [&](Popup *popup) {
        if (!withPicture)
            return;
        popup->addText(QStringLiteral("Receipt Image"), true);
        picture = new QLabel;
        picture->setObjectName(m_setup.details.picture);
        picture->setAlignment(Qt::AlignCenter);
        popup->body()->addWidget(picture);
        // The picture's own buttons stand under it, so the dialog's row keeps its words whole.
        auto *pictureButtons = new QHBoxLayout;
        retry = new QPushButton(QStringLiteral("Retry"));
        retry->setObjectName(QStringLiteral("retryImage"));
        retry->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
        zoom = new QPushButton(QStringLiteral("Zoom"));
        zoom->setObjectName(QStringLiteral("zoomImage"));
        zoom->setIcon(Icons::icon(MaterialIcon(0xe8ff), Tokens::textStrong, 18)); // zoom in
        for (QPushButton *b : {retry, zoom}) {
            Theme::setStyleRole(b, QStringLiteral("dialogButton"));
            pictureButtons->addWidget(b);
        }
        pictureButtons->addStretch();
        popup->body()->addLayout(pictureButtons);
    });
    if (zoom)
        connect(zoom, &QPushButton::clicked, this, &ReceiptArchivePage::showImageZoom);
    // These are set together and before showImage() runs, which finds the bytes by m_detailsId and
    // writes to the three widgets. m_detailsDownload is null when the setup offers no share
    // actions.
    m_details = popup;
    m_detailsId = id;
    m_picture = picture;
    m_retry = retry;
    m_zoom = zoom;
    m_detailsDownload = popup->findChild<QPushButton *>(QStringLiteral("detailsDownload"));
    if (!withPicture)
        co_return;
    connect(retry, &QPushButton::clicked, this, [this, id] { loadReceiptImage(id); });
    // Shows a cached picture at once. Otherwise loadReceiptImage() puts the loading text up right
    // away and calls showImage() again when the fetch is over.
    showImage();
    if (!m_imageCache.contains(id))
        loadReceiptImage(id);
}

// Redraws the picture's part of the popup from the cache, m_imageLoading and m_imageError, so it
// can be called whenever one of them changes. Bytes at hand show the picture and Zoom; a running
// load shows its text and neither button; otherwise the reason stands there with Retry. Testing
// m_picture covers the buttons, as they are made together.
void ReceiptArchivePage::showImage()
{
    if (!m_details || !m_picture)
        return;
    const QByteArray bytes = m_imageCache.value(m_detailsId);
    m_retry->setVisible(bytes.isEmpty() && !m_imageLoading.contains(m_detailsId));
    m_zoom->setVisible(!bytes.isEmpty());
    if (!bytes.isEmpty()) {
        const QImage image = PictureReading::fromBytes(bytes);
        // The height follows the width: 800 by 1200 is shown as 400 by 600, and a picture narrower
        // than 400 is enlarged.
        if (!image.isNull()) {
            m_picture->setPixmap(QPixmap::fromImage(image.scaledToWidth(400, Qt::SmoothTransformation)));
            m_picture->setToolTip(QStringLiteral("Tap image to zoom"));
        } else {
            m_picture->setText(QStringLiteral("Unable to display receipt image"));
        }
    } else if (m_imageLoading.contains(m_detailsId)) {
        m_picture->setText(QStringLiteral("Loading receipt image..."));
    } else {
        m_picture->setText(m_imageError.isEmpty() ? QStringLiteral("No receipt image available") : m_imageError);
    }
}

// Marks the receipt as loading around the fetch, for its card and for the popup. The fetch's
// result is not used here, because showImage() reads the cache and m_imageError itself.
QCoro::Task<> ReceiptArchivePage::loadReceiptImage(qint64 id)
{
    const auto watch = calls().watch();
    m_imageLoading.insert(id);
    model()->refreshCards();
    showImage();
    co_await fetchImageBytes(id);
    // Must come before the set and the model are touched, as both belong to the page.
    if (!watch)
        co_return;
    m_imageLoading.remove(id);
    model()->refreshCards();
    // Only the modal of this receipt shows it; another's keeps its own.
    if (m_detailsId == id)
        showImage();
}

void ReceiptArchivePage::showImageZoom()
{
    // Decoded again from the cached bytes, so the viewer gets the full size and not the copy
    // scaled to 400 for the popup. Bytes that give no image open no viewer.
    const QImage image = PictureReading::fromBytes(m_imageCache.value(m_detailsId));
    if (image.isNull())
        return;
    ImageViewer::Options o;
    o.title = QStringLiteral("Receipt Image");
    o.image = image;
    o.minZoom = 1;
    o.maxZoom = 5;
    o.widthFraction = 1;
    o.heightFraction = 1;
    ImageViewer::open(this, o);
}

// Offers the setup's choices in their given order. A choice keeps only the id, so the record is
// looked up when the choice is pressed and not when the popup opens.
void ReceiptArchivePage::openShare(qint64 id)
{
    auto *popup = new Popup(this, QStringLiteral("Share Receipt"));
    popup->setObjectName(m_setup.sharing.popupName);
    if (m_setup.panelsInPage)
        popup->setLayer(true);
    QLabel *line = popup->addText(QStringLiteral("Choose how you want to share this receipt:"));
    const bool filled = m_setup.sharing.filled;
    if (filled) {
        popup->setLimits(400, 0);
        line->setAlignment(Qt::AlignHCenter);
        popup->setButtonsStacked();
    }
    // One full-width choice a line, so every word shows.
    for (const ReceiptArchiveSetup::ShareChoice &c : std::as_const(m_setup.sharing.choices)) {
        std::function<void()> action;
        switch (c.how) {
        case ReceiptArchiveSetup::Share::Email: action = [this, id] { shareViaEmail(id); }; break;
        case ReceiptArchiveSetup::Share::Picture: action = [this, id] { shareReceipt(id); }; break;
        case ReceiptArchiveSetup::Share::ChatText: action = [this, id] { shareViaChatText(id); }; break;
        case ReceiptArchiveSetup::Share::Download: action = [this, id] { downloadReceipt(id); }; break;
        }
        // In the filled look the choice's colour becomes the button's own ground, with white
        // handed to addChoice() in its place.
        QPushButton *choice = popup->addChoice(c.label, c.icon, filled ? QColor(Qt::white) : c.color, std::move(action));
        if (filled) {
            Theme::setStyleRole(choice, QStringLiteral("promptFilled"));
            Theme::setRoleColors(choice, c.color, c.color.darker(112));
        }
    }
    popup->addButton(QStringLiteral("Cancel"), {});
    popup->present();
}

void ReceiptArchivePage::shareViaChatText(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        return;
    }
    // The flag is true here and false in shareReceipt(), so the setup can word the two
    // differently. nullopt means an amount could not be read, and then nothing goes out at all,
    // rather than a text with a wrong sum.
    const std::optional<QString> message = m_setup.sharing.message(e, true);
    if (!message) {
        say(true, m_setup.sharing.failed + QStringLiteral("an amount of this receipt is not a number"));
        return;
    }
    // No recipient: the user picks the chat.
    const QUrl link = WhatsApp::textLink(*message);
    // The share sheet once the system says no handler took the link (that
    // the request was handed on says nothing of it).
    AppServices::urlLauncher().openWatched(link, this, [this, title = m_setup.sharing.title(e), text = *message](bool taken) {
        // The title and the text travel inside the lambda, since the answer can come after this
        // method has returned.
        if (taken)
            return;
        // WhatsApp did not open: said as the failure it is, with the text
        // kept on the clipboard for whichever chat the user opens.
        const ShareService::Outcome out = AppServices::shareService().share({{}, {}, title, text});
        if (out.shared)
            return;
        QString why = QStringLiteral("WhatsApp could not be opened on this device");
        if (out.textCopied)
            why += QStringLiteral("; the message was copied to the clipboard");
        say(true, m_setup.sharing.failed + why);
    });
}

// Shares the picture with a summary, or falls back to what the setup says when there is no
// picture. The record and its text are taken before the wait, so a list loaded again meanwhile
// changes nothing of the words shared.
QCoro::Task<> ReceiptArchivePage::shareReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        co_return;
    }
    const std::optional<QString> message = m_setup.sharing.message(e, false);
    if (!message) {
        say(true, m_setup.sharing.failed + QStringLiteral("an amount of this receipt is not a number"));
        co_return;
    }
    const auto watch = calls().watch();
    const QColor ring = m_setup.sharing.preparingRing.isValid() ? m_setup.sharing.preparingRing : barInk(m_setup);
    QPointer<Popup> wait = Popup::waiting(this, QStringLiteral("Preparing receipt..."), ring, Qt::Vertical);
    wait->setWidth(260);
    wait->setObjectName(QStringLiteral("preparingShare"));
    wait->present();
    const std::optional<QByteArray> png = co_await pictureOrMade(id);
    // Closed before the watch is looked at, so the waiting popup goes away whether or not the rest
    // is carried out.
    if (wait)
        wait->finish();
    if (!watch)
        co_return;
    const ShareService::Item item{{}, QStringLiteral("image/png"), m_setup.sharing.title(e), *message};
    ShareService::Outcome out;
    if (png) {
        out = DocumentFiles::share(*png, m_setup.sharing.file(id, Clock::nowMs()), item, m_setup.sharing.keepMs);
        // Kept in Downloads, no sheet took the summary with the picture: it waits on the clipboard.
        if (out && !out.shared)
            out.textCopied = AppServices::shareService().share({{}, {}, item.subject, item.text}).textCopied;
    } else {
        // TextAlone goes on to the report below with its outcome. The other two return here:
        // shareViaChatText() gives its own messages, and Refuse has just said why.
        switch (m_setup.sharing.withoutPicture) {
        case ReceiptArchiveSetup::WithoutPicture::TextAlone: out = AppServices::shareService().share(item); break;
        case ReceiptArchiveSetup::WithoutPicture::ChatText: shareViaChatText(id); co_return;
        case ReceiptArchiveSetup::WithoutPicture::Refuse:
            say(true, m_imageError.isEmpty() ? QStringLiteral("Could not load receipt image for sharing") : m_imageError);
            co_return;
        }
    }
    // The first that fits is said: a failure, then files saved, then a text copied. When a share
    // sheet simply took the receipt, none fits and the page stays quiet.
    if (!out)
        say(true, m_setup.sharing.failed + out.error);
    else if (!out.savedPaths.isEmpty())
        say(false, out.savedMessage());
    else if (out.textCopied)
        say(false, kTextCopied);
}

// True means "go on", not "a picture was stored". It is also the answer when the setup cannot make
// or store pictures, when the receipt is not loaded, and when it already has a picture. That is
// why pictureOrMade() still looks into the cache afterwards. False means the making or the storing
// failed.
QCoro::Task<bool> ReceiptArchivePage::storeMissingPicture(qint64 id)
{
    const QJsonObject e = entry(id);
    const ReceiptArchiveSetup::Calls &archive = m_setup.calls;
    // Storing a picture does not change the loaded record, which may go on saying it has none.
    // m_pictureStored keeps the same picture from being made and sent twice. A setup without
    // hasPicture counts as a record without a picture.
    if (!archive.makePicture || !archive.storePicture || e.isEmpty() || m_pictureStored.contains(id)
        || (archive.hasPicture && archive.hasPicture(e)))
        co_return true;
    const QByteArray png = archive.makePicture(e);
    if (png.isEmpty()) {
        say(true, QStringLiteral("Failed to capture receipt image"));
        co_return false;
    }
    CallOptions options;
    options.slot = QStringLiteral("storePicture");
    FailureTexts texts = m_setup.page.texts;
    texts.sayErrorsAs(QStringLiteral("Error saving receipt image: "));
    options.texts = texts;
    const ReceiptArchiveSetup::Request request = archive.storePicture(query(id), png);
    const CallOutcome<QJsonObject> outcome = co_await calls().run(request.shape, request.input, options);
    if (outcome.dropped || !outcome)
        co_return false;
    // Noted only once the back end has taken the picture, so a failed store can be tried again.
    // The bytes go into the cache as well, which spares fetching back what was just sent.
    m_pictureStored.insert(id);
    m_imageCache.insert(id, png);
    co_return true;
}

// Tries the stored picture first, and only when there is none has one made and stored, which is
// then read from the cache. Downloads and sharing both get their picture this way.
QCoro::Task<std::optional<QByteArray>> ReceiptArchivePage::pictureOrMade(qint64 id)
{
    const auto watch = calls().watch();
    std::optional<QByteArray> png = co_await fetchImageBytes(id);
    if (png || !watch)
        co_return png;
    const QString why = m_imageError;
    if (co_await storeMissingPicture(id) && watch && m_imageCache.contains(id))
        co_return m_imageCache.value(id);
    m_imageError = why;
    co_return std::nullopt;
}

QCoro::Task<CallOutcome<QJsonObject>> ReceiptArchivePage::sendEmail(qint64 id)
{
    CallOptions options;
    options.slot = QStringLiteral("email");
    options.texts = m_setup.email.texts();
    // The callers put the failure into their own popup, so it is not to be shown a second time by
    // the call itself.
    options.showErrors = false;
    const ReceiptArchiveSetup::Request request = m_setup.calls.request(ReceiptArchiveSetup::Call::Email, query(id));
    CallOutcome<QJsonObject> outcome = co_await calls().run(request.shape, request.input, options);
    co_return outcome;
}

// Takes the answer's address with the record's as its fallback, then the signed-in user's own if
// the setup sends there, and at last the words "your email", so the sentence built from it never
// ends in nothing.
QString ReceiptArchivePage::sentTo(const QJsonObject &answer, const QJsonObject &receipt) const
{
    QString to = JsonRead::text(answer, QStringLiteral("email"), JsonRead::text(receipt, QStringLiteral("email")));
    if (to.isEmpty() && m_setup.email.toOwnAddress)
        to = identity().email;
    return to.isEmpty() ? QStringLiteral("your email") : to;
}

// Sends the mail behind a popup that shows its steps. Closing the popup before the send has begun
// ends the work at the next check and no mail goes out; closing it later does not call the mail
// back. The popup and the panel are held by QPointer because either may be gone after a wait.
QCoro::Task<> ReceiptArchivePage::shareViaEmailInSteps(qint64 id)
{
    const QJsonObject e = entry(id);
    const QString recordAddress = JsonRead::text(e, QStringLiteral("email")).trimmed();
    const QString recordMember = JsonRead::text(e, QStringLiteral("member_name"));
    QPointer<Popup> popup = new Popup(this, QString(), false);
    popup->setObjectName(QStringLiteral("emailSending"));
    popup->setLimits(400, 0.9);
    QPointer<EmailSendingPanel> panel = new EmailSendingPanel(
        recordMember, recordAddress, {Tokens::primary, Tokens::textStrong, Tokens::warning, Tokens::success, Tokens::error});
    popup->body()->addWidget(panel);
    connect(panel.data(), &EmailSendingPanel::closeRequested, popup.data(), &Popup::finish);
    popup->present();
    const auto watch = calls().watch();

    // The opening "Please wait while we send the receipt." is drawn before
    // the steps move on (a popup never drawn, hidden, moves on shortly).
    if (!panel->drawn()) {
        // Emitting the signal by hand is what ends the wait below when nothing is painted within
        // 150 ms. Without it a popup that is never drawn would leave the coroutine suspended.
        Timing::singleShot(kFirstStepLongestMs, panel, [panel] {
            if (panel && !panel->drawn())
                emit panel->firstDrawn();
        });
        // (The awaiter resumes through the event queue, never inside the paint.)
        co_await qCoro(panel.data(), &EmailSendingPanel::firstDrawn);
    }
    if (!watch || !popup || !panel)
        co_return;
    panel->showStep(QStringLiteral("Preparing email..."), QStringLiteral("Generating receipt details."));
    // A receipt without its picture gets one first: the mail carries it.
    const bool pictured = co_await storeMissingPicture(id);
    if (!watch || !popup)
        co_return;
    // This pause and the next put at least 800 ms between the first "Preparing" and the send, and
    // a popup closed during either stops the mail.
    co_await Timing::sleep(500);
    if (!watch || !popup)
        co_return;
    panel->showStep(QStringLiteral("Sending..."), QStringLiteral("Connecting to email server."));
    co_await Timing::sleep(300);
    if (!watch || !popup)
        co_return;
    panel->showStep(QStringLiteral("Sending..."), QStringLiteral("Attaching receipt and sending."));

    bool sent = false;
    QString said;
    QString address;
    QString sentNote; // the page's banner, once the popup has closed
    // Without a picture no mail is sent; the panel shows the reason as a failed outcome.
    if (!pictured) {
        said = m_imageError.isEmpty() ? QStringLiteral("No receipt image available to send") : m_imageError;
    } else {
        const CallOutcome<QJsonObject> outcome = co_await sendEmail(id);
        if (outcome.dropped || !watch)
            co_return;
        sent = bool(outcome);
        if (sent) {
            said = m_setup.email.sent;
            // The panel gets only the address named in the answer, which may be empty, while the
            // banner's sentence goes through sentTo() with its fallbacks.
            address = JsonRead::text(*outcome.value, QStringLiteral("email")).trimmed();
            sentNote = QStringLiteral("Receipt sent to ") + sentTo(*outcome.value, e);
        } else {
            said = ApiErrors::forDisplay(outcome.failure.message);
        }
    }
    // The popup was closed while the mail was on its way. A mail that was sent is still told, in
    // the page's banner.
    if (!popup) {
        if (!sentNote.isEmpty())
            say(false, sentNote);
        co_return;
    }
    panel->showOutcome(sent, said, address);
    // While the popup is up its "Delivered ✓" says it; the banner under it
    // would go unseen.
    if (!sentNote.isEmpty())
        connect(popup.data(), &ModalOverlay::finished, this, [this, watch, sentNote] {
            // The popup can finish after this coroutine has ended, so the watch is carried along
            // and asked again here.
            if (watch)
                say(false, sentNote);
        });
    // Done, a tap beside it closes it too; by itself after a few seconds.
    popup->setDismissible(true);
    // Success and failure have their own times, and 0 or less means no timer: the popup then stays
    // until it is closed.
    if (const qint64 closeMs = sent ? m_setup.email.sentCloseMs : m_setup.email.failedCloseMs; closeMs > 0)
        Timing::singleShot(closeMs, popup, [popup] {
            // It may have been closed by hand before the time was up.
            if (popup)
                popup->finish();
        });
}

// Either hands over to the version in steps, or sends behind a plain waiting popup and shows the
// result in a second one.
QCoro::Task<> ReceiptArchivePage::shareViaEmail(qint64 id)
{
    if (m_setup.email.staged) {
        co_await shareViaEmailInSteps(id);
        co_return;
    }
    const QJsonObject e = entry(id);
    // A receipt that is not loaded has no address either, so both cases end up here and the text
    // is chosen by which it was. Without a noAddress text the request goes out and the back end
    // decides.
    if (!m_setup.email.noAddress.isEmpty() && JsonRead::text(e, QStringLiteral("email")).trimmed().isEmpty()) {
        say(true, e.isEmpty() ? QStringLiteral("Receipt not found") : m_setup.email.noAddress);
        co_return;
    }
    QPointer<Popup> wait = new Popup(this, m_setup.email.wait, false);
    wait->setObjectName(QStringLiteral("emailSending"));
    wait->addText(QStringLiteral("Please wait while we send the receipt."));
    wait->present();
    const auto watch = calls().watch();
    // A receipt without its picture gets one first: the mail carries it.
    const bool pictured = co_await storeMissingPicture(id);
    if (!watch)
        co_return;
    // No result popup here: storeMissingPicture() speaks up itself when no picture can be made,
    // and leaves a failed store to the call that ran it.
    if (!pictured) {
        if (wait)
            wait->finish();
        co_return;
    }
    const CallOutcome<QJsonObject> outcome = co_await sendEmail(id);
    // Comes before the dropped test, so a send overtaken by a newer one does not leave its waiting
    // popup standing.
    if (wait)
        wait->finish();
    // A dropped outcome is neither sent nor failed, so there is no result to show.
    if (outcome.dropped)
        co_return;
    auto *result = new Popup(this, outcome ? m_setup.email.sent : QStringLiteral("Failed"));
    result->setObjectName(QStringLiteral("emailResult"));
    if (outcome) {
        const QString to = sentTo(*outcome.value, e);
        result->addText(QStringLiteral("Receipt sent to ") + to + QLatin1Char('.'), true);
        result->addButton(QStringLiteral("OK"), {}, true);
        say(false, QStringLiteral("Receipt sent to ") + to);
    } else {
        result->addText(ApiErrors::forDisplay(outcome.failure.message), true);
        result->addText(QStringLiteral("Please try again or use the Share option."));
        result->addButton(QStringLiteral("Got it"), {}, true);
    }
    result->present();
    if (const qint64 closeMs = outcome ? m_setup.email.sentCloseMs : m_setup.email.failedCloseMs; closeMs > 0)
        Timing::singleShot(closeMs, result, [result] { result->finish(); });
}

// Gets the picture, made if need be, and saves it as a PNG file. Meanwhile the card and, in
// details that stay open, the download button show that it is busy.
QCoro::Task<> ReceiptArchivePage::downloadReceipt(qint64 id)
{
    const QJsonObject e = entry(id);
    if (e.isEmpty()) {
        say(true, QStringLiteral("Receipt not found"));
        co_return;
    }
    // A second press on the same receipt is ignored while its picture is being fetched; other
    // receipts can be downloaded alongside it.
    if (m_downloading.contains(id))
        co_return;
    const auto watch = calls().watch();
    m_downloading.insert(id);
    model()->refreshCards();
    // The open details' button says so while its download runs.
    const QPointer<QPushButton> button = m_setup.details.staysOpen && m_detailsId == id && m_details ? m_detailsDownload : nullptr;
    // Remembered before the busy words replace it, for the guard below to put back.
    const QString buttonText = button ? button->text() : QString();
    if (button) {
        button->setEnabled(false);
        button->setText(m_setup.cards.busyNote);
    }
    // Runs on every way out, early returns included, so the button cannot stay disabled. It holds
    // copies and a QPointer but not the page, so it also works when the popup has gone in the
    // meantime.
    const auto restore = qScopeGuard([button, buttonText] {
        if (button) {
            button->setEnabled(true);
            button->setText(buttonText);
        }
    });
    const std::optional<QByteArray> png = co_await pictureOrMade(id);
    if (!watch)
        co_return;
    // Ends the card's busy state once the fetch is over, with or without a picture. The button in
    // the details stays busy until the saving is done too.
    m_downloading.remove(id);
    model()->refreshCards();
    if (!png) {
        say(true, m_imageError.isEmpty() ? QStringLiteral("No receipt image available to download") : m_imageError);
        co_return;
    }
    DocumentFiles::SaveRequest request;
    request.bytes = *png;
    // The record copied at the start is used, so the name can be built even if the list has since
    // been loaded without this receipt.
    request.fileName = m_setup.download.name(e, id, Clock::nowMs());
    request.title = m_setup.download.title;
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    request.subject = m_setup.download.subject;
    request.text = m_setup.download.text;
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(this, request);
    if (!watch)
        co_return;
    // Only Failed is told as an error; whatever else save() reports is said as an ordinary message
    // in its own words.
    if (saved.how == DocumentFiles::Saved::How::Failed)
        say(true, QStringLiteral("Error downloading receipt: ") + saved.message);
    else
        say(false, saved.message);
}

// Takes the id the buttons work with and gives the base the whole record it wants, which is empty
// if the receipt is not loaded.
void ReceiptArchivePage::confirmDelete(qint64 id)
{
    ListPage::confirmDelete(entry(id));
}

// Not a coroutine itself: it hands on the base's task. Unlike confirmDelete() it goes straight to
// deleteRecord().
QCoro::Task<bool> ReceiptArchivePage::deleteReceipt(qint64 id)
{
    return deleteRecord(entry(id));
}

#include "moc_receipt_archive.cpp"

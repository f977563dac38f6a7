/*
 * Shows a desk's recorded sales as a list with a period filter, summary figures, details, bills,
 * edits and deletes. setupOf() turns the desk's description into a list setup, and the constructor
 * then adds the widgets a desk asks for and ties them to the signals of ListPage. What is open,
 * running or fetched is kept by sale id in sets and maps, which the card delegate reads back
 * through callbacks. The calls are coroutines that take the sale by value and check that the page
 * still lives before they go on. A successful delete or edit reloads the list in place.
 */
#include "sales_list_page.h"
#include "core/formats.h"

#include "sale_bill_page.h"
#include "sale_cards.h"
#include "sale_records_skeleton.h"
#include "sales_look.h"
#include "ui/glass/glass_background.h"

#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "ui/popup/popup.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString saleMoney(const QJsonValue &v) { return MoneyText::listed(v); }

QString listSaleDay(const QJsonObject &sale)
{
    // The first ten characters hold the day, with or without a time behind it:
    // "2024-03-05T10:20:00" becomes "05 Mar 2024". Text that is no ISO date is shown as it came,
    // and the month names stay English whatever the system's language.
    const QString text = JsonRead::text(sale, QStringLiteral("sale_date"));
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : text;
}

QString customerOf(const QJsonObject &sale)
{
    const QString name = JsonRead::text(sale, QStringLiteral("customer_name"));
    return name.isEmpty() ? QStringLiteral("Unknown Customer") : name;
}

// What was sold, shortly: the first three lines and how many more.
QString soldOf(const QJsonObject &sale)
{
    // The short summary is preferred and the full lines stand in when it is missing or empty. A
    // name is likewise looked for under two keys, as the two lists need not name it alike.
    QJsonArray lines = sale.value(QStringLiteral("items_summary")).toArray();
    if (lines.isEmpty())
        lines = sale.value(QStringLiteral("items")).toArray();
    QStringList out;
    for (int i = 0; i < lines.size() && i < 3; ++i) {
        const QJsonObject o = lines[i].toObject();
        QString name = JsonRead::text(o, QStringLiteral("product_name"));
        if (name.isEmpty())
            name = JsonRead::text(o, QStringLiteral("name"));
        // Both values go into one arg() call, so a product name that itself contains "%2" is not
        // filled in a second time.
        out.append(QStringLiteral("%1 (Qty: %2)").arg(name, JsonRead::text(o, QStringLiteral("quantity"))));
    }
    // Five lines give three names and "+2 more items"; four give "+1 more item".
    if (lines.size() > 3)
        out.append((lines.size() == 4 ? QStringLiteral("+%1 more item") : QStringLiteral("+%1 more items")).arg(lines.size() - 3));
    // The bare count is used only when the sale brought no lines at all.
    if (out.isEmpty() && sale.contains(QStringLiteral("item_count")))
        out.append(Formats::counted(QStringLiteral("%1 items"), Formats::toInt(sale.value(QStringLiteral("item_count")))));
    return out.join(QStringLiteral(", "));
}

// The sale as its bill reads it, over the stored subtotal: the discount,
// and the tax by the one rule (a percent, or the amount it was given).
SaleBill storedBill(const QJsonObject &sale)
{
    // The sale's own lines are replaced by one nameless line of quantity 1 at the stored subtotal.
    // totals() then starts from the amount that was kept, even where the answer carries no lines
    // or only some of them.
    SaleBill b = SaleBill::fromSale(sale);
    b.items = {{QString(), 1, MoneyText::paiseOr0(sale.value(QStringLiteral("subtotal"))), QString()}};
    return b;
}

// The period's figures as cards: four in a row from 600 wide, else two rows of two.
class SummaryGrid : public QWidget
{
public:
    // Builds the cards once; later loads change only their texts and their places. With
    // summaryInOne the figures share a single card, so m_cards holds one entry while m_values
    // still holds one for each figure.
    explicit SummaryGrid(const SaleDesk &desk) : m_money(desk.money)
    {
        setObjectName(QStringLiteral("salesSummaryCards"));
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(12);
        const auto newCard = [this] {
            auto *card = new QFrame;
            card->setObjectName(QStringLiteral("summaryCard"));
            Theme::setStyleRole(card, QStringLiteral("sectionCard"));
            auto *row = new QHBoxLayout(card);
            row->setContentsMargins(16, 12, 16, 12);
            m_cards.append(card);
            return row;
        };
        // One card: the first figure at its left, the last at its right.
        QHBoxLayout *shared = desk.summaryInOne ? newCard() : nullptr;
        for (qsizetype i = 0; i < desk.summaryCards.size(); ++i) {
            const SaleDesk::SummaryCard &c = desk.summaryCards[i];
            // A lone figure is not counted as last, so it still takes the stretch and stands at
            // the left.
            const bool last = shared && i + 1 == desk.summaryCards.size() && i > 0;
            QHBoxLayout *row = shared ? shared : newCard();
            auto *icon = new QLabel;
            icon->setPixmap(Icons::pixmap(c.icon, desk.summaryInk, 28, devicePixelRatioF()));
            row->addWidget(icon);
            auto *words = new QVBoxLayout;
            words->setSpacing(2);
            // Two abreast on a phone's width: a figure too wide for its card is cut, whole in its tooltip.
            auto *title = new ElidingLabel(c.title);
            Theme::setText(title, Tokens::Type::caption, Tokens::mutedText);
            auto *value = new ElidingLabel;
            value->setObjectName(QStringLiteral("summary_") + c.key);
            Theme::setText(value, Tokens::Type::titleSmall, c.amount ? desk.summaryAmountInk : desk.summaryInk);
            words->addWidget(title);
            words->addWidget(value);
            if (c.days) {
                // The dates give way to the figures: they wrap between words.
                m_days = new BreakingLabel;
                m_days->setWholeWords(11);
                m_days->setObjectName(QStringLiteral("summaryDays"));
                Theme::setText(m_days, Tokens::Type::caption, Tokens::mutedText);
                m_days->hide();
                words->addWidget(m_days);
            }
            // In one card the first figure's column takes the room between
            // them, so the last stands at the right and the dates wrap first.
            row->addLayout(words, shared && last ? 0 : 1);
            m_values.append({c, value});
        }
        // m_columns starts at 0, so this first call does place the cards. With no cards it would
        // return before dividing by the column count.
        place(qMin(4, int(m_cards.size())));
    }
    // The figures (0 where missing), and the days the back end used.
    void show(const QJsonObject &figures, const QString &days = {})
    {
        // The labels are kept as QLabel but were made as ElidingLabel in the constructor, which is
        // what makes the cast valid. A key missing from `figures` shows as 0, in money form for a
        // money card.
        for (const auto &[c, value] : m_values) {
            const QJsonValue v = figures.value(c.key);
            static_cast<ElidingLabel *>(value)->setFullText(c.money ? MoneyText::format(MoneyText::paiseOr0(v), m_money)
                                                                    : QString::number(JsonRead::numberOrDigits(v).value_or(0)));
        }
        if (m_days) {
            m_days->setFullText(days);
            m_days->setVisible(!days.isEmpty());
        }
        // New figures can be wider or narrower than the old ones, so whether four cards fit is
        // worked out again without waiting for a resize.
        place(columnsAt(width()));
    }

    // No figures came: a dash in each card, never 0 for a load that failed.
    void showNone()
    {
        for (const auto &[c, value] : m_values)
            static_cast<ElidingLabel *>(value)->setFullText(QStringLiteral("—"));
        if (m_days)
            m_days->hide();
    }

    // As narrow as two abreast: four stand in a row only where there is room.
    QSize minimumSizeHint() const override
    {
        // Based on two columns even while four are shown, so that the page can be made narrow
        // enough for the grid to fold. Cards at least 150 wide ask for 2 * 150 + 12 = 312, not
        // 636.
        int card = 0;
        for (const QFrame *c : m_cards)
            card = qMax(card, c->minimumSizeHint().width());
        const int columns = qMin(2, int(m_cards.size()));
        return {columns * card + (columns - 1) * m_grid->horizontalSpacing(), QWidget::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place(columnsAt(width()));
    }

private:
    // Four abreast from 600 wide, as long as every figure is whole there
    // (a title may be cut first: the figure is what the card is for).
    int columnsAt(int width) const
    {
        // Fewer than four cards stay in one row at every width. This also keeps the single shared
        // card out of the loop below, which pairs m_cards[i] with m_values[i] and needs one figure
        // to a card.
        if (m_cards.size() < 4)
            return int(m_cards.size());
        int card = 0;
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            // Item 0 of a card's row is the icon and item 1 the column of words. The card's width
            // without that column, plus the whole figure's width, is what the card needs to show
            // its figure uncut.
            const QLayoutItem *words = m_cards[i]->layout()->itemAt(1);
            const int chrome = m_cards[i]->sizeHint().width() - (words ? words->sizeHint().width() : 0);
            card = qMax(card, chrome + m_values[i].second->sizeHint().width());
        }
        // With the widest card at 160 this is 4 * 160 + 3 * 12 = 676, so a grid 640 wide keeps two
        // columns although it is past 600.
        const int four = 4 * card + 3 * m_grid->horizontalSpacing();
        return width >= 600 && width >= four ? 4 : 2;
    }
    void place(int columns)
    {
        // Called on every resize, so the cards are taken out and put back only when the number of
        // columns changes.
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QFrame *card : m_cards)
            m_grid->removeWidget(card);
        // With two columns, card 3 lands in row 1, column 1. The grid still counts columns it used
        // before, so after going from four to two the loop below sets the stretch of the unused
        // ones to 0; otherwise they would keep their share of the width.
        for (int i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], i / columns, i % columns);
        // The columns share the width alike, whatever each card's words.
        for (int c = 0; c < m_grid->columnCount(); ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
    QGridLayout *m_grid;
    QList<QFrame *> m_cards;
    // In the order of the desk's summaryCards; columnsAt() relies on that order matching m_cards.
    QList<QPair<SaleDesk::SummaryCard, QLabel *>> m_values;
    // Null unless one of the desk's cards asks for the days.
    BreakingLabel *m_days = nullptr;
    MoneyText::Style m_money;
    // The columns in use now; 0 until the cards are first placed.
    int m_columns = 0;
};

// Runs before the page exists, as its result is what the ListPage base is built from. The lambdas
// therefore keep `self`, the address of a slot that is still null here, and look into it only when
// they are called. `desk` is captured by reference for the details and has to outlive the page.
ListPageSetup setupOf(const SaleDesk &desk, const ScreenContext &context, SalesListPage **self)
{
    ListPageSetup s;
    if (desk.glass)
        s.around = &Glass::onSoftSpots;
    s.screenName = desk.listScreen;
    s.title = desk.listTitle;
    s.icon = desk.listIcon;
    s.business = context.kind;
    s.call.shape = desk.list;
    s.call.input = desk.listInput;
    s.call.answerKey = desk.listKey;
    s.failures = desk.listTexts;
    // A copy, so that clearing the button's text leaves the desk's own setup as it was.
    PeriodFilterSetup period = desk.period;
    period.apply.clear(); // a chip loads at once
    s.period = period;
    const QString totalKey = desk.totalKey;
    const bool edits = desk.update.has_value();
    s.columns = {{.key = "customer_name", .title = "Customer", .text = customerOf, .width = -1, .onCard = ListColumn::OnCard::Title},
                 {.key = "sale_date", .title = "Date", .text = listSaleDay},
                 {.key = "items", .title = "Items", .text = soldOf},
                 {.key = "payment_method", .title = "Payment",
                  .text = [](const QJsonObject &o) { return SaleBill::paymentLabel(JsonRead::text(o, QStringLiteral("payment_method"))); }},
                 {.key = totalKey, .title = "Total", .text = [totalKey](const QJsonObject &o) { return saleMoney(o.value(totalKey)); },
                  .align = Qt::AlignRight | Qt::AlignVCenter, .onCard = ListColumn::OnCard::Amount},
                 {.key = "actions", .title = "Actions", .onCard = ListColumn::OnCard::None,
                  .buttons = [edits](const QJsonObject &) {
                      QList<ListCards::Button> b{{QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), Tokens::primary}};
                      if (edits)
                          b.append({QStringLiteral("edit"), QStringLiteral("Edit"), MaterialIcon(0xe3c9), Tokens::warning});
                      b.append({QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), Tokens::error});
                      return b;
                  }}};
    // The desk's columns replace the whole set above, including its buttons for viewing, editing
    // and deleting.
    if (desk.columns)
        s.columns = desk.columns();
    s.card = desk.card;
    s.tableFrom = desk.tableFrom;
    s.states.empty = desk.empty;
    s.states.emptyTitle = desk.emptyTitle;
    s.states.emptyTitleInk = desk.emptyTitleInk;
    s.states.emptyHint = desk.emptyHint;
    s.states.emptyHints = desk.emptyHints;
    s.states.emptyIcon = desk.emptyIcon;
    s.listName = QStringLiteral("salesList");
    s.pageScrollsBelow = desk.pageScrollsBelow;
    s.periodLoadsInPlace = desk.periodInPlace;
    s.failedLoadKeepsRows = desk.failedLoadKeepsRows;
    s.failedLoadKeepsFilter = desk.failedLoadKeepsFilter;
    s.failedLoadOnlySaid = desk.failedLoadOnlySaid;

    ListPageSetup::Removal removal;
    removal.words = desk.removeWords;
    removal.shape = desk.remove;
    removal.input = desk.removeInput;
    removal.failures = desk.removeTexts;
    removal.afterNote = desk.removeAfterNote;
    removal.notFoundIsGone = desk.removeNotFoundIsGone;
    // Refuses a sale without an id, and a sale whose download, share or delete is still running.
    // While an edit is being saved no sale can be deleted, whichever one is being edited.
    removal.allows = [self](const QJsonObject &sale) {
        return !SaleDesks::idOf(sale).isEmpty() && *self && !(*self)->isSaving() && (*self)->runningFor(sale).isEmpty();
    };
    s.removal = removal;

    if (desk.cards) {
        // The sales' own cards at every width, each with its buttons; details
        // only where a card has a View.
        s.cardView = [words = *desk.cards](ListModel *) -> QListView * { return new SaleCardList(words); };
        s.tableFrom = -1;
        // Cards without a "view" part end the setup here, without details or onAction. Their
        // buttons are not affected: the constructor connects them through partActivated.
        if (!desk.cards->parts().contains(QStringLiteral("view")))
            return s;
    }
    s.details = ListDetailsSetup{QStringLiteral("Sale Details"), QStringLiteral("saleDetails"),
                                 [&desk](const QJsonObject &sale) { return SalesListPage::detailsOf(desk, sale); }};
    if (desk.itemsSold)
        s.details->extend = [self](Popup *popup, const QJsonObject &sale) {
            if (*self)
                (*self)->addItemsSold(popup, sale);
        };
    s.details->actions.append({QStringLiteral("Bill"), QStringLiteral("openBill"), [self](const QJsonObject &sale) {
                                   if (*self)
                                       (*self)->openBill(sale);
                               }});
    if (edits)
        s.details->actions.append({QStringLiteral("Edit"), QStringLiteral("editSale"), [self](const QJsonObject &sale) {
                                       if (*self)
                                           (*self)->openEdit(sale);
                                   }});
    // Called after the actions are appended, so the desk can change the Bill and Edit buttons as
    // well as the rest.
    if (desk.detailsLook)
        desk.detailsLook(*s.details);
    // Handles the column buttons by their keys. "delete" is left out because the removal set up
    // above is what describes it. The cast holds because this setup is only given to a
    // SalesListPage.
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &sale) {
        auto *list = static_cast<SalesListPage *>(page);
        if (key == QLatin1String("view"))
            list->openDetails(sale);
        else if (key == QLatin1String("edit"))
            list->openEdit(sale);
    };
    return s;
}

} // namespace

// Static and given the desk, so that the setup's lambda can call it without a page. A desk with
// its own detailRows replaces every row below.
QList<QPair<QString, QString>> SalesListPage::detailsOf(const SaleDesk &desk, const QJsonObject &sale)
{
    if (desk.detailRows)
        return desk.detailRows(sale);
    const SaleBill stored = storedBill(sale);
    const SaleTotals::Totals t = stored.totals();
    // A tax stored as an amount has no percent to show, so its label is plain "Tax"; otherwise the
    // percent stands in the label.
    const QString taxLabel = stored.taxPaise ? QStringLiteral("Tax")
                                             : QStringLiteral("Tax (%1%)").arg(SaleTotals::percentText(stored.taxHundredths));
    QList<QPair<QString, QString>> rows{
        {QStringLiteral("Bill No"), SaleBill::fromSale(sale).invoiceNumber()},
        {QStringLiteral("Date"), listSaleDay(sale)},
        {QStringLiteral("Customer"), customerOf(sale)},
        {QStringLiteral("Phone"), JsonRead::text(sale, QStringLiteral("customer_phone"))},
    };
    if (desk.emailField)
        rows.append({QStringLiteral("Email"), JsonRead::text(sale, QStringLiteral("customer_email"))});
    // Subtotal, discount and tax come from the totals worked out over the stored subtotal, but the
    // grand total is the stored one, read from the desk's key and not added up again.
    rows += {{QStringLiteral("Payment"), SaleBill::paymentLabel(JsonRead::text(sale, QStringLiteral("payment_method")))},
             {QStringLiteral("Subtotal"), MoneyText::listed(t.subtotal)},
             {QStringLiteral("Discount"), MoneyText::listed(t.discount)},
             {taxLabel, MoneyText::listed(t.tax)},
             {QStringLiteral("Grand Total"), saleMoney(sale.value(desk.totalKey))}};
    const QString notes = JsonRead::text(sale, QStringLiteral("notes"));
    if (!notes.isEmpty())
        rows.append({QStringLiteral("Notes"), notes});
    return rows;
}

// Makes the empty slot first and hands it to the other constructor, since the base needs lambdas
// that refer to the page before there is a page to refer to.
SalesListPage::SalesListPage(const SaleDesk &desk, const ScreenContext &context, QWidget *parent)
    : SalesListPage(desk, context, std::make_shared<SalesListPage *>(nullptr), parent)
{
}

// The slot is filled as soon as the base is built, and m_self keeps it alive with the page. The
// widgets are added after that in an order that matters: the skeleton looks for the cards, filter
// and heading already in the column, and some signals rely on the order in which they are
// connected.
SalesListPage::SalesListPage(const SaleDesk &desk, const ScreenContext &context, std::shared_ptr<SalesListPage *> self, QWidget *parent)
    : ListPage(setupOf(desk, context, self.get()), parent), m_self(self), m_desk(desk)
{
    *self = this;
    frame()->setAccent(desk.accent);
    if (desk.listTitleCentred)
        frame()->header()->setTitleCentred();
    if (QPushButton *apply = periodFilter() ? periodFilter()->rangeApply() : nullptr; apply && desk.rangeApplyLook.ink.isValid()) {
        apply->setProperty("kind", QVariant());
        SaleLooks::style(apply, desk.rangeApplyLook, {}, true);
    }
    // The filter holds other push buttons too, such as its Apply button, so the chips are picked
    // out by the prefix of their object names.
    if (PeriodFilter *filter = periodFilter(); filter && desk.periodChipInk.isValid())
        for (QPushButton *chip : filter->findChildren<QPushButton *>())
            if (chip->objectName().startsWith(filter->setup().presetNamePrefix))
                SaleLooks::stylePeriodChip(chip, desk.periodChipInk);
    // Until the first answer comes, the cards show 0, because they are filled from an empty
    // object.
    if (!desk.summaryCards.isEmpty()) {
        auto *cards = new SummaryGrid(desk);
        cards->show(QJsonObject());
        m_cards = cards;
        if (desk.summaryFirst && periodFilter())
            column()->insertWidget(column()->indexOf(periodFilter()), cards);
        else
            addAboveList(cards);
    }
    if (!desk.listHeading.isEmpty()) {
        // Over the sales, only while there are any: the empty view stands alone.
        auto *heading = new QLabel(desk.listHeading);
        heading->setObjectName(QStringLiteral("salesHeading"));
        Theme::setText(heading, Tokens::Type::title, desk.summaryInk.isValid() ? desk.summaryInk : Tokens::textStrong);
        heading->hide();
        addAboveList(heading);
        m_heading = heading;
        // Connected before the handlers that end the skeleton, so on a first load this still sees
        // the skeleton and hides the heading. showSkeleton(false) then makes the same test again
        // and shows it if there are sales.
        const auto follow = [this, heading] { heading->setVisible(!showsSkeleton() && model()->rowCount() > 0 && states()->showsContent()); };
        connect(this, &ListPage::loaded, heading, follow);
        connect(this, &ListPage::loadFailed, heading, follow);
        connect(this, &ListPage::deleted, heading, follow);
    }
    if (desk.pageSkeleton) {
        m_skeleton = SaleRecordsSkeleton::make();
        // The skeleton goes in front of the topmost widget it stands in for: with the filter at 1,
        // the cards at 2 and the states at 3 it is inserted at 1. A widget that is not in this
        // column has index -1 and is passed over.
        int first = column()->indexOf(states());
        for (QWidget *w : {m_cards, static_cast<QWidget *>(periodFilter()), static_cast<QWidget *>(m_heading)})
            if (const int at = w ? column()->indexOf(w) : -1; at >= 0)
                first = qMin(first, at);
        // At the top of the page, the room under it left empty.
        column()->insertWidget(first, m_skeleton, 1, Qt::AlignTop);
        showSkeleton(true);
        // Ended by the answer, whichever way it went; a failed delete ends it at once.
        connect(this, &ListPage::removing, this, [this](const QJsonObject &, bool running) {
            // A delete that worked sets m_reloadAfterDelete through `deleted`, so the end of the
            // removal leaves the skeleton up until the reload answers. This needs `deleted` to
            // arrive before `removing` with false; the other way round the skeleton would vanish
            // and the old rows show for a moment.
            if (running)
                showSkeleton(true);
            else if (!m_reloadAfterDelete)
                showSkeleton(false);
        });
        // Connected ahead of the handler that starts the reload, so the flag is set before any
        // answer to that reload can clear it.
        connect(this, &ListPage::deleted, this, [this] { m_reloadAfterDelete = true; });
    }
    // A load that does not reset the list leaves the figures and the skeleton untouched.
    connect(this, &ListPage::loaded, this, [this](bool reset) {
        if (reset) {
            showSummary(false);
            showSkeleton(false);
        }
    });
    // The figures stay with the sales they came with, and go with them.
    connect(this, &ListPage::loadFailed, this, [this](bool kept) {
        // When the old rows were kept, the figures are read again from the answer still held; when
        // they were dropped, the cards show dashes.
        showSummary(!kept);
        showSkeleton(false);
    });
    connect(this, &ListPage::deleted, this, [this](const QJsonObject &) { reloadInPlace(); });
    if (!desk.refreshTip.isEmpty()) {
        m_refresh = new QToolButton;
        m_refresh->setObjectName(QStringLiteral("refreshSales"));
        m_refresh->setAutoRaise(true);
        m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 24)); // refresh
        m_refresh->setIconSize({24, 24}); // the style's own is half that
        m_refresh->setToolTip(desk.refreshTip);
        m_refresh->setCursor(Qt::PointingHandCursor);
        frame()->header()->addTrailing(m_refresh);
        addLoadBusy(m_refresh);
        connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    }
    if (desk.cards) {
        // The setup's cardView made this list, so the cast finds it, and the code below uses it
        // without a check. The card asks runningFor() what is under way for its sale, so m_running
        // stays the one place where that is stored.
        m_saleCards = qobject_cast<SaleCardList *>(view()->cards());
        m_saleCards->cards()->setRunning([this](const QJsonObject &sale) { return runningFor(sale); });
        if (desk.cards->layout == SaleCardWords::Layout::Panels) {
            // Cards of their shape, pulsing, while the period loads.
            view()->setPlaceholder(new SalePanelsPlaceholder(*desk.cards));
        } else {
            // A centred ring while the period loads.
            auto *waiting = new QWidget;
            waiting->setObjectName(QStringLiteral("salesLoading"));
            auto *centre = new QVBoxLayout(waiting);
            centre->addStretch(1);
            centre->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
            centre->addStretch(1);
            view()->setPlaceholder(waiting);
        }
        // The order of the tests matters: "view" opens the details inside the card only where the
        // desk wants that, and "edit" on a card whose form is open closes it again.
        connect(m_saleCards, &SaleCardList::partActivated, this, [this](const QString &part, const QJsonObject &sale) {
            if (part == QLatin1String("delete"))
                confirmDelete(sale);
            else if (part == QLatin1String("download"))
                downloadSale(sale);
            else if (part == QLatin1String("share"))
                shareSale(sale);
            else if (part == QLatin1String("view") && m_desk.cards->detailsInCard)
                toggleDetails(sale);
            else if (part == QLatin1String("view"))
                openDetails(sale);
            else if (part == QLatin1String("edit") && editOpen(sale))
                closeEdit(sale);
            else if (part == QLatin1String("edit"))
                openEdit(sale);
        });
        if (desk.cards->detailsInCard) {
            SaleCardDelegate::Details details;
            details.open = [this](const QJsonObject &sale) { return detailsOpen(sale); };
            details.items = [this](const QJsonObject &sale) -> std::optional<QList<QStringList>> {
                // The sale's own lines come first, then those fetched into m_items. No value means
                // that nothing has come for this sale yet, while an empty list means that an
                // answer came without items; the two must stay apart.
                QJsonArray items = sale.value(QStringLiteral("items")).toArray();
                const QString id = SaleDesks::idOf(sale);
                if (items.isEmpty() && !m_items.contains(id))
                    return std::nullopt;
                if (items.isEmpty())
                    items = m_items.value(id);
                // Two decimals, ungrouped, 0 for a price that is not there.
                const auto money = [](const QJsonValue &v) { return MoneyText::format(MoneyText::paiseOr0(v), MoneyText::plain()); };
                QList<QStringList> rows;
                for (const QJsonValue &v : items) {
                    const QJsonObject o = v.toObject();
                    // A sale's own lines name the product `name`; asked for, `product_name`.
                    QString product = JsonRead::text(o, QStringLiteral("product_name"));
                    if (product.isEmpty())
                        product = JsonRead::text(o, QStringLiteral("name"));
                    rows.append({product, JsonRead::text(o, QStringLiteral("quantity")),
                                 money(o.value(QStringLiteral("unit_price"))), money(o.value(QStringLiteral("total"))),
                                 JsonRead::text(o, QStringLiteral("notes"))});
                }
                return rows;
            };
            details.totals = &SalesListPage::cardTotalsOf;
            // A height of 0 says that no form is open in the card. The height itself is measured
            // in editFormOf() when a form is built.
            details.editHeight = [this](const QJsonObject &sale) {
                return m_openEdits.contains(SaleDesks::idOf(sale)) ? m_editHeight : 0;
            };
            details.editForm = [this](QWidget *parent, const QJsonObject &sale) { return editFormOf(parent, sale); };
            m_saleCards->cards()->setDetails(details);
            // Every load closes them (the forms go with the rows they stood in).
            connect(model(), &QAbstractItemModel::modelReset, this, [this] {
                // Only the open state belongs to the rows being replaced. The items in m_items are
                // kept, so opening the same sale again after a reload does not ask for them twice.
                m_openDetails.clear();
                m_openEdits.clear();
            });
        }
        // Entering the delete in m_running makes downloadSale() and shareSale() refuse the same
        // sale until the delete has ended.
        connect(this, &ListPage::removing, this, [this](const QJsonObject &sale, bool running) {
            setRunning(sale, running ? QStringLiteral("delete") : QString());
        });
    }
    if (desk.glass) {
        Glass::frostSectionCards(this);
        if (m_saleCards) {
            // The sales' cards frosted as the others: white from 80 % to 45 %, a white rim.
            CardDelegate::Look look = m_saleCards->cards()->look();
            // The alpha values are out of 255: 204 is 80 %, 115 about 45 % and 230 about 90 %.
            look.fill = Tokens::alpha(Qt::white, 204);
            look.fillEnd = Tokens::alpha(Qt::white, 115);
            look.border = Tokens::alpha(Qt::white, 230);
            m_saleCards->cards()->setLook(look);
        }
    }
}

SalesListPage::~SalesListPage()
{
    *m_self = nullptr;
}

bool SalesListPage::detailsOpen(const QJsonObject &sale) const
{
    return m_openDetails.contains(SaleDesks::idOf(sale));
}

void SalesListPage::toggleDetails(const QJsonObject &sale)
{
    // Sales without an id would all share one empty entry in the set and open together, so they
    // are left closed.
    const QString id = SaleDesks::idOf(sale);
    if (id.isEmpty())
        return;
    // remove() is true only if the details were open, so the same call tests and closes.
    if (m_openDetails.remove(id)) {
        relayoutCards();
        return;
    }
    // Details and edit form are kept from being open together; openEdit() does the same from its
    // side. If no form is open this does nothing.
    closeEdit(sale);
    m_openDetails.insert(id);
    relayoutCards();
    // Asked once they came; one that failed is asked again on the next opening.
    if (sale.value(QStringLiteral("items")).toArray().isEmpty() && !m_items.contains(id))
        askItems(sale);
}

QCoro::Task<> SalesListPage::askItems(QJsonObject sale)
{
    QPointer<SalesListPage> self(this);
    // Counts the requests under way, as the details of several sales can be opened before the
    // first answer. With two asked, the first answer brings the count to 1 and leaves the cards
    // turning; the second brings it to 0 and stops them.
    ++m_itemsAsked;
    m_saleCards->setTurning(true);
    // The result is not needed here: itemsOf() stores it in m_items, where the card's `items`
    // callback finds it at the next layout.
    co_await itemsOf(sale);
    // The page can be closed while the items are awaited, and then no member may be touched.
    if (!self)
        co_return;
    if (--m_itemsAsked == 0)
        m_saleCards->setTurning(false);
    relayoutCards();
}

void SalesListPage::relayoutCards()
{
    if (!m_saleCards)
        return;
    // Opening details or a form changes a card's height, so the rows have to be laid out again and
    // not just repainted.
    m_saleCards->doItemsLayout();
    m_saleCards->viewport()->update();
}

QStringList SalesListPage::cardTotalsOf(const QJsonObject &sale)
{
    // The totals by the rule the sale was made with, so that they add up to
    // the grand total kept; the percent as the answer gives it.
    const SaleBill stored = storedBill(sale);
    // Only the first three figures come from `t`; the grand total is read from the sale.
    const SaleTotals::Totals t = stored.totals();
    const auto money = [](qint64 paise) { return MoneyText::format(paise, MoneyText::plain()); };
    return {QStringLiteral("Subtotal: ") + money(t.subtotal), QStringLiteral("Discount: ") + money(t.discount),
            QStringLiteral("Tax (%1%): %2").arg(JsonRead::text(sale, QStringLiteral("tax_percentage")), money(t.tax)),
            QStringLiteral("Grand Total: ") + money(MoneyText::paiseOr0(sale.value(QStringLiteral("grand_total"))))};
}

bool SalesListPage::showsSkeleton() const { return m_skeleton && m_skeletonShown; }

void SalesListPage::showSkeleton(bool on)
{
    if (!m_skeleton)
        return;
    // Whichever way the skeleton ends, the flag is cleared, so that a later failed delete is not
    // mistaken for one still waiting for its reload.
    if (!on)
        m_reloadAfterDelete = false;
    // Kept as a flag of its own because isVisible() is also false while the page itself is not on
    // screen, for instance during the constructor.
    m_skeletonShown = on;
    m_skeleton->setVisible(on);
    for (QWidget *w : {m_cards, static_cast<QWidget *>(periodFilter()), static_cast<QWidget *>(states())})
        if (w)
            w->setVisible(!on);
    // The heading cannot simply come back with the others: it returns only if there are sales to
    // stand over.
    if (m_heading)
        m_heading->setVisible(!on && model()->rowCount() > 0 && states()->showsContent());
}

void SalesListPage::showSummary(bool failed)
{
    if (!m_cards)
        return;
    // m_cards is stored as a plain widget, but the constructor puts nothing other than a
    // SummaryGrid in it.
    auto *cards = static_cast<SummaryGrid *>(m_cards);
    if (failed) {
        cards->showNone();
        return;
    }
    // The back end's figures only: the sales shown are not summed; and the
    // days it used, where it says them.
    const QJsonObject a = answer();
    // From the 1st to the 31st the text reads "01 Mar 2024 - 31 Mar 2024"; equal days give one
    // date. If either day is missing or unreadable the text stays empty, and show() then hides the
    // label.
    const QJsonObject range = a.value(QStringLiteral("range")).toObject();
    const QDate start = QDate::fromString(JsonRead::text(range, QStringLiteral("start")).left(10), Qt::ISODate);
    const QDate end = QDate::fromString(JsonRead::text(range, QStringLiteral("end")).left(10), Qt::ISODate);
    QString days;
    if (start.isValid() && end.isValid()) {
        const QLocale english(QLocale::English);
        days = english.toString(start, QStringLiteral("dd MMM yyyy"));
        if (end != start)
            days += QStringLiteral(" - ") + english.toString(end, QStringLiteral("dd MMM yyyy"));
    }
    const QJsonObject figures = a.value(m_desk.summaryKey).toObject();
    cards->show(figures, days);
}

// Looks in the sale, then in m_items, and only then asks the back end. No value means the request
// failed or was dropped; an empty array means there are no items, or that the desk has no call to
// ask for them. Callers must tell the two apart.
QCoro::Task<std::optional<QJsonArray>> SalesListPage::itemsOf(QJsonObject sale)
{
    const QJsonArray own = sale.value(QStringLiteral("items")).toArray();
    const QString id = SaleDesks::idOf(sale);
    if (!own.isEmpty() || m_desk.items.path.isEmpty())
        co_return own;
    if (m_items.contains(id))
        co_return m_items.value(id);
    CallOptions options;
    // The slot carries the sale's id, so the requests for two sales do not share one.
    options.slot = QStringLiteral("items") + id;
    options.showErrors = false; // a sale's items fail quietly: the details say none came
    CallInput input = m_desk.itemsInput(query(), id);
    const auto outcome = co_await calls().run(m_desk.items, std::move(input), options);
    // A failure is not stored, so the next opening or Retry asks again.
    if (outcome.dropped || !outcome.value)
        co_return std::nullopt;
    const QJsonArray items = outcome.value->value(QStringLiteral("items")).toArray();
    // An empty answer is stored too; from then on the sale counts as asked and its items as come.
    m_items.insert(id, items);
    co_return items;
}

QCoro::Task<> SalesListPage::openBill(QJsonObject sale)
{
    QPointer<SalesListPage> self(this);
    const std::optional<QJsonArray> items = co_await itemsOf(sale);
    // If the user has moved on while the items loaded, the bill must not open over another page.
    if (!self || !Navigator::isShown(this))
        co_return;
    // Only a failed load stops the bill; an empty list of items still makes one.
    if (!items) {
        say(true, QStringLiteral("The bill could not be made: the sale's items did not load"));
        co_return;
    }
    // The lines are put into a copy of the sale, because SaleBill::fromSale() is given nothing but
    // the sale.
    QJsonObject withItems = sale;
    withItems.insert(QStringLiteral("items"), *items);
    const std::optional<RecordSession::Identity> who = RecordSession::current();
    if (Navigator *nav = Navigator::of(this))
        nav->push(new SaleBillPage(m_desk, SaleBill::fromSale(withItems), who ? who->email : QString()));
}

// Looks the row up by id each time, since a reload can move or drop a sale between two uses. The
// row number in the records is used as the row in the card list, so the two must keep the same
// order. The index is invalid on a desk without sale cards, for a sale without an id and for one
// no longer listed.
QModelIndex SalesListPage::cardIndexOf(const QJsonObject &sale) const
{
    const QString id = SaleDesks::idOf(sale);
    if (!m_saleCards || id.isEmpty())
        return {};
    const RecordList &rows = model()->records();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (SaleDesks::idOf(rows.at(i)) == id)
            return m_saleCards->model()->index(int(i), 0);
    return {};
}

bool SalesListPage::editOpen(const QJsonObject &sale) const
{
    return m_openEdits.contains(SaleDesks::idOf(sale));
}

QWidget *SalesListPage::openEdit(const QJsonObject &sale)
{
    // The form lives inside a card, so without a valid card index, or an update call to save with,
    // nothing opens and null is returned.
    const QModelIndex index = cardIndexOf(sale);
    if (!m_desk.update || !index.isValid())
        return nullptr;
    // A sale's details and its edit are never open together.
    const QString id = SaleDesks::idOf(sale);
    m_openDetails.remove(id);
    if (!m_openEdits.contains(id)) {
        // The id is entered before the layout is redone, because editHeight gives room only to
        // sales in this set. Building the editor measures the form, and relayoutCards() then uses
        // that height.
        m_openEdits.insert(id);
        m_saleCards->openPersistentEditor(index);
    }
    relayoutCards();
    return m_saleCards->indexWidget(index);
}

void SalesListPage::closeEdit(const QJsonObject &sale)
{
    // Does nothing for a sale whose form is not open, so callers need not check first.
    if (!m_openEdits.remove(SaleDesks::idOf(sale)))
        return;
    const QModelIndex index = cardIndexOf(sale);
    // The sale may have left the list; then only its entry in the set had to go.
    if (index.isValid())
        m_saleCards->closePersistentEditor(index); // what was typed goes with it
    relayoutCards();
}

QWidget *SalesListPage::editFormOf(QWidget *parent, const QJsonObject &sale)
{
    auto *form = new QFrame(parent);
    form->setObjectName(QStringLiteral("editSale"));
    // The form lies over a painted card, so it fills its own background.
    form->setAutoFillBackground(true);
    // The selector names this one frame. A bare QFrame rule would also put a border round the
    // heading, as QLabel is a QFrame.
    form->setStyleSheet(QStringLiteral("QFrame#editSale { background: white; border: 1px solid %1; border-radius: 8px; }")
                            .arg(QColor(0xE0, 0xE0, 0xE0).name()));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *heading = new QLabel(QStringLiteral("Edit Sale"));
    Theme::setText(heading, Tokens::Type::titleSmall, Tokens::text);
    column->addWidget(heading);
    // The form kit's fields, as the sale form has them.
    auto field = [column, &sale](const QString &name, RecordFieldKind kind, const QString &label, const QString &key, int atMost) {
        RecordField def;
        def.key = name;
        def.kind = kind;
        def.as(label, 99);
        def.atMost(atMost);
        FormField *f = FormFields::make(def);
        f->setValue(JsonRead::text(sale, key));
        // The object name is given to the editor inside the field, a line edit or a plain text
        // edit depending on the kind.
        if (auto *line = f->findChild<QLineEdit *>())
            line->setObjectName(name);
        if (auto *text = f->findChild<QPlainTextEdit *>())
            text->setObjectName(name);
        column->addWidget(f);
        return f;
    };
    FormField *name = field(QStringLiteral("editName"), RecordFieldKind::Text, QStringLiteral("Customer Name"), QStringLiteral("customer_name"), 200);
    // The limit of 15 is the one saveEdit() checks again before sending.
    FormField *phone = field(QStringLiteral("editPhone"), RecordFieldKind::Phone, QStringLiteral("Customer Phone"), QStringLiteral("customer_phone"), 15);
    FormField *notes = field(QStringLiteral("editNotes"), RecordFieldKind::MultiLine, QStringLiteral("Notes"), QStringLiteral("notes"), 1000);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto *save = new QPushButton(QStringLiteral("Save Changes"));
    save->setObjectName(QStringLiteral("saveSale"));
    SaleLooks::style(save, {Tokens::success}, MaterialIcon(0xe161) /* save */, true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelEdit"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setIcon(Icons::icon(MaterialIcon(0xe5c9) /* cancel */, Tokens::mutedText, 18));
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; }").arg(Tokens::mutedText.name()));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The sale is captured by value, as the reference is gone by the time of a click. The fields
    // are children of the same form as the button, so they exist as long as it can be clicked.
    connect(save, &QPushButton::clicked, this, [this, sale, name, phone, notes, save] {
        saveFrom(save, sale, name->value(), phone->value(), notes->value());
    });
    connect(cancel, &QPushButton::clicked, this, [this, sale] { closeEdit(sale); });
    // Polishing applies the style sheet first, so that its border counts in the measured height.
    // The one m_editHeight serves every open form, which works because the forms have the same
    // fields.
    form->ensurePolished();
    m_editHeight = form->sizeHint().height();
    return form;
}

// The button is held by a QPointer because a reload during the save can remove the form it stands
// in. It is disabled meanwhile, so a second click cannot send the edit twice.
QCoro::Task<> SalesListPage::saveFrom(QPointer<QPushButton> button, QJsonObject sale, QString name, QString phone, QString notes)
{
    QPointer<SalesListPage> self(this);
    if (button)
        button->setEnabled(false);
    const bool saved = co_await saveEdit(sale, name, phone, notes);
    if (!self)
        co_return;
    if (button)
        button->setEnabled(true);
    // A refused or failed save leaves the form open with what was typed. After a good one the
    // reload may already have cleared the open forms, and closeEdit() then finds nothing to do.
    if (saved)
        closeEdit(sale);
}

QCoro::Task<bool> SalesListPage::saveEdit(QJsonObject sale, QString name, QString phone, QString notes)
{
    // Checked as a new sale is.
    name = name.trimmed();
    phone = phone.trimmed();
    notes = notes.trimmed();
    // An empty number matches, so the phone may be left out. Spaces and the plus sign count
    // towards the length: "+91 12345 67890" has exactly 15 characters and passes.
    static const QRegularExpression phoneChars(QStringLiteral("^[0-9+ ]*$"));
    if (name.isEmpty()) {
        say(true, QStringLiteral("Customer name is required"));
        co_return false;
    }
    if (!phoneChars.match(phone).hasMatch() || phone.size() > 15) {
        say(true, QStringLiteral("Enter a valid phone number"));
        co_return false;
    }
    // One save at a time for the whole page, whichever sale it is for. The flag is set after the
    // checks above, so an early return cannot leave it set.
    if (m_saving || !m_desk.update)
        co_return false;
    m_saving = true;
    QPointer<SalesListPage> self(this);
    CallOptions options;
    options.slot = QStringLiteral("update");
    options.texts = m_desk.updateTexts;
    CallInput input = m_desk.updateInput(query(), sale, name, phone, notes);
    const auto outcome = co_await calls().run(*m_desk.update, std::move(input), options);
    if (!self)
        co_return false;
    // Cleared before the outcome is looked at, so that a failed save does not block the next one
    // or the deletes.
    m_saving = false;
    // Nothing is said here about a failure: the texts for it went with the call in options.texts.
    if (outcome.dropped || !outcome.value)
        co_return false;
    say(false, QStringLiteral("Sale updated successfully!"));
    // The list is loaded again so that the card shows what the back end stored.
    reloadInPlace();
    co_return true;
}

// ---- what a sale's card does ----

namespace {

// Sales without an id share the key "0", so while something runs for one of them the others count
// as busy too.
QString runKeyOf(const QJsonObject &sale)
{
    const QString id = SaleDesks::idOf(sale);
    return id.isEmpty() ? QStringLiteral("0") : id;
}

} // namespace

QString SalesListPage::runningFor(const QJsonObject &sale) const
{
    return m_running.value(runKeyOf(sale));
}

void SalesListPage::setRunning(const QJsonObject &sale, const QString &what)
{
    // An empty `what` ends the run and drops the entry, so that an empty m_running means nothing
    // is under way.
    if (what.isEmpty())
        m_running.remove(runKeyOf(sale));
    else
        m_running.insert(runKeyOf(sale), what);
    // The end of one run does not stop the turning while another sale still has an entry.
    if (m_saleCards)
        m_saleCards->setTurning(!m_running.isEmpty());
}

QCoro::Task<> SalesListPage::downloadSale(QJsonObject sale)
{
    // A sale has one action at a time: a download is refused while its share, delete or an earlier
    // download runs. Other sales are not held up.
    if (!runningFor(sale).isEmpty())
        co_return;
    setRunning(sale, QStringLiteral("download"));
    QPointer<SalesListPage> self(this);
    // The bill of the sale as the list gave it, with its own lines.
    co_await SaleBillFiles::download(this, m_desk, SaleBill::fromSale(sale), SaleBillFiles::business());
    // The entry is removed whether or not the download worked, so the card's buttons come back
    // either way.
    if (self)
        self->setRunning(sale, {});
}

QCoro::Task<> SalesListPage::shareSale(QJsonObject sale)
{
    // The same rule as for a download, through the same map, so each of the two also keeps the
    // other out.
    if (!runningFor(sale).isEmpty())
        co_return;
    setRunning(sale, QStringLiteral("share"));
    QPointer<SalesListPage> self(this);
    co_await SaleBillFiles::share(this, m_desk, SaleBill::fromSale(sale), SaleBillFiles::business());
    if (self)
        self->setRunning(sale, {});
}

// ---- the items in the details ----

namespace {

QString itemValue(const QJsonObject &item, const SaleDesk::ItemsSold::Column &column, const MoneyText::Style &money)
{
    // The list's own lines and the items call name their keys apart.
    QJsonValue v = item.value(column.key);
    if (JsonRead::isMissing(v) && column.key == QLatin1String("product_name"))
        v = item.value(QStringLiteral("name"));
    if (JsonRead::isMissing(v) && column.key == QLatin1String("total_price"))
        v = item.value(QStringLiteral("total"));
    // A missing amount is formatted as 0; only the other columns fall back to the desk's `missing`
    // text.
    if (column.money)
        return MoneyText::format(MoneyText::paiseOr0(v), money);
    const QString text = JsonRead::textForm(v).value_or(QString());
    return text.isEmpty() ? column.missing : text;
}

// The items as a table, or narrower than `cardsBelow` as small cards.
class ItemsSoldView : public QStackedWidget
{
public:
    // Builds the table and the cards together from the same values, and resizeEvent() only
    // switches between them, so a change of width never rebuilds anything.
    ItemsSoldView(const SaleDesk::ItemsSold &words, const QJsonArray &items) : m_cardsBelow(words.cardsBelow)
    {
        setObjectName(QStringLiteral("itemsSoldView"));
        m_table = new QTableWidget(int(items.size()), int(words.columns.size()));
        m_table->setObjectName(QStringLiteral("itemsSoldTable"));
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionMode(QAbstractItemView::NoSelection);
        m_table->verticalHeader()->hide();
        m_table->setWordWrap(true);
        QStringList titles;
        for (const SaleDesk::ItemsSold::Column &c : words.columns)
            titles.append(c.title);
        m_table->setHorizontalHeaderLabels(titles);
        auto *cards = new QWidget;
        auto *column = new QVBoxLayout(cards);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        for (int r = 0; r < items.size(); ++r) {
            const QJsonObject item = items[r].toObject();
            QStringList values;
            for (int c = 0; c < words.columns.size(); ++c) {
                values.append(itemValue(item, words.columns[c], words.money));
                auto *cell = new QTableWidgetItem(values.last());
                // Column 1 is set to the right like the amounts, by its position and not by its
                // key.
                if (words.columns[c].money || c == 1)
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(r, c, cell);
            }
            auto *card = new QFrame;
            card->setObjectName(QStringLiteral("itemSoldCard"));
            Theme::setStyleRole(card, QStringLiteral("sectionCard"));
            auto *lines = new QVBoxLayout(card);
            lines->setContentsMargins(12, 8, 12, 8);
            auto *name = new QLabel(values.value(0));
            name->setObjectName(QStringLiteral("itemSoldName"));
            name->setWordWrap(true);
            Theme::setText(name, Tokens::TextStyle{14, QFont::Bold}, Tokens::text);
            auto *figures = new QHBoxLayout;
            // The first value is already the card's name, so figure f takes value f + 1. Past the
            // last column value() gives an empty text rather than failing.
            for (int f = 0; f < words.cardFigures.size(); ++f) {
                if (f > 0)
                    figures->addStretch(1);
                auto *figure = new QLabel(words.cardFigures.at(f).arg(values.value(f + 1)));
                figure->setObjectName(QStringLiteral("itemSoldFigure"));
                Theme::setText(figure, Tokens::Type::caption, Tokens::mutedText);
                figures->addWidget(figure);
            }
            lines->addWidget(name);
            lines->addLayout(figures);
            column->addWidget(card);
        }
        column->addStretch(1);
        m_table->resizeColumnsToContents();
        m_table->horizontalHeader()->setStretchLastSection(true);
        // The cap comes after the columns are fitted, which would undo it, and before the rows
        // are, because wrapped text makes a row taller in a narrower column.
        m_table->setColumnWidth(0, qMin(m_table->columnWidth(0), 220));
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(cards);
        // The order counts: resizeEvent() picks the table as index 0 and the cards as index 1.
        addWidget(m_table);
        addWidget(scroll);
        m_cards = cards;
        // At most 200 high, scrolling inside.
        m_table->resizeRowsToContents();
        // The height at which the table shows whole: its header, both frame edges, 2 to spare, and
        // then the rows. Three rows of 30 under a total of 32 make 122; ten make 332, which is cut
        // to 200.
        m_tableHeight = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth() + 2;
        for (int r = 0; r < m_table->rowCount(); ++r)
            m_tableHeight += m_table->rowHeight(r);
        setFixedHeight(qMin(200, m_tableHeight));
    }
    bool showsTable() const { return currentWidget() == m_table; }
    // Room for the table where the dialog can give it; less turns it to cards.
    QSize sizeHint() const override { return {qMax(m_cardsBelow, 480), height()}; }
    // Far below the preferred width, so that a narrow dialog can press the view under `cardsBelow`
    // and get the cards.
    QSize minimumSizeHint() const override { return {200, height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QStackedWidget::resizeEvent(event);
        const bool table = width() >= m_cardsBelow;
        setCurrentIndex(table ? 0 : 1);
        // As high as what it shows (the cards are taller than the table's rows), at most 200.
        QLayout *cards = m_cards->layout();
        // Names that wrap make the cards' height depend on the width, so it is asked for at the
        // present width where the layout supports that.
        const int wanted = table ? m_tableHeight : cards->hasHeightForWidth() ? cards->heightForWidth(width()) : cards->sizeHint().height();
        // Setting the height causes another resize event; comparing first lets that one end
        // without setting it again.
        if (qMin(200, wanted) != height())
            setFixedHeight(qMin(200, wanted));
    }

private:
    QTableWidget *m_table;
    QWidget *m_cards = nullptr;
    // Measured once in the constructor, as the rows do not change afterwards.
    int m_tableHeight = 0;
    int m_cardsBelow;
};

} // namespace

void SalesListPage::addItemsSold(Popup *popup, const QJsonObject &sale)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("itemsSold"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    // The box is in the popup before its content is loaded: fillItemsSold() puts a spinner in it
    // and returns at its first wait, so the popup need not wait for the items.
    popup->body()->addWidget(box);
    fillItemsSold(box, sale);
}

// Used for the first load and again by Retry. The box is held by a QPointer because the popup can
// be closed during the wait. It needs a desk with itemsSold, which holds because setupOf() hooks
// this in only for such a desk.
QCoro::Task<> SalesListPage::fillItemsSold(QPointer<QWidget> box, QJsonObject sale)
{
    const SaleDesk::ItemsSold &words = *m_desk.itemsSold;
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    // What was there goes later: Retry, among it, is still telling its click.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item but not its widget, so the two are freed separately.
        delete item;
    }
    auto *waiting = new Spinner(24);
    waiting->setObjectName(QStringLiteral("itemsSoldLoading"));
    column->addWidget(waiting, 0, Qt::AlignLeft);
    QPointer<SalesListPage> self(this);
    const std::optional<QJsonArray> items = co_await itemsOf(sale);
    // The spinner is a child of the box, so a live box also means that `waiting` still points to
    // something.
    if (!self || !box)
        co_return;
    delete waiting;
    // Where the heading has a place for it, the number of items is filled in, 0 if they did not
    // load. A heading without "%1" is used as it is, since arg() would have nothing to replace.
    auto *heading = new QLabel(words.heading.contains(QLatin1String("%1")) ? words.heading.arg(items ? items->size() : 0) : words.heading);
    heading->setObjectName(QStringLiteral("itemsSoldHeading"));
    Theme::setText(heading, Tokens::Type::label, Tokens::text);
    column->addWidget(heading);
    if (!items) {
        // Not "none": they did not come, and can be asked again.
        auto *why = new QLabel(words.failed);
        why->setObjectName(QStringLiteral("itemsSoldFailed"));
        Theme::setText(why, Tokens::Type::body, Tokens::error);
        auto *retry = new QPushButton(QStringLiteral("Retry"));
        retry->setObjectName(QStringLiteral("retryItemsSold"));
        // Retry runs this whole method again on the same box. As the failed answer was not stored,
        // itemsOf() really asks again.
        connect(retry, &QPushButton::clicked, this, [this, box, sale] { fillItemsSold(box, sale); });
        column->addWidget(why);
        column->addWidget(retry, 0, Qt::AlignLeft);
        co_return;
    }
    if (items->isEmpty()) {
        auto *none = new QLabel(words.none);
        none->setObjectName(QStringLiteral("itemsSoldNone"));
        Theme::setText(none, Tokens::Type::body, Tokens::mutedText);
        column->addWidget(none);
        co_return;
    }
    column->addWidget(new ItemsSoldView(words, *items));
}

#include "moc_sales_list_page.cpp"

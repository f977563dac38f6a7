#pragma once
#include "ui/forms/start_screen.h"
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "sale_cards.h"
#include "sales_look.h"
#include "ui/connection_watch.h"
#include "net/call.h"
#include "ui/icons.h"
#include "ui/tokens.h"
#include "ui/lists/list_details.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_query.h"
#include "ui/lists/soft_delete.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the counter sale offers: an item of the stock (an inventory item or,
// in the library, a book) with what is left of it.
struct SaleStockEntry
{
    QString source = QStringLiteral("inventory"); // inventory, book, custom (not in stock: no id)
    qint64 id = 0;
    QString name;
    QString subtitle; // category, author, unit
    int stock = 0;
    std::optional<qint64> pricePaise; // the stock's own price, where it has one

    bool isCustom() const { return source == QLatin1String("custom"); }
    // A line holds an item: one of the stock, or a custom one.
    bool isChosen() const { return id > 0 || isCustom(); }
};

// The counter sale as the form holds it.
struct SaleDraft
{
    struct Line
    {
        SaleStockEntry item;
        int quantity = 1;
        qint64 unitPaise = 0;
        QString notes;
    };
    QDate date;
    QString customer, phone, email, method, notes;
    QString discountText = QStringLiteral("0");
    QString taxText = QStringLiteral("0");
    QList<Line> lines;
};

// The rows of a counter sale made one a line: a drop-down of the stock,
// the quantity (never above the stock), the unit price and the line's total.
struct SaleRowWords
{
    QString section = QStringLiteral("Products");
    MaterialIcon icon = MaterialIcon(0xe1db);
    QString rowTitle; // over each row, "%1" its number from 1; empty: none
    QString item = QStringLiteral("Product");
    QString itemHint = QStringLiteral("Select Product");
    // The hint chosen again leaves a row's item as it was (else the row has none).
    bool hintKeepsItem = false;
    // How a stock entry reads in the drop-down.
    std::function<QString(const SaleStockEntry &)> itemText;
    QString quantity = QStringLiteral("Quantity");
    QString price = QStringLiteral("Unit Price");
    QString quantityHint, priceHint; // inside the empty fields
    QString total = QStringLiteral("Total");
    QString notes = QStringLiteral("Notes"); // empty: the lines have no notes
    bool marksQuantityAndPrice = false;      // both labelled as required
    // A row's quantity empty until typed, any text kept as typed (what is no
    // whole number counts as 0); else 1, and 1 again on each choice.
    bool quantityStartsEmpty = false;
    // A row's quantity and price count in its total and the subtotal before
    // its item is chosen (else only a row with an item counts).
    bool countsUnchosen = false;
    QString lastRowKept; // said when the only row would be removed (empty: nothing)
    QString remove = QStringLiteral("Remove Product");
    // Each row a card of its own on the page's grey, a grey rim round it;
    // its remove a red minus beside its title (`remove` its tooltip).
    bool rowCards = false;
    // The row's width from which its fields stand two and three abreast
    // (with row cards, the card's width, its margins included).
    int twoAbreastFrom = 500, threeAbreastFrom = 700;
    QString add = QStringLiteral("Add Another Product");
    bool addInHeading = false; // the add button at the end of the section's heading
    SaleButtonLook addLook;    // no colour: the outlined button
};

// Where a basket's line comes from: a tile, and for a stock source its
// picker's words.
struct SaleSource
{
    QString key; // inventory, book, custom
    QString tile;
    MaterialIcon icon;
    QString pickLabel;   // the selector's label
    QString pickTitle;   // the picker's title
    QString noneInStock; // nothing of the source is loaded
    QString pickFirst;   // "Add" before a pick
    bool costFillsPrice = false; // the stock's price fills an empty price on a pick

    bool isCustom() const { return key == QLatin1String("custom"); }
};

// A counter sale whose lines go into a basket: a source tile, a picked
// entry (or a typed name), its quantity, price and note, "Add to bill";
// the basket's lines with steppers (never above the stock) and a bin.
struct SaleBasketSetup
{
    QList<SaleSource> sources;
    QString addSection = QStringLiteral("Add item");
    QString billSection = QStringLiteral("Bill items (%1)");
    QString noLines = QStringLiteral("No items added yet");
    QString name = QStringLiteral("Item name");
    QString quantity = QStringLiteral("Qty");
    QString price = QStringLiteral("Unit price (₹)");
    QString note = QStringLiteral("Item note (optional)");
    QString add = QStringLiteral("Add to bill");
    QString tapToSelect = QStringLiteral("Tap to select");
    QString stockShown = QStringLiteral("%1  (stock: %2)");
    QString search = QStringLiteral("Search");
    QString noMatch = QStringLiteral("No matching items");
    QString stockLine = QStringLiteral("Stock: %1");
    QString each = QStringLiteral("%1  •  ₹%2 each");
    QString tooFew = QStringLiteral("Quantity must be 1 or more");
    QString badPrice = QStringLiteral("Enter a valid unit price");
    QString noName = QStringLiteral("Enter the item name");
    QString onlyInStock = QStringLiteral("Only %1 in stock");
    QColor accent{0x02, 0x2F, 0x40};
};

// The counter sale's page: its cards of fields (the form kit's fields, under
// the keys the page reads), how its lines are made, its totals and buttons.
struct SaleFormSetup
{
    struct Section
    {
        QString title;
        MaterialIcon icon;
        // Keys the page reads: sale_date, customer_name, customer_phone,
        // customer_email; discount, tax, payment_method, notes; subtotal and
        // grand_total are shown, the page working them out.
        QList<RecordField> fields;
        // The widths (of the card's own room) from which its fields stand two
        // and three abreast; below, one under another.
        int twoFrom = 600, threeFrom = 1000;
        QColor ground; // the card's fill (invalid: white)
    };
    Section customer, payment;
    std::optional<Section> notes; // the notes in a card of their own

    enum class Lines { Rows, Basket };
    Lines lines = Lines::Rows;
    SaleRowWords rows;
    SaleBasketSetup basket;

    // The tax typed in rupees (else a percent of the subtotal).
    bool taxAmount = false;
    // A discount beyond the subtotal taken as the subtotal and a percent
    // above 100 as 100 (so shown and sent), in place of refusing them.
    bool holdsDiscountAndTax = false;
    // A row of the product's logo and name in the accent over the form.
    bool productHeader = false;
    // The top bar one colour (unset: the accent's band), its title centred without an icon.
    QColor barColour;
    // The form's column: at most this wide, centred (0: the window's whole
    // width), its margins and the gap between its cards.
    int columnCap = 900;
    QMargins columnMargins{16, 16, 16, 24};
    int sectionGap = 16;
    // Each card headed by its title alone (`plainHeadTitle`, the accent's
    // strong ink), rounded by `plainHeadCorners`; else an icon tile before it
    // and a rule under it.
    bool plainHeads = false;
    Tokens::TextStyle plainHeadTitle{18, QFont::Bold};
    int plainHeadCorners = 12;
    // Until the first stock load has ended, the whole page is this screen.
    std::optional<PageStartScreen::Look> startScreen;
    // When the subtotal and total fields stand empty on a fresh or reset form.
    enum class BlankTotals {
        Never,
        // While no row has an item or a price and no tax or discount is typed.
        UntilTyped,
        // The subtotal until an item is chosen; the total until then, or
        // until the discount or the tax is edited.
        UntilChosen,
    };
    BlankTotals blankTotals = BlankTotals::Never;
    QString dateShown; // how the sale's day reads (empty: yyyy-MM-dd)
    // The totals as rows under the payment's fields (else the fields
    // subtotal and grand_total show them).
    bool totalsRows = false;
    QString subtotalRow = QStringLiteral("Subtotal");
    QString discountRow = QStringLiteral("Discount");
    QString taxRow = QStringLiteral("Tax (%1%)");
    QString grandTotalRow = QStringLiteral("Grand total");

    QString complete = QStringLiteral("Complete Sale");
    QString completing; // while it runs, a turning ring for its icon (empty: the same words and icon)
    QString reset;      // a button that empties the form (empty: none)
    SaleButtonLook completeLook, resetLook; // no colour: the program's own
    // The buttons one under another (12 apart) while their row is at most
    // this wide, else abreast (16 apart); 0: abreast wherever they fit.
    int buttonsStackUpTo = 0;
    // This far below the last card, more than the cards' own gap (0: that gap).
    int buttonsGap = 0;
    // While the sale is sent a ring on the darkened page covers it all and
    // takes every click and key, the buttons left as they are (else they are
    // off meanwhile).
    bool sendingCover = false;
    QColor sendingRing; // the cover's ring (invalid: the program's own)
    // The page follows the connection: its box over the form and its mark
    // in the bar while offline, "Complete" off meanwhile; offline, neither
    // the refresh nor a sale is sent (none: sent whatever the connection).
    std::optional<ConnectionWatchSetup> connection;
    // Room kept at the page's foot for its message bars, so that none lies
    // over the form's last rows or its button (else they float over the form).
    bool messageRoom = false;
    // Said in a box over the form while the stock loads (empty: nothing).
    QString loadingBanner;
    // The stock asked again from a button in the bar (empty: no button).
    QString refreshTip = QStringLiteral("Refresh Products");
    // That button empties the list first: a load that fails, or is not sent
    // while offline, leaves none (the rows keep their items).
    bool refreshEmpties = false;
    QString customerMissing = QStringLiteral("Customer name is required");
    QString noLines = QStringLiteral("Add at least one item to the sale");
    // A row without an item, and one with a price of 0 or less ("%1": its number).
    QString rowUnchosen = QStringLiteral("Please select products for the sale");
    QString rowBadPrice = QStringLiteral("Enter a valid unit price");
    QString rowBadQuantity = QStringLiteral("Quantity must be 1 or more");
    bool zeroPriceRefused = false;
    QString methodMissing = QStringLiteral("Payment Method is required");
};

// Who is selling.
struct SaleSeller
{
    QString userId;
    QString email;
};

// Everything a business kind's sales differ in: its screens' names and
// words, its calls and how they carry a sale, its list's periods and keys.
struct SaleDesk
{
    BusinessKind kind = BusinessKind::Gym;
    QString saleScreen;  // the counter sale
    QString listScreen;  // the sales of a period
    QString hubScreen;   // where the counter sale's back arrow goes; empty: back
    QString saleTitle;
    QString listTitle;
    bool listTitleCentred = false;
    // A heading over the sales while there are any ("" for none).
    QString listHeading;
    QString billPrefix; // of the bill's file name ("Bill_")
    Tokens::Accent accent = Tokens::Records::blue; // the pages' band and the kits' parts in them
    // How the form's lines and totals and the list's figures write an amount.
    MoneyText::Style money = MoneyText::threes();

    // A sale recorded opens its bill page over the emptied form (false: the
    // form alone stays, its message saying the sale's number).
    bool billAfterSale = true;
    // A sale refused with one of these statuses asks for the stock again.
    QList<int> stockAgainOn;
    // The bill page: its title, the line over a bill just recorded, and a
    // button back to an emptied form (empty: none).
    QString billTitle = QStringLiteral("Sale Bill");
    QString billRecorded = QStringLiteral("Sale recorded successfully");
    QString newSale;
    SaleButtonLook downloadLook, shareLook, newSaleLook; // no colour: the program's own
    SaleBill::Look billLook; // the bill's colours and columns (its money "₹" on screen)
    // The sale pages (the counter, the bill, the list) as frosted cards on a
    // page of soft spots (SaleLooks::frostCards, onGlassGround).
    bool glass = false;
    bool billCloses = false; // the bill's bar closes with a cross, its title centred
    bool billBarFixed = false; // Download and Share in a bar along the foot (48 high), the bill scrolling above
    // A download's outcome is still told in the window when the page that
    // asked for it has gone meanwhile; else it goes with the page.
    bool billNoticeOutlivesPage = false;
    std::optional<Tokens::Accent> billAccent; // the bill page's band and marks (unset: `accent`)
    // Over a sale just recorded: a green banner with a check mark and the
    // words alone (else a card with the bill's number and total).
    bool billBanner = false;
    // The bill page draws the bill as a card of rows (the business without
    // its e-mail, five details beside their labels, a line a sale line with
    // its quantity, price and source under the name, the totals and the
    // total in words), not the document's page.
    bool billRows = false;

    // Payment methods: the key sent and the label shown.
    QList<QPair<QString, QString>> methods;
    bool priceFromStock = false; // the stock's price, not typed
    bool emailField = false;     // the customer's e-mail is kept (the details show it)
    SaleFormSetup form;

    // The stock to sell from.
    CallShape stock;
    std::function<CallInput(const SaleSeller &)> stockInput;
    std::function<std::optional<QList<SaleStockEntry>>(const QJsonObject &answer)> stockRead;
    FailureTexts stockTexts;

    // Recording a sale: the call, its input, and its texts.
    CallShape submit;
    std::function<CallInput(const SaleSeller &, const SaleDraft &)> submitInput;
    FailureTexts submitTexts;
    QString recorded = QStringLiteral("Sale recorded successfully!");
    QString recordedNoBill =
        QStringLiteral("Sale recorded. The bill is not available; find the sale in the sales list.");

    // The sales of a period.
    CallShape list;
    std::function<CallInput(const ListQuery &)> listInput;
    QString listKey = QStringLiteral("sales");
    PeriodFilterSetup period;
    FailureTexts listTexts;
    QString totalKey = QStringLiteral("grand_total");
    QString empty;
    std::optional<Tokens::TextStyle> emptyTitle; // its type and ink (unset: the lists' own)
    QColor emptyTitleInk;
    char16_t emptyIcon = 0xe8b0; // over `empty` (a receipt)
    MaterialIcon listIcon{0xef6e}; // beside the list's title (null: the title alone)
    QString refreshTip;                  // a refresh button in the title bar (empty: none)
    QString emptyHint;                   // a smaller line under it
    QHash<QString, QString> emptyHints;  // that line by the period shown
    // Cards of the period's figures, from the answer's `summaryKey` object
    // (none: the list shows no figures of the period).
    struct SummaryCard
    {
        QString title;
        QString key;
        MaterialIcon icon;
        bool money = true;  // "₹" and two decimals, else the number as it came
        bool amount = false; // drawn in the amount colour
        bool days = false;   // the days of the answer's `range` under the figure
    };
    QList<SummaryCard> summaryCards;
    bool summaryFirst = false; // the cards above the period's filter
    bool summaryInOne = false; // the figures side by side in one card, the last at its right
    QString summaryKey = QStringLiteral("totals"); // the answer's object the cards read
    QColor summaryInk, summaryAmountInk;
    // The whole page (figures, period, sales) as pulsing blocks until its
    // first answer, and again while a delete and the reload after it run.
    bool pageSkeleton = false;
    SaleButtonLook rangeApplyLook; // the custom days' Apply (no colour: the program's own)
    QColor periodChipInk; // the chosen period's chip filled in it (none: the list kit's chips)

    // The list's columns and narrow cards (unset: the customer, the day, what
    // was sold, the payment and the total, and cards made of them).
    std::function<QList<ListColumn>()> columns;
    std::function<ListCards::Card(const QJsonObject &)> card;
    std::optional<int> tableFrom; // the table from this width (unset: the kit's)
    int pageScrollsBelow = 0; // see ListPageSetup::pageScrollsBelow
    bool periodInPlace = false; // see ListPageSetup::periodLoadsInPlace
    bool failedLoadKeepsRows = false; // see ListPageSetup::failedLoadKeepsRows
    bool failedLoadKeepsFilter = false; // see ListPageSetup::failedLoadKeepsFilter
    bool failedLoadOnlySaid = false;    // see ListPageSetup::failedLoadOnlySaid

    // The sales as cards of their own (their items, and buttons that delete
    // the sale and download or share its bill), at every width; none: the
    // list kit's table and cards, with the details.
    std::optional<SaleCardWords> cards;

    // One sale's items (empty path: the list's sale has them).
    CallShape items;
    std::function<CallInput(const ListQuery &, const QString &saleId)> itemsInput;
    QString itemTotalKey = QStringLiteral("total");
    // The items in the details, under their rows: a heading ("%1": how
    // many), a table of the columns, or narrower than `cardsBelow` a small
    // card per item; what shows of none.
    struct ItemsSold
    {
        struct Column
        {
            QString title;
            QString key;
            bool money = false;
            QString missing = {}; // shown for a value the item lacks
        };
        QString heading;
        QList<Column> columns; // the card's: name, quantity, unit price, total
        QString none = QStringLiteral("No items found");
        QString failed = QStringLiteral("The items could not be loaded");
        int cardsBelow = 0;
        // A card's figures on one line spread over its width: quantity, unit price, total.
        QStringList cardFigures{QStringLiteral("Qty: %1"), QStringLiteral("Unit: %1"), QStringLiteral("Total: %1")};
        MoneyText::Style money = MoneyText::threes(); // the money columns
    };
    std::optional<ItemsSold> itemsSold;
    // The details' rows (unset: the bill's number, day, customer, payment,
    // money and notes).
    std::function<QList<QPair<QString, QString>>(const QJsonObject &sale)> detailRows;
    // How the details look beyond their rows: the title's ink, the rows'
    // box, a close mark in place of the buttons (unset: the list kit's popup
    // with Bill and Close).
    std::function<void(ListDetailsSetup &)> detailsLook;

    // The soft delete.
    CallShape remove;
    std::function<CallInput(const ListQuery &, const QJsonObject &sale)> removeInput;
    FailureTexts removeTexts;
    SoftDeleteWords removeWords;
    // The sale leaves the list, and the list loads again, once the note
    // after the delete is closed (false: as soon as the delete is done).
    bool removeAfterNote = false;
    // A delete answered "not found": the sale is gone already (see ListPageSetup::Removal).
    bool removeNotFoundIsGone = false;

    // The edit of a sale's customer (none: the kind has no edit).
    std::optional<CallShape> update;
    std::function<CallInput(const ListQuery &, const QJsonObject &sale, const QString &name, const QString &phone,
                            const QString &notes)>
        updateInput;
    FailureTexts updateTexts;
};

// What a kind's desk is registered under, known without making the desk
// (a good many rules and texts).
struct SaleDeskNames
{
    QString saleScreen, saleTitle, listScreen, listTitle;
};

namespace SaleDesks {
// None: the kind sells nothing at a counter.
std::optional<SaleDeskNames> namesOf(BusinessKind kind);
const SaleDesk &of(BusinessKind kind);
const SaleDesk *find(BusinessKind kind); // none: the kind sells nothing at a counter
// The kinds that sell at a counter.
QList<BusinessKind> kinds();
// The form's money by the one rule: the lines with an item, the discount
// held to the subtotal, the tax as a percent or an amount as the kind types it.
SaleTotals::Totals totalsOf(const SaleDesk &desk, const SaleDraft &draft);
// The typed percent in hundredths as the desk takes it (0 for what does not read).
qint64 taxHundredths(const SaleDesk &desk, const SaleDraft &draft);
// A sale's id as text ("" without one).
QString idOf(const QJsonObject &sale);
} // namespace SaleDesks

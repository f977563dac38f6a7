/*
 * Builds one sales desk each for the gym, the library and the hotel: the form's fields, the
 * requests with their input and reading functions, the texts for failures and the look of lists,
 * cards and bills. A desk is built once, when `find` is first asked for its kind, and is constant
 * and shared from then on. A draft goes through `totalsOf`, which turns typed text into whole
 * paise, and then through the desk's `submitInput`, which writes the request. Those functions look
 * their own desk up again through `of`, so they may run only once the desk is complete. Names come
 * from `namesOf`, which needs no desk, so titles and the list of kinds can be had without building
 * one.
 */
#include "sale_desks.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/sale_totals.h"
#include "ui/snack_bar.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using Preset = PeriodFilterSetup::Preset;
using Span = Period::Span;

// Money is held as whole paise throughout and becomes text only when a request is written. The
// requests below send their amounts through this, so that one format reaches the back end.
QString twoDecimals(qint64 paise) { return MoneyText::twoDecimals(paise); }

using DeskFieldKind = RecordFieldKind;

// The tax percent as the form sends it: read, held to 0 to 100, with two decimals.
QString taxOf(BusinessKind kind, const SaleDraft &d)
{
    // `of` hands back the finished desk, so this may be called from a `submitInput` when a sale is
    // sent, but not while `gymDesk` or `libraryDesk` is still running: that would enter the
    // building of the same static a second time. The hotel has no use for it, since its tax is an
    // amount.
    return SaleTotals::percentText(SaleDesks::taxHundredths(SaleDesks::of(kind), d));
}

// The base of the other field helpers, so key, kind, label, required mark and hint are set in one
// place. Helpers and callers then refine the copy they get back; nothing is shared between two
// fields built here.
RecordField deskField(const QString &key, DeskFieldKind kind, const QString &label, bool required = false, const QString &hint = {})
{
    RecordField f;
    f.key = key;
    f.kind = kind;
    f.as(label, 1, required, hint);
    return f;
}

// `keptToANumber`: what is typed is held to a number as it is typed; else
// it stays as typed and the form says when it is none.
RecordField deskAmount(const QString &key, const QString &label, const QString &start, const QString &hint = {},
                       bool keptToANumber = true)
{
    RecordField f = deskField(key, DeskFieldKind::Money, label, false, hint);
    // The hotel passes false for its tax and discount, so any text can stand in those fields.
    // `totalsOf` then counts text it can't read as 0, and doesn't stop on it.
    if (keptToANumber)
        f.typedAmount(9, 2);
    f.starting(start);
    return f;
}

// For figures the form works out itself, the subtotal and the grand total: they look like the
// other money fields but are locked, so the seller can't type over them.
RecordField deskShown(const QString &key, const QString &label)
{
    RecordField f = deskField(key, DeskFieldKind::Money, label);
    return f.locked();
}

// `marked`: the label carries the required mark (a form that starts on a method needs none).
RecordField deskMethods(const QString &label, const QList<QPair<QString, QString>> &keys, const QString &start, const QString &hint = {},
                        bool marked = true)
{
    // The key is fixed to `payment_method`, so a form can hold one such field. `start` has to be
    // one of the keys, not a label; the hotel passes an empty one and a hint, so that its seller
    // has to pick.
    RecordField f = deskField(QStringLiteral("payment_method"), DeskFieldKind::Choice, label, marked, hint);
    QList<RecordChoice> choices;
    // The first of each pair is the value the draft keeps and the request sends, the second is
    // what the seller reads. For the gym `credit_card` is sent while "Credit Card" is shown.
    for (const auto &[key, text] : keys) {
        RecordChoice c;
        c.value = key;
        c.label = text;
        choices.append(c);
    }
    f.offering(choices).starting(start);
    return f;
}

// The sale's day from 2020 to `latest`: a later day is the seller's choice.
RecordField deskDay(const QString &label, RecordDay latest)
{
    RecordField f = deskField(QStringLiteral("sale_date"), DeskFieldKind::Date, label);
    f.between(RecordDay::on(2020, 1, 1), latest).startingToday();
    return f;
}

// Reads one list of the stock answer into entries that carry `source`. A list that can't be read
// gives nullopt, while a readable list without rows gives an empty list, so the caller can tell a
// bad answer from an empty stock. An empty `subtitleKey` or `priceKey` means that this stock has
// no such value.
std::optional<QList<SaleStockEntry>> entriesOf(const QJsonObject &answer, const QString &key, const QString &source,
                                               const QString &nameKey, const QString &subtitleKey, const QString &priceKey)
{
    const std::optional<QList<QJsonObject>> rows = JsonRead::objects(answer.value(key));
    if (!rows)
        return std::nullopt;
    QList<SaleStockEntry> out;
    for (const QJsonObject &o : *rows) {
        SaleStockEntry e;
        e.source = source;
        // A missing or unreadable id becomes 0, which the test at the end of the loop drops. An
        // entry without an id could be shown but not named in a sale.
        e.id = JsonRead::numberOrDigits(o.value(QStringLiteral("id"))).value_or(0);
        e.name = JsonRead::text(o, nameKey);
        e.subtitle = subtitleKey.isEmpty() ? QString() : JsonRead::text(o, subtitleKey);
        // Held to its range before it is narrowed to `int`, since a larger number would not fit. A
        // quantity of -5 becomes 0, and 3000000000 becomes 1000000000, which a 32-bit `int` still
        // holds.
        e.stock = int(std::clamp<qint64>(JsonRead::numberOrDigits(o.value(QStringLiteral("quantity"))).value_or(0), 0, 1000000000));
        // Without a price key the entry keeps the price it was made with, so a stock that has no
        // prices is not taken for one that costs nothing.
        if (!priceKey.isEmpty())
            e.pricePaise = MoneyText::readPaise(o.value(priceKey));
        if (e.id > 0)
            out.append(e);
    }
    return out;
}

// The texts every request starts from: `refusedPrefix` goes with an answer that says no,
// `errorPrefix` with a call that failed. Callers set the special cases, such as the time-out or
// the rate limit, on the returned copy afterwards, so those lines have to stay below the call.
FailureTexts texts(const QString &refusedPrefix, const QString &errorPrefix, const QString &fallback = QStringLiteral("Unknown error"))
{
    FailureTexts t;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.refusedPrefix = refusedPrefix;
    t.refusedFallback = fallback;
    t.sayErrorsAs(errorPrefix);
    return t;
}

// The gym's methods. The library has the same keys in another order and the hotel keeps labels as
// keys, so each of them writes its own list: a change here reaches the gym alone.
QList<QPair<QString, QString>> methodKeys()
{
    return {{"cash", "Cash"}, {"credit_card", "Credit Card"}, {"debit_card", "Debit Card"}, {"bank_transfer", "Bank Transfer"}, {"upi", "UPI"}};
}

// The words of both steps of a delete, the question before and the note after. The gym and the
// hotel go on to style single lines of the note by position, so the number and order of
// `doneLines` are part of what they rely on.
SoftDeleteWords deletion(const QString &confirmTitle, const QStringList &confirmLines, const QString &doneTitle,
                         const QStringList &doneLines)
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = confirmTitle;
    w.confirmLines = confirmLines;
    w.doneTitle = doneTitle;
    // The last value of a line is set by its wording: it is true when the line contains "restore"
    // in small letters. Of the gym's three lines only "You can restore this data within 30
    // days..." has it. Rewording a line can therefore change how it is shown; "Restoration" alone
    // would not match.
    for (const QString &line : doneLines)
        w.note.lines.append({line, {}, false, line.contains(QStringLiteral("restore"))});
    return w;
}

// A sale that got no answer may be stored: the time-out and the lost answer say so.
QString unansweredSale()
{
    return QStringLiteral("Connection timeout. The sale may have been saved: check the sales list before sending it again.");
}
QString lostSale()
{
    return QStringLiteral("Connection closed before the answer came: the sale may have been saved. "
                          "Check the sales list before sending it again.");
}

// `d.kind` must be set before this is called, as the names are looked up by it. A kind without
// names, the institute, would make `value()` throw. Anything that uses a title, such as the
// hotel's start screen, has to come after it.
void takeNames(SaleDesk &d)
{
    const SaleDeskNames names = SaleDesks::namesOf(d.kind).value();
    d.saleScreen = names.saleScreen;
    d.saleTitle = names.saleTitle;
    d.listScreen = names.listScreen;
    d.listTitle = names.listTitle;
}

// The gym sells products from its inventory in rows. It is the one desk here with an edit of
// stored sales, and its list, items, delete and edit all go to one address, told apart by
// `action`.
SaleDesk gymDesk()
{
    SaleDesk d;
    d.kind = BusinessKind::Gym;
    takeNames(d);
    d.hubScreen = QStringLiteral("CreateSalesInfoScreen");
    d.billPrefix = QStringLiteral("Bill_");
    d.methods = methodKeys();
    // Goes with `stockRead` below, which reads each product's `price`; without that key there
    // would be no price to take from the stock.
    d.priceFromStock = true;
    // A reference, so that what is set through `f` lands in the desk. A copy would be filled in
    // and then lost. The other desks do the same.
    SaleFormSetup &f = d.form;
    f.customer = {QStringLiteral("Sale Information"), MaterialIcon(0xe7fd),
                  {deskDay(QStringLiteral("Sale Date"), RecordDay::on(2030, 1, 1)).openingOnToday(), deskField("customer_name", DeskFieldKind::Text, "Customer Name", true),
                   deskField("customer_phone", DeskFieldKind::Phone, "Customer Phone").atMost(15)}};
    f.rows.itemText = [](const SaleStockEntry &e) { return QStringLiteral("%1 (Available: %2)").arg(e.name).arg(e.stock); };
    f.rows.threeAbreastFrom = 500; // quantity, price and total abreast, else stacked
    f.rows.hintKeepsItem = true;
    f.payment = {QStringLiteral("Payment Information"), MaterialIcon(0xe227),
                 {deskShown("subtotal", "Subtotal"), deskAmount("discount", "Discount", "0"), deskAmount("tax", "Tax (%)", "0"),
                  deskShown("grand_total", "Grand Total"), deskMethods("Payment Method", d.methods, "cash")}};
    RecordField notes = deskField("notes", DeskFieldKind::MultiLine, {}, false, "Any additional notes about this sale...");
    // Wider than any section is, so the field takes a row of its own whatever the width. The same
    // 99 does this for the other desks' fields.
    notes.span = 99;
    f.notes = SaleFormSetup::Section{QStringLiteral("Additional Notes"), MaterialIcon(0xe873), {notes}};
    // Orange to complete and share, the bill's navy outlining its download.
    const QColor orange(0xFF, 0x6B, 0x35), navy(0x1A, 0x2A, 0x3A);
    f.completeLook = {orange, false, QColor(0x9E, 0x9E, 0x9E)}; // grey while off
    f.blankTotals = SaleFormSetup::BlankTotals::UntilChosen;
    ConnectionWatchSetup offline;
    offline.banner = QStringLiteral("No internet connection. You need internet to submit this form.");
    offline.bannerColour = Tokens::error;
    offline.offlineSaid = QStringLiteral("No internet connection");
    offline.offlineSaidColour = SnackBar::errorColor;
    offline.offlineSaidMs = 3000;
    offline.offlineSaidMark = true;
    offline.mark = true;
    // Copies the setup, so `offline` has to be complete by here; a setting made on it further down
    // would not reach the form. The same holds for `band`, `cards` and `sold` below.
    f.connection = offline;
    f.loadingBanner = QStringLiteral("Loading products...");
    f.refreshEmpties = true;
    f.messageRoom = true;
    // Sent under a modal orange ring; the time limit still ends it.
    f.sendingCover = true;
    f.sendingRing = orange;
    d.downloadLook = {navy, true};
    d.shareLook = {orange};
    d.billCloses = true;
    d.billBarFixed = true;
    // The bill page's band a flat navy.
    Tokens::Accent band = Tokens::Records::blue;
    // `band` is a copy of the shared blue, so only this desk's bill turns navy. The four tones
    // named here are made equal, which leaves the band without shades; whatever else the accent
    // holds stays as the blue has it.
    band.deep = band.strong = band.main = band.bright = navy;
    d.billAccent = band;
    d.billBanner = true;

    d.stock = CallShape::post(QStringLiteral("/institute/get_inventory_products1"), 10000);
    d.stockInput = [](const SaleSeller &s) { return CallInput{{"user_id", s.userId}}; };
    // A nullopt from `entriesOf` is passed on as it is, so an unreadable product list stays an
    // unreadable answer and does not become an empty stock. The empty text in the call is the
    // subtitle key: the gym's products have none.
    d.stockRead = [](const QJsonObject &a) {
        return entriesOf(a, QStringLiteral("products"), QStringLiteral("inventory"), QStringLiteral("product_name"), {},
                         QStringLiteral("price"));
    };
    d.stockTexts = texts({}, QStringLiteral("Error loading inventory products: "));
    // Set after `texts`, which builds a whole new set: assigned before it, these two would be
    // overwritten.
    d.stockTexts.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    d.stockTexts.timeout = QStringLiteral("Connection timeout. Please try again.");

    // The back end prices the lines from its stock; the form's own figures go with them.
    d.submit = CallShape::post(QStringLiteral("/institute/submit_sale1"), 30000, CallShape::Body::Json);
    d.submitInput = [](const SaleSeller &s, const SaleDraft &draft) {
        // Worked out from the draft again when the sale is sent, by the same `totalsOf` that any
        // other caller gets, so the subtotal, discount and grand total in one request belong
        // together. The lambda captures nothing and finds its desk through `of`, which is complete
        // by then.
        const SaleTotals::Totals t = SaleDesks::totalsOf(SaleDesks::of(BusinessKind::Gym), draft);
        // The draft's lines go in as they stand and none is left out here, so a check that each
        // line has an item belongs before the sending. Ids and quantities are sent as text, unlike
        // the library's quantities, which go as numbers.
        QJsonArray products;
        for (const SaleDraft::Line &l : draft.lines)
            products.append(QJsonObject{{"product_id", QString::number(l.item.id)},
                                        {"quantity", QString::number(l.quantity)},
                                        {"unit_price", twoDecimals(l.unitPaise)},
                                        {"total", twoDecimals(SaleTotals::lineTotal(l.quantity, l.unitPaise))},
                                        {"notes", l.notes}});
        // The sale's notes are called `sale_notes` here but `notes` in the edit further down, and
        // each product has `notes` of its own. The tax goes as the percentage that was counted,
        // not as the text that was typed.
        return CallInput{{"user_id", s.userId},
                         {"user_email", s.email},
                         {"sale_date", draft.date.toString(Qt::ISODate)},
                         {"customer_name", draft.customer},
                         {"customer_phone", draft.phone},
                         {"subtotal", twoDecimals(t.subtotal)},
                         {"discount", twoDecimals(t.discount)},
                         {"tax_percentage", taxOf(BusinessKind::Gym, draft)},
                         {"grand_total", twoDecimals(t.grandTotal)},
                         {"payment_method", draft.method},
                         {"sale_notes", draft.notes},
                         {"products", products}};
    };
    d.submitTexts = texts(QStringLiteral("Error recording sale: "), QStringLiteral("Error: "));
    d.submitTexts.timeout = unansweredSale();
    d.submitTexts.answerLost = lostSale();
    d.submitTexts.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");

    // The list, the items of a sale, the delete and the edit share this address; `action` says
    // which is meant: `get_sales`, `get_sale_items`, `delete_sale` or `update_sale`. A request
    // without the right one would ask for something else.
    d.list = CallShape::post(QStringLiteral("/institute/sales_mobile_api1"), 15000);
    d.listInput = [](const ListQuery &q) {
        return CallInput{{"user_id", q.userId}, {"user_email", q.userEmail}, {"filter", q.period.preset}, {"action", "get_sales"}};
    };
    d.listTitleCentred = true;
    d.listIcon = MaterialIcon(); // "Sale View" alone beside the back arrow
    // The first text of a preset is its key: it is sent as `filter` by `listInput`, and
    // `firstPreset` has to name one of these keys. The second is the chip's label and can be
    // changed freely.
    d.period.presets = {Preset{"all", "All", Span::All}, Preset{"today", "Today", Span::Day}, Preset{"week", "This Week", Span::Week},
                        Preset{"month", "This Month", Span::Month}, Preset{"year", "This Year", Span::Year}};
    d.period.firstPreset = QStringLiteral("month");
    d.period.pickers = PeriodFilterSetup::Pickers::None;
    d.period.sameChipReloads = true;
    d.period.chipsScroll = true; // one row on a phone too
    d.periodChipInk = Tokens::primary;
    d.listTexts = texts({}, QStringLiteral("Error loading sales data: "), QStringLiteral("Failed to load sales data"));
    d.listTexts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    // A failed load leaves the sales on show under the period tapped; the red bar says why.
    d.failedLoadKeepsRows = true;
    d.failedLoadKeepsFilter = true;
    d.empty = QStringLiteral("No Sales Records Found");
    d.emptyTitle = Tokens::TextStyle{Tokens::Forms::message.px, QFont::Bold}; // bold, grey
    d.emptyTitleInk = Tokens::Forms::icon;
    d.emptyIcon = 0xe179; // inventory
    d.emptyHint = QStringLiteral("You haven't made any sales yet. Start selling to see records here.");
    // Cards of three panels at every width; View and Edit open the details and the edit.
    SaleCardWords cards;
    cards.layout = SaleCardWords::Layout::Panels;
    // Each button has a key before its label. The key stands for the action and is the same on the
    // other desks, so "View" can be reworded but `view` has to stay.
    cards.buttons = {{QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), Tokens::primary},
                     {QStringLiteral("edit"), QStringLiteral("Edit"), MaterialIcon(0xe3c9), Tokens::warning},
                     {QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), Tokens::error}};
    cards.buttonsShareRow = false;
    cards.detailsInCard = true;
    cards.editInCard = true;
    cards.money = MoneyText::plain(); // "Total: ₹1250.50", as the details write it
    d.cards = cards;

    d.items = CallShape::post(QStringLiteral("/institute/sales_mobile_api1"), 15000);
    // Takes the id as text, the form in which `idOf` gives it, and adds the user so that the
    // request stands by itself.
    d.itemsInput = [](const ListQuery &q, const QString &id) {
        return CallInput{{"user_id", q.userId}, {"user_email", q.userEmail}, {"action", "get_sale_items"}, {"sale_id", id}};
    };
    SaleDesk::ItemsSold sold;
    sold.heading = QStringLiteral("Items Sold:");
    // A column is its heading, then the key read from the item's record; true marks the two that
    // hold money. The hotel's items keep the line total under `total_price`, so the columns can't
    // be shared.
    sold.columns = {{"Product", "product_name"}, {"Qty", "quantity"}, {"Unit Price", "unit_price", true},
                    {"Total", "total", true}, {"Notes", "notes"}};
    d.itemsSold = sold;

    d.remove = CallShape::post(QStringLiteral("/institute/sales_mobile_api1"), 15000);
    d.removeInput = [](const ListQuery &q, const QJsonObject &sale) {
        // The name goes with the delete for the back end's use, and a sale without one is sent as
        // "Unknown Customer". The question below has the same words in its placeholder, so keep
        // the two alike.
        const QString name = JsonRead::text(sale, QStringLiteral("customer_name"));
        return CallInput{{"user_id", q.userId},
                         {"user_email", q.userEmail},
                         {"action", "delete_sale"},
                         {"sale_id", SaleDesks::idOf(sale)},
                         {"customer_name", name.isEmpty() ? QStringLiteral("Unknown Customer") : name}};
    };
    d.removeTexts = texts({}, QStringLiteral("Error deleting sale: "), QStringLiteral("Failed to delete sale"));
    d.removeTexts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    d.removeWords = deletion(
        QStringLiteral("Confirm Deletion"),
        {QStringLiteral("Are you sure you want to delete the sale for customer \"{customer_name|Unknown Customer}\"?"),
         QStringLiteral("It will be moved to \"Deleted Data\" and can be restored within 30 days from the Customer Support section.")},
        QStringLiteral("Sale Moved to Deleted Data"),
        {QStringLiteral("The sale has been successfully removed from your active list."),
         QStringLiteral("You can restore this data within 30 days from the \"Deleted Data\" section in Customer Support."),
         QStringLiteral("After 30 days, this data will be permanently deleted and cannot be recovered.")});
    // The note as written: an info mark beside its title, a restore mark in
    // its box, the warning in red, OK across it; no date of the answer's.
    d.removeWords.confirmLeadStrong = false; // the question and the note in one weight
    d.removeWords.doneTitleIcon = {MaterialIcon(0xe88e), Tokens::primary}; // info
    d.removeWords.note.fromAnswer = false;
    d.removeWords.note.lines[1].mark = 0xe8b3; // restore
    d.removeWords.note.lines[1].markInk = Tokens::warning;
    d.removeWords.note.lines[2].color = Tokens::error;
    d.removeWords.doneButtonWide = true;
    // The list reloads once the note is closed.
    d.removeAfterNote = true;
    // A delete that fails closes the confirmation; the red bar says why.
    d.removeWords.retryInPlace = false;

    d.update = CallShape::post(QStringLiteral("/institute/sales_mobile_api1"), 15000);
    // `current_customer_name` names the sale as it was before the edit.
    d.updateInput = [](const ListQuery &q, const QJsonObject &sale, const QString &name, const QString &phone, const QString &notes) {
        // Only the name, the phone and the notes are sent, so an edit does not touch lines,
        // amounts or the payment. `sale` is the record as it was listed; the new values come in
        // the other parameters.
        return CallInput{{"user_id", q.userId},
                         {"user_email", q.userEmail},
                         {"action", "update_sale"},
                         {"sale_id", SaleDesks::idOf(sale)},
                         {"customer_name", name},
                         {"customer_phone", phone},
                         {"notes", notes},
                         {"current_customer_name", JsonRead::text(sale, QStringLiteral("customer_name"))}};
    };
    d.updateTexts = texts({}, QStringLiteral("Error updating sale: "), QStringLiteral("Failed to update sale"));
    d.updateTexts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    return d;
}

// The library sells from a basket filled from three sources: inventory items, books and items
// typed by hand. Its requests go as JSON, each kind of request to an address of its own, and a
// stored sale can be deleted but has no edit here.
SaleDesk libraryDesk()
{
    SaleDesk d;
    d.kind = BusinessKind::Library;
    d.billLook = SaleBill::libraryLook();
    // Set early because the cards copy it further down; moved below them, the cards would keep the
    // default format.
    d.money = MoneyText::plain(); // two decimals, never grouped
    d.glass = true;
    takeNames(d);
    d.billPrefix = QStringLiteral("LibraryBill_");
    d.billTitle = QStringLiteral("Sales Bill");
    d.billRecorded = QStringLiteral("Sale completed");
    d.newSale = QStringLiteral("New sale");
    d.billRows = true;
    // The bill's buttons: a dark download, a green share, "New sale" outlined.
    const QColor dark(0x02, 0x2F, 0x40), green(0x05, 0xC7, 0x93);
    d.downloadLook = {dark};
    d.billNoticeOutlivesPage = true;
    d.shareLook = {green};
    d.newSaleLook = {dark, true};
    // The same keys as `methodKeys` in another order, with UPI second. The order of this list is
    // the order in which the seller sees the choices.
    d.methods = {{"cash", "Cash"}, {"upi", "UPI"}, {"credit_card", "Credit Card"}, {"debit_card", "Debit Card"}, {"bank_transfer", "Bank Transfer"}};
    SaleFormSetup &f = d.form;
    RecordField day = deskDay(QStringLiteral("Sale date"), RecordDay::today(1)); // tomorrow at the latest
    f.dateShown = QStringLiteral("dd MMM yyyy");
    f.customer = {QStringLiteral("Customer details"), MaterialIcon(0xe7fd),
                  {deskField("customer_name", DeskFieldKind::Text, "Customer name", true),
                   deskField("customer_phone", DeskFieldKind::Phone, "Phone (optional)").atMost(15).keeping("0-9+ "), day}};
    f.lines = SaleFormSetup::Lines::Basket;
    // Sends `taxHundredths` down its second path: any number is accepted and then held to the
    // range, so "150" counts as 100 percent and "-5" as 0.
    f.holdsDiscountAndTax = true;
    // The first text of each source is its key. `inventory` and `book` have to match the `source`
    // that `stockRead` gives its entries, or those entries would belong to no tab. `custom` has no
    // stock behind it and so has no texts for choosing from one. The key is also sent with each
    // item of the sale.
    f.basket.sources = {{"inventory", "Library\nInventory", MaterialIcon(0xe1a1), "Inventory item", "Select inventory item",
                         "No inventory items in stock", "Select an inventory item", true},
                        {"book", "Library\nBooks", MaterialIcon(0xe865), "Book", "Select book", "No books in stock", "Select a book"},
                        {"custom", "Custom\nItem", MaterialIcon(0xe22b)}};
    RecordField saleNotes = deskField("notes", DeskFieldKind::MultiLine, "Sale notes (optional)");
    saleNotes.span = 99;
    saleNotes.visibleLines = 2;
    RecordField method = deskMethods("Payment method", d.methods, "cash", {}, false);
    // On a row of its own like the notes. The 0 after the fields below is the width from which two
    // fields share a row, so the discount and the tax do so on the narrowest screen too; the hotel
    // has 401 in the same place.
    method.span = 99;
    // The discount and the tax side by side at every width, the rest a row each.
    f.payment = {QStringLiteral("Payment & totals"), MaterialIcon(0xe227),
                 {deskAmount("discount", "Discount (₹)", "0"), deskAmount("tax", "Tax (%)", "0"), method, saleNotes},
                 0, 100000};
    f.totalsRows = true;
    f.complete = QStringLiteral("Complete sale");
    f.completing = QStringLiteral("Saving...");
    f.refreshTip = QStringLiteral("Refresh stock");
    f.messageRoom = true;

    d.stock = CallShape::post(QStringLiteral("/institute/librarycreatesales_items"), 20000, CallShape::Body::Json);
    d.stockInput = [](const SaleSeller &s) { return CallInput{{"user_id", s.userId}}; };
    // The return type has to be written out: one return gives nullopt and the other a list, and a
    // lambda can't deduce one type from the two.
    d.stockRead = [](const QJsonObject &a) -> std::optional<QList<SaleStockEntry>> {
        auto items = entriesOf(a, QStringLiteral("inventory_items"), QStringLiteral("inventory"), QStringLiteral("item_name"),
                               QStringLiteral("category"), QStringLiteral("purchase_cost"));
        // The last argument is the price key, left empty because no price is read for a book. The
        // author takes the place that the category has for inventory items.
        auto books = entriesOf(a, QStringLiteral("books"), QStringLiteral("book"), QStringLiteral("title"), QStringLiteral("author"), {});
        // Both lists have to be readable. If one is not, the whole answer is refused, so the
        // seller is not shown half a stock as if it were all. A readable but empty list is fine
        // and leaves the other one alone in the result.
        if (!items || !books)
            return std::nullopt;
        return *items + *books;
    };
    d.stockTexts = texts(QStringLiteral("Failed to load items: "), QStringLiteral("Error loading items: "));
    d.stockTexts.rateLimited = QStringLiteral("Too many requests. Please wait a minute and try again.");
    d.stockTexts.timeout = QStringLiteral("Connection timeout. Please try again.");

    d.submit = CallShape::post(QStringLiteral("/institute/librarycreatesales"), 30000, CallShape::Body::Json);
    d.submitInput = [](const SaleSeller &s, const SaleDraft &draft) {
        QJsonArray items;
        // An item typed by hand has no record in the stock, so its `ref_id` is sent as JSON null;
        // the key itself is still there. Both sides of the choice are made a `QJsonValue` to give
        // it a single type. The source tells the back end where to look up the other ids, as a
        // book and an inventory item can have the same number.
        for (const SaleDraft::Line &l : draft.lines)
            items.append(QJsonObject{{"source", l.item.source},
                                     {"ref_id", l.item.isCustom() ? QJsonValue() : QJsonValue(l.item.id)},
                                     {"name", l.item.name},
                                     {"quantity", l.quantity},
                                     {"unit_price", twoDecimals(l.unitPaise)},
                                     {"notes", l.notes}});
        // No subtotal and no grand total are sent, only the discount and the percentage beside the
        // lines. The discount is taken from `totalsOf` and not from the typed text, so the amount
        // sent is the one the totals were made with.
        return CallInput{{"user_id", s.userId},
                         {"user_email", s.email},
                         {"sale_date", draft.date.toString(Qt::ISODate)},
                         {"customer_name", draft.customer},
                         {"customer_phone", draft.phone},
                         {"discount", twoDecimals(SaleDesks::totalsOf(SaleDesks::of(BusinessKind::Library), draft).discount)},
                         {"tax_percentage", taxOf(BusinessKind::Library, draft)},
                         {"payment_method", draft.method},
                         {"sale_notes", draft.notes},
                         {"items", items}};
    };
    d.submitTexts = texts(QStringLiteral("Error recording sale: "), QStringLiteral("Error: "));
    d.submitTexts.timeout = unansweredSale();
    d.submitTexts.answerLost = lostSale();
    d.submitTexts.statusFromAnswer = true;
    d.submitTexts.rateLimited = QStringLiteral("Too many requests. Please wait a minute and try again.");
    d.stockAgainOn = {400, 404}; // an item gone or changed meanwhile

    d.list = CallShape::post(QStringLiteral("/institute/libraryviewsales"), 20000, CallShape::Body::Json);
    d.listInput = [](const ListQuery &q) {
        CallInput in{{"user_id", q.userId}, {"filter", q.period.preset}};
        // The days are added only for the custom period and only when both are valid; for the
        // others the preset's key says enough. One day alone is not sent.
        if (q.period.preset == QLatin1String("custom") && q.period.from.isValid() && q.period.to.isValid()) {
            in.add(QStringLiteral("from"), q.period.from.toString(Qt::ISODate));
            in.add(QStringLiteral("to"), q.period.to.toString(Qt::ISODate));
        }
        return in;
    };
    // The keys are used in three places: `listInput` compares with `custom`, `firstPreset` names
    // `today`, and `emptyHints` has a line for each of the five. Rename one and the others have to
    // follow.
    d.period.presets = {Preset{"today", "Today", Span::Day}, Preset{"week", "Week", Span::Week}, Preset{"month", "Month", Span::Month},
                        Preset{"year", "Year", Span::Year}, Preset{"custom", "Custom", Span::Range}};
    d.period.firstPreset = QStringLiteral("today");
    d.period.pickers = PeriodFilterSetup::Pickers::None;
    d.period.rangeDialog = PeriodFilterSetup::RangeDialog{};
    d.period.chipsShareRow = true;
    d.period.chipRole = QStringLiteral("segmentPeriodChip");
    d.listTexts = texts(QStringLiteral("Failed to load sales: "), QStringLiteral("Error loading sales: "));
    d.listTexts.statusFromAnswer = true;
    d.listTexts.timeout = QStringLiteral("Connection timeout. Please try again.");
    // A failed load of another period leaves the sales on show, the bar on the period tapped.
    d.failedLoadKeepsRows = true;
    d.failedLoadKeepsFilter = true;
    // A failed load is said only: an empty list and its figures stay, and the
    // very first failing leaves the empty list under the red message.
    d.failedLoadOnlySaid = true;
    d.empty = QStringLiteral("No sales found");
    d.refreshTip = QStringLiteral("Refresh");
    // Puts a default set of words in place so that `d.cards->` has something to reach. The lines
    // below read the money format's target and the ink colours from it, and the delete badge reads
    // its first button, so this has to come before them all.
    d.cards = SaleCardWords{};
    d.cards->money = d.money;
    d.summaryKey = QStringLiteral("summary");
    d.summaryInOne = true;
    d.summaryCards = {{QStringLiteral("Sales"), QStringLiteral("count"), MaterialIcon(0xe8b0) /* receipt */, false, false, true},
                      {QStringLiteral("Total amount"), QStringLiteral("total_amount"), MaterialIcon(0xe227) /* money */, true, true}};
    // Taken from the cards so that the figures above the list and the cards in it have the same
    // colours. These are copies: a later change to the cards' inks would not reach them.
    d.summaryInk = d.cards->ink;
    d.summaryAmountInk = d.cards->totalInk;
    // Found by preset key, so each period has a sentence that fits it under "No sales found".
    d.emptyHints = {{"today", "No sales recorded today."},
                    {"week", "No sales recorded for this week."},
                    {"month", "No sales recorded for this month."},
                    {"year", "No sales recorded for this year."},
                    {"custom", "No sales recorded for the selected date range."}};

    d.remove = CallShape::post(QStringLiteral("/institute/libraryviewsales_delete"), 20000, CallShape::Body::Json);
    // The sale is named by its id alone; unlike the gym's delete, no customer name goes with it.
    d.removeInput = [](const ListQuery &q, const QJsonObject &sale) {
        return CallInput{{"user_id", q.userId}, {"sale_id", SaleDesks::idOf(sale)}};
    };
    d.removeTexts = texts(QStringLiteral("Failed to delete sale: "), QStringLiteral("Error deleting sale: "));
    d.removeTexts.statusFromAnswer = true;
    d.removeTexts.timeout = QStringLiteral("Connection timeout. Please try again.");
    d.removeWords = deletion(
        QStringLiteral("Delete sale"),
        {QStringLiteral("Are you sure you want to delete the sale for \"{customer_name}\"?"),
         QStringLiteral("The record will be moved to Deleted Data. After 30 days it will be permanently deleted.")},
        QStringLiteral("Sale Deleted"),
        {QStringLiteral("The sale has been moved to deleted data."),
         QStringLiteral("You can restore this data within 30 days. After 30 days, it will be permanently deleted. Restoration can "
                        "be done via the \"Deleted Data\" section in Customer Support.")});
    // The colour is read from the first button of the default cards, the Delete, so the order of
    // those buttons counts here. `first()` needs at least one.
    d.removeWords.confirmBadge = {MaterialIcon(0xe872), d.cards->buttons.first().ink}; // a bin, red as the card's Delete
    d.removeWords.doneBadge = {MaterialIcon(0xe86c), Tokens::success};       // check circle
    d.removeWords.note.fromAnswer = false; // its words alone, no restore date of the answer's
    // Delete closes the question: the card's own Delete shows the wait, the
    // other cards stay usable.
    d.removeWords.closeFirst = true;
    // The list reloads once "Sale Deleted" is read and closed.
    d.removeAfterNote = true;
    return d;
}

// When a hotel's sale was made: `created_at`, else `sale_date`, else now; a
// time with a zone in local time, one without as written.
QDateTime hotelSoldAt(const QJsonObject &sale)
{
    // Gives the moment shown in the details window. The table and the cards use `hotelShortDay`,
    // which keeps the written day.
    QString text = JsonRead::text(sale, QStringLiteral("created_at"));
    if (text.isEmpty())
        text = JsonRead::text(sale, QStringLiteral("sale_date"));
    // `replace` changes the string it is called on, so it works on a copy: `text` is needed as
    // written for the fallback below. "2025-03-07 14:30:00" becomes "2025-03-07T14:30:00", the ISO
    // form.
    QDateTime at = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    // When the time can't be read the day may still be: the first ten characters are tried alone,
    // at midnight. "2025-03-07 at noon" gives 7 March 2025, 00:00.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    if (!at.isValid())
        return Clock::now();
    // A text without a zone is read as local time and returned untouched. One with a zone is
    // converted: "2025-03-07T20:00:00Z" is 01:30 on 8 March where the clock is five and a half
    // hours ahead, while `hotelShortDay` still gives 7/3/2025 for it.
    return at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
}

// The day as the text writes it: a zone after the time does not move it to
// another day.
QString hotelShortDay(const QJsonObject &sale)
{
    // The same order of keys as in `hotelSoldAt`, so the list and the details start from the same
    // text. With neither key filled in, today stands in.
    QString text = JsonRead::text(sale, QStringLiteral("created_at"));
    if (text.isEmpty())
        text = JsonRead::text(sale, QStringLiteral("sale_date"));
    if (text.isEmpty())
        return Clock::now().date().toString(QStringLiteral("d/M/yyyy"));
    // Only the ten characters of the day are read, so the time and its zone have no say:
    // "2025-03-07T20:00:00Z" gives "7/3/2025", without leading zeros. A text that doesn't start
    // with such a day is shown as it is, which tells more than a made-up date.
    const QDate written = QDate::fromString(text.left(10), Qt::ISODate);
    return written.isValid() ? written.toString(QStringLiteral("d/M/yyyy")) : text;
}

QString hotelItems(const QJsonObject &sale)
{
    // The count comes ready from the back end in `item_count`; the items themselves are asked for
    // separately. A missing or unreadable count shows as 0.
    return QStringLiteral("%1 item(s)").arg(JsonRead::numberOrDigits(sale.value(QStringLiteral("item_count"))).value_or(0));
}

// "₹150.50": two decimals, never grouped.
QString hotelAmount(const QJsonObject &sale)
{
    // An amount that can't be read counts as 0, so a row always has a figure here, where the text
    // columns would say "N/A".
    return MoneyText::format(MoneyText::paiseOr0(sale.value(QStringLiteral("total_amount"))), MoneyText::plain());
}

QString hotelShown(const QJsonObject &sale, const char *key)
{
    const QString v = JsonRead::text(sale, QLatin1String(key));
    return v.isEmpty() ? QStringLiteral("N/A") : v;
}

// Shared by the table and the card, so that the same action has the same colour in both.
// `kHotelView` also colours the "Apply" of the custom period.
const QColor kHotelView{0x17, 0xA2, 0xB8}, kHotelDelete{0xDC, 0x35, 0x45}, kHotelAmount{0x28, 0xA7, 0x45};

// The hotel's table: the day, the customer, how many items, the amount, the
// payment as it is kept, and the eye and the bin.
QList<ListColumn> hotelColumns()
{
    // Named members have to be written in the order in which `ListColumn` declares them, or this
    // does not compile; keep to it when adding one. The text functions are those `hotelCard` uses,
    // so a sale reads the same in both.
    return {{.key = "created_at", .title = "Date", .text = hotelShortDay},
            {.key = "customer_name", .title = "Customer", .text = [](const QJsonObject &o) { return hotelShown(o, "customer_name"); }, .width = -1},
            {.key = "item_count", .title = "Items", .text = hotelItems},
            {.key = "total_amount", .title = "Total Amount", .text = hotelAmount, .align = Qt::AlignRight | Qt::AlignVCenter},
            {.key = "payment_method", .title = "Payment Method", .text = [](const QJsonObject &o) { return hotelShown(o, "payment_method"); }},
            {.key = "actions", .title = "Actions", .buttons = [](const QJsonObject &) {
                 // The labels are empty, leaving the icons alone in the narrow column. The keys
                 // are the same as on the card, so both lead to the same actions.
                 return QList<ListCards::Button>{{QStringLiteral("view"), {}, MaterialIcon(0xe8f4), kHotelView},
                                                {QStringLiteral("delete"), {}, MaterialIcon(0xe872), kHotelDelete}};
             }}};
}

// Its card: the day with the amount at the right, then the customer, the
// items and the payment, and "View" and "Delete".
ListCards::Card hotelCard(const QJsonObject &sale)
{
    // Built from the same helpers as the table's cells, so a change to how a day or an amount is
    // written is made once and shows in both.
    ListCards::Card c;
    c.title = QStringLiteral("Date: ") + hotelShortDay(sale);
    c.amount = hotelAmount(sale);
    c.amountColor = kHotelAmount;
    c.lines = {QStringLiteral("Customer: ") + hotelShown(sale, "customer_name"), QStringLiteral("Items: ") + hotelItems(sale),
               QStringLiteral("Payment: ") + hotelShown(sale, "payment_method")};
    c.buttons = {{QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), kHotelView},
                 {QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), kHotelDelete}};
    return c;
}

// The hotel's details: every value as the record holds it ("N/A" for none);
// the rows put their colons after the labels.
QList<QPair<QString, QString>> hotelDetails(const QJsonObject &sale)
{
    const auto shown = [&sale](const char *key) {
        const QString v = JsonRead::text(sale, QLatin1String(key));
        return v.isEmpty() ? QStringLiteral("N/A") : v;
    };
    // Captures the sale by reference, which is fine because it is used only before this function
    // returns. An amount that is missing shows as zero and not as "N/A", unlike the texts.
    const auto money = [&sale](const char *key) {
        return MoneyText::format(MoneyText::paiseOr0(sale.value(QLatin1String(key))), MoneyText::plain());
    };
    // The date is written with the English locale, so "7 Mar 2025 2:30 PM" stays so whatever
    // language the device is set to, like the labels around it. The label "Total Amount" is used
    // again in `detailsLook`, which picks the bold row by it.
    QList<QPair<QString, QString>> rows{{"Date", QLocale(QLocale::English).toString(hotelSoldAt(sale), QStringLiteral("d MMM yyyy h:mm AP"))},
                                        {"Customer Name", shown("customer_name")},
                                        {"Customer Phone", shown("customer_phone")},
                                        {"Customer Email", shown("customer_email")},
                                        {"Payment Method", shown("payment_method")},
                                        {"Subtotal", money("subtotal")},
                                        {"Tax", money("tax")},
                                        {"Discount", money("discount")},
                                        {"Total Amount", money("total_amount")}};
    const QString notes = JsonRead::text(sale, QStringLiteral("notes"));
    // The notes are the one row left out when empty; the other texts keep their row and say "N/A".
    if (!notes.isEmpty())
        rows.append({QStringLiteral("Notes"), notes});
    return rows;
}

// The hotel differs from the other desks in its money and its flow: the tax is an amount in
// rupees, the payment method is kept by its label, an e-mail is asked for, and the form stays open
// after a sale, without a bill.
SaleDesk hotelDesk()
{
    SaleDesk d;
    d.kind = BusinessKind::Hotel;
    takeNames(d);
    d.accent = Tokens::HotelGuests::accent; // the hotel's purple
    d.listTitleCentred = true;
    d.listHeading = QStringLiteral("Sales Records");
    d.billPrefix = QStringLiteral("Bill_");
    // The hotel keeps the method by its label.
    d.methods = {{"Cash", "Cash"}, {"Credit Card", "Credit Card"}, {"Debit Card", "Debit Card"}, {"UPI", "UPI"}, {"Bank Transfer", "Bank Transfer"}};
    d.emailField = true;
    SaleFormSetup &f = d.form;
    // Side by side only above 400; stacked, the labels drop "(optional)".
    f.customer = {QStringLiteral("Customer Information"), MaterialIcon(0xe7fd),
                  {deskField("customer_name", DeskFieldKind::Text, "Customer Name", true, "Enter customer name"),
                   deskField("customer_phone", DeskFieldKind::Phone, "Phone Number (optional)", false, "Enter phone number")
                       .atMost(15)
                       .stackedAs(QStringLiteral("Phone Number")),
                   deskField("customer_email", DeskFieldKind::Email, "Email (optional)", false, "Enter email address")
                       .stackedAs(QStringLiteral("Email"))},
                  401, 100000};
    // The name gets the first row to itself, so above 400 the phone and the e-mail share the
    // second one. The index relies on the name being the first field of the section.
    f.customer.fields[0].span = 99;
    SaleRowWords &rows = f.rows;
    rows.section = QStringLiteral("Items Sold");
    rows.rowTitle = QStringLiteral("Item #%1");
    rows.item = QStringLiteral("Item");
    rows.itemHint = QStringLiteral("Select Item");
    // The subtitle holds the unit here, because `stockRead` below reads the key `unit` into it. An
    // entry "Rice" with a stock of 25 and the unit "kg" reads "Rice (25 kg)".
    rows.itemText = [](const SaleStockEntry &e) { return QStringLiteral("%1 (%2 %3)").arg(e.name).arg(e.stock).arg(e.subtitle); };
    rows.price = QStringLiteral("Unit Price (₹)");
    rows.total = QStringLiteral("Total (₹)");
    // Takes away the default wording of the rows' notes. The hotel's request has no field for
    // notes on a line, only `salesNotes` for the whole sale.
    rows.notes.clear();
    rows.marksQuantityAndPrice = true;
    rows.quantityStartsEmpty = true;
    // Lets `totalsOf` count a row before its item is picked: with 2 and 50 typed, its 100 rupees
    // are already in the subtotal. Without it the figures would stay put until the item is chosen.
    rows.countsUnchosen = true;
    rows.quantityHint = QStringLiteral("Enter quantity");
    rows.priceHint = QStringLiteral("Enter price");
    rows.lastRowKept = QStringLiteral("At least one item is required");
    rows.remove = QStringLiteral("Remove");
    rows.rowCards = true;
    rows.twoAbreastFrom = rows.threeAbreastFrom = 351; // quantity, price and total abreast once the card passes 350
    rows.add = QStringLiteral("Add Item");
    rows.addInHeading = true;
    rows.addLook = {QColor(0x28, 0xA7, 0x45)}; // green
    // The subtotal and the tax side by side above 400, the rest a row each.
    f.payment = {QStringLiteral("Payment Summary"), MaterialIcon(0xe227),
                 {deskShown("subtotal", "Subtotal (₹)"), deskAmount("tax", "Tax (₹)", {}, "0", false), deskAmount("discount", "Discount (₹)", {}, "0", false),
                  deskShown("grand_total", "Total Amount (₹)"), deskMethods("Payment Method", d.methods, {}, "Select Method")},
                 401, 100000};
    // Starts at 2 because the subtotal and the tax, fields 0 and 1, share the first row. The
    // discount, the total and the method each get one of their own. Moving a field in the list
    // above changes which ones this loop meets.
    for (int i = 2; i < f.payment.fields.size(); ++i)
        f.payment.fields[i].span = 99;
    f.payment.ground = QColor(0xF5, 0xF7, 0xFA); // the page's own grey, the other cards white
    RecordField notes = deskField("notes", DeskFieldKind::MultiLine, {}, false, "Enter any additional notes...");
    notes.span = 99;
    f.notes = SaleFormSetup::Section{QStringLiteral("Notes"), MaterialIcon(0xe873), {notes}};
    // Every input a white rounded box without an edge over a light shadow,
    // a purple mark at its start (the rows' own inputs without one).
    const auto soft = [](SaleFormSetup::Section &section, const QList<char16_t> &marks) {
        // Marks go to fields by position. `value(i)` gives 0 past the end of the list, where `[i]`
        // would read outside it; the payment section needs this, with five fields and four marks,
        // and so its method field gets none.
        for (int i = 0; i < section.fields.size(); ++i) {
            // A reference, so the section's own field is changed. The `section` parameter is one
            // for the same reason.
            RecordField &field = section.fields[i];
            field.softBox = true;
            field.leadingMark = marks.value(i);
            field.markBesideLines = true;
            field.markColor = Tokens::HotelGuests::accent.strong;
        }
    };
    soft(f.customer, {0xe7fd /* person */, 0xe0cd /* phone */, 0xe0be /* e-mail */});
    soft(f.payment, {0xea5f /* calculator */, 0xe8b0 /* receipt */, 0xe54e /* discount */, 0xef63 /* payments */});
    // The section is reached with `*`, so `f.notes` has to be filled before this line, as it is
    // above.
    soft(*f.notes, {0xe06f /* note */});
    // Makes `totalsOf` read the tax field as money: "50" is 5000 paise and not 50 percent. The
    // label says "Tax (₹)" to match, and `submitInput` sends `tax` and no percentage.
    f.taxAmount = true;
    f.productHeader = true;
    f.barColour = Tokens::HotelGuests::accent.strong; // the hotel's purple
    // The window's width less 16 round it, the cards 20 apart, each under its title alone.
    f.columnCap = 0;
    f.columnMargins = {16, 16, 16, 16};
    f.sectionGap = 20;
    f.plainHeads = true;
    // The title is copied from the desk, which has it since `takeNames` ran at the top. Moved
    // above that call, this would take an empty title.
    f.startScreen = PageStartScreen::Look{.icon = MaterialIcon(0xe8cc), // shopping cart
                                          .title = d.saleTitle,
                                          .box = Tokens::HotelGuests::accent.strong,
                                          .ring = QColor(0xFF, 0x4D, 0x4D),
                                          .ink = QColor(0x21, 0x25, 0x29),
                                          .ground = QColor(0xF5, 0xF7, 0xFA),
                                          .words = {}};
    f.blankTotals = SaleFormSetup::BlankTotals::UntilTyped;
    f.reset = QStringLiteral("Reset Form");
    f.resetLook = {QColor(0x6C, 0x75, 0x7D)};        // grey
    f.completeLook = {Tokens::HotelGuests::accent.strong}; // the hotel's purple
    f.buttonsStackUpTo = 400;
    f.buttonsGap = 30;
    f.sendingCover = true;
    f.sendingRing = QColor(0xFF, 0x4D, 0x4D);
    // Every message in one place, over none of the form: a refusal before
    // sending, under the cover or with no answer at all.
    f.messageRoom = true;
    f.refreshTip.clear(); // the stock is asked when the page opens and after each sale
    d.billAfterSale = false; // the form stays for the next sale
    f.customerMissing = QStringLiteral("Customer Name is required");
    // The `%1` in these three messages is the place of the row's number. It has to stay in any
    // rewording, and "item #" matches the rows' own titles.
    f.rowUnchosen = QStringLiteral("Please select an item for item #%1");
    f.rowBadPrice = QStringLiteral("Please enter a valid price for item #%1");
    f.rowBadQuantity = QStringLiteral("Please enter a valid quantity for item #%1");
    f.zeroPriceRefused = true;

    d.stock = CallShape::post(QStringLiteral("/institute/process_sales_mobile1"), 15000);
    // The hotel's seller is named by e-mail, here and in the list, the items and the delete; the
    // other two desks send a user id.
    d.stockInput = [](const SaleSeller &s) { return CallInput{{"user_email", s.email}}; };
    d.stockRead = [](const QJsonObject &a) {
        return entriesOf(a, QStringLiteral("items"), QStringLiteral("inventory"), QStringLiteral("item_name"), QStringLiteral("unit"), {});
    };
    d.stockTexts = texts(QStringLiteral("Failed to load inventory items: "), {});
    // These texts have no colon at the end because nothing is put after them: `networkDetail` is
    // off, so the seller reads the sentence alone, without the technical reason.
    d.stockTexts.timeout = d.stockTexts.networkPrefix = QStringLiteral("Error loading inventory items");
    d.stockTexts.networkDetail = false;
    d.stockTexts.unreadablePrefix = QStringLiteral("Error loading inventory items");
    d.stockTexts.sessionExpired = QStringLiteral("Session expired. Please login again.");

    d.submit = CallShape::post(QStringLiteral("/institute/process_sales_mobile1"), 30000);
    d.submitInput = [](const SaleSeller &, const SaleDraft &draft) {
        // The tax is an amount in rupees here.
        const SaleTotals::Totals t = SaleDesks::totalsOf(SaleDesks::of(BusinessKind::Hotel), draft);
        CallInput in{{"customerName", draft.customer},
                     {"customerPhone", draft.phone},
                     {"customerEmail", draft.email},
                     {"paymentMethod", draft.method},
                     {"subtotal", twoDecimals(t.subtotal)},
                     {"tax", twoDecimals(t.tax)},
                     {"discount", twoDecimals(t.discount)},
                     {"totalAmount", twoDecimals(t.grandTotal)},
                     {"salesNotes", draft.notes}};
        // The lines go as flat fields with an index, not as a JSON array. A sale of two lines
        // sends `itemId[0]`, `itemQuantity[0]`, `itemPrice[0]`, `itemTotal[0]` and then the same
        // four with `[1]`. The index is what ties the four together, so they have to use the same
        // one.
        for (int i = 0; i < draft.lines.size(); ++i) {
            const SaleDraft::Line &l = draft.lines[i];
            in.add(QStringLiteral("itemId[%1]").arg(i), QString::number(l.item.id));
            in.add(QStringLiteral("itemQuantity[%1]").arg(i), QString::number(l.quantity));
            in.add(QStringLiteral("itemPrice[%1]").arg(i), twoDecimals(l.unitPaise));
            in.add(QStringLiteral("itemTotal[%1]").arg(i), twoDecimals(SaleTotals::lineTotal(l.quantity, l.unitPaise)));
        }
        return in;
    };
    d.submitTexts = texts(QStringLiteral("Error processing sale: "), QStringLiteral("Error: "));
    d.submitTexts.timeout = unansweredSale();
    d.submitTexts.answerLost = lostSale();
    d.submitTexts.rateLimited = QStringLiteral("Too many requests. Please wait a moment before trying again.");
    d.submitTexts.rateLimitedFromAnswer = false;
    d.submitTexts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    d.recorded = QStringLiteral("Sale completed successfully! Sale ID: %1");

    d.list = CallShape::post(QStringLiteral("/institute/get_sales_records_mobile1"), 30000);
    d.listInput = [](const ListQuery &q) {
        CallInput in{{"user_email", q.userEmail}};
        // "All Records" is asked for by leaving the filter out, so the request then holds the
        // e-mail alone. The two days go along with the custom period only.
        if (q.period.preset != QLatin1String("all"))
            in.add(QStringLiteral("filter"), q.period.preset);
        if (q.period.preset == QLatin1String("custom")) {
            in.add(QStringLiteral("from_date"), q.period.from.toString(Qt::ISODate));
            in.add(QStringLiteral("to_date"), q.period.to.toString(Qt::ISODate));
        }
        return in;
    };
    // The custom days are asked in fields of their own with "Apply".
    d.period.presets = {Preset{"today", "Today", Span::Day}, Preset{"this_week", "This Week", Span::Week},
                        Preset{"this_month", "This Month", Span::Month}, Preset{"this_year", "This Year", Span::Year},
                        Preset{"all", "All Records", Span::All}, Preset{"custom", "Custom", Span::Range}};
    // Has to be one of the keys above. They differ from the gym's and the library's, `this_week`
    // against `week`, because they are sent to a back end address of the hotel's own.
    d.period.firstPreset = QStringLiteral("all");
    d.period.rangeFields = PeriodFilterSetup::RangeFields{};
    d.period.sameChipReloads = true;
    d.period.title = QStringLiteral("Filter Sales");
    d.period.titleAccent = Tokens::HotelGuests::accent;
    // Changes the copy made on the line above, so the shared accent keeps its tone. In the other
    // order the assignment would wipe this out.
    d.period.titleAccent.deep = QColor(0x6A11CB); // the titles' purple
    d.summaryCards = {{QStringLiteral("Total Sales"), QStringLiteral("total_sales"), MaterialIcon(0xe8cc) /* cart */, false},
                      {QStringLiteral("Total Amount"), QStringLiteral("total_amount"), MaterialIcon(0xe227) /* money */, true, true},
                      {QStringLiteral("Total Tax"), QStringLiteral("total_tax"), MaterialIcon(0xe8b0) /* receipt */},
                      {QStringLiteral("Total Discount"), QStringLiteral("total_discount"), MaterialIcon(0xe54e) /* tag */}};
    // A single number is read as red, green and blue, two hex digits each. QColor ignores any
    // alpha in this form, so the colour is opaque.
    d.summaryInk = QColor(0x6A11CB);
    d.summaryAmountInk = QColor(0x28A745);
    d.money = MoneyText::plain(); // the cards' and the rows' amounts ungrouped, as the details write them
    d.pageSkeleton = true;
    d.rangeApplyLook = {kHotelView}; // info teal, as the View buttons
    d.periodChipInk = QColor(0x6A11CB);
    d.period.pickers = PeriodFilterSetup::Pickers::None;
    d.listTexts = texts(QStringLiteral("Failed to load sales records: "), QStringLiteral("Error loading sales records: "));
    d.listTexts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    d.totalKey = QStringLiteral("total_amount");
    d.empty = QStringLiteral("No sales records found for the selected filter.");

    d.items = CallShape::post(QStringLiteral("/institute/get_sale_items_mobile1"), 30000);
    d.itemsInput = [](const ListQuery &q, const QString &id) { return CallInput{{"sale_id", id}, {"user_email", q.userEmail}}; };
    // The hotel's item records keep the line total under this key; the money column below reads
    // the same one, so the two change together.
    d.itemTotalKey = QStringLiteral("total_price");
    SaleDesk::ItemsSold sold;
    sold.heading = QStringLiteral("Items Sold (%1)");
    sold.columns = {{"Item Name", "product_name", false, "N/A"}, {"Qty", "quantity", false, "0"}, {"Unit Price", "unit_price", true},
                    {"Total", "total_price", true}};
    sold.cardsBelow = 600;
    sold.money = MoneyText::plain();
    d.itemsSold = sold;
    // Replaces the rows of the details window by those of `hotelDetails`. It is called with the
    // sale's record from the list, not with its items, which `itemsInput` asks for.
    d.detailRows = hotelDetails;
    // The title purple with a close mark at its right; the rows on a box of
    // their own; no buttons.
    d.detailsLook = [](ListDetailsSetup &s) {
        s.titleInk = QColor(0x6A11CB);
        s.rowsTitle = QStringLiteral("Sale Information");
        s.labelWidth = 120;
        // Has to be the label of a row in `hotelDetails`, letter for letter, or no row is made
        // bold.
        s.boldRow = QStringLiteral("Total Amount");
        // Belongs with the two lines below it: the button and the actions are taken away, so the
        // mark in the heading is what is left to click for closing.
        s.headerClose = true;
        s.closeButton = false;
        s.actions.clear();
        s.widest = 720;
        s.tallest = 0.85;
    };
    d.columns = hotelColumns;
    d.card = hotelCard;
    d.summaryFirst = true;
    d.tableFrom = 600;
    // One scrolling page holding the records: the custom From and To keep their height in a short window.
    d.pageScrollsBelow = 320;
    // A period chip keeps the sales on show until the new period's answer comes.
    d.periodInPlace = true;

    d.remove = CallShape::post(QStringLiteral("/institute/delete_sale_record_mobile1"), 30000);
    d.removeInput = [](const ListQuery &q, const QJsonObject &sale) {
        return CallInput{{"sale_id", SaleDesks::idOf(sale)}, {"user_email", q.userEmail}};
    };
    d.removeTexts = texts(QStringLiteral("Failed to delete sale record: "), QStringLiteral("Error deleting sale record: "));
    d.removeTexts.statusFromAnswer = true;
    d.removeTexts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // A sale already gone (a delete whose answer was lost) leaves the list, which loads again.
    d.removeNotFoundIsGone = true;
    // The question one plain text of two paragraphs, no name of the sale's.
    d.removeWords = deletion(
        QStringLiteral("Delete Sale Record"),
        {QStringLiteral("Are you sure you want to delete this sale record?\n\n"
                        "It will be moved to \"Deleted Data\". You can restore it within 30 days from the Customer Support section. "
                        "After 30 days, it will be permanently deleted.")},
        QStringLiteral("Sale Record Deleted"),
        {QStringLiteral("The sale record has been moved to \"Deleted Data\"."),
         QStringLiteral("You can restore this data within 30 days. To restore, go to the \"Deleted Data\" section in Customer Support."),
         QStringLiteral("After 30 days, the record will be permanently deleted automatically.")});
    // Both titles in the hotel's purple; the note's check beside its title,
    // an info mark in its amber box, the last line grey, OK purple across it;
    // no date of the answer's.
    d.removeWords.titleInk = QColor(0x6A11CB);
    d.removeWords.doneTitleIcon = {MaterialIcon(0xe86c), QColor(0x28A745)}; // check circle
    d.removeWords.note.fromAnswer = false;
    d.removeWords.note.lines[1].mark = 0xe88e; // info
    d.removeWords.note.lines[1].markInk = Tokens::warning;
    d.removeWords.note.lines[2].color = Tokens::mutedText;
    d.removeWords.note.lines[2].smaller = true;
    d.removeWords.nameLine = false;
    d.removeWords.doneButtonWide = true;
    d.removeWords.doneButtonColor = QColor(0x6A11CB);
    // Delete closes the question: the page's skeleton is the wait.
    d.removeWords.closeFirst = true;
    return d;
}

} // namespace

namespace SaleDesks {

// Kept apart from the desks because `takeNames` asks for the names while a desk is being built;
// getting them through `find` would run into the unfinished desk. The switch has no default, so a
// compiler that warns about unhandled enum values points here when a kind is added.
std::optional<SaleDeskNames> namesOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym:
        return SaleDeskNames{QStringLiteral("CreateProductSaleScreen"), QStringLiteral("Create Product Sale"),
                             QStringLiteral("SalesDetailsScreen"), QStringLiteral("Sale View")};
    case BusinessKind::Library:
        return SaleDeskNames{QStringLiteral("LibraryCreateSalesScreen"), QStringLiteral("Create Sales"),
                             QStringLiteral("LibraryViewSalesScreen"), QStringLiteral("View Sales")};
    case BusinessKind::Hotel:
        return SaleDeskNames{QStringLiteral("SalesPage"), QStringLiteral("Sales Transaction"), QStringLiteral("SalesRecordsScreen"),
                             QStringLiteral("Sales Records")};
    case BusinessKind::Institute: return std::nullopt; // sells nothing at a counter
    }
    BusinessKinds::outOfRange(kind);
}

// Returns null for a kind that has no desk, so callers that may meet the institute use this one
// and test the result. A returned pointer stays good until the program ends, as the desk is a
// static and is not built again.
const SaleDesk *find(BusinessKind kind)
{
    // Each made the first time its kind asks.
    switch (kind) {
    // The language makes a local static once, even when two threads ask at the same moment. Asking
    // for the gym does not build the hotel or the library.
    case BusinessKind::Gym: { static const SaleDesk g = gymDesk(); return &g; }
    case BusinessKind::Hotel: { static const SaleDesk h = hotelDesk(); return &h; }
    case BusinessKind::Library: { static const SaleDesk l = libraryDesk(); return &l; }
    case BusinessKind::Institute: return nullptr;
    }
    BusinessKinds::outOfRange(kind);
}

// For callers that know the kind has a desk, such as the `submitInput` functions above. For
// another kind control goes to `notServed` and must not come back from it, since there is no desk
// to return.
const SaleDesk &of(BusinessKind kind)
{
    if (const SaleDesk *desk = find(kind))
        return *desk;
    BusinessKinds::notServed(kind, "The sales desks");
}

QList<BusinessKind> kinds()
{
    // Asks for names and not for desks, so listing the kinds builds none of them. The gym, the
    // library and the hotel are in it, the institute is not.
    return BusinessKinds::where([](BusinessKind kind) { return namesOf(kind).has_value(); });
}

// The one place where a draft becomes figures; the requests above take theirs from here. Text that
// can't be read counts as 0, so a half-typed form still has totals.
SaleTotals::Totals totalsOf(const SaleDesk &desk, const SaleDraft &draft)
{
    // Pairs of quantity and unit price in paise. With 2 at 125.50 chosen and 1 at 50 without an
    // item, a desk that skips unchosen rows gets (2, 12550) alone, and one with `countsUnchosen`
    // also gets (1, 5000). A negative price goes in as 0, so a row can't lower the sum.
    QList<QPair<qint64, qint64>> lines;
    for (const SaleDraft::Line &l : draft.lines)
        if (l.item.isChosen() || desk.form.rows.countsUnchosen)
            lines.append({l.quantity, qMax<qint64>(0, l.unitPaise)});
    const qint64 discount = MoneyText::readPaise(draft.discountText).value_or(0);
    // The same field, `taxText`, is money for a desk with `taxAmount` and a percentage for the
    // others. This has to be decided before it is read.
    if (desk.form.taxAmount)
        return SaleTotals::withTaxAmount(lines, discount, MoneyText::readPaise(draft.taxText).value_or(0));
    return SaleTotals::of(lines, discount, taxHundredths(desk, draft));
}

// Gives the percentage in hundredths, so 12.5 percent is 1250 and the sums can stay in whole
// numbers. It is meant for desks whose tax is a percentage; `totalsOf` does not call it for an
// amount.
qint64 taxHundredths(const SaleDesk &desk, const SaleDraft &draft)
{
    if (!desk.form.holdsDiscountAndTax)
        return SaleTotals::percentHundredths(draft.taxText).value_or(0);
    // Any number: the totals hold it to 0 to 100.
    bool ok = false;
    const double percent = draft.taxText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return 0;
    // Held to the range first, so a huge number can't overflow the whole number it becomes. It is
    // then rounded, not cut: 0.29 times 100 is a little under 29 as a double, and cutting it would
    // give 28. "12.5" gives 1250 and "150" gives 10000.
    return std::llround(std::clamp(percent, 0.0, 100.0) * 100);
}

QString idOf(const QJsonObject &sale)
{
    // Accepts the id as a number or as digits in a text, so 42 and "42" both give "42". Zero, a
    // negative number or no id at all gives an empty text, the same limit that `entriesOf` sets
    // for stock entries.
    const std::optional<qint64> id = JsonRead::numberOrDigits(sale.value(QStringLiteral("id")));
    return id && *id > 0 ? QString::number(*id) : QString();
}

} // namespace SaleDesks

/*
 * Shows the saved expenses of a business as a list of cards or a table, filtered by month and
 * year, from which an expense's details and bill open and a record is deleted. pageSetup turns the
 * Look of a business kind into the setup that the ListPage base runs on; the constructor then
 * rearranges the base's widgets, and after that moves the finished body into a stack beside a
 * placeholder page. Presses on "bill" and "details" come back through the setup's onAction to
 * viewBill and loadDetails, while a delete is described by the setup's removal. The base's
 * loadStarted, loaded and loadFailed signals swap the body and the placeholder, and m_quietReload,
 * m_filterPress, m_keptFocus and m_keptScroll carry what one handler leaves for the next. The free
 * functions turn a record's raw JSON into the text, rows and addresses that the widgets show.
 */
#include "expense_list.h"
#include "core/formats.h"

#include "expense_list_calls.h"
#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/money_text.h"
#include "ui/popup/popup.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h"
#include "ui/shell/company_logo.h"
#include "ui/cards/list_cards.h"
#include "ui/lists/list_view.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "screens/expenses/expenses_look.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ExpenseLists {

namespace {

namespace Icon {
// Code points of the icon font, wrapped in MaterialIcon where they are used. viewBill writes the
// PDF and picture ones out as numbers again, so a change here has to be made there too.
constexpr char16_t pdf = 0xe415;     // picture_as_pdf
constexpr char16_t picture = 0xe3f4; // image
constexpr char16_t info = 0xe88e;
constexpr char16_t bin = 0xe872;     // delete
constexpr char16_t receipt = 0xe8b0;
constexpr char16_t search = 0xe8b6;
constexpr char16_t add = 0xe145;
constexpr char16_t clear = 0xe14c;
} // namespace Icon

// Kept by the back end for its own use, never shown.
const QStringList kHidden{"id", "user_id", "user_email", "table", "bill_image", "status", "delete_date", "permanent_delete_date"};
// Shown first, in this order; the others follow by name.
const QStringList kFirst{"expense_type", "payee_name", "payment_date", "payment_method", "total_amount", "amount_in_words"};

// An empty text stands for an expense without a bill: the card and the table then leave out their
// View button, and viewBill opens nothing.
QString billOf(const QJsonObject &record)
{
    return JsonRead::text(record, QStringLiteral("bill_image"));
}

// Gives the card's title and the table's first cell a word even when the type is missing. viewBill
// reads the type itself instead, because it has bill titles of its own to fall back on.
QString typeOf(const QJsonObject &record)
{
    const QString type = JsonRead::text(record, QStringLiteral("expense_type"));
    return type.isEmpty() ? QStringLiteral("Unknown") : type;
}

// The bill's button: a PDF's look where the page tells PDFs apart, else a
// picture's (the viewer shows either as it is).
ListCards::Button billButton(const QJsonObject &record, const QString &label, bool pdfLook)
{
    // Without pdfLook a PDF bill also gets the picture icon and the word "Image". So "View %1" on
    // a bill ending in ".pdf" reads "View PDF" on the frosted lists and "View Image" on the
    // others.
    const bool pdf = pdfLook && isPdf(billOf(record));
    // The table passes plain "View", which has no place marker; QString::arg would print a warning
    // for it, so such a label is used as it is.
    const QString text = label.contains(QLatin1String("%1")) ? label.arg(pdf ? QStringLiteral("PDF") : QStringLiteral("Image")) : label;
    // The key "bill" is what cardOf's leadKey and the setup's onAction look for; the three must
    // stay the same.
    return {QStringLiteral("bill"), text,
            MaterialIcon(pdf ? Icon::pdf : Icon::picture), Tokens::ExpenseLists::accent};
}

// A tile that opens on a press: the bill after its label, then View Details
// and Delete, each across the card.
ListCards::Card cardOf(const Look &look, const QJsonObject &record)
{
    ListCards::Card card;
    card.title = typeOf(record);
    card.titleColor = Tokens::ExpenseLists::primary;
    card.amount = amountText(record.value(QStringLiteral("total_amount")));
    card.amountColor = Tokens::ExpenseLists::body;
    card.lines = {JsonRead::text(record, QStringLiteral("payee_name")), dateText(JsonRead::text(record, QStringLiteral("payment_date")))};
    card.opens = true;
    // Each button filled with its colour, its words white.
    card.filledButtons = true;
    // Names the button that the label stands before, so it has to equal the key billButton gives.
    card.leadKey = QStringLiteral("bill");
    card.lead = look.billLabel;
    if (!billOf(record).isEmpty())
        card.buttons << billButton(record, QStringLiteral("View %1"), look.frosted);
    // onAction has no branch for "delete": the words, call and failure texts of a delete are in
    // the setup's removal. "details" goes to loadDetails.
    card.buttons << ListCards::Button{QStringLiteral("details"), QStringLiteral("View Details"), MaterialIcon(Icon::info),
                                     Tokens::ExpenseLists::primary}
                 << ListCards::Button{QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(Icon::bin),
                                     Tokens::ExpenseLists::danger};
    return card;
}

// Describes the columns once for both forms of the list, onCard saying what a column becomes on a
// card. C++ wants designated initialisers in the order ListColumn declares its members, so an
// added one goes in at its place, not at the end.
QList<ListColumn> columns(const Look &look)
{
    // The shares add up to 8: a table 960 wide gives 240 each to the type and the payee and 120 to
    // each of the other four columns.
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The table's width parted 2 : 2 : 1 : 1 : 1 : 1.
    return {
        ListColumn{.key = "expense_type", .title = "Expense Type", .text = typeOf, .weight = QFont::Medium, .share = 2,
                   .onCard = ListColumn::OnCard::Title},
        ListColumn{.key = "payee_name", .title = "Payee Name", .share = 2},
        ListColumn{.key = "payment_date", .title = "Payment Date",
                   .text = [](const QJsonObject &r) { return dateText(JsonRead::text(r, QStringLiteral("payment_date"))); },
                   .share = 1},
        ListColumn{.key = "bill_image", .title = "Bill Image", .text = [](const QJsonObject &) { return QStringLiteral("None"); },
                   .color = [](const QJsonObject &) { return Tokens::ExpenseLists::quiet; }, .italic = true, .share = 1,
                   .align = Qt::AlignCenter,
                   .buttons =
                       [pdfLook = look.frosted](const QJsonObject &r) {
                           // A record without a bill gives an empty list, which leaves the cell to
                           // the column's own text, the quiet italic "None".
                           QList<ListCards::Button> out;
                           if (!billOf(r).isEmpty())
                               out << billButton(r, QStringLiteral("View"), pdfLook);
                           return out;
                       }},
        ListColumn{.key = "total_amount", .title = "Total Amount",
                   .text = [](const QJsonObject &r) { return amountText(r.value(QStringLiteral("total_amount"))); }, .share = 1,
                   .align = right, .onCard = ListColumn::OnCard::Amount},
        ListColumn{.key = "action", .title = "Action", .share = 1, .align = Qt::AlignCenter, .onCard = ListColumn::OnCard::None,
                   .buttons =
                       [](const QJsonObject &) {
                           // Icons without words, under the same keys as the card's buttons, so
                           // that a press in the table and one on a card end in the same place.
                           return QList<ListCards::Button>{
                               {QStringLiteral("details"), {}, MaterialIcon(Icon::info), Tokens::ExpenseLists::primary},
                               {QStringLiteral("delete"), {}, MaterialIcon(Icon::bin), Tokens::ExpenseLists::danger}};
                       }},
    };
}

// The wording of the whole delete: the question, the wait and the note after it. The frosted lists
// ask on glass, the others on a card.
SoftDeleteWords deleteWords(const Look &look)
{
    SoftDeleteWords w;
    w.look = look.frosted ? SoftDeleteWords::Look::Glass : SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Delete Expense");
    // The 30 days are plain words, here and in the note below, while the date shown comes from
    // permanent_delete_date. A change of the period means editing each of these texts; nothing
    // here computes it.
    w.confirmLines = {QStringLiteral("Are you sure you want to delete this expense record?"), QStringLiteral("Restore Available"),
                      QStringLiteral("You can restore this data within 30 days from the Deleted Data section in Customer Support."),
                      QStringLiteral("After 30 days, it will be permanently deleted.")};
    w.confirmButtonName = QStringLiteral("confirmDeleteExpense");
    // An expense without a name of the usual keys goes by its payee or type.
    w.nameKeys = SoftDeleteWords::usualNameKeys() + QStringList{QStringLiteral("payee_name"), QStringLiteral("expense_type")};
    w.waitTitle = QStringLiteral("Deleting Expense...");
    w.waitName = QStringLiteral("deletingExpense");
    w.doneTitle = QStringLiteral("Expense Deleted");
    w.doneName = QStringLiteral("expenseDeleted");
    // The value under this key fills %date in the lines below, written by dateText in the same
    // form as the list's payment dates.
    w.note.dateKeys = {QStringLiteral("permanent_delete_date")};
    w.note.dateText = dateText;
    w.note.lines = {
        {QStringLiteral("Restore Available"), {}, true},
        {QStringLiteral("This expense has been moved to deleted items. You can restore this data within 30 days.")},
        {{}, QStringLiteral("Permanent delete: %date"), true, true},
        {QStringLiteral("How to Restore:"), {}, true},
        {QStringLiteral("Go to Customer Support → Deleted Data section to restore this expense.")},
        {QStringLiteral("After 30 days, this data will be permanently deleted and cannot be recovered.")},
    };
    return w;
}

// Shared by the delete and the details call, which differ in their action and in the name the id
// goes under: "delete_id" for one, "expense_id" for the other. The record's id and table are
// hidden from the user by kHidden but go back here, so they must stay in the record.
CallInput expenseInput(const QString &action, const QString &idName, const ListQuery &q, const QJsonObject &record)
{
    return CallInput{{"action", action},
                     {idName, record.value(QStringLiteral("id"))},
                     {"table", record.value(QStringLiteral("table"))},
                     {"user_id", q.userId},
                     {"user_email", q.userEmail}};
}

// Runs while the page's base class is being built, before ExpenseListPage has any members, so it
// works from the Look alone and must not need the page.
ListPageSetup pageSetup(const Look &look)
{
    ListPageSetup s;
    s.screenName = look.screenName;
    s.title = QStringLiteral("View Expenses");
    s.business = look.business;
    s.back = RecordLeave::replaceWith(look.entryScreen);
    s.failures = ExpenseListCalls::listTexts();
    s.call.shape = ExpenseListCalls::list;
    // A month or year that is not chosen leaves its key out of the call altogether, rather than
    // sending it empty. "All Months" with 2024 therefore sends the action, the user and the year.
    s.call.input = [](const ListQuery &q) {
        CallInput in{{"action", QStringLiteral("get_expenses")}, {"user_id", q.userId}};
        if (const QString month = q.period.monthText(false); !month.isEmpty())
            in.add(QStringLiteral("month"), month);
        if (const QString year = q.period.yearText(); !year.isEmpty())
            in.add(QStringLiteral("year"), year);
        return in;
    };
    s.call.answerKey = QStringLiteral("expenses");

    PeriodFilterSetup period;
    period.title = QStringLiteral("Filter Expenses");
    period.captions = PeriodFilterSetup::Captions::Above;
    period.monthCaption = QStringLiteral("Month:");
    period.yearCaption = QStringLiteral("Year:");
    period.allMonths = QStringLiteral("All Months");
    period.allYears = QStringLiteral("All Years");
    period.allMonthsHint = QStringLiteral("Select Month");
    period.allYearsHint = QStringLiteral("Select Year");
    period.shortMonths = true;
    period.resetClears = true;
    period.years = 5;
    period.apply = QStringLiteral("Apply Filters");
    period.applyIcon = MaterialIcon(Icon::search);
    period.reset = QStringLiteral("Clear Filters");
    s.period = period;

    s.columns = columns(look);
    // Captures a copy of the Look: the parameter is a reference, and the closure is run long after
    // this function has returned.
    s.card = [look](const QJsonObject &record) { return cardOf(look, record); };
    s.listName = QStringLiteral("expenseList");
    s.states.empty = QStringLiteral("No expenses found");
    s.states.emptyHint = QStringLiteral("Try adjusting your filters or add new expenses");
    s.states.emptyAction = QStringLiteral("Add New Expense");
    s.states.emptyActionName = QStringLiteral("addNewExpense");
    s.states.emptyIcon = Icon::receipt;
    s.states.emptyName = QStringLiteral("noExpenses");

    ListPageSetup::Removal removal;
    removal.words = deleteWords(look);
    removal.shape = ExpenseListCalls::remove;
    removal.input = [](const ListQuery &q, const QJsonObject &r) {
        return expenseInput(QStringLiteral("delete_expense"), QStringLiteral("delete_id"), q, r);
    };
    removal.failures = ExpenseListCalls::removeTexts();
    s.removal = removal;
    // The cast holds because pageSetup is private to this file and called just by
    // ExpenseListPage's constructor. The task loadDetails returns is not awaited; the coroutine
    // runs on by itself and checks that the page still lives.
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        auto *list = static_cast<ExpenseListPage *>(page);
        if (key == QLatin1String("bill"))
            list->viewBill(record);
        else if (key == QLatin1String("details"))
            list->loadDetails(record);
    };
    // One scroll view for the whole body, the records as tall as their rows.
    s.pageScrollsBelow = 240;
    return s;
}

} // namespace

// The Looks are function-local statics, so the reference returned stays good for the rest of the
// run. They are filled by position: a member added in the middle of Look shifts the values after
// it. Library and hotel leave out the last member, which then takes its default.
const Look &Look::of(BusinessKind business)
{
    static const Look gym{BusinessKind::Gym, QStringLiteral("GetExpensesScreen"), QStringLiteral("GymExpenseeScreen"), true,
                          QStringLiteral("Bill: "), true};
    static const Look institute{BusinessKind::Institute, QStringLiteral("GetExpensesScreen"), QStringLiteral("ExpenseeScreen"), true,
                                QStringLiteral("Bill: "), true};
    static const Look library{BusinessKind::Library, QStringLiteral("GetExpensesScreen"), QStringLiteral("LibraryExpenseeScreen"),
                              false, QStringLiteral("Bill Image: ")};
    static const Look hotel{BusinessKind::Hotel, QStringLiteral("HotelExpenseViewScreen"), QStringLiteral("HotelExpenseeScreen"),
                            false, QStringLiteral("Bill Image: ")};
    // There is no default branch, so that a compiler can warn when a new business kind has no case
    // here.
    switch (business) {
    case BusinessKind::Gym: return gym;
    case BusinessKind::Institute: return institute;
    case BusinessKind::Library: return library;
    case BusinessKind::Hotel: return hotel;
    }
    // Reached with a value that is none of the cases. No return follows, so the function relies on
    // outOfRange not coming back.
    BusinessKinds::outOfRange(business);
}

// Goes through whole paise, so the amount is formatted from an integer. A value that cannot be
// read counts as 0 here, whereas fieldValue keeps such text visible in the details.
QString amountText(const QJsonValue &value)
{
    // Two decimals after the rupee sign, ungrouped: ₹1234567.89.
    return MoneyText::format(MoneyText::paiseOr0(value), MoneyText::plain());
}

// The locale is fixed to English, so the month's name does not follow the system's language: the
// fifth of March 2024 reads "5 Mar 2024". Text that is not a date comes back unchanged, so nothing
// the back end sent is lost.
QString dateText(const QString &text)
{
    const std::optional<QDate> day = FeeReminders::readDate(text);
    return day ? QLocale(QLocale::English).toString(*day, QStringLiteral("d MMM yyyy")) : text;
}

// Makes a caption from a key: "payee_name" becomes "Payee Name". Two underscores in a row give an
// empty piece, which has no first letter to raise and must be skipped; it still counts in the join
// and leaves a double space.
QString fieldLabel(const QString &key)
{
    QStringList pieces = key.split(QLatin1Char('_'));
    for (QString &piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

// Formats one value of the details by what its key contains. The amount test comes before the date
// test, so a key with both words is treated as an amount.
QString fieldValue(const QString &key, const QJsonValue &value)
{
    if (JsonRead::isMissing(value))
        return QStringLiteral("-");
    // Every key naming an amount, its words too: "₹" before what is stored.
    if (key.contains(QLatin1String("amount"))) {
        // A JSON number needs none of the cleaning that text gets below.
        if (value.isDouble())
            return amountText(value);
        // Text may already carry the sign or grouping commas, which are taken out before reading:
        // "₹ 1,250.50" becomes "1250.50" and shows as "₹1250.50", not with two signs. The second
        // trim removes the space that stood after the sign; a lone "₹" ends up empty and shows as
        // "-".
        QString text = JsonRead::textForm(value).value_or(QString()).trimmed();
        text.remove(QStringLiteral("₹")).remove(QLatin1Char(','));
        text = text.trimmed();
        if (text.isEmpty())
            return QStringLiteral("-");
        // An amount in words fails here and falls through, so "five hundred only" shows as "₹five
        // hundred only".
        if (const std::optional<qint64> paise = MoneyText::readPaise(text))
            return MoneyText::format(*paise, MoneyText::plain());
        // Text that is no number goes as it came, after the sign.
        const QString stored = JsonRead::textForm(value).value_or(QString());
        qDebug().noquote() << QStringLiteral("Error parsing amount: %1, error: not a number").arg(stored);
        return QStringLiteral("₹") + stored;
    }
    // The test below looks for the letters anywhere in the key, so "updated_at" matches as well; a
    // value that does not read as a date still passes through dateText unchanged.
    const QString text = JsonRead::textForm(value).value_or(QString());
    if (key.contains(QLatin1String("date")))
        return dateText(text);
    return text;
}

// Builds the rows of the details panel in two passes, the ordered keys and then whatever they left
// out, so a field the back end adds later appears without a change here. For example, with no
// order given, a record of address, expense_type, id and payee_name gives the type, the payee and
// then the address; id is hidden.
QList<QPair<QString, QString>> detailRows(const QJsonObject &details, const QStringList &order)
{
    QStringList keys;
    // A key in the order is taken if the record has it, it is not hidden and it has not been taken
    // before, so a repeated key makes one row.
    for (const QString &key : order.isEmpty() ? kFirst : order)
        if (details.contains(key) && !kHidden.contains(key) && !keys.contains(key))
            keys << key;
    // QJsonObject iterates its keys in sorted order, which puts these remaining ones by name.
    for (auto it = details.begin(); it != details.end(); ++it)
        if (!keys.contains(it.key()) && !kHidden.contains(it.key()))
            keys << it.key();
    QList<QPair<QString, QString>> rows;
    for (const QString &key : std::as_const(keys))
        rows.append({fieldLabel(key), fieldValue(key, details.value(key))});
    return rows;
}

// Judges by the address alone, without fetching the bill. An inline one is known by its declared
// type, another by its ending.
bool isPdf(const QString &reference)
{
    const QString lower = reference.toLower();
    if (lower.startsWith(QLatin1String("data:application/pdf")))
        return true;
    // Cuts off the query and the fragment before looking at the ending, so "Bill.PDF?v=2#page=1"
    // is compared as "bill.pdf".
    return lower.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0).endsWith(QLatin1String(".pdf"));
}

// Splits a bill's reference into one of two results: bytes for an inline "data:" address, or a
// path on the server for the rest. inline_ tells which one to read; bytes stays unset when an
// inline address cannot be decoded.
BillSource billSource(const QString &reference)
{
    static const QString folder = QStringLiteral("expensereceipt/");
    BillSource out;
    if (reference.startsWith(QLatin1String("data:"))) {
        out.inline_ = true;
        // Base64 has no comma in its alphabet, so the second piece is the whole content after the
        // header.
        const QStringList pieces = reference.split(QLatin1Char(','));
        if (pieces.size() < 2)
            return out;
        // By default Qt skips characters that are not Base64 and returns what remains; with this
        // option a damaged bill fails as a whole instead of giving altered bytes.
        const auto decoded = QByteArray::fromBase64Encoding(pieces.at(1).trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            out.bytes = *decoded;
        return out;
    }
    // References come with or without the folder. Cutting it off before adding it keeps it from
    // appearing twice: "a.png" and "expensereceipt/a.png" both give "/expensereceipt/a.png".
    out.path = QLatin1Char('/') + folder + (reference.startsWith(folder) ? reference.mid(folder.size()) : reference);
    return out;
}

// Draws the outline of the page for a given width, working down with y as the top of the next
// part. The sizes are written out by hand, so a change to the real page's spacing has to be
// repeated here to keep the two alike.
ShimmerShape placeholderShape(qreal width)
{
    using Block = ShimmerShape::Block;
    using Panel = ShimmerShape::Panel;
    namespace E = Tokens::ExpenseLists;
    ShimmerShape shape;
    const QColor white(255, 255, 255);
    const QColor shadow(0, 0, 0, 14);
    // A width of 800 gives a content width of 768 between 16 and 784. The floor of 200 takes over
    // below a width of 232, which keeps the sums further down, such as inner - 100, above zero.
    const qreal left = 16, inner = std::max<qreal>(200, width - 32), right = left + inner;
    // Adds a panel at the given top but leaves y alone; each part moves y on itself once its bars
    // are placed.
    const auto card = [&](qreal top, qreal height) {
        shape.panels.append(Panel{QRectF(left, top, inner, height), 12, white, QColor(0xEE, 0xEE, 0xEE), shadow, 2});
    };
    const auto bar = [&](qreal x, qreal y, qreal w, qreal h, qreal radius = 4) {
        shape.blocks.append(Block{QRectF(x, y, w, h), radius});
    };
    qreal y = 16;
    // The welcome: a circle and two bars.
    card(y, 78);
    bar(left + 16, y + 14, 50, 50, 25);
    bar(left + 80, y + 22, std::min<qreal>(180, inner - 100), 16);
    bar(left + 80, y + 46, std::min<qreal>(220, inner - 100), 12);
    y += 78 + 16;
    // The title and the line under it.
    bar(left, y, std::min<qreal>(180, inner), 24);
    y += 32;
    bar(left, y, std::min<qreal>(320, inner), 12);
    y += 12 + 16;
    // The filter: its heading, two captioned fields, the filled and the outlined button.
    card(y, 188);
    // Two equal fields inside 16 of padding on each side with a gap of 12: for an inner width of
    // 768 each is (768 - 44) / 2 = 362 wide, and the second starts at 32 + 362 + 12 = 406.
    const qreal half = (inner - 32 - 12) / 2;
    const qreal second = left + 16 + half + 12;
    bar(left + 16, y + 16, std::min<qreal>(140, half), 18);
    for (const qreal x : {left + 16, second}) {
        bar(x, y + 50, 60, 12);
        shape.panels.append(Panel{QRectF(x, y + 68, half, 44), 8, white, E::block});
    }
    shape.blocks.append(Block{QRectF(left + 16, y + 128, half, 44), 22, ShimmerSweep::band(E::primary, E::primary)});
    shape.panels.append(Panel{QRectF(second, y + 128, half, 44), 22, white, QColor(0xBD, 0xBD, 0xBD)});
    y += 188 + 16;
    // The records: the heading and the count at its ends, five entries.
    constexpr int kEntries = 5;
    // An entry's height follows from its last bar, which starts at 118 and is 36 high, with 12
    // left under it: 166.
    constexpr qreal kEntry = 166, kGap = 8;
    // The heading takes 16 + 18 + 16 = 50, the same 50 at which the first entry starts below. Five
    // entries with their gaps add 870 and the end adds 8, so the panel is 928 high.
    const qreal records = 16 + 18 + 16 + kEntries * (kEntry + kGap) + 8;
    card(y, records);
    bar(left + 16, y + 16, std::min<qreal>(140, inner / 3), 18);
    bar(right - 16 - 100, y + 18, 100, 14);
    qreal e = y + 50;
    const qreal entryLeft = left + 16, entryWidth = inner - 32;
    for (int i = 0; i < kEntries; ++i) {
        shape.panels.append(Panel{QRectF(entryLeft, e, entryWidth, kEntry), 8, white, E::blockEdge});
        bar(entryLeft + 16, e + 14, std::min<qreal>(120, entryWidth / 3), 14);
        bar(entryLeft + entryWidth - 16 - 80, e + 14, 80, 14);
        bar(entryLeft + 16, e + 38, std::min<qreal>(160, entryWidth / 2), 10);
        bar(entryLeft + 16, e + 54, std::min<qreal>(100, entryWidth / 3), 10);
        bar(entryLeft + 16, e + 74, entryWidth - 32, 36, 8);
        bar(entryLeft + 16, e + 118, entryWidth - 32, 36, 8);
        e += kEntry + kGap;
    }
    // Nothing on the way down depends on the width, so the height is fixed: the records begin at
    // 374, and 374 + 928 + 16 gives 1318.
    shape.height = y + records + 16;
    return shape;
}

} // namespace ExpenseLists

// Builds the circle with the welcome and e-mail beside it, then starts fetching the logo if the
// account has one. m_avatar says what the circle shows, and the fetch's handlers change it and ask
// for a repaint.
ExpenseHeaderCard::ExpenseHeaderCard(const SignedInUser &user, const QColor &ink, QWidget *parent)
    : QWidget(parent), m_ink(ink)
{
    setObjectName(QStringLiteral("expenseHeader"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(this, QStringLiteral("expensePanel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    m_circle = new QWidget(this);
    m_circle->setObjectName(QStringLiteral("expenseHeaderAvatar"));
    m_circle->setFixedSize(50, 50);
    // The circle is a plain QWidget, painted from this object's eventFilter instead of by a class
    // of its own.
    m_circle->installEventFilter(this);
    row->addWidget(m_circle, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = user.name.isEmpty() ? QStringLiteral("User") : user.name;
    m_welcome = new QLabel(QStringLiteral("Welcome, %1!").arg(name), this);
    m_welcome->setObjectName(QStringLiteral("expenseHeaderWelcome"));
    m_welcome->setWordWrap(true);
    Theme::setText(m_welcome, Tokens::TextStyle{16, QFont::Bold}, ink);
    m_email = new QLabel(user.email, this);
    m_email->setObjectName(QStringLiteral("expenseHeaderEmail"));
    m_email->setWordWrap(true);
    Theme::setText(m_email, Tokens::Type::bodySmall, Tokens::mutedText);
    texts->addWidget(m_welcome);
    texts->addWidget(m_email);
    row->addLayout(texts, 1);

    // Without a logo there is nothing to fetch, and m_avatar keeps the value it was declared with.
    if (user.logoPath.trimmed().isEmpty())
        return;
    m_address = LogoRules::logoAddress(user.logoPath.trimmed());
    m_avatar = Avatar::Loading;
    auto *ring = new ProgressRing(30, ink, m_circle);
    ring->setObjectName(QStringLiteral("expenseHeaderRing"));
    // Centres the 30 wide ring in the 50 wide circle: (50 - 30) / 2 = 10 on each side.
    ring->setGeometry(10, 10, 30, 30);
    auto *fetch = new RemoteImage(m_address, this);
    connect(fetch, &RemoteImage::progress, ring, [ring](qint64 received, qint64 total) {
        // A total of 0 or less means the size is unknown; the ring is then given no value, which
        // also avoids a division by zero.
        ring->setProgress(total > 0 ? std::optional<qreal>(qreal(received) / total) : std::nullopt);
    });
    connect(fetch, &RemoteImage::loaded, this, [this, ring](const QImage &image) {
        ring->hide();
        m_logo = image;
        // A fetch can succeed and still yield no picture; a null image falls back to the person
        // mark, as a failed fetch does.
        m_avatar = image.isNull() ? Avatar::Person : Avatar::Logo;
        m_circle->update();
    });
    connect(fetch, &RemoteImage::failed, this, [this, ring] {
        ring->hide();
        m_avatar = Avatar::Person;
        m_circle->update();
    });
    // Started after the handlers are connected, so that an answer that comes at once is not
    // missed.
    fetch->start();
}

// Painting here is allowed because the circle's own paint event is being handled at that moment.
// Returning true keeps the event from the circle; the progress ring is a child with paint events
// of its own and still draws on top.
bool ExpenseHeaderCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_circle && event->type() == QEvent::Paint) {
        paintAvatar(m_circle);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// While the logo loads just the grey disc and its outline are drawn, as the ground for the
// progress ring.
void ExpenseHeaderCard::paintAvatar(QWidget *on)
{
    QPainter p(on);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The outline's pen is 2 wide and runs half outside its path, so the disc is drawn 1 in from
    // each edge to keep the line from being cut off.
    const QRectF disc = QRectF(on->rect()).adjusted(1, 1, -1, -1);
    QPainterPath round;
    round.addEllipse(disc);
    if (m_avatar == Avatar::Logo) {
        // Cut to cover the circle.
        const QSizeF size = QSizeF(m_logo.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF at(disc.center() - QPointF(size.width() / 2, size.height() / 2), size);
        p.save();
        p.setClipPath(round);
        p.drawImage(at, m_logo);
        // The clip has to go before the outline is drawn, or the outer half of the line would be
        // cut away.
        p.restore();
    } else {
        p.fillPath(round, QColor(0xEE, 0xEE, 0xEE));
        if (m_avatar == Avatar::Person)
            MaterialIcon(0xe7fd).paint(p, disc, m_ink, 26); // person
    }
    p.setPen(QPen(m_ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
}

// The Look is fetched twice because the base class is initialised before m_look and needs its
// setup first. The body then works from the inside out: widgets into the column, their styling,
// the body into the stack, and last the handlers that swap the stack's pages.
ExpenseListPage::ExpenseListPage(const ScreenContext &context, QWidget *parent)
    : ListPage(ExpenseLists::pageSetup(ExpenseLists::Look::of(context.kind)), parent),
      m_look(ExpenseLists::Look::of(context.kind))
{
    frame()->header()->backButton()->setToolTip(QStringLiteral("Back to Expense Management"));
    m_header = new ExpenseHeaderCard(context.user, Tokens::ExpenseLists::primary);
    // Positions 0 here and 1 for the intro put both above what the base has already placed in the
    // column.
    column()->insertWidget(0, m_header);

    auto *intro = new QWidget;
    intro->setObjectName(QStringLiteral("expensesIntro"));
    auto *introLines = new QVBoxLayout(intro);
    introLines->setContentsMargins(4, 0, 4, 4);
    introLines->setSpacing(2);
    auto *introTitle = new QLabel(QStringLiteral("All Expenses"));
    Theme::setText(introTitle, Tokens::Type::display, Tokens::ExpenseLists::primary);
    auto *introText = new QLabel(QStringLiteral("View and manage all your expenses in one place"));
    introText->setWordWrap(true);
    Theme::setText(introText, Tokens::Type::bodySmall, Tokens::mutedText);
    introLines->addWidget(introTitle);
    introLines->addWidget(introText);
    column()->insertWidget(1, intro);

    auto *heading = new QWidget;
    auto *row = new QHBoxLayout(heading);
    row->setContentsMargins(4, 4, 4, 0);
    auto *title = new QLabel(QStringLiteral("Expense Records"));
    Theme::setText(title, Tokens::Type::bodyLarge, Tokens::ExpenseLists::primary);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("expenseCount"));
    Theme::setText(m_count, Tokens::Type::bodySmall, Tokens::mutedText);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_count);
    // The records card: its heading and count over the list and its states.
    auto *records = new QWidget;
    records->setObjectName(QStringLiteral("expenseRecords"));
    records->setProperty("frosted", m_look.frosted);
    records->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(records, QStringLiteral("expensePanel"));
    auto *inside = new QVBoxLayout(records);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(10);
    inside->addWidget(heading);
    // The position is read before the states leave the column, so that the records card lands
    // exactly where they stood, with the states now inside it.
    const int at = column()->indexOf(states());
    column()->removeWidget(states());
    inside->addWidget(states(), 1);
    column()->insertWidget(at, records, 1);
    showCount();

    view()->setPlaceholderShape(5, 3, true);
    // Starts with cards; resizeEvent makes the real choice once the page has a width.
    view()->setTableFrom(-1);
    // Each table line a panel of its own: frosted glass on the frosted
    // lists, a raised white card on the others.
    ListView::RowPanels panels;
    if (m_look.frosted) {
        panels.radius = 14;
        panels.margin = 4;
        panels.fill = Tokens::alpha(Qt::white, 179);
        panels.fillEnd = Tokens::alpha(Qt::white, 140);
        panels.edge = Tokens::alpha(Qt::white, 230);
        panels.shadow = Tokens::alpha(Tokens::ExpenseLists::primary, 20);
    } else {
        panels.margin = 2;
        panels.shadow = QColor(0, 0, 0, 28);
    }
    view()->setRowPanels(panels);
    // The frosted lists' tiles on the same glass.
    if (ListCards::List *tiles = view()->feeCards(); tiles && m_look.frosted) {
        CardDelegate::Look glass = tiles->delegate()->look();
        glass.radius = panels.radius;
        glass.fill = panels.fill;
        glass.fillEnd = panels.fillEnd;
        glass.border = panels.edge;
        glass.borderWidth = 1.2;
        // No shadow under the see-through face (it would grey it).
        glass.spread = 0;
        glass.shadowDy = 0;
        glass.shadowColor = QColor(0, 0, 0, 0);
        tiles->delegate()->setLook(glass);
    }
    // At the table's narrowest a one-share head takes two lines.
    view()->setHeadsWrap(true);
    connect(this, &ListPage::loaded, this, [this] { showCount(); });
    connect(this, &ListPage::loadFailed, this, [this] { showCount(); });
    // The list again once a delete is done, for the period in force.
    connect(this, &ListPage::deleted, this, [this] {
        showCount();
        // Set before the reload, because the loadStarted handler reads it: the list then stays on
        // show instead of giving way to the placeholder after each delete. The flag is cleared
        // when the load ends.
        m_quietReload = true;
        reloadInPlace();
    });
    connect(states(), &ListStates::actionRequested, this, &ExpenseListPage::addNewExpense);
    // Comes after the header is made, since buildLook styles it, and while the parts it looks up
    // are still in their usual places.
    buildLook();

    // The placeholder page stands in for the body from the start until the
    // first answer, and again for each load the filters start.
    m_placeholder = new QScrollArea;
    m_placeholder->setObjectName(QStringLiteral("expensePlaceholderPage"));
    m_placeholder->setProperty("frosted", m_look.frosted);
    m_placeholder->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(m_placeholder, QStringLiteral("expensePlaceholder"));
    auto *area = static_cast<QScrollArea *>(m_placeholder);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShimmerSweep still;
    still.stops = ShimmerSweep::band(Tokens::ExpenseLists::block, Tokens::ExpenseLists::block);
    auto *blocks = new ShimmerView(still, ExpenseLists::placeholderShape);
    blocks->setObjectName(QStringLiteral("expensePlaceholder"));
    blocks->setStill(true);
    area->setWidget(blocks);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for the widget it is given, so it has to be
    // turned off afterwards; otherwise the page's background would be covered.
    blocks->setAutoFillBackground(false);
    // The body goes in first and the placeholder second, and showPlaceholderPage depends on these
    // positions, 0 and 1.
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("expensePages"));
    QWidget *body = frame()->takeBody();
    m_pages->addWidget(body);
    m_pages->addWidget(m_placeholder);
    frame()->setBody(m_pages);
    // Thin bars, and nothing painted over what lies behind the page.
    for (QScrollArea *scroll : {findChild<QScrollArea *>(QStringLiteral("pageScroll")), area})
        if (scroll)
            Glass::makeClear(scroll);
    if (m_look.frosted) {
        // The glows lie behind the whole page, the bar included, which shows them through its frost.
        QLayout *holder = layout();
        holder->removeWidget(frame());
        holder->addWidget(new GlassBackground(frame(), Tokens::Cards::glows));
    }
    // Shown before the loadStarted handler is connected. That handler does nothing while the
    // placeholder is up, so the first load has no scroll position or focus to keep.
    showPlaceholderPage(true);
    auto *pageScroll = findChild<QScrollArea *>(QStringLiteral("pageScroll"));
    connect(this, &ListPage::loadStarted, this, [this, body, pageScroll] {
        if (m_quietReload || showsPlaceholderPage())
            return;
        // The placeholder takes the focus before the page goes, so that no
        // control of the page is scrolled to as the focus leaves it.
        m_keptScroll = pageScroll ? pageScroll->verticalScrollBar()->value() : 0;
        // Both the scroll position and the focus are read here, before the pages are swapped,
        // because hiding the body moves the focus.
        QWidget *focus = QApplication::focusWidget();
        const bool onPage = focus && body->isAncestorOf(focus);
        // A pressed filter button comes before the widget in focus, as a click need not give a
        // button the focus on each platform. It is forgotten on the next line, so that a later
        // load from elsewhere does not send the focus back to it.
        m_keptFocus = m_filterPress ? m_filterPress.data() : onPage ? focus : nullptr;
        m_filterPress = nullptr;
        if (onPage)
            m_placeholder->setFocus(Qt::OtherFocusReason);
        showPlaceholderPage(true);
    });
    // pressed is emitted ahead of clicked, so the button is already noted when a click on it
    // starts a load.
    if (PeriodFilter *filter = periodFilter())
        for (QPushButton *button : {filter->applyButton(), filter->resetButton()})
            if (button)
                connect(button, &QPushButton::pressed, this, [this, button] { m_filterPress = button; });
    const auto ended = [this, pageScroll] {
        // Cleared ahead of the early return below, because a quiet reload ends without the
        // placeholder having been shown.
        m_quietReload = false;
        if (!showsPlaceholderPage())
            return;
        showPlaceholderPage(false);
        // Tested after the body is back: a widget on the stack's hidden page is not visible, so
        // the test would fail any earlier. A control that the load has hidden or disabled does not
        // get the focus.
        if (m_keptFocus && m_keptFocus->isVisible() && m_keptFocus->isEnabled())
            m_keptFocus->setFocus(Qt::OtherFocusReason);
        m_keptFocus = nullptr;
        if (!pageScroll)
            return;
        // The page back where it stood, also once its records have their height.
        const int kept = m_keptScroll;
        // A scroll bar holds its value within its present range: a kept 900 stops at 400 while the
        // new rows have no height yet. The value is therefore set again at the next range change,
        // and once only, so that later growth does not pull the user back.
        pageScroll->verticalScrollBar()->setValue(kept);
        connect(pageScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [pageScroll, kept] { pageScroll->verticalScrollBar()->setValue(kept); }, Qt::SingleShotConnection);
    };
    // A loaded signal without reset leaves the placeholder, the quiet flag and the scroll position
    // as they are.
    connect(this, &ListPage::loaded, this, [ended](bool reset) {
        if (reset)
            ended();
    });
    connect(this, &ListPage::loadFailed, this, [this, ended] {
        // Runs first so that its range handler is connected before the one below. Qt calls slots
        // in the order they were connected, so the error view, not the kept scroll position, has
        // the last word.
        ended();
        // The error view and its Retry where the user looks, however far down the list begins.
        auto *scroll = findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        if (!scroll)
            return;
        // Checks for the error again each time, since it also runs at a later range change, when
        // the list may have recovered.
        const auto reveal = [this, scroll] {
            if (errorText().isEmpty() || !states()->retryButton())
                return;
            // Brings the positions up to date before scrolling; without it the button could still
            // be measured where it stood before the error view appeared.
            if (scroll->widget() && scroll->widget()->layout())
                scroll->widget()->layout()->activate();
            scroll->ensureWidgetVisible(states()->retryButton(), 0, 24);
        };
        reveal();
        // The records' card grows to the error view's height only once the layouts have run.
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, reveal, Qt::SingleShotConnection);
    });
}

// Gives the base's widgets this list's styling through style roles and the "frosted" property. The
// property is set ahead of the role, because a style sheet reads properties when a widget is
// polished and does not follow later changes by itself.
void ExpenseListPage::buildLook()
{
    namespace E = Tokens::ExpenseLists;
    // Qt does not draw a style sheet's background on a QWidget subclass unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("frosted", m_look.frosted);
    Theme::setStyleRole(this, QStringLiteral("expenseList"));
    frame()->setAccent(E::accentOf);
    // The bar: frosted with the title and arrow in the primary colour, or
    // solid primary with them in white; the title in the middle.
    PageHeader *bar = frame()->header();
    bar->setProperty("frosted", m_look.frosted);
    Theme::setStyleRole(bar, QStringLiteral("expenseBar"));
    const QColor ink = m_look.frosted ? E::primary : QColor(Qt::white);
    bar->backButton()->setIcon(Icons::arrowBack.toIcon(ink, 24));
    Theme::setStyleRole(bar->backButton(), QStringLiteral("expenseBarBack"));
    bar->setTitleCentred();

    // The card took this role in its own constructor, when it had no "frosted" property yet, so
    // the role is given again after the property.
    m_header->setProperty("frosted", m_look.frosted);
    Theme::setStyleRole(m_header, QStringLiteral("expensePanel"));
    if (PeriodFilter *filter = periodFilter()) {
        if (auto *card = filter->findChild<SectionCard *>()) {
            card->setProperty("frosted", m_look.frosted);
            Theme::setStyleRole(card, QStringLiteral("expensePanel"));
            if (card->titleLabel())
                card->titleLabel()->setObjectName(QStringLiteral("expenseFilterTitle"));
        }
        if (QPushButton *apply = filter->applyButton()) {
            Theme::setStyleRole(apply, QStringLiteral("expenseFilled"));
            Theme::setRoleColors(apply, E::primary, E::primary.lighter(160), QColor(0x9F, 0xB4, 0xBC));
        }
        if (QPushButton *clear = filter->resetButton()) {
            Theme::setStyleRole(clear, QStringLiteral("expenseOutlined"));
            clear->setIcon(Icons::icon(MaterialIcon(ExpenseLists::Icon::clear), E::quiet, 18));
        }
    }
    // This is the empty list's "Add New Expense" button, whose press reaches addNewExpense.
    if (QPushButton *add = states()->actionButton()) {
        Theme::setStyleRole(add, QStringLiteral("expenseFilled"));
        Theme::setRoleColors(add, E::green, E::green.darker(115), E::green.lighter(140));
        add->setIcon(Icons::icon(MaterialIcon(ExpenseLists::Icon::add), Qt::white, 18));
    }
}

// Also answers before the constructor has made the stack, when m_pages is null; the answer is then
// no.
bool ExpenseListPage::showsPlaceholderPage() const
{
    return m_pages && m_pages->currentWidget() == m_placeholder;
}

void ExpenseListPage::showPlaceholderPage(bool on)
{
    if (m_pages)
        m_pages->setCurrentIndex(on ? 1 : 0);
}

// The choice is made from the page's width, not the list's, which is narrower by its margins, so
// the view is told a plain yes (0) or no (-1). A page exactly 768 wide still shows cards.
void ExpenseListPage::resizeEvent(QResizeEvent *event)
{
    ListPage::resizeEvent(event);
    // The table on pages wider than 768, cards up to it.
    view()->setTableFrom(width() > 768 ? 0 : -1);
}

QString ExpenseListPage::countText() const
{
    return m_count->text();
}

// Counts the records the model holds at this moment, so it is called again after a load, a failure
// and a delete, and once while the page is being built.
void ExpenseListPage::showCount()
{
    // No count over the error view: the records it counted are gone.
    m_count->setText(errorText().isEmpty() ? Formats::counted(QStringLiteral("Total: %1 records"), model()->loadedCount()) : QString());
}

// Goes to the same entry screen as the page's back button, replacing this page rather than
// stacking on it.
void ExpenseListPage::addNewExpense()
{
    RecordSession::leave(this, RecordLeave::replaceWith(m_look.entryScreen), m_look.business);
}

// Opens the bill in a viewer laid over the list. The options are first filled for the frosted
// lists, and the plain ones then overwrite the title, the texts and the marks, so that last block
// has to stay after the rest.
void ExpenseListPage::viewBill(const QJsonObject &record)
{
    const QString reference = JsonRead::text(record, QStringLiteral("bill_image"));
    if (reference.isEmpty())
        return;
    const bool pdf = ExpenseLists::isPdf(reference);
    const ExpenseLists::BillSource source = ExpenseLists::billSource(reference);
    DocumentViewer::Options o;
    o.title = JsonRead::text(record, QStringLiteral("expense_type"));
    if (o.title.isEmpty())
        o.title = pdf ? QStringLiteral("Bill PDF") : QStringLiteral("Bill Image");
    const QString failed = pdf ? QStringLiteral("Failed to load PDF") : QStringLiteral("Failed to load image");
    if (source.inline_) {
        // An inline address that does not decode shows as a failed bill.
        o.bytes = source.bytes.value_or(QByteArray());
        // No bytes counts as an empty document for the viewer, so its text for that case is set to
        // the failure's words.
        o.texts.empty = failed;
    } else {
        o.path = source.path;
        // The part after the last slash: "/expensereceipt/a.pdf" is named "a.pdf".
        o.name = source.path.section(QLatin1Char('/'), -1);
    }
    o.texts.failed = failed;
    o.texts.badPicture = QStringLiteral("Failed to load image");
    o.texts.badPdf = QStringLiteral("Failed to load PDF");
    o.pdf = DocumentViewer::PdfPlace::Inline;
    o.heightFraction = 0.8;
    // Equal limits of 1.0 leave no room to zoom; the lists that zoom go from 0.8 to 2.5.
    o.minZoom = m_look.billZooms ? 0.8 : 1.0;
    o.maxZoom = m_look.billZooms ? 2.5 : 1.0;
    // A layer of the list, so its bar stays usable and another row's bill
    // takes this one's place; a head on the panel's own face, its
    // title and close in the list's ink over a rule; the frosted lists' head
    // tells a PDF (red mark) from a picture (the accent's).
    o.pageLayer = true;
    o.bar.ink = Tokens::ExpenseLists::primary;
    // A light panel: the waiting ring in the ink, a failure grey under its grey mark.
    o.look.card = Qt::white;
    o.look.clipsToCorners = true;
    o.look.loadingCover = Qt::white;
    o.look.messageIcon = o.look.messageText = QColor(0x9E, 0x9E, 0x9E);
    o.look.messageIconSize = 50;
    o.bar.title = Tokens::TextStyle{18, QFont::Bold};
    o.bar.left = 16;
    if (m_look.frosted) {
        o.bar.icon = MaterialIcon(pdf ? 0xe415 : 0xe3f4); // picture_as_pdf, image
        o.bar.iconInk = pdf ? Tokens::ExpenseLists::danger : Tokens::ExpenseLists::accent;
    } else {
        // The plain lists name every bill a picture and say each failure in
        // the same words: under a filled error mark for a bill that cannot
        // be had or read, alone for an inline one that does not decode;
        // nothing more is said and nothing is offered again.
        if (JsonRead::text(record, QStringLiteral("expense_type")).isEmpty())
            o.title = QStringLiteral("Bill Image");
        const QString words = QStringLiteral("Failed to load image");
        o.texts.failed = o.texts.empty = o.texts.unsupported = o.texts.badPicture = o.texts.badPdf = words;
        // With this off and the retry label empty, the viewer is left with the one sentence set
        // above for each kind of failure.
        o.texts.failedSaysWhy = false;
        o.texts.retry.clear();
        o.look.failedIcon = o.look.unsupportedIcon = MaterialIcon(0xe000); // error
        o.look.emptyIcon = MaterialIcon();
        o.look.messageGap = 16;
    }
    // The earlier bill is closed before m_bill is pointed at the new one, since nothing would hold
    // it afterwards.
    if (m_bill)
        m_bill->finish();
    m_bill = DocumentViewer::open(this, o);
    // Open details stay over the bill.
    if (m_details)
        m_details->raise();
}

// Fetches an expense's details and opens them in a panel. The record is taken by value on purpose:
// a coroutine keeps its own copy of such a parameter, while a reference could be dead by the time
// the call's answer arrives.
QCoro::Task<> ExpenseListPage::loadDetails(QJsonObject record)
{
    // The page may be closed while the call runs. After the co_await no member may be touched
    // until this pointer has been checked.
    QPointer<ExpenseListPage> self(this);
    CallOptions options;
    // A newer press's answer is the one shown.
    options.slot = QStringLiteral("details");
    options.texts = ExpenseListCalls::detailsTexts();
    const CallOutcome<QJsonObject> outcome = co_await calls().run(
        ExpenseListCalls::details,
        ExpenseLists::expenseInput(QStringLiteral("get_expense_details"), QStringLiteral("expense_id"), query(), record), options);
    // Ends quietly when a newer press has replaced this call, the page is gone or the call failed;
    // details that are already open stay open.
    if (outcome.dropped || !self || !outcome)
        co_return;
    // Three cases follow. An object opens the panel, a missing value closes what is open and shows
    // nothing new, and a value of another type is reported while the open panel stays.
    const QJsonValue details = outcome.value->value(QStringLiteral("expense_details"));
    if (!details.isObject() && !JsonRead::isMissing(details)) {
        // Said, and what is open stays as it was.
        const QString said = QStringLiteral("Error loading expense details: expense_details is not an object");
        qWarning().noquote() << said;
        say(true, said);
        co_return;
    }
    // Closed before the check below, so that an answer without details does not leave another
    // expense's panel standing.
    if (m_details)
        m_details->finish();
    if (!details.isObject())
        co_return;
    ListDetailsSetup setup;
    setup.title = QStringLiteral("Expense Details");
    setup.name = QStringLiteral("expenseDetails");
    // The fields in the answer's order.
    setup.rows = [order = JsonRead::keysInOrder(outcome.body, QStringLiteral("expense_details"))](const QJsonObject &d) {
        // QJsonObject sorts its keys, so the order the back end chose is lost in `d`. It is read
        // from the answer's body instead and captured by value, as the closure outlives this
        // coroutine's locals.
        return ExpenseLists::detailRows(d, order);
    };
    // A panel of the page, 90 % by 80 % of the window, closed by the cross
    // in its head; the list beside it stays as it was and takes clicks.
    setup.headerClose = true;
    setup.closeButton = false;
    setup.closeName = QStringLiteral("closeExpenseDetails");
    setup.fill = {0.9, 0.8};
    setup.layer = true;
    // The title and labels in the list's ink over a rule; each field a tile:
    // the ink's wash in a white hairline on the frosted lists, light grey on the others.
    namespace E = Tokens::ExpenseLists;
    setup.titleInk = E::primary;
    setup.rule = E::tint;
    setup.tiles = m_look.frosted ? PopupRowTiles{Tokens::alpha(E::primary, 13), Tokens::alpha(Qt::white, 204), 12, 6, E::primary, E::body}
                                 : PopupRowTiles{E::solidPage, {}, 8, 8, E::primary, E::body};
    // Kept so that the next press can close this panel and viewBill can raise it above a bill
    // opened later.
    m_details = ListDetails::open(this, setup, details.toObject());
}

#include "moc_expense_list.cpp"

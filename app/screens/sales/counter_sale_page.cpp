/*
 * Runs a sale form whose sections, words, checks and calls come from a SaleDesk. The constructor
 * builds the form and empties it with reset(); the first show loads the stock into the lines.
 * Edits of the lines, the discount or the tax lead to refresh(), which works the totals out again
 * from a fresh draft(). submit() checks that same kind of draft with problem(), sends it, makes a
 * bill from the answer, then empties the form and loads the stock again. Both calls are
 * coroutines, so the page may be gone when they resume.
 */
#include "counter_sale_page.h"
#include "ui/glass/glass_background.h"

#include "sale_bill_page.h"
#include "sale_lines.h"

#include "core/clock.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "net/api_errors.h"
#include "ui/button_row.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/connection_watch.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// The same words serve three places: under the field as it is typed in, as the measure of the room
// kept there, and as the message when a sending is refused.
const QString kDiscountInvalid = QStringLiteral("Enter a valid discount");
const QString kDiscountAbove = QStringLiteral("Discount cannot be more than the subtotal");
const QString kTaxInvalid = QStringLiteral("Enter a valid tax");
const QString kTaxPercent = QStringLiteral("Tax must be a number from 0 to 100");
} // namespace

// Builds the page from top to bottom: the order of the calls is the order on screen, and also the
// order in which field() searches the grids. The connection watch has to exist before the banner
// and the complete button are set up, and the fields before their signals are connected.
CounterSalePage::CounterSalePage(const SaleDesk &desk, const ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_desk(desk), m_context(context), m_calls(this, desk.submitTexts)
{
    setObjectName(desk.saleScreen);
    const SaleFormSetup &form = desk.form;
    FormPageFrame *frame = FormPageFrame::fill(this, desk.saleTitle, MaterialIcon(0xe8cc) /* shopping cart */);
    frame->setAccent(desk.accent);
    if (form.barColour.isValid()) {
        frame->header()->removeIcon();
        frame->header()->setTitleCentred();
        frame->header()->setStyleSheet(QStringLiteral("QWidget#pageHeader { background: %1; }").arg(form.barColour.name()));
    }
    // A desk without a connection setup has no watch, so the later uses of m_connection test it
    // for null first.
    if (form.connection) {
        m_connection = new ConnectionWatch(this, *form.connection);
        if (QLabel *mark = m_connection->mark())
            frame->header()->addTrailing(mark); // before the refresh button
    }
    if (!form.refreshTip.isEmpty()) {
        m_refresh = new QToolButton;
        m_refresh->setObjectName(QStringLiteral("refreshStock"));
        m_refresh->setToolTip(form.refreshTip);
        m_refresh->setAccessibleName(form.refreshTip);
        m_refresh->setAutoRaise(true);
        m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 24)); // refresh
        m_refresh->setIconSize({24, 24});
        m_refresh->setCursor(Qt::PointingHandCursor);
        frame->header()->addTrailing(m_refresh);
        connect(m_refresh, &QToolButton::clicked, this, [this] {
            // The emptying comes before the connection is asked, so a desk with refreshEmpties
            // shows an empty list even when the load is then refused. Without it the old stock
            // stays on show until a load brings a new one.
            if (m_desk.form.refreshEmpties) {
                m_stock.clear();
                m_lines->setStock(m_stock);
            }
            if (!m_connection || !m_connection->refuseIfOffline())
                loadStock();
        });
    }
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        // A desk that names a hub has this page replaced by it, whatever page lies below; the
        // others go back one step in the navigator.
        if (!m_desk.hubScreen.isEmpty())
            ScreenCatalogue::replace(this, m_desk.hubScreen, ScreenContext::current(m_desk.kind));
        else if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });

    // A cap of 0 or less means none: the column may then grow to Qt's largest widget width.
    ScrollingColumn col = ScrollingColumn::make(form.columnCap > 0 ? form.columnCap : QWIDGETSIZE_MAX, form.columnMargins, form.sectionGap);
    m_scroll = col.scroll;
    // Over the first section's head: a lost connection moves no field under
    // the pointer. On the form's own ground, at one place at the top and
    // scrolled alike, ending on whole lines of what passes under it.
    // The column keeps room for it at its top, so the head it covers is
    // reached by scrolling up.
    if (QWidget *banner = m_connection ? m_connection->banner() : nullptr) {
        floatOverPageTop(banner, col.layout, false, true, &FormPageFrame::paintGroundUnder);
        KeptTopRoom::under(banner, col.layout);
    }
    if (!form.loadingBanner.isEmpty()) {
        // A blue box with a small turning ring while the stock loads.
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("loadingStock"));
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, Tokens::alpha(Tokens::primary, 25), {}, Tokens::alpha(Tokens::primary, 90));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *ring = new Spinner(16);
        ring->setColors(Tokens::primary, Qt::transparent, 2);
        row->addWidget(ring);
        auto *words = new QLabel(form.loadingBanner);
        words->setObjectName(QStringLiteral("loadingStockText"));
        words->setWordWrap(true);
        Theme::setText(words, Tokens::Type::label, Tokens::primary);
        row->addWidget(words, 1);
        // Hidden until loadStock() shows it. A desk without these words gets no box, which is why
        // loadStock() tests m_loading.
        box->hide();
        col.layout->addWidget(box);
        m_loading = box;
    }
    if (form.productHeader) {
        auto *brand = new QHBoxLayout;
        brand->setSpacing(12);
        // A rounded square holding the product's logo picture (its mark
        // while the picture cannot be had).
        auto *logo = new SiteKit::LogoTile(40, {desk.accent.strong, desk.accent.strong}, MaterialIcon(0xe549), 8);
        logo->setShowsProductLogo(true);
        logo->setObjectName(QStringLiteral("productLogo"));
        brand->addWidget(logo);
        auto *name = new QLabel(QStringLiteral("tessarivolund"));
        name->setObjectName(QStringLiteral("productName"));
        Theme::setText(name, Tokens::TextStyle{20, QFont::Bold}, desk.accent.strong);
        brand->addWidget(name);
        brand->addStretch(1);
        col.layout->addLayout(brand);
    }

    // A card of the form kit's fields, each under its key.
    const auto section = [this, &col](const SaleFormSetup::Section &s) {
        SectionCard *card = saleSection(m_desk, s.title, s.icon, s.ground);
        auto *grid = new FormGrid;
        grid->setBreakpoints(s.twoFrom, s.threeFrom);
        for (const RecordField &def : s.fields) {
            FormField *f = FormFields::make(def);
            // Only the display changes: the field goes on holding the ISO date, which draft()
            // parses. A held text that is not an ISO date is shown as it is.
            if (auto *picker = qobject_cast<PickerField *>(f); picker && !m_desk.form.dateShown.isEmpty())
                picker->setDisplay([format = m_desk.form.dateShown](const QString &held) {
                    const QDate day = QDate::fromString(held, Qt::ISODate);
                    return day.isValid() ? QLocale(QLocale::English).toString(day, format) : held;
                });
            if (auto *line = f->findChild<QLineEdit *>())
                line->setObjectName(def.key);
            if (auto *text = f->findChild<QPlainTextEdit *>())
                text->setObjectName(def.key);
            if (auto *combo = f->findChild<QComboBox *>())
                combo->setObjectName(def.key);
            grid->add(f);
            // The definitions are kept beside the grids so that reset() can put each field back to
            // its own starting value.
            m_fields.append(def);
        }
        card->body()->addWidget(grid);
        m_grids.append(grid);
        col.layout->addWidget(card);
        return card;
    };

    section(form.customer);
    // From here on the page talks to either kind through SaleLines: setStock(), lines(), clear()
    // and the changed signal. What only one kind offers goes through rows() or basket().
    if (form.lines == SaleFormSetup::Lines::Basket)
        m_lines = new SaleBasket(desk);
    else
        m_lines = new SaleLineRows(desk);
    col.layout->addWidget(m_lines);
    connect(m_lines, &SaleLines::changed, this, &CounterSalePage::refresh);

    // The card is kept because the rows of totals, where the desk wants them, go into it below the
    // payment fields.
    SectionCard *payment = section(form.payment);
    if (form.totalsRows) {
        m_totals = new QWidget;
        m_totals->setObjectName(QStringLiteral("saleTotals"));
        m_totalsGrid = new QGridLayout(m_totals);
        m_totalsGrid->setContentsMargins(0, 8, 0, 0);
        m_totalsGrid->setVerticalSpacing(6);
        payment->body()->addWidget(m_totals);
    }
    if (form.notes)
        section(*form.notes);
    // Their refusals come under them as typed, in room kept from the start:
    // nothing below moves under the pointer as one comes or goes.
    if (FormField *discount = field(QStringLiteral("discount")))
        discount->reserveErrorRoom(kDiscountAbove); // the longer of its two
    if (FormField *tax = field(QStringLiteral("tax")))
        tax->reserveErrorRoom(form.taxAmount ? kTaxInvalid : kTaxPercent);
    for (const QString &key : {QStringLiteral("discount"), QStringLiteral("tax")})
        if (QLineEdit *line = lineOf(key))
            connect(line, &QLineEdit::textChanged, this, [this] {
                // textChanged also comes when the program sets the text, so the flag tells typing
                // from the emptying done by reset(). Without it a reset could count as an edit and
                // bring the grand total up on a form nobody has touched.
                if (!m_resetting)
                    m_amountsEdited = true;
                refresh();
            });

    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("sale"), QStringLiteral("the sales list")), this);

    QList<QPushButton *> buttons;
    if (!form.reset.isEmpty()) {
        m_reset = new QPushButton(form.reset);
        m_reset->setObjectName(QStringLiteral("resetSale"));
        m_reset->setCursor(Qt::PointingHandCursor);
        m_reset->setMinimumHeight(44);
        if (form.resetLook.ink.isValid())
            SaleLooks::style(m_reset, form.resetLook, MaterialIcon(), true);
        else
            Theme::setStyleRole(m_reset, QStringLiteral("clearForm"));
        connect(m_reset, &QPushButton::clicked, this, &CounterSalePage::reset);
        buttons.append(m_reset);
    }
    m_complete = new QPushButton(form.complete);
    m_complete->setObjectName(QStringLiteral("completeSale"));
    SaleLooks::style(m_complete, form.completeLook, MaterialIcon(0xe5ca), true); // check
    m_complete->setCursor(Qt::PointingHandCursor);
    m_complete->setMinimumHeight(44);
    connect(m_complete, &QPushButton::clicked, this, [this] { submit(); });
    if (m_connection) {
        // The signal tells only of later changes, so the state at the start is set by hand.
        m_complete->setEnabled(m_connection->isOnline());
        connect(m_connection, &ConnectionWatch::changed, m_complete, &QPushButton::setEnabled);
    }
    buttons.append(m_complete);
    auto *row = new ButtonRow(buttons, 16);
    row->setObjectName(QStringLiteral("saleButtons"));
    if (form.buttonsStackUpTo > 0)
        row->setStackedUpTo(form.buttonsStackUpTo, 12);
    // The column's own spacing already lies between the last card and the buttons, so only the
    // rest is added: a wanted gap of 32 over a spacing of 20 adds 12. A gap no larger than the
    // spacing adds nothing.
    if (form.buttonsGap > col.layout->spacing())
        col.layout->addSpacing(form.buttonsGap - col.layout->spacing());
    col.layout->addWidget(row);
    // Under the buttons in room kept for it, the buttons' gap to the cards kept.
    col.layout->addWidget(m_unanswered->note());
    col.layout->addStretch(1);
    frame->setBody(col.scroll);
    if (form.messageRoom) {
        // Tall enough at the width for the longest the form says: a sale
        // or a stock load that got no answer, a refusal of its own.
        const auto ofRow = [](QString words) { return words.replace(QLatin1String("%1"), QLatin1String("99")); };
        QStringList longest = ApiErrors::noAnswerWords(desk.submitTexts) + ApiErrors::noAnswerWords(desk.stockTexts);
        longest << form.customerMissing << form.noLines << ofRow(form.rowUnchosen) << ofRow(form.rowBadPrice)
                << ofRow(form.rowBadQuantity) << form.methodMissing << ofRow(desk.recorded) << desk.recordedNoBill;
        frame->setFooter(SnackBar::keptRoom({.longest = longest}));
    }
    if (desk.glass) {
        // The page runs on behind a clear bar.
        frame->setOnSoftSpots();
        // The icon was drawn in white further up; on the clear bar it is drawn again in the ink
        // the header now gives.
        if (m_refresh)
            m_refresh->setIcon(Icons::icon(MaterialIcon(0xe5d5), frame->header()->bandInk(), 24));
    }

    // Stands over the form until the first stock load that is not dropped has ended; loadStock()
    // removes it.
    if (form.startScreen)
        m_startScreen = new PageStartScreen(*form.startScreen, this);
    // Comes last because it uses the grids, the lines, the totals and the scroll area built above.
    // It also gives the totals their first text through refresh().
    reset();
}

void CounterSalePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page comes back into view; the flag keeps the load to
    // the first one, so returning from a bill starts no second load here.
    if (!m_started) {
        m_started = true;
        loadStock();
    }
}

// The constructor makes one of the two kinds, so exactly one of these casts gives a pointer. That
// is why the code below uses basket() without a test once rows() has given null.
SaleLineRows *CounterSalePage::rows() const { return qobject_cast<SaleLineRows *>(m_lines); }
SaleBasket *CounterSalePage::basket() const { return qobject_cast<SaleBasket *>(m_lines); }

int CounterSalePage::lineCount() const
{
    if (SaleLineRows *r = rows())
        return r->count();
    return basket()->count();
}

// These four reach into the editors of a row and give null for a basket, so a caller has to test
// the result.
QComboBox *CounterSalePage::itemBox(int line) const { return rows() ? rows()->itemBox(line) : nullptr; }
QSpinBox *CounterSalePage::quantityBox(int line) const { return rows() ? rows()->quantityBox(line) : nullptr; }
QLineEdit *CounterSalePage::priceEdit(int line) const { return rows() ? rows()->priceEdit(line) : nullptr; }
TextField *CounterSalePage::notesField(int line) const { return rows() ? rows()->notesField(line) : nullptr; }
QPushButton *CounterSalePage::addLineButton() const { return rows() ? rows()->addButton() : basket()->addButton(); }

void CounterSalePage::addLine()
{
    if (SaleLineRows *r = rows())
        r->addRow();
    else
        basket()->addLine();
}

void CounterSalePage::removeLine(int line)
{
    if (SaleLineRows *r = rows())
        r->removeRow(line);
    else
        basket()->removeLine(line);
}

// Null when the desk's sections have no field under this key, which is a normal case: a form may
// go without a discount, a tax or a date. Should two grids hold the same key, the first one built
// wins.
FormField *CounterSalePage::field(const QString &key) const
{
    for (FormGrid *g : m_grids)
        if (FormField *f = g->field(key))
            return f;
    return nullptr;
}

QString CounterSalePage::value(const QString &key) const
{
    return FormFields::value(m_grids, key);
}

QLineEdit *CounterSalePage::lineOf(const QString &key) const
{
    // qobject_cast passes null through, so a missing field and a field that is not a TextField
    // both end as null.
    auto *text = qobject_cast<TextField *>(field(key));
    return text ? text->lineEdit() : nullptr;
}

QLineEdit *CounterSalePage::customerEdit() const { return lineOf(QStringLiteral("customer_name")); }
QLineEdit *CounterSalePage::phoneEdit() const { return lineOf(QStringLiteral("customer_phone")); }
QLineEdit *CounterSalePage::discountEdit() const { return lineOf(QStringLiteral("discount")); }
QLineEdit *CounterSalePage::taxEdit() const { return lineOf(QStringLiteral("tax")); }

QComboBox *CounterSalePage::methodBox() const
{
    auto *choice = qobject_cast<ChoiceField *>(field(QStringLiteral("payment_method")));
    return choice ? choice->comboBox() : nullptr;
}

// The one reading of the form, shared by refresh(), problem() and submit(), so the totals on show
// and the sale sent follow the same rules. It judges nothing: unreadable input is passed on for
// the checks to refuse.
SaleDraft CounterSalePage::draft() const
{
    SaleDraft d;
    // A form without a date field sells as of today. With one, a text that is not an ISO date
    // gives an invalid date, which problem() refuses.
    d.date = field(QStringLiteral("sale_date")) ? QDate::fromString(value(QStringLiteral("sale_date")), Qt::ISODate)
                                                : Clock::now().date();
    d.customer = value(QStringLiteral("customer_name")).trimmed();
    d.phone = value(QStringLiteral("customer_phone")).trimmed();
    d.email = value(QStringLiteral("customer_email")).trimmed();
    d.method = value(QStringLiteral("payment_method"));
    d.notes = value(QStringLiteral("notes")).trimmed();
    // Discount and tax stay text here, so that the checks can tell an empty field, which may stand
    // for 0, from one that does not read.
    d.discountText = value(QStringLiteral("discount")).trimmed();
    d.taxText = value(QStringLiteral("tax")).trimmed();
    d.lines = m_lines->lines();
    return d;
}

// Empty when the discount may go. With a subtotal of 500.00, a discount of 600 is refused as above
// it, and one of exactly 500 passes. `held` lets a negative or too large discount through, leaving
// only text that does not read to be refused.
QString CounterSalePage::discountProblem(const SaleDraft &d, qint64 subtotal, bool held)
{
    const std::optional<qint64> discount = d.discountText.isEmpty() ? std::optional<qint64>(0) : MoneyText::readPaise(d.discountText);
    if (!discount || (*discount < 0 && !held))
        return kDiscountInvalid;
    if (*discount > subtotal && !held)
        return kDiscountAbove;
    return {};
}

QString CounterSalePage::taxProblem(const SaleDraft &d, bool asAmount, bool held)
{
    // With `held`, a percentage only has to be a number: blank, 150 and -5 all pass. The parsed
    // value is not used, just whether it parsed.
    if (held && !asAmount) {
        bool ok = d.taxText.trimmed().isEmpty();
        if (!ok)
            d.taxText.trimmed().toDouble(&ok);
        return ok ? QString() : kTaxPercent;
    }
    if (!asAmount)
        return SaleTotals::percentHundredths(d.taxText) ? QString() : kTaxPercent;
    // A tax given as an amount follows one rule whatever `held` says: blank counts as 0, and text
    // that does not read or a negative amount is refused. There is no upper limit.
    const std::optional<qint64> tax = d.taxText.isEmpty() ? std::optional<qint64>(0) : MoneyText::readPaise(d.taxText);
    return !tax || *tax < 0 ? kTaxInvalid : QString();
}

// Gives the first reason the sale cannot go, or an empty text when it can. The checks run in a
// fixed order, customer, method, lines, date, each line in turn, discount, tax, so the user is
// told one thing at a time.
QString CounterSalePage::problem() const
{
    const SaleFormSetup &form = m_desk.form;
    const SaleDraft d = draft();
    if (d.customer.isEmpty())
        return form.customerMissing;
    if (d.method.isEmpty())
        return form.methodMissing;
    if (d.lines.isEmpty())
        return form.noLines;
    if (!d.date.isValid())
        return QStringLiteral("Choose the sale date");
    // Row messages may or may not name the row. arg() on a text without a place for it prints a
    // warning, so such a text is left alone. Rows are counted from 1 for the reader.
    const auto numbered = [](const QString &text, int n) { return text.contains(QLatin1String("%1")) ? text.arg(n) : text; };
    QHash<QPair<QString, qint64>, int> taken;
    for (int i = 0; i < d.lines.size(); ++i) {
        const SaleDraft::Line &l = d.lines[i];
        // Tested before the rest of the line, since the checks that follow read the chosen item's
        // name and stock.
        if (!l.item.isChosen())
            return numbered(form.rowUnchosen, i + 1);
        if (l.quantity < 1)
            return numbered(form.rowBadQuantity, i + 1);
        if (l.item.isCustom() && l.item.name.isEmpty())
            return QStringLiteral("Enter the item name");
        // Quantities are added up over all lines with the same source and id, as several lines may
        // draw on one item. With 5 in stock, two lines of 3 each pass alone, but the second brings
        // the sum to 6 and is refused. A new key starts at 0.
        int &sum = taken[{l.item.source, l.item.id}];
        sum += l.quantity;
        // Custom items have no stock to hold them to. In the longer message the name is put in
        // last, so a "%1" inside a name is not taken for a place to fill.
        if (!l.item.isCustom() && sum > l.item.stock)
            return l.item.stock < 1 ? QStringLiteral("%1 is out of stock").arg(l.item.name)
                                    : QStringLiteral("Only %1 of %2 in stock").arg(l.item.stock).arg(l.item.name);
        // Zero is refused only where the desk says so; a negative price is refused for every desk.
        if (l.unitPaise < 0 || (form.zeroPriceRefused && l.unitPaise == 0))
            return numbered(form.rowBadPrice, i + 1);
    }
    if (const QString refused = discountProblem(d, SaleDesks::totalsOf(m_desk, d).subtotal, form.holdsDiscountAndTax); !refused.isEmpty())
        return refused;
    return taxProblem(d, form.taxAmount, form.holdsDiscountAndTax);
}

// Works everything out afresh instead of adjusting what is shown, so it can be called at any time
// and in any order of edits. submit() does not rely on what it shows: problem() runs the checks
// again.
void CounterSalePage::refresh()
{
    const SaleDraft d = draft();
    const SaleTotals::Totals t = SaleDesks::totalsOf(m_desk, d);
    // A discount that cannot go is refused under its field, and no total
    // is shown as if it had been taken.
    const QString discountRefused = discountProblem(d, t.subtotal, m_desk.form.holdsDiscountAndTax);
    if (FormField *discount = field(QStringLiteral("discount")))
        discount->setError(discountRefused);
    // A tax that cannot go says so under its field; a refused percentage
    // leaves no grand total, as a refused discount does.
    const QString taxRefused = taxProblem(d, m_desk.form.taxAmount, m_desk.form.holdsDiscountAndTax);
    if (FormField *tax = field(QStringLiteral("tax")))
        tax->setError(taxRefused);
    const bool totalRefused = !discountRefused.isEmpty() || (!m_desk.form.taxAmount && !taxRefused.isEmpty());
    const bool anyChosen = std::any_of(d.lines.cbegin(), d.lines.cend(), [](const SaleDraft::Line &l) { return l.item.isChosen(); });
    // Once set, this stays until reset(), so taking the item away again does not blank the totals.
    // Changes reported while the form is being emptied do not count.
    if (anyChosen && !m_resetting)
        m_itemChosen = true;
    bool blankSubtotal = false, blankGrand = false;
    switch (m_desk.form.blankTotals) {
    case SaleFormSetup::BlankTotals::Never:
        break;
    case SaleFormSetup::BlankTotals::UntilTyped:
        // Both totals stay blank while there is neither discount nor tax and no line has an item
        // or a price. all_of is true for an empty list, so a form without lines is blank as well.
        blankSubtotal = blankGrand = d.discountText.isEmpty() && d.taxText.isEmpty()
                                     && std::all_of(d.lines.cbegin(), d.lines.cend(),
                                                    [](const SaleDraft::Line &l) { return !l.item.isChosen() && l.unitPaise < 0; });
        break;
    case SaleFormSetup::BlankTotals::UntilChosen:
        // The subtotal waits for a first item; the grand total also appears once a discount or tax
        // has been typed. Typing a discount before choosing an item therefore fills the second and
        // leaves the first blank.
        blankSubtotal = !m_itemChosen;
        blankGrand = !m_itemChosen && !m_amountsEdited;
        break;
    }
    // Blank goes before refused: the dash appears only where a total would otherwise be shown.
    const QString grandText = blankGrand                 ? QString()
                              : !totalRefused ? MoneyText::twoDecimals(t.grandTotal)
                                                          : QStringLiteral("—");
    // Neither of these two fields is connected to refresh(), so writing them starts no loop.
    FormFields::setValue(m_grids, QStringLiteral("subtotal"), blankSubtotal ? QString() : MoneyText::twoDecimals(t.subtotal));
    FormFields::setValue(m_grids, QStringLiteral("grand_total"), grandText);
    if (!m_totalsGrid)
        return;
    const SaleFormSetup &form = m_desk.form;
    // takeAt() gives up the layout item but leaves its widget on the page, so both are deleted.
    // The widget goes at once, not later: shownTotal() finds the amount by its object name and
    // could otherwise meet the old label first.
    while (QLayoutItem *item = m_totalsGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const qint64 percent = SaleDesks::taxHundredths(m_desk, d);
    QList<QPair<QString, QString>> rows{{form.subtotalRow, MoneyText::format(t.subtotal, m_desk.money)}};
    // A discount that was refused gets no row, even where the totals hold a figure for it.
    if (t.discount > 0 && discountRefused.isEmpty())
        rows.append({form.discountRow, QStringLiteral("- ") + MoneyText::format(t.discount, m_desk.money)});
    // A percentage is listed as soon as it is above 0, even if the tax on a small sale comes to
    // nothing; a tax given as an amount is listed only when it is above 0.
    if (form.taxAmount ? t.tax > 0 : percent > 0)
        rows.append({form.taxRow.contains(QLatin1String("%1")) ? form.taxRow.arg(SaleTotals::percentText(percent)) : form.taxRow,
                     MoneyText::format(t.tax, m_desk.money)});
    int r = 0;
    for (const auto &[label, amount] : rows) {
        auto *l = new QLabel(label);
        auto *v = new QLabel(amount);
        Theme::setText(l, Tokens::Type::body, Tokens::textStrong);
        Theme::setText(v, Tokens::Type::body, Tokens::text);
        m_totalsGrid->addWidget(l, r, 0);
        // The row counter moves on here, after label and amount have both used it. The loop leaves
        // it at the first free row, where the rule goes.
        m_totalsGrid->addWidget(v, r++, 1, Qt::AlignRight);
    }
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    Theme::setStyleRole(rule, QStringLiteral("line"));
    m_totalsGrid->addWidget(rule, r++, 0, 1, 2);
    auto *grand = new QLabel(form.grandTotalRow);
    auto *grandValue = new QLabel(!totalRefused ? MoneyText::format(t.grandTotal, m_desk.money) : grandText);
    grandValue->setObjectName(QStringLiteral("grandTotal"));
    Theme::setText(grand, Tokens::Type::titleSmall, Tokens::success);
    Theme::setText(grandValue, Tokens::Type::titleSmall, Tokens::success);
    m_totalsGrid->addWidget(grand, r, 0);
    m_totalsGrid->addWidget(grandValue, r, 1, Qt::AlignRight);
}

QString CounterSalePage::shownTotal() const
{
    // The row of totals is preferred; a desk without the rows shows its total in the form field.
    if (m_totals)
        if (auto *grand = m_totals->findChild<QLabel *>(QStringLiteral("grandTotal")))
            return grand->text();
    return value(QStringLiteral("grand_total"));
}

QStringList CounterSalePage::totalRows() const
{
    QStringList out;
    if (!m_totalsGrid)
        return out;
    // A QGridLayout does not give rows back when its items are removed, so after a longer list
    // there may be empty rows at the end; hence the null tests. The rule is a plain QFrame and
    // fails the cast to QLabel, so it is left out too.
    for (int r = 0; r < m_totalsGrid->rowCount(); ++r) {
        auto *label = m_totalsGrid->itemAtPosition(r, 0) ? qobject_cast<QLabel *>(m_totalsGrid->itemAtPosition(r, 0)->widget()) : nullptr;
        auto *amount = m_totalsGrid->itemAtPosition(r, 1) ? qobject_cast<QLabel *>(m_totalsGrid->itemAtPosition(r, 1)->widget()) : nullptr;
        if (label && amount)
            out.append(label->text() + QLatin1Char(' ') + amount->text());
    }
    return out;
}

void CounterSalePage::say(bool error, const QString &text)
{
    if (error)
        RecordSession::showError(this, text);
    else
        RecordSession::showSuccess(this, text);
}

// Nothing is marked as loading until the session is known, so leaving early has nothing to undo.
// After the call, outcome.dropped is tested before any member is touched.
QCoro::Task<> CounterSalePage::loadStock()
{
    QPointer<CounterSalePage> self(this);
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !who)
        co_return;
    // While the start screen covers the form the box stays hidden; it serves the later loads.
    if (m_loading)
        m_loading->setVisible(!m_startScreen);
    m_lines->setLoading(true);
    CallOptions options;
    options.slot = QStringLiteral("stock");
    if (m_refresh)
        options.busy = {m_refresh};
    options.texts = m_desk.stockTexts;
    const SaleSeller seller{who->userId, who->email};
    CallInput input = m_desk.stockInput(seller);
    const auto outcome = co_await m_calls.run(m_desk.stock, std::move(input), options);
    if (outcome.dropped)
        co_return;
    if (m_loading)
        m_loading->hide();
    // The pointer is cleared in the same step, so the next load finds no start screen and may show
    // the loading box.
    if (m_startScreen)
        std::exchange(m_startScreen, nullptr)->deleteLater(); // the form, whatever the load's outcome
    m_lines->setLoading(false);
    if (!outcome.value)
        co_return; // the list stays as it was
    const std::optional<QList<SaleStockEntry>> entries = m_desk.stockRead(*outcome.value);
    if (!entries) {
        // An answer that does not read is reported and changes nothing: m_stock and the lines keep
        // the last good list.
        say(true, m_desk.stockTexts.unreadablePrefix.isEmpty() ? QStringLiteral("Error loading items") : m_desk.stockTexts.unreadablePrefix);
        co_return;
    }
    m_stock = *entries;
    m_lines->setStock(m_stock);
}

// Makes the bill from the best source there is: the sale in the answer, else the draft that was
// sent together with the answer's sale id. Without either there is no bill, though the sale itself
// counts as recorded.
std::optional<SaleBill> CounterSalePage::billOf(const QJsonObject &answer, const SaleDraft &sent) const
{
    const QJsonValue sale = answer.value(QStringLiteral("sale"));
    if (sale.isObject())
        return SaleBill::fromSale(sale.toObject());
    // Without the sale the back end kept, the bill is the form as sent, when the back end named the sale.
    const QJsonValue id = answer.value(QStringLiteral("sale_id"));
    if (id.isUndefined() || id.isNull())
        return std::nullopt;
    SaleBill b;
    // A numeric id goes through an integer because QString::number() on a double keeps six digits:
    // 1234567 would come out as "1.23457e+06".
    b.saleId = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
    b.date = sent.date;
    b.customerName = sent.customer;
    b.customerPhone = sent.phone;
    for (const SaleDraft::Line &l : sent.lines)
        b.items.append({l.item.name, l.quantity, l.unitPaise, l.notes});
    const SaleTotals::Totals t = SaleDesks::totalsOf(m_desk, sent);
    b.discountPaise = t.discount;
    // The bill carries the tax in the form the desk uses, an amount or a percentage; the other
    // stays unset.
    if (m_desk.form.taxAmount)
        b.taxPaise = t.tax;
    else
        b.taxHundredths = SaleDesks::taxHundredths(m_desk, sent);
    b.paymentMethod = sent.method;
    b.notes = sent.notes;
    return b;
}

// Each early return before the call leaves the form as it was. From the call on, the order
// matters: cover away, dropped test, button restored, outcome noted, and only then success or
// failure told apart.
QCoro::Task<> CounterSalePage::submit()
{
    if (m_calls.isBusy(QStringLiteral("sale")))
        co_return;
    if (m_connection && m_connection->refuseIfOffline())
        co_return;
    const QString why = problem();
    if (!why.isEmpty()) {
        say(true, why);
        co_return;
    }
    QPointer<CounterSalePage> self(this);
    // A sale whose last sending got no answer may be stored already: asked
    // before it goes again.
    const bool go = co_await m_unanswered->mayGo(this);
    if (!self || !go)
        co_return;
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !who)
        co_return;
    // Kept for the whole call. Without a cover the fields stay open to typing while the sale is on
    // its way, so the bill has to be made from this copy and not from the form.
    const SaleDraft sent = draft();
    const SaleSeller seller{who->userId, who->email};
    CallInput input = m_desk.submitInput(seller, sent);
    CallOptions options;
    options.slot = QStringLiteral("sale");
    options.texts = m_desk.submitTexts;
    // Where the keyboard was, given back when the cover goes.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (m_desk.form.sendingCover) {
        m_cover = new BusyCover(this, QString(), BusyCover::Look::Ring);
        m_cover->setObjectName(QStringLiteral("saleCover"));
        m_cover->setShade(Tokens::alpha(Tokens::black, 138));
        if (m_desk.form.sendingRing.isValid())
            m_cover->setRingColor(m_desk.form.sendingRing);
        m_cover->holdKeys();
        m_cover->show();
        m_cover->raise();
    } else {
        // Only what sends or empties the form: the lines and inputs stay
        // live, the sale going as it stood when sent.
        options.busy = {m_complete};
        if (m_reset)
            options.busy.append(m_reset);
    }
    // Apart from the cover or the disabled buttons, a desk may have words for the button itself,
    // shown with a ring until the call ends.
    const bool sayCompleting = !m_desk.form.completing.isEmpty();
    if (sayCompleting) {
        m_complete->setText(m_desk.form.completing);
        SaleLooks::showRing(m_complete, m_desk.form.completeLook, true, true);
    }
    const auto outcome = co_await m_calls.run(m_desk.submit, std::move(input), options);
    // The cover goes with the call, whichever way it ended.
    if (self && m_cover) {
        std::exchange(m_cover, nullptr)->deleteLater();
        if (focused && isAncestorOf(focused))
            focused->setFocus(Qt::OtherFocusReason);
    }
    if (outcome.dropped)
        co_return;
    m_complete->setText(m_desk.form.complete);
    if (sayCompleting)
        SaleLooks::showRing(m_complete, m_desk.form.completeLook, true, false);
    // Told of each outcome, since mayGo() relies on it at the next press.
    m_unanswered->sent(outcome.failure);
    if (!outcome.value) {
        // A sale with no answer may be stored: the stock shown is asked
        // again (the lines keep their items), so the counts are the back end's.
        const bool mayBeStored = outcome.failure.kind == Failure::Kind::Timeout || outcome.failure.kind == Failure::Kind::AnswerLost;
        // The desk may also name status codes after which its stock has to be read again. In
        // either case the form keeps its contents, so the sale can be corrected or sent again.
        if (mayBeStored || (outcome.failure.kind == Failure::Kind::Status && m_desk.stockAgainOn.contains(outcome.failure.status)))
            loadStock();
        co_return;
    }
    // Recorded: whatever the answer lacks, the form is emptied and the stock asked again.
    const std::optional<SaleBill> bill = billOf(*outcome.value, sent);
    const QJsonValue idValue = outcome.value->value(QStringLiteral("sale_id"));
    // The bill's id is used when there is one; otherwise the answer's own, which is empty text if
    // it has none.
    QString saleId = bill ? bill->saleId : (idValue.isDouble() ? QString::number(qint64(idValue.toDouble())) : idValue.toString());
    say(false, m_desk.recorded.contains(QStringLiteral("%1")) ? m_desk.recorded.arg(saleId) : m_desk.recorded);
    // The draft and the bill are values of their own by now, so emptying the form does not touch
    // them. The stock load is started and not waited for; the bill page need not wait for it.
    reset();
    loadStock();
    // Each of the three ways out from here emits saleRecorded once, so a listener hears of the
    // sale with or without a bill.
    if (!m_desk.billAfterSale) {
        emit saleRecorded(saleId);
        co_return;
    }
    if (!bill) {
        RecordSession::showError(this, m_desk.recordedNoBill);
        emit saleRecorded(saleId);
        co_return;
    }
    // The answer may come after the user has moved to another page; the bill is then not pushed on
    // top of it.
    if (Navigator::isShown(this)) {
        auto *page = new SaleBillPage(m_desk, *bill, who->email, true);
        if (Navigator *nav = Navigator::of(this))
            nav->push(page);
    }
    emit saleRecorded(saleId);
}

QString CounterSalePage::unansweredText()
{
    // Has to name the same sale and list as the constructor does for m_unanswered, or the two
    // texts would differ.
    return UnansweredSend::wordsFor(QStringLiteral("sale"), QStringLiteral("the sales list")).text;
}

void CounterSalePage::reset()
{
    if (m_unanswered)
        m_unanswered->setUnanswered(false);
    const QString today = FormText::date(Clock::now().date());
    // Emptying the form is no edit of its own.
    m_resetting = true;
    // Read-only fields are passed over: totals among them are written by refresh().
    for (const RecordField &def : std::as_const(m_fields))
        if (!def.readOnly)
            FormFields::setValue(m_grids, def.key, def.startsToday ? today : def.initial);
    m_lines->clear();
    m_resetting = false;
    // Cleared after the emptying and before refresh(), which reads both to decide whether the
    // totals are blank. Cleared later, the old totals rule would show figures on an empty form.
    m_itemChosen = m_amountsEdited = false;
    refresh();
    // Fresh as when opened: the messages gone, their kept room left as it was.
    for (FormGrid *grid : std::as_const(m_grids))
        for (FormField *f : grid->fields())
            f->forgetError();
    m_scroll->verticalScrollBar()->setValue(0);
}

#include "moc_counter_sale_page.cpp"

/*
 * Builds the screen for one sale's bill and turns that bill into a PDF to save or share. The page
 * keeps the bill and the business it was opened with, shows them as rows on a card or as a receipt
 * preview, and passes both to the file coroutines when a button is pressed. Those wait for the
 * logo first, then make the PDF, hand it on and tell the outcome. The page may be closed during a
 * wait, so code that resumes checks that it still exists before touching it.
 */
#include "sale_bill_page.h"

#include "sales_look.h"
#include "ui/glass/glass_background.h"

#include "core/session_generation.h"
#include "documents/money_text.h"
#include "ui/document_files.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "ui/forms/form_page.h"
#include "ui/navigator.h"
#include "ui/fees/receipt_preview.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *billLabel(const QString &text, Tokens::TextStyle style, const QColor &ink)
{
    // Has no parent yet: the layout it is added to hands it to the widget that owns that layout.
    auto *label = new QLabel(text);
    // QLabel guesses the format by default, so a customer or item name holding something like <b>
    // would be drawn as rich text. Plain text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::setText(label, style, ink);
    return label;
}

QFrame *billRule()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #DDE3E8;"));
    return rule;
}

// A label at the left and its value at the right.
QHBoxLayout *billSplit(QLabel *label, QLabel *value)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // billLabel turns wrapping on. It is turned off for the value so that an amount stays on one
    // line, while the label takes the stretch and wraps instead.
    value->setWordWrap(false);
    row->addWidget(label, 1);
    row->addWidget(value);
    return row;
}

// The bill as rows on a card: what the screen shows of a sale, the
// document keeping its own page.
SectionCard *billRowsCard(const SaleBill &bill, const ReceiptBusiness &business, const SaleBill::Look &look)
{
    const auto money = [](qint64 paise) { return MoneyText::format(paise, MoneyText::plain()); };
    auto *card = new SectionCard;
    card->setObjectName(QStringLiteral("billRows"));
    QVBoxLayout *v = card->body();
    v->setSpacing(6);
    QStringList head;
    if (!business.name.trimmed().isEmpty()) {
        auto *name = billLabel(business.name.trimmed(), {15, QFont::Bold}, Tokens::text);
        name->setObjectName(QStringLiteral("billBusiness"));
        v->addWidget(name);
    }
    QStringList place;
    // Blank parts are dropped before joining, so no stray comma is left: "12 Main Road" and
    // "560001" give "12 Main Road, 560001", while a blank pincode gives just "12 Main Road".
    for (const QString &part : {business.address.trimmed(), business.pincode.trimmed()})
        if (!part.isEmpty())
            place.append(part);
    if (!place.isEmpty())
        head.append(place.join(QStringLiteral(", ")));
    if (!business.phone.trimmed().isEmpty())
        head.append(QStringLiteral("Phone: ") + business.phone.trimmed());
    if (!business.gstNumber.trimmed().isEmpty())
        head.append(QStringLiteral("GSTIN: ") + business.gstNumber.trimmed());
    for (const QString &line : head) {
        auto *l = billLabel(line, Tokens::Type::caption, Tokens::mutedText);
        l->setObjectName(QStringLiteral("billBusinessLine"));
        v->addWidget(l);
    }
    v->addWidget(billRule());
    const QList<QPair<QString, QString>> details{{QStringLiteral("Bill No"), bill.invoiceNumber()},
                                                 {QStringLiteral("Date"), bill.dateText()},
                                                 {QStringLiteral("Customer"), bill.customerName},
                                                 {QStringLiteral("Phone"), bill.customerPhone},
                                                 {QStringLiteral("Payment"), SaleBill::paymentLabel(bill.paymentMethod)}};
    for (const auto &[label, value] : details) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *l = billLabel(label, Tokens::Type::caption, Tokens::mutedText);
        // The same width in each row lines the values up in one column. Wrapping is off, so a
        // label stays on a single line within it.
        l->setFixedWidth(84);
        l->setWordWrap(false);
        // A blank value keeps its row and shows a dash, so a bill with no phone still has the same
        // five rows.
        const QString shown = value.trimmed().isEmpty() ? QStringLiteral("-") : value.trimmed();
        auto *value_ = billLabel(shown, Tokens::Type::caption, Tokens::text);
        // The row's label ends the object name, as in billDetail_Phone, so changing a label's
        // wording also changes the name its value is found by.
        value_->setObjectName(QStringLiteral("billDetail_") + label);
        row->addWidget(l, 0, Qt::AlignTop);
        row->addWidget(value_, 1);
        v->addLayout(row);
    }
    v->addWidget(billRule());
    auto *lines = new QVBoxLayout;
    lines->setSpacing(8);
    for (const SaleBill::Item &item : bill.items) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *words = new QVBoxLayout;
        words->setSpacing(2);
        auto *name = billLabel(item.label, {14, QFont::Bold}, Tokens::text);
        name->setObjectName(QStringLiteral("billLineName"));
        // The quantity fills %1 first. The two strings then go in through one arg call, which
        // replaces both at once, so a percent sign and digit inside either text is not taken for a
        // place marker.
        auto *under = billLabel(QStringLiteral("%1 x ₹%2  •  %3")
                                    .arg(item.quantity)
                                    .arg(MoneyText::twoDecimals(item.unitPaise), SaleBill::sourceLabel(item.source)),
                                Tokens::Type::caption, Tokens::mutedText);
        under->setObjectName(QStringLiteral("billLineUnder"));
        words->addWidget(name);
        words->addWidget(under);
        row->addLayout(words, 1);
        auto *total = billLabel(money(item.totalPaise()), Tokens::Type::label, Tokens::text);
        total->setObjectName(QStringLiteral("billLineTotal"));
        total->setWordWrap(false);
        // Pinned to the top, so the total stays level with the item's name when that name wraps
        // over several lines.
        row->addWidget(total, 0, Qt::AlignTop);
        lines->addLayout(row);
    }
    v->addLayout(lines);
    v->addWidget(billRule());
    // Worked out once, so the subtotal, discount, tax, grand total and the words below come from
    // the same figures.
    const SaleTotals::Totals t = bill.totals();
    const auto total = [&](const QString &label, const QString &value, const QString &name) {
        auto *l = billLabel(label, Tokens::Type::bodySmall, Tokens::text);
        auto *value_ = billLabel(value, Tokens::Type::bodySmall, Tokens::text);
        value_->setObjectName(name);
        v->addLayout(billSplit(l, value_));
    };
    total(QStringLiteral("Subtotal"), money(t.subtotal), QStringLiteral("billSubtotal"));
    // The two optional rows are chosen differently. Discount depends on its amount, so a zero
    // discount has no row. Tax depends on the rate, so a bill with a rate keeps its tax row even
    // where the tax itself comes to zero.
    if (t.discount > 0)
        total(QStringLiteral("Discount"), QStringLiteral("- ") + money(t.discount), QStringLiteral("billDiscount"));
    if (bill.taxHundredths > 0)
        total(QStringLiteral("Tax (%1%)").arg(MoneyText::twoDecimals(bill.taxHundredths)), money(t.tax), QStringLiteral("billTax"));
    v->addWidget(billRule());
    const Tokens::TextStyle grandFont{17, QFont::Bold};
    auto *grandLabel = billLabel(QStringLiteral("Grand total"), grandFont, Tokens::success);
    auto *grand = billLabel(money(t.grandTotal), grandFont, Tokens::success);
    grand->setObjectName(QStringLiteral("billRowsGrandTotal"));
    v->addLayout(billSplit(grandLabel, grand));
    auto *inWords = billLabel(SaleBill::amountInWords(t.grandTotal, look.zeroWords), Tokens::Type::small, Tokens::mutedText);
    // The font is read back after billLabel has styled the label, so that only the slant changes
    // and the size and weight stay.
    QFont italic = inWords->font();
    italic.setItalic(true);
    inWords->setFont(italic);
    inWords->setObjectName(QStringLiteral("billInWords"));
    inWords->setAlignment(Qt::AlignRight);
    v->addWidget(inWords);
    return card;
}

} // namespace

// Lays the page out from top to bottom: the recorded notice, the bill, then the buttons. The bill
// parameter is moved into m_bill, so the body must read m_bill and not the parameter.
SaleBillPage::SaleBillPage(const SaleDesk &desk, SaleBill bill, const QString &sessionEmail, bool justRecorded, QWidget *parent)
    : QWidget(parent), m_desk(desk), m_bill(std::move(bill)), m_calls(this)
{
    setObjectName(QStringLiteral("SaleBillScreen"));
    // Loaded before any of the bill is built, because both the rows card and document() read
    // m_business.
    m_business = ReceiptAccount::load(sessionEmail, 1).withLogo();
    FormPageFrame *frame = FormPageFrame::fill(this, desk.billTitle, MaterialIcon(0xef6e));
    // A desk with no accent of its own for the bill falls back to its general one.
    frame->setAccent(desk.billAccent.value_or(desk.accent));
    if (desk.billCloses) {
        frame->header()->showAsClose();
        frame->header()->setTitleCentred();
    }
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    ScrollingColumn col = ScrollingColumn::make(720);
    // A sale just recorded gets either a banner with the desk's words alone or a card that adds
    // the bill number and total. A bill opened later gets neither. Both forms carry the object
    // name billRecorded, so it finds whichever was built.
    if (justRecorded && desk.billBanner) {
        auto *banner = new QFrame;
        banner->setObjectName(QStringLiteral("billRecorded"));
        Theme::setStyleRole(banner, QStringLiteral("saleBanner"));
        auto *row = new QHBoxLayout(banner);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        auto *mark = new QLabel;
        mark->setPixmap(Icons::pixmap(MaterialIcon(0xe86c), Tokens::success, 24, devicePixelRatioF())); // check circle
        row->addWidget(mark);
        auto *words = new QLabel(desk.billRecorded);
        words->setObjectName(QStringLiteral("billRecordedWords"));
        Theme::setText(words, Tokens::Type::label, Tokens::success);
        row->addWidget(words, 1);
        col.layout->addWidget(banner);
    } else if (justRecorded) {
        // What was recorded, at a glance: the bill's number and its total.
        auto *done = new SectionCard;
        done->setObjectName(QStringLiteral("billRecorded"));
        auto *row = new QHBoxLayout;
        auto *mark = new QLabel;
        mark->setPixmap(Icons::pixmap(MaterialIcon(0xe86c), Tokens::success, 32, devicePixelRatioF())); // check circle
        row->addWidget(mark);
        auto *words = new QVBoxLayout;
        words->setSpacing(2);
        auto *title = new QLabel(desk.billRecorded);
        Theme::setText(title, Tokens::Type::label, Tokens::text);
        auto *number = new QLabel(m_bill.invoiceNumber());
        Theme::setText(number, Tokens::Type::caption, Tokens::mutedText);
        words->addWidget(title);
        words->addWidget(number);
        row->addLayout(words, 1);
        auto *total = new QLabel(MoneyText::format(m_bill.totals().grandTotal, MoneyText::plain(QStringLiteral("₹"))));
        total->setObjectName(QStringLiteral("billGrandTotal"));
        Theme::setText(total, Tokens::Type::titleSmall, Tokens::success);
        row->addWidget(total);
        done->body()->addLayout(row);
        col.layout->addWidget(done);
    }
    // Left without a parent here, since the layout goes either into the fixed bar or into the
    // scrolling column further down.
    auto *buttons = new QHBoxLayout;
    // Each in the kind's colour where it has one.
    m_download = new QPushButton(QStringLiteral("Download"));
    m_download->setObjectName(QStringLiteral("downloadBill"));
    m_download->setMinimumHeight(desk.billBarFixed ? 48 : 40);
    SaleLooks::style(m_download, desk.downloadLook, MaterialIcon(0xf090), true); // download
    m_share = new QPushButton(QStringLiteral("Share"));
    m_share->setObjectName(QStringLiteral("shareBill"));
    m_share->setMinimumHeight(desk.billBarFixed ? 48 : 40);
    SaleLooks::style(m_share, desk.shareLook, MaterialIcon(0xe80d), false); // share
    buttons->addWidget(m_download, 1);
    buttons->addWidget(m_share, 1);
    if (justRecorded && !desk.newSale.isEmpty()) {
        m_newSale = new QPushButton(desk.newSale);
        m_newSale->setObjectName(QStringLiteral("newSale"));
        m_newSale->setMinimumHeight(40);
        SaleLooks::style(m_newSale, desk.newSaleLook, MaterialIcon(0xe8cc), false); // cart
        // Back to the counter's form, emptied already.
        connect(m_newSale, &QPushButton::clicked, this, [this] {
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
        });
    }
    // One of m_rows and m_preview is set, never both, and billView() relies on that to pick the
    // widget showing the bill.
    if (desk.billRows) {
        m_rows = billRowsCard(m_bill, m_business, desk.billLook);
        col.layout->addWidget(m_rows);
    } else {
        m_preview = new ReceiptPreview;
        m_preview->setObjectName(QStringLiteral("billPreview"));
        m_preview->setDocument(document());
        col.layout->addWidget(m_preview);
    }
    if (desk.billBarFixed) {
        // Under the scrolling bill, always in reach.
        col.layout->addStretch(1);
        auto *body = new QWidget;
        auto *stack = new QVBoxLayout(body);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        stack->addWidget(col.scroll, 1);
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("billActionBar"));
        // Here the buttons become the bar's own layout, outside the column, so they need margins
        // of their own.
        buttons->setContentsMargins(16, 8, 16, 12);
        bar->setLayout(buttons);
        stack->addWidget(bar);
        frame->setBody(body);
    } else {
        col.layout->addLayout(buttons);
        if (m_newSale) // across, under the two
            col.layout->addWidget(m_newSale);
        col.layout->addStretch(1);
        if (desk.glass) {
            // Comes after the cards have been added to the column, so they are already under the
            // scroll area's widget when it is passed on.
            Glass::frostSectionCards(col.scroll->widget());
            frame->setBody(Glass::onSoftSpots(col.scroll));
        } else {
            frame->setBody(col.scroll);
        }
    }
    connect(m_download, &QPushButton::clicked, this, [this] { download(); });
    connect(m_share, &QPushButton::clicked, this, &SaleBillPage::share);
}

QWidget *SaleBillPage::billView() const
{
    if (m_preview)
        return m_preview;
    return m_rows;
}

// The bill as the preview draws it, using the on-screen form of the desk's look. pdf() uses the
// look unchanged and does not pass through here, so a change made here does not reach the PDF.
ReceiptDocument SaleBillPage::document() const
{
    ReceiptDocument d = m_bill.document(m_business, m_desk.billLook.onScreen());
    // The icon is drawn at a fixed pixel ratio of 4, not the screen's own, in the colour of the
    // ring around it.
    if (d.logoRing) // without a logo, a shop in the ring
        d.logoRing->fallback = Icons::pixmap(MaterialIcon(0xe8d1), d.logoRing->color, 30, 4).toImage(); // store
    return d;
}

// Made from the business as loaded when the page opened. SaleBillFiles makes its own bytes, after
// waiting for the logo.
QByteArray SaleBillPage::pdf() const
{
    return ReceiptOutput::pdf(m_bill.document(m_business, m_desk.billLook));
}

QString SaleBillPage::fileName() const
{
    return m_bill.fileName(m_desk.billPrefix);
}

// Both buttons are off and the ring turns until the file coroutine ends, so neither a second
// download nor a share can be started from them meanwhile.
QCoro::Task<> SaleBillPage::download()
{
    m_download->setEnabled(false);
    m_share->setEnabled(false);
    SaleLooks::showRing(m_download, m_desk.downloadLook, true, true);
    // Taken before the wait and tested after it: once the page is gone the buttons are too, so the
    // coroutine must return before touching any member.
    const auto watch = m_calls.watch();
    co_await SaleBillFiles::download(this, m_desk, m_bill, m_business);
    if (!watch)
        co_return;
    SaleLooks::showRing(m_download, m_desk.downloadLook, true, false);
    m_download->setEnabled(true);
    m_share->setEnabled(true);
}

void SaleBillPage::share()
{
    // The returned task is dropped, so nothing here waits for the share, and the buttons stay
    // enabled while it runs.
    SaleBillFiles::share(this, m_desk, m_bill, m_business);
}

namespace {

DocumentFiles::SaveRequest requestOf(const SaleDesk &desk, const SaleBill &bill, const ReceiptBusiness &business,
                                     const QByteArray &bytes, const QString &title)
{
    // Filled by position, so the order must match the fields of SaveRequest. For bill number 12
    // and customer "Walk-in" the sixth value reads "Bill 12 - Walk-in".
    return {bytes,
            bill.fileName(desk.billPrefix),
            title,
            QStringLiteral("pdf"),
            QStringLiteral("application/pdf"),
            QStringLiteral("Bill ") + bill.invoiceNumber() + QStringLiteral(" - ") + bill.customerName,
            bill.shareText(business.name)};
}

// The business with the account's logo: one still on its way is waited for
// (10 s at most), not left off the bill.
QCoro::Task<ReceiptBusiness> logoWaited(ReceiptBusiness business)
{
    // The business is taken by value because this coroutine is suspended while the logo is
    // fetched, when a caller's object could already be gone. With nobody signed in the email stays
    // empty.
    const std::optional<RecordSession::Identity> who = RecordSession::current();
    QString email;
    if (who)
        email = who->email;
    ReceiptBusiness fetched = co_await ReceiptAccount::withLogoFetched(business, email);
    co_return fetched;
}

} // namespace

// Loads the business as the page's constructor does, but takes the email from the current session
// instead of from a caller.
ReceiptBusiness SaleBillFiles::business()
{
    const std::optional<RecordSession::Identity> who = RecordSession::current();
    return ReceiptAccount::load(who ? who->email : QString(), 1).withLogo();
}

// Waits twice, once for the logo and once for the file to be kept, and the page can be deleted
// during either. The bill and business are copies, so they last through both waits.
QCoro::Task<> SaleBillFiles::download(QWidget *page, const SaleDesk &desk, SaleBill bill, ReceiptBusiness business)
{
    {
        // QPointer turns null when the page is deleted. Nothing has been saved by then, so the
        // download just ends without a word.
        const QPointer<QWidget> guard(page);
        business = co_await logoWaited(business);
        if (!guard)
            co_return;
    }
    const QByteArray bytes = ReceiptOutput::pdf(bill.document(business, desk.billLook));
    // Empty bytes mean that no PDF was made. Stopping here keeps an empty file from being offered
    // for saving.
    if (bytes.isEmpty()) {
        RecordSession::showError(page, QStringLiteral("Download failed: the bill could not be made"));
        co_return;
    }
    QPointer<QWidget> alive(page);
    // Taken before the wait: the window the outcome may still be told in,
    // while the session that asked is still the one signed in.
    QPointer<QWidget> window(page->window());
    // Compared again after the wait. If it was 4 at the start and is 5 afterwards, the session has
    // changed, and the window is not used for the notice.
    const quint64 session = SessionGeneration::current();
    const DocumentFiles::Notice notice =
        co_await DocumentFiles::keep(page, requestOf(desk, bill, business, bytes, QStringLiteral("Save bill")), QStringLiteral("Download failed: "));
    if (notice.message.isEmpty())
        co_return;
    // The page tells the outcome if it still exists and is shown; alive is tested first so that a
    // deleted page is never passed to isShown. Otherwise the window tells it, but only where the
    // desk allows that and the session is unchanged. In any other case, or if the window is gone
    // too, host is null and nothing is said.
    QWidget *host = alive && Navigator::isShown(page) ? page
                    : desk.billNoticeOutlivesPage && session == SessionGeneration::current() ? window.data()
                                                                                          : nullptr;
    if (!host)
        co_return;
    // A cancelled download is said in red, as a failure is.
    const QColor color = notice.failed || notice.cancelled ? SnackBar::errorColor : SnackBar::successColor;
    // A cancelled download stays up for 3 seconds, and a success or failure for 4.
    SnackBar::show(host, notice.message, {.color = color, .durationMs = notice.cancelled ? 3000 : 4000});
}

// Follows the same path as download, but waits only for the logo. Passing the file on is not
// awaited, so the one check on the page is enough for the messages below.
QCoro::Task<> SaleBillFiles::share(QWidget *page, const SaleDesk &desk, SaleBill bill, ReceiptBusiness business)
{
    {
        const QPointer<QWidget> guard(page);
        business = co_await logoWaited(business);
        if (!guard)
            co_return;
    }
    const QByteArray bytes = ReceiptOutput::pdf(bill.document(business, desk.billLook));
    if (bytes.isEmpty()) {
        RecordSession::showError(page, QStringLiteral("Share failed: the bill could not be made"));
        co_return;
    }
    const DocumentFiles::Notice notice = DocumentFiles::pass(requestOf(desk, bill, business, bytes, QStringLiteral("Share bill")),
                                                             QStringLiteral("Sharing is not available here. "), QStringLiteral("Share failed: "));
    // An empty message means there is nothing to tell, so no notice is shown at all.
    if (notice.message.isEmpty())
        co_return;
    if (notice.failed)
        RecordSession::showError(page, notice.message);
    else
        RecordSession::showSuccess(page, notice.message);
}

#include "moc_sale_bill_page.cpp"

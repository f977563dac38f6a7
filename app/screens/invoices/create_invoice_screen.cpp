/*
 * Shows a form for one invoice, sends it to the back end and then swaps the form for a panel about
 * the stored invoice, with its PDF actions. The item lines, discount, tax and paid fields feed
 * totals(), which updateTotals shows, validate judges and body sends, so all three work from the
 * same figures. Saving needs the institute's details first: loadInstitute fetches them and
 * showHeader then gives the save button its action. m_saved decides which half is seen;
 * showSuccess reads it and must run after it or m_fileBusy changes. The network and file steps are
 * coroutines, so state is checked again after each wait.
 */
#include "create_invoice_screen.h"

#include "invoice_calls.h"
#include "invoice_files.h"
#include "invoice_widgets.h"
#include "core/clock.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "screens/invoices/invoices_look.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace InvoiceWidgets;
namespace T = Tokens::Invoices;

namespace {
// The first mode is the one a new or reset form starts with. The text itself is sent as
// payment_mode, so rewording an entry changes what the back end receives.
const QStringList kModes{"Cash", "UPI", "Card", "Bank Transfer", "Cheque", "Other"};
} // namespace

// One text field with the message under it.
struct CreateInvoiceScreen::Field
{
    // A plain holder, not a QObject: the widgets belong to their Qt parent, and deleting a Field
    // leaves them standing.
    QWidget *box = nullptr;
    QLineEdit *edit = nullptr;
    QLabel *error = nullptr;
    QString text() const { return edit->text(); }
    // An empty message takes the error away: the label is hidden, so it uses no room, and the edit
    // gets its usual look back.
    void setError(const QString &message)
    {
        error->setText(message);
        error->setVisible(!message.isEmpty());
        setGlassInputError(edit, !message.isEmpty());
    }
};

// One item line: description, quantity, rate, its amount and its bin.
struct CreateInvoiceScreen::Line
{
    // The row owns the line's widgets through Qt, while the three Fields are separate heap objects
    // that removeItem deletes by hand.
    QWidget *row = nullptr;
    Field *description = nullptr;
    Field *quantity = nullptr;
    Field *rate = nullptr;
    QLabel *amount = nullptr;
    QToolButton *remove = nullptr;
    QGridLayout *grid = nullptr;
};

namespace {

// Builds the edit and its hidden error label inside one box, which the caller has to place in a
// layout. A maxLength of 0 or less sets no limit; decimals of 0 or more filters the text as a
// number with that many places, and -1 leaves it alone. The caller owns the returned Field.
CreateInvoiceScreen::Field *makeField(QWidget *owner, const QString &label, const QString &name, int maxLength,
                                      int decimals = -1, bool phone = false)
{
    auto *f = new CreateInvoiceScreen::Field;
    f->box = new QWidget(owner);
    auto *v = new QVBoxLayout(f->box);
    v->setContentsMargins(0, 8, 0, 0); // room for the floated label
    v->setSpacing(2);
    f->edit = new QLineEdit(f->box);
    f->edit->setObjectName(name);
    if (maxLength > 0)
        f->edit->setMaxLength(maxLength);
    GlassInputDecoration d;
    d.label = label;
    d.isDense = true;
    glassInputDecoration(f->edit, QMargins(12, 10, 12, 10), d);
    f->error = new QLabel(f->box);
    // Named after the field, so the label under "customerName" is "customerNameError". Item edits
    // are renamed later by updateItemButtons, but their error labels keep the first name.
    f->error->setObjectName(name + QStringLiteral("Error"));
    Theme::setText(f->error, Tokens::Type::caption, Tokens::error);
    f->error->hide();
    v->addWidget(f->edit);
    v->addWidget(f->error);
    // The handler below captures the edit and not the Field, because removeItem deletes the Field
    // at once while the edit lives on until its row is deleted.
    QLineEdit *edit = f->edit;
    if (decimals >= 0 || phone)
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, decimals, phone](const QString &text) {
            // The phone filter wins when both are asked for. Setting the filtered text emits
            // textChanged again, and the comparison ends that second round once the filter has
            // nothing more to take out.
            const QString kept = phone ? InvoiceTotals::phoneFilter(text) : InvoiceTotals::decimalFilter(text, decimals);
            if (kept != text)
                edit->setText(kept);
        });
    return f;
}

// A text box of fixed height, 24 pixels a line plus 20: two lines give 68, three give 92.
// QPlainTextEdit has no maximum length of its own, so the handler cuts the text after each change.
QPlainTextEdit *makeText(QWidget *owner, const QString &name, const QString &placeholder, int lines, int maxLength)
{
    auto *t = new QPlainTextEdit(owner);
    t->setObjectName(name);
    t->setPlaceholderText(placeholder);
    t->setFixedHeight(24 * lines + 20);
    Theme::setStyleRole(t, QStringLiteral("invoiceText"));
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t, maxLength] {
        const QString s = t->toPlainText();
        // Cutting sets the text and so enters this handler again, now with exactly maxLength
        // characters, which ends it. The cursor is moved because setPlainText puts it back at the
        // start, in front of what is being typed.
        if (s.size() > maxLength) {
            t->setPlainText(s.left(maxLength));
            t->moveCursor(QTextCursor::End);
        }
    });
    return t;
}

} // namespace

QString CreateInvoiceScreen::defaultTerms()
{
    return QStringLiteral("Fees once paid are non-refundable. Please pay by the due date.");
}

CreateInvoiceScreen::CreateInvoiceScreen(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_calls(this)
{
    setObjectName(QStringLiteral("CreateInvoiceScreen"));
    m_calls.setSessionLostHandler([](const Failure &, const QJsonObject &) {}); // the login page says enough
    // The handler can be called as soon as it is set, and the save button is made only in
    // buildForm, hence the check.
    m_calls.setBusyHandler([this] {
        if (m_saveButton)
            showSaveState();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 40);
    // Has to come before showHeader, updateTotals and updateItemButtons below, which fill the
    // boxes and set the buttons made here.
    m_form = buildForm();
    m_success = new QWidget;
    m_success->setObjectName(QStringLiteral("invoiceSuccess"));
    // Only an empty layout for now; showSuccess fills it and empties it again.
    new QVBoxLayout(m_success);
    m_success->hide();
    column->addWidget(centred(m_form));
    // The form's own width, not the window's, decides the arrangement, so its resize events are
    // watched here and passed to arrangeFor.
    m_form->installEventFilter(this);
    column->addWidget(centred(m_success));
    column->addStretch(1);
    scroll->setWidget(holder);
    layout->addWidget(new GlassScaffold(glassAppBar(this, QStringLiteral("Create Invoice")), scroll, backgroundSpots()));
    showHeader();
    updateTotals();
    updateItemButtons();
    // Runs up to its first wait within the constructor and goes on from the event loop; the task
    // is not awaited.
    loadInstitute();
}

bool CreateInvoiceScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        arrangeFor(m_form->width() - 36); // the cards' inner width
    // The range is narrowed at each opening, since the edit's own minimum is a day lower. With an
    // invoice date of 10 March the edit goes down to 9 March, which reads "Not set", while the
    // calendar starts at 10 March.
    if (m_dueDate && watched == m_dueDate->calendarWidget() && event->type() == QEvent::Show) {
        // Quietly: a calendar moved to the invoice date sets no due date.
        QCalendarWidget *calendar = m_dueDate->calendarWidget();
        const QSignalBlocker quiet(calendar);
        calendar->setMinimumDate(m_invoiceDate->date());
    }
    return QWidget::eventFilter(watched, event);
}

// Each box turns at its own threshold. At 600 the contact fields and the dates stand side by side,
// while the totals go under the payment fields and the item lines are narrow; at exactly 640 that
// is still so.
void CreateInvoiceScreen::arrangeFor(int contentWidth)
{
    // Side by side only when strictly wider than the threshold.
    const auto direction = [contentWidth](int threshold) {
        return contentWidth > threshold ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    };
    m_paymentBox->setDirection(direction(640));
    m_contactBox->setDirection(direction(520));
    m_datesBox->setDirection(direction(520));
    const bool wide = contentWidth > 640;
    // Lines are placed anew only when the width crosses the threshold, not at each resize event.
    // m_wideLines also tells placeLine how to lay out a line added later.
    if (wide != m_wideLines) {
        m_wideLines = wide;
        for (Line *line : std::as_const(m_items))
            placeLine(line);
    }
}

// Puts one line's widgets into its grid in the arrangement m_wideLines names. It works for a new
// line as well as for one already placed, because everything is taken out of the grid first.
void CreateInvoiceScreen::placeLine(Line *line)
{
    QGridLayout *g = line->grid;
    for (QWidget *w : {line->description->box, line->quantity->box, line->rate->box, static_cast<QWidget *>(line->amount),
                       static_cast<QWidget *>(line->remove)})
        g->removeWidget(w);
    // Column stretches outlast the widgets. Those the narrow arrangement gives columns 1 and 2
    // would otherwise widen the fixed quantity and rate cells of the wide one.
    for (int c = 0; c < 5; ++c)
        g->setColumnStretch(c, 0);
    if (m_wideLines) {
        // One row: description, quantity 90, rate 120, amount 120, bin.
        line->quantity->box->setFixedWidth(90);
        line->rate->box->setFixedWidth(120);
        line->amount->setFixedWidth(120);
        g->addWidget(line->description->box, 0, 0, Qt::AlignTop);
        g->addWidget(line->quantity->box, 0, 1, Qt::AlignTop);
        g->addWidget(line->rate->box, 0, 2, Qt::AlignTop);
        g->addWidget(line->amount, 0, 3, Qt::AlignTop);
        g->addWidget(line->remove, 0, 4, Qt::AlignTop);
        g->setColumnStretch(0, 1);
        return;
    }
    // Narrow: the description, then quantity and rate (1 to 2), then the amount and the bin.
    for (QWidget *w : {line->quantity->box, line->rate->box, static_cast<QWidget *>(line->amount)}) {
        // setFixedWidth in the wide arrangement set both the minimum and the maximum, so both are
        // released here; otherwise the quantity would stay 90 wide in a narrow line.
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    g->addWidget(line->description->box, 0, 0, 1, 3);
    g->addWidget(line->quantity->box, 1, 0);
    g->addWidget(line->rate->box, 1, 1, 1, 2);
    g->addWidget(line->amount, 2, 0, 1, 2);
    g->addWidget(line->remove, 2, 2, Qt::AlignRight);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
}

// Read from the layout itself, so it holds whatever arrangeFor decided last.
bool CreateInvoiceScreen::totalsBesideFields() const { return m_paymentBox->direction() == QBoxLayout::LeftToRight; }

CreateInvoiceScreen::~CreateInvoiceScreen()
{
    qDeleteAll(m_fields);
    qDeleteAll(m_items);
}

QWidget *CreateInvoiceScreen::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("invoiceForm"));
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(buildHeaderCard());

    // Invoice Details
    auto *details = new QWidget;
    m_datesBox = new QBoxLayout(QBoxLayout::LeftToRight, details);
    m_datesBox->setContentsMargins(0, 0, 0, 0);
    m_invoiceDate = new QDateEdit(Clock::now().date());
    m_invoiceDate->setObjectName(QStringLiteral("invoiceDate"));
    m_invoiceDate->setCalendarPopup(true);
    m_invoiceDate->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    m_invoiceDate->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    m_dueDate = new QDateEdit;
    m_dueDate->setObjectName(QStringLiteral("dueDate"));
    m_dueDate->setCalendarPopup(true);
    m_dueDate->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    // The day before the invoice date stands for "no due date".
    m_dueDate->setSpecialValueText(QStringLiteral("Not set"));
    // The range is set before the date, as the minimum is the value that means "not set".
    // dueDate() compares against this minimum, so it has to stay one day before the invoice date
    // at all times.
    m_dueDate->setDateRange(m_invoiceDate->date().addDays(-1), QDate(2100, 1, 1));
    m_dueDate->setDate(m_dueDate->minimumDate());
    m_clearDue = new QToolButton;
    m_clearDue->setObjectName(QStringLiteral("clearDueDate"));
    m_clearDue->setIcon(Icons::close.toIcon(Tokens::mutedText, 16));
    m_clearDue->setAutoRaise(true);
    m_clearDue->setToolTip(QStringLiteral("Clear"));
    auto *invoiceColumn = new QVBoxLayout;
    invoiceColumn->addWidget(caption(QStringLiteral("Invoice Date")));
    invoiceColumn->addWidget(withFieldLook(m_invoiceDate));
    auto *dueColumn = new QVBoxLayout;
    dueColumn->addWidget(caption(QStringLiteral("Due Date (optional)")));
    auto *dueRow = new QHBoxLayout;
    dueRow->addWidget(m_dueDate, 1);
    dueRow->addWidget(m_clearDue);
    dueColumn->addWidget(withFieldLook(dueRow));
    m_datesBox->addLayout(invoiceColumn, 1);
    m_datesBox->addLayout(dueColumn, 1);
    for (QDateEdit *e : {m_invoiceDate, m_dueDate})
        e->setMinimumHeight(40);
    // The calendar offers no day before the invoice date (the edit's own
    // lowest day stands for "not set").
    m_dueDate->calendarWidget()->installEventFilter(this);
    connect(m_invoiceDate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // Read before the minimum moves, because "not set" is judged by the old minimum. With the
        // invoice date going from 10 to 15 March, a due date of 12 March becomes 15 March, 20
        // March stays, and none becomes 14 March, the new "not set".
        const QDate due = dueDate();
        m_dueDate->setMinimumDate(date.addDays(-1));
        // A due date before the new invoice date moves with it; no due date stays none.
        m_dueDate->setDate(!due.isValid() ? m_dueDate->minimumDate() : due < date ? date : due);
    });
    connect(m_dueDate, &QDateEdit::dateChanged, this, [this] { m_clearDue->setVisible(dueDate().isValid()); });
    // Going back to the minimum is what clearing means; the dateChanged that follows hides this
    // button.
    connect(m_clearDue, &QToolButton::clicked, this, [this] { m_dueDate->setDate(m_dueDate->minimumDate()); });
    // The due date was set before its handler was connected, so the first state of the button is
    // set by hand.
    m_clearDue->hide();
    v->addWidget(card(QStringLiteral("Invoice Details"), MaterialIcon(0xe878), details));

    // Bill To
    auto *bill = new QWidget;
    auto *bg = new QGridLayout(bill);
    bg->setContentsMargins(0, 0, 0, 0);
    m_name = makeField(bill, QStringLiteral("Customer / member name  *"), QStringLiteral("customerName"), 150);
    m_phone = makeField(bill, QStringLiteral("Phone"), QStringLiteral("customerPhone"), 30, -1, true);
    m_email = makeField(bill, QStringLiteral("Email"), QStringLiteral("customerEmail"), 150);
    m_address = makeField(bill, QStringLiteral("Address"), QStringLiteral("customerAddress"), 500);
    m_gst = makeField(bill, QStringLiteral("Customer GSTIN (optional)"), QStringLiteral("customerGst"), 20);
    // clearErrors reaches the fields outside the item lines through m_fields, and the destructor
    // frees them through it. A new field of this kind has to be added here too.
    m_fields << m_name << m_phone << m_email << m_address << m_gst;
    bg->addWidget(m_name->box, 0, 0, 1, 2);
    m_contactBox = new QBoxLayout(QBoxLayout::LeftToRight);
    m_contactBox->addWidget(m_phone->box, 1);
    m_contactBox->addWidget(m_email->box, 1);
    bg->addLayout(m_contactBox, 1, 0, 1, 2);
    bg->addWidget(m_address->box, 2, 0, 1, 2);
    bg->addWidget(m_gst->box, 3, 0, 1, 2);
    v->addWidget(card(QStringLiteral("Bill To"), MaterialIcon(0xe7fd), bill));

    // This card comes before the payment card and already adds the first line, so totals() and
    // updateTotals must cope with payment fields that do not exist yet.
    v->addWidget(buildItemsCard());
    v->addWidget(buildPaymentCard());

    // Notes & Terms
    auto *notes = new QWidget;
    auto *nv = new QVBoxLayout(notes);
    nv->setContentsMargins(0, 0, 0, 0);
    m_notes = makeText(notes, QStringLiteral("notes"), QStringLiteral("Notes (optional)"), 2, 1000);
    m_terms = makeText(notes, QStringLiteral("terms"), QStringLiteral("Terms & conditions"), 3, 1000);
    m_terms->setPlainText(defaultTerms());
    nv->addWidget(caption(QStringLiteral("Notes (optional)")));
    nv->addWidget(m_notes);
    nv->addSpacing(12);
    nv->addWidget(caption(QStringLiteral("Terms & conditions")));
    nv->addWidget(m_terms);
    v->addWidget(card(QStringLiteral("Notes & Terms"), MaterialIcon(0xe26c), notes));

    GlassButton::Params p;
    p.label = QStringLiteral("Save Invoice");
    p.icon = Icons::checkCircle;
    p.colors = {T::indigo, T::cyan};
    // Made without an action: showHeader sets it, and only once the institute is known.
    m_saveButton = new GlassButton(p);
    m_saveButton->setObjectName(QStringLiteral("saveInvoice"));
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(m_saveButton);
    // Remembers a sending that got no answer. save() asks it before sending and reports each
    // result to it; its note stands right above the save button.
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("invoice"), QStringLiteral("the invoices")), this);
    v->addWidget(m_unanswered->note());
    v->addSpacing(6);
    v->addLayout(saveRow);
    return form;
}

QWidget *CreateInvoiceScreen::buildHeaderCard()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("businessHeader"));
    // Stays empty until showHeader puts the loading, error or business content into it.
    m_headerBox = new QVBoxLayout(box);
    m_headerBox->setContentsMargins(0, 0, 0, 0);
    return plainCard(box);
}

QWidget *CreateInvoiceScreen::buildItemsCard()
{
    auto *items = new QWidget;
    auto *v = new QVBoxLayout(items);
    v->setContentsMargins(0, 0, 0, 0);
    m_lineBox = new QVBoxLayout;
    m_lineBox->setSpacing(8);
    v->addLayout(m_lineBox);
    m_addItem = new QPushButton(QStringLiteral("Add item"));
    m_addItem->setObjectName(QStringLiteral("addItem"));
    m_addItem->setIcon(MaterialIcon(0xe145).toIcon(T::indigoDeep, 18));
    Theme::setStyleRole(m_addItem, QStringLiteral("invoiceText"));
    connect(m_addItem, &QPushButton::clicked, this, &CreateInvoiceScreen::addItem);
    v->addWidget(m_addItem, 0, Qt::AlignLeft);
    // The form starts with one line, and removeItem never takes the last one, so resetForm can
    // rely on a first item.
    addItem();
    return card(QStringLiteral("Items"), MaterialIcon(0xe896), items);
}

QWidget *CreateInvoiceScreen::buildPaymentCard()
{
    auto *pay = new QWidget;
    auto *h = new QBoxLayout(QBoxLayout::LeftToRight, pay);
    m_paymentBox = h;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    auto *fields = new QWidget;
    auto *fv = new QVBoxLayout(fields);
    fv->setContentsMargins(0, 0, 0, 0);
    m_discount = makeField(fields, QStringLiteral("Discount (₹)"), QStringLiteral("discount"), -1, 2);
    m_tax = makeField(fields, QStringLiteral("GST / Tax (%)"), QStringLiteral("tax"), -1, 2);
    m_paid = makeField(fields, QStringLiteral("Amount paid (₹)"), QStringLiteral("paid"), -1, 2);
    m_fields << m_discount << m_tax << m_paid;
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("paymentMode"));
    m_mode->addItems(kModes);
    Theme::setStyleRole(m_mode, QStringLiteral("glassMonth"));
    // Connected for each of the three, so the totals follow every keystroke. The payment mode has
    // no part in the sums.
    for (Field *f : {m_discount, m_tax, m_paid}) {
        fv->addWidget(f->box);
        connect(f->edit, &QLineEdit::textChanged, this, &CreateInvoiceScreen::updateTotals);
    }
    fv->addWidget(caption(QStringLiteral("Payment mode")));
    fv->addWidget(m_mode);
    fv->addStretch(1);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("totalsPanel"));
    Theme::setStyleRole(panel, QStringLiteral("invoiceTotals"));
    m_totalsBox = new QVBoxLayout(panel);
    h->addWidget(fields, 1);
    h->addWidget(panel, 1);
    return card(QStringLiteral("Payment & Totals"), MaterialIcon(0xef63), pay);
}

// Appends a line with quantity 1 and an empty rate, or does nothing when kMaxLines is reached;
// updateItemButtons switches the button off at the same limit.
void CreateInvoiceScreen::addItem()
{
    if (m_items.size() >= InvoiceTotals::kMaxLines)
        return;
    auto *line = new Line;
    const QString n = QString::number(m_items.size());
    line->row = new QWidget;
    line->grid = new QGridLayout(line->row);
    line->grid->setContentsMargins(0, 0, 0, 0);
    line->description = makeField(line->row, QStringLiteral("Description *"), QStringLiteral("description"), 255);
    line->quantity = makeField(line->row, QStringLiteral("Qty"), QStringLiteral("quantity"), -1, 3);
    line->quantity->edit->setText(QStringLiteral("1"));
    line->rate = makeField(line->row, QStringLiteral("Rate (₹)"), QStringLiteral("rate"), -1, 2);
    line->amount = new QLabel;
    line->amount->setObjectName(QStringLiteral("lineAmount"));
    line->amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::setText(line->amount, Tokens::Type::label, T::ink);
    line->remove = new QToolButton;
    line->remove->setObjectName(QStringLiteral("removeItem"));
    line->remove->setToolTip(QStringLiteral("Remove item"));
    line->remove->setAutoRaise(true);
    // Also gives the amount label and the bin their parent: both are made without one, and adding
    // them to the row's grid hands them to the row.
    placeLine(line);
    connect(line->quantity->edit, &QLineEdit::textChanged, this, &CreateInvoiceScreen::updateTotals);
    connect(line->rate->edit, &QLineEdit::textChanged, this, &CreateInvoiceScreen::updateTotals);
    // The index is looked up at the click, since it shifts as lines go: with three lines, removing
    // the first turns index 2 into 1.
    connect(line->remove, &QToolButton::clicked, this, [this, line] { removeItem(int(m_items.indexOf(line))); });
    m_items.append(line);
    m_lineBox->addWidget(line->row);
    // Both calls read m_items, so they come after the append.
    updateItemButtons();
    updateTotals();
}

void CreateInvoiceScreen::removeItem(int index)
{
    // The last line stays, and the -1 that indexOf gives for an unknown line is refused too.
    if (m_items.size() < 2 || index < 0 || index >= m_items.size())
        return;
    Line *line = m_items.takeAt(index);
    // Deferred because the click being handled comes from the bin inside this row; deleting the
    // row at once would destroy the sender in the middle of its own signal.
    line->row->deleteLater();
    delete line->description;
    delete line->quantity;
    delete line->rate;
    delete line;
    updateItemButtons();
    updateTotals();
}

// Brings names, bins and the add button in line with m_items, and has to run after each change of
// the list. Names follow the position: after the first of three lines is removed, the former
// "quantity1" is "quantity0".
void CreateInvoiceScreen::updateItemButtons()
{
    const bool removable = m_items.size() >= 2;
    for (int i = 0; i < m_items.size(); ++i) {
        Line *l = m_items[i];
        const QString n = QString::number(i);
        l->description->edit->setObjectName(QStringLiteral("description") + n);
        l->quantity->edit->setObjectName(QStringLiteral("quantity") + n);
        l->rate->edit->setObjectName(QStringLiteral("rate") + n);
        l->amount->setObjectName(QStringLiteral("lineAmount") + n);
        l->remove->setObjectName(QStringLiteral("removeItem") + n);
        l->remove->setEnabled(removable);
        l->remove->setIcon(MaterialIcon(0xe872).toIcon(removable ? Tokens::error : Tokens::outline, 20));
    }
    if (m_addItem)
        m_addItem->setEnabled(m_items.size() < InvoiceTotals::kMaxLines);
}

// Works from the raw texts on each call and keeps nothing, so the figures can't fall behind the
// fields. Until the payment card exists, discount, tax and paid stay at the input's defaults.
InvoiceTotals::Totals CreateInvoiceScreen::totals() const
{
    InvoiceTotals::Input in;
    for (const Line *l : m_items)
        in.lines.append({l->quantity->text(), l->rate->text()});
    if (m_discount) {
        in.discount = m_discount->text();
        in.tax = m_tax->text();
        in.paid = m_paid->text();
    }
    return InvoiceTotals::compute(in);
}

void CreateInvoiceScreen::updateTotals()
{
    // The first addItem calls this while the form is still being built; the constructor calls it
    // again once everything is there.
    if (!m_totalsBox || !m_discount)
        return;
    const InvoiceTotals::Totals t = totals();
    // Bounded by both lists, so a line without a computed amount keeps its label as it is.
    for (int i = 0; i < m_items.size() && i < t.lineAmounts.size(); ++i)
        m_items[i]->amount->setText(Invoices::inr(t.lineAmounts[i]));
    m_totalsShown.clear();
    m_totalsShown.append({QStringLiteral("Subtotal"), Invoices::inr(t.subtotal)});
    // Discount and tax get a row only when above zero; the other four rows are always there.
    if (t.discount > ExactDecimal())
        m_totalsShown.append({QStringLiteral("Discount"), QStringLiteral("- ") + Invoices::inr(t.discount)});
    if (t.taxPercent > ExactDecimal())
        m_totalsShown.append({Invoices::gstLabel(t.taxPercent), Invoices::inr(t.tax)});
    m_totalsShown.append({QStringLiteral("Total"), Invoices::inr(t.total)});
    m_totalsShown.append({QStringLiteral("Paid"), Invoices::inr(t.paid)});
    // Decides only the colour of the balance: above this threshold it takes the partial colour,
    // otherwise the paid one.
    const bool due = t.balance > ExactDecimal::fromUnits(1, 3);
    // A negative balance, with more paid than the total, is shown as zero.
    m_totalsShown.append({QStringLiteral("Balance due"), Invoices::inr(t.balance.isNegative() ? ExactDecimal() : t.balance)});
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(12, 12, 12, 12);
    for (const auto &[label, value] : m_totalsShown) {
        // The rows are recognised by their labels, so rewording "Total" or "Balance due" above
        // without changing it here loses the divider or the emphasis.
        const bool total = label == QLatin1String("Total");
        const bool balance = label == QLatin1String("Balance due");
        if (total)
            v->addWidget(divider());
        v->addWidget(summaryRow(label, value, total || balance,
                                total ? T::indigo : balance ? (due ? T::partial : T::paid) : QColor()));
    }
    // The rows are rebuilt as a whole rather than updated. The pointer moves on to the new content
    // right after, so the old one is scheduled for deletion just once.
    if (m_totalsContent)
        m_totalsContent->deleteLater();
    m_totalsContent = content;
    m_totalsBox->addWidget(content);
}

QDate CreateInvoiceScreen::dueDate() const
{
    return m_dueDate->date() == m_dueDate->minimumDate() ? QDate() : m_dueDate->date();
}

QList<QPair<QString, QString>> CreateInvoiceScreen::totalsShown() const { return m_totalsShown; }

// Needs to run again whenever either half may have changed: the button's action, its loading state
// or the holds of the calls.
void CreateInvoiceScreen::showSaveState()
{
    // The button's own state, and off for the wait a 429 asked for.
    m_saveButton->setEnabled(m_saveButton->reactsToTaps() && !m_calls.holds(m_saveButton));
}

void CreateInvoiceScreen::showHeader()
{
    // Deferred, as a retry pressed inside the old content leads through loadInstitute back to
    // here.
    if (m_headerContent)
        m_headerContent->deleteLater();
    std::function<void()> retry = [this] { loadInstitute(); };
    m_headerContent = businessHeader(m_loadingInstitute, m_institute, m_instituteError, retry);
    m_headerBox->addWidget(m_headerContent);
    // Without an institute the button has no action at all, so nothing can be saved until loading
    // succeeds.
    m_saveButton->setOnPressed(m_institute ? std::function<void()>([this] { save(); }) : std::function<void()>());
    showSaveState();
}

// Shows the header three ways in turn: loading first, then the business or the error with its
// retry. The old error is cleared before the first of them.
QCoro::Task<> CreateInvoiceScreen::loadInstitute()
{
    m_loadingInstitute = true;
    m_instituteError.clear();
    showHeader();
    CallOptions options;
    options.slot = QStringLiteral("header");
    // The failure is shown in the header itself, next to the retry, so the call should not
    // announce it as well.
    options.showErrors = false;
    options.texts = InvoiceCalls::texts(InvoiceCalls::headerConnection);
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InvoiceCalls::businessHeader, CallInput{}, options);
    if (outcome.dropped)
        co_return;
    m_loadingInstitute = false;
    if (outcome)
        m_institute = InstituteInfo::fromUserData(*outcome.value);
    else
        m_instituteError = outcome.failure.message;
    showHeader();
}

void CreateInvoiceScreen::clearErrors()
{
    // m_fields doesn't hold the fields of the item lines, which come and go; those are reached
    // through m_items.
    for (Field *f : m_fields)
        f->setError({});
    for (Line *l : m_items)
        for (Field *f : {l->description, l->quantity, l->rate})
            f->setError({});
}

// Checks every field rather than stopping at the first problem, so an empty name and a bad
// quantity are both marked in one go. True means that no check gave a message.
bool CreateInvoiceScreen::validate()
{
    using namespace InvoiceTotals;
    clearErrors();
    // The discount and the paid amount are judged against the whole invoice, not by their text
    // alone, so the totals are worked out first.
    const Totals t = totals();
    bool ok = true;
    const auto check = [&ok](Field *f, const QString &problem) {
        f->setError(problem);
        // Once false it stays false: a later field without a problem doesn't undo an earlier one.
        ok = ok && problem.isEmpty();
    };
    check(m_name, nameProblem(m_name->text()));
    check(m_email, emailProblem(m_email->text()));
    for (Line *l : m_items) {
        check(l->description, descriptionProblem(l->description->text()));
        check(l->quantity, quantityProblem(l->quantity->text()));
        check(l->rate, rateProblem(l->rate->text()));
    }
    check(m_discount, discountProblem(m_discount->text(), t));
    check(m_tax, taxProblem(m_tax->text()));
    check(m_paid, paidProblem(m_paid->text(), t));
    return ok;
}

// Discount, tax and paid come from the computed totals, the same figures the panel shows.
// Subtotal, line amounts and total are not sent.
CallInput CreateInvoiceScreen::body() const
{
    const InvoiceTotals::Totals t = totals();
    QJsonArray items;
    for (const Line *l : m_items)
        items.append(QJsonObject{{"description", l->description->text().trimmed()},
                                 {"quantity", InvoiceTotals::valueOf(l->quantity->text()).toDouble()},
                                 {"unit_price", InvoiceTotals::valueOf(l->rate->text()).toDouble()}});
    // No due date goes out as an empty string; the field itself is always present.
    const QDate due = dueDate();
    CallInput in;
    in.add(QStringLiteral("invoice_date"), m_invoiceDate->date().toString(Qt::ISODate))
        .add(QStringLiteral("due_date"), due.isValid() ? due.toString(Qt::ISODate) : QString())
        .add(QStringLiteral("customer_name"), m_name->text().trimmed())
        .add(QStringLiteral("customer_email"), m_email->text().trimmed())
        .add(QStringLiteral("customer_phone"), m_phone->text().trimmed())
        .add(QStringLiteral("customer_address"), m_address->text().trimmed())
        .add(QStringLiteral("customer_gst"), m_gst->text().trimmed())
        .add(QStringLiteral("items"), items)
        .add(QStringLiteral("discount_amount"), t.discount.toDouble())
        .add(QStringLiteral("tax_percent"), t.taxPercent.toDouble())
        .add(QStringLiteral("amount_paid"), t.paid.toDouble())
        .add(QStringLiteral("payment_mode"), m_mode->currentText())
        .add(QStringLiteral("notes"), m_notes->toPlainText().trimmed())
        .add(QStringLiteral("terms"), m_terms->toPlainText().trimmed());
    // The back end reads every amount and count as a floating-point number.
    in.wholeAsDecimal = true;
    return in;
}

// The steps go from cheap to final: refuse a repeat, check the fields, check the institute, ask
// about an unanswered earlier sending, and only then send.
QCoro::Task<> CreateInvoiceScreen::save()
{
    // Not while saving, nor during the wait a 429 asked for.
    if (m_saving || m_calls.holds(m_saveButton))
        co_return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (!validate()) {
        RecordSession::showError(this, QStringLiteral("Please fix the highlighted fields"));
        co_return;
    }
    // The button has no action without an institute, but save() itself makes sure as well.
    if (!m_institute) {
        RecordSession::showError(this, QStringLiteral("Institute details are not loaded yet"));
        co_return;
    }
    {
        // One whose last sending got no answer may be stored already.
        QPointer<CreateInvoiceScreen> self(this);
        // The screen may be gone when the question is answered, so self is tested before any
        // member is used again.
        const bool go = co_await m_unanswered->mayGo(this);
        if (!self || !go)
            co_return;
    }
    m_saving = true;
    m_saveButton->setLoading(true);
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.busy = {m_saveButton};
    options.texts = InvoiceCalls::texts(InvoiceCalls::saveConnection);
    const Call<InvoiceData> call{InvoiceCalls::create, InvoiceCalls::invoiceReader()};
    const CallInput input = body();
    const CallOutcome<InvoiceData> outcome = co_await m_calls.run(call, input, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    m_saveButton->setLoading(false);
    showSaveState();
    // Comes before the return on failure, so a stored invoice and a failed sending are both
    // reported; the next mayGo depends on it.
    m_unanswered->sent(outcome.failure);
    // A failed save leaves the form and all its values on screen for another try.
    if (!outcome)
        co_return;
    m_saved = *outcome.value;
    // The number is taken from the answer as received, while the panel below shows the one in the
    // parsed invoice.
    RecordSession::showSuccess(this, QStringLiteral("Invoice ") + Invoices::str(outcome.answer.value(QStringLiteral("invoice_number")))
                                         + QStringLiteral(" created"));
    showSuccess();
}

// Rebuilds the panel from m_saved and m_fileBusy, or brings the form back when no invoice is
// saved. It is called after a save, at the start and end of a file action, and on reset.
void CreateInvoiceScreen::showSuccess()
{
    QLayout *box = m_success->layout();
    // takeAt hands over the layout item, which is deleted here, but its widget is only scheduled:
    // this can run from a click on a button inside that very widget.
    while (QLayoutItem *item = box->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Cleared since the old buttons are about to go; when the form comes back, nothing replaces
    // them.
    m_downloadButton = nullptr;
    m_shareButton = nullptr;
    if (!m_saved) {
        m_success->hide();
        m_form->show();
        return;
    }
    // The panel shows what the back end returned, not what was typed.
    const InvoiceData &d = *m_saved;
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setSpacing(10);
    GlassIconBadge::Params badge;
    badge.icon = Icons::checkCircle;
    badge.colors = {T::paid, T::collected};
    badge.size = 64;
    badge.iconSize = 36;
    badge.circle = true;
    v->addWidget(new GlassIconBadge(badge), 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("Invoice created"));
    Theme::setText(title, Tokens::Type::title, T::ink);
    v->addWidget(title, 0, Qt::AlignHCenter);
    auto *number = new QLabel(d.invoiceNumber);
    number->setObjectName(QStringLiteral("savedNumber"));
    Theme::setText(number, Tokens::Type::display, T::indigo);
    v->addWidget(number, 0, Qt::AlignHCenter);
    const Invoices::Status status = Invoices::statusOf(d.paymentStatus);
    v->addWidget(summaryRow(QStringLiteral("Customer"), d.customerName));
    v->addWidget(summaryRow(QStringLiteral("Date"), Invoices::displayDate(d.invoiceDate)));
    v->addWidget(summaryRow(QStringLiteral("Total"), Invoices::inr(d.totalAmount), true));
    v->addWidget(summaryRow(QStringLiteral("Paid"), Invoices::inr(d.amountPaid)));
    v->addWidget(summaryRow(QStringLiteral("Balance due"), Invoices::inr(d.balance()), false, statusColor(status)));
    v->addWidget(statusPill(status), 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_downloadButton = gradientButton(QStringLiteral("Download PDF"), MaterialIcon(0xe2c4), {T::indigo, T::cyan});
    m_downloadButton->setObjectName(QStringLiteral("downloadPdf"));
    m_shareButton = gradientButton(QStringLiteral("Share"), Icons::share, {T::pink, T::violet});
    m_shareButton->setObjectName(QStringLiteral("sharePdf"));
    buttons->addStretch(1);
    buttons->addWidget(m_downloadButton);
    buttons->addWidget(m_shareButton);
    buttons->addStretch(1);
    v->addLayout(buttons);
    auto *again = new QPushButton(QStringLiteral("Create another invoice"));
    again->setObjectName(QStringLiteral("createAnother"));
    again->setIcon(MaterialIcon(0xe145).toIcon(T::indigoDeep, 18));
    Theme::setStyleRole(again, QStringLiteral("invoiceText"));
    connect(again, &QPushButton::clicked, this, &CreateInvoiceScreen::resetForm);
    v->addWidget(again, 0, Qt::AlignHCenter);
    box->addWidget(plainCard(content, 24));
    // While a file action runs, only its own button shows the loading state, but neither has an
    // action: with "download" under way, Share can't be started either.
    const auto idle = [this] {
        const bool free = m_fileBusy.isEmpty();
        m_downloadButton->setLoading(m_fileBusy == QLatin1String("download"));
        m_shareButton->setLoading(m_fileBusy == QLatin1String("share"));
        m_downloadButton->setOnPressed(free ? std::function<void()>([this] { runFileAction(QStringLiteral("download")); }) : nullptr);
        m_shareButton->setOnPressed(free ? std::function<void()>([this] { runFileAction(QStringLiteral("share")); }) : nullptr);
    };
    idle();
    m_form->hide();
    m_success->show();
}

// The action is taken by value because a coroutine outlives the caller's argument; a reference
// could dangle after the first wait.
QCoro::Task<> CreateInvoiceScreen::runFileAction(QString action)
{
    if (!m_saved || !m_fileBusy.isEmpty())
        co_return;
    // Set before showSuccess, which reads it to draw the buttons, and it also stops a second
    // action from starting.
    m_fileBusy = action;
    showSuccess();
    const auto watch = m_calls.watch();
    // A copy, because "Create another invoice" stays usable during the wait and empties m_saved.
    const InvoiceData invoice = *m_saved;
    InvoiceFiles::Outcome out;
    if (action == QLatin1String("download"))
        out = co_await InvoiceFiles::download(this, invoice);
    else
        out = co_await InvoiceFiles::share(invoice);
    // Tested before any member is touched after the wait.
    if (!watch)
        co_return;
    m_fileBusy.clear();
    // A failure is always announced; a success without a message passes silently.
    if (out.failed)
        RecordSession::showError(this, out.message);
    else if (!out.message.isEmpty())
        RecordSession::showSuccess(this, out.message);
    // Frees the buttons again. If the form was reset in the meantime, m_saved is empty and this
    // simply keeps the form in view.
    showSuccess();
}

void CreateInvoiceScreen::resetForm()
{
    // Emptied first, as showSuccess below brings back the form only when no invoice is saved.
    m_saved.reset();
    for (Field *f : {m_name, m_email, m_phone, m_address, m_gst, m_discount, m_tax, m_paid})
        f->edit->clear();
    // Only the notes are emptied; the terms keep their current text for the next invoice.
    m_notes->clear();
    // Taken from the end down to one, the fewest removeItem allows; that one is then emptied in
    // place and gets quantity 1 again.
    while (m_items.size() > 1)
        removeItem(int(m_items.size()) - 1);
    m_items.first()->description->edit->clear();
    m_items.first()->quantity->edit->setText(QStringLiteral("1"));
    m_items.first()->rate->edit->clear();
    m_invoiceDate->setDate(Clock::now().date());
    // The minimum is read after the invoice date has been set, so this is the new "not set" day.
    m_dueDate->setDate(m_dueDate->minimumDate());
    m_mode->setCurrentIndex(0);
    clearErrors();
    showSuccess();
    updateTotals();
}

#include "moc_create_invoice_screen.cpp"

#include "lending_screens.h"

#include "book_calls.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/library_book.h"
#include "models/library_member.h"
#include "ui/fees/fee_cards.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Lending {

QString shortDate(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!day.isValid())
        return text;
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
}

std::optional<QDateTime> dueMoment(const QString &dueDate)
{
    const QDate day = QDate::fromString(dueDate.trimmed().left(10), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0));
}

bool isOverdue(const QJsonObject &issue, const QDateTime &now)
{
    const auto due = dueMoment(JsonRead::text(issue, "due_date"));
    return due && now > *due;
}

qint64 daysLate(const QJsonObject &issue, const QDateTime &now)
{
    const auto due = dueMoment(JsonRead::text(issue, "due_date"));
    if (!due || now <= *due)
        return 0;
    return due->msecsTo(now) / (24LL * 3600 * 1000);
}

double dailyFine(const QJsonObject &issue)
{
    bool ok = false;
    const double fine = JsonRead::text(issue, "fine_amount").trimmed().toDouble(&ok);
    return ok && std::isfinite(fine) ? fine : 0.0;
}

QString money(const QJsonValue &value)
{
    bool ok = false;
    const double n = (value.isDouble() ? QString::number(value.toDouble(), 'f', 6) : value.toString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return QStringLiteral("0.00");
    // Rounded half away from zero on the paise.
    const qint64 paise = std::llround(n * 100.0);
    return QStringLiteral("%1%2.%3")
        .arg(paise < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(paise) / 100)
        .arg(std::llabs(paise) % 100, 2, 10, QLatin1Char('0'));
}

QString fineLine(const QJsonObject &issue, const QDateTime &now)
{
    const qint64 days = daysLate(issue, now);
    const double perDay = dailyFine(issue);
    return QStringLiteral("%1 days overdue × ₹%2 = ₹%3")
        .arg(days)
        .arg(money(perDay))
        .arg(money(double(days) * perDay));
}

QString daysBadge(const QString &dueDate, const QDateTime &now)
{
    const auto due = dueMoment(dueDate);
    if (!due)
        return {};
    const qint64 days = now.msecsTo(*due) / (24LL * 3600 * 1000); // toward zero
    if (now > *due)
        return QStringLiteral("%1 days overdue").arg(std::llabs(days));
    return QStringLiteral("%1 days remaining").arg(days);
}

} // namespace Lending

namespace {

const auto kLibrary = BusinessKind::Library;

RecordField field(const char *key, const QString &label, RecordFieldKind kind, bool required = false,
                  const QString &hint = {})
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.label = label;
    f.kind = kind;
    f.required = required;
    f.hint = hint;
    return f;
}

QString bookLine(const QJsonObject &book)
{
    return QStringLiteral("By: %1 | Available: %2")
        .arg(JsonRead::text(book, "author"))
        .arg(LibraryBooks::quantityOf(book));
}

QLabel *wrapped(QWidget *parent, Tokens::TextStyle style = Tokens::Type::bodySmall, const QColor &color = Tokens::text)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    Theme::setText(label, style, color);
    return label;
}

// A label in the form kit's look, its red mark after it, a book before it.
QWidget *requiredLabel(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 0);
    h->setSpacing(6);
    auto *icon = new QLabel(row);
    icon->setPixmap(Icons::pixmap(MaterialIcon(0xe865), Tokens::Forms::label, 18)); // a book
    auto *label = new QLabel(row);
    label->setTextFormat(Qt::RichText);
    label->setText(labelMarkup(text, true));
    Theme::setText(label, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    h->addWidget(icon);
    h->addWidget(label, 1);
    return row;
}

void leaveBack(QWidget *page)
{
    RecordSession::leave(page, RecordLeave::pop(), kLibrary);
}

} // namespace

// ---- issuing

IssueBookScreen::IssueBookScreen(QWidget *parent) : QWidget(parent), m_calls(this, BookCalls::issueTexts())
{
    setObjectName(QStringLiteral("IssueBookScreen"));
    build();
    resetForm();
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (m_started)
            return;
        m_started = true;
        searchBooks({});
        loadMemberNames();
    });
}

void IssueBookScreen::build()
{
    m_frame = FormPageFrame::fill(this, QStringLiteral("Issue Books"), MaterialIcon(0xe02f));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] { leaveBack(this); });
    ScrollingColumn page = ScrollingColumn::make(760);
    auto *card = new SectionCard;
    page.layout->addWidget(card);

    m_memberGrid = new FormGrid;
    m_memberGrid->setBreakpoints(100000, 100000);
    m_memberGrid->add(FormFields::make(field("member_name", QStringLiteral("Member Name"), RecordFieldKind::Text, true,
                                             QStringLiteral("Enter member name"))));
    card->body()->addWidget(m_memberGrid);

    card->body()->addWidget(requiredLabel(QStringLiteral("Select Book"), card));
    SearchField::Look look;
    look.minimumHeight = 40;
    SearchField::Options options;
    options.placeholder = QStringLiteral("Search by title, author, or category...");
    options.debounceMs = 300; // one request when typing pauses, not one per key
    auto *search = new SearchField(look, options, card);
    search->setObjectName(QStringLiteral("bookSearch"));
    m_search = search;
    connect(search, &SearchField::queryChanged, this, [this](const QString &term) { searchBooks(term); });
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && m_selected) {
            m_selected.reset();
            showSelected();
            showBooks();
        }
    });
    card->body()->addWidget(withFieldLook(search));
    m_list = new FeeCards::List(card);
    m_list->setObjectName(QStringLiteral("bookResults"));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { selectBook(index.row()); });
    card->body()->addWidget(m_list);
    m_listNote = wrapped(card, Tokens::Type::bodySmall, Tokens::mutedText);
    m_listNote->setObjectName(QStringLiteral("bookListNote"));
    card->body()->addWidget(m_listNote);
    m_selectedPanel = wrapped(card, Tokens::Type::bodySmall);
    m_selectedPanel->setObjectName(QStringLiteral("selectedBook"));
    Theme::setStyleRole(m_selectedPanel, QStringLiteral("recordNote"));
    card->body()->addWidget(m_selectedPanel);

    m_grid = new FormGrid;
    m_grid->setBreakpoints(560, 100000);
    RecordField quantity = field("quantity", QStringLiteral("Quantity"), RecordFieldKind::Number, true,
                                 QStringLiteral("Enter quantity"));
    RecordField issued = field("issue_date", QStringLiteral("Issue Date"), RecordFieldKind::Date);
    issued.between(RecordDay::on(1900, 1, 1), RecordDay::today()).startingToday();
    RecordField due = field("due_date", QStringLiteral("Due Date"), RecordFieldKind::Date);
    due.between(RecordDay::today(), RecordDay::on(2100, 1, 1)).opening(RecordDay::today(14));
    RecordField notes = field("notes", QStringLiteral("Notes"), RecordFieldKind::MultiLine, false,
                              QStringLiteral("Additional notes (optional)"));
    notes.span = 99;
    for (const RecordField &f : {quantity,
                                 field("rent_amount", QStringLiteral("Rent Amount (₹)"), RecordFieldKind::Money, false,
                                       QStringLiteral("Enter rent amount")),
                                 issued, due,
                                 field("fine_amount", QStringLiteral("Daily Fine Amount (₹)"), RecordFieldKind::Money,
                                       false, QStringLiteral("Enter fine amount per day")),
                                 notes})
        m_grid->add(FormFields::make(f));
    connect(m_grid->field(QStringLiteral("quantity")), &FormField::edited, this, [this] { capQuantity(); });
    card->body()->addWidget(m_grid);

    m_issue = new QPushButton(QStringLiteral("Issue Book"), card);
    m_issue->setObjectName(QStringLiteral("issueBook"));
    m_issue->setProperty("kind", "primary");
    connect(m_issue, &QPushButton::clicked, this, [this] { submitIssueBook(); });
    card->body()->addWidget(m_issue);
    page.layout->addStretch(1);
    m_frame->setBody(page.scroll);
    showBooks();
    showSelected();
}

QString IssueBookScreen::value(const QString &key) const
{
    return key == QLatin1String("member_name") ? m_memberGrid->value(key) : m_grid->value(key);
}

void IssueBookScreen::setValue(const QString &key, const QString &value)
{
    if (key == QLatin1String("member_name"))
        m_memberGrid->setValue(key, value);
    else
        m_grid->setValue(key, value);
}

void IssueBookScreen::resetForm()
{
    setValue(QStringLiteral("member_name"), {});
    setValue(QStringLiteral("rent_amount"), {});
    setValue(QStringLiteral("notes"), {});
    setValue(QStringLiteral("quantity"), QStringLiteral("1"));
    const QDate today = Clock::now().date();
    setValue(QStringLiteral("issue_date"), today.toString(Qt::ISODate));
    setValue(QStringLiteral("due_date"), today.addDays(14).toString(Qt::ISODate));
    setValue(QStringLiteral("fine_amount"), QStringLiteral("0.00"));
    m_selected.reset();
    m_search->clear();
    showSelected();
    showBooks();
}

// The member's name stays free text; the library's members are offered as
// it is typed.
QCoro::Task<> IssueBookScreen::loadMemberNames()
{
    const auto identity = RecordSession::current();
    if (!identity)
        co_return;
    const RecordKind &members = LibraryMembers::kind();
    RecordInput in;
    in.userId = identity->userId;
    in.userEmail = identity->email;
    CallOptions options;
    options.slot = QStringLiteral("members");
    options.showErrors = false;
    const CallInput input = RecordKinds::input(members, members.list, in);
    const auto outcome = co_await m_calls.run(members.list.shape, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    QStringList names;
    for (const QJsonObject &m : RecordKinds::records(members.list, *outcome.value))
        if (const QString name = JsonRead::text(m, "member_name").trimmed(); !name.isEmpty() && !names.contains(name))
            names.append(name);
    m_memberNames = names;
    auto *text = qobject_cast<TextField *>(m_memberGrid->field(QStringLiteral("member_name")));
    if (text && text->lineEdit()) {
        auto *completer = new QCompleter(names, text);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        text->lineEdit()->setCompleter(completer);
    }
}

QCoro::Task<> IssueBookScreen::searchBooks(QString term)
{
    const auto identity = RecordSession::current();
    if (!identity)
        co_return;
    CallInput input;
    input.add(QStringLiteral("user_id"), identity->userId);
    input.add(QStringLiteral("search_term"), term);
    CallOptions options;
    options.slot = QStringLiteral("search"); // an older term's answer is dropped
    FailureTexts texts = BookCalls::issueTexts();
    texts.refusedFallback = QStringLiteral("Failed to load books");
    texts.networkPrefix = QStringLiteral("Failed to load books: ");
    texts.timeout = QStringLiteral("Failed to load books");
    options.texts = texts;
    showBooks();
    const auto outcome = co_await m_calls.run(BookCalls::search, input, options);
    if (outcome.dropped)
        co_return;
    if (outcome && outcome.value->value(QStringLiteral("books")).isArray())
        m_books = outcome.value->value(QStringLiteral("books")).toArray();
    else if (outcome)
        RecordSession::showError(this, QStringLiteral("Failed to load books"));
    showBooks();
}

void IssueBookScreen::showBooks()
{
    m_list->cards()->clear();
    const std::optional<qint64> chosen =
        m_selected ? RecordKinds::idOf(LibraryBooks::kind(), *m_selected) : std::nullopt;
    for (const QJsonValue &v : std::as_const(m_books)) {
        const QJsonObject book = v.toObject();
        FeeCards::Card row;
        row.title = JsonRead::text(book, "title");
        row.lines = {bookLine(book)};
        if (chosen && RecordKinds::idOf(LibraryBooks::kind(), book) == chosen) {
            row.chip = QStringLiteral("✓ Selected");
            row.chipColor = Tokens::success;
            row.edge = Tokens::primary;
            row.tint = Tokens::alpha(Tokens::primary, 20);
        }
        m_list->cards()->appendRow(FeeCards::item(book, row));
    }
    // As tall as its cards, up to 300; more scroll inside.
    int height = 2 * m_list->frameWidth() + 8;
    for (int i = 0; i < m_list->cards()->rowCount() && height < 300; ++i)
        height += m_list->sizeHintForRow(i);
    m_list->setFixedHeight(qMin(300, height));
    const bool searching = isSearching();
    m_listNote->setText(searching ? QStringLiteral("Searching…")
                                  : (m_books.isEmpty() ? QStringLiteral("No books available") : QString()));
    m_listNote->setVisible(!m_listNote->text().isEmpty());
    m_list->setVisible(!m_books.isEmpty());
}

void IssueBookScreen::showSelected()
{
    m_selectedPanel->setVisible(m_selected.has_value());
    if (m_selected)
        m_selectedPanel->setText(QStringLiteral("Selected Book\n") + JsonRead::text(*m_selected, "title")
                                 + QLatin1Char('\n') + bookLine(*m_selected));
}

void IssueBookScreen::selectBook(int row)
{
    if (row < 0 || row >= m_books.size())
        return;
    m_selected = m_books.at(row).toObject();
    // Showing the choice is not a new search.
    m_search->blockSignals(true);
    m_search->setText(JsonRead::text(*m_selected, "title") + QStringLiteral(" - ") + JsonRead::text(*m_selected, "author"));
    m_search->blockSignals(false);
    bool ok = false;
    const int typed = value(QStringLiteral("quantity")).trimmed().toInt(&ok);
    const int available = LibraryBooks::quantityOf(*m_selected);
    if ((ok ? typed : 1) > available)
        setValue(QStringLiteral("quantity"), QString::number(available));
    showSelected();
    showBooks();
}

void IssueBookScreen::capQuantity()
{
    if (!m_selected)
        return;
    const int typed = value(QStringLiteral("quantity")).trimmed().toInt();
    const int available = LibraryBooks::quantityOf(*m_selected);
    if (typed > available) {
        setValue(QStringLiteral("quantity"), QString::number(available));
        RecordSession::showError(this, QStringLiteral("Max quantity: %1").arg(available));
    }
}

QCoro::Task<> IssueBookScreen::submitIssueBook()
{
    if (m_submitting)
        co_return;
    const QString member = value(QStringLiteral("member_name")).trimmed();
    const QString quantity = value(QStringLiteral("quantity"));
    bool ok = false;
    const int copies = quantity.trimmed().toInt(&ok);
    QString problem;
    if (member.isEmpty())
        problem = QStringLiteral("Please enter member name");
    else if (!m_selected)
        problem = QStringLiteral("Please select a book");
    else if (quantity.trimmed().isEmpty())
        problem = QStringLiteral("Please enter quantity");
    else if (!ok || copies <= 0)
        problem = QStringLiteral("Quantity must be greater than 0");
    else if (copies > LibraryBooks::quantityOf(*m_selected))
        problem = QStringLiteral("Only %1 copies available").arg(LibraryBooks::quantityOf(*m_selected));
    if (!problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    const auto identity = RecordSession::current();
    const auto orZero = [](const QString &text) { return text.isEmpty() ? QStringLiteral("0") : text; };
    CallInput input;
    input.add(QStringLiteral("user_id"), identity ? identity->userId : QString());
    input.add(QStringLiteral("member_name"), member);
    input.add(QStringLiteral("book_id"), QString::number(RecordKinds::idOf(LibraryBooks::kind(), *m_selected).value_or(0)));
    input.add(QStringLiteral("quantity"), quantity);
    input.add(QStringLiteral("rent_amount"), orZero(value(QStringLiteral("rent_amount"))));
    input.add(QStringLiteral("issue_date"), value(QStringLiteral("issue_date")));
    input.add(QStringLiteral("due_date"), value(QStringLiteral("due_date")));
    input.add(QStringLiteral("fine_amount"), orZero(value(QStringLiteral("fine_amount"))));
    input.add(QStringLiteral("notes"), value(QStringLiteral("notes")));
    CallOptions options;
    options.slot = QStringLiteral("issue");
    options.busy = {m_issue};
    m_submitting = true;
    m_issue->setEnabled(false);
    QPointer<IssueBookScreen> self(this);
    const auto outcome = co_await m_calls.run(BookCalls::issue, input, options);
    if (outcome.dropped || !self)
        co_return;
    if (outcome) {
        const QString message = outcome.value->value(QStringLiteral("message")).toString();
        RecordSession::showSuccess(this, message.isEmpty() ? QStringLiteral("Book issued successfully!") : message);
        resetForm();
        // Busy until the shelf's new counts are in.
        const QString all;
        co_await searchBooks(all);
        if (!self)
            co_return;
    }
    m_submitting = false;
    m_issue->setEnabled(true);
}

// ---- returning

ReturnBookScreen::ReturnBookScreen(QWidget *parent) : QWidget(parent), m_calls(this, BookCalls::returnTexts())
{
    setObjectName(QStringLiteral("ReturnBookScreen"));
    build();
}

void ReturnBookScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QPointer<ReturnBookScreen> self(this);
    [](QPointer<ReturnBookScreen> self) -> QCoro::Task<> {
        const QString all;
        co_await self->loadIssues(all);
        if (self) {
            self->m_loading = false;
            self->showIssues();
        }
    }(self);
}

void ReturnBookScreen::build()
{
    m_frame = FormPageFrame::fill(this, QStringLiteral("Return Book"), MaterialIcon(0xe02f));
    m_frame->header()->setSubtitle(QStringLiteral("Library Management"));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] { leaveBack(this); });
    m_stack = new QStackedWidget;

    // The open issues.
    ScrollingColumn list = ScrollingColumn::make(900);
    auto *row = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("issueSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by book name..."));
    m_searchButton = new QPushButton(QStringLiteral("Search"));
    m_searchButton->setObjectName(QStringLiteral("searchIssues"));
    m_searchButton->setProperty("kind", "primary");
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("clearIssueSearch"));
    m_clear->setIcon(Icons::icon(Icons::close, Tokens::error, 18));
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->hide();
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { loadIssues(m_search->text()); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { loadIssues(m_search->text()); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_search->clear();
        loadIssues();
    });
    m_search->setMinimumHeight(40);
    row->addWidget(withFieldLook(m_search), 1);
    row->addWidget(m_clear);
    row->addWidget(m_searchButton);
    list.layout->addLayout(row);
    // Each card's Return opens that issue; so does a click on the card.
    m_list = new FeeCards::List;
    m_list->setObjectName(QStringLiteral("openIssues"));
    m_list->setMinimumHeight(420);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openIssue(index.row()); });
    connect(m_list, &FeeCards::List::buttonClicked, this, [this](const QJsonObject &issue, const QString &) {
        for (int i = 0; i < m_issues.size(); ++i)
            if (m_issues.at(i).toObject() == issue)
                openIssue(i);
    });
    list.layout->addWidget(m_list, 1);
    m_empty = wrapped(nullptr, Tokens::Type::body, Tokens::mutedText);
    m_empty->setObjectName(QStringLiteral("noIssues"));
    m_empty->setAlignment(Qt::AlignCenter);
    list.layout->addWidget(m_empty);
    m_stack->addWidget(list.scroll);

    // One issue.
    ScrollingColumn detail = ScrollingColumn::make(760);
    auto *card = new SectionCard;
    m_details = new QWidget(card);
    m_details->setObjectName(QStringLiteral("issueDetails"));
    auto *grid = new QGridLayout(m_details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    card->body()->addWidget(m_details);
    m_fine = wrapped(card, Tokens::Type::label, Tokens::error);
    m_fine->setObjectName(QStringLiteral("fineCalculation"));
    Theme::setStyleRole(m_fine, QStringLiteral("fineNote"));
    card->body()->addWidget(m_fine);
    auto *notesLabel = wrapped(card, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    notesLabel->setText(QStringLiteral("Return Notes (optional)"));
    card->body()->addWidget(notesLabel);
    m_notes = new QPlainTextEdit(card);
    m_notes->setObjectName(QStringLiteral("returnNotes"));
    m_notes->setPlaceholderText(QStringLiteral("Any notes about the book condition or return..."));
    m_notes->setMaximumHeight(100);
    card->body()->addWidget(withFieldLook(m_notes));
    m_confirm = new QPushButton(QStringLiteral("Confirm Return"), card);
    m_confirm->setObjectName(QStringLiteral("confirmReturn"));
    m_confirm->setProperty("kind", "primary");
    m_confirm->setIcon(Icons::icon(MaterialIcon(0xe865), Tokens::white, 18));
    Theme::setStyleRole(m_confirm, QStringLiteral("successFilled"));
    connect(m_confirm, &QPushButton::clicked, this, [this] { returnBook(); });
    card->body()->addWidget(m_confirm);
    detail.layout->addWidget(card);
    detail.layout->addStretch(1);
    m_stack->addWidget(detail.scroll);
    m_frame->setBody(m_stack);
    showIssues();
}

QString ReturnBookScreen::emptyText() const
{
    return m_empty->isHidden() ? QString() : m_empty->text();
}

QString ReturnBookScreen::fineText() const
{
    return m_fine->isHidden() ? QString() : m_fine->text();
}

QCoro::Task<> ReturnBookScreen::loadIssues(QString search)
{
    const auto identity = RecordSession::current();
    if (!identity)
        co_return;
    CallInput input;
    input.add(QStringLiteral("user_id"), identity->userId);
    if (!search.isEmpty())
        input.add(QStringLiteral("search"), search);
    CallOptions options;
    options.slot = QStringLiteral("list");
    FailureTexts texts = BookCalls::returnTexts();
    texts.refusedPrefix = QStringLiteral("Failed to load issues: ");
    texts.networkPrefix = QStringLiteral("Error loading issues: ");
    texts.unreadablePrefix = texts.networkPrefix;
    options.texts = texts;
    const auto outcome = co_await m_calls.run(BookCalls::openIssues, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonValue issues = outcome.value->value(QStringLiteral("issues"));
    if (!issues.isUndefined() && !issues.isArray()) {
        RecordSession::showError(this, QStringLiteral("Error loading issues: the answer holds no list"));
        co_return;
    }
    m_issues = issues.toArray();
    showIssues();
}

void ReturnBookScreen::showIssues()
{
    const QDateTime now = Clock::now();
    m_list->cards()->clear();
    for (const QJsonValue &v : std::as_const(m_issues)) {
        const QJsonObject issue = v.toObject();
        const bool late = Lending::isOverdue(issue, now);
        FeeCards::Card card;
        card.title = JsonRead::text(issue, "book_title");
        card.lines = {QStringLiteral("Member: ") + JsonRead::text(issue, "member_name"),
                      QStringLiteral("Qty: %1 • Due: %2")
                          .arg(JsonRead::text(issue, "quantity"), Lending::shortDate(JsonRead::text(issue, "due_date")))};
        card.chip = late ? QStringLiteral("Overdue") : QStringLiteral("On Time");
        card.chipColor = late ? Tokens::error : Tokens::success;
        card.edge = card.chipColor;
        card.buttons = {{QStringLiteral("return"), QStringLiteral("Return"), MaterialIcon(0xe5c8), Tokens::success}};
        m_list->cards()->appendRow(FeeCards::item(issue, card));
    }
    const bool none = !m_loading && m_issues.isEmpty();
    m_empty->setText(m_search->text().isEmpty()
                         ? QStringLiteral("No Books Found\nYou don't have any books to return at this time.")
                         : QStringLiteral("No books match your search criteria\nTry a different search term."));
    m_empty->setVisible(none);
    m_list->setVisible(!m_issues.isEmpty());
    m_stack->setCurrentIndex(m_selected ? 1 : 0);
}

void ReturnBookScreen::openIssue(int row)
{
    if (row < 0 || row >= m_issues.size())
        return;
    m_selected = m_issues.at(row).toObject();
    showSelected();
}

void ReturnBookScreen::showSelected()
{
    if (!m_selected) {
        showIssues();
        return;
    }
    const QJsonObject &issue = *m_selected;
    const QDateTime now = Clock::now();
    // Each item: its label over its value in a grey box; the days as a badge.
    auto *grid = static_cast<QGridLayout *>(m_details->layout());
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool late = Lending::isOverdue(issue, now);
    const QList<QPair<QString, QString>> items{
        {QStringLiteral("Book Name"), JsonRead::text(issue, "book_title")},
        {QStringLiteral("Member Name"), JsonRead::text(issue, "member_name")},
        {QStringLiteral("Issue Date"), Lending::shortDate(JsonRead::text(issue, "issue_date"))},
        {QStringLiteral("Due Date"), Lending::shortDate(JsonRead::text(issue, "due_date"))},
        {QStringLiteral("Days Remaining"), Lending::daysBadge(JsonRead::text(issue, "due_date"), now)},
        {QStringLiteral("Daily Fine"), QStringLiteral("₹") + Lending::money(issue.value(QStringLiteral("fine_amount")))},
        {QStringLiteral("Quantity"), JsonRead::text(issue, "quantity")},
        {QStringLiteral("Rent Amount"), QStringLiteral("₹") + JsonRead::text(issue, "rent_amount")}};
    const int columns = width() < 600 ? 1 : 2;
    for (int i = 0; i < items.size(); ++i) {
        auto *cell = new QWidget(m_details);
        auto *v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(5);
        auto *label = wrapped(cell, Tokens::Forms::fieldLabel, Tokens::Forms::label);
        label->setText(items[i].first);
        v->addWidget(label);
        auto *value = new QLabel(items[i].second, cell);
        value->setObjectName(QStringLiteral("issueValue"));
        value->setTextFormat(Qt::PlainText);
        Theme::setText(value, Tokens::Type::body, Tokens::Forms::ink);
        if (items[i].first == QLatin1String("Days Remaining")) {
            Theme::setStyleRole(value, QStringLiteral("statusBadge"));
            value->setProperty("tone", late ? "bad" : "good");
            auto *badgeRow = new QHBoxLayout;
            badgeRow->setContentsMargins(0, 4, 0, 4);
            badgeRow->addWidget(value);
            badgeRow->addStretch(1);
            v->addLayout(badgeRow);
        } else {
            Theme::setStyleRole(value, QStringLiteral("valueBox"));
            v->addWidget(value);
        }
        grid->addWidget(cell, i / columns, i % columns);
    }
    // Shown only: the back end counts the fine of a return itself.
    m_fine->setTextFormat(Qt::RichText);
    m_fine->setText(late ? QStringLiteral("<b style=\"font-size:16px\">Fine Calculation</b><br>")
                               + Lending::fineLine(issue, now).toHtmlEscaped()
                         : QString());
    m_fine->setVisible(late);
    m_stack->setCurrentIndex(1);
}

QCoro::Task<> ReturnBookScreen::returnBook()
{
    if (!m_selected || m_calls.isBusy(QStringLiteral("return")))
        co_return;
    const auto identity = RecordSession::current();
    if (!identity) {
        const QString expired = QStringLiteral("User session expired. Please login again.");
        co_await RecordSession::orLoseSession(this, expired);
        co_return;
    }
    const QJsonObject issue = *m_selected;
    CallInput input;
    input.add(QStringLiteral("return_book"), QStringLiteral("true"));
    input.add(QStringLiteral("issue_id"), JsonRead::text(issue, "id"));
    input.add(QStringLiteral("book_id"), JsonRead::text(issue, "book_id"));
    input.add(QStringLiteral("quantity"), JsonRead::text(issue, "quantity"));
    input.add(QStringLiteral("rent_amount"), JsonRead::text(issue, "rent_amount"));
    input.add(QStringLiteral("notes"), m_notes->toPlainText());
    input.add(QStringLiteral("user_id"), identity->userId);
    CallOptions options;
    options.slot = QStringLiteral("return");
    options.busy = {m_confirm};
    FailureTexts texts = BookCalls::returnTexts();
    texts.refusedPrefix = QStringLiteral("Error returning book: ");
    options.texts = texts;
    const auto outcome = co_await m_calls.run(BookCalls::giveBack, input, options);
    if (outcome.dropped || !outcome)
        co_return; // a refusal keeps the card and its notes
    const QString message = outcome.value->value(QStringLiteral("message")).toString();
    RecordSession::showSuccess(this, message.isEmpty() ? QStringLiteral("Book returned successfully!") : message);
    m_selected.reset();
    m_notes->clear();
    showIssues();
    const QString all; // also when a search is still typed
    co_await loadIssues(all);
}

// ---- the returns of a month

LibraryReturnBookListScreen::LibraryReturnBookListScreen(QWidget *parent)
    : QWidget(parent), m_calls(this, BookCalls::historyTexts())
{
    setObjectName(QStringLiteral("LibraryReturnBookListScreen"));
    build();
    resetPeriod();
}

void LibraryReturnBookListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    loadReturnedBooks();
}

void LibraryReturnBookListScreen::build()
{
    m_frame = FormPageFrame::fill(this, QStringLiteral("Returned Books History"), MaterialIcon(0xe865));
    connect(m_frame, &FormPageFrame::backRequested, this, &LibraryReturnBookListScreen::goBack);
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(16, 16, 16, 16);
    auto *filters = new SectionCard;
    auto *row = new QHBoxLayout;
    auto *monthLabel = wrapped(filters, Tokens::Type::label);
    monthLabel->setText(QStringLiteral("Month:"));
    m_month = new QComboBox(filters);
    m_month->setObjectName(QStringLiteral("monthPicker"));
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(english.standaloneMonthName(m), m);
    auto *yearLabel = wrapped(filters, Tokens::Type::label);
    yearLabel->setText(QStringLiteral("Year:"));
    m_year = new QComboBox(filters);
    m_year->setObjectName(QStringLiteral("yearPicker"));
    for (int y = Clock::now().date().year(); y >= 2020; --y)
        m_year->addItem(QString::number(y), y);
    row->addWidget(monthLabel);
    row->addWidget(withDropArrow(m_month, Tokens::Forms::icon), 1);
    row->addWidget(yearLabel);
    row->addWidget(withDropArrow(m_year, Tokens::Forms::icon), 1);
    // The pickers look like the form kit's fields.
    filters->body()->addWidget(withFieldLook(row));
    auto *buttons = new QHBoxLayout;
    m_filter = new QPushButton(QStringLiteral("Filter"), filters);
    m_filter->setObjectName(QStringLiteral("filterReturns"));
    m_filter->setProperty("kind", "primary");
    m_reset = new QPushButton(QStringLiteral("Reset"), filters);
    m_reset->setObjectName(QStringLiteral("resetReturns"));
    Theme::setStyleRole(m_reset, QStringLiteral("clearForm"));
    connect(m_filter, &QPushButton::clicked, this, [this] { loadReturnedBooks(); });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        resetPeriod();
        loadReturnedBooks();
    });
    buttons->addWidget(m_filter, 1);
    buttons->addWidget(m_reset, 1);
    filters->body()->addLayout(buttons);
    v->addWidget(filters);

    m_stack = new QStackedWidget(body);
    m_model = new QStandardItemModel(0, 8, this);
    m_model->setHorizontalHeaderLabels({"Book Name", "Member", "Issued", "Returned", "Fine", "Qty", "Amount", "Status"});
    m_table = new QTableView(m_stack);
    m_table->setObjectName(QStringLiteral("returnsTable"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // The book's name takes the room left; the other columns fit their values.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setMinimumSectionSize(60);
    m_empty = new QWidget(m_stack);
    auto *emptyLayout = new QVBoxLayout(m_empty);
    auto *emptyTitle = wrapped(m_empty, Tokens::Type::subtitle);
    emptyTitle->setText(QStringLiteral("No Books Returned"));
    emptyTitle->setAlignment(Qt::AlignCenter);
    auto *emptyLine = wrapped(m_empty, Tokens::Type::bodySmall, Tokens::mutedText);
    emptyLine->setText(QStringLiteral("No books were returned in the selected month and year."));
    emptyLine->setAlignment(Qt::AlignCenter);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyTitle);
    emptyLayout->addWidget(emptyLine);
    emptyLayout->addStretch(2);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_empty);
    v->addWidget(m_stack, 1);
    m_frame->setBody(body);
    showReturns();
}

void LibraryReturnBookListScreen::goBack()
{
    ScreenCatalogue::replace(this, QStringLiteral("IssueBookInfoScreen"), ScreenContext::current(kLibrary));
}

void LibraryReturnBookListScreen::resetPeriod()
{
    const QDate today = Clock::now().date();
    setPeriod(today.month(), today.year());
}

void LibraryReturnBookListScreen::setPeriod(int month, int year)
{
    m_month->setCurrentIndex(m_month->findData(month));
    m_year->setCurrentIndex(m_year->findData(year));
}

int LibraryReturnBookListScreen::month() const
{
    return m_month->currentData().toInt();
}

int LibraryReturnBookListScreen::year() const
{
    return m_year->currentData().toInt();
}

bool LibraryReturnBookListScreen::showsEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

QCoro::Task<> LibraryReturnBookListScreen::loadReturnedBooks()
{
    const auto identity = RecordSession::current();
    if (!identity) {
        const QString expired = QStringLiteral("User session expired. Please login again.");
        co_await RecordSession::orLoseSession(this, expired);
        co_return;
    }
    CallInput input;
    input.add(QStringLiteral("user_id"), identity->userId);
    input.add(QStringLiteral("month"), QString::number(month()));
    input.add(QStringLiteral("year"), QString::number(year()));
    CallOptions options;
    options.slot = QStringLiteral("history"); // the answer for another period is dropped
    options.busy = {m_filter, m_reset};
    const auto outcome = co_await m_calls.run(BookCalls::returned, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonValue returns = outcome.value->value(QStringLiteral("returns"));
    if (!returns.isUndefined() && !returns.isArray()) {
        RecordSession::showError(this, QStringLiteral("Error loading returned books: the answer holds no list"));
        co_return;
    }
    m_returns = returns.toArray();
    showReturns();
}

void LibraryReturnBookListScreen::showReturns()
{
    m_model->removeRows(0, m_model->rowCount());
    for (const QJsonValue &v : std::as_const(m_returns)) {
        const QJsonObject r = v.toObject();
        QList<QStandardItem *> cells{
            new QStandardItem(JsonRead::text(r, "book_title")),
            new QStandardItem(JsonRead::text(r, "member_name")),
            new QStandardItem(Lending::shortDate(JsonRead::text(r, "issue_date"))),
            new QStandardItem(Lending::shortDate(JsonRead::text(r, "return_date"))),
            new QStandardItem(QStringLiteral("₹") + Lending::money(r.value(QStringLiteral("fine_amount")))),
            new QStandardItem(JsonRead::text(r, "quentity")),
            new QStandardItem(JsonRead::text(r, "rent_amount")),
            new QStandardItem(QStringLiteral("Returned")),
        };
        cells.last()->setForeground(Tokens::success);
        m_model->appendRow(cells);
    }
    m_table->resizeColumnsToContents();
    m_stack->setCurrentWidget(m_returns.isEmpty() ? m_empty : static_cast<QWidget *>(m_table));
}

#include "moc_lending_screens.cpp"

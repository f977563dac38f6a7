/*
 * Runs the lending desk: issuing a book, returning one and listing the returns of a month. The
 * Lending functions turn an issue's dates and amounts into lateness, fine and display text. On the
 * issue screen a search loads books into a model, the choice is kept in m_selected and limits the
 * quantity, and a successful submit resets the form and searches again. The return screen is a
 * list page whose details popup sends the return and then reloads the list. Sending and loading
 * run in coroutines, so a page or popup can be gone when a wait ends.
 */
#include "lending_screens.h"

#include "book_calls.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "models/library_book.h"
#include "ui/cards/list_cards.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace Lending {

// Reads only the first ten characters, so a time after the date is dropped: "2024-03-05T10:00:00"
// gives "Mar 5, 2024". A text that does not start with an ISO date comes back unchanged, and an
// empty one stays empty.
QString shortDate(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!day.isValid())
        return text;
    // English whatever the device's language, to go with the English words around it.
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
}

// The start of the due day in local time, which the lateness functions below compare with. For a
// missing or malformed date there is no moment, and they answer false, 0 or an empty text.
std::optional<QDateTime> dueMoment(const QString &dueDate)
{
    const QDate day = QDate::fromString(dueDate.trimmed().left(10), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0));
}

// True from just after 00:00 of the due day; at that very moment it is still false. The time is an
// argument, so that a caller can rest several answers about one issue on the same moment.
bool isOverdue(const QJsonObject &issue, const QDateTime &now)
{
    const auto due = dueMoment(JsonRead::text(issue, "due_date"));
    return due && now > *due;
}

// Whole days since the due moment, the rest cut off: due 2024-03-10 and now 2024-03-12 18:00 are
// 66 hours apart, which gives 2. During the first 24 hours the result is 0 although isOverdue() is
// already true.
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

// Takes a JSON number or a text that holds one. Other kinds, null included, become an empty text
// through toString(), fail to parse and end as "0.00".
QString money(const QJsonValue &value)
{
    bool ok = false;
    // A number is written out and parsed back so that one check serves both kinds.
    const double n = (value.isDouble() ? QString::number(value.toDouble(), 'f', 6) : value.toString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return QStringLiteral("0.00");
    // Rounded half away from zero on the paise.
    const qint64 paise = std::llround(n * 100.0);
    // The sign is written on its own because the whole part of a small negative amount is 0 and
    // would lose it: -0.5 is -50 paise, so "-", 0 and 50 make "-0.50". The remainder is padded to
    // two digits, so 705 paise end in "05": "7.05".
    return QStringLiteral("%1%2.%3")
        .arg(paise < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(paise) / 100)
        .arg(std::llabs(paise) % 100, 2, 10, QLatin1Char('0'));
}

// Three days at 5 a day read "3 days overdue × ₹5.00 = ₹15.00". The total is worked out from the
// unrounded daily fine and rounded once, so it can differ from the figures shown: three days at
// 0.333 show ₹0.33 and ₹1.00.
QString fineLine(const QJsonObject &issue, const QDateTime &now)
{
    const qint64 days = daysLate(issue, now);
    const double perDay = dailyFine(issue);
    return QStringLiteral("%1 days overdue × ₹%2 = ₹%3")
        .arg(days)
        .arg(money(perDay))
        .arg(money(double(days) * perDay));
}

// Counts whole days on both sides of the due moment. With a due date of 2024-03-10, at 2024-03-07
// 12:00 there are 60 hours left, which reads "2 days remaining"; at 2024-03-12 18:00 the
// difference is -66 hours, cut to -2, which reads "2 days overdue".
QString daysBadge(const QString &dueDate, const QDateTime &now)
{
    const auto due = dueMoment(dueDate);
    if (!due)
        return {};
    const qint64 days = now.msecsTo(*due) / (24LL * 3600 * 1000); // toward zero
    // Decided by the moments and not by the sign of days, which is 0 within 24 hours on either
    // side of the due moment.
    if (now > *due)
        return QStringLiteral("%1 days overdue").arg(std::llabs(days));
    return QStringLiteral("%1 days remaining").arg(days);
}

} // namespace Lending

namespace {

const auto kLibrary = BusinessKind::Library;

// The issue screen's own colours: its bar, labels and marks; its button and
// the chosen book.
const QColor kIssueInk(0x02, 0x2F, 0x40);
const QColor kIssueAccent(0x05, 0xC7, 0x93);


// The key is what value() and setValue() find the field by, and submitIssueBook() uses the same
// names in its request.
RecordField lendingField(const char *key, const QString &label, RecordFieldKind kind, bool required = false,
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

// A book's line in two: who wrote it, and what is left, which a narrow row keeps whole.
QString authorPart(const QJsonObject &book)
{
    return QStringLiteral("By: ") + JsonRead::text(book, "author");
}

// Brings its own separator, so it can follow authorPart() directly or stand at the end of a card's
// line.
QString availablePart(const QJsonObject &book)
{
    return QStringLiteral(" | Available: %1").arg(LibraryBooks::quantityOf(book));
}

// For the chosen book's panel, as in "By: A. Writer | Available: 3". The result cards take the two
// parts separately.
QString bookLine(const QJsonObject &book)
{
    return authorPart(book) + availablePart(book);
}

QLabel *lendingWrapped(QWidget *parent, Tokens::TextStyle style = Tokens::Type::bodySmall, const QColor &color = Tokens::text)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    Theme::setText(label, style, color);
    return label;
}

// A label in the screen's ink, its red mark after it, a book before it.
QWidget *requiredLabel(const QString &text, QWidget *parent)
{
    // Stands in for a field label, since the book search is a plain search box and not a
    // FormField. markLabel() gives the form's fields the same ink and weight.
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 0);
    h->setSpacing(6);
    auto *icon = new QLabel(row);
    icon->setPixmap(Icons::pixmap(MaterialIcon(0xe865), kIssueInk, 20)); // a book
    auto *label = new QLabel(row);
    // labelMarkup() returns markup, which would show as raw tags in a plain text label.
    label->setTextFormat(Qt::RichText);
    label->setText(labelMarkup(text, true));
    Theme::setText(label, Tokens::TextStyle{Tokens::Forms::fieldLabel.px, QFont::DemiBold}, kIssueInk);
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

namespace {

// The catalogue search as the issue screen words its failures.
FailureTexts bookSearchTexts()
{
    // Starts from the issue texts, so a search and an issue report a rate limit or a lost session
    // in the same words.
    FailureTexts texts = BookCalls::issueTexts();
    // An answer that says no, its own words or these; no answer, or one
    // that cannot be read, these alone.
    const QString failed = QStringLiteral("Failed to load books");
    texts.refusedFallback = failed;
    texts.networkPrefix = failed;
    // The text ends without a colon or a space because nothing is to follow it; with a detail
    // switched on, the two would run together.
    texts.networkDetail = false;
    texts.unreadablePrefix = failed;
    texts.unreadableDetail = false;
    texts.timeout = failed;
    texts.answerLost = failed;
    return texts;
}

// The chosen book: a light tint of the accent, edged in it.
class SelectedBookPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Alphas of 77 and 26 out of 255 give an edge of about 30 percent and a fill of about 10
        // percent. The chosen row in the list uses the same fill.
        p.setPen(QPen(Tokens::alpha(kIssueAccent, 77), 1));
        p.setBrush(Tokens::alpha(kIssueAccent, 26));
        // Half a pixel inwards on each side: the 1 pixel pen is centred on the path, so this puts
        // it on whole pixels and keeps the widget's edge from cutting it.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// A lending field's label in the screen's ink, its mark before it.
void markLabel(FormField *field, char16_t icon)
{
    field->setLabelLook(kIssueInk, QFont::DemiBold);
    field->setLabelMark(MaterialIcon(icon), kIssueInk);
}

// Cards no taller than this; more scroll inside.
constexpr int kBookListHeight = 300;
// The empty and error views need about this much.
constexpr int kBookStateHeight = 190;

} // namespace

// The screen has two call runners, one with the issue's failure words and one with the search's,
// so that each failure is told in words that fit it.
IssueBookScreen::IssueBookScreen(QWidget *parent)
    : QWidget(parent), m_calls(this, BookCalls::issueTexts()), m_searchCalls(this, bookSearchTexts())
{
    setObjectName(QStringLiteral("IssueBookScreen"));
    build();
    // Needs build() first: it writes into the fields, the search and the model made there.
    resetForm();
    // The first search waits until the page is shown, and m_started keeps a repeated signal from
    // starting another.
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (m_started)
            return;
        m_started = true;
        searchBooks({});
    });
}

// Creates the page from top to bottom and joins its parts. Typing goes from ListSearch to
// searchBooks(), on to the loader, and the answer comes back through the model to showBooks(). The
// closing calls to showBooks() and showSelected() need the loader, the model, the views and the
// panel, so they stay at the end.
void IssueBookScreen::build()
{
    m_frame = FormPageFrame::fill(this, QStringLiteral("Issue Books"), MaterialIcon(0xe02f));
    m_frame->setAccent(ReceiptForms::accentOf(kIssueInk));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] { leaveBack(this); });
    ScrollingColumn page = ScrollingColumn::make(760);
    auto *card = new SectionCard;
    page.layout->addWidget(card);

    m_memberGrid = new FormGrid;
    // Breakpoints far beyond a usual window width keep the grid in one column.
    m_memberGrid->setBreakpoints(100000, 100000);
    m_memberGrid->add(FormFields::make(lendingField("member_name", QStringLiteral("Member Name"), RecordFieldKind::Text, true,
                                             QStringLiteral("Enter member name"))));
    markLabel(m_memberGrid->field(QStringLiteral("member_name")), 0xe7fd); // person
    card->body()->addWidget(m_memberGrid);

    // The catalogue on the list kit's pieces: asked again on the back end
    // once typing pauses, one slot for every search (an older term's answer
    // is dropped), a loading, empty or error view in the list's place.
    card->body()->addWidget(requiredLabel(QStringLiteral("Select Book"), card));
    SearchField::Look look;
    look.minimumHeight = 40;
    SearchField::Options options;
    options.placeholder = QStringLiteral("Search by title, author, or category...");
    auto *search = new SearchField(look, options, card);
    search->setObjectName(QStringLiteral("bookSearch"));
    m_search = search;
    ListSearchSetup searching;
    searching.where = ListSearchSetup::Where::BackEnd;
    searching.pauseMs = 300; // one request when typing pauses, not one per key
    searching.emptiedAsksAtOnce = true;
    searching.trim = false; // the term goes as typed
    m_searching = new ListSearch(search, searching, this);
    connect(m_searching, &ListSearch::submitted, this, [this](const QString &term) { searchBooks(term); });
    // selectBook() puts the chosen book's title into this box, so emptying the box has to drop the
    // choice too. Otherwise the panel would still show a book that the user has just cleared, and
    // a submit would issue it.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && m_selected) {
            // Reset comes first, because showSelected() and the card builder both read m_selected.
            // showBooks() comes last, because the box's height is measured from the refreshed
            // cards.
            m_selected.reset();
            showSelected();
            m_model->refreshCards();
            showBooks();
        }
    });
    card->body()->addWidget(withFieldLook(search));

    m_model = new ListModel(this);
    // A card depends on its record and on m_selected, which the model knows nothing about. Code
    // that changes the choice therefore has to call refreshCards(), or the old mark stays.
    m_model->setCard([this](const QJsonObject &book) {
        ListCards::Card row;
        row.title = JsonRead::text(book, "title");
        row.lines = {authorPart(book)};
        row.lineEnds = {availablePart(book)};
        // Compared by id and not by the whole record: the kept copy may come from an earlier
        // answer, and its count may differ from the one listed now.
        const std::optional<qint64> chosen =
            m_selected ? RecordKinds::idOf(LibraryBooks::kind(), *m_selected) : std::nullopt;
        // The test of chosen comes first because two empty optionals compare equal: without it, a
        // listed book that has no id would look chosen while nothing is.
        if (chosen && RecordKinds::idOf(LibraryBooks::kind(), book) == chosen) {
            row.chip = QStringLiteral("✓ Selected");
            row.chipColor = Tokens::success;
            // Beside the title: the chosen row keeps its height.
            row.chipBeside = true;
            row.edge = kIssueAccent;
            row.tint = Tokens::alpha(kIssueAccent, 26);
        }
        return row;
    });
    m_view = new ListView(m_model);
    m_view->setRowsAhead(true);
    m_view->cards()->setObjectName(QStringLiteral("bookResults"));
    m_view->setPlaceholderShape(3, 1, false);
    // selectBook() exists for a row and for a record, so the connection has to name the one it
    // means.
    connect(m_view, &ListView::opened, this, qOverload<const QJsonObject &>(&IssueBookScreen::selectBook));
    ListTexts texts;
    texts.empty = QStringLiteral("No books available");
    texts.emptyIcon = 0xe865; // a book
    texts.emptyName = QStringLiteral("bookListNote");
    texts.retryName = QStringLiteral("retryBooks");
    m_states = new ListStates(m_view, texts, card);
    m_states->clearButton()->hide();
    connect(m_states, &ListStates::retryRequested, this, [this] { searchBooks(m_search->text()); });
    card->body()->addWidget(m_states);

    ListCall call;
    call.answerKey = QStringLiteral("books");
    // Goes through m_searchCalls to get the search's failure words. The options come from the
    // loader and are passed on as they are, since the loader relies on them to tell its calls
    // apart.
    call.run = [this](const ListQuery &query, CallOptions options) {
        CallInput input;
        input.add(QStringLiteral("user_id"), query.userId);
        input.add(QStringLiteral("search_term"), query.search);
        return m_searchCalls.run(BookCalls::search, input, options);
    };
    // An answer without its list of books is a failed search, not an empty shelf.
    call.read = [key = call.answerKey](const QJsonObject &answer, const QHash<QString, RecordList> &lists,
                                       const ListQuery &query, QString *problem) -> std::optional<ListChunk> {
        // BookCalls::search reads its list as it arrives, so the books may be in lists and not in
        // answer. The read fails only when both lack them; an empty array passes and shows as an
        // empty shelf.
        if (!lists.contains(key) && !answer.value(key).isArray()) {
            if (problem)
                *problem = QStringLiteral("the answer holds no list");
            return std::nullopt;
        }
        return ListAnswers::read(answer, lists, key, {}, query, problem);
    };
    m_loader = new ListLoader(m_searchCalls, call, this);
    connect(m_loader, &ListLoader::loaded, this, [this](const ListChunk &chunk) {
        // resetForm() does not set this back, so one answer is enough for as long as the screen
        // lives: later failures leave the box alone.
        m_answered = true;
        // The error goes and the records are set before showBooks(), which picks its view from
        // both and puts an error ahead of the cards.
        m_error.clear();
        m_model->setRecords(chunk.records);
        showBooks();
    });
    // A failed search is said in a message and leaves the books of the last
    // answer; only while no answer has come does the box tell the failure,
    // with Retry, rather than "No books available".
    connect(m_loader, &ListLoader::failed, this, [this](const Failure &failure) {
        const QString said = ApiErrors::forDisplay(failure.message);
        RecordSession::showError(this, said);
        if (!m_answered)
            m_error = said;
        showBooks();
    });

    m_selectedPanel = new SelectedBookPanel(card);
    m_selectedPanel->setObjectName(QStringLiteral("selectedBook"));
    {
        auto *row = new QHBoxLayout(m_selectedPanel);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto *mark = new QLabel(m_selectedPanel);
        mark->setPixmap(Icons::pixmap(MaterialIcon(0xe866), kIssueAccent, 24)); // bookmark
        row->addWidget(mark, 0, Qt::AlignVCenter);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto *caption = new QLabel(QStringLiteral("Selected Book"), m_selectedPanel);
        Theme::setText(caption, Tokens::TextStyle{12, QFont::Normal}, kIssueAccent);
        m_selectedTitle = new ElidingLabel({}, m_selectedPanel);
        m_selectedTitle->setObjectName(QStringLiteral("selectedTitle"));
        // The title is catalogue data: as plain text, one with "<" or "&" in it is shown as
        // written and not read as markup.
        m_selectedTitle->setTextFormat(Qt::PlainText);
        Theme::setText(m_selectedTitle, Tokens::TextStyle{Tokens::Type::body.px, QFont::Bold}, Tokens::text);
        m_selectedLine = new QLabel(m_selectedPanel);
        m_selectedLine->setObjectName(QStringLiteral("selectedLine"));
        m_selectedLine->setTextFormat(Qt::PlainText);
        Theme::setText(m_selectedLine, Tokens::TextStyle{12, QFont::Normal}, Tokens::mutedText);
        lines->addWidget(caption);
        lines->addWidget(m_selectedTitle);
        lines->addWidget(m_selectedLine);
        row->addLayout(lines, 1);
    }
    card->body()->addWidget(m_selectedPanel);

    m_grid = new FormGrid;
    m_grid->setBreakpoints(100000, 100000); // one under another
    
    RecordField quantity = lendingField("quantity", QStringLiteral("Quantity"), RecordFieldKind::Number, true,
                                 QStringLiteral("Enter quantity"));
    RecordField issued = lendingField("issue_date", QStringLiteral("Issue Date"), RecordFieldKind::Date, false,
                                      QStringLiteral("YYYY-MM-DD"));
    // A click anywhere on a date opens its calendar, on today or a fortnight on whatever the field holds.
    issued.between(RecordDay::on(1900, 1, 1), RecordDay::today()).startingToday().openingOnToday();
    issued.pickedThrough(RecordField::PickerMark::Last);
    RecordField due = lendingField("due_date", QStringLiteral("Due Date"), RecordFieldKind::Date, false,
                                   QStringLiteral("YYYY-MM-DD"));
    // Opens on the same fortnight that resetForm() writes into the field, so a change to the loan
    // period has to be made in both places.
    due.between(RecordDay::today(), RecordDay::on(2100, 1, 1)).opening(RecordDay::today(14)).openingOnToday();
    due.pickedThrough(RecordField::PickerMark::Last);
    RecordField notes = lendingField("notes", QStringLiteral("Notes"), RecordFieldKind::MultiLine, false,
                              QStringLiteral("Additional notes (optional)"));
    notes.span = 99;
    // The fields stand on the page in the order of this list.
    for (const RecordField &f : {quantity,
                                 lendingField("rent_amount", QStringLiteral("Rent Amount (₹)"), RecordFieldKind::Money, false,
                                       QStringLiteral("Enter rent amount")),
                                 issued, due,
                                 lendingField("fine_amount", QStringLiteral("Daily Fine Amount (₹)"), RecordFieldKind::Money,
                                       false, QStringLiteral("Enter fine amount per day")),
                                 notes})
        m_grid->add(FormFields::make(f));
    // Comes after the loop, because field() can only find what has been added to the grid.
    connect(m_grid->field(QStringLiteral("quantity")), &FormField::edited, this, [this] { capQuantity(); });
    for (const auto &[key, icon] : {std::pair<const char *, char16_t>{"quantity", 0xeac7}, // numbers
                                    {"rent_amount", 0xeaf7},                              // currency_rupee
                                    {"issue_date", 0xe935},                               // calendar_today
                                    {"due_date", 0xe935},
                                    {"fine_amount", 0xe002}, // warning
                                    {"notes", 0xe26c}})      // notes
        markLabel(m_grid->field(QString::fromLatin1(key)), icon);
    // The cast passes over a field that is not a picker, so changing a field's kind would cost
    // only its colour here.
    for (const char *key : {"issue_date", "due_date"})
        if (auto *picker = qobject_cast<PickerField *>(m_grid->field(QString::fromLatin1(key))))
            picker->setPickerAccent(kIssueInk);
    card->body()->addWidget(m_grid);

    m_issue = new QPushButton(QStringLiteral("Issue Book"), card);
    m_issue->setObjectName(QStringLiteral("issueBook"));
    m_issue->setMinimumHeight(50);
    Theme::setStyleRole(m_issue, QStringLiteral("promptFilled"));
    Theme::setRoleColors(m_issue, kIssueAccent, kIssueAccent.darker(110));
    // The ring sits in the middle of the button, over its text, which is why submitIssueBook()
    // empties the text while the ring runs and puts it back afterwards.
    m_issueRing = new ButtonRing(m_issue, 24, Qt::white, ButtonRing::Place::Middle);
    m_issueRing->setObjectName(QStringLiteral("issueRing"));
    connect(m_issue, &QPushButton::clicked, this, [this] { submitIssueBook(); });
    // Keeps whether the last issue went without an answer. submitIssueBook() asks it before a send
    // and tells it the result after one, and resetForm() clears it.
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("issue"), QStringLiteral("the issued books")), this);
    card->body()->addWidget(m_issue);
    // Under the button, where the user looks once it is pressed.
    card->body()->addWidget(m_unanswered->note());
    page.layout->addStretch(1);
    m_frame->setBody(page.scroll);
    showBooks();
    showSelected();
}

// The member's name has a grid of its own above the search, and the other fields share the one
// below. This method and setValue() hide that split, so the rest of the screen works with keys
// alone.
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

// A new array in the order of the list; changing it does not touch the model.
QJsonArray IssueBookScreen::books() const
{
    QJsonArray out;
    for (const QJsonObject &book : m_model->records())
        out.append(book);
    return out;
}

bool IssueBookScreen::isSearching() const
{
    return m_loader->isLoading();
}

// Puts in the starting values: on 2024-03-05 that is one copy, issued 2024-03-05, due 2024-03-19
// and a daily fine of 0.00. The constructor and a successful issue both come through here.
void IssueBookScreen::resetForm()
{
    // A fresh form is a different issue, so the doubt about an earlier unanswered one must not
    // hold it up.
    m_unanswered->setUnanswered(false);
    setValue(QStringLiteral("member_name"), {});
    setValue(QStringLiteral("rent_amount"), {});
    setValue(QStringLiteral("notes"), {});
    setValue(QStringLiteral("quantity"), QStringLiteral("1"));
    const QDate today = Clock::now().date();
    setValue(QStringLiteral("issue_date"), today.toString(Qt::ISODate));
    setValue(QStringLiteral("due_date"), today.addDays(14).toString(Qt::ISODate));
    setValue(QStringLiteral("fine_amount"), QStringLiteral("0.00"));
    // Goes before the box is emptied: the box's textChanged handler acts only while a book is
    // chosen, so it has nothing to do here.
    m_selected.reset();
    // Emptied without asking: whoever resets searches afresh.
    m_searching->setText({});
    showSelected();
    m_model->refreshCards();
}

QCoro::Task<> IssueBookScreen::searchBooks(QString term)
{
    const auto identity = RecordSession::current();
    if (!identity)
        co_return; // "No books available", nothing sent
    ListQuery query;
    query.userId = identity->userId;
    query.userEmail = identity->email;
    query.search = term;
    // The task starts running at this call and is awaited only after showBooks(). By then the
    // loader reports that it is loading, so the placeholders appear at once and not after the
    // answer.
    QCoro::Task<> reload = m_loader->reload(query);
    showBooks();
    co_await reload;
}

// Picks one of four views, in this order: loading, error, empty, cards. Then it fixes the height
// of the box to suit. It works only from the loader, m_error, the model and the present height, so
// it can be called again after a change to them.
void IssueBookScreen::showBooks()
{
    const bool loading = m_loader->isLoading();
    m_view->showPlaceholders(loading);
    int height = kBookStateHeight;
    if (loading) {
        m_states->showContent();
        // The box keeps the height it had while the next books come, so the
        // fields under it stay where they are as the member types.
        height = qMax(height, m_states->height());
    } else if (!m_error.isEmpty()) {
        m_states->showError(m_error);
    } else if (m_model->rowCount() == 0) {
        m_states->showEmpty();
        m_states->clearButton()->hide(); // the search box has its own clear
    } else {
        m_states->showContent();
        // As tall as its cards, up to the box's height.
        QListView *cards = m_view->cards();
        height = 2 * cards->frameWidth() + 8;
        // Adds up card heights only until the limit is reached, so a long shelf is not measured to
        // its end. With a frame of 1 and cards of 60, the start is 10: three cards give 190, while
        // with six the loop stops at 310 after the fifth and the next line cuts that to 300.
        for (int i = 0; i < m_model->rowCount() && height < kBookListHeight; ++i)
            height += cards->sizeHintForRow(i);
        height = qMin(kBookListHeight, height);
    }
    m_states->setFixedHeight(height);
}

void IssueBookScreen::showSelected()
{
    // Hidden and not removed while nothing is chosen, so the same panel serves the next choice.
    m_selectedPanel->setVisible(m_selected.has_value());
    if (!m_selected)
        return;
    // One line, cut with an ellipsis where the panel is narrower than it.
    const QString title = JsonRead::text(*m_selected, "title");
    m_selectedTitle->setFullText(title);
    m_selectedLine->setText(bookLine(*m_selected));
}

// A row outside the list is ignored: with three records, 0 to 2 select and 3 does nothing.
void IssueBookScreen::selectBook(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        selectBook(m_model->recordAt(row));
}

void IssueBookScreen::selectBook(const QJsonObject &book)
{
    if (book.isEmpty())
        return;
    // A copy of the record, so the choice lasts when a later search no longer lists the book.
    m_selected = book;
    // Showing the choice is not a new search.
    m_searching->setText(JsonRead::text(book, "title") + QStringLiteral(" - ") + JsonRead::text(book, "author"));
    bool ok = false;
    const int typed = value(QStringLiteral("quantity")).trimmed().toInt(&ok);
    const int available = LibraryBooks::quantityOf(book);
    // Only lowers the quantity: with 3 available, 5 becomes 3 and 2 stays 2. A text that is no
    // number counts as 1 and is left alone, unless no copy is available. The field then becomes 0,
    // which the submit refuses.
    if ((ok ? typed : 1) > available)
        setValue(QStringLiteral("quantity"), QString::number(available));
    showSelected();
    m_model->refreshCards();
    // The chosen row is taller with its mark: the box follows it.
    showBooks();
}

// Keeps an edited quantity within the chosen book's copies: 7 with 4 available becomes 4, with the
// message "Max quantity: 4". Before a book is chosen there is no limit to apply, and selectBook()
// lowers the quantity later. A text that is no number reads as 0 and is left for the submit to
// refuse.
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

// Checks the form, asks about an earlier unanswered issue, sends this one and, when it succeeds,
// resets the form and loads the books again. m_submitting is held from the send until that load
// ends, so a press in between does nothing.
QCoro::Task<> IssueBookScreen::submitIssueBook()
{
    if (m_submitting)
        co_return;
    const QString member = value(QStringLiteral("member_name")).trimmed();
    const QString quantity = value(QStringLiteral("quantity"));
    bool ok = false;
    const int copies = quantity.trimmed().toInt(&ok);
    QString problem;
    // Only the first failing check is told. The order matters beyond the wording: the last test
    // reads m_selected, which the second has shown to be there, and it compares a number that the
    // tests before it have accepted.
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
    {
        // An issue whose last sending got no answer may be stored already.
        QPointer<IssueBookScreen> self(this);
        const bool go = co_await m_unanswered->mayGo(this);
        // self is tested first, because m_submitting is a member and the screen may be gone after
        // the wait. m_submitting is tested again, because another press may have passed the first
        // check while the question was open.
        if (!self || !go || m_submitting)
            co_return;
    }
    const auto identity = RecordSession::current();
    // An amount left empty is sent as "0"; the dates and the notes go as the fields hold them.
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
    // The flag, the disabled button, the emptied text and the ring make up the busy state. They
    // are undone together at the end of the method, so a state added here needs its counterpart
    // there.
    m_submitting = true;
    m_issue->setEnabled(false);
    m_issue->setText(QString());
    m_issueRing->setRunning(true);
    QPointer<IssueBookScreen> self(this);
    const auto outcome = co_await m_calls.run(BookCalls::issue, input, options);
    if (outcome.dropped || !self)
        co_return;
    // Called for a success as well as for a failure, so that the note speaks of the latest send
    // and not of an earlier one.
    m_unanswered->sent(outcome.failure);
    if (outcome) {
        const QString message = outcome.value->value(QStringLiteral("message")).toString();
        RecordSession::showSuccess(this, message.isEmpty() ? QStringLiteral("Book issued successfully!") : message);
        resetForm();
        // Busy until the shelf's new counts are in.
        const QString all;
        // An empty term asks for the whole shelf. The quantity checks use the counts in the listed
        // records, so the next issue has to wait for this answer.
        co_await searchBooks(all);
        if (!self)
            co_return;
    }
    // A failed issue arrives here too, with the form as the user left it, ready to be corrected
    // and sent again.
    m_submitting = false;
    m_issueRing->setRunning(false);
    m_issue->setText(QStringLiteral("Issue Book"));
    m_issue->setEnabled(true);
}

// ---- returning

namespace {

// The open issues' load, in the return screen's words.
FailureTexts openIssuesTexts()
{
    FailureTexts texts = BookCalls::returnTexts();
    texts.refusedPrefix = QStringLiteral("Failed to load issues: ");
    texts.networkPrefix = QStringLiteral("Error loading issues: ");
    // This line and the next copy networkPrefix, so they stay below it. A timeout reads "Error
    // loading issues: the request timed out".
    texts.unreadablePrefix = texts.networkPrefix;
    texts.timeout = texts.networkPrefix + QStringLiteral("the request timed out");
    return texts;
}

ListCards::Card issueCard(const QJsonObject &issue)
{
    // Judged when the card is built: one that stays on the screen past the due moment keeps its
    // chip until it is built again.
    const bool late = Lending::isOverdue(issue, Clock::now());
    ListCards::Card card;
    card.title = JsonRead::text(issue, "book_title");
    card.lines = {QStringLiteral("Member: ") + JsonRead::text(issue, "member_name"),
                  QStringLiteral("Qty: %1 • Due: %2")
                      .arg(JsonRead::text(issue, "quantity"), Lending::shortDate(JsonRead::text(issue, "due_date")))};
    card.chip = late ? QStringLiteral("Overdue") : QStringLiteral("On Time");
    card.chipColor = late ? Tokens::error : Tokens::success;
    card.edge = card.chipColor;
    // The first text is the key that onAction in openIssuesPage() tests for.
    card.buttons = {{QStringLiteral("return"), QStringLiteral("Return"), MaterialIcon(0xe5c8), Tokens::success}};
    return card;
}

// The rows of the details popup, in its order. The label "Days Remaining" is the same for a late
// issue, whose value then reads, for example, "2 days overdue".
QList<QPair<QString, QString>> issueRows(const QJsonObject &issue)
{
    const QDateTime now = Clock::now();
    return {{QStringLiteral("Book Name"), JsonRead::text(issue, "book_title")},
            {QStringLiteral("Member Name"), JsonRead::text(issue, "member_name")},
            {QStringLiteral("Issue Date"), Lending::shortDate(JsonRead::text(issue, "issue_date"))},
            {QStringLiteral("Due Date"), Lending::shortDate(JsonRead::text(issue, "due_date"))},
            {QStringLiteral("Days Remaining"), Lending::daysBadge(JsonRead::text(issue, "due_date"), now)},
            {QStringLiteral("Daily Fine"), MoneyText::listed(issue.value(QStringLiteral("fine_amount")))},
            {QStringLiteral("Quantity"), JsonRead::text(issue, "quantity")},
            {QStringLiteral("Rent Amount"), MoneyText::listedOrAsSent(issue.value(QStringLiteral("rent_amount")))}};
}

// Describes the return screen to the generic list page: its request, search, cards and texts. The
// setup is made before the screen exists, as the constructor hands it to its base class, so the
// action callback gets the page as an argument and does not capture it.
ListPageSetup openIssuesPage()
{
    ListPageSetup s;
    s.screenName = QStringLiteral("ReturnBookScreen");
    s.title = QStringLiteral("Return Book");
    s.icon = MaterialIcon(0xe02f);
    s.business = kLibrary;
    s.call.shape = BookCalls::openIssues;
    s.call.input = [](const ListQuery &q) {
        CallInput input;
        input.add(QStringLiteral("user_id"), q.userId);
        // The term is left out altogether when empty, so the request for all open issues carries
        // the user's id alone.
        if (!q.search.isEmpty())
            input.add(QStringLiteral("search"), q.search);
        return input;
    };
    s.call.answerKey = QStringLiteral("issues");
    s.failures = openIssuesTexts();
    s.search.where = ListSearchSetup::Where::BackEnd;
    s.search.hint = QStringLiteral("Search by book name...");
    s.search.button = QStringLiteral("Search");
    s.search.trim = false;               // sent as typed
    s.search.emptiedAsksAtOnce = true;   // emptied: every open issue again
    s.card = issueCard;
    s.listName = QStringLiteral("openIssues");
    s.states.empty = QStringLiteral("No Books Found\nYou don't have any books to return at this time.");
    s.states.noMatch = QStringLiteral("No books match your search criteria\nTry a different search term.");
    s.states.emptyIcon = 0xe865; // a book, in outline
    s.states.emptyIconOutlined = true;
    s.states.emptyIconSize = 60;
    s.states.emptyName = QStringLiteral("noIssues");
    // static_cast checks nothing at run time, so this setup may be used only for a
    // ReturnBookScreen.
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &issue) {
        if (key == QLatin1String("return"))
            static_cast<ReturnBookScreen *>(page)->openIssue(issue);
    };
    // The cards in a column of a readable width.
    s.around = [](QWidget *body) {
        // The wrapper takes the full width while the body inside it stops at 900. The layout makes
        // the body a child of the wrapper, so the caller has just the returned widget to place.
        auto *outer = new QWidget;
        auto *row = new QHBoxLayout(outer);
        row->setContentsMargins(0, 0, 0, 0);
        body->setMaximumWidth(900);
        row->addWidget(body, 1);
        return outer;
    };
    return s;
}

} // namespace

ReturnBookScreen::ReturnBookScreen(QWidget *parent) : ListPage(openIssuesPage(), parent)
{
    frame()->header()->setSubtitle(QStringLiteral("Library Management"));
    view()->setPlaceholderShape(4, 2, true);
    // Opening a card leads to the same details as its Return button. The overload is named because
    // openIssue() also takes a row.
    connect(view(), &ListView::opened, this, qOverload<const QJsonObject &>(&ReturnBookScreen::openIssue));
}

ListCards::List *ReturnBookScreen::issueList() const
{
    return view()->feeCards();
}

// m_selected is not emptied when the details close, so it is m_details that tells whether an issue
// is open.
std::optional<QJsonObject> ReturnBookScreen::selectedIssue() const
{
    return m_details ? std::optional<QJsonObject>(m_selected) : std::nullopt;
}

// isHidden() asks whether the label itself was hidden, while isVisible() would also be false as
// long as the popup around it is not on the screen. An issue that is not late gives an empty text.
QString ReturnBookScreen::fineText() const
{
    return m_fine && !m_fine->isHidden() ? m_fine->text() : QString();
}

void ReturnBookScreen::openIssue(int row)
{
    if (row >= 0 && row < model()->rowCount())
        openIssue(model()->recordAt(row));
}

// Shows an issue's rows with the fine, a field for notes and the confirm button. Details still
// open are finished first, so that the members kept for the fine, the notes and the button belong
// to one popup.
void ReturnBookScreen::openIssue(const QJsonObject &issue)
{
    if (issue.isEmpty())
        return;
    if (m_details)
        m_details->finish();
    // Set before the popup opens, because returnBook() takes the issue from here and not from the
    // popup.
    m_selected = issue;
    const bool late = Lending::isOverdue(issue, Clock::now());
    ListDetailsSetup setup;
    setup.title = JsonRead::text(issue, "book_title");
    setup.name = QStringLiteral("issueDetails");
    setup.rows = issueRows;
    // Adds its widgets to the popup's body in the order in which they are to stand. The fine, the
    // notes and the button are also kept in members, for fineText() and returnBook() to use after
    // this function has ended.
    m_details = ListDetails::open(this, setup, issue, [this, &issue, late](Popup *popup) {
        // Shown only: the back end counts the fine of a return itself.
        auto *fine = new QLabel;
        fine->setObjectName(QStringLiteral("fineCalculation"));
        fine->setWordWrap(true);
        fine->setTextFormat(Qt::RichText);
        Theme::setText(fine, Tokens::Type::label, Tokens::error);
        Theme::setStyleRole(fine, QStringLiteral("fineNote"));
        // The heading brings its own markup, so the label reads rich text, and the calculated line
        // is escaped to be shown as it is.
        fine->setText(QStringLiteral("<b style=\"font-size:16px\">Fine Calculation</b><br>")
                      + Lending::fineLine(issue, Clock::now()).toHtmlEscaped());
        // The label is made for an issue that is on time too, but hidden, and fineText() goes by
        // that.
        fine->setVisible(late);
        popup->body()->addWidget(fine);
        m_fine = fine;
        auto *notesLabel = lendingWrapped(nullptr, Tokens::Forms::fieldLabel, Tokens::Forms::label);
        notesLabel->setText(QStringLiteral("Return Notes (optional)"));
        popup->body()->addWidget(notesLabel);
        auto *notes = new QPlainTextEdit;
        notes->setObjectName(QStringLiteral("returnNotes"));
        notes->setPlaceholderText(QStringLiteral("Any notes about the book condition or return..."));
        notes->setFixedHeight(90);
        popup->body()->addWidget(withFieldLook(notes));
        m_notes = notes;
        auto *confirm = new QPushButton(QStringLiteral("Confirm Return"));
        confirm->setObjectName(QStringLiteral("confirmReturn"));
        confirm->setCursor(Qt::PointingHandCursor);
        confirm->setIcon(Icons::icon(MaterialIcon(0xe865), Tokens::white, 18));
        Theme::setStyleRole(confirm, QStringLiteral("successFilled"));
        connect(confirm, &QPushButton::clicked, this, [this] { returnBook(); });
        popup->body()->addWidget(confirm);
        m_confirm = confirm;
    });
}

// Sends the return of the issue shown in the details, then closes them and loads the list again.
// The slot name asked for here is the one set in the options below; if they differed, a second
// press could send the return twice.
QCoro::Task<> ReturnBookScreen::returnBook()
{
    if (!m_details || calls().isBusy(QStringLiteral("return")))
        co_return;
    QPointer<ReturnBookScreen> self(this);
    const auto identity = co_await RecordSession::orLoseSession(this, pageSetup().signedOut);
    // The session check may have waited, and in that time the page can go away or the user can
    // close the details. self comes first, because m_details is a member.
    if (!self || !identity || !m_details)
        co_return;
    const QJsonObject issue = m_selected;
    CallInput input;
    input.add(QStringLiteral("return_book"), QStringLiteral("true"));
    input.add(QStringLiteral("issue_id"), JsonRead::text(issue, "id"));
    input.add(QStringLiteral("book_id"), JsonRead::text(issue, "book_id"));
    input.add(QStringLiteral("quantity"), JsonRead::text(issue, "quantity"));
    input.add(QStringLiteral("rent_amount"), JsonRead::text(issue, "rent_amount"));
    input.add(QStringLiteral("notes"), m_notes ? m_notes->toPlainText() : QString());
    input.add(QStringLiteral("user_id"), identity->userId);
    CallOptions options;
    options.slot = QStringLiteral("return");
    options.busy = {m_confirm.data()};
    FailureTexts texts = BookCalls::returnTexts();
    // returnTexts() sets no prefix for a refusal, since loading the list and returning a book
    // share it. Each of them adds its own words to its copy.
    texts.refusedPrefix = QStringLiteral("Error returning book: ");
    options.texts = texts;
    const auto outcome = co_await calls().run(BookCalls::giveBack, input, options);
    if (outcome.dropped || !outcome)
        co_return; // a refusal keeps the details and the notes
    const QString message = outcome.value->value(QStringLiteral("message")).toString();
    say(false, message.isEmpty() ? QStringLiteral("Book returned successfully!") : message);
    // The details close only after a success, and are tested again because the user may have
    // closed them during the send.
    if (m_details)
        m_details->finish();
    // Every open issue again, whatever was searched.
    if (search())
        search()->setText({});
    // Comes after the search is emptied, so that the request goes out without the old term.
    co_await load();
}

// ---- the returns of a month

namespace LendingLists {

// Describes the returns history as a table page: a request by user, month and year, a filter for
// the period, the columns and the look. It attaches no action to a row, so the page only shows
// records.
ListPageSetup returnedBooks()
{
    ListPageSetup s;
    s.screenName = QStringLiteral("LibraryReturnBookListScreen");
    s.title = QStringLiteral("Returned Books History");
    s.icon = MaterialIcon(0xe865);
    s.brandBand = true;
    s.brandInk = Tokens::LibraryBooks::returnsInk;
    s.business = kLibrary;
    // The header goes back to a new lending hub in this page's place.
    s.back = RecordLeave::replaceWith(QStringLiteral("IssueBookInfoScreen"));
    s.call.shape = BookCalls::returned;
    s.call.input = [](const ListQuery &q) {
        // The month as a plain number: March is "3".
        return CallInput{{QStringLiteral("user_id"), q.userId},
                         {QStringLiteral("month"), q.period.monthText(false)},
                         {QStringLiteral("year"), q.period.yearText()}};
    };
    s.call.answerKey = QStringLiteral("returns");
    s.failures = BookCalls::historyTexts();

    PeriodFilterSetup period;
    period.captions = PeriodFilterSetup::Captions::Above;
    period.captionInk = Tokens::LibraryBooks::returnsInk;
    period.listPopups = true;
    period.monthCaption = QStringLiteral("Month:");
    period.yearCaption = QStringLiteral("Year:");
    period.firstYear = 2020;
    period.apply = QStringLiteral("Filter");
    period.applyIcon = MaterialIcon(0xef4f); // filter
    period.applyFill = Tokens::LibraryBooks::returnsInk;
    period.reset = QStringLiteral("Reset");
    period.resetIcon = Icons::refresh;
    period.resetFill = Tokens::LibraryBooks::returnsReset;
    period.monthName = QStringLiteral("monthPicker");
    period.yearName = QStringLiteral("yearPicker");
    period.applyName = QStringLiteral("filterReturns");
    period.resetName = QStringLiteral("resetReturns");
    s.period = period;

    // Makes the text function of a date column. Only the pointer to the key is captured, so the
    // key must be a string literal or something else that lives as long as the page's setup.
    const auto day = [](const char *key) {
        return [key](const QJsonObject &r) { return Lending::shortDate(JsonRead::text(r, key)); };
    };
    using OnCard = ListColumn::OnCard;
    // The keys are the answer's field names to the letter, quentity among them. Designated
    // initialisers must follow the order in which ListColumn declares its members. The status
    // column reads nothing from the record: each row here is a finished return, so its text and
    // colour are fixed.
    s.columns = {
        {.key = "book_title", .title = "Book Name", .minWidth = 120, .textMax = 120, .onCard = OnCard::Title},
        {.key = "member_name", .title = "Member", .minWidth = 100, .textMax = 100},
        {.key = "issue_date", .title = "Issued", .text = day("issue_date"), .minWidth = 80},
        {.key = "return_date", .title = "Returned", .text = day("return_date"), .minWidth = 80},
        {.key = "fine_amount",
         .title = "Fine",
         .text = [](const QJsonObject &r) { return MoneyText::listed(r.value(QLatin1String("fine_amount"))); },
         .minWidth = 70,
         .align = Qt::AlignRight | Qt::AlignVCenter},
        {.key = "quentity", .title = "Qty", .minWidth = 50, .align = Qt::AlignRight | Qt::AlignVCenter},
        // The amount as the answer gives it.
        {.key = "rent_amount",
         .title = "Amount",
         .minWidth = 70,
         .align = Qt::AlignRight | Qt::AlignVCenter,
         .onCard = OnCard::Amount},
        {.key = "status",
         .title = "Status",
         .text = [](const QJsonObject &) { return QStringLiteral("Returned"); },
         .color = [](const QJsonObject &) { return Tokens::LibraryBooks::returned; },
         .minWidth = 80,
         .onCard = OnCard::Chip,
         .tableChip = Tokens::LibraryBooks::returnedFill},
    };
    // A table at every width, scrolling sideways on a phone.
    s.tableFrom = 0;
    s.tableHead = Tokens::LibraryBooks::tableHead;
    s.tableHeadInk = Qt::white;
    s.tableSpreads = true;
    s.tablePlainRows = true;
    // A failed Filter or Reset keeps the last month's rows, the month chosen
    // staying in the filter.
    s.failedLoadKeepsRows = true;
    s.failedLoadKeepsFilter = true;
    s.listName = QStringLiteral("returnedBooks");
    s.states.empty = QStringLiteral("No Books Returned");
    s.states.emptyHint = QStringLiteral("No books were returned in the selected month and year.");
    s.states.emptyIcon = 0xe865; // a book, in outline
    s.states.emptyIconOutlined = true;
    s.states.emptyIconSize = 60;
    s.states.emptyName = QStringLiteral("noReturns");
    s.states.emptyOnWhite = true;
    // The filter card's margin of 16 under it, and the empty card's own 16.
    s.listGap = 16;
    s.states.emptyMargins = {0, 16, 0, 0};
    s.ground = Tokens::LibraryBooks::returnsGround;
    s.states.emptyTitle = Tokens::TextStyle{18, QFont::DemiBold};
    s.states.emptyTitleInk = Tokens::LibraryBooks::returnsDark;
    // The first load on a screen of its own; each later one under a white
    // veil with its ring and words, the table kept beneath it.
    s.startScreen = ListPageSetup::StartScreen{.icon = MaterialIcon(0xe865),
                                               .title = QStringLiteral("Returned Books"),
                                               .box = Tokens::LibraryBooks::returnsInk,
                                               .ring = Tokens::LibraryBooks::returnsStartRing,
                                               .ink = Tokens::LibraryBooks::returnsDark,
                                               .ground = Tokens::LibraryBooks::returnsGround};
    s.veil = ListPageSetup::LoadingVeil{QStringLiteral("Loading..."), Tokens::LibraryBooks::returnsRing,
                                        Tokens::LibraryBooks::returnsInk};
    return s;
}

} // namespace LendingLists

#include "moc_lending_screens.cpp"

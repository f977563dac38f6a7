/*
 * Makes the book pages from the setups in BookPages and gives the inventory screen its import tab
 * and expense offer. A saved book leads from the recordSaved signal to offerExpense(), which opens
 * a dialog and waits until it closes. The dialog sends through sendExpense(), and the result that
 * returns decides what it shows. Two flags guard the screen: one allows a single offer at a time,
 * the other, fed by the import tab, makes goBack() refuse while an import runs.
 */
#include "book_screens.h"

#include "book_calls.h"
#include "book_import.h"
#include "book_pages.h"

#include "core/clock.h"
#include "net/api_errors.h"
#include "models/library_book.h"
#include "services/user_data_store.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_details.h"
#include "ui/records/record_import_tab.h"
#include "ui/record_session.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

BookInfoScreen::BookInfoScreen(QWidget *parent) : RecordHubScreen(BookPages::booksHub(), parent) {}

IssueBookInfoScreen::IssueBookInfoScreen(QWidget *parent) : RecordHubScreen(BookPages::lendingHub(), parent) {}

BookInventoryScreen::BookInventoryScreen(QWidget *parent) : RecordFormPage(BookPages::entry(), parent)
{
    m_import = new RecordImportTab(BookImport::shape());
    // Two states are kept apart: busyChanged goes to the page's setHeld(), while
    // importRunningChanged sets only the flag that goBack() reads.
    connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
    connect(m_import, &RecordImportTab::importRunningChanged, this, [this](bool running) { m_importRunning = running; });
    addTab(m_import, MaterialIcon(0xe24d), QStringLiteral("Excel Import")); // grid
    // The import's own report tells how the run went.
    connect(this, &RecordFormPage::recordSaved, this, [this](const QHash<QString, QString> &values) { offerExpense(values); });
}

void BookInventoryScreen::goBack()
{
    if (m_importRunning) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordFormPage::goBack();
}

// The values come as a copy, since a reference into the signal's arguments could dangle once the
// coroutine waits.
QCoro::Task<> BookInventoryScreen::offerExpense(QHash<QString, QString> values)
{
    // A book saved while an offer is still open gets no offer of its own.
    if (m_offerOpen)
        co_return;
    ProductExpense expense;
    expense.productName = values.value(QStringLiteral("book_title")).trimmed();
    expense.quantity = ProductExpenses::quantityOf(values.value(QStringLiteral("quantity")));
    expense.paymentDate = Clock::now().date().toString(Qt::ISODate);
    if (const std::optional<UserData> account = UserDataStore::instance().getUserData()) {
        expense.address = account->address;
        expense.pincode = account->pincode;
    }
    QPointer<BookInventoryScreen> self(this);
    ProductExpenseWords words;
    words.lostWords = ApiErrors::noAnswerWords(BookCalls::expenseTexts());
    auto *form = new ProductExpenseForm(expense, words, [self, expense](QHash<QString, QString> values) -> QCoro::Task<ProductExpenseForm::Sent> {
        if (!self)
            co_return ProductExpenseForm::Sent{};
        // Read when the user sends and not when the dialog opens, so the expense goes out under
        // the session of that moment. Without a session both values are empty.
        const auto identity = RecordSession::current();
        QHash<QString, QString> fields;
        for (const auto &[name, value] : ProductExpenses::fields(expense, identity ? identity->userId : QString(),
                                                                  identity ? identity->email : QString(), values))
            fields.insert(name, value);
        co_return co_await self->sendExpense(fields);
    });
    // Set before the wait and cleared after it only if the screen still exists, as the flag is a
    // member.
    m_offerOpen = true;
    const QString title = QStringLiteral("New product expense");
    co_await showGlassDialog<bool>(this, title, form);
    if (self)
        m_offerOpen = false;
}

QCoro::Task<ProductExpenseForm::Sent> BookInventoryScreen::sendExpense(QHash<QString, QString> fields)
{
    // fields() is called with empty arguments just for its names and their order. The values come
    // from the hash, which gives an empty text for a name it lacks.
    CallInput input;
    // The call's own order, whatever the hash's.
    for (const auto &[name, value] : ProductExpenses::fields({}, {}, {}, {}))
        input.add(name, fields.value(name));
    CallOptions options;
    options.slot = QStringLiteral("expense");
    // The dialog shows the failure from the returned Sent, so the call must not show it a second
    // time.
    options.showErrors = false;
    options.texts = BookCalls::expenseTexts();
    const auto outcome = co_await calls().run(ProductExpenses::shape(false), input, options);
    if (outcome.dropped)
        co_return ProductExpenseForm::Sent{QStringLiteral("Session expired. Please log in again.")};
    // mayHaveBeenDone() goes along so that the form can tell a refused expense from one that may
    // be stored although no answer came.
    if (!outcome)
        co_return ProductExpenseForm::Sent{outcome.failure.message, outcome.failure.mayHaveBeenDone()};
    const QString message = outcome.value->value(QStringLiteral("message")).toString();
    RecordSession::showSuccess(this, message.isEmpty() ? QStringLiteral("Product expense created successfully!") : message);
    co_return ProductExpenseForm::Sent{};
}

BookInventoryListScreen::BookInventoryListScreen(QWidget *parent)
    : RecordDirectoryPage(BookPages::catalogue(), parent)
{
}

#include "moc_book_screens.cpp"

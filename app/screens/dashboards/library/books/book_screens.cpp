#include "book_screens.h"

#include "book_calls.h"
#include "book_import.h"
#include "book_pages.h"
#include "product_expense.h"

#include "core/clock.h"
#include "models/library_book.h"
#include "services/user_data_store.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_details.h"
#include "ui/records/record_import_tab.h"
#include "ui/records/record_session.h"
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
    connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
    connect(m_import, &RecordImportTab::importRunningChanged, this, [this](bool running) { m_importRunning = running; });
    addTab(m_import, MaterialIcon(0xe24d), QStringLiteral("Excel Import")); // grid
    // Every row added: the tab is empty again, and says how many went in.
    connect(m_import, &RecordImportTab::allSaved, this, [this](int count) {
        RecordSession::showSuccess(this, QStringLiteral("Import complete: %1 books added").arg(count));
    });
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

QCoro::Task<> BookInventoryScreen::offerExpense(QHash<QString, QString> values)
{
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
    auto *form = new ProductExpenseForm(expense, [self, expense](QString payee, QString total, QString method) -> QCoro::Task<QString> {
        if (!self)
            co_return QString();
        const auto identity = RecordSession::current();
        QHash<QString, QString> fields;
        for (const auto &[name, value] : ProductExpenses::fields(expense, identity ? identity->userId : QString(),
                                                                  identity ? identity->email : QString(), payee, total,
                                                                  method))
            fields.insert(name, value);
        co_return co_await self->sendExpense(fields);
    });
    m_offerOpen = true;
    const QString title = QStringLiteral("New product expense");
    co_await showGlassDialog<bool>(this, title, form);
    if (self)
        m_offerOpen = false;
}

QCoro::Task<QString> BookInventoryScreen::sendExpense(QHash<QString, QString> fields)
{
    CallInput input;
    // The call's own order, whatever the hash's.
    for (const auto &[name, value] : ProductExpenses::fields({}, {}, {}, {}, {}, {}))
        input.add(name, fields.value(name));
    CallOptions options;
    options.slot = QStringLiteral("expense");
    options.showErrors = false;
    options.texts = BookCalls::expenseTexts();
    const auto outcome = co_await calls().run(BookCalls::productExpense, input, options);
    if (outcome.dropped)
        co_return QStringLiteral("Session expired. Please log in again.");
    if (!outcome)
        co_return outcome.failure.message;
    const QString message = outcome.value->value(QStringLiteral("message")).toString();
    RecordSession::showSuccess(this, message.isEmpty() ? QStringLiteral("Product expense created successfully!") : message);
    co_return QString();
}

BookInventoryListScreen::BookInventoryListScreen(QWidget *parent)
    : RecordDirectoryPage(BookPages::catalogue(), parent)
{
}

EditBookScreen::EditBookScreen(const QJsonObject &book, QWidget *parent) : RecordFormPage(BookPages::edit(book), parent)
{
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_delete->setObjectName(QStringLiteral("deleteBook"));
    Theme::setStyleRole(m_delete, QStringLiteral("dangerFilled"));
    m_delete->setEnabled(setup().id.has_value());
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(m_delete);
    frame()->header()->addRow(row);
    connect(m_delete, &QPushButton::clicked, this, &EditBookScreen::confirmDelete);
}

void EditBookScreen::confirmDelete()
{
    QPointer<EditBookScreen> self(this);
    DeleteConfirmation::open(this, QStringLiteral("Confirm Delete"),
                             QStringLiteral("Are you sure you want to delete this book?\n\nYou can restore this data "
                                            "within 30 days. After that, it will be permanently deleted."),
                             [self]() -> QCoro::Task<bool> {
                                 if (!self)
                                     co_return false;
                                 co_return co_await self->deleteBook();
                             });
}

QCoro::Task<bool> EditBookScreen::deleteBook()
{
    if (calls().isBusy(QStringLiteral("delete")) || !setup().id)
        co_return false;
    RecordInput in;
    in.id = setup().id;
    const QList<QWidget *> busy{m_delete};
    const QString slot = QStringLiteral("delete");
    const auto outcome = co_await RecordSession::run(calls(), this, *setup().kind, setup().kind->remove, in, slot, busy);
    if (outcome.dropped || !outcome)
        co_return false;
    showMovedDialog();
    co_return true;
}

QCoro::Task<> EditBookScreen::showMovedDialog()
{
    QPointer<EditBookScreen> self(this);
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    auto *moved = new QLabel(QStringLiteral("The book has been moved to the deleted items."), content);
    moved->setWordWrap(true);
    auto *note = new QLabel(QStringLiteral("You can restore this data within 30 days.\nAfter 30 days, it will be "
                                           "permanently deleted automatically.\nTo restore, go to the \"Deleted "
                                           "Data\" section under Customer Support."),
                            content);
    note->setWordWrap(true);
    Theme::setStyleRole(note, QStringLiteral("recordNote"));
    v->addWidget(moved);
    v->addWidget(note);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("movedOk"));
    ok->setProperty("kind", "primary");
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    const QString title = QStringLiteral("Book Moved to Trash");
    co_await showGlassDialog<bool>(this, title, content, actions);
    // The catalogue below loads again when this page goes.
    const RecordLeave back = RecordLeave::pop();
    if (self)
        co_await RecordSession::leave(self, back, BusinessKind::Library);
}

#include "moc_book_screens.cpp"

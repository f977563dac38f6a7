#include "inventory_screens.h"

#include "inventory_pages.h"

#include "core/clock.h"
#include "net/api_errors.h"
#include "models/inventory_item.h"
#include "services/user_data_store.h"
#include "ui/glass/glass_background.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/popup/popup.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_tab.h"
#include "ui/record_session.h"
#include "ui/tokens.h"

#include <QPointer>
#include <QToolButton>
#include <memory>

InventoryEntryScreen::InventoryEntryScreen(BusinessKind business, QWidget *parent)
    : RecordFormPage(InventoryPages::entry(business), parent), m_business(business)
{
    if (const RecordImportPlan *plan = InventoryPages::importPlan(business)) {
        const QString dateKey = InventoryItems::keysOf(business).date;
        // Blank date cells take the form's purchase date.
        m_import = new RecordImportTab(*plan, [this, dateKey] {
            const QString date = dateKey.isEmpty() ? QString() : value(dateKey).trimmed();
            return date.isEmpty() ? Clock::now().date().toString(Qt::ISODate) : date;
        });
        connect(m_import, &RecordImportTab::busyChanged, this, &RecordFormPage::setHeld);
        // A run that holds the page has its back arrow off (drawn so) until it ends.
        const bool holds = plan->holdsPage;
        connect(m_import, &RecordImportTab::importRunningChanged, this, [this, holds](bool running) {
            m_importRunning = running;
            if (holds)
                frame()->header()->backButton()->setEnabled(!running);
        });
        if (plan->leavesWhenDone) {
            // Queued: the run still holds the tab when it says it is done.
            const auto leave = [this] {
                QMetaObject::invokeMethod(this, [this] { RecordFormPage::goBack(); }, Qt::QueuedConnection);
            };
            connect(m_import, &RecordImportTab::allSaved, this, leave);
            connect(m_import, &RecordImportTab::runLeaves, this, leave);
        }
        QTabWidget *tabs = addTab(m_import, MaterialIcon(plan->tabIcon), QStringLiteral("Excel Import"));
        if (plan->holdsPage)
            holdPageWhileImporting(this, m_import, tabs, [] { return QStringLiteral("Import in progress. Please wait until it finishes."); });
    }
    if (InventoryPages::entryOnGlass(business)) {
        // A translucent bar over the spots blurred.
        frame()->setOnSoftSpots(0.6);
    }
    // Items from a spreadsheet are never offered as expenses: only the form's.
    connect(this, &RecordFormPage::recordSaved, this, [this](const QHash<QString, QString> &values) { offerExpense(values); });
}

void InventoryEntryScreen::goBack()
{
    if (m_importRunning) {
        RecordSession::showError(this, QStringLiteral("Import in progress. Please wait until it finishes."));
        return;
    }
    RecordFormPage::goBack();
}

QCoro::Task<> InventoryEntryScreen::offerExpense(QHash<QString, QString> values)
{
    if (m_offerOpen)
        co_return;
    QString address, pincode;
    if (const std::optional<UserData> account = UserDataStore::instance().getUserData()) {
        address = account->address;
        pincode = account->pincode;
    }
    std::optional<InventoryPages::ExpenseOffer> offer =
        InventoryPages::expenseOffer(m_business, values, address, pincode, Clock::now().date().toString(Qt::ISODate),
                                     sentFile());
    // A form the save left filled is emptied once the offer is done with,
    // whatever its answer: the item itself is stored.
    const bool resetAfter = !setup().resetAfterSave;
    if (!offer) {
        if (resetAfter)
            resetForm();
        co_return;
    }
    QPointer<InventoryEntryScreen> self(this);
    // Nothing more is added while the offer stands.
    if (resetAfter)
        setHeld(true);
    const ProductExpense expense = offer->expense;
    const FailureTexts texts = offer->texts;
    const QString saved = offer->saved;
    const QString failedPrefix = offer->failedPrefix;
    const QString lostPrefix = offer->lostPrefix;
    const QString noSession = offer->noSession;
    const auto fieldsFor = offer->fields;
    const qint64 timeoutMs = offer->timeoutMs;
    const bool failureEnds = offer->failureEndsOffer;
    const bool pageWaits = offer->words.sendsAfterClosing;
    const ProductExpenseForm::Save send =
        [self, expense, texts, saved, failedPrefix, lostPrefix, noSession, fieldsFor, timeoutMs, failureEnds, pageWaits](QHash<QString, QString> asked) -> QCoro::Task<ProductExpenseForm::Sent> {
            if (!self)
                co_return ProductExpenseForm::Sent{};
            // The session is read as Yes is pressed: it may have ended while the dialog stood.
            const auto identity = RecordSession::current();
            if (!identity && !noSession.isEmpty()) {
                if (!failureEnds)
                    co_return ProductExpenseForm::Sent{noSession};
                RecordSession::showError(self, noSession);
                co_return ProductExpenseForm::Sent{};
            }
            // The form's button says what is under way (unless a wait over the page does).
            if (!self->setup().resetAfterSave && !pageWaits)
                self->submitButton()->setText(QStringLiteral("Adding to expenses..."));
            const QList<QPair<QString, QString>> fields =
                fieldsFor ? fieldsFor(asked)
                          : ProductExpenses::fields(expense, identity ? identity->userId : QString(),
                                                    identity ? identity->email : QString(), asked);
            const ProductExpenseForm::Sent sent = co_await self->sendExpense(fields, texts, saved, failedPrefix, lostPrefix, expense.bill,
                                                                             timeoutMs);
            if (!self)
                co_return sent;
            if (failureEnds && !sent.problem.isEmpty()) {
                // A session that ended has said so on its way to the login screen.
                if (RecordSession::current())
                    RecordSession::showError(self, sent.problem);
                co_return ProductExpenseForm::Sent{};
            }
            // A failure leaves the offer open: the form's button holds again.
            if (!self->setup().resetAfterSave)
                self->setHeld(true);
            co_return sent;
        };
    ProductExpenseWords words = offer->words;
    for (const QString &said : ApiErrors::noAnswerWords(texts))
        words.lostWords << lostPrefix + said << failedPrefix + said;
    auto *form = new ProductExpenseForm(expense, words, send);
    // A form that closes as it is answered leaves the sending to this page,
    // under a wait that nothing but the answer closes, up as the question goes.
    struct Answered
    {
        std::optional<QHash<QString, QString>> values;
        QPointer<Popup> wait;
    };
    const auto answered = std::make_shared<Answered>();
    const QString waitWords = offer->words.saving;
    const QColor waitRing = offer->titleIcon.color.isValid() ? offer->titleIcon.color : QColor(Tokens::primary);
    connect(form, &ProductExpenseForm::answered, this, [this, answered, waitWords, waitRing](const QHash<QString, QString> &values) {
        answered->values = values;
        answered->wait = Popup::waiting(this, waitWords, waitRing);
        answered->wait->setObjectName(QStringLiteral("expenseWait"));
        answered->wait->present();
    });
    m_offerOpen = true;
    const QString title = offer->title;
    GlassDialog *dialog = openGlassDialog(this, title, form, {}, offer->titleIcon);
    // Only its own Yes or No answers it: a tap beside it is no "No".
    dialog->setDismissible(false);
    co_await awaitGlassDialog<bool>(dialog);
    if (!self)
        co_return;
    if (answered->values) {
        co_await send(*answered->values);
        if (answered->wait)
            answered->wait->finish();
        if (!self)
            co_return;
    }
    m_offerOpen = false;
    if (resetAfter) {
        setHeld(false);
        resetForm();
    }
}

QCoro::Task<ProductExpenseForm::Sent> InventoryEntryScreen::sendExpense(QList<QPair<QString, QString>> fields, FailureTexts texts,
                                                       QString saved, QString failedPrefix, QString lostPrefix,
                                                       std::optional<MultipartPart> bill, qint64 timeoutMs)
{
    CallInput input;
    for (const auto &[name, value] : fields)
        input.add(name, value);
    if (bill)
        input.files = {*bill};
    CallOptions options;
    options.slot = QStringLiteral("expense");
    options.showErrors = false;
    options.texts = texts;
    CallShape shape = ProductExpenses::shape(bill.has_value());
    if (timeoutMs > 0)
        shape.timeoutMs = timeoutMs;
    const auto outcome = co_await calls().run(shape, input, options);
    if (outcome.dropped)
        co_return ProductExpenseForm::Sent{texts.sessionExpired};
    // A connection closed before the answer may have stored the expense:
    // its words say so, after the offer's own lead for it.
    if (!outcome) {
        const bool lost = outcome.failure.kind == Failure::Kind::AnswerLost;
        co_return ProductExpenseForm::Sent{(lost ? lostPrefix : failedPrefix) + outcome.failure.message, outcome.failure.mayHaveBeenDone()};
    }
    const QString message = outcome.value->value(QStringLiteral("message")).toString();
    RecordSession::showSuccess(this, saved.isEmpty() && !message.isEmpty() ? message : saved);
    co_return ProductExpenseForm::Sent{};
}

#include "moc_inventory_screens.cpp"

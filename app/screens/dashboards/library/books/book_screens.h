#pragma once
#include "ui/records/record_directory.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>

class QPushButton;
class RecordImportTab;

// "Book Information": the books hub.
class BookInfoScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit BookInfoScreen(QWidget *parent = nullptr);
};

// "Issue / Return Information": the lending hub.
class IssueBookInfoScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit IssueBookInfoScreen(QWidget *parent = nullptr);
};

// "Book Inventory": one book by form (then its purchase as an expense), or
// many from a spreadsheet on the "Excel Import" tab. Adding one book leaves
// the rows loaded on the other tab alone.
class BookInventoryScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit BookInventoryScreen(QWidget *parent = nullptr);
    RecordImportTab *importTab() const { return m_import; }
    void goBack() override;
    // Offers the purchase of the book just added as an expense; ends when
    // the offer is closed.
    QCoro::Task<> offerExpense(QHash<QString, QString> values);
    // Sends the expense ("" when it was saved, else what to show).
    QCoro::Task<ProductExpenseForm::Sent> sendExpense(QHash<QString, QString> fields);
    bool isOfferOpen() const { return m_offerOpen; }

private:
    RecordImportTab *m_import = nullptr;
    bool m_importRunning = false;
    bool m_offerOpen = false;
};

// The catalogue: every book as a card (copies left in their colour),
// searched on the device; a card's Edit opens the edit over the list, its
// Delete asks, moves the book to the bin and reloads the list in place.
class BookInventoryListScreen : public RecordDirectoryPage
{
    Q_OBJECT
public:
    explicit BookInventoryListScreen(QWidget *parent = nullptr);
};

#pragma once
#include "models/business_kind.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_form.h"

#include <QCoro/QCoroTask>
#include <QHash>

class RecordImportTab;

// Adding inventory items, every kind: one by the form (then, where the kind
// does so, its purchase offered as an expense) or, where the kind has one,
// many from a spreadsheet on the "Excel Import" tab. Adding one item leaves
// the rows of the other tab alone; the back arrow waits for an import.
class InventoryEntryScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit InventoryEntryScreen(BusinessKind business, QWidget *parent = nullptr);
    BusinessKind business() const { return m_business; }
    RecordImportTab *importTab() const { return m_import; }
    bool isImportRunning() const { return m_importRunning; }
    void goBack() override;
    // Offers the purchase of the item just added as an expense; ends when
    // the offer is closed.
    QCoro::Task<> offerExpense(QHash<QString, QString> values);
    bool isOfferOpen() const { return m_offerOpen; }

private:
    QCoro::Task<ProductExpenseForm::Sent> sendExpense(QList<QPair<QString, QString>> fields, FailureTexts texts, QString saved,
                                     QString failedPrefix, QString lostPrefix, std::optional<MultipartPart> bill,
                                     qint64 timeoutMs);

    BusinessKind m_business;
    RecordImportTab *m_import = nullptr;
    bool m_importRunning = false;
    bool m_offerOpen = false;
};

#pragma once
#include "sale_desks.h"

#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
struct SaleBill;

// The counter sale of every kind that sells: lines of stock items with
// their quantities (never above what is in stock), the discount, the tax,
// the payment method and the customer; the totals by the one rule of
// SaleTotals as they are typed. "Complete Sale" records it through the
// kind's call (off while it runs), then opens its bill over the emptied
// form; the stock is asked again.
class CounterSalePage : public QWidget
{
    Q_OBJECT
public:
    CounterSalePage(const SaleDesk &desk, const ScreenContext &context, QWidget *parent = nullptr);

    const SaleDesk &desk() const { return m_desk; }
    // The form as it stands.
    SaleDraft draft() const;
    // Why the sale cannot go yet ("" when it can), in the form's words.
    QString problem() const;

    QCoro::Task<> loadStock();
    QCoro::Task<> submit();

    // The stock loaded (what the item boxes offer).
    const QList<SaleStockEntry> &stock() const { return m_stock; }
    int lineCount() const { return int(m_lines.size()); }
    QComboBox *itemBox(int line) const;
    QSpinBox *quantityBox(int line) const;
    QLineEdit *priceEdit(int line) const;
    QLineEdit *notesEdit(int line) const;
    // The typed name of a custom line (shown while "Custom Item" is chosen).
    QLineEdit *nameEdit(int line) const;
    QLineEdit *customerEdit() const { return m_customer; }
    QLineEdit *phoneEdit() const { return m_phone; }
    QLineEdit *discountEdit() const { return m_discount; }
    QLineEdit *taxEdit() const { return m_tax; }
    QComboBox *methodBox() const { return m_method; }
    QPushButton *addLineButton() const { return m_addLine; }
    QPushButton *completeButton() const { return m_complete; }
    QLabel *totalsLabel() const { return m_totals; }
    void addLine();
    void removeLine(int line);

signals:
    // A sale was recorded (its bill opened, when there was one).
    void saleRecorded(const QString &saleId);

private:
    struct Line
    {
        QWidget *row = nullptr;
        QComboBox *item = nullptr;
        QLineEdit *name = nullptr;
        QSpinBox *quantity = nullptr;
        QLineEdit *price = nullptr;
        QLabel *total = nullptr;
        QLineEdit *notes = nullptr;
        QToolButton *remove = nullptr;
    };
    void fillItems(QComboBox *box);
    void guardWheel(QWidget *box);
    void itemChosen(int line);
    void refresh();
    void reset();
    void say(bool error, const QString &text);
    std::optional<SaleBill> billOf(const QJsonObject &answer, const SaleDraft &sent) const;

    const SaleDesk &m_desk;
    ScreenContext m_context;
    CallRunner m_calls;
    QList<SaleStockEntry> m_stock;
    QList<Line> m_lines;
    QVBoxLayout *m_lineColumn = nullptr;
    QScrollArea *m_scroll = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_customer = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_discount = nullptr;
    QLineEdit *m_tax = nullptr;
    QComboBox *m_method = nullptr;
    QLineEdit *m_notes = nullptr;
    QLabel *m_totals = nullptr;
    QLabel *m_loading = nullptr;
    QPushButton *m_addLine = nullptr;
    QPushButton *m_complete = nullptr;
    QPushButton *m_refresh = nullptr;
    bool m_started = false;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

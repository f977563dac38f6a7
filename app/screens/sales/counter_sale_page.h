#pragma once
#include "sale_desks.h"

#include "ui/call_runner.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/unanswered_send.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ConnectionWatch;
class FormField;
class FormGrid;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QScrollArea;
class QSpinBox;
class SaleBasket;
class SaleLineRows;
class SaleLines;
class TextField;
struct SaleBill;

// The counter sale of every kind that sells: the customer, the lines (rows
// of stock items, or a basket filled from source tiles, as the kind makes
// them; quantities never above what is in stock), the discount, the tax,
// the payment method; the totals by the one rule as they are typed, in the
// form kit's fields. "Complete Sale" records it through the kind's call (off,
// or the page under a cover, while it runs), then opens its bill over the
// emptied form where the kind has one; the stock is asked again.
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

    // The stock loaded (what the lines offer).
    const QList<SaleStockEntry> &stock() const { return m_stock; }
    SaleLines *lines() const { return m_lines; }
    // The rows or the basket, whichever the kind has (the other is null).
    SaleLineRows *rows() const;
    SaleBasket *basket() const;
    int lineCount() const;
    // A row kind's row parts (null for a basket, or past the last row).
    QComboBox *itemBox(int line) const;
    QSpinBox *quantityBox(int line) const;
    QLineEdit *priceEdit(int line) const;
    TextField *notesField(int line) const;
    void addLine();
    void removeLine(int line);

    FormField *field(const QString &key) const;
    QLineEdit *customerEdit() const;
    QLineEdit *phoneEdit() const;
    QLineEdit *discountEdit() const;
    QLineEdit *taxEdit() const;
    QComboBox *methodBox() const;
    QPushButton *addLineButton() const;
    QPushButton *completeButton() const { return m_complete; }
    QPushButton *resetButton() const { return m_reset; }
    // The grand total as the form shows it.
    QString shownTotal() const;
    // The totals' rows shown under the payment fields (label and value), where the kind has them.
    QStringList totalRows() const;
    void reset();
    // The last sending got no answer (the form says so and asks
    // before sending again).
    bool isUnanswered() const { return m_unanswered->isUnanswered(); }
    QLabel *unansweredNote() const { return m_unanswered->note(); }
    // The screen over the page until the first stock load ends (null after, or for a kind without one).
    QWidget *startScreen() const { return m_startScreen; }
    // The cover over the page while a sale is sent (null otherwise, or for a kind without one).
    BusyCover *sendingCover() const { return m_cover; }
    // What follows the connection (null for a kind that sends whatever it is).
    ConnectionWatch *connection() const { return m_connection; }
    static QString unansweredText();

signals:
    // A sale was recorded (its bill opened, when there was one).
    void saleRecorded(const QString &saleId);

private:
    QString value(const QString &key) const;
    QLineEdit *lineOf(const QString &key) const;
    void refresh();
    void say(bool error, const QString &text);
    static QString discountProblem(const SaleDraft &d, qint64 subtotal, bool held);
    static QString taxProblem(const SaleDraft &d, bool asAmount, bool held);
    std::optional<SaleBill> billOf(const QJsonObject &answer, const SaleDraft &sent) const;

    const SaleDesk &m_desk;
    ScreenContext m_context;
    CallRunner m_calls;
    QList<SaleStockEntry> m_stock;
    SaleLines *m_lines = nullptr;
    QList<FormGrid *> m_grids;
    QList<RecordField> m_fields;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_totals = nullptr; // the totals' rows, where the kind has them
    QGridLayout *m_totalsGrid = nullptr;
    QWidget *m_loading = nullptr; // the box while the stock loads, where the kind has one
    QPushButton *m_complete = nullptr;
    QPushButton *m_reset = nullptr;
    QToolButton *m_refresh = nullptr;
    QWidget *m_startScreen = nullptr; // over the whole page until the first stock load ends
    bool m_started = false;
    // Since the form was last emptied (the totals shown blank until then).
    bool m_itemChosen = false, m_amountsEdited = false;
    bool m_resetting = false;
    UnansweredSend *m_unanswered = nullptr;
    QPointer<BusyCover> m_cover;
    ConnectionWatch *m_connection = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

#pragma once
#include "invoice_record.h"
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class ModalOverlay;
class PullToRefresh;
namespace Timing {
class Timer;
}

// "View Invoices", one page for every business kind: the invoices of a
// period (today, this week, a month, a year) narrowed by a search the back
// end applies (500 ms after the last key, at once on Enter), only the newest
// answer taken; the summary of what is listed; painted cards with View,
// Download PDF, Share and Delete; the details dialog; a confirmed soft delete
// with the date it can be restored before.
class ViewInvoiceScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Action { View, Download, Share, Delete };

    explicit ViewInvoiceScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~ViewInvoiceScreen() override;

    QCoro::Task<> load();
    void setPeriod(const QString &filter);
    void setMonth(const QString &month);
    void setYear(const QString &year);
    QCoro::Task<> openDetails(qint64 id);
    QCoro::Task<> downloadById(qint64 id);
    QCoro::Task<> shareById(qint64 id);
    void confirmDelete(const QJsonObject &entry);
    QCoro::Task<> deleteInvoice(qint64 id, QString number, QString customer);
    // A card's action, as a tap on it does.
    void act(int row, Action action);

    QList<QJsonObject> invoices() const { return m_invoices; }
    bool isLoading() const { return m_loading; }
    QString error() const { return m_error; }
    QString rangeText() const;
    QString filter() const { return m_filter; }
    QStringList years() const { return m_years; }
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    // The summary as shown: Invoices, Billed, Collected, Pending.
    QStringList summaryShown() const;
    QListView *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }

    static QString rangeLine(const QString &from, const QString &to);

signals:
    void loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFilters();
    void showList();
    void showBody();
    void searchNow();
    QCoro::Task<std::optional<InvoiceData>> fetchInvoice(qint64 id);
    QCoro::Task<> fileAction(InvoiceData invoice, QString action, bool manageBusy);
    // A details dialog's action: one at a time (`running`), `shown` redraws its buttons.
    QCoro::Task<> dialogAction(InvoiceData invoice, QString action, std::shared_ptr<QString> running,
                               std::function<void()> shown);
    void showRestoreInfo(const QString &customer, const QString &label, const QString &restoreBefore);

    ScreenContext m_context;
    CallRunner m_calls;
    QString m_filter = QStringLiteral("month");
    QString m_month;
    QString m_year;
    QStringList m_years;
    bool m_loading = false;
    QString m_error;
    QList<QJsonObject> m_invoices;
    QString m_rangeFrom;
    QString m_rangeTo;
    QSet<qint64> m_busy;

    QButtonGroup *m_chips = nullptr;
    QWidget *m_monthRow = nullptr;
    QList<QWidget *> m_monthParts;
    QComboBox *m_monthBox = nullptr;
    QComboBox *m_yearBox = nullptr;
    QLineEdit *m_search = nullptr;
    Timing::Timer *m_debounce = nullptr;
    QLabel *m_range = nullptr;
    QToolButton *m_refresh = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_summary = nullptr;
    QList<QLabel *> m_summaryValues;
    QStackedWidget *m_listOrEmpty = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    PullToRefresh *m_pull = nullptr;
};

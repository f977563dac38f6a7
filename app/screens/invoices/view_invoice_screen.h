#pragma once
#include "invoice_record.h"
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <memory>

class GlassButton;
class Popup;
class QLabel;
class QListView;
class QToolButton;
class PullToRefresh;
struct InvoicePageLinks;

// "View Invoices", one page for every business kind, on the list kit: the
// invoices of a period (today, this week, a month, a year) narrowed by a
// search the back end applies (500 ms after the last key, at once on Enter),
// only the newest answer taken; the summary of what is listed; painted cards
// with View, Download PDF, Share and Delete; the details with the items and
// totals; a confirmed soft delete with the date it can be restored before.
class ViewInvoiceScreen : public ListPage
{
    Q_OBJECT
public:
    enum class Action { View, Download, Share, Delete };

    explicit ViewInvoiceScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // Chooses a period chip ("today", "week", "month", "year"), as a click on it does.
    void setPeriod(const QString &filter);
    QCoro::Task<> openDetails(qint64 id);
    QCoro::Task<> downloadById(qint64 id);
    QCoro::Task<> shareById(qint64 id);
    // A card's action, as a tap on it does.
    void act(int row, Action action);

    const RecordList &invoices() const { return model()->records(); }
    // The error view's text while it shows.
    QString error() const { return errorText(); }
    QString rangeText() const;
    QString filter() const;
    QStringList years() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    // The summary as shown: Invoices, Billed, Collected, Pending.
    QStringList summaryShown() const;
    QListView *list() const;
    // The thin bar over the listed invoices while a load runs, and the error card's Retry.
    QWidget *reloadBar() const { return m_reloading; }
    GlassButton *retry() const { return m_retry; }
    Popup *detailsPopup() const { return m_details; }

private:
    ViewInvoiceScreen(const ScreenContext &context, std::shared_ptr<InvoicePageLinks> links, QWidget *parent);
    ListCards::Card cardOf(const QJsonObject &entry) const;
    void setBusy(qint64 id, bool busy);
    void showSummary();
    void showReloading();
    void takeRange();
    QCoro::Task<std::optional<InvoiceData>> fetchInvoice(qint64 id);
    // Downloads or shares the PDF; `manageBusy`: marks the invoice busy itself.
    QCoro::Task<> fileAction(InvoiceData invoice, QString action, bool manageBusy);
    QCoro::Task<> fileById(qint64 id, QString action);
    QCoro::Task<> detailsAction(InvoiceData invoice, QString action);
    void showDetailsRunning();
    void showDetails(const InvoiceData &invoice);

    QSet<qint64> m_busy;
    QString m_rangeFrom;
    QString m_rangeTo;
    QLabel *m_range = nullptr;
    QWidget *m_summary = nullptr;
    QWidget *m_summaryFigures = nullptr; // four across, or two by two when narrow
    QList<QLabel *> m_summaryValues;
    QToolButton *m_refresh = nullptr;
    QWidget *m_reloading = nullptr;
    GlassButton *m_retry = nullptr;
    PullToRefresh *m_pull = nullptr;
    // The details while open, and the action running from them ("download", "share").
    QPointer<Popup> m_details;
    QString m_detailsRunning;
    InvoiceData m_detailsInvoice;
};

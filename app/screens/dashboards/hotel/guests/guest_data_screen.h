#pragma once
#include "core/record_list.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class ChoiceField;
class PickerField;
class QPushButton;
class QToolButton;
class QStackedWidget;
class QGridLayout;
class QBoxLayout;
class SideScrollRow;
class QLabel;
namespace GuestWidgets {
class Alerts;
}

// "Guest Records": the stays of the hotel by period and check-in status, a
// card per stay with its rooms, members and identity documents (fetched
// only when viewed or saved), its deletion and, for a guest in the house,
// the way to the check-out desk.
class GuestDataScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GuestDataScreen(QWidget *parent = nullptr);

    // all, day, week, month, year, custom
    void setDateFilter(const QString &key);
    void setStatusFilter(const QString &key);
    void setCustomDays(const QString &from, const QString &to);
    QCoro::Task<> applyFilters();
    // Whether the list was read (it shows what was read, else why not).
    QCoro::Task<bool> loadGuests();
    QCoro::Task<> deleteGuest(QJsonObject record);
    QCoro::Task<> confirmCheckout(QJsonObject record);
    // In the document viewer over the window (fetched there), its pages
    // inline for a PDF; download saves the file the viewer holds.
    void viewDocument(QJsonObject document);
    QCoro::Task<> downloadDocument(QJsonObject document);

    RecordList guestRecords() const { return m_records; }
    QString dateFilter() const { return m_dateFilter; }
    GuestWidgets::Alerts *alerts() const { return m_alerts; }
    bool isLoading() const;
    // The card columns for a width: 1 below 700, 2 below 1100, else 3.
    static int columnsFor(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isDocumentAddress(const QString &url);
    QWidget *card(const QJsonObject &record);
    void showRecords();
    void showFilters();
    // The filter card's wide or narrow arrangement and the centred column, by the page's width.
    void arrangeFilters();
    CallRunner m_calls;
    QString m_userEmail;
    RecordList m_records;
    QString m_error;              // a failed load with no guests of its filter shown
    QStringList m_shownSelection; // the filter the guests shown were loaded for
    QString m_dateFilter = QStringLiteral("day");
    int m_columns = 0;
    int m_limit = 0; // cards shown now
    QStackedWidget *m_stack = nullptr;
    QHash<QString, QToolButton *> m_dateButtons;
    std::optional<bool> m_wide;
    QWidget *m_dateWrap = nullptr;
    SideScrollRow *m_dateRow = nullptr;
    QBoxLayout *m_statusRow = nullptr;
    QBoxLayout *m_customRow = nullptr;
    QBoxLayout *m_body = nullptr;
    QWidget *m_custom = nullptr;
    PickerField *m_from = nullptr;
    PickerField *m_to = nullptr;
    ChoiceField *m_status = nullptr;
    QPushButton *m_apply = nullptr;
    GuestWidgets::Alerts *m_alerts = nullptr;
    QGridLayout *m_grid = nullptr;
};

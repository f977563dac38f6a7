#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <optional>

class FormGrid;
class FormPageFrame;
class QComboBox;
class QLabel;
class QLineEdit;
namespace FeeCards {
class List;
}
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The rules the lending screens read issues by.
namespace Lending {
// "Mar 7, 2025"; the text itself when it is no date.
QString shortDate(const QString &text);
// A due date is that day's local midnight; overdue once now is past it.
std::optional<QDateTime> dueMoment(const QString &dueDate);
bool isOverdue(const QJsonObject &issue, const QDateTime &now);
// Whole days since the due moment (0 when not overdue).
qint64 daysLate(const QJsonObject &issue, const QDateTime &now);
// The daily fine as a number (0 when it is none).
double dailyFine(const QJsonObject &issue);
// "3 days overdue × ₹5.00 = ₹15.00"
QString fineLine(const QJsonObject &issue, const QDateTime &now);
// "2 days remaining" or "3 days overdue".
QString daysBadge(const QString &dueDate, const QDateTime &now);
// An amount with two decimals ("0.00" for one that is no number).
QString money(const QJsonValue &value);
} // namespace Lending

// "Issue Books": a member, a book picked from a live search of the
// catalogue, copies (never more than are on the shelf), rent, dates, the
// daily fine and notes, sent as one issue.
class IssueBookScreen : public QWidget
{
    Q_OBJECT
public:
    explicit IssueBookScreen(QWidget *parent = nullptr);

    QCoro::Task<> searchBooks(QString term);
    void selectBook(int row);
    QCoro::Task<> submitIssueBook();
    void resetForm();

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    QLineEdit *searchField() const { return m_search; }
    FeeCards::List *bookList() const { return m_list; }
    const QJsonArray &books() const { return m_books; }
    std::optional<QJsonObject> selectedBook() const { return m_selected; }
    QPushButton *issueButton() const { return m_issue; }
    bool isSearching() const { return m_calls.isBusy(QStringLiteral("search")); }
    bool isSubmitting() const { return m_submitting; }
    QStringList memberNames() const { return m_memberNames; }

private:
    void build();
    void showBooks();
    void showSelected();
    void capQuantity();
    QCoro::Task<> loadMemberNames();

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    FormGrid *m_memberGrid = nullptr;
    FormGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clearSearch = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_listNote = nullptr;
    QLabel *m_selectedPanel = nullptr;
    QPushButton *m_issue = nullptr;
    QJsonArray m_books;
    std::optional<QJsonObject> m_selected;
    QStringList m_memberNames;
    bool m_submitting = false;
    bool m_started = false;
};

// "Return Book": the open issues (searched by book name on the back end),
// one issue's details with the fine it has run up (shown only), and its
// return as a whole.
class ReturnBookScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReturnBookScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadIssues(QString search = {});
    void openIssue(int row);
    QCoro::Task<> returnBook();

    bool isLoading() const { return m_loading; }
    const QJsonArray &issues() const { return m_issues; }
    std::optional<QJsonObject> selectedIssue() const { return m_selected; }
    QLineEdit *searchField() const { return m_search; }
    FeeCards::List *issueList() const { return m_list; }
    QString emptyText() const;
    QString fineText() const;
    QPlainTextEdit *notesField() const { return m_notes; }
    QPushButton *confirmButton() const { return m_confirm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void showIssues();
    void showSelected();

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_searchButton = nullptr;
    QToolButton *m_clear = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_fine = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_confirm = nullptr;
    QJsonArray m_issues;
    std::optional<QJsonObject> m_selected;
    bool m_loading = true;
    bool m_started = false;
};

// "Returned Books History": the returns of one month of one year.
class LibraryReturnBookListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LibraryReturnBookListScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReturnedBooks();
    void resetPeriod();
    void setPeriod(int month, int year);
    int month() const;
    int year() const;
    bool isLoading() const { return m_calls.isBusy(QStringLiteral("history")); }
    const QJsonArray &returns() const { return m_returns; }
    QTableView *table() const { return m_table; }
    QStandardItemModel *model() const { return m_model; }
    bool showsEmpty() const;
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    // Back to a new lending hub in this page's place.
    void goBack();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void showReturns();

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QPushButton *m_filter = nullptr;
    QPushButton *m_reset = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_empty = nullptr;
    QJsonArray m_returns;
    bool m_started = false;
};

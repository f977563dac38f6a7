#pragma once
#include "ui/call_runner.h"
#include "ui/lists/list_page.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <optional>

class ButtonRing;
class ElidingLabel;
class Popup;
class FormGrid;
class FormPageFrame;
class ListView;
class QLabel;
class QLineEdit;
namespace ListCards {
class List;
}
class QPushButton;
class UnansweredSend;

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

namespace LendingLists {
// "Returned Books History": the returns of a month of a year, a table when
// wide and cards when narrow; its header goes back to a new lending hub.
ListPageSetup returnedBooks();
} // namespace LendingLists

// "Issue Books": a member, a book picked from a search of the catalogue
// (asked again when typing pauses), copies (never more than are on the
// shelf), rent, dates, the daily fine and notes, sent as one issue.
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
    ListView *bookList() const { return m_view; }
    ListStates *bookStates() const { return m_states; }
    QJsonArray books() const;
    std::optional<QJsonObject> selectedBook() const { return m_selected; }
    QPushButton *issueButton() const { return m_issue; }
    bool isSearching() const;
    bool isSubmitting() const { return m_submitting; }

private:
    void build();
    void showBooks();
    void showSelected();
    void selectBook(const QJsonObject &book);
    void capQuantity();

    CallRunner m_calls;
    CallRunner m_searchCalls; // in the search's own words
    FormPageFrame *m_frame = nullptr;
    FormGrid *m_memberGrid = nullptr;
    FormGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    ListSearch *m_searching = nullptr;
    ListModel *m_model = nullptr;
    ListView *m_view = nullptr;
    ListStates *m_states = nullptr;
    ListLoader *m_loader = nullptr;
    QString m_error;
    QWidget *m_selectedPanel = nullptr;
    ElidingLabel *m_selectedTitle = nullptr;
    QLabel *m_selectedLine = nullptr;
    QPushButton *m_issue = nullptr;
    ButtonRing *m_issueRing = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    std::optional<QJsonObject> m_selected;
    bool m_answered = false; // a search has been answered
    bool m_submitting = false;
    bool m_started = false;
};

// "Return Book": the open issues as cards (searched by book name on the
// back end), one issue's details over the list with the fine it has run up
// (shown only), and its return as a whole.
class ReturnBookScreen : public ListPage
{
    Q_OBJECT
public:
    explicit ReturnBookScreen(QWidget *parent = nullptr);

    // The details of the issue of a shown card, or of a record.
    void openIssue(int row);
    void openIssue(const QJsonObject &issue);
    QCoro::Task<> returnBook();

    const RecordList &issues() const { return model()->records(); }
    // The issue whose details are open.
    std::optional<QJsonObject> selectedIssue() const;
    ListCards::List *issueList() const;
    Popup *detailsPopup() const { return m_details; }
    QString fineText() const;
    QPlainTextEdit *notesField() const { return m_notes; }
    QPushButton *confirmButton() const { return m_confirm; }

private:
    QPointer<Popup> m_details;
    QPointer<QLabel> m_fine;
    QPointer<QPlainTextEdit> m_notes;
    QPointer<QPushButton> m_confirm;
    QJsonObject m_selected;
};

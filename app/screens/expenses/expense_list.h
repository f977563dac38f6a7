#pragma once
#include <QPointer>
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QImage>
#include <QPair>
#include <QUrl>
#include <optional>

class ExpenseHeaderCard;
class Popup;
class DocumentViewer;
class QLabel;
class QStackedWidget;
struct ShimmerShape;

// The expenses of a month (or of every month or year) for every business
// kind: one list page of the list kit; what differs per kind is its
// `ExpenseLists::Look`.
namespace ExpenseLists {

struct Look
{
    BusinessKind business = BusinessKind::Gym;
    QString screenName;  // "GetExpensesScreen"
    QString entryScreen; // where the back arrow and "Add New Expense" go
    bool frosted = false; // glass panels on glows, else white cards; PDF bills look as PDFs
    QString billLabel;    // before a card's bill button
    bool billZooms = false; // a bill picture zoomed and dragged (else fitted and fixed)
    static const Look &of(BusinessKind business);
};

// "₹" and two decimals, never grouped: 1500 gives ₹1500.00, the text "99.5"
// ₹99.50, none ₹0.00.
QString amountText(const QJsonValue &value);
// An ISO date, with or without a time, as "5 Mar 2025"; other text unchanged.
QString dateText(const QString &text);
// A stored key as a label: "total_amount" reads "Total Amount".
QString fieldLabel(const QString &key);
// A stored value as the details show it: "-" for none; money for keys that
// name an amount and hold a number; dates for keys that name a date; else
// its text. The amount in words is words, never money.
QString fieldValue(const QString &key, const QJsonValue &value);
// The details' rows (label, value): every stored field but the internal
// ones, the usual ones first.
// The shown fields in `order` (the answer's, where known), any others
// after them; without an order the usual fields first.
QList<QPair<QString, QString>> detailRows(const QJsonObject &details, const QStringList &order = {});

// A bill by its stored reference: a PDF when an inline address says so or
// its path (before "?" and "#") ends in ".pdf", whatever the case.
bool isPdf(const QString &reference);
// Where a bill is: a protected file under the receipt folder of the service
// host, or the bytes of an inline "data:" address (none when they do not
// decode).
struct BillSource
{
    QString path;
    bool inline_ = false;
    std::optional<QByteArray> bytes;
};
BillSource billSource(const QString &reference);

// The still placeholder page at a width: the header card, the titles, the
// filter card with its fields and buttons, and the records card with five
// placeholder entries.
ShimmerShape placeholderShape(qreal width);

} // namespace ExpenseLists

// The business's logo in a circle 50 across with a 2 wide border, cut to
// cover it, a ring while it comes; a person on a grey disc without one or
// when it cannot be had. Beside it "Welcome, <name>!" and the e-mail address.
class ExpenseHeaderCard : public QWidget
{
    Q_OBJECT
public:
    ExpenseHeaderCard(const SignedInUser &user, const QColor &ink, QWidget *parent = nullptr);
    enum class Avatar { Person, Loading, Logo };
    Avatar avatar() const { return m_avatar; }
    // The logo's address (empty: none, the person shows).
    QUrl logoAddress() const { return m_address; }
    QLabel *welcome() const { return m_welcome; }
    QLabel *email() const { return m_email; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintAvatar(QWidget *on);
    QWidget *m_circle = nullptr;
    QLabel *m_welcome = nullptr, *m_email = nullptr;
    QColor m_ink;
    QUrl m_address;
    QImage m_logo;
    Avatar m_avatar = Avatar::Person;
};

// The list: month and year (or all) applied by a button, a table when wide
// and cards when narrow, each expense's bill, details and soft delete.
class ExpenseListPage : public ListPage
{
    Q_OBJECT
public:
    explicit ExpenseListPage(const ScreenContext &context, QWidget *parent = nullptr);

    const ExpenseLists::Look &look() const { return m_look; }
    // A row's buttons, as pressing them does.
    void viewBill(const QJsonObject &record);
    QCoro::Task<> loadDetails(QJsonObject record);
    // The details overlay while it shows.
    Popup *detailsOverlay() const { return m_details; }
    QString countText() const;
    // "Add New Expense" and the back arrow: the kind's entry page in this one's place.
    void addNewExpense();
    // The card at the top: the logo's avatar, the welcome and the e-mail address.
    ExpenseHeaderCard *headerCard() const { return m_header; }
    // While the list loads at the start or for the filters, the still
    // placeholder page stands in for the whole body; a reload after a
    // delete keeps the page.
    bool showsPlaceholderPage() const;
    QWidget *placeholderPage() const { return m_placeholder; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCount();
    void buildLook();
    void showPlaceholderPage(bool on);

    const ExpenseLists::Look &m_look;
    QLabel *m_count = nullptr;
    ExpenseHeaderCard *m_header = nullptr;
    QPointer<Popup> m_details;
    QPointer<DocumentViewer> m_bill;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_placeholder = nullptr;
    bool m_quietReload = false;
    // Where the page stood, and what had the focus, when a filter's load
    // put the placeholder in its place.
    int m_keptScroll = 0;
    QPointer<QWidget> m_keptFocus;
    // The filter button last pressed: its load takes the focus from it
    // (to the list, as the button turns off), and gives it back.
    QPointer<QWidget> m_filterPress;
};

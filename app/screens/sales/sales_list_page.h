#pragma once
#include "sale_desks.h"

#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <memory>

class Popup;
class QLabel;
class QPushButton;
class QToolButton;
class SaleCardList;
class ShimmerView;

// The sales of a period for every kind that sells, on the list kit: the
// kind's period chips, one card (or row) per sale, the period's figures
// where the kind shows them, the details with the sale's items and the
// totals by the one rule, the bill, the edit of the customer where the kind
// has one, and the confirmed soft delete (the stock comes back on the back end).
class SalesListPage : public ListPage
{
    Q_OBJECT
public:
    SalesListPage(const SaleDesk &desk, const ScreenContext &context, QWidget *parent = nullptr);
    ~SalesListPage() override;

    const SaleDesk &desk() const { return m_desk; }
    // The kind's cards of the period's figures (null where it has none).
    QWidget *summaryCards() const { return m_cards; }
    // The rows of a sale's details.
    static QList<QPair<QString, QString>> detailsOf(const SaleDesk &desk, const QJsonObject &sale);

    // A sale's items: the list's own, else asked once (kept while the page lives).
    QCoro::Task<std::optional<QJsonArray>> itemsOf(QJsonObject sale);
    QCoro::Task<> openBill(QJsonObject sale);
    // The edit of the customer's name, phone and notes (kinds with an edit),
    // in the sale's card under its buttons; it closes the sale's details, and
    // a save, Cancel, another Edit or a reload closes it.
    QWidget *openEdit(const QJsonObject &sale);
    void closeEdit(const QJsonObject &sale);
    bool editOpen(const QJsonObject &sale) const;
    QCoro::Task<bool> saveEdit(QJsonObject sale, QString name, QString phone, QString notes);
    bool isSaving() const { return m_saving; }

    // The sales' own cards (kinds that have them) and what each card does:
    // its bill downloaded or shared, the sale deleted; one of them at a time
    // per sale, and none while another runs for it.
    SaleCardList *saleCards() const { return m_saleCards; }
    QString runningFor(const QJsonObject &sale) const;
    QCoro::Task<> downloadSale(QJsonObject sale);
    QCoro::Task<> shareSale(QJsonObject sale);
    QToolButton *refreshButton() const { return m_refresh; }
    // The page's placeholder (kinds whose whole page waits for its first
    // answer and for a delete), and whether it stands in the page's place.
    ShimmerView *skeleton() const { return m_skeleton; }
    bool showsSkeleton() const;
    // The sale's items under the details' rows: asked, then a table (or
    // small cards when narrow), "none", or why they did not come with Retry.
    void addItemsSold(Popup *popup, const QJsonObject &sale);
    // The details in the sale's card (kinds whose cards hold them): View
    // opens and closes them, asking for the items the first time; a reload
    // or the sale's edit closes them.
    void toggleDetails(const QJsonObject &sale);
    bool detailsOpen(const QJsonObject &sale) const;
    // What the open details' totals say of a sale.
    static QStringList cardTotalsOf(const QJsonObject &sale);

private:
    // The setup's actions reach the page through `self`, set once it is made.
    SalesListPage(const SaleDesk &desk, const ScreenContext &context, std::shared_ptr<SalesListPage *> self, QWidget *parent);
    void showSummary(bool failed);
    void showSkeleton(bool on);
    void setRunning(const QJsonObject &sale, const QString &what);
    QCoro::Task<> fillItemsSold(QPointer<QWidget> box, QJsonObject sale);
    QCoro::Task<> saveFrom(QPointer<QPushButton> button, QJsonObject sale, QString name, QString phone, QString notes);
    QWidget *editFormOf(QWidget *parent, const QJsonObject &sale);
    QModelIndex cardIndexOf(const QJsonObject &sale) const;
    std::shared_ptr<SalesListPage *> m_self;
    const SaleDesk &m_desk;
    QWidget *m_cards = nullptr; // the kind's summary cards, where it has them
    QHash<QString, QJsonArray> m_items;
    QSet<QString> m_openDetails;
    QSet<QString> m_openEdits;
    int m_editHeight = 0; // an edit form's height in its card
    int m_itemsAsked = 0; // the card details' items on their way
    QCoro::Task<> askItems(QJsonObject sale);
    void relayoutCards();
    QHash<QString, QString> m_running; // by sale: what runs for it
    SaleCardList *m_saleCards = nullptr;
    QToolButton *m_refresh = nullptr;
    QLabel *m_heading = nullptr;
    ShimmerView *m_skeleton = nullptr;
    bool m_skeletonShown = false;
    bool m_reloadAfterDelete = false; // a delete went: the skeleton stays until the list is reloaded
    bool m_saving = false;
};

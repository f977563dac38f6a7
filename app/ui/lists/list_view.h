#pragma once
#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <optional>

class ListModel;
class QAbstractScrollArea;
class QListView;
class QTableView;
class QTimer;
class QModelIndex;
class QRect;
namespace ListCards {
class List;
}

// A list's records as a table at wide widths and as painted cards at
// narrow ones, both views of one ListModel (no widget per record). The
// cards are the painted fee cards unless the page gives a card view of its
// own (a grid). Scrolling near the end, or a first page shorter than the
// view, says `nearEnd` so the next page can load.
class ListView : public QStackedWidget
{
    Q_OBJECT
public:
    // `cards`: a card view of the page's own on the same model (a grid);
    // none: the painted fee cards.
    explicit ListView(ListModel *model, QListView *cards = nullptr, QWidget *parent = nullptr);

    ListModel *model() const { return m_model; }
    // The table from this width on (0: at every width, -1: never). A list
    // with columns shows its table from 700 by default; one without, never.
    void setTableFrom(int width);
    // The table (made when first shown).
    QTableView *table() const { return m_table; }
    // The height a table or card list needs for all its rows, wherever it is scrolled to.
    static int rowsHeightOf(const QWidget *shown);
    QListView *cards() const { return m_cards; }
    // The painted fee cards, when they are the cards.
    ListCards::List *feeCards() const { return m_feeCards; }
    bool showsTable() const;

    // Placeholders in the list's shape while it loads: the page's own
    // widget, else pulsing cards of this many lines (and buttons).
    void setPlaceholder(QWidget *placeholder);
    void setPlaceholderShape(int cards, int lines, bool buttons);
    void showPlaceholders(bool on);
    bool showsPlaceholders() const { return m_placeholding; }
    // One placeholder card after the records while the next page loads (the
    // model's trailing row; the table leaves it out).
    void showMorePlaceholder(bool on);
    // Runs a change (a reload in place) and keeps the list scrolled where it was.
    void keepingPlace(const std::function<void()> &change);
    // How close to the end (pixels) the next page is asked for.
    void setEndDistance(int pixels) { m_endDistance = pixels; }
    // A next page failed: the end is asked for again only once the list has
    // been scrolled away from it and back (not by the list shrinking as its
    // placeholder goes, which would ask again and again).
    void holdEnd() { m_endHeld = true; }
    // The list as tall as its rows, scrolling with the page around it (a
    // page of one scroll area; a table still scrolls sideways). Its end
    // then asks for no next page.
    void setGrowsWithRows(bool grows);
    // A list that scrolls itself told of its rows a screenful or so at a
    // time, more as it nears their end (a search of thousands of books);
    // one that grows with its rows always is.
    void setRowsAhead(bool on);
    bool growsWithRows() const { return m_grows; }
    // A table head narrower than its words takes as many lines as they
    // need (the header growing with it), rather than being cut.
    void setHeadsWrap(bool wrap);
    // The head row on `fill` with its words in `ink` (invalid fill: the kit's look).
    void setHeadColors(const QColor &fill, const QColor &ink);
    // The columns as wide as their heads and values, the room they leave
    // parted equally among them (none stretching alone).
    void setColumnsSpread(bool spread);
    // Every row on the same ground (off: every other row shaded).
    void setPlainRows(bool plain);
    // Each table row a panel of its own on the list's ground, `margin` above
    // and below it: rounded, filled (from `fill` at its top left to
    // `fillEnd` at its bottom right, where set), edged and shadowed where
    // those are set; in place of the shaded rows in a framed table.
    struct RowPanels
    {
        qreal radius = 12;
        int margin = 4;
        QColor fill{Qt::white};
        QColor fillEnd;
        QColor edge;
        QColor shadow;
    };
    void setRowPanels(std::optional<RowPanels> panels);
    // Where the button `key` of a table cell lies (viewport coordinates);
    // empty when the cell has no such button.
    QRect buttonRect(const QModelIndex &index, const QString &key) const;

signals:
    void nearEnd();
    // A row of the table or a card was picked (not by one of its buttons).
    void opened(const QJsonObject &record);
    // A card's button, or a button of a table cell.
    void action(const QString &key, const QJsonObject &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void makeTable();
    void makeHeader();
    void sizeColumns();
    void shareColumns();
    void watchEnd(QAbstractScrollArea *view);
    void checkEnd();
    QAbstractScrollArea *current() const;
    void fitRows();
    int rowsHeight() const;
    ListModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QListView *m_cards = nullptr;
    ListCards::List *m_feeCards = nullptr;
    QWidget *m_placeholder = nullptr;
    int m_tableFrom = -1;
    int m_placeholderCards = 5, m_placeholderLines = 3;
    bool m_placeholderButtons = false;
    bool m_placeholding = false;
    bool m_endAsked = false;
    bool m_endHeld = false;
    bool m_cellButtonPressed = false; // the click that ends now was a cell button's
    int m_endDistance = 300;
    bool m_grows = false;
    // The page that scrolls around a list as tall as its rows.
    void watchPage();
    void watchRowsAhead(QAbstractScrollArea *view);
    void moreRowsIfNear();
    QPointer<QScrollArea> m_page;
    bool m_spread = false;
    bool m_plainRows = false;
    std::shared_ptr<std::optional<RowPanels>> m_rowPanels = std::make_shared<std::optional<RowPanels>>();
    bool m_wrapHeads = false;
    QColor m_headFill, m_headInk;
    QTimer *m_fit = nullptr;
};

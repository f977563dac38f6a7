#pragma once
#include "documents/money_text.h"
#include "ui/card_delegate.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>
#include <functional>
#include <optional>

// What a sale's card says and its colours, in one of two layouts:
// - the bill: its number and day, the customer and the payment, each item
//   with its quantity, price and total as the back end gave them, the
//   discount and tax, the note and the grand total;
// - three panels under "Customer: " and the sale's date and time: the phone
//   and notes, what was sold (three lines and how many more), the total and
//   the payment as kept;
// then its row of buttons.
struct SaleCardWords
{
    enum class Layout { Bill, Panels };
    Layout layout = Layout::Bill;

    struct Button
    {
        QString part; // what a press asks: "delete", "download", "share", "view", "edit"
        QString label;
        MaterialIcon icon;
        QColor ink;
        bool outlined = false; // white with an edge and label in the ink, else filled
    };
    QList<Button> buttons{{QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), QColor(0xE5, 0x39, 0x35), true},
                          {QStringLiteral("download"), QStringLiteral("Download"), MaterialIcon(0xf090), QColor(0x02, 0x2F, 0x40)},
                          {QStringLiteral("share"), QStringLiteral("Share"), MaterialIcon(0xe80d), QColor(0x05, 0xC7, 0x93)}};
    // The buttons share the card's width equally; else each is as wide as
    // its label, 8 apart, wrapping onto another row.
    bool buttonsShareRow = true;
    // The buttons' parts, in order.
    QStringList parts() const
    {
        QStringList out;
        for (const Button &b : buttons)
            out.append(b.part);
        return out;
    }

    // The bill's words and colours.
    QString discount = QStringLiteral("Discount: - %1");
    QString tax = QStringLiteral("Tax (%1%): %2");
    QString note = QStringLiteral("Note: %1");
    QString grandTotal = QStringLiteral("Grand total");
    QColor ink{0x02, 0x2F, 0x40};      // the number's pill
    QColor totalInk{0x05, 0x96, 0x69}; // the grand total
    MoneyText::Style money = MoneyText::threes(); // every amount on the card

    // The panels' words and colours.
    QString customer = QStringLiteral("Customer: %1");
    QString unknownCustomer = QStringLiteral("Unknown Customer");
    QString phone = QStringLiteral("Phone: %1");
    QString notes = QStringLiteral("Notes: %1");
    int notesAtMost = 50; // longer notes are cut there and end in "..."
    QString item = QStringLiteral("%1 (Qty: %2)");
    QString moreItems = QStringLiteral("+%1 more items");
    QString total = QStringLiteral("Total: %1");
    QString payment = QStringLiteral("Payment: %1");
    QColor panelInk{0x2C, 0x3E, 0x50};
    QColor phonePanel{0xE3, 0xF2, 0xFD};
    QColor itemsPanel{0xFF, 0xF3, 0xE0};
    QColor totalPanel{0xE3, 0xF2, 0xFD}, totalPanelEnd{0xBB, 0xDE, 0xFB};
    int panelsAcrossTo = 600; // in a window this wide or narrower each panel spans the card

    // The panels' details, open in the card under its buttons: the items
    // sold as a table (a turning ring until they come), then the totals.
    bool detailsInCard = false;
    QString itemsHeading = QStringLiteral("Items Sold:");
    QStringList itemColumns{QStringLiteral("Product"), QStringLiteral("Qty"), QStringLiteral("Unit Price"),
                            QStringLiteral("Total"), QStringLiteral("Notes")};
    QColor detailsGround{0xF8, 0xF9, 0xFA};
    // The edit of the customer in the card, under its buttons, in place of
    // the details (the list's own form, a real widget over the card).
    bool editInCard = false;

    int maxWidth = 760; // a card is at most this wide, centred
};

// The painted card of one sale (no widget per sale). Its buttons are parts
// keyed as the words name them; while something runs for a sale (`running`
// names it), its buttons are off and the running one turns a ring in place
// of its icon.
class SaleCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit SaleCardDelegate(SaleCardWords words, QObject *parent = nullptr);

    const SaleCardWords &words() const { return m_words; }
    // What runs for a sale now ("" for nothing): one of its parts.
    void setRunning(std::function<QString(const QJsonObject &sale)> running) { m_running = std::move(running); }
    QString runningFor(const QJsonObject &sale) const { return m_running ? m_running(sale) : QString(); }
    // The window's width, which decides whether the panels stand abreast.
    void setWindowWidth(int width) { m_windowWidth = width; }
    // Where the details stand in the card (SaleCardWords::detailsInCard):
    // whether a sale's are open, its items' cells (none while they are
    // asked) and its totals' lines, the last of them bold.
    struct Details
    {
        std::function<bool(const QJsonObject &sale)> open;
        std::function<std::optional<QList<QStringList>>(const QJsonObject &sale)> items;
        std::function<QStringList(const QJsonObject &sale)> totals;
        // The open edit's height in the card (0: closed), and its form.
        std::function<int(const QJsonObject &sale)> editHeight;
        std::function<QWidget *(QWidget *parent, const QJsonObject &sale)> editForm;
    };
    void setDetails(Details details) { m_details = std::move(details); }
    // The open details' box, its items' table and its totals' box in a
    // card `width` wide (empty while closed), for checks.
    // The table is the part of it in sight: `content` wide in all, its
    // columns `columns` wide, scrolled `offset` sideways, with a `bar`
    // under it where it is wider than its box.
    struct DetailsShape
    {
        QRectF box, table, totals;
        bool waiting = false;
        qreal content = 0;
        QList<qreal> columns;
        QRectF bar;
        qreal offset = 0;
    };
    DetailsShape detailsOf(const QJsonObject &sale, qreal width, const QFont &font = QFont()) const;
    // How far a sale's items' table is scrolled sideways (kept while the
    // list lives; held within the table's reach as it is laid out).
    qreal tableOffset(const QJsonObject &sale) const;
    void setTableOffset(const QJsonObject &sale, qreal offset);
    // The thumb of a sideways bar for a table `content` wide scrolled `offset`.
    static QRectF thumbOf(const QRectF &bar, qreal content, qreal offset);
    // Where the open edit stands in a card `width` wide (empty while closed).
    QRectF editBoxOf(const QJsonObject &sale, qreal width) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The form keeps what is typed; nothing goes into the list's records.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The card in its cell (at most `maxWidth` wide, centred) and the
    // rectangle of one of its buttons there.
    QRectF cardIn(const QRectF &cell) const;
    QRectF buttonRect(const QRectF &card, const QJsonObject &sale, const QString &part, const QFont &font) const;
    // The lines the card reads, top to bottom, for checks and sizes.
    QStringList textsOf(const QJsonObject &sale) const;
    // The panels of a card `width` wide, in order (empty for the bill), for checks.
    QList<QRectF> panelsOf(const QJsonObject &sale, qreal width) const;
    // The buttons' words as a card `width` wide draws them (cut ones end in
    // an ellipsis), and whether each carries its mark, for checks.
    QList<QPair<QString, bool>> buttonFacesOf(const QJsonObject &sale, qreal width, const QFont &font) const;
    // The items' names as a bill card `width` wide draws them (cut ones end in an ellipsis), for checks.
    QStringList itemNamesOf(const QJsonObject &sale, qreal width, const QFont &font) const;

    QStringList parts() const { return m_words.parts(); }
    // A sale's day and time as the panels' heading says it ("Mar 7, 2025
    // 2:05 PM"); a text that is no date and time as it came.
    static QString panelDate(const QString &text);

private:
    struct Layout;
    Layout layoutOf(const QJsonObject &sale, const QRectF &card, const QFont &font) const;
    void billLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const;
    void panelsLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const;
    void placeButtons(Layout &l, const QRectF &card, const QFont &font) const;
    void paintBill(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const;
    void paintPanels(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const;
    void paintButtons(QPainter *p, const Layout &l, const QRectF &card, const QFont &font, const QString &running) const;
    // How a button `width` wide shows its words this many px wide: its mark
    // beside them or not, the room for them, and their padding.
    struct ButtonFace
    {
        bool mark = true;
        qreal wordsRoom = 0;
    };
    static ButtonFace buttonFace(qreal width, qreal words);
    void detailsLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const;
    void editLayout(Layout &l, const QJsonObject &sale, const QRectF &card) const;
    void paintDetails(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const;
    SaleCardWords m_words;
    Details m_details;
    QHash<QString, qreal> m_tableOffsets;
    std::function<QString(const QJsonObject &)> m_running;
    int m_windowWidth = 0;
};

// The sales as a column of those cards; a press on a button of a card
// whose sale has nothing running says `partActivated`.
class SaleCardList : public QListView
{
    Q_OBJECT
public:
    explicit SaleCardList(SaleCardWords words, QWidget *parent = nullptr);
    SaleCardDelegate *cards() const { return m_delegate; }
    // The centre of a card's button in viewport coordinates (none when the
    // card has no such part).
    QPoint partCentre(const QModelIndex &index, const QString &part) const;
    // Repaints while something runs, so the ring turns.
    void setTurning(bool on);

signals:
    void partActivated(const QString &part, const QJsonObject &sale);

public:
    // A card's items' table that scrolls sideways under a point of the
    // viewport: the card and its shape there (none: no such table there).
    struct TableAt
    {
        QModelIndex index;
        QRectF card;
        SaleCardDelegate::DetailsShape shape;
    };
    std::optional<TableAt> sideTableAt(const QPoint &at) const;
    // Scrolls the table of a card sideways to `offset`, within its reach.
    void scrollTableTo(const TableAt &table, qreal offset);

protected:
    // A sideways wheel (or Shift and the wheel) over a table that scrolls
    // sideways moves it; a drag on it or on its bar does too.
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Drag
    {
        QPersistentModelIndex index;
        qreal startX = 0, startOffset = 0;
        bool onBar = false;
        bool moved = false;
    };
    std::optional<Drag> m_drag;
    SaleCardDelegate *m_delegate = nullptr;
    QTimer m_turn;
};

// What stands while the sales of the panels' cards load: three cards of
// their shape (the heading, three panels of two lines, three buttons),
// their blocks pulsing together.
class SalePanelsPlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit SalePanelsPlaceholder(SaleCardWords words, QWidget *parent = nullptr);
    // The blocks of the cards at a width and window width, for checks.
    struct Shape
    {
        QList<QRectF> cards, panels, blocks;
    };
    Shape shapeAt(qreal width, int windowWidth) const;
    bool isPulsing() const { return m_pulse.isActive(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    SaleCardWords m_words;
    QTimer m_pulse;
};

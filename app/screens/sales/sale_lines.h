#pragma once
#include "sale_desks.h"

#include "ui/image_viewer.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStackedLayout;
class QStandardItemModel;
class QToolButton;
class QVBoxLayout;
class MessageLine;
class SearchField;
class SectionCard;
class TextField;

// A card of the sale form under its title, headed as the desk's form has
// its cards (`SaleFormSetup::plainHeads`), on `ground` (invalid: white).
SectionCard *saleSection(const SaleDesk &desk, const QString &title, MaterialIcon icon, const QColor &ground = {});

// The lines of a counter sale, however a kind makes them: the page reads
// them, tells them the stock (a reload keeps every line) and empties them.
class SaleLines : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual QList<SaleDraft::Line> lines() const = 0;
    virtual void setStock(const QList<SaleStockEntry> &stock) = 0;
    virtual void setLoading(bool loading) { Q_UNUSED(loading) }
    virtual void clear() = 0;

signals:
    // A line, a quantity or a price changed: the totals follow.
    void changed();

protected:
    // Scrolling the form over a box not entered changes nothing in it.
    void guardWheel(QWidget *box);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// One row a line: the stock in a drop-down (an item out of stock cannot be
// chosen), the quantity as typed (one above the item's stock said under it
// and refused), the unit price (the stock's own where the kind sells at
// it), the line's total and notes.
// The last row stays: a sale has at least one.
class SaleLineRows : public SaleLines
{
    Q_OBJECT
public:
    explicit SaleLineRows(const SaleDesk &desk, QWidget *parent = nullptr);

    QList<SaleDraft::Line> lines() const override;
    void setStock(const QList<SaleStockEntry> &stock) override;
    void clear() override;

    int count() const { return int(m_rows.size()); }
    QComboBox *itemBox(int row) const;
    QSpinBox *quantityBox(int row) const;
    QLineEdit *priceEdit(int row) const;
    TextField *notesField(int row) const;
    QPushButton *addButton() const { return m_add; }
    void addRow();
    void removeRow(int row);

private:
    struct Row
    {
        QWidget *card = nullptr;
        QLabel *title = nullptr;
        QComboBox *item = nullptr;
        QSpinBox *quantity = nullptr;
        MessageLine *overStock = nullptr; // a typed quantity above the item's stock
        TextField *price = nullptr;
        TextField *total = nullptr;
        TextField *notes = nullptr;
        QPushButton *remove = nullptr;
        QVariant held; // the item chosen last (its place in the stock)
        // The item chosen, gone from the stock loaded since (a refresh that
        // found none): the row keeps it, offered in its box alone.
        std::optional<SaleStockEntry> kept;
    };
    static constexpr int kKept = -1; // a box entry's place for the row's kept item
    void fill(Row &r);
    std::optional<SaleStockEntry> entryAt(const Row &r, const QVariant &at) const;
    void chosen(int row);
    void refresh();
    int indexOf(QWidget *card) const;
    int least() const; // a quantity's lowest: 0 where it starts empty
    QString startPrice() const; // a new row's unit price
    static QString overStockText(int stock);
    int mostInStock() const; // the largest stock loaded (the room its words take)

    const SaleDesk &m_desk;
    QList<SaleStockEntry> m_stock;
    QList<Row> m_rows;
    QVBoxLayout *m_column = nullptr;
    QPushButton *m_add = nullptr;
};

// The picker of a basket's source: a sheet from the bottom with its own
// search over the names and subtitles, each entry with what is left of it
// (none left: shown, never chosen).
class SalePickerSheet : public ModalOverlay
{
    Q_OBJECT
public:
    // `available` is what is left of each entry once the basket's lines are counted.
    SalePickerSheet(QWidget *context, const SaleBasketSetup &setup, const SaleSource &source,
                    const QList<QPair<SaleStockEntry, int>> &entries);
    SearchField *searchField() const { return m_search; }
    QListView *list() const { return m_list; }
    // The entries the search leaves, by name.
    QStringList shownNames() const;
    // Chooses the shown entry `row`; false for one with nothing left.
    bool choose(int row);

signals:
    void chosen(const SaleStockEntry &entry);

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    QList<QPair<SaleStockEntry, int>> m_entries;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    SearchField *m_search = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_none = nullptr;
};

// A basket of lines: a tile for each source, the entry picked from its
// stock (or a typed name), a quantity, a price and a note, "Add to bill";
// the same entry added again joins its line (quantities summed, the new
// price). The basket's lines have steppers held to the stock they were
// made with and a bin; the totals follow every change.
class SaleBasket : public SaleLines
{
    Q_OBJECT
public:
    explicit SaleBasket(const SaleDesk &desk, QWidget *parent = nullptr);

    QList<SaleDraft::Line> lines() const override { return m_lines; }
    void setStock(const QList<SaleStockEntry> &stock) override;
    void setLoading(bool loading) override;
    void clear() override;

    QString source() const { return m_source; }
    void selectSource(const QString &key);
    QPushButton *tile(const QString &key) const;
    // The entries of the source chosen, each with what is left of it.
    QList<QPair<SaleStockEntry, int>> offered() const;
    int availableFor(const SaleStockEntry &entry) const;
    // Opens the picker (nothing to pick: says so instead).
    SalePickerSheet *openPicker();
    SalePickerSheet *picker() const { return m_picker; }
    void pick(const SaleStockEntry &entry);
    const std::optional<SaleStockEntry> &picked() const { return m_picked; }
    QToolButton *selector() const { return m_selector; }
    QLineEdit *nameEdit() const;
    QLineEdit *quantityEdit() const;
    QLineEdit *priceEdit() const;
    QLineEdit *noteEdit() const;
    QPushButton *addButton() const { return m_add; }
    // Adds what the inputs say; why not ("" when added), as said.
    QString addLine();
    // One more or one less of a line (never below 1 nor above its stock).
    void step(int line, int change);
    void removeLine(int line);
    int count() const { return int(m_lines.size()); }
    // A line's quantity as its stepper shows it.
    QLabel *quantityLabel(int line) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelector();
    void showLines();
    void emptyInputs();
    void say(const QString &text);

    const SaleDesk &m_desk;
    const SaleBasketSetup &m_setup;
    QList<SaleStockEntry> m_stock;
    QList<SaleDraft::Line> m_lines;
    QList<int> m_limits; // each line's stock when it was made; -1: none (custom)
    QString m_source;
    std::optional<SaleStockEntry> m_picked;
    bool m_loading = true;
    QList<QPushButton *> m_tiles;
    QLabel *m_selectorLabel = nullptr;
    QWidget *m_selectorHolder = nullptr;
    QToolButton *m_selector = nullptr;
    QStackedLayout *m_selectorEnd = nullptr; // the arrow, or the ring while the stock loads
    TextField *m_name = nullptr;
    TextField *m_quantity = nullptr;
    TextField *m_price = nullptr;
    TextField *m_note = nullptr;
    QPushButton *m_add = nullptr;
    SectionCard *m_billCard = nullptr;
    QVBoxLayout *m_billRows = nullptr;
    QLabel *m_empty = nullptr;
    QList<QLabel *> m_quantityLabels;
    QPointer<SalePickerSheet> m_picker;
};

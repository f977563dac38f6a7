#pragma once
#include "core/record_list.h"
#include "ui/cards/list_cards.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// One column of a list: a column of the wide table, and a part of the narrow
// card (its title, the amount at the title's right, a chip, or a
// "Title: value" line). A column may hold buttons: in the table they stand
// in its cell (its text shows where a record has none), on the card they
// join the card's row of buttons.
struct ListColumn
{
    enum class OnCard { Line, Title, Amount, Chip, None };
    QString key;
    QString title;
    // The text shown; unset: the value under `key`.
    std::function<QString(const QJsonObject &)> text;
    // The text's colour; unset or invalid: the usual ink.
    std::function<QColor(const QJsonObject &)> color;
    // The text's weight and slant in the table (unset, upright: the table's).
    std::optional<QFont::Weight> weight;
    bool italic = false;
    int width = 0; // pixels; 0: as wide as its values; -1: the room left
    // Above 0: the table's width parted among the columns with a share in
    // these proportions (2, 2, 1: half, and a quarter each), `width` unused.
    int share = 0;
    // Above 0: the table never makes the column narrower; a table wider than
    // its room scrolls sideways.
    int minWidth = 0;
    // Above 0: a value's text at most this wide in the table, cut with "…"
    // (the whole text in its tooltip), however wide the column.
    int textMax = 0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    OnCard onCard = OnCard::Line;
    // A record's buttons in this column; a button with a label is filled
    // with its colour, one without shows its icon in that colour.
    std::function<QList<ListCards::Button>(const QJsonObject &)> buttons;
    // Valid: the table shows the text as a rounded badge on this fill, in
    // the text's colour.
    QColor tableChip;

    QString textOf(const QJsonObject &record) const;
    QColor colorOf(const QJsonObject &record) const;
    QList<ListCards::Button> buttonsOf(const QJsonObject &record) const;
};

namespace ListColumns {
// A card made of the columns: the title column, the amount, a chip and a
// "Title: value" line for each of the others.
ListCards::Card card(const QList<ListColumn> &columns, const QJsonObject &record);
} // namespace ListColumns

// A list's records and the rows shown of them, for the table and the cards
// alike. Each record's search text is made once, lower-cased, when it is
// loaded (all of them in one UTF-8 block); a search (every word must appear)
// and a record filter pick the rows shown. A search that narrows the one
// before looks only at the rows already shown, and the rows of the searches
// it narrowed are kept: deleting back to one of them (to the empty search
// too) takes its rows as they were, and any other search narrows the
// nearest of them. The views are told by a model reset, never row by row. A
// next page adds its rows at the end without a reset.
class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // RecordRole is the cards' own, so a card painter reads the record alike.
    // CellButtonsRole: a table cell's buttons, as ListCards::buttonsData gives them.
    // PlaceholderRole: the placeholder row at the end while a next page loads.
    enum Role {
        RecordRole = ListCards::RecordRole,
        PlaceholderRole = ListCards::PlaceholderRole,
        SearchRole = Qt::UserRole + 90,
        CellButtonsRole = Qt::UserRole + 91,
        CellChipRole = Qt::UserRole + 92 // the fill of a cell drawn as a badge
    };

    explicit ListModel(QObject *parent = nullptr);

    void setColumns(QList<ListColumn> columns);
    const QList<ListColumn> &columns() const { return m_columns; }
    // What a search looks through: these keys' values; none given: the
    // columns' texts.
    void setSearchKeys(QStringList keys);
    // The cards' content; unset: made of the columns.
    void setCard(std::function<ListCards::Card(const QJsonObject &)> card);
    // The cards are made again (what they show depends on more than the record).
    void refreshCards();

    void setRecords(RecordList records);
    void appendRecords(const RecordList &records);
    // At most this many of the rows shown are told of at first, and after
    // each change of rows (0: all of them): a list as tall as its rows, in a
    // page that scrolls, takes more as the page nears their end.
    void setRowsAtFirst(int rows);
    int rowsAtFirst() const { return m_rowsAtFirst; }
    void showMoreRows(int rows);
    // The rows shown that are told of, and all the rows a search shows.
    int shownRows() const { return exposed(m_shown.size()); }
    int foundRows() const { return int(m_shown.size()); }
    // Removes the first loaded record `which` picks; whether there was one.
    bool removeFirst(const std::function<bool(const QJsonObject &)> &which);

    // One placeholder row after the records (a next page on its way): it
    // holds no record, takes no pick, and a page's rows come in before it.
    void setTrailingPlaceholder(bool on);
    bool hasTrailingPlaceholder() const { return m_trailing; }
    bool isPlaceholder(const QModelIndex &index) const { return m_trailing && index.row() == m_shown.size(); }

    void setSearch(const QString &text);
    // The search as it counts: trimmed and lower-cased.
    const QString &search() const { return m_search; }
    // A further test a record must pass (a status, a range of days); none: every record.
    void setRecordFilter(std::function<bool(const QJsonObject &)> accepts);
    bool hasRecordFilter() const { return bool(m_accepts); }

    // Every record loaded, in order, and the record of a shown row.
    const RecordList &records() const { return m_records; }
    int loadedCount() const { return int(m_records.size()); }
    QJsonObject recordAt(int row) const;
    // A loaded record, read from its text once for the paints that follow.
    QJsonObject loadedRecord(int source) const;
    int sourceRow(int row) const { return m_shown.value(row, -1); }

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        return QAbstractTableModel::index(row, column, parent);
    }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QString searchTextAt(int source) const;
    // Roles of a subclass's own painter, by loaded row; an invalid value
    // leaves the role to this model.
    virtual QVariant recordData(int source, int role) const;
    // Records were loaded from `first` on (0 after a reset), or one was
    // removed: a subclass prepares what it shows.
    virtual void recordsAdded(int first) { Q_UNUSED(first); }
    virtual void recordRemoved(int source) { Q_UNUSED(source); }

private:
    // The rows a search shows: its words (UTF-8, lower-cased) and the rows.
    struct Found
    {
        QList<QByteArray> words;
        QList<int> rows;
    };
    void addSearchText(int source) const;
    // Every record's search text, read once a search needs it.
    void readSearchTexts() const;
    int exposed(qsizetype rows) const;
    // Whether a record's search text holds every word.
    bool matches(int source, const QList<QByteArray> &words) const;
    // The rows (ascending) whose search text holds the word.
    QList<int> holding(const QList<int> &rows, const QByteArray &word) const;
    // Every record the record filter lets through, with no words.
    void rebuild();
    // Makes the search of `words` the one shown.
    void find(const QList<QByteArray> &words);
    const ListCards::Card &cardOf(int source) const;

    QList<ListColumn> m_columns;
    QStringList m_searchKeys;
    QList<QByteArray> m_searchKeyBytes; // the same in UTF-8, as records' texts hold them
    mutable QList<QByteArrayView> m_searchValues; // a record's, as its search text is read
    std::function<ListCards::Card(const QJsonObject &)> m_card;
    RecordList m_records;
    mutable QByteArray m_searchText;       // every record's, lower-cased, one after another
    mutable QList<qsizetype> m_searchEnds; // where each record's ends in it
    mutable bool m_searchRead = true;      // both hold every record's
    int m_rowsAtFirst = 0;
    int m_limit = 0; // rows told of at most (0: all)
    // The search shown (last) and those it narrowed, back to no words (first).
    QList<Found> m_trail;
    QList<int> m_shown; // the records shown, by loaded row (the last search's)
    QString m_search;
    std::function<bool(const QJsonObject &)> m_accepts;
    bool m_trailing = false;
    mutable QHash<int, ListCards::Card> m_cards; // made when first painted, a few screenfuls kept
    mutable QHash<int, QJsonObject> m_read;      // records lately read from their text
};

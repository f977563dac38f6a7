#pragma once
#include "models/record_kind.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QPixmap>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <functional>

// What a card shows of one record: a title, labelled lines and a photo.
// Each screen describes its records with one of these.
struct RecordCardLayout
{
    QString titleKey;
    QString missingTitle;                     // when the title key is absent
    QList<QPair<QString, QString>> lines;     // label, key; empty values hidden
    // The photo's path on the service host (protected: fetched with the
    // token); empty for none.
    std::function<QString(const QJsonObject &)> photoPath;
    // Keys the directory search reads; the title key when empty.
    QStringList searchKeys;
    QString idKey = QStringLiteral("id");
};

namespace RecordCards {
// A kind's cards: its title key, missing title, summary lines, photo and
// search keys.
RecordCardLayout layoutOf(const RecordKind &kind);
} // namespace RecordCards

// Records as cards: one row per JSON record, in the back end's order.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, LinesRole, PhotoPathRole, SearchRole, RecordRole };

    explicit RecordListModel(RecordCardLayout def, QObject *parent = nullptr);
    void setRecords(QList<QJsonObject> records);
    const QList<QJsonObject> &records() const { return m_records; }
    const RecordCardLayout &def() const { return m_layout; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row
    {
        QString title;
        QStringList lines;
        QString photo;
        QString search; // lower-cased
    };
    RecordCardLayout m_layout;
    QList<QJsonObject> m_records;
    QList<Row> m_rows;
};

// Search over the cards: every word of the text must appear in the
// record's search keys, without regard to case.
class RecordFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit RecordFilterModel(QObject *parent = nullptr);
    void setSearch(const QString &text);
    const QString &search() const { return m_search; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QString m_search;
    QStringList m_words;
};

// Member and other photos fetched once with the session's token and kept
// for the run; a photo that fails leaves its card's fallback.
class PhotoCache : public QObject
{
    Q_OBJECT
public:
    static PhotoCache &instance();
    // The photo when loaded; otherwise starts loading it (once).
    std::optional<QPixmap> photo(const QString &path);
    void clear();

signals:
    void loaded(const QString &path);

private:
    QCoro::Task<> fetch(QString path);
    QHash<QString, QPixmap> m_photos;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};

// Paints one card: the photo in a circle (initials when there is none), the
// title and the lines, centred.
class RecordCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setCardSize(QSize size) { m_size = size; }

private:
    QSize m_size{220, 260};
};

// The grid of cards: columns and card shape follow the width; one view, no
// widget per record.
class RecordCardGrid : public QListView
{
    Q_OBJECT
public:
    explicit RecordCardGrid(QWidget *parent = nullptr);
    void setSourceModel(RecordListModel *model);
    RecordFilterModel *filter() const { return m_filter; }
    RecordListModel *source() const { return m_source; }
    // Columns and width-to-height ratio for a width.
    static int columnsFor(int width);
    static double ratioFor(int width);
    int columns() const { return m_columns; }
    QSize cardSize() const { return m_card; }

signals:
    void recordActivated(const QJsonObject &record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    RecordListModel *m_source = nullptr;
    RecordFilterModel *m_filter = nullptr;
    RecordCardDelegate *m_delegate = nullptr;
    int m_columns = 1;
    QSize m_card;
};

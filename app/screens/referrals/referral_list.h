#pragma once
#include "ui/card_delegate.h"

#include <QAbstractListModel>
#include <QJsonObject>
#include <QSortFilterProxyModel>

// The referrals of the last successful load, each as the back end sent it.
class ReferralListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    void reset(QList<QJsonObject> records);
    const QList<QJsonObject> &records() const { return m_records; }

private:
    QList<QJsonObject> m_records;
};

// Name, month and date filters over the referrals.
class ReferralFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // query: as typed (trimmed and lower-cased here); month: "" or "1".."12";
    // date: "" or yyyy-MM-dd.
    void setFilters(const QString &query, const QString &month, const QString &date);
    static bool passes(const QJsonObject &record, const QString &query, const QString &month, const QString &date);

    // Counters over what passes.
    int total() const { return rowCount(); }
    int withStatus(const QString &status) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_query;
    QString m_month;
    QString m_date;
};

// Paints one referral card: name and status pill, contact lines, and the two
// steps (referred, onboarded) with their relative times.
class ReferralCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit ReferralCardDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a step's title goes in a card painted in `cell`.
    QRectF stepTitleRoom(const QRect &cell) const;

    static QColor statusColor(const QJsonValue &status);
    static bool isOnboarded(const QJsonObject &record);
};

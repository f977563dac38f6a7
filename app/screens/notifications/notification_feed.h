#pragma once
#include "ui/call_runner.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <functional>

// The notifications of the last load, each held as the back end sent it.
class NotificationListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, MessageRole, CreatedAtRole, ReadRole, UnreadRole, RecordRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<QJsonObject> &records() const { return m_records; }
    void reset(QList<QJsonObject> records);
    // The first record with this id, or -1.
    int rowOf(qint64 id) const;
    void setRead(int row);
    void setAllRead();
    void removeAt(int row);
    void removeRead();

    // The rules of a record's keys.
    static qint64 idOf(const QJsonObject &record); // 0 when missing or not an integer
    static bool isRead(const QJsonObject &record);   // 1 or true
    static bool isUnread(const QJsonObject &record); // 0 or false
    static int unreadIn(const QList<QJsonObject> &records);

private:
    QList<QJsonObject> m_records;
};

// The notification feed of the signed-in account: the one load, the five
// actions and the message each outcome gives. Single-record actions name
// their record by id and find it again when their answer arrives, so a list
// that changed meanwhile never gets the wrong record changed. Its calls run
// for the screen it belongs to: once that is gone or no longer shown, no
// answer changes anything.
class NotificationFeed : public QObject
{
    Q_OBJECT
public:
    enum class Confirm { DeleteOne, DeleteAll, DeleteRead };
    using Confirmer = std::function<QCoro::Task<bool>(Confirm)>;

    explicit NotificationFeed(QWidget *screen);

    NotificationListModel *model() const { return m_model; }
    int unreadCount() const { return m_unreadCount; }
    bool isLoading() const { return m_isLoading; }
    // The last load failed: there is no list to call empty.
    bool loadFailed() const { return m_loadFailed; }
    // Why it failed, in words for the error view ("" when no answer came).
    QString loadFailure() const { return m_loadFailure; }
    void setConfirmer(Confirmer confirmer) { m_confirm = std::move(confirmer); }
    // The controls of the bulk actions, kept off while one of them runs.
    void setBulkControls(QList<QWidget *> controls) { m_bulkControls = std::move(controls); }

    QCoro::Task<> loadNotifications();
    QCoro::Task<> markAsRead(qint64 id);
    QCoro::Task<> markAllAsRead();
    QCoro::Task<> deleteNotification(qint64 id);
    QCoro::Task<> deleteAllNotifications();
    QCoro::Task<> deleteAllReadNotifications();

signals:
    void changed(); // list, count or loading flag
    void message(const QString &text, bool isError);

private:
    enum class Bulk { MarkAll, DeleteAll, DeleteRead };
    QCoro::Task<> runBulk(Bulk bulk);
    QCoro::Task<> confirmThenRun(Confirm question, Bulk bulk);
    QCoro::Task<bool> confirm(Confirm question);
    void setLoading(bool loading);
    void setUnread(int count);

    CallRunner m_calls;
    NotificationListModel *m_model;
    int m_unreadCount = 0;
    bool m_isLoading = true;
    bool m_loadFailed = false;
    QString m_loadFailure;
    Confirmer m_confirm;
    QList<QWidget *> m_bulkControls;
};

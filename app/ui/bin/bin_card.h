#pragma once
#include "ui/bin/bin_setup.h"

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>

class GlassButton;
class QLabel;

// One deleted record on the card frame: a red band with its name, the
// "DELETED" badge and a line under it; its rows (scrolling inside the card);
// its file's button; the deletion box with the time left before it goes for
// good; and the restore button at the foot.
class BinCard : public QWidget
{
    Q_OBJECT
public:
    BinCard(const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QString restoreKey() const { return m_key; }
    // The running restore's key (empty: none runs): every button is off
    // while one runs, and the running one says so.
    void showRestoring(const QString &runningKey);
    GlassButton *restoreButton() const { return m_restore; }
    GlassButton *fileButton() const { return m_file; }
    // What the card shows, label by label ("Time Remaining:" among them).
    QString valueOf(const QString &label) const;

signals:
    void restoreAsked(const QJsonObject &record);
    void fileAsked(const QJsonObject &record, const QString &stored, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QJsonObject m_record;
    QString m_key;
    QString m_label;
    GlassButton *m_restore = nullptr;
    GlassButton *m_file = nullptr;
    QList<QPair<QString, QLabel *>> m_values;
};

// A placeholder card's shape while a tab loads.
class BinSkeleton : public QWidget
{
    Q_OBJECT
public:
    explicit BinSkeleton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

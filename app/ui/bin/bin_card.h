#pragma once
#include "ui/bin/bin_setup.h"
#include "ui/image_store.h"
#include "ui/shimmer.h"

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
    // `picture`: where the band's picture comes from (`BinValues::pictureOf`).
    BinCard(const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth,
            const std::optional<ImageStore::Source> &picture = std::nullopt, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QString restoreKey() const { return m_key; }
    // The running restore's key (empty: none runs): every button is off
    // while one runs, and the running one says so.
    void showRestoring(const QString &runningKey);
    GlassButton *restoreButton() const { return m_restore; }
    GlassButton *fileButton() const { return m_file; }
    // What the card shows, label by label ("Time Remaining:" among them).
    QString valueOf(const QString &label) const;
    // The band's picture once it came (null while it comes, failed or none).
    QImage picture() const;
    // The chips' texts and the item boxes' lines ("name|Qty: 2|Unit: ₹5.00|Total: ₹10.00").
    QStringList chips() const;
    QStringList itemLines() const;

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
    class BinThumb *m_thumb = nullptr;
    QStringList m_chips;
    QStringList m_items;
};

// The placeholder cards while a tab loads: as many as the width gives
// columns (one column: 3, else two rows), each as high as the tab's cards,
// swept by one light.
class BinSkeleton : public ShimmerView
{
    Q_OBJECT
public:
    // `cardHeight` is asked at every paint: the cards' height follows the window.
    BinSkeleton(std::function<int()> cardHeight, QWidget *parent = nullptr);
    static const ShimmerSweep &binSweep();
    static ShimmerShape shapeAt(qreal width, int cardHeight);
};

#pragma once
#include "ui/bin_tabs/bin_setup.h"
#include "ui/image_store.h"
#include "ui/shimmer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>

class BinButton;
class GlassButton;
class QLabel;

// One deleted record on the card frame: an optional picture across the
// top, the red band with its picture, title, "DELETED" badge and lines;
// the body's entries in the setup's order (rows, sections, lists, the
// file's button, the deletion box with the time left before the record
// goes for good), scrolling inside the card; the restore button at the foot.
class BinCard : public QWidget
{
    Q_OBJECT
public:
    // `picture`: where the card's picture comes from (`BinValues::pictureOf`).
    BinCard(const BinSetup &setup, const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth,
            const std::optional<ImageStore::Source> &picture = std::nullopt, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QString restoreKey() const { return m_key; }
    // The running restore's key (empty: none runs): every button is off
    // while one runs, and the running one says so.
    void showRestoring(const QString &runningKey);
    BinButton *restoreButton() const { return m_restore; }
    GlassButton *fileButton() const { return m_file; }
    QString title() const;
    // What the card shows, label by label ("Time Remaining:" among them).
    QString valueOf(const QString &label) const;
    // The label that shows a row's value (none without the row).
    QLabel *valueLabel(const QString &label) const;
    // A row's value ink, and whether it is bold.
    QColor inkOf(const QString &label) const;
    bool isStrong(const QString &label) const;
    // The band's lines, and the body's entries in order: "Label|value" for a
    // row, "# Heading" for a section, "= text" for a paragraph or notice,
    // "Label|[a, b]" for chips, "+ Heading (n)" and one line a box for a list.
    QStringList bandLines() const { return m_lines; }
    QStringList entries() const { return m_entries; }
    // The card's picture once it came (null while it comes, failed or none).
    QImage picture() const;
    // The chips' texts and the sold items' lines ("name|Qty: 2|Unit: ₹5.00|Total: ₹10.00").
    QStringList chips() const { return m_chips; }
    QStringList itemLines() const { return m_items; }

signals:
    void restoreAsked(const QJsonObject &record);
    // `pdf`: the record or its name says the file is a PDF.
    void fileAsked(const QJsonObject &record, const QString &stored, const QString &title, bool pdf);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QJsonObject m_record;
    QString m_key;
    BinButton *m_restore = nullptr;
    GlassButton *m_file = nullptr;
    QLabel *m_title = nullptr;
    QList<QPair<QString, QLabel *>> m_values;
    QStringList m_lines;
    QStringList m_entries;
    QList<class BinPictureView *> m_pictures;
    QStringList m_chips;
    QStringList m_items;
};

// The placeholder cards while a tab loads: as many as the width gives
// columns (one column: 3, else two rows), each as high as the tab's cards,
// swept by one light. While the whole bin loads, the page's own: a
// placeholder header and tab bar over the cards.
class BinSkeleton : public ShimmerView
{
    Q_OBJECT
public:
    // The placeholders' band runs from `from` to `to` (the bin's colours);
    // the cards' height and the gutter are asked at every paint, as they
    // follow the window.
    struct Look
    {
        QColor from{0x1A, 0x2A, 0x3A};
        QColor to{0x4A, 0x6F, 0xA5};
        int cardHeight = 420;
        int gutter = 16;
        // The whole page: the width is the window's; the cards stand in a
        // column at most 1200 wide from a width of 700, under a header strip
        // and a tab bar of `tabHeight`.
        bool page = false;
        int tabHeight = 68;
    };
    BinSkeleton(std::function<Look()> look, QWidget *parent = nullptr);
    static const ShimmerSweep &binSweep();
    static ShimmerShape shapeAt(qreal width, const Look &look);
    // The placeholder tab bar's pills at a window's width: one for every
    // 110 of its inner width (84 below 700), from 2 to 8.
    static int pillsAt(qreal width, int gutter);
};

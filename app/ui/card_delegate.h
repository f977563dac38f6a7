#pragma once
#include "ui/icons.h"
#include "ui/image_store.h"

#include <QMarginsF>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <functional>

// The base of painted list cards: where the card lies in its cell, the card
// itself (soft layered shadow, fill, border, hover and pressed tints), and
// the parts cards are made of (a picture cropped to a circle or rounded
// rectangle with its fallback, elided text lines, a chip). A card delegate
// sets its look once and paints its own content over `paintCard`.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Look
    {
        QMarginsF margins;  // from the cell's edges to the card's
        qreal radius = 16;
        // Shadow: `spread` growing copies of the card, each `shadowDy` lower,
        // in `shadowColor`; spread 0 is one copy moved down.
        int spread = 4;
        qreal shadowDy = 3;
        QColor shadowColor{0, 0, 0, 6};
        QColor fill{Qt::white};
        QColor fillEnd;      // when valid: a diagonal gradient from `fill`
        QColor tint;         // laid over the fill when valid (unread, selected)
        QColor border;       // none when invalid
        qreal borderWidth = 1;
        QColor hoverTint;    // over the card while the pointer is on it
        QColor pressedTint;  // over the card while it is pressed
        // The size hint. A width of 0 or less takes the option's width (400
        // when it has none), or with `followsView` the view's, at least `minWidth`.
        QSize cell{300, 100};
        bool followsView = false;
        int minWidth = 0;
    };

    // A picture in a circle or rounded rectangle, with what shows without one.
    struct Picture
    {
        enum class Shape { Circle, Rounded, Clip } shape = Shape::Rounded; // Clip: the painter's clip as it is
        qreal radius = 12;
        QColor loadingFill{0xEE, 0xEE, 0xEE};
        QColor fallbackFill{0xE0, 0xE0, 0xE0};
        MaterialIcon fallbackIcon;  // drawn on the fallback, when set
        QColor fallbackIconColor{0x9E, 0x9E, 0x9E};
        qreal fallbackIconSize = 0; // 0: half the shorter side
        QString initials;           // drawn on the fallback instead of an icon
        QColor initialsColor;
        qreal initialsShare = 0.36; // the initials' pixel size, as a share of the height
        // Valid: the fallback shaded from `fallbackFill` (top left) to this
        // (bottom right).
        QColor fallbackFillTo;
    };

    // A round picture's rim: a white ring `width` wide around its circle,
    // over a soft shadow of `shadow`, `drop` lower and spread over `blur`.
    struct Rim
    {
        QColor shadow;
        qreal width = 2;
        qreal drop = 3;
        qreal blur = 8;
        // What the ring and its shadow take around the circle.
        QMarginsF room() const;
    };

    // A rounded label: fill (or horizontal gradient), border, icon and text.
    struct Chip
    {
        QColor fill;
        QColor fillEnd;   // when valid: a gradient from left to right
        QColor border;    // none when invalid
        qreal radius = 13;
        QColor textColor;
        QFont font;
        MaterialIcon icon;
        QColor iconColor;
        qreal iconSize = 15;
        qreal iconCentre = 18; // from the chip's left edge
        qreal textLeft = 30;
        qreal textRight = 8;
    };

    explicit CardDelegate(Look look, QObject *parent = nullptr);

    const Look &look() const { return m_look; }
    void setLook(const Look &look) { m_look = look; }
    void setCell(QSize cell) { m_look.cell = cell; }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The card's rectangle in a cell.
    QRectF cardRect(const QRectF &cell) const;
    // Paints shadow, surface, tint and border in the delegate's look, with
    // the hover and pressed tints the option's state asks for; gives the
    // card's shape for clipping.
    QPainterPath paintCard(QPainter *painter, const QRectF &card, const QStyleOptionViewItem &option) const;
    static QPainterPath paintCard(QPainter *painter, const QRectF &card, const Look &look, QStyle::State state = {});

    // The picture cropped to fill `area`, or its fallback when `image` is null
    // (`loading`: the plain loading fill).
    static void paintPicture(QPainter *painter, const QRectF &area, const QImage &image, const Picture &style,
                             bool loading = false);
    // Asks the image store for the picture and paints what is there.
    static ImageStore::State paintStoredPicture(QPainter *painter, const QRectF &area, const ImageStore::Source &source,
                                                const Picture &style);
    // The rim around a round picture's `circle`, painted before the picture.
    static void paintRim(QPainter *painter, const QRectF &circle, const Rim &rim);
    // The first letters of the first two words, upper-cased.
    static QString initialsOf(const QString &name);

    // Up to `maxLines` lines of `text` broken at `width`, the last one elided.
    static QStringList elidedLines(const QString &text, const QFont &font, int width, int maxLines);
    // One elided line of text.
    static void paintLine(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
                          const QColor &color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    static void paintChip(QPainter *painter, const QRectF &rect, const QString &text, const Chip &chip);
    // A copy of `base` at a pixel size and weight.
    static QFont sized(QFont base, int pixelSize, QFont::Weight weight = QFont::Normal);

    // What `draw` paints inside `bounds`, made once into a picture kept
    // under `key` (which names everything the drawing depends on, its size
    // aside) and copied on later calls: a card's shadow, surface and border,
    // or a cropped picture, cost a copy rather than a rasterised path each
    // time a grid is painted. A painter that scales, rotates or fades draws
    // directly. `draw` starts on a painter with `painter`'s font, pen and
    // brush, and must not reach outside `bounds`.
    static void paintCached(QPainter *painter, const QRectF &bounds, const QString &key,
                            const std::function<void(QPainter *)> &draw);
    // Lets go of every kept drawing (the program back at its first page: the
    // closed screens' cards go with them, as Qt's own pictures do).
    static void letGoOfKeptDrawings();

private:
    Look m_look;
};

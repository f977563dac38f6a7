/*
 * Builds the card of one deleted record from its tab's setup, and the shimmering placeholder for
 * such cards. The BinCard constructor lays out everything in one pass: top picture, band,
 * scrolling body, restore footer. It notes the shown texts and value labels on the way, which the
 * getters read later. Afterwards pictures arrive on their own, and showRestoring() sets the
 * footer's state. The card restores and opens nothing itself: it emits restoreAsked and fileAsked
 * with its record. BinSkeleton works out its blocks from a width and a Look alone.
 */
#include "screens/deleted/bin_card.h"
#include "screens/deleted/bin_button.h"

#include "ui/bin_tabs/bin_values.h"
#include "ui/glass/glass_button.h"
#include "ui/icons.h"
#include "ui/image_viewer.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kBinCardRed{0xDC, 0x35, 0x45};
const QColor kCardGreen{0x28, 0xA7, 0x45};
const QColor kCardAmber{0xFF, 0xC1, 0x07};
const QColor kCardLabelInk{0x34, 0x3A, 0x40};
const QColor kCardValueInk{0x6C, 0x75, 0x7D};
const QColor kCardGrey{0xF5, 0xF5, 0xF5};
const QColor kCardBoxGrey{0xF8, 0xF9, 0xFA};
const QColor kCardEdge{0xE9, 0xEC, 0xEF};
constexpr qreal kBinCardRadius = 12;

// Takes the colour by value, so the shared constants above keep their own alpha. The alpha runs
// from 0 to 255.
QColor cardAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// A circle, or a box with rounded corners (the top ones only where asked; none for a radius of 0).
QPainterPath pictureShape(const QRectF &r, bool circle, qreal radius, bool topOnly)
{
    QPainterPath path;
    if (circle) {
        path.addEllipse(r);
    } else if (radius <= 0) {
        path.addRect(r);
    } else if (topOnly) {
        // The rounded box is made taller by one radius and then cut back to r, which leaves the
        // lower corners square. With a height of 100 and a radius of 12 the box is 112 high, and
        // its lower curves begin exactly at the cut at 100.
        path.addRoundedRect(r.adjusted(0, 0, 0, radius), radius, radius);
        QPainterPath clip;
        clip.addRect(r);
        path = path.intersected(clip);
    } else {
        path.addRoundedRect(r, radius, radius);
    }
    return path;
}

// A box in a fill with a border: the band, the badge, the deletion box.
// `corners`: all rounded, the top ones only, or none.
class BinFill : public QWidget
{
public:
    enum class Corners { All, Top, None };
    BinFill(QColor from, QColor to, QColor border, qreal radius, Corners corners, QWidget *parent = nullptr)
        : QWidget(parent), m_from(from), m_to(to), m_border(border), m_radius(radius), m_corners(corners)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side, so that a border 1 wide, drawn centred on the path,
        // falls on whole pixels and is not cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = pictureShape(r, false, m_corners == Corners::None ? 0 : m_radius, m_corners == Corners::Top);
        // Runs from the top left to the bottom right corner; the same colour at both ends gives a
        // flat fill, as tintedBox() uses it.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.fillPath(path, g);
        // A default QColor is invalid, so passing {} for the border means none is drawn.
        if (m_border.isValid()) {
            p.setPen(QPen(m_border, 1));
            p.drawPath(path);
        }
    }

private:
    QColor m_from, m_to, m_border;
    qreal m_radius;
    Corners m_corners;
};

// A rounded box tinted with a colour, edged in a stronger tint of it.
BinFill *tintedBox(const QColor &color, int fill, int edge, QWidget *parent)
{
    // fill and edge are alphas of the one colour: the deletion box's 26 and 140 come to about 10 %
    // and 55 %.
    return new BinFill(cardAlpha(color, fill), cardAlpha(color, fill), cardAlpha(color, edge), 10, BinFill::Corners::All, parent);
}

QLabel *binCardText(const QString &words, Tokens::TextStyle style, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    // Record values are shown as typed: without the plain format a QLabel would guess, and could
    // render a value with tags in it as rich text. Wrapping is on by default here; callers that
    // need a single line turn it off again.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::setText(label, style, ink);
    return label;
}

QLabel *cardLabel(const QString &words, QWidget *parent)
{
    return binCardText(words, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, parent);
}

QLabel *cardIcon(char16_t glyph, const QColor &ink, int size, QWidget *parent)
{
    auto *mark = new QLabel(parent);
    // Rendered at the parent's pixel ratio to stay sharp on a dense screen, so the parent must not
    // be null. The ratio is read once, when the label is made.
    mark->setPixmap(Icons::pixmap(MaterialIcon(glyph), ink, size, parent->devicePixelRatioF()));
    return mark;
}

// Scales the image until it covers the clip's box and centres it, so the excess is cut off evenly.
// A 400 x 200 image in a 100 x 100 box becomes 200 x 100 and loses 50 on the left and on the
// right. save() and restore() keep the clip from reaching what the caller draws next.
void drawCovering(QPainter &p, const QPainterPath &clip, const QImage &image)
{
    const QRectF r = clip.boundingRect();
    const QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
    p.save();
    p.setClipPath(clip);
    p.drawImage(QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    p.restore();
}

} // namespace

// A card's picture where it stands: in the band (a circle or a rounded
// square, its icon until the picture comes and when there is none), across
// the top of the card (swept while it comes, its placeholder when there is
// none), or large in the body (only once it came; a click shows it whole).
class BinPictureView : public QWidget
{
public:
    enum class Role { Band, Top, Body };
    BinPictureView(Role role, const BinPicture &setup, char16_t icon, bool pdf, bool coming, QWidget *parent)
        : QWidget(parent), m_role(role), m_setup(setup), m_icon(icon), m_pdf(pdf), m_coming(coming)
    {
        setObjectName(role == Role::Band ? QStringLiteral("binPicture")
                      : role == Role::Top ? QStringLiteral("binTopPicture")
                                          : QStringLiteral("binBodyPicture"));
        // The ring and the sweep are made only while a picture is expected. In all other cases
        // their pointers stay null, which settle() and resizeEvent() test for.
        if (role == Role::Band) {
            setFixedSize(setup.size, setup.size);
            if (coming) {
                m_ring = new ProgressRing(18, Qt::white, this);
                // Centred by hand, since no layout holds it: a picture of 56 puts the ring of 18
                // at (56 - 18) / 2 = 19.
                m_ring->move((setup.size - 18) / 2, (setup.size - 18) / 2);
            }
        } else if (role == Role::Top) {
            setFixedHeight(setup.height);
            if (coming) {
                static const ShimmerSweep sweep{ShimmerSweep::band(QColor(0xE4, 0xE7, 0xEB), QColor(0xF6, 0xF7, 0xF9), 0.1, 0.9),
                                                -1, 3, 1, 3, 1300};
                // The view has no width yet, so the block is described as a function of the width.
                // It captures the height by value and does not depend on this view's members.
                m_sweep = new ShimmerView(
                    sweep,
                    [height = setup.height](qreal w) {
                        ShimmerShape s;
                        s.blocks.append({QRectF(0, 0, w, height), 0});
                        s.height = height;
                        return s;
                    },
                    this);
            }
        } else {
            // Starts hidden and takes no room in the body until setImage() brings a real picture;
            // after a failure it simply stays hidden.
            setFixedHeight(140);
            setCursor(Qt::PointingHandCursor);
            hide();
        }
    }
    void setImage(const QImage &image)
    {
        // The image is stored before settle() asks for a repaint. A null image hides the body's
        // view again, while the other two places fall back to their icon or placeholder.
        m_image = image;
        settle();
        if (m_role == Role::Body)
            setVisible(!image.isNull());
    }
    void fail()
    {
        // Changes the words of one placeholder only, the NoteFile one across the top; elsewhere a
        // failure looks the same as having no picture.
        m_failed = true;
        settle();
    }
    const QImage &image() const { return m_image; }
    // The body's picture is lower on a narrow window.
    void setNarrow(bool narrow)
    {
        if (m_role == Role::Body)
            setFixedHeight(narrow ? 120 : 140);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The sweep is a plain child without a layout, so it has to be given the view's size at
        // every resize.
        if (m_sweep)
            m_sweep->setGeometry(rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only the body's picture opens, only with the left button, and only once it has come.
        // Presses on the band's or the top picture do nothing here.
        if (m_role != Role::Body || m_image.isNull() || event->button() != Qt::LeftButton)
            return;
        // The whole picture, pannable and zoomable, its close in the corner.
        ImageViewer::Options o;
        o.image = m_image;
        o.bar = false;
        o.maxZoom = 5.0;
        ImageViewer::open(this, o);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_role == Role::Band) {
            const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
            const QPainterPath clip = pictureShape(r, m_setup.circle, 10, false);
            p.fillPath(clip, QColor(255, 255, 255, 56));
            // Three cases: the picture, the icon when none is coming, or just the pale fill while
            // the ring turns above it. The border is drawn last, over the clipped picture's edge.
            if (!m_image.isNull()) {
                drawCovering(p, clip, m_image);
            } else if (!m_coming) {
                // Half the picture's size, but at least 20: a size of 56 gives 28, and a size of
                // 36 gives 20 instead of 18.
                const int size = qMax(20, m_setup.size / 2);
                const QPixmap icon = Icons::pixmap(MaterialIcon(m_icon), Qt::white, size, devicePixelRatioF());
                p.drawPixmap(QPointF(r.center().x() - size / 2.0, r.center().y() - size / 2.0), icon);
            }
            p.setPen(QPen(QColor(255, 255, 255, 150), 2));
            p.drawPath(clip);
            return;
        }
        const QRectF r = QRectF(rect());
        const QPainterPath clip = pictureShape(r, false, m_role == Role::Top ? kBinCardRadius : 10, m_role == Role::Top);
        if (!m_image.isNull()) {
            drawCovering(p, clip, m_image);
            return;
        }
        // The body has no placeholder, and while the top picture is still coming the sweep covers
        // this place.
        if (m_role != Role::Top || m_coming)
            return;
        // The placeholder: a soft grey panel with an icon over a word.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, kCardGrey);
        g.setColorAt(1, QColor(0xE0, 0xE0, 0xE0));
        p.fillPath(clip, g);
        char16_t glyph = 0xe3f4; // image
        QString word = QStringLiteral("No Image");
        QColor ink(0x9E, 0x9E, 0x9E);
        int size = 40;
        // The setup picks the glyph and word, starting from the general "No Image". For a NoteFile
        // a failed fetch is tested before the PDF flag: m_failed means there was a picture to
        // fetch, so the word is "Image" and not a file type.
        switch (m_setup.stand) {
        case BinPicture::Stand::NoPhoto:
            glyph = 0xe7fd; // person
            word = QStringLiteral("No Photo");
            size = 56;
            break;
        case BinPicture::Stand::NoteFile:
            if (m_failed) {
                word = QStringLiteral("Image");
            } else if (m_pdf) {
                glyph = 0xe415; // picture_as_pdf
                ink = QColor(0xE5, 0x73, 0x73);
                word = QStringLiteral("PDF File");
            } else {
                glyph = 0xe24d; // insert_drive_file
                word = QStringLiteral("File");
            }
            break;
        default:
            break;
        }
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::Medium);
        const qreal block = size + 6 + QFontMetricsF(f).height();
        const qreal top = r.center().y() - block / 2;
        p.drawPixmap(QPointF(r.center().x() - size / 2.0, top), Icons::pixmap(MaterialIcon(glyph), ink, size, devicePixelRatioF()));
        p.setFont(f);
        p.setPen(QColor(0x75, 0x75, 0x75));
        p.drawText(QRectF(r.left(), top + size + 6, r.width(), QFontMetricsF(f).height()), Qt::AlignCenter, word);
    }

private:
    // Both outcomes end the waiting here. The ring and the sweep are hidden, not deleted, so their
    // pointers stay valid for later resizes.
    void settle()
    {
        m_coming = false;
        if (m_ring)
            m_ring->hide();
        if (m_sweep)
            m_sweep->hide();
        update();
    }
    Role m_role;
    BinPicture m_setup;
    char16_t m_icon;
    bool m_pdf;
    bool m_coming;
    bool m_failed = false;
    QImage m_image;
    ProgressRing *m_ring = nullptr;
    ShimmerView *m_sweep = nullptr;
};

namespace {

BinPictureView *pictureView(BinPictureView::Role role, const BinPicture &setup, const QJsonObject &record,
                            const std::optional<ImageStore::Source> &source, bool pdf, QWidget *parent)
{
    auto *view = new BinPictureView(role, setup, BinValues::pictureIcon(setup, record), pdf, source.has_value(), parent);
    if (source) {
        // The fetch is the view's child and the view is the context of both connections, so
        // neither lambda can run on a view that is gone. start() comes after the connections, so
        // that a signal sent from within it would not be missed.
        auto *fetch = new RemoteImage(*source, view);
        QObject::connect(fetch, &RemoteImage::loaded, view, [view](const QImage &image) { view->setImage(image); });
        QObject::connect(fetch, &RemoteImage::failed, view, [view] { view->fail(); });
        fetch->start();
    }
    return view;
}

} // namespace

// Reads the record and the setup once, here; the card keeps its own copy of the record and holds
// no reference to setup or tab. A changed record therefore needs a new card, and the time
// remaining is the one that held at `now`.
BinCard::BinCard(const BinSetup &setup, const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth,
                 const std::optional<ImageStore::Source> &picture, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_key(BinValues::restoreKey(tab, record))
{
    setObjectName(QStringLiteral("binCard"));
    const QColor accent = setup.bandStart;
    // A label width of 0 or less asks for the stacked form, each label above its value. Chips and
    // the file line keep their label beside them even then, and take 96 for it.
    const bool stacked = labelWidth <= 0;
    const int lineLabelWidth = stacked ? 96 : labelWidth;
    auto *column = new QVBoxLayout(this);
    // Leaves the same 1, 1, 1 and 3 free that paintEvent() takes off, so the children do not cover
    // the border or the shadow under the card.
    column->setContentsMargins(1, 1, 1, 3);
    column->setSpacing(0);

    // The picture across the top, where the kind has one.
    const BinFile *file = tab.file();
    const bool pdf = file && BinValues::isPdf(*file, record);
    bool top = false;
    if (tab.picture && tab.picture->place == BinPicture::Place::Top) {
        const std::optional<QJsonValue> stored = BinValues::firstOf(record, tab.picture->keys, tab.picture->nextWhenEmpty);
        // The picture's place is kept when the setup wants it even without a file, or when the
        // record names one. A name of nothing but spaces counts as none. The band below depends on
        // this: it has round top corners only when no picture stands above it.
        top = tab.picture->topWithoutFile || (stored && !BinValues::textOf(*stored).trimmed().isEmpty());
        if (top) {
            BinPictureView *view = pictureView(BinPictureView::Role::Top, *tab.picture, record, picture, pdf, this);
            m_pictures << view;
            column->addWidget(view);
        }
    }

    // The band: its picture, the title and badge, the lines under them.
    auto *band = new BinFill(kBinCardRed, cardAlpha(kBinCardRed, 180), {}, kBinCardRadius,
                             top ? BinFill::Corners::None : BinFill::Corners::Top, this);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, top ? 10 : 12, 12, top ? 10 : 12);
    bandRow->setSpacing(12);
    if (tab.picture && tab.picture->place == BinPicture::Place::Band) {
        BinPictureView *view = pictureView(BinPictureView::Role::Band, *tab.picture, record, picture, pdf, band);
        m_pictures << view;
        bandRow->addWidget(view, 0, Qt::AlignVCenter);
    }
    if (tab.titleIcon)
        bandRow->addWidget(cardIcon(tab.titleIcon, Qt::white, 22, band), 0, Qt::AlignVCenter);
    auto *bandColumn = new QVBoxLayout;
    bandColumn->setSpacing(4);
    bandRow->addLayout(bandColumn, 1);
    auto *titleRow = new QHBoxLayout;
    m_title = binCardText(BinValues::titleOf(tab, record), top ? Tokens::TextStyle{15, QFont::DemiBold} : Tokens::Type::bodyLarge,
                       Qt::white, band);
    m_title->setObjectName(QStringLiteral("binCardTitle"));
    m_title->setWordWrap(false);
    m_title->setMinimumWidth(40);
    // Ignored lets the title shrink below its text, so a long one is cut instead of widening the
    // card or pushing the badge out.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(m_title, 1);
    auto *badge = new BinFill(cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 110), 10,
                              BinFill::Corners::All, band);
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 2, 8, 2);
    badgeRow->addWidget(binCardText(QStringLiteral("DELETED"), Tokens::Type::badge, Qt::white, badge));
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    bandColumn->addLayout(titleRow);
    for (const BinLine &line : tab.lines) {
        const QString text = line.text ? line.text(record) : QString();
        // A line without text is dropped whole, with its icon and label, so the band closes up
        // around it.
        if (text.isEmpty())
            continue;
        m_lines << line.label + text;
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        if (line.icon)
            row->addWidget(cardIcon(line.icon, cardAlpha(Qt::white, 230), 14, band), 0, Qt::AlignVCenter);
        if (line.look == BinLine::Look::Amount) {
            row->addWidget(binCardText(line.label, Tokens::Type::caption, Qt::white, band));
            row->addWidget(binCardText(text, Tokens::TextStyle{17, QFont::Bold}, Qt::white, band), 1);
        } else {
            auto *words = binCardText(text, Tokens::Type::caption, line.look == BinLine::Look::Under ? cardAlpha(Qt::white, 200) : Qt::white,
                                   band);
            words->setWordWrap(false);
            words->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(words, 1);
        }
        bandColumn->addLayout(row);
    }
    column->addWidget(band);

    // The body scrolls inside the card.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 12, 16, 12);
    bodyColumn->setSpacing(10);
    // The open grid that neighbouring rows share, and the next free line in it. A null grid tells
    // rows() to start a new one. The count may go on from an earlier grid, because empty rows of a
    // QGridLayout take no room.
    QGridLayout *grid = nullptr;
    int line = 0;
    // Label and value, into the grid of the rows that stand together.
    const auto addRow = [&](QGridLayout *into, QWidget *owner, const QString &label, const BinShown &shown) {
        auto *l = cardLabel(label, owner);
        auto *v = binCardText(shown.text, Tokens::TextStyle{13, shown.strong ? QFont::Bold : QFont::Normal},
                           shown.ink.isValid() ? shown.ink : kCardValueInk, owner);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Stacked, a pair uses two lines across both columns: the first pair takes 0 and 1, the
        // second 2 and 3. Side by side, both use the same line, so the count may only go up with
        // the second widget.
        if (stacked) {
            into->addWidget(l, line++, 0, 1, 2);
            into->addWidget(v, line++, 0, 1, 2);
        } else {
            l->setFixedWidth(labelWidth);
            into->addWidget(l, line, 0, Qt::AlignTop);
            into->addWidget(v, line++, 1, Qt::AlignTop);
        }
        // Labels are noted in the order they are built, and the same label may occur more than
        // once.
        m_values.append({label, v});
    };
    // Makes the grid on first use. Callers ask for it only when they have something to put in, so
    // skipped entries leave no empty grid in the column.
    const auto rows = [&]() -> QGridLayout * {
        if (!grid) {
            grid = new QGridLayout;
            grid->setHorizontalSpacing(8);
            grid->setVerticalSpacing(6);
            grid->setColumnStretch(1, 1);
            bodyColumn->addLayout(grid);
        }
        return grid;
    };
    const auto divider = [&] {
        auto *rule = new BinFill(kCardEdge, kCardEdge, {}, 0, BinFill::Corners::None, body);
        rule->setObjectName(QStringLiteral("binDivider"));
        rule->setFixedHeight(1);
        bodyColumn->addWidget(rule);
    };
    const auto deletionBox = [&] {
        auto *box = tintedBox(kCardAmber, 26, 140, body);
        box->setObjectName(QStringLiteral("binDeletion"));
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(12, 10, 12, 10);
        boxColumn->setSpacing(6);
        auto *heading = new QHBoxLayout;
        heading->addWidget(cardIcon(0xe92b, kBinCardRed, 18, box)); // delete_forever
        heading->addWidget(binCardText(QStringLiteral("Deletion Information"), Tokens::TextStyle{13, QFont::DemiBold}, kBinCardRed, box), 1);
        boxColumn->addLayout(heading);
        auto *boxGrid = new QGridLayout;
        boxGrid->setHorizontalSpacing(8);
        boxGrid->setVerticalSpacing(4);
        boxGrid->setColumnStretch(1, 1);
        // The stored text is kept as it is for counting the days; only the shown value goes
        // through date().
        const QString permanent = BinValues::textOf(record.value(QStringLiteral("permanent_delete_date")));
        const QString left = BinValues::daysLeft(permanent, now);
        // The colour hangs on the exact words daysLeft() returns: "Expired" and "Today" turn the
        // value red, and any other text is green. New wording there has to be matched here.
        const bool urgent = left == QLatin1String("Expired") || left == QLatin1String("Today");
        // The box has a grid of its own, so the shared count starts over. The body's rows are not
        // upset by it: a Deletion entry has already closed their grid, and the next row opens a
        // new one.
        line = 0;
        addRow(boxGrid, box, QStringLiteral("Deleted On:"),
               {BinValues::date(BinValues::textOf(record.value(QStringLiteral("delete_date"))))});
        addRow(boxGrid, box, QStringLiteral("Permanent Delete:"), {BinValues::date(permanent)});
        addRow(boxGrid, box, QStringLiteral("Time Remaining:"), {left, urgent ? kBinCardRed : kCardGreen, true});
        boxColumn->addLayout(boxGrid);
        bodyColumn->addWidget(box);
    };

    bool deletionShown = false;
    for (const BinEntry &entry : tab.body) {
        // An entry without a condition is taken. One whose condition fails is passed over before
        // the grid is touched, so the rows around it stay together.
        if (entry.when && !entry.when(record))
            continue;
        // Rows and chips share one grid, which lines up their labels. Any other kind closes it,
        // even when it then shows nothing. Row, Row, Section, Row makes two grids; without the
        // reset the last row would join the first grid and stand above the section's heading.
        if (entry.kind != BinEntry::Kind::Row && entry.kind != BinEntry::Kind::Chips)
            grid = nullptr;
        switch (entry.kind) {
        case BinEntry::Kind::Row: {
            const std::optional<BinShown> shown = entry.value ? entry.value(record) : std::nullopt;
            // No value means no row, but a value with an empty text still gets its row and label.
            if (!shown)
                break;
            const QString label = entry.labelOf ? entry.labelOf(record) : entry.label;
            addRow(rows(), body, label, *shown);
            // m_entries notes the body in its order: rows as label|text, sections with "# ",
            // paragraphs and notices with "= ", box headings with "+ ". Spaces, dividers, pictures
            // and the deletion box are not noted.
            m_entries << label + QLatin1Char('|') + shown->text;
            break;
        }
        case BinEntry::Kind::Section: {
            auto *heading = binCardText(entry.label, Tokens::TextStyle{13, QFont::Bold}, accent, body);
            heading->setObjectName(QStringLiteral("binSection"));
            heading->setContentsMargins(0, 4, 0, 2);
            bodyColumn->addWidget(heading);
            m_entries << QStringLiteral("# ") + entry.label;
            break;
        }
        case BinEntry::Kind::Space:
            bodyColumn->addSpacing(6);
            break;
        case BinEntry::Kind::Divider:
            divider();
            break;
        case BinEntry::Kind::Paragraph: {
            const std::optional<BinShown> shown = entry.value ? entry.value(record) : std::nullopt;
            if (!shown)
                break;
            bodyColumn->addWidget(binCardText(shown->text, Tokens::TextStyle{13, QFont::Normal}, kCardLabelInk, body));
            m_entries << QStringLiteral("= ") + shown->text;
            break;
        }
        case BinEntry::Kind::Chips: {
            const QStringList chips = BinValues::chipsOf(entry.keys, record);
            // Leaves before the label is made or the grid asked for, so a record without chips
            // shows no trace of the entry.
            if (chips.isEmpty())
                break;
            // The label stays beside the chips, on narrow cards too.
            auto *l = cardLabel(entry.label, body);
            l->setFixedWidth(lineLabelWidth);
            auto *holder = new QWidget(body);
            holder->setObjectName(QStringLiteral("binChips"));
            auto *flow = new SiteKit::FlowLayout(holder, 6, 4);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const QString &chip : chips) {
                auto *tag = new BinFill(cardAlpha(kBinCardRed, 26), cardAlpha(kBinCardRed, 26), cardAlpha(kBinCardRed, 150), 6,
                                        BinFill::Corners::All, holder);
                auto *tagRow = new QHBoxLayout(tag);
                tagRow->setContentsMargins(8, 2, 8, 2);
                tagRow->addWidget(binCardText(chip, Tokens::TextStyle{12, QFont::DemiBold}, kBinCardRed, tag));
                flow->addWidget(tag);
                m_chips << chip;
            }
            // Label and chips share one line in both forms of the card. In a stacked grid they use
            // the two columns that the rows around them span.
            QGridLayout *into = rows();
            into->addWidget(l, line, 0, Qt::AlignTop);
            into->addWidget(holder, line++, 1, Qt::AlignTop);
            m_entries << entry.label + QStringLiteral("|[") + chips.join(QStringLiteral(", ")) + QLatin1Char(']');
            break;
        }
        case BinEntry::Kind::Boxes: {
            // A Boxes entry must carry its boxes; they are used without a test. The same goes for
            // a File entry and its file.
            const BinBoxes &boxes = *entry.boxes;
            const QList<QJsonObject> items = BinValues::entriesOf(boxes, record);
            if (items.isEmpty())
                break;
            // The count is filled into the suffix before the two are joined, so a percent sign in
            // the heading is left alone. A heading "Items" over three entries reads "Items (3)".
            const QString heading = boxes.heading + QStringLiteral(" (%1)").arg(items.size());
            auto *headingRow = new QHBoxLayout;
            headingRow->setSpacing(6);
            headingRow->addWidget(cardIcon(boxes.icon, accent, 18, body));
            headingRow->addWidget(binCardText(heading, Tokens::TextStyle{13, QFont::DemiBold}, accent, body), 1);
            bodyColumn->addLayout(headingRow);
            m_entries << QStringLiteral("+ ") + heading;
            // The sold lines come from a second call and are matched to the entries by position.
            // itemsOf() has to give one line per entry in the same order, or sold.at(i) goes
            // wrong.
            const QList<BinValues::ItemLine> sold = boxes.look == BinBoxes::Look::Sold ? BinValues::itemsOf(boxes, record)
                                                                                      : QList<BinValues::ItemLine>();
            for (qsizetype i = 0; i < items.size(); ++i) {
                auto *box = new BinFill(kCardBoxGrey, kCardBoxGrey, kCardEdge, 8, BinFill::Corners::All, body);
                box->setObjectName(QStringLiteral("binItem"));
                auto *boxColumn = new QVBoxLayout(box);
                boxColumn->setContentsMargins(10, 8, 10, 8);
                boxColumn->setSpacing(4);
                if (boxes.look == BinBoxes::Look::Sold) {
                    const BinValues::ItemLine &item = sold.at(i);
                    auto *name = binCardText(item.name, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, box);
                    // Holds a long name to two lines: with a line spacing of 16 the label is at
                    // most 34 high.
                    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
                    boxColumn->addWidget(name);
                    auto *numbers = new QHBoxLayout;
                    numbers->addWidget(binCardText(item.quantity, Tokens::Type::caption, kCardValueInk, box));
                    numbers->addStretch(1);
                    numbers->addWidget(binCardText(item.unit, Tokens::Type::caption, kCardValueInk, box));
                    numbers->addStretch(1);
                    numbers->addWidget(binCardText(item.total, Tokens::TextStyle{12, QFont::DemiBold}, kCardGreen, box));
                    boxColumn->addLayout(numbers);
                    m_items << QStringList{item.name, item.quantity, item.unit, item.total}.join(QLatin1Char('|'));
                    m_entries << m_items.last();
                } else if (boxes.look == BinBoxes::Look::Rows) {
                    auto *boxGrid = new QGridLayout;
                    boxGrid->setHorizontalSpacing(8);
                    boxGrid->setVerticalSpacing(4);
                    boxGrid->setColumnStretch(1, 1);
                    // Each box has its own grid, so the lines start at 0 again. The body's grid
                    // was closed when this entry began.
                    line = 0;
                    QStringList shown;
                    for (const auto &[label, rule] : boxes.rows) {
                        const QString value = BinValues::shownText(rule, items.at(i));
                        // These rows are also noted in m_values. With the same label in several
                        // boxes, the getters find the one in the first box.
                        addRow(boxGrid, box, label, {value});
                        shown << label + QLatin1Char('|') + value;
                    }
                    boxColumn->addLayout(boxGrid);
                    m_entries << shown.join(QLatin1Char(';'));
                } else {
                    auto *named = new QHBoxLayout;
                    named->setSpacing(8);
                    named->addWidget(cardIcon(0xe24d, kCardValueInk, 18, box)); // insert_drive_file
                    const QString name = BinValues::shownText(boxes.name, items.at(i));
                    auto *words = binCardText(name, Tokens::Type::caption, kCardLabelInk, box);
                    words->setWordWrap(false);
                    words->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                    named->addWidget(words, 1);
                    boxColumn->addLayout(named);
                    m_entries << name;
                }
                bodyColumn->addWidget(box);
            }
            break;
        }
        case BinEntry::Kind::File: {
            const BinFile &f = *entry.file;
            const QString stored = BinValues::storedFile(f, record);
            // Without a stored file there is neither a button nor its label.
            if (stored.isEmpty())
                break;
            // Two different questions: filePdf asks whether to use the PDF button's words, icon
            // and colour, which also needs the setup to have them; pdf below says what the file
            // is. A PDF under a setup without such a button gets the ordinary one, yet fileAsked
            // still reports it as a PDF.
            const bool filePdf = BinValues::isPdf(f, record) && !f.pdfButton.isEmpty();
            GlassButton::Params p;
            p.label = filePdf ? f.pdfButton : f.button;
            p.icon = MaterialIcon(filePdf ? f.pdfIcon : f.icon);
            const QColor ink = filePdf ? f.pdfColor : f.color;
            p.colors = {ink, ink.lighter(115)};
            p.height = 40;
            p.fontSize = 13;
            p.expand = true;
            const QString title = f.title ? f.title(record) : BinValues::nameOf(tab, record);
            const bool pdf = BinValues::isPdf(f, record);
            // Copies the texts into the lambda, because f and tab are references that need not
            // outlive the constructor. The record comes from the card's own copy.
            p.onPressed = [this, stored, title, pdf] { emit fileAsked(m_record, stored, title, pdf); };
            m_file = new GlassButton(p, body);
            m_file->setObjectName(QStringLiteral("binFile"));
            if (f.lineLabel.isEmpty()) {
                bodyColumn->addWidget(m_file);
            } else {
                auto *fileLine = new QHBoxLayout;
                fileLine->setSpacing(8);
                auto *l = cardLabel(f.lineLabel, body);
                l->setFixedWidth(lineLabelWidth);
                fileLine->addWidget(l);
                fileLine->addWidget(m_file, 1);
                bodyColumn->addLayout(fileLine);
            }
            m_entries << (f.lineLabel.isEmpty() ? QString() : f.lineLabel + QLatin1Char('|')) + QLatin1Char('[') + p.label + QLatin1Char(']');
            break;
        }
        case BinEntry::Kind::Picture: {
            // tab.picture is the setup and `picture` the source to fetch from; both are needed,
            // since this view has nothing to show without a fetch.
            if (!tab.picture || !picture)
                break;
            BinPictureView *view = pictureView(BinPictureView::Role::Body, *tab.picture, record, picture, pdf, body);
            // The stacked form stands for a narrow card here and lowers the picture from 140 to
            // 120.
            view->setNarrow(stacked);
            m_pictures << view;
            bodyColumn->addWidget(view);
            break;
        }
        case BinEntry::Kind::Notice: {
            const std::optional<BinShown> shown = entry.value ? entry.value(record) : std::nullopt;
            if (!shown)
                break;
            auto *box = tintedBox(kBinCardRed, 20, 90, body);
            box->setObjectName(QStringLiteral("binNotice"));
            auto *noticeRow = new QHBoxLayout(box);
            noticeRow->setContentsMargins(12, 10, 12, 10);
            noticeRow->setSpacing(10);
            noticeRow->addWidget(cardIcon(entry.icon, kBinCardRed, 26, box));
            noticeRow->addWidget(binCardText(shown->text, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, box), 1);
            bodyColumn->addWidget(box);
            m_entries << QStringLiteral("= ") + shown->text;
            break;
        }
        case BinEntry::Kind::Deletion:
            deletionBox();
            deletionShown = true;
            break;
        }
    }
    // A card without a deletion box of its own gets one at the end. An entry whose condition
    // failed did not set the flag, so that card gets it here too. The divider is left out when the
    // tab has no body entries to set it apart from.
    if (!deletionShown) {
        if (!tab.body.isEmpty())
            divider();
        deletionBox();
    }
    // Takes up the spare height, so that a short body stays at the top instead of spreading out.
    bodyColumn->addStretch(1);
    // Given to the scroll area after its layout is set, as QScrollArea asks; the scroll area then
    // owns the body.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The restore footer.
    auto *foot = new QWidget(this);
    auto *footRow = new QVBoxLayout(foot);
    footRow->setContentsMargins(14, 10, 14, 12);
    m_restore = new BinButton(tab.restoreLabel, MaterialIcon(0xe929), kCardGreen, BinButton::Style::Wide, foot); // restore
    m_restore->setBusyLabel(QStringLiteral("Restoring..."));
    // The click itself changes nothing on the button; it turns busy or off only when
    // showRestoring() is called. The test for busy backs up the disabling done there.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (!m_restore->isBusy())
            emit restoreAsked(m_record);
    });
    m_restore->setObjectName(QStringLiteral("binRestore"));
    footRow->addWidget(m_restore);
    column->addWidget(foot);
    // Sets the first state with nothing running: Restore is on, unless the record has no key. It
    // needs m_restore, so it comes last.
    showRestoring({});
}

void BinCard::showRestoring(const QString &runningKey)
{
    // Tested apart from the match of keys: an empty running key would equal the empty key of a
    // record without an id, and that card would show itself as restoring. With "7" running, the
    // card of key "7" is busy and off, and the others are off with their usual words.
    const bool idle = runningKey.isEmpty();
    // Every Restore is off while one runs; the running one says so. A
    // record without a usable id cannot be restored.
    m_restore->setBusy(!idle && runningKey == m_key);
    m_restore->setEnabled(idle && !m_key.isEmpty());
    m_restore->setToolTip(m_key.isEmpty() ? QStringLiteral("This record cannot be restored: it has no valid id.") : QString());
}

QString BinCard::title() const
{
    return m_title->text();
}

QImage BinCard::picture() const
{
    // Goes through the views as they were built, top or band before body, and gives the first
    // picture that has come; a null image means none has yet.
    for (const BinPictureView *view : m_pictures)
        if (!view->image().isNull())
            return view->image();
    return {};
}

QLabel *BinCard::valueLabel(const QString &label) const
{
    // The first match wins where a label occurs more than once, and no match gives null.
    // valueOf(), inkOf() and isStrong() all look up through here and turn that null into an empty
    // text, an invalid colour or false.
    for (const auto &[name, value] : m_values)
        if (name == label)
            return value;
    return nullptr;
}

QString BinCard::valueOf(const QString &label) const
{
    const QLabel *value = valueLabel(label);
    return value ? value->text() : QString();
}

QColor BinCard::inkOf(const QString &label) const
{
    const QLabel *value = valueLabel(label);
    return value ? value->palette().color(QPalette::WindowText) : QColor();
}

bool BinCard::isStrong(const QString &label) const
{
    const QLabel *value = valueLabel(label);
    // Counts from Bold upwards, the weight addRow() gives strong values; DemiBold does not count.
    return value && value->font().weight() >= QFont::Bold;
}

void BinCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps 1 free for the border and 3 below. The shadow is the same shape moved down by 2, drawn
    // first so that the white card covers all but its foot.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(r.translated(0, 2), kBinCardRadius, kBinCardRadius);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xE3, 0xE8, 0xEE), 1));
    p.drawRoundedRect(r, kBinCardRadius, kBinCardRadius);
    // The line over the footer.
    if (m_restore && m_restore->parentWidget()) {
        // Read from the footer at each paint, so the line follows it when the layout moves it.
        const int y = m_restore->parentWidget()->y();
        p.setPen(QPen(kCardEdge, 1));
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    }
}

// The look is a function, not a value: it is called each time a shape is worked out, so the sizes
// and colours are those of that moment. It must not be empty, and what it captures has to live as
// long as the skeleton.
BinSkeleton::BinSkeleton(std::function<Look()> look, QWidget *parent)
    : ShimmerView(binSweep(), [look = std::move(look)](qreal w) { return shapeAt(w, look()); }, parent)
{
    setObjectName(QStringLiteral("binSkeleton"));
    // It fills what the tab gives it; cards past the bottom are cut off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

// Static, so the constructor can hand it to the base class before the skeleton itself exists. The
// one sweep is made at the first call and shared by all skeletons.
const ShimmerSweep &BinSkeleton::binSweep()
{
    // The light starts in the middle of each block and leaves it to the right.
    static const ShimmerSweep sweep{ShimmerSweep::band(QColor(0xE4, 0xE7, 0xEB), QColor(0xF6, 0xF7, 0xF9), 0.1, 0.9), -1, 3, 1,
                                    3, 1300};
    return sweep;
}

namespace {

// The placeholder cards of a grid `width` wide, its top left at `origin`;
// `screen` is the window's width, which sets the narrow forms.
void addSkeletonCards(ShimmerShape &shape, QPointF origin, qreal width, qreal screen, const BinSkeleton::Look &look)
{
    // The same heights and the same limit of 700 as BinButton::heightAt(); they have to change
    // together, or the placeholder's button will differ from the real one.
    const qreal buttonHeight = screen < 700 ? 48 : 44;
    const qreal gutter = look.gutter;
    const bool narrow = screen < 400;
    // The columns go by the width of the card area, not by the window: 1200 gives three columns
    // and six cards, 800 gives two and four, 500 gives one and three.
    const int columns = width >= 1100 ? 3 : width >= 700 ? 2 : 1;
    const int count = columns == 1 ? 3 : columns * 2;
    const qreal h = qMax(200, look.cardHeight);
    // A gutter stands on both outer sides and between the cards: 800 wide with two columns and
    // gutters of 16 gives (800 - 48) / 2 = 376 a card.
    const qreal cardWidth = (width - gutter * (columns + 1)) / columns;
    const qreal labelWidth = screen < 400 ? 96 : screen < 700 ? 112 : 130;
    const qreal bar = narrow ? 11 : 13;
    // Takes its two strengths in percent and turns them into alphas: 28 becomes 28 * 255 / 100 =
    // 71.
    const auto white = [](int from, int to) { return ShimmerSweep::band(cardAlpha(Qt::white, from * 255 / 100), cardAlpha(Qt::white, to * 255 / 100), 0.1, 0.9); };
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with three columns, i = 4 lands in column 4 % 3 = 1 of row 4 / 3 = 1,
        // both counted from 0.
        const QRectF card(origin.x() + gutter + (i % columns) * (cardWidth + gutter), origin.y() + gutter + (i / columns) * (h + gutter),
                          cardWidth, h);
        ShimmerShape::Panel frame;
        frame.rect = card;
        frame.radius = 12;
        frame.fill = Qt::white;
        frame.edge = QColor(0xE3, 0xE8, 0xEE);
        frame.shadow = QColor(0, 0, 0, 18);
        frame.shadowDy = 2;
        shape.panels.append(frame);
        // The band in the bin's colours, at 85 %.
        const qreal bandHeight = gutter + 18 + 10 + 13 + gutter;
        ShimmerShape::Panel band;
        band.rect = QRectF(card.left(), card.top(), card.width(), bandHeight);
        band.radius = 12;
        band.fill = cardAlpha(look.from, 217);
        band.fillEnd = cardAlpha(look.to, 217);
        band.edge = Qt::transparent;
        shape.panels.append(band);
        const qreal inner = card.width() - 2 * gutter;
        shape.blocks.append({QRectF(card.left() + gutter, card.top() + gutter, qMin(narrow ? 130.0 : 170.0, inner), 18), 6,
                             white(28, 55)});
        shape.blocks.append({QRectF(card.left() + gutter, card.top() + gutter + 28, qMin(narrow ? 90.0 : 120.0, inner), 13), 6,
                             white(20, 42)});
        // The rows and the deletion box, as far as they fit above the footer.
        const qreal footTop = card.bottom() - 2 * gutter - buttonHeight;
        qreal y = card.top() + bandHeight + gutter;
        // At most five rows, ending with the first that would cross the footer's line. In a wide
        // window with a card 300 high, gutters of 16 and a button of 44, the rows start at 89 and
        // the footer at 224. Five rows of 13 with gaps of 10 fit and end at 204.
        for (int row = 0; row < 5; ++row) {
            // A narrow row is two bars above each other, 11 + 6 + 11 = 28 high, like the card's
            // stacked labels.
            const qreal rowHeight = narrow ? 2 * bar + 6 : bar;
            if (y + rowHeight > footTop)
                break;
            if (narrow) {
                shape.blocks.append({QRectF(card.left() + gutter, y, qMin(90.0, inner), bar)});
                shape.blocks.append({QRectF(card.left() + gutter, y + bar + 6, inner, bar)});
            } else {
                const qreal label = qMin(labelWidth - 14, inner);
                shape.blocks.append({QRectF(card.left() + gutter, y, label, bar)});
                shape.blocks.append({QRectF(card.left() + gutter + label + 8, y, qMax(0.0, inner - label - 8), bar)});
            }
            y += rowHeight + 10;
        }
        // The deletion box needs 6 + 62 = 68 more. In the example above 204 + 68 is past 224, so
        // that card goes without one.
        if (y + 6 + 62 <= footTop)
            shape.blocks.append({QRectF(card.left() + gutter, y + 6, inner, 62), 10});
        // The footer: a light grey line along its top, the restore button's bar.
        ShimmerShape::Panel line;
        line.rect = QRectF(card.left(), footTop, card.width(), 1);
        line.radius = 0;
        line.fill = QColor(0xE9, 0xEC, 0xEF);
        line.edge = Qt::transparent;
        shape.panels.append(line);
        shape.blocks.append({QRectF(card.left() + gutter, footTop + gutter, inner, buttonHeight), 10});
    }
    // Rounds up, so a last row that is not full would still count. Two rows of 300 with gutters of
    // 16, starting at 0, give a height of 16 + 2 * 316 = 648.
    const int rows = (count + columns - 1) / columns;
    shape.height = origin.y() + gutter + rows * (h + gutter);
}

} // namespace

int BinSkeleton::pillsAt(qreal width, int gutter)
{
    // Takes off the gutters and the tab box's padding of 6 on both sides. A width of 390 with
    // gutters of 12 leaves 354, and 354 / 84 gives 4 pills; very narrow or wide bars are held to
    // between 2 and 8.
    const qreal inner = width - 2 * gutter - 12;
    return qBound(2, int(inner / (width < 700 ? 84 : 110)), 8);
}

// Without look.page only the cards are drawn, from the top left corner. With it a header and a tab
// bar come first and the cards start below them. In both cases the skeleton's own width stands for
// the window's.
ShimmerShape BinSkeleton::shapeAt(qreal width, const Look &look)
{
    ShimmerShape shape;
    if (!look.page) {
        addSkeletonCards(shape, {}, width, width, look);
        return shape;
    }
    const qreal g = look.gutter;
    // The header: a white strip with the logo's box, the name's bar and the count's pill.
    ShimmerShape::Panel strip;
    strip.rect = QRectF(0, 0, width, 12 + 40 + 12);
    strip.radius = 0;
    strip.fill = Qt::white;
    strip.edge = Qt::transparent;
    shape.panels.append(strip);
    // The logo, the name and the pill share the strip's middle line at 32: 12 + 40 / 2, 24 + 16 /
    // 2 and 19 + 26 / 2.
    shape.blocks.append({QRectF(g, 12, 40, 40), 10});
    shape.blocks.append({QRectF(g + 40 + 10, 12 + 12, width < 400 ? 110 : 150, 16), 6});
    shape.blocks.append({QRectF(width - g - 90, 12 + 7, 90, 26), 20});
    // The tab bar: a white box of equal pills.
    const QRectF bar(g, strip.rect.bottom() + g, width - 2 * g, look.tabHeight + 12);
    ShimmerShape::Panel box;
    box.rect = bar;
    box.radius = 12;
    box.fill = Qt::white;
    box.edge = Qt::transparent;
    box.shadow = QColor(0, 0, 0, 15);
    box.shadowDy = 2;
    shape.panels.append(box);
    const int pills = pillsAt(width, int(g));
    // The pills divide the space inside the padding equally, and each gives up 3 on both sides as
    // a gap: a share of 100 draws a pill of 94.
    const qreal share = (bar.width() - 12) / pills;
    for (int i = 0; i < pills; ++i)
        shape.blocks.append({QRectF(bar.left() + 6 + i * share + 3, bar.top() + 6, share - 6, look.tabHeight), 10});
    // The cards below, in the column.
    const qreal column = width >= 700 ? qMin<qreal>(width, 1200) : width;
    // The card column is held to 1200 and centred: a window of 1600 puts it 200 from the left. The
    // full width goes along as the screen, so the narrow forms still follow the window while the
    // number of columns follows the column.
    addSkeletonCards(shape, {(width - column) / 2, bar.bottom() + 0.6 * g}, column, width, look);
    return shape;
}

#include "moc_bin_card.cpp"

/*
 * Builds the card of one deleted record, and the placeholder cards shown while a tab loads. The
 * card's constructor does nearly all the work in one pass: it asks BinValues for texts from the
 * record, lays out band, scrolling body and restore footer as the tab describes, and notes what it
 * showed in lists that the accessors read later. After that, only the arriving picture and
 * showRestoring change a card. Presses leave as signals carrying the card's own copy of the
 * record, so the owner makes the calls and reports the running key back. The placeholder has no
 * child widgets: its geometry is worked out from a width and a card height.
 */
#include "ui/bin/bin_card.h"

#include "ui/bin/bin_values.h"
#include "ui/glass/glass_button.h"
#include "ui/icons.h"
#include "ui/site_kit.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// All opaque; the paler tints of badge, chips and deletion box are made from these with cardAlpha,
// so changing one moves its tints too.
const QColor kCardRed{0xDC, 0x35, 0x45};
const QColor kCardGreen{0x28, 0xA7, 0x45};
const QColor kCardAmber{0xFF, 0xC1, 0x07};
const QColor kCardBlue{0x4A, 0x6F, 0xA5};
const QColor kCardLabelInk{0x34, 0x3A, 0x40};
const QColor kCardValueInk{0x6C, 0x75, 0x7D};
const QColor kCardHeading{0x6A, 0x11, 0xCB};

// A rounded box in a fill with a border: the band, the badge, the deletion box.
class BinFill : public QWidget
{
public:
    // An invalid border colour means no outline, and `topOnly` leaves the bottom corners square,
    // as the band needs where it meets the body.
    BinFill(QColor from, QColor to, QColor border, qreal radius, bool topOnly, QWidget *parent = nullptr)
        : QWidget(parent), m_from(from), m_to(to), m_border(border), m_radius(radius), m_topOnly(topOnly)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border pen is one pixel wide and straddles the path, so half a pixel of inset keeps
        // the whole stroke inside the widget.
        QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        if (m_topOnly) {
            // The rounded box is made taller by one radius and then cut back to `r`, so its lower
            // curves fall outside. With a height of 60 and a radius of 12 they lie between 60 and
            // 72, and the cut at 60 leaves a straight bottom edge.
            path.addRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
            path = path.intersected([&] { QPainterPath clip; clip.addRect(r); return clip; }());
        } else {
            path.addRoundedRect(r, m_radius, m_radius);
        }
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.fillPath(path, g);
        if (m_border.isValid()) {
            p.setPen(QPen(m_border, 1));
            p.drawPath(path);
        }
    }

private:
    QColor m_from, m_to, m_border;
    qreal m_radius;
    bool m_topOnly;
};

// Record values are shown as plain text, so a name holding "<b>" appears with its brackets and is
// not read as markup. Wrapping is on from the start; a caller that needs a single line turns it
// off afterwards.
QLabel *cardText(const QString &words, Tokens::TextStyle style, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::setText(label, style, ink);
    return label;
}

// Works on a copy, so the shared colour constants stay as they are; alpha runs from 0 to 255.
QColor cardAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

} // namespace

// The band's picture: rounded, cut to fill its square; an icon until it
// comes and when there is none.
class BinThumb : public QWidget
{
public:
    BinThumb(char16_t icon, QWidget *parent) : QWidget(parent), m_icon(icon)
    {
        setObjectName(QStringLiteral("binPicture"));
        setFixedSize(56, 56);
    }
    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }
    // The icon is drawn only while the image is null, so setting it has no visible effect once a
    // picture is there.
    void setIcon(char16_t icon)
    {
        m_icon = icon;
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addRoundedRect(r, 10, 10);
        p.fillPath(clip, QColor(255, 255, 255, 56));
        if (!m_image.isNull()) {
            // Scaled until both sides cover the square, then centred, so the longer side overhangs
            // and is clipped. A 200x100 picture in the 54x54 area becomes 108x54 and loses 27 at
            // the left and at the right.
            const QSizeF size = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p.setClipPath(clip);
            p.drawImage(QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size), m_image);
            // Clipping ends here because the outline below runs along the clip path itself and
            // would lose its outer half.
            p.setClipping(false);
        } else {
            // The pixmap is rendered for the screen's pixel ratio at a size of 28, and the 14 in
            // the next line is half of that, so the two must change together.
            const QPixmap icon = Icons::pixmap(MaterialIcon(m_icon), QColor(255, 255, 255, 200), 28, devicePixelRatioF());
            p.drawPixmap(QPointF(r.center().x() - 14, r.center().y() - 14), icon);
        }
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.drawPath(clip);
    }

private:
    char16_t m_icon;
    QImage m_image;
};

// The card keeps copies of the record, the restore key and the button's label, and the handlers it
// leaves behind capture their values by copy, so none of them refers back to `tab`. A `labelWidth`
// of zero or less asks for stacked rows, with each label above its value.
BinCard::BinCard(const BinTab &tab, const QJsonObject &record, const QDateTime &now, int labelWidth,
                 const std::optional<ImageStore::Source> &picture, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_key(BinValues::restoreKey(tab, record))
    , m_label(tab.restoreLabel)
{
    setObjectName(QStringLiteral("binCard"));
    const QString name = BinValues::nameOf(tab, record);
    auto *column = new QVBoxLayout(this);
    // These margins match the insets in paintEvent: the frame starts one pixel in and ends three
    // above the bottom, which leaves room for the shadow.
    column->setContentsMargins(1, 1, 1, 3);
    column->setSpacing(0);

    // The band: name, badge, the line under them.
    auto *band = new BinFill(kCardRed, cardAlpha(kCardRed, 180), {}, 12, true, this);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 12, 12, 12);
    bandRow->setSpacing(12);
    // The tab decides whether there is a thumbnail at all, and `picture` whether anything is
    // fetched for it. With the first and not the second, the tab's icon simply stays.
    if (tab.picture) {
        m_thumb = new BinThumb(tab.picture->icon, band);
        bandRow->addWidget(m_thumb, 0, Qt::AlignVCenter);
        if (picture) {
            auto *fetch = new RemoteImage(*picture, m_thumb);
            connect(fetch, &RemoteImage::loaded, m_thumb, [thumb = m_thumb](const QImage &image) { thumb->setImage(image); });
            connect(fetch, &RemoteImage::failed, m_thumb, [thumb = m_thumb] { thumb->setIcon(0xe3ad); }); // broken_image
            // Started after both connections, so a result that came at once would still be heard.
            fetch->start();
        }
    }
    auto *bandColumn = new QVBoxLayout;
    bandColumn->setSpacing(4);
    bandRow->addLayout(bandColumn, 1);
    auto *titleRow = new QHBoxLayout;
    auto *title = cardText(name, Tokens::Type::bodyLarge, Qt::white, band);
    title->setObjectName(QStringLiteral("binCardTitle"));
    title->setWordWrap(false);
    // An unwrapped label otherwise asks for the full width of its text. The small minimum lets a
    // long name be cut instead of pushing the badge out of the card.
    title->setMinimumWidth(40);
    titleRow->addWidget(title, 1);
    auto *badge = new BinFill(cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 64), cardAlpha(Qt::white, 110), 10, false, band);
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 2, 8, 2);
    badgeRow->addWidget(cardText(QStringLiteral("DELETED"), Tokens::Type::badge, Qt::white, badge));
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    bandColumn->addLayout(titleRow);
    if (!tab.subtitleKeys.isEmpty()) {
        if (const auto v = BinValues::firstOf(record, tab.subtitleKeys)) {
            const QString shown = BinValues::textOf(*v);
            // A blank value drops the whole line, so the subtitle's label never stands alone.
            if (!shown.trimmed().isEmpty())
                bandColumn->addWidget(cardText(tab.subtitleLabel + shown, Tokens::Type::caption, Qt::white, band));
        }
    }
    column->addWidget(band);

    // The body scrolls inside the card.
    auto *scroll = new QScrollArea(this);
    // The body takes the width of the viewport, which makes long values wrap; without it they
    // could run out of sight, as the horizontal scroll bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 12, 16, 12);
    bodyColumn->setSpacing(10);
    const bool stacked = labelWidth <= 0;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // The next free grid row, shared by addRow and addChips through their reference captures,
    // which lets chips land between ordinary rows. Side by side, only the value's insertion
    // advances it, so label and value share a row; stacked, both do.
    int line = 0;
    const auto addRow = [&](QGridLayout *into, const QString &label, const QString &value, const QColor &ink, bool strong) {
        auto *l = cardText(label, Tokens::Type::caption, kCardLabelInk, body);
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
        auto *v = cardText(value, strong ? Tokens::Type::plainBold : Tokens::Type::caption, ink, body);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (strong)
            Theme::setText(v, Tokens::TextStyle{13, QFont::Bold}, ink);
        if (stacked) {
            into->addWidget(l, line++, 0, 1, 2);
            into->addWidget(v, line++, 0, 1, 2);
        } else {
            l->setFixedWidth(labelWidth);
            into->addWidget(l, line, 0, Qt::AlignTop);
            into->addWidget(v, line++, 1, Qt::AlignTop);
        }
        // Holds the label widget and not a copy of its text, so valueOf reports what is really on
        // the card.
        m_values.append({label, v});
    };
    // Stays empty when the tab has no chips, so the later checks for a non-empty list also guard
    // the use of `tab.chips`.
    const QStringList chips = tab.chips ? BinValues::chipsOf(*tab.chips, record) : QStringList();
    const auto addChips = [&] {
        // The label stays beside the chips, on narrow cards too.
        auto *l = cardText(tab.chips->label, Tokens::Type::caption, kCardLabelInk, body);
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
        // Stacked cards have no usable label width, so a fixed 96 takes its place here.
        l->setFixedWidth(stacked ? 96 : labelWidth);
        auto *holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("binChips"));
        auto *flow = new SiteKit::FlowLayout(holder, 6, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &chip : chips) {
            auto *tag = new BinFill(cardAlpha(kCardRed, 26), cardAlpha(kCardRed, 26), cardAlpha(kCardRed, 150), 6, false, holder);
            auto *tagRow = new QHBoxLayout(tag);
            tagRow->setContentsMargins(8, 2, 8, 2);
            tagRow->addWidget(cardText(chip, Tokens::TextStyle{12, QFont::DemiBold}, kCardRed, tag));
            flow->addWidget(tag);
            m_chips << chip;
        }
        grid->addWidget(l, line, 0, Qt::AlignTop);
        grid->addWidget(holder, line++, 1, Qt::AlignTop);
    };
    int rowIndex = 0;
    for (const BinRow &row : tab.rows) {
        // The index counts the tab's rows, hidden ones too, because it advances before the value
        // is looked up. With `after` at 2 the chips go in ahead of the third row, even if the
        // second was left out.
        if (!chips.isEmpty() && rowIndex++ == tab.chips->after)
            addChips();
        const std::optional<QString> value = BinValues::rowValue(row, record);
        if (!value)
            continue;
        QColor ink = kCardValueInk;
        // The colour is chosen from the stored status, not from the formatted text; a missing one
        // is passed on as the text of a null value.
        if (row.format == BinRow::Format::Status)
            ink = BinValues::statusColor(BinValues::textOf(BinValues::firstOf(record, row.keys).value_or(QJsonValue())));
        addRow(grid, row.label, *value, ink, row.strong || row.format == BinRow::Format::Status);
    }
    // The loop places chips only ahead of a row, so a position at or past the end is handled here.
    // With three rows, `after` at 2 is met in the loop and 3 here, never both.
    if (!chips.isEmpty() && tab.chips->after >= tab.rows.size())
        addChips();
    grid->setColumnStretch(1, 1);
    bodyColumn->addLayout(grid);

    if (tab.items) {
        const QList<BinValues::ItemLine> items = BinValues::itemsOf(*tab.items, record);
        if (!items.isEmpty()) {
            auto *heading = new QHBoxLayout;
            heading->setSpacing(6);
            auto *mark = new QLabel(body);
            mark->setPixmap(Icons::pixmap(MaterialIcon(0xe1a1), kCardHeading, 18, devicePixelRatioF())); // inventory_2
            heading->addWidget(mark);
            heading->addWidget(cardText(tab.items->heading + QStringLiteral(" (%1)").arg(items.size()),
                                        Tokens::TextStyle{13, QFont::DemiBold}, kCardHeading, body), 1);
            bodyColumn->addLayout(heading);
            for (const BinValues::ItemLine &item : items) {
                auto *box = new BinFill(QColor(0xF8, 0xF9, 0xFA), QColor(0xF8, 0xF9, 0xFA), QColor(0xE9, 0xEC, 0xEF), 8, false, body);
                box->setObjectName(QStringLiteral("binItem"));
                auto *boxColumn = new QVBoxLayout(box);
                boxColumn->setContentsMargins(10, 8, 10, 8);
                boxColumn->setSpacing(4);
                auto *name = cardText(item.name, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, box);
                // Caps the name at two lines: with a line spacing of 17 that is 36 pixels. The
                // full name still goes into `m_items`.
                name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
                boxColumn->addWidget(name);
                auto *numbers = new QHBoxLayout;
                numbers->addWidget(cardText(item.quantity, Tokens::Type::caption, kCardValueInk, box));
                numbers->addStretch(1);
                numbers->addWidget(cardText(item.unit, Tokens::Type::caption, kCardValueInk, box));
                numbers->addStretch(1);
                numbers->addWidget(cardText(item.total, Tokens::TextStyle{12, QFont::DemiBold}, kCardGreen, box));
                boxColumn->addLayout(numbers);
                bodyColumn->addWidget(box);
                m_items << QStringList{item.name, item.quantity, item.unit, item.total}.join(QLatin1Char('|'));
            }
        }
    }

    if (tab.file) {
        const std::optional<QJsonValue> stored = BinValues::firstOf(record, tab.file->keys);
        // A missing or blank path makes no button, and fileButton() then returns null.
        const QString path = stored ? BinValues::textOf(*stored).trimmed() : QString();
        if (!path.isEmpty()) {
            GlassButton::Params p;
            const QString type = tab.file->typeKey.isEmpty()
                                     ? QString()
                                     : BinValues::textOf(record.value(tab.file->typeKey)).trimmed().toLower();
            // The kind is compared trimmed and in lower case, so " PDF" counts as "pdf". A kind
            // without its own button text falls back to the general one, while the icon depends on
            // the kind alone: whatever is not a PDF gets the image icon.
            const bool pdf = type == QLatin1String("pdf");
            p.label = pdf && !tab.file->pdfButton.isEmpty()                                 ? tab.file->pdfButton
                      : type == QLatin1String("image") && !tab.file->imageButton.isEmpty() ? tab.file->imageButton
                                                                                            : tab.file->button;
            p.icon = MaterialIcon(pdf ? 0xe415 : 0xe3f4); // picture_as_pdf, image
            p.colors = {kCardBlue, kCardBlue.lighter(115)};
            p.height = 40;
            p.fontSize = 13;
            p.expand = true;
            const QString title = tab.file->titlePrefix + name;
            // Path and title are captured by value because the press comes long after the
            // constructor's locals are gone.
            p.onPressed = [this, path, title] { emit fileAsked(m_record, path, title); };
            m_file = new GlassButton(p, body);
            m_file->setObjectName(QStringLiteral("binFile"));
            bodyColumn->addWidget(m_file);
        }
    }

    // Deletion information.
    auto *box = new BinFill(cardAlpha(kCardAmber, 26), cardAlpha(kCardAmber, 26), cardAlpha(kCardAmber, 140), 10, false, body);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(6);
    auto *heading = new QHBoxLayout;
    auto *mark = new QLabel(box);
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe92b), kCardRed, 18, devicePixelRatioF())); // delete_forever
    heading->addWidget(mark);
    auto *headingText = cardText(QStringLiteral("Deletion Information"), Tokens::TextStyle{13, QFont::DemiBold}, kCardRed, box);
    heading->addWidget(headingText, 1);
    boxColumn->addLayout(heading);
    auto *boxGrid = new QGridLayout;
    boxGrid->setHorizontalSpacing(8);
    boxGrid->setVerticalSpacing(4);
    const QString permanent = BinValues::textOf(record.value(QStringLiteral("permanent_delete_date")));
    // Worked out once against the `now` passed in, so the time left does not count down while the
    // card stays open.
    const QString left = BinValues::daysLeft(permanent, now);
    // The deletion box has a grid of its own, so counting starts again at its first row.
    line = 0;
    const auto addBoxRow = [&](const QString &label, const QString &value, const QColor &ink, bool strong) {
        auto *l = cardText(label, Tokens::TextStyle{13, QFont::DemiBold}, kCardLabelInk, box);
        auto *v = cardText(value, Tokens::TextStyle{13, strong ? QFont::Bold : QFont::Normal}, ink, box);
        if (stacked) {
            boxGrid->addWidget(l, line++, 0, 1, 2);
            boxGrid->addWidget(v, line++, 0, 1, 2);
        } else {
            l->setFixedWidth(labelWidth);
            boxGrid->addWidget(l, line, 0, Qt::AlignTop);
            boxGrid->addWidget(v, line++, 1, Qt::AlignTop);
        }
        m_values.append({label, v});
    };
    addBoxRow(QStringLiteral("Deleted On:"), BinValues::date(BinValues::textOf(record.value(QStringLiteral("delete_date")))),
              kCardValueInk, false);
    addBoxRow(QStringLiteral("Permanent Delete:"), BinValues::date(permanent), kCardValueInk, false);
    // Matches the exact words daysLeft returns; if they are reworded there, this must follow, or
    // an expired record would be shown in green.
    const bool urgent = left == QLatin1String("Expired") || left == QLatin1String("Today");
    addBoxRow(QStringLiteral("Time Remaining:"), left, urgent ? kCardRed : kCardGreen, true);
    boxGrid->setColumnStretch(1, 1);
    boxColumn->addLayout(boxGrid);
    bodyColumn->addWidget(box);
    // Takes up spare height, so a short record's rows stay at the top instead of spreading out.
    bodyColumn->addStretch(1);
    // Comes after the body has its layout, which QScrollArea needs in order to show the widget.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The restore footer.
    auto *foot = new QWidget(this);
    auto *footRow = new QVBoxLayout(foot);
    footRow->setContentsMargins(14, 10, 14, 12);
    GlassButton::Params p;
    p.label = tab.restoreLabel;
    p.icon = MaterialIcon(0xe929); // restore
    p.colors = {kCardGreen, kCardGreen.lighter(112)};
    p.height = 44;
    p.fontSize = 14;
    p.expand = true;
    m_restore = new GlassButton(p, foot);
    m_restore->setObjectName(QStringLiteral("binRestore"));
    footRow->addWidget(m_restore);
    column->addWidget(foot);
    // Needs `m_restore` to exist, and gives it its press handler, which the button's parameters
    // above do not set.
    showRestoring({});
}

// Sets label, loading state and press handler afresh at each call, so calls may come in any order.
// For a card with key "5": an empty key makes it pressable, "5" shows "Restoring..." with no
// handler, and "9" keeps the normal label but also has no handler.
void BinCard::showRestoring(const QString &runningKey)
{
    const bool idle = runningKey.isEmpty();
    // The idle check keeps a card whose own key is empty from matching the empty running key and
    // appearing to restore.
    const bool mine = !idle && runningKey == m_key;
    m_restore->setLabel(mine ? QStringLiteral("Restoring...") : m_label);
    m_restore->setLoading(mine);
    // A record without a usable id cannot be restored.
    if (idle && !m_key.isEmpty())
        m_restore->setOnPressed([this] { emit restoreAsked(m_record); });
    else
        m_restore->setOnPressed({});
    m_restore->setToolTip(m_key.isEmpty() ? QStringLiteral("This record cannot be restored: it has no valid id.") : QString());
}

QImage BinCard::picture() const
{
    return m_thumb ? m_thumb->image() : QImage();
}

QStringList BinCard::chips() const
{
    return m_chips;
}

QStringList BinCard::itemLines() const
{
    return m_items;
}

// The first match wins, and the tab's rows were added before the deletion box's, so a tab row with
// the same label as one of those hides it here. An unknown label gives an empty string, just as an
// empty value does.
QString BinCard::valueOf(const QString &label) const
{
    for (const auto &[name, value] : m_values)
        if (name == label)
            return value->text();
    return {};
}

void BinCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is this same box moved down by 2. On a card 520 high the white box ends at 517
    // and the shadow at 519, still inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(r.translated(0, 2), 12, 12);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xE3, 0xE8, 0xEE), 1));
    p.drawRoundedRect(r, 12, 12);
    // The line over the footer.
    if (m_restore && m_restore->parentWidget()) {
        // The footer is a direct child of the card, so its y is already in the coordinates painted
        // here. Wrapping the button in another widget would move the line.
        const int y = m_restore->parentWidget()->y();
        p.setPen(QPen(QColor(0xE9, 0xEC, 0xEF), 1));
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    }
}

BinSkeleton::BinSkeleton(std::function<int()> cardHeight, QWidget *parent)
    : ShimmerView(binSweep(), [cardHeight = std::move(cardHeight)](qreal w) { return shapeAt(w, cardHeight()); }, parent)
{
    setObjectName(QStringLiteral("binSkeleton"));
    // It fills what the tab gives it; cards past the bottom are cut off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

// Built at the first call and shared from then on, so the returned reference stays valid.
const ShimmerSweep &BinSkeleton::binSweep()
{
    // The light starts in the middle of each block and leaves it to the right.
    static const ShimmerSweep sweep{ShimmerSweep::band(QColor(0xE4, 0xE7, 0xEB), QColor(0xF6, 0xF7, 0xF9), 0.1, 0.9), -1, 3, 1,
                                    3, 1300};
    return sweep;
}

// Lays the cards out in a grid with a gutter on every side. At a width of 800 there are 2 columns
// and 4 cards, each (800 - 48) / 2 = 376 wide, the second starting at 408. With cards 520 high,
// the rows start at 16 and 552.
ShimmerShape BinSkeleton::shapeAt(qreal width, int cardHeight)
{
    constexpr qreal gutter = 16, buttonHeight = 44;
    const bool narrow = width < 400;
    const int columns = width >= 1100 ? 3 : width >= 700 ? 2 : 1;
    const int count = columns == 1 ? 3 : columns * 2;
    // The floor of 200 keeps room for the band, one row and the button, however low the given
    // height is.
    const qreal h = qMax(200, cardHeight);
    const qreal cardWidth = (width - gutter * (columns + 1)) / columns;
    const qreal labelWidth = width < 700 ? 112 : 130;
    const qreal bar = narrow ? 11 : 13;
    // Takes percentages and turns them into alpha with integer division: 28 becomes 71 and 55
    // becomes 140.
    const auto white = [](int from, int to) {
        return ShimmerSweep::band(cardAlpha(Qt::white, from * 255 / 100), cardAlpha(Qt::white, to * 255 / 100), 0.1, 0.9);
    };
    ShimmerShape shape;
    for (int i = 0; i < count; ++i) {
        // The remainder gives the column and the whole-number quotient the row, so both operands
        // must stay integers: card 3 of 2 columns is in column 1, row 1.
        const QRectF card(gutter + (i % columns) * (cardWidth + gutter), gutter + (i / columns) * (h + gutter), cardWidth, h);
        ShimmerShape::Panel frame;
        frame.rect = card;
        frame.radius = 12;
        frame.fill = Qt::white;
        frame.edge = QColor(0xE3, 0xE8, 0xEE);
        frame.shadow = QColor(0, 0, 0, 18);
        frame.shadowDy = 2;
        shape.panels.append(frame);
        // The band, dark to the accent.
        const qreal bandHeight = gutter + 18 + 10 + 13 + gutter;
        ShimmerShape::Panel band;
        band.rect = QRectF(card.left(), card.top(), card.width(), bandHeight);
        band.radius = 12;
        band.fill = QColor(0x1A, 0x2A, 0x3A, 217);
        band.fillEnd = QColor(0x4A, 0x6F, 0xA5, 217);
        band.edge = Qt::transparent;
        shape.panels.append(band);
        const qreal inner = card.width() - 2 * gutter;
        shape.blocks.append({QRectF(card.left() + gutter, card.top() + gutter, qMin(narrow ? 130.0 : 170.0, inner), 18), 6,
                             white(28, 55)});
        // The offset of 28 is the title bar's 18 plus a gap of 10, the same figures the band's
        // height is summed from.
        shape.blocks.append({QRectF(card.left() + gutter, card.top() + gutter + 28, qMin(narrow ? 90.0 : 120.0, inner), 13), 6,
                             white(20, 42)});
        // The rows and the deletion box, as far as they fit above the footer.
        const qreal footTop = card.bottom() - 2 * gutter - buttonHeight;
        // On a wide card 520 high with its top at 16, rows start at 105 and step by 23, so all
        // five fit above the footer at 460. At a height of 200 the second row would pass the
        // footer and the loop stops after one.
        qreal y = card.top() + bandHeight + gutter;
        for (int row = 0; row < 5; ++row) {
            const qreal rowHeight = narrow ? 2 * bar + 6 : bar;
            if (y + rowHeight > footTop)
                break;
            if (narrow) {
                shape.blocks.append({QRectF(card.left() + gutter, y, qMin(90.0, inner), bar)});
                shape.blocks.append({QRectF(card.left() + gutter, y + bar + 6, inner, bar)});
            } else {
                const qreal label = qMin(labelWidth - 14, inner);
                shape.blocks.append({QRectF(card.left() + gutter, y, label, bar)});
                // The value bar takes what the label and a gap of 8 leave, and never a negative
                // width.
                shape.blocks.append({QRectF(card.left() + gutter + label + 8, y, qMax(0.0, inner - label - 8), bar)});
            }
            y += rowHeight + 10;
        }
        // The deletion box is drawn only if its 62 and the gap of 6 fit above the footer, while
        // the button below is drawn regardless.
        if (y + 6 + 62 <= footTop)
            shape.blocks.append({QRectF(card.left() + gutter, y + 6, inner, 62), 10});
        shape.blocks.append({QRectF(card.left() + gutter, footTop + gutter, inner, buttonHeight), 10});
    }
    // Rounds up, so a partly filled last row would still count. Four cards in 2 columns make 2
    // rows, and at 520 each the height is 16 + 2 * 536 = 1088, bottom gutter included.
    const int rows = (count + columns - 1) / columns;
    shape.height = gutter + rows * (h + gutter);
    return shape;
}
